/*
 * Maps a chart name to how it is drawn by looking it up in one constant table. A row pairs a
 * lower-case name with a plot type and a set of flag bits, and fromName scans the rows and unpacks
 * the bits of the match into the separate booleans of ChartKind. No state is kept between calls.
 * Several names can share one plot and flag set, as msline and dragline do, so a kind cannot be
 * turned back into its name.
 */
#include "ChartKind.h"

#include <array>

namespace {

using Plot = ChartKind::Plot;

// Flags of the table, so that each row reads on one line.
enum Flag : unsigned {
    // Each flag has a bit of its own, so a row can combine them with | and fromName can test them
    // one by one. The enum is unscoped so that the combination converts to the row's unsigned
    // field without a cast: Multi | ThreeD is 1 + 8 = 9.
    Multi = 1u << 0,
    Stacked = 1u << 1,
    // In the table this goes together with Stacked, so code that tests only for stacking also
    // meets the 100 % charts.
    Percent = 1u << 2,
    ThreeD = 1u << 3,
    DualY = 1u << 4,
    Log = 1u << 5,
    Inverse = 1u << 6,
    Scroll = 1u << 7,
};

// A plain aggregate with a pointer to a literal, which lets the whole table be built at compile
// time. The name must be written in lower case, or fromName can never match it.
struct Row {
    const char16_t* name;
    Plot plot;
    unsigned flags;
};

// Drag-able charts draw as their base type; scroll charts as theirs with every point shown.
constexpr std::array kRows{
    Row{u"column2d", Plot::Column, 0},
    Row{u"column3d", Plot::Column, ThreeD},
    Row{u"bar2d", Plot::Bar, 0},
    Row{u"line2d", Plot::Line, 0},
    Row{u"line", Plot::Line, 0},
    Row{u"area2d", Plot::Area, 0},
    Row{u"area", Plot::Area, 0},
    Row{u"spline", Plot::Spline, 0},
    Row{u"splinearea", Plot::SplineArea, 0},
    Row{u"pie2d", Plot::Pie, 0},
    Row{u"pie3d", Plot::Pie, ThreeD},
    Row{u"doughnut2d", Plot::Doughnut, 0},
    Row{u"doughnut3d", Plot::Doughnut, ThreeD},
    Row{u"funnel", Plot::Funnel, 0},
    Row{u"pyramid", Plot::Pyramid, 0},
    Row{u"waterfall2d", Plot::Waterfall, 0},
    Row{u"pareto2dchart", Plot::Pareto, 0},
    Row{u"pareto3dchart", Plot::Pareto, ThreeD},
    Row{u"mscolumn2d", Plot::Column, Multi},
    Row{u"mscolumn3d", Plot::Column, Multi | ThreeD},
    Row{u"msbar2d", Plot::Bar, Multi},
    Row{u"msbar3d", Plot::Bar, Multi | ThreeD},
    Row{u"msline", Plot::Line, Multi},
    Row{u"msarea", Plot::Area, Multi},
    Row{u"msspline", Plot::Spline, Multi},
    Row{u"mssplinearea", Plot::SplineArea, Multi},
    Row{u"radar", Plot::Radar, Multi},
    Row{u"logmscolumn2d", Plot::Column, Multi | Log},
    Row{u"logmsline", Plot::Line, Multi | Log},
    Row{u"dragcolumn2d", Plot::Column, Multi},
    Row{u"dragline", Plot::Line, Multi},
    Row{u"dragarea", Plot::Area, Multi},
    Row{u"inversemscolumn2d", Plot::Column, Multi | Inverse},
    Row{u"inversemsline", Plot::Line, Multi | Inverse},
    Row{u"inversemsarea", Plot::Area, Multi | Inverse},
    Row{u"marimekko", Plot::Marimekko, Multi},
    Row{u"stackedcolumn2d", Plot::Column, Multi | Stacked},
    Row{u"stackedcolumn3d", Plot::Column, Multi | Stacked | ThreeD},
    Row{u"stackedbar2d", Plot::Bar, Multi | Stacked},
    Row{u"stackedbar3d", Plot::Bar, Multi | Stacked | ThreeD},
    Row{u"stackedarea2d", Plot::Area, Multi | Stacked},
    Row{u"stacked100percolumn2d", Plot::Column, Multi | Stacked | Percent},
    Row{u"stacked100percolumn3d", Plot::Column, Multi | Stacked | Percent | ThreeD},
    Row{u"stacked100perbar2d", Plot::Bar, Multi | Stacked | Percent},
    Row{u"stacked100perbar3d", Plot::Bar, Multi | Stacked | Percent | ThreeD},
    Row{u"stacked100perarea2d", Plot::Area, Multi | Stacked | Percent},
    Row{u"msstackedcolumn2d", Plot::Column, Multi | Stacked},
    Row{u"mscombi2d", Plot::Combination, Multi},
    Row{u"mscombi3d", Plot::Combination, Multi | ThreeD},
    Row{u"mscolumnline3d", Plot::Combination, Multi | ThreeD},
    Row{u"mscombidy2d", Plot::Combination, Multi | DualY},
    Row{u"mscolumn3dlinedy", Plot::Combination, Multi | ThreeD | DualY},
    Row{u"stackedcolumn3dlinedy", Plot::Combination, Multi | Stacked | ThreeD | DualY},
    Row{u"msstackedcolumn2dlinedy", Plot::Combination, Multi | Stacked | DualY},
    Row{u"stackedcolumnline2d", Plot::Combination, Multi | Stacked},
    Row{u"stackedcolumnline3d", Plot::Combination, Multi | Stacked | ThreeD},
    Row{u"scrollcolumn2d", Plot::Column, Multi | Scroll},
    Row{u"scrollline2d", Plot::Line, Multi | Scroll},
    Row{u"scrollarea2d", Plot::Area, Multi | Scroll},
    Row{u"scrollstackedcolumn2d", Plot::Column, Multi | Stacked | Scroll},
    Row{u"scrollcombi2d", Plot::Combination, Multi | Scroll},
    Row{u"scrollcombidy2d", Plot::Combination, Multi | DualY | Scroll},
    Row{u"scatter", Plot::Scatter, Multi},
    Row{u"bubble", Plot::Bubble, Multi},
};

} // namespace

ChartKind ChartKind::fromName(const QString& chartName) {
    // Blanks around the name and its case are dropped here, because the comparison below is exact.
    const QString name = chartName.trimmed().toLower();
    for (const Row& row : kRows) {
        // The whole name must match, so "line" does not stop at "msline" and the order of the rows
        // does not matter while names are unique.
        if (name != QStringView(row.name))
            continue;
        ChartKind kind;
        kind.plot = row.plot;
        // A masked bit becomes true when it is not zero, whatever its position: for mscolumn3d the
        // flags are 9, so Multi gives 1, ThreeD gives 8 and Stacked gives 0.
        kind.multiSeries = row.flags & Multi;
        kind.stacked = row.flags & Stacked;
        kind.percent = row.flags & Percent;
        kind.threeD = row.flags & ThreeD;
        kind.dualY = row.flags & DualY;
        kind.logarithmic = row.flags & Log;
        kind.inverse = row.flags & Inverse;
        kind.scroll = row.flags & Scroll;
        return kind;
    }
    // An empty or unknown name gets the default kind, Plot::None with every flag false.
    return {};
}
