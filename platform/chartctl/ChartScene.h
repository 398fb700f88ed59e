#pragma once
// The chart engine's middle layer: a chart document drawn as Qt Charts objects (a QChart with its
// series, axes, legend and title; a QPolarChart for radar; the funnel and the pyramid as a
// ChartShapeItem). Nothing here reads text or touches a window, so tests check the built objects.
//
//   ChartDocument + ChartKind ──build──> QChart ──owns──> series, axes, ChartLegend, ChartShapeItem,
//                                                        ChartBarItems, ChartValueLabels
//
// Long series are thinned for display only: a line, an area's edge and a radar's web keep in each
// pixel column of the plot their first, least, greatest and last point (ChartReduction), so they
// draw as every point would; a bar keeps the largest value of its stretch, a pie the sums; the
// categories keep their places among many data sets, which share them a run of neighbours to a bar.
// Whatever the chart holds, what reaches Qt stays bounded: texts are cut for display, values
// beyond what Qt can reckon with are gaps, lines across the plot that fall together are drawn
// once, and the gaps of a row too broken to show apart are bridged.

#include <QSet>
#include <QString>
#include <QtGlobal>

class ChartDocument;
struct ChartKind;

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace ChartScene {

/// At most this many categories (places along the axis) for lines and areas, bars per bar set and
/// slices per pie.
constexpr qsizetype kMaxLinePoints = 2000;
constexpr qsizetype kMaxBars = 300;
constexpr qsizetype kMaxSlices = 60;
/// The stacks a stacked or 100 % chart draws apart along its categories at most (fewer categories
/// where stacks stand side by side in each), and the columns its stacked areas are drawn in: the
/// wizard's preview's plot, about 200 pixels along the categories (across for columns, down for
/// bars), then draws each stack at least a pixel wide with a pixel between two. Drawn narrower,
/// neighbouring stacks blend in a pixel, and a data set with a thin part of most of them loses its
/// part.
constexpr qsizetype kMostStacks = 100;
/// The widest plot a chart is drawn for, in pixels: twice the wizard's preview. A line, an area or a
/// radar's web is thinned to a few points per pixel column of it.
constexpr int kMostPlotWidth = 674;
/// The points the lines, areas and webs of one chart hand to Qt together, at most (about): where
/// many rows share the plot, each is thinned to fewer columns.
constexpr qsizetype kMostDrawnPoints = 40000;

/// How much of a row the chart draws: thinned to what the plot can show, or every point (the
/// drawing the thinned one is held to: both give the same picture).
enum class Detail { Thinned, EveryPoint };

/// A new chart that draws `doc` as `kind`, fitted to the wizard's preview; the caller owns it. A kind
/// the engine does not know draws as a column chart. Helper series carry an object name and no
/// legend marker: "trendline", "trendzone", "vline", "label" (a text at one point), "base" (the
/// hidden part of a floating bar) and "segment" (a line or area continued after a gap). Qt's legend
/// stays hidden: its visible markers are the entries of the chart's own ChartLegend, a child of the
/// chart named "legend", which wraps them and takes its room from the chart's margins. Vertical div lines are the grid of an
/// axis named "vdivlines". Bar and line values are written by a ChartValueLabels child of the chart
/// named "values", trend lines' texts by one named "trendvalues"; bars whose colours differ from
/// their data set's are drawn by a ChartBarItems child over their uncoloured bar set.
/// A large line or area chart's data are worked out on threads of their own before its Qt objects
/// are made, and the caller's events run meanwhile (vb::EventPump::runAside): nothing they do may
/// change `doc` until build returns.
QChart* build(const ChartDocument& doc, const ChartKind& kind, Detail detail = Detail::Thinned);

/// Brings `chart`, built by build() as `kind` from a document that differs from `doc` only in the
/// root's attributes named in `changed`, up to `doc` in place, as a new build would draw it: the
/// chart's caption, background and borders, the legend, the div lines and how many there are, the
/// axes' titles and whether their labels show.
/// False, and `chart` left as it was, where a change needs a new chart (the caller builds one).
bool restyle(QChart* chart, const ChartDocument& doc, const ChartKind& kind, const QSet<QString>& changed);

} // namespace ChartScene
