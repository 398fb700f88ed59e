/*
 * Holds the tables that tie the window's controls to chart attributes, and the small decisions
 * taken from them. Two tables are built once, on first use: the number boxes, and the loading
 * rows, whose text rows are derived from the number boxes so that names and flags are stated once.
 * Building the rows therefore calls into the number-box table, and that dependency must stay
 * one-way. What the chart supports comes in through a Reader callback, where nullopt means that
 * the attribute is not supported, or through the chart type number. The code keeps no state beyond
 * the two constant tables.
 */
#include "AdvDataPlotRules.h"

#include "platform/vb/Number.h"
#include "platform/vb/Text.h"
#include "platform/xml/XmlNames.h"
#include "wizard/ChartCatalogue.h"

using namespace Qt::StringLiterals;

namespace AdvDataPlot {

namespace {

// Gathers one box's settings from plain literals, so that a table entry reads as one call. The
// literals must be null-terminated, as fromUtf16 without a length reads up to the terminator. The
// fields not set here (write and the flags) keep the struct's defaults, SpinChecked and false;
// callers that need others set them on the returned copy before adding it to the table.
NumberBox number(int tab, const char16_t* attribute, const char16_t* written, const char16_t* box,
                 const char16_t* label, const char16_t* spin, const char16_t* caption, PageColumn column, int top,
                 int minimum, int maximum, const char16_t* design, int maxLength) {
    NumberBox n;
    n.tab = tab;
    n.attribute = QString::fromUtf16(attribute);
    n.written = QString::fromUtf16(written);
    n.box = QString::fromUtf16(box);
    n.label = QString::fromUtf16(label);
    n.spin = QString::fromUtf16(spin);
    n.caption = QString::fromUtf16(caption);
    n.column = column;
    n.top = top;
    n.minimum = minimum;
    n.maximum = maximum;
    n.design = QString::fromUtf16(design);
    n.maxLength = maxLength;
    return n;
}

/// A box "<base>_tb" with "<base>_lbl" and a spin "<base>_sp", without a length limit or design text.
NumberBox boxNumber(int tab, const char16_t* attribute, const char16_t* written, const QString& base,
                    const char16_t* caption, PageColumn column, int top, int minimum, int maximum) {
    // The three names are passed empty and filled in below, because they are made from the base at
    // run time: connectoralpha gives connectoralpha_tb, connectoralpha_lbl and connectoralpha_sp.
    // With a spin name set, numberRuleOf gives such a box a range.
    NumberBox n = number(tab, attribute, written, u"", u"", u"", caption, column, top, minimum, maximum, u"", 0);
    n.box = base + u"_tb"_s;
    n.label = base + u"_lbl"_s;
    n.spin = base + u"_sp"_s;
    return n;
}

// The boxes are looked up by lower-case attribute and numberBox returns the first match, so an
// attribute may appear just once. The tops are twips, 1440 to the inch: neighbouring rows such as
// 1830, 2160 and 2490 stand 330 apart, which is 22 pixels at 96 dpi.
QList<NumberBox> buildNumberBoxes() {
    using C = PageColumn;
    QList<NumberBox> b;
    // Columns/Bars.
    b << number(ColumnsBars, u"plotborderdashlen", u"plotBorderDashLen", u"p1_Dataplot_PlotBorderDashedLen",
                u"p1_Dataplot_PlotBorderDashedLen_Lbl", u"p1_Dataplot_PlotBorderDashedLen_Spin", u"Dashed Length:",
                C::Right, 1380, 0, 360, u"0", 3);
    b << number(ColumnsBars, u"plotborderdashgap", u"plotBorderDashGap", u"p1_Dataplot_PlotBorderDashedGapLen",
                u"p1_Dataplot_PlotBorderDashedGapLen_lbl", u"p1_Dataplot_PlotBorderDashedGapLen_Spin",
                u"Dashed Gap Length:", C::Right, 1710, 0, 360, u"0", 3);
    b << number(ColumnsBars, u"plotfillangle", u"plotFillAngle", u"p1_Dataplot_PlotFillAngle",
                u"p1_Dataplot_PlotFillAngle_lbl", u"p1_Dataplot_PlotFillAngle_Spin", u"Plot Fill Angle:", C::Left,
                1830, 0, 360, u"0", 3);
    // The ratio has no spin, so its 0 and 0 are not a range: numberRuleOf passes over them and
    // takes the percentage rule from percentList. A limit of three characters would cut a list
    // such as 0,50,50, hence the length of 0.
    NumberBox ratio = number(ColumnsBars, u"plotfillratio", u"plotFillRatio", u"p1_Dataplot_PlotFillRatio",
                             u"p1_Dataplot_PlotFillRatio_lbl", u"", u"Plot Fill Ratio:", C::Left, 2160, 0, 0, u"0", 0);
    // Without a spin there is nothing to check the text at a change, so the default SpinChecked
    // does not fit here.
    ratio.write = NumberWrite::EveryChange;
    ratio.blankShowsZero = true;
    ratio.percentList = true;
    b << ratio;
    b << number(ColumnsBars, u"plotfillalpha", u"plotFillAlpha", u"p1_Dataplot_PlotFillAlpha",
                u"p1_Dataplot_PlotFillAlpha_lbl", u"p1_Dataplot_PlotFillAlpha_Spin", u"Plot Fill Transparency:",
                C::Left, 2490, 0, 100, u"0", 3);
    // Anchors.
    NumberBox sides = number(Anchors, u"anchorsides", u"anchorSides", u"p1_Anchors_Sides", u"p1_Anchors_Sides_lbl",
                             u"p1_Anchors_Sides_Spin", u"Sides:", C::Left, 720, 3, 20, u"3", 3);
    // numberRuleOf hands this flag on to the range, which then takes whole numbers only, from 3 to
    // 20 sides.
    sides.count = true;
    b << sides;
    b << number(Anchors, u"anchorradius", u"anchorRadius", u"p1_Anchors_Radius", u"p1_Anchors_Radius_lbl",
                u"p1_Anchors_Radius_Spin", u"Anchor Radius:", C::Left, 1050, 2, 20, u"2", 3);
    NumberBox alpha = number(Anchors, u"anchoralpha", u"anchorAlpha", u"p1_Anchors_Alpha", u"p1_Anchors_Alpha_lbl",
                             u"p1_Anchors_Alpha_Spin", u"Transparency:", C::Left, 1380, 0, 100, u"100", 3);
    // Own keeps this box out of the spin-checked way of writing; its range of 0 to 100 still
    // reaches numberRuleOf through the spin name.
    alpha.write = NumberWrite::Own;
    b << alpha;
    b << number(Anchors, u"anchorborderthickness", u"anchorBorderThickness", u"p1_Anchors_Thickness",
                u"p1_Anchors_Thickness_lbl", u"p1_Anchors_Thickness_Spin", u"Border Thickness:", C::Right, 720, 1,
                100, u"1", 3);
    NumberBox bgAlpha = number(Anchors, u"anchorbgalpha", u"anchorBgAlpha", u"p1_Anchors_BGAlpha",
                               u"p1_Anchors_BGAlpha_lbl", u"p1_Anchors_BGAlpha_Spin", u"Background Transparency:",
                               C::Right, 1830, 0, 100, u"100", 3);
    bgAlpha.write = NumberWrite::Own;
    b << bgAlpha;
    // Line Data Plot.
    b << number(LineDataPlot, u"linethickness", u"lineThickness", u"p1_Dataplot_LineThickness",
                u"p1_Dataplot_LineThickness_lbl", u"p1_Dataplot_LineThickness_SPIN", u"Line Thickness:", C::Left,
                720, 0, 360, u"0", 3);
    b << number(LineDataPlot, u"linealpha", u"lineAlpha", u"p1_Dataplot_LineAlpha", u"p1_Dataplot_LineAlpha_lbl",
                u"p1_Dataplot_LineAlpha_SPIN", u"Line Transparency:", C::Left, 1050, 0, 100, u"0", 3);
    b << number(LineDataPlot, u"linedashlen", u"lineDashLen", u"p1_Dataplot_LineDashLen",
                u"p1_Dataplot_LineDashLen_lbl", u"p1_Dataplot_LineDashLen_SPIN", u"Dashed Length:", C::Left, 2160,
                0, 360, u"0", 3);
    b << number(LineDataPlot, u"linedashgap", u"lineDashGap", u"p1_Dataplot_LineDashGapLen",
                u"p1_Dataplot_LineDashGapLen_lbl", u"p1_Dataplot_LineDashGapLen_SPIN", u"Dashed Gap Length:",
                C::Left, 2490, 0, 360, u"0", 3);
    // Scroll Chart Settings.
    NumberBox plots = number(ScrollChart, u"numvisibleplot", u"numvisibleplot", u"numVisiblePlot_tb",
                             u"numVisiblePlot_lbl", u"numVisiblePlot_sp", u"Number of plots to show:", C::Left, 390, 1,
                             100, u"1", 0);
    // Whole plots only, from 1 to 100. The box has no length limit, so the range is what bounds
    // the number.
    plots.count = true;
    b << plots;
    // Funnel/Pyramid.
    b << number(FunnelPyramid, u"funnelyscale", u"funnelYScale", u"funnelYScale_tb", u"funnelYScale_lbl",
                u"funnelYScale_sp", u"Funnel Y-scale perspective for 3D rendering:", C::Wide, 2040, 0, 40, u"0", 3);
    b << number(FunnelPyramid, u"pyramidyscale", u"pyramidYScale", u"pyramidYScale_tb", u"pyramidYScale_lbl",
                u"pyramidYScale_sp", u"Pyramid Y-scale perspective for 3D rendering:", C::Wide, 3210, 0, 40, u"0",
                3);
    // Waterfall/Cascade.
    NumberBox sumLabel = number(WaterfallCascade, u"sumlabel", u"sumlabel", u"sumlabel_tb", u"sumlabel_lbl", u"",
                                u"Summation label:", C::Left, 390, 0, 0, u"", 0);
    // With neither a spin nor percentList, numberRuleOf gives nullopt and the label counts as free
    // text. Writing waits until the box is left, so a half-typed label does not reach the chart.
    sumLabel.write = NumberWrite::OnLeave;
    sumLabel.decoded = true;
    b << sumLabel;
    // The connector boxes start at 1, so 0 lies outside their range, unlike the line boxes above,
    // where 0 is allowed.
    b << boxNumber(WaterfallCascade, u"connectoralpha", u"connectoralpha", u"connectoralpha"_s, u"Transparency:",
                   C::Left, 2820, 1, 100);
    b << boxNumber(WaterfallCascade, u"connectorthickness", u"connectorthickness", u"connectorthickness"_s,
                   u"Thickness:", C::Left, 3150, 1, 100);
    b << boxNumber(WaterfallCascade, u"connectordashlen", u"connectordashlen", u"connectordashlen"_s,
                   u"Dash length:", C::Right, 2490, 1, 100);
    b << boxNumber(WaterfallCascade, u"connectordashgap", u"connectordashgap", u"connectordashgap"_s, u"Dash Gap:",
                   C::Right, 2820, 1, 100);
    // Pie/Doughnut: the spins take the value too; the attribute is the box's name up to its "_".
    const auto pie = [&b](const char16_t* attribute, const char16_t* base, const char16_t* caption, PageColumn column,
                          int top, int minimum, int maximum) {
        // The mixed-case base serves twice, as the written attribute and as the stem of the
        // control names: pieRadius gives pieRadius_tb, pieRadius_lbl and pieRadius_sp, while the
        // loader looks the box up as pieradius.
        NumberBox n = boxNumber(PieDoughnut, attribute, base, QString::fromUtf16(base), caption, column, top,
                                minimum, maximum);
        n.spinTakesValue = true;
        b << n;
    };
    pie(u"pieradius", u"pieRadius", u"Pie Radius:", C::Left, 390, 0, 500);
    pie(u"startingangle", u"startingAngle", u"Starting Angle:", C::Left, 720, 0, 360);
    pie(u"slicingdistance", u"slicingDistance", u"Slicing Distance:", C::Left, 1050, 1, 100);
    pie(u"doughnutradius", u"doughnutRadius", u"Doughnut Radius:", C::Left, 2160, 0, 500);
    pie(u"radius3d", u"radius3D", u"Bevel Distance:", C::Right, 720, 0, 100);
    pie(u"pieinnerfacealpha", u"pieInnerFaceAlpha", u"Inner Face Transparency:", C::Right, 1500, 0, 100);
    pie(u"pieouterfacealpha", u"pieOuterFaceAlpha", u"Outer Face Transparency:", C::Right, 1830, 0, 100);
    pie(u"pieyscale", u"pieYScale", u"Y Scale Perspective:", C::Right, 2160, 30, 80);
    pie(u"pieslicedepth", u"pieSliceDepth", u"3D Depth:", C::Right, 2490, 0, 200);
    return b;
}

/// The loader's row of a number box: the box, then its spin and caption as companions.
LoadRow text(const QString& attribute) {
    // The attribute must have an entry in the number-box table. The assert checks this in debug
    // builds only and the lines below dereference the pointer, so try a new text row in a debug
    // build first.
    const NumberBox* box = numberBox(attribute);
    Q_ASSERT(box);
    LoadRow row;
    row.tab = box->tab;
    row.attributes = {box->attribute};
    row.kind = RowKind::Text;
    row.control = box->box;
    // Empty names are kept out of the companions, because rowOf searches that list and an empty
    // control name would otherwise match this row. The fill ratio, which has no spin, gets just
    // its label.
    if (!box->spin.isEmpty())
        row.companions.append(box->spin);
    if (!box->label.isEmpty())
        row.companions.append(box->label);
    // The spin is also kept on its own, as the companions list does not tell which of its names is
    // the spin.
    row.spin = box->spin;
    row.blankShowsZero = box->blankShowsZero;
    row.decoded = box->decoded;
    row.spinTakesValue = box->spinTakesValue;
    return row;
}

// The label decides the kind: with a name the row is a Check whose caption is enabled with it,
// with an empty string it is an OwnCheck without companions.
LoadRow check(int tab, const QString& attribute, const QString& control, const QString& label) {
    LoadRow row;
    row.tab = tab;
    row.attributes = {attribute};
    row.kind = label.isEmpty() ? RowKind::OwnCheck : RowKind::Check;
    row.control = control;
    if (!label.isEmpty())
        row.companions = {label};
    return row;
}

// The label goes into the companions without a test for an empty name, so a colour row must be
// given a real one.
LoadRow colour(int tab, const QString& attribute, const QString& control, const QString& label, EmptyColour empty) {
    LoadRow row;
    row.tab = tab;
    row.attributes = {attribute};
    row.kind = RowKind::Colour;
    row.control = control;
    row.companions = {label};
    row.emptyColour = empty;
    return row;
}

// Number boxes enter by attribute through text(), so their control names live in buildNumberBoxes
// alone, while checks and colours are spelled out here. A new number box needs an entry in both
// functions, or it has no row for the loader.
QList<LoadRow> buildRows() {
    QList<LoadRow> r;
    // Columns/Bars and Anchors, interleaved as the loader has always bound them.
    r << colour(ColumnsBars, u"plotbordercolor"_s, u"plotBorderColor_picker"_s, u"plotBorderColor_lbl"_s,
                EmptyColour::WhenBlank);
    r << check(Anchors, u"drawanchors"_s, u"p1_Anchors_ShowAnchors"_s, u"p1_Anchors_ShowAnchors_lbl"_s);
    r << text(u"anchoralpha"_s);
    r << text(u"anchorsides"_s);
    r << text(u"anchorradius"_s);
    r << colour(Anchors, u"anchorbordercolor"_s, u"p1_Anchors_BroderColor"_s, u"p1_Anchors_BroderColor_lbl"_s,
                EmptyColour::WhenBlank);
    r << text(u"anchorborderthickness"_s);
    // An empty background colour shows as black, whereas a blank border colour, two rows above,
    // shows the no-colour look.
    r << colour(Anchors, u"anchorbgcolor"_s, u"p1_Anchors_BGColor"_s, u"p1_Anchors_BGColor_lbl"_s, EmptyColour::Black);
    r << text(u"anchorbgalpha"_s);
    r << colour(ColumnsBars, u"plotgradientcolor"_s, u"p1_Dataplot_GradientColor"_s, u"plotGradientColor_chk"_s,
                EmptyColour::WhenEmpty);
    r << text(u"plotfillangle"_s);
    r << text(u"plotfillratio"_s);
    r << text(u"plotfillalpha"_s);
    r << check(ColumnsBars, u"showplotborder"_s, u"p1_Dataplot_ShowPlotBorder"_s, u"p1_Dataplot_ShowPlotBorder_lbl"_s);
    r << check(ColumnsBars, u"plotborderdashed"_s, u"p1_Dataplot_PlotBorderDashed"_s,
               u"p1_Dataplot_PlotBorderDashed_lbl"_s);
    r << text(u"plotborderdashlen"_s);
    r << text(u"plotborderdashgap"_s);
    r << check(ColumnsBars, u"useroundedges"_s, u"p1_Dataplot_UseRoundEdges"_s, u"p1_Dataplot_UseRoundEdges_lbl"_s);
    LoadRow shadow = check(ColumnsBars, u"showshadow"_s, u"p1_Dataplot_ShowShadow"_s, u"p1_Dataplot_ShowShadow_llbl"_s);
    // Two attributes share one check box. readRow tries them in order, so showshadow is shown when
    // the chart type has both, and showcolumnshadow when it has only that one.
    shadow.attributes.append(u"showcolumnshadow"_s);
    r << shadow;
    // Line Data Plot.
    r << colour(LineDataPlot, u"linecolor"_s, u"p1_Dataplot_LineColor"_s, u"p1_Dataplot_LineColor_lbl"_s,
                EmptyColour::WhenBlank);
    r << text(u"linethickness"_s);
    r << text(u"linealpha"_s);
    r << check(LineDataPlot, u"linedashed"_s, u"p1_Dataplot_LineDashed"_s, u"p1_Dataplot_LineDashed_lbl"_s);
    r << text(u"linedashlen"_s);
    r << text(u"linedashgap"_s);
    // Scroll Chart Settings.
    r << text(u"numvisibleplot"_s);
    r << check(ScrollChart, u"scrolltoend"_s, u"scrolltoend_chk"_s, QString());
    // Funnel/Pyramid.
    r << check(FunnelPyramid, u"is2d"_s, u"is2D_chk"_s, u"is2D_lbl"_s);
    r << check(FunnelPyramid, u"showlabelsatcenter"_s, u"showLabelsAtCenter_chk"_s, u"showLabelsAtCenter_lbl"_s);
    r << check(FunnelPyramid, u"issliced"_s, u"isSliced_chk"_s, u"isSliced_lbl"_s);
    r << check(FunnelPyramid, u"streamlineddata"_s, u"streamlinedData_chk"_s, u"streamlinedData_lbl"_s);
    r << check(FunnelPyramid, u"ishollow"_s, u"isHollow_chk"_s, u"isHollow_lbl"_s);
    r << text(u"funnelyscale"_s);
    r << check(FunnelPyramid, u"percentofprevious"_s, u"percentOfPrevious_chk"_s, u"percentOfPrevious_lbl"_s);
    r << check(FunnelPyramid, u"usesameslantangle"_s, u"useSameSlantAngle_chk"_s, u"useSameSlantAngle_lbl"_s);
    r << text(u"pyramidyscale"_s);
    // Waterfall/Cascade.
    r << check(WaterfallCascade, u"showsumatend"_s, u"showsumatend_chk"_s, QString());
    r << text(u"sumlabel"_s);
    r << colour(WaterfallCascade, u"positivecolor"_s, u"positivecolor_pb"_s, u"positivecolor_lbl"_s,
                EmptyColour::WhenEmpty);
    r << colour(WaterfallCascade, u"negativecolor"_s, u"negativecolor_pb"_s, u"negativecolor_lbl"_s,
                EmptyColour::WhenEmpty);
    r << colour(WaterfallCascade, u"connectorcolor"_s, u"connectorcolor_pb"_s, u"connectorcolor_lbl"_s,
                EmptyColour::WhenEmpty);
    r << text(u"connectoralpha"_s);
    r << text(u"connectorthickness"_s);
    r << check(WaterfallCascade, u"showconnectors"_s, u"showconnectors_chk"_s, QString());
    r << text(u"connectordashlen"_s);
    r << text(u"connectordashgap"_s);
    r << check(WaterfallCascade, u"connectordashed"_s, u"connectordashed_chk"_s, QString());
    // Pareto and Marimekko.
    r << check(ParetoChart, u"showlinevalues"_s, u"showCumulative_chk(1)"_s, QString());
    r << check(ParetoChart, u"showcumulativeline"_s, u"showCumulative_chk(0)"_s, QString());
    r << check(Marimekko, u"usepercentdistribution"_s, u"merimekko_CHK(0)"_s, QString());
    r << check(Marimekko, u"showxaxispercentvalues"_s, u"merimekko_CHK(1)"_s, QString());
    // Pie/Doughnut.
    for (const char16_t* attribute : {u"pieradius", u"slicingdistance", u"startingangle"})
        r << text(QString::fromUtf16(attribute));
    r << check(PieDoughnut, u"enablerotation"_s, u"enableRotation_chk"_s, QString());
    for (const char16_t* attribute : {u"radius3d", u"pieinnerfacealpha", u"pieouterfacealpha", u"pieyscale",
                                      u"pieslicedepth", u"doughnutradius"})
        r << text(QString::fromUtf16(attribute));
    return r;
}

// Presence is what counts: an attribute that is supported but holds an empty value is still an
// engaged optional and gives true.
bool supported(const Reader& read, const QString& attribute) {
    return bool(read(attribute));
}

} // namespace

// The order of the tests picks the message. A name such as a:b is no NCName either, as an NCName
// has no colon, so the colon is looked for first to give the more exact reason.
QString customAttributeNameProblem(const QString& name) {
    if (name.contains(u':'))
        return u"An attribute name cannot contain \":\"."_s;
    if (!XmlNames::isNCName(name))
        return u"An attribute name must start with a letter or \"_\" and hold only letters, digits, \".\", \"-\" "
               u"and \"_\"."_s;
    // A name such as XMLdata is a well-formed NCName, so the reserved prefix needs a test of its
    // own.
    if (name.startsWith(u"xml"_s, Qt::CaseInsensitive))
        return u"An attribute name cannot start with \"xml\"."_s;
    return QString();
}

// A spin settles the rule before percentList is looked at, so a box with both would get a plain
// range. For example, pieyscale gives 30 to 80, the fill ratio a list of percentages and sumlabel
// no rule.
std::optional<NumberRule::Rule> numberRuleOf(const NumberBox& box) {
    if (!box.spin.isEmpty())
        return NumberRule::range(box.minimum, box.maximum, box.count);
    if (box.percentList) {
        NumberRule::Rule rule = NumberRule::range(0, 100);
        // With the list flag the limits of 0 to 100 apply to the single items of a text such as
        // 0,50,50, not to the text as one number.
        rule.list = true;
        return rule;
    }
    return std::nullopt;
}

// The table is built on the first call and then stays unchanged and in place until the program
// ends, so the pointers that numberBox gives out remain valid. buildNumberBoxes must not call
// rows() or this function, as entering the initialisation of a static again is undefined
// behaviour.
const QList<NumberBox>& numberBoxes() {
    static const QList<NumberBox> table = buildNumberBoxes();
    return table;
}

// The match is exact and case-sensitive: plotfillangle is found, plotFillAngle is not.
const NumberBox* numberBox(const QString& attribute) {
    for (const NumberBox& box : numberBoxes()) {
        if (box.attribute == attribute)
            return &box;
    }
    return nullptr;
}

// The first call also builds the number-box table, by way of text().
const QList<LoadRow>& rows() {
    static const QList<LoadRow> table = buildRows();
    return table;
}

// Returns a copy of the first match in loading order. Test a miss by the empty attributes, since
// the other fields of a default row look like a text row of the Columns/Bars tab.
LoadRow rowOf(const QString& control) {
    for (const LoadRow& row : rows()) {
        if (row.control == control || row.companions.contains(control))
            return row;
    }
    return {};
}

// Stops at the first attribute that the reader knows, even when its value is empty, so a later
// name is read only if the earlier ones are unsupported.
RowValue readRow(const LoadRow& row, const Reader& read) {
    for (const QString& attribute : row.attributes) {
        if (auto value = read(attribute))
            return {attribute, std::move(value)};
    }
    return {};
}

// Asks the reader directly and does not depend on what the loader has put into the controls, so it
// can run before or after loading. Tabs not switched on below stay false through the empty braces.
std::array<bool, kTabCount> tabsEnabled(const Reader& read, int chartType) {
    std::array<bool, kTabCount> on{};
    on[ColumnsBars] = true;
    on[CustomAttributes] = true;
    // Each of these tabs follows the last of its rows to be bound.
    on[Anchors] = supported(read, u"drawanchors"_s);
    // The dash gap alone decides: a chart type with linecolor but without linedashgap does not get
    // this tab.
    on[LineDataPlot] = supported(read, u"linedashgap"_s);
    on[ScrollChart] = supported(read, u"scrolltoend"_s);
    // Goes by the chart type and not by the reader, so another type that supports one of this
    // tab's attributes does not open it.
    on[FunnelPyramid] = ChartCatalogue::isFunnelOrPyramid(chartType);
    on[WaterfallCascade] = supported(read, u"showsumatend"_s);
    // The tab's two check boxes are independent, so support for either one is enough.
    on[ParetoChart] = supported(read, u"showcumulativeline"_s) || supported(read, u"showlinevalues"_s);
    on[Marimekko] = supported(read, u"usepercentdistribution"_s) || supported(read, u"showxaxispercentvalues"_s);
    // Only the first attribute of a row is tested, which is enough because the pie rows have one
    // attribute each. A pie row with an alternative name would need readRow here.
    for (const LoadRow& row : rows()) {
        if (row.tab == PieDoughnut && supported(read, row.attributes.first()))
            on[PieDoughnut] = true;
    }
    return on;
}

std::optional<int> checkState(const QString& value) {
    const auto n = vb::CInt(value);
    // The missing value must be tested first, as the other two tests dereference it. After the
    // range test the cast to int below cannot lose anything; 3 and -1 end here.
    if (!n || *n < 0 || *n > 2)
        return std::nullopt;
    return int(*n);
}

} // namespace AdvDataPlot
