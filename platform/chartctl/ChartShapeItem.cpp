/*
 * Lays out and paints a stack of slices as a funnel or a pyramid, with a column of texts to its
 * right. The layout step turns the plot area, the slice values and the label font into one polygon
 * per slice and the left edge of the texts, and painting only draws these stored results. A change
 * of area or font therefore has to run the layout again.
 */
#include "platform/chartctl/ChartShapeItem.h"

#include <QChart>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

ChartShapeItem::ChartShapeItem(Shape shape, QList<Slice> slices, QChart* chart)
    : QGraphicsObject(chart), m_shape(shape), m_slices(std::move(slices)) {
    connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF& area) { layout(area); });
    // The signal reports only later changes, so the area the chart already has is laid out here.
    layout(chart->plotArea());
}

void ChartShapeItem::setLabelFont(const QFont& font, const QColor& color) {
    m_font = font;
    m_textColor = color;
    // The width of the texts decides how much room the shape gets, so a new font moves the
    // polygons too.
    layout(m_area);
}

QPolygonF ChartShapeItem::slicePolygon(qsizetype index) const {
    return index >= 0 && index < m_polygons.size() ? m_polygons[index] : QPolygonF();
}

QRectF ChartShapeItem::boundingRect() const {
    return m_area;
}

void ChartShapeItem::layout(const QRectF& area) {
    // Must come before m_area changes, since boundingRect returns it and the scene has to know the
    // old bounds.
    prepareGeometryChange();
    m_area = area;
    m_polygons.clear();
    double total = 0;
    for (const Slice& slice : m_slices)
        total += slice.value;
    // Leaves the polygons empty, so nothing is painted, and keeps the divisions by total and
    // height below from dividing by zero.
    if (total <= 0 || area.isEmpty())
        return;
    // The labels take the right part; the shape is centred in the rest.
    const QFontMetricsF metrics(m_font);
    double textWidth = 0;
    for (const Slice& slice : m_slices)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(slice.text));
    // The shape keeps at least 45% of the width, however long the texts: in an area 400 wide, a
    // text of 100 leaves it 288, a text of 300 leaves it 180.
    const double shapeWidth = std::max(area.width() * 0.45, area.width() - textWidth - 12);
    const double left = area.left();
    m_textLeft = left + shapeWidth + 6;
    const double centre = left + shapeWidth / 2;
    const double height = area.height();
    // Slices take height by value. The funnel narrows to a neck a fifth wide over its lower third;
    // the pyramid narrows to a point at the top.
    const auto halfWidthAt = [&](double y) {
        const double t = (y - area.top()) / height;
        if (m_shape == Shape::Pyramid)
            return shapeWidth / 2 * t;
        const double neck = shapeWidth / 10;
        // The factor 1.5 brings the slope to the neck exactly at two thirds. For a shape 200 wide
        // the half width is 100 at the top, 60 at one third and 20 from two thirds down.
        return t >= 2.0 / 3 ? neck : shapeWidth / 2 - (shapeWidth / 2 - neck) * t * 1.5;
    };
    double y = area.top();
    const double gap = m_slices.size() > 1 ? std::min(2.0, height / 100) : 0;
    for (const Slice& slice : m_slices) {
        const double h = height * slice.value / total;
        // The gap is cut out of the slices, half on each side of a boundary. With height 200,
        // values 1 and 3 and a gap of 2, the slices run from 0 to 49 and from 51 to 199.
        const double top = y + (y > area.top() ? gap / 2 : 0);
        const double bottom = y + h - gap / 2;
        QPolygonF polygon;
        polygon << QPointF(centre - halfWidthAt(top), top) << QPointF(centre + halfWidthAt(top), top);
        // A slice across the start of the neck needs two more corners there; straight sides from
        // top to bottom would cut off the bend.
        if (m_shape == Shape::Funnel && top < area.top() + height * 2 / 3 && bottom > area.top() + height * 2 / 3) {
            const double neckY = area.top() + height * 2 / 3;
            polygon << QPointF(centre + halfWidthAt(neckY), neckY) << QPointF(centre + halfWidthAt(bottom), bottom)
                    << QPointF(centre - halfWidthAt(bottom), bottom) << QPointF(centre - halfWidthAt(neckY), neckY);
        } else {
            polygon << QPointF(centre + halfWidthAt(bottom), bottom) << QPointF(centre - halfWidthAt(bottom), bottom);
        }
        m_polygons.append(polygon);
        // Advances by the full share, not to the shortened bottom, so gaps do not add up down the
        // stack.
        y += h;
    }
    update();
}

void ChartShapeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setFont(m_font);
    const QFontMetricsF metrics(m_font);
    // The polygons are either empty or one per slice in the same order, so i is valid for both
    // lists.
    for (qsizetype i = 0; i < m_polygons.size(); ++i) {
        const QPolygonF& polygon = m_polygons[i];
        painter->setPen(QPen(m_slices[i].color.darker(130), 1));
        painter->setBrush(m_slices[i].color);
        painter->drawPolygon(polygon);
        const QRectF box = polygon.boundingRect();
        if (box.height() < metrics.height() * 0.6)
            continue; // too thin to label without overlapping its neighbour
        painter->setPen(m_textColor);
        painter->drawText(QRectF(m_textLeft, box.top(), m_area.right() - m_textLeft, box.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, m_slices[i].text);
    }
}
