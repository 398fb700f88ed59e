// The context menu's rules as a table: for each selected cell, chart type and group, which items
// show, which are greyed and which are ticked; plus the vertical-line items, the clipboard and the
// header attributes the menu reads.

#include "CommandTestSupport.h"

#include "grid/GridMenuState.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using Item = GridMenuState::Item;

/// The visible items of a state, as names, in menu order; "~" marks a greyed item and "*" a ticked one.
QStringList shown(const GridMenuState& state) {
    QStringList names;
    // Relies on the enumerators standing in menu order, with Count last.
    for (int i = 0; i < int(Item::Count); ++i) {
        const Item item = Item(i);
        const auto& s = state[item];
        if (!s.visible)
            continue;
        // Items of a hidden submenu do not show.
        const bool inVLine = item >= Item::mnuVLineAbove && item <= Item::mnuVLineSettingsAfter;
        const bool inAxis = item == Item::mnuAxisPrimary || item == Item::mnuAxisSecondary;
        // Has no upper bound, so an item added to the enum after the RenderAs entries would count
        // as part of that submenu. The line range above likewise needs its items to stay adjacent.
        const bool inRenderAs = item >= Item::mnuRenderAsArea;
        // Only the parent's visibility matters here. A greyed parent still lists its children,
        // which is why kSeriesOff holds "~mnuAxis" followed by both axis items.
        if ((inVLine && !state[Item::mnuVLine].visible) || (inAxis && !state[Item::mnuAxis].visible)
            || (inRenderAs && !state[Item::mnuRenderAs].visible))
            continue;
        names.append((s.enabled ? u""_s : u"~"_s) + GridMenuState::name(item) + (s.checked ? u"*"_s : u""_s));
    }
    return names;
}

// Builds the common input: five rows, so row 5 is the last one, and text on the clipboard. Row 0
// is the header row, column 0 the row headers and column 1 the category labels; -1 stands for no
// selection. Line marks, axis and render type keep their defaults unless a caller sets them.
GridMenuInput at(int row, int col, int type, int group) {
    GridMenuInput in;
    in.row = row;
    in.col = col;
    in.rows = 5;
    in.chartType = type;
    in.chartGroup = group;
    in.clipboardHasText = true;
    return in;
}

// The list is compared whole and in order, so an extra, missing or differently marked item fails
// the case.
struct MenuCase {
    const char* name;
    GridMenuInput input;
    QStringList items;
};

class MenuStateTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuStateTest, ShowsTheItemsThatFit) {
    // Starts from a default state, so an item that shapeMenu does not set appears with its
    // default.
    const GridMenuState state = shapeMenu(GridMenuState(), GetParam().input);
    EXPECT_EQ(shown(state), GetParam().items);
}

// Both parents are greyed but visible. The children carry no "~", because greying a parent leaves
// their own enabled state alone.
const QStringList kSeriesOff{u"mnuSepDualAxisChart"_s, u"~mnuAxis"_s, u"mnuAxisPrimary"_s, u"mnuAxisSecondary"_s,
                             u"~mnuRenderAs"_s, u"mnuRenderAsArea"_s, u"mnuRenderAsColumn"_s, u"mnuRenderAsLine"_s};
const QStringList kClipboard{u"mnuSepCopy"_s, u"mnuClipboard(0)"_s, u"mnuClipboard(1)"_s, u"mnuClipboard(2)"_s};

// Changes its own copy and returns it, so it can wrap at() in the table. For type 25 an empty axis
// ticks mnuAxisPrimary and "S" ticks mnuAxisSecondary.
GridMenuInput withAxis(GridMenuInput in, const QString& axis, const QString& renderAs = {}) {
    in.parentYAxis = axis;
    in.renderAs = renderAs;
    return in;
}

// In the value cell case this greys mnuClipboard(1) and mnuClipboard(2), while mnuClipboard(0)
// stays enabled.
GridMenuInput withoutClipboard(GridMenuInput in) {
    in.clipboardHasText = false;
    return in;
}

// The cases are best read against each other. The header of column 1 offers no deletion and no
// insertion to its left, unlike a series header. Type 25 enables the axis submenu and hides
// RenderAs; type 21 greys the axis and enables RenderAs. Type 24 shows no area entry, and a series
// marked area has column ticked. A row header lists the two greyed parents alone, since there the
// children are themselves invisible.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuStateTest,
    ::testing::Values(
        MenuCase{"DataLabelsHeader", at(0, 1, 2, 2),
                 QStringList{u"mnuSubColInsertRight"_s, u"mnuSepSort"_s, u"mnuAscSort"_s, u"mnuDesSort"_s} + kSeriesOff},
        MenuCase{"SeriesHeaderColumnChart", at(0, 3, 11, 2),
                 QStringList{u"mnuProperties"_s} + kClipboard
                     + QStringList{u"mnuSepDelete"_s, u"mnuDeleteCol"_s, u"mnuSubColInsertLeft"_s,
                                   u"mnuSubColInsertRight"_s, u"mnuSepSort"_s, u"mnuAscSort"_s, u"mnuDesSort"_s}
                     + kSeriesOff},
        MenuCase{"SeriesHeaderSingleSeries", at(0, 2, 1, 1),
                 QStringList{u"~mnuProperties"_s} + kClipboard
                     + QStringList{u"mnuSepDelete"_s, u"mnuDeleteCol"_s, u"mnuSubColInsertLeft"_s,
                                   u"mnuSubColInsertRight"_s, u"mnuSepSort"_s, u"mnuAscSort"_s, u"mnuDesSort"_s}
                     + kSeriesOff},
        // Type 25 (dual Y, group 3): Axis enabled with the secondary series ticked, RenderAs hidden.
        MenuCase{"SecondaryAxisSeriesOfType25", withAxis(at(0, 3, 25, 3), u"S"_s),
                 QStringList{u"mnuProperties"_s} + kClipboard
                     + QStringList{u"mnuSepDelete"_s, u"mnuDeleteCol"_s, u"mnuSubColInsertLeft"_s,
                                   u"mnuSubColInsertRight"_s, u"mnuSepSort"_s, u"mnuAscSort"_s, u"mnuDesSort"_s,
                                   u"mnuSepDualAxisChart"_s, u"mnuAxis"_s, u"mnuAxisPrimary"_s,
                                   u"mnuAxisSecondary*"_s}},
        MenuCase{"PrimaryAxisSeriesOfType25", withAxis(at(0, 3, 25, 3), u""_s),
                 QStringList{u"mnuProperties"_s} + kClipboard
                     + QStringList{u"mnuSepDelete"_s, u"mnuDeleteCol"_s, u"mnuSubColInsertLeft"_s,
                                   u"mnuSubColInsertRight"_s, u"mnuSepSort"_s, u"mnuAscSort"_s, u"mnuDesSort"_s,
                                   u"mnuSepDualAxisChart"_s, u"mnuAxis"_s, u"mnuAxisPrimary*"_s,
                                   u"mnuAxisSecondary"_s}},
        MenuCase{"AreaSeriesOfType21", withAxis(at(0, 2, 21, 3), u""_s, u"Area"_s),
                 QStringList{u"mnuProperties"_s} + kClipboard
                     + QStringList{u"mnuSepDelete"_s, u"mnuDeleteCol"_s, u"mnuSubColInsertLeft"_s,
                                   u"mnuSubColInsertRight"_s, u"mnuSepSort"_s, u"mnuAscSort"_s, u"mnuDesSort"_s,
                                   u"mnuSepDualAxisChart"_s, u"~mnuAxis"_s, u"mnuAxisPrimary"_s,
                                   u"mnuAxisSecondary"_s, u"mnuRenderAs"_s, u"mnuRenderAsArea*"_s,
                                   u"mnuRenderAsColumn"_s, u"mnuRenderAsLine"_s}},
        MenuCase{"AreaSeriesOfType24ShowsColumn", withAxis(at(0, 2, 24, 3), u""_s, u"area"_s),
                 QStringList{u"mnuProperties"_s} + kClipboard
                     + QStringList{u"mnuSepDelete"_s, u"mnuDeleteCol"_s, u"mnuSubColInsertLeft"_s,
                                   u"mnuSubColInsertRight"_s, u"mnuSepSort"_s, u"mnuAscSort"_s, u"mnuDesSort"_s,
                                   u"mnuSepDualAxisChart"_s, u"~mnuAxis"_s, u"mnuAxisPrimary"_s,
                                   u"mnuAxisSecondary"_s, u"mnuRenderAs"_s, u"mnuRenderAsColumn*"_s,
                                   u"mnuRenderAsLine"_s}},
        MenuCase{"RowHeader", at(2, 0, 2, 2),
                 QStringList{u"mnuDeleteRow"_s, u"mnuSubRowInsertAbove"_s, u"mnuSubRowInsertBelow"_s,
                             u"mnuSepDualAxisChart"_s, u"~mnuAxis"_s, u"~mnuRenderAs"_s}},
        MenuCase{"CategoryLabelColumnChart", at(2, 1, 2, 2),
                 QStringList{u"mnuProperties"_s, u"mnuSepVLine"_s, u"mnuVLine"_s, u"mnuVLineAbove"_s,
                             u"mnuVLineBelow"_s, u"~mnuVLineSettings"_s, u"mnuVLineSettingsBefore"_s,
                             u"mnuSepBefore"_s, u"mnuVLineSettingsAfter"_s}
                     + kClipboard + kSeriesOff},
        MenuCase{"CategoryLabelPieHasNoLines", at(2, 1, 4, 1),
                 QStringList{u"~mnuProperties"_s} + kClipboard + kSeriesOff},
        MenuCase{"ValueCellSingleSeries", withoutClipboard(at(3, 2, 1, 1)),
                 QStringList{u"mnuProperties"_s, u"mnuSepCopy"_s, u"mnuClipboard(0)"_s, u"~mnuClipboard(1)"_s,
                             u"~mnuClipboard(2)"_s}
                     + kSeriesOff}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuStateRulesTest, NoMenuOnTheCornerOrWithoutSelection) {
    // Either coordinate at -1 is enough to keep the menu away, even when the other one is valid.
    for (const auto& [row, col] : {std::pair(0, 0), std::pair(-1, 2), std::pair(2, -1)})
        EXPECT_FALSE(shapeMenu(GridMenuState(), at(row, col, 2, 2)).popsUp);
    EXPECT_TRUE(shapeMenu(GridMenuState(), at(1, 1, 2, 2)).popsUp);
}

TEST(MenuStateRulesTest, CountItemsFollowTheCell) {
    const GridMenuState header = shapeMenu(GridMenuState(), at(0, 3, 2, 2));
    EXPECT_TRUE(header.countItemsColLeft && header.countItemsColRight);
    EXPECT_FALSE(header.countItemsRowAbove || header.countItemsRowBelow);
    const GridMenuState rowHeader = shapeMenu(GridMenuState(), at(3, 0, 2, 2));
    EXPECT_TRUE(rowHeader.countItemsRowAbove && rowHeader.countItemsRowBelow);
    // Column 1 gets only the right-hand count, in step with the table above, where its header has
    // mnuSubColInsertRight but no mnuSubColInsertLeft.
    const GridMenuState labels = shapeMenu(GridMenuState(), at(0, 1, 2, 2));
    EXPECT_TRUE(labels.countItemsColRight && !labels.countItemsColLeft);
}

// Filled by position, with eleven flags in a row, so two swapped values still compile. The first
// four are inputs, the other seven the expected item states. exists stands for a line after the
// row itself, existsAbove for one after the row above, which is the place before this row.
struct LineCase {
    const char* name;
    int row;
    bool before, after, exists, existsAbove;
    bool addBeforeEnabled, addBeforeTicked, addAfterEnabled, addAfterTicked;
    bool settings, settingsBefore, settingsAfter;
};

class VerticalLineItemsTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(VerticalLineItemsTest, TicksAndGreys) {
    const LineCase& c = GetParam();
    GridMenuInput in = at(c.row, 1, 2, 2);
    in.vlineBefore = c.before;
    in.vlineAfter = c.after;
    in.vlineExists = c.exists;
    in.vlineExistsAbove = c.existsAbove;
    const GridMenuState s = shapeMenu(GridMenuState(), in);
    EXPECT_EQ(s[Item::mnuVLineAbove].enabled, c.addBeforeEnabled);
    EXPECT_EQ(s[Item::mnuVLineAbove].checked, c.addBeforeTicked);
    EXPECT_EQ(s[Item::mnuVLineBelow].enabled, c.addAfterEnabled);
    EXPECT_EQ(s[Item::mnuVLineBelow].checked, c.addAfterTicked);
    // The parent's flag is separate from its children's: with no line at all the parent is greyed
    // while both children stay enabled.
    EXPECT_EQ(s[Item::mnuVLineSettings].enabled, c.settings);
    EXPECT_EQ(s[Item::mnuVLineSettingsBefore].enabled, c.settingsBefore);
    EXPECT_EQ(s[Item::mnuVLineSettingsAfter].enabled, c.settingsAfter);
}

// Row 4 with existsAbove ticks Before and enables only the before settings; row 2 with its own
// line is the mirror image. Two cases have both exists flags false and rely on the other marks:
// row 1 is ticked by its before mark although the item is greyed, and row 4, next to the last row,
// is ticked by its after mark.
INSTANTIATE_TEST_SUITE_P(
    Menu, VerticalLineItemsTest,
    ::testing::Values(
        // rows = 5 throughout
        LineCase{"FirstRowGreysBefore", 1, false, false, false, false, false, false, true, false, false, true, true},
        LineCase{"LastRowGreysAfter", 5, false, false, false, false, true, false, false, false, false, true, true},
        LineCase{"LineAboveTicksBefore", 4, false, false, false, true, true, true, true, false, true, true, false},
        LineCase{"OwnLineTicksAfter", 2, false, false, true, false, true, false, true, true, true, false, true},
        LineCase{"BothLines", 3, false, false, true, true, true, true, true, true, true, true, true},
        LineCase{"RowBeforeLastReadsItsAfterMark", 4, false, true, false, false, true, false, true, true, true, false,
                 true},
        LineCase{"FirstRowReadsItsBeforeMark", 1, true, false, false, false, false, true, true, false, true, true,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuStateRulesTest, ItemsNoStepSetsKeepTheirLastState) {
    GridMenuState previous;
    // A default state has this item enabled, as the cases without lines show, so a false in the
    // result can only have come from previous.
    previous[Item::mnuVLineSettingsBefore].enabled = false;
    previous[Item::mnuCopy].enabled = false;
    const GridMenuState s = shapeMenu(previous, at(2, 1, 2, 2));
    EXPECT_FALSE(s[Item::mnuVLineSettingsBefore].enabled);
    EXPECT_FALSE(s[Item::mnuCopy].enabled);
    EXPECT_FALSE(s[Item::mnuUndo].visible || s[Item::mnuRedo].visible);
}

class MenuInputTest : public CommandTest {};

TEST_F(MenuInputTest, ReadsTheGridAndTheHeaderAttributes) {
    fill(4, 3);
    grid.setQvChartType(25);
    grid.setQvChartGroup(3);
    // The names are read leniently: blanks round ParentYAxis are ignored, and renderas is found in
    // lower case.
    grid.setSetAttributeAt(0, 3, u"color=FF0000\r\n ParentYAxis =S=x\r\nrenderas=line\r\n"_s);
    // This one mark on row 2 must be seen from row 3 both as vlineExistsAbove and as vlineBefore,
    // once the selection moves there.
    grid.setVLineExistsAt(2, 1, true);
    grid.setSelectedRow(0);
    grid.setSelectedCol(3);
    // A clipboard holding only blanks counts as holding no text, unlike the "x" passed below.
    GridMenuInput in = menuInputOf(grid, u"   "_s);
    // Everything after the first "=" is the value, as every reader of the text takes it.
    EXPECT_EQ(in.parentYAxis, u"S=x"_s);
    EXPECT_EQ(in.renderAs, u"line"_s);
    EXPECT_FALSE(in.clipboardHasText);
    grid.setSelectedRow(3);
    grid.setSelectedCol(1);
    in = menuInputOf(grid, u"x"_s);
    EXPECT_TRUE(in.vlineExistsAbove);
    EXPECT_TRUE(in.vlineBefore);
    EXPECT_TRUE(in.clipboardHasText);
    EXPECT_EQ(in.rows, 4);
}

} // namespace
