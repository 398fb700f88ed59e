// The grid's cells to the chart's data XML: which rows and columns count, what the attribute texts
// give, the chart element's attributes, the single-series shape, and every failure giving no text.

#include "ConverterTestSupport.h"
#include "MemoryGrid.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

#include "datamodel/cDataConverter.h"
#include "platform/vb/EventPump.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Holds the inputs of one conversion: a test fills the grid, may set the chart element, then
// builds. The grid outlives each converter, so changes a conversion makes to it can be inspected
// afterwards.
class GridToDataXml : public VurloTest {
protected:
    // Uses a new converter for each call, so repeated builds in one test share the grid but no
    // converter state. A failed conversion comes back as nullopt, distinct from an empty text.
    std::optional<QString> tryBuild(const vb::AttributeDictionaryPtr& element) {
        cDataConverter converter;
        converter.SetGridControl(grid);
        return converter.GetXMLFromGridData(element);
    }
    // Turns a failure into a visible marker, so a comparison shows that no text came instead of
    // reading an empty optional.
    QString build() { return tryBuild(chart.chartElement).value_or(u"(no text)"_s); }
    // Chart group 1 is the single-series shape, which the canonical form has to be told about.
    QString body() { return canonicalBody(build(), grid.qvChartGroup() == 1); }
    /// config.dat with one codec rule of the start group.
    void writeRule(const QByteArray& rule) {
        QFile file(testFolder() + u"/lib/config.dat"_s);
        // Truncation replaces the earlier rule, so rewriting the file in the middle of a test
        // leaves just the new one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[specialcharacters_dataxml]\r\nstart=" + rule + "\r\n");
    }

    MemoryGrid grid;
    ChartInputs chart;
    LogRecorder log;
};

TEST_F(GridToDataXml, WritesTheExactGeneratorText) {
    // Row 0 holds the series names and column 1 the labels; values start at row 1, column 2. The
    // heading "Data Label" does not reach the text.
    grid.fill({{"", "Data Label", "2008", "2007"}, {"", "A", "1", "2"}, {"", "B", "3", ""}});
    // Column 1 attributes go to the category. The label line is dropped because the cell supplies
    // the label.
    grid.setSetAttributeAt(1, 1, u"label=A\r\ntoolText=first\r\n"_s);
    grid.setVLineSettingsAt(1, 1, u"color=FF0000\r\n"_s);
    grid.setSetAttributeAt(1, 2, u"color=00FF00\r\nvalue=9\r\n"_s);
    // Row 0 attributes go to the data set and come out in reverse order, color before alpha.
    grid.setSetAttributeAt(0, 2, u"alpha=50\r\ncolor=AFD8F8\r\n"_s);
    chart.chartElement = vb::makeAttributeDictionary();
    chart.chartElement->set(u"caption"_s, u"Sales"_s);
    EXPECT_EQ(build(), u"<chart caption='Sales'>\r\n<categories>\r\n<category label='A' toolText='first' />\r\n"
                       u"<vline color='FF0000' />\r\n<category label='B' />\r\n</categories>\r\n"
                       u"<dataset seriesName='2008' color='AFD8F8' alpha='50'>\r\n<set value='1'  color='00FF00' />\r\n"
                       u"<set value='3'  />\r\n</dataset>\r\n<dataset seriesName='2007'>\r\n<set value='2'  />\r\n"
                       u"<set  />\r\n</dataset>\r\n</chart>"_s);
    EXPECT_TRUE(log.records().isEmpty());
}

TEST_F(GridToDataXml, OnlyAnEmptyLastRowIsLeftOut) {
    // Two rows are empty, but just the last is dropped. The one in the middle stays as a bare
    // category with a bare set, so C keeps its position.
    grid.fill({{"", "", "S"}, {"", "A", "1"}, {"", "", ""}, {"", "C", "3"}, {"", "", ""}});
    EXPECT_EQ(body(), u"chart{}\ncategories\n  category{label=A}\n  category{}\n  category{label=C}\n"
                      u"dataset{seriesname=S}\n  set{value=1}\n  set{}\n  set{value=3}"_s);
    // A single blank is no empty cell: the last row stays a category.
    grid.setData(4, 2, u" "_s);
    EXPECT_EQ(body().count(u"category{"_s), 4);
}

TEST_F(GridToDataXml, AttributeLinesNamedLabelOrValueNeverReachThePoint) {
    grid.fill({{"", "", "S"}, {"", "A", "7"}});
    // Lines named label or value are skipped in any case, even without an equals sign. Of the two
    // link lines the later wins, and it is split at its first equals sign, so the value is b=c.
    grid.setSetAttributeAt(1, 2, u"label\r\nvalue\r\nVALUE=8\r\nlink=a.htm?x=1&y=2\r\nlink=b=c\r\n"_s);
    EXPECT_EQ(body(), u"chart{}\ncategories\n  category{label=A}\ndataset{seriesname=S}\n  set{link=b=c;value=7}"_s);
}

TEST_F(GridToDataXml, DataSetAttributeLinesArriveReversedBeforeTheName) {
    grid.fill({{"", "", "S"}, {"", "A", "7"}});
    grid.setSetAttributeAt(0, 2, u"seriesName=ignored\r\nlink=a=b\r\nalpha=40\r\n"_s);
    EXPECT_TRUE(build().contains(u"<dataset seriesName='S' alpha='40' link='a=b'>"_s));
}

TEST_F(GridToDataXml, ChartElementGoesIntoTheGridsAttributesAndBothAreWritten) {
    grid.fill({{"", "", "S"}, {"", "A", "7"}});
    auto own = vb::makeAttributeDictionary();
    own->set(u"gridonly"_s, u"1"_s);
    own->set(u"caption"_s, u"old"_s);
    grid.setDChartTagAttributes(own);
    chart.chartElement = vb::makeAttributeDictionary();
    chart.chartElement->set(u"caption"_s, u"new"_s);
    chart.chartElement->set(u"xaxisname"_s, u"X"_s);
    // Keys the grid already had keep their place: caption changes its value in second position,
    // and xaxisname is appended.
    EXPECT_TRUE(build().startsWith(u"<chart gridonly='1' caption='new' xaxisname='X'>"_s));
    // The merge happens in the grid's own dictionary, so it is still changed after the conversion.
    EXPECT_EQ(own->keys(), (QStringList{"gridonly", "caption", "xaxisname"}));

    // A grid that dropped its dictionary gets a new one, filled from the chart element.
    grid.setDChartTagAttributes(nullptr);
    EXPECT_TRUE(build().startsWith(u"<chart caption='new' xaxisname='X'>"_s));
    ASSERT_TRUE(grid.dChartTagAttributes());
    // The grid must get a dictionary of its own. Sharing the chart element's would let later
    // merges into the grid change the caller's input.
    EXPECT_NE(grid.dChartTagAttributes(), chart.chartElement);
}

TEST_F(GridToDataXml, WithoutAChartElementTheGridsOwnAttributesAreWritten) {
    grid.fill({{"", "", "S"}, {"", "A", "7"}});
    auto own = vb::makeAttributeDictionary();
    own->set(u"caption"_s, u"own"_s);
    grid.setDChartTagAttributes(own);
    chart.chartElement = nullptr;
    EXPECT_EQ(canonicalBody(build(), false),
              u"chart{caption=own}\ncategories\n  category{label=A}\ndataset{seriesname=S}\n  set{value=7}"_s);
}

TEST_F(GridToDataXml, SingleSeriesGetsThePointsUnderTheRoot) {
    grid.fill({{"", "", "S", "T"}, {"", "A", "1", "5"}, {"", "B", "2", "6"}});
    grid.setVLineSettingsAt(1, 1, u"thickness=2\r\n"_s);
    // Groups 2 to 5 are the counter-check: their points sit inside data sets, so the text cannot
    // end with bare points.
    for (const int group : {1, 2, 3, 4, 5}) {
        grid.setChartTypeAndGroup(group == 1 ? 2 : 11, group);
        const QString xml = build();
        // Contains the first series alone: the 5 and 6 of column T are not written in a single
        // series. The vertical line stands behind the point of its row.
        const QString points = u"<set value=\"1\" label=\"A\"/><vline thickness=\"2\"/><set value=\"2\" label=\"B\"/></chart>"_s;
        EXPECT_EQ(xml.endsWith(points), group == 1) << group << xml.toStdString();
    }
}

TEST_F(GridToDataXml, ValuesThatNeedEscapingCannotBreakOrExtendTheXml) {
    // The label tries to close its attribute and open a link attribute, and the value ends in a
    // control character that XML forbids. The label must come back whole and the value as 1&2.
    grid.fill({{"", "", "It's \"S\" & <T>"}, {"", "5' link='x", "1&2\x01"}});
    grid.setSetAttributeAt(1, 2, u"toolText=a'b<c&d\"e\r\n"_s);
    grid.setSetAttributeAt(0, 2, u"color=FF'\r\n"_s);
    chart.chartElement = vb::makeAttributeDictionary();
    // The line break becomes a blank, so showValues=0 stays part of the caption and does not turn
    // into a second attribute.
    chart.chartElement->set(u"caption"_s, u"x\r\nshowValues=0"_s);
    const QString xml = build();
    EXPECT_EQ(canonicalBody(xml, false), u"chart{caption=x showValues=0}\ncategories\n  category{label=5' link='x}\n"
                                         u"dataset{color=FF';seriesname=It's \"S\" & <T>}\n"
                                         u"  set{tooltext=a'b<c&d\"e;value=1&2}"_s)
        << xml.toStdString();
}

struct FailureCase {
    const char* name;
    std::vector<std::vector<QString>> cells;
    int group;
    // Attribute lines for the first point, at row 1, column 2; empty where the cells or the group
    // alone cause the failure.
    QString pointAttributes;
};

// The base is already a test fixture, so the parameter interface is mixed in; TestWithParam would
// bring in a second Test base class.
class GridToDataXmlFailure : public GridToDataXml, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(GridToDataXmlFailure, GivesNoText) {
    grid.fill(GetParam().cells);
    grid.setChartTypeAndGroup(11, GetParam().group);
    grid.setSetAttributeAt(1, 2, GetParam().pointAttributes);
    chart.chartElement = vb::makeAttributeDictionary();
    EXPECT_EQ(tryBuild(chart.chartElement), std::nullopt);
    // Repeated without a chart element, so the failure cannot depend on having one.
    EXPECT_EQ(tryBuild(nullptr), std::nullopt);
}

// Each entry has one reason to fail. In the first, the sole data row is empty and last, so
// dropping it leaves no category; the second has labels but no value column. A blank attribute
// line and one lacking an equals sign each fail the whole conversion.
const std::vector<FailureCase> kFailures = {
    {"OneEmptyRow", {{"", "", "S"}, {"", "", ""}}, 2, {}},
    {"OnlyTheLabelColumn", {{"", ""}, {"", "A"}}, 2, {}},
    {"AttributeLineOfBlanks", {{"", "", "S"}, {"", "A", "1"}}, 2, u"color=1\r\n   \r\n"_s},
    {"AttributeLineWithoutEquals", {{"", "", "S"}, {"", "A", "1"}}, 2, u"color\r\n"_s},
    {"XYGroup", {{"", "", "S"}, {"", "A", "1"}}, 7, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, GridToDataXmlFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridToDataXml, MoreCategoriesThanTheGeneratorCountsGivesNoText) {
    // One row more than the largest count that succeeds below. Rows are counted without the
    // heading row, so the loops run from 1 up to and including the count.
    grid.setRows(32768);
    grid.setCols(2);
    for (int r = 1; r <= 32768; ++r)
        grid.setData(r, 2, u"1"_s);
    EXPECT_EQ(tryBuild(nullptr), std::nullopt);
    grid.setRows(32767);
    for (int r = 1; r <= 32767; ++r)
        grid.setData(r, 2, u"1"_s);
    // One value column gives one set per row, so the count shows that no row was lost at the
    // limit.
    EXPECT_EQ(build().count(u"<set "_s), 32767);
}

// A conversion takes the codec's rules once: an edit of config.dat while pending input runs in the
// middle of a chart acts at the next conversion, so one chart never mixes two sets of rules.
TEST_F(GridToDataXml, OneChartGoesThroughOneSetOfCodecRules) {
    // Encodes the letter a as 1, so the label of each row shows in the text which rule was
    // applied.
    writeRule("a=1");
    constexpr int kCategories = 600; // the conversions let input run every few hundred items
    grid.setRows(kCategories);
    grid.setCols(2);
    grid.setData(0, 2, u"S"_s);
    for (int r = 1; r <= kCategories; ++r) {
        grid.setData(r, 1, u"a"_s);
        grid.setData(r, 2, u"5"_s);
    }
    int pumps = 0;
    vb::EventPump::setSliceMs(0);
    vb::EventPump::setHandler([&] {
        // Edits the file at the first pump alone. Later pumps are just counted.
        if (pumps++ == 0)
            writeRule("a=2");
    });
    const QString xml = build();
    // Without a pump the edit would not have happened, and the count below would prove nothing.
    EXPECT_GT(pumps, 0);
    EXPECT_EQ(xml.count(u"label='1'"_s), kCategories);

    // Loading back: the labels decode by the rules in force when the load began.
    writeRule("a=1");
    // Starting again from zero re-arms the handler, so the load also meets an edit to a=2 in its
    // middle.
    pumps = 0;
    MemoryGrid loaded;
    loaded.setChartTypeAndGroup(11, 2);
    cDataConverter converter;
    converter.SetGridControl(loaded);
    ASSERT_TRUE(converter.SetXMLToGrid(xml));
    EXPECT_GT(pumps, 0);
    for (int r = 1; r <= kCategories; ++r)
        ASSERT_EQ(loaded.Data(r, 1), u"a"_s) << r;

    // The next conversion takes the file as it is now.
    vb::EventPump::setHandler({});
    // The load's pump left a=2 in the file, so a fresh conversion now writes 2 for every label.
    EXPECT_EQ(build().count(u"label='2'"_s), kCategories);
}

// A text long enough to read aside is read on a thread of its own while input runs, by the rules
// in force when the load began, taken to that thread: none is looked up there.
TEST_F(GridToDataXml, ALongTextIsReadAsideByTheRulesInForceAtItsStart) {
    writeRule("a=1");
    // With 151 characters per label, 30000 rows make about 4.5 million characters in labels alone;
    // the size check below confirms that this reaches the threshold.
    constexpr int kCategories = 30000;
    const QString tail(150, u'x');
    grid.setRows(kCategories);
    grid.setCols(2);
    grid.setData(0, 2, u"S"_s);
    for (int r = 1; r <= kCategories; ++r) {
        grid.setData(r, 1, u"a"_s + tail);
        grid.setData(r, 2, u"5"_s);
    }
    const QString xml = build();
    ASSERT_GE(xml.size(), cDataConverter::kPlainReadAside);
    ASSERT_EQ(xml.count(u"label='1x"_s), kCategories);

    MemoryGrid loaded;
    loaded.setChartTypeAndGroup(11, 2);
    cDataConverter converter;
    converter.SetGridControl(loaded);
    int pumpsBeforeCells = 0;
    vb::EventPump::setSliceMs(0);
    vb::EventPump::setHandler([&] {
        // A row count of at most one means the grid has not been sized yet, so the text is still
        // being read. The order of the tests matters: the counter rises just in that phase, and
        // its first pump edits the file.
        if (loaded.Rows() <= 1 && pumpsBeforeCells++ == 0)
            writeRule("a=2");
    });
    ASSERT_TRUE(converter.SetXMLToGrid(xml));
    vb::EventPump::setHandler({});
    // Shows that input did run during the reading, and so that the rule was changed before the
    // cells were filled.
    EXPECT_GT(pumpsBeforeCells, 0);
    ASSERT_EQ(loaded.Rows(), kCategories);
    for (int r = 1; r <= kCategories; ++r)
        ASSERT_EQ(loaded.Data(r, 1), u"a"_s + tail) << r;
    EXPECT_EQ(vb::EventPump::workerStateFaults(), 0);
}

} // namespace
