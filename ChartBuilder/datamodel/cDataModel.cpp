/*
 * Builds the default attributes of a chart element and of the items in its data body. The chart
 * element's defaults are parsed line by line from a text file, while the item defaults come from
 * the constant tables below. For data points and data sets, the lower-cased chart name selects a
 * family, build() copies its parts into a new set, a few names get keys added or removed, and
 * takeOverFromChart() then puts the current chart element's values over the constants. Data points
 * may take values from the current data set after that. Both sources are read from DataModelShared
 * at the moment of the call, so the chart element, chart group and data set must be current before
 * a set is requested.
 */
#include "cDataModel.h"

#include "DataModelShared.h"

#include "platform/files/IniFile.h"
#include "platform/files/Paths.h"
#include "platform/vb/Error.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"
#include "wizard/ChartCatalogue.h"

#include <QFile>
#include <QStringView>
#include <initializer_list>

namespace {

constexpr char16_t kModule[] = u"cDataModel";
// The Visual Basic runtime number for a missing file; the reader uses it for every failure to open
// the file, whatever the cause.
constexpr int32_t kFileNotFound = 53;

// ---- the built-in default sets ------------------------------------------------------------------

struct Default {
    const char16_t* key;
    const char16_t* value;
};
// A family's set is made of parts, in order; several families share a part.
using Part = std::initializer_list<Default>;
using Family = std::initializer_list<const Part*>;

// Parts are cut where families differ, so a change to one reaches every family that lists it.
// Check the family lists below before adding a key or changing a value.
constexpr Part kPointTexts{{u"displayvalue", u""}, {u"color", u""}, {u"link", u""}, {u"tooltext", u""}};
constexpr Part kPointTextsWithoutColor{{u"displayvalue", u""}, {u"link", u""}, {u"tooltext", u""}};
constexpr Part kLabelAndValueShown{{u"showlabel", u"1"}, {u"showvalue", u"1"}};
constexpr Part kValueShown{{u"showvalue", u"1"}};
constexpr Part kDashedThenAlpha{{u"dashed", u"0"}, {u"alpha", u"100"}};
// Holds the same entries as kDashedThenAlpha in the opposite order; the combination series uses
// this one, so the two are not interchangeable where key order counts.
constexpr Part kAlphaThenDashed{{u"alpha", u"100"}, {u"dashed", u"0"}};
constexpr Part kAlpha{{u"alpha", u"100"}};
constexpr Part kDashed{{u"dashed", u"0"}};
constexpr Part kDrawAnchors{{u"drawanchors", u"1"}};
// Kept apart from kAnchorLook so that the scatter series can combine the common look with its own
// number of sides.
constexpr Part kAnchorSides{{u"anchorsides", u"10"}};
constexpr Part kAnchorLook{{u"anchorradius", u"3"},
                           {u"anchorbordercolor", u""},
                           {u"anchorborderthickness", u"1"},
                           {u"anchorbgcolor", u""},
                           {u"anchoralpha", u"100"}};
// Separate from kAnchorLook because the combination series lists the look without this key.
constexpr Part kAnchorBgAlpha{{u"anchorbgalpha", u"100"}};
constexpr Part kPlotBorder{
    {u"showplotborder", u"1"}, {u"plotbordercolor", u""}, {u"plotborderthickness", u"1"}, {u"plotborderalpha", u"95"}};
constexpr Part kSeriesHead{{u"color", u""}, {u"alpha", u"100"}, {u"showvalues", u"1"}, {u"includeinlegend", u"1"}};
constexpr Part kLineThickness{{u"linethickness", u"2"}};
constexpr Part kLineDash{{u"linedashlen", u"5"}, {u"linedashgap", u"4"}};

// Data-point families.
constexpr Part kPie2DHead{{u"bordercolor", u""}, {u"borderalpha", u"80"}, {u"issliced", u"0"}};
constexpr Part kPie3DHead{{u"bordercolor", u""}, {u"issliced", u"0"}};
constexpr Part kFunnel{{u"link", u""},      {u"tooltext", u""},       {u"color", u""},       {u"alpha", u"100"},
                       {u"showvalue", u"1"}, {u"bordercolor", u""}, {u"borderalpha", u"80"}, {u"issliced", u"0"}};
constexpr Part kRadarHead{{u"color", u""},   {u"displayvalue", u""}, {u"link", u""},
                          {u"tooltext", u""}, {u"showvalue", u"1"},  {u"alpha", u"100"}};
constexpr Part kBubbleHead{{u"displayvalue", u""}, {u"name", u""}, {u"color", u""}, {u"link", u""}, {u"tooltext", u""}};

// The order of the parts is the order in which build() sets their keys. A family holds only the
// addresses of its parts, so the parts must be constants that live as long as the program.
constexpr Family kColumn2DPoints{&kPointTexts, &kLabelAndValueShown, &kDashedThenAlpha};
constexpr Family kColumn3DPoints{&kPointTexts, &kLabelAndValueShown, &kAlpha};
constexpr Family kPie2DPoints{&kPie2DHead, &kPointTexts, &kDashedThenAlpha};
constexpr Family kPie3DPoints{&kPie3DHead, &kPointTexts};
constexpr Family kLinePoints{&kPointTexts,  &kLabelAndValueShown, &kDashedThenAlpha,
                             &kAnchorSides, &kAnchorLook,         &kAnchorBgAlpha};
constexpr Family kFunnelPoints{&kFunnel};
constexpr Family kRadarPoints{&kRadarHead, &kAnchorSides, &kAnchorLook, &kAnchorBgAlpha};
constexpr Family kSeriesColumnPoints{&kPointTexts, &kValueShown, &kDashedThenAlpha};
constexpr Family kSeriesLinePoints{&kPointTexts,  &kValueShown, &kDashedThenAlpha,
                                   &kAnchorSides, &kAnchorLook, &kAnchorBgAlpha};
constexpr Family kCombi3DPoints{&kPointTextsWithoutColor};
constexpr Family kScatterPoints{&kPointTextsWithoutColor, &kValueShown};
constexpr Family kBubblePoints{&kBubbleHead, &kValueShown, &kAlpha};

// Data-set families. The area series draws its anchors in its own colours, the scatter series with
// three sides; the combination series has no anchor background alpha.
constexpr Part kAreaHead{{u"color", u""},
                         {u"alpha", u"100"},
                         {u"showvalues", u"1"},
                         {u"dashed", u"0"},
                         {u"includeinlegend", u"1"},
                         {u"drawanchors", u"1"},
                         {u"anchorsides", u"10"},
                         {u"anchorradius", u"3"},
                         {u"anchorbordercolor", u"AFD8F8"},
                         {u"anchorborderthickness", u"1"},
                         {u"anchorbgcolor", u"FFFFFF"},
                         {u"anchoralpha", u"0"},
                         {u"anchorbgalpha", u"0"}};
constexpr Part kColumn{{u"color", u""},      {u"alpha", u"100"}, {u"ratio", u""},
                       {u"showvalues", u"1"}, {u"dashed", u"0"}, {u"includeinlegend", u"1"}};
constexpr Part kCombinationHead{{u"renderas", u"column"},
                                {u"color", u""},
                                {u"showvalues", u"1"},
                                {u"includeinlegend", u"1"},
                                {u"parentyaxis", u"p"}};
constexpr Part kCombi3D{{u"renderas", u""}, {u"color", u""}, {u"showvalues", u"0"}, {u"includeinlegend", u"1"}};
constexpr Part kScatterAnchorSides{{u"anchorsides", u"3"}};
constexpr Part kScatterLine{{u"drawline", u"1"}, {u"linecolor", u""}, {u"linealpha", u"100"}, {u"linedashed", u"0"}};

// kAreaHead already contains every anchor key with its own values, so the shared anchor parts must
// not be added here. A later part overwrites an earlier one in build(), and kAnchorLook would turn
// anchoralpha from 0 to 100.
constexpr Family kAreaSeries{&kAreaHead, &kPlotBorder};
constexpr Family kLineSeries{&kSeriesHead,    &kDashed,        &kDrawAnchors, &kAnchorSides,
                             &kAnchorLook,    &kAnchorBgAlpha, &kLineThickness, &kLineDash};
constexpr Family kSplineSeries{&kSeriesHead, &kDrawAnchors, &kAnchorSides, &kAnchorLook, &kAnchorBgAlpha, &kLineThickness};
constexpr Family kSplineAreaSeries{&kSeriesHead, &kDrawAnchors,   &kAnchorSides,
                                   &kAnchorLook, &kAnchorBgAlpha, &kPlotBorder};
constexpr Family kColumnSeries{&kColumn};
// Lists both renderas and parentyaxis; GetDefDataSetTagAttributes() removes one of them for some
// of the chart names, recognising this family by its address.
constexpr Family kCombinationSeries{&kCombinationHead, &kPlotBorder, &kAlphaThenDashed, &kDrawAnchors,
                                    &kAnchorSides,     &kAnchorLook, &kLineThickness,   &kLineDash};
constexpr Family kCombi3DSeries{&kCombi3D};
constexpr Family kScatterSeries{&kSeriesHead,    &kDrawAnchors, &kScatterAnchorSides, &kAnchorLook,
                                &kAnchorBgAlpha, &kScatterLine, &kLineDash,           &kLineThickness};
constexpr Family kBubbleSeries{&kSeriesHead, &kPlotBorder};

constexpr Part kCategoryPart{{u"label", u""}, {u"showlabel", u"1"}, {u"tooltext", u""}};
constexpr Part kVLinePart{{u"label", u""},          {u"showlabelborder", u"1"}, {u"color", u"333333"},
                          {u"thickness", u"1"},      {u"alpha", u"80"},          {u"dashed", u"0"},
                          {u"dashlen", u"5"},        {u"dashgap", u"2"},         {u"lineposition", u"0.5"},
                          {u"labelposition", u"0"}, {u"labelhalign", u"center"}, {u"labelvalign", u"bottom"}};
constexpr Family kCategory{&kCategoryPart};
constexpr Family kVLine{&kVLinePart};

// Which family a chart name gets; names not listed get none.
struct FamilyOf {
    // Written in lower case, because familyFor() compares exactly and its callers lower-case the
    // chart name first.
    std::initializer_list<const char16_t*> names;
    const Family* family;
};

// Independent of kSeriesFamilies, so a name can fall into differently shaped families in the two
// tables: stacked100perarea2d gets column-style points here but the area series there. A new
// multi-series chart name needs a row entry in both.
const std::initializer_list<FamilyOf> kPointFamilies{
    {{u"bar2d", u"column2d", u"pareto2dchart", u"waterfall2d"}, &kColumn2DPoints},
    {{u"column3d", u"pareto3dchart"}, &kColumn3DPoints},
    {{u"pie2d", u"doughnut2d"}, &kPie2DPoints},
    {{u"pie3d", u"doughnut3d"}, &kPie3DPoints},
    {{u"line2d", u"area2d", u"spline", u"splinearea", u"dragline", u"dragarea", u"inversemsline", u"inversemsarea"},
     &kLinePoints},
    {{u"funnel", u"pyramid"}, &kFunnelPoints},
    {{u"radar", u"msspline", u"mssplinearea"}, &kRadarPoints},
    {{u"mscolumn2d", u"mscolumn3d", u"msbar2d", u"msbar3d", u"stackedcolumn2d", u"stackedcolumn3d", u"stackedbar2d",
      u"stackedbar3d", u"stacked100percolumn2d", u"stacked100percolumn3d", u"stacked100perbar2d", u"stacked100perbar3d",
      u"stacked100perarea2d", u"scrollcolumn2d", u"scrollstackedcolumn2d", u"logmscolumn2d", u"dragcolumn2d",
      u"inversemscolumn2d", u"stackedcolumnline2d", u"marimekko"},
     &kSeriesColumnPoints},
    {{u"msline", u"msarea", u"logmsline", u"stackedarea2d", u"mscombi2d", u"mscombidy2d", u"mscolumnline3d",
      u"mscolumn3dlinedy", u"stackedcolumn3dlinedy", u"stackedcolumnline3d", u"scrollline2d", u"scrollarea2d",
      u"scrollcombi2d", u"scrollcombidy2d"},
     &kSeriesLinePoints},
    {{u"mscombi3d"}, &kCombi3DPoints},
    {{u"scatter"}, &kScatterPoints},
    {{u"bubble"}, &kBubblePoints},
};

// Single-series names such as column2d are left out on purpose of the lookup: familyFor() then
// gives null, which tells the caller that the chart type has no data-set attributes.
const std::initializer_list<FamilyOf> kSeriesFamilies{
    {{u"msarea", u"stackedarea2d", u"scrollarea2d", u"dragarea", u"inversemsarea", u"stacked100perarea2d"}, &kAreaSeries},
    {{u"msline", u"logmsline", u"scrollline2d", u"dragline", u"inversemsline"}, &kLineSeries},
    {{u"msspline"}, &kSplineSeries},
    {{u"mssplinearea", u"radar"}, &kSplineAreaSeries},
    {{u"mscolumn2d", u"mscolumn3d", u"msbar2d", u"msbar3d", u"stackedcolumn2d", u"stackedcolumn3d", u"stackedbar2d",
      u"stackedbar3d", u"stacked100percolumn2d", u"stacked100percolumn3d", u"stacked100perbar2d", u"stacked100perbar3d",
      u"scrollcolumn2d", u"scrollstackedcolumn2d", u"logmscolumn2d", u"dragcolumn2d", u"inversemscolumn2d",
      u"marimekko"},
     &kColumnSeries},
    {{u"mscombi2d", u"mscolumnline3d", u"stackedcolumnline2d", u"stackedcolumnline3d", u"mscolumn3dlinedy",
      u"stackedcolumn3dlinedy", u"mscombidy2d", u"scrollcombi2d", u"scrollcombidy2d"},
     &kCombinationSeries},
    {{u"mscombi3d"}, &kCombi3DSeries},
    {{u"scatter"}, &kScatterSeries},
    {{u"bubble"}, &kBubbleSeries},
};

// Searches row by row and returns the first match, so a name should stand in one row of a table
// only. The result points to the constant itself, which lets a caller compare it with the address
// of a family; null means the name is not listed.
const Family* familyFor(const std::initializer_list<FamilyOf>& table, const QString& name) {
    for (const FamilyOf& row : table)
        for (const char16_t* listed : row.names)
            if (name == QStringView(listed))
                return row.family;
    return nullptr;
}

// Creates a new dictionary on each call, so callers may add, remove and replace keys without
// touching the shared constants. Should two parts hold the same key, the later part's value stays.
vb::AttributeDictionaryPtr build(const Family& family) {
    auto set = vb::makeAttributeDictionary();
    for (const Part* part : family)
        for (const Default& d : *part)
            set->set(QString::fromUtf16(d.key), QString::fromUtf16(d.value));
    return set;
}

// The chart attribute whose value a default of an item takes over.
QString chartAttributeFor(const QString& key, bool point) {
    // Points use the singular name while the chart element uses the plural. Data sets already
    // carry showvalues themselves, so the renaming applies to points only.
    if (point && key == u"showvalue")
        return QStringLiteral("showvalues");
    if (point && key == u"showlabel")
        return QStringLiteral("showlabels");
    // From here on the mapping serves points and data sets alike. For example, the default alpha
    // of 100 becomes 70 when the chart element holds plotfillalpha 70; an alpha on the chart
    // element itself is not consulted.
    if (key == u"dashed")
        return QStringLiteral("plotborderdashed");
    if (key == u"alpha")
        return QStringLiteral("plotfillalpha");
    // Any other key is looked up on the chart element under its own name, as with anchorradius.
    return key;
}

// Replaces values in place and adds no key, so chart attributes that the item's family does not
// list stay out of the set. Without a current chart element the constants stand.
void takeOverFromChart(vb::AttributeDictionary& set, bool point) {
    const vb::AttributeDictionaryPtr chart = DataModelShared::ChartElementRef();
    if (!chart)
        return;
    // Walks the item's keys rather than the chart's, because the mapping runs from item name to
    // chart name and the set decides which attributes are supported.
    for (const QString& key : set.keys()) {
        if (const auto value = chart->get(chartAttributeFor(key, point)))
            set.set(key, *value);
    }
}

// ---- the defaults-file reader -------------------------------------------------------------------

// The text's lines, each ended by CR LF, a lone CR or a lone LF.
QStringList linesOf(QString text) {
    // CR LF has to be replaced before the lone CR; the other way round each CR LF would become two
    // line ends and yield an extra blank line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text.split(u'\n');
}

} // namespace

// Deliberately without effect; the data set that GetDefSetTagAttributes() consults comes from
// DataModelShared, not from this list.
void cDataModel::SetRef_DatasetAttributes(const QList<vb::AttributeDictionaryPtr>& datasets) {
    Q_UNUSED(datasets);
}

void cDataModel::SetRef_SetAttributes(const QList<vb::AttributeDictionaryPtr>& sets) {
    Q_UNUSED(sets);
}

// Turns the chart name into a file path through the catalogue, lets GetChartDefaultValueAsDIC()
// parse the file, and wraps the outcome in a new one-entry map. A blank name returns before that,
// so the map of an earlier call remains.
void cDataModel::SetDefaultChartParameters(const QString& chartName) {
    if (vb::Trim(chartName).isEmpty())
        return;
    vb::AttributeDictionaryPtr attributes;
    // Only a chart name of the catalogue reaches the file system, spelled as the catalogue spells it,
    // so a name can never lead the path out of the folder.
    const int type = ChartCatalogue::chartNumberByName(vb::LCaseAscii(chartName));
    // The reader is not called for an unknown name, so the log record is written here, under the
    // reader's name and its first step, where a file that cannot be opened is reported too.
    if (type == 0) {
        vb::StepLog::write(10, vb::ErrorNumber::InvalidProcedureCall,
                           QStringLiteral("Not a chart name of the catalogue: Looking for ") + chartName + u'.',
                           u"GetChartDefaultValueAsDIC", kModule);
    } else {
        const QString folder = Paths::join(Paths::sharedDataFolder(), QStringLiteral("configs"));
        const QString path = Paths::join(folder, ChartCatalogue::chartNameByNumber(type) + QStringLiteral(".cfg"));
        attributes = GetChartDefaultValueAsDIC(path, QStringLiteral("chart"));
    }
    auto outer = std::make_shared<ChartDefaults>(vb::CompareMode::Binary);
    // Stored even when null, so after a non-blank name the map has its entry and a failed read
    // shows as a null value, not as a missing key. The key keeps the caller's spelling, not the
    // catalogue's.
    outer->set(chartName, attributes);
    oChartTagAttributes = std::move(outer);
}

vb::AttributeDictionaryPtr cDataModel::GetChartDefaultValueAsDIC(const QString& path, const QString& section) const {
    // Every failure names the file in its one log record.
    const auto fail = [&path](int32_t number, const QString& description) {
        throw vb::Error(number, description + QStringLiteral(": Looking for ") + path + u'.');
    };
    vb::AttributeDictionaryPtr result;
    // The step number is raised as the work advances, so that a failure can be placed. The outer
    // result is assigned only as the last act; an error thrown midway therefore leaves it null
    // instead of handing out a partly filled dictionary.
    vb::runSteps(u"GetChartDefaultValueAsDIC", kModule, [&](int& step) {
        step = 10;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            fail(kFileNotFound, QStringLiteral("File not found"));
        const QStringList lines = linesOf(IniFile::decodeFileText(file.readAll()));
        file.close();
        step = 20;
        // Text comparison makes the keys of the file's defaults independent of case on lookup. A
        // file without the wanted section still gives this dictionary, empty but not null.
        auto dictionary = vb::makeAttributeDictionary(vb::CompareMode::Text);
        step = 30;
        const QString header = u'[' + section.toLower() + u']';
        step = 40;
        // True while the lines belong to the wanted section. It starts false, so anything before
        // the first matching header is ignored.
        bool open = false;
        for (const QString& line : lines) {
            step = 70;
            if (vb::Trim(line).isEmpty())
                continue;
            step = 80;
            // Must come before the header test: a line that opens the wanted section first closes
            // the current one and is then recognised below. A section that appears twice is thus
            // read twice into the same dictionary, later entries replacing earlier ones.
            if (open && line.startsWith(u'['))
                open = false;
            step = 110;
            if (vb::Trim(line).toLower() == header) {
                open = true;
                continue;
            }
            step = 150;
            // Lines outside the section are passed over here, before the search for an equals
            // sign, so their form does not matter. A semicolon marks a comment only as the very
            // first character.
            if (line.startsWith(u';') || !open)
                continue;
            step = 180;
            const qsizetype eq = line.indexOf(u'=');
            // One entry without an equals sign inside the section fails the whole read, and the
            // entries gathered so far are discarded.
            if (eq < 0)
                fail(vb::ErrorNumber::SubscriptOutOfRange, vb::errorDescription(vb::ErrorNumber::SubscriptOutOfRange));
            step = 200;
            // Splits at the first equals sign and removes every double quote from the value. The
            // line showValues="1" gives the key showvalues with 1, and link="a=b" keeps a=b.
            // Spaces around the sign are not trimmed and become part of key or value.
            dictionary->set(line.left(eq).toLower(), line.mid(eq + 1).remove(u'"'));
        }
        step = 240;
        result = std::move(dictionary);
    });
    return result;
}

// Applies the sources from general to specific: family constants, then the chart element, then the
// current data set. For msline, alpha starts at 100, becomes 70 with plotfillalpha 70 on the
// chart, and ends at 40 when the data set holds alpha 40.
vb::AttributeDictionaryPtr cDataModel::GetDefSetTagAttributes(const QString& chartName) const {
    const QString name = vb::LCaseAscii(chartName);
    const Family* family = familyFor(kPointFamilies, name);
    if (!family)
        return nullptr;
    vb::AttributeDictionaryPtr set = build(*family);
    // Added before the chart element is consulted, so these two keys can take over its values like
    // the family's own.
    if (name == u"waterfall2d") {
        set->set(QStringLiteral("issum"), QStringLiteral("0"));
        set->set(QStringLiteral("cumulative"), QStringLiteral("0"));
    }
    takeOverFromChart(*set, true);
    const vb::AttributeDictionaryPtr dataset = DataModelShared::CurrentDatasetAttributes();
    // In group 1 the data set is not consulted at all, even if one is current. Elsewhere its
    // attributes are looked up under the point's own key, without the renaming used for the chart
    // element.
    if (DataModelShared::CurrentChartGroup() != 1 && dataset) {
        for (const QString& key : set->keys()) {
            if (const auto value = dataset->get(key))
                set->set(key, *value);
        }
    }
    return set;
}

// Works like the data-point version but stops at the chart element, since the data set is the item
// being described.
vb::AttributeDictionaryPtr cDataModel::GetDefDataSetTagAttributes(const QString& chartName) const {
    const QString name = vb::LCaseAscii(chartName);
    const Family* family = familyFor(kSeriesFamilies, name);
    if (!family)
        return nullptr;
    vb::AttributeDictionaryPtr set = build(*family);
    // Names with a fixed axis assignment lose parentyaxis, and the two 3D column names ending in
    // linedy lose renderas. The remaining names of the family, such as mscombidy2d, keep both.
    // Removed keys cannot return, because takeOverFromChart() only replaces existing ones.
    if (family == &kCombinationSeries) {
        if (name == u"mscombi2d" || name == u"mscolumnline3d" || name == u"stackedcolumnline2d" ||
            name == u"stackedcolumnline3d")
            set->remove(QStringLiteral("parentyaxis"));
        else if (name == u"mscolumn3dlinedy" || name == u"stackedcolumn3dlinedy")
            set->remove(QStringLiteral("renderas"));
    }
    takeOverFromChart(*set, false);
    return set;
}

// Uses the constants alone: neither the chart element nor the data set is consulted, so showlabel
// stays 1 whatever showlabels the chart holds.
vb::AttributeDictionaryPtr cDataModel::GetDefCategoryTagAttributes(const QString& chartName) const {
    vb::AttributeDictionaryPtr set = build(kCategory);
    if (vb::LCaseAscii(chartName) == u"marimekko")
        set->set(QStringLiteral("widthpercent"), QString());
    return set;
}

vb::AttributeDictionaryPtr cDataModel::GetDefVLineAttributes(const QString& chartName) const {
    Q_UNUSED(chartName);
    return build(kVLine);
}

// Runs the read on a temporary model and looks the entry up with the same spelling it was stored
// under, as the map distinguishes case. A blank name leaves the model without a map, hence the
// null test. The returned shared pointer keeps the attributes alive after the model is gone.
vb::AttributeDictionaryPtr cDataModel::chartDefaults(const QString& chartName) {
    cDataModel model;
    model.SetDefaultChartParameters(chartName);
    return model.oChartTagAttributes ? model.oChartTagAttributes->value(chartName) : nullptr;
}
