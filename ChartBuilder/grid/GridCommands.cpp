#include "GridCommands.h"

#include "DelimitedText.h"
#include "GridModel.h"
#include "GridNumberText.h"
#include "GridSort.h"

#include "platform/vb/EventPump.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kSortMarkWidth = 9;
constexpr int kImportSplitStep = 90;
// About 2.5 GB of cells: far beyond any chart, short of what a machine holds.
constexpr long long kMaxPasteCells = 20'000'000;

bool importsInGroup(int group) {
    return (group >= 1 && group <= 5) || group == 7;
}

QString importProblem(DelimitedText::Status status) {
    using DelimitedText::Status;
    switch (status) {
    case Status::BadDelimiter:
        return QStringLiteral("The delimiter cannot split the text: it is empty or holds the line break.");
    case Status::BadQualifier:
        return QStringLiteral("The qualifier cannot be used with this delimiter and line break.");
    case Status::NoLines:
        return QStringLiteral("The text holds no line to import.");
    case Status::TooManyLines:
        return QStringLiteral("The text holds more than %1 lines.").arg(DelimitedText::kMaxLines);
    case Status::TooManyFields:
        return QStringLiteral("A line holds more than %1 fields.").arg(DelimitedText::kMaxFields);
    case Status::Ok:
    case Status::Empty:
        break;
    }
    return QString();
}

int roundedPercent(long long n, long long m) {
    return int(std::nearbyint(double(n) * 100.0 / double(m)));
}

} // namespace

GridCommands::GridCommands(GridModel& model, IGridCommandHost& host, vb::NumberFormat numberFormat)
    : m_model(model), m_host(host), m_numberFormat(numberFormat) {}

bool GridCommands::isRunning() const {
    return m_model.bGridIsBusy();
}

bool GridCommands::startCommand() const {
    return !m_model.bGridIsBusy();
}

// ---------------------------------------------------------------------------------------------
// Rows and columns

void GridCommands::insertColumnsAt(int at, int count, bool left) {
    // The sort column moves with the columns that move.
    if (left ? m_sortCol >= at : m_sortCol > at)
        m_sortCol += count;
    m_model.insertCols(left ? at : at + 1, count);
    m_model.setBDataChanged(true);
}

void GridCommands::insertRowsAt(int at, int count) {
    m_model.insertRows(at, count);
    m_model.setBDataChanged(true);
}

void GridCommands::deleteColumnAt(int col) {
    if (m_sortCol == col) {
        m_sorted = false;
        m_sortCol = 0;
    } else if (m_sortCol > col) {
        --m_sortCol;
    }
    m_model.removeCol(col);
}

void GridCommands::InsertColumnLeft() {
    insert(InsertKind::ColumnsLeft, insertTarget(InsertKind::ColumnsLeft), 1);
}

void GridCommands::InsertColumnsRight(int count) {
    insert(InsertKind::ColumnsRight, insertTarget(InsertKind::ColumnsRight), count);
}

void GridCommands::InsertRowAbove() {
    insert(InsertKind::RowsAbove, insertTarget(InsertKind::RowsAbove), 1);
}

void GridCommands::InsertRowsBelow(int count) {
    insert(InsertKind::RowsBelow, insertTarget(InsertKind::RowsBelow), count);
}

int GridCommands::insertTarget(InsertKind kind) const {
    switch (kind) {
    case InsertKind::ColumnsLeft:
    case InsertKind::ColumnsRight: {
        const int col = m_model.SelectedCol();
        return col >= 1 && col <= m_model.Cols() ? col : -1;
    }
    case InsertKind::RowsAbove:
    case InsertKind::RowsBelow: {
        const int row = m_model.SelectedRow();
        return row >= 1 && row <= m_model.Rows() ? row : -1;
    }
    }
    return -1;
}

void GridCommands::insert(InsertKind kind, int target, int count) {
    if (count < 1 || !startCommand())
        return;
    const bool columns = kind == InsertKind::ColumnsLeft || kind == InsertKind::ColumnsRight;
    const int last = columns ? m_model.Cols() : m_model.Rows();
    if (target < 1 || target > last)
        return;
    m_model.SaveUndoData(false);
    switch (kind) {
    case InsertKind::ColumnsLeft:
        insertColumnsAt(target, count, true);
        break;
    case InsertKind::ColumnsRight:
        insertColumnsAt(target, count, false);
        break;
    case InsertKind::RowsAbove:
        insertRowsAt(target, count);
        break;
    case InsertKind::RowsBelow:
        insertRowsAt(target + 1, count);
        break;
    }
}

int GridCommands::countFromText(const QString& text) {
    return vb::CInt(text).value_or(0);
}

void GridCommands::DeleteColumn() {
    const int col = m_model.SelectedCol();
    if (!startCommand() || col < 1 || col > m_model.Cols() || m_model.Cols() < 2)
        return;
    m_model.SaveUndoData(false);
    deleteColumnAt(col);
}

void GridCommands::DeleteRow() {
    const int row = m_model.SelectedRow();
    if (!startCommand() || row < 1 || row > m_model.Rows())
        return;
    m_model.SaveUndoData(false);
    m_model.removeRow(row);
}

// ---------------------------------------------------------------------------------------------
// Sorting

void GridCommands::sortMarkOn(bool ascending) {
    if (!startCommand())
        return;
    m_sortCol = m_model.SelectedCol();
    m_sortAscending = ascending;
    m_sortImageIndex = ascending ? 1 : 2;
    m_sorted = true;
    m_model.SaveUndoData(false);
    SortByColumn(m_sortCol, m_sortAscending);
}

void GridCommands::mnuAscSort_Click() {
    sortMarkOn(true);
}

void GridCommands::mnuDesSort_Click() {
    sortMarkOn(false);
}

void GridCommands::SortByColumn(int column, bool ascending) {
    if (!startCommand() || column < 1 || column > m_model.Cols())
        return;
    // The keys are read where they lie: no text is copied, and nothing runs in between that
    // could change a cell.
    m_model.permuteRowTexts(GridSort::sortOrder(m_model.columnTexts(column), ascending, m_numberFormat));
}

void GridCommands::resetSortState() {
    m_sortCol = 0;
    m_sortAscending = false;
    m_sorted = false;
}

int GridCommands::sortMarkLeft(int scrollCol) const {
    if (m_sortCol > m_model.Cols() || m_sortCol < scrollCol || m_sortCol < 1)
        return -1;
    int left = m_model.FldWidth(0, 0);
    for (int col = std::max(scrollCol, 1); col <= m_sortCol; ++col)
        left += m_model.FldWidth(0, col);
    return left - kSortMarkWidth;
}

// ---------------------------------------------------------------------------------------------
// Clipboard

void GridCommands::CopyToClipboard(int col, int row) {
    if (!startCommand())
        return;
    m_host.setClipboardText(m_model.Data(row, col));
}

QString GridCommands::cleanValue(const QString& field, QChar& decimal) const {
    // Without a wizard only the recording of the separators is skipped; the value still cleans.
    const auto cleaned = GridNumberText::cleanNumber(field, m_numberFormat);
    if (!cleaned)
        return QString();
    decimal = GridNumberText::decimalSeparatorOf(*cleaned);
    return *cleaned;
}

void GridCommands::recordSeparators(QChar decimal) {
    if (decimal.isNull())
        return;
    const auto element = m_host.chartElement();
    // A wizard without a chart element takes the values in a dictionary that is dropped.
    if (element && *element)
        GridNumberText::recordSeparators(**element, decimal);
}

void GridCommands::showPasteProgress(long long n, long long m) {
    if (m != 0)
        m_host.showProgress(QStringLiteral("Pasting: %1 of %2 records.").arg(n).arg(m), roundedPercent(n, m));
}

void GridCommands::PasteFromClipboard(int col, int row) {
    if (m_model.SelectedRow() == -1 || !startCommand())
        return;
    m_model.SaveUndoData(false);
    m_model.setBGridIsBusy(true);
    const QString text = m_host.clipboardText();
    QChar decimal;

    if (!text.contains(u'\t') && !text.contains(QLatin1StringView("\r\n"))) {
        m_model.setData(row, col, text);
    } else {
        const std::vector<QStringList> lines = DelimitedText::splitPasteText(text);
        const long long L = (long long)(lines.size()) - 1;
        // The grid grows once, as far as the text reaches; the selection ends where the
        // appending left it.
        qsizetype widest = 0;
        for (const QStringList& fields : lines)
            widest = std::max(widest, fields.size());
        const int needRows = int(std::min<long long>(row + L, std::numeric_limits<int>::max()));
        const int needCols =
            widest > 0 ? int(std::min<long long>(col + widest - 1, std::numeric_limits<int>::max())) : m_model.Cols();
        const int oldRows = m_model.Rows();
        const int oldCols = m_model.Cols();
        // The store is rectangular: one very wide line among very many would ask for more cells
        // than memory holds. Such a text is refused whole.
        const long long cells =
            (std::max<long long>(needRows, oldRows) + 1) * (std::max<long long>(needCols, oldCols) + 1);
        if (cells > kMaxPasteCells) {
            m_model.setBGridIsBusy(false);
            return;
        }
        if (m_model.growTo(needRows, needCols)) {
            m_model.setBDataChanged(true);
            if (m_model.Rows() > oldRows)
                m_model.setSelectedRow(m_model.Rows() - 1);
            if (m_model.Cols() > oldCols)
                m_model.setSelectedCol(m_model.Cols() - 1);
        }

        long long n = 0;
        int r = row;
        for (long long li = 0; li <= L; ++li, ++r) {
            if (!m_model.bGridIsBusy())
                break;
            const QStringList& fields = lines[std::size_t(li)];
            const long long F = (long long)(fields.size()) - 1;
            int c = col;
            for (const QString& field : fields) {
                // Names in the header row and labels stay as typed; values are cleaned.
                const bool value = c >= 2 && r >= 1;
                m_model.setData(r, c, value ? cleanValue(field, decimal) : field);
                ++c;
            }
            const long long m = F == 0 ? L : (L == 0 ? F : L * F);
            if (F >= 0) {
                n = std::max(n, F == 0 ? li : (li == 0 ? F : li * F));
                if (li == L && m != 0)
                    n = m;
                showPasteProgress(n, m);
            }
            vb::EventPump::doEvents();
        }
    }
    recordSeparators(decimal);
    m_host.hideProgress();
    m_model.setBGridIsBusy(false);
    m_model.repaint();
}

// ---------------------------------------------------------------------------------------------
// Delimited-text import

void GridCommands::PasteFromOthersSource_ByForm(const QString& sDelimiter, const QString& sQualifier,
                                                bool FirstRowAsColHeaders, const QString& sData,
                                                const QString& sNewLineChar, bool UnicodedData) {
    if (!startCommand())
        return;
    m_unicodeText = UnicodedData;
    ImportDelimitedText(sData, FirstRowAsColHeaders, sDelimiter, sQualifier, sNewLineChar);
    m_model.setBDataChanged(true);
}

bool GridCommands::ImportDelimitedText(const QString& data, bool bFirstRowAsHeaders, const QString& delimiter,
                                       const QString& qualifier, const QString& newLine) {
    if (!startCommand())
        return false;
    // Everything is parsed before the grid changes, so a text that cannot be imported leaves it whole.
    const DelimitedText::ParsedText parsed = DelimitedText::SplitDelimitedText(data, newLine, delimiter, qualifier);
    if (parsed.status == DelimitedText::Status::Empty)
        return true;
    if (parsed.status != DelimitedText::Status::Ok) {
        m_host.showError(QStringLiteral("Error at: %1\r\nDescription: \r\n%2")
                             .arg(kImportSplitStep)
                             .arg(importProblem(parsed.status)));
        return false;
    }
    if (!importsInGroup(m_model.qvChartGroup()))
        return true;

    m_model.setBGridIsBusy(true);
    const long long n = (long long)(parsed.lines.size());
    const int F = parsed.F;
    // A header line alone leaves the row count as it is (Rows takes no 0).
    const int headerRows = bFirstRowAsHeaders ? 1 : 0;
    const int rows = n - headerRows >= 1 ? int(n - headerRows) : m_model.Rows();
    const int cols = F + 1;
    const std::size_t width = std::size_t(cols) + 1;
    std::vector<QString> texts((std::size_t(rows) + 1) * width);
    texts[1] = QStringLiteral("Data Labels");

    const long long m = (n - 1) * F;
    long long e = 1;
    QChar decimal;
    for (long long j = 0; j < n; ++j) {
        if (!m_model.bGridIsBusy()) {
            m_host.hideProgress();
            return false;
        }
        const QStringList& fields = parsed.lines[std::size_t(j)];
        if (j == 0 && bFirstRowAsHeaders) {
            for (qsizetype i = 1; i < fields.size(); ++i)
                texts[std::size_t(i) + 1] = fields[i];
        } else {
            const std::size_t target = std::size_t(j + 1 - headerRows) * width;
            texts[target + 1] = fields[0];
            for (qsizetype i = 1; i < fields.size(); ++i)
                texts[target + std::size_t(i) + 1] = cleanValue(fields[i], decimal);
        }
        if (m != 0) {
            e = std::max(e, j * F);
            showPasteProgress(j + 1 == n ? m : e, m);
        }
        vb::EventPump::doEvents();
    }
    m_model.replaceTexts(rows, cols, std::move(texts));
    recordSeparators(decimal);
    m_host.hideProgress();
    m_model.setBGridIsBusy(false);
    m_model.repaint();
    return true;
}
