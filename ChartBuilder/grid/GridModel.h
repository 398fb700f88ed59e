#pragma once
// The grid's headless model: the cell store, the grid's public properties and flags, and the chart
// XML exchange through the chart-data converter. The grid widget is a view and controller over it;
// the wizard, the session and the converter use it through IGridModel.
//
//   GridModel ──owns──> cells (row-major, (Rows + 1) x (Cols + 1)), font, appearance values
//       │ dChartTagAttributes ══ shared ══ the session's chart element
//       ├──GetXML/SetXML──> cDataConverter (one per call; it reads the cells through the public
//       │                   cell properties and hands a load over whole, see loadCells)
//       └──signals──> the widget: repaintRequested (coalesced), propertyChanged, gridReset
//
// A write that repaints applies the repaint's effects on the store at once (the corner reads
// "Count", the label column's header "Data Labels"), unless the grid is busy, and asks the widget
// for one repaint at the next turn of the event loop, however many writes came first.

#include "GridCell.h"
#include "GridFont.h"
#include "GridModelStore.h"
#include "GridSort.h"
#include "IGridModel.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class GridModel : public QObject, public IGridModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridModel)
public:
    /// A grid of four initial cells ((0,0) to (1,1)) with the default appearance.
    explicit GridModel(QObject* parent = nullptr);
    ~GridModel() override;

    /// Gives a new grid the settings of the wizard's data screen: the selection and container
    /// colours, row numbers in the row headers and Verdana 8.25; the store is rebuilt.
    void applyWizardSettings();

    // ---- IGridModel ----------------------------------------------------------------------------

    std::optional<QString> buildXml() override;
    QString GetXML() override;
    void setBoundChart(const IGridChart* chart) override { m_boundChart = chart; }
    const IGridChart* boundChart() const override { return m_boundChart; }
    QString SetXML(QString& sXML) override;
    QString setParsedXml(QString& sXML, const XmlDoc* doc, Reload rule) override;
    void setTreeReader(TreeReader readAside) override { m_treeReader = std::move(readAside); }
    void dataTakenFromCells() override;
    void ResetGrid() override;

    int Rows() const override { return m_rows; }
    void setRows(int rows) override;
    int Cols() const override { return m_cols; }
    void setCols(int cols) override;
    QString Data(int row, int col) const override;
    void setData(int row, int col, const QString& text) override;
    void holdCellEdits(bool hold, std::function<void()> refused = {}) override;
    void refuseCellEdits(std::function<void()> refused) override;
    /// Whether a write of the store's shape or of many cells may be made now (see holdCellEdits
    /// and refuseCellEdits); when not, it has been told. The data commands ask before they change
    /// anything, so that one refused leaves the grid and the command's own state as they were.
    bool blockWriteAdmitted() { return admitted(true); }
    /// Tells a write of the store's shape or of many cells refused because it reached the grid in a
    /// pump of a busy command (a paste, rows inserted, a sort while Apply or Finish runs): started
    /// there, it would be a command inside the one that pumps. The grid's window sets it.
    void setBusyRefusal(std::function<void()> told) { m_busyRefused = std::move(told); }
    QString SetAttributeAt(int row, int col) const override;
    void setSetAttributeAt(int row, int col, const QString& text) override;
    bool VLineExistsAt(int row, int col) const override;
    void setVLineExistsAt(int row, int col, bool bExists) override;
    int32_t CellColor(int row, int col) const override;
    void setCellColor(int row, int col, int32_t color) override;
    QString VLineSettingsAt(int row, int col) const override;
    void setVLineSettingsAt(int row, int col, const QString& text) override;
    /// The store built at the load's size in one pass; one repaint, and "Rows", "Cols" and "Data"
    /// notified once each, after the store is complete.
    void loadCells(CellLoad&& load) override;
    int SelectedRow() const override { return m_selectedRow; }
    void setSelectedRow(int row) override;
    int SelectedCol() const override { return m_selectedCol; }
    void setSelectedCol(int col) override;
    void AddRow() override;
    void AddCol() override;

    /// The line marks of a category cell: a vertical line lies between this row and the one
    /// above, or the one below (the context menu ticks its line items by them); false outside.
    bool VLineBeforeAt(int row, int col) const { return inStore(row, col) && at(row, col).VLineBefore; }
    bool VLineAfterAt(int row, int col) const { return inStore(row, col) && at(row, col).VLineAfter; }
    /// Sets one line mark of a cell as given, nothing else; outside the store nothing changes.
    void setVLineBeforeAt(int row, int col, bool before);
    void setVLineAfterAt(int row, int col, bool after);

    // ---- Structure primitives of the data commands ---------------------------------------------
    // Each moves whole cells in one pass over the store, repaints and notifies "Rows" or "Cols".
    // The row-header column (column 0) comes out with initial cells, as after every structure
    // command: row heights and its width are back to their initial values. Each but the rewrite of
    // the values is a write of the store's shape or of many cells (see holdCellEdits).

    /// Inserts `count` rows of initial cells before `row` (1..Rows + 1); anything else does nothing.
    void insertRows(int row, int count);
    /// Inserts `count` columns of initial cells before `col` (1..Cols + 1); anything else does nothing.
    void insertCols(int col, int count);
    /// Removes category row `row` (1..Rows); the only category row is emptied instead.
    void removeRow(int row);
    /// Removes column `col` (1..Cols) while another column than the label column remains.
    void removeCol(int col);
    /// Grows the store to at least `rows` x `cols` in one step, keeping every cell; new cells are
    /// initial. Smaller values change nothing. Returns whether the store grew.
    bool growTo(int rows, int cols);
    /// The texts of column `col` in rows 1..Rows where they lie in the store: valid until the next
    /// change of a cell or of the store's shape. Empty outside 1..Cols.
    GridSort::TextColumn columnTexts(int col) const;
    /// Reorders the texts and attribute texts of rows 1..Rows, columns 1..Cols: row i + 1 takes
    /// those of row order[i] + 1. Everything else stays in place. `order` must be a permutation of
    /// 0..Rows - 1; any other size does nothing.
    void permuteRowTexts(const std::vector<int>& order);
    /// Writes a block of texts from (row, col) on in one pass: line i of the block goes to row
    /// row + i, columns col on, and holds the texts before lineEnds[i] and from lineEnds[i - 1] (from
    /// 0 for line 0). Cells outside the store are passed over. One repaint and one "Data" notice.
    void setDataBlock(int row, int col, GridModelStore::Vector<QString> texts,
                      const GridModelStore::Vector<std::size_t>& lineEnds);
    /// Gives each value cell (rows 1..Rows, columns 2..Cols) whose text `rewrite` answers with a
    /// text the text it answers, in one pass that lets events run; one repaint and one "Data"
    /// notice when a cell changed. Its callers' own write, not an edit: the paste that asked the
    /// gate before it began, or the chart's values written another way together with the cells.
    void rewriteValueTexts(const std::function<std::optional<QString>(const QString&)>& rewrite);
    /// Takes the attributes whose name `matches` out of the data sets' and the points' attribute
    /// texts (row 0 and rows 1..Rows, columns 2..Cols), a cell whose colour goes losing its fill too,
    /// in one pass that lets events run; one repaint and one "Data" notice when a cell changed. The
    /// chart's own change made alike on the cells, not an edit.
    void removeItemAttributes(const std::function<bool(QStringView name)>& matches);
    /// Replaces the store by `rows` x `cols` initial cells holding `texts` (row-major, all cells);
    /// a size below 1 keeps the current one, and texts of the wrong count are ignored.
    void replaceTexts(int rows, int cols, std::vector<QString> texts);
    /// Asks for a repaint (skipped while the grid is busy).
    void repaint() { DrawGrid(); }

    /// The undo entry points: the grid keeps no history, so both return at once.
    void SaveUndoData(bool bSaveRedoData) override { Q_UNUSED(bSaveRedoData); }
    void SaveRedoData(bool bSaveUndoData) override { Q_UNUSED(bSaveUndoData); }

    bool bGridIsDirty() const override { return m_gridIsDirty; }
    void setBGridIsDirty(bool dirty) override { m_gridIsDirty = dirty; }
    bool bGridIsBusy() const override { return m_gridIsBusy; }
    void setBGridIsBusy(bool busy) override { m_gridIsBusy = busy; }
    bool bNumberCheck() const override { return m_numberCheck; }
    void setBNumberCheck(bool check) override { m_numberCheck = check; }
    vb::AttributeDictionaryPtr dChartTagAttributes() const override { return m_chartTagAttributes; }
    void setDChartTagAttributes(vb::AttributeDictionaryPtr attributes) override {
        m_chartTagAttributes = std::move(attributes);
    }
    bool bDataChanged() const override { return m_dataChanged; }
    void setBDataChanged(bool changed) override { m_dataChanged = changed; }
    int qvChartType() const override { return m_chartType; }
    void setQvChartType(int type) override { m_chartType = type; }
    int qvChartGroup() const override { return m_chartGroup; }
    void setQvChartGroup(int group) override { m_chartGroup = group; }
    QString qvChartName() const override { return m_chartName; }
    void setQvChartName(const QString& name) override { m_chartName = name; }
    QString StyleXML() const override { return m_styleXml; }
    void setStyleXML(const QString& styles) override { m_styleXml = styles; }
    bool bNeedToUpdateChart() const override { return m_needToUpdateChart; }
    void setBNeedToUpdateChart(bool pending) override { m_needToUpdateChart = pending; }
    bool bAttributeValueAltered() const override { return m_attributeValueAltered; }
    void setBAttributeValueAltered(bool altered) override { m_attributeValueAltered = altered; }

    // ---- Appearance ----------------------------------------------------------------------------
    // Colours are 32-bit screen colours (0x00BBGGRR) or system colours (high bit set); no value is
    // checked. The colours and RowFixedData repaint on write; all notify their own name.

    /// What the row headers show: 0 their own text, 1 the row number, 2 "*" on the selected row.
    int32_t RowFixedData() const { return m_rowFixedData; }
    void setRowFixedData(int32_t value);
    /// The initial colour of every cell; a cell of this colour has no colour of its own.
    int32_t BackColor() const { return m_backColor; }
    void setBackColor(int32_t color);
    int32_t BackColorFixed() const { return m_backColorFixed; }
    void setBackColorFixed(int32_t color);
    int32_t BackColorSelected() const { return m_backColorSelected; }
    void setBackColorSelected(int32_t color);
    int32_t BackColorContainer() const { return m_backColorContainer; }
    void setBackColorContainer(int32_t color);
    int32_t ForeColor() const { return m_foreColor; }
    void setForeColor(int32_t color);
    int32_t ForeColorFixed() const { return m_foreColorFixed; }
    void setForeColorFixed(int32_t color);
    int32_t ForeColorSelected() const { return m_foreColorSelected; }
    void setForeColorSelected(int32_t color);
    int32_t GridColor() const { return m_gridColor; }
    void setGridColor(int32_t color);
    int32_t GridColorFixed() const { return m_gridColorFixed; }
    void setGridColorFixed(int32_t color);
    /// False keeps the cell editor closed (the widget hides an open one on the notification).
    bool Editable() const { return m_editable; }
    void setEditable(bool on);
    /// Typing into the last cell of the last row appends a row.
    bool AutoAddNextRow() const { return m_autoAddNextRow; }
    void setAutoAddNextRow(bool on);
    /// Column and row borders can be dragged.
    bool Sizable() const { return m_sizable; }
    void setSizable(bool on);
    /// The grid's font, the font defaults of new cells. A write takes bold, italic, name and size
    /// of `font` (not its underline) and notifies "Font".
    const GridFont& Font() const { return m_font; }
    void setFont(const GridFont& font);

    // ---- Cell formats --------------------------------------------------------------------------
    // Row first, then column. A row or column outside the store is refused with vb::Error 380
    // (invalid property value), reading and writing alike, and so is a width or height below 5.
    // A value beyond the field's range (0..255, up to 32767) leaves the field as it was. A write
    // that stores repaints and notifies its own name.

    int32_t FldAlign(int32_t mRow, int32_t mCol) const;
    void setFldAlign(int32_t mRow, int32_t mCol, int32_t nV);
    bool FldFontBold(int32_t mRow, int32_t mCol) const;
    void setFldFontBold(int32_t mRow, int32_t mCol, bool nV);
    /// FontBold False on the cells of rows firstRow..lastRow and columns firstCol..lastCol (the
    /// selection's header marks), with one repaint and one "FldFontBold" notice; the parts of the
    /// range outside the store are passed over.
    void clearFontBold(int32_t firstRow, int32_t lastRow, int32_t firstCol, int32_t lastCol);
    bool FldFontItalic(int32_t mRow, int32_t mCol) const;
    void setFldFontItalic(int32_t mRow, int32_t mCol, bool nV);
    bool FldFontUnderline(int32_t mRow, int32_t mCol) const;
    void setFldFontUnderline(int32_t mRow, int32_t mCol, bool nV);
    QString FldFontName(int32_t mRow, int32_t mCol) const;
    void setFldFontName(int32_t mRow, int32_t mCol, const QString& nV);
    int32_t FldWidth(int32_t mRow, int32_t mCol) const;
    void setFldWidth(int32_t mRow, int32_t mCol, int32_t nV);
    int32_t FldHeight(int32_t mRow, int32_t mCol) const;
    void setFldHeight(int32_t mRow, int32_t mCol, int32_t nV);

signals:
    /// A public property changed (the property's name: "Data", "Rows", "FldWidth", ...).
    void propertyChanged(const QString& name);
    /// The grid should be repainted; sent once per turn of the event loop, however many writes.
    void repaintRequested();
    /// ResetGrid runs: the widget drops its own state (editor and its text, range, sort mark).
    void gridReset();
    /// The chart XML is about to be built from the cells: the widget hides its cell editor.
    void editorHideRequested();

private:
    bool inStore(int row, int col) const { return row >= 0 && row <= m_rows && col >= 0 && col <= m_cols; }
    GridCell& at(int row, int col) { return m_cells[std::size_t(row) * std::size_t(m_cols + 1) + std::size_t(col)]; }
    const GridCell& at(int row, int col) const {
        return m_cells[std::size_t(row) * std::size_t(m_cols + 1) + std::size_t(col)];
    }
    /// The cell for a Fld property; throws vb::Error 380 outside the store.
    GridCell& fieldCell(int32_t mRow, int32_t mCol);
    const GridCell& fieldCell(int32_t mRow, int32_t mCol) const;
    /// A stored property repaints and tells the container its name.
    void fieldWritten(const QString& name);
    /// A width or height: below 5 refused with error 380, above the 16-bit range left as it was.
    void setFieldSize(int16_t& field, int32_t size, const QString& name);

    /// Recreates the store at Rows x Cols with initial cells.
    void InitGrid();
    /// Gives every cell from `firstRow` to the last row its initial values.
    void InitCells(int firstRow);
    void initCell(GridCell& cell, int col) const;
    /// An empty store with room for `rows` x `cols` cells, and the two initial cells its cells are
    /// made from: a row header's and any other's.
    GridCellStore newStore(int rows, int cols, GridCell& rowHeader, GridCell& initial) const;
    /// The place of `name` in the list of font names, added when new.
    uint32_t fontNameIndex(const QString& name) const;
    /// A cell a public writer is about to change; a row header is noted for resetRowHeaders.
    GridCell& written(int row, int col) {
        if (col == 0)
            noteHeaderWritten(row);
        return at(row, col);
    }
    void noteHeaderWritten(int row);
    /// Every row header is initial now.
    void headersInitial();
    /// Column 0 of every row back to its initial values: the corner and the rows written since
    /// column 0 was last initial, so that a structure command costs nothing per row it leaves.
    void resetRowHeaders();
    /// `count` empty cells (GridCell()) opened at place `at` of the store, the cells from there on
    /// moved up; closeCells removes `count` cells at `at`. Each moves the rest in one block.
    void openCells(std::size_t at, std::size_t count);
    void closeCells(std::size_t at, std::size_t count);
    /// The store rebuilt at the new size: `source(row, col)` gives the old cell for a new one,
    /// or -1 (as row) for an initial cell.
    template <typename Map> void rebuild(int rows, int cols, Map source);
    /// The repaint's effects on the store, and one repaint requested.
    void DrawGrid();
    /// Gives every cell of columns 2..Cols, rows `firstRow`..Rows, to `rewrite` (which says whether
    /// it changed it), letting events run every few thousand cells; one repaint and one "Data"
    /// notice when a cell changed.
    void rewriteItemCells(int firstRow, const std::function<bool(GridCell& cell)>& rewrite);
    void emitRepaint();
    void setColor(int32_t& field, int32_t color, const QString& name);

    GridCellStore m_cells;
    /// The row headers (column 0 of rows 1..Rows) are initial but for the rows listed, unless
    /// m_headersUnknown: what a structure command must reset.
    std::vector<int> m_changedHeaders;
    bool m_headersUnknown = false;
    /// The font names of the cells, found by name through the index. Names are only ever added,
    /// so a cell's place stays valid however cells move. The grid font's place is remembered for
    /// the initialisation of many cells at once.
    mutable std::vector<QString> m_fontNames{QString()};
    mutable QHash<QString, uint32_t> m_fontNameIndex;
    mutable QString m_initFontName;
    mutable uint32_t m_initFontNameIndex = 0;
    int m_rows = 1;
    int m_cols = 1;
    int m_selectedRow = 0;
    int m_selectedCol = 0;
    /// The fill colour the last repaint left on the drawing surface.
    int32_t m_surfaceFillColor = 0;
    bool m_repaintPosted = false;

    bool m_gridIsDirty = false;
    bool m_gridIsBusy = false;
    bool m_numberCheck = false;
    vb::AttributeDictionaryPtr m_chartTagAttributes;
    bool m_dataChanged = false;
    int m_chartType = 0;
    int m_chartGroup = 0;
    QString m_chartName;
    QString m_styleXml;
    const IGridChart* m_boundChart = nullptr;
    bool m_needToUpdateChart = false;
    bool m_attributeValueAltered = false;

    /// A load by text through the plain reader (PlainDataXml.h); false, with nothing changed, when
    /// the reader hands the text over.
    bool loadPlainText(const QString& sXML);
    /// Where the data key of a load comes from: the text (the grid parsed it itself) or the
    /// caller's document.
    enum class KeyOf { Text, Document };
    /// A load from the parsed document (null when it does not parse).
    QString loadDocument(QString& sXML, const XmlDoc* doc, Reload rule, KeyOf keyOf,
                         const TreeReader& readAside = {});
    /// The data key of the last document loaded into the cells.
    const QByteArray& lastDataKey();
    /// The length from which a text's key is worked out aside (a chart of some ten thousand points).
    static constexpr qsizetype kKeyAsideFromLength = 256 * 1024;
    /// The cells from which a replaced store, or a load's points, are freed aside.
    static constexpr std::size_t kFreeAsideFrom = std::size_t(1) << 18;

    /// The text and the data key of the last document loaded into the cells. A load through the
    /// plain reader leaves the key to be worked out from the text at the first comparison that
    /// needs it, for the chart type and group of the load (m_keyPending).
    QString m_lastXml;
    QByteArray m_lastDataKey;
    TreeReader m_treeReader; ///< see setTreeReader
    int m_editHolds = 0;                           ///< see holdCellEdits
    std::vector<std::function<void()>> m_heldEdits; ///< the writes made in pumps while held, to make again
    std::function<void()> m_holdRefused;            ///< tells a write a hold refuses
    std::function<void()> m_refuseEdits;            ///< see refuseCellEdits
    std::function<void()> m_busyRefused;            ///< see setBusyRefusal
    /// The one gate of the store's writes, asked before anything is written: whether the write may
    /// go on. Only a write that reaches the grid in a pump and `changes` something is an edit; a
    /// command's own writes go on. An edit is refused and told while edits are refused; while they
    /// are held, a write of one cell is kept with `again`, which makes the same write at the hold's
    /// end, and a write without one (of the store's shape or of many cells) is refused and told, as
    /// it is in any pump of a busy command.
    template <typename Again> bool admitted(bool changes, Again&& again);
    bool admitted(bool changes);
    enum class Admission { Go, GoAndHold, Refused };
    Admission admission(bool changes, bool holdable);
    /// Whether the line after this category row is marked as setVLineExistsAt marks it.
    bool vlineMarked(int row, int col) const;
    bool m_keyPending = false;
    int m_keyChartType = 0;
    int m_keyChartGroup = 0;
    /// The data key of the last document that could not be loaded.
    QByteArray m_failedDataKey;

    int32_t m_rowFixedData = 2;
    int32_t m_backColor = 0xFFFFFF;
    int32_t m_backColorFixed = int32_t(0x8000000F);
    int32_t m_backColorSelected = 0xFFFFFF;
    int32_t m_backColorContainer = int32_t(0x8000000C);
    int32_t m_foreColor = 0;
    int32_t m_foreColorFixed = 0;
    int32_t m_foreColorSelected = 0;
    int32_t m_gridColor = 0xC0C0C0;
    int32_t m_gridColorFixed = 0;
    bool m_editable = true;
    bool m_autoAddNextRow = true;
    bool m_sizable = true;
    GridFont m_font;
};
