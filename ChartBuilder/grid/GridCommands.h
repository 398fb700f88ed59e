#pragma once
// The grid's data commands without a window: row and column insertion and deletion, sorting with
// its mark, the undo entry points, clipboard copy and paste, and the delimited-text import. The
// widget turns menu choices and keys into these calls and shows what the host is asked to show.
//
//   grid widget ──calls──> GridCommands ──edits──> GridModel (cells, Rows, Cols, flags)
//        ^                      │
//        └──IGridCommandHost<───┘ progress panel, clipboard text, error box, chart element
//
// Long commands (paste, import) set bGridIsBusy, let pending input run as time passes and stop at
// the next line once someone clears the flag (the wizard's Finish, Esc, the progress panel's
// Cancel); a stopped command leaves the grid as it was. They show their progress as time passes,
// not per line. Every command is refused while one runs. A command that writes the cells asks the
// grid's gate before it changes anything (GridModel::blockWriteAdmitted): one that arrives in a pump of
// a busy command (Apply, Finish, a change of group) is refused whole, and told, so that none starts
// inside another.
//
// Sizes: a text of more than kMaxTextLength characters, or one that would make the grid hold more
// than kMaxCells cells, is refused with the error box before anything is taken out of it; below
// that, a command holds the text, the fields it takes out of it and the grid's cells.

#include "DelimitedText.h"
#include "GridModelStore.h"
#include "datamodel/ChartDataLimits.h"
#include "platform/vb/Number.h"
#include "platform/vb/OrderedDict.h"

#include <QString>
#include <optional>
#include <vector>

class GridModel;

/// What the commands need from the grid's window and the world around it. Tests answer it.
class IGridCommandHost {
public:
    virtual ~IGridCommandHost() = default;
    /// Shows or updates the progress panel ("Pasting: n of m records.", 0..100).
    virtual void showProgress(const QString& text, int percent) = 0;
    /// Hides the progress panel.
    virtual void hideProgress() = 0;
    /// The clipboard's text with every line break as CR LF; "" when it holds none.
    virtual QString clipboardText() = 0;
    /// Replaces the clipboard's content by `text`.
    virtual void setClipboardText(const QString& text) = 0;
    /// The import's error box: the text, an OK button, the wizard's title.
    virtual void showError(const QString& text) = 0;
    /// A message box that tells the user something and asks nothing (title "vurlo", an OK button).
    virtual void showNotice(const QString& text) = 0;
    /// The chart element of the chart the grid is bound to, where cleaned numbers record their
    /// separators: nullopt while the grid is bound to no chart, null while the chart holds none.
    virtual std::optional<vb::AttributeDictionaryPtr> chartElement() = 0;
};

class GridCommands final {
public:
    /// The most characters a pasted or imported text may hold.
    static constexpr qsizetype kMaxTextLength = 100'000'000;
    /// The most cells the grid may hold after a paste or an import (about 1 GB of cells).
    static constexpr long long kMaxCells = 10'000'000;
    /// The most categories a chart holds: a paste reaching beyond this row says so.
    static constexpr int kMaxChartRows = ChartDataLimits::kMaxCount;

    /// Commands on `model`, talking to `host`; both outlive the commands. Numbers typed into value
    /// cells are read with `numberFormat` (the user's regional symbols in the wizard).
    GridCommands(GridModel& model, IGridCommandHost& host, vb::NumberFormat numberFormat = vb::NumberFormat::system());

    GridModel& model() { return m_model; }
    /// True while a long command runs; every command is refused then.
    bool isRunning() const;
    /// Stops the running paste or import at its next line, as the wizard's Finish does: the grid
    /// stays as it was before it. Nothing happens when none runs. A stop that comes after the last
    /// line, while the cells take the text in, is too late: the command lands.
    void stopRunning();

    // ---- Rows and columns (S is SelectedCol or SelectedRow) -------------------------------------
    // Each is refused while the grid is busy. Inserts set bDataChanged; deletes leave it.

    /// One blank column at S (1..Cols); the sort column moves right with it.
    void InsertColumnLeft();
    /// `count` blank columns after S (1..Cols).
    void InsertColumnsRight(int count);
    /// One blank row at S (1..Rows).
    void InsertRowAbove();
    /// `count` blank rows after S (1..Rows).
    void InsertRowsBelow(int count);
    /// Removes data column S (2..Cols); deleting the sort column drops the sort mark.
    void DeleteColumn();
    /// Removes category row S; the only category row is emptied instead.
    void DeleteRow();

    /// What an insert menu item or the count panel inserts.
    enum class InsertKind { ColumnsLeft = 0, ColumnsRight = 1, RowsAbove = 2, RowsBelow = 3 };
    /// `count` insertions of `kind` at `target` (a column for the column kinds, a row for the row
    /// kinds): the menu's count items and the count panel's OK. A count below 1, or a target the
    /// kind cannot insert at, does nothing.
    void insert(InsertKind kind, int target, int count);
    /// The menu's target for `kind` at the current selection, or -1 when the kind does not apply
    /// there. The count panel keeps it from the moment its menu item is chosen.
    int insertTarget(InsertKind kind) const;
    /// The count panel's text as a count: a 16-bit number, halves to even; 0 when it does not convert.
    static int countFromText(const QString& text);

    // ---- Sorting --------------------------------------------------------------------------------

    /// "Sort Asc" / "Sort Des" on the selected column: sorts rows 1..Rows by that column and
    /// shows the mark on it.
    void mnuAscSort_Click();
    void mnuDesSort_Click();
    /// Sorts the rows by `column` (1..Cols) in the given direction; the mark is left alone.
    void SortByColumn(int column, bool ascending);

    int SortCol() const { return m_sortCol; }
    bool SortAscending() const { return m_sortAscending; }
    /// 1 after an ascending sort, 2 after a descending one.
    int SortImageIndex() const { return m_sortImageIndex; }
    bool bSorted() const { return m_sorted; }
    /// The grid was reset: no sort column, no mark.
    void resetSortState();
    /// Where the mark goes for the first visible column `scrollCol`: its left edge in pixels, or
    /// -1 when the sort column is not on screen (beyond Cols or scrolled out to the left).
    int sortMarkLeft(int scrollCol) const;
    /// The mark's top edge in pixels.
    static constexpr int kSortMarkTop = 7;

    // ---- Undo ----------------------------------------------------------------------------------

    /// The grid keeps no history: both entry points return at once, as the model's do.
    void Undo() {}
    void Redo() {}

    // ---- Clipboard -----------------------------------------------------------------------------

    /// Puts the text of cell (row, col) on the clipboard; "" outside the store.
    void CopyToClipboard(int col, int row);
    /// Writes the clipboard's TAB and CR LF separated text into the cells from (row, col) on,
    /// growing the grid once as far as the text reaches. A text with neither goes into that one
    /// cell: cleaned like any pasted value when it is a number and the cell a value cell, else
    /// unchanged. Nothing happens with no selected row (-1). A text too large (see above) is
    /// refused with the error box; a stop leaves every cell as it was. When the text reaches
    /// beyond row kMaxChartRows, or values were no number and were left empty, one notice says so.
    void PasteFromClipboard(int col, int row);

    // ---- Delimited-text import ------------------------------------------------------------------

    /// The paste-special dialog's OK: imports the text and sets bDataChanged.
    void PasteFromOthersSource_ByForm(const QString& sDelimiter, const QString& sQualifier, bool FirstRowAsColHeaders,
                                      const QString& sData, const QString& sNewLineChar, bool UnicodedData);
    /// Replaces the whole grid by the delimited text. The text is measured first: a text that
    /// cannot be imported (also one too large, see above) brings the error box and leaves the grid
    /// untouched, and a stop through bGridIsBusy leaves it untouched too. True when it ran to its
    /// end (also when the chart group takes no import). Values that were no number are left empty
    /// and counted in a notice.
    bool ImportDelimitedText(const QString& data, bool bFirstRowAsHeaders, const QString& delimiter,
                             const QString& qualifier, const QString& newLine);
    /// Whether cell texts are drawn as Unicode (set by every import).
    bool bUnicodeText() const { return m_unicodeText; }

private:
    class LongRun;
    /// False while a long command runs: the command is refused.
    bool startCommand() const;
    class ValueTally;
    /// The paste of a text of lines: the last row it reached, 0 when it was refused or stopped.
    long long pasteLines(const QString& text, int col, int row, ValueTally& tally);
    /// The paste of a text without TAB or line break into cell (row, col): a number in a value
    /// cell is cleaned and taken as a paste of one field; anything else goes in as it stands, but
    /// for the characters no chart can hold. The row it reached, 0 for a text that went in as it
    /// stands.
    long long pasteOne(const QString& text, int col, int row, ValueTally& tally);
    /// Before the cells take a paste that decides another decimal separator than the chart's form
    /// (a chart that declares none reads "."), or groups by another mark: the value cells the chart read as numbers written
    /// with a separator are written the new way, so that it reads them as before. One pass over
    /// the grid, letting events run.
    void keepOtherValues(QChar decided);
    /// The import's fill of the cells from a text measured as `shape`; false when stopped.
    bool importLines(const QString& data, const DelimitedText::TextShape& shape, bool bFirstRowAsHeaders,
                     const QString& delimiter, const QString& qualifier, const QString& newLine, ValueTally& tally);
    void insertColumnsAt(int at, int count, bool left);
    void insertRowsAt(int at, int count);
    void deleteColumnAt(int col);
    /// Writes what the values of a paste or an import that landed said: their separators into the
    /// chart element, and how many were no number and how many characters no chart holds were left
    /// out, in one notice.
    void reportValues(const ValueTally& tally, const QString& beyondChart = QString());
    void sortMarkOn(bool ascending);
    void showPasteProgress(long long n, long long m);

    GridModel& m_model;
    IGridCommandHost& m_host;
    vb::NumberFormat m_numberFormat;

    int m_sortCol = 1;
    bool m_sortAscending = false;
    int m_sortImageIndex = 0;
    bool m_sorted = false;
    bool m_unicodeText = false;
    /// A paste or an import is on the stack (also while it unwinds after a stop).
    bool m_running = false;
};
