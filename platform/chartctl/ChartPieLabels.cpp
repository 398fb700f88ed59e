/*
 * Sets the texts of a pie's slices in two columns beside the pie and draws them with leader lines.
 * relayout() does all the measuring and leaves its results in m_placed and m_bounds; paint() and
 * boundingRect() only read those, so painting never looks at the pie or its slices. A layout runs
 * whenever the chart's plot area changes, while a new label or font moves nothing until relayout()
 * is called.
 */
#include "platform/chartctl/ChartPieLabels.h"

#include <QChart>
#include <QFontMetricsF>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kArm = 10;    ///< from the slice's edge to the bend of its leader line
constexpr double kColumn = 8;  ///< from the bend to the column of texts
constexpr double kEdge = 3;    ///< kept free at the chart's edges

} // namespace

ChartPieLabels::ChartPieLabels(QChart* chart, QPieSeries* pie) : QGraphicsObject(chart), m_chart(chart), m_pie(pie) {
    setZValue(10);
    connect(chart, &QChart::plotAreaChanged, this, [this] { relayout(); });
}

void ChartPieLabels::setLabelFont(const QFont& font, const QColor& color) {
    m_font = font;
    m_color = color;
}

void ChartPieLabels::relayout() {
    // Has to come before m_bounds changes: boundingRect() is derived from it, and the scene must
    // learn of the change while the old rectangle still holds.
    prepareGeometryChange();
    m_placed.clear();
    m_bounds = QRectF();
    const QRectF plot = mapRectFromParent(m_chart->plotArea());
    // m_pie turns null when the series is deleted, and a series taken off the chart fails the last
    // test; either way nothing stays placed.
    if (!m_pie || plot.isEmpty() || !m_chart->series().contains(m_pie)) {
        update();
        return;
    }
    const QFontMetricsF metrics(m_font);
    const double line = metrics.height();
    const QPointF centre(plot.left() + plot.width() * m_pie->horizontalPosition(),
                         plot.top() + plot.height() * m_pie->verticalPosition());
    const double radius = std::min(plot.width(), plot.height()) / 2 * m_pie->pieSize();
    // Each column must clear the slice that stands out furthest, exploded ones included.
    double outermost = radius;
    for (const Label& label : m_labels)
        if (label.slice && label.slice->isExploded())
            outermost = std::max(outermost, radius * (1 + label.slice->explodeDistanceFactor()));
    const QRectF room = mapRectFromParent(QRectF(QPointF(0, 0), m_chart->size())).adjusted(kEdge, kEdge, -kEdge, -kEdge);

    struct Wanted {
        qsizetype label;
        QPointF edge;  ///< on the slice's rim
        QPointF bend;  ///< out from the rim
        double y;      ///< the text's centre as near its slice as it can be
        double share;  ///< the slice's share of the pie, to leave out the smallest first
    };
    QList<Wanted> sides[2]; // right, left
    for (qsizetype i = 0; i < m_labels.size(); ++i) {
        const QPieSlice* slice = m_labels[i].slice;
        if (!slice || slice->series() != m_pie || m_labels[i].text.isEmpty())
            continue;
        // Slice angles are degrees clockwise from twelve o'clock and y grows downwards, hence sine
        // for x and minus cosine for y. A slice from 0 to 90 has its middle at 45 and points up
        // and to the right.
        const double middle = (slice->startAngle() + slice->angleSpan() / 2) * M_PI / 180;
        const QPointF direction(std::sin(middle), -std::cos(middle));
        const double rim = radius * (1 + (slice->isExploded() ? slice->explodeDistanceFactor() : 0));
        const QPointF edge = centre + direction * rim;
        const QPointF bend = centre + direction * (rim + kArm);
        sides[direction.x() >= 0 ? 0 : 1].append({i, edge, bend, bend.y(), slice->percentage()});
    }
    for (int side = 0; side < 2; ++side) {
        QList<Wanted>& wanted = sides[side];
        // As many as the side's height holds, the largest slices first.
        const qsizetype fits = std::max<qsizetype>(0, qsizetype(room.height() / line));
        if (wanted.size() > fits) {
            std::stable_sort(wanted.begin(), wanted.end(),
                             [](const Wanted& a, const Wanted& b) { return a.share > b.share; });
            wanted.resize(fits);
        }
        // Back in order of height after the sort by share, as the two passes below need.
        std::stable_sort(wanted.begin(), wanted.end(), [](const Wanted& a, const Wanted& b) { return a.y < b.y; });
        // Down from the top, each below the one before; then up from the bottom where the last
        // ran past it.
        QList<double> tops(wanted.size());
        double below = room.top();
        for (qsizetype k = 0; k < wanted.size(); ++k) {
            tops[k] = std::max(wanted[k].y - line / 2, below);
            below = tops[k] + line;
        }
        double above = room.bottom();
        for (qsizetype k = wanted.size() - 1; k >= 0; --k) {
            tops[k] = std::min(tops[k], above - line);
            above = tops[k];
        }
        // The inner edge of the texts: they start here on the right and end here on the left.
        const double column = side == 0 ? centre.x() + outermost + kArm + kColumn : centre.x() - outermost - kArm - kColumn;
        for (qsizetype k = 0; k < wanted.size(); ++k) {
            const Label& label = m_labels[wanted[k].label];
            const double space = side == 0 ? room.right() - column : column - room.left();
            if (space < line)
                continue;
            const QString shown = metrics.elidedText(label.text, Qt::ElideRight, space);
            const double width = metrics.horizontalAdvance(shown) + 1;
            const QRectF box = side == 0 ? QRectF(column, tops[k], width, line)
                                         : QRectF(column - width, tops[k], width, line);
            const QPointF end(side == 0 ? column - 2 : column + 2, box.center().y());
            m_placed.append({box, {wanted[k].edge, wanted[k].bend, end}, wanted[k].label, shown});
            m_bounds |= box;
            m_bounds |= QRectF(wanted[k].edge, end).normalized();
            // The bend can lie outside the rectangle from edge to end. It is given a size because
            // uniting with a null rectangle adds nothing.
            m_bounds |= QRectF(wanted[k].bend, wanted[k].bend + QPointF(1, 1));
        }
    }
    update();
}

QRectF ChartPieLabels::boundingRect() const {
    // The margin covers the width of the leader's pen.
    return m_bounds.adjusted(-1, -1, 1, 1);
}

void ChartPieLabels::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setFont(m_font);
    for (const Placed& p : m_placed) {
        QColor lineColor = m_color;
        lineColor.setAlphaF(0.6f);
        painter->setPen(QPen(lineColor, 1));
        painter->drawPolyline(p.leader.constData(), int(p.leader.size()));
        painter->setPen(m_color);
        painter->drawText(p.box, Qt::AlignLeft | Qt::AlignVCenter, p.shown);
    }
}
