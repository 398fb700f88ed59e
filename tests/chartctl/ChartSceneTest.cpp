// The chart engine's Qt Charts layer: what each offered type's sample builds, and what each drawn
// attribute changes in the built objects (never pixels: fonts differ between machines).

#include "SceneInspect.h"
#include "support/LargeCharts.h"
#include "support/TestEnvironment.h"
#include "platform/chartdoc/ChartDocument.h"
#include "platform/chartdoc/ChartKind.h"
#include "platform/chartctl/ChartBarItems.h"
#include "platform/chartctl/ChartScene.h"
#include "platform/chartctl/ChartShapeItem.h"
#include "platform/chartctl/ChartValueLabels.h"
#include "platform/vb/EventPump.h"
#include "wizard/ChartCatalogue.h"
#include "wizard/ChartTypeChange.h"
#include "support/TestTimes.h"

#include <QAreaSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMap>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QTest>
#include <QValueAxis>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace SceneInspect;
using Type = QAbstractSeries::SeriesType;

/// The points a data series draws: bars with a value (hidden bases left out), slices, line points;
/// on a category axis an area's points at whole positions (a spline area has more between them),
/// elsewhere all of its upper line's.
qsizetype drawnPoints(QAbstractSeries* s) {
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(s)) {
        qsizetype n = 0;
        for (QBarSet* set : bars->barSets())
            for (qsizetype i = 0; i < set->count(); ++i)
                n += set->at(i) != 0 && set->objectName() != QStringLiteral("base");
        return n;
    }
    if (auto* pie = qobject_cast<QPieSeries*>(s))
        return pie->count();
    if (auto* area = qobject_cast<QAreaSeries*>(s)) {
        const auto* x = qobject_cast<QValueAxis*>(area->attachedAxes().value(0));
        if (!x || x->min() != -0.5)
            return area->upperSeries()->count();
        qsizetype n = 0;
        for (const QPointF& p : area->upperSeries()->points())
            n += p.x() == std::floor(p.x());
        return n;
    }
    if (auto* xy = qobject_cast<QXYSeries*>(s))
        return xy->count();
    return 0;
}

/// The funnel's or pyramid's own item among the chart's children.
const ChartShapeItem* shapeOf(const QChart& chart) {
    for (QGraphicsItem* item : chart.childItems())
        if (auto* shape = dynamic_cast<ChartShapeItem*>(item))
            return shape;
    return nullptr;
}

/// The chart's item of texts named `name`: "values" at bars and points, "trendvalues" of trend lines.
const ChartValueLabels* valueLabelsOf(const QChart& chart, const QString& name = QStringLiteral("values")) {
    for (QGraphicsItem* item : chart.childItems())
        if (auto* labels = dynamic_cast<ChartValueLabels*>(item); labels && labels->objectName() == name)
            return labels;
    return nullptr;
}

/// The texts the chart writes at its bars, in their order; empty when it writes none.
QStringList valueTexts(const QChart& chart) {
    QStringList texts;
    if (const ChartValueLabels* labels = valueLabelsOf(chart))
        for (const ChartValueLabels::Label& label : labels->labels())
            texts.append(label.text);
    return texts;
}

/// The bars the chart draws itself, those whose colours a Qt bar set cannot carry.
const ChartBarItems* barItemsOf(const QChart& chart) {
    for (QGraphicsItem* item : chart.childItems())
        if (auto* bars = dynamic_cast<ChartBarItems*>(item))
            return bars;
    return nullptr;
}

/// Each bar position of a bar series with the values drawn there, over all its sets.
QMap<int, QList<double>> barsByPosition(QAbstractSeries* series) {
    QMap<int, QList<double>> out;
    for (QBarSet* set : qobject_cast<QAbstractBarSeries*>(series)->barSets())
        for (int i = 0; i < set->count(); ++i)
            if (set->at(i) != 0)
                out[i].append(set->at(i));
    return out;
}

// ---- the 58 offered types -----------------------------------------------------------------------

struct Expect {
    const char* name;
    QList<Type> series; ///< kinds of the data series, in order
    qsizetype points;   ///< drawn points over all data series
    bool legend;
    const char* xTitle; ///< "" for none
    const char* yTitle;
};

constexpr Type Grouped = QAbstractSeries::SeriesTypeBar;
constexpr Type HGrouped = QAbstractSeries::SeriesTypeHorizontalBar;
constexpr Type Stacked = QAbstractSeries::SeriesTypeStackedBar;
constexpr Type Percent = QAbstractSeries::SeriesTypePercentBar;
constexpr Type HStacked = QAbstractSeries::SeriesTypeHorizontalStackedBar;
constexpr Type HPercent = QAbstractSeries::SeriesTypeHorizontalPercentBar;
constexpr Type Line = QAbstractSeries::SeriesTypeLine;
constexpr Type Spline = QAbstractSeries::SeriesTypeSpline;
constexpr Type Area = QAbstractSeries::SeriesTypeArea;
constexpr Type Pie = QAbstractSeries::SeriesTypePie;

const QList<Expect>& expectations() {
    // Bars are a set per data set: side by side in one series, or stacked; a lone set is a stack.
    // The dual-axis sample names its axes "Revenue" and "Quantity" and has no x title.
    static const QList<Expect> table{
        {"column3d", {Stacked}, 4, false, "Product", "Revenue"},
        {"column2d", {Stacked}, 4, false, "Product", "Revenue"},
        {"pie3d", {Pie}, 4, true, "", ""},
        {"pie2d", {Pie}, 4, true, "", ""},
        {"doughnut3d", {Pie}, 4, true, "", ""},
        {"doughnut2d", {Pie}, 4, true, "", ""},
        {"line2d", {Line}, 4, false, "Product", "Revenue"},
        {"area2d", {Area}, 4, false, "Product", "Revenue"},
        {"bar2d", {HStacked}, 4, false, "Product", "Revenue"},
        {"mscolumn3d", {Grouped}, 8, true, "Product", "Revenue"},
        {"mscolumn2d", {Grouped}, 8, true, "Product", "Revenue"},
        {"msline", {Line, Line}, 8, true, "Product", "Revenue"},
        {"msarea", {Area, Area}, 8, true, "Product", "Revenue"},
        {"msbar3d", {HGrouped}, 8, true, "Product", "Revenue"},
        {"msbar2d", {HGrouped}, 8, true, "Product", "Revenue"},
        {"stackedcolumn3d", {Stacked}, 8, true, "Product", "Revenue"},
        {"stackedcolumn2d", {Stacked}, 8, true, "Product", "Revenue"},
        {"stackedarea2d", {Area, Area}, 8, true, "Product", "Revenue"},
        {"stackedbar3d", {HStacked}, 8, true, "Product", "Revenue"},
        {"stackedbar2d", {HStacked}, 8, true, "Product", "Revenue"},
        {"mscombi2d", {Stacked, Line}, 8, true, "Product", "Revenue"},
        {"mscombi3d", {Stacked, Line}, 8, true, "Product", "Revenue"},
        {"mscombidy2d", {Stacked, Line}, 8, true, "", "Revenue"},
        {"mscolumnline3d", {Stacked, Line}, 8, true, "Product", "Revenue"},
        {"mscolumn3dlinedy", {Stacked, Line}, 8, true, "", "Revenue"},
        {"stackedcolumn3dlinedy", {Stacked, Line}, 8, true, "", "Revenue"},
        {"scrollcolumn2d", {Grouped}, 8, true, "Product", "Revenue"},
        {"scrollline2d", {Line, Line}, 8, true, "Product", "Revenue"},
        {"scrollarea2d", {Area, Area}, 8, true, "Product", "Revenue"},
        {"scrollstackedcolumn2d", {Stacked}, 8, true, "Product", "Revenue"},
        {"scrollcombi2d", {Stacked, Line}, 8, true, "Product", "Revenue"},
        {"scrollcombidy2d", {Stacked, Line}, 8, true, "", "Revenue"},
        {"funnel", {}, 0, false, "", ""},
        {"pyramid", {}, 0, false, "", ""},
        {"radar", {Area, Area}, 10, true, "", ""},
        {"logmscolumn2d", {Grouped}, 8, true, "Product", "Revenue"},
        {"logmsline", {Line, Line}, 8, true, "Product", "Revenue"},
        {"spline", {Spline}, 4, false, "Product", "Revenue"},
        {"splinearea", {Area}, 4, false, "Product", "Revenue"},
        {"msspline", {Spline, Spline}, 8, true, "Product", "Revenue"},
        {"mssplinearea", {Area, Area}, 8, true, "Product", "Revenue"},
        {"waterfall2d", {Stacked}, 5, false, "Product", "Revenue"},
        {"dragarea", {Area, Area}, 8, true, "Product", "Revenue"},
        {"dragcolumn2d", {Grouped}, 8, true, "Product", "Revenue"},
        {"dragline", {Line, Line}, 8, true, "Product", "Revenue"},
        {"inversemsarea", {Area, Area}, 8, true, "Product", "Revenue"},
        {"inversemscolumn2d", {Grouped}, 8, true, "Product", "Revenue"},
        {"inversemsline", {Line, Line}, 8, true, "Product", "Revenue"},
        {"pareto2dchart", {Stacked, Line}, 8, false, "Product", "Revenue"},
        {"pareto3dchart", {Stacked, Line}, 8, false, "Product", "Revenue"},
        {"marimekko", {Area, Area}, 16, true, "Product", "Revenue"},
        {"stackedcolumnline2d", {Stacked, Line}, 8, true, "", "Revenue"},
        {"stackedcolumnline3d", {Stacked, Line}, 8, true, "", "Revenue"},
        {"stacked100percolumn2d", {Percent}, 8, true, "Product", "Revenue"},
        {"stacked100percolumn3d", {Percent}, 8, true, "Product", "Revenue"},
        {"stacked100perarea2d", {Area, Area}, 8, true, "Product", "Revenue"},
        {"stacked100perbar2d", {HPercent}, 8, true, "Product", "Revenue"},
        {"stacked100perbar3d", {HPercent}, 8, true, "Product", "Revenue"},
    };
    return table;
}

class OfferedTypeScene : public VurloTest, public ::testing::WithParamInterface<Expect> {};

// Each offered type's sample builds the series a person expects from its name, with every point,
// the sample's axis titles, its caption and the legend as the type shows it.
TEST_P(OfferedTypeScene, BuildsTheSeriesAxesLegendAndCaptionOfItsSample) {
    const Expect& e = GetParam();
    const QString name = QString::fromUtf8(e.name);
    const int type = ChartCatalogue::chartNumberByName(name);
    ASSERT_TRUE(ChartCatalogue::isOffered(type));
    const auto chart = build(ChartTypeChange::xmlForType(type), name);
    ASSERT_TRUE(chart);

    const QList<QAbstractSeries*> series = dataSeries(*chart);
    QList<Type> kinds;
    qsizetype points = 0;
    for (QAbstractSeries* s : series) {
        kinds.append(s->type());
        points += drawnPoints(s);
    }
    EXPECT_EQ(kinds, e.series);
    if (e.series.isEmpty()) {
        // Funnel and pyramid: one slice per point, drawn by the chart's own item.
        const ChartShapeItem* shape = shapeOf(*chart);
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->slices().size(), 4);
    } else {
        EXPECT_EQ(points, e.points);
    }
    EXPECT_EQ(legendShown(*chart), e.legend);
    EXPECT_TRUE(chart->title().contains(QStringLiteral("Product-wise sales")));
    EXPECT_TRUE(chart->title().contains(QStringLiteral("Comparison")));

    const ChartKind kind = ChartKind::fromName(name);
    if (kind.hasNoAxes()) {
        EXPECT_TRUE(chart->axes().isEmpty());
        return;
    }
    const bool bars = kind.plot == ChartKind::Plot::Bar;
    QAbstractAxis* x = axisAt(*chart, bars ? Qt::AlignLeft : Qt::AlignBottom);
    QAbstractAxis* y = axisAt(*chart, bars ? Qt::AlignBottom : Qt::AlignLeft);
    if (kind.plot == ChartKind::Plot::Radar) {
        ASSERT_EQ(chart->axes().size(), 2);
        EXPECT_EQ(axisLabels(chart->axes()[0]), (QStringList{"Product A", "Product B", "Product C", "Product D"}));
        return;
    }
    ASSERT_TRUE(x && y);
    EXPECT_EQ(x->titleText(), QString::fromUtf8(e.xTitle));
    EXPECT_EQ(y->titleText(), QString::fromUtf8(e.yTitle));
    if (kind.plot != ChartKind::Plot::Pareto && kind.plot != ChartKind::Plot::Marimekko) {
        EXPECT_EQ(axisLabels(x).first(), QStringLiteral("Product A"));
    }
    if (kind.dualY) {
        QAbstractAxis* secondary = axisAt(*chart, Qt::AlignRight);
        ASSERT_TRUE(secondary);
        EXPECT_EQ(secondary->titleText(), QStringLiteral("Quantity"));
        // The line of units is drawn against the secondary axis, which the sample fixes at 5..10000.
        QAbstractSeries* units = series.last();
        EXPECT_TRUE(units->attachedAxes().contains(secondary));
        EXPECT_EQ(static_cast<QValueAxis*>(secondary)->max(), 10000);
    }
    if (kind.logarithmic) {
        EXPECT_TRUE(qobject_cast<QLogValueAxis*>(y));
    }
    if (kind.inverse) {
        EXPECT_TRUE(y->isReverse());
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, OfferedTypeScene, ::testing::ValuesIn(expectations()),
                         [](const ::testing::TestParamInfo<Expect>& param) { return std::string(param.param.name); });

TEST(OfferedTypeSceneTable, CoversEveryOfferedType) {
    QStringList offered;
    for (int type = 1; type <= 63; ++type)
        if (ChartCatalogue::isOffered(type))
            offered.append(ChartCatalogue::chartNameByNumber(type));
    QStringList listed;
    for (const Expect& e : expectations())
        listed.append(QString::fromUtf8(e.name));
    std::sort(offered.begin(), offered.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, offered);
}

// ---- attributes ----------------------------------------------------------------------------------

const QString kData = QStringLiteral(
    "<categories><category label='A'/><category label='B'/><vline color='FF0000' dashed='1' label='Cut'/>"
    "<category label='C'/></categories>"
    "<dataset seriesName='One'><set value='10'/><set value='20'/><set value='30'/></dataset>"
    "<dataset seriesName='Two'><set value='5'/><set value='15'/><set value='25'/></dataset>");

std::unique_ptr<QChart> multi(const QString& attributes, const QString& name = QStringLiteral("mscolumn2d"),
                              const QString& extra = QString()) {
    return build(QStringLiteral("<chart animation='0' ") + attributes + u'>' + kData + extra +
                     QStringLiteral("</chart>"),
                 name);
}

class SceneAttributes : public VurloTest {};

TEST_F(SceneAttributes, LegendOnOffAndPosition) {
    EXPECT_TRUE(legendShown(*multi(QString())));
    EXPECT_FALSE(legendShown(*multi(QStringLiteral("showLegend='0'"))));
    EXPECT_EQ(legendOf(*multi(QString()))->side(), ChartLegend::Side::Bottom);
    EXPECT_EQ(legendOf(*multi(QStringLiteral("legendPosition='RIGHT'")))->side(), ChartLegend::Side::Right);
    // Helper series never show in the legend.
    const auto chart = multi(QString(), QStringLiteral("mscolumn2d"),
                             QStringLiteral("<trendlines><line startValue='12'/></trendlines>"));
    for (QAbstractSeries* s : helpers(*chart, QStringLiteral("trendline")))
        for (QLegendMarker* m : chart->legend()->markers(s))
            EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(legendOf(*chart)->entries().size(), dataSeries(*chart).size() == 1
                                                      ? qobject_cast<QAbstractBarSeries*>(dataSeries(*chart).first())->count()
                                                      : dataSeries(*chart).size());
}

TEST_F(SceneAttributes, DivisionalLinesCountColourDashesAndBands) {
    auto chart = multi(QStringLiteral("yAxisMinValue='0' yAxisMaxValue='100' numDivLines='3' divLineColor='FF0000' "
                                      "divLineAlpha='100' divLineIsDashed='1' showAlternateHGridColor='1' "
                                      "alternateHGridColor='00FF00' alternateHGridAlpha='100'"));
    QAbstractAxis* y = axisAt(*chart, Qt::AlignLeft);
    EXPECT_EQ(axisLabels(y), (QStringList{"0", "25", "50", "75", "100"}));
    EXPECT_EQ(y->gridLinePen().style(), Qt::CustomDashLine);
    EXPECT_EQ(y->gridLinePen().color(), QColor(0xFF, 0, 0));
    EXPECT_TRUE(y->shadesVisible());
    EXPECT_EQ(y->shadesBrush().color(), QColor(0, 0xFF, 0));

    chart = multi(QStringLiteral("showAlternateHGridColor='0'"));
    y = axisAt(*chart, Qt::AlignLeft);
    EXPECT_EQ(y->gridLinePen().style(), Qt::SolidLine);
    EXPECT_FALSE(y->shadesVisible());
    // Without bounds the axis takes round values around the data, zero included.
    auto* values = static_cast<QValueAxis*>(y);
    EXPECT_EQ(values->min(), 0);
    EXPECT_GE(values->max(), 30);
    EXPECT_LE(values->max(), 40);
}

// Without the chart's adjusting ("adjustdiv" 0), "numdivlines" lines stand between the axis' ends,
// so the ends and the lines between make that many and two labels; the ends still hold the data
// (and a fixed end stays), and the lines stand at even steps.
TEST_F(SceneAttributes, DivLineCountIsExactWithoutAdjusting) {
    struct Case {
        const char* attributes;
        int lines;
        const char* name = "mscolumn2d";
    };
    const QList<Case> cases{
        {"numDivLines='4'", 4},
        {"numDivLines='9'", 9},
        {"numDivLines='6'", 6},
        {"numDivLines='0'", 0},
        {"numDivLines='1'", 1},
        {"numDivLines='13'", 13},
        {"numDivLines='4' yAxisMaxValue='100'", 4},
        {"numDivLines='6' yAxisMinValue='-7'", 6},
        {"numDivLines='5' yAxisMinValue='0' yAxisMaxValue='100'", 5},
        {"numDivLines='7' setAdaptiveYMin='1'", 7},
        {"numDivLines='3'", 3, "msline"},
        {"numDivLines='6'", 6, "msbar2d"},
        {"numDivLines='8'", 8, "stackedcolumn2d"},
    };
    for (const Case& c : cases) {
        const auto chart = multi(QStringLiteral("adjustDiv='0' ") + QString::fromLatin1(c.attributes),
                                 QString::fromLatin1(c.name));
        ASSERT_TRUE(chart) << c.attributes;
        const bool bars = QString::fromLatin1(c.name) == u"msbar2d";
        auto* y = static_cast<QValueAxis*>(axisAt(*chart, bars ? Qt::AlignBottom : Qt::AlignLeft));
        ASSERT_TRUE(y) << c.attributes;
        const QStringList labels = axisLabels(y);
        EXPECT_EQ(labels.size(), c.lines + 2) << c.name << " " << c.attributes << ": " << labels.join(u' ').toStdString();
        const double highest = QString::fromLatin1(c.name) == u"stackedcolumn2d" ? 55 : 30;
        EXPECT_LE(y->min(), 5) << c.attributes;
        EXPECT_GE(y->max(), highest) << c.attributes;
        // Not so far past the data that the plot is mostly empty.
        if (!QString::fromLatin1(c.attributes).contains(u"MaxValue")) {
            EXPECT_LE(y->max(), 2.5 * highest) << c.attributes;
        }
        auto* ticks = qobject_cast<QCategoryAxis*>(y);
        ASSERT_TRUE(ticks);
        const QStringList placed = ticks->categoriesLabels();
        for (qsizetype i = 1; i + 1 < placed.size(); ++i)
            EXPECT_NEAR(ticks->endValue(placed[i + 1]) - ticks->endValue(placed[i]),
                        ticks->endValue(placed[i]) - ticks->endValue(placed[i - 1]), 1e-9)
                << c.attributes;
    }
    // Adjusting (the default) may round the count.
    const auto adjusted = multi(QStringLiteral("numDivLines='6'"));
    EXPECT_EQ(axisLabels(axisAt(*adjusted, Qt::AlignLeft)), (QStringList{"0", "5", "10", "15", "20", "25", "30"}));
}

TEST_F(SceneAttributes, NumberFormatReachesAxisAndValueLabels) {
    auto chart = multi(QStringLiteral("numberPrefix='$' numberSuffix='!' showValues='1'"));
    EXPECT_TRUE(axisLabels(axisAt(*chart, Qt::AlignLeft)).contains(QStringLiteral("$10!")));
    EXPECT_EQ(valueTexts(*chart), (QStringList{"$10!", "$20!", "$30!", "$5!", "$15!", "$25!"}));
    EXPECT_TRUE(valueTexts(*multi(QStringLiteral("showValues='0'"))).isEmpty());

    chart = multi(QStringLiteral("numberPrefix='$'"), QStringLiteral("msline"));
    EXPECT_EQ(valueTexts(*chart), (QStringList{"$10", "$20", "$30", "$5", "$15", "$25"}));

    // Pie slices write their values whole, scaled, with the prefix.
    chart = build(QStringLiteral("<chart numberPrefix='£' decimals='1'><set label='X' value='235100'/>"
                                 "<set label='Y' value='1000000'/></chart>"),
                  QStringLiteral("pie2d"));
    auto* pie = qobject_cast<QPieSeries*>(dataSeries(*chart).first());
    ASSERT_EQ(pie->count(), 2);
    EXPECT_EQ(pie->slices()[0]->label(), QStringLiteral("X, £235.1K"));
    EXPECT_EQ(pie->slices()[1]->label(), QStringLiteral("Y, £1M"));
    chart = build(QStringLiteral("<chart showValues='0' showLabels='0'><set label='X' value='1'/></chart>"),
                  QStringLiteral("pie2d"));
    EXPECT_FALSE(qobject_cast<QPieSeries*>(dataSeries(*chart).first())->slices()[0]->isLabelVisible());
}

struct ValueCase {
    const char* name;
    const char* chart;
    const char* xml; ///< the chart element's attributes and children
    QStringList texts;
};

class BarValueTexts : public VurloTest, public ::testing::WithParamInterface<ValueCase> {};

// Bar and line values are written with the chart's whole number format, as axis labels and pies write them.
TEST_P(BarValueTexts, WriteTheFullNumberFormat) {
    const ValueCase& c = GetParam();
    const auto chart = build(QString::fromUtf8(c.xml), QString::fromUtf8(c.chart));
    ASSERT_TRUE(chart);
    EXPECT_EQ(valueTexts(*chart), c.texts);
}

const QString kTwoCategories = QStringLiteral("<categories><category label='a'/><category label='b'/></categories>");

INSTANTIATE_TEST_SUITE_P(
    Formats, BarValueTexts,
    ::testing::Values(
        ValueCase{"ScaledWithPrefixAndSuffix", "column2d",
                  "<chart numberPrefix='$' numberSuffix='!' decimals='1'><set value='235100'/><set value='1000000'/>"
                  "<set value='12.34'/><set value='x'/></chart>",
                  {"$235.1K!", "$1M!", "$12.3!"}},
        ValueCase{"SeparatorsWithoutScaling", "msbar2d",
                  "<chart formatNumberScale='0' thousandSeparator='.' decimalSeparator=','><categories>"
                  "<category label='a'/></categories><dataset><set value='1234567.5'/></dataset></chart>",
                  {"1.234.567,5"}},
        ValueCase{"OwnScaleAndForcedDecimals", "column3d",
                  "<chart numberScaleValue='60,60' numberScaleUnit='min,hr' forceDecimals='1' decimals='1'>"
                  "<set value='90'/><set value='7200'/></chart>",
                  {"1.5min", "2.0hr"}},
        // A 100 % chart writes its values, not their shares.
        ValueCase{"HundredPercentWritesValues", "stacked100percolumn2d",
                  "<chart><categories><category label='a'/></categories><dataset><set value='3000'/></dataset>"
                  "<dataset><set value='1000'/></dataset></chart>",
                  {"3K", "1K"}},
        ValueCase{"SecondaryAxisFormat", "mscombidy2d",
                  "<chart numberPrefix='$' sNumberSuffix=' u'><categories><category label='a'/></categories>"
                  "<dataset renderAs='column'><set value='2000'/></dataset><dataset parentYAxis='S' "
                  "renderAs='column'><set value='3'/></dataset></chart>",
                  {"$2K", "$3 u"}},
        ValueCase{"LinePointsWithGaps", "line2d",
                  "<chart decimals='0'><set value='1500'/><set value='x'/><set value='-2499999'/></chart>",
                  {"2K", "-2M"}},
        ValueCase{"ParetoBars", "pareto2dchart", "<chart><set value='1500'/><set value='2500'/></chart>",
                  {"2.5K", "1.5K"}},
        ValueCase{"Hidden", "mscolumn2d", "<chart showValues='0'><categories><category label='a'/></categories>"
                  "<dataset><set value='1'/></dataset></chart>",
                  {}}),
    [](const ::testing::TestParamInfo<ValueCase>& param) { return std::string(param.param.name); });

// A value stands at the end of its own bar, or in the middle of its part of a stack.
TEST_F(SceneAttributes, ValueTextsStandAtTheirBars) {
    for (const char* name : {"mscolumn2d", "msbar2d", "stackedcolumn2d"}) {
        const auto chart = multi(QString(), QString::fromUtf8(name));
        const ChartValueLabels* labels = valueLabelsOf(*chart);
        ASSERT_TRUE(labels) << name;
        ASSERT_EQ(labels->labels().size(), 6) << name;
        const bool horizontal = QByteArray(name) == "msbar2d";
        const bool stacked = QByteArray(name) == "stackedcolumn2d";
        QMap<int, double> below; // stack height under the next part, per position
        for (const ChartValueLabels::Label& label : labels->labels()) {
            // A value stands at its bar's middle, which for bars side by side is off the place.
            const int at = int(std::lround(horizontal ? label.at.y() : label.at.x()));
            const double value = horizontal ? label.at.x() : label.at.y();
            const double drawn = label.text.toDouble();
            EXPECT_TRUE(barsByPosition(label.series).value(at).contains(drawn)) << name << " " << at;
            EXPECT_EQ(value, stacked ? below[at] + drawn / 2 : drawn) << name;
            below[at] += drawn;
            EXPECT_EQ(label.placement, stacked      ? ChartValueLabels::Placement::Centre
                                       : horizontal ? ChartValueLabels::Placement::Right
                                                    : ChartValueLabels::Placement::Above);
        }
    }
    // Negative bars write below their end, and on an inverse axis the other way round.
    const QString negative = QStringLiteral("<chart>") + kTwoCategories +
                             QStringLiteral("<dataset><set value='-3'/><set value='4'/></dataset></chart>");
    auto labels = valueLabelsOf(*build(negative, QStringLiteral("mscolumn2d")))->labels();
    EXPECT_EQ(labels[0].placement, ChartValueLabels::Placement::Below);
    EXPECT_EQ(labels[1].placement, ChartValueLabels::Placement::Above);
    labels = valueLabelsOf(*build(negative, QStringLiteral("inversemscolumn2d")))->labels();
    EXPECT_EQ(labels[0].placement, ChartValueLabels::Placement::Above);
    EXPECT_EQ(labels[1].placement, ChartValueLabels::Placement::Below);
}

// A bar that reaches the top of the value axis keeps its value inside the plot area, not over the title.
TEST_F(SceneAttributes, ValueTextsStayInsideThePlotArea) {
    struct Case {
        const char* name;
        const char* values;
    };
    for (const Case& c : {Case{"mscolumn2d", "10' /><set value='20"}, Case{"mscolumn2d", "-10' /><set value='-20"},
                          Case{"msbar2d", "10' /><set value='20"}}) {
        const QString xml = QStringLiteral("<chart caption='Sales'>") + kTwoCategories +
                            QStringLiteral("<dataset><set value='%1'/></dataset></chart>").arg(QLatin1String(c.values));
        auto chart = build(xml, QString::fromUtf8(c.name));
        chart->resize(400, 300);
        QCoreApplication::processEvents();
        const ChartValueLabels* labels = valueLabelsOf(*chart);
        ASSERT_TRUE(labels) << c.name;
        const QRectF plot = labels->mapRectFromParent(chart->plotArea());
        ASSERT_EQ(labels->boxes().size(), 2) << c.name;
        for (const QRectF& box : labels->boxes()) {
            EXPECT_FALSE(box.isEmpty()) << c.name;
            EXPECT_TRUE(plot.contains(box)) << c.name << " " << c.values;
        }
    }
}

// Bars of several data sets stand side by side, each in its own colour or its point's own: a data
// set is one Qt bar set, and one whose points carry colours is drawn by the chart's bar item.
TEST_F(SceneAttributes, MultiSeriesBarsTakeTheirPointsOwnColours) {
    const QString sets = QStringLiteral("<dataset seriesName='One'><set value='10'/><set value='20' color='0000FF'/>"
                                        "</dataset><dataset seriesName='Two'><set value='5' color='0000FF' "
                                        "alpha='50'/><set value='15'/></dataset><dataset seriesName='Three'>"
                                        "<set value='7'/><set value='8'/></dataset>");
    const auto chart = build(QStringLiteral("<chart animation='0' paletteColors='FF0000,00FF00,FFFF00'>") + kTwoCategories + sets +
                                 QStringLiteral("</chart>"),
                             QStringLiteral("mscolumn2d"));
    auto* bars = qobject_cast<QAbstractBarSeries*>(dataSeries(*chart).first());
    ASSERT_TRUE(bars);
    // One set per data set with one value per category: no bar hidden as a zero.
    ASSERT_EQ(bars->barSets().size(), 3);
    EXPECT_EQ(bars->barSets()[0]->at(0), 10);
    EXPECT_EQ(bars->barSets()[0]->at(1), 20);
    EXPECT_EQ(bars->barSets()[1]->count(), 2);
    // The sets with points of their own colours are left uncoloured for the bar item; the third is Qt's.
    EXPECT_EQ(bars->barSets()[0]->brush().style(), Qt::NoBrush);
    EXPECT_EQ(bars->barSets()[1]->brush().style(), Qt::NoBrush);
    EXPECT_EQ(bars->barSets()[2]->brush().color(), QColor(0xFF, 0xFF, 0));
    const ChartBarItems* own = barItemsOf(*chart);
    ASSERT_TRUE(own);
    ASSERT_EQ(own->bars().size(), 4);
    QHash<double, QColor> colourOf;
    for (const ChartBarItems::Bar& bar : own->bars())
        colourOf.insert(bar.span.bottom(), bar.brush.color());
    QColor halfBlue(0, 0, 0xFF);
    halfBlue.setAlphaF(0.5f);
    EXPECT_EQ(colourOf.value(10), QColor(0xFF, 0, 0));
    EXPECT_EQ(colourOf.value(20), QColor(0, 0, 0xFF));
    EXPECT_EQ(colourOf.value(5), halfBlue);
    EXPECT_EQ(colourOf.value(15), QColor(0, 0xFF, 0));
    // Laid out, a category's bars are neighbours at Qt's places for them, and keep their order.
    chart->resize(600, 400);
    QCoreApplication::processEvents();
    const QList<QRectF>& boxes = own->boxes();
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_NEAR(boxes[0].right(), boxes[2].left(), 0.5); // One's and Two's first bars
    EXPECT_LT(boxes[0].left(), boxes[1].left());          // categories left to right
    EXPECT_GT(boxes[1].height(), boxes[0].height());      // 20 over 10
    // The legend, once laid out, names the data sets in their own colours, not the points' colours.
    QStringList names;
    QList<QColor> colours;
    for (const ChartLegend::Entry& entry : legendOf(*chart)->entries()) {
        names.append(entry.name);
        colours.append(entry.brush.color());
    }
    EXPECT_EQ(names, (QStringList{"One", "Two", "Three"}));
    EXPECT_EQ(colours, (QList<QColor>{QColor(0xFF, 0, 0), QColor(0, 0xFF, 0), QColor(0xFF, 0xFF, 0)}));

    // With the chart's animation the bars grow from nothing to their height, as Qt's own do.
    const auto growing = build(QStringLiteral("<chart animation='1'>") + kTwoCategories + sets +
                                   QStringLiteral("</chart>"),
                               QStringLiteral("mscolumn2d"));
    growing->resize(600, 400);
    QCoreApplication::processEvents();
    const ChartBarItems* grown = barItemsOf(*growing);
    ASSERT_TRUE(grown);
    EXPECT_LT(grown->boxes().value(1).height(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return grown->boxes().value(1).height() > 100; }, TestTimes::eventMs()));
}

/// A column chart of `sets` data sets over `categories` categories; `pointColours` gives every
/// point of the odd data sets a colour of its own.
QString manySets(int sets, int categories, bool pointColours) {
    QString xml = QStringLiteral("<chart animation='0'><categories>");
    for (int c = 0; c < categories; ++c)
        xml += QStringLiteral("<category label='%1'/>").arg(c);
    xml += QStringLiteral("</categories>");
    for (int d = 0; d < sets; ++d) {
        xml += QStringLiteral("<dataset seriesName='S%1'>").arg(d);
        for (int c = 0; c < categories; ++c)
            xml += pointColours && d % 2 ? QStringLiteral("<set value='%1' color='%2'/>").arg(c + d + 1).arg(c % 7 * 111111)
                                         : QStringLiteral("<set value='%1'/>").arg(c + d + 1);
        xml += QStringLiteral("</dataset>");
    }
    return xml + QStringLiteral("</chart>");
}

// Qt makes an item for every value of every bar set: one item per bar drawn, so the items grow
// with the data sets, not with their square, and points' own colours add none.
TEST_F(SceneAttributes, OneBarItemPerVisibleBar) {
    for (const bool pointColours : {false, true})
        for (const int sets : {10, 40}) {
            const auto chart = build(manySets(sets, 300, pointColours), QStringLiteral("mscolumn2d"));
            ASSERT_TRUE(chart);
            EXPECT_EQ(barItems(*chart), sets * 300) << sets << " sets, point colours " << pointColours;
            const ChartBarItems* own = barItemsOf(*chart);
            EXPECT_EQ(own ? own->bars().size() : 0, pointColours ? sets / 2 * 300 : 0) << sets;
        }
    // Stacks side by side (two groups of nested data sets) take a place each and a free one.
    const auto groups = build(QStringLiteral("<chart>") + kTwoCategories + QStringLiteral(
                                  "<dataset><dataset><set value='1'/><set value='2'/></dataset><dataset><set "
                                  "value='3'/><set value='4'/></dataset></dataset><dataset><dataset><set value='5'/>"
                                  "<set value='6'/></dataset></dataset></chart>"),
                              QStringLiteral("msstackedcolumn2d"));
    EXPECT_EQ(barItems(*groups), 3 * 2 * 3);
    // So many data sets that each bar would be under a pixel wide are drawn a few to a bar.
    const auto crowded = build(manySets(200, 300, false), QStringLiteral("mscolumn2d"));
    EXPECT_LE(drawnBars(*crowded), 12000);
    EXPECT_GE(drawnBars(*crowded), 6000);
}

// Nested data sets stack by their outer group, the groups side by side; plain data sets are one stack.
TEST_F(SceneAttributes, DataSetGroupsStackApart) {
    const QString groups = QStringLiteral("<chart>") + kTwoCategories + QStringLiteral(
        "<dataset><dataset seriesName='A1'><set value='10'/><set value='1'/></dataset>"
        "<dataset seriesName='A2'><set value='20'/><set value='2'/></dataset></dataset>"
        "<dataset><dataset seriesName='B1'><set value='5'/><set value='3'/></dataset>"
        "<dataset seriesName='B2'><set value='7'/><set value='4'/></dataset></dataset></chart>");
    auto chart = build(groups, QStringLiteral("msstackedcolumn2d"));
    QMap<int, QList<double>> positions = barsByPosition(dataSeries(*chart).first());
    QList<QList<double>> stacks = positions.values();
    EXPECT_EQ(stacks, (QList<QList<double>>{{10, 20}, {5, 7}, {1, 2}, {3, 4}}));
    // The axis reaches the highest stack, not the sum of both groups.
    auto* y = static_cast<QValueAxis*>(axisAt(*chart, Qt::AlignLeft));
    EXPECT_GE(y->max(), 30);
    EXPECT_LT(y->max(), 42);

    chart = multi(QString(), QStringLiteral("stackedcolumn2d"));
    stacks = barsByPosition(dataSeries(*chart).first()).values();
    EXPECT_EQ(stacks, (QList<QList<double>>{{10, 5}, {20, 15}, {30, 25}}));
}

// Vertical trend lines and zones stand at a place along the categories (or X), across the values.
TEST_F(SceneAttributes, VerticalTrendLinesOnEveryAxisChart) {
    const QString lines = QStringLiteral("<vtrendlines><line startValue='1' endValue='2' isTrendZone='1'/>"
                                         "<line startValue='0.5' displayValue='Launch' dashed='1'/></vtrendlines>");
    for (const char* name : {"mscolumn2d", "msline", "msbar2d", "stackedcolumn2d"}) {
        const auto chart = multi(QString(), QString::fromUtf8(name), lines);
        const bool horizontal = QByteArray(name) == "msbar2d";
        auto* values = static_cast<QValueAxis*>(axisAt(*chart, horizontal ? Qt::AlignBottom : Qt::AlignLeft));
        const auto trend = helpers(*chart, QStringLiteral("trendline"));
        ASSERT_EQ(trend.size(), 1) << name;
        auto* line = static_cast<QLineSeries*>(trend[0]);
        const auto along = [horizontal](QPointF p) { return horizontal ? p.y() : p.x(); };
        const auto across = [horizontal](QPointF p) { return horizontal ? p.x() : p.y(); };
        EXPECT_EQ(along(line->at(0)), 0.5) << name;
        EXPECT_EQ(along(line->at(1)), 0.5) << name;
        EXPECT_EQ(across(line->at(0)), values->min()) << name;
        EXPECT_EQ(across(line->at(1)), values->max()) << name;
        EXPECT_EQ(line->pen().style(), Qt::CustomDashLine);
        const auto zones = helpers(*chart, QStringLiteral("trendzone"));
        ASSERT_EQ(zones.size(), 1) << name;
        auto* zone = static_cast<QAreaSeries*>(zones[0]);
        // The zone fills between its two edges along the plot's y: for bars, categories 1 to 2.
        if (horizontal) {
            EXPECT_EQ(zone->lowerSeries()->at(0).y(), 1);
            EXPECT_EQ(zone->upperSeries()->at(0).y(), 2);
            EXPECT_EQ(zone->lowerSeries()->at(0).x(), values->min());
            EXPECT_EQ(zone->lowerSeries()->at(1).x(), values->max());
        } else {
            EXPECT_EQ(zone->lowerSeries()->at(0).x(), 1);
            EXPECT_EQ(zone->lowerSeries()->at(1).x(), 2);
            EXPECT_EQ(zone->lowerSeries()->at(0).y(), values->min());
            EXPECT_EQ(zone->upperSeries()->at(0).y(), values->max());
        }
        QStringList texts;
        for (QAbstractSeries* s : helpers(*chart, QStringLiteral("label")))
            texts.append(static_cast<QXYSeries*>(s)->pointLabelsFormat());
        EXPECT_TRUE(texts.contains(QStringLiteral("Launch"))) << name;
    }
    // On a scatter chart a zone is a zone too, at its X values.
    const auto chart = build(QStringLiteral("<chart><dataset><set x='1' y='1'/><set x='9' y='5'/></dataset>"
                                            "<vtrendlines><line startValue='3' endValue='4' isTrendZone='1'/>"
                                            "</vtrendlines></chart>"),
                             QStringLiteral("scatter"));
    const auto zones = helpers(*chart, QStringLiteral("trendzone"));
    ASSERT_EQ(zones.size(), 1);
    EXPECT_EQ(static_cast<QAreaSeries*>(zones[0])->lowerSeries()->at(0).x(), 3);
    EXPECT_EQ(static_cast<QAreaSeries*>(zones[0])->lowerSeries()->at(1).x(), 4);
}

TEST_F(SceneAttributes, CaptionsAxisNamesAndLabelsShownOrHidden) {
    const auto chart = multi(QStringLiteral("caption='Sales &amp; more' subCaption='2009' xAxisName='Month' "
                                            "yAxisName='Units' showLabels='0' showYAxisValues='0'"));
    EXPECT_TRUE(chart->title().contains(QStringLiteral("Sales &amp; more")));
    EXPECT_TRUE(chart->title().contains(QStringLiteral("2009")));
    EXPECT_EQ(axisAt(*chart, Qt::AlignBottom)->titleText(), QStringLiteral("Month"));
    EXPECT_FALSE(axisAt(*chart, Qt::AlignBottom)->labelsVisible());
    EXPECT_EQ(axisAt(*chart, Qt::AlignLeft)->titleText(), QStringLiteral("Units"));
    EXPECT_FALSE(axisAt(*chart, Qt::AlignLeft)->labelsVisible());
    EXPECT_TRUE(multi(QString())->title().isEmpty());
}

// Qt draws these texts as rich text: a label such as "x<5" or "<b>" must reach it escaped, or it is
// cut or restyled in the preview.
TEST_F(SceneAttributes, ChartTextsReachQtAsPlainText) {
    const auto bars = build(QStringLiteral("<chart xAxisName='x&lt;b&gt;' numberPrefix='&lt;'><categories>"
                                           "<category label='a&lt;5'/><category label='b &amp; c'/></categories>"
                                           "<dataset seriesName='&lt;i&gt;S'><set value='1'/><set value='2'/></dataset>"
                                           "</chart>"),
                            QStringLiteral("mscolumn2d"));
    ASSERT_TRUE(bars);
    QAbstractAxis* x = axisAt(*bars, Qt::AlignBottom);
    EXPECT_EQ(x->titleText(), QStringLiteral("x&lt;b&gt;"));
    EXPECT_EQ(axisLabels(x), (QStringList{QStringLiteral("a&lt;5"), QStringLiteral("b &amp; c")}));
    for (const QString& label : axisLabels(axisAt(*bars, Qt::AlignLeft)))
        EXPECT_TRUE(label.startsWith(QStringLiteral("&lt;"))) << label.toStdString();
    const QList<QLegendMarker*> markers = bars->legend()->markers();
    ASSERT_FALSE(markers.isEmpty());
    EXPECT_EQ(markers.first()->label(), QStringLiteral("&lt;i&gt;S"));

    const auto pie = build(QStringLiteral("<chart><set label='P&lt;b&gt;' value='1'/><set label='Q' value='2'/></chart>"),
                           QStringLiteral("pie2d"));
    ASSERT_TRUE(pie);
    auto* slices = qobject_cast<QPieSeries*>(pie->series().first());
    ASSERT_TRUE(slices);
    EXPECT_TRUE(slices->slices().first()->label().startsWith(QStringLiteral("P&lt;b&gt;")));
    EXPECT_EQ(pie->legend()->markers().first()->label(), QStringLiteral("P&lt;b&gt;"));
}

TEST_F(SceneAttributes, BackgroundCanvasBorderPaletteAndSeriesColours) {
    auto chart = multi(QStringLiteral("bgColor='112233' bgAlpha='50' canvasBgColor='#445566' borderColor='778899' "
                                      "paletteColors='FF0000,00FF00'"));
    QColor background(0x11, 0x22, 0x33);
    background.setAlphaF(0.5f);
    EXPECT_EQ(chart->backgroundBrush().color(), background);
    EXPECT_EQ(chart->plotAreaBackgroundBrush().color(), QColor(0x44, 0x55, 0x66));
    EXPECT_EQ(chart->backgroundPen().color(), QColor(0x77, 0x88, 0x99));
    auto* bars = qobject_cast<QAbstractBarSeries*>(dataSeries(*chart).first());
    EXPECT_EQ(bars->barSets()[0]->brush().color(), QColor(0xFF, 0, 0));
    EXPECT_EQ(bars->barSets()[1]->brush().color(), QColor(0, 0xFF, 0));
    EXPECT_EQ(multi(QStringLiteral("showBorder='0'"))->backgroundPen().style(), Qt::NoPen);

    // A data set's colour and alpha, and a point's own colour on a line.
    chart = build(QStringLiteral("<chart><categories><category label='a'/><category label='b'/></categories>"
                                 "<dataset seriesName='S' color='0000FF' alpha='40'><set value='1'/>"
                                 "<set value='2' color='FF00FF'/></dataset></chart>"),
                  QStringLiteral("msline"));
    auto* line = qobject_cast<QXYSeries*>(dataSeries(*chart).first());
    EXPECT_EQ(line->color().rgb(), QColor(0, 0, 0xFF).rgb());
    EXPECT_NEAR(line->color().alphaF(), 0.4, 0.01);
    EXPECT_EQ(line->pointConfiguration(1).value(QXYSeries::PointConfiguration::Color).value<QColor>(),
              QColor(0xFF, 0, 0xFF));
    // Single-series bars take the palette in turn, or a point's own colour: one set, drawn in
    // its bars' colours by the chart's bar item.
    chart = build(QStringLiteral("<chart><set value='1'/><set value='2'/><set value='3' color='123456'/></chart>"),
                  QStringLiteral("column2d"));
    EXPECT_EQ(qobject_cast<QAbstractBarSeries*>(dataSeries(*chart).first())->barSets().size(), 1);
    QList<QColor> colours;
    ASSERT_TRUE(barItemsOf(*chart));
    for (const ChartBarItems::Bar& bar : barItemsOf(*chart)->bars())
        colours.append(bar.brush.color());
    EXPECT_EQ(colours, (QList<QColor>{QColor(0xAF, 0xD8, 0xF8), QColor(0xF6, 0xBD, 0x0F), QColor(0x12, 0x34, 0x56)}));
}

TEST_F(SceneAttributes, TrendLinesZonesAndVerticalLines) {
    const auto chart = multi(QString(), QStringLiteral("mscolumn2d"),
                             QStringLiteral("<trendlines><line startValue='12' color='00FF00' dashed='1' "
                                            "displayvalue='Goal'/><line startValue='20' endValue='28' "
                                            "isTrendZone='1'/></trendlines>"));
    const auto lines = helpers(*chart, QStringLiteral("trendline"));
    ASSERT_EQ(lines.size(), 1);
    auto* line = static_cast<QLineSeries*>(lines[0]);
    EXPECT_EQ(line->at(0).y(), 12);
    EXPECT_EQ(line->at(1).y(), 12);
    EXPECT_EQ(line->pen().style(), Qt::CustomDashLine);
    EXPECT_EQ(line->pen().color().rgb(), QColor(0, 0xFF, 0).rgb());
    const auto zones = helpers(*chart, QStringLiteral("trendzone"));
    ASSERT_EQ(zones.size(), 1);
    auto* zone = static_cast<QAreaSeries*>(zones[0]);
    EXPECT_EQ(zone->upperSeries()->at(0).y(), 28);
    EXPECT_EQ(zone->lowerSeries()->at(0).y(), 20);
    // A trend line's text is written by the chart's trend text item; a vertical line's by a label.
    QStringList texts;
    for (QAbstractSeries* s : helpers(*chart, QStringLiteral("label")))
        texts.append(static_cast<QXYSeries*>(s)->pointLabelsFormat());
    EXPECT_TRUE(texts.contains(QStringLiteral("Cut")));
    const ChartValueLabels* trendTexts = valueLabelsOf(*chart, QStringLiteral("trendvalues"));
    ASSERT_TRUE(trendTexts);
    EXPECT_EQ(trendTexts->labels().value(0).text, QStringLiteral("Goal"));
    // The vertical line stands between the second and the third category, across the value axis.
    const auto vlines = helpers(*chart, QStringLiteral("vline"));
    ASSERT_EQ(vlines.size(), 1);
    auto* vline = static_cast<QLineSeries*>(vlines[0]);
    EXPECT_EQ(vline->at(0).x(), 1.5);
    EXPECT_EQ(vline->pen().style(), Qt::CustomDashLine); // dashes of 5 pixels, gaps of 2 when unset
    auto* y = static_cast<QValueAxis*>(axisAt(*chart, Qt::AlignLeft));
    EXPECT_EQ(vline->at(0).y(), y->min());
    EXPECT_EQ(vline->at(1).y(), y->max());
}

TEST_F(SceneAttributes, StyleFontsAndAnimation) {
    const QString styles = QStringLiteral(
        "<styles><definition><style name='F' type='font' font='Courier' size='21' color='FF0000' bold='1'/>"
        "</definition><application><apply toObject='CAPTION' styles='F'/><apply toObject='LEGEND' styles='F'/>"
        "<apply toObject='XAXISNAME' styles='F'/></application></styles>");
    auto chart = multi(QStringLiteral("caption='C' xAxisName='X'"), QStringLiteral("mscolumn2d"), styles);
    EXPECT_TRUE(chart->title().contains(QStringLiteral("font-size:21px")));
    EXPECT_TRUE(chart->title().contains(QStringLiteral("#ff0000")));
    EXPECT_EQ(legendOf(*chart)->font().pixelSize(), 21);
    EXPECT_EQ(axisAt(*chart, Qt::AlignBottom)->titleFont().family(), QStringLiteral("Courier"));
    EXPECT_EQ(axisAt(*chart, Qt::AlignBottom)->titleBrush().color(), QColor(0xFF, 0, 0));
    EXPECT_EQ(chart->animationOptions(), QChart::NoAnimation);
    chart = build(QStringLiteral("<chart animation='1'><set value='1'/></chart>"), QStringLiteral("column2d"));
    EXPECT_EQ(chart->animationOptions(), QChart::SeriesAnimations);
}

// Values that are not numbers are gaps: a line breaks there, a bar is empty, a pie has no slice.
TEST_F(SceneAttributes, NonNumbersAreGaps) {
    const QString xml = QStringLiteral("<chart><set label='a' value='1'/><set label='b' value='x'/>"
                                       "<set label='c' value='3'/><set label='d' value='4'/></chart>");
    auto chart = build(xml, QStringLiteral("line2d"));
    QList<qsizetype> runs;
    for (QAbstractSeries* s : chart->series())
        runs.append(static_cast<QXYSeries*>(s)->count());
    EXPECT_EQ(runs, (QList<qsizetype>{1, 2}));
    EXPECT_EQ(chart->series()[1]->objectName(), QStringLiteral("segment"));
    EXPECT_EQ(drawnPoints(dataSeries(*build(xml, QStringLiteral("column2d"))).first()), 3);
    EXPECT_EQ(drawnPoints(dataSeries(*build(xml, QStringLiteral("pie2d"))).first()), 3);
    EXPECT_TRUE(build(xml, QStringLiteral("area2d")));
}

TEST_F(SceneAttributes, YAxisBoundsInverseLogarithmicAndStacking) {
    auto chart = multi(QStringLiteral("yAxisMinValue='-10' yAxisMaxValue='50'"));
    auto* y = static_cast<QValueAxis*>(axisAt(*chart, Qt::AlignLeft));
    EXPECT_EQ(y->min(), -10);
    EXPECT_EQ(y->max(), 50);
    // Stacked bars reach the sum of their parts; a 100 % chart always spans 0..100.
    chart = multi(QString(), QStringLiteral("stackedcolumn2d"));
    EXPECT_GE(static_cast<QValueAxis*>(axisAt(*chart, Qt::AlignLeft))->max(), 55);
    chart = multi(QString(), QStringLiteral("stacked100perarea2d"));
    EXPECT_EQ(static_cast<QValueAxis*>(axisAt(*chart, Qt::AlignLeft))->max(), 100);
    auto* top = static_cast<QAreaSeries*>(dataSeries(*chart).last());
    EXPECT_NEAR(top->upperSeries()->at(0).y(), 100, 1e-9);
    // A logarithmic axis leaves out what it cannot place.
    chart = build(QStringLiteral("<chart><categories><category label='a'/><category label='b'/></categories>"
                                 "<dataset><set value='0'/><set value='1000'/></dataset></chart>"),
                  QStringLiteral("logmsline"));
    auto* log = qobject_cast<QLogValueAxis*>(axisAt(*chart, Qt::AlignLeft));
    ASSERT_TRUE(log);
    EXPECT_GE(log->max(), 1000);
    EXPECT_GE(log->min(), 1);
    EXPECT_EQ(drawnPoints(dataSeries(*chart).first()), 1);
}

// Waterfall: steps float on a hidden base and a total closes the row.
TEST_F(SceneAttributes, WaterfallStepsFloatAndEndInTheTotal) {
    const auto chart = build(QStringLiteral("<chart><set label='a' value='10'/><set label='b' value='-4'/>"
                                      "<set label='c' value='6'/></chart>"),
                       QStringLiteral("waterfall2d"));
    ASSERT_EQ(dataSeries(*chart).size(), 1);
    auto* bars = qobject_cast<QAbstractBarSeries*>(dataSeries(*chart).first());
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->barSets().size(), 8);
    QBarSet* base = bars->barSets()[0];
    EXPECT_EQ(base->objectName(), QStringLiteral("base"));
    EXPECT_EQ(base->at(1), 6); // the fall from 10 to 6 floats on 6
    const QStringList steps = axisLabels(axisAt(*chart, Qt::AlignBottom));
    EXPECT_EQ(steps, (QStringList{"a", "b", "c", "Total"}));
    double total = 0;
    for (QBarSet* set : bars->barSets())
        total += set->objectName().isEmpty() ? set->at(3) : 0;
    EXPECT_EQ(total, 12);
}

// Pareto: largest first, the running share ends at 100 %.
TEST_F(SceneAttributes, ParetoSortsAndAccumulates) {
    const auto chart = build(QStringLiteral("<chart><set label='a' value='1'/><set label='b' value='3'/><set label='c' "
                                 "value='x'/><set label='d' value='2'/></chart>"),
                  QStringLiteral("pareto2dchart"));
    EXPECT_EQ(axisLabels(axisAt(*chart, Qt::AlignBottom)), (QStringList{"b", "d", "a"}));
    ASSERT_EQ(dataSeries(*chart).size(), 2);
    auto* share = qobject_cast<QLineSeries*>(dataSeries(*chart).last());
    ASSERT_TRUE(share);
    ASSERT_EQ(share->count(), 3);
    EXPECT_NEAR(share->at(0).y(), 50, 1e-9);
    EXPECT_NEAR(share->at(2).y(), 100, 1e-9);
}

TEST_F(SceneAttributes, BubblesRadarAndFunnel) {
    // Bubbles: one size per point, by its Z.
    auto chart = build(QStringLiteral("<chart><dataset seriesName='B'><set x='1' y='2' z='1'/><set x='2' y='3' z='16'/>"
                                 "<set x='q' y='1' z='2'/></dataset></chart>"),
                  QStringLiteral("bubble"));
    ASSERT_EQ(dataSeries(*chart).size(), 1);
    auto* bubbles = qobject_cast<QScatterSeries*>(dataSeries(*chart).first());
    ASSERT_TRUE(bubbles);
    EXPECT_EQ(bubbles->count(), 2);
    const double small = bubbles->pointConfiguration(0).value(QXYSeries::PointConfiguration::Size).toDouble();
    const double large = bubbles->pointConfiguration(1).value(QXYSeries::PointConfiguration::Size).toDouble();
    EXPECT_NEAR(large / small, 4, 0.01);

    // Radar closes each web on its first point.
    chart = multi(QString(), QStringLiteral("radar"));
    EXPECT_EQ(chart->chartType(), QChart::ChartTypePolar);
    auto* web = static_cast<QAreaSeries*>(dataSeries(*chart).first());
    EXPECT_EQ(web->upperSeries()->points().first().y(), web->upperSeries()->points().last().y());

    // A funnel leaves out what has no size.
    chart = build(QStringLiteral("<chart><set value='5'/><set value='0'/><set value='bad'/><set value='3'/></chart>"),
                  QStringLiteral("funnel"));
    ASSERT_TRUE(shapeOf(*chart));
    EXPECT_EQ(shapeOf(*chart)->slices().size(), 2);
    // Laid out in the plot area, the larger slice takes the larger share of the height.
    chart->resize(400, 300);
    QCoreApplication::processEvents();
    const QRectF first = shapeOf(*chart)->slicePolygon(0).boundingRect();
    const QRectF second = shapeOf(*chart)->slicePolygon(1).boundingRect();
    EXPECT_GT(first.height(), second.height());
    EXPECT_GT(first.width(), second.width());
    EXPECT_LE(first.bottom(), second.top());
}

// A long series is thinned for display: the bars keep each stretch's peak, the line its extremes.
TEST_F(SceneAttributes, LongSeriesAreThinnedForDisplayOnly) {
    QString xml = QStringLiteral("<chart>");
    const int n = 100000;
    for (int i = 0; i < n; ++i)
        xml += QStringLiteral("<set value='%1'/>").arg(i == 54321 ? 1e6 : i % 100);
    xml += QStringLiteral("</chart>");
    const auto doc = ChartDocument::read(xml);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->pointCount(), n);
    const std::unique_ptr<QChart> line(ChartScene::build(*doc, ChartKind::fromName(QStringLiteral("line2d"))));
    auto* series = static_cast<QXYSeries*>(dataSeries(*line).first());
    EXPECT_LE(series->count(), 2 * ChartScene::kMaxLinePoints);
    double peak = 0;
    for (const QPointF& p : series->points())
        peak = std::max(peak, p.y());
    EXPECT_EQ(peak, 1e6);
    const std::unique_ptr<QChart> bars(ChartScene::build(*doc, ChartKind::fromName(QStringLiteral("column2d"))));
    auto* barSeries = qobject_cast<QAbstractBarSeries*>(dataSeries(*bars).first());
    EXPECT_LE(barSeries->barSets().first()->count(), ChartScene::kMaxBars);
    // A long row of bars takes one colour: a set per palette colour would be an item per bar and colour.
    EXPECT_EQ(barSeries->barSets().size(), 1);
    EXPECT_EQ(static_cast<QValueAxis*>(axisAt(*bars, Qt::AlignLeft))->max(), 1e6);
}

// A large chart's lines and areas are worked out while events run into the very chart a build with no events running makes; unstacked areas on an
// axis that does not reach 0 stand on its lowest value.
TEST_F(SceneAttributes, ALargeChartIsWorkedOutWhileEventsRunIntoTheSameChart) {
    // 100 data sets over 2,500 categories, values 500 to 599 on an axis fitted to them.
    const auto doc = ChartDocument::read(
        multiSeriesChart(100, 2500, QStringLiteral("setadaptiveymin='1' animation='0' showvalues='0'"), 100, 500));
    ASSERT_TRUE(doc);
    const auto edges = [](const QChart& chart) {
        QList<QList<QPointF>> out;
        for (QAbstractSeries* s : chart.series()) {
            if (auto* area = qobject_cast<QAreaSeries*>(s)) {
                out.append(area->upperSeries()->points());
                out.append(area->lowerSeries() ? area->lowerSeries()->points() : QList<QPointF>());
            } else if (auto* xy = qobject_cast<QXYSeries*>(s)) {
                out.append(xy->points());
            }
        }
        return out;
    };
    vb::EventPump::setSliceMs(0);
    for (const char* name : {"msline", "msspline", "msarea", "mssplinearea", "stackedarea2d"}) {
        SCOPED_TRACE(name);
        const ChartKind kind = ChartKind::fromName(QString::fromLatin1(name));
        int pumps = 0;
        vb::EventPump::setHandler([&] { ++pumps; });
        const std::unique_ptr<QChart> aside(ChartScene::build(*doc, kind));
        vb::EventPump::setHandler({});
        EXPECT_GT(pumps, 0);
        std::unique_ptr<QChart> here;
        {
            const vb::EventPump::Still still;
            here.reset(ChartScene::build(*doc, kind));
        }
        const QList<QList<QPointF>> asideEdges = edges(*aside);
        ASSERT_EQ(asideEdges.size(), QString::fromLatin1(name).contains(u"area") ? 200 : 100);
        EXPECT_EQ(asideEdges, edges(*here));
        if (QString::fromLatin1(name).startsWith(u"msarea") || QString::fromLatin1(name).startsWith(u"mssplinearea")) {
            const auto* values = qobject_cast<QValueAxis*>(aside->axes(Qt::Vertical).first());
            ASSERT_TRUE(values);
            const double lowest = values->min();
            EXPECT_GT(lowest, 0);
            for (const QPointF& p : asideEdges[1])
                ASSERT_EQ(p.y(), lowest);
        }
    }
}

} // namespace
