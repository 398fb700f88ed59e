#include "platform/chartctl/ChartSceneBuilder.h"

#include <QAreaSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QHash>
#include <QHorizontalPercentBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPercentBarSeries>
#include <QSplineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace ChartScene::detail {

// ---- category charts -------------------------------------------------------------------------

void Builder::addLine(const Series& s, const Thinning& t, const QColor& color, bool spline, QAbstractAxis* x,
                      QAbstractAxis* y) {
    // Each run of numbers between gaps is a series of its own; the first carries the name and legend.
    QPen pen(color, std::max(0.5, s.attributes->number(u"linethickness", m_a.number(u"linethickness", 2))));
    if (s.attributes->flag(u"dashed", m_a.flag(u"linedashed", false)))
        pen.setStyle(Qt::DashLine);
    const bool anchors = m_a.flag(u"drawanchors", true) && t.display() <= 60;
    // Values are written only for short rows, which are never thinned.
    const bool values = m_a.flag(u"showvalues", true) && t.display() <= 30 && t.bucket == 1;
    const bool secondary = y && y->alignment() == Qt::AlignRight;
    QXYSeries* current = nullptr;
    QXYSeries* first = nullptr;
    const auto finish = [&] {
        if (!current)
            return;
        attach(current, x, y);
        current->setPen(pen);
        current->setColor(color);
        current->setPointsVisible(anchors);
        if (current != first)
            hideMarkers(current);
        current = nullptr;
    };
    for (qsizetype k = 0; k < t.display(); ++k) {
        // A stretch keeps its lowest and highest points, in their order.
        qsizetype lowAt = -1;
        qsizetype highAt = -1;
        for (qsizetype i = t.first(k); i < t.last(k); ++i) {
            const double v = s.value(i);
            if (std::isnan(v) || (m_kind.logarithmic && v <= 0))
                continue;
            if (lowAt < 0 || v < s.value(lowAt))
                lowAt = i;
            if (highAt < 0 || v > s.value(highAt))
                highAt = i;
        }
        if (lowAt < 0) {
            finish();
            continue;
        }
        if (!current) {
            current = spline ? new QSplineSeries : new QLineSeries;
            if (!first) {
                first = current;
                current->setName(htmlEscaped(s.name));
            } else {
                current->setObjectName(QStringLiteral("segment"));
            }
        }
        if (t.bucket == 1) {
            current->append(double(k), s.value(lowAt));
            const ChartPoint& p = (*s.points)[lowAt];
            if (auto c = parseColor(p.attributes.text(u"color"), p.attributes.number(u"alpha", 100)))
                current->setPointConfiguration(int(current->count() - 1), QXYSeries::PointConfiguration::Color, *c);
            if (values)
                addValueLabel(current, QPointF(double(k), s.value(lowAt)), s.value(lowAt), secondary,
                              ChartValueLabels::Placement::Above);
        } else {
            const qsizetype a = std::min(lowAt, highAt);
            const qsizetype b = std::max(lowAt, highAt);
            current->append(double(k) - 0.25, s.value(a));
            if (b != a)
                current->append(double(k) + 0.25, s.value(b));
        }
    }
    finish();
}

void Builder::addArea(const QList<QPointF>& upper, const QList<QPointF>& lower, const QColor& color,
                      const QString& name, QAbstractAxis* x, QAbstractAxis* y, bool spline) {
    // A spline area is filled under the curve itself: the points between are interpolated here.
    const auto smooth = [spline](const QList<QPointF>& points) {
        if (!spline || points.size() < 3)
            return points;
        QList<QPointF> out;
        out.reserve(points.size() * 8);
        for (qsizetype i = 0; i + 1 < points.size(); ++i) {
            const QPointF p0 = points[std::max<qsizetype>(0, i - 1)];
            const QPointF p1 = points[i];
            const QPointF p2 = points[i + 1];
            const QPointF p3 = points[std::min(points.size() - 1, i + 2)];
            for (int j = 0; j < 8; ++j) {
                const double t = j / 8.0;
                const double t2 = t * t;
                const double t3 = t2 * t;
                out.append(0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                                  (-p0 + 3 * p1 - 3 * p2 + p3) * t3));
            }
        }
        out.append(points.last());
        return out;
    };
    auto* up = new QLineSeries;
    up->append(smooth(upper));
    QLineSeries* down = nullptr;
    if (!lower.isEmpty()) {
        down = new QLineSeries;
        down->append(smooth(lower));
    }
    auto* area = new QAreaSeries(up, down);
    // An area series does not own its boundary lines.
    up->setParent(area);
    if (down)
        down->setParent(area);
    area->setName(htmlEscaped(name));
    attach(area, x, y);
    area->setColor(color);
    area->setBorderColor(color.darker(120));
    QPen pen = area->pen();
    pen.setWidthF(1);
    area->setPen(pen);
    area->setBrush(color);
}

QColor Builder::barColor(const Series& s, qsizetype k, bool cycle) const {
    const ChartPoint* p = k < s.points->size() ? &(*s.points)[k] : nullptr;
    if (!m_kind.multiSeries)
        return p ? seriesColor(p->attributes, cycle ? k : 0, 100) : paletteColor(cycle ? k : 0);
    const QColor own = seriesColor(*s.attributes, s.index, 100);
    if (!p || !p->attributes.contains(u"color"))
        return own;
    const double alpha = p->attributes.number(u"alpha", own.alphaF() * 100);
    return colorOr(p->attributes.text(u"color"), alpha, own);
}

void Builder::addBars(const QList<qsizetype>& bars, const QList<bool>& secondary, const QList<QList<double>>& shown,
                      const QList<QList<double>>& written, const Thinning& t, QCategoryAxis* categories,
                      QAbstractAxis* values, QAbstractAxis* values2) {
    // Qt Charts colours a bar set as a whole and puts every set of a stacked series into one stack.
    // So each bar gets a slot of its own along a finer hidden axis under the categories: a data set
    // (or in a stacked chart a stack: an axis' group of data sets) per slot, a free slot between
    // categories. A data set's bars are one set in its colour plus one set per other colour of its
    // points, each holding its bars and zeros elsewhere, so every bar shows its own colour.
    const bool horizontal = m_kind.plot == Plot::Bar;
    QList<qsizetype> slotOf;
    QList<qsizetype> slotKeys;
    for (qsizetype j = 0; j < bars.size(); ++j) {
        const qsizetype key = m_kind.stacked ? 2 * qsizetype(m_series[bars[j]].group) + secondary[j] : j;
        qsizetype slot = slotKeys.indexOf(key);
        if (slot < 0) {
            slot = slotKeys.size();
            slotKeys.append(key);
        }
        slotOf.append(slot);
    }
    const qsizetype slotCount = slotKeys.size();
    const qsizetype pitch = slotCount == 1 ? 1 : slotCount + 1;
    const qsizetype positions = t.display() * pitch;
    QAbstractAxis* along = categories;
    if (slotCount > 1) {
        // Category k's centre is k on the category axis and k * pitch + (slotCount - 1) / 2 here.
        auto* fine = new QValueAxis;
        fine->setRange(-1, double(positions) - 1);
        fine->setReverse(categories->isReverse());
        fine->setVisible(false);
        m_chart->addAxis(fine, categories->alignment());
        along = fine;
    }
    const auto makeSeries = [&]() -> QAbstractBarSeries* {
        if (horizontal)
            return m_kind.percent ? static_cast<QAbstractBarSeries*>(new QHorizontalPercentBarSeries)
                                  : new QHorizontalStackedBarSeries;
        return m_kind.percent ? static_cast<QAbstractBarSeries*>(new QPercentBarSeries) : new QStackedBarSeries;
    };
    const bool cycle = t.display() <= kMaxCycledBars;
    const bool showValues = m_a.flag(u"showvalues", true) && t.display() <= 30;
    // Running stack heights per position and sign, for the labels in the middle of their parts.
    QList<double> stackUp(m_kind.stacked && showValues ? positions : 0, 0);
    QList<double> stackDown(stackUp.size(), 0);
    for (int axisIndex = 0; axisIndex < 2; ++axisIndex) {
        QAbstractBarSeries* series = nullptr;
        QList<std::pair<QBarSet*, QColor>> coloured;
        for (qsizetype j = 0; j < bars.size(); ++j) {
            if (int(secondary[j]) != axisIndex)
                continue;
            if (!series)
                series = makeSeries();
            const Series& s = m_series[bars[j]];
            // The first set carries the data set's name and colour for the legend.
            QHash<QRgb, QBarSet*> byColour;
            const auto setFor = [&](const QColor& color, bool named) {
                QBarSet*& set = byColour[color.rgba()];
                if (!set) {
                    set = new QBarSet(named ? htmlEscaped(s.name) : QString());
                    QList<double> zeros(positions, 0);
                    set->append(zeros);
                    series->append(set);
                    coloured.append({set, color});
                }
                return set;
            };
            setFor(m_kind.multiSeries ? seriesColor(*s.attributes, s.index, 100) : barColor(s, 0, cycle), true);
            for (qsizetype k = 0; k < t.display(); ++k) {
                const double v = shown[bars[j]][k];
                if (std::isnan(v))
                    continue;
                const qsizetype at = k * pitch + (slotCount == 1 ? 0 : slotOf[j]);
                setFor(barColor(s, t.first(k), cycle), false)->replace(at, v);
                if (!showValues)
                    continue;
                using Placement = ChartValueLabels::Placement;
                const bool down = (v < 0) != m_kind.inverse;
                Placement placement = horizontal ? (down ? Placement::Left : Placement::Right)
                                                 : (down ? Placement::Below : Placement::Above);
                double end = v;
                if (m_kind.stacked) {
                    double& base = v < 0 ? stackDown[at] : stackUp[at];
                    end = base + v / 2;
                    base += v;
                    placement = Placement::Centre;
                }
                const QPointF point = horizontal ? QPointF(end, double(at)) : QPointF(double(at), end);
                addValueLabel(series, point, written[bars[j]][k], axisIndex == 1, placement);
            }
        }
        if (!series)
            continue;
        series->setBarWidth(slotCount == 1 ? 0.5 : 0.9);
        QAbstractAxis* y = axisIndex ? values2 : values;
        attach(series, horizontal ? y : along, horizontal ? along : y);
        const QList<QLegendMarker*> markers = m_chart->legend()->markers(series);
        for (qsizetype i = 0; i < coloured.size(); ++i) {
            coloured[i].first->setBrush(fillFor(coloured[i].second, !horizontal));
            coloured[i].first->setBorderColor(coloured[i].second.darker(130));
            // Only a data set's own set shows in the legend, and a single series shows none.
            if (i < markers.size() && (!m_kind.multiSeries || coloured[i].first->label().isEmpty()))
                markers[i]->setVisible(false);
        }
    }
}

void Builder::buildCategoryChart() {
    gatherCategorySeries();
    const bool horizontal = m_kind.plot == Plot::Bar;
    const auto renderOf = [this](const Series& s) -> Plot {
        if (m_kind.plot != Plot::Combination)
            return m_kind.plot == Plot::Bar ? Plot::Column : m_kind.plot;
        const QString as = s.attributes->text(u"renderas").trimmed().toLower();
        if (as == u"line")
            return Plot::Line;
        if (as == u"area")
            return Plot::Area;
        if (as == u"spline")
            return Plot::Spline;
        if (as.isEmpty() && m_kind.dualY && s.attributes->text(u"parentyaxis").trimmed().toLower().startsWith(u's'))
            return Plot::Line;
        return Plot::Column;
    };
    const auto onSecondary = [this](const Series& s) {
        return m_kind.dualY && s.attributes->text(u"parentyaxis").trimmed().toLower().startsWith(u's');
    };
    bool anyBars = false;
    for (const Series& s : m_series)
        anyBars = anyBars || renderOf(s) == Plot::Column;
    const Thinning t = thinningFor(m_pointCount, anyBars ? ChartScene::kMaxBars : ChartScene::kMaxLinePoints);

    // Display values per series (bars' peaks; stacked sums for the axis range).
    QList<QList<double>> shown(m_series.size());
    for (qsizetype i = 0; i < m_series.size(); ++i) {
        shown[i].reserve(t.display());
        for (qsizetype k = 0; k < t.display(); ++k)
            shown[i].append(t.bucket == 1 ? m_series[i].value(k) : peakOf(m_series[i], t, k));
    }
    if (m_kind.logarithmic)
        for (QList<double>& values : shown)
            for (double& v : values)
                if (v <= 0)
                    v = kNaN; // no place on a logarithmic axis: a gap
    const bool percent = m_kind.percent;
    // The values as the chart writes them, before a 100 % chart turns them into shares.
    const QList<QList<double>> written = shown;
    int groups = 1;
    for (const Series& s : m_series)
        groups = std::max(groups, s.group + 1);
    if (percent) {
        QList<double> total(groups);
        for (qsizetype k = 0; k < t.display(); ++k) {
            total.fill(0);
            for (qsizetype i = 0; i < m_series.size(); ++i)
                total[m_series[i].group] += std::isnan(shown[i][k]) ? 0 : std::fabs(shown[i][k]);
            for (qsizetype i = 0; i < m_series.size(); ++i) {
                const double all = total[m_series[i].group];
                double& v = shown[i][k];
                v = all > 0 && !std::isnan(v) ? std::fabs(v) / all * 100 : 0;
            }
        }
    }
    Range primary;
    Range secondary;
    const bool stackedAreas = m_kind.stacked && m_kind.plot == Plot::Area;
    // Each stack's sums per axis: index 2 * group + axis.
    QList<double> positive(2 * groups);
    QList<double> negative(2 * groups);
    for (qsizetype k = 0; k < t.display(); ++k) {
        positive.fill(0);
        negative.fill(0);
        for (qsizetype i = 0; i < m_series.size(); ++i) {
            const double v = shown[i][k];
            const int axis = onSecondary(m_series[i]) ? 1 : 0;
            Range& r = axis ? secondary : primary;
            const bool stacks = m_kind.stacked && (renderOf(m_series[i]) == Plot::Column || stackedAreas);
            const qsizetype at = 2 * qsizetype(m_series[i].group) + axis;
            if (stacks && !std::isnan(v))
                (v >= 0 ? positive[at] : negative[at]) += v;
            else
                r.add(v);
        }
        if (m_kind.stacked) {
            for (qsizetype at = 0; at < positive.size(); ++at) {
                if (at % 2 == 0) {
                    primary.add(positive[at]);
                    primary.add(negative[at]);
                } else if (positive[at] != 0 || negative[at] != 0) {
                    secondary.add(positive[at]);
                    secondary.add(negative[at]);
                }
            }
        }
    }
    for (const ChartTrendLine& line : m_doc.trendLines)
        if (!line.vertical) {
            const bool s = m_kind.dualY && line.attributes.text(u"parentyaxis").trimmed().toLower() == u"s";
            (s ? secondary : primary).add(line.start);
            (s ? secondary : primary).add(line.end);
        }

    // Axes: categories along x (along y for bars), values across.
    QCategoryAxis* categories = categoryAxis(displayLabels(t));
    QAbstractAxis* values = valueAxis(primary, false, percent);
    QAbstractAxis* values2 = nullptr;
    bool anySecondary = false;
    for (const Series& s : m_series)
        anySecondary = anySecondary || onSecondary(s);
    if (m_kind.dualY)
        values2 = valueAxis(anySecondary ? secondary : primary, true, false);
    const bool primaryLeft = m_a.flag(u"primaryaxisonleft", true);
    m_chart->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    m_chart->addAxis(values, horizontal ? Qt::AlignBottom : (primaryLeft ? Qt::AlignLeft : Qt::AlignRight));
    if (values2)
        m_chart->addAxis(values2, primaryLeft ? Qt::AlignRight : Qt::AlignLeft);
    if (horizontal)
        categories->setReverse(true); // the first category on top
    if (m_kind.inverse) {
        values->setReverse(true);
        if (values2)
            values2->setReverse(true);
    }
    // A single-axis chart may carry the primary axis' name of a dual-axis sample.
    const QString valueTitle = m_kind.dualY ? m_a.text(u"pyaxisname", m_a.text(u"yaxisname"))
                                            : m_a.text(u"yaxisname", m_a.text(u"pyaxisname"));
    styleXAxis(categories, false);
    styleYAxis(values, valueTitle, true);
    if (values2) {
        styleAxis(values2, QStringLiteral("YAXISNAME"), m_a.text(u"syaxisname"), QStringLiteral("YAXISVALUES"),
                  m_a.flag(u"showsecondarylimits", m_a.flag(u"showyaxisvalues", true)), false);
    }
    if (!horizontal)
        fitLabels(categories, [](double) { return 1.0; });

    QList<qsizetype> barSeries;
    QList<bool> barOnSecondary;
    for (qsizetype i = 0; i < m_series.size(); ++i)
        if (renderOf(m_series[i]) == Plot::Column) {
            barSeries.append(i);
            barOnSecondary.append(values2 && onSecondary(m_series[i]));
        }
    if (!barSeries.isEmpty())
        addBars(barSeries, barOnSecondary, shown, written, t, categories, values, values2);
    // Areas stack on the ones before them; lines are drawn last, above bars and areas.
    QList<QPointF> below;
    for (Plot pass : {Plot::Area, Plot::Line}) {
        for (qsizetype i = 0; i < m_series.size(); ++i) {
            const Series& s = m_series[i];
            const Plot render = renderOf(s);
            QAbstractAxis* y = onSecondary(s) ? values2 : values;
            const bool isArea = render == Plot::Area || render == Plot::SplineArea;
            if ((pass == Plot::Area) != isArea || render == Plot::Column)
                continue;
            const QColor color = seriesColor(*s.attributes, s.index, isArea ? 70 : 100);
            if (!isArea) {
                addLine(s, t, color, render == Plot::Spline, categories, y);
                continue;
            }
            if (m_kind.stacked) {
                QList<QPointF> upper;
                for (qsizetype k = 0; k < t.display(); ++k) {
                    const double base = below.isEmpty() ? 0 : below[k].y();
                    upper.append(QPointF(double(k), base + (std::isnan(shown[i][k]) ? 0 : shown[i][k])));
                }
                QList<QPointF> lower = below;
                if (lower.isEmpty())
                    for (qsizetype k = 0; k < t.display(); ++k)
                        lower.append(QPointF(double(k), 0));
                addArea(upper, lower, color, s.name, categories, y, render == Plot::SplineArea);
                below = upper;
                continue;
            }
            // An area stops at a gap and starts again after it; the first part carries the name.
            QList<QPointF> run;
            bool named = false;
            const auto flush = [&] {
                if (run.isEmpty())
                    return;
                QList<QPointF> base;
                for (const QPointF& p : run)
                    base.append(QPointF(p.x(), std::max(m_valueMin, std::min(0.0, m_valueMax))));
                addArea(run, base, color, s.name, categories, y, render == Plot::SplineArea);
                if (named) {
                    QAbstractSeries* last = m_chart->series().constLast();
                    last->setObjectName(QStringLiteral("segment"));
                    hideMarkers(last);
                }
                named = true;
                run.clear();
            };
            for (qsizetype k = 0; k < t.display(); ++k) {
                if (std::isnan(shown[i][k]))
                    flush();
                else
                    run.append(QPointF(double(k), shown[i][k]));
            }
            flush();
        }
    }
    addTrendLines(horizontal ? values : categories, horizontal ? categories : values, horizontal ? nullptr : values2,
                  -0.5, double(std::max<qsizetype>(t.display(), 1)) - 0.5, horizontal, t.bucket);
    addVerticalLines(t, categories, values, horizontal);
    styleLegend(m_kind.multiSeries);
}

} // namespace ChartScene::detail
