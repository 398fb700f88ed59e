// What a user saw drawn wrong in the preview, on real data laid out at the preview's size: category
// labels cut to "..." where the axis had room, the legend's caption and vertical div lines not
// drawn, a trend line's text over the axis labels, value labels cut to "US$...", and a long row
// of daily labels; and charts with values the engine cannot place, drawn as far as they go.

#include "SceneInspect.h"
#include "platform/chartctl/ChartValueLabels.h"
#include "support/TestEnvironment.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QDate>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPieSeries>
#include <QTextDocument>
#include <QValueAxis>
#include <QXYSeries>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace SceneInspect;

const QStringList kMonths{"Jan 2009", "Feb 2009", "Mar 2009", "Apr 2009", "May 2009", "Jun 2009",
                          "Jul 2009", "Aug 2009", "Sep 2009", "Oct 2009", "Nov 2009", "Dec 2009"};

/// Month-end closes of five companies over a year, in US$.
QString stockPrices(const QString& attributes, const QString& trendLines = QString()) {
    const QStringList companies{"Contoso Pharmaceuticals", "Fabrikam Motors", "Northwind Traders", "Tailspin Aerospace",
                                "Woodgrove Bank"};
    QString xml = QStringLiteral("<chart animation='0' caption='Stock prices, 2009' xAxisName='Month' "
                                 "yAxisName='Price' numberPrefix='US$' showValues='0' ") +
                  attributes + QStringLiteral("><categories>");
    for (const QString& month : kMonths)
        xml += QStringLiteral("<category label='%1'/>").arg(month);
    xml += QStringLiteral("</categories>");
    for (qsizetype c = 0; c < companies.size(); ++c) {
        xml += QStringLiteral("<dataset seriesName='%1'>").arg(companies[c]);
        for (qsizetype m = 0; m < kMonths.size(); ++m)
            xml += QStringLiteral("<set value='%1'/>").arg(double(50 + 60 * c + 7 * ((m * (c + 3)) % 5)), 0, 'f', 2);
        xml += QStringLiteral("</dataset>");
    }
    return xml + trendLines + QStringLiteral("</chart>");
}

/// Seattle's daily temperatures over four years (1,461 days), in degrees.
QString dailyTemperatures() {
    QString xml = QStringLiteral("<chart animation='0' caption='Daily temperature' yAxisName='Temperature' "
                                 "numberSuffix=' C'><categories>");
    QDate day(2009, 1, 1);
    for (int i = 0; i < 1461; ++i, day = day.addDays(1))
        xml += QStringLiteral("<category label='%1'/>").arg(day.toString(Qt::ISODate));
    xml += QStringLiteral("</categories><dataset seriesName='Seattle'>");
    for (int i = 0; i < 1461; ++i)
        xml += QStringLiteral("<set value='%1'/>").arg(11 + 8 * std::sin((i - 100) / 365.25 * 2 * M_PI), 0, 'f', 1);
    return xml + QStringLiteral("</dataset></chart>");
}

/// The texts Qt drew for the chart laid out at the preview's size: its title, the axes' labels
/// and titles (the legend, which elides long names in a narrow preview, left out).
QStringList drawnTexts(QChart& chart) {
    paint(chart);
    QStringList texts;
    QList<QGraphicsItem*> items = chart.childItems();
    while (!items.isEmpty()) {
        QGraphicsItem* item = items.takeLast();
        if (item != chart.legend())
            items.append(item->childItems());
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts.append(text->toPlainText().remove(QChar(0x200B)));
    }
    return texts;
}

int cutTexts(const QStringList& texts) {
    return int(std::count_if(texts.cbegin(), texts.cend(), [](const QString& t) { return t.endsWith(u"..."); }));
}

class PreviewLayout : public VurloTest {};

// Twelve month labels are drawn whole, turned upright as they fit, not cut to "...".
TEST_F(PreviewLayout, CategoryLabelsAreDrawnWholeWhereTheAxisHasRoom) {
    const auto chart = build(stockPrices(QString()), QStringLiteral("msline"));
    ASSERT_TRUE(chart);
    QAbstractAxis* x = axisAt(*chart, Qt::AlignBottom);
    EXPECT_EQ(axisLabels(x), kMonths);
    EXPECT_EQ(x->labelsAngle(), -90);
    const QStringList texts = drawnTexts(*chart);
    EXPECT_EQ(cutTexts(texts), 0) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Jan 2009")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Dec 2009")));
    // Five short labels stand level.
    const auto few = build(QStringLiteral("<chart animation='0'><set label='Q1' value='1'/><set label='Q2' value='2'/>"
                                          "<set label='Q3' value='3'/></chart>"),
                           QStringLiteral("column2d"));
    EXPECT_EQ(axisAt(*few, Qt::AlignBottom)->labelsAngle(), 0);
    // Asked to be turned, they are, at the asked slant.
    const auto slanted = build(stockPrices(QStringLiteral("labelDisplay='ROTATE' slantLabels='1'")), QStringLiteral("msline"));
    EXPECT_EQ(axisAt(*slanted, Qt::AlignBottom)->labelsAngle(), -45);
    EXPECT_EQ(cutTexts(drawnTexts(*slanted)), 0);
}

// Four years of daily labels show a readable subset, each whole, the first day first.
TEST_F(PreviewLayout, ThousandsOfDailyLabelsShowAReadableSubset) {
    const auto chart = build(dailyTemperatures(), QStringLiteral("msline"));
    ASSERT_TRUE(chart);
    const QStringList labels = axisLabels(axisAt(*chart, Qt::AlignBottom));
    EXPECT_GE(labels.size(), 4);
    EXPECT_LE(labels.size(), 20);
    EXPECT_EQ(labels.first(), QStringLiteral("2009-01-01"));
    const QStringList texts = drawnTexts(*chart);
    EXPECT_EQ(cutTexts(texts), 0) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("2009-01-01")));
}

// One label too long for any room does not take the others with it: they are all drawn, the long
// one cut to "...", the short ones whole.
TEST_F(PreviewLayout, OneOverlongLabelLeavesTheOthersDrawn) {
    const QString xml = QStringLiteral(
        "<chart animation='0'><categories><category label='Product A with a rather long descriptive name that goes on "
        "and on for a while'/><category label='Product B'/><category label='Product C'/><category label='Product D'/>"
        "</categories><dataset seriesName='2008'><set value='235000'/><set value='125100'/><set value='464200'/>"
        "<set value='434500'/></dataset></chart>");
    for (const char* kind : {"mscolumn2d", "msline"}) {
        const auto chart = build(xml, QString::fromLatin1(kind));
        ASSERT_TRUE(chart) << kind;
        EXPECT_EQ(axisLabels(axisAt(*chart, Qt::AlignBottom)).size(), 4) << kind;
        const QStringList texts = drawnTexts(*chart);
        for (const char* label : {"Product B", "Product C", "Product D"})
            EXPECT_TRUE(texts.contains(QString::fromLatin1(label))) << kind << ": " << texts.join(u'|').toStdString();
        EXPECT_EQ(cutTexts(texts), 1) << kind;
    }
}

// The legend's caption heads the legend, above its entries, with no mark of its own.
TEST_F(PreviewLayout, LegendCaptionHeadsTheLegend) {
    for (const char* position : {"BOTTOM", "RIGHT"}) {
        const auto chart = build(stockPrices(QStringLiteral("legendCaption='Companies' legendPosition='%1'")
                                                 .arg(QLatin1String(position))),
                                 QStringLiteral("msline"));
        paint(*chart);
        const ChartLegend* legend = legendOf(*chart);
        ASSERT_TRUE(legend) << position;
        EXPECT_EQ(legend->caption(), QStringLiteral("Companies"));
        ASSERT_EQ(legend->entries().size(), 5) << position;
        EXPECT_EQ(legend->entries().first().name, QStringLiteral("Contoso Pharmaceuticals"));
        ASSERT_FALSE(legend->placed().isEmpty());
        EXPECT_LE(legend->captionBox().bottom(), legend->placed().first().text.top() + 0.5) << position;
        // The caption is no data: it draws nothing in the plot.
        EXPECT_EQ(dataSeries(*chart).size(), 5);
    }
    // A pie's caption heads its slices.
    const auto pie = build(QStringLiteral("<chart legendCaption='Regions'><set label='North' value='1'/>"
                                          "<set label='South' value='2'/></chart>"),
                           QStringLiteral("pie2d"));
    EXPECT_EQ(legendOf(*pie)->caption(), QStringLiteral("Regions"));
    EXPECT_EQ(legendNames(*pie), (QStringList{"North", "South"}));
}

// "numVDivLines" lines stand evenly along the categories, in their own colour and dash.
TEST_F(PreviewLayout, VerticalDivLinesAreDrawn) {
    const auto chart = build(stockPrices(QStringLiteral("numVDivLines='11' vDivLineColor='FF0000' vDivLineAlpha='100' "
                                                        "vDivLineIsDashed='1' showAlternateVGridColor='1' "
                                                        "alternateVGridColor='00FF00'")),
                             QStringLiteral("msline"));
    QValueAxis* grid = nullptr;
    for (QAbstractAxis* axis : chart->axes())
        if (axis->objectName() == QStringLiteral("vdivlines"))
            grid = qobject_cast<QValueAxis*>(axis);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->tickCount(), 13); // eleven lines between the plot's two edges
    EXPECT_EQ(grid->alignment(), Qt::AlignBottom);
    EXPECT_TRUE(grid->isGridLineVisible());
    EXPECT_FALSE(grid->labelsVisible());
    EXPECT_EQ(grid->gridLinePen().color(), QColor(0xFF, 0, 0));
    EXPECT_EQ(grid->gridLinePen().style(), Qt::CustomDashLine);
    EXPECT_TRUE(grid->shadesVisible());
    EXPECT_EQ(grid->shadesBrush().color().rgb(), QColor(0, 0xFF, 0).rgb());
    auto* categories = static_cast<QValueAxis*>(axisAt(*chart, Qt::AlignBottom));
    EXPECT_EQ(grid->min(), categories->min());
    EXPECT_EQ(grid->max(), categories->max());
    // None asked, or "0": no lines.
    for (const QString& none : {QString(), QStringLiteral("numVDivLines='0'")}) {
        const auto plain = build(stockPrices(none), QStringLiteral("msline"));
        for (QAbstractAxis* axis : plain->axes())
            EXPECT_NE(axis->objectName(), QStringLiteral("vdivlines"));
    }
    // On an XY chart they are the X axis' lines.
    const auto xy = build(QStringLiteral("<chart numVDivLines='9' vDivLineColor='0000FF' vDivLineAlpha='100'>"
                                         "<dataset><set x='0' y='1'/><set x='100' y='2'/></dataset></chart>"),
                          QStringLiteral("scatter"));
    QAbstractAxis* x = axisAt(*xy, Qt::AlignBottom);
    EXPECT_EQ(axisLabels(x).size(), 11);
    EXPECT_EQ(x->gridLinePen().color(), QColor(0, 0, 0xFF));
}

// A trend line's text stands inside the plot at the line's end, not over the value axis' labels.
TEST_F(PreviewLayout, TrendLineTextStaysInsideThePlot) {
    const QString lines = QStringLiteral("<trendlines><line startValue='200' color='FF0000' displayValue='Index target'/>"
                                         "<line startValue='100' displayValue='Floor' valueOnRight='1'/></trendlines>");
    const auto chart = build(stockPrices(QString(), lines), QStringLiteral("msline"));
    paint(*chart);
    const ChartValueLabels* texts = nullptr;
    for (QGraphicsItem* item : chart->childItems())
        if (auto* labels = dynamic_cast<ChartValueLabels*>(item); labels && labels->objectName() == u"trendvalues")
            texts = labels;
    ASSERT_TRUE(texts);
    ASSERT_EQ(texts->labels().size(), 2);
    EXPECT_EQ(texts->labels()[0].text, QStringLiteral("Index target"));
    EXPECT_EQ(texts->labels()[0].color, QColor(0xFF, 0, 0));
    const QRectF plot = texts->mapRectFromParent(chart->plotArea());
    for (const QRectF& box : texts->boxes()) {
        EXPECT_GE(box.left(), plot.left());
        EXPECT_LE(box.right(), plot.right());
    }
    // The first starts at the plot's left edge, the second ends at its right one.
    EXPECT_NEAR(texts->boxes()[0].left(), plot.left(), 5);
    EXPECT_NEAR(texts->boxes()[1].right(), plot.right(), 5);
}

// On a dual-Y combination the value labels are drawn whole; an axis that has no room for its
// title beside them shows them without it.
TEST_F(PreviewLayout, DualAxisValueLabelsAreWhole) {
    QString xml = QStringLiteral("<chart animation='0' pYAxisName='Revenue' sYAxisName='Units' numberPrefix='US$' "
                                 "sNumberSuffix=' units' showValues='0'><categories>");
    for (const QString& month : kMonths)
        xml += QStringLiteral("<category label='%1'/>").arg(month);
    xml += QStringLiteral("</categories><dataset seriesName='Revenue'>");
    for (int m = 0; m < 12; ++m)
        xml += QStringLiteral("<set value='%1'/>").arg(150000 + 70000 * (m % 7));
    xml += QStringLiteral("</dataset><dataset seriesName='Units' parentYAxis='S'>");
    for (int m = 0; m < 12; ++m)
        xml += QStringLiteral("<set value='%1'/>").arg(500 + 400 * (m % 5));
    xml += QStringLiteral("</dataset></chart>");
    const auto chart = build(xml, QStringLiteral("mscombidy2d"));
    ASSERT_TRUE(chart);
    const QStringList texts = drawnTexts(*chart);
    EXPECT_EQ(cutTexts(texts), 0) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("US$400K"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("US$2.5K units")) || texts.contains(QStringLiteral("US$3K units")))
        << texts.join(u'|').toStdString();
    // A single value axis has room for both.
    const auto single = build(stockPrices(QString()), QStringLiteral("msline"));
    EXPECT_TRUE(axisAt(*single, Qt::AlignLeft)->isTitleVisible());
    EXPECT_TRUE(drawnTexts(*single).contains(QStringLiteral("US$300")));
}

struct BadCase {
    const char* name;
    const char* chartName;
    const char* xml;
    qsizetype drawn; ///< points, bars or slices that can be drawn
};

class BadInput : public VurloTest, public ::testing::WithParamInterface<BadCase> {};

/// The points a data series draws: bar values, slices, line and area points.
qsizetype drawnOf(const QChart& chart) {
    qsizetype n = 0;
    for (QAbstractSeries* s : dataSeries(chart)) {
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(s)) {
            for (QBarSet* set : bars->barSets())
                for (int i = 0; i < set->count(); ++i)
                    n += set->at(i) != 0 && set->objectName().isEmpty();
        } else if (auto* pie = qobject_cast<QPieSeries*>(s)) {
            n += pie->count();
        } else if (auto* area = qobject_cast<QAreaSeries*>(s)) {
            n += area->upperSeries()->count();
        } else if (auto* xy = qobject_cast<QXYSeries*>(s)) {
            n += xy->count();
        }
    }
    return n;
}

// Values that are no numbers, infinite or out of range, and data the chart kind cannot place:
// the chart draws what it can, and is laid out and painted.
TEST_P(BadInput, DrawsWhatItCan) {
    const BadCase& c = GetParam();
    const auto chart = build(QString::fromUtf8(c.xml), QString::fromUtf8(c.chartName));
    ASSERT_TRUE(chart);
    EXPECT_FALSE(paint(*chart).isNull());
    EXPECT_EQ(drawnOf(*chart), c.drawn);
    for (QAbstractAxis* axis : chart->axes())
        if (auto* values = qobject_cast<QValueAxis*>(axis)) {
            EXPECT_TRUE(std::isfinite(values->min()) && std::isfinite(values->max())) << c.name;
            EXPECT_LT(values->min(), values->max()) << c.name;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(
        BadCase{"NotNumbers", "line2d",
                "<chart animation='0'><set value='NaN'/><set value='inf'/><set value='-Infinity'/><set value='1e309'/>"
                "<set value='x'/><set value='3'/><set value='4'/></chart>",
                2},
        BadCase{"NothingButGaps", "column2d", "<chart><set value='nan'/><set value=''/><set value='1e999'/></chart>", 0},
        BadCase{"AllZeroPie", "pie2d", "<chart><set label='a' value='0'/><set label='b' value='0'/></chart>", 0},
        BadCase{"NegativePie", "doughnut2d", "<chart><set label='a' value='-1'/><set label='b' value='-2'/></chart>", 0},
        BadCase{"PieOfOneGoodSlice", "pie3d", "<chart><set value='-1'/><set value='0'/><set value='5'/></chart>", 1},
        BadCase{"ZerosAndNegativesOnALogAxis", "logmsline",
                "<chart><categories><category/><category/><category/></categories><dataset><set value='0'/>"
                "<set value='-5'/><set value='100'/></dataset></chart>",
                1},
        BadCase{"OnlyZerosOnALogColumnChart", "logmscolumn2d",
                "<chart><categories><category/><category/></categories><dataset><set value='0'/><set value='-1'/>"
                "</dataset></chart>",
                0},
        BadCase{"HundredPercentStackOfZeros", "stacked100percolumn2d",
                "<chart><categories><category/><category/></categories><dataset><set value='0'/><set value='0'/>"
                "</dataset><dataset><set value='0'/><set value='0'/></dataset></chart>",
                0},
        BadCase{"HundredPercentAreaOfZeros", "stacked100perarea2d",
                "<chart><categories><category/><category/></categories><dataset><set value='0'/><set value='0'/>"
                "</dataset></chart>",
                2},
        BadCase{"EmptyChart", "mscombidy2d", "<chart/>", 0},
        BadCase{"XYWithoutNumbers", "bubble", "<chart><dataset><set x='a' y='1'/><set x='1' y='inf'/></dataset></chart>",
                0}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return std::string(param.param.name); });

} // namespace
