#pragma once
// A row of points thinned to what a plot can show: along x the plot is cut into columns no wider
// than a pixel, and of the points that fall into one column only the first, the least, the
// greatest and the last are kept, in their order. A line through what is kept covers in each
// column the same span as the line through every point, so the two draw the same picture, while
// the points handed to the drawing grow with the plot's width, not with the data.
//
// The curves the chart draws through its points are thinned as they are drawn: a spline as the
// piecewise cubic that a spline series lays through every point of the run, an area's smooth edge
// as the curve the builder fills under, each followed closely enough that no pixel differs.

#include <QList>
#include <QPointF>

#include <cmath>
#include <utility>

namespace ChartReduction {

/// Takes the points of a row in the order of their x (never decreasing) and appends to `out`, of the
/// points of each column, the first, the least, the greatest and the last, in their order, each once.
class ColumnReducer {
public:
    /// Columns `width` wide in x from `origin`; a width of 0 or less keeps every point.
    ColumnReducer(QList<QPointF>& out, double origin, double width)
        : m_out(out), m_origin(origin), m_width(width), m_perWidth(width > 0 ? 1 / width : 0) {}
    ~ColumnReducer() { finish(); }
    ColumnReducer(const ColumnReducer&) = delete;
    ColumnReducer& operator=(const ColumnReducer&) = delete;

    void add(const QPointF& p) {
        if (!(m_width > 0)) {
            m_out.append(p);
            return;
        }
        // Most points fall into the column of the one before: known by its bounds, without a floor.
        const bool inColumn = m_count != 0 && p.x() >= m_columnStart && p.x() < m_columnEnd;
        const double column = inColumn ? m_column : columnOf(p.x());
        if (m_count == 0 || column != m_column) {
            flush();
            m_column = column;
            m_columnStart = m_origin + column * m_width;
            m_columnEnd = m_columnStart + m_width;
            m_first = m_least = m_greatest = m_last = {p, m_count};
        } else {
            if (p.y() < m_least.point.y())
                m_least = {p, m_count};
            if (p.y() > m_greatest.point.y())
                m_greatest = {p, m_count};
            m_last = {p, m_count};
        }
        ++m_count;
        m_pending = true;
    }
    /// Appends what the last column keeps; add() may go on after it.
    void finish() { flush(); }
    /// Whether any point within [xLeast, xGreatest] x [yLeast, yGreatest] would fall into the column
    /// being gathered and leave its least and greatest as they are (by a margin for rounding): of
    /// such points only the last one added can be kept, and none when a point added after them
    /// falls into the same column.
    bool holds(double xLeast, double xGreatest, double yLeast, double yGreatest) const {
        if (!m_pending || !(m_width > 0))
            return false;
        const double xMargin = 1e-9 * (std::fabs(xLeast) + std::fabs(xGreatest) + m_width);
        if (columnOf(xLeast - xMargin) != m_column || columnOf(xGreatest + xMargin) != m_column)
            return false;
        const double least = m_least.point.y();
        const double greatest = m_greatest.point.y();
        const double yMargin = 1e-9 * (std::fabs(least) + std::fabs(greatest) + std::fabs(yLeast) + std::fabs(yGreatest));
        return yLeast - yMargin >= least && yGreatest + yMargin <= greatest;
    }

private:
    double columnOf(double x) const { return std::floor((x - m_origin) * m_perWidth); }
    struct Kept {
        QPointF point;
        qsizetype order = 0;
    };
    void flush() {
        if (!m_pending)
            return;
        m_pending = false;
        m_out.append(m_first.point);
        // The least and the greatest in the order they came, each once.
        const Kept* a = &m_least;
        const Kept* b = &m_greatest;
        if (b->order < a->order)
            std::swap(a, b);
        if (a->order != m_first.order && a->order != m_last.order)
            m_out.append(a->point);
        if (b->order != a->order && b->order != m_first.order && b->order != m_last.order)
            m_out.append(b->point);
        if (m_last.order != m_first.order)
            m_out.append(m_last.point);
    }

    QList<QPointF>& m_out;
    double m_origin;
    double m_width;
    double m_perWidth;
    double m_column = 0;
    double m_columnStart = 0; ///< where the column being gathered starts in x
    double m_columnEnd = 0;
    qsizetype m_count = 0;
    bool m_pending = false;
    Kept m_first;
    Kept m_least;
    Kept m_greatest;
    Kept m_last;
};

/// `points` (x ascending) thinned into columns `width` wide from `origin` (see ColumnReducer).
QList<QPointF> reduced(const QList<QPointF>& points, double origin, double width);

/// The spline a spline series draws through `points` (x ascending: a cubic between each two
/// neighbours, smooth where they meet, straight at both ends), followed closely and thinned into
/// columns `width` wide from `origin`. A run of fewer than two points is kept as it is.
QList<QPointF> reducedSpline(const QList<QPointF>& points, double origin, double width);

/// The smooth edge the builder fills a spline area under: `samples` points along each span between
/// two neighbours of `points` (a Catmull-Rom curve, its ends held by repeating the end points), and
/// the last point; thinned into columns `width` wide from `origin` (0: every sample). Fewer than
/// three points are kept as they are.
QList<QPointF> smoothEdge(const QList<QPointF>& points, int samples, double origin, double width);

} // namespace ChartReduction
