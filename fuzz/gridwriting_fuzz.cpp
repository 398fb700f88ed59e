// The grid's data XML written straight from its cells against the same grid taken through the
// working tables and the generator. Input: fields separated by U+001F. The first gives the shape:
// its first character the rows (1 to 6), the second the columns (1 to 7), the third the grid group.
// The following fields fill the cells row by row from row 0, each cell from column 1 on taking its
// text and its attribute text, and each category cell one more field for its vertical line ("!"
// marks a line without settings); then the grid's chart attributes and the chart element handed to the build,
// as lines of name=value. Both ways give the same text and leave the same chart attributes.

#include "../tests/datamodel/MemoryGrid.h"
#include "FuzzInput.h"
#include "datamodel/cDataConverter.h"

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
    return 0;
}
