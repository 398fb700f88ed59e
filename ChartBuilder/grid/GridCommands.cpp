#include "GridCommands.h"

#include "DelimitedText.h"
#include "GridModel.h"
#include "GridNumberText.h"
#include "GridSort.h"

#include "datamodel/ChartDataLimits.h"
#include "platform/chartdoc/ChartValues.h"
#include "platform/vb/EventPump.h"
#include "platform/xml/XmlNames.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QStringList>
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

/// What the values of one paste or import said. A paste comes from one sheet in one form: where
/// its values that read one way only ("1.234,5", "2,5") all agree, that form decides the chart's
/// separators, and a value that reads both ways ("3,000", "1.000") is read that way too, written as
/// it stands. Otherwise (every value reads both ways, or those that read one way disagree) each
/// value is read on its own (GridNumberText) and the last number written with a separator decides,
/// as the last value cleaned does for a single one. A number without a separator reads the same
/// either way and decides nothing. When numbers were written both ways, those written the other
/// way are written the deciding way (their grouping dropped, their decimal separator swapped), so
/// that the chart reads every value as it was given. A text that is no number is left empty and
/// counted; the first one is named in the notice.
class GridCommands::ValueTally {
public:
    explicit ValueTally(const vb::NumberFormat& format) : m_format(format) {}

    /// `text` without the characters no chart can hold, which are counted for the notice.
    QString chartCharacters(const QString& text) {
        QString kept = XmlNames::removeForbiddenChars(text);
        m_leftOut += text.size() - kept.size();
        return kept;
    }
    /// The sentence about the characters left out; "" when none was.
    QString leftOutNotice() const { return m_leftOut == 0 ? QString() : XmlNames::forbiddenCharsLeftOut(m_leftOut); }
    /// The text value cell (row, col) takes for `field`.
    QString take(const QString& field, long long row, long long col) {
        const QString text = chartCharacters(field);
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); }))
            return QString();
        std::optional<GridNumberText::Number> number = GridNumberText::cleanNumber(text, m_format);
        if (!number) {
            if (m_refused++ == 0) {
                m_first = text;
                m_firstRow = row;
                m_firstCol = col;
            }
            return QString();
        }
        if (!number->decimal.isNull()) {
            m_each.note(number->decimal);
            if (!GridNumberText::readsBothWays(number->text, m_format))
                m_oneWay.note(number->decimal);
        }
        return std::move(number->text);
    }
    /// Numbers were written both ways: every value text must go through unify.
    bool mixed() const { return !oneForm() && m_each.mixed; }
    /// A value text taken above, written the deciding way.
    void unify(QString& text) const {
        if (text.isEmpty())
            return;
        // In a paste of one form, a value that reads both ways already reads the deciding way.
        if (oneForm() && GridNumberText::readsBothWays(text, m_format))
            return;
        const std::optional<QChar> decimal = GridNumberText::decimalOf(text, m_format);
        const QChar decided = this->decimal();
        if (decimal && !decimal->isNull() && *decimal != decided)
            text = GridNumberText::inForm({text, *decimal}, vb::NumberFormat::with(decided, *decimal));
    }
    /// The decimal separator the values decided; null when none was written with one.
    QChar decimal() const { return oneForm() ? m_oneWay.last : m_each.last; }
    /// The sentence about the texts that were no number; "" when all were.
    QString notice() const {
        if (m_refused == 0)
            return QString();
        // A long text is shown by its start.
        constexpr qsizetype kShown = 40;
        QString shown = m_first;
        if (shown.size() > kShown) {
            qsizetype cut = kShown - 3;
            if (shown.at(cut - 1).isHighSurrogate())
                --cut;
            shown = shown.left(cut) + QStringLiteral("...");
        }
        const QLocale english(QLocale::English);
        const QString where = QStringLiteral("\"%1\" in row %2, column %3")
                                  .arg(shown, english.toString(m_firstRow), english.toString(m_firstCol));
        if (m_refused == 1)
            return QStringLiteral("1 value was not a number and was left empty: %1.").arg(where);
        return QStringLiteral("%1 values were not numbers and were left empty; the first is %2.")
            .arg(english.toString(m_refused), where);
    }

private:
    /// The decimal separators of some of the values, in their order.
    struct Separators {
        QChar last;
        bool mixed = false;
        void note(QChar decimal) {
            mixed = mixed || (!last.isNull() && last != decimal);
            last = decimal;
        }
    };
    /// The values that read one way only agree: their form is the paste's.
    bool oneForm() const { return !m_oneWay.last.isNull() && !m_oneWay.mixed; }

    vb::NumberFormat m_format;
    /// Every value with a separator, as read on its own.
    Separators m_each;
    /// The values that read one way only.
    Separators m_oneWay;
    long long m_refused = 0;
    qsizetype m_leftOut = 0;
    long long m_firstRow = 0;
    long long m_firstCol = 0;
    QString m_first;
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
    if (target < 1 || target > last || !m_model.blockWriteAdmitted())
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
    if (!startCommand() || col < 1 || col > m_model.Cols() || m_model.Cols() < 2 || !m_model.blockWriteAdmitted())
        return;
    m_model.SaveUndoData(false);
    deleteColumnAt(col);
}

void GridCommands::DeleteRow() {
    const int row = m_model.SelectedRow();
    if (!startCommand() || row < 1 || row > m_model.Rows() || !m_model.blockWriteAdmitted())
        return;
    m_model.SaveUndoData(false);
    m_model.removeRow(row);
}

// ---------------------------------------------------------------------------------------------
// Sorting

void GridCommands::sortMarkOn(bool ascending) {
    if (!startCommand() || !m_model.blockWriteAdmitted())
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
    if (!startCommand() || column < 1 || column > m_model.Cols() || !m_model.blockWriteAdmitted())
        return;
    // A value column orders the numbers the chart holds, read as the chart reads them; labels
    // (and values while no chart is bound) read as the user writes numbers.
    const auto element = m_host.chartElement();
    const GridSort::KeyReading reading = column >= 2 && element
                                             ? GridSort::KeyReading(GridNumberText::chartForm(element, m_numberFormat), true)
                                             : GridSort::KeyReading(m_numberFormat);
    // The keys are read where they lie: no text is copied, and nothing runs in between that
    // could change a cell.
    m_model.permuteRowTexts(GridSort::sortOrder(m_model.columnTexts(column), ascending, reading));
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

void GridCommands::reportValues(const ValueTally& tally, const QString& beyondChart) {
    if (!tally.decimal().isNull()) {
        const auto element = m_host.chartElement();
        // Without a wizard, or a wizard without a chart element, only the recording is skipped.
        if (element && *element)
            GridNumberText::recordSeparators(**element, tally.decimal());
    }
    QStringList sentences;
    if (!beyondChart.isEmpty())
        sentences.append(beyondChart);
    if (const QString leftOut = tally.leftOutNotice(); !leftOut.isEmpty())
        sentences.append(leftOut);
    if (const QString refused = tally.notice(); !refused.isEmpty())
        sentences.append(refused);
    if (!sentences.isEmpty())
        m_host.showNotice(sentences.join(QStringLiteral("\n\n")));
}

void GridCommands::showPasteProgress(long long n, long long m) {
    if (m != 0)
        m_host.showProgress(QStringLiteral("Pasting: %1 of %2 records.").arg(n).arg(m), roundedPercent(n, m));
}

void GridCommands::PasteFromClipboard(int col, int row) {
    if (m_model.SelectedRow() == -1 || !startCommand() || !m_model.blockWriteAdmitted())
        return;
    m_model.SaveUndoData(false);
    long long lastRow = 0;
    // A text went into one cell as it stands.
    bool asText = false;
    ValueTally tally(m_numberFormat);
    {
        LongRun run(*this);
        try {
            const QString text = m_host.clipboardText();
            if (text.size() > kMaxTextLength) {
                m_host.showError(tooLong(text.size()));
            } else if (!text.contains(u'\t') && !text.contains(QLatin1StringView("\r\n"))) {
                lastRow = pasteOne(text, col, row, tally);
                asText = lastRow == 0;
            } else {
                lastRow = pasteLines(text, col, row, tally);
            }
        } catch (const std::exception& e) {
            // Nothing of a failed paste was written: the cells change only once all is ready.
            m_host.showError(QString::fromLocal8Bit(e.what()));
        }
    }
    m_model.repaint();
    if (lastRow == 0) {
        // Such a text still says what it left out.
        if (asText)
            reportValues(tally);
        return;
    }
    // Counted as Apply counts: a last row with no text from the label column on is no category.
    const long long lastCategory = std::min<long long>(lastRow, ChartDataLimits::categoryRows(m_model));
    const long long firstBeyond = std::max<long long>(row, kMaxChartRows + 1);
    QString beyondChart;
    if (lastCategory >= firstBeyond) {
        // Counts written as Apply's refusal writes them.
        const QLocale english(QLocale::English);
        beyondChart = QStringLiteral("A chart takes at most %1 rows: rows %2 to %3 of the grid are beyond it.")
                          .arg(english.toString(kMaxChartRows), english.toString(firstBeyond),
                               english.toString(lastCategory));
    }
    reportValues(tally, beyondChart);
}

long long GridCommands::pasteLines(const QString& text, int col, int row, ValueTally& tally) {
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
                values.push_back(tally.take(field.toString(), r, c));
            } else {
                values.push_back(tally.chartCharacters(field.toString()));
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
    if (tally.mixed()) {
        std::size_t at = 0;
        for (std::size_t line = 0; line < lineEnds.size(); ++line) {
            const long long r = row + (long long)(line);
            for (long long c = col; at < lineEnds[line]; ++at, ++c)
                if (c >= 2 && r >= 1)
                    tally.unify(values[at]);
        }
    }
    // The values the chart holds are written the new way first; the paste's own cells then take
    // theirs.
    keepOtherValues(tally.decimal());
    m_model.setDataBlock(row, col, std::move(values), lineEnds);
    return needRows;
}

long long GridCommands::pasteOne(const QString& pasted, int col, int row, ValueTally& tally) {
    const QString text = tally.chartCharacters(pasted);
    // A value that is no number goes in as it stands, as text typed into the cell would.
    if (col < 2 || row < 1 || !GridNumberText::cleanNumber(text, m_numberFormat)) {
        m_model.setData(row, col, text);
        return 0;
    }
    QString value = tally.take(text, row, col);
    keepOtherValues(tally.decimal());
    m_model.setData(row, col, value);
    return row;
}

void GridCommands::keepOtherValues(QChar decided) {
    const auto element = m_host.chartElement();
    if (decided.isNull() || !element)
        return;
    // A chart that declares nothing reads "." with no grouping, and changes its form the same way.
    const vb::NumberFormat before = GridNumberText::chartForm(element, m_numberFormat);
    const vb::NumberFormat after = vb::NumberFormat::with(decided, decided == u',' ? QChar(u'.') : QChar(u','));
    // The chart then declares `after`: values grouped by another mark (an apostrophe) would read as
    // no number, while values that group nothing read alike.
    if (before.decimal == after.decimal && (before.group.isNull() || before.group == after.group))
        return;
    m_model.rewriteValueTexts([&](const QString& text) -> std::optional<QString> {
        if (!text.contains(before.decimal) && (before.group.isNull() || !text.contains(before.group)))
            return std::nullopt;
        return ChartValues::rewriteChanged(text, before, after);
    });
}

// ---------------------------------------------------------------------------------------------
// Delimited-text import

void GridCommands::PasteFromOthersSource_ByForm(const QString& sDelimiter, const QString& sQualifier,
                                                bool FirstRowAsColHeaders, const QString& sData,
                                                const QString& sNewLineChar, bool UnicodedData) {
    if (!startCommand() || !m_model.blockWriteAdmitted())
        return;
    m_unicodeText = UnicodedData;
    ImportDelimitedText(sData, FirstRowAsColHeaders, sDelimiter, sQualifier, sNewLineChar);
    m_model.setBDataChanged(true);
}

bool GridCommands::ImportDelimitedText(const QString& data, bool bFirstRowAsHeaders, const QString& delimiter,
                                       const QString& qualifier, const QString& newLine) {
    if (!startCommand() || !m_model.blockWriteAdmitted())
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
    ValueTally tally(m_numberFormat);
    {
        LongRun run(*this);
        try {
            done = importLines(data, shape, bFirstRowAsHeaders, delimiter, qualifier, newLine, tally);
        } catch (const std::exception& e) {
            // The cells are replaced only once all is ready: a failure leaves them as they were.
            m_host.showError(importError(kImportFillStep, QString::fromLocal8Bit(e.what())));
        }
    }
    if (done) {
        m_model.repaint();
        reportValues(tally);
    }
    return done;
}

bool GridCommands::importLines(const QString& data, const DelimitedText::TextShape& shape, bool bFirstRowAsHeaders,
                               const QString& delimiter, const QString& qualifier, const QString& newLine,
                               ValueTally& tally) {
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
                    texts[std::size_t(i) + 1] = tally.chartCharacters(field);
        } else {
            const long long r = j + 1 - headerRows;
            const std::size_t target = std::size_t(r) * width;
            for (; i <= F && fields.next(field); ++i)
                texts[target + std::size_t(i) + 1] = i == 0 ? tally.chartCharacters(field) : tally.take(field, r, i + 1);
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
    if (tally.mixed())
        for (std::size_t r = 1; r <= std::size_t(rows); ++r)
            for (std::size_t c = 2; c < width; ++c)
                tally.unify(texts[r * width + c]);
    m_model.replaceTexts(rows, cols, std::move(texts));
    return true;
}
