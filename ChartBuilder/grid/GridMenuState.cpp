/*
 * Works out which entries of the grid's context menu show, are enabled and carry a tick for the
 * selected cell. menuInputOf copies what the rules need out of the GridModel, and shapeMenu turns
 * that and the previous state into a new one, touching neither the model nor a widget. It starts
 * from a reset and then layers rules by column and row; later steps override earlier ones, so
 * their order is part of the result. Fields that no step writes carry over from one opening to the
 * next.
 */
#include "GridMenuState.h"

#include "GridModel.h"

#include "common/CellAttributeText.h"

#include "platform/vb/Text.h"
#include "wizard/ChartCatalogue.h"

#include <algorithm>

using Item = GridMenuState::Item;

namespace {

void setVisible(GridMenuState& state, std::initializer_list<Item> items, bool visible) {
    for (const Item item : items)
        state[item].visible = visible;
}

// The base state of every opening; enabled states and ticks it does not name stay.
void ResetMenuItems(GridMenuState& s) {
    setVisible(s,
               {Item::mnuProperties, Item::mnuUndo, Item::mnuRedo, Item::mnuCopy, Item::mnuPaste,
                Item::mnuPasteSpecial, Item::mnuDeleteRow, Item::mnuDeleteCol, Item::mnuSubColInsertLeft,
                Item::mnuSubColInsertRight, Item::mnuSubRowInsertAbove, Item::mnuSubRowInsertBelow,
                Item::mnuAscSort, Item::mnuDesSort, Item::mnuSepUndo, Item::mnuSepCopy, Item::mnuSepDelete,
                Item::mnuSepSort},
               false);
    s[Item::mnuSepDualAxisChart].visible = true;
    setVisible(s, {Item::mnuAxisPrimary, Item::mnuAxisSecondary}, false);
    // The braces follow the field order visible, enabled, checked: the entry shows greyed and
    // keeps its old tick.
    s[Item::mnuAxis] = {true, false, s[Item::mnuAxis].checked};
    setVisible(s, {Item::mnuRenderAsArea, Item::mnuRenderAsColumn, Item::mnuRenderAsLine}, false);
    s[Item::mnuRenderAs] = {true, false, s[Item::mnuRenderAs].checked};
    s[Item::mnuVLine].visible = false;
    // These stay visible under a hidden mnuVLine, so showing the parent later is enough to bring
    // them back.
    setVisible(s, {Item::mnuVLineAbove, Item::mnuVLineBelow, Item::mnuVLineSettings}, true);
}

// Shows both submenus with their parents disabled. The series header branch of shapeMenu enables
// them afterwards, so a call placed after that branch would grey them again.
void ShowSeriesMenus(GridMenuState& s) {
    setVisible(s,
               {Item::mnuSepDualAxisChart, Item::mnuAxis, Item::mnuAxisPrimary, Item::mnuAxisSecondary,
                Item::mnuRenderAs, Item::mnuRenderAsArea, Item::mnuRenderAsColumn, Item::mnuRenderAsLine},
               true);
    s[Item::mnuAxis].enabled = false;
    s[Item::mnuRenderAs].enabled = false;
}

// Expects a category row (1 or more) of column 1. Ticks and enabled states are worked out even for
// chart types that hide the submenu.
void setVerticalLineItems(GridMenuState& s, const GridMenuInput& in) {
    const int r = in.row;
    // Radar (40) takes no vertical lines either.
    const bool lines = !(ChartCatalogue::isPieOrDoughnut(in.chartType) ||
                         ChartCatalogue::isFunnelOrPyramid(in.chartType) || in.chartType == 40);
    s[Item::mnuVLine].visible = lines;
    s[Item::mnuSepVLine].visible = lines;
    auto& before = s[Item::mnuVLineAbove];
    auto& after = s[Item::mnuVLineBelow];
    // The outer edges take no line: with 5 rows, row 1 disables "above" and row 5 disables
    // "below".
    before.enabled = r != 1;
    after.enabled = r != in.rows;
    // A line above row 3 is the one stored on row 2, hence the mark of the row above. Row 1 has
    // just the header over it, so it reads its own VLineBefore.
    before.checked = r > 1 ? in.vlineExistsAbove : in.vlineBefore;
    // Compared with Rows - 1, not Rows: the last row reads its own mark.
    after.checked = r != in.rows - 1 ? in.vlineExists : in.vlineAfter;

    auto& settings = s[Item::mnuVLineSettings];
    auto& settingsBefore = s[Item::mnuVLineSettingsBefore];
    auto& settingsAfter = s[Item::mnuVLineSettingsAfter];
    // The order of these blocks matters: each one-sided block switches the other side off, so the
    // case of both ticks has to come after them.
    if (after.checked) {
        settings.enabled = true;
        settingsBefore.enabled = false;
        settingsAfter.enabled = true;
    }
    if (before.checked) {
        settings.enabled = true;
        settingsBefore.enabled = true;
        settingsAfter.enabled = false;
    }
    if (before.checked && after.checked) {
        settingsBefore.enabled = true;
        settingsAfter.enabled = true;
    }
    // The two child entries keep their earlier enabled states here; disabling the parent is what
    // closes them off.
    if (!before.checked && !after.checked)
        settings.enabled = false;
}

// Reads the visible and enabled flags of the area entry, so they must be set before the call.
// "area" falls back to the column tick where that entry is not on offer, and an unknown value
// leaves the ticks as they were.
void setRenderAsTicks(GridMenuState& s, const QString& renderAs) {
    auto& area = s[Item::mnuRenderAsArea];
    auto& column = s[Item::mnuRenderAsColumn];
    auto& line = s[Item::mnuRenderAsLine];
    const QString value = renderAs.toLower();
    auto tick = [&](bool a, bool c, bool l) {
        area.checked = a;
        column.checked = c;
        line.checked = l;
    };
    if (value.isEmpty() || value == u"column")
        tick(false, true, false);
    else if (value == u"line")
        tick(false, false, true);
    else if (value == u"area")
        area.visible && area.enabled ? tick(true, false, false) : tick(false, true, false);
}

} // namespace

GridMenuState::GridMenuState() {
    // Items start visible, enabled and unticked by the defaults of ItemState, so just the
    // exceptions are listed.
    for (const Item item : {Item::mnuUndo, Item::mnuRedo, Item::mnuDeleteRow, Item::mnuDeleteCol,
                            Item::mnuAxisPrimary, Item::mnuRenderAsLine})
        (*this)[item].visible = false;
    (*this)[Item::mnuAxis].enabled = false;
    (*this)[Item::mnuRenderAs] = {false, false, false};
}

QString GridMenuState::name(Item item) {
    // Indexed by the enum value, so the order must match Item. The assertion below checks the
    // number of names, not their order.
    static const char* const kNames[] = {
        "mnuProperties",       "mnuSepVLine",        "mnuVLine",           "mnuVLineAbove",
        "mnuVLineBelow",       "mnuVLineSettings",   "mnuVLineSettingsBefore", "mnuSepBefore",
        "mnuVLineSettingsAfter",
        "mnuSepUndo",          "mnuUndo",            "mnuRedo",            "mnuSepCopy",
        "mnuClipboard(0)",     "mnuClipboard(1)",    "mnuClipboard(2)",    "mnuSepDelete",
        "mnuDeleteRow",        "mnuDeleteCol",       "mnuSubColInsertLeft", "mnuSubColInsertRight",
        "mnuSubRowInsertAbove", "mnuSubRowInsertBelow", "mnuSepSort",       "mnuAscSort",
        "mnuDesSort",          "mnuSepDualAxisChart", "mnuAxis",           "mnuAxisPrimary",
        "mnuAxisSecondary",    "mnuRenderAs",        "mnuRenderAsArea",    "mnuRenderAsColumn",
        "mnuRenderAsLine"};
    static_assert(std::size(kNames) == std::size_t(Item::Count));
    return QString::fromLatin1(kNames[std::size_t(item)]);
}

QString headerAttribute(const QString& attributeText, const QString& key) {
    return CellAttributeText::headerValue(attributeText, vb::Trim(key));
}

GridMenuInput menuInputOf(const GridModel& model, const QString& clipboardText) {
    GridMenuInput in;
    in.row = model.SelectedRow();
    in.col = model.SelectedCol();
    in.rows = model.Rows();
    in.chartType = model.qvChartType();
    in.chartGroup = model.qvChartGroup();
    in.vlineBefore = model.VLineBeforeAt(in.row, 1);
    in.vlineAfter = model.VLineAfterAt(in.row, 1);
    in.vlineExists = model.VLineExistsAt(in.row, 1);
    // With the header row selected this asks for row -1, which VLineExistsAt answers with false
    // after its inStore check.
    in.vlineExistsAbove = model.VLineExistsAt(in.row - 1, 1);
    // Row 0 holds the series headers, so the attributes come from the top of the column whichever
    // row is selected.
    const QString header = model.SetAttributeAt(0, in.col);
    in.parentYAxis = headerAttribute(header, QStringLiteral("parentYAxis"));
    in.renderAs = headerAttribute(header, QStringLiteral("renderas"));
    in.clipboardHasText = !vb::Trim(clipboardText).isEmpty();
    return in;
}

GridMenuState shapeMenu(const GridMenuState& previous, const GridMenuInput& in) {
    GridMenuState s = previous;
    s.popsUp = false;
    s.countItemsColLeft = s.countItemsColRight = s.countItemsRowAbove = s.countItemsRowBelow = false;
    const int row = in.row;
    const int col = in.col;
    // The corner cell, or no selection, leaves popsUp false and the items as they were; just the
    // count flags have been cleared.
    if ((row == 0 && col == 0) || row == -1 || col == -1)
        return s;

    ResetMenuItems(s);
    if (row == 0)
        setVisible(s, {Item::mnuDeleteRow, Item::mnuSubRowInsertAbove, Item::mnuSubRowInsertBelow}, false);
    // mnuSepVLine is not covered by the reset, so without this it would linger from an earlier
    // opening on the label column.
    setVisible(s, {Item::mnuVLine, Item::mnuSepVLine}, false);

    if (col >= 1) {
        if (!(row == 0 && col == 1)) {
            s[Item::mnuProperties].visible = true;
            s[Item::mnuProperties].enabled = !(in.chartGroup == 1 && col == 1);
            if (col == 1)
                setVerticalLineItems(s, in);
        }
        // Overrides the rule above for the header row: in group 1, column 2 was just enabled by it
        // and is disabled here.
        if (row == 0)
            s[Item::mnuProperties].enabled = in.chartGroup != 1;
        setVisible(s, {Item::mnuSepCopy, Item::mnuCopy, Item::mnuPaste, Item::mnuPasteSpecial}, true);
        setVisible(s, {Item::mnuSepDelete, Item::mnuSepSort}, false);
        s[Item::mnuPaste].enabled = in.clipboardHasText;
        s[Item::mnuPasteSpecial].enabled = in.clipboardHasText;
        ShowSeriesMenus(s);
    }

    if (row == 0 && col == 1) {
        s[Item::mnuSubColInsertRight].visible = true;
        s.countItemsColRight = true;
        // Takes back the clipboard entries that the block for columns from 1 on has just shown.
        setVisible(s, {Item::mnuCopy, Item::mnuPaste, Item::mnuPasteSpecial}, false);
        setVisible(s, {Item::mnuAscSort, Item::mnuDesSort}, true);
        setVisible(s, {Item::mnuSubRowInsertBelow, Item::mnuSubRowInsertAbove}, false);
        setVisible(s, {Item::mnuSepCopy, Item::mnuSepDelete}, false);
        s[Item::mnuSepSort].visible = true;
        ShowSeriesMenus(s);
    } else if (row == 0 && col >= 2) {
        setVisible(s, {Item::mnuSubColInsertLeft, Item::mnuSubColInsertRight}, true);
        s.countItemsColLeft = s.countItemsColRight = true;
        setVisible(s,
                   {Item::mnuAscSort, Item::mnuDesSort, Item::mnuDeleteCol, Item::mnuSepDelete, Item::mnuSepSort},
                   true);
        if (ChartCatalogue::isDualY(in.chartType)) {
            setVisible(s, {Item::mnuSepDualAxisChart, Item::mnuAxis, Item::mnuAxisPrimary, Item::mnuAxisSecondary},
                       true);
            s[Item::mnuAxis].enabled = true;
            const QString axis = in.parentYAxis.toLower();
            // An empty value or "p" in either case means primary; whatever else is stored, such as
            // "S", ticks secondary.
            const bool secondary = !axis.isEmpty() && axis != u"p";
            s[Item::mnuAxisSecondary].checked = secondary;
            s[Item::mnuAxisPrimary].checked = !secondary;
        }
        if (in.chartGroup == 3) {
            // These two types lose the whole submenu, although its children are still set below.
            const bool noRenderAs = in.chartType == 25 || in.chartType == 28;
            s[Item::mnuRenderAs].visible = !noRenderAs;
            s[Item::mnuRenderAs].enabled = !noRenderAs;
            s[Item::mnuRenderAsColumn].visible = true;
            // Must precede setRenderAsTicks: for a column and line combination the area entry is
            // hidden, so a stored "area" ticks column instead.
            s[Item::mnuRenderAsArea].visible = !ChartCatalogue::isColumnLineCombination(in.chartType);
            setRenderAsTicks(s, in.renderAs);
        }
    }

    if (col == 0 && row >= 1) {
        // Delete is offered even for a single category row, because GridModel::removeRow empties
        // that row rather than removing it.
        setVisible(s, {Item::mnuSubRowInsertBelow, Item::mnuSubRowInsertAbove, Item::mnuDeleteRow}, true);
        s.countItemsRowAbove = s.countItemsRowBelow = true;
        setVisible(s, {Item::mnuSepDelete, Item::mnuSepCopy, Item::mnuSepSort}, false);
    }
    s.popsUp = true;
    return s;
}
