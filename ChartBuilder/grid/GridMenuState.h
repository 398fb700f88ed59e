#pragma once
// The grid's context menu as values: which items show, which are enabled and ticked, for the
// selected cell, the chart type and group, the label column's line marks, the series header's
// attributes and the clipboard. The menu widget applies a state; the rules live here.

#include <QString>
#include <array>

class GridModel;

struct GridMenuState {
    /// The menu's items, in the order of the menu.
    enum class Item {
        mnuProperties,
        mnuSepVLine,
        mnuVLine,
        mnuVLineAbove,
        mnuVLineBelow,
        mnuVLineSettings,
        mnuVLineSettingsBefore,
        mnuSepBefore,
        mnuVLineSettingsAfter,
        mnuSepUndo,
        mnuUndo,
        mnuRedo,
        mnuSepCopy,
        mnuCopy,        ///< mnuClipboard(0)
        mnuPaste,       ///< mnuClipboard(1)
        mnuPasteSpecial,///< mnuClipboard(2)
        mnuSepDelete,
        mnuDeleteRow,
        mnuDeleteCol,
        mnuSubColInsertLeft,
        mnuSubColInsertRight,
        mnuSubRowInsertAbove,
        mnuSubRowInsertBelow,
        mnuSepSort,
        mnuAscSort,
        mnuDesSort,
        mnuSepDualAxisChart,
        mnuAxis,
        mnuAxisPrimary,
        mnuAxisSecondary,
        mnuRenderAs,
        mnuRenderAsArea,
        mnuRenderAsColumn,
        mnuRenderAsLine,
        Count
    };
    struct ItemState {
        bool visible = true;
        bool enabled = true;
        bool checked = false;
        bool operator==(const ItemState&) const = default;
    };

    /// The states of the menu's definition (before its first opening).
    GridMenuState();

    ItemState& operator[](Item item) { return items[std::size_t(item)]; }
    const ItemState& operator[](Item item) const { return items[std::size_t(item)]; }
    /// The object name of an item ("mnuClipboard(1)" for Paste).
    static QString name(Item item);

    std::array<ItemState, std::size_t(Item::Count)> items;
    /// Whether the menu pops up at all.
    bool popsUp = false;
    /// Which insert submenus get their count items (2 to 5 and "&More...").
    bool countItemsColLeft = false;
    bool countItemsColRight = false;
    bool countItemsRowAbove = false;
    bool countItemsRowBelow = false;
};

/// What the menu reads at an opening.
struct GridMenuInput {
    int row = -1;          ///< SelectedRow
    int col = -1;          ///< SelectedCol
    int rows = 1;          ///< Rows
    int chartType = 0;
    int chartGroup = 0;
    bool vlineBefore = false;       ///< VLineBefore of the selected row's label cell
    bool vlineAfter = false;        ///< VLineAfter of it
    bool vlineExists = false;       ///< VLineExists of it
    bool vlineExistsAbove = false;  ///< VLineExists of the label cell one row up
    QString parentYAxis;   ///< "parentYAxis" of the selected column's header
    QString renderAs;      ///< "renderas" of it
    bool clipboardHasText = false;  ///< the clipboard holds text other than blanks
};

/// The menu's reading of the grid: selection, size, chart type and group, line marks and the
/// selected header's attributes; `clipboardText` decides Paste.
GridMenuInput menuInputOf(const GridModel& model, const QString& clipboardText);

/// The value of `key` in a header cell's attribute text: the first line whose name (trimmed,
/// lower-cased) is `key`, everything after its first "="; "" when there is none.
QString headerAttribute(const QString& attributeText, const QString& key);

/// The state after the opening steps: `previous` is the state the menu was left in (the items no
/// step sets keep it), `input` what the menu reads.
GridMenuState shapeMenu(const GridMenuState& previous, const GridMenuInput& input);
