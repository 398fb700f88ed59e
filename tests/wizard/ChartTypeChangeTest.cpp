// The chart XML a change of chart type produces: the samples, where the data comes from, the
// chart's parts the grid does not hold and the styles carried over.

#include "wizard/ChartTypeChange.h"
#include "styles/StyleRegistry.h"
#include "platform/xml/XmlDoc.h"
#include "support/QtPrinters.h"
#include "wizard/ChartCatalogue.h"

#include <gtest/gtest.h>

using namespace ChartTypeChange;
using namespace Qt::StringLiterals;

namespace {

QStringList rootAttributeNames(const QString& xml) {
    QStringList names;
    const auto doc = XmlDoc::parse(xml);
    if (doc)
        for (const XmlAttribute& a : doc->root().attributes())
            names.append(a.name);
    return names;
}

int count(const QString& text, const QString& what) {
    return int(text.count(what));
}

const QString kCurrent = u"<chart caption='Mine'><set label='A' value='1' /><PP_Internal><chart themename='Default' "
                         u"/></PP_Internal><trendlines><line startValue='1' /></trendlines></chart>"_s;
const QString kGrid = u"<chart caption='Grid'><set label='G' value='7' /></chart>"_s;

// A chart that goes on moves its styles last in place, to the same text as the copy it was given
// before, and is left alone when they are last already.
TEST(ChartTypeChangeStyles, TheStylesOfAChartThatGoesOnMoveLastInPlace) {
    struct Case {
        QString xml;
        bool moves;
    };
    for (const Case& c : {Case{u"<chart><styles><d/></styles><set value='1'/></chart>"_s, true},
                          Case{u"<chart><set value='1'/><styles/></chart>"_s, false},
                          Case{u"<?xml version='1.0'?><chart><set value='1'/><styles/></chart>"_s, true},
                          Case{u"<chart><set value='1'/><styles/><!--after--></chart>"_s, true},
                          Case{u"<chart><set value='1'/></chart>"_s, false}}) {
        SCOPED_TRACE(c.xml.toStdString());
        const auto chart = XmlDoc::parse(c.xml);
        ASSERT_TRUE(chart);
        QString expected = chart->text();
        if (const XmlNode styles = mXMLUtils::FirstStylesElement(*chart); !styles.isNull()) {
            XmlDoc copy = chart->clone();
            ASSERT_TRUE(mXMLUtils::PutStylesElement(copy, styles));
            expected = copy.text();
        }
        EXPECT_EQ(stylesOutOfPlace(*chart), c.moves);
        EXPECT_EQ(moveStylesLast(*chart), c.moves);
        EXPECT_EQ(chart->text(), expected);
    }
}

} // namespace

TEST(ChartTypeChange, TheGeneralSampleIsTheNewChartTextCharacterForCharacter) {
    const QString newChart =
        u"<chart showValues='0' caption='Product-wise sales' subcaption='Comparison' numberPrefix='$' "
        u"xAxisName='Product' yAxisName='Revenue' ><categories><category label='Product A' /><category "
        u"label='Product B' /><category label='Product C' /><category label='Product D' /></categories><dataset "
        u"seriesName='2008'><set value='235000' /><set value='125100' /><set value='464200' /><set value='434500' "
        u"/></dataset><dataset seriesName='2007'><set value='198000' /><set value='109300' /><set value='253600' "
        u"/><set value='345100' /></dataset><set label='Product A' value='235000' /><set label='Product B' "
        u"value='125100' /><set label='Product C' value='464200' /><set label='Product D' value='434500' /></chart>"_s;
    ASSERT_EQ(newChart.size(), 696);
    EXPECT_EQ(sampleXml(Sample::General), newChart);
    for (const int type : {1, 11, 20, 31, 56})
        EXPECT_EQ(xmlForType(type), newChart) << type;
}

TEST(ChartTypeChange, SamplesKeepTheirAttributeOrderAndData) {
    const QString shared = u"caption,subcaption,numberPrefix"_s;
    EXPECT_EQ(rootAttributeNames(sampleXml(Sample::General)).join(u','),
              u"showValues,"_s + shared + u",xAxisName,yAxisName"_s);
    EXPECT_EQ(rootAttributeNames(sampleXml(Sample::Combination)).join(u','),
              u"showValues,"_s + shared + u",chartRightMargin,xAxisName,yAxisName"_s);
    EXPECT_EQ(rootAttributeNames(sampleXml(Sample::DualAxis)).join(u','),
              u"SYAxisMaxValue,SYAxisMinValue,showValues,"_s + shared + u",chartRightMargin,PYAxisName,SYAxisName"_s);
    EXPECT_EQ(rootAttributeNames(sampleXml(Sample::Percent100)).join(u','),
              u"showValues,stack100percent,"_s + shared + u",chartRightMargin,xAxisName,yAxisName"_s);

    // The general and 100 per cent samples carry the root points for single-series types too.
    for (const Sample s : {Sample::General, Sample::Percent100}) {
        const QString xml = sampleXml(s);
        EXPECT_EQ(count(xml, u"<set "_s), 12);
        EXPECT_EQ(count(xml, u"<set label='Product D' value='434500' />"_s), 1);
    }
    EXPECT_EQ(count(sampleXml(Sample::Combination), u"<set "_s), 8);
    EXPECT_TRUE(sampleXml(Sample::Combination).contains(u"<dataset seriesName='2007' renderAs='Line'>"_s));
    EXPECT_TRUE(sampleXml(Sample::DualAxis)
                    .contains(u"<dataset seriesName='Units' parentYAxis='S' renderAs='Line'><set value='345' />"_s));
    for (const Sample s : {Sample::General, Sample::Combination, Sample::DualAxis, Sample::Percent100}) {
        EXPECT_TRUE(XmlDoc::parse(sampleXml(s)).has_value());
        EXPECT_TRUE(sampleXml(s).startsWith(u"<chart "_s));
        EXPECT_TRUE(sampleXml(s).contains(u"<category label='Product A' />"_s));
    }
}

TEST(ChartTypeChange, EachTypeGetsItsSample) {
    struct Case {
        int type;
        QString xml;
    };
    const QString general = sampleXml(Sample::General);
    const QString combi = sampleXml(Sample::Combination);
    const QString dual = sampleXml(Sample::DualAxis);
    const QString percent = sampleXml(Sample::Percent100);
    for (const Case& c : {Case{1, general},
                          Case{20, general},
                          Case{31, general},
                          Case{34, general},
                          Case{38, general},
                          Case{56, general},
                          Case{21, combi},
                          Case{22, combi},
                          Case{24, combi},
                          Case{35, combi},
                          Case{23, dual},
                          Case{25, dual},
                          Case{28, dual},
                          Case{36, dual},
                          Case{57, dual},
                          Case{58, dual},
                          Case{59, percent},
                          Case{63, percent},
                          Case{29, u"<chart></chart>"_s},
                          Case{30, u"<chart></chart>"_s},
                          Case{26, QString()},
                          Case{27, QString()},
                          Case{37, QString()},
                          Case{0, QString()},
                          Case{64, QString()}})
        EXPECT_EQ(xmlForType(c.type), c.xml) << c.type;
}

TEST(ChartTypeChange, DataComesFromTheSampleTheChartOrTheGrid) {
    int gridAsked = 0;
    const auto grid = [&] {
        ++gridAsked;
        return kGrid;
    };
    // A new chart, nothing applied: the sample replaces the data, even after a change of group.
    for (const bool groupChanged : {false, true}) {
        const Change c = changeChart(u"mscombidy2d"_s, kCurrent, {false, false, groupChanged}, grid);
        EXPECT_EQ(c.type, 23);
        EXPECT_EQ(c.xml, sampleXml(Sample::DualAxis));
        EXPECT_EQ(c.chartGroupChanged, groupChanged);
    }
    EXPECT_EQ(gridAsked, 0);

    // Editing or applied, same group: the current chart goes on whole (trend lines included).
    for (const RunState state : {RunState{true, false, false}, RunState{false, true, false}}) {
        const Change c = changeChart(u"MSBar2D"_s, kCurrent, state, grid);
        EXPECT_EQ(c.type, 15);
        EXPECT_EQ(c.xml, kCurrent);
    }
    EXPECT_EQ(gridAsked, 0);

    // Applied after a change of group: the grid's data with what else the chart held (the private
    // record, the trend lines) after it, once, in its order.
    const Change fromGrid = changeChart(u"column2d"_s, kCurrent, {false, true, true}, grid);
    EXPECT_EQ(gridAsked, 1);
    EXPECT_EQ(fromGrid.type, 2);
    EXPECT_FALSE(fromGrid.chartGroupChanged);
    EXPECT_EQ(fromGrid.xml, u"<chart caption=\"Grid\"><set label=\"G\" value=\"7\"/><PP_Internal><chart "
                            u"themename=\"Default\"/></PP_Internal><trendlines><line startValue=\"1\"/>"
                            u"</trendlines></chart>"_s);

    // With nothing beside the data the grid's text goes on as it came; a grid text that does not
    // parse cannot take the rest and also goes on as it came.
    EXPECT_EQ(changeChart(u"column2d"_s, u"<chart/>"_s, {true, false, true}, grid).xml, kGrid);
    EXPECT_EQ(changeChart(u"column2d"_s, kCurrent, {true, false, true}, [] { return u"<chart"_s; }).xml, u"<chart"_s);
}

TEST(ChartTypeChange, NamesThatAreNoChartLeaveTheType) {
    // "grid" has a number but no chart; "line" and "area" are the old names of 7 and 8.
    EXPECT_EQ(changeChart(u"grid"_s, kCurrent, {}, {}).type, 0);
    EXPECT_EQ(changeChart(u"grid"_s, kCurrent, {}, {}).xml, QString());
    EXPECT_EQ(changeChart(u"nonsense"_s, kCurrent, {true, false, false}, {}).xml, kCurrent);
    EXPECT_EQ(changeChart(u"LINE"_s, kCurrent, {}, {}).type, 7);
    EXPECT_EQ(changeChart(u"area"_s, kCurrent, {}, {}).type, 8);
}

TEST(ChartTypeChange, StylesAlwaysCarryOver) {
    const QString styled = u"<chart caption='S'><styles><definition><style name='F' type='font' /></definition>"
                           u"</styles><set value='1' /></chart>"_s;
    // The sample takes the current chart's styles as its last child.
    const Change c = changeChart(u"pie2d"_s, styled, {}, {});
    EXPECT_TRUE(
        c.xml.endsWith(u"<styles><definition><style name=\"F\" type=\"font\"/></definition></styles></chart>"_s))
        << c.xml.toStdString();
    EXPECT_EQ(c.xml.count(u"<styles>"_s), 1);
    EXPECT_TRUE(c.xml.startsWith(u"<chart showValues=\"0\" caption=\"Product-wise sales\""_s));

    // An edited chart's own styles are replaced by the current ones, not doubled; after a change of
    // group they stand where they stood among the current chart's elements, before its data here.
    const QString gridWithOld = u"<chart><styles><old /></styles><set value='2' /></chart>"_s;
    const Change g = changeChart(u"column2d"_s, styled, {true, false, true}, [&] { return gridWithOld; });
    EXPECT_EQ(g.xml, u"<chart><styles><definition><style name=\"F\" type=\"font\"/></definition></styles>"
                     u"<set value=\"2\"/></chart>"_s);

    // Without styles the chosen text goes on byte for byte.
    EXPECT_EQ(changeChart(u"pie2d"_s, u"<chart/>"_s, {}, {}).xml, sampleXml(Sample::General));
}

TEST(ChartCatalogueGrid, TheGridIsToldTypeAndGroup) {
    using ChartCatalogue::GridTarget;
    struct Case {
        int boxIndex;
        int previewType;
        GridTarget expected;
    };
    for (const Case& c :
         {Case{0, 47, {1, 2}}, Case{0, 38, {1, 2}}, Case{1, 41, {2, 11}}, Case{1, 53, {2, 11}}, Case{1, 56, {2, 56}},
          Case{2, 21, {3, 21}}, Case{3, 60, {5, 60}}, Case{4, 31, {4, 31}}, Case{4, 35, {3, 35}}, Case{4, 36, {3, 36}},
          Case{5, 30, {7, 30}}, Case{-1, 11, {0, 11}}, Case{6, 2, {0, 2}}})
        EXPECT_EQ(ChartCatalogue::gridTarget(c.boxIndex, c.previewType), c.expected)
            << c.boxIndex << " " << c.previewType;
}

TEST(ChartCatalogueGrid, ChangeNamesMapBackToEveryNumberButGrid) {
    for (int type = 1; type <= 63; ++type) {
        const QString name = ChartCatalogue::chartNameByNumber(type);
        EXPECT_EQ(ChartCatalogue::changeChartNumber(name.toUpper()), type == 37 ? 0 : type) << type;
    }
    EXPECT_EQ(ChartCatalogue::changeChartNumber(QString()), 0);
    // One image key per thumbnail: the 58 offered types and the two XY types.
    EXPECT_EQ(ChartCatalogue::imageKeys().size(), 60);
    EXPECT_EQ(ChartCatalogue::imageKeys().removeDuplicates(), 0);
}
