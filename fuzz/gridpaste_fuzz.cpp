// The grid's clipboard paste and delimited import on a real grid model and its commands. Input:
// fields separated by U+001F: the settings, the line break, the delimiter, the qualifier and the
// text. The settings' characters: the command ("p" pastes, "w" imports the text's table written out
// by the target's own writer, anything else imports the text), the header-line choice, the target row and column of a paste (0 to 4), the pump at which the user stops the
// command (0 for none) and the chart group (0 to 7).
//
// Whatever the text: nothing escapes a command, the grid is never left busy, never holds more than
// the stated number of cells, and a command either leaves every cell as it was (refused, or stopped
// before its last line) or lands whole (also when the stop came only while the cells took the
// text): a paste puts each field where it belongs, an import gives the grid the shape and the
// texts of the split (of a written table, the table's fields), and every value cell holds the number its field wrote, as the chart reads it
// with the separators the command recorded, or nothing when the field is no number. The values
// that read one way only ("2,5", "1.234,5") decide the form of the whole paste where they agree,
// and a value that reads both ways ("3,000", "1.000") is read in that form. A text without
// TAB or CR LF goes whole into its cell, but for a number pasted into a value cell, which is cleaned
// as such a field is. Every field is what it holds but the characters no chart can hold (control
// characters but tab, CR and LF, U+FFFE, U+FFFF, half a surrogate pair), which are left out.
//
// An input that starts with "n" is no text but choices (pasteNumbers below): a paste made of numbers
// written in the forms a sheet writes them (accountant's brackets, a decimal comma with thousand
// dots, grouping blanks, percent, currency, exponents) and of a few texts that are no number, each
// value's number known from the choices that wrote it, and the cells held to those numbers, read
// as the paste's rule reads them: no part of the paste's own cleaning gives what they are held to.

#include "DelimitedWriter.h"
#include "FuzzInput.h"
#include "grid/DelimitedText.h"
#include "grid/GridCommands.h"
#include "grid/GridModel.h"
#include "grid/GridNumberText.h"
#include "platform/vb/EventPump.h"
#include "platform/xml/XmlNames.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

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

/// A value cell's number as the chart reads it, with the input separators the command recorded.
std::optional<double> chartReading(const QString& cell, const vb::AttributeDictionary& element) {
    const QString decimal = element.value(QStringLiteral("indecimalseparator"), QStringLiteral("."));
    const QString group = element.value(QStringLiteral("inthousandseparator"));
    return vb::parseNumber(cell, vb::NumberFormat::with(decimal.at(0), group.isEmpty() ? QChar() : group.at(0)));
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
    const auto read = chartReading(cell, element);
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

// ---- a paste of numbers written from choices ---------------------------------------------------

/// The input's bytes read as choices; past its end every choice is the first.
class Choices {
public:
    Choices(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    int pick(int count) { return m_at < m_size ? m_data[m_at++] % count : 0; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

/// One pasted value as its writer wrote it.
struct Written {
    QString text;
    bool number = false;
    double meant = 0; ///< the number the writer meant
    /// Written with one "," or "." and three digits after it (at most three before a "."): the
    /// number reads both ways, `other` with that separator taken the other way than meant.
    bool bothWays = false;
    QChar separator;
    bool meantAsDecimal = false;
    double other = 0;
    QChar decimal; ///< the writer's decimal separator where the text holds "," or "."; null otherwise
};

/// "<whole>.<fraction>e<exponent>" as a number (at most 13 digits and an exponent of two: always
/// finite).
double valueOf(const std::string& whole, const std::string& fraction, const std::string& exponent, bool negative) {
    const std::string c = whole + (fraction.empty() ? "" : "." + fraction) + (exponent.empty() ? "" : "e" + exponent);
    double v = 0;
    std::from_chars(c.data(), c.data() + c.size(), v);
    return negative ? -v : v;
}

std::string digits(Choices& choices, int count, bool leadingZero) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += char('0' + (i == 0 && !leadingZero ? 1 + choices.pick(9) : choices.pick(10)));
    return out;
}

/// A value of a sheet: mostly a number in one of the forms a sheet writes, else a text that is no
/// number.
Written writeValue(Choices& choices) {
    static const char16_t* const kNoNumbers[] = {u"n/a", u" ", u"-", u".", u"abc", u"1-2", u"5-", u"1/2", u"10 to 20",
                                                 u"1.2,3,4"};
    Written w;
    if (choices.pick(8) == 0) {
        w.text = QString::fromUtf16(kNoNumbers[choices.pick(int(std::size(kNoNumbers)))]);
        return w;
    }
    w.number = true;
    const QChar decimal = choices.pick(2) ? QChar(u',') : QChar(u'.');
    const QChar otherMark = decimal == u',' ? QChar(u'.') : QChar(u',');
    const int wholeLength = 1 + choices.pick(9);
    const std::string whole = digits(choices, wholeLength, wholeLength == 1);
    const std::string fraction = digits(choices, choices.pick(5), true);
    const QChar marks[] = {QChar(), otherMark, QChar(u' '), QChar(u'\''), QChar(0x00A0), QChar(0x202F)};
    const QChar mark = marks[choices.pick(6)];
    std::string exponent;
    QString exponentText;
    if (choices.pick(4) == 3) {
        const char* const signs[] = {"", "-", "+"};
        const char* sign = signs[choices.pick(3)];
        exponent = sign + digits(choices, 1 + choices.pick(2), true);
        exponentText = QChar(choices.pick(2) ? u'E' : u'e') + QString::fromStdString(exponent);
    }

    // The mantissa, its whole digits in groups of three where the writer groups them.
    QString mantissa;
    const int head = (wholeLength - 1) % 3 + 1;
    for (int i = 0; i < wholeLength; ++i) {
        if (!mark.isNull() && i >= head && (i - head) % 3 == 0)
            mantissa += mark;
        mantissa += QChar(whole[std::size_t(i)]);
    }
    if (!fraction.empty())
        mantissa += decimal + QString::fromStdString(fraction);

    // Which of "," and "." it holds, and whether it reads both ways.
    const int groups = !mark.isNull() && (mark == u',' || mark == u'.') ? (wholeLength - 1) / 3 : 0;
    const int separators = groups + (fraction.empty() ? 0 : 1);
    if (separators > 0)
        w.decimal = decimal;
    const int sign = choices.pick(6); // 0 to 2: none, 3: "-", 4: brackets, 5: "+"
    const bool negative = sign == 3 || sign == 4;
    w.meant = valueOf(whole, fraction, exponent, negative);
    if (separators == 1) {
        w.meantAsDecimal = !fraction.empty();
        w.separator = w.meantAsDecimal ? decimal : mark;
        const int before = w.meantAsDecimal ? wholeLength : head;
        const int after = w.meantAsDecimal ? int(fraction.size()) : 3;
        w.bothWays = after == 3 && (w.separator == u',' || before <= 3);
        w.other = w.meantAsDecimal ? valueOf(whole + fraction, "", exponent, negative)
                                   : valueOf(whole.substr(0, std::size_t(head)), whole.substr(std::size_t(head)),
                                             exponent, negative);
    }

    // Around it: a percent sign or a currency, before or after, then the sign or the brackets.
    QString text = mantissa + exponentText;
    static const char16_t* const kCurrencies[] = {u"$", u"\u20AC", u"\u00A3", u"\u00A5", u"EUR", u"CHF", u"kr"};
    const int around = choices.pick(10);
    if (around == 5) {
        text += choices.pick(2) ? QStringLiteral(" %") : QStringLiteral("%");
    } else if (around > 5) {
        const int which = choices.pick(int(std::size(kCurrencies)));
        const QString currency = QString::fromUtf16(kCurrencies[which]);
        // A code of letters stands apart from the digits.
        const QString gap = which >= 4 || choices.pick(2) ? QStringLiteral(" ") : QString();
        text = around % 2 ? currency + gap + text : text + gap + currency;
    }
    if (sign == 3)
        text.prepend(u'-');
    else if (sign == 5)
        text.prepend(u'+');
    else if (sign == 4)
        text = u'(' + text + u')';
    w.text = text;
    return w;
}

/// A paste of lines of values written as above, at a place the choices give; each value cell then
/// holds, as the chart reads it, the number its writer meant, or the other reading of a value that
/// reads both ways where the paste's values that read one way only all take that way (in a paste
/// where none does or they disagree, "." is decimal and "," groups, the user's own form). A text
/// that is no number leaves its value cell empty.
void pasteNumbers(Choices& choices) {
    const int row = choices.pick(3);
    const int col = choices.pick(4);
    const int lines = 1 + choices.pick(4);
    struct Field {
        int r = 0;
        int c = 0;
        Written value;
    };
    std::vector<Field> fields;
    QString text;
    for (int line = 0; line < lines; ++line) {
        if (line > 0)
            text += QLatin1StringView("\r\n");
        const int count = 1 + choices.pick(4);
        for (int i = 0; i < count; ++i) {
            Field field{row + line, col + i, {}};
            if (field.r >= 1 && field.c >= 2)
                field.value = writeValue(choices);
            else
                field.value.text = QStringLiteral("L%1").arg(i);
            if (i > 0)
                text += u'\t';
            text += field.value.text;
            fields.push_back(field);
        }
    }
    if (choices.pick(2))
        text += QLatin1StringView("\r\n"); // a last line break, which adds no line

    GridModel grid;
    fill(grid, 2);
    grid.setSelectedRow(row);
    grid.setSelectedCol(col);
    Host host;
    GridCommands commands(grid, host, vb::NumberFormat::with(u'.', u','));
    host.clipboard = text;
    commands.PasteFromClipboard(col, row);
    if (host.errors != 0)
        FuzzInput::fail("a paste of a few numbers is taken", {text});

    const bool oneField = !text.contains(u'\t') && !text.contains(QLatin1StringView("\r\n"));
    QChar decided;
    bool disagree = false;
    for (const Field& f : fields) {
        const Written& w = f.value;
        if (f.r >= 1 && f.c >= 2 && w.number && !w.decimal.isNull() && !w.bothWays) {
            disagree = disagree || (!decided.isNull() && decided != w.decimal);
            decided = w.decimal;
        }
    }
    const QChar decimalOfBoth = decided.isNull() || disagree ? QChar(u'.') : decided;
    for (const Field& f : fields) {
        const Written& w = f.value;
        const QString cell = grid.Data(f.r, f.c);
        if (f.r == 0 && f.c <= 1)
            continue; // the repaint names the corner and the label column's header
        if (f.r < 1 || f.c < 2 || (!w.number && oneField)) {
            if (cell != w.text)
                FuzzInput::fail("a pasted label, or a text that is no number pasted alone, lands as it was",
                                {text, w.text, cell});
            continue;
        }
        if (!w.number) {
            if (!cell.isEmpty())
                FuzzInput::fail("a pasted text that is no number leaves its value cell empty", {text, w.text, cell});
            continue;
        }
        const double want = w.bothWays && (w.separator == decimalOfBoth) != w.meantAsDecimal ? w.other : w.meant;
        const std::optional<double> read = chartReading(cell, *host.element);
        if (!read || *read != want)
            FuzzInput::fail("a pasted number reads as the number written, in the paste's form",
                            {text, w.text, cell, QString::number(want, 'g', 17), decimalOfBoth});
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0 && data[0] == 'n') {
        Choices choices(data + 1, size - 1);
        pasteNumbers(choices);
        return 0;
    }
    const QStringList in = FuzzInput::fields(FuzzInput::text(data, size), 5);
    const QString& settings = in[0];
    const auto setting = [&](qsizetype i) { return i < settings.size() ? int(settings.at(i).unicode()) : 0; };
    const bool paste = setting(0) == u'p';
    // The table a sheet would export, where the separators let it be written (DelimitedWriter.h).
    const std::optional<DelimitedWriter::Written> table =
        setting(0) == u'w' ? DelimitedWriter::write(in[4], in[1], in[2], in[3]) : std::nullopt;
    const bool headers = setting(1) % 2 == 1;
    const int row = setting(2) % 5;
    const int col = setting(3) % 5;
    const int stopAt = setting(4) % 4;
    const int group = setting(5) % 8;
    const QString& newLine = in[1];
    const QString& delimiter = in[2];
    const QString& qualifier = in[3];
    const QString& text = table ? table->text : in[4];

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
    if (table && host.errors != 0)
        FuzzInput::fail("a written table is imported", {text});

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
    if (group == 0 || group == 6)
        return 0; // a group that takes no import
    // The lines' fields: a written table's own, else the split's.
    DelimitedText::ParsedText parsed;
    if (table) {
        parsed.lines = table->rows;
        for (const QStringList& fields : parsed.lines)
            parsed.F = std::max(parsed.F, int(fields.size()) - 1);
    } else {
        parsed = DelimitedText::SplitDelimitedText(text, newLine, delimiter, qualifier);
        if (parsed.status != DelimitedText::Status::Ok)
            return 0; // nothing imported (an empty text, or one refused)
    }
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
