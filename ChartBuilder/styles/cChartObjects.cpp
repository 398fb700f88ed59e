/*
 * Builds the catalogue of chart objects for a chart type, giving each object the style types and
 * animation properties that go with it. GetChartObject picks a name list by the number in
 * qvChartType and hands it to base, or to derived when names must be added or taken away. Both
 * fill a new catalogue whose objects point to a shared style-type map, made by CsvToDictionary and
 * completed by AddAnimationProperties. Catalogues are built anew on each call, so no two calls
 * share a map.
 */
#include "cChartObjects.h"

#include "platform/vb/Text.h"

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

using Names = std::initializer_list<const char16_t*>;

// A Names only refers to its array. Initialised from braces here, the array lives as long as the
// constant; one filled from a temporary list would be left dangling. This list has no legend, so
// the chart types that need one append it through derived.
const Names kColumn = {u"background", u"dataplot", u"canvas", u"caption", u"datalabels", u"datavalues",
                       u"subcaption", u"trendvalues", u"xaxisname", u"yaxisname", u"yaxisvalues", u"divlines",
                       u"hgrid", u"trendlines", u"tooltip", u"vlines", u"vlinelabels"};
// No canvas, axis or line objects.
const Names kPie = {u"background", u"caption", u"datalabels", u"dataplot", u"subcaption", u"tooltip"};
// Carries vlinelabels, which derived takes out again for types 43 to 46.
const Names kLine = {u"anchors", u"background", u"canvas", u"caption", u"datalabels", u"dataplot", u"datavalues",
                     u"divlines", u"hgrid", u"subcaption", u"tooltip", u"trendlines", u"trendvalues", u"vdivlines",
                     u"vgrid", u"vlines", u"vlinelabels", u"xaxisname", u"yaxisname", u"yaxisvalues"};
// Has vgrid but no hgrid; types 14 and 19 drop the vgrid as well.
const Names kBar = {u"background", u"canvas", u"caption", u"datalabels", u"dataplot", u"datavalues",
                    u"divlines", u"subcaption", u"tooltip", u"trendlines", u"trendvalues", u"vgrid",
                    u"vlines", u"vlinelabels", u"xaxisname", u"yaxisname", u"yaxisvalues"};
// The plot is split into dataplotcolumn, dataplotline and dataplotarea, with no plain dataplot.
// The legend is already included, so types 35 and 36 append only the scrollpane.
const Names kCombination = {u"background", u"canvas", u"caption", u"subcaption", u"yaxisname", u"xaxisname",
                            u"divlines", u"yaxisvalues", u"hgrid", u"datalabels", u"datavalues", u"trendlines",
                            u"trendvalues", u"dataplotcolumn", u"dataplotline", u"dataplotarea", u"anchors",
                            u"tooltip", u"vlines", u"legend", u"vlinelabels"};
// Has no plot object of any kind, and no canvas.
const Names kCombination3D = {u"background", u"caption", u"datalabels", u"datavalues", u"legend", u"subcaption",
                              u"tooltip", u"trendvalues", u"xaxisname", u"yaxisname", u"yaxisvalues"};
const Names kColumnLine3D = {u"background", u"canvas", u"caption", u"subcaption", u"yaxisname", u"xaxisname",
                             u"divlines", u"yaxisvalues", u"datalabels", u"datavalues", u"legend", u"trendlines",
                             u"trendvalues", u"dataplotcolumn", u"dataplotline", u"tooltip", u"vlines",
                             u"anchors", u"vlinelabels"};
// The same 19 names as kColumnLine3D, with legend and anchors in other places.
const Names kDualColumnLine3D = {u"background", u"canvas", u"caption", u"subcaption", u"yaxisname",
                                 u"xaxisname", u"divlines", u"yaxisvalues", u"datalabels", u"datavalues",
                                 u"trendlines", u"trendvalues", u"dataplotcolumn", u"dataplotline", u"anchors",
                                 u"tooltip", u"vlines", u"legend", u"vlinelabels"};
// The only list with vtrendlines; it has no vlinelabels.
const Names kXY = {u"background", u"canvas", u"caption", u"subcaption", u"yaxisname", u"xaxisname", u"divlines",
                   u"vlines", u"yaxisvalues", u"hgrid", u"datalabels", u"datavalues", u"trendlines",
                   u"vtrendlines", u"trendvalues", u"dataplot", u"anchors", u"tooltip", u"legend"};
const Names kLogLine = {u"background", u"canvas", u"caption", u"subcaption", u"yaxisname", u"xaxisname",
                        u"divlines", u"vdivlines", u"yaxisvalues", u"vgrid", u"datalabels", u"datavalues",
                        u"trendlines", u"trendvalues", u"dataplot", u"anchors", u"tooltip", u"vlines", u"legend"};
// The names of kLogLine without vdivlines, vgrid and anchors.
const Names kLogColumn = {u"background", u"canvas", u"caption", u"subcaption", u"yaxisname", u"xaxisname",
                          u"divlines", u"yaxisvalues", u"datalabels", u"datavalues", u"trendlines",
                          u"trendvalues", u"dataplot", u"tooltip", u"vlines", u"legend"};
const Names kRadar = {u"background", u"caption", u"subcaption", u"yaxisvalues", u"datalabels", u"datavalues",
                      u"radar", u"dataplot", u"anchors", u"tooltip", u"legend"};
// The names of kPie plus canvas.
const Names kFunnel = {u"background", u"canvas", u"caption", u"subcaption", u"datalabels", u"dataplot",
                       u"tooltip"};

/// One builder's style-type map, shared by every object that builder adds.
StyleTypeMapPtr newStyleTypeMap() {
    // The inner call runs first and gives six types without properties; the outer one then
    // attaches the property map to "animation", which must be among them for the properties to be
    // kept.
    return std::make_shared<StyleTypeMap>(cChartObjects::AddAnimationProperties(
        u"_x,_y,_xscale,_yscale,_alpha,_rotation"_s,
        cChartObjects::CsvToDictionary(u"animation,font,shadow,glow,bevel,blur"_s)));
}

// Every name points to the same map, so a change made through one object shows in all of them.
ChartObjectCataloguePtr base(const Names& names) {
    auto catalogue = std::make_shared<ChartObjectCatalogue>();
    const StyleTypeMapPtr map = newStyleTypeMap();
    for (const char16_t* name : names)
        catalogue->set(QString::fromUtf16(name), map);
    return catalogue;
}

/// A base list with names appended (their own shared map) and then names removed.
ChartObjectCataloguePtr derived(const Names& names, const Names& appended, const Names& removed = {}) {
    // For kBar with legend appended and vgrid removed, 17 names become 18 and then 17 again.
    // Removal comes last, so a name in both lists ends up absent.
    ChartObjectCataloguePtr catalogue = base(names);
    // With nothing appended, no second map is made. Otherwise a change to the map of the appended
    // names does not reach the base names.
    if (appended.size() > 0) {
        const StyleTypeMapPtr map = newStyleTypeMap();
        for (const char16_t* name : appended)
            catalogue->set(QString::fromUtf16(name), map);
    }
    for (const char16_t* name : removed)
        catalogue->remove(QString::fromUtf16(name));
    return catalogue;
}

} // namespace

// Pieces are lower-cased but not trimmed: "Font, Glow" gives the keys "font" and " glow". Each key
// starts with a null property map.
StyleTypeMap cChartObjects::CsvToDictionary(const QString& csv) {
    StyleTypeMap map;
    // Splitting an empty text yields one empty piece, which would otherwise become an empty key.
    if (csv.isEmpty())
        return map;
    for (const QString& piece : csv.split(u','))
        map.types.add(vb::LCaseAscii(piece), nullptr);
    return map;
}

// Takes the map by value and returns the altered copy, so the caller's own map keeps its entries.
// An empty property text still attaches a property map, an empty one rather than null.
StyleTypeMap cChartObjects::AddAnimationProperties(const QString& properties, StyleTypeMap map) {
    auto propertyMap = std::make_shared<AnimationPropertyMap>();
    if (!properties.isEmpty())
        for (const QString& piece : properties.split(u','))
            propertyMap->add(vb::LCaseAscii(piece), QString());
    // The removal doubles as the test for the entry: a map without "animation" comes back
    // unchanged and the properties are dropped. The entry is set afresh, not replaced in place.
    if (map.types.remove(u"animation"_s))
        map.types.set(u"animation"_s, propertyMap);
    return map;
}

// Callers must test the result: a number with no case, such as 26, 27 or 37, gives null rather
// than an empty catalogue.
ChartObjectCataloguePtr cChartObjects::GetChartObject() const {
    switch (qvChartType) {
    case 1:
    case 2:
    case 54:
    case 55:
        return base(kColumn);
    case 3:
    case 4:
    case 5:
    case 6:
        return base(kPie);
    case 7:
    case 8:
        return base(kLine);
    case 9:
        return base(kBar);
    case 10:
    case 11:
    case 16:
    case 17:
    case 49:
    case 52:
        // Makes 18 names: the 17 of kColumn and the legend. The braced list is a temporary, which
        // is enough because derived copies the names before it returns.
        return derived(kColumn, {u"legend"});
    case 12:
    case 13:
    case 18:
    case 48:
    case 50:
    case 51:
    case 53:
        return derived(kLine, {u"legend"});
    case 15:
    case 20:
        return derived(kBar, {u"legend"});
    case 14:
    case 19:
        // Differs from types 15 and 20 only in losing vgrid.
        return derived(kBar, {u"legend"}, {u"vgrid"});
    case 21:
    case 23:
        return base(kCombination);
    case 22:
        return base(kCombination3D);
    case 24:
    case 57:
    case 58:
        return base(kColumnLine3D);
    case 25:
    case 28:
        return base(kDualColumnLine3D);
    case 29:
    case 30:
        return base(kXY);
    case 31:
    case 34:
        // The two appended names share one map with each other, not with the kColumn names.
        return derived(kColumn, {u"legend", u"scrollpane"});
    case 32:
    case 33:
        return derived(kLine, {u"legend", u"scrollpane"});
    case 35:
    case 36:
        return derived(kCombination, {u"scrollpane"});
    case 38:
    case 39:
        return base(kFunnel);
    case 40:
        return base(kRadar);
    case 41:
        return base(kLogColumn);
    case 42:
        return base(kLogLine);
    case 43:
    case 44:
        // Only removes, so all remaining names keep the single map made by base.
        return derived(kLine, {}, {u"vlinelabels"});
    case 45:
    case 46:
        return derived(kLine, {u"legend"}, {u"vlinelabels"});
    case 47:
        return derived(kColumn, {u"connectors"});
    case 56:
        return derived(kColumn, {u"legend", u"xaxispercentvalues"});
    default:
        return nullptr;
    }
}
