#pragma once
// The bars of a data set whose points carry colours of their own, drawn by the chart itself: a Qt
// Charts bar set has one colour, and a set per colour would cost Qt an item for every bar of every
// colour. The data set's own Qt set stays in place without colour, so its bars keep their place,
// their stacking and their legend marker; this item paints them over it, each in its colour, and
// grows them with the chart's series animation.

#include <QBrush>
#include <QGraphicsObject>
#include <QList>
#include <QPen>
#include <QRectF>

class QAbstractSeries;
class QChart;
class QVariantAnimation;

class ChartBarItems final : public QGraphicsObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChartBarItems)

public:
    struct Bar {
        /// The bar in the values of `series`' axes: x along its x axis, y along its y axis.
        QRectF span;
        /// The value a growing bar starts from (0, or a logarithmic axis' minimum).
        double base = 0;
        bool horizontal = false; ///< the values run along x
        QBrush brush;
        QPen pen;
        QAbstractSeries* series = nullptr; ///< whose axes place `span`
    };

    /// A child of `chart` that follows its plot area; bars of a series the chart does not hold are
    /// left out.
    explicit ChartBarItems(QChart* chart);

    void append(const Bar& bar) { m_bars.append(bar); }
    const QList<Bar>& bars() const { return m_bars; }
    /// Where each bar was drawn at the last layout, in item coordinates; empty when left out.
    const QList<QRectF>& boxes() const { return m_boxes; }
    /// Places every bar against the chart's current plot area.
    void relayout();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QChart* m_chart;
    QList<Bar> m_bars;
    QList<QRectF> m_boxes; ///< one per bar, in item coordinates, as last laid out
    QRectF m_bounds;
    double m_grown = 1; ///< how far the bars have grown, 0 to 1
    QVariantAnimation* m_growth = nullptr;
};
