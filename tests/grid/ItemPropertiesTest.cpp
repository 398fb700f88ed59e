// The grid's side of the item property windows without a window: which item a cell opens, the set a
// window starts from, the merge of a closed window into the cell with its flags, the series
// commands' refusals on dual-axis and combination charts, and the vertical-line toggle.

#include "grid/GridModel.h"
#include "grid/ItemProperties.h"
#include "support/TestEnvironment.h"

#include "datamodel/DataModelShared.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ItemProperties::Kind;

namespace {

// Each test gets its own grid of four rows and three columns, set up as a multi-series chart. Row
// 0 holds the series headers and column 1 the categories, so data points start at row 1, column 2.
// The tests write attribute text into a cell, run `open` and `merge` or one of the commands, and
// read the text, colour and flags back. `open` also publishes state in DataModelShared, which
// outlives the grid and has to be reset between tests.
class ItemPropertiesTest : public VurloTest {
protected:
    void SetUp() override {
        VurloTest::SetUp();
        grid.setRows(4);
        grid.setCols(3);
        // The text carries the row number, so the category cell at row 2 holds "C2", the same text
        // as the label lines the tests put into its attributes.
        for (int r = 1; r <= 4; ++r)
            grid.setData(r, 1, u"C%1"_s.arg(r));
        chart(2, u"mscolumn2d"_s, 2);
    }
    // The shared data model is global: a dataset left by `open`, or a chart element set by a test,
    // would otherwise reach the next test.
    void TearDown() override {
        DataModelShared::reset();
        VurloTest::TearDown();
    }
    // Type, name and group are independent settings, and the code under test reads all three. A
    // test that changes just one through the grid's own setter keeps the other two from here.
    void chart(int type, const QString& name, int group) {
        grid.setQvChartType(type);
        grid.setQvChartName(name);
        grid.setQvChartGroup(group);
    }
    void select(int row, int col) {
        grid.setSelectedRow(row);
        grid.setSelectedCol(col);
    }
    // Call this right before the action under test, after the cells are prepared, so that `flags`
    // shows what the action raised and nothing earlier.
    void clearFlags() {
        grid.setBGridIsDirty(false);
        grid.setBAttributeValueAltered(false);
        grid.setBNeedToUpdateChart(false);
    }
    // One digit per flag, in the order dirty, attribute altered, chart needs update. "110"
    // therefore means the grid was marked dirty and altered, but no chart update was asked for.
    QString flags() const {
        return u"%1%2%3"_s.arg(grid.bGridIsDirty()).arg(grid.bAttributeValueAltered()).arg(grid.bNeedToUpdateChart());
    }
    GridModel grid;
};

TEST_F(ItemPropertiesTest, PropertiesLeadToTheItemOfTheCell) {
    struct Case {
        int row, col, group;
        std::optional<Kind> kind;
    };
    // The same header cell (0, 2) leads to a series in group 2 and to nothing in group 1. The
    // corner (0, 1), row -1, column 0 and row 5 of a four-row grid lead to nothing either.
    for (const Case& c : {Case{2, 1, 2, Kind::Category}, Case{2, 3, 2, Kind::DataPoint}, Case{0, 2, 2, Kind::DataSet},
                          Case{0, 2, 1, std::nullopt}, Case{0, 1, 2, std::nullopt}, Case{-1, 2, 2, std::nullopt},
                          Case{5, 2, 2, std::nullopt}, Case{2, 0, 2, std::nullopt}}) {
        grid.setQvChartGroup(c.group);
        const auto target = ItemProperties::propertiesTarget(grid, c.row, c.col);
        EXPECT_EQ(target.has_value(), c.kind.has_value()) << c.row << "," << c.col << " group " << c.group;
        // The kinds are compared only when both sides hold one, so a mismatch reported above does
        // not go on to read an empty optional.
        if (target && c.kind) {
            EXPECT_EQ(target->kind, *c.kind);
        }
    }
}

// The merged set takes its keys from the defaults, so `hoverextra` is missing there and survives
// only in `cell`. The label line is dropped from both.
TEST_F(ItemPropertiesTest, TheMergedSetHasTheDefaultsKeysWithTheCellsValues) {
    grid.setSetAttributeAt(2, 1, u"label=C2\r\nshowlabel=0\r\nhoverextra=x\r\n"_s);
    const auto opening = ItemProperties::open(grid, {Kind::Category, 2, 1});
    ASSERT_TRUE(opening.merged);
    EXPECT_EQ(opening.merged->keys(), (QStringList{u"label"_s, u"showlabel"_s, u"tooltext"_s}));
    EXPECT_EQ(opening.merged->value(u"showlabel"_s), u"0"_s);
    EXPECT_EQ(opening.merged->value(u"label"_s), QString()); // the label is the cell's own text
    EXPECT_EQ(opening.cell->keys(), (QStringList{u"showlabel"_s, u"hoverextra"_s}));

    // The chart name alone changes the defaults: type and group stay as they were, yet
    // `widthpercent` appears.
    grid.setQvChartName(u"marimekko"_s);
    EXPECT_TRUE(ItemProperties::open(grid, {Kind::Category, 2, 1}).merged->contains(u"widthpercent"_s));
}

// Key names come back in lower case, and a value may itself contain "=" and markup characters,
// which are written as they are.
TEST_F(ItemPropertiesTest, AConfirmedWindowWritesTheCellsOwnAttributesWithTheChanges) {
    grid.setSetAttributeAt(2, 1, u"label=C2\r\nShowLabel=0\r\nhoverextra=x\r\n"_s);
    const auto opening = ItemProperties::open(grid, {Kind::Category, 2, 1});
    clearFlags();
    vb::AttributeDictionary changes;
    changes.set(u"tooltext"_s, u"a=b <'&'>"_s);
    ItemProperties::merge(grid, opening, false, changes);
    // The unknown attribute stays; the label line goes; every line ends with CR LF.
    EXPECT_EQ(grid.SetAttributeAt(2, 1), u"showlabel=0\r\nhoverextra=x\r\ntooltext=a=b <'&'>\r\n"_s);
    EXPECT_EQ(flags(), u"111"_s);
}

// Confirming raises the first two flags even when nothing changed; the third depends on comparing
// the old text with the rewritten one. In the second half the rewrite drops the label line and
// adds the missing line end, so the text differs without any user change.
TEST_F(ItemPropertiesTest, OkWithoutChangeSetsTheUpdateFlagOnlyWhenTheTextChanges) {
    grid.setSetAttributeAt(2, 1, u"showlabel=0\r\n"_s);
    clearFlags();
    ItemProperties::merge(grid, ItemProperties::open(grid, {Kind::Category, 2, 1}), false, vb::AttributeDictionary());
    EXPECT_EQ(grid.SetAttributeAt(2, 1), u"showlabel=0\r\n"_s);
    EXPECT_EQ(flags(), u"110"_s);

    grid.setSetAttributeAt(3, 1, u"label=C3\r\nshowlabel=0"_s);
    clearFlags();
    ItemProperties::merge(grid, ItemProperties::open(grid, {Kind::Category, 3, 1}), false, vb::AttributeDictionary());
    EXPECT_EQ(grid.SetAttributeAt(3, 1), u"showlabel=0\r\n"_s);
    EXPECT_EQ(flags(), u"111"_s);
}

TEST_F(ItemPropertiesTest, CancelLeavesTextColourAndFlagsAlone) {
    const QString text = u"label=x\r\ncolor=00FF00\r\n=broken\r\n"_s;
    grid.setSetAttributeAt(2, 2, text);
    grid.setCellColor(2, 2, 77);
    clearFlags();
    vb::AttributeDictionary changes;
    changes.set(u"color"_s, u"FF0000"_s);
    // The third argument says the window was cancelled. The pending colour is then ignored, and
    // even the line without a key comes back character for character.
    ItemProperties::merge(grid, ItemProperties::open(grid, {Kind::DataPoint, 2, 2}), true, changes);
    EXPECT_EQ(grid.SetAttributeAt(2, 2), text);
    EXPECT_EQ(grid.CellColor(2, 2), 77);
    EXPECT_EQ(flags(), u"000"_s);
}

TEST_F(ItemPropertiesTest, AConfirmedColourFillsTheCellAndTheNoColourChoiceKeepsTheFill) {
    grid.setCellColor(2, 2, 77);
    vb::AttributeDictionary changes;
    changes.set(u"color"_s, u"FF8000"_s);
    ItemProperties::merge(grid, ItemProperties::open(grid, {Kind::DataPoint, 2, 2}), false, changes);
    // The cell colour keeps red in the lowest byte, the reverse of the attribute's order: FF8000
    // has red FF, green 80 and blue 00, which gives 0x0080FF.
    EXPECT_EQ(grid.CellColor(2, 2), 0x0080FF);

    // An empty colour is still written to the attributes as a key without a value, but it does not
    // touch the fill set by the previous merge.
    changes.set(u"color"_s, QString());
    changes.set(u"color_cc"_s, QString());
    ItemProperties::merge(grid, ItemProperties::open(grid, {Kind::DataPoint, 2, 2}), false, changes);
    EXPECT_EQ(grid.CellColor(2, 2), 0x0080FF);
    EXPECT_EQ(grid.SetAttributeAt(2, 2), u"color=\r\ncolor_cc=\r\n"_s);

    // A category's colour is no cell fill.
    grid.setCellColor(2, 1, 5);
    changes.set(u"color"_s, u"FF0000"_s);
    ItemProperties::merge(grid, ItemProperties::open(grid, {Kind::Category, 2, 1}), false, changes);
    EXPECT_EQ(grid.CellColor(2, 1), 5);
}

TEST_F(ItemPropertiesTest, ADataPointStartsFromItsSeriesOnMultiSeriesChartsOnly) {
    grid.setSetAttributeAt(0, 2, u"alpha=40\r\n"_s);
    EXPECT_EQ(ItemProperties::open(grid, {Kind::DataPoint, 2, 2}).merged->value(u"alpha"_s), u"40"_s);
    // Opening a data point also publishes the attributes of its series, taken from row 0 of the
    // same column.
    EXPECT_EQ(DataModelShared::CurrentDatasetAttributes()->value(u"alpha"_s), u"40"_s);
    // The point's own value wins over its series'.
    grid.setSetAttributeAt(2, 2, u"alpha=10\r\n"_s);
    EXPECT_EQ(ItemProperties::open(grid, {Kind::DataPoint, 2, 2}).merged->value(u"alpha"_s), u"10"_s);

    chart(1, u"column3d"_s, 1);
    // The result is not needed here; the call is made for what it leaves in the shared state. In
    // group 1 there is no series, so the dataset pointer must be null rather than the one from the
    // earlier call.
    ItemProperties::open(grid, {Kind::DataPoint, 3, 2});
    EXPECT_EQ(DataModelShared::CurrentDatasetAttributes(), nullptr);
    EXPECT_EQ(DataModelShared::CurrentChartGroup(), 1);
}

// A line's settings live in their own text beside the cell's attributes, so the merge must write
// there and leave `SetAttributeAt` empty. Unlike a category, the line keeps its label, and "&amp;"
// stays undecoded on the way in and out.
TEST_F(ItemPropertiesTest, AVerticalLineReadsItsOwnTextUndecodedWithItsLabel) {
    grid.setVLineSettingsAt(2, 1, u"label=a&amp;b\r\ndashlen=8\r\n"_s);
    const auto opening = ItemProperties::open(grid, {Kind::VerticalLine, 2, 1});
    EXPECT_EQ(opening.merged->value(u"label"_s), u"a&amp;b"_s);
    EXPECT_EQ(opening.merged->value(u"dashlen"_s), u"8"_s);
    EXPECT_EQ(opening.merged->count(), 12);
    vb::AttributeDictionary changes;
    changes.set(u"lineposition"_s, u"0.25"_s);
    ItemProperties::merge(grid, opening, false, changes);
    EXPECT_EQ(grid.VLineSettingsAt(2, 1), u"label=a&amp;b\r\ndashlen=8\r\nlineposition=0.25\r\n"_s);
    EXPECT_EQ(grid.SetAttributeAt(2, 1), QString());
}

TEST_F(ItemPropertiesTest, AreaSeriesOfTypes21And35StartWithAClearAnchor) {
    // The chart element's renderas becomes the series default; no built-in default draws areas.
    DataModelShared::ChartElementRef() = vb::makeAttributeDictionary();
    DataModelShared::ChartElementRef()->set(u"renderas"_s, u"Area"_s);
    for (const int type : {21, 35}) {
        chart(type, u"mscombi2d"_s, 2);
        EXPECT_EQ(ItemProperties::open(grid, {Kind::DataSet, 0, 2}).merged->value(u"anchoralpha"_s), u"0"_s);
        grid.setSetAttributeAt(0, 2, u"anchoralpha=30\r\n"_s);
        EXPECT_EQ(ItemProperties::open(grid, {Kind::DataSet, 0, 2}).merged->value(u"anchoralpha"_s), u"30"_s);
        // The series' own value must go, or the next type in the loop would start from 30 instead
        // of its default.
        grid.setSetAttributeAt(0, 2, QString());
    }
    // Same chart name and same area default, so it is the type that decides about the clear
    // anchor.
    chart(23, u"mscombi2d"_s, 2);
    EXPECT_NE(ItemProperties::open(grid, {Kind::DataSet, 0, 2}).merged->value(u"anchoralpha"_s), u"0"_s);
}

TEST_F(ItemPropertiesTest, AreaSeriesAlphaIsHalfTheChartsFillAlphaRoundedToEven) {
    // The grid shares this dictionary, so later changes to `element` are seen without setting it
    // again.
    auto element = vb::makeAttributeDictionary();
    grid.setDChartTagAttributes(element);
    vb::AttributeDictionary merged;
    EXPECT_FALSE(ItemProperties::areaSeriesAlpha(grid, merged)); // no areaovercolumns
    element->set(u"areaovercolumns"_s, u"0"_s);
    // Halves go to the even neighbour: 75 gives 37.5 and then 38, while 85 gives 42.5 and then 42.
    // Text that is no usable number, or is too large, gives 0.
    for (const auto& [fill, half] : {std::pair{u"75"_s, u"38"_s}, {u"85"_s, u"42"_s}, {u"abc"_s, u"0"_s},
                                      {u"0,5"_s, u"0"_s}, {u"1e999"_s, u"0"_s}}) {
        element->set(u"plotfillalpha"_s, fill);
        EXPECT_EQ(ItemProperties::areaSeriesAlpha(grid, merged).value_or(u"none"_s), half) << fill.toStdString();
    }
    // A missing fill alpha counts as 0, and looking it up must not add the key to the chart's own
    // attributes.
    element->remove(u"plotfillalpha"_s);
    EXPECT_EQ(ItemProperties::areaSeriesAlpha(grid, merged).value_or(u"none"_s), u"0"_s);
    EXPECT_FALSE(element->contains(u"plotfillalpha"_s));
    // An alpha already in the merged set wins, so no value is offered.
    merged.set(u"alpha"_s, u"70"_s);
    EXPECT_FALSE(ItemProperties::areaSeriesAlpha(grid, merged));
}

TEST_F(ItemPropertiesTest, OneSeriesStaysOnThePrimaryAxis) {
    chart(25, u"mscolumn3dlinedy"_s, 2);
    grid.setSetAttributeAt(0, 2, u"parentyaxis=P\r\n"_s);
    grid.setSetAttributeAt(0, 3, u"parentyaxis=S\r\n"_s);
    // Column 2 is the only series on the primary axis, so it may not leave. Column 3 may, since
    // column 2 stays behind.
    select(0, 2);
    EXPECT_EQ(ItemProperties::secondaryAxisRefusal(grid), u"At least one data-series must be rendered on Primary Y Axis"_s);
    select(0, 3);
    EXPECT_EQ(ItemProperties::secondaryAxisRefusal(grid), QString());
    // An empty axis counts as primary.
    grid.setSetAttributeAt(0, 3, QString());
    select(0, 2);
    EXPECT_EQ(ItemProperties::secondaryAxisRefusal(grid), QString());
    // Other types never refuse.
    grid.setSetAttributeAt(0, 3, u"parentyaxis=s\r\n"_s);
    grid.setQvChartType(23);
    EXPECT_EQ(ItemProperties::secondaryAxisRefusal(grid), QString());
}

TEST_F(ItemPropertiesTest, OneSeriesStaysAColumn) {
    select(0, 2);
    struct Case {
        int type;
        QString other;
        bool refused;
    };
    // The selected series may become a line only if another one still counts as a column. On type
    // 25 an area or a line in column 3 does not, but a series without `renderas` does. Types 24
    // and 21 accept the change whatever the other series is.
    for (const Case& c : {Case{25, u"renderas=area\r\n"_s, true}, Case{24, u"renderas=area\r\n"_s, false},
                          Case{25, u"renderas=line\r\n"_s, true}, Case{25, QString(), false},
                          Case{58, u"renderas=COLUMN\r\n"_s, false}, Case{21, u"renderas=line\r\n"_s, false}}) {
        grid.setQvChartType(c.type);
        grid.setSetAttributeAt(0, 3, c.other);
        EXPECT_EQ(ItemProperties::lineRefusal(grid).isEmpty(), !c.refused) << c.type << " " << c.other.toStdString();
    }
}

TEST_F(ItemPropertiesTest, SeriesCommandsWriteTheHeaderAndMarkAChangeForTheUpdate) {
    select(0, 3);
    grid.setSetAttributeAt(0, 3, u"parentyaxis=P\r\nalpha=50\r\n"_s);
    clearFlags();
    // The value is replaced in its place, so `alpha` keeps its position. Unlike a window's merge,
    // the command raises the update flag alone.
    ItemProperties::SetSeriesAxis(grid, 2);
    EXPECT_EQ(grid.SetAttributeAt(0, 3), u"parentyaxis=S\r\nalpha=50\r\n"_s);
    EXPECT_EQ(flags(), u"001"_s);
    clearFlags();
    ItemProperties::SetSeriesAxis(grid, 2);
    EXPECT_EQ(flags(), u"000"_s); // no change, no update
    ItemProperties::SetSeriesRenderAs(grid, 3);
    EXPECT_EQ(grid.SetAttributeAt(0, 3), u"parentyaxis=S\r\nalpha=50\r\nrenderas=line\r\n"_s);
    EXPECT_EQ(flags(), u"001"_s);
    // The series window then shows the new values.
    EXPECT_EQ(ItemProperties::open(grid, {Kind::DataSet, 0, 3}).cell->value(u"parentyaxis"_s), u"S"_s);
    // Without a selected cell the command has no series to work on and must leave the header as it
    // was.
    select(-1, -1);
    ItemProperties::SetSeriesAxis(grid, 1);
    EXPECT_EQ(grid.SetAttributeAt(0, 3), u"parentyaxis=S\r\nalpha=50\r\nrenderas=line\r\n"_s);
}

TEST_F(ItemPropertiesTest, TheLineToggleSwitchesTheLineBetweenTwoCategories) {
    select(2, 1);
    grid.setVLineBeforeAt(2, 1, true); // a line above row 2 stays untouched
    // Together with the line above, this is a line after row 1. It must not count as the line
    // after row 2 that the toggle asks about.
    grid.setVLineExistsAt(1, 1, true);
    clearFlags();
    ASSERT_FALSE(ItemProperties::vlineChecked(grid, false));
    // The second argument picks the side of the selected row, false for after; the third is the
    // present state, which the call reverses. A line after row 2 is stored on row 2, with its
    // settings, and mirrored as "before" on row 3, so both rows must change together.
    ItemProperties::ToggleVLine(grid, false, ItemProperties::vlineChecked(grid, false));
    EXPECT_TRUE(grid.VLineExistsAt(2, 1));
    EXPECT_TRUE(grid.VLineAfterAt(2, 1));
    EXPECT_TRUE(grid.VLineBeforeAt(3, 1));
    EXPECT_TRUE(grid.VLineBeforeAt(2, 1));
    EXPECT_EQ(grid.VLineSettingsAt(2, 1), u"thickness=1\r\n"_s);
    EXPECT_EQ(flags(), u"001"_s);

    grid.setVLineSettingsAt(2, 1, u"thickness=4\r\ncolor=FF0000\r\n"_s);
    ASSERT_TRUE(ItemProperties::vlineChecked(grid, false));
    ItemProperties::ToggleVLine(grid, false, true);
    EXPECT_FALSE(grid.VLineExistsAt(2, 1));
    EXPECT_FALSE(grid.VLineAfterAt(2, 1));
    EXPECT_FALSE(grid.VLineBeforeAt(3, 1));
    // Switching off leaves a bare line end, not an empty text.
    EXPECT_EQ(grid.VLineSettingsAt(2, 1), u"\r\n"_s);
    // On again: the earlier settings are gone.
    ItemProperties::ToggleVLine(grid, false, false);
    EXPECT_EQ(grid.VLineSettingsAt(2, 1), u"thickness=1\r\n"_s);

    // Before on row 3 is the line after row 2.
    select(3, 1);
    EXPECT_TRUE(ItemProperties::vlineChecked(grid, true));
    ItemProperties::ToggleVLine(grid, true, true);
    EXPECT_FALSE(grid.VLineExistsAt(2, 1));
}

} // namespace
