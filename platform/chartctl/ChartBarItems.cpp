#include "platform/chartctl/ChartBarItems.h"

#include <QChart>
#include <QPainter>
#include <QVariantAnimation>

ChartBarItems::ChartBarItems(QChart* chart) : QGraphicsObject(chart), m_chart(chart) {
    // Above the series, below the value labels.
    setZValue(5);
    connect(chart, &QChart::plotAreaChanged, this, [this] { relayout(); });
}

void ChartBarItems::relayout() {
    prepareGeometryChange();
    m_boxes.clear();
    m_bounds = QRectF();
    const QRectF plot = mapRectFromParent(m_chart->plotArea());
    if (plot.isEmpty()) {
        m_boxes.fill(QRectF(), m_bars.size());
        update();
        return;
    }
    // The bars grow as Qt's own do, once the chart first has a plot to grow them in.
    if (!m_growth && (m_chart->animationOptions() & QChart::SeriesAnimations)) {
        m_growth = new QVariantAnimation(this);
        m_growth->setStartValue(0.0);
        m_growth->setEndValue(1.0);
        m_growth->setDuration(m_chart->animationDuration());
        m_growth->setEasingCurve(m_chart->animationEasingCurve());
        connect(m_growth, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_grown = value.toDouble();
            relayout();
        });
        m_grown = 0;
        m_growth->start();
    }
    const QList<QAbstractSeries*> held = m_chart->series();
    m_boxes.reserve(m_bars.size());
    for (const Bar& bar : m_bars) {
        if (!held.contains(bar.series)) {
            m_boxes.append(QRectF());
            continue;
        }
        const auto grown = [&](double value) { return bar.base + (value - bar.base) * m_grown; };
        QRectF span = bar.span;
        if (bar.horizontal)
            span = QRectF(QPointF(grown(span.left()), span.top()), QPointF(grown(span.right()), span.bottom()));
        else
            span = QRectF(QPointF(span.left(), grown(span.top())), QPointF(span.right(), grown(span.bottom())));
        const QRectF box =
            QRectF(mapFromParent(m_chart->mapToPosition(span.topLeft(), bar.series)),
                   mapFromParent(m_chart->mapToPosition(span.bottomRight(), bar.series)))
                .normalized()
                .intersected(plot);
        m_boxes.append(box);
        m_bounds |= box;
    }
    update();
}

QRectF ChartBarItems::boundingRect() const {
    // Room for the outline of the outermost bars.
    return m_bounds.adjusted(-1, -1, 1, 1);
}

void ChartBarItems::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {
    // Each bar has a brush and a pen of its own making: set only where they differ from the bar
    // before's. Thousands of bars are recorded for a still picture on the window's thread, where a
    // change of brush or pen costs more than the bar.
    const Bar* last = nullptr;
    for (qsizetype i = 0; i < m_boxes.size() && i < m_bars.size(); ++i) {
        if (m_boxes[i].isEmpty())
            continue;
        const Bar& bar = m_bars[i];
        if (!last || bar.brush != last->brush)
            painter->setBrush(bar.brush);
        if (!last || bar.pen != last->pen)
            painter->setPen(bar.pen);
        last = &bar;
        painter->drawRect(m_boxes[i]);
    }
}
