#pragma once
// The grid's text scanners: the delimited-text import's split (a literal delimiter and qualifier,
// no pattern is ever built from them), the delimiter guess of the paste-special dialog, and the
// clipboard paste's TAB and CR LF split. Every scanner is linear in the text. The readers hand out
// one line or field at a time, and the measures size a text without splitting it, so that a
// command can refuse a text before it allocates anything for its fields.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace DelimitedText {

/// The import's limits: lines of the text (blank lines count) and fields of one line.
constexpr int kMaxLines = 32767;
constexpr int kMaxFields = 32768;

/// Why a text cannot be imported.
enum class Status {
    Ok,
    Empty,            ///< no text at all: nothing to do, nothing to report
    BadDelimiter,     ///< an empty delimiter, or one that holds the line break
    BadQualifier,     ///< a qualifier that holds the delimiter or the line break, or the reverse
    NoLines,          ///< no line holds more than spaces
    TooManyLines,     ///< more than kMaxLines lines
    TooManyFields     ///< a line of more than kMaxFields fields
};

/// The non-blank lines of a text, each as its fields, and the largest field index F.
struct ParsedText {
    Status status = Status::Ok;
    std::vector<QStringList> lines;
    int F = 0;
};

/// A text's size for the import, without its fields: the non-blank lines and the largest field
/// index F (both 0 unless the status is Ok).
struct TextShape {
    Status status = Status::Ok;
    qsizetype lines = 0;
    int F = 0;
    bool qualified = false; ///< the qualifier occurs in the text; if not, no line need look for it
};

/// A field without its qualifiers: blank (spaces only) gives ""; a field that starts and ends with
/// the qualifier loses both (the qualifier alone gives ""); then every doubled qualifier becomes one.
/// The empty qualifier returns the field unchanged.
QString StripQualifier(QStringView field, const QString& qualifier);

/// The fields of one line: split at every delimiter that stands outside a pair of qualifiers, that
/// is, one followed by an even number of qualifiers up to the end of the line. The delimiter and
/// the qualifier are matched literally and exactly, and a delimiter of several characters is
/// skipped whole. Each field goes through StripQualifier; fields are not trimmed. k delimiters
/// outside qualifiers give k + 1 fields. `delimiter` must not be empty (no split then).
QStringList SplitDelimitedLine(QStringView line, const QString& delimiter, const QString& qualifier);

/// The fields of one line one after the other, as SplitDelimitedLine gives them. The line, the
/// delimiter and the qualifier must outlive the reader.
class FieldReader {
public:
    /// `mayHoldQualifier` false: the caller knows the line holds no qualifier (its text has none),
    /// and the reader does not look for one.
    FieldReader(QStringView line, const QString& delimiter, const QString& qualifier, bool mayHoldQualifier = true);
    /// The next field into `field`; false after the last.
    bool next(QString& field);

private:
    /// The end of the next field from m_pos on (the line's size for the last), m_pos past its
    /// delimiter.
    qsizetype nextEnd();

    QStringView m_line;
    QStringView m_delimiter;
    QStringView m_qualifier;
    qsizetype m_qualifiers = 0; ///< qualifiers on the whole line
    qsizetype m_seen = 0;       ///< qualifiers before m_pos
    qsizetype m_pos = 0;
    bool m_done = false;
};

/// The non-blank lines of a text one after the other, split at `newLine` (the empty line break
/// leaves the whole text one line). The text and the break must outlive the reader.
class LineReader {
public:
    LineReader(QStringView data, QStringView newLine);
    /// The next line that holds more than spaces into `line`; false after the last.
    bool next(QStringView& line);

private:
    QStringView m_data;
    QStringView m_newLine;
    qsizetype m_start = 0;
    bool m_done = false;
};

/// Checks the delimiter, the qualifier and the limits as SplitDelimitedText does, and measures
/// the text, with no field taken out of it.
TextShape MeasureDelimitedText(QStringView data, const QString& newLine, const QString& delimiter,
                               const QString& qualifier);

/// Splits the text into lines at `newLine` (the empty line break leaves one line), drops blank
/// lines and splits the others with SplitDelimitedLine. Checks the delimiter, the qualifier and
/// the limits first, so a text that cannot be imported is refused whole.
ParsedText SplitDelimitedText(const QString& data, const QString& newLine, const QString& delimiter,
                              const QString& qualifier);

/// The delimiter the paste-special dialog proposes for `text`: of TAB, space, ";" and ",", the one
/// found most often outside double quotes (followed by an even number of double quotes up to the
/// end of the whole text); the earlier one wins a tie. "" when none occurs outside quotes.
QString AutoCheck(QStringView text);

/// The clipboard paste's lines one after the other: split at CR LF, an empty last line dropped
/// (one at most). The text must outlive the reader.
class PasteLineReader {
public:
    explicit PasteLineReader(QStringView text) : m_text(text) {}
    /// The next line into `line`; false after the last.
    bool next(QStringView& line);

private:
    QStringView m_text;
    qsizetype m_start = 0;
    bool m_done = false;
};

/// A clipboard text's size for the paste: its lines (as PasteLineReader gives them), the most
/// fields on one line, and the fields of all lines.
struct PasteShape {
    qsizetype lines = 0;
    qsizetype widest = 0;
    qsizetype fields = 0;
};
PasteShape MeasurePasteText(QStringView text);

/// Calls `onField` with each TAB-separated field of a paste line, in order; an empty line has no
/// fields.
template <typename OnField> void forEachPasteField(QStringView line, OnField onField) {
    if (line.isEmpty())
        return;
    qsizetype start = 0;
    while (true) {
        const qsizetype tab = line.indexOf(u'\t', start);
        if (tab < 0) {
            onField(line.sliced(start));
            return;
        }
        onField(line.sliced(start, tab - start));
        start = tab + 1;
    }
}

/// The clipboard paste's split: lines at CR LF, an empty last line dropped (one at most), fields
/// at TAB. An empty line has no fields.
std::vector<QStringList> splitPasteText(const QString& text);

} // namespace DelimitedText
