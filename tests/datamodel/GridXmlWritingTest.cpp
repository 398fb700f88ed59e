// The grid's data XML written straight from the cells against the same grid taken through the
// working tables and the generator: the same text to the byte, the same chart attributes left in
// the grid and the same log records, for every kind of cell the grid can hold.

#include "ConverterTestSupport.h"
#include "MemoryGrid.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

#include "datamodel/cDataConverter.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// A grid and the chart element its chart hands over.
struct GridSetup {
    // The build works on a copy of this grid, so one setup can be compared again after its type,
    // size or cells change.
    MemoryGrid grid;
    // Stays null in the cases that leave it unset, which covers a build without a chart element.
    // Both ways receive this same pointer, as only the grid is copied.
    vb::AttributeDictionaryPtr chartElement;
};

// The name becomes part of the test name, so it may hold only letters, digits and underscores and
// must not repeat. The function fills a fresh setup inside the test, so cases share no cells.
struct WritingCase {
    const char* name;
    std::function<void(GridSetup&)> fill;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WritingCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const WritingCase& c, std::ostream* os) {
    *os << c.name;
}

/// What one way of building leaves: the text, the grid's chart attributes and the log.
struct Outcome {
    QString xml;
    QStringList attributes;
    QList<vb::LogRecord> log;
};

class GridXmlWriting : public VurloTest {
protected:
    // With direct set the text comes from GetXMLFromGridData, otherwise from gridXmlThroughTables.
    // The results are collected after that one call, from a converter, a grid copy and a recorder
    // that no other run shares.
    Outcome run(const GridSetup& setup, bool direct) {
        // Each way gets its own copy: the build sets the chart element into the grid.
        MemoryGrid grid = setup.grid.separateCopy();
        // Created before the converter, so that the records of this run, from its start on, are
        // the ones collected below.
        LogRecorder log;
        cDataConverter converter;
        converter.SetGridControl(grid);
        Outcome outcome;
        const std::optional<QString> xml = direct ? converter.GetXMLFromGridData(setup.chartElement)
                                                  : converter.gridXmlThroughTables(setup.chartElement);
        // A build that gives nothing becomes a visible marker, which keeps it apart from a build
        // that gives an empty text.
        outcome.xml = xml.value_or(u"(no text)"_s);
        // Read from the copy the converter worked on, not from the setup. The pairs keep the
        // dictionary's own order, so a difference in order counts as a difference too.
        if (const vb::AttributeDictionaryPtr attributes = grid.dChartTagAttributes()) {
            for (const auto& [key, value] : *attributes)
                outcome.attributes.append(key + u'=' + value);
        } else {
            // Keeps a grid without a dictionary apart from one whose dictionary is empty, which
            // would leave the list empty.
            outcome.attributes.append(u"(none)"_s);
        }
        outcome.log = log.records();
        return outcome;
    }

    // The way through the tables is the yardstick. A case also passes when both ways give no text,
    // so a test that needs a certain result has to check it separately.
    void expectSameBothWays(const GridSetup& setup) {
        const Outcome tables = run(setup, false);
        const Outcome direct = run(setup, true);
        EXPECT_EQ(direct.xml, tables.xml);
        EXPECT_EQ(direct.attributes, tables.attributes);
        EXPECT_EQ(direct.log, tables.log);
    }
};

// Adds the parameter to the common fixture, so that the cases and the single tests further down
// compare in the same way.
class GridXmlWritingCase : public GridXmlWriting, public ::testing::WithParamInterface<WritingCase> {};

// Each case is compared three times: with the grid's initial type 11 and group 2, then as type 2
// in group 1, then as type 29 in group 7.
TEST_P(GridXmlWritingCase, GivesWhatTheTablesGive) {
    GridSetup setup;
    GetParam().fill(setup);
    expectSameBothWays(setup);
    // The single-series shape rewrites the same text; a grid laid out for XY data gives none.
    for (const int group : {1, 7}) {
        // Changing type and group leaves the cells alone, unlike setRows and setCols, so the
        // filled grid can be used again.
        setup.grid.setChartTypeAndGroup(group == 1 ? 2 : 29, group);
        expectSameBothWays(setup);
    }
}

vb::AttributeDictionaryPtr dictionary(std::initializer_list<std::pair<QString, QString>> pairs) {
    auto d = vb::makeAttributeDictionary();
    for (const auto& [key, value] : pairs)
        d->set(key, value);
    return d;
}

// Where a case uses fill, it comes first, because fill rebuilds the grid and would wipe attributes
// and lines set earlier. Row 0 holds the series names from column 2 on, and column 1 the category
// labels.
const WritingCase kCases[] = {
    {"PlainNumbers",
     [](GridSetup& s) {
         // Three rows of four texts give Rows 2 and Cols 3: two categories and two series.
         s.grid.fill({{"", "Data Label", "2008", "2007"}, {"", "A", "1", "2.5"}, {"", "B", "-3", "1e5"}});
         s.chartElement = dictionary({{u"caption"_s, u"Sales"_s}});
     }},
    {"EmptyCellsAndAnEmptyLastRow",
     [](GridSetup& s) {
         // Mixes empty cells with cells of one or two spaces, so that a different idea of "blank"
         // in either way would show.
         s.grid.fill({{"", "", "", "T"}, {"", "A", "", "1"}, {"", "", " ", ""}, {"", "C", "3", "  "}, {"", "", "", ""}});
     }},
    {"OnlyTheLastRowFilledInTheValueColumns",
     [](GridSetup& s) { s.grid.fill({{"", "", "S"}, {"", "", ""}, {"", "", "7"}}); }},
    {"TextsThatNeedEscaping",
     [](GridSetup& s) {
         // Puts markup characters into a series name, a label and values alike, next to texts that
         // already look like references and a control character that XML 1.0 does not allow.
         s.grid.fill({{"", "", "It's \"S\" & <T>", "tab\there"},
                      {"", "5' link='x", "1&2\x01", "<b>"},
                      {"", "a\r\nb\rc\nd", "&amp; &#39; &bogus;", "'\"'>"}});
     }},
    {"PointAttributes",
     [](GridSetup& s) {
         s.grid.fill({{"", "", "S", "T"}, {"", "A", "1", "2"}, {"", "B", "3", "4"}, {"", "C", "5", "6"}});
         // One attribute per line, with the awkward forms together: lines without an equals sign,
         // a name in other case, a value that holds an equals sign itself, and a repeated name.
         s.grid.setSetAttributeAt(1, 2, u"label\r\nvalue\r\nVALUE=8\r\nlink=a.htm?x=1&y=2\r\nlink=b=c\r\n"_s);
         s.grid.setSetAttributeAt(2, 2, u"color=00FF00\r\nColor=FF0000\r\ntoolText=a'b<c&d\"e\r\n\r\nalpha=\r\n"_s);
         s.grid.setSetAttributeAt(3, 2, u" color = 1\r\ncolor=2\r\n1bad=3\r\nx:y=4\r\n =5\r\nshowValue=1"_s);
         s.grid.setSetAttributeAt(1, 3, u"label=ignored\r\nhoverText=one\ttab\r\n"_s);
     }},
    {"AnAttributeThatEmptiesTheValueEndsTheDataSet",
     [](GridSetup& s) {
         s.grid.fill({{"", "", "S", "T"}, {"", "A", "1", "2"}, {"", "B", "3", "4"}, {"", "C", "5", "6"}});
         // The second of three points is the one changed, so there is a point before it and one
         // after it whose treatment can differ.
         s.grid.setSetAttributeAt(2, 2, u" value=\r\n"_s);
         s.grid.setSetAttributeAt(3, 2, u"color=FF0000\r\n"_s);
         s.grid.setSetAttributeAt(1, 3, u" value= 9 \r\n"_s);
     }},
    {"DataSetAttributes",
     [](GridSetup& s) {
         s.grid.fill({{"", "", "S", "", " ", "U"}, {"", "A", "1", "2", "3", "4"}});
         s.grid.setSetAttributeAt(0, 2, u"seriesName=ignored\r\nlink=a=b\r\nalpha=40\r\nset=1\r\ncolor=AFD8F8\r\n"_s);
         s.grid.setSetAttributeAt(0, 3, u" seriesname=from a line\r\ncolor=1\r\ncolor=2\r\nbad name=3\r\n"_s);
         s.grid.setSetAttributeAt(0, 4, u"SERIESNAME=x\r\nshowValues=0\r\n"_s);
         s.grid.setSetAttributeAt(0, 5, u"line without equals sign\r\nalpha=1\r\n"_s);
     }},
    {"CategoryAttributes",
     [](GridSetup& s) {
         s.grid.fill({{"", "", "S"}, {"", "A", "1"}, {"", "B", "2"}, {"", "", "3"}, {"", "D", "4"}});
         s.grid.setSetAttributeAt(1, 1, u"label=A\r\ntoolText=first & <b>\r\n"_s);
         s.grid.setSetAttributeAt(2, 1, u" label=replaced\r\nLABEL=skipped\r\nno equals\r\n =blank\r\nx=1\r\nx=2\r\n"_s);
         s.grid.setSetAttributeAt(3, 1, u"showLabel=1\r\n9=nine\r\n"_s);
         s.grid.setSetAttributeAt(4, 1, u" label=\r\n"_s);
     }},
    {"VerticalLines",
     [](GridSetup& s) {
         s.grid.fill({{"", "", "S"}, {"", "A", "1"}, {"", "B", "2"}, {"", "C", "3"}, {"", "D", "4"}});
         s.grid.setVLineSettingsAt(1, 1, u"color=FF0000\r\nthickness=2\r\n"_s);
         // Sets the flag alone, while the other lines here get theirs from their non-blank
         // settings text.
         s.grid.setVLineExistsAt(2, 1, true); // a line without settings
         s.grid.setVLineSettingsAt(3, 1, u" a =1\r\na=2\r\n1x=3\r\nnoequals\r\nlabel=x & y\r\n"_s);
         s.grid.setVLineSettingsAt(4, 1, u"dashed=1"_s);
     }},
    {"HiddenVerticalLineSettings",
     [](GridSetup& s) {
         s.grid.fill({{"", "", "S"}, {"", "A", "1"}, {"", "B", "2"}});
         // The settings must come before the flag is cleared. In the other order the non-blank
         // text would mark the line again.
         s.grid.setVLineSettingsAt(1, 1, u"color=FF0000\r\n"_s);
         s.grid.setVLineExistsAt(1, 1, false);
     }},
    {"ManySeries",
     [](GridSetup& s) {
         s.grid.setRows(5);
         s.grid.setCols(41);
         // Columns 2 to 41 make 40 series of five points. The point in row 5 and column 41, for
         // example, holds 205, so a mixed-up row or column changes the text.
         for (int c = 2; c <= 41; ++c) {
             s.grid.setData(0, c, u"S%1"_s.arg(c));
             s.grid.setSetAttributeAt(0, c, u"color=%1\r\n"_s.arg(c * 1111));
             for (int r = 1; r <= 5; ++r)
                 s.grid.setData(r, c, QString::number(r * c));
         }
         for (int r = 1; r <= 5; ++r)
             s.grid.setData(r, 1, u"Cat %1"_s.arg(r));
     }},
    {"ChartAttributesWithOddValues",
     [](GridSetup& s) {
         s.grid.fill({{"", "", "S"}, {"", "A", "1"}});
         // The grid and the chart element both have a caption, with different values, and the grid
         // has one name the element lacks, so the merge of the two is compared as well.
         s.grid.setDChartTagAttributes(dictionary({{u"gridonly"_s, u"1"_s}, {u"caption"_s, u"old"_s}}));
         s.chartElement = dictionary({{u"caption"_s, u"x\r\nshowValues=0"_s},
                                      {u"a=b"_s, u"c"_s},
                                      {u" padded "_s, u" v "_s},
                                      {u"1bad"_s, u"1"_s},
                                      {u""_s, u"nameless"_s},
                                      {u"quote"_s, u"it's <&>"_s},
                                      {u"Caption"_s, u"case"_s},
                                      {u"empty"_s, u""_s}});
     }},
    {"GridAttributesWithoutAWizardElement",
     [](GridSetup& s) {
         s.grid.fill({{"", "", "S"}, {"", "A", "1"}});
         s.grid.setDChartTagAttributes(dictionary({{u"caption"_s, u"own"_s}, {u"bad name"_s, u"x"_s}}));
     }},
    {"AnElementButNoGridAttributes",
     [](GridSetup& s) {
         s.grid.fill({{"", "", "S"}, {"", "A", "1"}});
         s.chartElement = dictionary({{u"caption"_s, u"new"_s}});
     }},
    {"ABadPointLineFailsTheWholeBuild",
     [](GridSetup& s) {
         s.grid.fill({{"", "", "S", "T"}, {"", "A", "1", "2"}});
         s.grid.setSetAttributeAt(1, 3, u"color=1\r\n   \r\n"_s);
         // Records of left-out chart attributes must not be written for a text that is not given.
         s.chartElement = dictionary({{u"1bad"_s, u"1"_s}});
     }},
    {"ABadDataSetLineFailsTheWholeBuild",
     [](GridSetup& s) {
         s.grid.fill({{"", "", "S", "T"}, {"", "A", "1", "2"}});
         s.grid.setSetAttributeAt(1, 2, u"bad name=1\r\n"_s);
         s.grid.setSetAttributeAt(0, 3, u"color\r\n"_s);
         s.chartElement = dictionary({{u"caption"_s, u"c"_s}});
     }},
    {"NoDataSet", [](GridSetup& s) { s.grid.fill({{"", ""}, {"", "A"}}); }},
    {"NoCategory", [](GridSetup& s) { s.grid.fill({{"", "", "S"}, {"", "", ""}}); }},
};

INSTANTIATE_TEST_SUITE_P(Grids, GridXmlWritingCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// At the generator's limits the text is the same; beyond them both give the preview.
TEST_F(GridXmlWriting, AtAndBeyondTheCountLimits) {
    GridSetup setup;
    // The first limit is on categories: 32767 rows still give a text, 32768 give none.
    setup.grid.setRows(32767);
    setup.grid.setCols(2);
    // Fills rows 1, 1001 and so on to 32001, which makes 33 values spread over a mostly empty
    // series.
    for (int r = 1; r <= 32767; r += 1000)
        setup.grid.setData(r, 2, QString::number(r));
    setup.grid.setData(32767, 1, u"last"_s);
    expectSameBothWays(setup);
    // Changing the row count empties the whole grid, so the label set next is its only content.
    setup.grid.setRows(32768);
    setup.grid.setData(32768, 1, u"one more"_s);
    expectSameBothWays(setup);
    // Sameness alone would also hold if both ways gave a text, so the missing text is checked by
    // itself.
    EXPECT_EQ(run(setup, true).xml, u"(no text)"_s);

    GridSetup wide;
    wide.grid.setRows(1);
    wide.grid.setCols(32768); // 32767 data sets
    wide.grid.setData(1, 1, u"A"_s);
    wide.grid.setData(1, 32768, u"7"_s);
    expectSameBothWays(wide);
    wide.grid.setCols(32769);
    // Set again because setCols has just wiped the cells.
    wide.grid.setData(1, 1, u"A"_s);
    expectSameBothWays(wide);
    EXPECT_EQ(run(wide, true).xml, u"(no text)"_s);
}

// With the codec's rules in force, labels, names and attribute values go through them as the
// generator takes them, and values decoded from the cells are encoded again.
TEST_F(GridXmlWriting, UnderSpecialCharacterRules) {
    QFile file(testFolder() + u"/lib/config.dat"_s);
    // Stops the test here on failure, since without the file the comparison would run without
    // these rules.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[specialcharacters_dataxml]\r\nstart=%=%25 a=[a]\r\nend=[a]b=AB\r\n");
    file.close();
    GridSetup setup;
    // The cells mix plain characters named in the rules, such as % and a, with the written form
    // [a], so both encoding and decoding have something to work on.
    setup.grid.fill({{"", "", "a%", "b"}, {"", "a b%", "5%", "ab"}, {"", "[a]b", "1", "2"}});
    setup.grid.setSetAttributeAt(1, 2, u"toolText=a%25\r\nlink=[a]\r\n"_s);
    setup.grid.setSetAttributeAt(1, 1, u"toolText=aa\r\n"_s);
    setup.grid.setSetAttributeAt(0, 3, u"color=a\r\n"_s);
    setup.grid.setVLineSettingsAt(1, 1, u"color=a%\r\n"_s);
    setup.chartElement = dictionary({{u"caption"_s, u"50% a"_s}});
    expectSameBothWays(setup);
    EXPECT_TRUE(run(setup, true).xml.contains(u"%25"_s));
}

} // namespace
