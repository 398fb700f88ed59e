#include "platform/chartctl/ChartValueLabels.h"

#include <QChart>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>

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
    m_widths.clear();
    relayout();
}

void ChartValueLabels::relayout() {
    prepareGeometryChange();
    m_boxes.clear();
    m_bounds = QRectF();
    const QFontMetricsF metrics(m_font);
    const QList<QAbstractSeries*> held = m_chart->series();
    const QRectF plot = mapRectFromParent(m_chart->plotArea());
    // Texts are measured once, and a yielding one only when a text of a single character would
    // find room at its point: thousands of values a pixel apart measure few.
    m_widths.resize(m_labels.size(), -1);
    const double leastWidth = metrics.horizontalAdvance(QStringLiteral("0")) + 2;
    // The boxes drawn so far by cells of the plot, for labels that yield to those before them.
    constexpr double kCell = 32;
    QHash<quint64, QList<qsizetype>> drawnIn;
    const auto yields = [](const Label& label) { return label.yields || label.bar.has_value(); };
    bool anyYields = false;
    for (const Label& label : m_labels)
        anyYields = anyYields || yields(label);
    const auto cellsOf = [&](const QRectF& box, auto&& visit) {
        // A box far off the plot (a value past a fixed end) counts in the cells at its edge.
        const auto cell = [&](double v, double origin) {
            return qint64(std::clamp(std::floor((v - origin) / kCell), -1e6, 1e6));
        };
        for (qint64 cx = cell(box.left(), plot.left()); cx <= cell(box.right(), plot.left()); ++cx)
            for (qint64 cy = cell(box.top(), plot.top()); cy <= cell(box.bottom(), plot.top()); ++cy)
                if (!visit(quint64(quint32(cx)) << 32 | quint32(cy)))
                    return false;
        return true;
    };
    for (qsizetype i = 0; i < m_labels.size(); ++i) {
        const Label& label = m_labels[i];
        m_boxes.append(QRectF());
        if (!held.contains(label.series) || m_chart->plotArea().isEmpty())
            continue;
        const QPointF p = mapFromParent(m_chart->mapToPosition(label.at, label.series));
        // A text that would leave the plot area goes to the other side of its point: the highest
        // bar's value then sits inside the bar instead of over the chart's title.
        const auto placed = [&](double width) {
            const QSizeF size(width, metrics.height());
            const QRectF box = placedBox(p, size, label.placement);
            if ((label.placement == Placement::Above && box.top() < plot.top()) ||
                (label.placement == Placement::Below && box.bottom() > plot.bottom()) ||
                (label.placement == Placement::Right && box.right() > plot.right()) ||
                (label.placement == Placement::Left && box.left() < plot.left()) ||
                (label.placement == Placement::AboveRight && box.right() > plot.right()) ||
                (label.placement == Placement::AboveLeft && box.left() < plot.left()))
                return placedBox(p, size, opposite(label.placement));
            return box;
        };
        const auto free = [&](const QRectF& box) {
            return cellsOf(box, [&](quint64 key) {
                for (qsizetype before : drawnIn.value(key))
                    if (m_boxes[before].intersects(box))
                        return false;
                return true;
            });
        };
        // Above, below or on its point, a wider text covers the narrowest one's box.
        const bool centred = label.placement == Placement::Above || label.placement == Placement::Below ||
                             label.placement == Placement::Centre;
        if (yields(label) && m_widths[i] < 0 && centred && !free(placed(leastWidth)))
            continue;
        if (m_widths[i] < 0)
            m_widths[i] = metrics.horizontalAdvance(label.text) + 2;
        const QRectF box = placed(m_widths[i]);
        if (yields(label) && !free(box))
            continue;
        m_boxes.last() = box;
        m_bounds |= box;
        if (anyYields)
            cellsOf(box, [&](quint64 key) {
                drawnIn[key].append(i);
                return true;
            });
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
