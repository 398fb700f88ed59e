// The grid's clipboard paste and delimited import on a real grid model and its commands. Input:
// fields separated by U+001F: the settings, the line break, the delimiter, the qualifier and the
// text. The settings' characters: the command ("p" pastes, anything else imports), the header-line
// choice, the target row and column of a paste (0 to 4), the pump at which the user stops the
// command (0 for none) and the chart group (0 to 7).
//
// Whatever the text: nothing escapes a command, the grid is never left busy, never holds more than
// the stated number of cells, and a command either leaves every cell as it was (refused, or stopped
// before its last line) or lands whole (also when the stop came only while the cells took the
// text): a paste puts each field where it belongs, an import gives the grid the shape and the
// texts of the split, and every value cell holds the number its field wrote, as the chart reads it
// with the separators the command recorded, or nothing when the field is no number. The values
// that read one way only ("2,5", "1.234,5") decide the form of the whole paste where they agree,
// and a value that reads both ways ("3,000", "1.000") is read in that form. A text without
// TAB or CR LF goes whole into its cell, but for a number pasted into a value cell, which is cleaned
// as such a field is. Every field is what it holds but the characters no chart can hold (control
// characters but tab, CR and LF, U+FFFE, U+FFFF, half a surrogate pair), which are left out.

#include "FuzzInput.h"
#include "grid/DelimitedText.h"
#include "grid/GridCommands.h"
#include "grid/GridModel.h"
#include "grid/GridNumberText.h"
#include "platform/vb/EventPump.h"
#include "platform/xml/XmlNames.h"

namespace {

class Host final : public IGridCommandHost {
public:
    void showProgress(const QString&, int percent) override {
        if (percent < 0 || percent > 100)
            FuzzInput::fail("the progress is a percentage");
    }
    void hideProgress() override {}
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString& text) override { clipboard = text; }
    void showError(const QString&) override { ++errors; }
    void showNotice(const QString&) override {}
    std::optional<vb::AttributeDictionaryPtr> chartElement() override { return element; }

    QString clipboard;
    int errors = 0;
    vb::AttributeDictionaryPtr element = vb::makeAttributeDictionary();
};

/// Every text of the grid, row by row, with its size.
QStringList snapshot(const GridModel& grid) {
    QStringList texts{QString::number(grid.Rows()), QString::number(grid.Cols())};
    for (int r = 0; r <= grid.Rows(); ++r)
        for (int c = 0; c <= grid.Cols(); ++c)
            texts.append(grid.Data(r, c));
    return texts;
}

/// A grid of 3 rows and 3 columns with texts of its own.
void fill(GridModel& grid, int group) {
    grid.setQvChartType(11);
    grid.setQvChartGroup(group);
    grid.setRows(3);
    grid.setCols(3);
    for (int r = 0; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            grid.setData(r, c, QStringLiteral("g%1.%2").arg(r).arg(c));
}

/// Whether a cleaned number text reads as a number with either of "," and "." as its decimal
/// separator: one separator, digits before it and exactly three after (an exponent may follow),
/// and a grouping reading the target's form takes (its own grouping symbol "," groups loosely, the
/// other one only after at most three digits).
bool readsEitherWay(const QString& kept) {
    qsizetype i = kept.startsWith(u'+') || kept.startsWith(u'-') ? 1 : 0;
    const qsizetype start = i;
    while (i < kept.size() && kept.at(i).isDigit())
        ++i;
    const qsizetype before = i - start;
    if (before == 0 || i == kept.size() || (kept.at(i) != u',' && kept.at(i) != u'.'))
        return false;
    const QChar separator = kept.at(i++);
    const qsizetype from = i;
    while (i < kept.size() && kept.at(i).isDigit())
        ++i;
    if (i - from != 3 || (i < kept.size() && kept.at(i).toLower() != u'e'))
        return false;
    return separator == u',' || before <= 3;
}

/// The form a paste or an import reads its values in, worked out from its value fields alone: the
/// decimal separator of the values that read one way only, where they all agree; null where none
/// has one or they disagree, and each value is read in its own form.
class PasteForm {
public:
    explicit PasteForm(const vb::NumberFormat& format) : m_format(format) {}
    void note(const QString& field) {
        const auto number = GridNumberText::cleanNumber(field, m_format);
        if (!number || number->decimal.isNull() || readsEitherWay(number->text))
            return;
        m_mixed = m_mixed || (!m_decided.isNull() && m_decided != number->decimal);
        m_decided = number->decimal;
    }
    QChar decided() const { return m_mixed ? QChar() : m_decided; }

private:
    vb::NumberFormat m_format;
    QChar m_decided;
    bool m_mixed = false;
};

/// The number `field` writes in a paste whose values decided `decided` (null: none decided), or
/// nullopt when it writes none. A value that reads both ways takes the paste's form; any other is
/// read in its own.
std::optional<double> ownValue(const QString& field, const vb::NumberFormat& format, QChar decided) {
    const auto number = GridNumberText::cleanNumber(field, format);
    if (!number)
        return std::nullopt;
    QChar decimal = number->decimal.isNull() ? QChar(u'.') : number->decimal;
    if (!decided.isNull() && readsEitherWay(number->text))
        decimal = decided;
    const QChar other = decimal == u'.' ? QChar(u',') : QChar(u'.');
    return GridNumberText::numberValue(number->text, vb::NumberFormat::with(decimal, other));
}

/// A value cell holds what its field wrote: nothing for a field that is no number, else the
/// field's number, in the form the paste decided, as the chart reads it with the input separators
/// the command recorded.
void checkValue(const QString& cell, const QString& field, const vb::NumberFormat& format, QChar decided,
                const vb::AttributeDictionary& element) {
    const std::optional<double> expected = ownValue(field, format, decided);
    if (!expected) {
        if (!cell.isEmpty())
            FuzzInput::fail("a field that is no number leaves its value cell empty", {field, cell});
        return;
    }
    const QString decimal = element.value(QStringLiteral("indecimalseparator"), QStringLiteral("."));
    const QString group = element.value(QStringLiteral("inthousandseparator"));
    const auto read = vb::parseNumber(cell, vb::NumberFormat::with(decimal.at(0), group.isEmpty() ? QChar() : group.at(0)));
    if (!read || *read != *expected)
        FuzzInput::fail("a value cell holds its field's number, in the paste's form, as the chart reads it",
                        {field, cell, QString::number(*expected, 'g', 17), decided});
}

/// A field as the cells take it: without the characters no chart can hold.
QString kept(QStringView field) {
    return XmlNames::removeForbiddenChars(field.toString());
}

/// The value fields of a paste of lines, each with its place, in the paste's order, as the cells
/// take them.
template <typename Visit>
void forEachPastedField(const QString& text, int row, int col, Visit&& visit) {
    DelimitedText::PasteLineReader lines(text);
    int r = row;
    for (QStringView line; lines.next(line); ++r) {
        int c = col;
        DelimitedText::forEachPasteField(line, [&](QStringView field) { visit(r, c++, kept(field)); });
    }
}

void checkPasted(const GridModel& grid, const QString& text, int row, int col, const vb::NumberFormat& format,
                 const vb::AttributeDictionary& element) {
    PasteForm form(format);
    forEachPastedField(text, row, col, [&](int r, int c, const QString& field) {
        if (c >= 2 && r >= 1)
            form.note(field);
    });
    forEachPastedField(text, row, col, [&](int r, int c, const QString& field) {
        const QString cell = grid.Data(r, c);
        // The repaint names the corner and the label column's header whatever was pasted there.
        const bool named = r == 0 && (c == 0 || c == 1);
        if (named) {
        } else if (c >= 2 && r >= 1) {
            checkValue(cell, field, format, form.decided(), element);
        } else if (cell != field) {
            FuzzInput::fail("a pasted label or name lands in its cell as it was", {field, cell});
        }
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList in = FuzzInput::fields(FuzzInput::text(data, size), 5);
    const QString& settings = in[0];
    const auto setting = [&](qsizetype i) { return i < settings.size() ? int(settings.at(i).unicode()) : 0; };
    const bool paste = setting(0) == u'p';
    const bool headers = setting(1) % 2 == 1;
    const int row = setting(2) % 5;
    const int col = setting(3) % 5;
    const int stopAt = setting(4) % 4;
    const int group = setting(5) % 8;
    const QString& newLine = in[1];
    const QString& delimiter = in[2];
    const QString& qualifier = in[3];
    const QString& text = in[4];

    GridModel grid;
    fill(grid, group);
    grid.setSelectedRow(row);
    grid.setSelectedCol(col);
    Host host;
    const vb::NumberFormat format = vb::NumberFormat::with(u'.', u',');
    GridCommands commands(grid, host, format);
    const QStringList before = snapshot(grid);

    // The user's stop arrives in a pump of pending input.
    int pumps = 0;
    bool stopped = false;
    vb::EventPump::setSliceMs(0);
    vb::EventPump::setHandler([&] {
        if (++pumps == stopAt) {
            stopped = commands.isRunning();
            commands.stopRunning();
        }
    });

    bool refused = false;
    bool ranToItsEnd = true;
    if (paste) {
        host.clipboard = text;
        commands.PasteFromClipboard(col, row);
        refused = host.errors != 0;
    } else {
        ranToItsEnd = commands.ImportDelimitedText(text, headers, delimiter, qualifier, newLine);
    }
    vb::EventPump::setHandler({});

    if (grid.bGridIsBusy() || commands.isRunning())
        FuzzInput::fail("no command leaves the grid busy", {text});
    if ((long long)(grid.Rows() + 1) * (grid.Cols() + 1) > GridCommands::kMaxCells)
        FuzzInput::fail("the grid holds no more than the stated cells", {text});
    const bool unchanged = snapshot(grid) == before;
    if ((refused || !ranToItsEnd) && !unchanged)
        FuzzInput::fail("a refused or stopped command leaves every cell as it was", {text});
    // A paste stopped before its last line changes nothing; any other lands whole.
    if (refused || !ranToItsEnd || (paste && stopped && unchanged))
        return 0;

    if (paste) {
        if (text.contains(u'\t') || text.contains(QLatin1StringView("\r\n"))) {
            checkPasted(grid, text, row, col, format, *host.element);
        } else if (!(row == 0 && col <= 1) && row <= grid.Rows() && col <= grid.Cols()) {
            // GridCommands::pasteOne: a number in a value cell is cleaned as a field of a paste of
            // lines would be; anything else goes whole into its cell.
            const QString one = kept(text);
            if (col >= 2 && row >= 1 && GridNumberText::cleanNumber(one, format))
                checkValue(grid.Data(row, col), one, format, QChar(), *host.element);
            else if (grid.Data(row, col) != one)
                FuzzInput::fail("a text without TAB or CR LF that is no number in a value cell goes whole into its cell",
                                {text, grid.Data(row, col)});
        }
        return 0;
    }
    const DelimitedText::ParsedText parsed = DelimitedText::SplitDelimitedText(text, newLine, delimiter, qualifier);
    if (parsed.status != DelimitedText::Status::Ok || group == 0 || group == 6)
        return 0; // nothing imported (an empty text, or a group that takes no import)
    const qsizetype categories = qsizetype(parsed.lines.size()) - (headers ? 1 : 0);
    if ((categories >= 1 && grid.Rows() != categories) || grid.Cols() != parsed.F + 1)
        FuzzInput::fail("the import gives the grid the text's shape", {text});
    PasteForm form(format);
    for (std::size_t j = headers ? 1 : 0; j < parsed.lines.size(); ++j)
        for (qsizetype i = 1; i < parsed.lines[j].size(); ++i)
            form.note(kept(parsed.lines[j][i]));
    for (std::size_t j = headers ? 1 : 0; j < parsed.lines.size(); ++j) {
        const QStringList& fields = parsed.lines[j];
        const int r = int(j) + (headers ? 0 : 1);
        if (!fields.isEmpty() && grid.Data(r, 1) != kept(fields[0]))
            FuzzInput::fail("a line's first field is its category", {text, fields[0], grid.Data(r, 1)});
        for (qsizetype i = 1; i < fields.size(); ++i)
            checkValue(grid.Data(r, int(i) + 1), kept(fields[i]), format, form.decided(), *host.element);
    }
    return 0;
}
