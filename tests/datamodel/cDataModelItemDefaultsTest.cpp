// The built-in default sets of data points, data sets, categories and vertical lines, and the values
// they take over from the chart element and the point's data set.

#include "support/TestEnvironment.h"

#include "datamodel/DataModelShared.h"
#include "datamodel/cDataModel.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Null and empty sets give the same empty list, so a test that depends on the difference has to
// check the pointer too.
QStringList keysOf(const vb::AttributeDictionaryPtr& set) {
    return set ? set->keys() : QStringList();
}

// Entries are set in the order written. Tests use this to stand in for a chart element or for the
// data set being edited.
vb::AttributeDictionaryPtr dictionary(std::initializer_list<std::pair<const char*, const char*>> entries) {
    auto d = vb::makeAttributeDictionary();
    for (const auto& [k, v] : entries)
        d->set(QString::fromUtf8(k), QString::fromUtf8(v));
    return d;
}

class ItemDefaultsTest : public VurloTest {
protected:
    // The chart element, current data set and chart group are reached through static calls and
    // outlive the fixture. Without the reset, an alpha set in one test would flow into the default
    // sets of the next.
    void TearDown() override {
        DataModelShared::reset();
        VurloTest::TearDown();
    }
    cDataModel model;
};

// One chart name with the keys expected for its points and its data sets. Single-series names such
// as column2d have point keys but no data-set keys.
struct FamilyCase {
    const char* chartName;
    QStringList pointKeys;   ///< empty: no data-point set
    QStringList datasetKeys; ///< empty: no data-set set
};

class ItemFamilies : public ItemDefaultsTest, public ::testing::WithParamInterface<FamilyCase> {};

// The lists are compared as a whole, so a key that is missing, added or moved fails the case.
TEST_P(ItemFamilies, EachNameGetsItsFamiliesKeysInOrder) {
    const QString name = QString::fromUtf8(GetParam().chartName);
    EXPECT_EQ(keysOf(model.GetDefSetTagAttributes(name)), GetParam().pointKeys);
    EXPECT_EQ(keysOf(model.GetDefDataSetTagAttributes(name)), GetParam().datasetKeys);
    // keysOf cannot tell null from an empty set, so this line and the next demand null exactly
    // where the expected list is empty.
    EXPECT_EQ(model.GetDefSetTagAttributes(name) == nullptr, GetParam().pointKeys.isEmpty());
    EXPECT_EQ(model.GetDefDataSetTagAttributes(name) == nullptr, GetParam().datasetKeys.isEmpty());
}

const QStringList kColumn2DPoints{"displayvalue", "color", "link", "tooltext", "showlabel", "showvalue", "dashed", "alpha"};
// Shared by the line, combination and 3D column-with-line cases below, so a changed key here
// shifts the expectation for all of them.
const QStringList kSeriesLinePoints{"displayvalue",      "color",        "link",
                                    "tooltext",          "showvalue",    "dashed",
                                    "alpha",             "anchorsides",  "anchorradius",
                                    "anchorbordercolor", "anchorborderthickness", "anchorbgcolor",
                                    "anchoralpha",       "anchorbgalpha"};
// The fullest data-set list, with 21 keys, from which the narrower combination families are
// derived by taking one key out. It has no anchorbgalpha, although the points of the same charts
// do.
const QStringList kCombinationSeries{"renderas",          "color",        "showvalues",
                                     "includeinlegend",   "parentyaxis",  "showplotborder",
                                     "plotbordercolor",   "plotborderthickness", "plotborderalpha",
                                     "alpha",             "dashed",       "drawanchors",
                                     "anchorsides",       "anchorradius", "anchorbordercolor",
                                     "anchorborderthickness", "anchorbgcolor", "anchoralpha",
                                     "linethickness",     "linedashlen",  "linedashgap"};

// The list is taken by value, so the shared constant stays whole, and the remaining keys keep
// their order, which the comparison depends on.
QStringList without(QStringList keys, const QString& key) {
    keys.removeAll(key);
    return keys;
}

// Names match in any case, as MSLine shows, but are not trimmed: " msline" gets no set. The
// combination families differ by single keys: mscombi2d lacks parentyaxis, mscolumn3dlinedy lacks
// renderas, and scrollcombi2d has both, just like mscombidy2d. The mscombi3d lists are much
// shorter than those of its 2D namesake.
const std::vector<FamilyCase> kFamilyCases = {
    {"column2d", kColumn2DPoints, {}},
    {"waterfall2d", kColumn2DPoints + QStringList{"issum", "cumulative"}, {}},
    {"pie3d", {"bordercolor", "issliced", "displayvalue", "color", "link", "tooltext"}, {}},
    {"funnel", {"link", "tooltext", "color", "alpha", "showvalue", "bordercolor", "borderalpha", "issliced"}, {}},
    {"MSLine", kSeriesLinePoints,
     {"color", "alpha", "showvalues", "includeinlegend", "dashed", "drawanchors", "anchorsides", "anchorradius",
      "anchorbordercolor", "anchorborderthickness", "anchorbgcolor", "anchoralpha", "anchorbgalpha", "linethickness",
      "linedashlen", "linedashgap"}},
    {"radar",
     {"color", "displayvalue", "link", "tooltext", "showvalue", "alpha", "anchorsides", "anchorradius",
      "anchorbordercolor", "anchorborderthickness", "anchorbgcolor", "anchoralpha", "anchorbgalpha"},
     {"color", "alpha", "showvalues", "includeinlegend", "drawanchors", "anchorsides", "anchorradius",
      "anchorbordercolor", "anchorborderthickness", "anchorbgcolor", "anchoralpha", "anchorbgalpha", "showplotborder",
      "plotbordercolor", "plotborderthickness", "plotborderalpha"}},
    {"marimekko", {"displayvalue", "color", "link", "tooltext", "showvalue", "dashed", "alpha"},
     {"color", "alpha", "ratio", "showvalues", "dashed", "includeinlegend"}},
    {"mscombi2d", kSeriesLinePoints, without(kCombinationSeries, "parentyaxis")},
    {"mscombidy2d", kSeriesLinePoints, kCombinationSeries},
    {"scrollcombi2d", kSeriesLinePoints, kCombinationSeries},
    {"mscolumn3dlinedy", kSeriesLinePoints, without(kCombinationSeries, "renderas")},
    {"mscombi3d", {"displayvalue", "link", "tooltext"}, {"renderas", "color", "showvalues", "includeinlegend"}},
    {"bubble", {"displayvalue", "name", "color", "link", "tooltext", "showvalue", "alpha"},
     {"color", "alpha", "showvalues", "includeinlegend", "showplotborder", "plotbordercolor", "plotborderthickness",
      "plotborderalpha"}},
    {"grid", {}, {}},
    {"msstackedcolumn2d", {}, {}},
    {"msstackedcolumn2dlinedy", {}, {}},
    {" msline", {}, {}},
    {"", {}, {}},
};

// GoogleTest accepts no empty test name and no blank in one, so two cases are renamed: the empty
// name becomes Empty, and " msline" becomes Blankmsline, which also keeps it apart from MSLine.
INSTANTIATE_TEST_SUITE_P(Names, ItemFamilies, ::testing::ValuesIn(kFamilyCases), [](const auto& info) {
    const std::string name = info.param.chartName;
    return name.empty() ? std::string("Empty") : name.front() == ' ' ? "Blank" + name.substr(1) : name;
});

// The same key can have a different default in each family, so the families cannot share one table
// of values. An area series starts with anchoralpha 0, a line series with 100.
TEST_F(ItemDefaultsTest, FamiliesKeepTheirOwnDifferingDefaults) {
    const auto area = model.GetDefDataSetTagAttributes(QStringLiteral("msarea"));
    const auto line = model.GetDefDataSetTagAttributes(QStringLiteral("msline"));
    EXPECT_EQ(area->value(QStringLiteral("anchorbordercolor")), u"AFD8F8"_qs);
    EXPECT_EQ(area->value(QStringLiteral("anchoralpha")), u"0"_qs);
    // Only the value is checked here; that the key is present at all is covered by the MSLine list
    // in kFamilyCases.
    EXPECT_EQ(line->value(QStringLiteral("anchorbordercolor")), QString());
    EXPECT_EQ(line->value(QStringLiteral("anchoralpha")), u"100"_qs);
    EXPECT_EQ(model.GetDefDataSetTagAttributes(QStringLiteral("scatter"))->value(QStringLiteral("anchorsides")), u"3"_qs);
    const auto combi3d = model.GetDefDataSetTagAttributes(QStringLiteral("mscombi3d"));
    EXPECT_EQ(combi3d->value(QStringLiteral("showvalues")), u"0"_qs);
    EXPECT_EQ(combi3d->value(QStringLiteral("renderas")), QString());
    const auto combi = model.GetDefDataSetTagAttributes(QStringLiteral("scrollcombidy2d"));
    EXPECT_EQ(combi->value(QStringLiteral("parentyaxis")), u"p"_qs);
    EXPECT_EQ(combi->value(QStringLiteral("renderas")), u"column"_qs);
    const auto waterfall = model.GetDefSetTagAttributes(QStringLiteral("waterfall2d"));
    EXPECT_EQ(waterfall->value(QStringLiteral("issum")), u"0"_qs);
    EXPECT_EQ(waterfall->value(QStringLiteral("cumulative")), u"0"_qs);
}

TEST_F(ItemDefaultsTest, CategoryAndVerticalLineSets) {
    EXPECT_EQ(keysOf(model.GetDefCategoryTagAttributes(QStringLiteral("mscolumn2d"))),
              (QStringList{"label", "showlabel", "tooltext"}));
    EXPECT_EQ(keysOf(model.GetDefCategoryTagAttributes(QStringLiteral("Marimekko"))),
              (QStringList{"label", "showlabel", "tooltext", "widthpercent"}));
    // An empty name still gets the plain category set, whereas points and data sets get none for
    // it.
    EXPECT_EQ(keysOf(model.GetDefCategoryTagAttributes(QString())), (QStringList{"label", "showlabel", "tooltext"}));
    const QStringList vlineKeys{"label",     "showlabelborder", "color",        "thickness",
                                "alpha",     "dashed",          "dashlen",      "dashgap",
                                "lineposition", "labelposition", "labelhalign", "labelvalign"};
    // The name has no influence on vertical lines: marimekko, which has a category key of its own,
    // grid, which has no point set, and the empty name all give the same twelve keys.
    for (const QString& name : {u"marimekko"_qs, u"grid"_qs, QString()}) {
        const auto vline = model.GetDefVLineAttributes(name);
        EXPECT_EQ(keysOf(vline), vlineKeys);
        EXPECT_EQ(vline->value(QStringLiteral("color")), u"333333"_qs);
        EXPECT_EQ(vline->value(QStringLiteral("lineposition")), u"0.5"_qs);
    }
}

TEST_F(ItemDefaultsTest, ChartValuesFlowIntoPointsAndDataSetsUnderTheirChartNames) {
    // Four of these chart names differ from the point's own: showvalues feeds showvalue,
    // showlabels feeds showlabel, plotborderdashed feeds dashed and plotfillalpha feeds alpha.
    // Only anchorradius keeps its name.
    DataModelShared::ChartElementRef() = dictionary(
        {{"showvalues", "0"}, {"showlabels", "0"}, {"plotborderdashed", "1"}, {"plotfillalpha", "40"}, {"anchorradius", "6"}});
    const auto points = model.GetDefSetTagAttributes(QStringLiteral("line2d"));
    EXPECT_EQ(points->value(QStringLiteral("showvalue")), u"0"_qs);
    EXPECT_EQ(points->value(QStringLiteral("showlabel")), u"0"_qs);
    EXPECT_EQ(points->value(QStringLiteral("dashed")), u"1"_qs);
    EXPECT_EQ(points->value(QStringLiteral("alpha")), u"40"_qs);
    EXPECT_EQ(points->value(QStringLiteral("anchorradius")), u"6"_qs);
    // Taking over a value has to replace it where it stands. Removing and adding the key again
    // would move it to the end and break this comparison.
    EXPECT_EQ(keysOf(points), keysOf(cDataModel().GetDefSetTagAttributes(QStringLiteral("spline")))); // order kept

    // A data set keeps the plural showvalues, so that value arrives under its own name, while
    // dashed and alpha are renamed as they are for points.
    const auto series = model.GetDefDataSetTagAttributes(QStringLiteral("msline"));
    EXPECT_EQ(series->value(QStringLiteral("dashed")), u"1"_qs);
    EXPECT_EQ(series->value(QStringLiteral("alpha")), u"40"_qs);
    EXPECT_EQ(series->value(QStringLiteral("showvalues")), u"0"_qs);
    EXPECT_EQ(series->value(QStringLiteral("anchorradius")), u"6"_qs);
    // Categories and vertical lines take nothing from the chart.
    EXPECT_EQ(model.GetDefVLineAttributes(QStringLiteral("msline"))->value(QStringLiteral("alpha")), u"80"_qs);
}

TEST_F(ItemDefaultsTest, PointsOfMultiSeriesChartsTakeTheirDataSetsSameNamedValues) {
    // Chart and data set both offer an alpha, 60 and 30, so the result tells which one wins. For
    // points of group 2 it is the data set's 30, which must therefore be applied after the chart's
    // value.
    DataModelShared::ChartElementRef() = dictionary({{"plotfillalpha", "60"}});
    DataModelShared::CurrentDatasetAttributes() =
        dictionary({{"alpha", "30"}, {"color", "AFD8F8"}, {"showvalues", "0"}});

    DataModelShared::CurrentChartGroup() = 2;
    auto points = model.GetDefSetTagAttributes(QStringLiteral("mscolumn2d"));
    EXPECT_EQ(points->value(QStringLiteral("alpha")), u"30"_qs);
    EXPECT_EQ(points->value(QStringLiteral("color")), u"AFD8F8"_qs);
    EXPECT_EQ(points->value(QStringLiteral("showvalue")), u"1"_qs); // only identical keys

    // Only the group changes; the chart name and the data set being edited stay as they were. The
    // points now ignore that data set: alpha falls back to the chart's 60 and color to its empty
    // default. Whoever asks for point defaults must have set the group first.
    DataModelShared::CurrentChartGroup() = 1;
    points = model.GetDefSetTagAttributes(QStringLiteral("mscolumn2d"));
    EXPECT_EQ(points->value(QStringLiteral("alpha")), u"60"_qs);
    EXPECT_EQ(points->value(QStringLiteral("color")), QString());

    // The data set takes nothing from the data set being edited.
    DataModelShared::CurrentChartGroup() = 2;
    EXPECT_EQ(model.GetDefDataSetTagAttributes(QStringLiteral("mscolumn2d"))->value(QStringLiteral("alpha")), u"60"_qs);
}

TEST_F(ItemDefaultsTest, EachCallBuildsANewSetAndChangesNoSharedValue) {
    const auto chart = dictionary({{"plotfillalpha", "60"}});
    DataModelShared::ChartElementRef() = chart;
    const auto first = model.GetDefSetTagAttributes(QStringLiteral("pie2d"));
    // The returned set belongs to the caller. Writing alpha=1 into it must not reach the next
    // call, which again gives 60 from the chart.
    first->set(QStringLiteral("alpha"), QStringLiteral("1"));
    EXPECT_EQ(model.GetDefSetTagAttributes(QStringLiteral("pie2d"))->value(QStringLiteral("alpha")), u"60"_qs);
    // Building a set only reads the chart element; a lookup that added missing keys to it would
    // raise this count.
    EXPECT_EQ(chart->count(), 1);
    // Binary comparison tells capitals from small letters, so keys have to be asked for in the
    // lower-case spelling used in the lists above.
    EXPECT_EQ(first->compareMode(), vb::CompareMode::Binary);
}

} // namespace
