#pragma once
// The one table behind the chart defaults files (configs/<chart name>.cfg): which chart attributes
// each of the 63 chart types supports, and their defaults. The option screens and property windows
// enable a control only when its attribute is listed for the current chart type, and show the
// default while the chart does not set the attribute. Plain C++, so the generator needs no Qt.

#include <string>
#include <string_view>
#include <vector>

namespace ChartConfigTable {

/// One supported chart attribute: lower-case name and default value (text, possibly empty).
struct Attribute {
    std::string name;
    std::string value;
    bool operator==(const Attribute&) const = default;
};

/// The 63 chart names, in chart type number order (index = number - 1).
std::vector<std::string> chartNames();

/// The attributes a chart type supports, in file order; empty for a name that is not in the table.
std::vector<Attribute> attributes(std::string_view chartName);

/// The whole text of the chart name's defaults file: a comment head, then the "[chart]" section
/// with one "name=value" line per attribute and a comment line above each group. "" for a name
/// that is not in the table.
std::string fileText(std::string_view chartName);

/// Faults of the table itself (an attribute listed twice for one type, a name or value that the
/// defaults-file format cannot carry), one line each; empty when the table can be written.
std::vector<std::string> problems();

} // namespace ChartConfigTable
