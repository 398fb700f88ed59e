/*
 * Gives the converter a grid whose content can be set, read back and compared directly. Row 0 and
 * column 0 exist beside the counted rows and columns, so positions run from 0 up to and including
 * Rows and Cols. The size has to be set before the cells, since a change of size empties them.
 * Chart attributes, type and group lie outside the cells and outlast that. A plain copy shares the
 * chart attributes with its source; separateCopy does not.
 */
#pragma once
// A plain cell store behind the converter's grid interface, for the converter's tests and its
// benchmark: cells in one array, a rebuild on every write of Rows or Cols, writes outside the store
// ignored, a non-blank vertical-line text marks the line.

#include "datamodel/IConverterGrid.h"

#include <QString>
#include <memory>
#include <vector>

class MemoryGrid final : public IConverterGrid {
public:
    struct Cell {
        QString data;
        QString attributes;
        QString vlineSettings;
        bool vlineExists = false;
        int32_t color = 0xFFFFFF;
        // Lets a test compare two whole grids through cells() in one step.
        bool operator==(const Cell&) const = default;
    };

    MemoryGrid() { rebuild(); }

    int Rows() const override { return m_rows; }
    int Cols() const override { return m_cols; }
    // A count below 1 is ignored, so the store never shrinks under two by two. Setting the present
    // count again still empties the cells.
    void setRows(int rows) override {
        if (rows < 1)
            return;
        m_rows = rows;
        rebuild();
    }
    void setCols(int cols) override {
        if (cols < 1)
            return;
        m_cols = cols;
        rebuild();
    }

    QString Data(int row, int col) const override { return inside(row, col) ? cell(row, col).data : QString(); }
    void setData(int row, int col, const QString& value) override {
        if (inside(row, col))
            cell(row, col).data = value;
    }
    QString SetAttributeAt(int row, int col) const override {
        return inside(row, col) ? cell(row, col).attributes : QString();
    }
    void setSetAttributeAt(int row, int col, const QString& value) override {
        if (inside(row, col))
            cell(row, col).attributes = value;
    }
    bool VLineExistsAt(int row, int col) const override { return inside(row, col) && cell(row, col).vlineExists; }
    void setVLineExistsAt(int row, int col, bool exists) override {
        if (inside(row, col))
            cell(row, col).vlineExists = exists;
    }
    QString VLineSettingsAt(int row, int col) const override {
        return inside(row, col) ? cell(row, col).vlineSettings : QString();
    }
    void setVLineSettingsAt(int row, int col, const QString& value) override {
        if (!inside(row, col))
            return;
        cell(row, col).vlineSettings = value;
        // Text can only switch the line on. Blank text leaves the flag as it was, and clearing it
        // takes setVLineExistsAt.
        if (!value.trimmed().isEmpty())
            cell(row, col).vlineExists = true;
    }
    void setCellColor(int row, int col, int32_t value) override {
        if (inside(row, col))
            cell(row, col).color = value;
    }
    // Gives 0 outside the grid, which differs from the 0xFFFFFF of an untouched cell.
    int32_t CellColor(int row, int col) const { return inside(row, col) ? cell(row, col).color : 0; }

    // Hands out the shared dictionary itself, so a change made through the pointer changes this
    // grid.
    vb::AttributeDictionaryPtr dChartTagAttributes() const override { return m_attributes; }
    void setDChartTagAttributes(vb::AttributeDictionaryPtr attributes) override { m_attributes = std::move(attributes); }
    int qvChartType() const override { return m_type; }
    int qvChartGroup() const override { return m_group; }
    // Notes the flag of each call in order, so a test can check how often and how undo was asked
    // for.
    void SaveUndoData(bool bSaveRedoData) override { undoCalls.push_back(bSaveRedoData); }
    void SaveRedoData(bool bSaveUndoData) override { redoCalls.push_back(bSaveUndoData); }
    std::vector<bool> undoCalls;
    std::vector<bool> redoCalls;
    void setChartTypeAndGroup(int type, int group) {
        m_type = type;
        m_group = group;
    }

    /// Fills the grid from rows of texts, row 0 first; the shape follows the table.
    void fill(const std::vector<std::vector<QString>>& table) {
        // Row 0 is not counted, so a table of four rows gives Rows 3. The table needs at least two
        // rows and two columns: with one, the setter ignores the 0 and the old size remains.
        setRows(int(table.size()) - 1);
        setCols(int(table.front().size()) - 1);
        for (size_t r = 0; r < table.size(); ++r)
            for (size_t c = 0; c < table[r].size(); ++c)
                setData(int(r), int(c), table[r][c]);
    }

    const std::vector<Cell>& cells() const { return m_cells; }

    /// A copy with a copy of the chart attributes, which a build may change.
    MemoryGrid separateCopy() const {
        MemoryGrid copy = *this;
        // The copy above still points to the same dictionary. Without this step a build on the
        // copy would change the source's attributes as well.
        if (m_attributes)
            copy.m_attributes = std::make_shared<vb::AttributeDictionary>(*m_attributes);
        return copy;
    }

private:
    bool inside(int row, int col) const { return row >= 0 && row <= m_rows && col >= 0 && col <= m_cols; }
    // Cells lie row by row, each row m_cols + 1 wide. With Cols 3, row 2 and column 1 give 2 * 4 +
    // 1 = 9. There is no range check here, so callers ask inside first.
    Cell& cell(int row, int col) { return m_cells[size_t(row) * size_t(m_cols + 1) + size_t(col)]; }
    const Cell& cell(int row, int col) const { return m_cells[size_t(row) * size_t(m_cols + 1) + size_t(col)]; }
    void rebuild() { m_cells.assign(size_t(m_rows + 1) * size_t(m_cols + 1), Cell()); }

    int m_rows = 1;
    int m_cols = 1;
    std::vector<Cell> m_cells;
    vb::AttributeDictionaryPtr m_attributes;
    int m_type = 11;
    int m_group = 2;
};
