/*
 * Draws small chart pictures in code, one for each image key of the catalogue, and hands them out
 * singly or as an image list. A request goes through picture, which looks in its cache first; on a
 * miss draw turns the key into a Look, derives the plot rectangle from it and passes both to the
 * drawer of that chart kind. The drawers share one palette and one table of sample values, so
 * related charts show the same data. Pictures stay in the cache until the process ends. The cache
 * has no lock and the drawing uses QPixmap, so calls belong on the GUI thread once the application
 * object exists.
 */
#include "ChartThumbnails.h"

#include "wizard/ChartCatalogue.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>

namespace ChartThumbnails {
namespace {

// The basic shape, which selects the drawer in draw. Variants such as 3-D, stacked or scrolling
// are flags of Look instead, so one drawer serves several keys.
enum class Kind {
    Column,
    Bar,
    Line,
    Area,
    Spline,
    SplineArea,
    Pie,
    Doughnut,
    Funnel,
    Pyramid,
    Waterfall,
    Pareto,
    Radar,
    Marimekko,
    Combi,
    Scatter,
    Bubble
};

/// What a thumbnail shows; the flags add the variants' marks to the basic kind.
struct Look {
    Kind kind = Kind::Column;
    // How many rows of kValues the column and line drawers read, so it must stay between 1 and 3.
    int series = 1;
    bool threeD = false;
    bool stacked = false;
    bool percent = false;
    bool scroll = false;
    bool dualY = false;
    bool logScale = false;
    bool drag = false;
    bool inverse = false;
    // Carries the stacking of a combination chart separately from stacked: drawCombi applies it to
    // the columns while the line stays unstacked.
    bool stackedCombi = false;
    bool ribbon = false; ///< the line of a true 3-D combination is drawn as a band
};

// Indexed by series, slice or layer number. The pie drawer uses all four entries, and the
// waterfall takes entry 2 for a rise and entry 3 for a fall.
const QColor kSeries[] = {QColor(0x3a, 0x7b, 0xc8), QColor(0xe8, 0x8b, 0x2e), QColor(0x5c, 0xa8, 0x4a),
                          QColor(0xc0, 0x4b, 0x4b)};
const QColor kAxis(0x70, 0x70, 0x70);
const QColor kGrid(0xdd, 0xdd, 0xdd);

// Derives the look from the wording of the key alone, ignoring case. The flags are set first and
// independently of each other, then the first matching test picks the kind. For "mscombi3d" this
// gives threeD, two series, the kind Combi and the ribbon.
Look lookFor(const QString& imageKey) {
    const QString k = imageKey.toLower();
    Look look;
    look.threeD = k.contains(u"3d");
    look.scroll = k.startsWith(u"scroll");
    look.logScale = k.startsWith(u"log");
    look.drag = k.startsWith(u"drag");
    look.inverse = k.startsWith(u"inverse");
    look.percent = k.contains(u"100per");
    look.stacked = k.contains(u"stacked");
    look.dualY = k.contains(u"dy");
    look.series = (k.startsWith(u"ms") || look.scroll || look.logScale || look.drag || look.inverse || look.stacked ||
                   k == u"radar")
                      ? 2
                      : 1;
    // Overrides the count chosen just before, so a stacked key gets three series whatever its
    // prefix.
    if (look.stacked)
        look.series = 3;
    // The order of these tests matters because some words contain others. Combinations come first,
    // since "columnline" also contains "line"; "splinearea" must precede "spline" and "area", and
    // "spline" must precede "line". A key that matches nothing ends up as a column chart, so this
    // function never reports an unknown key.
    if (k.contains(u"combi") || k.contains(u"columnline")) {
        look.kind = Kind::Combi;
        look.stackedCombi = look.stacked;
        look.ribbon = k == u"mscombi3d";
        // Moved into stackedCombi above; drawCombi sets it again on its own copy for the columns.
        look.stacked = false;
        look.series = 2;
    } else if (k.startsWith(u"pie"))
        look.kind = Kind::Pie;
    else if (k.startsWith(u"doughnut"))
        look.kind = Kind::Doughnut;
    else if (k == u"funnel")
        look.kind = Kind::Funnel;
    else if (k == u"pyramid")
        look.kind = Kind::Pyramid;
    else if (k == u"waterfall")
        look.kind = Kind::Waterfall;
    else if (k.startsWith(u"pareto"))
        look.kind = Kind::Pareto;
    else if (k == u"radar")
        look.kind = Kind::Radar;
    else if (k == u"marimekko")
        look.kind = Kind::Marimekko;
    else if (k == u"scatter")
        look.kind = Kind::Scatter;
    else if (k == u"bubble")
        look.kind = Kind::Bubble;
    else if (k.contains(u"splinearea"))
        look.kind = Kind::SplineArea;
    else if (k.contains(u"spline"))
        look.kind = Kind::Spline;
    else if (k.contains(u"area"))
        look.kind = Kind::Area;
    else if (k.contains(u"line"))
        look.kind = Kind::Line;
    else if (k.contains(u"bar"))
        look.kind = Kind::Bar;
    else
        look.kind = Kind::Column;
    return look;
}

/// The plot rectangle of an axis chart (leaves room for the scroll strip and a second axis).
QRectF plotRect(const Look& look) {
    // With a scroll strip the plot ends at 37, because drawAxes puts the strip between 40 and 45.
    // With a second axis the right edge is 55, as that axis stands at 56 and its ticks reach 58.
    const double bottom = look.scroll ? 37 : 42;
    const double right = look.dualY ? 55 : 59;
    // Leaves room for the "100%" or "log" mark in the top right corner.
    const double top = look.percent || look.logScale ? 12 : 6;
    return QRectF(QPointF(8, top), QPointF(right, bottom));
}

// Draws the grid, the axes and the optional second axis and scroll strip. It runs before the data,
// so that bars and areas cover the grid lines. It leaves its own pen and brush on the painter,
// hence the drawers set theirs before each shape.
void drawAxes(QPainter& p, const Look& look, const QRectF& r) {
    p.setPen(QPen(kGrid, 1));
    // Here f is the distance of a line from the plot's far edge, as a share of the height. A
    // linear scale gives 0.75, 0.5 and 0.25; a logarithmic one gives about 0.43, 0.20 and 0.05.
    for (int i = 1; i <= 3; ++i) {
        // A logarithmic scale draws its grid lines ever closer together towards the top.
        const double f = look.logScale ? 1.0 - std::log10(1.0 + 9.0 * i / 3.0) * 0.95 : 1.0 - i / 4.0;
        // An inverse chart measures f from the bottom, since its values grow downwards from the
        // top; this mirrors uneven spacing too.
        const double y = look.inverse ? r.bottom() - (r.bottom() - r.top()) * f : r.top() + (r.height()) * f;
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
    p.setPen(QPen(kAxis, 1));
    // An inverse chart has its base line at the top, where its columns and areas start.
    const double baseY = look.inverse ? r.top() : r.bottom();
    p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
    p.drawLine(QPointF(r.left(), baseY), QPointF(r.right(), baseY));
    if (look.dualY) {
        p.setPen(QPen(kSeries[1].darker(120), 1));
        p.drawLine(QPointF(r.right() + 1, r.top()), QPointF(r.right() + 1, r.bottom()));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(r.right() + 1, r.top() + i * r.height() / 3),
                       QPointF(r.right() + 3, r.top() + i * r.height() / 3));
    }
    if (look.scroll) {
        p.setPen(QPen(kAxis, 1));
        p.setBrush(QColor(0xee, 0xee, 0xee));
        p.drawRect(QRectF(8, 40, 51, 5));
        p.setBrush(QColor(0xa8, 0xa8, 0xa8));
        p.drawRect(QRectF(10, 41, 20, 3));
    }
}

// Draws one bar, with a top and a right face for 3-D. These faces reach 3 pixels above and to the
// right of r, so the caller has to leave that room. The front is painted last, and a later
// neighbour may cover the faces: in a stack drawn from the base outwards, the next box hides the
// joint.
void box(QPainter& p, const QRectF& r, const QColor& c, bool threeD) {
    if (threeD) {
        const double d = 3;
        QPolygonF top{r.topLeft(), r.topLeft() + QPointF(d, -d), r.topRight() + QPointF(d, -d), r.topRight()};
        QPolygonF side{r.topRight(), r.topRight() + QPointF(d, -d), r.bottomRight() + QPointF(d, -d), r.bottomRight()};
        p.setPen(Qt::NoPen);
        p.setBrush(c.lighter(130));
        p.drawPolygon(top);
        p.setBrush(c.darker(140));
        p.drawPolygon(side);
    }
    p.setPen(QPen(c.darker(130), 0.6));
    p.setBrush(c);
    p.drawRect(r);
}

// One row per series, as shares of the plot's extent. Column charts read the first four values of
// a row, lines and the radar all five, so a row must not get shorter.
const double kValues[3][5] = {{0.55, 0.8, 0.45, 0.95, 0.7}, {0.35, 0.5, 0.7, 0.6, 0.4}, {0.25, 0.3, 0.2, 0.35, 0.3}};

// Draws four groups of bars. Positions along the value axis are shares of the plot, turned into
// pixels only when the rectangle is made, so the same sums serve upright, inverse and horizontal
// bars.
void drawColumns(QPainter& p, const Look& look, const QRectF& r, bool horizontal) {
    const int groups = 4;
    const double slot = (horizontal ? r.height() : r.width()) / groups;
    for (int g = 0; g < groups; ++g) {
        double stackBase = 0;
        double total = 0;
        for (int s = 0; s < look.series; ++s)
            total += kValues[s][g];
        for (int s = 0; s < look.series; ++s) {
            // The factor keeps a margin at the far end: the tallest single column, 0.95, takes
            // about 0.90 of the height. Stacked values need a smaller factor because they add up.
            double v = kValues[s][g] * (look.stacked ? 0.55 : 0.95);
            if (look.percent)
                v = kValues[s][g] / total;
            // Side by side, the bars share 70% of the slot with 15% free at each end. In a plot 51
            // wide a slot is 12.75, so two series get about 4.5 each. Stacked bars share one
            // position, 60% wide with 20% free at each end.
            const double thickness = look.stacked ? slot * 0.6 : slot * 0.7 / look.series;
            const double offset = look.stacked ? slot * 0.2 : slot * 0.15 + s * thickness;
            QRectF bar;
            if (horizontal) {
                const double len = v * r.width();
                bar = QRectF(r.left() + stackBase * r.width(), r.top() + g * slot + offset, len, thickness);
            } else {
                const double len = v * r.height();
                if (look.inverse)
                    bar = QRectF(r.left() + g * slot + offset, r.top() + stackBase * r.height(), thickness, len);
                else
                    bar =
                        QRectF(r.left() + g * slot + offset, r.bottom() - stackBase * r.height() - len, thickness, len);
            }
            box(p, bar, kSeries[s], look.threeD);
            // The next series starts where this one ended. For a stacked percent chart the first
            // group's values 0.55, 0.35 and 0.25 total 1.15 and become about 0.48, 0.30 and 0.22,
            // which fill the plot exactly.
            if (look.stacked)
                stackBase += v;
        }
    }
}

// Turns one row of kValues into five points spread from the left to the right edge of the plot,
// both included. The area fill in drawLines relies on the end points lying on those edges.
QPolygonF seriesPoints(const QRectF& r, int s, bool inverse, double scale = 0.9) {
    QPolygonF pts;
    for (int i = 0; i < 5; ++i) {
        const double x = r.left() + i * r.width() / 4;
        const double v = kValues[s][i] * scale;
        pts << QPointF(x, inverse ? r.top() + v * r.height() : r.bottom() - v * r.height());
    }
    return pts;
}

// Joins the points by cubic curves whose control points sit halfway across at the height of the
// nearer end. The curve is therefore level at each point and does not rise above or fall below the
// two values it joins. The list must hold at least one point, as the path starts at the first.
QPainterPath smooth(const QPolygonF& pts) {
    QPainterPath path(pts.first());
    for (int i = 1; i < pts.size(); ++i) {
        const QPointF a = pts[i - 1];
        const QPointF b = pts[i];
        const double dx = (b.x() - a.x()) / 2;
        path.cubicTo(a + QPointF(dx, 0), b - QPointF(dx, 0), b);
    }
    return path;
}

// Draws line, spline and area charts: fill closes the shape down to the base line, curved chooses
// smooth over straight segments.
void drawLines(QPainter& p, const Look& look, const QRectF& r, bool fill, bool curved) {
    double stackScale = look.stacked ? 0.5 : 0.9;
    QPolygonF below;
    // Runs from the last series to the first, so that series 0 ends up in front. Stacked areas
    // depend on this: each is filled from its running total down to the base, and the lower ones
    // drawn afterwards cover all but its own band.
    for (int s = look.series - 1; s >= 0; --s) {
        QPolygonF pts = seriesPoints(r, s, look.inverse, stackScale);
        if (look.stacked || look.percent) {
            // Stacked areas: each series starts where the ones under it end.
            for (int i = 0; i < pts.size(); ++i) {
                // At the first point the running totals are 0.55, 0.9 and 1.15. Stacked, the
                // second series lies at 0.9 * 0.5 = 0.45 of the height; as a percentage it lies at
                // 0.9 / 1.15, about 0.78, and the last series is a flat line at 1.
                double sum = 0;
                double total = 0;
                for (int t = 0; t < look.series; ++t)
                    total += kValues[t][i];
                for (int t = 0; t <= s; ++t)
                    sum += kValues[t][i];
                const double v = look.percent ? sum / total : sum * stackScale;
                pts[i].setY(r.bottom() - v * r.height());
            }
        }
        QPainterPath path = curved ? smooth(pts) : QPainterPath();
        if (!curved) {
            path.moveTo(pts.first());
            for (int i = 1; i < pts.size(); ++i)
                path.lineTo(pts[i]);
        }
        if (fill) {
            QPainterPath area = path;
            const double baseY = look.inverse ? r.top() : r.bottom();
            area.lineTo(r.right(), baseY);
            area.lineTo(r.left(), baseY);
            area.closeSubpath();
            QColor c = kSeries[s];
            // Stacked areas must be opaque, or the larger area behind would tint the band in
            // front. Areas that overlap freely are translucent so that those behind remain
            // visible.
            c.setAlpha(look.stacked || look.percent ? 255 : 190);
            p.setPen(QPen(kSeries[s].darker(130), 0.8));
            p.setBrush(c);
            p.drawPath(area);
        } else {
            p.setPen(QPen(kSeries[s], 2));
            // Without this QPainter would fill the open path with the brush left from the previous
            // step.
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            p.setBrush(kSeries[s]);
            p.setPen(Qt::NoPen);
            for (const QPointF& pt : pts)
                p.drawEllipse(pt, 1.6, 1.6);
        }
        below = pts;
    }
    Q_UNUSED(below);
}

// Draws four slices whose shares add up to 1. Qt counts angles in sixteenths of a degree,
// anticlockwise from three o'clock, so a start of 90 and negative spans run clockwise from the
// top. The first slice is 0.38 * 360 = 136.8 degrees, passed as -2188 after truncation.
void drawPie(QPainter& p, const Look& look, bool hole) {
    const double spans[] = {0.38, 0.24, 0.22, 0.16};
    QRectF r = look.threeD ? QRectF(10, 8, 44, 28) : QRectF(12, 4, 40, 40);
    if (look.threeD) {
        // The rim: the lower half of the pie drawn a few pixels down, darker.
        for (int d = 5; d >= 1; --d) {
            double start = 90;
            for (int i = 0; i < 4; ++i) {
                p.setPen(Qt::NoPen);
                p.setBrush(kSeries[i].darker(150));
                p.drawPie(r.translated(0, d), int(start * 16), int(-spans[i] * 360 * 16));
                start -= spans[i] * 360;
            }
        }
    }
    double start = 90;
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(Qt::white, 0.8));
        p.setBrush(kSeries[i]);
        p.drawPie(r, int(start * 16), int(-spans[i] * 360 * 16));
        start -= spans[i] * 360;
    }
    // The hole is a white ellipse over the finished slices and matches the card's white
    // background. The factor applies to radii: a flat doughnut 40 wide gets a hole of radius 8.8.
    if (hole) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const QPointF c = r.center();
        p.drawEllipse(c, r.width() * 0.22, r.height() * 0.22);
    }
}

// Draws four layers of 9 pixels with a gap of 1 between them, from y 5 to 44.
void drawFunnel(QPainter& p, bool pyramid) {
    const int layers = 4;
    for (int i = 0; i < layers; ++i) {
        const double top = 5 + i * 10;
        const double bottom = top + 9;
        // The width depends on y alone, so the slanted sides line up across the gaps. A funnel
        // narrows from 26 at the top to 6.5 at y 44; a pyramid widens from 4 to about 25.5.
        auto halfWidth = [&](double y) {
            const double f = (y - 5) / 40;
            return pyramid ? 4 + f * 22 : 26 - f * 20;
        };
        QPolygonF poly{QPointF(32 - halfWidth(top), top), QPointF(32 + halfWidth(top), top),
                       QPointF(32 + halfWidth(bottom), bottom), QPointF(32 - halfWidth(bottom), bottom)};
        p.setPen(QPen(Qt::white, 0.8));
        p.setBrush(kSeries[i % 4]);
        p.drawPolygon(poly);
    }
}

// Draws four floating steps and a closing total. The level runs through 0.45, 0.70, 0.50 and 0.80,
// and the fifth bar shows that 0.80 from the base.
void drawWaterfall(QPainter& p, const QRectF& r) {
    const double steps[] = {0.45, 0.25, -0.2, 0.3};
    double level = 0;
    const double slot = r.width() / 5;
    for (int i = 0; i < 4; ++i) {
        const double from = level;
        level += steps[i];
        // A rectangle needs its upper edge, which is the new level for a rise but the old one for
        // a fall: the step from 0.70 to 0.50 starts at 0.70.
        const double top = r.bottom() - std::max(from, level) * r.height();
        const double h = std::abs(steps[i]) * r.height();
        box(p, QRectF(r.left() + i * slot + 2, top, slot - 4, h), steps[i] < 0 ? kSeries[3] : kSeries[2], false);
    }
    box(p, QRectF(r.left() + 4 * slot + 2, r.bottom() - level * r.height(), slot - 4, level * r.height()), kSeries[0],
        false);
}

// Draws falling bars and the line of their running share. The two use different scales: bars are
// 0.85 of their value, while the line is divided by the sum, 2.15, and goes from about 0.42 to
// exactly 1 at the top edge.
void drawPareto(QPainter& p, const Look& look, const QRectF& r) {
    const double v[] = {0.9, 0.6, 0.35, 0.2, 0.1};
    const double slot = r.width() / 5;
    double sum = 0;
    for (double x : v)
        sum += x;
    QPolygonF cumulative;
    double acc = 0;
    for (int i = 0; i < 5; ++i) {
        // The bar starts 2 pixels into its slot and leaves 3 on the right, the depth that box
        // needs for the side face.
        box(p,
            QRectF(r.left() + i * slot + 2, r.bottom() - v[i] * 0.85 * r.height(), slot - 5, v[i] * 0.85 * r.height()),
            kSeries[0], look.threeD);
        acc += v[i];
        cumulative << QPointF(r.left() + i * slot + slot / 2, r.bottom() - acc / sum * r.height());
    }
    p.setPen(QPen(kSeries[1], 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(cumulative);
}

void drawRadar(QPainter& p) {
    const QPointF c(32, 25);
    // Builds a five-cornered polygon, with the first corner straight up and the rest clockwise
    // because y grows downwards. Without f it is a regular grid ring; with f, which must point to
    // five values, each corner is drawn in by its value, so 0.95 lies 19 from the centre.
    auto ring = [&](double radius, const double* f) {
        QPolygonF poly;
        for (int i = 0; i < 5; ++i) {
            const double a = -M_PI / 2 + i * 2 * M_PI / 5;
            poly << c + QPointF(std::cos(a), std::sin(a)) * radius * (f ? f[i] : 1.0);
        }
        return poly;
    };
    p.setPen(QPen(kGrid.darker(115), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(ring(20, nullptr));
    p.drawPolygon(ring(12, nullptr));
    for (int s = 0; s < 2; ++s) {
        QColor fill = kSeries[s];
        // Translucent, so the grid and the first series show through the second.
        fill.setAlpha(120);
        p.setPen(QPen(kSeries[s], 1.2));
        p.setBrush(fill);
        p.drawPolygon(ring(20, kValues[s]));
    }
}

// Fills the whole plot with columns of different width. This holds because the widths add up to 1
// and so does each row of shares; an edited value has to be balanced within its row.
void drawMarimekko(QPainter& p, const QRectF& r) {
    const double widths[] = {0.4, 0.25, 0.35};
    const double shares[3][3] = {{0.5, 0.3, 0.2}, {0.3, 0.4, 0.3}, {0.6, 0.25, 0.15}};
    double x = r.left();
    for (int g = 0; g < 3; ++g) {
        const double w = widths[g] * r.width();
        double y = r.bottom();
        for (int s = 0; s < 3; ++s) {
            const double h = shares[g][s] * r.height();
            p.setPen(QPen(Qt::white, 0.8));
            p.setBrush(kSeries[s]);
            p.drawRect(QRectF(x, y - h, w, h));
            y -= h;
        }
        x += w;
    }
}

void drawCombi(QPainter& p, const Look& look, const QRectF& r) {
    // Works on a copy because the columns need another series count and stacking than the look of
    // the whole chart.
    Look columns = look;
    columns.series = look.stackedCombi ? 2 : 1;
    columns.stacked = look.stackedCombi;
    drawColumns(p, columns, r, false);
    // The line is the second row of values. With a second axis it has its own scale and may use
    // the full height; otherwise it is lowered to 0.8, so its peak of 0.7 lies at 0.56.
    QPolygonF line = seriesPoints(r, 1, false, look.dualY ? 1.0 : 0.8);
    if (look.ribbon) {
        QPolygonF band = line;
        // Walks back along the line, shifted by the same 3 pixels that box uses for depth, so the
        // polygon closes into a band without crossing itself.
        for (int i = line.size() - 1; i >= 0; --i)
            band << line[i] + QPointF(3, -3);
        p.setPen(Qt::NoPen);
        p.setBrush(kSeries[1].lighter(125));
        p.drawPolygon(band);
    }
    // Stacked columns already use the first two colours, so the line takes the third.
    p.setPen(QPen(kSeries[look.stackedCombi ? 2 : 1], 2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
    p.setBrush(kSeries[look.stackedCombi ? 2 : 1]);
    p.setPen(Qt::NoPen);
    for (const QPointF& pt : line)
        p.drawEllipse(pt, 1.6, 1.6);
}

void drawScatter(QPainter& p, const QRectF& r, bool bubbles) {
    // Each entry is x, y and size; x and y are shares of the plot. The size counts only for
    // bubbles, where it gives both radius and colour: 5 means a radius of 5.5 and colour 5 % 4 =
    // 1.
    const double pts[][3] = {{0.1, 0.3, 3}, {0.3, 0.6, 5},  {0.45, 0.35, 2},
                             {0.6, 0.8, 4}, {0.75, 0.5, 6}, {0.9, 0.7, 3}};
    for (const auto& pt : pts) {
        const QPointF c(r.left() + pt[0] * r.width(), r.bottom() - pt[1] * r.height());
        QColor fill = kSeries[bubbles ? int(pt[2]) % 4 : 0];
        if (bubbles)
            fill.setAlpha(170);
        p.setPen(QPen(fill.darker(130), 0.6));
        p.setBrush(fill);
        const double radius = bubbles ? pt[2] * 1.1 : 1.8;
        p.drawEllipse(c, radius, radius);
    }
}

void drawDragMark(QPainter& p, const QRectF& r) {
    // A small up-and-down arrow over the third point: its value can be dragged.
    const QPointF c(r.left() + r.width() / 2, r.top() + 6);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.2));
    p.drawLine(c + QPointF(0, -5), c + QPointF(0, 5));
    p.drawLine(c + QPointF(0, -5), c + QPointF(-2.5, -2.5));
    p.drawLine(c + QPointF(0, -5), c + QPointF(2.5, -2.5));
    p.drawLine(c + QPointF(0, 5), c + QPointF(-2.5, 2.5));
    p.drawLine(c + QPointF(0, 5), c + QPointF(2.5, 2.5));
}

// Paints in layers: card, axes and data, then the marks on top. Only the card follows kSize; the
// drawers use fixed pixel positions, so another size means adapting those too.
QPixmap draw(const QString& imageKey) {
    const Look look = lookFor(imageKey);
    QPixmap pixmap(kSize);
    // A new pixmap has undefined content, and the corners outside the rounded card are not painted
    // later.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xb8, 0xc4, 0xcc), 1));
    p.setBrush(Qt::white);
    // The half-pixel inset centres the 1-pixel outline on pixel rows, which keeps it sharp and
    // inside the pixmap.
    p.drawRoundedRect(QRectF(0.5, 0.5, kSize.width() - 1, kSize.height() - 1), 3, 3);

    const QRectF r = plotRect(look);
    switch (look.kind) {
    case Kind::Column:
    case Kind::Bar:
        drawAxes(p, look, r);
        drawColumns(p, look, r, look.kind == Kind::Bar);
        break;
    case Kind::Line:
    case Kind::Area:
    case Kind::Spline:
    case Kind::SplineArea:
        drawAxes(p, look, r);
        drawLines(p, look, r, look.kind == Kind::Area || look.kind == Kind::SplineArea,
                  look.kind == Kind::Spline || look.kind == Kind::SplineArea);
        break;
    case Kind::Pie:
        drawPie(p, look, false);
        break;
    case Kind::Doughnut:
        drawPie(p, look, true);
        break;
    case Kind::Funnel:
        drawFunnel(p, false);
        break;
    case Kind::Pyramid:
        drawFunnel(p, true);
        break;
    case Kind::Waterfall:
        drawAxes(p, look, r);
        drawWaterfall(p, r);
        break;
    case Kind::Pareto:
        drawAxes(p, look, r);
        drawPareto(p, look, r);
        break;
    case Kind::Radar:
        drawRadar(p);
        break;
    case Kind::Marimekko:
        drawAxes(p, look, r);
        drawMarimekko(p, r);
        break;
    case Kind::Combi:
        drawAxes(p, look, r);
        drawCombi(p, look, r);
        break;
    case Kind::Scatter:
    case Kind::Bubble:
        drawAxes(p, look, r);
        drawScatter(p, r, look.kind == Kind::Bubble);
        break;
    }
    if (look.drag)
        drawDragMark(p, r);
    // The mark lies between y 1 and 11, above the plot, which plotRect starts at 12 for these
    // charts. A key that is both shows "100%".
    if (look.percent || look.logScale) {
        QFont font = p.font();
        font.setPixelSize(8);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(0x30, 0x30, 0x30));
        p.drawText(QRectF(38, 1, 24, 10), Qt::AlignRight | Qt::AlignTop,
                   look.percent ? QStringLiteral("100%") : QStringLiteral("log"));
    }
    return pixmap;
}

} // namespace

// Returns the picture of a key, drawing it on the first request only. An unknown key gets a shared
// default picture, which is not put in the cache.
const Picture& picture(const QString& imageKey) {
    static QHash<QString, Picture> cache;
    static const Picture none;
    if (const auto it = cache.constFind(imageKey); it != cache.constEnd())
        return *it;
    // This check has to come before draw, because lookFor would turn any unknown key into a column
    // chart.
    if (!ChartCatalogue::imageKeys().contains(imageKey))
        return none;
    return *cache.insert(imageKey, Picture(draw(imageKey)));
}

// Draws whatever is not cached yet, so the first call may be the slow one. The keys come from the
// catalogue itself, so picture does not fall back to its default here, and the list keeps the
// catalogue's order.
ImageList imageList() {
    ImageList list(QStringLiteral("ChartThumbsImages"));
    for (const QString& key : ChartCatalogue::imageKeys())
        list.add(picture(key).pixmap(), key);
    return list;
}

} // namespace ChartThumbnails
