/*
 * Turns the rows of trend-line texts into the chart's `trendlines` element and back, and works out
 * which controls and which scroll position go with them. An update enters at apply, which either
 * strips the element or has lineEntry rebuild the rows' dictionaries before writeElement swaps the
 * element in the document. Reading goes the other way and looks for the same root child as the
 * writer, so the lines shown are the ones the next write replaces. Label and tool text are encoded
 * when an entry is built and decoded when a line is read.
 */
#include "TrendLines.h"

#include "ChartCatalogue.h"
#include "common/mXMLUtilsSpecialChars.h"
#include "platform/vb/Text.h"

#include <algorithm>
#include <cmath>

namespace TrendLines {

namespace {

struct Default {
    const char16_t* key;
    const char16_t* value;
};
// The order of a new row's entry.
constexpr Default kDefaults[] = {{u"color", u"333333"},     {u"alpha", u"99"},      {u"thickness", u"1"},
                                 {u"dashed", u"0"},         {u"dashlen", u"5"},     {u"dashgap", u"2"},
                                 {u"istrendzone", u"0"},    {u"showontop", u"0"},   {u"parentyaxis", u"p"},
                                 {u"valueonright", u"0"}};
// The style attributes in the order of a written `line`, after its four texts.
constexpr const char16_t* kLineStyleKeys[] = {u"color",       u"alpha",     u"thickness",    u"dashed",
                                              u"dashlen",     u"dashgap",   u"istrendzone",  u"showontop",
                                              u"valueonright", u"parentyaxis"};
// Together with kLineStyleKeys these are the names isScreenKey knows. lineEntry and read spell the
// same four out as literals in this order, so a renamed key has to change in all three places.
constexpr const char16_t* kTextKeys[] = {u"startvalue", u"endvalue", u"displayvalue", u"tooltext"};

/// Whether `lowerName` is one of the fourteen keys of a line the screen has a box for.
bool isScreenKey(QStringView lowerName) {
    for (const char16_t* k : kTextKeys) {
        if (lowerName == QStringView(k))
            return true;
    }
    for (const char16_t* k : kLineStyleKeys) {
        if (lowerName == QStringView(k))
            return true;
    }
    return false;
}

/// The writer and the remover go by the name after any prefix, in any letter case.
bool isTrendLinesElement(const XmlNode& node) {
    return node.hasBaseName(QLatin1StringView("trendlines"), Qt::CaseInsensitive);
}

// Spaces alone count as blank, so a start value of two spaces is treated like an empty one.
bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

} // namespace

vb::AttributeDictionary defaults() {
    vb::AttributeDictionary d;
    for (const Default& entry : kDefaults)
        d.set(QString::fromUtf16(entry.key), QString::fromUtf16(entry.value));
    return d;
}

QString defaultOf(const QString& key) {
    for (const Default& entry : kDefaults) {
        if (key == QStringView(entry.key))
            return QString::fromUtf16(entry.value);
    }
    return QString();
}

bool meansNoLines(const Rows& rows) {
    // An empty map and two blank rows both answer false; apply then writes the element from the
    // entries instead of removing it.
    if (rows.size() != 1)
        return false;
    const RowTexts& only = rows.begin()->second;
    return isBlank(only.start) && isBlank(only.end);
}

vb::AttributeDictionary lineEntry(const RowTexts& texts, const vb::AttributeDictionary* style) {
    vb::AttributeDictionary entry;
    entry.set(QStringLiteral("startvalue"), texts.start);
    entry.set(QStringLiteral("endvalue"), texts.end);
    entry.set(QStringLiteral("displayvalue"), mXMLUtils::EncodeSpecialChars(texts.label));
    entry.set(QStringLiteral("tooltext"), mXMLUtils::EncodeSpecialChars(texts.toolText));
    for (const char16_t* k : kLineStyleKeys) {
        const QString key = QString::fromUtf16(k);
        // A missing style and an empty value both fall back: alpha "" is written as 99, while
        // alpha "0" is a value and stays 0.
        const QString value = style ? style->value(key) : QString();
        entry.set(key, value.isEmpty() ? defaultOf(key) : value);
    }
    // What the chart's line held beyond the boxes goes on with it.
    if (style) {
        for (const auto& [key, value] : *style) {
            // The comparison is made in lower case, so a style entry named Color is not carried
            // over as an extra attribute beside color.
            if (!isScreenKey(vb::LCaseAscii(key)))
                entry.set(key, value);
        }
    }
    return entry;
}

bool writeElement(const XmlDoc& doc, const Entries& entries) {
    const XmlNode root = doc.root();
    if (root.isNull())
        return false;
    // The first element is the one the rows were read from; another spelling of it beside would
    // be a second set of lines no row stands for, and goes.
    XmlNode existing;
    // Collected first and removed after the walk, because taking a child out while stepping
    // through its siblings would lose the walk's place.
    QList<XmlNode> others;
    for (XmlNode child = root.firstChildElement(); child; child = child.nextSiblingElement()) {
        if (isTrendLinesElement(child)) {
            if (existing.isNull())
                existing = child;
            else
                others.append(child);
        }
    }
    for (const XmlNode& other : others)
        root.removeChild(other);
    // Built apart and appended last: a reused element keeps its name, prefix and attributes, loses
    // its children and moves to the end.
    XmlDoc built;
    const XmlNode element = existing.isNull() ? built.documentNode().appendElement(QStringLiteral("trendlines"))
                                              : built.documentNode().appendCopy(existing);
    // childNodes covers text and comments as well as elements, so nothing of the old content stays
    // between the new lines.
    for (const XmlNode& child : element.childNodes())
        element.removeChild(child);
    // The lines come out in the dictionary's order. The row index is only the entry's key and does
    // not reach the XML.
    for (const auto& [index, entry] : entries) {
        Q_UNUSED(index);
        QList<XmlAttribute> attributes;
        attributes.reserve(entry.count());
        // The screen's keys in lower case; the line's other attributes under the names it had.
        for (const auto& [key, value] : entry) {
            const QString lower = vb::LCaseAscii(key);
            attributes.append({isScreenKey(lower) ? lower : key, value});
        }
        element.appendElement(QStringLiteral("line")).setAttributesAsRead(attributes);
    }
    // The old element may go only now: the copy above was taken from it, and removing it before
    // the append is what leaves a single set at the end of the root.
    if (!existing.isNull())
        root.removeChild(existing);
    return !root.appendCopy(element).isNull();
}

void removeElement(const XmlDoc& doc) {
    const XmlNode root = doc.root();
    QList<XmlNode> found;
    for (XmlNode child = root.firstChildElement(); child; child = child.nextSiblingElement()) {
        if (isTrendLinesElement(child))
            found.append(child);
    }
    for (const XmlNode& node : found)
        root.removeChild(node);
}

bool apply(const XmlDoc& doc, const Rows& rows, Entries& entries) {
    if (doc.root().isNull())
        return false;
    if (meansNoLines(rows)) {
        removeElement(doc);
        return true;
    }
    for (const auto& [index, texts] : rows) {
        // This holds the old entry by value while lineEntry reads it and set replaces it. A row
        // without an entry passes null and gets the defaults. An entry whose index is not among
        // the rows is not touched here and is still written, so a caller that removes a row has to
        // take its entry out as well.
        const std::optional<vb::AttributeDictionary> current = entries.get(index);
        entries.set(index, lineEntry(texts, current ? &*current : nullptr));
    }
    return writeElement(doc, entries);
}

// The first call runs the maker and keeps the result, and later calls return the kept string;
// m_text is mutable so that this works on a const object. Without a maker the text is empty.
const QString& ChartText::text() const {
    if (!m_text)
        m_text = m_make ? m_make() : QString();
    return *m_text;
}

QList<Line> read(const XmlDoc& doc) {
    QList<Line> lines;
    const XmlNode root = doc.root();
    // A document whose root is itself `trendlines` is read directly; the loop below then ends at
    // once because element is already set.
    XmlNode element = root.hasName(QLatin1StringView("trendlines")) ? root : XmlNode();
    // The element the writer writes into, whatever its spelling, so that the rows are those of
    // the lines the chart holds.
    for (XmlNode child = root.firstChildElement(); element.isNull() && child; child = child.nextSiblingElement()) {
        if (isTrendLinesElement(child))
            element = child;
    }
    if (element.isNull()) {
        const QList<XmlNode> found = root.descendantElements(u"trendlines");
        if (found.isEmpty())
            return lines;
        element = found.first();
    }
    for (XmlNode child = element.firstChildElement(); child; child = child.nextSiblingElement()) {
        vb::AttributeDictionary values;
        QList<XmlAttribute> others;
        child.forEachAttribute([&values, &others](const XmlAttributeRef& a) {
            const QString name = a.name();
            const QString lower = vb::LCaseAscii(name);
            if (isScreenKey(lower))
                values.set(lower, a.value());
            else
                others.append({name, a.value()});
        });
        Line line;
        line.texts = {values.value(QStringLiteral("startvalue")), values.value(QStringLiteral("endvalue")),
                      mXMLUtils::DecodeSpecialChars(values.value(QStringLiteral("displayvalue"))),
                      mXMLUtils::DecodeSpecialChars(values.value(QStringLiteral("tooltext")))};
        line.entry.set(QStringLiteral("startvalue"), line.texts.start);
        line.entry.set(QStringLiteral("endvalue"), line.texts.end);
        // The decoded text is kept here, whereas lineEntry stores the encoded one. apply builds
        // the entry again from the row's texts, so a label is encoded once per update and not on
        // top of an earlier encoding.
        line.entry.set(QStringLiteral("displayvalue"), line.texts.label);
        line.entry.set(QStringLiteral("tooltext"), line.texts.toolText);
        for (const char16_t* k : kLineStyleKeys) {
            const QString key = QString::fromUtf16(k);
            const QString value = values.value(key);
            line.entry.set(key, value.isEmpty() ? defaultOf(key) : value);
        }
        for (const XmlAttribute& other : std::as_const(others)) {
            if (!line.entry.contains(other.name))
                line.entry.set(other.name, other.value);
        }
        lines.append(std::move(line));
    }
    return lines;
}

Availability availability(int chartType) {
    Availability a;
    a.rows = !ChartCatalogue::hasNoTrendLines(chartType);
    a.toolText = a.rows && chartType != 22;
    // This does not look at rows, so a type without trend lines can still report the line shape as
    // allowed. parentAxis and valueOnRight below are opposites: exactly one of them is true.
    a.lineShape = chartType != 22;
    a.parentAxis = ChartCatalogue::isDualY(chartType);
    a.valueOnRight = !a.parentAxis;
    return a;
}

int scrollValueFor(double top, double contentHeight, double windowHeight) {
    if (top > 0)
        return 0;
    const double range = contentHeight - windowHeight;
    if (range <= 0)
        return 0;
    // With top -150, content 700 and window 500 the range is 200 and the value 75. Content that
    // has shrunk can leave top beyond the range: -300 would give 150, which the clamp brings down
    // to 100.
    const double value = std::nearbyint(-top * 100.0 / range);
    return int(std::clamp(value, 0.0, 100.0));
}

} // namespace TrendLines
