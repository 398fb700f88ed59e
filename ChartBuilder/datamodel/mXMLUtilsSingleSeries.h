#pragma once
// The single-series rewrite of the data XML: the chart engine draws a single-series chart from
// "set" elements under the root, each carrying its category's label, while the generator writes
// categories and data sets. The rewrite keeps every child of the root as it is and appends a copy
// of each point of the first data set, labelled, each followed by its category's vertical line.

#include <QString>

namespace mXMLUtils {

/// The rewritten document; "" when `xml` does not parse; `xml` unchanged when it has no category,
/// no data set with points, a first data set holding an element other than "set", or two vertical
/// lines after one category. Applying it twice appends the points twice.
QString ConvertToSingleSeriesXML(const QString& xml);

} // namespace mXMLUtils
