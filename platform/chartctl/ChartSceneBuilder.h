#pragma once
// The chart engine's builder, shared by its files: ChartScene.cpp (the entry, the chart's look and
// the data it gathers), ChartSceneAxes.cpp (axes and what lies across the plot: value labels, texts,
// trend lines, zones, vertical lines), ChartSceneCategory.cpp (bars, columns, lines and areas),
// ChartScenePie.cpp (pies, funnels and pyramids), ChartSceneXY.cpp (XY and radar) and
// ChartSceneSpecial.cpp (waterfall, Pareto, Marimekko).

#include "platform/chartctl/ChartBarItems.h"
#include "platform/chartctl/ChartScene.h"
#include "platform/chartctl/ChartValueLabels.h"
#include "platform/chartdoc/ChartDocument.h"
#include "platform/chartdoc/ChartKind.h"
#include "platform/chartdoc/ChartNumberFormat.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

class ChartLegend;
class ChartPieLabels;

QT_BEGIN_NAMESPACE
class QAbstractAxis;
class QAbstractBarSeries;
class QAbstractSeries;
class QCategoryAxis;
class QChart;
class QLegendMarker;
class QLineSeries;
class QLogValueAxis;
class QValueAxis;
QT_END_NAMESPACE

namespace ChartScene::detail {

using Plot = ChartKind::Plot;

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
/// Single-series bars take the palette in turn up to this many; a longer row takes one colour.
inline constexpr qsizetype kMaxCycledBars = 48;
/// Longer texts are cut for display: Qt lays out and elides a text in time that grows with its length.
inline constexpr qsizetype kLongestShownText = 200;
/// Bar items (a value of a bar set each, or a bar the chart's bar item draws) a category chart's
/// bars may take: more data sets than fit are drawn a run of neighbours to a bar, within their category.
inline constexpr qsizetype kMostBarItems = 12000;
/// Bar data sets of one axis that Qt draws as a bar series; more are drawn by the chart's bar item.
inline constexpr qsizetype kMostQtBarSets = 100;
/// Labels a logarithmic axis writes at most, at powers of its base (or of a power of it).
inline constexpr double kMostLogLabels = 20;
/// Runs between gaps the lines and areas of a chart may take together: each is a Qt series.
inline constexpr qsizetype kMostRuns = 300;
/// Lines across the plot (trend lines and zones, vertical lines) are told apart at this many places
/// along an axis, and at most this many of each are drawn: the rest would cover the same pixels.
inline constexpr int kAcrossPlaces = 200;
inline constexpr qsizetype kMostAcrossLines = 100;
/// Values of a larger magnitude are not drawn: Qt's axes and domains reckon spans and pixel
/// positions with them, and beyond this those overflow into infinities.
inline constexpr double kLargestValue = 1e300;
/// The wizard's preview, where the chart is seen: what the axes and the legend are laid out for
/// while the chart has no size of its own.
inline constexpr QSizeF kPreviewSize(337, 285);
/// A chart smaller than this keeps the fit it has: it shows no readable labels anyway.
inline constexpr QSizeF kLeastFitSize(120, 90);

// What the builder leaves on its Qt objects for a later restyle (ChartSceneRestyle.cpp): on the
// chart, whether its legend shows by default (none: the kind hides it); on a linear value axis, the
// range of values its scale was laid out for, which scale it is and the div lines it was given; on
// an axis with div lines across the values, that it has them, and that it has no bands between them
// whatever the chart asks; on the category axis, what the fit of its labels to the preview works on;
// on an axis whose title is one of the root's attributes, the names it is taken from, the first first,
// and on an axis whose labels a flag shows, the flags that say so.
inline constexpr char kLegendShown[] = "vurloLegendShown";
inline constexpr char kValueRange[] = "vurloValueRange";
inline constexpr char kSecondary[] = "vurloSecondary";
inline constexpr char kPercent[] = "vurloPercent";
inline constexpr char kGivenDivLines[] = "vurloGivenDivLines";
inline constexpr char kDivLines[] = "vurloDivLines";
inline constexpr char kNoBands[] = "vurloNoBands";
inline constexpr char kCategoryLabels[] = "vurloCategoryLabels";
inline constexpr char kLabelsThinnable[] = "vurloLabelsThinnable";
inline constexpr char kCategoryStep[] = "vurloCategoryStep";
inline constexpr char kTitleFrom[] = "vurloTitleFrom";
inline constexpr char kLabelsFrom[] = "vurloLabelsFrom";
/// On a legend marker: it names no entry of the chart's legend (a helper series, a lone series).
inline constexpr char kNoEntry[] = "vurloNoEntry";
/// On a series that places bars the chart draws itself: the legend entries of their data sets.
inline constexpr char kEntryNames[] = "vurloEntryNames";
inline constexpr char kEntryBrushes[] = "vurloEntryBrushes";
inline constexpr char kWrapWidth[] = "vurloWrapWidth";
inline constexpr char kStaggerLines[] = "vurloStaggerLines";
inline constexpr char kLabelCut[] = "vurloLabelCut";
inline constexpr char kFirstCut[] = "vurloFirstCut";
// On the chart: the root's attributes a fit of the axes reads, as name and value in turn; the
// title's height; the size the axes were fitted to.
inline constexpr char kFitAttributesKept[] = "vurloFitAttributes";
inline constexpr char kTitleHeight[] = "vurloTitleHeight";
inline constexpr char kFittedSize[] = "vurloFittedSize";
// On the chart: its margins as styled, without the legend's room; and the room added to them for
// the axes' labels.
inline constexpr char kBaseMargins[] = "vurloBaseMargins";
inline constexpr char kLabelRoom[] = "vurloLabelRoom";
inline constexpr std::array<const char16_t*, 8> kFitAttributes{
    u"labeldisplay", u"rotatelabels", u"slantlabels", u"labelstep", u"staggerlines",
    u"numberprefix", u"numbersuffix", u"basefontsize"};
/// Staggered labels take at most this many lines.
inline constexpr int kMostStaggerLines = 5;

// The generator's default palette, in its order.
inline constexpr std::array<const char16_t*, 23> kPalette{
    u"AFD8F8", u"F6BD0F", u"8BBA00", u"FF8E46", u"008E8E", u"D64646", u"8E468E", u"588526",
    u"B3AA00", u"008ED6", u"9D080D", u"A186BE", u"CC6600", u"FDC689", u"ABA000", u"F26D7D",
    u"FFF200", u"0054A6", u"F7941C", u"CC3300", u"006600", u"663300", u"6DCFF6"};

/// A colour of the chart XML: "RRGGBB" with or without "#"; of a list ("FF0000,FFFFFF", a gradient
/// the engine does not draw) the first. `alpha` in percent.
std::optional<QColor> parseColor(const QString& text, double alpha = 100);
QColor colorOr(const QString& text, double alpha, const QColor& fallback);
/// A text of the chart as it is handed to Qt: cut to kLongestShownText.
QString shownText(const QString& text);
// Qt's chart items draw axis labels, axis titles, series names and slice labels as rich text, so
// the chart's own texts reach them escaped (and cut): a label "x<5" must not start a tag.
QString htmlEscaped(const QString& text);
/// A text as htmlEscaped() and uniqueLabel() gave it to Qt, as it is drawn.
QString plainText(QString html);
/// The height of an axis label of one line in `font` as Qt lays it out.
double labelLine(const QFont& font);
/// `pen` dashed with dashes and gaps of the given lengths in pixels. Qt measures a dash pattern in
/// pen widths (a pen under one pixel counts as one) and caps each dash by default, which at a
/// thick pen closes the gaps: the dashes end flat.
QPen dashedPen(QPen pen, double dashLength, double gap);
/// `value` where it can be drawn; NaN (a gap) beyond kLargestValue.
inline double drawable(double value) {
    return std::fabs(value) <= kLargestValue ? value : kNaN;
}
/// `value` clamped to [lo, hi] before it becomes an integer: an attribute may hold "1e300".
inline int boundedInt(double value, int lo, int hi) {
    return std::isnan(value) ? lo : int(std::clamp(value, double(lo), double(hi)));
}

/// One data series of a category chart, as the document holds it (not thinned).
struct Series {
    QString name;
    const ChartAttributes* attributes = nullptr;
    const QList<ChartPoint>* points = nullptr;
    int index = 0; ///< the data set's place, for its palette colour
    int group = 0; ///< the stack it joins in a stacked chart of data set groups; 0 otherwise
    double value(qsizetype i) const { return i < points->size() ? drawable((*points)[i].value) : kNaN; }
};

/// How the points of a category chart map onto display positions.
struct Thinning {
    qsizetype count = 0;  ///< points in the document
    qsizetype bucket = 1; ///< document points per display position
    qsizetype display() const { return (count + bucket - 1) / bucket; }
    qsizetype first(qsizetype k) const { return k * bucket; }
    qsizetype last(qsizetype k) const { return std::min(count, (k + 1) * bucket); }
    /// Where point `i` of the document stands along the display positions: a line or an area
    /// draws each point at its own place, spread evenly over its display position.
    double place(qsizetype i) const { return bucket == 1 ? double(i) : (double(i) + 0.5) / double(bucket) - 0.5; }
};

Thinning thinningFor(qsizetype count, qsizetype limit);
/// The value of the largest magnitude in display position k (a bar that does not stack keeps its
/// stretch's peak).
double peakOf(const Series& s, const Thinning& t, qsizetype k);

struct Scale {
    double min = 0;
    double max = 1;
    double step = 1;
};

/// Of a row's display places, those (`present` false) inside the shortest gaps, which are bridged
/// so that the numbers between gaps make at most `mostRuns` runs; all false when they already do.
QList<bool> bridgedGaps(const QList<bool>& present, qsizetype mostRuns);

/// Round bounds and an even step for about `divLines` lines between them (`exactCount`: for exactly
/// that many, the step as round as that allows); a fixed end stays.
Scale niceScale(double lo, double hi, int divLines, std::optional<double> fixedMin, std::optional<double> fixedMax,
                bool exactCount = false);

/// A label that no earlier label of the same axis has, by invisible marks: Qt's category axes keep
/// one range per distinct label.
QString uniqueLabel(const QString& text, QSet<QString>& used);
/// The same for a label already written as rich text.
QString uniqueHtml(QString html, QSet<QString>& used);
/// Fits the axes of `chart`, built by the builder, to `size` (ChartSceneRestyle.cpp).
void refitAxes(QChart* chart, QSizeF size);

/// The places side by side in a category of a bar chart: a stack each in a stacked chart, else
/// one per value axis.
struct BarPlaces {
    QList<qsizetype> placeOf; ///< per bar data set
    qsizetype count = 1;
    /// Places per category along the hidden axis under the categories: these and a free one.
    qsizetype pitch() const { return count == 1 ? 1 : count + 1; }
};

/// Min and max of a value range, NaN-aware.
struct Range {
    double lo = kNaN;
    double hi = kNaN;
    void add(double v) {
        if (std::isnan(v))
            return;
        lo = std::isnan(lo) ? v : std::min(lo, v);
        hi = std::isnan(hi) ? v : std::max(hi, v);
    }
};

/// A line or an area of a category chart as the builder's data step shapes it from the document's
/// values: the points each of its Qt series takes, in order.
struct RowShape {
    struct Piece {
        QList<QPointF> points;      ///< a line's run, or an area's edge along its values
        QList<QPointF> lower;       ///< an area's edge along its base
        QList<qsizetype> docPoints; ///< a line drawn whole: the document's point at each of `points`
    };
    QList<Piece> pieces;       ///< a run between gaps each; the first carries the name
    QList<qsizetype> ownTexts; ///< the points of a longer line that write their own value
    bool whole = true;         ///< a line drawn through every point (a spline by Qt's spline series)
};

/// What a category chart draws, worked out from the document's values alone before any Qt object of
/// it is made (off the window's thread for a large chart): each data set's plot and axis, the
/// thinning of the categories, the values shown and their ranges, and the shapes of the lines and
/// areas.
struct CategoryPlan {
    QList<Plot> renders;              ///< per data set: how it draws (Column for a bar)
    QList<bool> onSecondary;          ///< per data set: on the secondary value axis
    QList<qsizetype> barSeries;       ///< the data sets drawn as bars
    QList<bool> barOnSecondary;       ///< of those, on the secondary axis
    Thinning t;                       ///< the categories' thinning
    bool percent = false;             ///< a 100 % chart
    /// Per data set and display place: a bar's peak (a stack's part: one category's value, the same
    /// category for the whole stack), a share in a 100 % chart (of a thinned one, the mean of its
    /// stretch's shares).
    QList<QList<double>> shown;
    /// The same before a 100 % chart turned them into shares (of a thinned one, the mean value).
    QList<QList<double>> written;
    QList<QList<double>> groupTotals; ///< a 100 % chart's totals per group and point
    Range primary;                    ///< the values each value axis holds
    Range secondary;
    qsizetype mostRuns = 1;           ///< runs between gaps a line or area takes at most
    double lineWidth = 0;             ///< the columns lines and areas are thinned into (0: every point)
    double areaWidth = 0;
    double stackWidth = 0;            ///< the columns stacked areas are drawn in (0: every point)
    QList<RowShape> shapes;           ///< per data set: its line or area (none for a bar)
    double areaBase = 0;              ///< where the unstacked areas' shapes stand
    /// The value an area draws at point `j` of data set `i`: a share of its group's total in a 100 %
    /// chart, NaN for a gap.
    double areaValue(const QList<Series>& rows, qsizetype i, qsizetype j, bool logarithmic) const;
};

/// Rows of lines and areas holding at least this many cells together are shaped off the window's
/// thread; rows are shaped side by side, a thread for every kCellsEachStretch cells, at most
/// kMostStretches.
inline constexpr qsizetype kCellsAside = 200000;
inline constexpr std::size_t kCellsEachStretch = 50000;
inline constexpr std::size_t kMostStretches = 8;

class Builder {
public:
    Builder(const ChartDocument& doc, const ChartKind& kind, Detail detail = Detail::Thinned)
        : m_doc(doc), m_kind(kind), m_detail(detail), m_a(doc.chart), m_format(ChartNumberFormat::fromChart(doc.chart)),
          m_secondaryFormat(ChartNumberFormat::fromChart(doc.chart, true)) {
        if (m_kind.plot == Plot::None)
            m_kind.plot = Plot::Column;
        const QStringList custom = m_a.text(u"palettecolors").split(u',', Qt::SkipEmptyParts);
        for (const QString& c : custom)
            if (auto color = parseColor(c))
                m_palette.append(*color);
        if (m_palette.isEmpty())
            for (const char16_t* c : kPalette)
                m_palette.append(*parseColor(QString::fromUtf16(c)));
    }

    QChart* run();
    /// Brings `chart`, built from a document whose root's attributes differ from this one's only in
    /// `changed`, up to this document in place; false, with `chart` untouched, where a change needs
    /// a new chart.
    bool restyle(QChart* chart, const QSet<QString>& changed);
    /// Fits the axes of `chart` to `size` as a build fits them to the preview's.
    void refit(QChart* chart, QSizeF size);

private:
    // ---- look ------------------------------------------------------------------------------
    QColor paletteColor(qsizetype i) const { return m_palette[i % m_palette.size()]; }
    QFont baseFont(bool outside) const;
    QColor baseColor(bool outside) const;
    QFont objectFont(const QString& object, bool outside, bool bold = false, double grow = 0) const;
    QColor objectColor(const QString& object, bool outside) const;
    QColor seriesColor(const ChartAttributes& a, qsizetype index, double defaultAlpha) const;
    QBrush fillFor(const QColor& color, bool vertical) const;
    void styleChart();
    void styleLegend(bool defaultVisible);
    /// The legend hidden whatever the chart asks.
    void hideLegend();
    /// The chart's own legend, made with the first look for it.
    ChartLegend* legendItem();
    /// The legend a build left on `chart`, if any.
    static ChartLegend* legendOn(const QChart* chart);
    void hideMarkers(QAbstractSeries* series);
    static void hideMarker(QLegendMarker* marker);

    // ---- data ------------------------------------------------------------------------------
    void gatherCategorySeries();
    /// The label of category (or root point) `i`, cut for display as every text of the chart is.
    QString labelAt(qsizetype i) const;
    /// The label of category (or root point) `i` as the axis or slice writes it: "" where the
    /// category or point asks for its label not to show ("showlabel").
    QString shownLabelAt(qsizetype i) const;
    /// The name of display part `k` of `t`: its category's label, or for a part that stands for
    /// several categories (a merged slice) the first and the last of them ("A - Z"), never one
    /// category's name alone. `shown`: "" where a part of one category asks for its label not to
    /// show, as shownLabelAt.
    QString partLabel(const Thinning& t, qsizetype k, bool shown) const;
    /// The text written at point `i` of `s` holding `value`, or nullopt where none is: the point's
    /// "showvalue" decides, else its data set's "showvalues", else `chartShows`; the point's
    /// "displayvalue" stands in place of the number.
    std::optional<QString> valueTextAt(const Series& s, qsizetype i, double value, bool secondary,
                                       bool chartShows) const;
    /// Whether point `i` of `s` asks for its value text itself ("displayvalue", "showvalue"): a row
    /// too long for every value still writes those.
    bool hasOwnValueText(const Series& s, qsizetype i) const;
    /// The chart's "showvalues", looked up once, where a value is written.
    bool chartShowsValues() const;

    // ---- axes ------------------------------------------------------------------------------
    QStringList displayLabels(const Thinning& t) const;
    QCategoryAxis* categoryAxis(const QStringList& labels);
    /// A value axis over `range`, with the chart's "numdivlines" lines across it unless `divLines`.
    QAbstractAxis* valueAxis(Range range, bool secondary, bool percent, std::optional<int> divLines = std::nullopt);
    /// The ends the chart fixes for the primary or secondary values, where it fixes them.
    std::pair<std::optional<double>, std::optional<double>> fixedEnds(bool secondary) const;
    /// The scale of a linear value axis over `range` as the chart asks (its ends and div lines).
    Scale linearScale(Range range, bool secondary, bool percent, std::optional<int> divLines) const;
    /// The ticks of `s` written as `axis`' labels, in place of any it had, and its range.
    void writeTicks(QCategoryAxis* axis, const Scale& s, bool secondary, bool percent) const;
    /// `ticks` (place, text) as `axis`' labels, in place of any it had, over `min` to `max`; the first
    /// label's range starts `before` ahead of `min`.
    static void placeTicks(QCategoryAxis* axis, double min, double max, const QList<std::pair<double, QString>>& ticks,
                           double before);
    /// Each logarithmic axis made hidden, its labels' axis shown in its place with its look.
    void logLabelAxes();
    /// No bands between `axis`' div lines, whatever the chart asks.
    void noBands(QAbstractAxis* axis);
    /// What fitAxes() works on, left on the category axis after a build, and taken up again (with
    /// the value axes' titles shown as styled) before a restyle fits the axes afresh.
    void keepFitState() const;
    void takeFitState();
    void styleAxis(QAbstractAxis* axis, const QString& titleObject, const QString& title, const QString& labelObject,
                   bool labelsVisible, bool grid);
    void attach(QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y);
    /// The div lines of `axis`' grid as the chart draws them: across the values ("divline...") or,
    /// `vertical`, along them ("vdivline...").
    void styleDivLines(QAbstractAxis* axis, bool vertical);
    /// The chart's "numvdivlines" lines along `along` (a horizontal category or X axis).
    void addVerticalDivLines(const QValueAxis* along);
    /// Where `value` falls along `axis` in kAcrossPlaces steps over the axis (from 1; those off
    /// the plot at either end share one): lines at the same place cannot be told apart.
    static int placeAlong(const QAbstractAxis* axis, double value);
    /// The category (or X) axis and a value axis with the chart's names, fonts and shown labels.
    void styleXAxis(QAbstractAxis* axis, bool grid) {
        styleAxis(axis, QStringLiteral("XAXISNAME"), titleFrom(axis, {QStringLiteral("xaxisname")}),
                  QStringLiteral("DATALABELS"), labelsFrom(axis, {QStringLiteral("showlabels")}), grid);
    }
    /// A value axis titled by the first of `titleNames` the chart has (none: no title).
    void styleYAxis(QAbstractAxis* axis, const QStringList& titleNames, bool grid) {
        styleAxis(axis, QStringLiteral("YAXISNAME"), titleFrom(axis, titleNames), QStringLiteral("YAXISVALUES"),
                  labelsFrom(axis, {QStringLiteral("showyaxisvalues")}), grid);
    }
    /// Whether the labels of `axis` show: the first of the flags `names` that reads as one, shown
    /// when none does; the names are noted on `axis` for a restyle.
    bool labelsFrom(QAbstractAxis* axis, const QStringList& names) const;
    /// The value of the first of the root's attributes `names` that the chart has, "" when it has
    /// none; the names are noted on `axis`, whose title it is, for a restyle.
    QString titleFrom(QAbstractAxis* axis, const QStringList& names) const;
    /// `title` as the title of `axis`, shown when it is not blank.
    static void setAxisTitle(QAbstractAxis* axis, const QString& title);
    /// The chart's "labelstep", at least 1.
    qsizetype labelStep() const;
    /// `labels` on `axis` in place of those it has, every `step`-th from the first.
    void placeLabels(QCategoryAxis* axis, const QStringList& labels, qsizetype step);
    /// The widest label of a value axis as drawn.
    double labelsWidth(QAbstractAxis* axis) const;
    /// Fits the built chart's axes to the wizard's preview: a value axis too wide for its share
    /// of the width with its title loses the title, and the category labels that are shown, and
    /// their angle, are chosen so that each is drawn whole.
    void fitAxes(QSizeF size);
    /// fitAxes(), with room in the chart's margins for what the labels need to lie whole inside
    /// the chart (fitted again to the plot that leaves).
    void fitToSize(QSizeF size);
    /// Sets the room the axes' labels need beyond the plot and its axes (the top value label
    /// without a title over it, the last labels along the bottom) in the chart's margins; whether
    /// it changed.
    bool keepLabelsInside(QSizeF size);
    /// The height the chart's title takes above the plot.
    double titleHeight() const;
    /// Of the category axis' labels, every n-th, turned as they fit along `length` pixels (the
    /// plot's width, or for bars its height); the chart's "labeldisplay" and "labelstep" hold.
    void fitCategoryLabels(double length, bool horizontal);

    // ---- plots -----------------------------------------------------------------------------
    void buildCategoryChart(const CategoryPlan& plan);
    void buildPie();
    void buildShape();
    void buildXY();
    void buildRadar();
    void buildWaterfall();
    void buildPareto();
    void buildMarimekko();
    /// One stacked set of `values` against `x` and `y`, each bar in its colour (drawn by the bar
    /// item where they differ).
    QAbstractBarSeries* colouredBars(const QList<double>& values, const QList<QColor>& colors, QAbstractAxis* x,
                                     QAbstractAxis* y);
    /// The width along x of the pixel columns a row of `points` points over `span` of x is thinned
    /// into, `rows` rows sharing the chart's drawn points and the plot at most `columns` pixels
    /// across; 0 where every point is drawn (a row no longer than the plot is wide).
    double columnWidth(qsizetype points, double span, qsizetype rows, double columns) const;
    /// The plan of a category chart (gatherCategorySeries() first). Reads the data alone.
    CategoryPlan planCategories() const;
    /// The shapes of `plan`'s lines and areas, or of its unstacked areas alone, side by side.
    void shapeRows(CategoryPlan& plan, bool unstackedAreasOnly) const;
    /// The shape of an unstacked area, in pieces between its gaps, standing on `plan.areaBase`.
    RowShape areaShape(const CategoryPlan& plan, qsizetype i, bool spline) const;
    /// The shapes of the stacked areas `stack`, in turn from the lowest.
    void shapeStack(CategoryPlan& plan, const QList<qsizetype>& stack) const;
    /// The same for stacked areas of more points than the plot draws apart: in each column
    /// `plan.stackWidth` wide, each area's mean of the column's points (a 100 % chart's: its mean
    /// share), stacked.
    void shapeColumnMeans(CategoryPlan& plan, const QList<qsizetype>& stack) const;
    /// The shape of a data set's line: at most `mostRuns` runs between its gaps, thinned into
    /// columns `columnWidth` wide (0: every point). Reads the data alone: runs on any thread.
    RowShape lineShape(const Series& s, const Thinning& t, bool spline, qsizetype mostRuns, double columnWidth) const;
    /// A data set's line against `x` and `y`, as lineShape() shaped it.
    void addLine(const Series& s, const Thinning& t, const RowShape& shape, const QColor& color, bool spline,
                 QAbstractAxis* x, QAbstractAxis* y);
    /// The edge of an area through `points` as it is filled: smoothed for a spline area, and thinned
    /// into columns `columnWidth` wide from the axis' start at -0.5 (0: every point).
    static QList<QPointF> areaEdge(const QList<QPointF>& points, bool spline, double columnWidth);
    /// An area between two edges as areaEdge() gives them.
    void addArea(const QList<QPointF>& upper, const QList<QPointF>& lower, const QColor& color, const QString& name,
                 QAbstractAxis* x, QAbstractAxis* y);
    QColor barColor(const Series& s, qsizetype k, bool cycle) const;
    BarPlaces barPlaces(const QList<qsizetype>& bars, const QList<bool>& secondary) const;
    void addBars(const QList<qsizetype>& bars, const QList<bool>& secondary, const QList<QList<double>>& shown,
                 const QList<QList<double>>& written, const Thinning& t, QCategoryAxis* categories,
                 QAbstractAxis* values, QAbstractAxis* values2);
    void addValueLabel(QAbstractSeries* series, const QPointF& at, double value, bool secondary,
                       ChartValueLabels::Placement placement);
    /// A value label with its text as written (a point's own display value, or a number); at `bar`
    /// (in the series' values) it is left out where the bar is too narrow for it, and a label that
    /// `yields` is left out where it would overlap one before it.
    void addValueText(QAbstractSeries* series, const QPointF& at, const QString& text,
                      ChartValueLabels::Placement placement, std::optional<QRectF> bar = std::nullopt,
                      bool yields = false);
    void addTrendLines(QAbstractAxis* x, QAbstractAxis* y, QAbstractAxis* secondaryY, double extentLo, double extentHi,
                       bool horizontalBars, qsizetype bucket = 1);
    void addZone(const QRectF& area, const QColor& color, QAbstractAxis* x, QAbstractAxis* y);
    void addVerticalLines(const Thinning& t, QAbstractAxis* x, QAbstractAxis* y, bool horizontalBars);
    void addLabel(const QPointF& at, const QString& text, const QColor& color, QAbstractAxis* x, QAbstractAxis* y);
    /// A trend line's text at `at` in `series`' axes, drawn by the chart's trend text item.
    void addTrendText(QAbstractSeries* series, const QPointF& at, const QString& text, const QColor& color,
                      ChartValueLabels::Placement placement);
    QLineSeries* addStraightLine(const QPointF& from, const QPointF& to, const QPen& pen, const QString& role,
                                 QAbstractAxis* x, QAbstractAxis* y);

    const ChartDocument& m_doc;
    ChartKind m_kind;
    Detail m_detail;
    const ChartAttributes& m_a;
    ChartNumberFormat m_format;
    ChartNumberFormat m_secondaryFormat;
    QList<QColor> m_palette;
    QChart* m_chart = nullptr;
    mutable std::optional<bool> m_chartShowsValues;
    QList<Series> m_series;
    // The labels along the categories, read where they are kept: the root series' points' own,
    // the categories', or else a list of the builder's.
    const ChartLabels* m_pointLabels = nullptr;
    const QList<ChartCategory>* m_categories = nullptr;
    QStringList m_labels;
    qsizetype m_pointCount = 0;
    double m_valueMin = 0; ///< the primary axis' bounds as laid out, for lines across the plot
    double m_valueMax = 1;
    ChartValueLabels* m_valueLabels = nullptr; ///< made with the first value label
    ChartBarItems* m_barItems = nullptr;       ///< made with the first bar drawn by the chart itself
    ChartValueLabels* m_trendTexts = nullptr;  ///< made with the first trend line's text
    ChartPieLabels* m_pieLabels = nullptr;     ///< made with the first slice label
    ChartLegend* m_legend = nullptr;           ///< the chart's own legend, once made or found
    QCategoryAxis* m_categoryAxis = nullptr;   ///< the axis of the categories, if any
    /// The logarithmic axes made, each with the axis of its labels, until logLabelAxes().
    QList<std::pair<QLogValueAxis*, QCategoryAxis*>> m_logLabels;
    QStringList m_categoryLabels;              ///< its labels, one per display place
    qsizetype m_categoryStep = 1;              ///< every n-th of them is shown
    bool m_labelsThinnable = true;             ///< false where each label stands at its own column
    double m_labelBand = 80;                   ///< the most height turned category labels may take
    double m_wrapWidth = 0;                    ///< the width labels are wrapped to; 0 unwrapped
    qsizetype m_staggerLines = 1;              ///< the lines labels are staggered over
    double m_labelCut = 0;                     ///< labels longer than this are cut; 0 none
    double m_firstCut = 0;                     ///< the first label is cut at this; 0 as the others
    QSizeF m_fitSize = kPreviewSize;           ///< the size the axes were last fitted to
    double m_axesLeft = 0;                     ///< the width the axes left of the plot take, as fitted
    double m_axesRight = 0;                    ///< and those right of it
    bool m_keptTitle = false;                  ///< the title's height is read from the chart (a refit)
};

} // namespace ChartScene::detail
