// The chart engine with hostile charts: huge texts, values at the ends of the number range, more
// lines, data sets and gaps than a preview can show, and attributes far out of range. Each case
// builds its chart and draws it at the preview's size under a guard on its time and memory; then
// what reached Qt is checked to be bounded.

#include "CaseGuard.h"
#include "SceneInspect.h"
#include "support/TestEnvironment.h"

#include <QAbstractBarSeries>
#include <QAreaSeries>
#include <QLineSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLogValueAxis>
#include <QValueAxis>
#include <QXYSeries>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace SceneInspect;
using namespace Qt::StringLiterals;

/// Longer texts than this never reach Qt: a title (two lines with their markup), label or name is
/// cut for display.
constexpr qsizetype kLongestShownText = 1000;
/// What a preview draws at most, whatever the chart holds: far below what a hostile chart asks.
constexpr qsizetype kMostLinesAcross = 100;
// Ten data sets of 2000 points with every other one a gap hold 10000 separate runs; at one series
// for each run, that would be 25 times this limit.
constexpr qsizetype kMostSeries = 400;
// The column case of 200 sets by 300 categories asks for 60000 bars, five times this. The
// Marimekko case also derives its allowed number of columns from it.
constexpr qsizetype kMostBarItems = 12000;

// Trend lines and trend zones share one limit because both come from the same line elements.
// Labels get twice as many, since a hundred trend lines and a hundred vertical lines may each
// carry one. These are upper bounds: a chart without such lines passes too.
void fewLinesAcross(const QChart& c) {
    EXPECT_LE(helpers(c, QStringLiteral("trendline")).size() + helpers(c, QStringLiteral("trendzone")).size(),
              kMostLinesAcross);
    EXPECT_LE(helpers(c, QStringLiteral("vline")).size(), kMostLinesAcross);
    EXPECT_LE(helpers(c, QStringLiteral("label")).size(), 2 * kMostLinesAcross);
}

// Used where gaps break the data sets into many short runs, which could each become a series of
// their own.
void fewSeries(const QChart& c) {
    EXPECT_LE(c.series().size(), kMostSeries);
}

// The upper bound alone would accept a chart that dropped its bars altogether, so at least one
// must also be drawn.
void fewBarItems(const QChart& c) {
    EXPECT_LE(drawnBars(c), kMostBarItems);
    EXPECT_GT(drawnBars(c), 0);
}

QString repeated(const QString& unit, qsizetype count) {
    return unit.repeated(count);
}

// The label is the prefix followed by the index: c0, c1 and so on. The prefix goes into the XML
// unescaped, so it must not hold quotes or markup characters.
QString categories(int count, const QString& prefix = QStringLiteral("c")) {
    QString xml = QStringLiteral("<categories>");
    for (int i = 0; i < count; ++i)
        xml += QStringLiteral("<category label='%1%2'/>").arg(prefix).arg(i);
    return xml + QStringLiteral("</categories>");
}

/// `sets` data sets of `points` values each; every `gapEvery`-th point (0: none) is no number.
QString dataSets(int sets, int points, int gapEvery = 0) {
    // The values follow from the set and point numbers alone, so each run draws the same chart.
    // They stay between 0 and 96: point 2 of set 1 gives (14 + 13) % 97 = 27.
    QString xml;
    for (int s = 0; s < sets; ++s) {
        xml += QStringLiteral("<dataset seriesName='S%1'>").arg(s);
        // Adding the set number shifts the gaps from set to set: with gapEvery 2, set 0 has them
        // at points 0, 2, 4 and set 1 at 1, 3, 5. So 2 leaves each value alone between gaps and 3
        // leaves runs of two. Testing gapEvery first keeps 0 from reaching the remainder.
        for (int p = 0; p < points; ++p)
            xml += gapEvery && (p + s) % gapEvery == 0 ? QStringLiteral("<set value=''/>")
                                                       : QStringLiteral("<set value='%1'/>").arg((p * 7 + s * 13) % 97);
        xml += QStringLiteral("</dataset>");
    }
    return xml;
}

// The attributes land in the tag that already holds animation, so a case must not give that one
// again: XML forbids the same attribute twice in a tag. Both texts are joined on rather than
// passed to arg(), so a percent sign in them stays as it is.
QString chart(const QString& attributes, const QString& body) {
    return QStringLiteral("<chart animation='0' ") + attributes + u'>' + body + QStringLiteral("</chart>");
}

/// Every text of the chart that Qt draws: title, axis titles and labels, legend labels.
QStringList qtTexts(const QChart& c) {
    QStringList texts{c.title()};
    // Called without an orientation, axes() gives the horizontal and the vertical axes, so
    // secondary axes are covered as well.
    for (QAbstractAxis* axis : c.axes()) {
        texts.append(axis->titleText());
        texts.append(axisLabels(axis));
    }
    for (QLegendMarker* marker : c.legend()->markers())
        texts.append(marker->label());
    // Lines, splines and scatter series derive from QXYSeries and have a point label format; for
    // bar, area and pie series the cast gives null and they add nothing here.
    for (QAbstractSeries* s : c.series())
        if (auto* xy = qobject_cast<QXYSeries*>(s))
            texts.append(xy->pointLabelsFormat());
    return texts;
}

// One row of the table below: a chart to build and what to check on it. Adding a row is enough to
// add a test, as the build, the drawing and the text check are common to all rows.
struct HostileCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores, as GoogleTest demands. It also names the guard.
    const char* name;
    const char* chartName;
    // A function rather than a finished text, so that the millions of characters exist while their
    // own case runs and not for the whole table when the tests are registered.
    std::function<QString()> xml;
    /// What else the built chart must show; may be empty.
    std::function<void(const QChart&)> check;
};

// Also the fixture of the plain test at the end, which has no parameter: GetParam() may be called
// in the TEST_P body but not from code that both share.
class HostileChart : public VurloTest, public ::testing::WithParamInterface<HostileCase> {};

// The guard is made before the chart and so outlives it: building, drawing, checking and
// destroying the chart all happen during its lifetime.
TEST_P(HostileChart, BuildsAndDrawsWithinItsGuard) {
    const HostileCase& c = GetParam();
    // Made before the guard, whose memory allowance depends on its size. A character takes two
    // bytes, and every whole megabyte of text adds 8 to the 1024: five million characters are 9
    // whole megabytes, so the allowance is 1096. A text under one megabyte adds nothing.
    const QString xml = c.xml();
    // Three minutes and a gigabyte above the text: enough for a loaded machine, far below a hang.
    const CaseGuard guard(QString::fromUtf8(c.name), 180, 1024 + int(xml.size() * 2 / (1024 * 1024)) * 8);
    auto built = build(xml, QString::fromUtf8(c.chartName));
    // Ends the test on a null chart, as every later step dereferences it.
    ASSERT_TRUE(built);
    // Drawn before the texts are gathered, so the checks see the chart as it is after painting.
    const QImage picture = paint(*built);
    EXPECT_FALSE(picture.isNull());
    for (const QString& text : qtTexts(*built))
        EXPECT_LE(text.size(), kLongestShownText);
    // Rows with {} as their last member hold an empty function, and calling that would throw
    // std::bad_function_call.
    if (c.check)
        c.check(*built);
}

// The lambda at the end names the tests after their rows instead of by number, so a single case
// can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileChart,
    ::testing::Values(
        HostileCase{"MillionCharacterCaption", "mscolumn2d",
                    [] {
                        // The unit has three characters, so 333334 of them make 1000002, once for
                        // the caption and once for the subcaption. The check that follows wants
                        // the start of the text still in the title: it must be cut, not dropped.
                        return chart(QStringLiteral("caption='%1' subCaption='%1'").arg(repeated(u"Ab "_s, 333334)),
                                     categories(3) + dataSets(2, 3));
                    },
                    [](const QChart& c) { EXPECT_TRUE(c.title().contains(QStringLiteral("Ab Ab"))); }},
        HostileCase{"MillionCharacterNumberPrefixAndSuffix", "mscolumn2d",
                    [] {
                        // Written out uncut, every formatted number would carry two million
                        // characters, on the axis as well as at the columns.
                        return chart(QStringLiteral("numberPrefix='%1' numberSuffix='%1' showValues='1'")
                                         .arg(repeated(u"$"_s, 1000000)),
                                     categories(3) + dataSets(2, 3));
                    },
                    {}},
        HostileCase{"MillionCharacterCategoryLabel", "mscolumn2d",
                    [] {
                        return chart(QString(), QStringLiteral("<categories><category label='%1'/><category "
                                                               "label='b'/></categories>")
                                                        .arg(repeated(u"x"_s, 1000000)) +
                                                    dataSets(2, 2));
                    },
                    {}},
        HostileCase{"FiveMillionCharacterLabelsOnALine", "line2d",
                    [] {
                        // Two labels of 2.5 million characters make up the five million of the
                        // name.
                        return chart(QString(), QStringLiteral("<set label='%1' value='1'/><set label='%1' value='2'/>")
                                                    .arg(repeated(u"y"_s, 2500000)));
                    },
                    {}},
        HostileCase{"MillionCharacterNamesAndTrendTexts", "msline",
                    [] {
                        // The same text stands in five places: both axis names, the vertical
                        // line's label, the series name and the trend line's text. One arg() call
                        // fills every %1 in its template.
                        const QString big = repeated(u"n"_s, 1000000);
                        return chart(QStringLiteral("xAxisName='%1' yAxisName='%1'").arg(big),
                                     QStringLiteral("<categories><category label='a'/><vline label='%1'/>"
                                                    "<category label='b'/></categories>"
                                                    "<dataset seriesName='%1'><set value='1'/><set value='2'/></dataset>"
                                                    "<trendlines><line startValue='1.5' displayValue='%1'/></trendlines>")
                                         .arg(big));
                    },
                    {}},
        HostileCase{"MillionCharacterSliceLabels", "pie2d",
                    [] {
                        return chart(QString(), QStringLiteral("<set label='%1' value='1'/><set label='b' value='2'/>")
                                                    .arg(repeated(u"p"_s, 1000000)));
                    },
                    {}},
        HostileCase{"MillionCharacterFunnelLabel", "funnel",
                    [] {
                        return chart(QString(), QStringLiteral("<set label='%1' value='1'/><set label='b' value='2'/>")
                                                    .arg(repeated(u"f"_s, 1000000)));
                    },
                    {}},
        HostileCase{"ThousandCharacterSeparatorOn1e300", "column2d",
                    [] {
                        // Written in full, 1e300 has 301 digits, and grouping them by threes takes
                        // 100 separators. At a thousand characters each, one number would grow to
                        // more than 100000 characters.
                        return chart(QStringLiteral("thousandSeparator='%1' formatNumberScale='0' showValues='1'")
                                         .arg(repeated(u"s"_s, 1000)),
                                     QStringLiteral("<set label='a' value='1e300'/><set label='b' value='-1e300'/>"));
                    },
                    {}},
        HostileCase{"TenThousandTrendLines", "mscolumn2d",
                    [] {
                        QString lines = QStringLiteral("<trendlines>");
                        // The values repeat after a hundred lines but the texts do not: t0 and
                        // t100 both stand at 0. Lines that share a value therefore still differ in
                        // their label.
                        for (int i = 0; i < 10000; ++i)
                            lines += QStringLiteral("<line startValue='%1' displayValue='t%2'/>").arg(i % 100).arg(i);
                        return chart(QString(), categories(3) + dataSets(2, 3) + lines + QStringLiteral("</trendlines>"));
                    },
                    fewLinesAcross},
        HostileCase{"TenThousandTrendZones", "msline",
                    [] {
                        QString lines = QStringLiteral("<trendlines>");
                        // The zones run from 0 to 5 up to 89 to 94. Each is five wide and starts
                        // one above the last, so neighbours overlap.
                        for (int i = 0; i < 10000; ++i)
                            lines += QStringLiteral("<line startValue='%1' endValue='%2' isTrendZone='1'/>")
                                         .arg(i % 90)
                                         .arg(i % 90 + 5);
                        return chart(QString(), categories(3) + dataSets(2, 3) + lines + QStringLiteral("</trendlines>"));
                    },
                    fewLinesAcross},
        HostileCase{"TenThousandVerticalTrendLines", "msline",
                    [] {
                        QString lines = QStringLiteral("<vTrendlines>");
                        // The start values 0 to 49 match the number of categories, with 200 lines
                        // falling on each value.
                        for (int i = 0; i < 10000; ++i)
                            lines += QStringLiteral("<line startValue='%1' displayValue='v'/>").arg(i % 50);
                        return chart(QString(), categories(50) + dataSets(1, 50) + lines + QStringLiteral("</vTrendlines>"));
                    },
                    fewLinesAcross},
        HostileCase{"TenThousandVerticalLines", "mscolumn2d",
                    [] {
                        QString body = QStringLiteral("<categories>");
                        // A vertical line follows every category, so lines and categories grow
                        // together: 10000 of both, with two data sets as long.
                        for (int i = 0; i < 10000; ++i)
                            body += QStringLiteral("<category label='c%1'/><vline label='v%1'/>").arg(i);
                        return chart(QString(), body + QStringLiteral("</categories>") + dataSets(2, 10000));
                    },
                    fewLinesAcross},
        HostileCase{"ColumnChart200SetsBy300Categories", "mscolumn2d",
                    [] { return chart(QString(), categories(300) + dataSets(200, 300)); }, fewBarItems},
        HostileCase{"ColumnChart400SetsBy4Categories", "mscolumn2d",
                    [] { return chart(QString(), categories(4) + dataSets(400, 4)); }, fewBarItems},
        HostileCase{"ColumnChart2000SetsBy4Categories", "mscolumn2d",
                    [] { return chart(QString(), categories(4) + dataSets(2000, 4)); }, fewBarItems},
        HostileCase{"StackedBars400Sets", "stackedbar2d",
                    [] { return chart(QString(), categories(4) + dataSets(400, 4)); }, fewBarItems},
        // Every other point a gap, at the longest a row is drawn unthinned.
        HostileCase{"TenLinesWithGaps", "msline",
                    [] { return chart(QString(), categories(2000) + dataSets(10, 2000, 2)); }, fewSeries},
        HostileCase{"TenAreasWithGaps", "msarea",
                    [] { return chart(QString(), categories(2000) + dataSets(10, 2000, 2)); }, fewSeries},
        HostileCase{"TenSplinesWithGaps", "msspline",
                    [] { return chart(QString(), categories(2000) + dataSets(10, 2000, 3)); }, fewSeries},
        HostileCase{"TenSplineAreasWithGaps", "mssplinearea",
                    [] { return chart(QString(), categories(2000) + dataSets(10, 2000, 2)); }, fewSeries},
        HostileCase{"CombinationWithGaps", "mscombi2d",
                    [] { return chart(QString(), categories(300) + dataSets(10, 300, 2)); }, fewSeries},
        HostileCase{"LargestDoubleOnALogarithmicColumnChart", "logmscolumn2d",
                    [] {
                        // The largest finite double is about 1.8e308. Rounding it up to the next
                        // power of ten would give 1e309, which a double can hold only as infinity.
                        return chart(QString(), categories(2) + QStringLiteral("<dataset><set value='1.7976931348623157e308'/>"
                                                                               "<set value='10'/></dataset>"));
                    },
                    [](const QChart& c) {
                        auto* log = qobject_cast<QLogValueAxis*>(axisAt(c, Qt::AlignLeft));
                        // An ASSERT macro returns from the function it stands in, here the lambda,
                        // so a check must return void. It keeps the next line from using a null
                        // axis.
                        ASSERT_TRUE(log);
                        EXPECT_TRUE(std::isfinite(log->max()));
                    }},
        HostileCase{"HugeFixedMaximumOnALogarithmicAxis", "logmsline",
                    [] { return chart(QStringLiteral("yAxisMaxValue='1.5e308' logBase='1e300'"), categories(2) + dataSets(1, 2)); },
                    [](const QChart& c) {
                        auto* log = qobject_cast<QLogValueAxis*>(axisAt(c, Qt::AlignLeft));
                        ASSERT_TRUE(log);
                        // With a base of 1e300, the power above the requested 1.5e308 is 1e600,
                        // far outside what a double can hold.
                        EXPECT_TRUE(std::isfinite(log->max()));
                    }},
        HostileCase{"BothEndsOfTheNumberRange", "mscolumn2d",
                    [] {
                        // The largest double, its negative and the smallest positive one, all in a
                        // single data set.
                        return chart(QStringLiteral("showValues='1'"),
                                     categories(3) + QStringLiteral("<dataset><set value='1.7976931348623157e308'/>"
                                                                    "<set value='-1.7976931348623157e308'/>"
                                                                    "<set value='4.9e-324'/></dataset>"));
                    },
                    [](const QChart& c) {
                        auto* y = qobject_cast<QValueAxis*>(axisAt(c, Qt::AlignLeft));
                        ASSERT_TRUE(y);
                        // The span is tested, not the two ends: from -1.8e308 to 1.8e308 both ends
                        // are finite, but their difference of 3.6e308 overflows to infinity.
                        EXPECT_TRUE(std::isfinite(y->max() - y->min()));
                    }},
        HostileCase{"HugeFixedBoundsOnALinearAxis", "msline",
                    [] {
                        // Each bound fits in a double, but they lie 3e308 apart, which does not.
                        // The axis has to end up narrower than asked to pass the check.
                        return chart(QStringLiteral("yAxisMinValue='-1.5e308' yAxisMaxValue='1.5e308' numDivLines='7'"),
                                     categories(2) + dataSets(1, 2));
                    },
                    [](const QChart& c) {
                        auto* y = qobject_cast<QValueAxis*>(axisAt(c, Qt::AlignLeft));
                        ASSERT_TRUE(y);
                        EXPECT_TRUE(std::isfinite(y->max() - y->min()));
                    }},
        HostileCase{"TinyAndHugeOnALogarithmicLine", "logmsline",
                    [] {
                        // From 4.9e-324, which is 2 to the power -1074, up to 1e300, close to 2 to
                        // the power 997, there are more than 2000 powers of two, each a possible
                        // tick.
                        return chart(QStringLiteral("logBase='2'"),
                                     categories(3) + QStringLiteral("<dataset><set value='1e-300'/><set value='4.9e-324'/>"
                                                                    "<set value='1e300'/></dataset>"));
                    },
                    {}},
        HostileCase{"ExtremesOnEveryOtherKind", "waterfall2d",
                    [] {
                        // Added up in order, the totals are 1e300, 2e300, 1e300 and about 1e308;
                        // the last value is too small to change the sum.
                        return chart(QString(), QStringLiteral("<set value='1e300'/><set value='1e300'/><set value='-1e300'/>"
                                                               "<set value='1e308'/><set value='5e-324'/>"));
                    },
                    {}},
        HostileCase{"ExtremesOnAPareto", "pareto2dchart",
                    [] { return chart(QString(), QStringLiteral("<set value='1e300'/><set value='1e300'/><set value='1'/>")); },
                    {}},
        HostileCase{"ExtremesOnAMarimekko", "marimekko",
                    [] { return chart(QString(), categories(2) + dataSets(1, 2) + QStringLiteral(
                                                     "<dataset><set value='1e300'/><set value='1e-300'/></dataset>")); },
                    {}},
        // Each data set's part of each column is a bar item: many data sets make fewer, wider
        // columns, and each is still drawn, with its share of every column.
        HostileCase{"ManyDataSetsOnAMarimekko", "marimekko",
                    [] { return chart(QString(), categories(500) + dataSets(200, 500)); },
                    [](const QChart& c) {
                        // The request is 200 sets by 500 columns, or 100000 items. Areas are
                        // counted to show that no data set was lost, points to show that the
                        // columns were thinned.
                        qsizetype areas = 0;
                        qsizetype points = 0;
                        for (QAbstractSeries* s : c.series())
                            if (auto* area = qobject_cast<QAreaSeries*>(s)) {
                                ++areas;
                                points += area->upperSeries()->count() + area->lowerSeries()->count();
                                ASSERT_GT(area->upperSeries()->count(), 0);
                            }
                        EXPECT_EQ(areas, 200);
                        // An item has four corners, two on the upper edge and two on the lower,
                        // hence four points for each allowed item: 48000 in all.
                        EXPECT_LE(points, 4 * kMostBarItems);
                        const QStringList columns = axisLabels(axisAt(c, Qt::AlignBottom));
                        // At 200 items to a column, 12000 items leave room for 60 columns.
                        EXPECT_LE(columns.size(), kMostBarItems / 200);
                        // At least 30 columns must remain, half of what is allowed, so merging
                        // everything into a few wide columns fails.
                        EXPECT_GE(columns.size(), kMostBarItems / 400);
                    }},
        HostileCase{"ExtremesOnARadar", "radar",
                    [] { return chart(QString(), categories(3) + QStringLiteral(
                                                     "<dataset><set value='1e300'/><set value='-1e300'/><set value='1'/>"
                                                     "</dataset>")); },
                    {}},
        HostileCase{"ExtremesOnABubbleChart", "bubble",
                    [] {
                        // The sizes lie 600 powers of ten apart, and the x values reach from
                        // -1e300 to 1e308, with a vertical trend line at 1e300 in between.
                        return chart(QString(), QStringLiteral("<dataset><set x='1e300' y='-1e300' z='1e300'/>"
                                                               "<set x='-1e300' y='1e300' z='1e-300'/><set x='1e308' "
                                                               "y='1' z='1'/></dataset><vTrendlines><line startValue="
                                                               "'1e300'/></vTrendlines>"));
                    },
                    {}},
        HostileCase{"HugeStartingAngleOnAPie", "pie2d",
                    [] {
                        // Taking 360 off again and again would not bring this angle into range:
                        // neighbouring doubles near 1e300 lie much further apart than 360, so the
                        // subtraction leaves the value unchanged.
                        return chart(QStringLiteral("startingAngle='1e300' doughnutRadius='1e300'"),
                                     QStringLiteral("<set value='1e300'/><set value='1'/><set value='2'/>"));
                    },
                    {}},
        HostileCase{"HugeLineAndTrendThickness", "msline",
                    [] {
                        // Both the data lines and the trend line are dashed, so the huge width
                        // meets a dash pattern as well, and the trend line's dash length is just
                        // as large.
                        return chart(QStringLiteral("lineThickness='1e300' linedashed='1'"),
                                     categories(3) + dataSets(2, 3) + QStringLiteral(
                                         "<trendlines><line startValue='5' thickness='1e300' dashed='1' dashLen='1e300'/>"
                                         "</trendlines>"));
                    },
                    {}},
        HostileCase{"AttributesFarOutOfIntegerRange", "mscolumn2d",
                    [] {
                        // Even 1e10 is beyond a 32-bit integer, which ends at 2147483647. In C++,
                        // converting a double that does not fit the integer type is undefined, so
                        // a limit has to be applied before the conversion, not after it.
                        return chart(QStringLiteral("numDivLines='1e10' labelStep='1e300' decimals='1e10' "
                                                    "baseFontSize='1e300' outCnvBaseFontSize='-1e300' "
                                                    "lineThickness='1e300' divLineThickness='1e300' "
                                                    "canvasBorderThickness='1e300' borderThickness='1e300'"),
                                     categories(3) + dataSets(2, 3));
                    },
                    {}},
        HostileCase{"AttributesFarBelowIntegerRange", "msline",
                    [] {
                        // The counterpart below zero: besides not fitting an integer, a negative
                        // count, step or radius has no meaning of its own. The dash length stays
                        // positive and huge.
                        return chart(QStringLiteral("numDivLines='-1e10' labelStep='-1e300' decimals='-1e10' "
                                                    "anchorRadius='-1e300' divLineDashLen='1e300' divLineIsDashed='1'"),
                                     categories(3) + dataSets(2, 3));
                    },
                    {}}),
    [](const ::testing::TestParamInfo<HostileCase>& param) { return std::string(param.param.name); });

// A million points reach the engine as values: the preview draws their thinned picture.
TEST_F(HostileChart, MillionPointLineAndColumnCharts) {
    // Filled directly instead of from XML, so no text is parsed and the guard's allowance needs no
    // share for it.
    ChartDocument doc;
    doc.singleSeries.points.reserve(1000000);
    // Every third point, starting with the first, is no number: 333334 gaps with runs of two
    // values between them. The other values repeat within 0 to 999.
    for (int i = 0; i < 1000000; ++i)
        doc.singleSeries.points.append(ChartPoint{i % 3 ? double(i % 1000) : std::nan(""), {}});
    // Made after the points, and one guard for all four charts: they share the three minutes
    // rather than getting them each.
    const CaseGuard guard(QStringLiteral("MillionPointLineAndColumnCharts"), 180, 1024);
    for (const char* name : {"line2d", "column2d", "area2d", "pie2d"}) {
        // Built anew from the same document in each round and destroyed at its end, so the four
        // charts do not pile up in memory.
        std::unique_ptr<QChart> built(ChartScene::build(doc, ChartKind::fromName(QString::fromUtf8(name))));
        ASSERT_TRUE(built);
        // The picture itself is not examined: what counts here is that drawing finishes under the
        // guard.
        paint(*built);
    }
}

} // namespace
