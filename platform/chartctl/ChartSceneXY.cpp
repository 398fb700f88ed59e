/*
 * Fills the chart with scatter or bubble points between two value axes, or with filled webs on a
 * polar chart. Both paths gather the range of the values first, build and style the axes from it,
 * then attach the series to those axes and end with the legend. The order matters because
 * valueAxis leaves the bounds it chose in m_valueMin and m_valueMax, which later steps read.
 */
#include "platform/chartctl/ChartSceneBuilder.h"
#include "platform/chartctl/ChartReduction.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QPolarChart>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace ChartScene::detail {

// ---- XY and radar ---------------------------------------------------------------------------

void Builder::buildXY() {
    Range xs;
    Range ys;
    double zMax = 0;
    for (const ChartDataSeries& set : m_doc.dataSets)
        for (const ChartPlace& p : set.places) {
            const double x = drawable(p.x);
            const double y = drawable(p.y);
            // A point without a usable x or y is left out of the ranges here and out of the series
            // below.
            if (std::isnan(x) || std::isnan(y))
                continue;
            xs.add(x);
            ys.add(y);
            // A z that is NaN, zero or negative fails this comparison, so zMax stays 0 unless some
            // point has a positive size.
            if (drawable(p.z) > zMax)
                zMax = p.z;
        }
    // The ends of trend lines widen the axis they are measured on: x for a vertical line, y for
    // the others.
    for (const ChartTrendLine& line : m_doc.trendLines) {
        (line.vertical ? xs : ys).add(drawable(line.start));
        (line.vertical ? xs : ys).add(drawable(line.end));
    }
    QAbstractAxis* y = valueAxis(ys, false, false);
    // The call for the x axis below overwrites the shared bounds, so those of y are kept here and
    // put back after it.
    const double yMin = m_valueMin;
    const double yMax = m_valueMax;
    // Lines along the values stand at the X axis' labels: "numvdivlines" counts them where set.
    const std::optional<int> xLines =
        m_a.contains(u"numvdivlines") ? std::optional<int>(boundedInt(m_a.number(u"numvdivlines", 4), 0, 50))
                                      : std::nullopt;
    QAbstractAxis* x = valueAxis(xs, false, false, xLines);
    m_valueMin = yMin;
    m_valueMax = yMax;
    m_chart->addAxis(x, Qt::AlignBottom);
    m_chart->addAxis(y, Qt::AlignLeft);
    styleXAxis(x, false);
    styleDivLines(x, true);
    styleYAxis(y, {QStringLiteral("yaxisname")}, true);
    const bool bubble = m_kind.plot == Plot::Bubble;
    for (qsizetype i = 0; i < m_doc.dataSets.size(); ++i) {
        const ChartDataSeries& set = m_doc.dataSets[i];
        auto* series = new QScatterSeries;
        series->setName(htmlEscaped(set.attributes.flag(u"includeinlegend", true) ? set.seriesName : QString()));
        const Thinning t = thinningFor(set.points.size(), ChartScene::kMaxLinePoints);
        // Runs parallel to the points appended, not to k: a skipped point adds to neither, so
        // index k in the sizing loop below names the same point in both.
        QList<double> sizes;
        for (qsizetype k = 0; k < t.display(); ++k) {
            const ChartPlace p = set.xyzAt(t.first(k));
            const double x = drawable(p.x);
            const double y = drawable(p.y);
            if (std::isnan(x) || std::isnan(y))
                continue;
            series->append(x, y);
            const double z = drawable(p.z);
            // The square root makes a bubble's area, not its width, follow z: a quarter of zMax
            // gives 0.5, drawn 18 wide out of 36. A point without a positive z gets 0.3.
            sizes.append(bubble && zMax > 0 && z > 0 ? std::sqrt(z / zMax) : 0.3);
        }
        attach(series, x, y);
        const QColor color = seriesColor(set.attributes, i, bubble ? 70 : 100);
        series->setColor(color);
        series->setBorderColor(color.darker(130));
        series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        if (bubble) {
            series->setMarkerSize(36);
            for (qsizetype k = 0; k < sizes.size(); ++k)
                series->setPointConfiguration(int(k), QXYSeries::PointConfiguration::Size,
                                              std::max(4.0, sizes[k] * 36));
        } else {
            // The attribute is a radius and the marker size a diameter: the default 4 gives 8, and
            // the limits give 2 to 40.
            series->setMarkerSize(std::clamp(set.attributes.number(u"anchorradius", 4), 1.0, 20.0) * 2);
        }
    }
    // The cast relies on valueAxis returning a QValueAxis.
    const auto* xAxis = static_cast<QValueAxis*>(x);
    addTrendLines(x, y, nullptr, xAxis->min(), xAxis->max(), false);
    styleLegend(true);
}

void Builder::buildRadar() {
    gatherCategorySeries();
    // Requires that the chart was created as a QPolarChart; the cast does not check it.
    auto* polar = static_cast<QPolarChart*>(m_chart);
    const Thinning t = thinningFor(m_pointCount, ChartScene::kMaxLinePoints);
    Range r;
    for (const Series& s : m_series)
        for (qsizetype j = 0; j < t.count; ++j)
            r.add(s.value(j));
    auto* angular = new QCategoryAxis;
    angular->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Each label stands at the end value of its category. The first ends at 0, so the axis has to
    // start just below 0 for that category to have any extent.
    angular->setStartValue(-1e-6);
    const qsizetype display = std::max<qsizetype>(t.display(), 1);
    // The range is one full turn: with 5 places, 5 falls on the same angle as 0. The minimum of 1
    // keeps the range from being empty without points.
    angular->setRange(0, double(display));
    QSet<QString> used;
    // Rounds up so that at most 12 labels are written: 12 places give step 1, 13 give step 2 and 7
    // labels.
    const qsizetype step = std::max<qsizetype>(1, (display + 11) / 12);
    for (qsizetype k = 0; k < t.display(); k += step)
        angular->append(uniqueLabel(labelAt(t.first(k)), used), double(k));
    QAbstractAxis* radial = valueAxis(r, false, false);
    polar->addAxis(angular, QPolarChart::PolarOrientationAngular);
    polar->addAxis(radial, QPolarChart::PolarOrientationRadial);
    styleAxis(angular, QStringLiteral("XAXISNAME"), QString(), QStringLiteral("DATALABELS"),
              labelsFrom(angular, {QStringLiteral("showlabels")}), false);
    angular->setGridLineVisible(true);
    angular->setGridLinePen(QPen(QColor(0xCC, 0xCC, 0xCC), 1));
    styleYAxis(radial, {}, true);
    noBands(radial);
    // Each point at its own place around the web, thinned as a line is to the pixels along the
    // web's rim (a circle about as wide as the plot is high); a gap sits at the centre.
    const double rim = double(kMostPlotWidth) * 3;
    const double width = columnWidth(t.count, double(display), qsizetype(m_series.size()), rim);
    for (const Series& s : m_series) {
        QList<QPointF> points;
        points.reserve(t.count + 1);
        for (qsizetype j = 0; j < t.count; ++j) {
            const double v = s.value(j);
            // Points inside a bucket keep fractional places: with a bucket of 4, point 6 stands at
            // 1.5. The value for a gap comes from the radial axis, so that axis must be built
            // before this loop.
            points.append(QPointF(double(j) / double(t.bucket), std::isnan(v) ? m_valueMin : v));
        }
        // Reduction comes before the closing point is added, so the web still ends exactly on its
        // first value.
        if (width > 0)
            points = ChartReduction::reduced(points, 0, width);
        if (!points.isEmpty())
            points.append(QPointF(double(display), points.first().y())); // closes the web
        auto* upper = new QLineSeries;
        upper->append(points);
        auto* area = new QAreaSeries(upper);
        // Makes the area own its outline, so both are deleted together.
        upper->setParent(area);
        area->setName(htmlEscaped(s.name));
        attach(area, angular, radial);
        QColor color = seriesColor(*s.attributes, s.index, 50);
        area->setBrush(color);
        QColor border = color;
        border.setAlphaF(1);
        area->setPen(QPen(border, 2));
    }
    styleLegend(true);
}

} // namespace ChartScene::detail
