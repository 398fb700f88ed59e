#pragma once
// The texts of a pie's slices, drawn by the chart itself outside the pie with a leader line to
// their slice: Qt Charts sets each slice's label at the end of its own arm, so the labels of small
// neighbouring slices print over one another. Here the labels stand in a column on either side of
// the pie, each as near its slice's height as the labels above and below it let it, none over
// another; a label that the side's height cannot hold is left out.

#include <QColor>
#include <QFont>
#include <QGraphicsObject>
#include <QLineF>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

class QChart;
class QPieSeries;
class QPieSlice;

class ChartPieLabels final : public QGraphicsObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChartPieLabels)

public:
    struct Label {
        QPieSlice* slice = nullptr;
        QString text; ///< plain text
    };

    /// What a layout placed, in the chart's coordinates.
    struct Placed {
        QRectF box;
        QList<QPointF> leader; ///< from the slice's edge to the text
        qsizetype label = -1;  ///< the index of its label
        QString shown;         ///< its text as drawn, cut where the side is narrow
    };

    /// A child of `chart` that follows the plot area of `pie`.
    ChartPieLabels(QChart* chart, QPieSeries* pie);

    void append(const Label& label) { m_labels.append(label); }
    const QList<Label>& labels() const { return m_labels; }
    void setLabelFont(const QFont& font, const QColor& color);
    /// Places every label against the chart's current plot area.
    void relayout();
    /// The labels drawn at the last layout.
    const QList<Placed>& placed() const { return m_placed; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QChart* m_chart;
    QPointer<QPieSeries> m_pie;
    QList<Label> m_labels;
    QList<Placed> m_placed;
    QRectF m_bounds;
    QFont m_font;
    QColor m_color = QColor(0x55, 0x55, 0x55);
};
