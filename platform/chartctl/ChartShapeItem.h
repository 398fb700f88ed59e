#pragma once
// The funnel and the pyramid, which Qt Charts has no series for: stacked slices drawn by the chart
// itself inside its plot area, each with its label and value beside it.

#include <QColor>
#include <QFont>
#include <QGraphicsObject>
#include <QList>
#include <QString>

class QChart;

class ChartShapeItem final : public QGraphicsObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChartShapeItem)

public:
    enum class Shape { Funnel, Pyramid };

    struct Slice {
        double value = 0; ///< positive; other values are left out by the builder
        QString text;     ///< "label, value" as the chart writes it
        QColor color;
    };

    /// A child of `chart` that follows its plot area.
    ChartShapeItem(Shape shape, QList<Slice> slices, QChart* chart);

    Shape kind() const { return m_shape; }
    const QList<Slice>& slices() const { return m_slices; }
    void setLabelFont(const QFont& font, const QColor& color);
    /// The rectangle of slice `index` in item coordinates, as last laid out.
    QPolygonF slicePolygon(qsizetype index) const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void layout(const QRectF& area);

    Shape m_shape;
    QList<Slice> m_slices;
    QList<QPolygonF> m_polygons;
    QRectF m_area;
    double m_textLeft = 0;
    QFont m_font;
    QColor m_textColor = QColor(0x55, 0x55, 0x55);
};
