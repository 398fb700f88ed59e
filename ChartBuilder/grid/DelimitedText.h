#pragma once
// The grid's text scanners: the delimited-text import's split (a literal delimiter and qualifier,
// no pattern is ever built from them), the delimiter guess of the paste-special dialog, and the
// clipboard paste's TAB and CR LF split. Every scanner is linear in the text.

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

/// Splits the text into lines at `newLine` (the empty line break leaves one line), drops blank
/// lines and splits the others with SplitDelimitedLine. Checks the delimiter, the qualifier and
/// the limits first, so a text that cannot be imported is refused whole.
ParsedText SplitDelimitedText(const QString& data, const QString& newLine, const QString& delimiter,
                              const QString& qualifier);

/// The delimiter the paste-special dialog proposes for `text`: of TAB, space, ";" and ",", the one
/// found most often outside double quotes (followed by an even number of double quotes up to the
/// end of the whole text); the earlier one wins a tie. "" when none occurs outside quotes.
QString AutoCheck(QStringView text);

/// The clipboard paste's split: lines at CR LF, an empty last line dropped (one at most), fields
/// at TAB. An empty line has no fields.
std::vector<QStringList> splitPasteText(const QString& text);

} // namespace DelimitedText
