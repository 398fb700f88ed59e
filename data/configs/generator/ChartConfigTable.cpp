#include "ChartConfigTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>

namespace ChartConfigTable {
namespace {

// What a chart type is made of. The groups below decide from these which attributes it supports.
using Traits = uint32_t;
constexpr Traits Column = 1u << 0;      // column or bar plots (bars are columns laid on their side)
constexpr Traits Bar = 1u << 1;         // horizontal: categories down the side, values across
constexpr Traits Line = 1u << 2;        // line plots (also the line of a combination or Pareto chart)
constexpr Traits Area = 1u << 3;        // area plots
constexpr Traits Spline = 1u << 4;      // curved lines and areas
constexpr Traits Pie = 1u << 5;         // pies and doughnuts: slices, no axes
constexpr Traits Doughnut = 1u << 6;    // a pie with a hole
constexpr Traits Funnel = 1u << 7;      // no axes
constexpr Traits Pyramid = 1u << 8;     // no axes
constexpr Traits Radar = 1u << 9;       // one radial value axis, no x axis
constexpr Traits Grid = 1u << 10;       // a table of the values: no plot at all
constexpr Traits XY = 1u << 11;         // numeric x axis (scatter, bubble)
constexpr Traits Bubble = 1u << 12;     // bubbles
constexpr Traits ThreeD = 1u << 13;     // drawn in 3-D (3-D canvas, no dashed or banded grid)
constexpr Traits AllIn3D = 1u << 14;    // even its lines are 3-D solids: no anchors, no line styles
constexpr Traits Multi = 1u << 15;      // several data sets, told apart by a legend
constexpr Traits Stacked = 1u << 16;    // data sets stacked on each other
constexpr Traits Stacked100 = 1u << 17; // stacks always fill 100%
constexpr Traits DualY = 1u << 18;      // a primary and a secondary value axis
constexpr Traits Scroll = 1u << 19;     // a scrolled plot area
constexpr Traits Log = 1u << 20;        // logarithmic value axis: no zero, no adaptive minimum
constexpr Traits Waterfall = 1u << 21;
constexpr Traits Pareto = 1u << 22;
constexpr Traits Marimekko = 1u << 23;

struct ChartType {
    std::string_view name;
    Traits traits;
};

// Indexed by chart type number - 1, in the order of the wizard's chart-type catalogue.
constexpr std::array<ChartType, 63> kTypes{{
    {"column3d", Column | ThreeD},
    {"column2d", Column},
    {"pie3d", Pie | ThreeD},
    {"pie2d", Pie},
    {"doughnut3d", Pie | Doughnut | ThreeD},
    {"doughnut2d", Pie | Doughnut},
    {"line2d", Line},
    {"area2d", Area},
    {"bar2d", Column | Bar},
    {"mscolumn3d", Column | ThreeD | Multi},
    {"mscolumn2d", Column | Multi},
    {"msline", Line | Multi},
    {"msarea", Area | Multi},
    {"msbar3d", Column | Bar | ThreeD | Multi},
    {"msbar2d", Column | Bar | Multi},
    {"stackedcolumn3d", Column | ThreeD | Multi | Stacked},
    {"stackedcolumn2d", Column | Multi | Stacked},
    {"stackedarea2d", Area | Multi | Stacked},
    {"stackedbar3d", Column | Bar | ThreeD | Multi | Stacked},
    {"stackedbar2d", Column | Bar | Multi | Stacked},
    {"mscombi2d", Column | Line | Area | Multi},
    {"mscombi3d", Column | Line | Area | ThreeD | AllIn3D | Multi},
    {"mscombidy2d", Column | Line | Area | Multi | DualY},
    {"mscolumnline3d", Column | Line | ThreeD | Multi},
    {"mscolumn3dlinedy", Column | Line | ThreeD | Multi | DualY},
    {"msstackedcolumn2d", Column | Multi | Stacked},
    {"msstackedcolumn2dlinedy", Column | Line | Multi | Stacked | DualY},
    {"stackedcolumn3dlinedy", Column | Line | ThreeD | Multi | Stacked | DualY},
    {"scatter", XY | Line | Multi},
    {"bubble", XY | Bubble | Multi},
    {"scrollcolumn2d", Column | Multi | Scroll},
    {"scrollline2d", Line | Multi | Scroll},
    {"scrollarea2d", Area | Multi | Scroll},
    {"scrollstackedcolumn2d", Column | Multi | Stacked | Scroll},
    {"scrollcombi2d", Column | Line | Area | Multi | Scroll},
    {"scrollcombidy2d", Column | Line | Area | Multi | Scroll | DualY},
    {"grid", Grid},
    {"funnel", Funnel},
    {"pyramid", Pyramid},
    {"radar", Radar | Multi},
    {"logmscolumn2d", Column | Multi | Log},
    {"logmsline", Line | Multi | Log},
    {"spline", Line | Spline},
    {"splinearea", Area | Spline},
    {"msspline", Line | Spline | Multi},
    {"mssplinearea", Area | Spline | Multi},
    {"waterfall2d", Column | Waterfall},
    {"dragarea", Area | Multi},
    {"dragcolumn2d", Column | Multi},
    {"dragline", Line | Multi},
    {"inversemsarea", Area | Multi},
    {"inversemscolumn2d", Column | Multi},
    {"inversemsline", Line | Multi},
    {"pareto2dchart", Column | Line | Pareto},
    {"pareto3dchart", Column | Line | ThreeD | Pareto},
    {"marimekko", Column | Multi | Stacked | Marimekko},
    {"stackedcolumnline2d", Column | Line | Multi | Stacked},
    {"stackedcolumnline3d", Column | Line | ThreeD | Multi | Stacked},
    {"stacked100percolumn2d", Column | Multi | Stacked | Stacked100},
    {"stacked100percolumn3d", Column | ThreeD | Multi | Stacked | Stacked100},
    {"stacked100perarea2d", Area | Multi | Stacked | Stacked100},
    {"stacked100perbar2d", Column | Bar | Multi | Stacked | Stacked100},
    {"stacked100perbar3d", Column | Bar | ThreeD | Multi | Stacked | Stacked100},
}};

bool any(Traits t, Traits of) {
    return (t & of) != 0;
}
// A category (or x) axis and a value axis around a rectangular canvas.
bool axes(Traits t) {
    return !any(t, Pie | Funnel | Pyramid | Radar | Grid);
}
// Area data sets whose anchors stay hidden until hovered, as their series default to.
bool hiddenAnchors(Traits t) {
    return any(t, Area) && any(t, Multi) && !any(t, Spline | Line);
}

// The attributes of the "Anchors" tab; `alpha` is the opacity of the anchors and their background.
std::vector<Attribute> anchorAttributes(const std::string& alpha) {
    return {{"drawanchors", "1"},        {"anchorsides", "10"},     {"anchorradius", "3"},
            {"anchoralpha", alpha},      {"anchorbordercolor", ""}, {"anchorborderthickness", "1"},
            {"anchorbgcolor", "FFFFFF"}, {"anchorbgalpha", alpha}};
}

struct Group {
    std::string_view title; // written as a comment line above the group in every file
    bool (*appliesTo)(Traits);
    std::vector<Attribute> attributes;
};

// One group per set of controls that live or die together. The comment above each says which
// screen rows read the group and why the types it names have it. Where two groups hold the same
// attribute, their types never meet.
const std::vector<Group>& groups() {
    static const std::vector<Group> kGroups{
        // Labels screen: "Show data labels". Every chart with a plot names its categories or slices.
        {"Data labels", [](Traits t) { return !any(t, Grid); }, {{"showlabels", "1"}}},
        // Labels screen: the label-display list ("Automatic" ... "Slanted") and the stagger row.
        // Only a horizontal category axis can rotate, slant or stagger its labels, so bar charts,
        // which list their categories down the side, have none of it.
        {"Category label display",
         [](Traits t) { return axes(t) && !any(t, Bar); },
         {{"labeldisplay", "auto"}, {"slantlabels", "0"}, {"staggerlines", "2"}}},
        // Labels screen: "Show every ... label"; theme window: "Label Padding". Every category axis.
        {"Category label step", axes, {{"labelstep", "1"}, {"labelpadding", "3"}}},
        // Labels screen: "Show data values". Every chart with a plot.
        {"Data values", [](Traits t) { return !any(t, Grid); }, {{"showvalues", "1"}}},
        // Labels screen: "Rotate values"; theme window: "Value Padding". Values that stand beside a
        // plot on a canvas.
        {"Values beside the plot", axes, {{"rotatevalues", "0"}, {"valuepadding", "2"}}},
        // Labels screen: "Place values inside data plot". Only columns and bars have an inside.
        {"Values inside columns", [](Traits t) { return axes(t) && any(t, Column); }, {{"placevaluesinside", "0"}}},
        // Labels screen: the value position list ("Auto", "Above", "Below"): a value above or below
        // its anchor, so for the line and area plots of category charts.
        {"Value position",
         [](Traits t) { return axes(t) && any(t, Line | Area) && !any(t, XY | AllIn3D); },
         {{"valueposition", "Auto"}}},
        // Labels screen: "Show percentage instead of values" and "Show percentage in tooltip".
        // A percentage is a share of a whole: slices, funnel and pyramid parts, stacks.
        {"Percentages",
         [](Traits t) { return any(t, Pie | Funnel | Pyramid | Stacked); },
         {{"showpercentvalues", "0"}, {"showpercentintooltip", "1"}}},
        // Labels screen: "Show tooltips" with its shadow and colours. Every chart with a plot.
        {"Tool tips",
         [](Traits t) { return !any(t, Grid); },
         {{"showtooltip", "1"},
          {"showtooltipshadow", "0"},
          {"tooltipbordercolor", "545454"},
          {"tooltipbgcolor", "FFFFFF"}}},
        // Labels screen: the hidden "Show 100% stack bars"; the chart update writes "1" for these
        // types anyway.
        {"100% stacks", [](Traits t) { return any(t, Stacked100); }, {{"stack100percent", "1"}}},
        // Labels screen: "Allow copy of data during slide show". Every chart.
        {"Copying data", [](Traits) { return true; }, {{"showexportdatamenuitem", "0"}}},

        // Titles screen: chart title and sub-title. Every chart.
        {"Titles", [](Traits) { return true; }, {{"caption", ""}, {"subcaption", ""}}},
        // Titles screen: "X-Axis Title" with its style button; theme window: "X Axis Title
        // Padding". Every chart with a category or x axis.
        {"X-axis title", axes, {{"xaxisname", ""}, {"xaxisnamepadding", "5"}}},
        // Titles screen: "Y-Axis Title" of a chart with one value axis.
        {"Y-axis title", [](Traits t) { return axes(t) && !any(t, DualY); }, {{"yaxisname", ""}}},
        // Titles screen: the "Y-Axis Title" box writes the primary title too, and "S. Y-Axis
        // Title" the secondary one: charts with two value axes.
        {"Primary and secondary y-axis titles",
         [](Traits t) { return any(t, DualY); },
         {{"pyaxisname", ""}, {"syaxisname", ""}}},
        // Titles screen: "Rotate Y-Axis Title" and "Fit Y-Axis title in ... pixels" (empty: as
        // wide as it needs); theme window: "Y Axis Title Padding". Every chart with a value axis
        // title.
        {"Y-axis title layout", axes, {{"rotateyaxisname", "1"}, {"yaxisnamewidth", ""}, {"yaxisnamepadding", "5"}}},

        // Number formatting screen, all of it but the y-axis decimal boxes. Every chart shows numbers.
        {"Number formatting",
         [](Traits) { return true; },
         {{"formatnumber", "1"},
          {"thousandseparator", ","},
          {"decimalseparator", "."},
          {"formatnumberscale", "1"},
          {"defaultnumberscale", ""},
          {"numberscaleunit", "K,M"},
          {"numberscalevalue", "1000,1000"},
          {"numberprefix", ""},
          {"numbersuffix", ""},
          {"decimals", "2"},
          {"forcedecimals", "0"}}},

        // Divisional lines screen: "Show Y-Axis values" and its panel; number formatting screen:
        // "Force Y Axis decimal values"; theme window: "Y Axis Value Padding". Every value axis,
        // the radar's too.
        {"Y-axis values",
         [](Traits t) { return axes(t) || any(t, Radar); },
         {{"showyaxisvalues", "1"}, {"forceyaxisvaluedecimals", "0"}, {"yaxisvaluespadding", "2"}}},
        // Divisional lines panel: "Y-Axis minimum value" and "maximum value" (empty: from the
        // data) of a chart with one value axis. A 100% stack always runs from 0 to 100.
        {"Y-axis range",
         [](Traits t) { return (axes(t) || any(t, Radar)) && !any(t, DualY | Stacked100); },
         {{"yaxisminvalue", ""}, {"yaxismaxvalue", ""}}},
        // Titles screen: "Always start primary y-axis from 0"; divisional lines screen: "Auto
        // adjust grid lines". A logarithmic axis has no 0 and a 100% stack no free range.
        {"Y-axis start and adjustment",
         [](Traits t) { return axes(t) && !any(t, Log | Stacked100); },
         {{"setadaptiveymin", "0"}, {"adjustdiv", "1"}}},
        // Divisional lines panel: the primary and secondary minimum and maximum; titles screen:
        // "Always start secondary y-axis from 0"; number formatting screen: "Force secondary Y
        // Axis decimal values"; divisional lines screen: "Show primary Y axis on left". Charts with
        // two value axes.
        {"Primary and secondary y-axes",
         [](Traits t) { return any(t, DualY); },
         {{"pyaxisminvalue", ""},
          {"pyaxismaxvalue", ""},
          {"syaxisminvalue", ""},
          {"syaxismaxvalue", ""},
          {"setadaptivesymin", "0"},
          {"forcesyaxisvaluedecimals", "0"},
          {"primaryaxisonleft", "1"}}},
        // Divisional lines screen: "Show axis grid lines" with its count (also the count offered
        // when the box is ticked again), and the colour panel. Every value axis, the radar's web
        // too. On a bar chart these lines run across the value axis, that is up and down.
        {"Divisional lines",
         [](Traits t) { return axes(t) || any(t, Radar); },
         {{"numdivlines", "4"}, {"divlinecolor", "999999"}, {"divlinethickness", "1"}, {"divlinealpha", "40"}}},
        // Divisional lines screen: "Show grid line as dashed" and the dash panel. A 3-D canvas
        // draws its grid solid.
        {"Dashed divisional lines",
         [](Traits t) { return axes(t) && !any(t, ThreeD); },
         {{"divlineisdashed", "0"}, {"divlinedashlen", "4"}, {"divlinedashgap", "2"}}},
        // Divisional lines screen: "Show alternate color bands" of the grid lines and its panel.
        // Flat charts whose value axis stands upright; a bar chart's bands are vertical (below).
        {"Alternate horizontal bands",
         [](Traits t) { return axes(t) && !any(t, ThreeD | Bar); },
         {{"showalternatehgridcolor", "1"}, {"alternatehgridcolor", "EEEEEE"}, {"alternatehgridalpha", "50"}}},
        // Divisional lines screen: "Show vertical grid lines" with its count (0: none), colour and
        // dash panels, and their "Show alternate color bands". Flat charts with upright columns
        // or a category axis along the bottom.
        {"Vertical divisional lines",
         [](Traits t) { return axes(t) && !any(t, ThreeD | Bar); },
         {{"numvdivlines", "0"},
          {"vdivlinecolor", "999999"},
          {"vdivlinethickness", "1"},
          {"vdivlinealpha", "40"},
          {"vdivlineisdashed", "0"},
          {"vdivlinedashlen", "4"},
          {"vdivlinedashgap", "2"},
          {"showalternatevgridcolor", "0"},
          {"alternatevgridcolor", "EEEEEE"},
          {"alternatevgridalpha", "50"}}},
        // Divisional lines screen: a flat bar chart's grid lines stand upright, so it bands them
        // with "Show alternate color bands" of the vertical group, which is live without vertical
        // grid lines of its own.
        {"Alternate vertical bands of bar charts",
         [](Traits t) { return any(t, Bar) && !any(t, ThreeD); },
         {{"showalternatevgridcolor", "1"}, {"alternatevgridcolor", "EEEEEE"}, {"alternatevgridalpha", "50"}}},

        // Legend screen, all of it, with the scroll-colour panel. Charts whose legend names their
        // data sets, and pies, doughnuts, funnels and pyramids, whose legend names their parts.
        {"Legend",
         [](Traits t) { return any(t, Multi | Pie | Funnel | Pyramid); },
         {{"showlegend", "1"},
          {"interactivelegend", "1"},
          {"legendcaption", ""},
          {"legendposition", "bottom"},
          {"legendmarkercircle", "0"},
          {"reverselegend", "0"},
          {"legendallowdrag", "0"},
          {"legendbgcolor", "FFFFFF"},
          {"legendbgalpha", "100"},
          {"legendshadow", "1"},
          {"legendbordercolor", "666666"},
          {"legendborderalpha", "100"},
          {"legendborderthickness", "1"},
          {"legendscrollbgcolor", "F5F5F5"},
          {"legendscrollbarcolor", "CCCCCC"},
          {"legendscrollbtncolor", "999999"}}},

        // Data plot window, "Columns/Bars" tab: "Plot Fill Transparency". Every plot that is
        // filled: columns, bars, areas, slices, funnel and pyramid parts, bubbles, radar areas.
        {"Plot fill",
         [](Traits t) { return any(t, Column | Area | Pie | Funnel | Pyramid | Bubble | Radar); },
         {{"plotfillalpha", "100"}}},
        // Data plot window, "Columns/Bars" tab: "Show Gradient Color" (empty: no gradient), "Plot
        // Fill Angle" and "Plot Fill Ratio" (empty: even). Flat columns, bars, areas and slices.
        {"Plot gradient",
         [](Traits t) { return any(t, Column | Area | Pie) && !any(t, ThreeD); },
         {{"plotgradientcolor", ""}, {"plotfillangle", "90"}, {"plotfillratio", ""}}},
        // Data plot window, "Columns/Bars" tab: "Show Plot Border" and "Plot Border Color" (empty:
        // the plot's own colour). Every flat filled plot.
        {"Plot border",
         [](Traits t) { return any(t, Column | Area | Pie | Funnel | Pyramid | Bubble | Radar) && !any(t, ThreeD); },
         {{"showplotborder", "1"}, {"plotbordercolor", ""}}},
        // Data plot window, "Columns/Bars" tab: "Plot Border Dashed" with length and gap. The
        // borders of flat columns, bars and areas.
        {"Dashed plot border",
         [](Traits t) { return axes(t) && any(t, Column | Area) && !any(t, ThreeD); },
         {{"plotborderdashed", "0"}, {"plotborderdashlen", "5"}, {"plotborderdashgap", "4"}}},
        // Data plot window, "Columns/Bars" tab: "Use Round Edges". Flat columns and bars.
        {"Round edges", [](Traits t) { return any(t, Column) && !any(t, ThreeD); }, {{"useroundedges", "0"}}},
        // Data plot window, "Columns/Bars" tab: "Show Shadow". Every flat plot, and 3-D slices; a
        // 3-D canvas casts no shadows.
        {"Plot shadow",
         [](Traits t) { return !any(t, Grid) && (!any(t, ThreeD) || any(t, Pie)); },
         {{"showshadow", "1"}}},
        // Data plot window, "Anchors" tab (live with "Show Anchors"). The points of lines, of
        // single-series and spline areas, and of the radar. A solid 3-D line has no anchors.
        {"Anchors", [](Traits t) { return any(t, Line | Area | Radar) && !any(t, AllIn3D) && !hiddenAnchors(t); },
         anchorAttributes("100")},
        // Data plot window, "Anchors" tab: the anchors of multi-series areas are drawn but kept
        // transparent, so that only hovering shows them.
        {"Hidden area anchors", hiddenAnchors, anchorAttributes("0")},
        // Data plot window, "Line Data Plot" tab: colour (empty: the data set's own), thickness,
        // transparency and dashes. Every chart that draws a flat line, scatter lines included.
        {"Line plot",
         [](Traits t) { return any(t, Line) && !any(t, AllIn3D); },
         {{"linecolor", ""},
          {"linethickness", "2"},
          {"linealpha", "100"},
          {"linedashed", "0"},
          {"linedashlen", "5"},
          {"linedashgap", "4"}}},
        // Data plot window, "Scroll Chart Settings" tab. Scroll charts.
        {"Scrolling", [](Traits t) { return any(t, Scroll); }, {{"numvisibleplot", "8"}, {"scrolltoend", "0"}}},
        // Data plot window, "Funnel/Pyramid" tab, frame "Common".
        {"Funnel and pyramid",
         [](Traits t) { return any(t, Funnel | Pyramid); },
         {{"is2d", "0"}, {"issliced", "0"}, {"showlabelsatcenter", "0"}}},
        // Data plot window, "Funnel/Pyramid" tab, frame "Funnel".
        {"Funnel",
         [](Traits t) { return any(t, Funnel); },
         {{"streamlineddata", "1"},
          {"ishollow", "0"},
          {"funnelyscale", "10"},
          {"percentofprevious", "0"},
          {"usesameslantangle", "0"}}},
        // Data plot window, "Funnel/Pyramid" tab, frame "Pyramid".
        {"Pyramid", [](Traits t) { return any(t, Pyramid); }, {{"pyramidyscale", "10"}}},
        // Data plot window, "Waterfall/Cascade" tab: the summation column, the column colours
        // (empty: the palette's) and the connector lines.
        {"Waterfall",
         [](Traits t) { return any(t, Waterfall); },
         {{"showsumatend", "1"},
          {"sumlabel", "Total"},
          {"positivecolor", ""},
          {"negativecolor", ""},
          {"showconnectors", "1"},
          {"connectorcolor", "000000"},
          {"connectoralpha", "100"},
          {"connectorthickness", "1"},
          {"connectordashed", "0"},
          {"connectordashlen", "3"},
          {"connectordashgap", "3"}}},
        // Data plot window, "Pareto Chart" tab: the cumulative line and its values.
        {"Pareto", [](Traits t) { return any(t, Pareto); }, {{"showcumulativeline", "1"}, {"showlinevalues", "0"}}},
        // Data plot window, "Marimekko" tab.
        {"Marimekko",
         [](Traits t) { return any(t, Marimekko); },
         {{"usepercentdistribution", "1"}, {"showxaxispercentvalues", "1"}}},
        // Data plot window, "Pie/Doughnut" tab, frame "Common". Its boxes take whole numbers only.
        {"Pie",
         [](Traits t) { return any(t, Pie); },
         {{"pieradius", "100"}, {"slicingdistance", "20"}, {"startingangle", "0"}, {"enablerotation", "0"}}},
        // Data plot window, "Pie/Doughnut" tab, frame "2D Pie/Doughnut": "Bevel Distance".
        {"Flat pie", [](Traits t) { return any(t, Pie) && !any(t, ThreeD); }, {{"radius3d", "10"}}},
        // Data plot window, "Pie/Doughnut" tab, frame "3D Pie/Doughnut".
        {"3-D pie",
         [](Traits t) { return any(t, Pie) && any(t, ThreeD); },
         {{"pieinnerfacealpha", "100"}, {"pieouterfacealpha", "100"}, {"pieyscale", "40"}, {"pieslicedepth", "15"}}},
        // Data plot window, "Pie/Doughnut" tab, frame "Doughnut": the radius of the hole.
        {"Doughnut", [](Traits t) { return any(t, Doughnut); }, {{"doughnutradius", "50"}}},

        // Theme window, "Background" tab: the colour list with its transparency and ratio lists
        // (one colour: ratio "0"), and the chart border. Every chart.
        {"Chart background and border",
         [](Traits) { return true; },
         {{"bgcolor", "FFFFFF"},
          {"bgalpha", "100"},
          {"bgratio", "0"},
          {"showborder", "1"},
          {"bordercolor", "666666"},
          {"borderthickness", "1"},
          {"borderalpha", "100"}}},
        // Theme window, "Canvas" tab, frame "Canvas Background". Every chart with a canvas.
        {"Canvas background",
         axes,
         {{"canvasbgcolor", "FFFFFF"}, {"canvasbgalpha", "100"}, {"canvasbgratio", "0"}, {"canvasbgangle", "0"}}},
        // Theme window, "Canvas" tab, frame "Canvas Border", and "Canvas Padding". A flat canvas;
        // a 3-D one has walls and a base instead (below).
        {"Canvas border",
         [](Traits t) { return axes(t) && !any(t, ThreeD); },
         {{"canvasbordercolor", "CCCCCC"},
          {"canvasborderthickness", "1"},
          {"canvasborderalpha", "100"},
          {"canvaspadding", "0"}}},
        // Theme window, "Canvas" tab, frame "3D-Canvas". 3-D charts with a canvas.
        {"3-D canvas",
         [](Traits t) { return axes(t) && any(t, ThreeD); },
         {{"showcanvasbg", "1"},
          {"showcanvasbase", "1"},
          {"canvasbasedepth", "10"},
          {"canvasbgdepth", "3"},
          {"canvasbasecolor", "CCCCCC"}}},
        // Theme window, "Margin & Padding" tab: the four chart margins and "Title Padding". Every
        // chart.
        {"Margins",
         [](Traits) { return true; },
         {{"chartleftmargin", "15"},
          {"chartrightmargin", "15"},
          {"charttopmargin", "15"},
          {"chartbottommargin", "15"},
          {"captionpadding", "10"}}},
        // Theme window, "Fonts" tab. Every chart: the style buttons of the titles and of the
        // legend also start from these fonts.
        {"Fonts",
         [](Traits) { return true; },
         {{"basefont", "Verdana"},
          {"basefontsize", "10"},
          {"basefontcolor", "555555"},
          {"outcnvbasefont", "Verdana"},
          {"outcnvbasefontsize", "10"},
          {"outcnvbasefontcolor", "555555"}}},
        // Theme window, "Zero Plane" tab: colour and transparency. Every value axis that has a 0.
        {"Zero plane",
         [](Traits t) { return axes(t) && !any(t, Log); },
         {{"zeroplanecolor", "999999"}, {"zeroplanealpha", "80"}}},
        // Theme window, "Zero Plane" tab, frame "2D Chart": the line's thickness.
        {"Flat zero plane", [](Traits t) { return axes(t) && !any(t, Log | ThreeD); }, {{"zeroplanethickness", "1"}}},
        // Theme window, "Zero Plane" tab, frame "3D Chart": the plane's border.
        {"3-D zero plane",
         [](Traits t) { return axes(t) && any(t, ThreeD) && !any(t, Log); },
         {{"zeroplaneshowborder", "1"}, {"zeroplanebordercolor", "999999"}}},
        // Theme window, "Smart Labels" tab: the labels of slices that keep clear of each other.
        {"Smart labels",
         [](Traits t) { return any(t, Pie); },
         {{"enablesmartlabels", "1"},
          {"smartlabelclearance", "5"},
          {"labeldistance", "5"},
          {"skipoverlaplabels", "1"},
          {"smartlinecolor", "666666"},
          {"smartlinethickness", "1"},
          {"smartlinealpha", "100"},
          {"issmartlineslanted", "1"}}},
    };
    return kGroups;
}

const ChartType* findType(std::string_view chartName) {
    const auto found =
        std::find_if(kTypes.begin(), kTypes.end(), [&](const ChartType& t) { return t.name == chartName; });
    return found == kTypes.end() ? nullptr : &*found;
}

// The format keeps a name lower case and free of blanks, "=", quotes and line breaks; a value
// free of quotes and line breaks. Both stay in printable ASCII, which every code page reads alike.
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
bool isValueChar(char c) {
    return c >= ' ' && c <= '~' && c != '"';
}

} // namespace

std::vector<std::string> chartNames() {
    std::vector<std::string> names;
    names.reserve(kTypes.size());
    for (const ChartType& t : kTypes)
        names.emplace_back(t.name);
    return names;
}

std::vector<Attribute> attributes(std::string_view chartName) {
    std::vector<Attribute> found;
    const ChartType* type = findType(chartName);
    if (!type)
        return found;
    for (const Group& group : groups()) {
        if (group.appliesTo(type->traits))
            found.insert(found.end(), group.attributes.begin(), group.attributes.end());
    }
    return found;
}

std::string fileText(std::string_view chartName) {
    const ChartType* type = findType(chartName);
    if (!type)
        return {};
    std::string text;
    text += "; Chart defaults of " + std::string(chartName) + ": every chart attribute this chart type supports,\n";
    text += "; with the value the option controls show while the chart does not set it. An attribute\n";
    text += "; that is not listed is not supported. Written from the table in\n";
    text += "; data/configs/generator/ChartConfigTable.cpp; change the table and build the target\n";
    text += "; chart-configs instead of editing this file.\n";
    text += "[chart]\n";
    for (const Group& group : groups()) {
        if (!group.appliesTo(type->traits))
            continue;
        text += "; " + std::string(group.title) + "\n";
        for (const Attribute& a : group.attributes)
            text += a.name + "=" + a.value + "\n";
    }
    return text;
}

std::vector<std::string> problems() {
    std::vector<std::string> found;
    for (const Group& group : groups()) {
        for (const Attribute& a : group.attributes) {
            if (a.name.empty() || !std::all_of(a.name.begin(), a.name.end(), isNameChar))
                found.push_back("group \"" + std::string(group.title) + "\": bad name \"" + a.name + "\"");
            if (!std::all_of(a.value.begin(), a.value.end(), isValueChar))
                found.push_back("group \"" + std::string(group.title) + "\": bad value of " + a.name);
        }
    }
    for (const ChartType& type : kTypes) {
        std::set<std::string> seen;
        for (const Attribute& a : attributes(type.name)) {
            if (!seen.insert(a.name).second)
                found.push_back(std::string(type.name) + ": " + a.name + " is listed twice");
        }
    }
    return found;
}

} // namespace ChartConfigTable
