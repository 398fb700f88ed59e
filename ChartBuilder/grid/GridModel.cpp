#include "GridModel.h"

#include "common/CellAttributeText.h"

#include "platform/vb/Error.h"
#include "platform/vb/EventPump.h"
#include "platform/vb/Stretches.h"
#include "platform/vb/Text.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <utility>

namespace {

// How many rows ahead of the one it moves a sort's move requests a row, so that misses overlap.
constexpr std::size_t kAhead = 16;

// Marks a vertical line after category row `row` in column `col` of a store of `rows` rows: on
// the last row it is drawn between that row and the one above. `cellAt` gives a cell of the store.
template <typename CellAt> void markVLine(CellAt&& cellAt, int row, int col, int rows) {
    const int upper = row == rows ? row - 1 : row;
    GridCell& above = cellAt(upper, col);
    above.VLineAfter = true;
    above.VLineBefore = false;
    GridCell& below = cellAt(upper + 1, col);
    below.VLineBefore = true;
    below.VLineAfter = false;
}

// A vertical line's text; a text that is not blank also marks the line.
void setVLineText(GridCell& cell, const QString& text) {
    cell.VLineSettings = text;
    if (!vb::Trim(text).isEmpty())
        cell.VLineExists = true;
}

constexpr int16_t kInitialWidth = 70;
constexpr int16_t kInitialHeight = 20;
constexpr int32_t kSmallestFieldSize = 5;

// The wizard's data screen: the values its grid instance was designed with.
constexpr int32_t kWizardBackColorSelected = 0xFFFF80;
constexpr int32_t kWizardBackColorContainer = 0xBBCACD;
constexpr int32_t kWizardRowFixedData = 1;

} // namespace

GridModel::GridModel(QObject* parent) : QObject(parent) {
    InitGrid();
    DrawGrid();
}

GridModel::~GridModel() = default;

void GridModel::applyWizardSettings() {
    m_backColorSelected = kWizardBackColorSelected;
    m_backColorContainer = kWizardBackColorContainer;
    m_rowFixedData = kWizardRowFixedData;
    m_font = GridFont();
    // Settings read into a grid rebuild its store, so the cells take the font.
    InitGrid();
    DrawGrid();
}

// ---------------------------------------------------------------------------------------------
// The store

void GridModel::InitGrid() {
    // Fresh cells (empty texts, flags false, numbers 0) first, then their initial values: what
    // other handlers see if they run while the cells are initialised.
    m_cells.assign(std::size_t(m_rows + 1) * std::size_t(m_cols + 1), GridCell());
    headersInitial();
    InitCells(0);
}

void GridModel::InitCells(int firstRow) {
    for (int row = firstRow; row <= m_rows; ++row) {
        // Pending input runs between rows, time-sliced; a handler may have reshaped the store.
        vb::EventPump::doEvents();
        if (row > m_rows)
            break;
        for (int col = 0; col <= m_cols; ++col)
            initCell(at(row, col), col);
    }
}

void GridModel::initCell(GridCell& cell, int col) const {
    cell.Data.clear();
    cell.Align = col == 0 ? 2 : 0;
    cell.FontBold = m_font.Bold;
    cell.FontItalic = m_font.Italic;
    if (m_font.Name != m_initFontName) {
        m_initFontName = m_font.Name;
        m_initFontNameIndex = fontNameIndex(m_font.Name);
    }
    cell.FontName = m_initFontNameIndex;
    cell.FontUnderline = m_font.Underline;
    cell.Height = kInitialHeight;
    cell.Width = kInitialWidth;
    cell.CellColor = m_backColor;
}

uint32_t GridModel::fontNameIndex(const QString& name) const {
    if (name.isEmpty())
        return 0;
    if (const auto it = m_fontNameIndex.constFind(name); it != m_fontNameIndex.cend())
        return *it;
    const auto index = uint32_t(m_fontNames.size());
    m_fontNames.push_back(name);
    m_fontNameIndex.insert(name, index);
    return index;
}

void GridModel::setRows(int rows) {
    if (rows < 1 || !blockWriteAdmitted())
        return;
    m_rows = rows;
    InitGrid();
    DrawGrid();
    emit propertyChanged(QStringLiteral("Rows"));
}

void GridModel::setCols(int cols) {
    if (cols < 1 || !blockWriteAdmitted())
        return;
    m_cols = cols;
    InitGrid();
    DrawGrid();
    emit propertyChanged(QStringLiteral("Cols"));
}

QString GridModel::Data(int row, int col) const {
    return inStore(row, col) ? at(row, col).Data : QString();
}

// ---------------------------------------------------------------------------------------------
// The gate of the store's writes

void GridModel::holdCellEdits(bool hold, std::function<void()> refused) {
    if (hold) {
        if (m_editHolds++ == 0)
            m_holdRefused = std::move(refused);
        return;
    }
    if (m_editHolds == 0 || --m_editHolds > 0)
        return;
    m_holdRefused = {};
    // Made as if made now, so that whoever watches the cells sees edits the chart has not taken.
    for (const std::function<void()>& again : std::exchange(m_heldEdits, {}))
        again();
}

void GridModel::refuseCellEdits(std::function<void()> refused) {
    m_refuseEdits = std::move(refused);
}

GridModel::Admission GridModel::admission(bool changes, bool holdable) {
    // A write that changes nothing is no edit (the grid's repaint names its corner cells again).
    if (!changes || !vb::EventPump::pumping())
        return Admission::Go;
    if (m_refuseEdits) {
        m_refuseEdits();
        return Admission::Refused;
    }
    if (m_editHolds > 0) {
        if (holdable)
            return Admission::GoAndHold;
        if (m_holdRefused)
            m_holdRefused();
        return Admission::Refused;
    }
    // One cell's write in a pump is an edit the command meets as it ends; a write of the shape or of
    // many cells is a command of its own, which never starts inside one that pumps.
    if (holdable || !vb::EventPump::pumpingInBusy())
        return Admission::Go;
    if (m_busyRefused)
        m_busyRefused();
    return Admission::Refused;
}

template <typename Again> bool GridModel::admitted(bool changes, Again&& again) {
    const Admission answer = admission(changes, true);
    if (answer == Admission::GoAndHold)
        m_heldEdits.emplace_back(std::forward<Again>(again));
    return answer != Admission::Refused;
}

bool GridModel::admitted(bool changes) {
    return admission(changes, false) != Admission::Refused;
}

// ---------------------------------------------------------------------------------------------
// One cell's content

void GridModel::setData(int row, int col, const QString& text) {
    if (!inStore(row, col) || !admitted(at(row, col).Data != text, [this, row, col, text] { setData(row, col, text); }))
        return;
    written(row, col).Data = text;
    DrawGrid();
    emit propertyChanged(QStringLiteral("Data"));
}

QString GridModel::SetAttributeAt(int row, int col) const {
    return inStore(row, col) ? at(row, col).Attributes.get() : QString();
}

void GridModel::setSetAttributeAt(int row, int col, const QString& text) {
    if (!inStore(row, col) ||
        !admitted(at(row, col).Attributes.get() != text, [this, row, col, text] { setSetAttributeAt(row, col, text); }))
        return;
    written(row, col).Attributes = text;
    emit propertyChanged(QStringLiteral("Data"));
}

bool GridModel::VLineExistsAt(int row, int col) const {
    return inStore(row, col) && at(row, col).VLineExists;
}

bool GridModel::vlineMarked(int row, int col) const {
    const int upper = row == m_rows ? row - 1 : row;
    const GridCell& above = at(upper, col);
    const GridCell& below = at(upper + 1, col);
    return above.VLineAfter && !above.VLineBefore && below.VLineBefore && !below.VLineAfter;
}

void GridModel::setVLineExistsAt(int row, int col, bool bExists) {
    if (!inStore(row, col))
        return;
    const bool changes = at(row, col).VLineExists != bExists || (bExists && !vlineMarked(row, col));
    if (!admitted(changes, [this, row, col, bExists] { setVLineExistsAt(row, col, bExists); }))
        return;
    written(row, col).VLineExists = bExists;
    if (!bExists)
        return;
    markVLine([this](int r, int c) -> GridCell& { return written(r, c); }, row, col, m_rows);
}

void GridModel::setVLineBeforeAt(int row, int col, bool before) {
    if (inStore(row, col) &&
        admitted(at(row, col).VLineBefore != before, [this, row, col, before] { setVLineBeforeAt(row, col, before); }))
        written(row, col).VLineBefore = before;
}

void GridModel::setVLineAfterAt(int row, int col, bool after) {
    if (inStore(row, col) &&
        admitted(at(row, col).VLineAfter != after, [this, row, col, after] { setVLineAfterAt(row, col, after); }))
        written(row, col).VLineAfter = after;
}

int32_t GridModel::CellColor(int row, int col) const {
    if (row < 0 || col < 0)
        return 0;
    return inStore(row, col) ? at(row, col).CellColor : m_surfaceFillColor;
}

void GridModel::setCellColor(int row, int col, int32_t color) {
    if (!inStore(row, col) ||
        !admitted(at(row, col).CellColor != color, [this, row, col, color] { setCellColor(row, col, color); }))
        return;
    written(row, col).CellColor = color;
    emit propertyChanged(QStringLiteral("Data"));
}

QString GridModel::VLineSettingsAt(int row, int col) const {
    return inStore(row, col) ? at(row, col).VLineSettings.get() : QString();
}

void GridModel::setVLineSettingsAt(int row, int col, const QString& text) {
    if (!inStore(row, col))
        return;
    const GridCell& cell = at(row, col);
    const bool changes = cell.VLineSettings.get() != text || (!cell.VLineExists && !vb::Trim(text).isEmpty());
    if (!admitted(changes, [this, row, col, text] { setVLineSettingsAt(row, col, text); }))
        return;
    setVLineText(written(row, col), text);
    emit propertyChanged(QStringLiteral("Data"));
}

GridCellStore GridModel::newStore(int rows, int cols, GridCell& rowHeader, GridCell& initial) const {
    initCell(rowHeader, 0);
    initCell(initial, 1);
    GridCellStore cells;
    cells.reserve(std::size_t(rows + 1) * std::size_t(cols + 1));
    return cells;
}

void GridModel::loadCells(CellLoad&& load) {
    SharedTextArena& texts = load.texts;
    texts.seal();
    const int rows = load.rows();
    const int cols = load.cols();
    if (rows < 1 || cols < 1)
        return;
    // Every cell is made once, from one of two initial cells, with its texts from the load; the
    // store is swapped in whole, so a handler run in between sees the old one intact.
    GridCell rowHeader;
    GridCell initial;
    GridCellStore cells = newStore(rows, cols, rowHeader, initial);
    cells.push_back(rowHeader);
    cells.emplace_back(initial, QStringLiteral("Data Label"));
    for (int j = 2; j <= cols; ++j) {
        const CellLoad::Series& series = load.series[std::size_t(j - 2)];
        GridCell& cell = cells.emplace_back(initial, texts.text(series.name));
        cell.Attributes = texts.text(series.attributes);
        if (series.hasColor)
            cell.CellColor = series.color;
    }
    std::size_t made = 0;
    const std::size_t stride = std::size_t(rows);
    for (int r = 1; r <= rows; ++r) {
        const CellLoad::Category& category = load.categories[std::size_t(r - 1)];
        cells.push_back(rowHeader);
        cells.emplace_back(initial, texts.text(category.label)).Attributes = texts.text(category.attributes);
        const CellLoad::Slice* value = load.values.data() + (r - 1);
        for (int j = 2; j <= cols; ++j, value += stride)
            cells.emplace_back(initial, texts.text(*value));
        // Pending input runs by time slice; the clock is read every few thousand cells.
        made += std::size_t(cols);
        if (made >= 4096) {
            made = 0;
            vb::EventPump::doEvents();
        }
    }
    const std::size_t width = std::size_t(cols + 1);
    const auto cellAt = [&](int row, int col) -> GridCell& {
        return cells[std::size_t(row) * width + std::size_t(col)];
    };
    for (const CellLoad::PointExtras& extras : load.extras) {
        GridCell& cell = cellAt(extras.row, extras.col);
        if (extras.hasColor)
            cell.CellColor = extras.color;
        if (!extras.attributes.isEmpty())
            cell.Attributes = texts.text(extras.attributes);
    }
    // The vertical lines as setVLineExistsAt and setVLineSettingsAt leave them, row after row:
    // a line's marks reach the row below (above, on the last row).
    for (int r = 1; r <= rows; ++r) {
        const CellLoad::Category& category = load.categories[std::size_t(r - 1)];
        if (category.vline) {
            cellAt(r, 1).VLineExists = true;
            markVLine(cellAt, r, 1, rows);
        }
        if (!category.vlineSettings.isEmpty())
            setVLineText(cellAt(r, 1), texts.text(category.vlineSettings));
    }
    GridCellStore replaced = std::exchange(m_cells, std::move(cells));
    m_rows = rows;
    m_cols = cols;
    headersInitial();
    DrawGrid();
    emit propertyChanged(QStringLiteral("Rows"));
    emit propertyChanged(QStringLiteral("Cols"));
    emit propertyChanged(QStringLiteral("Data"));
    // The cells replaced, and what the load held beside the texts the cells now share, are let go
    // aside when many, the events running: millions of cells take a good part of a second to free
    // and give back.
    if (replaced.size() >= kFreeAsideFrom || load.values.size() >= kFreeAsideFrom) {
        const vb::EventPump::Busy busy;
        vb::EventPump::runAside([&replaced, &load] {
            GridCellStore().swap(replaced);
            const CellLoad spent = std::move(load);
        });
    }
}

void GridModel::setSelectedRow(int row) {
    m_selectedRow = row;
    DrawGrid();
    emit propertyChanged(QStringLiteral("SelectedRow"));
}

void GridModel::setSelectedCol(int col) {
    m_selectedCol = col;
    DrawGrid();
    emit propertyChanged(QStringLiteral("SelectedCol"));
}

void GridModel::AddRow() {
    if (!blockWriteAdmitted())
        return;
    ++m_rows;
    // Rows are contiguous in the store, so a new last row is appended and no cell moves.
    m_cells.resize(std::size_t(m_rows + 1) * std::size_t(m_cols + 1));
    InitCells(m_rows);
    DrawGrid();
    vb::EventPump::doEvents();
}

void GridModel::AddCol() {
    if (!blockWriteAdmitted())
        return;
    const int oldCols = m_cols;
    GridCellStore grown(std::size_t(m_rows + 1) * std::size_t(oldCols + 2));
    auto source = m_cells.begin();
    auto target = grown.begin();
    for (int row = 0; row <= m_rows; ++row) {
        target = std::move(source, source + oldCols + 1, target);
        source += oldCols + 1;
        initCell(*target, oldCols + 1);
        ++target;
    }
    m_cells = std::move(grown);
    m_cols = oldCols + 1;
    DrawGrid();
    vb::EventPump::doEvents();
}

void GridModel::ResetGrid() {
    if (!blockWriteAdmitted())
        return;
    m_selectedRow = 0;
    m_selectedCol = 0;
    emit gridReset();
    m_gridIsBusy = false;
    // Emptied in place: the dictionary may be the session's own chart element.
    if (m_chartTagAttributes)
        m_chartTagAttributes->clear();
    else
        m_chartTagAttributes = vb::makeAttributeDictionary();
    m_dataChanged = false;
    m_styleXml.clear();
    m_needToUpdateChart = false;
    InitGrid();
    DrawGrid();
}

// ---------------------------------------------------------------------------------------------
// Repaints

void GridModel::DrawGrid() {
    if (m_gridIsBusy)
        return;
    // What every repaint writes into the store, so these two cells read so whatever was stored.
    at(0, 0).Data = QStringLiteral("Count");
    at(0, 1).Data = QStringLiteral("Data Labels");
    // The header row is drawn last, with its own fill colour, which the surface keeps.
    m_surfaceFillColor = m_backColorFixed;
    if (m_repaintPosted)
        return;
    m_repaintPosted = true;
    QMetaObject::invokeMethod(this, &GridModel::emitRepaint, Qt::QueuedConnection);
}

void GridModel::emitRepaint() {
    m_repaintPosted = false;
    emit repaintRequested();
}

// ---------------------------------------------------------------------------------------------
// Appearance

void GridModel::setColor(int32_t& field, int32_t color, const QString& name) {
    field = color;
    fieldWritten(name);
}

void GridModel::setRowFixedData(int32_t value) {
    setColor(m_rowFixedData, value, QStringLiteral("RowFixedData"));
}

void GridModel::setBackColor(int32_t color) {
    setColor(m_backColor, color, QStringLiteral("BackColor"));
}

void GridModel::setBackColorFixed(int32_t color) {
    setColor(m_backColorFixed, color, QStringLiteral("BackColorFixed"));
}

void GridModel::setBackColorSelected(int32_t color) {
    setColor(m_backColorSelected, color, QStringLiteral("BackColorSelected"));
}

void GridModel::setBackColorContainer(int32_t color) {
    setColor(m_backColorContainer, color, QStringLiteral("BackColorContainer"));
}

void GridModel::setForeColor(int32_t color) {
    setColor(m_foreColor, color, QStringLiteral("ForeColor"));
}

void GridModel::setForeColorFixed(int32_t color) {
    setColor(m_foreColorFixed, color, QStringLiteral("ForeColorFixed"));
}

void GridModel::setForeColorSelected(int32_t color) {
    setColor(m_foreColorSelected, color, QStringLiteral("ForeColorSelected"));
}

void GridModel::setGridColor(int32_t color) {
    setColor(m_gridColor, color, QStringLiteral("GridColor"));
}

void GridModel::setGridColorFixed(int32_t color) {
    setColor(m_gridColorFixed, color, QStringLiteral("GridColorFixed"));
}

void GridModel::setEditable(bool on) {
    m_editable = on;
    emit propertyChanged(QStringLiteral("Editable"));
}

void GridModel::setAutoAddNextRow(bool on) {
    m_autoAddNextRow = on;
    emit propertyChanged(QStringLiteral("AutoAddNextRow"));
}

void GridModel::setSizable(bool on) {
    m_sizable = on;
    emit propertyChanged(QStringLiteral("Sizable"));
}

void GridModel::setFont(const GridFont& font) {
    m_font.Bold = font.Bold;
    m_font.Italic = font.Italic;
    m_font.Name = font.Name;
    m_font.Size = font.Size;
    emit propertyChanged(QStringLiteral("Font"));
}

// ---------------------------------------------------------------------------------------------
// Cell formats

GridCell& GridModel::fieldCell(int32_t mRow, int32_t mCol) {
    if (!inStore(mRow, mCol))
        throw vb::Error(vb::ErrorNumber::InvalidPropertyValue);
    return written(mRow, mCol);
}

const GridCell& GridModel::fieldCell(int32_t mRow, int32_t mCol) const {
    if (!inStore(mRow, mCol))
        throw vb::Error(vb::ErrorNumber::InvalidPropertyValue);
    return at(mRow, mCol);
}

void GridModel::fieldWritten(const QString& name) {
    DrawGrid();
    emit propertyChanged(name);
}

void GridModel::setFieldSize(int16_t& field, int32_t size, const QString& name) {
    if (size < kSmallestFieldSize)
        throw vb::Error(vb::ErrorNumber::InvalidPropertyValue);
    if (size > std::numeric_limits<int16_t>::max())
        return;
    field = int16_t(size);
    fieldWritten(name);
}

int32_t GridModel::FldAlign(int32_t mRow, int32_t mCol) const {
    return fieldCell(mRow, mCol).Align;
}

void GridModel::setFldAlign(int32_t mRow, int32_t mCol, int32_t nV) {
    GridCell& cell = fieldCell(mRow, mCol);
    if (nV < 0 || nV > std::numeric_limits<uint8_t>::max())
        return;
    cell.Align = uint8_t(nV);
    fieldWritten(QStringLiteral("FldAlign"));
}

bool GridModel::FldFontBold(int32_t mRow, int32_t mCol) const {
    return fieldCell(mRow, mCol).FontBold;
}

void GridModel::setFldFontBold(int32_t mRow, int32_t mCol, bool nV) {
    fieldCell(mRow, mCol).FontBold = nV;
    fieldWritten(QStringLiteral("FldFontBold"));
}

void GridModel::clearFontBold(int32_t firstRow, int32_t lastRow, int32_t firstCol, int32_t lastCol) {
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, int32_t(m_rows));
    firstCol = std::max(firstCol, 0);
    lastCol = std::min(lastCol, int32_t(m_cols));
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        for (int32_t col = firstCol; col <= lastCol; ++col) {
            // Only a bold cell changes: clearing the row headers' marks leaves the others as they were.
            if (at(row, col).FontBold)
                written(row, col).FontBold = false;
        }
    }
    fieldWritten(QStringLiteral("FldFontBold"));
}

bool GridModel::FldFontItalic(int32_t mRow, int32_t mCol) const {
    return fieldCell(mRow, mCol).FontItalic;
}

void GridModel::setFldFontItalic(int32_t mRow, int32_t mCol, bool nV) {
    fieldCell(mRow, mCol).FontItalic = nV;
    fieldWritten(QStringLiteral("FldFontItalic"));
}

bool GridModel::FldFontUnderline(int32_t mRow, int32_t mCol) const {
    return fieldCell(mRow, mCol).FontUnderline;
}

void GridModel::setFldFontUnderline(int32_t mRow, int32_t mCol, bool nV) {
    fieldCell(mRow, mCol).FontUnderline = nV;
    fieldWritten(QStringLiteral("FldFontUnderline"));
}

QString GridModel::FldFontName(int32_t mRow, int32_t mCol) const {
    return m_fontNames[fieldCell(mRow, mCol).FontName];
}

void GridModel::setFldFontName(int32_t mRow, int32_t mCol, const QString& nV) {
    GridCell& cell = fieldCell(mRow, mCol);
    cell.FontName = fontNameIndex(nV);
    fieldWritten(QStringLiteral("FldFontName"));
}

int32_t GridModel::FldWidth(int32_t mRow, int32_t mCol) const {
    return fieldCell(mRow, mCol).Width;
}

void GridModel::setFldWidth(int32_t mRow, int32_t mCol, int32_t nV) {
    setFieldSize(fieldCell(mRow, mCol).Width, nV, QStringLiteral("FldWidth"));
}

int32_t GridModel::FldHeight(int32_t mRow, int32_t mCol) const {
    return fieldCell(mRow, mCol).Height;
}

void GridModel::setFldHeight(int32_t mRow, int32_t mCol, int32_t nV) {
    setFieldSize(fieldCell(mRow, mCol).Height, nV, QStringLiteral("FldHeight"));
}

// ---------------------------------------------------------------------------------------------
// Structure primitives

void GridModel::noteHeaderWritten(int row) {
    if (m_headersUnknown || std::find(m_changedHeaders.begin(), m_changedHeaders.end(), row) != m_changedHeaders.end())
        return;
    // Past a few rows the list would cost more than one pass over the column.
    constexpr std::size_t kMostListed = 256;
    if (m_changedHeaders.size() == kMostListed) {
        m_headersUnknown = true;
        m_changedHeaders.clear();
        return;
    }
    m_changedHeaders.push_back(row);
}

void GridModel::headersInitial() {
    m_changedHeaders.clear();
    m_headersUnknown = false;
}

void GridModel::resetRowHeaders() {
    const auto reset = [this](int row) {
        GridCell& cell = at(row, 0);
        cell = GridCell();
        initCell(cell, 0);
    };
    // Row 0 is the corner, which every repaint writes.
    reset(0);
    if (m_headersUnknown) {
        for (int row = 1; row <= m_rows; ++row)
            reset(row);
    } else {
        for (const int row : m_changedHeaders)
            if (row >= 1 && row <= m_rows)
                reset(row);
    }
    headersInitial();
}

void GridModel::openCells(std::size_t at, std::size_t count) {
    const std::size_t size = m_cells.size();
    // New cells at the end, then every cell from `at` on moved up as bytes in one go, which a cell
    // of texts survives (as QList moves its QStrings); the slots left behind become new cells.
    m_cells.resize(size + count);
    GridCell* const cells = m_cells.data();
    std::memmove(static_cast<void*>(cells + at + count), static_cast<const void*>(cells + at),
                 (size - at) * sizeof(GridCell));
    for (std::size_t i = at; i < at + count; ++i)
        new (cells + i) GridCell();
}

void GridModel::closeCells(std::size_t at, std::size_t count) {
    GridCell* const cells = m_cells.data();
    const std::size_t size = m_cells.size();
    std::destroy(cells + at, cells + at + count);
    std::memmove(static_cast<void*>(cells + at), static_cast<const void*>(cells + at + count),
                 (size - at - count) * sizeof(GridCell));
    // The last slots now repeat cells moved down: they become empty cells, which hold nothing.
    for (std::size_t i = size - count; i < size; ++i)
        new (cells + i) GridCell();
    m_cells.resize(size - count);
}

template <typename Map>
void GridModel::rebuild(int rows, int cols, Map source) {
    // Every cell is made once, moved from the old store or copied from an initial cell: a large
    // store is new memory, which a pass of empty cells before the real ones would walk twice.
    GridCell rowHeader;
    GridCell initial;
    GridCellStore cells = newStore(rows, cols, rowHeader, initial);
    std::size_t made = 0;
    for (int row = 0; row <= rows; ++row) {
        for (int col = 0; col <= cols; ++col) {
            const auto [oldRow, oldCol] = source(row, col);
            if (oldRow >= 0)
                cells.push_back(std::move(at(oldRow, oldCol)));
            else
                cells.push_back(col == 0 ? rowHeader : initial);
        }
        // Millions of new cells take a while in new memory: pending events run by time slice (the
        // grid keeps its old shape until the new store takes over).
        made += std::size_t(cols) + 1;
        if (made >= 4096) {
            made = 0;
            vb::EventPump::doEvents();
        }
    }
    m_cells = std::move(cells);
    m_rows = rows;
    m_cols = cols;
}

void GridModel::insertRows(int row, int count) {
    if (row < 1 || row > m_rows + 1 || count < 1 || !blockWriteAdmitted())
        return;
    const std::size_t width = std::size_t(m_cols + 1);
    // One shift of the rows below, however many rows come in.
    openCells(std::size_t(row) * width, std::size_t(count) * width);
    GridCell* const first = m_cells.data() + std::size_t(row) * width;
    for (int added = 0; added < count; ++added)
        for (int col = 0; col <= m_cols; ++col)
            initCell(first[std::size_t(added) * width + std::size_t(col)], col);
    m_rows += count;
    // The row headers written since the last structure command moved with their rows.
    for (int& changed : m_changedHeaders)
        if (changed >= row)
            changed += count;
    resetRowHeaders();
    DrawGrid();
    emit propertyChanged(QStringLiteral("Rows"));
}

void GridModel::insertCols(int col, int count) {
    if (col < 1 || col > m_cols + 1 || count < 1 || !blockWriteAdmitted())
        return;
    rebuild(m_rows, m_cols + count, [&](int row, int newCol) {
        if (newCol < col)
            return std::pair(row, newCol);
        if (newCol >= col + count)
            return std::pair(row, newCol - count);
        return std::pair(-1, -1);
    });
    resetRowHeaders();
    DrawGrid();
    emit propertyChanged(QStringLiteral("Cols"));
}

void GridModel::removeRow(int row) {
    if (row < 1 || row > m_rows || !blockWriteAdmitted())
        return;
    if (m_rows == 1) {
        // The store keeps one category row: it is emptied, not removed.
        for (int col = 0; col <= m_cols; ++col) {
            GridCell& cell = at(1, col);
            cell = GridCell();
            initCell(cell, col);
        }
    } else {
        const std::size_t width = std::size_t(m_cols + 1);
        closeCells(std::size_t(row) * width, width);
        --m_rows;
        for (int& changed : m_changedHeaders)
            if (changed > row)
                --changed;
    }
    resetRowHeaders();
    DrawGrid();
    emit propertyChanged(QStringLiteral("Rows"));
}

void GridModel::removeCol(int col) {
    if (col < 1 || col > m_cols || m_cols < 2 || !blockWriteAdmitted())
        return;
    rebuild(m_rows, m_cols - 1,
            [&](int row, int newCol) { return std::pair(row, newCol < col ? newCol : newCol + 1); });
    resetRowHeaders();
    DrawGrid();
    emit propertyChanged(QStringLiteral("Cols"));
}

bool GridModel::growTo(int rows, int cols) {
    const bool moreRows = rows > m_rows;
    const bool moreCols = cols > m_cols;
    if ((!moreRows && !moreCols) || !blockWriteAdmitted())
        return false;
    const int oldRows = m_rows;
    const int oldCols = m_cols;
    rebuild(std::max(rows, m_rows), std::max(cols, m_cols), [&](int row, int col) {
        return row <= oldRows && col <= oldCols ? std::pair(row, col) : std::pair(-1, -1);
    });
    // As the appending commands leave it.
    resetRowHeaders();
    DrawGrid();
    if (moreRows)
        emit propertyChanged(QStringLiteral("Rows"));
    if (moreCols)
        emit propertyChanged(QStringLiteral("Cols"));
    return true;
}

GridSort::TextColumn GridModel::columnTexts(int col) const {
    if (col < 1 || col > m_cols)
        return {};
    return {&at(1, col).Data, sizeof(GridCell) * std::size_t(m_cols + 1), std::size_t(m_rows)};
}

void GridModel::permuteRowTexts(const std::vector<int>& order) {
    if (order.size() != std::size_t(m_rows) || !blockWriteAdmitted())
        return;
    // In place, cycle by cycle: row `row` takes the texts of row order[row], the next row of its
    // cycle, and the first row's texts, held aside, go to the last. The rows come in the order of
    // the keys, so nearly every row read misses the caches: the cycles are written out first, and
    // the moves request the row a fixed distance further along, so that those misses overlap.
    const std::size_t n = order.size();
    std::vector<uint32_t> walk; // the rows of every cycle of two or more, one cycle after another
    std::vector<std::size_t> cycleEnds;
    walk.reserve(n);
    {
        std::vector<bool> placed(n, false);
        for (std::size_t start = 0; start < n; ++start) {
            if (placed[start] || std::size_t(order[start]) == start)
                continue;
            for (std::size_t row = start; !placed[row]; row = std::size_t(order[row])) {
                placed[row] = true;
                walk.push_back(uint32_t(row));
            }
            cycleEnds.push_back(walk.size());
        }
    }

    const std::size_t cols = std::size_t(m_cols);
    const std::size_t stride = cols + 1;
    GridCell* const cells = m_cells.data() + stride + 1; // row 1, column 1
    const auto rowTexts = [&](std::size_t row) { return cells + row * stride; };
    const auto requestRow = [&](std::size_t row) {
        const char* const first = reinterpret_cast<const char*>(rowTexts(row));
        const char* const last = reinterpret_cast<const char*>(rowTexts(row) + cols);
        for (const char* line = first; line < last; line += 64)
            __builtin_prefetch(line, 1);
    };
    // Every text moves exactly once, so its bytes are moved as they are: a QString survives that
    // (GridCell.h), and no reference count or text is touched.
    const auto moveRow = [cols](GridCell* to, const GridCell* from) {
        for (std::size_t col = 0; col < cols; ++col) {
            std::memcpy(static_cast<void*>(&to[col].Data), static_cast<const void*>(&from[col].Data), sizeof(QString));
            std::memcpy(static_cast<void*>(&to[col].Attributes), static_cast<const void*>(&from[col].Attributes),
                        sizeof(RareText));
        }
    };
    const auto cycleBegin = [&](std::size_t cycle) { return cycle == 0 ? std::size_t(0) : cycleEnds[cycle - 1]; };
    const auto cycleAt = [&](std::size_t position) {
        return std::size_t(std::upper_bound(cycleEnds.begin(), cycleEnds.end(), position) - cycleEnds.begin());
    };

    // Position k of the walk takes the texts of position k + 1, the last of a cycle those of its
    // first. A long walk is cut into stretches that move side by side, as the moves mostly wait for
    // memory. A stretch writes only its own rows; the texts it needs from another stretch's rows
    // (the row after its last position, and the first row of a cycle that began in an earlier
    // stretch and ends in it) are held before any stretch starts.
    const std::size_t positions = walk.size();
    const std::size_t stretches = Stretches::countFor(positions);
    const auto bound = [&](std::size_t stretch) { return Stretches::firstOf(stretch, positions, stretches); };
    // Per stretch, three rows of texts: the row after it, the first of a cycle it ends, and the
    // first of a cycle that begins and ends in it. The cells are bytes only, never destroyed as cells.
    std::vector<GridCell> held(3 * stretches * cols);
    const auto heldRow = [&](std::size_t stretch, std::size_t which) {
        return held.data() + (3 * stretch + which) * cols;
    };
    enum : std::size_t { kNextRow, kEndedCycle, kOwnCycle };
    for (std::size_t stretch = 0; stretch < stretches; ++stretch) {
        const std::size_t first = bound(stretch);
        const std::size_t last = bound(stretch + 1);
        if (first == last)
            continue;
        if (last < positions && cycleBegin(cycleAt(last)) < last)
            moveRow(heldRow(stretch, kNextRow), rowTexts(walk[last]));
        const std::size_t cycle = cycleAt(first);
        if (cycleBegin(cycle) < first && cycleEnds[cycle] <= last)
            moveRow(heldRow(stretch, kEndedCycle), rowTexts(walk[cycleBegin(cycle)]));
    }

    const auto moveStretch = [&](std::size_t stretch) {
        const std::size_t first = bound(stretch);
        const std::size_t last = bound(stretch + 1);
        GridCell* const own = heldRow(stretch, kOwnCycle);
        for (std::size_t k = first, cycle = cycleAt(first); k < last; ++cycle) {
            const std::size_t begin = cycleBegin(cycle);
            const std::size_t end = cycleEnds[cycle];
            const std::size_t stop = std::min(end, last);
            const bool endsHere = end <= last;
            if (begin == k && endsHere)
                moveRow(own, rowTexts(walk[begin]));
            for (; k < stop; ++k) {
                if (k + kAhead < last)
                    requestRow(walk[k + kAhead]);
                const GridCell* from = nullptr;
                if (k + 1 < end)
                    from = k + 1 < last ? rowTexts(walk[k + 1]) : heldRow(stretch, kNextRow);
                else
                    from = begin >= first ? own : heldRow(stretch, kEndedCycle);
                moveRow(rowTexts(walk[k]), from);
            }
        }
    };
    Stretches::run(stretches, moveStretch);

    // The held cells' texts went to their rows: they are emptied as bytes, not released.
    for (GridCell& cell : held) {
        new (&cell.Data) QString();
        new (&cell.Attributes) RareText();
    }
    DrawGrid();
    emit propertyChanged(QStringLiteral("Data"));
}

void GridModel::setDataBlock(int row, int col, GridModelStore::Vector<QString> texts,
                             const GridModelStore::Vector<std::size_t>& lineEnds) {
    if (!blockWriteAdmitted())
        return;
    std::size_t begin = 0;
    std::size_t moved = 0;
    for (std::size_t line = 0; line < lineEnds.size(); ++line) {
        const std::size_t end = std::min(lineEnds[line], texts.size());
        moved += end - std::min(begin, end);
        if (moved >= 4096) {
            moved = 0;
            vb::EventPump::doEvents();
        }
        const long long r = (long long)(row) + (long long)(line);
        for (std::size_t i = begin; i < end && r >= 0 && r <= m_rows; ++i) {
            const long long c = (long long)(col) + (long long)(i - begin);
            if (c >= 0 && c <= m_cols)
                at(int(r), int(c)).Data = std::move(texts[i]);
        }
        begin = std::max(begin, end);
    }
    DrawGrid();
    emit propertyChanged(QStringLiteral("Data"));
}

void GridModel::rewriteValueTexts(const std::function<std::optional<QString>(const QString&)>& rewrite) {
    rewriteItemCells(1, [&rewrite](GridCell& cell) {
        if (cell.Data.isEmpty())
            return false;
        std::optional<QString> rewritten = rewrite(cell.Data);
        if (!rewritten)
            return false;
        cell.Data = std::move(*rewritten);
        return true;
    });
}

void GridModel::removeItemAttributes(const std::function<bool(QStringView name)>& matches) {
    bool colourGone = false;
    const auto noting = [&](QStringView name) {
        if (!matches(name))
            return false;
        colourGone = colourGone || name.compare(u"color", Qt::CaseInsensitive) == 0;
        return true;
    };
    rewriteItemCells(0, [&](GridCell& cell) {
        // Few cells hold a text: the others cost a look at a pointer.
        if (cell.Attributes.get().isEmpty())
            return false;
        QString text = cell.Attributes.get();
        colourGone = false;
        if (!CellAttributeText::removeLines(text, noting))
            return false;
        cell.Attributes = std::move(text);
        if (colourGone)
            cell.CellColor = m_backColor;
        return true;
    });
}

void GridModel::rewriteItemCells(int firstRow, const std::function<bool(GridCell& cell)>& rewrite) {
    bool changed = false;
    std::size_t looked = 0;
    for (int r = firstRow; r <= m_rows; ++r) {
        for (int c = 2; c <= m_cols; ++c)
            changed = rewrite(at(r, c)) || changed;
        looked += std::size_t(m_cols);
        if (looked >= 4096) {
            looked = 0;
            vb::EventPump::doEvents();
        }
    }
    if (!changed)
        return;
    DrawGrid();
    emit propertyChanged(QStringLiteral("Data"));
}

void GridModel::replaceTexts(int rows, int cols, std::vector<QString> texts) {
    if (!blockWriteAdmitted())
        return;
    if (rows >= 1)
        m_rows = rows;
    if (cols >= 1)
        m_cols = cols;
    InitGrid();
    if (texts.size() == m_cells.size()) {
        const std::size_t width = std::size_t(m_cols + 1);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (i % width == 0 && !texts[i].isEmpty())
                noteHeaderWritten(int(i / width));
            m_cells[i].Data = std::move(texts[i]);
        }
    }
    DrawGrid();
    emit propertyChanged(QStringLiteral("Rows"));
    emit propertyChanged(QStringLiteral("Cols"));
    emit propertyChanged(QStringLiteral("Data"));
}
