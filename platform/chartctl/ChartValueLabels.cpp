#include "platform/chartctl/ChartValueLabels.h"

#include <QChart>
#include <QFontMetricsF>
#include <QPainter>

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
        QRectF box(QPointF(), size);
        switch (label.placement) {
        case Placement::Above:
            box.moveCenter(p - QPointF(0, size.height() / 2 + 2));
            break;
        case Placement::Below:
            box.moveCenter(p + QPointF(0, size.height() / 2 + 2));
            break;
        case Placement::Right:
            box.moveCenter(p + QPointF(size.width() / 2 + 3, 0));
            break;
        case Placement::Left:
            box.moveCenter(p - QPointF(size.width() / 2 + 3, 0));
            break;
        case Placement::Centre:
            box.moveCenter(p);
            break;
        }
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
    painter->setPen(m_color);
    for (qsizetype i = 0; i < m_boxes.size() && i < m_labels.size(); ++i)
        if (!m_boxes[i].isEmpty())
            painter->drawText(m_boxes[i], Qt::AlignCenter, m_labels[i].text);
}
