#include "platform/chartctl/ChartReduction.h"

#include <algorithm>
#include <array>

namespace ChartReduction {

namespace {

/// The first control point of each span of the smooth spline through `points` (n + 1 points, n >= 2
/// spans), in one coordinate: the tridiagonal system of a cubic spline written as Bezier spans,
/// whose second control points follow from the first, solved in one pass down and one back.
QList<double> firstControls(const QList<QPointF>& points, double (QPointF::*coordinate)() const) {
    const qsizetype n = points.size() - 1;
    const auto at = [&points, coordinate](qsizetype i) { return (points[i].*coordinate)(); };
    QList<double> solved(n);
    QList<double> upper(n);
    // Row 0: 2 A0 + A1 = P0 + 2 P1; rows 1..n-2: A(i-1) + 4 Ai + A(i+1) = 4 Pi + 2 P(i+1);
    // row n-1: A(n-2) + 3.5 A(n-1) = (8 P(n-1) + Pn) / 2.
    double diagonal = 2;
    solved[0] = (at(0) + 2 * at(1)) / diagonal;
    for (qsizetype i = 1; i < n; ++i) {
        upper[i] = 1 / diagonal;
        diagonal = (i < n - 1 ? 4.0 : 3.5) - upper[i];
        const double right = i < n - 1 ? 4 * at(i) + 2 * at(i + 1) : (8 * at(n - 1) + at(n)) / 2;
        solved[i] = (right - solved[i - 1]) / diagonal;
    }
    for (qsizetype i = n - 2; i >= 0; --i)
        solved[i] -= upper[i + 1] * solved[i + 1];
    return solved;
}

QPointF bezier(const QPointF& p0, const QPointF& c1, const QPointF& c2, const QPointF& p1, double t) {
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p1;
}

/// Where in (0, 1) the cubic Bezier of the four values has a level tangent: at most two places,
/// in order; the count is returned.
int levelPlaces(double p0, double c1, double c2, double p1, std::array<double, 2>& places) {
    // The derivative over 3: a t^2 + b t + c.
    const double a = -p0 + 3 * c1 - 3 * c2 + p1;
    const double b = 2 * (p0 - 2 * c1 + c2);
    const double c = c1 - p0;
    int count = 0;
    const auto keep = [&](double t) {
        if (t > 0 && t < 1)
            places[size_t(count++)] = t;
    };
    const double scale = std::max({std::fabs(a), std::fabs(b), std::fabs(c)});
    if (scale == 0)
        return 0;
    if (std::fabs(a) <= 1e-12 * scale) {
        if (b != 0)
            keep(-c / b);
        return count;
    }
    const double discriminant = b * b - 4 * a * c;
    if (discriminant < 0)
        return 0;
    const double root = std::sqrt(discriminant);
    // The form that loses no digits to cancellation.
    const double q = -0.5 * (b + std::copysign(root, b));
    double t1 = q / a;
    double t2 = q != 0 ? c / q : t1;
    if (t2 < t1)
        std::swap(t1, t2);
    keep(t1);
    if (t2 != t1)
        keep(t2);
    return count;
}

} // namespace

QList<QPointF> reduced(const QList<QPointF>& points, double origin, double width) {
    QList<QPointF> out;
    ColumnReducer reducer(out, origin, width);
    for (const QPointF& p : points)
        reducer.add(p);
    reducer.finish();
    return out;
}

QList<QPointF> reducedSpline(const QList<QPointF>& points, double origin, double width) {
    if (points.size() < 2)
        return points;
    const qsizetype n = points.size() - 1;
    QList<QPointF> first(n);
    QList<QPointF> second(n);
    if (n == 1) {
        first[0] = (2 * points[0] + points[1]) / 3;
        second[0] = 2 * first[0] - points[0];
    } else {
        const QList<double> xs = firstControls(points, &QPointF::x);
        const QList<double> ys = firstControls(points, &QPointF::y);
        for (qsizetype i = 0; i < n; ++i) {
            first[i] = QPointF(xs[i], ys[i]);
            second[i] = i < n - 1 ? 2 * points[i + 1] - QPointF(xs[i + 1], ys[i + 1]) : (points[n] + first[i]) / 2;
        }
    }
    QList<QPointF> out;
    ColumnReducer reducer(out, origin, width);
    std::array<double, 2> places{};
    for (qsizetype i = 0; i < n; ++i) {
        reducer.add(points[i]);
        // Between its ends a span reaches beyond them only where its height turns: those places
        // are where the curve's least and greatest heights within a column can lie.
        const int count = levelPlaces(points[i].y(), first[i].y(), second[i].y(), points[i + 1].y(), places);
        for (int k = 0; k < count; ++k)
            reducer.add(bezier(points[i], first[i], second[i], points[i + 1], places[size_t(k)]));
    }
    reducer.add(points[n]);
    reducer.finish();
    return out;
}

QList<QPointF> smoothEdge(const QList<QPointF>& points, int samples, double origin, double width) {
    if (points.size() < 3)
        return points;
    QList<QPointF> out;
    if (!(width > 0))
        out.reserve(points.size() * samples);
    ColumnReducer reducer(out, origin, width);
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        const QPointF p0 = points[std::max<qsizetype>(0, i - 1)];
        const QPointF p1 = points[i];
        const QPointF p2 = points[i + 1];
        const QPointF p3 = points[std::min(points.size() - 1, i + 2)];
        // The span lies within the hull of its Bezier form. Where the column being gathered holds
        // all of it, none of its samples is kept: the column's last comes from a later span, since
        // the next one starts inside the column too.
        const QPointF c1 = p1 + (p2 - p0) / 6;
        const QPointF c2 = p2 - (p3 - p1) / 6;
        if (reducer.holds(std::min({p1.x(), c1.x(), c2.x(), p2.x()}), std::max({p1.x(), c1.x(), c2.x(), p2.x()}),
                          std::min({p1.y(), c1.y(), c2.y(), p2.y()}), std::max({p1.y(), c1.y(), c2.y(), p2.y()})))
            continue;
        // The Catmull-Rom cubic 0.5 (2 p1 + (p2 - p0) t + (2 p0 - 5 p1 + 4 p2 - p3) t^2 +
        // (3 p1 - p0 - 3 p2 + p3) t^3), in Horner's form.
        const QPointF b = 0.5 * (p2 - p0);
        const QPointF c = 0.5 * (2 * p0 - 5 * p1 + 4 * p2 - p3);
        const QPointF d = 0.5 * (3 * p1 - p0 - 3 * p2 + p3);
        for (int j = 0; j < samples; ++j) {
            const double t = j / double(samples);
            reducer.add(QPointF(((d.x() * t + c.x()) * t + b.x()) * t + p1.x(), ((d.y() * t + c.y()) * t + b.y()) * t + p1.y()));
        }
    }
    reducer.add(points.last());
    reducer.finish();
    return out;
}

} // namespace ChartReduction
