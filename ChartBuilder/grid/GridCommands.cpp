#include "GridCommands.h"

#include "DelimitedText.h"
#include "GridModel.h"
#include "GridNumberText.h"
#include "GridSort.h"

#include "datamodel/ChartDataLimits.h"
#include "platform/vb/EventPump.h"

#include <QElapsedTimer>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <exception>

namespace {

constexpr int kSortMarkWidth = 9;
constexpr int kImportSplitStep = 90;
// The import's step that fills the cells, named by the error box of a failure there.
constexpr int kImportFillStep = 200;
// Progress shows at once, then at most this often; the clock is looked at once per so many fields.
constexpr qint64 kProgressEveryMs = 50;
constexpr qsizetype kFieldsBetweenLooks = 4096;

bool importsInGroup(int group) {
    return (group >= 1 && group <= 5) || group == 7;
}

QString tooLong(qsizetype length) {
    return QStringLiteral("The text holds %1 characters; a paste or an import takes at most %2.")
        .arg(length)
        .arg(GridCommands::kMaxTextLength);
}

QString tooManyCells(long long cells) {
    return QStringLiteral("The text would make the grid %1 cells; it holds at most %2.")
        .arg(cells)
        .arg(GridCommands::kMaxCells);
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

QString importError(int step, const QString& description) {
    return QStringLiteral("Error at: %1\r\nDescription: \r\n%2").arg(step).arg(description);
}

int roundedPercent(long long n, long long m) {
    return int(std::nearbyint(double(n) * 100.0 / double(m)));
}

/// When a long command looks up from its work: after every few thousand fields it lets pending
/// input run (at the event pump's own pace), and it shows its progress at once the first time,
/// then at most every kProgressEveryMs.
class Ticker {
public:
    /// Counts `fields` done; true when the command should look up now.
    bool look(qsizetype fields) {
        m_fields += fields;
        if (m_looked && m_fields < kFieldsBetweenLooks)
            return false;
        m_looked = true;
        m_fields = 0;
        return true;
    }
    /// At a look: whether the progress is due.
    bool progressDue() {
        if (m_progressClock.isValid() && m_progressClock.elapsed() < kProgressEveryMs)
            return false;
        m_progressClock.start();
        return true;
    }

private:
    QElapsedTimer m_progressClock;
    qsizetype m_fields = 0;
    bool m_looked = false;
};

} // namespace

/// A paste or an import from its start to its end: the grid is busy and every other command is
/// refused; on every way out the busy flag is cleared, and the progress panel hidden once shown.
/// The run is busy meanwhile, with the panel's Cancel (and Esc) to stop it.
class GridCommands::LongRun {
public:
    explicit LongRun(GridCommands& commands) : m_busy(vb::EventPump::Busy::Stop::ByUser), m_commands(commands) {
        m_commands.m_running = true;
        m_commands.m_model.setBGridIsBusy(true);
    }
    ~LongRun() {
        m_commands.m_host.hideProgress();
        m_commands.m_model.setBGridIsBusy(false);
        m_commands.m_running = false;
    }
    LongRun(const LongRun&) = delete;
    LongRun& operator=(const LongRun&) = delete;

    /// Someone cleared the busy flag: the command stops.
    bool stopped() const { return !m_commands.m_model.bGridIsBusy(); }

private:
    const vb::EventPump::Busy m_busy;
    GridCommands& m_commands;
};

GridCommands::GridCommands(GridModel& model, IGridCommandHost& host, vb::NumberFormat numberFormat)
    : m_model(model), m_host(host), m_numberFormat(numberFormat) {}

bool GridCommands::isRunning() const {
    return m_running || m_model.bGridIsBusy();
}

void GridCommands::stopRunning() {
    if (m_running)
        m_model.setBGridIsBusy(false);
}

bool GridCommands::startCommand() const {
    return !isRunning();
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
    // Many rows or columns are made by slices while events run.
    const vb::EventPump::Busy busy;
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

QString GridCommands::cleanValue(const QString& field) const {
    // Without a wizard only the recording of the separators is skipped; the value still cleans.
    std::optional<QString> cleaned = GridNumberText::cleanNumber(field, m_numberFormat);
    return cleaned ? std::move(*cleaned) : QString();
}

void GridCommands::recordSeparators(const QString& lastNumber) {
    // The last number cleaned decides them.
    if (lastNumber.isNull())
        return;
    const auto element = m_host.chartElement();
    // A wizard without a chart element takes the values in a dictionary that is dropped.
    if (element && *element)
        GridNumberText::recordSeparators(**element, GridNumberText::decimalSeparatorOf(lastNumber));
}

void GridCommands::showPasteProgress(long long n, long long m) {
    if (m != 0)
        m_host.showProgress(QStringLiteral("Pasting: %1 of %2 records.").arg(n).arg(m), roundedPercent(n, m));
}

void GridCommands::PasteFromClipboard(int col, int row) {
    if (m_model.SelectedRow() == -1 || !startCommand())
        return;
    m_model.SaveUndoData(false);
    long long lastRow = 0;
    {
        LongRun run(*this);
        try {
            const QString text = m_host.clipboardText();
            if (text.size() > kMaxTextLength) {
                m_host.showError(tooLong(text.size()));
            } else if (!text.contains(u'\t') && !text.contains(QLatin1StringView("\r\n"))) {
                m_model.setData(row, col, text);
            } else {
                QString lastNumber;
                lastRow = pasteLines(text, col, row, lastNumber);
                recordSeparators(lastNumber);
            }
        } catch (const std::exception& e) {
            // Nothing of a failed paste was written: the cells change only once all is ready.
            m_host.showError(QString::fromLocal8Bit(e.what()));
        }
    }
    m_model.repaint();
    // Counted as Apply counts: a last row with no text from the label column on is no category.
    const long long lastCategory = std::min<long long>(lastRow, ChartDataLimits::categoryRows(m_model));
    const long long firstBeyond = std::max<long long>(row, kMaxChartRows + 1);
    if (lastCategory >= firstBeyond) {
        // Counts written as Apply's refusal writes them.
        const QLocale english(QLocale::English);
        m_host.showNotice(QStringLiteral("A chart takes at most %1 rows: rows %2 to %3 of the grid are beyond it.")
                              .arg(english.toString(kMaxChartRows), english.toString(firstBeyond),
                                   english.toString(lastCategory)));
    }
}

long long GridCommands::pasteLines(const QString& text, int col, int row, QString& lastNumber) {
    const DelimitedText::PasteShape shape = DelimitedText::MeasurePasteText(text);
    const long long L = (long long)(shape.lines) - 1;
    // The store is rectangular: one very wide line among very many would ask for more cells than
    // memory holds. Such a text is refused whole, before anything is taken out of it.
    const long long needRows = row + L;
    const long long needCols = shape.widest > 0 ? col + (long long)(shape.widest) - 1 : m_model.Cols();
    const int oldRows = m_model.Rows();
    const int oldCols = m_model.Cols();
    const long long cells =
        (std::max<long long>(needRows, oldRows) + 1) * (std::max<long long>(needCols, oldCols) + 1);
    if (cells > kMaxCells) {
        m_host.showError(tooManyCells(cells));
        return 0;
    }

    // The values are made ready aside, while the user can still stop the paste; the cells take
    // them in one step at the end. The separators count only for a paste that lands.
    GridModelStore::Vector<QString> values;
    values.reserve(std::size_t(shape.fields));
    GridModelStore::Vector<std::size_t> lineEnds;
    lineEnds.reserve(std::size_t(shape.lines));
    // Where the last number cleaned went, read once at the end.
    std::optional<std::size_t> lastCleaned;
    Ticker ticker;
    long long n = 0;
    long long m = 0;
    long long li = 0;
    DelimitedText::PasteLineReader lines(text);
    for (QStringView line; lines.next(line); ++li) {
        if (!m_model.bGridIsBusy())
            return 0;
        const long long r = row + li;
        long long c = col;
        qsizetype fieldCount = 0;
        DelimitedText::forEachPasteField(line, [&](QStringView field) {
            // Names in the header row and labels stay as typed; values are cleaned.
            if (c >= 2 && r >= 1) {
                values.push_back(cleanValue(field.toString()));
                if (!values.back().isNull())
                    lastCleaned = values.size() - 1;
            } else {
                values.push_back(field.toString());
            }
            ++c;
            ++fieldCount;
        });
        lineEnds.push_back(values.size());
        const long long F = (long long)(fieldCount) - 1;
        if (F >= 0) {
            n = std::max(n, F == 0 ? li : (li == 0 ? F : li * F));
            m = F == 0 ? L : (L == 0 ? F : L * F);
        }
        if (ticker.look(fieldCount + 1)) {
            if (F >= 0 && ticker.progressDue())
                showPasteProgress(n, m);
            vb::EventPump::doEvents();
        }
    }
    if (!m_model.bGridIsBusy())
        return 0;
    // The last line's total ends the count.
    showPasteProgress(m, m);

    // The grid grows once, as far as the text reaches; the selection ends where the appending
    // left it.
    if (m_model.growTo(int(needRows), int(needCols))) {
        m_model.setBDataChanged(true);
        if (m_model.Rows() > oldRows)
            m_model.setSelectedRow(m_model.Rows() - 1);
        if (m_model.Cols() > oldCols)
            m_model.setSelectedCol(m_model.Cols() - 1);
    }
    if (lastCleaned)
        lastNumber = values[*lastCleaned];
    m_model.setDataBlock(row, col, std::move(values), lineEnds);
    return needRows;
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
    // The text is measured before the grid changes, so a text that cannot be imported leaves it whole.
    if (data.size() > kMaxTextLength) {
        m_host.showError(importError(kImportSplitStep, tooLong(data.size())));
        return false;
    }
    const DelimitedText::TextShape shape = DelimitedText::MeasureDelimitedText(data, newLine, delimiter, qualifier);
    if (shape.status == DelimitedText::Status::Empty)
        return true;
    if (shape.status != DelimitedText::Status::Ok) {
        m_host.showError(importError(kImportSplitStep, importProblem(shape.status)));
        return false;
    }
    if (!importsInGroup(m_model.qvChartGroup()))
        return true;
    // A header line alone leaves the row count as it is (Rows takes no 0).
    const long long rows = shape.lines - (bFirstRowAsHeaders ? 1 : 0) >= 1 ? shape.lines - (bFirstRowAsHeaders ? 1 : 0)
                                                                          : m_model.Rows();
    const long long cells = (rows + 1) * ((long long)(shape.F) + 2);
    if (cells > kMaxCells) {
        m_host.showError(importError(kImportSplitStep, tooManyCells(cells)));
        return false;
    }

    bool done = false;
    {
        LongRun run(*this);
        try {
            done = importLines(data, shape, bFirstRowAsHeaders, delimiter, qualifier, newLine);
        } catch (const std::exception& e) {
            // The cells are replaced only once all is ready: a failure leaves them as they were.
            m_host.showError(importError(kImportFillStep, QString::fromLocal8Bit(e.what())));
        }
    }
    if (done)
        m_model.repaint();
    return done;
}

bool GridCommands::importLines(const QString& data, const DelimitedText::TextShape& shape, bool bFirstRowAsHeaders,
                               const QString& delimiter, const QString& qualifier, const QString& newLine) {
    const long long n = shape.lines;
    const int F = shape.F;
    const int headerRows = bFirstRowAsHeaders ? 1 : 0;
    const int rows = n - headerRows >= 1 ? int(n - headerRows) : m_model.Rows();
    const int cols = F + 1;
    const std::size_t width = std::size_t(cols) + 1;
    std::vector<QString> texts((std::size_t(rows) + 1) * width);
    texts[1] = QStringLiteral("Data Labels");

    const long long m = (n - 1) * F;
    long long e = 1;
    std::optional<std::size_t> lastNumberAt; // where the last number cleaned went
    Ticker ticker;
    DelimitedText::LineReader lines(data, newLine);
    QString field;
    long long j = 0;
    for (QStringView line; lines.next(line); ++j) {
        if (!m_model.bGridIsBusy())
            return false;
        DelimitedText::FieldReader fields(line, delimiter, qualifier, shape.qualified);
        qsizetype i = 0;
        // The measure gave every line at most F + 1 fields.
        if (j == 0 && bFirstRowAsHeaders) {
            for (; i <= F && fields.next(field); ++i)
                if (i > 0)
                    texts[std::size_t(i) + 1] = std::move(field);
        } else {
            const std::size_t target = std::size_t(j + 1 - headerRows) * width;
            for (; i <= F && fields.next(field); ++i) {
                const std::size_t at = target + std::size_t(i) + 1;
                texts[at] = i == 0 ? std::move(field) : cleanValue(field);
                if (i > 0 && !texts[at].isNull())
                    lastNumberAt = at;
            }
        }
        if (m != 0)
            e = std::max(e, j * F);
        if (ticker.look(i + 1)) {
            if (m != 0 && ticker.progressDue())
                showPasteProgress(e, m);
            vb::EventPump::doEvents();
        }
    }
    if (!m_model.bGridIsBusy())
        return false;
    if (m != 0)
        showPasteProgress(m, m);
    const QString lastNumber = lastNumberAt ? texts[*lastNumberAt] : QString();
    m_model.replaceTexts(rows, cols, std::move(texts));
    recordSeparators(lastNumber);
    return true;
}
