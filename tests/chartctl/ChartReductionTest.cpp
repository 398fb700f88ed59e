// Rows thinned to the plot's pixel columns: what is kept, and that the thinned chart draws the same
// picture as the chart of every point, at the preview's size and at twice it.

#include "SceneInspect.h"
#include "support/LargeCharts.h"

#include "platform/chartctl/ChartReduction.h"

#include <QAreaSeries>
#include <QLineSeries>
#include <QXYSeries>
#include <gtest/gtest.h>

#include <functional>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// ---- the reducer --------------------------------------------------------------------------------

// In each column the first, least, greatest and last point stay, in their order and each once; a
// width of 0 keeps every point.
TEST(ColumnReducer, KeepsEachColumnsFirstLeastGreatestAndLastInOrder) {
    struct Case {
        const char* name;
        QList<double> ys; // at x = 0, 0.25, 0.5, ... : four points a column of width 1
        double width;
        QList<double> kept;
    };
    const QList<Case> cases{
        {"flat", {5, 5, 5, 5, 5, 5, 5, 5}, 1, {5, 5, 5, 5}},
        {"rising", {1, 2, 3, 4, 5, 6, 7, 8}, 1, {1, 4, 5, 8}},
        {"dip before peak", {5, 1, 9, 5}, 1, {5, 1, 9, 5}},
        {"peak before dip", {5, 9, 1, 5}, 1, {5, 9, 1, 5}},
        {"peak first", {9, 5, 1, 5}, 1, {9, 1, 5}},
        {"ties keep the first", {3, 7, 7, 3}, 1, {3, 7, 3}},
        {"one point", {4}, 1, {4}},
        {"every point", {1, 3, 2}, 0, {1, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QPointF> points;
        for (qsizetype i = 0; i < c.ys.size(); ++i)
            points.append(QPointF(double(i) / 4, c.ys[i]));
        QList<double> kept;
        for (const QPointF& p : ChartReduction::reduced(points, 0, c.width))
            kept.append(p.y());
        EXPECT_EQ(kept, c.kept);
    }
}

// A smooth edge thinned as it is made keeps, to the bit, what thinning every sample of it keeps:
// the spans a column holds whole are passed over but for their last sample.
TEST(ChartReduction, ASmoothEdgeThinnedKeepsWhatThinningEverySampleKeeps) {
    struct Case {
        const char* name;
        std::function<double(qsizetype)> at;
    };
    const QList<Case> cases{
        {"flat at zero", [](qsizetype) { return 0.0; }},
        {"flat", [](qsizetype) { return 0.1; }},
        {"monotone", [](qsizetype i) { return double(i) * 0.37; }},
        {"every point a spike", [](qsizetype i) { return i % 2 ? 100.0 : double((i * 37) % 50); }},
        {"varied", [](qsizetype i) { return double((i * 7) % 1000) + 0.5; }},
        {"peak and dip", [](qsizetype i) { return i == 2500 ? 100.0 : i == 2501 ? -60.0 : 10.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QPointF> points;
        for (qsizetype i = 0; i < 5000; ++i)
            points.append(QPointF(double(i), c.at(i)));
        for (const double width : {0.3, 7.0, 104.5}) {
            SCOPED_TRACE(width);
            const QList<QPointF> everySample = ChartReduction::smoothEdge(points, 8, -0.5, 0);
            EXPECT_EQ(ChartReduction::smoothEdge(points, 8, -0.5, width),
                      ChartReduction::reduced(everySample, -0.5, width));
        }
    }
}

// ---- the picture --------------------------------------------------------------------------------

/// A chart of `kind` over `values` ("" and other texts that are no number are gaps), animation off.
QString chartOf(const QString& kind, const QStringList& values) {
    const bool dataSets = kind == u"radar";
    QString xml = u"<chart animation='0' showValues='0'>"_s;
    if (!dataSets) {
        for (qsizetype i = 0; i < values.size(); ++i)
            xml += u"<set label='P%1' value='%2'/>"_s.arg(i).arg(values[i]);
        return xml + u"</chart>"_s;
    }
    xml += u"<categories>"_s;
    for (qsizetype i = 0; i < values.size(); ++i)
        xml += u"<category label='P%1'/>"_s.arg(i);
    xml += u"</categories>"_s;
    xml += u"<dataset seriesName='S0'>"_s;
    for (const QString& v : values)
        xml += u"<set value='%1'/>"_s.arg(v);
    return xml + u"</dataset></chart>"_s;
}

/// The points a chart hands to Qt for its rows (an area's edges both).
qsizetype pointsHandedToQt(const QChart& chart) {
    qsizetype n = 0;
    for (QAbstractSeries* s : SceneInspect::dataSeries(chart)) {
        if (auto* xy = qobject_cast<QXYSeries*>(s))
            n += xy->count();
        if (auto* area = qobject_cast<QAreaSeries*>(s))
            n += area->upperSeries()->count() + (area->lowerSeries() ? area->lowerSeries()->count() : 0);
    }
    return n;
}

/// Pixels whose colours differ by more than `tolerance` in any channel.
qsizetype differingPixels(const QImage& a, const QImage& b, int tolerance) {
    qsizetype n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++n;
        }
    return n;
}

struct Row {
    const char* name;
    QStringList values;
    bool thinned; ///< longer than the plot shows apart
};

QStringList valuesOf(qsizetype count, const std::function<QString(qsizetype)>& at) {
    QStringList values;
    for (qsizetype i = 0; i < count; ++i)
        values.append(at(i));
    return values;
}

/// The rows, the long ones of `kLong` points: longer than the plot shows apart.
QList<Row> rows(qsizetype kLong) {
    QList<Row> out{
        {"flat", valuesOf(kLong, [](qsizetype) { return u"40"_s; }), true},
        {"monotone", valuesOf(kLong, [](qsizetype i) { return QString::number(i); }), true},
        {"every point a spike",
         valuesOf(kLong, [](qsizetype i) { return QString::number(i % 2 ? 100 : (i * 37) % 50); }), true},
        {"gaps and empty values",
         valuesOf(kLong,
                  [](qsizetype i) {
                      if (i % 500 < 40)
                          return i % 3 ? QString() : u"none"_s;
                      return QString::number((i * 13) % 90 + 5);
                  }),
         true},
        {"fewer points than pixels", valuesOf(120, [](qsizetype i) { return QString::number((i * 29) % 70); }),
         false},
        {"one point", {u"25"_s}, false},
    };
    // A peak with a dip beside it at each place within a few columns: the two stay drawn wherever
    // the column edges fall.
    for (qsizetype at = kLong / 2; at < kLong / 2 + 3; ++at)
        out.append({"peak and dip",
                    valuesOf(kLong,
                             [at](qsizetype i) {
                                 return i == at ? u"100"_s : i == at + 1 ? u"-60"_s : u"10"_s;
                             }),
                    true});
    return out;
}

// Thinned and drawn with every point, each kind of row gives the same picture at the preview's
// size and at twice it, within antialiasing; the long rows reach Qt thinned, the short ones whole.
// (Stacked areas of more points than the plot draws apart are drawn as their columns' means, not
// through their points: see the thinned stacks' tests.)
TEST(ChartReduction, ThinnedChartsDrawWhatEveryPointDraws) {
    for (const QString& kind : {u"line2d"_s, u"spline"_s, u"area2d"_s, u"splinearea"_s, u"radar"_s}) {
        // An area is thinned to quarter pixels, a radar's web around its rim: they thin longer rows.
        const qsizetype length = kind == u"radar" ? 8000 : kind.contains(u"area") ? 6000 : 3000;
        qsizetype thinnedPoints = 0;
        qsizetype allPoints = 0;
        for (const Row& row : rows(length)) {
            SCOPED_TRACE(kind.toStdString() + ": " + row.name);
            const auto doc = ChartDocument::read(chartOf(kind, row.values));
            ASSERT_TRUE(doc);
            const ChartKind chartKind = ChartKind::fromName(kind);
            std::unique_ptr<QChart> thinned(ChartScene::build(*doc, chartKind));
            std::unique_ptr<QChart> full(ChartScene::build(*doc, chartKind, ChartScene::Detail::EveryPoint));
            if (row.thinned) {
                EXPECT_LE(pointsHandedToQt(*thinned), pointsHandedToQt(*full));
                thinnedPoints += pointsHandedToQt(*thinned);
                allPoints += pointsHandedToQt(*full);
            } else {
                EXPECT_EQ(pointsHandedToQt(*thinned), pointsHandedToQt(*full));
            }
            for (const QSize size : {QSize(337, 285), QSize(674, 570)}) {
                SCOPED_TRACE(size.width());
                const QImage a = SceneInspect::paint(*thinned, size);
                const QImage b = SceneInspect::paint(*full, size);
                // Within antialiasing: a few pixels along edges shade otherwise, and hardly one
                // takes another colour.
                const qsizetype pixels = qsizetype(size.width()) * size.height();
                EXPECT_LE(differingPixels(a, b, 16), pixels / 200);
                EXPECT_LE(differingPixels(a, b, 96), pixels / 10000);
            }
        }
        EXPECT_LT(thinnedPoints, allPoints) << kind.toStdString();
    }
}

// However many areas stack, each edge is thinned on its own: the points handed to Qt stay within the
// chart's bound (each area's lower edge being the one below it, twice the bound at most), where the
// points kept by any area once made every area keep nearly all of its points.
TEST(ChartReduction, StackedAreasShareTheChartsBoundOnPoints) {
    constexpr int kSets = 100;
    constexpr int kCategories = 2000;
    const auto doc =
        ChartDocument::read(multiSeriesChart(kSets, kCategories, u"animation='0' showValues='0'"_s));
    ASSERT_TRUE(doc);
    const std::unique_ptr<QChart> chart(ChartScene::build(*doc, ChartKind::fromName(u"stackedarea2d"_s)));
    EXPECT_EQ(SceneInspect::dataSeries(*chart).size(), kSets);
    EXPECT_LE(pointsHandedToQt(*chart), 2 * ChartScene::kMostDrawnPoints + 8 * kSets);
}

} // namespace
