#pragma once
// The chart's legend, drawn by the chart itself: Qt Charts' legend sets its markers in one row or
// column and drops or cuts what does not fit. Here the entries wrap into as many rows (legend at
// the bottom) or columns (at the right) as the legend's share of the chart allows, each name whole
// up to a length and cut after it, and what does not fit is counted in a last entry ("+12 more").
// The legend takes its room from the chart's margins, so the plot gives way to it, and lays itself
// out again whenever the chart is resized.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGraphicsObject>
#include <QList>
#include <QMargins>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QChart;

class ChartLegend final : public QGraphicsObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChartLegend)

public:
    enum class Side { Bottom, Right };

    struct Entry {
        QString name; ///< plain text
        QBrush brush;
    };

    /// What a layout placed, in the chart's coordinates.
    struct Placed {
        QRectF marker;
        QRectF text;
        QString shown; ///< the name as drawn, cut where it was longer than an entry may be
    };

    /// Names longer than this many average characters are cut.
    static constexpr double kLongestName = 28;
    /// The most of the chart's height (at the bottom) or width (at the right) the legend takes.
    static constexpr double kMostShare = 0.34;

    /// A child of `chart`; `nominal` is the size laid out for while the chart has none of its own.
    ChartLegend(QChart* chart, QSizeF nominal);

    /// The entries in their order; nameless ones are left out.
    void setEntries(QList<Entry> entries);
    void setCaption(const QString& caption) { m_caption = caption; }
    void setSide(Side side) { m_side = side; }
    Side side() const { return m_side; }
    void setFont(const QFont& font, const QColor& color);
    QFont font() const { return m_font; }
    void setCircles(bool circles) { m_circles = circles; }
    /// A background and border; Qt::NoBrush and Qt::NoPen for none.
    void setFrame(const QBrush& brush, const QPen& pen);
    /// The chart's margins without the legend: the legend adds its room to them.
    void setBaseMargins(const QMargins& margins);
    /// The height under the chart's top margin that a legend at the right leaves to the title.
    void setTopReserve(double height) { m_topReserve = height; }
    /// Shows or hides the legend; a hidden one takes no room.
    void setShown(bool shown);
    bool isShown() const { return m_shown; }

    /// Lays the legend out for the chart's size (the nominal one while it has none) and sets the
    /// chart's margins to make room for it.
    void relayout();

    const QList<Entry>& entries() const { return m_entries; }
    /// The entries drawn at the last layout, in order.
    const QList<Placed>& placed() const { return m_placed; }
    /// How many entries the last layout could not show; its "more" text and where it stands.
    qsizetype hiddenCount() const { return m_hidden; }
    QString moreText() const;
    QRectF moreBox() const { return m_moreBox; }
    QRectF captionBox() const { return m_captionBox; }
    QString caption() const { return m_caption; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    /// The room the legend takes for a chart of `size`: its layout as a side effect.
    double layOut(QSizeF size);

    QChart* m_chart;
    QSizeF m_nominal;
    QList<Entry> m_entries;
    QString m_caption;
    Side m_side = Side::Bottom;
    QFont m_font;
    QColor m_color = QColor(0x55, 0x55, 0x55);
    bool m_circles = false;
    QBrush m_brush = Qt::NoBrush;
    QPen m_pen = Qt::NoPen;
    QMargins m_base;
    double m_topReserve = 0;
    bool m_shown = true;

    QList<Placed> m_placed;
    qsizetype m_hidden = 0;
    QRectF m_moreBox;
    QRectF m_captionBox;
    QRectF m_frame;
};
