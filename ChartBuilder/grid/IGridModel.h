#pragma once
// The data grid as the chart session, the wizard and the chart-data converter use it, without a
// window: the cell store, the chart XML built from it and loaded into it, the chart type the cells
// are laid out for, the chart element's shared attributes and the flags of a pending change. The
// grid widget is a view over a model of this kind; tests and the headless session use a model alone.
//
// Cells are addressed row first, column second. Rows run from 0 to Rows() and columns from 0 to
// Cols() (last indexes, never counts, both at least 1): row 0 holds the series names and the data
// sets' attributes, column 1 the category labels with each category's attributes and vertical line,
// the other cells the values with their data-point attributes. Reads outside the store give the
// neutral value ("", false); writes outside it change nothing.

#include "datamodel/IConverterGrid.h"
#include "platform/vb/OrderedDict.h"
#include "platform/xml/XmlDoc.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

/// The chart a grid is bound to, as the grid's build reads it. Its owner (the chart session) binds
/// it; a grid without one builds from its own chart attributes and has no chart to fall back to.
class IGridChart {
public:
    /// The chart element whose attributes a build copies into the grid's first; may be null.
    virtual vb::AttributeDictionaryPtr gridChartElement() const = 0;
    /// The chart's whole text, which GetXML gives when the cells cannot be built.
    virtual QString gridChartXml() const = 0;

protected:
    ~IGridChart() = default;
};

/// The members the chart-data converter reads and fills (IConverterGrid) are the grid's own; they
/// are named again here, where the grid's whole public interface is listed.
class IGridModel : public IConverterGrid {
public:
    virtual ~IGridModel() = default;

    // ---- The chart XML exchange ----------------------------------------------------------------

    /// The chart XML built from the cells: the bound chart's element copied into the chart
    /// attributes, the data body and the stored styles; nullopt when the cells cannot be built.
    virtual std::optional<QString> buildXml() = 0;
    /// buildXml(), or the bound chart's own text when the cells cannot be built ("" unbound).
    virtual QString GetXML() = 0;
    /// The chart the grid builds for; null unbinds. The chart outlives the binding.
    virtual void setBoundChart(const IGridChart* chart) = 0;
    virtual const IGridChart* boundChart() const = 0;
    /// What decides whether a chart handed to the grid reloads the cells.
    enum class Reload {
        WhenTextDiffers, ///< the text differs from the one loaded last
        WhenDataDiffers  ///< the chart type and group or the root's children but the private record,
                         ///< trend lines and styles differ from the last load's (the fill reads no more)
    };

    /// Takes a chart XML: its styles element becomes StyleXML, and the cells reload from it unless
    /// it is exactly the text loaded last. Blank text stands for "<chart></chart>" and is replaced
    /// by it in `sXML`. "True" when the cells hold the document's data, "<chart></chart>" when it
    /// cannot be loaded (the cells then stay as they were).
    virtual QString SetXML(QString& sXML) = 0;
    /// SetXML for a chart the caller has parsed: `doc` is `sXML` parsed (null when it does not
    /// parse), so nothing is parsed again; `rule` decides whether the cells reload. The hand-back of
    /// a chart update reloads only when the data differ, so a change of chart attributes keeps
    /// unapplied edits.
    virtual QString setParsedXml(QString& sXML, const XmlDoc* doc, Reload rule) = 0;
    /// Calls its argument with the caller's tree on a thread of its own while events run, the tree
    /// kept as it is meanwhile.
    using TreeReader = std::function<void(const std::function<void(const XmlDoc& tree)>& read)>;
    /// Until it is set again: what setParsedXml reads of the whole tree beyond the cells (the data's
    /// key) it reads through `readAside`, for a tree the caller shares with others; none: here.
    virtual void setTreeReader(TreeReader readAside) { Q_UNUSED(readAside); }
    /// While held (holds nest), a write of one cell's content that reaches the grid in a pump of the
    /// command that holds (its text, attribute text, fill colour, vertical line and its text) is made
    /// and kept, and made again, in the order it came, when the last hold ends: an opening or a change
    /// of chart group replaces the cells meanwhile, and the edit would be lost with the cells it was
    /// made in. A write of the store's shape or of many cells at once (rows and columns inserted,
    /// removed or appended, a paste, an import, a sort, a reset) is refused instead, and `refused`
    /// runs (the first hold's is kept): made again in cells loaded anew, it could land anywhere.
    virtual void holdCellEdits(bool hold, std::function<void()> refused = {}) {
        Q_UNUSED(hold);
        Q_UNUSED(refused);
    }
    /// While set, every write of the cells that a pump would make (whatever holdCellEdits covers) is
    /// refused: the cells keep what they hold and `refused` runs (the caller says why). For a command
    /// that can take no more edits; an empty function lets the cells take edits again. A write that
    /// changes nothing is no edit, and goes on.
    virtual void refuseCellEdits(std::function<void()> refused) { Q_UNUSED(refused); }
    /// The chart has taken the data the cells have just built: the cells hold them and are not
    /// reloaded for them. What was loaded last is forgotten, so the next chart handed in reloads.
    virtual void dataTakenFromCells() = 0;
    /// Empties the grid at its current size: every cell initial, the selection at row 0, column 0,
    /// the chart attributes emptied (the same shared dictionary), StyleXML "", the busy, data-changed
    /// and update flags cleared. The last loaded text stays.
    virtual void ResetGrid() = 0;

    // ---- The cell store ------------------------------------------------------------------------

    /// The last row and column index. A write of 1 or more rebuilds the whole store with initial
    /// cells (texts, attributes and vertical lines are lost); a write below 1 changes nothing.
    int Rows() const override = 0;
    void setRows(int rows) override = 0;
    int Cols() const override = 0;
    void setCols(int cols) override = 0;
    /// A cell's text.
    QString Data(int row, int col) const override = 0;
    void setData(int row, int col, const QString& text) override = 0;
    /// A cell's attribute text: name=value lines, each ended by CR LF. The grid only stores it.
    QString SetAttributeAt(int row, int col) const override = 0;
    void setSetAttributeAt(int row, int col, const QString& text) override = 0;
    /// A vertical line follows the category of this row. Setting it marks the line between this
    /// row and the next (the previous one for the last row); clearing it leaves those marks.
    bool VLineExistsAt(int row, int col) const override = 0;
    void setVLineExistsAt(int row, int col, bool bExists) override = 0;
    /// A cell's fill colour (0x00BBGGRR). Outside the store: 0 for a negative index, else the
    /// fill colour the last repaint left on the drawing surface.
    virtual int32_t CellColor(int row, int col) const = 0;
    void setCellColor(int row, int col, int32_t color) override = 0;
    /// The attribute text of the vertical line after this row's category; a text that is not all
    /// blanks also sets VLineExistsAt (nothing here ever clears it).
    QString VLineSettingsAt(int row, int col) const override = 0;
    void setVLineSettingsAt(int row, int col, const QString& text) override = 0;
    /// The selected cell; a write stores the value unchecked.
    virtual int SelectedRow() const = 0;
    virtual void setSelectedRow(int row) = 0;
    virtual int SelectedCol() const = 0;
    virtual void setSelectedCol(int col) = 0;
    /// Appends one row, or one column, with initial cells; every other cell keeps its content.
    virtual void AddRow() = 0;
    virtual void AddCol() = 0;

    // ---- The public variables ------------------------------------------------------------------

    /// Set when an item property window was confirmed; nothing reads it.
    virtual bool bGridIsDirty() const = 0;
    virtual void setBGridIsDirty(bool dirty) = 0;
    /// Set while a long operation on the cells runs; clearing it asks the operation to stop. No
    /// repaint happens while it is set.
    virtual bool bGridIsBusy() const = 0;
    virtual void setBGridIsBusy(bool busy) = 0;
    /// Nothing sets it; the mouse handling reads it.
    virtual bool bNumberCheck() const = 0;
    virtual void setBNumberCheck(bool check) = 0;
    /// The chart element's attributes, shared with the session's own dictionary; null until the
    /// first use, and set to null before a rebuild so that the build starts from a new one.
    vb::AttributeDictionaryPtr dChartTagAttributes() const override = 0;
    void setDChartTagAttributes(vb::AttributeDictionaryPtr attributes) override = 0;
    /// Set by row and column insertions and by an import; nothing reads it.
    virtual bool bDataChanged() const = 0;
    virtual void setBDataChanged(bool changed) = 0;
    /// The chart type, group and (lower-case) name the cells are laid out for.
    int qvChartType() const override = 0;
    virtual void setQvChartType(int type) = 0;
    int qvChartGroup() const override = 0;
    virtual void setQvChartGroup(int group) = 0;
    virtual QString qvChartName() const = 0;
    virtual void setQvChartName(const QString& name) = 0;
    /// The chart's styles element as text, held apart from the cells; "" when there is none.
    virtual QString StyleXML() const = 0;
    virtual void setStyleXML(const QString& styles) = 0;
    /// Set when an item's attributes changed in the grid and the chart has not taken them yet.
    virtual bool bNeedToUpdateChart() const = 0;
    virtual void setBNeedToUpdateChart(bool pending) = 0;
    /// Set when an item property window was confirmed; the wizard's Apply reads and clears it.
    virtual bool bAttributeValueAltered() const = 0;
    virtual void setBAttributeValueAltered(bool altered) = 0;
};

/// IGridModel::holdCellEdits for a scope: the cell edits made in its pumps are written again at its
/// end; `refused` tells a write it cannot hold.
class CellEditHold {
public:
    CellEditHold(IGridModel& grid, std::function<void()> refused) : m_grid(grid) {
        m_grid.holdCellEdits(true, std::move(refused));
    }
    ~CellEditHold() { m_grid.holdCellEdits(false); }
    CellEditHold(const CellEditHold&) = delete;
    CellEditHold& operator=(const CellEditHold&) = delete;

private:
    IGridModel& m_grid;
};
