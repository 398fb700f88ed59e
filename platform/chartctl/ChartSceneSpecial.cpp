/*
 * Builds three charts that Qt Charts has no series for, by laying out stacked bars, lines and
 * areas with computed positions. Each builder gathers the series, thins the points into stretches,
 * works out its numbers, then adds the axes to the chart before attaching series to them.
 * Waterfall and Pareto read the first data set only and stop early without one; Marimekko combines
 * them all. Pareto draws its bars through colouredBars, which falls back on the chart's shared bar
 * items when colours differ.
 */
#include "platform/chartctl/ChartSceneBuilder.h"

#include <QAreaSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QStackedBarSeries>

#include <algorithm>
#include <cmath>

namespace ChartScene::detail {

// ---- the special kinds: waterfall, Pareto, Marimekko ------------------------------------------

QAbstractBarSeries* Builder::colouredBars(const QList<double>& values, const QList<QColor>& colors, QAbstractAxis* x,
                                          QAbstractAxis* y) {
    // One set; where the bars' colours differ, the chart's bar item draws them over the set.
    QAbstractBarSeries* series = m_kind.plot == Plot::Bar
                                     ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries)
                                     : new QStackedBarSeries;
    const bool horizontal = m_kind.plot == Plot::Bar;
    auto* set = new QBarSet(QString());
    bool oneColour = true;
    for (qsizetype k = 0; k < values.size(); ++k) {
        // A gap is stored as zero, so that a bar's position in the set stays equal to its category
        // index.
        set->append(std::isnan(values[k]) ? 0 : values[k]);
        // The colors list must be at least as long as values, since it is indexed by the same k.
        oneColour = oneColour && colors[k] == colors.first();
    }
    series->append(set);
    attach(series, x, y);
    // The palette colour stands in when there are no bars and so no colours.
    const QColor first = colors.value(0, paletteColor(0));
    set->setBrush(fillFor(first, !horizontal));
    set->setBorderColor(first.darker(130));
    if (oneColour)
        return series;
    // The pen's width has to be read before the pen is cleared just below. The set then paints
    // nothing but still holds the values, while the bar items do the drawing.
    const double pen = set->pen().widthF();
    set->setBrush(Qt::NoBrush);
    set->setPen(Qt::NoPen);
    if (!m_barItems)
        m_barItems = new ChartBarItems(m_chart);
    const double width = series->barWidth();
    for (qsizetype k = 0; k < values.size(); ++k) {
        if (std::isnan(values[k]))
            continue;
        // A bar is centred on its category index: with a width of 0.5, bar 2 runs from 1.75 to
        // 2.25.
        const double left = double(k) - width / 2;
        const double right = double(k) + width / 2;
        // Horizontal bars swap the two directions, with values along x and categories along y. The
        // rectangle runs from zero to the value, so a negative value gives it a negative extent.
        const QRectF span = horizontal ? QRectF(QPointF(0, left), QPointF(values[k], right))
                                       : QRectF(QPointF(left, 0), QPointF(right, values[k]));
        m_barItems->append(
            {span, 0, horizontal, fillFor(colors[k], !horizontal), QPen(colors[k].darker(130), pen), series});
    }
    return series;
}

void Builder::buildWaterfall() {
    gatherCategorySeries();
    if (m_series.isEmpty())
        return;
    const Series& s = m_series[0];
    // One bar fewer than the limit leaves room for the closing total.
    const Thinning t = thinningFor(s.points->size(), ChartScene::kMaxBars - 1);
    // Each step floats from the running total before it to the one after it; a closing bar shows
    // the total. Qt Charts stacks positive parts up and negative parts down from zero, so a step
    // that crosses zero is drawn as both, and a hidden base lifts a step clear of zero.
    const bool sumAtEnd = m_a.flag(u"showsumatend", true);
    const qsizetype bars = t.display() + (sumAtEnd ? 1 : 0);
    // The order matters: the two bases come first so that part < Rise picks them out below, the
    // colour list follows the same order, and the sets are stacked in it.
    enum Part { BaseUp, BaseDown, Rise, RiseDown, Fall, FallDown, Total, TotalDown, PartCount };
    std::array<QBarSet*, PartCount> sets{};
    // Every set starts with a zero for each bar, because place overwrites entries by index and
    // needs them to exist.
    for (int part = 0; part < PartCount; ++part) {
        sets[size_t(part)] = new QBarSet(QString());
        for (qsizetype k = 0; k < bars; ++k)
            sets[size_t(part)]->append(0);
    }
    Range r;
    r.add(0);
    // Splits a bar into stacked parts. From 10 to 30 it is a hidden base of 10 with 20 on top;
    // from -10 to -30, a base of -10 and a part of -20. From 10 to -5 no base is needed: the up
    // part is 10 and the down part -5. Both ends also widen the value range.
    const auto place = [&](qsizetype k, double from, double to, int up, int down) {
        const double lo = std::min(from, to);
        const double hi = std::max(from, to);
        r.add(lo);
        r.add(hi);
        if (lo >= 0) {
            sets[BaseUp]->replace(k, lo);
            sets[size_t(up)]->replace(k, hi - lo);
        } else if (hi <= 0) {
            sets[BaseDown]->replace(k, hi);
            sets[size_t(down)]->replace(k, lo - hi);
        } else {
            sets[size_t(up)]->replace(k, hi);
            sets[size_t(down)]->replace(k, lo);
        }
    };
    double running = 0;
    for (qsizetype k = 0; k < t.display(); ++k) {
        // Gaps add nothing to the step. A step of zero counts as a rise and leaves a bar of no
        // height at the running total.
        double step = 0;
        for (qsizetype i = t.first(k); i < t.last(k); ++i)
            if (!std::isnan(s.value(i)))
                step += s.value(i);
        place(k, running, running + step, step >= 0 ? Rise : Fall, step >= 0 ? RiseDown : FallDown);
        running += step;
    }
    if (sumAtEnd)
        place(bars - 1, 0, running, Total, TotalDown);
    QStringList labels = displayLabels(t);
    if (sumAtEnd)
        labels.append(m_a.text(u"sumlabel", QStringLiteral("Total")));
    QCategoryAxis* categories = categoryAxis(labels);
    // The range now holds zero and both ends of every bar, so the axis must be made after the last
    // call to place.
    QAbstractAxis* values = valueAxis(r, false, false);
    m_chart->addAxis(categories, Qt::AlignBottom);
    m_chart->addAxis(values, Qt::AlignLeft);
    styleXAxis(categories, false);
    styleYAxis(values, {QStringLiteral("yaxisname")}, true);
    auto* series = new QStackedBarSeries;
    // The bases go in first, because Qt stacks sets in the order they are appended and a base has
    // to lie between zero and the visible part.
    for (QBarSet* set : sets)
        series->append(set);
    attach(series, categories, values);
    const QColor rise = paletteColor(2);
    const QColor fall = paletteColor(5);
    const QColor total = paletteColor(0);
    // An up part and its down twin share a colour, so a step that crosses zero looks like one bar.
    const std::array<QColor, PartCount> colors{Qt::transparent, Qt::transparent, rise, rise, fall, fall, total, total};
    for (int part = 0; part < PartCount; ++part) {
        sets[size_t(part)]->setBrush(part < Rise ? QBrush(Qt::NoBrush) : fillFor(colors[size_t(part)], true));
        sets[size_t(part)]->setPen(part < Rise ? QPen(Qt::NoPen) : QPen(colors[size_t(part)].darker(130)));
    }
    sets[BaseUp]->setObjectName(QStringLiteral("base"));
    sets[BaseDown]->setObjectName(QStringLiteral("base"));
    // Bars are centred on whole numbers, so the lines reach half a category past the outer ones:
    // four bars span -0.5 to 3.5.
    addTrendLines(categories, values, nullptr, -0.5, double(bars) - 0.5, false);
    addVerticalLines(t, categories, values, false);
    hideLegend();
}

void Builder::buildPareto() {
    gatherCategorySeries();
    if (m_series.isEmpty())
        return;
    // The causes by size, largest first; their running share on the secondary axis.
    const Series& s = m_series[0];
    // Only positive values count as causes; gaps, zeros and negatives are left out of both the
    // order and the total.
    QList<qsizetype> order;
    double total = 0;
    for (qsizetype i = 0; i < s.points->size(); ++i)
        if (s.value(i) > 0) {
            order.append(i);
            total += s.value(i);
        }
    // A stable sort keeps causes of equal size in the order of the data.
    std::stable_sort(order.begin(), order.end(), [&s](qsizetype a, qsizetype b) { return s.value(a) > s.value(b); });
    QList<ChartPoint> sorted;
    sorted.reserve(order.size());
    QStringList labels;
    for (qsizetype i : order) {
        sorted.append((*s.points)[i]);
        labels.append(labelAt(i));
    }
    // From here on an index means a place in the sorted list. The labels were fetched by original
    // index in the loop above, so these members may be replaced only after it.
    m_labels = labels;
    m_pointLabels = nullptr;
    m_categories = nullptr;
    // This series points at the local sorted list, so it must not outlive this function.
    const Series bySize{s.name, s.attributes, &sorted, 0};
    const Thinning t = thinningFor(sorted.size(), ChartScene::kMaxBars);
    QList<double> values;
    QList<QColor> colors;
    QList<double> cumulative;
    double running = 0;
    for (qsizetype k = 0; k < t.display(); ++k) {
        double sum = 0;
        for (qsizetype i = t.first(k); i < t.last(k); ++i)
            sum += bySize.value(i);
        running += sum;
        // A merged bar shows its stretch's peak, yet the running share adds the whole sum, so the
        // line still ends at 100. Causes of 50, 30 and 20 give 50, 80 and 100.
        values.append(t.bucket == 1 ? sum : peakOf(bySize, t, k));
        // Past kMaxCycledBars the bars share colour index 0 instead of taking one each.
        colors.append(seriesColor(sorted[t.first(k)].attributes, t.display() <= kMaxCycledBars ? k : 0, 100));
        cumulative.append(total > 0 ? running / total * 100 : 0);
    }
    Range r;
    r.add(0);
    for (double v : values)
        r.add(v);
    QCategoryAxis* categories = categoryAxis(displayLabels(t));
    QAbstractAxis* primary = valueAxis(r, false, false);
    // The range stays empty: the cumulative shares are not added to it, and the axis is asked for
    // as a secondary one in percent.
    Range share;
    QAbstractAxis* secondary = valueAxis(share, true, true);
    m_chart->addAxis(categories, Qt::AlignBottom);
    m_chart->addAxis(primary, Qt::AlignLeft);
    m_chart->addAxis(secondary, Qt::AlignRight);
    styleXAxis(categories, false);
    styleYAxis(primary, {QStringLiteral("pyaxisname"), QStringLiteral("yaxisname")}, true);
    styleYAxis(secondary, {QStringLiteral("syaxisname")}, false);
    QAbstractBarSeries* bars = colouredBars(values, colors, categories, primary);
    // Values are written only for up to 30 bars, and a merged bar's label gives its peak, as the
    // bar does.
    if (t.display() <= 30 && m_a.flag(u"showvalues", true))
        for (qsizetype k = 0; k < values.size(); ++k)
            addValueLabel(bars, QPointF(double(k), values[k]), values[k], false, ChartValueLabels::Placement::Above);
    hideMarkers(bars);
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("Cumulative %"));
    for (qsizetype k = 0; k < cumulative.size(); ++k)
        line->append(double(k), cumulative[k]);
    attach(line, categories, secondary);
    const QColor lineColor = colorOr(m_a.text(u"linecolor"), 100, paletteColor(5));
    line->setPen(QPen(lineColor, std::max(0.5, m_a.number(u"linethickness", 2))));
    line->setPointsVisible(t.display() <= 60);
    // With no positive values there are no bars; counting at least one keeps the span at -0.5 to
    // 0.5 instead of letting it collapse.
    addTrendLines(categories, primary, nullptr, -0.5, double(std::max<qsizetype>(t.display(), 1)) - 0.5, false);
    styleLegend(false);
}

void Builder::buildMarimekko() {
    gatherCategorySeries();
    // Each category is a column as wide as its share of the whole, split by its data sets' shares.
    // The columns' parts share the chart's bound on bar items: with many data sets, neighbouring
    // categories make one column, as a long row's do (each part's edges are Qt points, laid out
    // on the window's thread at every size).
    const qsizetype sets = std::max<qsizetype>(m_series.size(), 1);
    // With more data sets than kMostBarItems the division gives zero, and the clamp keeps one
    // column.
    const Thinning t = thinningFor(m_pointCount, std::clamp<qsizetype>(kMostBarItems / sets, 1, ChartScene::kMaxBars));
    // Three tallies are filled together: totals by column, shown by data set and column, and grand
    // for everything. Negatives and gaps count as nothing.
    QList<double> totals(t.display(), 0);
    QList<QList<double>> shown(m_series.size());
    double grand = 0;
    for (qsizetype i = 0; i < m_series.size(); ++i)
        for (qsizetype k = 0; k < t.display(); ++k) {
            double sum = 0;
            for (qsizetype j = t.first(k); j < t.last(k); ++j)
                if (m_series[i].value(j) > 0)
                    sum += m_series[i].value(j);
            shown[i].append(sum);
            totals[k] += sum;
            grand += sum;
        }
    // Each label is centred in its column and cut to its width, so narrow columns do not collide.
    auto* categories = new QCategoryAxis;
    // A QCategoryAxis category is given by its upper end and begins where the one before it ended,
    // the first at the start value.
    categories->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    categories->setStartValue(0);
    categories->setRange(0, 100);
    QList<double> lefts;
    double x = 0;
    QSet<QString> used;
    for (qsizetype k = 0; k < t.display(); ++k) {
        // A left edge is stored even for a column of no width, so that k and k + 1 always bound
        // column k. Totals of 30, 0 and 10 give widths of 75, 0 and 25 and edges 0, 75, 75 and
        // 100.
        lefts.append(x);
        const double width = grand > 0 ? totals[k] / grand * 100 : 0;
        // The axis takes only unique labels and rising ends, so empty columns get no category and
        // repeated names pass through uniqueLabel. The unaltered label is kept in
        // m_categoryLabels.
        if (width > 0) {
            categories->append(uniqueLabel(labelAt(t.first(k)), used), x + width);
            m_categoryLabels.append(labelAt(t.first(k)));
        }
        x += width;
    }
    // Each column keeps its label: only their angle is fitted.
    m_categoryAxis = categories;
    m_labelsThinnable = false;
    // The closing edge is set to exactly 100, so rounding in the summed widths cannot leave a gap
    // at the right.
    lefts.append(100);
    QAbstractAxis* values = valueAxis(Range{}, false, true);
    m_chart->addAxis(categories, Qt::AlignBottom);
    m_chart->addAxis(values, Qt::AlignLeft);
    styleXAxis(categories, false);
    styleYAxis(values, {QStringLiteral("yaxisname")}, true);
    noBands(values);
    // Holds the height already filled in each column and carries it from one data set to the next.
    QList<double> base(t.display(), 0);
    for (qsizetype i = 0; i < m_series.size(); ++i) {
        QList<QPointF> upper;
        QList<QPointF> lower;
        for (qsizetype k = 0; k < t.display(); ++k) {
            // Skipping an empty column avoids dividing by zero and adds no points for it.
            if (totals[k] <= 0)
                continue;
            const double top = base[k] + shown[i][k] / totals[k] * 100;
            // Two points per column make flat steps instead of slopes. Where two data sets hold 1
            // and 3, the first fills 0 to 25 and the second 25 to 100.
            upper << QPointF(lefts[k], top) << QPointF(lefts[k + 1], top);
            lower << QPointF(lefts[k], base[k]) << QPointF(lefts[k + 1], base[k]);
            base[k] = top;
        }
        addArea(upper, lower, seriesColor(*m_series[i].attributes, m_series[i].index, 100), m_series[i].name,
                categories, values);
        // The cast relies on addArea having just put its area series last in the chart's list.
        static_cast<QAreaSeries*>(m_chart->series().constLast())->setPen(QPen(Qt::white, 1));
    }
    styleLegend(true);
}

} // namespace ChartScene::detail
