// The chart engine on a host's chart, on the path the wizard's preview takes: the preview widget
// (ChartPreviewWidget, shown offscreen at the wizard's size) reads the chart from a source that holds
// its tree, as the wizard's session does, builds it into Qt Charts objects and paints it, live or,
// above the live weight, as a still picture made aside; then the root's attributes are edited alone,
// and the preview reads the rest again (ChartDocument::readAttributes) and restyles the chart on
// show in place, or builds a new one. Input fields: the chart name (a column chart when empty or
// unknown), the chart XML, and the edit of the root's attributes (lines of name=value).
//
// Whatever the text holds, no exception escapes, and a text that reads as a chart is drawn (one
// that does not gives no chart). Every point of the document is counted; what reaches Qt stays
// within the engine's bounds (bars per bar set, slices, drawn points), and draws the data: each
// bar set holds its data set's value at each category (where they are thinned, a stretch's peak,
// or in a stacked chart, past the stacks the plot draws apart, one category's stack of the stretch),
// the bars the chart draws itself are those values, a line or an area that does not stack draws
// its points (where it is thinned, only its points, and at least each row's first, last, least
// and greatest), a pie a slice for each positive value (past its limit, for each stretch with a
// positive sum) whose share, where shown, is its part of the pie, an XY chart each place, a 100 %
// chart each data set at its mean share of the categories of each place (within two points); the
// trend lines drawn are the document's, its first line drawn at its values; a chart above the
// live weight is shown as a still picture. After the edit, the reading of the rest over the data as read
// equals a new reading, and the chart on show draws what a chart built anew from the edited
// document draws: its caption, background, axes' titles and whether their labels show.
//
// The engine needs a QApplication, which this target creates itself: it uses none of FuzzInput's
// setup, whose QCoreApplication would be a second application object.

#include "platform/chartctl/ChartBarItems.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/chartctl/ChartScene.h"
#include "platform/chartctl/ChartSceneBuilder.h"
#include "platform/chartctl/ChartValueLabels.h"
#include "platform/chartctl/IChartSource.h"
#include "platform/chartdoc/ChartDocument.h"
#include "platform/chartdoc/ChartKind.h"
#include "platform/chartdoc/ChartNumberFormat.h"
#include "platform/xml/XmlDoc.h"
#include "platform/xml/XmlNames.h"

#include <QAbstractAxis>
#include <QAreaSeries>
#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QHash>
#include <QImage>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QSet>
#include <QString>
#include <QXYSeries>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>

namespace {

[[noreturn]] void fail(const char* rule, const QString& detail) {
    std::fprintf(stderr, "\n*** broken rule: %s\n%s\n", rule, qPrintable(detail.left(2000)));
    std::abort();
}

/// The chart as the wizard's session holds it for the preview: its tree and the two revisions.
class Source final : public IChartSource {
public:
    std::optional<XmlDoc> doc;
    quint64 data = 1;
    quint64 all = 1;
    const XmlDoc* chartDocument() const override { return doc ? &*doc : nullptr; }
    quint64 dataRevision() const override { return data; }
    quint64 revision() const override { return all; }
};

QString& chartName() {
    static QString name;
    return name;
}

/// The preview's picture: a still one made aside (waited for), or the live chart painted.
void paint(ChartPreviewWidget& preview, const QString& xml) {
    const QImage image = preview.showsStill() ? preview.chartImage() : preview.grab().toImage();
    if (image.isNull())
        fail("the preview gives a picture of a chart it drew", xml);
}

bool named(const XmlNode& node, const char* name) {
    return node.hasBaseName(QLatin1StringView(name), Qt::CaseInsensitive);
}

/// The points of the document counted on its tree, by the reader's rule: a `set` under the root,
/// under a data set (or a data set in one) and under a line set or any other data element.
qsizetype pointsIn(const XmlDoc& doc) {
    const auto sets = [](const XmlNode& element) {
        qsizetype n = 0;
        element.forEachChildElement([&n](const XmlNode& child) { n += named(child, "set") ? 1 : 0; });
        return n;
    };
    qsizetype count = 0;
    doc.root().forEachChildElement([&](const XmlNode& child) {
        if (named(child, "set")) {
            ++count;
        } else if (named(child, "dataset")) {
            bool nested = false;
            qsizetype inner = 0;
            child.forEachChildElement([&](const XmlNode& part) {
                if (named(part, "dataset")) {
                    nested = true;
                    inner += sets(part);
                }
            });
            count += nested ? inner : sets(child);
        } else if (named(child, "lineset")) {
            count += sets(child);
        }
    });
    return count;
}

/// What reaches Qt stays within the engine's bounds.
void checkBounds(const QChart& chart, const QString& xml) {
    qsizetype drawn = 0;
    for (QAbstractSeries* series : chart.series()) {
        if (auto* xy = qobject_cast<QXYSeries*>(series)) {
            drawn += xy->count();
        } else if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
            for (const QBarSet* set : bars->barSets())
                if (set->count() > ChartScene::kMaxBars)
                    fail("a bar set holds at most kMaxBars bars", xml);
        } else if (auto* pie = qobject_cast<QPieSeries*>(series)) {
            if (pie->count() > ChartScene::kMaxSlices + 1)
                fail("a pie holds at most kMaxSlices slices", xml);
        }
    }
    // The lines, areas and webs hand about kMostDrawnPoints to Qt; trend lines, zones and vertical
    // lines (at most 100 of each) and the helper series add a few more.
    if (drawn > 2 * ChartScene::kMostDrawnPoints + 2000)
        fail("the drawn points stay near kMostDrawnPoints", QString::number(drawn) + u'\n' + xml);
}

// ---- what is drawn against the data ----------------------------------------------------------

QString pointText(double x, double y) {
    return QString::number(x, 'g', 17) + u',' + QString::number(y, 'g', 17);
}

/// The rows of points a category chart draws: the root's single series of a single-series chart
/// (else its first data set), every data set of a multi-series one (the root's points where it has
/// none).
QList<const QList<ChartPoint>*> categoryRows(const ChartDocument& doc, const ChartKind& kind) {
    QList<const QList<ChartPoint>*> rows;
    const bool fromRoot = !kind.multiSeries ? !doc.singleSeries.points.isEmpty() : doc.dataSets.isEmpty();
    if (fromRoot) {
        rows.append(&doc.singleSeries.points);
    } else {
        for (const ChartDataSeries& set : doc.dataSets) {
            rows.append(&set.points);
            if (!kind.multiSeries)
                break;
        }
    }
    return rows;
}

/// The stack of each of categoryRows(): a data set's outer group where the chart nests data sets in
/// a stacked chart, else one stack.
QList<int> stackGroups(const ChartDocument& doc, const ChartKind& kind, qsizetype rows) {
    const bool nested = std::any_of(doc.dataSets.cbegin(), doc.dataSets.cend(),
                                    [](const ChartDataSeries& set) { return set.nested; });
    QList<int> groups(rows, 0);
    if (kind.stacked && nested && rows <= doc.dataSets.size())
        for (qsizetype i = 0; i < rows; ++i)
            groups[i] = doc.dataSets[i].stackGroup;
    return groups;
}

/// A point's value as the chart can draw it; NaN for none (missing, or beyond what Qt reckons with).
double valueAt(const QList<ChartPoint>& row, qsizetype i) {
    if (i >= row.size())
        return std::nan("");
    const double v = row[i].value;
    return std::fabs(v) <= ChartScene::detail::kLargestValue ? v : std::nan("");
}

/// The places along the category axis: one per category up to `limit`, past it each a stretch of
/// neighbours.
struct Places {
    qsizetype count = 0;
    qsizetype stretch = 1;
    Places(qsizetype points, qsizetype limit) : count(points), stretch(points > limit ? (points + limit - 1) / limit : 1) {}
    qsizetype display() const { return (count + stretch - 1) / stretch; }
};

/// A bar's value at place k: its stretch's value of the largest size (the first of equal ones).
double barValue(const QList<ChartPoint>& row, const Places& places, qsizetype k) {
    double best = std::nan("");
    for (qsizetype i = k * places.stretch; i < std::min(places.count, (k + 1) * places.stretch); ++i) {
        const double v = valueAt(row, i);
        if (!std::isnan(v) && (std::isnan(best) || std::fabs(v) > std::fabs(best)))
            best = v;
    }
    return best;
}

/// A thinned stacked chart's values at place k: each stack (the data sets of one group) as one
/// category of its stretch draws it, the one whose stack reaches farthest from 0 above or below (the
/// first of equal ones), so that no stack is drawn that the data do not hold.
void stackValues(QList<QList<double>>& expected, const QList<const QList<ChartPoint>*>& rows,
                 const QList<int>& groups, const Places& places, qsizetype k) {
    QList<int> stacks = groups;
    std::sort(stacks.begin(), stacks.end());
    stacks.erase(std::unique(stacks.begin(), stacks.end()), stacks.end());
    for (const int group : stacks) {
        qsizetype chosen = k * places.stretch;
        double farthest = -1;
        for (qsizetype j = k * places.stretch; j < std::min(places.count, (k + 1) * places.stretch); ++j) {
            double up = 0;
            double down = 0;
            bool any = false;
            for (qsizetype i = 0; i < rows.size(); ++i) {
                const double v = groups[i] == group ? valueAt(*rows[i], j) : std::nan("");
                any = any || !std::isnan(v);
                if (!std::isnan(v))
                    (v >= 0 ? up : down) += v;
            }
            if (any && std::max(up, -down) > farthest) {
                farthest = std::max(up, -down);
                chosen = j;
            }
        }
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (groups[i] == group)
                expected[i][k] = valueAt(*rows[i], chosen);
    }
}

ChartBarItems* barItemsOf(const QChart& chart) {
    for (QGraphicsItem* item : chart.childItems())
        if (auto* own = dynamic_cast<ChartBarItems*>(item))
            return own;
    return nullptr;
}

/// Column and bar charts (not 100 %, one value axis): each data set is a bar set
/// with its value at each category's place, and the bars the chart's own item draws (the sets
/// whose points carry colours of their own, or too many sets for Qt) are those values in order.
/// `groups`: the stack of each data set in a stacked chart.
void checkBars(const QChart& chart, const QList<const QList<ChartPoint>*>& rows, const QList<int>& groups,
               const ChartKind& kind, const QString& xml) {
    qsizetype points = 0;
    for (const QList<ChartPoint>* row : rows)
        points = std::max(points, row->size());
    if (rows.size() == 1 && rows[0]->isEmpty())
        points = 0;
    // A stacked chart's stacks are as many as the plot draws apart: fewer categories where several
    // stand side by side in each.
    qsizetype limit = ChartScene::kMaxBars;
    if (kind.stacked) {
        QList<int> stacks = groups;
        std::sort(stacks.begin(), stacks.end());
        const qsizetype count = std::unique(stacks.begin(), stacks.end()) - stacks.begin();
        limit = std::max<qsizetype>(1, ChartScene::kMostStacks / std::max<qsizetype>(count, 1));
    }
    const Places places(points, limit);
    const qsizetype display = places.display();
    QList<QList<double>> expected;
    for (const QList<ChartPoint>* row : rows) {
        QList<double>& values = expected.emplace_back();
        for (qsizetype k = 0; k < display; ++k)
            values.append(barValue(*row, places, k));
    }
    if (kind.stacked && places.stretch > 1)
        for (qsizetype k = 0; k < display; ++k)
            stackValues(expected, rows, groups, places, k);
    // A logarithmic axis has no place for a value of 0 or less: a gap.
    if (kind.logarithmic)
        for (QList<double>& values : expected)
            for (double& v : values)
                if (v <= 0)
                    v = std::nan("");
    QList<QAbstractBarSeries*> barSeries;
    QAbstractSeries* placer = nullptr;
    for (QAbstractSeries* series : chart.series()) {
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(series))
            barSeries.append(bars);
        else if (series->objectName() == u"barplaces")
            placer = series;
    }
    if (display == 0)
        return;
    if (barSeries.size() + (placer ? 1 : 0) != 1)
        fail("the bars of a chart of one value axis are one series", xml);
    const ChartBarItems* items = barItemsOf(chart);
    QList<double> ownBars; // the values the chart's bar item draws, in order
    if (placer) {
        const qsizetype spread = qsizetype(rows.size()) * display * (kind.stacked ? 2 : 1);
        if (spread > ChartScene::detail::kMostBarItems)
            return; // runs of neighbouring data sets to a bar
        for (const QList<double>& values : expected)
            for (const double v : values)
                if (!std::isnan(v))
                    ownBars.append(v);
    } else {
        const QList<QBarSet*> sets = barSeries.front()->barSets();
        if (sets.size() != rows.size())
            fail("each data set is a bar set", xml + u'\n' + QString::number(sets.size()));
        for (qsizetype i = 0; i < sets.size(); ++i) {
            const QBarSet* set = sets[i];
            const qsizetype pitch = set->count() / display;
            if (pitch < 1 || set->count() != pitch * display)
                fail("a bar set has its places at every category", xml + u'\n' + QString::number(set->count()));
            for (qsizetype k = 0; k < display; ++k) {
                double sum = 0;
                for (qsizetype at = k * pitch; at < (k + 1) * pitch; ++at)
                    sum += set->at(at);
                const double want = std::isnan(expected[i][k]) ? 0 : expected[i][k];
                if (sum != want)
                    fail("a bar set holds each category's value", xml + u'\n' + QString::number(i) + u' ' +
                                                                       QString::number(k) + u' ' +
                                                                       pointText(sum, want));
            }
            // A set drawn by the chart's own item has no brush of its own.
            if (set->brush().style() == Qt::NoBrush)
                for (const double v : expected[i])
                    if (!std::isnan(v))
                        ownBars.append(v);
        }
    }
    const QList<ChartBarItems::Bar> drawn = items ? items->bars() : QList<ChartBarItems::Bar>();
    if (drawn.size() != ownBars.size())
        fail("the chart draws a bar of its own for each value of the data sets it draws",
             xml + u'\n' + QString::number(drawn.size()) + u' ' + QString::number(ownBars.size()));
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        // A stacked part runs from the top of those below it: its length is exact up to rounding.
        const QRectF& span = drawn[i].span;
        const double from = drawn[i].horizontal ? span.left() : span.top();
        const double to = drawn[i].horizontal ? span.right() : span.bottom();
        if (std::fabs((to - from) - ownBars[i]) > 1e-9 * (std::fabs(from) + std::fabs(to)))
            fail("the chart's own bars are the values of the data sets it draws",
                 xml + u'\n' + QString::number(i) + u' ' + pointText(to - from, ownBars[i]));
    }
}

/// Line charts and areas that do not stack: every point drawn (an area's edge) is a point of the
/// data at its category's place; a row of few points is drawn whole, and a longer one keeps at
/// least its first, last, least and greatest.
void checkLines(const QChart& chart, const QList<const QList<ChartPoint>*>& rows, const ChartKind& kind,
                const QString& xml) {
    qsizetype points = 0;
    for (const QList<ChartPoint>* row : rows)
        points = std::max(points, row->size());
    const Places places(points, ChartScene::kMaxLinePoints);
    const auto place = [&](qsizetype i) {
        return places.stretch == 1 ? double(i) : (double(i) + 0.5) / double(places.stretch) - 0.5;
    };
    QStringList drawn;
    for (QAbstractSeries* series : chart.series()) {
        if (!series->objectName().isEmpty() && series->objectName() != u"segment")
            continue;
        const QXYSeries* xy = qobject_cast<QXYSeries*>(series);
        if (const auto* area = qobject_cast<QAreaSeries*>(series))
            xy = area->upperSeries(); // an area's edge
        if (!xy)
            continue;
        for (const QPointF& p : xy->points())
            drawn.append(pointText(p.x(), p.y()));
    }
    QStringList data;
    QStringList kept; // what any thinning keeps
    for (const QList<ChartPoint>* row : rows) {
        qsizetype least = -1;
        qsizetype greatest = -1;
        qsizetype first = -1;
        qsizetype last = -1;
        for (qsizetype i = 0; i < places.count; ++i) {
            const double v = valueAt(*row, i);
            if (std::isnan(v) || (kind.logarithmic && v <= 0))
                continue;
            data.append(pointText(place(i), v));
            first = first < 0 ? i : first;
            last = i;
            least = least < 0 || v < valueAt(*row, least) ? i : least;
            greatest = greatest < 0 || v > valueAt(*row, greatest) ? i : greatest;
        }
        for (const qsizetype i : {first, last, least, greatest})
            if (i >= 0)
                kept.append(pointText(place(i), valueAt(*row, i)));
    }
    std::sort(drawn.begin(), drawn.end());
    std::sort(data.begin(), data.end());
    // A row of no more than two points a column of the narrowest plot is handed over whole.
    if (places.count <= 96) {
        if (drawn != data)
            fail("a short line or area draws each of its points", xml);
        return;
    }
    const QSet<QString> drawnSet(drawn.cbegin(), drawn.cend());
    const QSet<QString> dataSet(data.cbegin(), data.cend());
    if (!dataSet.contains(drawnSet))
        fail("a line or area draws only its points", xml);
    for (const QString& p : kept)
        if (!drawnSet.contains(p))
            fail("a thinned line or area keeps its first, last, least and greatest points", xml + u'\n' + p);
}

/// Pies: a slice for each positive value in order or, past kMaxSlices points, for each stretch of
/// neighbours with a positive sum, of that sum; where the slices show their share ("showPercentValues")
/// it is the slice's part of all the slices, at the chart's places (at most two).
void checkPie(const QChart& chart, const ChartDocument& doc, const QList<const QList<ChartPoint>*>& rows,
              const QString& xml) {
    const QPieSeries* pie = nullptr;
    for (QAbstractSeries* series : chart.series())
        if (auto* p = qobject_cast<QPieSeries*>(series))
            pie = p;
    if (!pie || rows.isEmpty())
        return;
    const QList<ChartPoint>& row = *rows.front();
    const Places places(row.size(), ChartScene::kMaxSlices);
    QList<double> want;
    QList<qsizetype> own; // the point of a slice of one, which may carry its own label settings; else -1
    double total = 0;
    for (qsizetype k = 0; k < places.display(); ++k) {
        double sum = 0;
        for (qsizetype i = k * places.stretch; i < std::min(places.count, (k + 1) * places.stretch); ++i)
            if (const double v = valueAt(row, i); v > 0)
                sum += v;
        if (sum > 0) {
            want.append(sum);
            const qsizetype first = k * places.stretch;
            own.append(std::min(places.count, first + places.stretch) - first == 1 ? first : -1);
            total += sum;
        }
    }
    const QList<QPieSlice*> slices = pie->slices();
    bool same = slices.size() == want.size();
    for (qsizetype k = 0; same && k < slices.size(); ++k)
        same = places.stretch == 1 ? slices[k]->value() == want[k]
                                   : std::fabs(slices[k]->value() - want[k]) <= 1e-9 * want[k];
    if (!same)
        fail(places.stretch == 1 ? "a pie has a slice for each positive value"
                                 : "a pie of many points has a slice for each stretch of them, of its sum",
             xml);

    if (!doc.chart.flag(u"showpercentvalues", false) || !doc.chart.flag(u"showvalues", true) || !std::isfinite(total))
        return;
    const int places10 = std::clamp(ChartNumberFormat::fromChart(doc.chart).decimals, 0, 2);
    for (qsizetype k = 0; k < slices.size(); ++k) {
        if (own[k] >= 0) {
            const ChartPoint& p = row[own[k]];
            if (p.attributes.contains(u"showvalue") || p.attributes.contains(u"displayvalue"))
                continue;
        }
        const QString label = slices[k]->label();
        if (label.endsWith(QChar(0x2026)))
            continue; // cut as every long text is
        // The share is the label's last part, after the category's name where it shows.
        const qsizetype from = label.lastIndexOf(QStringLiteral(", ")) + 1;
        bool number = label.endsWith(u'%');
        const double shown = number ? QStringView(label).sliced(from, label.size() - from - 1).trimmed().toDouble(&number)
                                    : 0;
        const double share = want[k] / total * 100;
        if (!number || !std::isfinite(shown) || std::fabs(shown - share) > 0.5 * std::pow(10.0, -places10) + 1e-9)
            fail("a slice shows its share of the pie", xml + u'\n' + label + u'\n' + QString::number(share));
    }
}

/// XY charts: each data set of no more points than a line keeps is a scatter series of its places
/// whose x and y are both drawable, in order.
void checkPlaces(const QChart& chart, const ChartDocument& doc, const QString& xml) {
    QList<const QXYSeries*> scatters;
    for (QAbstractSeries* series : chart.series())
        if (series->type() == QAbstractSeries::SeriesTypeScatter && series->objectName().isEmpty())
            scatters.append(static_cast<const QXYSeries*>(series));
    if (scatters.size() != doc.dataSets.size())
        fail("each data set of an XY chart is a scatter series", xml);
    for (qsizetype i = 0; i < scatters.size(); ++i) {
        const ChartDataSeries& set = doc.dataSets[i];
        if (set.points.size() > ChartScene::kMaxLinePoints)
            continue; // every so many points one stands for its stretch
        QStringList want;
        for (qsizetype j = 0; j < set.points.size(); ++j) {
            const ChartPlace p = set.xyzAt(j);
            const double limit = ChartScene::detail::kLargestValue;
            if (std::fabs(p.x) <= limit && std::fabs(p.y) <= limit)
                want.append(pointText(p.x, p.y));
        }
        QStringList drawn;
        for (const QPointF& p : scatters[i]->points())
            drawn.append(pointText(p.x(), p.y()));
        if (drawn != want)
            fail("an XY chart draws each place of a data set", xml + u'\n' + QString::number(i));
    }
}

/// 100 % charts: each data set's share of its stack, as drawn at each place along the category axis
/// (a place that stands for a stretch of categories, or a pixel column of a thinned area), is the
/// mean over the place's categories of its share of each (its value's magnitude over the
/// magnitudes of its stack's values there; none where it is missing, none in an empty stack),
/// within two points: each data set covers the part of the picture it covers with every category
/// drawn apart.
constexpr double kShareTolerance = 0.02;

/// Each row's share of its stack (`groups`) in each category.
class Shares {
public:
    Shares(const QList<const QList<ChartPoint>*>& rows, const QList<int>& groups, qsizetype categories)
        : m_rows(rows), m_groups(groups) {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QList<double>& all = m_totals[groups[i]];
            all.resize(categories, 0);
            for (qsizetype j = 0; j < categories; ++j)
                if (const double v = valueAt(*rows[i], j); !std::isnan(v))
                    all[j] += std::fabs(v);
        }
    }
    /// Row `i`'s share in category `j`: its value's magnitude over its stack's; 0 for none.
    double at(qsizetype i, qsizetype j) const {
        const double v = valueAt(*m_rows[i], j);
        const double all = m_totals[m_groups[i]][j];
        return !std::isnan(v) && all > 0 ? std::fabs(v) / all : 0;
    }
    /// The mean of row `i`'s shares over the categories `from` to `to`, both included.
    double mean(qsizetype i, qsizetype from, qsizetype to) const {
        double sum = 0;
        for (qsizetype j = from; j <= to; ++j)
            sum += at(i, j);
        return sum / double(to - from + 1);
    }

private:
    const QList<const QList<ChartPoint>*>& m_rows;
    const QList<int>& m_groups;
    QHash<int, QList<double>> m_totals;
};

/// 100 % columns and bars of one stack a category: at each place, each data set's part of the
/// stack (of the whole height where Qt stretches the stack to it, else of 100) is its mean share
/// over the place's categories. The places stand for stretches of equal length from the first
/// category.
void checkBarShares(const QChart& chart, const QList<const QList<ChartPoint>*>& rows, const QList<int>& groups,
                    const Shares& shares, qsizetype categories, const QString& xml) {
    const QAbstractBarSeries* bars = nullptr;
    for (QAbstractSeries* series : chart.series())
        if (auto* b = qobject_cast<QAbstractBarSeries*>(series))
            bars = b;
    if (!bars || std::any_of(groups.cbegin(), groups.cend(), [&](int g) { return g != groups.front(); }))
        return; // the chart's bar item draws them, runs of them to a bar; or stacks side by side
    const QList<QBarSet*> sets = bars->barSets();
    if (sets.size() != rows.size())
        fail("each data set of a 100 % chart is a bar set", xml + u'\n' + QString::number(sets.size()));
    const qsizetype display = sets.front()->count();
    if (display < 1 || display > categories)
        fail("a 100 % chart has a place for each category or stretch of them", xml);
    const qsizetype stretch = (categories + display - 1) / display;
    const bool stretched = bars->type() == QAbstractSeries::SeriesTypePercentBar ||
                           bars->type() == QAbstractSeries::SeriesTypeHorizontalPercentBar;
    for (qsizetype k = 0; k < display; ++k) {
        const qsizetype from = k * stretch;
        const qsizetype to = std::min(categories, from + stretch) - 1;
        double whole = 100;
        if (stretched) {
            whole = 0;
            for (const QBarSet* set : sets)
                whole += set->at(k);
        }
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const double drawn = whole > 0 ? sets[i]->at(k) / whole : 0;
            const double data = from <= to ? shares.mean(i, from, to) : 0;
            if (!(std::fabs(drawn - data) <= kShareTolerance))
                fail("a 100 % chart draws each data set at its share of each place",
                     xml.left(300) + u'\n' + QString::number(i) + u' ' + QString::number(k) + u' ' +
                         pointText(drawn, data));
        }
    }
}

/// `points` (x ascending) read at `x`, straight between its points.
double along(const QList<QPointF>& points, double x) {
    const auto after = std::lower_bound(points.cbegin(), points.cend(), x,
                                        [](const QPointF& p, double at) { return p.x() < at; });
    if (after == points.cend())
        return points.constLast().y();
    if (after == points.cbegin() || after->x() == x)
        return after->y();
    const QPointF& before = *(after - 1);
    return before.y() + (after->y() - before.y()) * (x - before.x()) / (after->x() - before.x());
}

/// 100 % areas: each area's height (between its edges, in percent) at each place it is drawn at is
/// its mean share over the categories the place stands for: the categories spread evenly from the
/// first drawn place to the last, and a run of places at one height stands for the categories
/// from the first to the last of them (every category drawn apart, or a column the area was
/// thinned to, drawn level).
void checkAreaShares(const QChart& chart, const QList<const QList<ChartPoint>*>& rows, const Shares& shares,
                     qsizetype categories, const QString& xml) {
    QList<const QAreaSeries*> areas;
    for (QAbstractSeries* series : chart.series())
        if (auto* area = qobject_cast<QAreaSeries*>(series); area && area->objectName().isEmpty())
            areas.append(area);
    if (areas.size() != rows.size())
        fail("each data set of a 100 % area chart is an area", xml + u'\n' + QString::number(areas.size()));
    double first = HUGE_VAL;
    double last = -HUGE_VAL;
    for (const QAreaSeries* area : areas)
        for (const QXYSeries* edge : {static_cast<const QXYSeries*>(area->upperSeries()),
                                      static_cast<const QXYSeries*>(area->lowerSeries())})
            if (edge)
                for (const QPointF& p : edge->points()) {
                    first = std::min(first, p.x());
                    last = std::max(last, p.x());
                }
    const double spacing = categories > 1 ? (last - first) / double(categories - 1) : 1;
    if (!(spacing > 0))
        fail("a 100 % area chart spreads its categories along the axis", xml);
    const auto categoryAt = [&](double x) {
        return std::clamp<qsizetype>(qsizetype(std::llround((x - first) / spacing)), 0, categories - 1);
    };
    for (qsizetype i = 0; i < areas.size(); ++i) {
        const QList<QPointF> upper = areas[i]->upperSeries()->points();
        const QList<QPointF> lower = areas[i]->lowerSeries() ? areas[i]->lowerSeries()->points() : QList<QPointF>();
        QList<double> xs;
        for (const QList<QPointF>* edge : {&upper, &lower})
            for (const QPointF& p : *edge)
                xs.append(p.x());
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        if (upper.isEmpty() || !std::is_sorted(upper.cbegin(), upper.cend(), [](const QPointF& a, const QPointF& b) {
                return a.x() < b.x();
            }) || !std::is_sorted(lower.cbegin(), lower.cend(), [](const QPointF& a, const QPointF& b) {
                return a.x() < b.x();
            }))
            fail("a 100 % area runs along the categories", xml);
        const auto height = [&](double x) { return (along(upper, x) - (lower.isEmpty() ? 0 : along(lower, x))) / 100; };
        for (qsizetype from = 0; from < xs.size();) {
            const double level = height(xs[from]);
            qsizetype to = from + 1;
            while (to < xs.size() && height(xs[to]) == level)
                ++to;
            const double data = shares.mean(i, categoryAt(xs[from]), categoryAt(xs[to - 1]));
            if (!(std::fabs(level - data) <= kShareTolerance))
                fail("a 100 % area chart draws each data set at its share of each place",
                     xml.left(300) + u'\n' + QString::number(i) + u' ' + pointText(xs[from], xs[to - 1]) + u' ' +
                         pointText(level, data));
            from = to;
        }
    }
}

void checkShares(const QChart& chart, const ChartDocument& doc, const ChartKind& kind, const QString& xml) {
    const QList<const QList<ChartPoint>*> rows = categoryRows(doc, kind);
    qsizetype categories = 0;
    for (const QList<ChartPoint>* row : rows)
        categories = std::max(categories, row->size());
    if (categories == 0)
        return;
    const QList<int> groups = stackGroups(doc, kind, rows.size());
    const Shares shares(rows, groups, categories);
    if (kind.plot == ChartKind::Plot::Column || kind.plot == ChartKind::Plot::Bar) {
        checkBarShares(chart, rows, groups, shares, categories, xml);
    } else if (kind.plot == ChartKind::Plot::Area && std::all_of(groups.cbegin(), groups.cend(), [&](int g) {
                   return g == groups.front();
               })) {
        // (Areas stack as one whatever their groups: only a chart of one group has its shares.)
        checkAreaShares(chart, rows, shares, categories, xml);
    }
}

// ---- trend lines against the document ----------------------------------------------------------

/// Whether `text` is `lower` with its ASCII letters in any case.
bool asciiNamed(QStringView text, QLatin1StringView lower) {
    if (text.size() != lower.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if ((c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c) != char16_t(lower[i].unicode()))
            return false;
    }
    return true;
}

/// Whether the element's name after its first ":" is `lower`, ASCII letters in any case.
bool baseNamed(const XmlNode& node, QLatin1StringView lower) {
    const QString qualified = node.name();
    return asciiNamed(QStringView(qualified).sliced(qualified.indexOf(u':') + 1), lower);
}

/// The value of the element's first attribute named `lower` in any case; nullopt for none.
std::optional<QString> attributeOf(const XmlNode& node, QLatin1StringView lower) {
    std::optional<QString> found;
    node.forEachAttribute([&](const XmlAttributeRef& a) {
        if (!found && asciiNamed(a.name(), lower))
            found = a.value();
    });
    return found;
}

/// A value written as a plain decimal number (a minus, digits, a point and digits, nothing around
/// it), which every form of the chart's values reads alike, where the chart can draw it.
std::optional<double> plainValue(const QString& t) {
    qsizetype i = t.startsWith(u'-') ? 1 : 0;
    const qsizetype digitsFrom = i;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
        ++i;
    // At most 15 digits: any reader of decimal numbers reads them to the same double.
    if (i == digitsFrom || t.size() - digitsFrom - (t.contains(u'.') ? 1 : 0) > 15)
        return std::nullopt;
    if (i < t.size() && t[i] == u'.') {
        const qsizetype fraction = ++i;
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
            ++i;
        if (i == fraction)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    const double v = t.toDouble();
    return std::fabs(v) <= ChartScene::detail::kLargestValue ? std::optional<double>(v) : std::nullopt;
}

/// The trend lines drawn (lines and zones across the plot) are the document's: no more than the
/// `line` elements of its `trendlines` and `vtrendlines` (any prefix, ASCII letters in any case),
/// and the first line of the first `trendlines` whose values the chart draws is drawn at them (the
/// first line across the plot is never one that another covers). Kinds without a value axis across
/// categories or X values (pies, funnels, pyramids, radars, marimekkos) draw none, nor do a
/// waterfall and a pareto without data.
void checkTrendLines(const QChart& chart, const XmlDoc& tree, const ChartDocument& doc, ChartKind kind,
                     const QString& xml) {
    QList<QList<QPointF>> drawn; // each line's points, a zone's edges together
    for (QAbstractSeries* series : chart.series()) {
        if (series->objectName() == u"trendline") {
            drawn.append(static_cast<const QXYSeries*>(series)->points());
        } else if (series->objectName() == u"trendzone") {
            const auto* zone = static_cast<const QAreaSeries*>(series);
            drawn.append(zone->upperSeries()->points());
            if (zone->lowerSeries())
                drawn.last() += zone->lowerSeries()->points();
        }
    }
    qsizetype lines = 0;         // the elements under every trendlines and vtrendlines
    qsizetype before = 0;        // those before the line that must be drawn
    std::optional<std::pair<double, double>> first; // that line's values
    bool firstElementSeen = false;
    const bool ownSeparators = attributeOf(tree.root(), QLatin1StringView("indecimalseparator")) ||
                               attributeOf(tree.root(), QLatin1StringView("inthousandseparator"));
    tree.root().forEachChildElement([&](const XmlNode& child) {
        const bool vertical = baseNamed(child, QLatin1StringView("vtrendlines"));
        if (!vertical && !baseNamed(child, QLatin1StringView("trendlines")))
            return;
        // Only the first trendlines element is sure to be drawn: a second spelling is dropped by
        // every rebuild.
        const bool candidates = !vertical && !firstElementSeen && !ownSeparators;
        firstElementSeen = firstElementSeen || !vertical;
        bool decided = false;
        child.forEachChildElement([&](const XmlNode& line) {
            ++lines;
            if (!candidates || decided)
                return;
            const std::optional<QString> startText = attributeOf(line, QLatin1StringView("startvalue"));
            const std::optional<QString> endText = attributeOf(line, QLatin1StringView("endvalue"));
            const std::optional<double> start = startText ? plainValue(*startText) : std::nullopt;
            const std::optional<double> end = endText ? plainValue(*endText) : start;
            if (start && end && baseNamed(line, QLatin1StringView("line"))) {
                first = std::pair(*start, *end);
                before = lines - 1;
            }
            // A line of no value, or one of another form, may or may not be drawn: past it nothing is
            // sure.
            decided = true;
        });
    });
    if (qsizetype(drawn.size()) > lines)
        fail("the chart draws no trend line that the document does not hold", xml);
    if (kind.plot == ChartKind::Plot::None)
        kind.plot = ChartKind::Plot::Column;
    const bool hasData = !doc.dataSets.isEmpty() || !doc.singleSeries.points.isEmpty();
    const bool drawsLines = !kind.hasNoAxes() && kind.plot != ChartKind::Plot::Radar &&
                            kind.plot != ChartKind::Plot::Marimekko &&
                            (hasData || (kind.plot != ChartKind::Plot::Waterfall && kind.plot != ChartKind::Plot::Pareto));
    if (!drawsLines) {
        if (!drawn.isEmpty())
            fail("a chart without a value axis across its categories draws no trend line", xml);
        return;
    }
    if (!first || before >= ChartScene::detail::kMostAcrossLines)
        return;
    // A zone's edges are those of a rectangle, its height added to its lower value: rounded.
    const double tolerance = 1e-12 * (std::fabs(first->first) + std::fabs(first->second));
    const auto at = [tolerance](const QPointF& p, double v) {
        return std::fabs(p.x() - v) <= tolerance || std::fabs(p.y() - v) <= tolerance;
    };
    for (const QList<QPointF>& points : drawn) {
        bool hasStart = false;
        bool hasEnd = false;
        for (const QPointF& p : points) {
            hasStart = hasStart || at(p, first->first);
            hasEnd = hasEnd || at(p, first->second);
        }
        if (hasStart && hasEnd)
            return;
    }
    fail("the first trend line of the document is drawn at its values",
         xml + u'\n' + pointText(first->first, first->second));
}

/// What the chart draws is the data: for each kind whose values are drawn as they stand.
void checkDrawn(const QChart& chart, const ChartDocument& doc, ChartKind kind, const QString& xml) {
    if (kind.plot == ChartKind::Plot::None)
        kind.plot = ChartKind::Plot::Column;
    if (kind.percent) {
        checkShares(chart, doc, kind, xml);
        return;
    }
    if (kind.dualY)
        return;
    const QList<const QList<ChartPoint>*> rows = categoryRows(doc, kind);
    switch (kind.plot) {
    case ChartKind::Plot::Column:
    case ChartKind::Plot::Bar:
        checkBars(chart, rows, stackGroups(doc, kind, rows.size()), kind, xml);
        break;
    case ChartKind::Plot::Line:
        checkLines(chart, rows, kind, xml);
        break;
    case ChartKind::Plot::Area:
        if (!kind.stacked)
            checkLines(chart, rows, kind, xml);
        break;
    case ChartKind::Plot::Pie:
    case ChartKind::Plot::Doughnut:
        checkPie(chart, doc, rows, xml);
        break;
    case ChartKind::Plot::Scatter:
    case ChartKind::Plot::Bubble:
        checkPlaces(chart, doc, xml);
        break;
    default:
        break;
    }
}

// ---- value labels against the chart's number format ------------------------------------------

/// How the chart writes a value at a bar or point, read from its root's attributes: where they
/// set each part in a form read here, and scale no number or by the usual thousands alone.
struct LabelFormat {
    int decimals = 2;    ///< at most, trailing zeros dropped; exactly, when forced
    bool forced = false;
    bool grouped = true; ///< the whole digits in threes, from four digits on
    QString thousands = QStringLiteral(",");
    QString decimal = QStringLiteral(".");
    QString prefix; ///< after the minus sign
    /// A magnitude of a thousand or more is written in thousands ("K"), of a thousand thousands in
    /// millions ("M"), in place of the default unit.
    bool scaled = true;
    QString unit; ///< the default unit
    QString suffix;
};

std::optional<LabelFormat> labelFormat(const XmlDoc& doc, const QString& xml) {
    // A point's own text stands in for its value.
    if (xml.contains(QLatin1StringView("displayvalue"), Qt::CaseInsensitive))
        return std::nullopt;
    QHash<QString, QString> root; // the first attribute of each name, in any case
    doc.root().forEachAttribute([&](const XmlAttributeRef& a) {
        const QString name = a.name().trimmed().toLower();
        if (!root.contains(name))
            root.insert(name, a.value());
    });
    // A flag is "1" or "0", blanks around; anything else leaves it as it is by default.
    const auto flag = [&](const QString& name, bool fallback) {
        const QString value = root.value(name).trimmed();
        return value == u"1" ? true : value == u"0" ? false : fallback;
    };
    if (root.contains(QStringLiteral("snumberprefix")) || root.contains(QStringLiteral("snumbersuffix")))
        return std::nullopt;
    LabelFormat f;
    f.scaled = flag(QStringLiteral("formatnumberscale"), true);
    if (f.scaled && !root.value(QStringLiteral("numberscalevalue")).trimmed().isEmpty() &&
        !root.value(QStringLiteral("numberscaleunit")).trimmed().isEmpty())
        return std::nullopt; // steps of the chart's own

    f.forced = flag(QStringLiteral("forcedecimals"), false);
    f.grouped = flag(QStringLiteral("formatnumber"), true);
    if (const QString decimals = root.value(QStringLiteral("decimals")); !decimals.isEmpty()) {
        bool digitsOnly = decimals.size() <= 3;
        for (const QChar c : decimals)
            digitsOnly = digitsOnly && c >= u'0' && c <= u'9';
        if (!digitsOnly)
            return std::nullopt;
        f.decimals = std::min(decimals.toInt(), 10); // at most ten places
    }
    // Separators of up to 8 characters, affixes of up to 64 are written whole.
    for (const auto& [name, into] : {std::pair{"thousandseparator", &f.thousands}, {"decimalseparator", &f.decimal}}) {
        const QString value = root.value(QString::fromLatin1(name));
        if (value.size() > 8)
            return std::nullopt;
        if (!value.isEmpty())
            *into = value;
    }
    f.unit = root.value(QStringLiteral("defaultnumberscale"));
    f.prefix = root.value(QStringLiteral("numberprefix"));
    f.suffix = root.value(QStringLiteral("numbersuffix"));
    if (f.unit.size() > 64 || f.prefix.size() > 64 || f.suffix.size() > 64)
        return std::nullopt;
    return f;
}

/// The texts `value` may be written as: its magnitude, scaled, at the format's places (either
/// rounding of a magnitude within a step of a half), grouped, with its separators, prefix, unit and
/// suffix and a minus for a negative value that does not round to zero; cut as every text the
/// chart shows.
QStringList labelTexts(double value, const LabelFormat& f) {
    QStringList texts;
    double magnitude = std::fabs(value);
    QString unit = f.unit;
    for (const char* step : {"K", "M"}) {
        if (!f.scaled || magnitude < 1000)
            break;
        magnitude /= 1000;
        unit = QString::fromLatin1(step);
    }
    for (const double m : {magnitude, std::nextafter(magnitude, 0.0), std::nextafter(magnitude, HUGE_VAL)}) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.*f", f.decimals, m);
        QString whole = QString::fromLatin1(buffer);
        QString fraction;
        if (const qsizetype point = whole.indexOf(u'.'); point >= 0) {
            fraction = whole.mid(point + 1);
            whole.truncate(point);
        }
        const bool zero = std::all_of(buffer, buffer + std::strlen(buffer), [](char c) { return c == '0' || c == '.'; });
        if (!f.forced)
            while (fraction.endsWith(u'0'))
                fraction.chop(1);
        QString grouped;
        for (qsizetype i = 0; i < whole.size(); ++i) {
            if (f.grouped && whole.size() > 3 && i > 0 && (whole.size() - i) % 3 == 0)
                grouped += f.thousands;
            grouped += whole[i];
        }
        QString text = (value < 0 && !zero ? QStringLiteral("-") : QString()) + f.prefix + grouped +
                       (fraction.isEmpty() ? QString() : f.decimal + fraction) + unit + f.suffix;
        constexpr qsizetype shown = ChartScene::detail::kLongestShownText;
        if (text.size() > shown)
            text = text.left(text.at(shown - 2).isHighSurrogate() ? shown - 2 : shown - 1) + QChar(0x2026);
        if (!texts.contains(text))
            texts.append(text);
    }
    return texts;
}

/// The values written at bars and points are the data's values in the chart's number format,
/// where the check knows that format.
void checkValueLabels(const QChart& chart, const XmlDoc& tree, const ChartDocument& doc, const QString& xml) {
    const ChartValueLabels* labels = nullptr;
    for (QGraphicsItem* item : chart.childItems())
        if (auto* own = dynamic_cast<ChartValueLabels*>(item); own && own->objectName() == u"values")
            labels = own;
    if (!labels || labels->labels().isEmpty())
        return;
    const std::optional<LabelFormat> format = labelFormat(tree, xml);
    if (!format)
        return;
    QSet<QString> written;
    const auto add = [&](const QList<ChartPoint>& points) {
        for (const ChartPoint& p : points)
            if (!std::isnan(p.value))
                for (const QString& text : labelTexts(p.value, *format))
                    written.insert(text);
    };
    add(doc.singleSeries.points);
    for (const ChartDataSeries& set : doc.dataSets)
        add(set.points);
    for (const ChartValueLabels::Label& label : labels->labels())
        if (!written.contains(label.text))
            fail("a value at a bar or point is one of the data's values in the chart's number format",
                 xml + u'\n' + label.text);
}

/// What a restyle sets, as a text: the caption, the background, the axes' titles and whether
/// their labels show.
QString looks(const QChart& chart) {
    QString out = chart.title() + u'|' + chart.backgroundBrush().color().name(QColor::HexArgb) + u'|' +
                  QString::number(int(chart.backgroundBrush().style())) + u'|' +
                  QString::number(chart.isBackgroundVisible()) + u'\n';
    for (const QAbstractAxis* axis : chart.axes())
        out += axis->titleText() + u'|' + QString::number(axis->labelsVisible()) + u'|' +
               QString::number(axis->isVisible()) + u'\n';
    return out;
}

/// The edit of the root's attributes: each line name=value with a name the tree takes.
bool editRoot(const XmlDoc& doc, const QString& lines) {
    bool any = false;
    for (const QString& line : lines.split(u'\n')) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString name = line.left(eq).trimmed().toLower();
        if (XmlNames::isNCName(name) && doc.root().setAttribute(name, line.mid(eq + 1)))
            any = true;
    }
    return any;
}

} // namespace

// The system's font configuration library, which Qt asks for each font the chart names, keeps
// allocations of its own that LeakSanitizer reports as lost: those are no finding of ours. Nor are
// the font caches Qt leaves behind when the process ends; a leak of an input is still found, as
// each input is checked for leaks on its own (by libFuzzer, and by the replay of the corpus).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" const char* __lsan_default_options() {
    return "leak_check_at_exit=0";
}

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vurlo-fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QString> fields = input.split(QChar(0x1F));
    // One field: the chart XML alone; two: the name and the XML (the older layout of the corpus).
    chartName() = fields.size() >= 2 ? fields[0] : QString();
    const QString xml = fields.size() >= 2 ? fields[1] : fields[0];
    const QString edit = fields.size() >= 3 ? fields.mid(2).join(QChar(0x1F)) : QString();
    try {
        Source source;
        source.doc = XmlDoc::parse(xml);
        const std::optional<ChartDocument> read = source.doc ? ChartDocument::read(*source.doc) : std::nullopt;
        // A preview of its own, shown, so that a heavy chart is pictured aside as in the wizard. Not
        // kept from one input to the next: Qt's animations of a chart still alive at exit outlive
        // the thread's animation timer.
        ChartPreviewWidget preview([](int) { return chartName(); });
        preview.resize(337, 285);
        preview.setChartType(1);
        preview.show();
        preview.setSource(&source);
        const int drawn = preview.drawCount();
        preview.render(false);
        QChart* chart = preview.chart();
        if (!read) {
            if (preview.drawCount() != drawn)
                fail("a text that does not read as a chart draws nothing", xml);
            return 0;
        }
        if (!chart || preview.drawCount() != drawn + 1)
            fail("a text that reads as a chart is drawn", xml);
        if (read->pointCount() != pointsIn(*source.doc))
            fail("every point of the document is counted", xml);
        checkBounds(*chart, xml);
        checkDrawn(*chart, *read, ChartKind::fromName(chartName()), xml);
        checkTrendLines(*chart, *source.doc, *read, ChartKind::fromName(chartName()), xml);
        checkValueLabels(*chart, *source.doc, *read, xml);
        const bool heavy = ChartPreviewWidget::drawingWeight(*chart) > ChartPreviewWidget::kMostLiveWeight;
        if (heavy != preview.showsStill())
            fail("a chart above the live weight is shown as a still picture, and only such a chart", xml);
        paint(preview, xml);

        // The root's attributes edited alone: the data side stays as it is.
        if (edit.isEmpty() || !editRoot(*source.doc, edit))
            return 0;
        ++source.all;
        std::optional<ChartDocument> rest = read;
        if (!rest->readAttributes(*source.doc))
            fail("the rest of a chart reads again", xml);
        const std::optional<ChartDocument> anew = ChartDocument::read(*source.doc);
        if (!anew || !rest->chart.namesDifferingFrom(anew->chart).isEmpty() ||
            !anew->chart.namesDifferingFrom(rest->chart).isEmpty() || !rest->sameTrendLinesAndStyles(*anew) ||
            rest->pointCount() != anew->pointCount())
            fail("the rest read again over the data as read is a new reading", xml + u'\n' + edit);
        preview.render(false);
        chart = preview.chart();
        if (!chart)
            fail("an edited chart is drawn", xml + u'\n' + edit);
        const std::unique_ptr<QChart> built(ChartScene::build(*anew, ChartKind::fromName(chartName())));
        if (!built)
            fail("a text that reads as a chart is built", xml + u'\n' + edit);
        if (looks(*chart) != looks(*built))
            fail("the chart on show after an edit of the root draws what a new chart draws",
                 xml + u'\n' + edit + u'\n' + looks(*chart) + u'\n' + looks(*built));
        checkBounds(*chart, xml);
        checkValueLabels(*chart, *source.doc, *anew, xml + u'\n' + edit);
        checkTrendLines(*chart, *source.doc, *anew, ChartKind::fromName(chartName()), xml + u'\n' + edit);
        paint(preview, xml);
    } catch (const std::exception& e) {
        fail("no exception escapes the engine", QString::fromUtf8(e.what()) + u'\n' + xml);
    } catch (...) {
        fail("no exception escapes the engine", xml);
    }
    return 0;
}
