#include "platform/chartctl/ChartSceneBuilder.h"
#include "platform/chartctl/ChartReduction.h"
#include "platform/vb/Stretches.h"

#include <QAreaSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QBarSeries>
#include <QHash>
#include <QHorizontalBarSeries>
#include <QHorizontalPercentBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMap>
#include <QPercentBarSeries>
#include <QSplineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QVariant>
#include <QXYSeries>

#include <algorithm>
#include <cmath>

namespace ChartScene::detail {

// ---- category charts -------------------------------------------------------------------------

namespace {

/// The values a thinned stacked chart draws for `stack` (data sets of one stack) at each display
/// place: those of one category of the place's stretch, so that each stack drawn is one the data
/// hold (each data set's own peak, stacked, would stand taller than any). Of the stretch, the
/// category whose stack reaches farthest from 0, above or below, the first of equal ones; both
/// sides of the stack drawn are that category's.
void showRealStacks(QList<QList<double>>& shown, const QList<Series>& rows, const QList<qsizetype>& stack,
                    const Thinning& t) {
    for (qsizetype k = 0; k < t.display(); ++k) {
        qsizetype chosen = t.first(k);
        double farthest = -1; // below any stack that has a value
        for (qsizetype j = t.first(k); j < t.last(k); ++j) {
            double up = 0;
            double down = 0;
            bool any = false;
            for (const qsizetype i : stack) {
                const double v = rows[i].value(j);
                if (std::isnan(v))
                    continue;
                any = true;
                (v >= 0 ? up : down) += v;
            }
            if (const double reach = any ? std::max(up, -down) : -1; reach > farthest) {
                farthest = reach;
                chosen = j;
            }
        }
        for (const qsizetype i : stack)
            shown[i][k] = rows[i].value(chosen);
    }
}

/// The shares a thinned 100 % chart draws for `stack` (data sets of one stack) at each display
/// place: for each data set the mean over the place's stretch of its share of each category (its
/// value's magnitude over the magnitudes of the stack's values there; a missing value has none),
/// every category weighing the same, as each is one stack as wide as any other when the categories
/// are drawn one by one. So each data set covers the part of the picture it covers unthinned; a
/// category with no value but 0 or missing is an empty stack there and empties its part here.
/// `means`: each data set's mean over the stretch of the values it has (NaN for none), which the
/// place writes for it.
void showMeanShares(QList<QList<double>>& shown, QList<QList<double>>& means, const QList<Series>& rows,
                    const QList<qsizetype>& stack, const Thinning& t) {
    const qsizetype n = stack.size();
    QList<double> values(n);
    QList<double> shares(n);
    QList<double> sums(n);
    QList<qsizetype> counts(n);
    for (const qsizetype i : stack) {
        shown[i].resize(t.display());
        means[i].resize(t.display());
    }
    for (qsizetype k = 0; k < t.display(); ++k) {
        shares.fill(0);
        sums.fill(0);
        counts.fill(0);
        for (qsizetype j = t.first(k); j < t.last(k); ++j) {
            // Magnitudes over the largest, so that their sum stays finite whatever the values.
            double largest = 0;
            for (qsizetype m = 0; m < n; ++m) {
                values[m] = rows[stack[m]].value(j);
                if (std::isnan(values[m]))
                    continue;
                sums[m] += values[m];
                ++counts[m];
                largest = std::max(largest, std::fabs(values[m]));
            }
            if (!(largest > 0))
                continue;
            double total = 0;
            for (qsizetype m = 0; m < n; ++m)
                total += std::isnan(values[m]) ? 0 : std::fabs(values[m]) / largest;
            for (qsizetype m = 0; m < n; ++m)
                if (!std::isnan(values[m]))
                    shares[m] += std::fabs(values[m]) / largest / total;
        }
        const double categories = double(t.last(k) - t.first(k));
        for (qsizetype m = 0; m < n; ++m) {
            shown[stack[m]][k] = shares[m] / categories * 100;
            means[stack[m]][k] = counts[m] > 0 ? sums[m] / double(counts[m]) : kNaN;
        }
    }
}

} // namespace

QList<bool> bridgedGaps(const QList<bool>& present, qsizetype mostRuns) {
    // Gaps inside the row by their length; the shortest are bridged until few enough runs remain.
    QList<qsizetype> gapsOfLength(present.size() + 1, 0);
    qsizetype runs = 0;
    qsizetype lastPresent = -1;
    for (qsizetype k = 0; k < present.size(); ++k) {
        if (!present[k])
            continue;
        if (lastPresent < 0 || lastPresent + 1 < k)
            ++runs;
        if (lastPresent >= 0 && lastPresent + 1 < k)
            ++gapsOfLength[k - lastPresent - 1];
        lastPresent = k;
    }
    qsizetype longest = 0;
    while (runs > mostRuns && longest < present.size())
        runs -= gapsOfLength[++longest];
    QList<bool> bridged(present.size(), false);
    if (longest == 0)
        return bridged;
    lastPresent = -1;
    for (qsizetype k = 0; k < present.size(); ++k) {
        if (!present[k])
            continue;
        if (lastPresent >= 0 && k - lastPresent - 1 <= longest)
            std::fill(bridged.begin() + lastPresent + 1, bridged.begin() + k, true);
        lastPresent = k;
    }
    return bridged;
}

RowShape Builder::lineShape(const Series& s, const Thinning& t, bool spline, qsizetype mostRuns,
                            double columnWidth) const {
    // Each run of numbers between gaps is a series of its own. Gaps too many for the plot to show
    // apart are bridged, so that the runs stay few.
    RowShape shape;
    shape.whole = columnWidth <= 0;
    // A longer row writes the values its points ask for themselves.
    const bool values = t.display() <= 30 && t.bucket == 1;
    QList<bool> present(t.count, false);
    for (qsizetype i = 0; i < t.count; ++i) {
        const double v = s.value(i);
        if (std::isnan(v) || (m_kind.logarithmic && v <= 0))
            continue;
        present[i] = true;
        if (!values && hasOwnValueText(s, i))
            shape.ownTexts.append(i);
    }
    const QList<bool> bridged = bridgedGaps(present, mostRuns);
    QList<QPointF> run;
    QList<qsizetype> runPoints; // the document's point of each in `run`
    const auto finish = [&] {
        if (run.isEmpty())
            return;
        // A row the plot shows whole is handed to Qt as it is; a longer one as what each pixel
        // column of it shows, a spline as the curve a spline series lays through all of it.
        RowShape::Piece piece;
        if (shape.whole) {
            piece.points = std::move(run);
            piece.docPoints = std::move(runPoints);
        } else {
            piece.points = spline ? ChartReduction::reducedSpline(run, -0.5, columnWidth)
                                  : ChartReduction::reduced(run, -0.5, columnWidth);
        }
        shape.pieces.append(std::move(piece));
        run.clear();
        runPoints.clear();
    };
    for (qsizetype i = 0; i < t.count; ++i) {
        if (!present[i]) {
            if (!bridged[i])
                finish();
            continue;
        }
        run.append(QPointF(t.place(i), s.value(i)));
        if (shape.whole)
            runPoints.append(i);
    }
    finish();
    return shape;
}

void Builder::addLine(const Series& s, const Thinning& t, const RowShape& shape, const QColor& color, bool spline,
                      QAbstractAxis* x, QAbstractAxis* y) {
    // The first run carries the name and the legend entry.
    QPen pen(color, std::max(0.5, s.attributes->number(u"linethickness", m_a.number(u"linethickness", 2))));
    if (s.attributes->flag(u"dashed", m_a.flag(u"linedashed", false)))
        pen = dashedPen(pen, s.attributes->number(u"linedashlen", m_a.number(u"linedashlen", 5)),
                        s.attributes->number(u"linedashgap", m_a.number(u"linedashgap", 4)));
    // Anchors and values only for short rows (values only for those never thinned); the chart's
    // choice is looked at only where it matters, so a longer row is not drawn again when it changes.
    // A longer row writes the values its points ask for themselves, each where it overlaps none
    // written before it.
    const bool anchors = t.display() <= 60 && s.attributes->flag(u"drawanchors", m_a.flag(u"drawanchors", true));
    const bool values = t.display() <= 30 && t.bucket == 1;
    const bool chartValues = values && chartShowsValues();
    const bool secondary = y && y->alignment() == Qt::AlignRight;
    QXYSeries* first = nullptr;
    for (const RowShape::Piece& piece : shape.pieces) {
        QXYSeries* current = shape.whole && spline ? static_cast<QXYSeries*>(new QSplineSeries) : new QLineSeries;
        current->append(piece.points);
        if (!first) {
            first = current;
            current->setName(htmlEscaped(s.name));
        } else {
            current->setObjectName(QStringLiteral("segment"));
        }
        for (qsizetype j = 0; j < piece.docPoints.size(); ++j) {
            const qsizetype i = piece.docPoints[j];
            const ChartPoint& p = (*s.points)[i];
            if (auto c = parseColor(p.attributes.text(u"color"), p.attributes.number(u"alpha", 100)))
                current->setPointConfiguration(int(j), QXYSeries::PointConfiguration::Color, *c);
            if (values)
                if (const auto text = valueTextAt(s, i, s.value(i), secondary, chartValues))
                    addValueText(current, piece.points[j], *text, ChartValueLabels::Placement::Above);
        }
        attach(current, x, y);
        current->setPen(pen);
        current->setColor(color);
        current->setPointsVisible(anchors);
        if (current != first)
            hideMarkers(current);
    }
    if (!first)
        return;
    for (const qsizetype i : shape.ownTexts)
        if (const auto text = valueTextAt(s, i, s.value(i), secondary, chartShowsValues()))
            addValueText(first, QPointF(t.place(i), s.value(i)), *text, ChartValueLabels::Placement::Above,
                         std::nullopt, true);
}

QList<QPointF> Builder::areaEdge(const QList<QPointF>& points, bool spline, double columnWidth) {
    // A spline area is filled under the curve itself: eight points along each span between two
    // neighbours, then thinned as a line is.
    if (spline)
        return ChartReduction::smoothEdge(points, 8, -0.5, columnWidth);
    return columnWidth > 0 ? ChartReduction::reduced(points, -0.5, columnWidth) : points;
}

void Builder::addArea(const QList<QPointF>& upper, const QList<QPointF>& lower, const QColor& color,
                      const QString& name, QAbstractAxis* x, QAbstractAxis* y) {
    auto* up = new QLineSeries;
    up->append(upper);
    QLineSeries* down = nullptr;
    if (!lower.isEmpty()) {
        down = new QLineSeries;
        down->append(lower);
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

BarPlaces Builder::barPlaces(const QList<qsizetype>& bars, const QList<bool>& secondary) const {
    // A stacked chart stacks each axis' group of data sets apart; otherwise each axis' bars share
    // one place, where Qt sets them side by side.
    BarPlaces places;
    QHash<qsizetype, qsizetype> placeByKey;
    for (qsizetype j = 0; j < bars.size(); ++j) {
        const qsizetype key = (m_kind.stacked ? 2 * qsizetype(m_series[bars[j]].group) : 0) + secondary[j];
        const auto found = placeByKey.constFind(key);
        const qsizetype place = found != placeByKey.cend() ? *found : placeByKey.size();
        placeByKey.insert(key, place);
        places.placeOf.append(place);
    }
    places.count = std::max<qsizetype>(placeByKey.size(), 1);
    return places;
}

void Builder::addBars(const QList<qsizetype>& bars, const QList<bool>& secondary, const QList<QList<double>>& shown,
                      const QList<QList<double>>& written, const Thinning& t, QCategoryAxis* categories,
                      QAbstractAxis* values, QAbstractAxis* values2) {
    // Each data set is one bar set with a value per place. Several places side by side in a
    // category (the stacks of a stacked chart, or the two axes' bars) each take a place along a
    // finer hidden axis under the categories, with a free place between categories; a set holds
    // zeros at the other places of its category. A data set whose bars do not all share its colour
    // is drawn by the chart's own bar item over its uncoloured set.
    const bool horizontal = m_kind.plot == Plot::Bar;
    const BarPlaces places = barPlaces(bars, secondary);
    const qsizetype pitch = places.pitch();
    const qsizetype positions = t.display() * pitch;
    QAbstractAxis* along = categories;
    if (places.count > 1) {
        // Category k's centre is k on the category axis and k * pitch + (places - 1) / 2 here.
        auto* fine = new QValueAxis;
        fine->setRange(-1, double(positions) - 1);
        fine->setReverse(categories->isReverse());
        fine->setVisible(false);
        m_chart->addAxis(fine, categories->alignment());
        along = fine;
    }
    // A lone set draws the same grouped or stacked; it stays a stack, as single-series bars are.
    // A thinned 100 % chart's stacks are mean shares, less than whole where their stretch holds
    // empty categories: Qt would stretch them to 100 %, so they stack as they stand.
    const bool percentSeries = m_kind.percent && t.bucket == 1;
    const auto makeSeries = [&](qsizetype setCount) -> QAbstractBarSeries* {
        if (!m_kind.stacked && setCount > 1)
            return horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries) : new QBarSeries;
        if (horizontal)
            return percentSeries ? static_cast<QAbstractBarSeries*>(new QHorizontalPercentBarSeries)
                                 : new QHorizontalStackedBarSeries;
        return percentSeries ? static_cast<QAbstractBarSeries*>(new QPercentBarSeries) : new QStackedBarSeries;
    };
    const bool cycle = t.display() <= kMaxCycledBars;
    // So many data sets that the chart's bar item would draw more than kMostBarItems bars are
    // drawn a run of neighbours to a bar: a side-by-side bar the peak of its run, a stack's part
    // the sum of its run's values of one sign (a positive and a negative part each).
    const qsizetype setsPerBar = std::max<qsizetype>(
        1, (bars.size() * t.display() * (m_kind.stacked ? 2 : 1) + kMostBarItems - 1) / kMostBarItems);
    // Every value on a short row; on a longer one those its points ask for themselves.
    const bool showValues = t.display() <= 30;
    const bool chartValues = showValues && chartShowsValues();
    for (int axisIndex = 0; axisIndex < 2; ++axisIndex) {
        QList<qsizetype> members; // places in `bars` of this axis' data sets
        for (qsizetype j = 0; j < bars.size(); ++j)
            if (int(secondary[j]) == axisIndex)
                members.append(j);
        if (members.isEmpty())
            continue;
        const qsizetype setCount = members.size();
        // Qt's cost for a bar series grows with the square of its sets (each set's items, legend
        // marker and signals are looked up among all): many sets are drawn by the chart's bar item
        // over an invisible series that places them, and named by the chart's legend directly.
        // So are sets whose Qt items (a value at each place of each set) would pass kMostBarItems.
        const bool allOwn = setCount > kMostQtBarSets || setCount * positions > kMostBarItems;
        QAbstractBarSeries* series = allOwn ? nullptr : makeSeries(setCount);
        QXYSeries* placer = nullptr;
        // Qt sets a grouped series' bars side by side within the bar width; a lone stack or bar is
        // half a category wide, and a group keeps a bar's width free between categories.
        const double width = places.count > 1                ? 0.9
                             : m_kind.stacked || setCount == 1 ? 0.5
                                                               : 0.9 * double(setCount) / double(setCount + 1);
        if (series)
            series->setBarWidth(width);
        QAbstractAxis* y = axisIndex ? values2 : values;
        const auto* log = qobject_cast<const QLogValueAxis*>(y);
        const double base = log ? log->min() : 0;
        // Running stack heights per place and sign, for the stacked parts drawn here and the labels.
        QList<double> stackUp(m_kind.stacked ? positions : 0, 0);
        QList<double> stackDown(stackUp.size(), 0);
        QList<bool> ownDrawn(setCount, false); // sets drawn by the bar item
        QList<QColor> setColors;
        for (qsizetype i = 0; i < setCount; ++i) {
            const qsizetype j = members[i];
            const Series& s = m_series[bars[j]];
            const QColor color =
                m_kind.multiSeries ? seriesColor(*s.attributes, s.index, 100) : barColor(s, 0, cycle);
            setColors.append(color);
            if (allOwn) {
                ownDrawn[i] = true;
                continue;
            }
            QList<double> row(positions, 0);
            const qsizetype place = places.count == 1 ? 0 : places.placeOf[j];
            for (qsizetype k = 0; k < t.display(); ++k) {
                const double v = shown[bars[j]][k];
                if (std::isnan(v))
                    continue;
                row[k * pitch + place] = v;
                ownDrawn[i] = ownDrawn[i] || barColor(s, t.first(k), cycle) != color;
            }
            auto* set = new QBarSet(htmlEscaped(s.name));
            set->append(row);
            series->append(set);
        }
        QAbstractSeries* placing = series;
        if (allOwn) {
            // Two invisible points at the plot's corners: the series only lends its axes.
            const auto rangeOf = [](const QAbstractAxis* axis) {
                if (const auto* linear = qobject_cast<const QValueAxis*>(axis))
                    return std::pair(linear->min(), linear->max());
                if (const auto* log = qobject_cast<const QLogValueAxis*>(axis))
                    return std::pair(log->min(), log->max());
                return std::pair(0.0, 1.0);
            };
            const auto [alongLo, alongHi] = rangeOf(along);
            const auto [valueLo, valueHi] = rangeOf(y);
            placer = new QLineSeries;
            placer->setObjectName(QStringLiteral("barplaces"));
            placer->append(horizontal ? QPointF(valueLo, alongLo) : QPointF(alongLo, valueLo));
            placer->append(horizontal ? QPointF(valueHi, alongHi) : QPointF(alongHi, valueHi));
            attach(placer, horizontal ? y : along, horizontal ? along : y);
            placer->setPen(Qt::NoPen);
            hideMarkers(placer);
            placing = placer;
            if (m_kind.multiSeries) {
                QStringList names;
                QVariantList brushes;
                names.reserve(setCount);
                brushes.reserve(setCount);
                for (qsizetype i = 0; i < setCount; ++i) {
                    names.append(m_series[bars[members[i]]].name);
                    brushes.append(QVariant::fromValue(fillFor(setColors[i], !horizontal)));
                }
                placer->setProperty(kEntryNames, names);
                placer->setProperty(kEntryBrushes, brushes);
            }
            if (!m_barItems)
                m_barItems = new ChartBarItems(m_chart);
        } else {
            attach(series, horizontal ? y : along, horizontal ? along : y);
        }
        const QList<QBarSet*> sets = series ? series->barSets() : QList<QBarSet*>();
        const QList<QLegendMarker*> markers = series ? m_chart->legend()->markers(series) : QList<QLegendMarker*>();
        for (qsizetype i = 0; i < sets.size(); ++i) {
            sets[i]->setBrush(fillFor(setColors[i], !horizontal));
            sets[i]->setBorderColor(setColors[i].darker(130));
            if (i < markers.size() && !m_kind.multiSeries)
                hideMarker(markers[i]); // a single series shows no legend
        }
        const double barPen = sets.isEmpty() ? 1 : sets.first()->pen().widthF();
        // A set's colour is looked up once, and bars of one colour share one brush and pen: a
        // chart of thousands of bars is built and recorded on the window's thread.
        const auto colorAt = [&](qsizetype i, qsizetype k) {
            const Series& s = m_series[bars[members[i]]];
            if (m_kind.multiSeries) {
                const ChartPoint* p = k < s.points->size() ? &(*s.points)[k] : nullptr;
                if (!p || !p->attributes.contains(u"color"))
                    return setColors[i];
            }
            return barColor(s, k, cycle);
        };
        std::optional<QColor> paintColor;
        QBrush paintBrush;
        QPen paintPen;
        const auto appendBar = [&](const QRectF& span, const QColor& color) {
            if (paintColor != color) {
                paintColor = color;
                paintBrush = fillFor(color, !horizontal);
                paintPen = QPen(color.darker(130), barPen);
            }
            m_barItems->append({span, base, horizontal, paintBrush, paintPen, placing});
        };
        if (allOwn && setsPerBar > 1) {
            // Runs of neighbouring sets of one place; their bars are far narrower than a value.
            qsizetype runStart = 0;
            while (runStart < setCount) {
                const qsizetype place = places.count == 1 ? 0 : places.placeOf[members[runStart]];
                qsizetype runEnd = runStart + 1;
                while (runEnd < setCount && runEnd - runStart < setsPerBar &&
                       (places.count == 1 ? 0 : places.placeOf[members[runEnd]]) == place)
                    ++runEnd;
                for (qsizetype k = 0; k < t.display(); ++k) {
                    const qsizetype at = k * pitch + place;
                    double left = double(at) - width / 2;
                    double right = double(at) + width / 2;
                    if (!m_kind.stacked) {
                        left = double(at) - width / 2 + double(runStart) / double(setCount) * width;
                        right = double(at) - width / 2 + double(runEnd) / double(setCount) * width;
                    }
                    // Per sign: the run's sum (stacked) or peak, and the set of its largest value.
                    double total[2] = {0, 0};
                    double largest[2] = {0, 0};
                    qsizetype largestAt[2] = {-1, -1};
                    for (qsizetype i = runStart; i < runEnd; ++i) {
                        const double v = shown[bars[members[i]]][k];
                        if (std::isnan(v))
                            continue;
                        const int sign = v < 0 ? 1 : 0;
                        total[sign] += v;
                        if (largestAt[sign] < 0 || std::fabs(v) > largest[sign]) {
                            largest[sign] = std::fabs(v);
                            largestAt[sign] = i;
                        }
                    }
                    if (!m_kind.stacked && largestAt[0] >= 0 && largestAt[1] >= 0)
                        largestAt[largest[0] >= largest[1] ? 1 : 0] = -1; // the peak of either sign
                    for (int sign = 0; sign < 2; ++sign) {
                        if (largestAt[sign] < 0)
                            continue;
                        const double v = m_kind.stacked ? total[sign] : sign ? -largest[1] : largest[0];
                        double from = base;
                        if (m_kind.stacked) {
                            double& below = sign ? stackDown[at] : stackUp[at];
                            from = below;
                            below += v;
                        }
                        const QRectF span = horizontal ? QRectF(QPointF(from, left), QPointF(from + v, right))
                                                       : QRectF(QPointF(left, from), QPointF(right, from + v));
                        appendBar(span, colorAt(largestAt[sign], t.first(k)));
                    }
                }
                runStart = runEnd;
            }
            continue;
        }
        for (qsizetype i = 0; i < setCount; ++i) {
            const qsizetype j = members[i];
            const Series& s = m_series[bars[j]];
            const bool drawnHere = ownDrawn[i];
            if (drawnHere && !allOwn) {
                // Qt keeps the set's place, stacking and legend marker; the bars are drawn here.
                if (i < markers.size())
                    markers[i]->setBrush(fillFor(setColors[i], !horizontal));
                sets[i]->setBrush(Qt::NoBrush);
                sets[i]->setPen(Qt::NoPen);
                if (!m_barItems)
                    m_barItems = new ChartBarItems(m_chart);
            }
            const qsizetype place = places.count == 1 ? 0 : places.placeOf[j];
            for (qsizetype k = 0; k < t.display(); ++k) {
                const double v = shown[bars[j]][k];
                if (std::isnan(v))
                    continue;
                const qsizetype at = k * pitch + place;
                // The bar as Qt lays it out: a grouped set's share of the bar width, or the whole
                // width of a stack from the parts below it.
                double from = base;
                double left = double(at) - width / 2;
                double right = double(at) + width / 2;
                if (m_kind.stacked) {
                    double& below = v < 0 ? stackDown[at] : stackUp[at];
                    from = below;
                    below += v;
                } else {
                    left = double(at) - width / 2 + double(i) / double(setCount) * width;
                    right = double(at) - width / 2 + double(i + 1) / double(setCount) * width;
                }
                const QRectF span = horizontal ? QRectF(QPointF(from, left), QPointF(from + v, right))
                                               : QRectF(QPointF(left, from), QPointF(right, from + v));
                if (drawnHere)
                    appendBar(span, colorAt(i, t.first(k)));
                if (!showValues && (t.bucket > 1 || !hasOwnValueText(s, t.first(k))))
                    continue;
                using Placement = ChartValueLabels::Placement;
                const bool down = (v < 0) != m_kind.inverse;
                Placement placement = horizontal ? (down ? Placement::Left : Placement::Right)
                                                 : (down ? Placement::Below : Placement::Above);
                double end = v;
                if (m_kind.stacked) {
                    end = from + v / 2;
                    placement = Placement::Centre;
                }
                const double middle = (left + right) / 2;
                const QPointF point = horizontal ? QPointF(end, middle) : QPointF(middle, end);
                const double value = written[bars[j]][k];
                // A bar of many points (a thinned row) writes the value it draws as the data set says.
                const std::optional<QString> text =
                    t.bucket == 1
                        ? valueTextAt(s, t.first(k), value, axisIndex == 1, showValues ? chartValues : chartShowsValues())
                    : s.attributes->flag(u"showvalues", chartValues)
                        ? std::optional<QString>((axisIndex == 1 ? m_secondaryFormat : m_format).format(value))
                        : std::nullopt;
                if (text)
                    addValueText(placing, point, *text, placement, span);
            }
        }
    }
}

double CategoryPlan::areaValue(const QList<Series>& rows, qsizetype i, qsizetype j, bool logarithmic) const {
    const double v = rows[i].value(j);
    if (std::isnan(v) || (logarithmic && v <= 0))
        return percent ? 0.0 : kNaN;
    if (!percent)
        return v;
    const double all = groupTotals[rows[i].group][j];
    return all > 0 ? std::fabs(v) / all * 100 : 0.0;
}

CategoryPlan Builder::planCategories() const {
    // Read on the data step's threads too: nothing here may detach a list another thread reads,
    // nor read the chart's attributes, whose look-ups are logged.
    const QList<Series>& rows = std::as_const(m_series);
    CategoryPlan plan;
    plan.percent = m_kind.percent;
    for (const Series& s : rows) {
        Plot render = Plot::Column;
        const bool secondary =
            m_kind.dualY && s.attributes->text(u"parentyaxis").trimmed().toLower().startsWith(u's');
        if (m_kind.plot != Plot::Combination) {
            render = m_kind.plot == Plot::Bar ? Plot::Column : m_kind.plot;
        } else {
            const QString as = s.attributes->text(u"renderas").trimmed().toLower();
            if (as == u"line")
                render = Plot::Line;
            else if (as == u"area")
                render = Plot::Area;
            else if (as == u"spline")
                render = Plot::Spline;
            else if (as.isEmpty() && secondary)
                render = Plot::Line;
        }
        plan.renders.append(render);
        plan.onSecondary.append(secondary);
        if (render == Plot::Column) {
            plan.barSeries.append(plan.renders.size() - 1);
            plan.barOnSecondary.append(secondary);
        }
    }
    // The categories are thinned by their own count alone: many data sets take less room each
    // within their category (addBars()), never another category's place. A stacked chart's are
    // thinned to the stacks its plot draws apart (several in a category where groups stand side by
    // side), so that no two share a pixel.
    qsizetype placesLimit = plan.barSeries.isEmpty() ? ChartScene::kMaxLinePoints : ChartScene::kMaxBars;
    if (m_kind.stacked && !plan.barSeries.isEmpty())
        placesLimit = std::max<qsizetype>(
            1, ChartScene::kMostStacks / barPlaces(plan.barSeries, plan.barOnSecondary).count);
    const Thinning t = plan.t = thinningFor(m_pointCount, placesLimit);

    // The data sets that stack: each axis' group of bars, or a stacked area chart's areas, keyed
    // 2 * group + axis.
    const bool stackedAreas = m_kind.stacked && m_kind.plot == Plot::Area;
    const auto stacks = [&](qsizetype i) {
        return m_kind.stacked && (plan.renders[i] == Plot::Column || stackedAreas);
    };
    const auto stackKey = [&](qsizetype i) { return 2 * qsizetype(rows[i].group) + (plan.onSecondary[i] ? 1 : 0); };

    const bool percent = plan.percent;
    // Display values per series: a bar's peak of its stretch, a stack's as one category draws it,
    // a 100 % stack's mean shares of its stretch.
    QList<QList<double>>& shown = plan.shown;
    shown.resize(rows.size());
    QMap<qsizetype, QList<qsizetype>> stacked; // a thinned chart's stacks, by key
    QList<bool> inShares(rows.size(), false);   // shown as shares already
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (t.bucket > 1 && stacks(i)) {
            stacked[stackKey(i)].append(i);
            shown[i].resize(t.display());
            inShares[i] = percent;
            continue;
        }
        shown[i].reserve(t.display());
        for (qsizetype k = 0; k < t.display(); ++k)
            shown[i].append(t.bucket == 1 ? rows[i].value(k) : peakOf(rows[i], t, k));
    }
    QList<QList<double>> means; // a thinned 100 % stack's values as written
    if (percent && !stacked.isEmpty())
        means.resize(rows.size());
    for (const QList<qsizetype>& stack : std::as_const(stacked)) {
        if (percent)
            showMeanShares(shown, means, rows, stack, t);
        else
            showRealStacks(shown, rows, stack, t);
    }
    if (m_kind.logarithmic)
        for (QList<double>& values : shown)
            for (double& v : values)
                if (v <= 0)
                    v = kNaN; // no place on a logarithmic axis: a gap
    // The values as the chart writes them, before a 100 % chart turns them into shares.
    plan.written = shown;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (inShares[i])
            plan.written[i] = std::move(means[i]);
    int groups = 1;
    for (const Series& s : rows)
        groups = std::max(groups, s.group + 1);
    if (percent) {
        QList<double> total(groups);
        for (qsizetype k = 0; k < t.display(); ++k) {
            total.fill(0);
            for (qsizetype i = 0; i < rows.size(); ++i)
                if (!inShares[i])
                    total[rows[i].group] += std::isnan(shown[i][k]) ? 0 : std::fabs(shown[i][k]);
            for (qsizetype i = 0; i < rows.size(); ++i) {
                if (inShares[i])
                    continue;
                const double all = total[rows[i].group];
                double& v = shown[i][k];
                v = all > 0 && !std::isnan(v) ? std::fabs(v) / all * 100 : 0;
            }
        }
    }
    Range& primary = plan.primary;
    Range& secondary = plan.secondary;
    // Each stack's sums per axis: index 2 * group + axis.
    QList<double> positive(2 * groups);
    QList<double> negative(2 * groups);
    for (qsizetype k = 0; k < t.display(); ++k) {
        positive.fill(0);
        negative.fill(0);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const double v = shown[i][k];
            Range& r = plan.onSecondary[i] ? secondary : primary;
            const qsizetype at = stackKey(i);
            if (stacks(i) && !std::isnan(v))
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
    // The value an area draws at point j of the document: a share of its group's total in a 100 %
    // chart, NaN for a gap.
    if (percent) {
        QList<QList<double>>& totals = plan.groupTotals;
        totals.resize(groups);
        for (QList<double>& group : totals)
            group.fill(0, t.count); // each its own, not one shared list
        for (qsizetype i = 0; i < rows.size(); ++i)
            for (qsizetype j = 0; j < t.count; ++j) {
                const double v = rows[i].value(j);
                if (!std::isnan(v) && !(m_kind.logarithmic && v <= 0))
                    totals[rows[i].group][j] += std::fabs(v);
            }
    }
    const auto areaValue = [&](qsizetype i, qsizetype j) { return plan.areaValue(rows, i, j, m_kind.logarithmic); };
    if (t.bucket > 1) {
        // A thinned row's values above are its stretches' peaks, yet its line or area draws every
        // point: the axes hold them all.
        QList<double> top;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const Plot render = plan.renders[i];
            if (render == Plot::Column)
                continue;
            Range& r = plan.onSecondary[i] ? secondary : primary;
            const bool area = render == Plot::Area || render == Plot::SplineArea;
            if (area && m_kind.stacked) {
                if (top.isEmpty())
                    top.fill(0, t.count);
                for (qsizetype j = 0; j < t.count; ++j) {
                    const double v = areaValue(i, j);
                    top[j] += std::isnan(v) ? 0 : v;
                    r.add(top[j]);
                }
                continue;
            }
            for (qsizetype j = 0; j < t.count; ++j) {
                const double v = area ? areaValue(i, j) : rows[i].value(j);
                if (!(m_kind.logarithmic && v <= 0))
                    r.add(v);
            }
        }
    }
    for (const ChartTrendLine& line : m_doc.trendLines)
        if (!line.vertical) {
            const bool s = m_kind.dualY && line.attributes.text(u"parentyaxis").trimmed().toLower() == u"s";
            (s ? secondary : primary).add(drawable(line.start));
            (s ? secondary : primary).add(drawable(line.end));
        }

    // Each run between gaps is a Qt series: the chart's lines and areas share a bound on them.
    qsizetype rowsWithRuns = 0;
    for (const Plot render : plan.renders)
        rowsWithRuns += render != Plot::Column;
    plan.mostRuns = std::max<qsizetype>(1, kMostRuns / std::max<qsizetype>(rowsWithRuns, 1));
    // Lines and areas draw every point of the document at its own place, thinned to the plot's
    // pixel columns; the rows share one bound on the points handed to Qt.
    // A line is drawn alike through the points a pixel column keeps; an area's fill covers a column
    // as its edge does, so its columns are a quarter pixel, where a dip beside a peak leaves no notch
    // wider than antialiasing shows.
    plan.lineWidth = columnWidth(t.count, double(t.display()), rowsWithRuns, kMostPlotWidth);
    plan.areaWidth = columnWidth(t.count, double(t.display()), rowsWithRuns, 4.0 * kMostPlotWidth);
    // Stacked areas of more points than the plot draws apart are drawn as their columns' means: a
    // band drawn through its points, thinner than a pixel where most of them are small, would
    // vanish between its neighbours, and one whose edges swing across a pixel would cover them.
    if (m_detail != Detail::EveryPoint && t.count > ChartScene::kMostStacks)
        plan.stackWidth = double(t.display()) / double(ChartScene::kMostStacks);
    shapeRows(plan, false);
    return plan;
}

RowShape Builder::areaShape(const CategoryPlan& plan, qsizetype i, bool spline) const {
    // An area stops at a gap and starts again after it.
    const QList<Series>& rows = std::as_const(m_series);
    const Thinning& t = plan.t;
    RowShape shape;
    QList<QPointF> run;
    const auto flush = [&] {
        if (run.isEmpty())
            return;
        QList<QPointF> base;
        base.reserve(run.size());
        for (const QPointF& p : std::as_const(run))
            base.append(QPointF(p.x(), plan.areaBase));
        shape.pieces.append({areaEdge(run, spline, plan.areaWidth), areaEdge(base, spline, plan.areaWidth), {}});
        run.clear();
    };
    QList<bool> present(t.count);
    for (qsizetype j = 0; j < t.count; ++j)
        present[j] = !std::isnan(plan.areaValue(rows, i, j, m_kind.logarithmic));
    const QList<bool> bridged = bridgedGaps(present, plan.mostRuns);
    for (qsizetype j = 0; j < t.count; ++j) {
        if (present[j])
            run.append(QPointF(t.place(j), plan.areaValue(rows, i, j, m_kind.logarithmic)));
        else if (!bridged[j])
            flush();
    }
    flush();
    return shape;
}

void Builder::shapeStack(CategoryPlan& plan, const QList<qsizetype>& stack) const {
    if (plan.stackWidth > 0) {
        shapeColumnMeans(plan, stack);
        return;
    }
    const QList<Series>& rows = std::as_const(m_series);
    const Thinning& t = plan.t;
    QList<double> stackTop(t.count, 0); // the stacked areas' running top at each point
    QList<QPointF> below;               // the last stacked area's edge as drawn
    for (const qsizetype i : stack) {
        const bool spline = plan.renders[i] == Plot::SplineArea;
        QList<QPointF> top;
        top.reserve(t.count);
        for (qsizetype j = 0; j < t.count; ++j) {
            const double v = plan.areaValue(rows, i, j, m_kind.logarithmic);
            stackTop[j] += std::isnan(v) ? 0 : v;
            top.append(QPointF(t.place(j), stackTop[j]));
        }
        // Each edge is thinned on its own, so the points handed to Qt stay within the chart's
        // bound however many areas stack.
        QList<QPointF> edge = areaEdge(top, spline, plan.areaWidth);
        if (below.isEmpty()) {
            QList<QPointF> zero;
            zero.reserve(t.count);
            for (qsizetype j = 0; j < t.count; ++j)
                zero.append(QPointF(t.place(j), 0));
            below = areaEdge(zero, spline, plan.areaWidth);
        }
        // The edge an area stands on is the one drawn for the area below it, point for point, so
        // two areas meet along one line wherever the columns cut.
        plan.shapes[i] = RowShape();
        plan.shapes[i].pieces.append({edge, below, {}});
        below = std::move(edge);
    }
}

void Builder::shapeColumnMeans(CategoryPlan& plan, const QList<qsizetype>& stack) const {
    // The edges of the first, the least, the greatest and the last value of a column, drawn through,
    // would give a data set that tops a few categories of the column most of its width; its mean
    // covers the part of the column that its points cover together.
    const QList<Series>& rows = std::as_const(m_series);
    const Thinning& t = plan.t;
    const qsizetype n = stack.size();
    // The columns, each a run of points [starts[c], starts[c + 1]).
    QList<qsizetype> starts;
    const auto columnOf = [&](qsizetype j) { return std::floor((t.place(j) + 0.5) / plan.stackWidth); };
    for (qsizetype j = 0; j < t.count; ++j)
        if (j == 0 || columnOf(j) != columnOf(j - 1))
            starts.append(j);
    starts.append(t.count);
    const qsizetype columns = starts.size() - 1;
    // Each column's running top, area by area, each area's points read in their order.
    QList<double> top(columns, 0);
    QList<QList<QPointF>> edges(n + 1); // the stack's base, then each area's top
    for (qsizetype m = 0; m <= n; ++m) {
        QList<QPointF>& edge = edges[m];
        edge.reserve(2 * columns);
        for (qsizetype c = 0; c < columns; ++c) {
            const qsizetype from = starts[c];
            const qsizetype to = starts[c + 1];
            if (m > 0) {
                double sum = 0;
                for (qsizetype j = from; j < to; ++j)
                    if (const double v = plan.areaValue(rows, stack[m - 1], j, m_kind.logarithmic); !std::isnan(v))
                        sum += v; // a gap stacks as 0
                top[c] += sum / double(to - from);
            }
            // The column's mean, level from its first point to its last.
            edge.append(QPointF(t.place(from), top[c]));
            if (to - from > 1)
                edge.append(QPointF(t.place(to - 1), top[c]));
        }
    }
    for (qsizetype m = 0; m < n; ++m) {
        plan.shapes[stack[m]] = RowShape();
        plan.shapes[stack[m]].pieces.append({edges[m + 1], edges[m], {}});
    }
}

void Builder::shapeRows(CategoryPlan& plan, bool unstackedAreasOnly) const {
    // Rows are shaped side by side, each into its own shape; a stack of areas in turn, each
    // standing on the one below it.
    QList<qsizetype> alone;
    QList<qsizetype> stack;
    qsizetype cells = 0;
    for (qsizetype i = 0; i < plan.renders.size(); ++i) {
        const Plot render = plan.renders[i];
        const bool isArea = render == Plot::Area || render == Plot::SplineArea;
        if (render == Plot::Column || (unstackedAreasOnly && (!isArea || m_kind.stacked)))
            continue;
        (isArea && m_kind.stacked ? stack : alone).append(i);
        cells += plan.t.count;
    }
    // Each thread writes shapes of its own rows: the list must not detach under them.
    plan.shapes.resize(plan.renders.size());
    plan.shapes.detach();
    const qsizetype jobs = alone.size() + (stack.isEmpty() ? 0 : 1);
    const std::size_t count = std::min<std::size_t>(
        Stretches::countFor(std::size_t(cells), kCellsEachStretch, kMostStretches), std::size_t(jobs));
    Stretches::run(count, [&](std::size_t stretch) {
        for (qsizetype job = qsizetype(stretch); job < jobs; job += qsizetype(count)) {
            if (!stack.isEmpty() && job == 0) {
                shapeStack(plan, stack);
                continue;
            }
            const qsizetype i = alone[job - (stack.isEmpty() ? 0 : 1)];
            const Plot render = plan.renders[i];
            if (render == Plot::Area || render == Plot::SplineArea)
                plan.shapes[i] = areaShape(plan, i, render == Plot::SplineArea);
            else
                plan.shapes[i] = lineShape(m_series[i], plan.t, render == Plot::Spline, plan.mostRuns, plan.lineWidth);
        }
    });
}

void Builder::buildCategoryChart(const CategoryPlan& planned) {
    const bool horizontal = m_kind.plot == Plot::Bar;
    const CategoryPlan* plan = &planned;
    const Thinning& t = plan->t;
    const bool percent = plan->percent;
    const Range& primary = plan->primary;
    const Range& secondary = plan->secondary;
    const auto onSecondary = [&](qsizetype i) { return plan->onSecondary[i]; };

    // Axes: categories along x (along y for bars), values across.
    QCategoryAxis* categories = categoryAxis(displayLabels(t));
    QAbstractAxis* values = valueAxis(primary, false, percent);
    QAbstractAxis* values2 = nullptr;
    bool anySecondary = false;
    for (const bool onRight : plan->onSecondary)
        anySecondary = anySecondary || onRight;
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
    const QStringList valueTitle = m_kind.dualY
                                       ? QStringList{QStringLiteral("pyaxisname"), QStringLiteral("yaxisname")}
                                       : QStringList{QStringLiteral("yaxisname"), QStringLiteral("pyaxisname")};
    styleXAxis(categories, false);
    styleYAxis(values, valueTitle, true);
    if (values2) {
        styleAxis(values2, QStringLiteral("YAXISNAME"), titleFrom(values2, {QStringLiteral("syaxisname")}),
                  QStringLiteral("YAXISVALUES"),
                  labelsFrom(values2, {QStringLiteral("showsecondarylimits"), QStringLiteral("showyaxisvalues")}),
                  false);
    }
    if (!horizontal)
        addVerticalDivLines(categories);

    if (!plan->barSeries.isEmpty())
        addBars(plan->barSeries, plan->barOnSecondary, plan->shown, plan->written, t, categories, values, values2);
    // The unstacked areas were shaped standing on 0: on an axis that does not reach it, they stand
    // on its nearest end.
    std::optional<CategoryPlan> rebased;
    if (const double base = std::max(m_valueMin, std::min(0.0, m_valueMax)); base != plan->areaBase) {
        rebased = *plan;
        rebased->areaBase = base;
        shapeRows(*rebased, true);
        plan = &*rebased;
    }

    // Areas stack on the ones before them; lines are drawn last, above bars and areas.
    for (Plot pass : {Plot::Area, Plot::Line}) {
        for (qsizetype i = 0; i < m_series.size(); ++i) {
            const Series& s = m_series[i];
            const Plot render = plan->renders[i];
            QAbstractAxis* y = onSecondary(i) ? values2 : values;
            const bool isArea = render == Plot::Area || render == Plot::SplineArea;
            if ((pass == Plot::Area) != isArea || render == Plot::Column)
                continue;
            const QColor color = seriesColor(*s.attributes, s.index, isArea ? 70 : 100);
            if (!isArea) {
                // A data set's own line colour, where it has one, is its line's.
                const QColor line = s.attributes->contains(u"linecolor")
                                        ? colorOr(s.attributes->text(u"linecolor"),
                                                  s.attributes->number(u"linealpha", color.alphaF() * 100), color)
                                        : color;
                addLine(s, t, plan->shapes[i], line, render == Plot::Spline, categories, y);
                continue;
            }
            // The first part of an area carries the name; those after a gap are its segments.
            bool named = false;
            for (const RowShape::Piece& piece : plan->shapes[i].pieces) {
                addArea(piece.points, piece.lower, color, s.name, categories, y);
                if (named) {
                    QAbstractSeries* last = m_chart->series().constLast();
                    last->setObjectName(QStringLiteral("segment"));
                    hideMarkers(last);
                }
                named = true;
            }
        }
    }
    addTrendLines(horizontal ? values : categories, horizontal ? categories : values, horizontal ? nullptr : values2,
                  -0.5, double(std::max<qsizetype>(t.display(), 1)) - 0.5, horizontal, t.bucket);
    addVerticalLines(t, categories, values, horizontal);
    styleLegend(m_kind.multiSeries);
}

} // namespace ChartScene::detail
