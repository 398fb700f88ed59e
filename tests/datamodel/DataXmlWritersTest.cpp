/*
 * Fills an ArrayClass model call by call and compares the text that GetXML builds from it,
 * character by character in the table cases. Each case names a chart type, a fill callback and the
 * expected lines; the shared test body sets the type, runs the fill, takes the text once and
 * checks that it parses as XML. Further tests cover a build that fails, linesets counted together,
 * pending input handled while the text is written, and character rules read from a file. In those
 * last tests order matters, since the rules belong to the fill that is under way.
 */
#include "GeneratorTestSupport.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

#include "common/mXMLUtilsSpecialChars.h"
#include "datamodel/ArrayClass.h"
#include "platform/vb/EventPump.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A model of the given chart type filled by `fill`, and the exact text GetXML must give.
struct WriterCase {
    // Becomes the test's name through caseName, so it must be unique within its suite and hold
    // just letters, digits or underscores, as GoogleTest demands of parameter names.
    const char* name;
    int chartType;
    // Runs after the chart type is set, on a fresh model, so one case cannot leave anything behind
    // for the next.
    std::function<void(ArrayClass&)> fill;
    // Spacing counts as well: a doubled space between attributes is part of the text being pinned
    // down.
    QString expected;
};

class DataXmlWriters : public ::testing::TestWithParam<WriterCase> {};

// Two checks complement each other: the comparison fixes the exact text, and the parser confirms
// that this expected text is itself well formed, for instance without repeated attributes.
TEST_P(DataXmlWriters, WriteTheSpecifiedText) {
    const WriterCase& c = GetParam();
    ArrayClass g;
    // The type is passed as text and set before the fill, so the adding calls already meet the
    // model with its final type.
    g.setChartType(QString::number(c.chartType));
    c.fill(g);
    const QString xml = g.GetXML();
    EXPECT_EQ(xml, c.expected);
    // An empty text is not an XML document and the reader would complain of its early end, so it
    // is left to the comparison above.
    if (!xml.isEmpty()) {
        EXPECT_EQ(xmlProblem(xml), QString());
    }
}

std::string caseName(const ::testing::TestParamInfo<WriterCase>& p) {
    return p.param.name;
}

const QString E; // no parameters

// ---- multi series: categories, vertical lines, data sets, set lists ----
INSTANTIATE_TEST_SUITE_P(
    MultiSeries, DataXmlWriters,
    ::testing::Values(
        WriterCase{"nothingAtAll", 11, [](ArrayClass&) {}, crlf({u"<chart>", u"<categories>", u"</categories>", u"</chart>"})},
        WriterCase{"categoryParamsAndBlankLabel", 11,
                   [](ArrayClass& g) {
                       g.setCategoriesParams(u"font=Arial"_qs);
                       // A label of blanks counts as no label here: the element keeps its toolText
                       // but gets no label attribute.
                       g.addCategory(u"   "_qs, u"toolText=t"_qs, E);
                       // A category with neither label nor parameters still yields an element, so
                       // the number of categories is preserved.
                       g.addCategory(QString(), E, E);
                   },
                   crlf({u"<chart>", u"<categories font='Arial'>", u"<category toolText='t' />", u"<category />",
                         u"</categories>", u"</chart>"})},
        WriterCase{"paramsBeforeParam", 11,
                   [](ArrayClass& g) {
                       // The single parameter is set first yet written last, after a and b from
                       // the parameter string. Its blanks are kept, giving z=' 1 '.
                       g.setChartParam(u"z"_qs, u" 1 "_qs);
                       g.setChartParams(u"a=1;b=2"_qs);
                   },
                   crlf({u"<chart a='1' b='2' z=' 1 '>", u"<categories>", u"</categories>", u"</chart>"})},
        WriterCase{"datasetWithoutNameOrParams", 11, [](ArrayClass& g) { g.addDataset(E, E); },
                   crlf({u"<chart>", u"<categories>", u"</categories>", u"<dataset>", u"</dataset>", u"</chart>"})},
        WriterCase{"emptyValueIsWrittenAndListGoesOn", 11,
                   [](ArrayClass& g) {
                       g.addDataset(u"S"_qs, E);
                       // The value is trimmed, so " 5 " becomes value='5'.
                       g.addChartData(u" 5 "_qs, E, E);
                       // A point added without a value still takes its place as a bare set, and
                       // the 7 after it is written.
                       g.addChartData(E, E, E);
                       g.addChartData(u"7"_qs, u"color=FF0000;alpha=5"_qs, E);
                   },
                   crlf({u"<chart>", u"<categories>", u"</categories>", u"<dataset seriesName='S'>",
                         u"<set value='5'  />", u"<set  />", u"<set value='7'  color='FF0000' alpha='5' />",
                         u"</dataset>", u"</chart>"})},
        WriterCase{"emptiedValueEndsTheList", 11,
                   [](ArrayClass& g) {
                       g.addDataset(u"S"_qs, E);
                       g.addChartData(u"1"_qs, E, E);
                       // The lower-case key value replaces the 2 with an empty text. Unlike a
                       // point added empty, this ends the list: neither this point nor the 3 after
                       // it is written, and just the 1 remains.
                       g.addChartData(u"2"_qs, u"value="_qs, E);
                       g.addChartData(u"3"_qs, E, E);
                   },
                   crlf({u"<chart>", u"<categories>", u"</categories>", u"<dataset seriesName='S'>",
                         u"<set value='1'  />", u"</dataset>", u"</chart>"})},
        WriterCase{"verticalLinesAfterTheirCategory", 11,
                   [](ArrayClass& g) {
                       // With no category yet, the line waits for the first one and is written
                       // after A.
                       g.addVLine(u"early=1"_qs);
                       g.addCategory(u"A"_qs, E, E);
                       // The third argument holds the parameters of a vertical line behind this
                       // category. The next call replaces them, so color=1 does not reach the
                       // text.
                       g.addCategory(u"B"_qs, E, u"color=1"_qs);
                       // Pieces lacking a name or an equals sign are dropped: "color=2;x;=3"
                       // leaves color='2' alone.
                       g.addVLine(u"color=2;x;=3"_qs);
                       // A text without any equals sign still asks for a line, which is written
                       // without attributes.
                       g.addCategory(u"C"_qs, E, u"nothing"_qs);
                   },
                   crlf({u"<chart>", u"<categories>", u"<category label='A' />", u"<vline early='1' />",
                         u"<category label='B' />", u"<vline color='2' />", u"<category label='C' />",
                         u"<vline />", u"</categories>", u"</chart>"})},
        WriterCase{"customColoursInTurnOwnColourDropped", 11,
                   [](ArrayClass& g) {
                       g.addColors(u"FF0000;00FF00;0000FF"_qs);
                       // Four data sets share three colours, so the fourth starts over with
                       // FF0000. Their own Color=123456 is dropped although its case differs from
                       // the written key.
                       for (int d = 0; d < 4; ++d)
                           g.addDataset(QString::number(d), u"Color=123456"_qs);
                   },
                   crlf({u"<chart>", u"<categories>", u"</categories>",
                         u"<dataset seriesName='0' color='FF0000'>", u"</dataset>",
                         u"<dataset seriesName='1' color='00FF00'>", u"</dataset>",
                         u"<dataset seriesName='2' color='0000FF'>", u"</dataset>",
                         u"<dataset seriesName='3' color='FF0000'>", u"</dataset>", u"</chart>"})},
        WriterCase{"customListWithoutColoursWritesNone", 11,
                   [](ArrayClass& g) {
                       // Adding even an empty list switches to custom colours. The data set's own
                       // color is then dropped and there is nothing to put in its place.
                       g.addColors(QString());
                       g.addDataset(u"S"_qs, u"color=ABCDEF"_qs);
                   },
                   crlf({u"<chart>", u"<categories>", u"</categories>", u"<dataset seriesName='S'>", u"</dataset>",
                         u"</chart>"})},
        // A data set leaves out its name key in any case, a lineset only as written; a point's own
        // value key is left out as written, a lineset point's in any case.
        WriterCase{"leftOutKeysAndTheirCase", 11,
                   [](ArrayClass& g) {
                       // COLOR survives because no custom colours were added; SeriesName gives way
                       // to the name argument S.
                       g.addDataset(u"S"_qs, u"SeriesName=x;COLOR=1"_qs);
                       // Value differs in case from the writer's own key, so it neither replaces
                       // the 1 nor disappears. XML names are case-sensitive, so both attributes
                       // may stand on one element.
                       g.addChartData(u"1"_qs, u"Value=2"_qs, E);
                       // The category is needed for the lineset below: a lineset gets its rows
                       // from the categories and would otherwise have none.
                       g.addCategory(u"A"_qs, E, E);
                       g.addMSLineset(u"L"_qs, u"SeriesName=y"_qs);
                       // For a lineset point VALUE counts as the value itself, so 4 replaces the 3
                       // and is not repeated as an attribute.
                       g.addMSLinesetData(u"3"_qs, u"VALUE=4"_qs, E);
                   },
                   crlf({u"<chart>", u"<categories>", u"<category label='A' />", u"</categories>",
                         u"<dataset seriesName='S' COLOR='1'>", u"<set value='1'  Value='2' />", u"</dataset>",
                         u"<lineset  seriesName='L' SeriesName='y' >", u"<set value='4'  />", u"</lineset>",
                         u"</chart>"})}),
    caseName);

// ---- single series: with categories (labels on the sets) and without ----
INSTANTIATE_TEST_SUITE_P(
    SingleSeries, DataXmlWriters,
    ::testing::Values(
        WriterCase{"pointsBeyondAndShortOfCategories", 1,
                   [](ArrayClass& g) {
                       // In a single series with categories, label and toolText move onto the set.
                       // The category's vertical line parameters do not appear in the text.
                       g.addCategory(u"Jan"_qs, u"toolText=Peak"_qs, u"color=1"_qs);
                       // The value is kept with its blanks and written under the key Value, unlike
                       // the trimmed lower-case value of a multi series.
                       g.addChartData(u" 10 "_qs, E, E);
                       g.addCategory(u"Feb"_qs, E, E);
                       g.addCategory(u"Mar"_qs, E, E);
                       // The second point has no value and is written as one blank, Value=' '. Two
                       // points meet three categories, so Mar gets no set.
                       g.addChartData(E, E, E);
                   },
                   crlf({u"<chart>", u"<set label='Jan' toolText='Peak'  Value=' 10 ' />",
                         u"<set label='Feb'  Value=' ' />", u"</chart>"})},
        WriterCase{"moreDataThanCategories", 1,
                   [](ArrayClass& g) {
                       g.addCategory(u"A"_qs, E, E);
                       g.addChartData(u"1"_qs, E, E);
                       // This point has no category left to take a label from, so its set carries
                       // the value alone.
                       g.addChartData(u"5"_qs, E, E);
                   },
                   crlf({u"<chart>", u"<set label='A'  Value='1' />", u"<set Value='5' />", u"</chart>"})},
        WriterCase{"setsWithoutCategories", 1,
                   [](ArrayClass& g) {
                       // Without categories the custom colours go to the points in turn, 111111 to
                       // the first and 222222 to the second, after each point's own attributes.
                       g.addColors(u"111111;222222"_qs);
                       // The third argument of a point is its vertical line, written directly
                       // behind its set; color=9 belongs to that line and not to the set.
                       g.addChartData(u"1"_qs, u"alpha=5"_qs, u"color=9"_qs);
                       g.addChartData(E, E, E);
                   },
                   crlf({u"<chart>", u"<set value='1'  alpha='5' color='111111' />", u"<vline color='9' />",
                         u"<set  color='222222' />", u"</chart>"})},
        WriterCase{"noPointsNoCategories", 1, [](ArrayClass&) {}, crlf({u"<chart>", u"</chart>"})},
        // A point leaves out its own value key only as written.
        WriterCase{"otherCasesOfTheValueKeyStayWithCategories", 1,
                   [](ArrayClass& g) {
                       g.addCategory(u"A"_qs, E, E);
                       g.addChartData(u"1"_qs, u"VALUE=2"_qs, E);
                       // The point beyond the categories follows the same rule as the labelled
                       // one: VALUE='4' stays beside Value='3'.
                       g.addChartData(u"3"_qs, u"VALUE=4"_qs, E);
                   },
                   crlf({u"<chart>", u"<set label='A'  Value='1' VALUE='2' />", u"<set Value='3' VALUE='4' />",
                         u"</chart>"})},
        WriterCase{"otherCasesOfTheValueKeyStayWithoutCategories", 1,
                   [](ArrayClass& g) { g.addChartData(u"1"_qs, u"VALUE=2"_qs, E); },
                   crlf({u"<chart>", u"<set value='1'  VALUE='2' />", u"</chart>"})}),
    caseName);

// ---- stacked groups, linesets, XY points ----
INSTANTIATE_TEST_SUITE_P(
    FurtherBodies, DataXmlWriters,
    ::testing::Values(
        WriterCase{"stackedTwoGroups", 26,
                   [](ArrayClass& g) {
                       // Stacked charts write the missing label as label='', whereas a multi
                       // series leaves the attribute out.
                       g.addCategory(E, E, E);
                       // Opens an outer dataset element; the data sets that follow are nested in
                       // it until the next such call.
                       g.createMSStDataset();
                       // The color is dropped even though no custom colours were added, while
                       // alpha is kept.
                       g.addMSStSubDataset(u"A"_qs, u"color=1;alpha=2"_qs);
                       // The point goes to the data set added last, here A.
                       g.addChartData(u"10"_qs, E, E);
                       // A nested data set without a name still writes seriesName='' and, having
                       // no points, no sets.
                       g.addMSStSubDataset(E, E);
                       g.createMSStDataset();
                       // In a stacked chart addDataset also adds a nested data set, here to the
                       // second group.
                       g.addDataset(u"C"_qs, E);
                   },
                   crlf({u"<chart>", u"<categories>", u"<category label='' />", u"</categories>", u"<dataset>",
                         u"<dataset  seriesName='A' alpha='2' >", u"<set value='10'  />", u"</dataset>",
                         u"<dataset  seriesName='' >", u"</dataset>", u"</dataset>", u"<dataset>",
                         u"<dataset  seriesName='C' >", u"</dataset>", u"</dataset>", u"</chart>"})},
        WriterCase{"stackedCustomColours", 27,
                   [](ArrayClass& g) {
                       // Custom colours work for nested data sets too: ABCDEF is written in place
                       // of the data set's own color=1.
                       g.addColors(u"ABCDEF"_qs);
                       g.createMSStDataset();
                       g.addDataset(u"A"_qs, u"color=1"_qs);
                   },
                   crlf({u"<chart>", u"<categories>", u"</categories>", u"<dataset>",
                         u"<dataset  seriesName='A' color='ABCDEF' >", u"</dataset>", u"</dataset>", u"</chart>"})},
        WriterCase{"stackedWithoutDataSetsWritesNoBody", 26, [](ArrayClass& g) { g.addCategory(u"A"_qs, E, E); },
                   crlf({u"<chart>", u"</chart>"})},
        WriterCase{"linesetOfThreePointsOverFiveCategories", 11,
                   [](ArrayClass& g) {
                       // The category count fixes the number of rows of the lineset: three points
                       // over five categories leave two bare sets at the end.
                       for (int c = 0; c < 5; ++c)
                           g.addCategory(QString::number(c), E, E);
                       g.addMSLineset(u"Total"_qs, u"color=FF0000"_qs);
                       g.addMSLinesetData(u"25"_qs, E, E);
                       // A lineset point without a value keeps its row, with one blank before its
                       // parameters, and the 7 after it is still written.
                       g.addMSLinesetData(E, u"alpha=1"_qs, E);
                       g.addMSLinesetData(u" 7 "_qs, u"alpha=2"_qs, E);
                   },
                   crlf({u"<chart>", u"<categories>", u"<category label='0' />", u"<category label='1' />",
                         u"<category label='2' />", u"<category label='3' />", u"<category label='4' />",
                         u"</categories>", u"<lineset  seriesName='Total' color='FF0000' >", u"<set value='25'  />",
                         u"<set alpha='1' />", u"<set value='7'  alpha='2' />", u"<set />", u"<set />",
                         u"</lineset>", u"</chart>"})},
        WriterCase{"linesetWithoutCategories", 11,
                   [](ArrayClass& g) {
                       g.addMSLineset(u"L"_qs, E);
                       // With no categories there are no lineset rows at all, and this point does
                       // not appear in the text.
                       g.addChartData(u"1"_qs, E, E);
                   },
                   crlf({u"<chart>", u"<categories>", u"</categories>", u"<lineset  seriesName='L' >",
                         u"</lineset>", u"</chart>"})},
        WriterCase{"scatterPoints", 29,
                   [](ArrayClass& g) {
                       // An XY category keeps a label of blanks as it is, whereas a multi series
                       // drops it.
                       g.addCategory(u"  "_qs, u"x=5"_qs, E);
                       g.addDataset(u"Sample"_qs, E);
                       // The value is the X coordinate, trimmed to 1, and Y comes from the
                       // parameters, where a lower-case y is accepted. Other parameters follow as
                       // attributes.
                       g.addChartData(u" 1 "_qs, u"y=2;toolText=a"_qs, E);
                       // With Y missing, Y='' is written. The Z is dropped because a scatter point
                       // carries just two coordinates.
                       g.addChartData(u"3"_qs, u"Z=9"_qs, E);
                       // A point without a value ends an XY list, so the 4 added next is not
                       // written. In a multi series the same call yields a bare set and the list
                       // goes on.
                       g.addChartData(E, E, E);
                       g.addChartData(u"4"_qs, u"y=4"_qs, E);
                       g.addDataset(E, E);
                   },
                   crlf({u"<chart>", u"<categories>", u"<category label='  ' x='5' />", u"</categories>",
                         u"<dataset seriesName='Sample' >", u"<set X='1' Y='2'  toolText='a' />",
                         u"<set X='3' Y=''  />", u"</dataset>", u"<dataset seriesName='' >", u"</dataset>",
                         u"</chart>"})},
        WriterCase{"bubblePointsAlwaysCarryZ", 30,
                   [](ArrayClass& g) {
                       g.addDataset(u"B"_qs, E);
                       g.addChartData(u"1"_qs, u"Y=2;Z=5"_qs, E);
                       // The missing Z is written as Z='', so each bubble point here has three
                       // coordinates.
                       g.addChartData(u"2"_qs, u"Y=3"_qs, E);
                   },
                   crlf({u"<chart>", u"<categories>", u"</categories>", u"<dataset seriesName='B' >",
                         u"<set X='1' Y='2' Z='5'  />", u"<set X='2' Y='3' Z=''  />", u"</dataset>", u"</chart>"})},
        WriterCase{"stackedLeavesOutColourInAnyCase", 26,
                   [](ArrayClass& g) {
                       g.createMSStDataset();
                       // Neither key reaches the text: the name comes from the argument A, and
                       // color is left out of stacked data sets in any case.
                       g.addDataset(u"A"_qs, u"Color=1;SERIESNAME=x"_qs);
                   },
                   crlf({u"<chart>", u"<categories>", u"</categories>", u"<dataset>", u"<dataset  seriesName='A' >",
                         u"</dataset>", u"</dataset>", u"</chart>"})},
        // A scatter data set leaves out its name key only as written, a point its coordinates in any case.
        WriterCase{"scatterLeavesOutCoordinatesInAnyCase", 29,
                   [](ArrayClass& g) {
                       g.addDataset(u"D"_qs, u"SeriesName=x"_qs);
                       // The X in the parameters replaces the value 1, and y supplies Y='2'. The z
                       // is dropped, but Zoom stays because the whole key must match, not its
                       // first letter.
                       g.addChartData(u"1"_qs, u"X=7;y=2;z=3;Zoom=4"_qs, E);
                   },
                   crlf({u"<chart>", u"<categories>", u"</categories>", u"<dataset seriesName='D' SeriesName='x' >",
                         u"<set X='7' Y='2'  Zoom='4' />", u"</dataset>", u"</chart>"})},
        WriterCase{"xyWithoutDataSetsWritesNoBody", 29, [](ArrayClass& g) { g.addChartData(u"1"_qs, E, E); },
                   crlf({u"<chart>", u"</chart>"})}),
    caseName);

// ---- trend lines, vertical trend lines and styles after the body ----
INSTANTIATE_TEST_SUITE_P(
    TrailingParts, DataXmlWriters,
    ::testing::Values(
        WriterCase{"trendLinesAndVerticalTrendLines", 11,
                   [](ArrayClass& g) {
                       g.addTrendLines(u"startValue=50;color=FF0000"_qs);
                       // Parameters without an equals sign still give a line, just without
                       // attributes.
                       g.addTrendLines(u"nothing"_qs);
                       // The blank after the delimiter stays part of the key, which is why two
                       // blanks precede endValue in the expected text.
                       g.addVTrendLine(u"startValue=1; endValue=2"_qs);
                   },
                   crlf({u"<chart>", u"<categories>", u"</categories>", u"<trendlines> ",
                         u"<line startValue='50' color='FF0000' />", u"<line />", u"</trendlines>",
                         u"<vTrendlines> ", u"<line startValue='1'  endValue='2' />", u"</vTrendlines>",
                         u"</chart>"})},
        WriterCase{"stylesDefinitionsAndApplications", 11,
                   [](ArrayClass& g) {
                       g.defineStyle(u"Anim1"_qs, u"animation"_qs, u"param=_alpha;start=0"_qs);
                       // The comma-separated list of styles is written unsplit into one attribute.
                       // Font1 has no definition here and is still written.
                       g.applyStyle(u"CAPTION"_qs, u"Anim1,Font1"_qs);
                   },
                   crlf({u"<chart>", u"<categories>", u"</categories>", u"<styles> ", u"<definition>",
                         u"<style name='Anim1'  type='animation'  param='_alpha' start='0' />", u"</definition>",
                         u"<application>", u"<apply  toObject='CAPTION'  styles='Anim1,Font1' />",
                         u"</application>", u"</styles>", u"</chart>"})},
        WriterCase{"definitionWithoutApplication", 11,
                   [](ArrayClass& g) { g.defineStyle(u"F"_qs, u"font"_qs, u"size=9"_qs); },
                   crlf({u"<chart>", u"<categories>", u"</categories>", u"<styles> ", u"<definition>",
                         u"<style name='F'  type='font'  size='9' />", u"</definition>", u"<application>",
                         u"</application>", u"</styles>", u"</chart>"})},
        WriterCase{"applicationsWithoutDefinitionWriteNothing", 11,
                   [](ArrayClass& g) { g.applyStyle(u"CAPTION"_qs, u"X"_qs); },
                   crlf({u"<chart>", u"<categories>", u"</categories>", u"</chart>"})}),
    caseName);

// A stacked data set needs an outer group, and here none was created. The recorder is set up first
// so that it catches the record of the failed build.
TEST(DataXmlFailures, StackedDataSetsWithoutAGroupGiveNoTextAndALogRecord) {
    LogRecorder log;
    ArrayClass g;
    g.setChartType(u"26"_qs);
    g.addDataset(u"A"_qs, QString());
    EXPECT_EQ(g.GetXML(), QString());
    // The second call gives no text either, but must not log again: the record count below covers
    // both calls.
    EXPECT_EQ(g.GetXML(), QString());
    ASSERT_EQ(log.records().size(), 1);
    EXPECT_EQ(log.records().at(0).procedure, u"GetXML"_qs);
    g.addDataset(u"B"_qs, QString()); // a new model after the failed build
    // The group is created after the data set this time and a text results. Just its beginning is
    // compared, so where B lands is left open.
    g.createMSStDataset();
    EXPECT_TRUE(g.GetXML().startsWith(u"<chart>"_qs));
}

// Counts rows: two linesets times five categories give ten rows in each lineset, twenty
// altogether. Two of them carry the added points and eighteen are bare.
TEST(DataXmlFailures, TwoLinesetsGiveEveryLinesetARowPerCategoryAndLineset) {
    ArrayClass g;
    g.setChartType(u"11"_qs);
    for (int c = 0; c < 5; ++c)
        g.addCategory(QString::number(c), QString(), QString());
    for (int n = 0; n < 2; ++n) {
        g.addMSLineset(u"L"_qs, QString());
        // Added through addChartData, with no data set in the model, so the points end up as rows
        // of the linesets.
        g.addChartData(u"1"_qs, QString(), QString());
    }
    const QString xml = g.GetXML();
    // The search text has no blank or slash, so it matches filled and bare sets alike; the next
    // count picks out the bare ones.
    EXPECT_EQ(xml.count(u"<set"_qs), 20);
    EXPECT_EQ(xml.count(u"<set />"_qs), 18);
}

// The generator yields to pending input once per gathered point, through the time-sliced pump.
class GeneratorPump : public VurloTest {};

TEST_F(GeneratorPump, YieldsOncePerGatheredPointAndSurvivesAnAddMeanwhile) {
    ArrayClass g;
    g.setChartType(u"11"_qs);
    g.addDataset(u"S"_qs, QString());
    for (int j = 0; j < 5; ++j)
        g.addChartData(QString::number(j), QString(), QString());
    int pumps = 0;
    // A slice of zero lets every chance to pump through, so the count below reflects the points
    // and not the speed of the machine.
    vb::EventPump::setSliceMs(0);
    // Captures the counter and the generator by reference and stays set for the second half, where
    // it counts again.
    vb::EventPump::setHandler([&] {
        // A click handled meanwhile adds to the very generator that is writing.
        if (++pumps == 2)
            g.addCategory(u"late"_qs, QString(), QString());
    });
    const QString xml = g.GetXML();
    // Five points, five pumps. The category added during the second one causes no extra pump.
    EXPECT_EQ(pumps, 5);
    EXPECT_EQ(xmlProblem(xml), QString());
    // The blank after the name restricts the match to sets with content; the late category must
    // neither add nor remove a point.
    EXPECT_EQ(xml.count(u"<set "_qs), 5);

    // Time-sliced: a quick build does not pump at every point (a slice no busy machine outlasts).
    vb::EventPump::setSliceMs(600000);
    vb::EventPump::doEventsNow();
    // Cleared after the forced pump, so that call is not counted in the build that follows.
    pumps = 0;
    ArrayClass big;
    big.setChartType(u"11"_qs);
    big.addDataset(u"S"_qs, QString());
    for (int j = 0; j < 1000; ++j)
        big.addChartData(u"1"_qs, QString(), QString());
    big.GetXML();
    // One pump per point would give 1000; the bound leaves room for a few without depending on
    // exact timing.
    EXPECT_LT(pumps, 10);
}

// With a deployment's config.dat, stored trend-line values are escaped once when filed and once
// when written; labels are escaped once and the references pass the writer unchanged.
class CodecRules : public VurloTest {};

// Traces one rule, & to &amp;, down both paths. The label R&D is stored as R&amp;D and written
// like that; the trend value A&B is stored as A&amp;B and becomes A&amp;amp;B on writing.
TEST_F(CodecRules, TrendLinesEscapedTwiceLabelsOnce) {
    QFile file(testFolder() + u"/lib/config.dat"_qs);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[specialcharacters_dataxml]\r\nstart=&=&amp;\r\n");
    // Closed before the model is filled, so the rule is on disk when the file is first read.
    file.close();
    ArrayClass g;
    g.setChartType(u"11"_qs);
    // The rule's own ";" would split the stored text at the default delimiter.
    g.setDelimiter(u"|"_qs);
    g.addCategory(u"R&D"_qs, QString(), QString());
    g.addTrendLines(u"displayValue=A&B"_qs);
    EXPECT_EQ(g.GetXML(), crlf({u"<chart>", u"<categories>", u"<category label='R&amp;D' />", u"</categories>",
                                u"<trendlines> ", u"<line displayValue='A&amp;amp;B' />", u"</trendlines>",
                                u"</chart>"}));
}

// A fill and the text built from it look at the rules file once, with or without a scope of the
// caller's, and every value of the fill goes through the rules of that look; the next fill looks
// again and sees an edit made meanwhile.
TEST_F(CodecRules, AFillLooksAtTheFileOnceAndKeepsItsRules) {
    // Truncating leaves exactly one rule in the file, and the file is closed when the helper
    // returns. A failed ASSERT here leaves just the helper, not the test.
    const auto writeRules = [&](const QByteArray& rule) {
        QFile file(testFolder() + u"/lib/config.dat"_qs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[specialcharacters_dataxml]\r\nstart=" + rule + "\r\n");
    };
    writeRules("&=&amp;");
    ArrayClass g;
    g.setChartType(u"11"_qs);
    const auto fill = [&](int categories) {
        for (int i = 0; i < categories; ++i)
            g.addCategory(u"R&D"_qs, QString(), QString());
        g.addDataset(u"A&B"_qs, QString());
        g.addChartData(u"1"_qs, u"toolText=x&y"_qs, QString());
    };
    // The counter is compared by difference, so looks made earlier do not matter.
    const quint64 before = mXMLUtils::rulesFileLooks();
    // This first add opens the fill and fixes its rules; the edit on the next line comes too late
    // for it.
    g.addCategory(u"R&D"_qs, QString(), QString());
    writeRules("&=[amp]"); // an edit in the middle of a fill
    fill(200);
    const QString first = g.GetXML();
    EXPECT_EQ(mXMLUtils::rulesFileLooks() - before, 1u);
    // One category from before the edit plus 200 after it, each by the first rule. A single [amp]
    // label would make the count fall short.
    EXPECT_EQ(first.count(u"R&amp;D"_qs), 201);
    EXPECT_TRUE(first.contains(u"seriesName='A&amp;B'"_qs) && first.contains(u"toolText='x&amp;y'"_qs)) << first.toStdString();

    fill(3); // a new fill after the text was taken
    const QString second = g.GetXML();
    // The running total is two: one look for each fill, with taking the text adding none.
    EXPECT_EQ(mXMLUtils::rulesFileLooks() - before, 2u);
    EXPECT_EQ(second.count(u"R[amp]D"_qs), 3);

    {
        // Needs a name to live until the end of the block; an unnamed object would end at once and
        // the fill would look for itself.
        const mXMLUtils::SpecialCharsScope operation; // one look, the caller's
        fill(50);
        g.GetXML();
    }
    // The third look is the scope's; neither the fill nor GetXML inside it adds another.
    EXPECT_EQ(mXMLUtils::rulesFileLooks() - before, 3u);
}

} // namespace
