// Stacked charts with more categories than the preview draws apart: each place along the category
// axis then stands for a stretch of neighbouring categories, and each stack drawn there, both its
// sides, must be a stack the data hold; the value axis is laid out for the stacks drawn, not for a
// taller one that no category has. In a 100 % chart each data set covers the part of the picture it
// covers with every category drawn apart.

#include "SceneInspect.h"
#include "support/TestEnvironment.h"

#include <QAbstractBarSeries>
#include <QAreaSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace SceneInspect;

constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
constexpr int kCategories = 3000; // past the stacks the plot draws apart; areas 2 to a place

/// The data of a chart: a value per category and data set (kGap for none).
struct Pattern {
    const char* name;
    int sets;
    std::function<double(int category, int set)> value;
};

const QList<Pattern>& patterns() {
    static const QList<Pattern> list{
        // Every stack is 1,002 high, each data set's peak in another category of a stretch: the
        // peaks stacked would make 3,000.
        {"EveryStackAlike", 3, [](int c, int s) { return c % 3 == s ? 1000.0 : 1.0; }},
        // The greatest part above and the greatest below lie in different categories: the stack
        // drawn takes both sides from one of them.
        {"MixedSigns", 3,
         [](int c, int s) {
             switch (s) {
             case 0: return c % 10 == 3 ? 900.0 : 10.0;
             case 1: return c % 10 == 7 ? -950.0 : -5.0;
             default: return double(c % 5 - 2);
             }
         }},
        {"AllBelowZero", 3, [](int c, int s) { return c % 3 == s ? -1000.0 : -1.0; }},
        // Missing values (drawn as nothing) in every stretch, and a stretch of gaps alone.
        {"Gaps", 3,
         [](int c, int s) {
             if ((c + s) % 4 == 0 || (c >= 100 && c < 110))
                 return kGap;
             return c % 3 == s ? 1000.0 : 1.0;
         }},
    };
    return list;
}

/// A stacked kind, and how its data sets are laid out: in nested groups (stacks side by side),
/// and with one more data set drawn as a line (a combination chart), which takes no part in a stack.
struct Kind {
    const char* chartName;
    bool groups = false;
    bool withLine = false;
    bool percent = false;
};

const QList<Kind>& barKinds() {
    static const QList<Kind> list{
        {"stackedcolumn2d"},
        {"stackedcolumn3d"},
        {"stackedbar2d"},
        {"stackedbar3d"},
        {"scrollstackedcolumn2d"},
        {"msstackedcolumn2d", true},
        {"stackedcolumnline2d", false, true},
        {"stackedcolumnline3d", false, true},
        {"stackedcolumn3dlinedy", false, true},
        {"msstackedcolumn2dlinedy", true, true},
    };
    return list;
}

/// The chart XML of `pattern` over `categories` categories. With groups, the first data set stacks
/// alone and the others together beside it; the line is small, and on the secondary axis where
/// the kind has one.
QString chartXml(const Pattern& pattern, int categories, const Kind& kind) {
    QString xml = QStringLiteral("<chart animation='0'><categories>");
    for (int c = 0; c < categories; ++c)
        xml += QStringLiteral("<category label='c%1'/>").arg(c);
    xml += QStringLiteral("</categories>");
    const auto dataSet = [&](int s) {
        QString set = QStringLiteral("<dataset seriesName='s%1'>").arg(s);
        for (int c = 0; c < categories; ++c) {
            const double v = pattern.value(c, s);
            set += std::isnan(v) ? QStringLiteral("<set/>") : QStringLiteral("<set value='%1'/>").arg(v);
        }
        return set + QStringLiteral("</dataset>");
    };
    if (kind.groups) {
        xml += QStringLiteral("<dataset>") + dataSet(0) + QStringLiteral("</dataset><dataset>");
        for (int s = 1; s < pattern.sets; ++s)
            xml += dataSet(s);
        xml += QStringLiteral("</dataset>");
    } else {
        for (int s = 0; s < pattern.sets; ++s)
            xml += dataSet(s);
    }
    if (kind.withLine) {
        xml += QStringLiteral("<dataset seriesName='line' renderAs='line' parentYAxis='S'>");
        for (int c = 0; c < categories; ++c)
            xml += QStringLiteral("<set value='%1'/>").arg(c % 7);
        xml += QStringLiteral("</dataset>");
    }
    return xml + QStringLiteral("</chart>");
}

/// The stack of `pattern`'s category `c` over the data sets `members` (all others 0), as drawn: the
/// values, or in a 100 % chart each one's share of their magnitudes' sum.
QList<double> realStack(const Pattern& pattern, int c, const QList<bool>& members, bool percent) {
    QList<double> stack;
    double magnitude = 0;
    for (int s = 0; s < pattern.sets; ++s) {
        const double v = pattern.value(c, s);
        stack.append(members[s] && !std::isnan(v) ? v : 0);
        magnitude += std::fabs(stack.last());
    }
    if (percent)
        for (double& v : stack)
            v = magnitude > 0 ? std::fabs(v) / magnitude * 100 : 0;
    return stack;
}

bool sameStack(const QList<double>& drawn, const QList<double>& real) {
    for (qsizetype s = 0; s < drawn.size(); ++s)
        if (std::fabs(drawn[s] - real[s]) > 1e-9 * (1 + std::fabs(real[s])))
            return false;
    return true;
}

/// The highest and the lowest ends of the stacks of `pattern`'s categories.
std::pair<double, double> realReach(const Pattern& pattern) {
    double lowest = 0;
    double highest = 0;
    for (int c = 0; c < kCategories; ++c) {
        double up = 0;
        double down = 0;
        for (int s = 0; s < pattern.sets; ++s)
            if (const double v = pattern.value(c, s); !std::isnan(v))
                (v >= 0 ? up : down) += v;
        highest = std::max(highest, up);
        lowest = std::min(lowest, down);
    }
    return {lowest, highest};
}

/// The value axis spans not half as far again as the data's stacks: stacked peaks of a stretch's
/// data sets would stretch it two or three times.
void expectNotStretched(const QValueAxis& values, const Pattern& pattern) {
    const auto [lowest, highest] = realReach(pattern);
    EXPECT_LT(values.max() - values.min(), 1.5 * (highest - lowest))
        << values.min() << " to " << values.max() << " for stacks from " << lowest << " to " << highest;
}

class ThinnedStacks : public VurloTest {};

// Each place of a thinned stacked bar chart draws the stack of one category of its stretch, both its
// sides, so none stands taller than the data's tallest; and the value axis is laid out for them.
TEST_F(ThinnedStacks, EachBarStackDrawnIsOneTheDataHold) {
    for (const Pattern& pattern : patterns()) {
        for (const Kind& kind : barKinds()) {
            SCOPED_TRACE(std::string(pattern.name) + " " + kind.chartName);
            const auto chart = build(chartXml(pattern, kCategories, kind), QString::fromUtf8(kind.chartName));
            ASSERT_TRUE(chart);
            QAbstractBarSeries* bars = nullptr;
            for (QAbstractSeries* s : dataSeries(*chart))
                if (auto* b = qobject_cast<QAbstractBarSeries*>(s))
                    bars = b;
            ASSERT_TRUE(bars);
            const QList<QBarSet*> sets = bars->barSets();
            ASSERT_EQ(sets.size(), pattern.sets);
            // The stacks side by side in a category: the first data set's, the others'; with a free
            // place after them.
            const QList<QList<bool>> places =
                kind.groups ? QList<QList<bool>>{{true, false, false}, {false, true, true}}
                            : QList<QList<bool>>{{true, true, true}};
            const qsizetype pitch = kind.groups ? 3 : 1;
            const qsizetype display = sets.first()->count() / pitch;
            ASSERT_EQ(sets.first()->count(), pitch * display);
            ASSERT_LT(display, kCategories);
            // No more stacks than the preview's plot draws apart.
            EXPECT_LE(display * places.size(), ChartScene::kMostStacks);
            const int bucket = int((kCategories + display - 1) / display);
            ASSERT_EQ((kCategories + bucket - 1) / bucket, display);
            int unmatched = 0;
            double drawnLowest = 0;
            double drawnHighest = 0;
            for (qsizetype k = 0; k < display; ++k) {
                for (qsizetype place = 0; place < places.size(); ++place) {
                    QList<double> drawn;
                    double up = 0;
                    double down = 0;
                    for (const QBarSet* set : sets) {
                        drawn.append(set->at(k * pitch + place));
                        (drawn.last() >= 0 ? up : down) += drawn.last();
                    }
                    drawnHighest = std::max(drawnHighest, up);
                    drawnLowest = std::min(drawnLowest, down);
                    bool found = false;
                    for (int c = int(k) * bucket; c < (int(k) + 1) * bucket && !found; ++c)
                        found = sameStack(drawn, realStack(pattern, c, places[place], kind.percent));
                    if (!found && unmatched++ < 3) {
                        QStringList parts;
                        for (const double v : drawn)
                            parts.append(QString::number(v));
                        ADD_FAILURE() << "the stack drawn at place " << k << " (" << place
                                      << ") is no category's of its stretch: " << parts.join(u' ').toStdString();
                    }
                }
            }
            EXPECT_EQ(unmatched, 0);
            if (kind.percent)
                continue;
            const bool horizontal = QByteArray(kind.chartName).contains("bar");
            const auto* values = qobject_cast<QValueAxis*>(axisAt(*chart, horizontal ? Qt::AlignBottom : Qt::AlignLeft));
            ASSERT_TRUE(values);
            EXPECT_GE(values->max(), drawnHighest);
            EXPECT_LE(values->min(), drawnLowest);
            expectNotStretched(*values, pattern);
        }
    }
}

/// Each data set's part of the picture with every category of `pattern` drawn apart, each one stack
/// as wide as any other: the mean over the categories of its share (its magnitude over the sum of
/// the category's magnitudes; none where it is missing, and none of an empty category's).
QList<double> dataParts(const Pattern& pattern, int categories) {
    QList<double> parts(pattern.sets, 0);
    const QList<bool> all(pattern.sets, true);
    for (int c = 0; c < categories; ++c) {
        const QList<double> stack = realStack(pattern, c, all, true);
        for (int s = 0; s < pattern.sets; ++s)
            parts[s] += stack[s] / 100 / categories;
    }
    return parts;
}

/// Each data set's part of the plot its bars cover in a 100 % bar chart, as Qt draws them: a percent
/// series stretches each stack to the whole height, a stacked one draws its values on the 0 to
/// 100 axis; every place is as wide as any other.
QList<double> barParts(const QChart& chart) {
    QList<double> parts;
    for (QAbstractSeries* s : dataSeries(chart)) {
        const auto* bars = qobject_cast<QAbstractBarSeries*>(s);
        if (!bars)
            continue;
        const QList<QBarSet*> sets = bars->barSets();
        const bool stretched = bars->type() == QAbstractSeries::SeriesTypePercentBar ||
                               bars->type() == QAbstractSeries::SeriesTypeHorizontalPercentBar;
        const qsizetype places = sets.first()->count();
        parts.fill(0, sets.size());
        for (qsizetype k = 0; k < places; ++k) {
            double sum = 0;
            for (const QBarSet* set : sets)
                sum += set->at(k);
            const double whole = stretched ? sum : 100;
            for (qsizetype i = 0; i < sets.size(); ++i)
                parts[i] += whole > 0 ? sets[i]->at(k) / whole / double(places) : 0;
        }
    }
    return parts;
}

/// The integral of a polyline over x (x ascending), and the span of its x.
std::pair<double, double> integral(const QList<QPointF>& points) {
    double sum = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        sum += (points[i].x() - points[i - 1].x()) * (points[i].y() + points[i - 1].y()) / 2;
    return {sum, points.isEmpty() ? 0 : points.last().x() - points.first().x()};
}

/// Each area's part of the plot in a 100 % area chart: what lies between its edges over the whole
/// span of the categories and 100 %.
QList<double> areaParts(const QChart& chart) {
    QList<double> parts;
    for (QAbstractSeries* s : dataSeries(chart)) {
        const auto* area = qobject_cast<QAreaSeries*>(s);
        if (!area)
            continue;
        const auto [top, span] = integral(area->upperSeries()->points());
        const auto [base, baseSpan] = integral(area->lowerSeries()->points());
        parts.append(span > 0 && baseSpan == span ? (top - base) / span / 100 : kGap);
    }
    return parts;
}

/// The data of a 100 % chart: the planted one, where one category in ten is huge and almost all
/// the last data set's, and the nine others 90/5/5 (the last set's part is 14.5 %); and one of
/// negative values (drawn by their magnitude), missing values, and empty categories (all missing,
/// all 0) in every stretch.
const QList<Pattern>& percentPatterns() {
    static const QList<Pattern> list{
        {"Planted", 3,
         [](int c, int s) {
             if (c % 10 == 0)
                 return s == 2 ? 100000.0 : 10.0;
             return s == 0 ? 90.0 : 5.0;
         }},
        {"SignsGapsEmpty", 3,
         [](int c, int s) {
             if (c % 10 == 5)
                 return kGap;
             if (c % 10 == 6)
                 return 0.0;
             switch (s) {
             case 0: return c % 3 == 0 ? -400.0 : 10.0;
             case 1: return c % 4 == 1 ? kGap : -20.0;
             default: return 5.0 + c % 7;
             }
         }},
    };
    return list;
}

// A thinned 100 % chart draws each place with the mean of its stretch's shares, so each data set
// covers the part of the picture it covers with every category drawn apart: a data set that tops
// a few huge categories does not fill the picture. Bars stand at 3,000 categories, areas at 30,000
// and 3,000, each drawn as many categories to a place or column.
TEST_F(ThinnedStacks, A100PercentChartGivesEachDataSetItsPart) {
    struct Case {
        const char* chartName;
        int categories;
    };
    const QList<Case> cases{
        {"stacked100percolumn2d", kCategories}, {"stacked100percolumn3d", kCategories},
        {"stacked100perbar2d", kCategories},    {"stacked100perbar3d", kCategories},
        {"stacked100perarea2d", 10 * kCategories}, {"stacked100perarea2d", kCategories},
    };
    for (const Pattern& pattern : percentPatterns()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pattern.name) + " " + c.chartName + " " + std::to_string(c.categories));
            const auto chart = build(chartXml(pattern, c.categories, Kind{}), QString::fromUtf8(c.chartName));
            ASSERT_TRUE(chart);
            const bool areas = QByteArray(c.chartName).contains("area");
            const QList<double> drawn = areas ? areaParts(*chart) : barParts(*chart);
            const QList<double> data = dataParts(pattern, c.categories);
            ASSERT_EQ(drawn.size(), data.size());
            for (qsizetype s = 0; s < data.size(); ++s)
                EXPECT_NEAR(drawn[s], data[s], 0.005) << "data set " << s;
        }
    }
}

// Stacked areas draw every category at its own place; the axis holds their stacks, not the sum
// of each area's peak over a stretch.
TEST_F(ThinnedStacks, StackedAreasAxisHoldsTheDataStacks) {
    for (const Pattern& pattern : patterns()) {
        SCOPED_TRACE(pattern.name);
        const auto chart = build(chartXml(pattern, kCategories, Kind{}), QStringLiteral("stackedarea2d"));
        ASSERT_TRUE(chart);
        const auto* values = qobject_cast<QValueAxis*>(axisAt(*chart, Qt::AlignLeft));
        ASSERT_TRUE(values);
        // The areas' edges lie within the data's stacks, and the axis holds them.
        const auto [lowest, highest] = realReach(pattern);
        double edgeLowest = 0;
        double edgeHighest = 0;
        for (QAbstractSeries* s : dataSeries(*chart))
            if (auto* area = qobject_cast<QAreaSeries*>(s))
                for (const QPointF& p : area->upperSeries()->points()) {
                    edgeLowest = std::min(edgeLowest, p.y());
                    edgeHighest = std::max(edgeHighest, p.y());
                }
        EXPECT_LE(edgeHighest, highest * (1 + 1e-12));
        EXPECT_GE(edgeLowest, lowest * (1 + 1e-12));
        EXPECT_LE(edgeHighest, values->max());
        EXPECT_GE(edgeLowest, values->min());
        expectNotStretched(*values, pattern);
    }
}

} // namespace
