// The chart-object catalogue per chart type.

#include "styles/cChartObjects.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks the catalogue that cChartObjects builds for a chart type: which object names it holds, in
// which order, and which style-type map stands behind each name. The tests reach it mainly through
// one helper that sets the type on a fresh cChartObjects and hands back the result, so no
// catalogue carries over from an earlier look-up. A table pins size and tail for the known types,
// a second test covers the types that yield a null pointer, and a third covers maps shared inside
// one catalogue and the independence of two catalogues.
ChartObjectCataloguePtr catalogue(int type) {
    cChartObjects objects;
    objects.qvChartType = type;
    return objects.GetChartObject();
}

TEST(ChartObjects, CountsAndEndsPerChartType) {
    struct Case {
        QList<int> types;
        int count;
        QStringList last; ///< the last names, in order
        // Names that must not be in the catalogue at all, wherever they would stand.
        QStringList absent;
    };
    // Types grouped in one row must agree on the count, the tail and the absent names. The names
    // before the tail are not compared here.
    const Case cases[] = {
        {{1, 2, 54, 55}, 17, {u"tooltip"_s, u"vlines"_s, u"vlinelabels"_s}, {u"legend"_s}},
        {{3, 4, 5, 6}, 6, {u"subcaption"_s, u"tooltip"_s}, {u"trendlines"_s, u"trendvalues"_s}},
        {{7, 8}, 20, {u"yaxisvalues"_s}, {u"legend"_s}},
        {{9}, 17, {u"yaxisvalues"_s}, {u"legend"_s}},
        {{10, 11, 16, 17, 49, 52}, 18, {u"vlinelabels"_s, u"legend"_s}, {}},
        {{12, 13, 18, 48, 50, 51, 53}, 21, {u"yaxisvalues"_s, u"legend"_s}, {}},
        {{15, 20}, 18, {u"legend"_s}, {}},
        {{14, 19}, 17, {u"yaxisvalues"_s, u"legend"_s}, {u"vgrid"_s}},
        {{21, 23}, 21, {u"legend"_s, u"vlinelabels"_s}, {}},
        {{22}, 11, {u"yaxisvalues"_s}, {u"trendlines"_s}},
        {{24, 57, 58}, 19, {u"anchors"_s, u"vlinelabels"_s}, {}},
        {{25, 28}, 19, {u"legend"_s, u"vlinelabels"_s}, {}},
        {{29, 30}, 19, {u"tooltip"_s, u"legend"_s}, {}},
        {{31, 34}, 19, {u"vlinelabels"_s, u"legend"_s, u"scrollpane"_s}, {}},
        {{32, 33}, 22, {u"legend"_s, u"scrollpane"_s}, {}},
        {{35, 36}, 22, {u"legend"_s, u"vlinelabels"_s, u"scrollpane"_s}, {}},
        {{38, 39}, 7, {u"tooltip"_s}, {u"trendlines"_s}},
        {{40}, 11, {u"tooltip"_s, u"legend"_s}, {u"trendvalues"_s}},
        {{41}, 16, {u"vlines"_s, u"legend"_s}, {}},
        {{42}, 19, {u"vlines"_s, u"legend"_s}, {}},
        {{43, 44}, 19, {u"xaxisname"_s, u"yaxisname"_s, u"yaxisvalues"_s}, {u"vlinelabels"_s}},
        {{45, 46}, 20, {u"yaxisname"_s, u"yaxisvalues"_s, u"legend"_s}, {u"vlinelabels"_s}},
        {{47}, 18, {u"vlinelabels"_s, u"connectors"_s}, {}},
        {{56}, 19, {u"legend"_s, u"xaxispercentvalues"_s}, {}},
    };
    for (const Case& c : cases) {
        for (int type : c.types) {
            const auto objects = catalogue(type);
            // A null catalogue has to end the test here, because the lines below dereference it.
            ASSERT_TRUE(objects) << type;
            const QStringList keys = objects->keys();
            EXPECT_EQ(keys.size(), c.count) << type;
            // Compares only the tail. For type 1 there are 17 keys and three expected names, so
            // the slice starts at index 14 and takes indexes 14 to 16.
            EXPECT_EQ(keys.mid(keys.size() - c.last.size()), c.last) << type;
            for (const QString& name : c.absent)
                EXPECT_FALSE(objects->contains(name)) << type << " " << name.toStdString();
        }
    }
    // Goes further than the table row the two types share: every key has to match, not just the
    // last two.
    EXPECT_EQ(catalogue(24)->keys(), catalogue(57)->keys());
    EXPECT_TRUE(catalogue(29)->contains(u"vtrendlines"_s));
}

TEST(ChartObjects, TypesWithoutACatalogueGiveNone) {
    for (int type : {0, 26, 27, 37, 59, 60, 61, 62, 63, 64, -1})
        EXPECT_EQ(catalogue(type), nullptr) << type;
    // An object whose chart type was never set behaves like an unknown type and gives a null
    // pointer.
    cChartObjects never;
    EXPECT_EQ(never.GetChartObject(), nullptr);
}

TEST(ChartObjects, StyleTypeMapsAndSharing) {
    const auto objects = catalogue(31);
    const StyleTypeMapPtr baseMap = objects->value(u"background"_s);
    ASSERT_TRUE(baseMap);
    EXPECT_EQ(baseMap->types.keys(),
              (QStringList{u"font"_s, u"shadow"_s, u"glow"_s, u"bevel"_s, u"blur"_s, u"animation"_s}));
    const auto properties = baseMap->types.value(u"animation"_s);
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->keys(),
              (QStringList{u"_x"_s, u"_y"_s, u"_xscale"_s, u"_yscale"_s, u"_alpha"_s, u"_rotation"_s}));
    // The key exists, as the list above shows, but its value is null: unlike animation, font has
    // no property dictionary here.
    EXPECT_EQ(baseMap->types.value(u"font"_s), nullptr);
    // A base list's objects share one map; the appended ones share their own.
    EXPECT_EQ(objects->value(u"caption"_s), baseMap);
    EXPECT_NE(objects->value(u"legend"_s), baseMap);
    EXPECT_EQ(objects->value(u"legend"_s), objects->value(u"scrollpane"_s));
    // Lower-case keys compared exactly: the upper-cased name shown in lists finds nothing.
    EXPECT_FALSE(objects->contains(u"CAPTION"_s));

    // Each call builds a new catalogue.
    objects->remove(u"caption"_s);
    // If the catalogue were shared between calls, the removal just made would show up in this
    // second one.
    EXPECT_TRUE(catalogue(31)->contains(u"caption"_s));

    // Empty input gives no entry at all, not one entry with an empty name.
    EXPECT_EQ(cChartObjects::CsvToDictionary(QString()).types.count(), 0);
    // Names are lower-cased but not trimmed: "A" and "a" fall together into one key, while " a"
    // keeps its space and stays a second key.
    EXPECT_EQ(cChartObjects::CsvToDictionary(u"A,a, a"_s).types.keys(), (QStringList{u"a"_s, u" a"_s}));
    // The map has no animation entry to attach properties to, so it comes back with its keys
    // unchanged.
    EXPECT_EQ(cChartObjects::AddAnimationProperties(u"_x"_s, cChartObjects::CsvToDictionary(u"font"_s)).types.keys(),
              QStringList{u"font"_s});
}

} // namespace
