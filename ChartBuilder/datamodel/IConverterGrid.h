#pragma once
// The data grid as the chart-data converter reads and fills it: the cell store's public members
// that carry chart data, addressed row first and column second. The grid's cell model implements
// it; the converter keeps a reference for one call and touches the cells only through it.
//
// Store layout: row 0 holds the series names (columns 2..Cols) with the data sets' attribute
// text; column 1 holds the category labels (rows 1..Rows) with the categories' attribute text and
// the vertical line that follows each category; the other cells hold the values with the data
// points' attribute text. Rows and Cols are last indexes, at least 1.

#include "platform/vb/OrderedDict.h"

#include "CellLoad.h"

#include <QString>
#include <cstdint>

class IConverterGrid {
public:
    virtual ~IConverterGrid() = default;

    /// The index of the last row and column.
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    /// Writing either rebuilds the whole store with initial cells; a value below 1 changes nothing.
    virtual void setRows(int rows) = 0;
    virtual void setCols(int cols) = 0;

    /// A cell's text; "" outside the store. Writes outside the store change nothing.
    virtual QString Data(int row, int col) const = 0;
    virtual void setData(int row, int col, const QString& new_value) = 0;
    /// A cell's attribute text (lines of name=value, each ended by CR LF); "" outside the store.
    virtual QString SetAttributeAt(int row, int col) const = 0;
    virtual void setSetAttributeAt(int row, int col, const QString& new_value) = 0;
    /// Whether a vertical line follows the category of this row; false outside the store.
    virtual bool VLineExistsAt(int row, int col) const = 0;
    virtual void setVLineExistsAt(int row, int col, bool bExists) = 0;
    /// The vertical line's attribute text; writing a text that is not blank also marks the line.
    virtual QString VLineSettingsAt(int row, int col) const = 0;
    virtual void setVLineSettingsAt(int row, int col, const QString& new_value) = 0;
    /// A cell's fill colour (0x00BBGGRR).
    virtual void setCellColor(int row, int col, int32_t new_value) = 0;
    /// Rebuilds the store as `load` says (see CellLoad.h). This one writes Rows, Cols and then
    /// every cell the load sets through the members above; a grid may build its store at once.
    virtual void loadCells(CellLoad&& load);

    /// The chart element's attributes; may be null until first used.
    virtual vb::AttributeDictionaryPtr dChartTagAttributes() const = 0;
    virtual void setDChartTagAttributes(vb::AttributeDictionaryPtr attributes) = 0;
    /// The chart type and grid group the cells are laid out for (group 1: single series).
    virtual int qvChartType() const = 0;
    virtual int qvChartGroup() const = 0;
    /// The grid's undo entry points; the argument is always false. The grid keeps no history.
    virtual void SaveUndoData(bool bSaveRedoData) = 0;
    virtual void SaveRedoData(bool bSaveUndoData) = 0;
};
