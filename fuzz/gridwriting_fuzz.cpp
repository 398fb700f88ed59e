// The grid's data XML written straight from its cells against the same grid taken through the
// working tables and the generator. Input: fields separated by U+001F. The first gives the shape:
// its first character the rows (1 to 6), the second the columns (1 to 7), the third the grid group.
// The following fields fill the cells row by row from row 0, each cell from column 1 on taking its
// text and its attribute text, and each category cell one more field for its vertical line ("!"
// marks a line without settings); then the grid's chart attributes and the chart element handed to the build,
// as lines of name=value. Both ways give the same text and leave the same chart attributes. Both
// share the single-series rewrite, so for a single-series grid its work is checked on its own:
// behind the root's children come the first data set's points, each as it stands there but for
// its category's label, each followed by its category's vertical line where it has one.

#include "../tests/datamodel/MemoryGrid.h"
#include "FuzzInput.h"
#include "datamodel/cDataConverter.h"
#include "platform/xml/XmlDoc.h"

#include <optional>

namespace {

/// The fields after the first, in turn; "" once they are used up.
class Fields {
public:
    explicit Fields(QStringList fields) : m_fields(std::move(fields)) {}
    QString next() { return m_at < m_fields.size() ? m_fields.at(m_at++) : QString(); }

private:
    QStringList m_fields;
    qsizetype m_at = 1;
};

struct Outcome {
    QString xml;
    QString attributes;
};

Outcome build(const MemoryGrid& cells, const vb::AttributeDictionaryPtr& element, bool direct) {
    MemoryGrid grid = cells.separateCopy();
    cDataConverter converter;
    converter.SetGridControl(grid);
    Outcome outcome;
    const std::optional<QString> xml =
        direct ? converter.GetXMLFromGridData(element) : converter.gridXmlThroughTables(element);
    outcome.xml = xml.value_or(QStringLiteral("(no text)"));
    outcome.attributes = FuzzInput::shown(grid.dChartTagAttributes());
    return outcome;
}

bool named(const XmlNode& node, const char* name) {
    return node.hasBaseName(QLatin1StringView(name), Qt::CaseInsensitive);
}

/// The attributes of an element but its label, in order.
QList<XmlAttribute> unlabelled(const XmlNode& element) {
    QList<XmlAttribute> attributes = element.attributes();
    attributes.removeIf([](const XmlAttribute& a) { return a.name == u"label"; });
    return attributes;
}

/// The single-series document `xml` ends, behind the root's own children, with a copy of each point
/// of the first data set, labelled with its category's label and followed by its category's line.
void checkRootSets(const QString& xml, const QString& input) {
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        FuzzInput::fail("the grid writes XML that parses", {input, xml});
    QList<XmlNode> children = doc->root().childElements();
    QStringList labels;
    QList<XmlNode> lines; // by category; null where it has none
    std::optional<QList<XmlNode>> points; // of the first data set
    qsizetype tail = 0;   // where the copies start: after the last categories or data set
    for (qsizetype i = 0; i < children.size(); ++i) {
        const XmlNode& child = children[i];
        if (named(child, "categories")) {
            tail = i + 1;
            for (const XmlNode& item : child.childElements()) {
                if (item.hasName(QLatin1StringView("category"), Qt::CaseInsensitive)) {
                    labels.append(item.attribute(QStringLiteral("label"), Qt::CaseInsensitive).value_or(QString()));
                    lines.append(XmlNode());
                } else if (item.hasName(QLatin1StringView("vline"), Qt::CaseInsensitive) && !lines.isEmpty()) {
                    lines.back() = item;
                }
            }
        } else if (named(child, "dataset")) {
            tail = i + 1;
            if (!points)
                points = child.childElements();
        }
    }
    // A first data set without points is left as it is.
    if (!points || points->isEmpty()) {
        if (tail != children.size())
            FuzzInput::fail("a first data set without points adds nothing to the root", {input, xml});
        return;
    }
    qsizetype at = tail;
    for (qsizetype i = 0; i < points->size(); ++i, ++at) {
        if (at >= children.size() || !named(children[at], "set") ||
            unlabelled(children[at]) != unlabelled(points->at(i)) ||
            (i < labels.size() && children[at].attribute(QStringLiteral("label")) != labels[i]))
            FuzzInput::fail("the root holds each point of the first data set, labelled with its category",
                            {input, xml, QString::number(i)});
        if (i < lines.size() && !lines[i].isNull()) {
            ++at;
            if (at >= children.size() || !children[at].hasName(QLatin1StringView("vline"), Qt::CaseInsensitive) ||
                children[at].attributes() != lines[i].attributes())
                FuzzInput::fail("each root point is followed by its category's vertical line",
                                {input, xml, QString::number(i)});
        }
    }
    if (at != children.size())
        FuzzInput::fail("the root gains the first data set's points and nothing more", {input, xml});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = FuzzInput::text(data, size);
    Fields fields(input.split(FuzzInput::kFieldSeparator));
    const QString shape = input.section(FuzzInput::kFieldSeparator, 0, 0);
    const auto setting = [&](qsizetype i) { return i < shape.size() ? int(shape.at(i).unicode()) : 0; };

    MemoryGrid grid;
    grid.setChartTypeAndGroup(11, setting(2) % 8);
    grid.setRows(setting(0) % 6 + 1);
    grid.setCols(setting(1) % 7 + 1);
    for (int r = 0; r <= grid.Rows(); ++r) {
        for (int c = 1; c <= grid.Cols(); ++c) {
            grid.setData(r, c, fields.next());
            grid.setSetAttributeAt(r, c, fields.next());
            if (c == 1 && r >= 1) {
                const QString line = fields.next();
                if (line.startsWith(u'!'))
                    grid.setVLineExistsAt(r, c, true);
                else
                    grid.setVLineSettingsAt(r, c, line);
            }
        }
    }
    const QString own = fields.next();
    if (!own.isEmpty())
        grid.setDChartTagAttributes(FuzzInput::nameValueLines(own));
    vb::AttributeDictionaryPtr element;
    if (const QString lines = fields.next(); !lines.isEmpty())
        element = FuzzInput::nameValueLines(lines);

    const Outcome tables = build(grid, element, false);
    const Outcome direct = build(grid, element, true);
    if (direct.xml != tables.xml)
        FuzzInput::fail("the written text is the generator's", {input, tables.xml, direct.xml});
    if (direct.attributes != tables.attributes)
        FuzzInput::fail("both ways leave the same chart attributes", {input, tables.attributes, direct.attributes});
    if (grid.qvChartGroup() == 1 && direct.xml != u"(no text)")
        checkRootSets(direct.xml, input);
    return 0;
}
