/*
 * Feeds arrays and record sources to ArrayClass and compares the XML it gives with exact text,
 * spaces included; the Facade cases then drive QVData, whose root() is the generator that ends up
 * holding the data. A case that depends on the chart type sets it before it adds data, since the
 * type decides whether categories, data sets or bare points are written. Each test builds its own
 * generators, while a record source may serve several of them in turn.
 */
#include "GeneratorTestSupport.h"

#include "datamodel/ArrayClass.h"
#include "datamodel/MemoryRecordSource.h"
#include "datamodel/QVData.h"

#include <gtest/gtest.h>

namespace {

using vb::Value;
const QString E;

QString body(ArrayClass& g) {
    // The document without its root start and end lines, for short expectations.
    QStringList lines = g.GetXML().split(u"\r\n"_qs);
    // Taking size() - 2 lines from index 1 relies on GetXML() not ending in a line break: a
    // trailing one would add an empty last line and leave the root's end tag in the result. Three
    // lines such as a start tag, one set and an end tag come back as the set alone.
    return lines.mid(1, lines.size() - 2).join(u"|"_qs);
}

// A value that holds no array counts as 0 dimensions and is no error, and a table of a single row
// still counts as 2.
TEST(BulkInput, ArrayDimensions) {
    EXPECT_EQ(ArrayClass::ArrayDims(AnyValue(Value(u"text"_qs))), 0);
    EXPECT_EQ(ArrayClass::ArrayDims(AnyValue(DataArray::vector({Value(1)}))), 1);
    EXPECT_EQ(ArrayClass::ArrayDims(AnyValue(DataArray::table({{Value(1), Value(2)}}))), 2);
}

TEST(BulkInput, CategoriesFromArrays) {
    ArrayClass list;
    list.setChartType(u"11"_qs);
    // The Null element adds neither a category nor its vertical line, so three elements give two
    // categories, each followed by the line made from the last argument.
    list.addCategoryFromArray(DataArray::vector({Value(u"A"_qs), Value::null(), Value(2.5)}, 1), u"color=1"_qs);
    EXPECT_EQ(body(list), u"<categories>|<category label='A' />|<vline color='1' />|<category label='2.5' />|"
                          u"<vline color='1' />|</categories>"_qs);

    ArrayClass table;
    table.setChartType(u"11"_qs);
    // The second cell of a row holds that category's own parameters and may be missing: row A gets
    // its toolText, row B is written with the label alone. Without a line argument no vline
    // follows.
    table.addCategoryFromArray(DataArray::table({{Value(u"A"_qs), Value(u"toolText=a"_qs)}, {Value(u"B"_qs)}}));
    EXPECT_EQ(body(table), u"<categories>|<category label='A' toolText='a' />|<category label='B' />|</categories>"_qs);

    ArrayClass xy; // the XY kind gets ";" after each row's parameters and no vertical line
    xy.setChartType(u"29"_qs);
    xy.addCategoryFromArray(DataArray::table({{Value(u"A"_qs), Value(u"x=5"_qs)}}), u"color=1"_qs);
    xy.addDataset(u"S"_qs, E);
    EXPECT_EQ(body(xy), u"<categories>|<category label='A' x='5' />|</categories>|<dataset seriesName='S' >|"
                        u"</dataset>"_qs);
}

TEST(BulkInput, PointsFromAnArrayCarryTheirLabel) {
    ArrayClass g;
    g.setChartType(u"1"_qs);
    // In a two-column table the first cell is the label and the second the value, so the row Jan,
    // 10 becomes value='10' label='Jan'. The two spaces between them are part of the expected
    // text.
    g.addChartDataFromArray(DataArray::table({{Value(u"Jan"_qs), Value(10)}, {Value(u"Feb"_qs), Value(20)}}));
    EXPECT_EQ(body(g), u"<set value='10'  label='Jan' />|<set value='20'  label='Feb' />"_qs);
}

TEST(BulkInput, PointsFromRecordsStopAtTheCategoryCount) {
    QList<QList<Value>> rows;
    for (int i = 0; i < 10; ++i)
        rows.append({Value(i), Value(u" L%1 "_qs.arg(i)), Value::null()});
    MemoryRecordSource rs({u"v"_qs, u"lab"_qs, u"n"_qs}, rows);
    ArrayClass g;
    g.setChartType(u"11"_qs);
    // Three categories cap the import below: of the ten records only 0, 1 and 2 become points.
    for (int c = 0; c < 3; ++c)
        g.addCategory(QString::number(c), E, E);
    g.addDataset(u"S"_qs, E);
    // Field names match whatever their case, as LAB finds the column lab, and labels are trimmed,
    // so " L0 " is written as L0. The parameter text is repeated on each point.
    g.addChartDataFromDatabase(rs, u"v"_qs, u"LAB"_qs, u"alpha=5"_qs);
    EXPECT_TRUE(body(g).endsWith(u"<dataset seriesName='S'>|<set value='0'  label='L0' alpha='5' />|"
                                 u"<set value='1'  label='L1' alpha='5' />|<set value='2'  label='L2' alpha='5' />|"
                                 u"</dataset>"_qs))
        << body(g).toStdString();

    ArrayClass nulls; // Null reads as empty text; an unknown field ends the import
    nulls.setChartType(u"11"_qs);
    nulls.addDataset(u"S"_qs, E);
    // With no categories there is no cap, so all ten records give a point. It also shows that the
    // source is read from its first record again, although the import above stopped after three;
    // continuing from there would give seven.
    nulls.addChartDataFromDatabase(rs, u"n"_qs, E, E);
    nulls.addChartDataFromDatabase(rs, u"missing"_qs, E, E);
    EXPECT_EQ(nulls.GetXML().count(u"<set  />"_qs), 10);
}

TEST(BulkInput, CategoriesFromRecords) {
    MemoryRecordSource rs({u"name"_qs, u"x"_qs}, {{Value(u"A"_qs), Value(1)}, {Value(u"B"_qs), Value(2)}});
    ArrayClass plain;
    plain.setChartType(u"11"_qs);
    plain.addCategoryFromDatabase(rs, u"name"_qs);
    EXPECT_EQ(body(plain), u"<categories>|<category label='A' />|<category label='B' />|</categories>"_qs);

    ArrayClass xy;
    xy.setChartType(u"29"_qs);
    // The part before the semicolon names the label field and the part after it the field for x.
    // An empty label leaves the attribute out altogether instead of writing label=''.
    xy.addCategoryFromDatabase(rs, u";x"_qs); // no label field: empty labels
    xy.addDataset(u"S"_qs, E);
    EXPECT_EQ(body(xy), u"<categories>|<category x='1' />|<category x='2' />|</categories>|"
                        u"<dataset seriesName='S' >|</dataset>"_qs);
}

TEST(BulkInput, DataSetsFromRecords) {
    const QStringList columns{u"region"_qs, u"sales"_qs, u"cost"_qs};
    // The order of the records matters: region runs N, N, S, N, and the last N opens a third data
    // set instead of joining the first one.
    const QList<QList<Value>> rows{{Value(u"N"_qs), Value(1), Value(10)},
                                   {Value(u"N"_qs), Value(2), Value(20)},
                                   {Value(u"S"_qs), Value(3), Value(30)},
                                   {Value(u"N"_qs), Value(4), Value(40)}};
    {
        // One value field: runs of equal control values form the data sets; a text gives the
        // first data set its parameters.
        MemoryRecordSource rs(columns, rows);
        ArrayClass g;
        g.setChartType(u"11"_qs);
        g.addDatasetsFromDatabase(rs, u"region"_qs, u"sales"_qs, AnyValue(Value(u"color=1;alpha=2"_qs)));
        EXPECT_EQ(body(g), u"<categories>|</categories>|<dataset seriesName='N' color='1' alpha='2'>|"
                           u"<set value='1'  />|<set value='2'  />|</dataset>|<dataset seriesName='S'>|"
                           u"<set value='3'  />|</dataset>|<dataset seriesName='N'>|<set value='4'  />|</dataset>"_qs);
    }
    {
        // Several value fields: the control field gives the categories, each field a data set
        // named after it; a bracket list gives each its parameters.
        MemoryRecordSource rs(columns, rows.mid(0, 2));
        ArrayClass g;
        g.setChartType(u"11"_qs);
        // The doubled semicolon adds no data set, and [cost] names its data set without the
        // brackets; the expected text has no points under that one. Equal control values are not
        // merged here: two records with N give two categories N.
        g.addDatasetsFromDatabase(rs, u"region"_qs, u"sales;;[cost]"_qs);
        EXPECT_EQ(body(g), u"<categories>|<category label='N' />|<category label='N' />|</categories>|"
                           u"<dataset seriesName='sales'>|<set value='1'  />|<set value='2'  />|</dataset>|"
                           u"<dataset seriesName='cost'>|</dataset>"_qs);

        ArrayClass withParams;
        withParams.setChartType(u"11"_qs);
        // Bracket items pair with the fields by position, the first with sales and the second with
        // cost. A seriesName among the parameters replaces the field's name, so the cost data set
        // is written as X, with the spaces inside the brackets dropped.
        withParams.addDatasetsFromDatabase(rs, u"region"_qs, u"sales;cost"_qs, AnyValue(Value(u"[color=1][ seriesName=X ]"_qs)));
        EXPECT_TRUE(withParams.GetXML().contains(u"<dataset seriesName='sales' color='1'>"_qs));
        EXPECT_TRUE(withParams.GetXML().contains(u"<dataset seriesName='X'>"_qs));
    }
    {
        MemoryRecordSource empty(columns, {});
        ArrayClass g;
        g.setChartType(u"11"_qs);
        g.addDatasetsFromDatabase(empty, u"region"_qs, u"sales;cost"_qs);
        // Without records neither form adds a data set, even though the fields are named; both
        // calls together leave just the empty categories element.
        g.addDatasetsFromDatabase(empty, u"region"_qs, u"sales"_qs);
        EXPECT_EQ(body(g), u"<categories>|</categories>"_qs);
    }
}

// Spaces are removed inside an item as well as around it, so "[ b c ]" gives "bc". A text without
// brackets is one item, while an empty text gives an empty list and not a list with one empty
// item.
TEST(BulkInput, BracketLists) {
    EXPECT_EQ(ArrayClass::parseBracketList(u"[a][ b c ]"_qs), (QStringList{u"a"_qs, u"bc"_qs}));
    // Text between a closing bracket and the next opening one is not dropped but goes to the item
    // that follows: ", [b]" becomes ",b".
    EXPECT_EQ(ArrayClass::parseBracketList(u"[a], [b]"_qs), (QStringList{u"a"_qs, u",b"_qs}));
    EXPECT_EQ(ArrayClass::parseBracketList(u"abc"_qs), QStringList{u"abc"_qs});
    EXPECT_EQ(ArrayClass::parseBracketList(QString()), QStringList());
}

// ---- the facade ----

TEST(Facade, ChartTypeAndKind) {
    QVData fresh; // chart type 1 on the root: single series
    fresh.addChartData(u"5"_qs, E, E);
    EXPECT_EQ(fresh.GetXML(), crlf({u"<chart>", u"<set value='5'  />", u"</chart>"}));
    // The facade's own ChartType stays 0 until setChartType() is called, even though the root
    // already writes single-series points.
    EXPECT_EQ(fresh.ChartType, 0);

    QVData g;
    g.setChartType(11);
    // The number 100 is stored as the type but does not change the kind, so the multi-series
    // output chosen by 11 stays in force.
    g.setChartType(100);
    EXPECT_EQ(g.ChartType, 100);
    g.addDataset(u"S"_qs, E);
    EXPECT_TRUE(g.GetXML().contains(u"<categories>"_qs)); // still multi series

    QVData grid;
    // For this type the data set leaves no element in the output, and the point added after it
    // stands directly under the root.
    grid.setChartType(37);
    grid.addDataset(u"S"_qs, E);
    grid.addChartData(u"1"_qs, E, E);
    EXPECT_EQ(grid.GetXML(), crlf({u"<chart>", u"<set value='1'  />", u"</chart>"}));
}

TEST(Facade, DelimiterReachesRootAndOwnPaletteOnly) {
    QVData g;
    g.setParamDelimiter(u"\r\n"_qs);
    EXPECT_EQ(g.palette().delimiter(), u"\r\n"_qs);
    EXPECT_EQ(g.root().Color.delimiter(), u"\r\n"_qs);
    g.addColors(u"AAAAAA;BBBBBB"_qs); // a new palette of the root splits at ";"
    EXPECT_EQ(g.root().Color.customColors(), (QStringList{u"AAAAAA"_qs, u"BBBBBB"_qs}));
    g.clearUserColor();
    EXPECT_FALSE(g.root().Color.isCustomColors);
}

// One input table and the body it must give. In each row the first cell is the data set's name,
// the second its parameters, and the cells from the third on are points.
struct TableCase {
    // Becomes the suffix of the test's name, so GoogleTest needs it unique and made of letters,
    // digits or underscores.
    const char* name;
    int chartType;
    QList<QList<Value>> rows;
    QString expectedBody;
};

class FacadeTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(FacadeTable, RowsBecomeDataSetsAndCellsPoints) {
    const TableCase& c = GetParam();
    QVData g;
    g.setChartType(c.chartType);
    g.addChartDataFromArray(DataArray::table(c.rows), DataArray::vector({Value(u"C"_qs)}));
    EXPECT_EQ(body(g.root()), c.expectedBody);
}

// In multiSeries the empty text between 5 and 6 adds no point, and row B, with nothing after its
// name, still gives a data set. In xyPieces each cell is split at ";": "4;5;6" fills X, Y and Z,
// "4;5" leaves Z empty, and "4;5;6;7", with four pieces, fills X alone just as "4" does.
INSTANTIATE_TEST_SUITE_P(
    Cases, FacadeTable,
    ::testing::Values(
        TableCase{"multiSeries", 11,
                  {{Value(u"A"_qs), Value(u"color=1"_qs), Value(5), Value(u""_qs), Value(6)},
                   {Value(u"B"_qs), Value(), Value(), Value()}},
                  u"<categories>|<category label='C' />|</categories>|<dataset seriesName='A' color='1'>|"
                  u"<set value='5'  />|<set value='6'  />|</dataset>|<dataset seriesName='B'>|</dataset>"_qs},
        TableCase{"xyPieces", 30,
                  {{Value(u"S"_qs), Value(), Value(u"4;5;6"_qs), Value(u"4"_qs), Value(u"4;5"_qs),
                    Value(u"4;5;6;7"_qs)}},
                  // a list of labels is no table of rows: the XY kind takes no category from it
                  u"<categories>|</categories>|<dataset seriesName='S' >|"
                  u"<set X='4' Y='5' Z='6'  />|<set X='4' Y='' Z=''  />|<set X='4' Y='5' Z=''  />|"
                  u"<set X='4' Y='' Z=''  />|</dataset>"_qs}),
    [](const ::testing::TestParamInfo<TableCase>& p) { return std::string(p.param.name); });

TEST(Facade, XySplitStaysAtSemicolonWhateverTheDelimiter) {
    QVData g;
    g.setChartType(29);
    g.setParamDelimiter(u"\r\n"_qs);
    g.addChartDataFromArray(DataArray::table({{Value(u"S"_qs), Value(), Value(u"4;5;6"_qs)}}),
                            DataArray::table({{Value(u"C"_qs), Value(u"x=1"_qs)}}));
    // The root is handed "Y=5;Z=6", one item at its own delimiter.
    EXPECT_TRUE(g.GetXML().contains(u"<set X='4' Y='5;Z=6'  />"_qs)) << g.GetXML().toStdString();
}

TEST(Facade, TableWithoutAnyCategoryGoesToTheSingleSeriesReader) {
    QVData g;
    g.setChartType(11);
    // The second argument holds no array, so the rows are read as label and value pairs and filed
    // under the root's chartdata key. The multi-series output does not write that key, which is
    // why the body below shows empty categories and no point.
    g.addChartDataFromArray(DataArray::table({{Value(u"Jan"_qs), Value(10), Value(99)}}), AnyValue(Value()));
    EXPECT_EQ(g.root().getKeys(), QStringList{u"chartdata"_qs}); // a series-row point, no data set
    EXPECT_EQ(body(g.root()), u"<categories>|</categories>"_qs);
}

} // namespace
