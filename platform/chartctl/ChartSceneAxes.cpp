#include "platform/chartctl/ChartSceneBuilder.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace ChartScene::detail {

// ---- axes ------------------------------------------------------------------------------------

QStringList Builder::displayLabels(const Thinning& t) const {
    QStringList labels;
    labels.reserve(t.display());
    for (qsizetype k = 0; k < t.display(); ++k)
        labels.append(labelAt(t.first(k)));
    return labels;
}

QCategoryAxis* Builder::categoryAxis(const QStringList& labels) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const qsizetype display = std::max<qsizetype>(labels.size(), 1);
    axis->setStartValue(-0.5);
    axis->setRange(-0.5, double(display) - 0.5);
    // Every label up to a dozen and a half; beyond that every n-th, at least the chart's own step.
    const qsizetype step =
        std::max<qsizetype>({1, boundedInt(m_a.number(u"labelstep", 1), 1, std::numeric_limits<int>::max()), (display + 17) / 18});
    QSet<QString> used;
    for (qsizetype k = 0; k < labels.size(); k += step)
        axis->append(uniqueLabel(labels[k], used), double(k));
    return axis;
}

QAbstractAxis* Builder::valueAxis(Range range, bool secondary, bool percent) {
    const auto fixed = [this](const char16_t* name) -> std::optional<double> {
        const double v = drawable(m_a.number(QStringView(name), kNaN));
        return std::isnan(v) ? std::nullopt : std::optional<double>(v);
    };
    std::optional<double> fixedMin = secondary ? fixed(u"syaxisminvalue") : fixed(u"pyaxisminvalue");
    std::optional<double> fixedMax = secondary ? fixed(u"syaxismaxvalue") : fixed(u"pyaxismaxvalue");
    if (!secondary) {
        fixedMin = fixedMin ? fixedMin : fixed(u"yaxisminvalue");
        fixedMax = fixedMax ? fixedMax : fixed(u"yaxismaxvalue");
    }
    const ChartNumberFormat& format = secondary ? m_secondaryFormat : m_format;
    if (m_kind.logarithmic && !percent) {
        auto* axis = new QLogValueAxis;
        const double base = std::max(2.0, m_a.number(u"logbase", 10));
        axis->setBase(base);
        // Qt's logarithmic axis and domain recurse without end on an infinite or zero end, so the
        // ends stay well inside the doubles.
        const auto inside = [](double v) { return std::clamp(v, 1 / kLargestValue, kLargestValue); };
        double lo = inside(fixedMin && *fixedMin > 0 ? *fixedMin : std::isnan(range.lo) || range.lo <= 0 ? 1 : range.lo);
        double hi = fixedMax && *fixedMax > lo               ? *fixedMax
                    : std::isnan(range.hi) || range.hi <= lo ? lo * base
                                                             : range.hi;
        hi = inside(hi);
        // Whole powers of the base, with room for the rounding of the logarithms, where they fit.
        const double roundLo = std::pow(base, std::floor(std::log(lo) / std::log(base) + 1e-9));
        const double roundHi = std::pow(base, std::ceil(std::log(hi) / std::log(base) - 1e-9));
        lo = roundLo >= 1 / kLargestValue ? roundLo : lo;
        hi = roundHi <= kLargestValue ? roundHi : hi;
        if (!(hi > lo))
            hi = lo < 1 ? 1 : kLargestValue;
        axis->setRange(lo, hi);
        // Qt writes a label at every power of the base: over more powers than the plot has room
        // for, the labels stand at every so many powers instead.
        const double powers = (std::log(hi) - std::log(lo)) / std::log(base);
        if (powers > kMostLogLabels) {
            const double wider = std::pow(base, std::ceil(powers / kMostLogLabels));
            if (std::isfinite(wider))
                axis->setBase(wider);
        }
        QString prefix = format.prefix;
        QString suffix = format.suffix;
        axis->setLabelFormat(prefix.replace(u'%', QStringLiteral("%%")) + QStringLiteral("%.0f") +
                             suffix.replace(u'%', QStringLiteral("%%")));
        m_valueMin = lo;
        m_valueMax = hi;
        return axis;
    }
    if (percent) {
        fixedMin = 0.0;
        fixedMax = 100.0;
    }
    const bool adaptive = m_a.flag(secondary ? u"setadaptivesymin" : u"setadaptiveymin", false);
    if (!adaptive && !std::isnan(range.lo)) {
        range.add(0);
    }
    // A spline swings past its highest point: room above it. A radar's short radius takes fewer lines.
    if ((m_kind.plot == Plot::Spline || m_kind.plot == Plot::SplineArea) && !std::isnan(range.hi))
        range.add(range.hi + (range.hi - range.lo) * 0.12);
    const int divLines = boundedInt(m_a.number(u"numdivlines", m_kind.plot == Plot::Radar ? 2 : 4), 0, 50);
    const Scale s = niceScale(range.lo, range.hi, divLines, fixedMin, fixedMax);
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // The first tick's label needs a range that ends on it.
    axis->setStartValue(s.min - s.step * 1e-6);
    QSet<QString> used;
    const int ticks = boundedInt(std::round((s.max - s.min) / s.step), 0, 100);
    for (int i = 0; i <= ticks && i <= 100; ++i) {
        const double v = i == ticks ? s.max : s.min + s.step * i;
        const double shown = std::fabs(v) < s.step * 1e-9 ? 0 : v;
        const QString text = percent ? QString::number(shown, 'g', 4) + u'%' : format.format(shown);
        axis->append(uniqueLabel(text, used), v);
    }
    axis->setRange(s.min, s.max);
    if (!secondary) {
        m_valueMin = s.min;
        m_valueMax = s.max;
    }
    return axis;
}

void Builder::styleAxis(QAbstractAxis* axis, const QString& titleObject, const QString& title,
                        const QString& labelObject, bool labelsVisible, bool grid) {
    axis->setTitleText(htmlEscaped(title.trimmed()));
    axis->setTitleVisible(!title.trimmed().isEmpty());
    axis->setTitleFont(objectFont(titleObject, true, true));
    axis->setTitleBrush(objectColor(titleObject, true));
    axis->setLabelsFont(objectFont(labelObject, false));
    axis->setLabelsColor(objectColor(labelObject, false));
    axis->setLabelsVisible(labelsVisible);
    axis->setLineVisible(false);
    axis->setTruncateLabels(true);
    axis->setGridLineVisible(grid);
    axis->setMinorGridLineVisible(false);
    if (grid) {
        QPen pen(colorOr(m_a.text(u"divlinecolor"), m_a.number(u"divlinealpha", 40), QColor(0x99, 0x99, 0x99)),
                 std::max(0.5, m_a.number(u"divlinethickness", 1)));
        if (m_a.flag(u"divlineisdashed", false)) {
            pen.setStyle(Qt::CustomDashLine);
            const double width = pen.widthF();
            pen.setDashPattern({std::max(1.0, m_a.number(u"divlinedashlen", 4)) / width,
                                std::max(1.0, m_a.number(u"divlinedashgap", 2)) / width});
        }
        axis->setGridLinePen(pen);
        const bool bands = m_a.flag(u"showalternatehgridcolor", true);
        axis->setShadesVisible(bands);
        if (bands) {
            axis->setShadesPen(Qt::NoPen);
            axis->setShadesBrush(colorOr(m_a.text(u"alternatehgridcolor"), m_a.number(u"alternatehgridalpha", 50),
                                         QColor(0xEE, 0xEE, 0xEE)));
        }
    }
}

void Builder::fitLabels(QCategoryAxis* axis, const std::function<double(double)>& share) {
    const QString display = m_a.text(u"labeldisplay").trimmed().toLower();
    if (display == u"rotate" || m_a.flag(u"rotatelabels", false)) {
        axis->setLabelsAngle(m_a.flag(u"slantlabels", false) ? -45 : -90);
        return;
    }
    if (!display.isEmpty() && display != u"auto")
        return;
    // The plot of the wizard's preview is about this wide; a label needs its width and a gap.
    constexpr double kPlotWidth = 240;
    const QFontMetricsF metrics(axis->labelsFont());
    const QStringList labels = axis->categoriesLabels();
    const double slot = labels.isEmpty() ? kPlotWidth : kPlotWidth / double(labels.size());
    for (const QString& label : labels)
        if (metrics.horizontalAdvance(label) + 8 > slot * share(axis->endValue(label))) {
            axis->setLabelsAngle(-45);
            return;
        }
}

int Builder::placeAlong(const QAbstractAxis* axis, double value) {
    double share = 0;
    if (const auto* log = qobject_cast<const QLogValueAxis*>(axis)) {
        if (value > 0)
            share = std::log(value / log->min()) / std::log(log->max() / log->min());
    } else if (const auto* linear = qobject_cast<const QValueAxis*>(axis)) {
        share = (value - linear->min()) / (linear->max() - linear->min());
    }
    // Places off the plot all count as one on either side.
    return int(std::round(std::clamp(std::isnan(share) ? 0.0 : share, -0.01, 1.01) * kAcrossPlaces)) + 2;
}

void Builder::attach(QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    m_chart->addSeries(series);
    if (x)
        series->attachAxis(x);
    if (y)
        series->attachAxis(y);
}

// ---- across the plot: value labels, texts, trend lines, zones, vertical lines ------------------

void Builder::addValueLabel(QAbstractSeries* series, const QPointF& at, double value, bool secondary,
                            ChartValueLabels::Placement placement) {
    if (std::isnan(value))
        return;
    if (!m_valueLabels) {
        m_valueLabels = new ChartValueLabels(m_chart);
        m_valueLabels->setObjectName(QStringLiteral("values"));
        m_valueLabels->setLabelFont(objectFont(QStringLiteral("DATAVALUES"), false),
                                    objectColor(QStringLiteral("DATAVALUES"), false));
    }
    m_valueLabels->append({at, shownText((secondary ? m_secondaryFormat : m_format).format(value)), placement, series});
}

QLineSeries* Builder::addStraightLine(const QPointF& from, const QPointF& to, const QPen& pen, const QString& role,
                                      QAbstractAxis* x, QAbstractAxis* y) {
    auto* line = new QLineSeries;
    line->setObjectName(role);
    line->append(from);
    line->append(to);
    attach(line, x, y);
    line->setPen(pen);
    hideMarkers(line);
    return line;
}

void Builder::addLabel(const QPointF& at, const QString& text, const QColor& color, QAbstractAxis* x,
                       QAbstractAxis* y) {
    if (text.trimmed().isEmpty())
        return;
    auto* label = new QScatterSeries;
    label->setObjectName(QStringLiteral("label"));
    label->append(at);
    attach(label, x, y);
    label->setMarkerSize(1);
    label->setColor(Qt::transparent);
    label->setBorderColor(Qt::transparent);
    // The text stands as the label's whole format: it names no point field.
    label->setPointLabelsFormat(shownText(text).replace(u'@', QStringLiteral("@\u200B")));
    label->setPointLabelsVisible(true);
    label->setPointLabelsClipping(false);
    label->setPointLabelsFont(objectFont(QStringLiteral("TRENDVALUES"), false));
    label->setPointLabelsColor(color);
    hideMarkers(label);
}

void Builder::addZone(const QRectF& area, const QColor& color, QAbstractAxis* x, QAbstractAxis* y) {
    auto* upper = new QLineSeries;
    upper->append(area.left(), area.bottom());
    upper->append(area.right(), area.bottom());
    auto* lower = new QLineSeries;
    lower->append(area.left(), area.top());
    lower->append(area.right(), area.top());
    auto* zone = new QAreaSeries(upper, lower);
    upper->setParent(zone);
    lower->setParent(zone);
    zone->setObjectName(QStringLiteral("trendzone"));
    attach(zone, x, y);
    QColor fill = color;
    fill.setAlphaF(std::min(fill.alphaF(), 0.4f));
    zone->setBrush(fill);
    zone->setPen(Qt::NoPen);
    hideMarkers(zone);
}

void Builder::addTrendLines(QAbstractAxis* x, QAbstractAxis* y, QAbstractAxis* secondaryY, double extentLo,
                            double extentHi, bool horizontalBars, qsizetype bucket) {
    // A line runs across the plot at a value; a vertical one stands at a place along the category
    // (or X) axis, counted in points, and runs across the primary values. Lines that fall on the
    // same place of the plot are drawn once (the first of them), and no more than the plot can
    // tell apart.
    QSet<quint64> places;
    for (const ChartTrendLine& line : m_doc.trendLines) {
        const double lineStart = drawable(line.start);
        const double lineEnd = drawable(line.end);
        if (std::isnan(lineStart) || std::isnan(lineEnd))
            continue;
        const ChartAttributes& a = line.attributes;
        const bool vertical = line.vertical;
        QAbstractAxis* valueAxis =
            !vertical && secondaryY && a.text(u"parentyaxis").trimmed().toLower() == u"s" ? secondaryY : y;
        QAbstractAxis* lineX = horizontalBars ? y : x;
        QAbstractAxis* lineY = horizontalBars ? x : valueAxis;
        const double start = vertical ? lineStart / double(bucket) : lineStart;
        const double end = vertical ? lineEnd / double(bucket) : lineEnd;
        const bool zone = a.flag(u"istrendzone", false);
        const QAbstractAxis* measured = vertical == horizontalBars ? lineY : lineX;
        const quint64 place = quint64(vertical) | quint64(valueAxis == secondaryY) << 1 | quint64(zone) << 2 |
                              quint64(placeAlong(measured, start)) << 3 | quint64(placeAlong(measured, end)) << 23;
        if (places.size() >= kMostAcrossLines || places.contains(place))
            continue;
        places.insert(place);
        const QColor color = colorOr(a.text(u"color"), a.number(u"alpha", 99), QColor(0x33, 0x33, 0x33));
        // (along the category axis, value) as a point of the plot's own x and y.
        const auto at = [horizontalBars](double along, double value) {
            return horizontalBars ? QPointF(value, along) : QPointF(along, value);
        };
        // Both ends of the line as (along, value).
        const QPointF from = vertical ? QPointF(start, m_valueMin) : QPointF(extentLo, start);
        const QPointF to = vertical ? QPointF(end, m_valueMax) : QPointF(extentHi, end);
        if (zone) {
            const double lo = std::min(start, end);
            const double hi = std::max(start, end);
            const QRectF span = vertical ? QRectF(QPointF(lo, m_valueMin), QPointF(hi, m_valueMax))
                                         : QRectF(QPointF(extentLo, lo), QPointF(extentHi, hi));
            addZone(horizontalBars ? QRectF(QPointF(span.top(), span.left()), QPointF(span.bottom(), span.right()))
                                   : span,
                    color, lineX, lineY);
        } else {
            QPen pen(color, std::max(0.5, a.number(u"thickness", 1)));
            if (a.flag(u"dashed", false)) {
                pen.setStyle(Qt::CustomDashLine);
                pen.setDashPattern({std::max(1.0, a.number(u"dashlen", 5)) / pen.widthF(),
                                    std::max(1.0, a.number(u"dashgap", 2)) / pen.widthF()});
            }
            addStraightLine(at(from.x(), from.y()), at(to.x(), to.y()), pen, QStringLiteral("trendline"), lineX, lineY);
        }
        const QColor textColor = colorOr(a.text(u"color"), 100, QColor(0x33, 0x33, 0x33));
        if (vertical) {
            // A place along the categories is no value to write: only its own text.
            addLabel(at(start, m_valueMax - (m_valueMax - m_valueMin) * 0.08), a.text(u"displayvalue"), textColor,
                     lineX, lineY);
            continue;
        }
        const bool right = a.flag(u"valueonright", false);
        const double along = right ? extentHi - (extentHi - extentLo) * 0.08 : extentLo + (extentHi - extentLo) * 0.08;
        const double value = right ? lineEnd : lineStart;
        QString text = a.text(u"displayvalue");
        if (text.isEmpty())
            text = m_format.format(lineStart);
        addLabel(at(along, value), text, textColor, lineX, lineY);
    }
}

void Builder::addVerticalLines(const Thinning& t, QAbstractAxis* x, QAbstractAxis* y, bool horizontalBars) {
    // As with trend lines: one line per place the plot can tell apart, the first one there.
    QSet<quint64> places;
    for (const ChartVerticalLine& line : m_doc.verticalLines) {
        if (line.afterIndex < 0 || line.afterIndex + 1 >= t.count)
            continue;
        const ChartAttributes& a = line.attributes;
        const double along = double(line.afterIndex / t.bucket) + 0.5;
        const quint64 place = placeAlong(x, along);
        if (places.size() >= kMostAcrossLines || places.contains(place))
            continue;
        places.insert(place);
        const QColor color = colorOr(a.text(u"color"), a.number(u"alpha", 80), QColor(0x33, 0x33, 0x33));
        QPen pen(color, std::max(0.5, a.number(u"thickness", 1)));
        if (a.flag(u"dashed", false))
            pen.setStyle(Qt::DashLine);
        const QPointF from = horizontalBars ? QPointF(m_valueMin, along) : QPointF(along, m_valueMin);
        const QPointF to = horizontalBars ? QPointF(m_valueMax, along) : QPointF(along, m_valueMax);
        addStraightLine(from, to, pen, QStringLiteral("vline"), horizontalBars ? y : x, horizontalBars ? x : y);
        const QPointF top = horizontalBars ? QPointF(m_valueMax - (m_valueMax - m_valueMin) * 0.08, along)
                                           : QPointF(along, m_valueMax - (m_valueMax - m_valueMin) * 0.08);
        addLabel(top, a.text(u"label"), colorOr(a.text(u"color"), 100, QColor(0x33, 0x33, 0x33)),
                 horizontalBars ? y : x, horizontalBars ? x : y);
    }
}

} // namespace ChartScene::detail
