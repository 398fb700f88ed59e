#pragma once
// The values written at bars and line points, drawn by the chart itself: Qt Charts' own labels take
// one format for a whole series, without the chart's K/M scaling and separators. The texts of trend
// lines are drawn by a second one, inside the plot where Qt's point labels would run over the axis.

#include <QColor>
#include <QFont>
#include <QGraphicsObject>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

class QAbstractSeries;
class QChart;

class ChartValueLabels final : public QGraphicsObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChartValueLabels)

public:
    /// Where a text stands against its point; AboveRight starts at the point, AboveLeft ends there.
    enum class Placement { Above, Below, Right, Left, Centre, AboveRight, AboveLeft };

    struct Label {
        QPointF at;   ///< in the values of `series`' axes
        QString text; ///< as the chart writes the value
        Placement placement = Placement::Above;
        QAbstractSeries* series = nullptr; ///< whose axes place `at`
        QColor color;                      ///< the text's own colour; invalid: the item's
        /// The bar the value is written at, in the values of `series`' axes; none for a point. A
        /// bar's value yields as below: it may be wider than its bar, but not run over another.
        std::optional<QRectF> bar;
        bool horizontalBar = false; ///< the bar's values run along x: its thickness is its height
        /// Left out where it would overlap a label drawn before it (a point's own text on a row
        /// too long for every value).
        bool yields = false;
    };

    /// A child of `chart` that follows its plot area; labels of a series the chart does not hold
    /// are left out, and so is a bar's label that would overlap one drawn before it.
    explicit ChartValueLabels(QChart* chart);

    void append(const Label& label) { m_labels.append(label); }
    const QList<Label>& labels() const { return m_labels; }
    /// Where each label was drawn at the last layout, in item coordinates; empty when left out.
    const QList<QRectF>& boxes() const { return m_boxes; }
    void setLabelFont(const QFont& font, const QColor& color);
    /// Places every label against the chart's current plot area.
    void relayout();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QChart* m_chart;
    QList<Label> m_labels;
    QList<QRectF> m_boxes; ///< one per label, in item coordinates, as last laid out
    QList<double> m_widths; ///< each label's text width in the font, measured at its first layout
    QRectF m_bounds;
    QFont m_font;
    QColor m_color = QColor(0x55, 0x55, 0x55);
};
