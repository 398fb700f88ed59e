#include "platform/chartctl/ChartValueLabels.h"

#include <QChart>
#include <QFontMetricsF>
#include <QPainter>

namespace {

ChartValueLabels::Placement opposite(ChartValueLabels::Placement placement) {
    using P = ChartValueLabels::Placement;
    switch (placement) {
    case P::Above:
        return P::Below;
    case P::Below:
        return P::Above;
    case P::Right:
        return P::Left;
    case P::Left:
        return P::Right;
    case P::AboveRight:
        return P::AboveLeft;
    case P::AboveLeft:
        return P::AboveRight;
    case P::Centre:
        break;
    }
    return P::Centre;
}

QRectF placedBox(QPointF p, QSizeF size, ChartValueLabels::Placement placement) {
    using P = ChartValueLabels::Placement;
    QRectF box(QPointF(), size);
    switch (placement) {
    case P::Above:
        box.moveCenter(p - QPointF(0, size.height() / 2 + 2));
        break;
    case P::Below:
        box.moveCenter(p + QPointF(0, size.height() / 2 + 2));
        break;
    case P::Right:
        box.moveCenter(p + QPointF(size.width() / 2 + 3, 0));
        break;
    case P::Left:
        box.moveCenter(p - QPointF(size.width() / 2 + 3, 0));
        break;
    case P::Centre:
        box.moveCenter(p);
        break;
    case P::AboveRight:
        box.moveBottomLeft(p + QPointF(3, -1));
        break;
    case P::AboveLeft:
        box.moveBottomRight(p + QPointF(-3, -1));
        break;
    }
    return box;
}

} // namespace

ChartValueLabels::ChartValueLabels(QChart* chart) : QGraphicsObject(chart), m_chart(chart) {
    setZValue(10); // above the series
    connect(chart, &QChart::plotAreaChanged, this, [this] { relayout(); });
}

void ChartValueLabels::setLabelFont(const QFont& font, const QColor& color) {
    m_font = font;
    m_color = color;
    relayout();
}

void ChartValueLabels::relayout() {
    prepareGeometryChange();
    m_boxes.clear();
    m_bounds = QRectF();
    const QFontMetricsF metrics(m_font);
    const QList<QAbstractSeries*> held = m_chart->series();
    for (const Label& label : m_labels) {
        if (!held.contains(label.series) || m_chart->plotArea().isEmpty()) {
            m_boxes.append(QRectF());
            continue;
        }
        const QPointF p = mapFromParent(m_chart->mapToPosition(label.at, label.series));
        const QSizeF size(metrics.horizontalAdvance(label.text) + 2, metrics.height());
        // A text that would leave the plot area goes to the other side of its point: the highest
        // bar's value then sits inside the bar instead of over the chart's title.
        const QRectF plot = mapRectFromParent(m_chart->plotArea());
        QRectF box = placedBox(p, size, label.placement);
        if ((label.placement == Placement::Above && box.top() < plot.top()) ||
            (label.placement == Placement::Below && box.bottom() > plot.bottom()) ||
            (label.placement == Placement::Right && box.right() > plot.right()) ||
            (label.placement == Placement::Left && box.left() < plot.left()) ||
            (label.placement == Placement::AboveRight && box.right() > plot.right()) ||
            (label.placement == Placement::AboveLeft && box.left() < plot.left()))
            box = placedBox(p, size, opposite(label.placement));
        m_boxes.append(box);
        m_bounds |= box;
    }
    update();
}

QRectF ChartValueLabels::boundingRect() const {
    return m_bounds;
}

void ChartValueLabels::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {
    painter->setFont(m_font);
    for (qsizetype i = 0; i < m_boxes.size() && i < m_labels.size(); ++i)
        if (!m_boxes[i].isEmpty()) {
            painter->setPen(m_labels[i].color.isValid() ? m_labels[i].color : m_color);
            painter->drawText(m_boxes[i], Qt::AlignCenter, m_labels[i].text);
        }
}
