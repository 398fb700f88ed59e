#include "AdvDataPlotRules.h"

#include "platform/vb/Number.h"
#include "platform/vb/Text.h"
#include "platform/xml/XmlNames.h"

using namespace Qt::StringLiterals;

namespace AdvDataPlot {

namespace {

LoadRow text(int tab, const QString& attribute, const QString& control, const QString& label, const QString& spin) {
    LoadRow row;
    row.tab = tab;
    row.attributes = {attribute};
    row.kind = RowKind::Text;
    row.control = control;
    if (!spin.isEmpty())
        row.companions.append(spin);
    if (!label.isEmpty())
        row.companions.append(label);
    row.spin = spin;
    return row;
}

/// A text box named "<base>" with "<base>_lbl" and a spin "<base><spinSuffix>" of the plot tabs.
LoadRow plotText(int tab, const QString& attribute, const QString& base, const QString& spinSuffix,
                 const QString& labelSuffix = u"_lbl"_s) {
    return text(tab, attribute, base, base + labelSuffix, spinSuffix.isEmpty() ? QString() : base + spinSuffix);
}

/// A text box "<base>_tb" with "<base>_lbl" and a spin "<base>_sp".
LoadRow boxText(int tab, const QString& attribute, const QString& base, bool withSpin = true) {
    return text(tab, attribute, base + u"_tb"_s, base + u"_lbl"_s, withSpin ? base + u"_sp"_s : QString());
}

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

QList<LoadRow> buildRows() {
    QList<LoadRow> r;
    // Columns/Bars and Anchors, interleaved as the loader has always bound them.
    r << colour(ColumnsBars, u"plotbordercolor"_s, u"plotBorderColor_picker"_s, u"plotBorderColor_lbl"_s,
                EmptyColour::WhenBlank);
    r << check(Anchors, u"drawanchors"_s, u"p1_Anchors_ShowAnchors"_s, u"p1_Anchors_ShowAnchors_lbl"_s);
    r << plotText(Anchors, u"anchoralpha"_s, u"p1_Anchors_Alpha"_s, u"_Spin"_s);
    r << plotText(Anchors, u"anchorsides"_s, u"p1_Anchors_Sides"_s, u"_Spin"_s);
    r << plotText(Anchors, u"anchorradius"_s, u"p1_Anchors_Radius"_s, u"_Spin"_s);
    r << colour(Anchors, u"anchorbordercolor"_s, u"p1_Anchors_BroderColor"_s, u"p1_Anchors_BroderColor_lbl"_s,
                EmptyColour::WhenBlank);
    r << plotText(Anchors, u"anchorborderthickness"_s, u"p1_Anchors_Thickness"_s, u"_Spin"_s);
    r << colour(Anchors, u"anchorbgcolor"_s, u"p1_Anchors_BGColor"_s, u"p1_Anchors_BGColor_lbl"_s, EmptyColour::Black);
    r << plotText(Anchors, u"anchorbgalpha"_s, u"p1_Anchors_BGAlpha"_s, u"_Spin"_s);
    r << colour(ColumnsBars, u"plotgradientcolor"_s, u"p1_Dataplot_GradientColor"_s, u"plotGradientColor_chk"_s,
                EmptyColour::WhenEmpty);
    r << plotText(ColumnsBars, u"plotfillangle"_s, u"p1_Dataplot_PlotFillAngle"_s, u"_Spin"_s);
    LoadRow ratio = plotText(ColumnsBars, u"plotfillratio"_s, u"p1_Dataplot_PlotFillRatio"_s, QString());
    ratio.blankShowsZero = true;
    r << ratio;
    r << plotText(ColumnsBars, u"plotfillalpha"_s, u"p1_Dataplot_PlotFillAlpha"_s, u"_Spin"_s);
    r << check(ColumnsBars, u"showplotborder"_s, u"p1_Dataplot_ShowPlotBorder"_s, u"p1_Dataplot_ShowPlotBorder_lbl"_s);
    r << check(ColumnsBars, u"plotborderdashed"_s, u"p1_Dataplot_PlotBorderDashed"_s,
               u"p1_Dataplot_PlotBorderDashed_lbl"_s);
    r << plotText(ColumnsBars, u"plotborderdashlen"_s, u"p1_Dataplot_PlotBorderDashedLen"_s, u"_Spin"_s, u"_Lbl"_s);
    r << plotText(ColumnsBars, u"plotborderdashgap"_s, u"p1_Dataplot_PlotBorderDashedGapLen"_s, u"_Spin"_s);
    r << check(ColumnsBars, u"useroundedges"_s, u"p1_Dataplot_UseRoundEdges"_s, u"p1_Dataplot_UseRoundEdges_lbl"_s);
    LoadRow shadow = check(ColumnsBars, u"showshadow"_s, u"p1_Dataplot_ShowShadow"_s, u"p1_Dataplot_ShowShadow_llbl"_s);
    shadow.attributes.append(u"showcolumnshadow"_s);
    r << shadow;
    // Line Data Plot.
    r << colour(LineDataPlot, u"linecolor"_s, u"p1_Dataplot_LineColor"_s, u"p1_Dataplot_LineColor_lbl"_s,
                EmptyColour::WhenBlank);
    r << plotText(LineDataPlot, u"linethickness"_s, u"p1_Dataplot_LineThickness"_s, u"_SPIN"_s);
    r << plotText(LineDataPlot, u"linealpha"_s, u"p1_Dataplot_LineAlpha"_s, u"_SPIN"_s);
    r << check(LineDataPlot, u"linedashed"_s, u"p1_Dataplot_LineDashed"_s, u"p1_Dataplot_LineDashed_lbl"_s);
    r << plotText(LineDataPlot, u"linedashlen"_s, u"p1_Dataplot_LineDashLen"_s, u"_SPIN"_s);
    r << plotText(LineDataPlot, u"linedashgap"_s, u"p1_Dataplot_LineDashGapLen"_s, u"_SPIN"_s);
    // Scroll Chart Settings.
    r << boxText(ScrollChart, u"numvisibleplot"_s, u"numVisiblePlot"_s);
    r << check(ScrollChart, u"scrolltoend"_s, u"scrolltoend_chk"_s, QString());
    // Funnel/Pyramid.
    r << check(FunnelPyramid, u"is2d"_s, u"is2D_chk"_s, u"is2D_lbl"_s);
    r << check(FunnelPyramid, u"showlabelsatcenter"_s, u"showLabelsAtCenter_chk"_s, u"showLabelsAtCenter_lbl"_s);
    r << check(FunnelPyramid, u"issliced"_s, u"isSliced_chk"_s, u"isSliced_lbl"_s);
    r << check(FunnelPyramid, u"streamlineddata"_s, u"streamlinedData_chk"_s, u"streamlinedData_lbl"_s);
    r << check(FunnelPyramid, u"ishollow"_s, u"isHollow_chk"_s, u"isHollow_lbl"_s);
    r << boxText(FunnelPyramid, u"funnelyscale"_s, u"funnelYScale"_s);
    r << check(FunnelPyramid, u"percentofprevious"_s, u"percentOfPrevious_chk"_s, u"percentOfPrevious_lbl"_s);
    r << check(FunnelPyramid, u"usesameslantangle"_s, u"useSameSlantAngle_chk"_s, u"useSameSlantAngle_lbl"_s);
    r << boxText(FunnelPyramid, u"pyramidyscale"_s, u"pyramidYScale"_s);
    // Waterfall/Cascade.
    r << check(WaterfallCascade, u"showsumatend"_s, u"showsumatend_chk"_s, QString());
    LoadRow sumLabel = boxText(WaterfallCascade, u"sumlabel"_s, u"sumlabel"_s, false);
    sumLabel.decoded = true;
    r << sumLabel;
    r << colour(WaterfallCascade, u"positivecolor"_s, u"positivecolor_pb"_s, u"positivecolor_lbl"_s,
                EmptyColour::WhenEmpty);
    r << colour(WaterfallCascade, u"negativecolor"_s, u"negativecolor_pb"_s, u"negativecolor_lbl"_s,
                EmptyColour::WhenEmpty);
    r << colour(WaterfallCascade, u"connectorcolor"_s, u"connectorcolor_pb"_s, u"connectorcolor_lbl"_s,
                EmptyColour::WhenEmpty);
    r << boxText(WaterfallCascade, u"connectoralpha"_s, u"connectoralpha"_s);
    r << boxText(WaterfallCascade, u"connectorthickness"_s, u"connectorthickness"_s);
    r << check(WaterfallCascade, u"showconnectors"_s, u"showconnectors_chk"_s, QString());
    r << boxText(WaterfallCascade, u"connectordashlen"_s, u"connectordashlen"_s);
    r << boxText(WaterfallCascade, u"connectordashgap"_s, u"connectordashgap"_s);
    r << check(WaterfallCascade, u"connectordashed"_s, u"connectordashed_chk"_s, QString());
    // Pareto and Marimekko.
    r << check(ParetoChart, u"showlinevalues"_s, u"showCumulative_chk(1)"_s, QString());
    r << check(ParetoChart, u"showcumulativeline"_s, u"showCumulative_chk(0)"_s, QString());
    r << check(Marimekko, u"usepercentdistribution"_s, u"merimekko_CHK(0)"_s, QString());
    r << check(Marimekko, u"showxaxispercentvalues"_s, u"merimekko_CHK(1)"_s, QString());
    // Pie/Doughnut: the spins take the value too.
    const auto pie = [&r](const QString& attribute, const QString& base) {
        LoadRow row = boxText(PieDoughnut, attribute, base);
        row.spinTakesValue = true;
        r << row;
    };
    pie(u"pieradius"_s, u"pieRadius"_s);
    pie(u"slicingdistance"_s, u"slicingDistance"_s);
    pie(u"startingangle"_s, u"startingAngle"_s);
    r << check(PieDoughnut, u"enablerotation"_s, u"enableRotation_chk"_s, QString());
    pie(u"radius3d"_s, u"radius3D"_s);
    pie(u"pieinnerfacealpha"_s, u"pieInnerFaceAlpha"_s);
    pie(u"pieouterfacealpha"_s, u"pieOuterFaceAlpha"_s);
    pie(u"pieyscale"_s, u"pieYScale"_s);
    pie(u"pieslicedepth"_s, u"pieSliceDepth"_s);
    pie(u"doughnutradius"_s, u"doughnutRadius"_s);
    return r;
}

bool supported(const Reader& read, const QString& attribute) {
    return bool(read(attribute));
}

} // namespace

bool isFunnelOrPyramid(int chartType) {
    return chartType == 38 || chartType == 39;
}

QString customAttributeNameProblem(const QString& name) {
    if (name.contains(u':'))
        return u"An attribute name cannot contain \":\"."_s;
    if (!XmlNames::isNCName(name))
        return u"An attribute name must start with a letter or \"_\" and hold only letters, digits, \".\", \"-\" "
               u"and \"_\"."_s;
    if (name.startsWith(u"xml"_s, Qt::CaseInsensitive))
        return u"An attribute name cannot start with \"xml\"."_s;
    return QString();
}

const QList<LoadRow>& rows() {
    static const QList<LoadRow> table = buildRows();
    return table;
}

LoadRow rowOf(const QString& control) {
    for (const LoadRow& row : rows()) {
        if (row.control == control || row.companions.contains(control))
            return row;
    }
    return {};
}

RowValue readRow(const LoadRow& row, const Reader& read) {
    for (const QString& attribute : row.attributes) {
        if (auto value = read(attribute))
            return {attribute, std::move(value)};
    }
    return {};
}

std::array<bool, kTabCount> tabsEnabled(const Reader& read, int chartType) {
    std::array<bool, kTabCount> on{};
    on[ColumnsBars] = true;
    on[CustomAttributes] = true;
    // Each of these tabs follows the last of its rows to be bound.
    on[Anchors] = supported(read, u"drawanchors"_s);
    on[LineDataPlot] = supported(read, u"linedashgap"_s);
    on[ScrollChart] = supported(read, u"scrolltoend"_s);
    on[FunnelPyramid] = isFunnelOrPyramid(chartType);
    on[WaterfallCascade] = supported(read, u"showsumatend"_s);
    on[ParetoChart] = supported(read, u"showcumulativeline"_s) || supported(read, u"showlinevalues"_s);
    on[Marimekko] = supported(read, u"usepercentdistribution"_s) || supported(read, u"showxaxispercentvalues"_s);
    for (const LoadRow& row : rows()) {
        if (row.tab == PieDoughnut && supported(read, row.attributes.first()))
            on[PieDoughnut] = true;
    }
    return on;
}

std::optional<int> checkState(const QString& value) {
    const auto n = vb::CInt(value);
    if (!n || *n < 0 || *n > 2)
        return std::nullopt;
    return int(*n);
}

} // namespace AdvDataPlot
