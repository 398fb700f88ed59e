#pragma once
// The chart's horizontal trend lines as values: the rows of the trend-line screen (their four texts
// and their style entries), the `trendlines` element they are written to and read back from, and
// which of the screen's controls a chart type allows. The screen only moves texts between its
// controls and these values.
//
//   rows (index -> four texts) + entries (index -> style, in insertion order)
//        ──apply()──> <chart>...<trendlines><line startvalue=... parentyaxis=.../>...</trendlines></chart>
//        <──read()──

#include "platform/vb/OrderedDict.h"
#include "platform/xml/XmlDoc.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace TrendLines {

/// One row's four texts, as typed.
struct RowTexts {
    QString start;
    QString end;
    QString label;
    QString toolText;
    bool operator==(const RowTexts&) const = default;
};

/// The rows' texts by row index; rows are written in ascending index order.
using Rows = std::map<int16_t, RowTexts>;
/// Each row's entry by row index, in the order the lines are written: the order in which the rows
/// were first given one, not the order of the rows.
using Entries = vb::OrderedDict<int16_t, vb::AttributeDictionary>;

/// The ten style keys in their order: color, alpha, thickness, dashed, dashlen, dashgap,
/// istrendzone, showontop, parentyaxis, valueonright.
vb::AttributeDictionary defaults();
/// The default of one style key; "" for any other name.
QString defaultOf(const QString& key);

/// True when the rows stand for no trend line at all: a single row whose start and end are blank.
bool meansNoLines(const Rows& rows);
/// A row's written entry: the fourteen keys in the order of a `line` (the label and tool text
/// through the special-character codec), each style value taken from `style` when it is not empty
/// and its default otherwise, then the entries of `style` no box stands for (a chart's line's
/// other attributes), as they are.
vb::AttributeDictionary lineEntry(const RowTexts& texts, const vb::AttributeDictionary* style);

/// Puts one `line` per entry (the fourteen keys in lower case, any other under its own name, a
/// prefix included) into the root's `trendlines` child (any letter case and prefix, the
/// first one, emptied and keeping its name) or a new one, which ends as the root's last child; any
/// further such child goes, so that the chart holds one set of lines. False when the document has
/// no root.
bool writeElement(const XmlDoc& doc, const Entries& entries);
/// Removes every `trendlines` child of the root, in any letter case and prefix.
void removeElement(const XmlDoc& doc);
/// A chart update of the trend lines: the element goes when the rows mean no line; otherwise every
/// row's entry is rebuilt (in ascending row order) and the element written from the entries.
/// False when the document has no root.
bool apply(const XmlDoc& doc, const Rows& rows, Entries& entries);

/// One `line` as read: the row's texts (label and tool text decoded) and its entry: the fourteen
/// keys, then the line's other attributes under their own names, in their order.
struct Line {
    RowTexts texts;
    vb::AttributeDictionary entry;
};
/// The lines of the element writeElement writes into: the root's first `trendlines` child in any
/// letter case and prefix; without one, the first element named exactly `trendlines` anywhere in
/// the document. Only its element children count. Attribute names are read in any letter case;
/// empty style values take their defaults.
QList<Line> read(const XmlDoc& doc);

/// A chart's text as an update of its trend lines leaves it, written only when first read and then
/// kept: the update itself needs no text, and a large chart's takes long to write. "" for none.
class ChartText {
public:
    ChartText() = default;
    explicit ChartText(std::function<QString()> make) : m_make(std::move(make)) {}
    const QString& text() const;

private:
    std::function<QString()> m_make;
    mutable std::optional<QString> m_text;
};

/// Which parts of the trend-line screen and its style panel a chart type allows.
struct Availability {
    bool rows = true;             ///< the rows, the screen's buttons, its help image and scroll bar
    bool toolText = true;         ///< each row's tool-text box and label
    bool lineShape = true;        ///< dashes, dash length and gap, zone, on top
    bool parentAxis = false;      ///< the parent-axis choice and its label
    bool valueOnRight = true;     ///< "value on the right side"
    bool operator==(const Availability&) const = default;
};
Availability availability(int chartType);

/// The scroll bar's value (0 to 100) after a removal left the content at `top` (0 or less) with
/// `contentHeight` inside a window of `windowHeight`; halves round to even.
int scrollValueFor(double top, double contentHeight, double windowHeight);

} // namespace TrendLines
