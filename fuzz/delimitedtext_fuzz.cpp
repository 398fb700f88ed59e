// The clipboard scanners of the grid: the import's delimited split, the delimiter guess and the
// paste split. Input fields: line break, delimiter, qualifier, text. Every scanner stays within the
// text's size; without a qualifier, or on a line that holds none, each delimiter starts a field;
// the import's reader, told whether the text holds a qualifier, splits as the plain split does;
// and the paste split joins back into its text. A table written out by the target's own writer
// (DelimitedWriter: the text's rows and fields, in qualifiers where they hold the delimiter, the
// qualifier, doubled, or a line break) splits back into the table, both by the split and by the
// import's readers.

#include "DelimitedWriter.h"
#include "FuzzInput.h"
#include "grid/DelimitedText.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

/// The lines of `text` as the import reads them, knowing whether the text holds a qualifier at all.
std::vector<QStringList> importedLines(const QString& text, const QString& newLine, const QString& delimiter,
                                       const QString& qualifier) {
    const DelimitedText::TextShape shape = DelimitedText::MeasureDelimitedText(text, newLine, delimiter, qualifier);
    std::vector<QStringList> out;
    DelimitedText::LineReader lines(text, newLine);
    for (QStringView line; lines.next(line);) {
        DelimitedText::FieldReader reader(line, delimiter, qualifier, shape.qualified);
        QStringList& fields = out.emplace_back();
        for (QString field; reader.next(field);)
            fields.append(field);
    }
    return out;
}

/// The table written from `source` splits back into its fields.
void checkWritten(const QString& source, const QString& newLine, const QString& delimiter, const QString& qualifier) {
    const std::optional<DelimitedWriter::Written> written =
        DelimitedWriter::write(source, newLine, delimiter, qualifier);
    if (!written)
        return;
    const QString& text = written->text;
    const DelimitedText::ParsedText parsed = DelimitedText::SplitDelimitedText(text, newLine, delimiter, qualifier);
    if (parsed.status != DelimitedText::Status::Ok || parsed.lines != written->rows)
        FuzzInput::fail("a written table splits back into its fields", {text, delimiter, qualifier});
    if (importedLines(text, newLine, delimiter, qualifier) != written->rows)
        FuzzInput::fail("the import's readers give a written table's fields", {text, delimiter, qualifier});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList in = FuzzInput::fields(FuzzInput::text(data, size), 4);
    const QString& newLine = in[0];
    const QString& delimiter = in[1];
    const QString& qualifier = in[2];
    const QString& text = in[3];

    const DelimitedText::ParsedText parsed = DelimitedText::SplitDelimitedText(text, newLine, delimiter, qualifier);
    if (parsed.status == DelimitedText::Status::Ok) {
        if (parsed.lines.empty())
            FuzzInput::fail("an accepted text has a line", {text});
        qsizetype widest = 0;
        qsizetype characters = 0;
        for (const QStringList& line : parsed.lines) {
            widest = std::max(widest, line.size());
            for (const QString& field : line)
                characters += field.size();
        }
        if (widest > DelimitedText::kMaxFields || parsed.F != widest - 1)
            FuzzInput::fail("F is the largest field index, within the limit", {text});
        if (characters > text.size())
            FuzzInput::fail("the fields hold no more than the text", {text});
        if (importedLines(text, newLine, delimiter, qualifier) != parsed.lines)
            FuzzInput::fail("the import's reader gives the split's fields", {text, delimiter, qualifier});
    }

    if (qualifier.isEmpty() && !delimiter.isEmpty()) {
        // Take the first line of the text alone, so the line break plays no part.
        const QString line = text.section(u'\n', 0, 0).section(u'\r', 0, 0);
        const QStringList fields = DelimitedText::SplitDelimitedLine(line, delimiter, qualifier);
        qsizetype delimiters = 0;
        for (qsizetype at = line.indexOf(delimiter); at >= 0; at = line.indexOf(delimiter, at + delimiter.size()))
            ++delimiters;
        if (fields.size() != delimiters + 1)
            FuzzInput::fail("without a qualifier k delimiters give k + 1 fields", {line, delimiter});
    }

    if (!qualifier.isEmpty() && !delimiter.isEmpty()) {
        // A line that holds no qualifier splits at every delimiter, and only its blank fields change:
        // they come out empty.
        const QString line = text.section(u'\n', 0, 0).section(u'\r', 0, 0);
        if (!line.contains(qualifier)) {
            QStringList expected;
            qsizetype start = 0;
            for (qsizetype at = line.indexOf(delimiter); ; at = line.indexOf(delimiter, start)) {
                const QString field = line.mid(start, at < 0 ? -1 : at - start);
                expected.append(field.count(u' ') == field.size() ? QString() : field);
                if (at < 0)
                    break;
                start = at + delimiter.size();
            }
            if (DelimitedText::SplitDelimitedLine(line, delimiter, qualifier) != expected)
                FuzzInput::fail("a line without a qualifier splits at every delimiter", {line, delimiter, qualifier});
        }
    }

    checkWritten(text, newLine, delimiter, qualifier);

    const QString guess = DelimitedText::AutoCheck(text);
    static const QStringList kGuesses{QString(), QStringLiteral("\t"), QStringLiteral(" "), QStringLiteral(";"),
                                      QStringLiteral(",")};
    if (!kGuesses.contains(guess))
        FuzzInput::fail("the guess is one of the four delimiters or none", {text, guess});

    const std::vector<QStringList> rows = DelimitedText::splitPasteText(text);
    QStringList joined;
    for (const QStringList& row : rows)
        joined.append(row.join(u'\t'));
    QString expected = text;
    if (expected.endsWith(u"\r\n"))
        expected.chop(2);
    if (!text.isEmpty() && joined.join(u"\r\n") != expected)
        FuzzInput::fail("the paste split joins back into its text", {text});
    return 0;
}
