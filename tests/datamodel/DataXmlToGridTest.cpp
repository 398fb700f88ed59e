// A chart's data XML into the grid's cells: the layout of the store, the attribute texts, the
// single-series points, and every document that cannot be loaded leaving the grid as it was.

#include "ConverterTestSupport.h"
#include "MemoryGrid.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

#include "datamodel/cDataConverter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// GoogleTest makes a new fixture for each test, so the grid starts empty every time. A test loads
// a document through load() and then reads cells, attribute texts and colours back from the grid;
// the converter itself is gone by then.
class DataXmlToGrid : public VurloTest {
protected:
    // The group reaches the converter only through the grid, so it has to be set before
    // SetXMLToGrid(). Group 1 is the single-series case and goes with type 2; every other group is
    // paired with type 11. The result tells whether the document was loaded.
    bool load(const QString& xml, int group = 2) {
        grid.setChartTypeAndGroup(group == 1 ? 2 : 11, group);
        cDataConverter converter;
        converter.SetGridControl(grid);
        return converter.SetXMLToGrid(xml);
    }
    // Cols() is the index of the last column, not a count that includes column 0, hence the <= in
    // the loop. Column 0 is empty in the rows read here, so each text starts with a bar: with
    // Cols() at 3, row 1 reads "|A|1|5".
    QString row(int r) const {
        QStringList cells;
        for (int c = 0; c <= grid.Cols(); ++c)
            cells.append(grid.Data(r, c));
        return cells.join(u'|');
    }

    MemoryGrid grid;
    LogRecorder log;
};

// The point under the root has the value 9 while the first data set starts with 1, so a test can
// tell from one cell which of the two sources filled it.
const QString kFourByTwo =
    u"<chart caption='c'><categories><category label='A'/><category label='B'/><category label='C'/>"
    u"<category label='D' toolText='d'/></categories>"
    u"<dataset seriesName='2008' color='FF8000'><set value='1'/><set value='2'/><set value='3'/><set "
    u"value='4'/></dataset>"
    u"<dataset seriesName='2007'><set value='5'/><set value='6'/><set value='7'/><set value='8' "
    u"toolText='x'/></dataset>"
    u"<set label='A' value='9'/></chart>"_s;

// Row 0 holds the headings and column 1 the labels; neither row 0 nor column 0 is counted. Four
// categories give Rows() 4, and the label column with two data sets gives Cols() 3.
TEST_F(DataXmlToGrid, FillsTheStoreInItsLayout) {
    ASSERT_TRUE(load(kFourByTwo));
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(row(0), u"|Data Label|2008|2007"_s);
    EXPECT_EQ(row(1), u"|A|1|5"_s);
    EXPECT_EQ(row(4), u"|D|4|8"_s);
    // Attributes are kept as one name=value line each, with the name in lower case and CRLF after
    // every line, the last included. The label stands both in its cell and in this text, whereas a
    // point's value and a data set's seriesName stand in the cell alone.
    EXPECT_EQ(grid.SetAttributeAt(4, 1), u"label=D\r\ntooltext=d\r\n"_s);
    EXPECT_EQ(grid.SetAttributeAt(4, 3), u"tooltext=x\r\n"_s);
    EXPECT_EQ(grid.SetAttributeAt(1, 2), QString());
    EXPECT_EQ(grid.SetAttributeAt(0, 2), u"color=FF8000\r\n"_s);
    // The cell colour has its bytes in the reverse order of the attribute: FF8000 is red FF, green
    // 80, blue 00, and is stored as 0x0080FF with red in the lowest byte.
    EXPECT_EQ(grid.CellColor(0, 2), 0x0080FF);
    EXPECT_TRUE(log.records().isEmpty());
}

TEST_F(DataXmlToGrid, SeriesNamesBlankOrMissing) {
    ASSERT_TRUE(load(
        u"<chart><categories><category label='A'/></categories><dataset seriesName='  '><set value='1'/>"
        u"</dataset><dataset><set value='2'/></dataset><dataset seriesName=''><set value='3'/></dataset></chart>"_s));
    // A seriesName that is present but blank is replaced by Series_ and the data set's position
    // counted from 0. A missing seriesName leaves the heading empty but still takes its position,
    // so the third data set is Series_2 and not Series_1.
    EXPECT_EQ(row(0), u"|Data Label|Series_0||Series_2"_s);
}

TEST_F(DataXmlToGrid, VerticalLinesWithAttributesOnly) {
    ASSERT_TRUE(load(u"<chart><categories><category label='A'/><vline/><category label='B'/>"
                     u"<vline color='FF0000' label='a&amp;b'/><category label='C'/></categories>"
                     u"<dataset><set value='1'/><set value='2'/><set value='3'/></dataset></chart>"_s));
    EXPECT_FALSE(grid.VLineExistsAt(1, 1));
    // A vertical line belongs to the category before it, so the one after B is kept at row 2. The
    // bare vline after A carries no attributes and leaves no trace in the grid.
    EXPECT_TRUE(grid.VLineExistsAt(2, 1));
    EXPECT_EQ(grid.VLineSettingsAt(2, 1), u"color=FF0000\r\nlabel=a&b\r\n"_s);
    EXPECT_FALSE(grid.VLineExistsAt(3, 1));
}

TEST_F(DataXmlToGrid, SingleSeriesTakesItsValuesFromThePointsUnderTheRoot) {
    ASSERT_TRUE(load(kFourByTwo, 1));
    // In group 1 the root's 9 takes the place of the first data set's 1, while the second data set
    // keeps its 5.
    EXPECT_EQ(row(1), u"|A|9|5"_s);
    EXPECT_EQ(row(2), u"|B||6"_s);                   // fewer root points than categories: empty value cells
    EXPECT_EQ(grid.SetAttributeAt(1, 2), QString()); // the label is the category's
    // Other groups pass the root points over.
    ASSERT_TRUE(load(kFourByTwo, 3));
    // The second load goes into the same grid and replaces what the first one left: the cell that
    // held 9 is back to the data set's own 1.
    EXPECT_EQ(row(1), u"|A|1|5"_s);
}

TEST_F(DataXmlToGrid, PointsUnderTheRootAloneGiveTheirLabelsAsCategories) {
    // The shape a host hands in for a single-series chart: no categories, no data sets.
    ASSERT_TRUE(load(u"<chart caption='c'><set label='Jan' value='10' color='FF0000'/><set value='20'/>"
                     u"<vline color='00FF00'/><vline/><set label='M&amp;A' value='15'/></chart>"_s,
                     1));
    // Each of the three root points makes a category and a value, which gives three rows, and
    // Cols() is 2 for the label column and the one value column.
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(row(1), u"|Jan|10"_s);
    EXPECT_EQ(row(2), u"||20"_s); // a point without a label: an empty category
    EXPECT_EQ(row(3), u"|M&A|15"_s);
    EXPECT_EQ(grid.SetAttributeAt(1, 1), u"label=Jan\r\n"_s);
    EXPECT_EQ(grid.SetAttributeAt(1, 2), u"color=FF0000\r\n"_s); // the label went to the category
    // As with categories, the line goes to the point before it, here the second. The bare vline
    // right after it neither replaces it nor moves on to row 3.
    EXPECT_TRUE(grid.VLineExistsAt(2, 1));
    EXPECT_FALSE(grid.VLineExistsAt(1, 1));
    EXPECT_FALSE(grid.VLineExistsAt(3, 1));
    EXPECT_EQ(grid.VLineSettingsAt(2, 1), u"color=00FF00\r\n"_s);
}

// Root points read before the last data set leave their places empty; the first data set's own
// points, colours and attributes give way to the root points'.
TEST_F(DataXmlToGrid, SingleSeriesRootPointsAfterTheLastDataSetOnly) {
    ASSERT_TRUE(load(u"<chart><categories><category label='A'/><category label='B'/><category label='C'/></categories>"
                     u"<set value='0' color='0000FF'/><dataset><set value='1' color='FF0000' toolText='t'/><set value='2'/>"
                     u"<set value='3'/></dataset><dataset><set value='4'/></dataset>"
                     u"<set label='B' value='8' color='00FF00'/><set value='9'/></chart>"_s,
                     1));
    // Root points are placed by position and not by label. The 0 read before the data sets takes
    // the first place and is then emptied, 8 and 9 fill the second and third, and the unlabelled 9
    // still lands in row C. The second data set's single 4 stays in row 1.
    EXPECT_EQ(row(1), u"|A||4"_s);
    EXPECT_EQ(row(2), u"|B|8|"_s);
    EXPECT_EQ(row(3), u"|C|9|"_s);
    EXPECT_EQ(grid.SetAttributeAt(1, 2), QString());
    EXPECT_EQ(grid.SetAttributeAt(2, 2), u"color=00FF00\r\n"_s);
    EXPECT_EQ(grid.CellColor(2, 2), 0x00FF00);
    // Red from the first data set's point would be stored as 0x0000FF; finding it here would mean
    // that the replaced point had left its colour behind.
    EXPECT_NE(grid.CellColor(1, 2), 0x0000FF);
    // Root points only before the data sets: nothing to load.
    EXPECT_FALSE(load(u"<chart><categories><category label='A'/></categories><set value='0'/>"
                      u"<dataset><set value='1'/></dataset></chart>"_s,
                      1));
}

// Data sets before their categories, a second categories element replacing the first, points
// beyond the last category dropped with their attributes.
TEST_F(DataXmlToGrid, BodyInAnyOrderTakesTheLastCategories) {
    // The data set comes before any categories, so the number of rows is not known while its
    // points are read. X is discarded for A and B, which leaves two rows, and the third point goes
    // together with its toolText and colour.
    ASSERT_TRUE(load(u"<chart><dataset seriesName='S'><set value='1'/><set value='2' toolText='t'/>"
                     u"<set value='3' toolText='u' color='FF0000'/></dataset>"
                     u"<categories><category label='X'/></categories>"
                     u"<categories><category label='A'/><category label='B'/></categories></chart>"_s));
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(row(1), u"|A|1"_s);
    EXPECT_EQ(row(2), u"|B|2"_s);
    EXPECT_EQ(grid.SetAttributeAt(2, 2), u"tooltext=t\r\n"_s);
}

TEST_F(DataXmlToGrid, FewerPointsThanCategoriesLoadAsEmptyValues) {
    ASSERT_TRUE(load(u"<chart><categories><category label='A'/><category label='B'/><category label='C'/></categories>"
                     u"<dataset seriesName='S'><set value='1'/></dataset><dataset seriesName='T'/></chart>"_s));
    // The categories alone set the number of rows. A data set without points still gets its
    // column, so T is there with empty cells.
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(row(1), u"|A|1|"_s);
    EXPECT_EQ(row(3), u"|C||"_s);
}

TEST_F(DataXmlToGrid, PrologCommentsAndOtherChildrenArePassedOver) {
    // The chart element nested in PP_Internal is not mistaken for the root, and the comments
    // between the elements do not shift the position of a category or a point.
    ASSERT_TRUE(load(u"<?xml version='1.0' encoding='UTF-8'?><!-- host --><chart><!-- c --><categories><!-- d -->"
                     u"<category label='A'/></categories><trendlines><line startValue='1'/></trendlines>"
                     u"<dataset><!-- e --><set value='1'/></dataset><Styles><definition/></Styles><styles/>"
                     u"<PP_Internal><chart themename='x'/></PP_Internal></chart>"_s));
    EXPECT_EQ(row(1), u"|A|1"_s);
}

TEST_F(DataXmlToGrid, AttributesAsTheDocumentGivesThemOnOneLineEach) {
    ASSERT_TRUE(load(
        u"<chart><categories><category label='a&amp;b' toolText='1&#10;color=0'/></categories>"
        u"<dataset seriesName='It&apos;s &lt;S&gt;' link='p.htm?a=1&amp;b=&quot;2&quot;'>"
        u"<set value='&lt;1&gt;' Color='' COLOR='00FF00' toolText='x&#13;&#10;y' color2='&#9;'/></dataset></chart>"_s));
    EXPECT_EQ(row(1), u"|a&b|<1>"_s);
    // The line feed in the value becomes a space because the stored text has one attribute per
    // line; kept as it was, "color=0" would read back as an attribute of its own. A CRLF pair in a
    // value becomes a single space, as toolText 'x y' shows below, while a tab is kept.
    EXPECT_EQ(grid.SetAttributeAt(1, 1), u"label=a&b\r\ntooltext=1 color=0\r\n"_s);
    EXPECT_EQ(row(0), u"|Data Label|It's <S>"_s);
    // Values may contain "=" themselves, so a reader of these lines has to split at the first one
    // only: the name is link and the rest is its value.
    EXPECT_EQ(grid.SetAttributeAt(0, 2), u"link=p.htm?a=1&b=\"2\"\r\n"_s);
    // Names that differ only in case: the later value in the earlier place.
    EXPECT_EQ(grid.SetAttributeAt(1, 2), u"color=00FF00\r\ntooltext=x y\r\ncolor2=\t\r\n"_s);
    EXPECT_EQ(grid.CellColor(1, 2), 0x00FF00);
}

TEST_F(DataXmlToGrid, EmptyColourIsColourZero) {
    ASSERT_TRUE(
        load(u"<chart><categories><category/></categories><dataset><set value='1' color=''/></dataset></chart>"_s));
    // An empty colour is stored as 0 and not passed over as if the attribute were missing. The
    // category without a label still counts and gives the row its place.
    EXPECT_EQ(grid.CellColor(1, 2), 0);
}

// Each parameter is a case name and a document that must be refused. Deriving from the fixture
// gives these cases the same load() and grid.
class DataXmlNotLoaded : public DataXmlToGrid, public ::testing::WithParamInterface<std::pair<const char*, QString>> {};

TEST_P(DataXmlNotLoaded, LeavesTheGridAsItWas) {
    // The grid is filled first, with a cell attribute as well, so that a load that fails halfway
    // would show as a difference from the copy taken below.
    grid.fill({{"", "Data Label", "S"}, {"", "Kept", "42"}});
    grid.setSetAttributeAt(1, 2, u"color=FF0000\r\n"_s);
    const std::vector<MemoryGrid::Cell> before = grid.cells();
    // The case name has a meaning here: one that starts with SingleSeries is loaded in group 1,
    // any other in group 2. Renaming such a case would change what it tests, since its categories
    // and data set are enough for group 2.
    const int group = QString::fromUtf8(GetParam().first).startsWith(u"SingleSeries") ? 1 : 2;
    EXPECT_FALSE(load(GetParam().second, group));
    EXPECT_EQ(grid.cells(), before);
    EXPECT_EQ(grid.Rows(), 1);
}

// The first cases fail as XML, and the one with a DOCTYPE is refused although it is well formed.
// The others parse but lack something the load needs: a category, a data set, a category for a
// vertical line to belong to, or, in group 1, root points after the data sets.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataXmlNotLoaded,
    ::testing::Values(
        std::pair{"Malformed", u"<chart><categories><category label='A'></categories></chart>"_s},
        std::pair{"Empty", QString()},
        std::pair{"DuplicateAttribute", u"<chart><categories><category label='A' label='B'/></categories>"
                                        u"<dataset><set value='1'/></dataset></chart>"_s},
        std::pair{"BareAmpersand", u"<chart><categories><category label='A&B'/></categories><dataset/></chart>"_s},
        std::pair{"Doctype", u"<!DOCTYPE chart [<!ENTITY x 'y'>]><chart><categories><category label='&x;'/>"
                             u"</categories><dataset/></chart>"_s},
        std::pair{"NoCategories", u"<chart><dataset><set value='1'/></dataset></chart>"_s},
        std::pair{"EmptyCategories", u"<chart><categories/><dataset><set value='1'/></dataset></chart>"_s},
        std::pair{"NoDataSet", u"<chart><categories><category label='A'/></categories></chart>"_s},
        std::pair{"NoPointsAtAll", u"<chart caption='c'><trendlines/></chart>"_s},
        std::pair{"LineBeforeTheFirstCategory",
                  u"<chart><categories><vline color='1'/><category label='A'/></categories>"
                  u"<dataset><set value='1'/></dataset></chart>"_s},
        std::pair{"SingleSeriesWithoutRootPoints", u"<chart><categories><category label='A'/></categories>"
                                                   u"<dataset><set value='1'/></dataset></chart>"_s},
        std::pair{"SingleSeriesRootPointsBeforeTheDataSets",
                  u"<chart><categories><category label='A'/></categories><set value='2'/>"
                  u"<dataset><set value='1'/></dataset></chart>"_s}),
    [](const auto& info) { return std::string(info.param.first); });

TEST_F(DataXmlToGrid, NoBoundGridLoadsNothing) {
    cDataConverter converter;
    EXPECT_FALSE(converter.SetXMLToGrid(kFourByTwo));
    // Converting to an array needs no bound grid, so the same document that could not be loaded
    // succeeds here; text that does not parse still fails.
    EXPECT_TRUE(converter.ConvertXMLToArray(kFourByTwo));
    EXPECT_FALSE(converter.ConvertXMLToArray(u"<chart"_s));
}

// The answer is the plain text "error" whatever the delimiter, qualifier or header flag, even for
// empty input, so a caller has to compare with that word and cannot test for an empty result.
TEST(DelimitedText, IsNotConvertedHere) {
    cDataConverter converter;
    EXPECT_EQ(converter.GetXMLFromExcelData(u"a,b\r\n1,2"_s, true, u"{Comma}"_s, u"\""_s), u"error"_s);
    EXPECT_EQ(converter.GetXMLFromExcelData(u"a\r\nb"_s, false, u"{Tab}"_s, u"{none}"_s), u"error"_s);
    EXPECT_EQ(converter.GetXMLFromExcelData(QString(), false, u";"_s, u"{none}"_s), u"error"_s);
    EXPECT_EQ(cDataConverter::ArrayDims(AnyValue{}), 0);
    // The array is what counts, not its content: one element without a value still makes one
    // dimension, whereas an AnyValue that holds nothing has none.
    EXPECT_EQ(cDataConverter::ArrayDims(DataArray::vector({vb::Value()})), 1);
}

} // namespace
