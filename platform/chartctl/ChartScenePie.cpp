/*
 * Draws one data set as parts of a whole: as a Qt pie series, or as the chart's own funnel or
 * pyramid item. Both builders gather the series, read only the first, and merge neighbouring
 * points into stretches through a Thinning bounded by kMaxSlices. Stretches whose positive values
 * sum to nothing are skipped, and the rest get a colour and a text made of label and value. The
 * pie leaves its label column in m_pieLabels and keeps a legend; the shape carries its own labels
 * and hides the legend.
 */
#include "platform/chartctl/ChartSceneBuilder.h"
#include "platform/chartctl/ChartPieLabels.h"
#include "platform/chartctl/ChartShapeItem.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>

#include <algorithm>
#include <cmath>

namespace ChartScene::detail {

// ---- pies, funnels and pyramids -------------------------------------------------------------

void Builder::buildPie() {
    gatherCategorySeries();
    // The series joins the chart before the data is looked at, so a chart with no data still has a
    // pie series and a styled legend.
    auto* pie = new QPieSeries;
    m_chart->addSeries(pie);
    if (m_series.isEmpty()) {
        styleLegend(true);
        return;
    }
    const Series& s = m_series[0];
    const Thinning t = thinningFor(s.points->size(), ChartScene::kMaxSlices);
    const bool showLabels = m_a.flag(u"showlabels", true);
    const bool showValues = m_a.flag(u"showvalues", true);
    const bool percentValues = m_a.flag(u"showpercentvalues", false);
    // Adds up the same positive values the slices are made of, so the shares come to 100: points
    // 30, -5 and 10 give a total of 40 and slices of 75% and 25%. A NaN fails the comparison and
    // is left out too.
    double total = 0;
    for (qsizetype i = 0; i < s.points->size(); ++i)
        if (s.value(i) > 0)
            total += s.value(i);
    ChartPieLabels* labels = nullptr;
    for (qsizetype k = 0; k < t.display(); ++k) {
        double sum = 0; // a pie's stretch is the sum of its slices
        for (qsizetype i = t.first(k); i < t.last(k); ++i)
            if (s.value(i) > 0)
                sum += s.value(i);
        if (sum <= 0)
            continue; // gaps, zeros and negatives have no slice
        // The first point of a stretch lends the whole slice its colour and its issliced setting,
        // even where that point adds nothing to the sum.
        const ChartPoint& p = (*s.points)[t.first(k)];
        // A slice of many points is named by the categories it stands for.
        const QString label = partLabel(t, k, false);
        auto* slice = new QPieSlice(htmlEscaped(label), sum);
        pie->append(slice);
        // A slice of one point follows that point's own label and value settings.
        const bool own = t.last(k) - t.first(k) == 1;
        QStringList text;
        if (showLabels && !partLabel(t, k, true).isEmpty())
            text << label;
        // The total cannot be zero here, because this slice's positive sum is part of it.
        // Percentages take at most two decimals: 1 of 3 with four decimals set reads 33.33%.
        const QString written = percentValues
                                    ? QString::number(sum / total * 100, 'f', std::min(m_format.decimals, 2)) + u'%'
                                    : m_format.format(sum);
        // A merged slice obeys only the chart's showvalues. For a single point that setting is
        // just the default: its own showvalue overrides it, and its displayvalue replaces the
        // formatted number.
        if (!own) {
            if (showValues)
                text << written;
        } else if (p.attributes.flag(u"showvalue", showValues)) {
            text << (p.attributes.contains(u"displayvalue") ? p.attributes.text(u"displayvalue") : written);
        }
        // Empty parts go before joining, so a missing label or value leaves no stray comma.
        text.removeAll(QString());
        slice->setLabel(htmlEscaped(text.join(QStringLiteral(", "))));
        // Qt's labels stand at their slices' arms and print over one another: the chart's own
        // column of labels beside the pie draws them.
        slice->setLabelVisible(false);
        // The limit counts stretches, including those skipped for having no slice. The label
        // column is made at the first slice that needs it, so it stays null when no slice has
        // text.
        if (!text.isEmpty() && t.display() <= 24) {
            if (!labels) {
                labels = new ChartPieLabels(m_chart, pie);
                labels->setObjectName(QStringLiteral("slicelabels"));
                labels->setLabelFont(objectFont(QStringLiteral("DATALABELS"), false),
                                     objectColor(QStringLiteral("DATALABELS"), false));
            }
            labels->append({slice, shownText(text.join(QStringLiteral(", ")))});
        }
        // The slice's Qt label may hold the value as well, so the bare category is kept as a
        // property for the legend loop below.
        slice->setProperty("vurloCategory", label);
        // The colour index is the stretch's position, not the slice's, so a category that falls to
        // zero does not shift the colours after it.
        const QColor color = seriesColor(p.attributes, k, 100);
        slice->setColor(color);
        if (m_kind.threeD) {
            QRadialGradient shade(0.5, 0.5, 0.5);
            shade.setCoordinateMode(QGradient::ObjectMode);
            shade.setColorAt(0, color.lighter(120));
            shade.setColorAt(1, color.darker(140));
            slice->setBrush(shade);
        }
        slice->setBorderColor(m_kind.threeD ? color.darker(160) : Qt::white);
        if (p.attributes.flag(u"issliced", false))
            slice->setExploded(true);
    }
    pie->setPieSize(0.62);
    pie->setPieStartAngle(m_a.number(u"startingangle", 0));
    pie->setPieEndAngle(pie->pieStartAngle() + 360);
    // The hole scales with the pie size of 0.62: a radius of 50 gives 0.31, while 100 would give
    // 0.62 and is held at 0.5, which keeps a ring visible.
    if (m_kind.plot == Plot::Doughnut)
        pie->setHoleSize(std::clamp(m_a.number(u"doughnutradius", 50) / 100 * 0.62, 0.1, 0.5));
    // The legend names the categories; the slices keep their values.
    const QList<QLegendMarker*> markers = m_chart->legend()->markers(pie);
    // Markers and slices are matched by position, which holds because Qt keeps one marker per
    // slice in slice order.
    for (qsizetype i = 0; i < markers.size() && i < pie->slices().size(); ++i)
        markers[i]->setLabel(htmlEscaped(pie->slices()[i]->property("vurloCategory").toString()));
    styleLegend(true);
    if (labels)
        m_pieLabels = labels;
}

// Sums stretches as buildPie does, but hands over plain records of size, text and colour instead
// of Qt slices. With no series the item is still created, with an empty list.
void Builder::buildShape() {
    gatherCategorySeries();
    QList<ChartShapeItem::Slice> slices;
    if (!m_series.isEmpty()) {
        const Series& s = m_series[0];
        const Thinning t = thinningFor(s.points->size(), ChartScene::kMaxSlices);
        for (qsizetype k = 0; k < t.display(); ++k) {
            double sum = 0;
            for (qsizetype i = t.first(k); i < t.last(k); ++i)
                if (s.value(i) > 0)
                    sum += s.value(i);
            if (sum <= 0)
                continue;
            const ChartPoint& p = (*s.points)[t.first(k)];
            QStringList text;
            // A slice of many points is named by the categories it stands for.
            if (m_a.flag(u"showlabels", true))
                text << partLabel(t, k, true);
            const bool own = t.last(k) - t.first(k) == 1;
            // A single point's showvalue falls back to the chart's showvalues; a merged slice has
            // only the chart's setting to go by.
            if (own ? p.attributes.flag(u"showvalue", m_a.flag(u"showvalues", true)) : m_a.flag(u"showvalues", true))
                text << (own && p.attributes.contains(u"displayvalue") ? p.attributes.text(u"displayvalue")
                                                                     : m_format.format(sum));
            text.removeAll(QString());
            slices.append({sum, shownText(text.join(QStringLiteral(", "))), seriesColor(p.attributes, k, 100)});
        }
    }
    auto* item = new ChartShapeItem(
        m_kind.plot == Plot::Funnel ? ChartShapeItem::Shape::Funnel : ChartShapeItem::Shape::Pyramid, slices, m_chart);
    item->setObjectName(QStringLiteral("shape"));
    item->setLabelFont(objectFont(QStringLiteral("DATALABELS"), false),
                       objectColor(QStringLiteral("DATALABELS"), false));
    // Each slice names itself beside the shape.
    hideLegend();
}

} // namespace ChartScene::detail
