#include "IniFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

namespace {

QStringView trimBlanks(QStringView s) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && (s.at(b) == u' ' || s.at(b) == u'\t'))
        ++b;
    while (e > b && (s.at(e - 1) == u' ' || s.at(e - 1) == u'\t'))
        --e;
    return s.mid(b, e - b);
}

QString decodeWindows1252(const QByteArray& bytes) {
    // The bytes 0x80-0x9F of Windows-1252; the rest maps to the same code point.
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out.append(b >= 0x80 && b <= 0x9F ? QChar(high[b - 0x80]) : QChar(char16_t(b)));
    }
    return out;
}

} // namespace

QString IniFile::decodeFileText(const QByteArray& raw) {
    QByteArray bytes = raw;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // The one mark of the file is gone; a second one is text of the first line and must stay.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return text;
    return decodeWindows1252(bytes);
}

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// One line of a text or a file: its content is [from, to), its line end [to, next) (empty for a
// last line without one). Offsets count characters of a text, bytes of a file; `text` is the
// content as read.
struct Line {
    qsizetype from = 0;
    qsizetype to = 0;
    qsizetype next = 0;
    QStringView text;
};

// The lines of a text: LF, CR LF and a lone CR each end one.
std::vector<Line> linesOf(QStringView text) {
    std::vector<Line> lines;
    qsizetype pos = 0;
    while (true) {
        qsizetype end = pos;
        while (end < text.size() && text.at(end) != u'\n' && text.at(end) != u'\r')
            ++end;
        qsizetype next = end;
        if (next < text.size())
            next += text.at(next) == u'\r' && next + 1 < text.size() && text.at(next + 1) == u'\n' ? 2 : 1;
        lines.push_back({pos, end, next, text.sliced(pos, end - pos)});
        if (next >= text.size())
            break;
        pos = next;
    }
    return lines;
}

// Where the reader finds a key: the first section of the name, and the key's first line in it.
struct Located {
    bool sectionFound = false;
    /// The section's last non-blank line (its header, a key or a comment); -1 without the section.
    qsizetype sectionLast = -1;
    /// The key's line; -1 when the key is missing.
    qsizetype keyLine = -1;
    /// What follows the first "=" of the key's line, blanks around removed; nullopt without "=".
    std::optional<QStringView> rawValue;
};

Located locate(const std::vector<Line>& lines, QStringView section, QStringView key) {
    Located at;
    bool inSection = false;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        const QStringView line = trimBlanks(lines[size_t(i)].text);
        if (line.isEmpty())
            continue;
        if (line.startsWith(u';')) {
            if (inSection)
                at.sectionLast = i;
            continue;
        }
        if (line.startsWith(u'[')) {
            if (at.sectionFound)
                return at; // only the first matching section is read
            const qsizetype close = line.indexOf(u']');
            const QStringView name = trimBlanks(close < 0 ? line.mid(1) : line.mid(1, close - 1));
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection) {
                at.sectionFound = true;
                at.sectionLast = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        at.sectionLast = i;
        const qsizetype eq = line.indexOf(u'=');
        const QStringView name = trimBlanks(eq < 0 ? line : line.left(eq));
        if (name.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        at.keyLine = i;
        if (eq >= 0)
            at.rawValue = trimBlanks(line.mid(eq + 1));
        return at;
    }
    return at;
}

QStringView unquoted(QStringView value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// The value as a line holds it: quoted where the reader would otherwise drop its blanks or quotes.
QString lineValue(const QString& value) {
    if (value.isEmpty())
        return value;
    const bool blankEnd = isBlank(value.front()) || isBlank(value.back());
    return blankEnd || unquoted(value).size() != value.size() ? u'"' + value + u'"' : value;
}

bool hasLineBreak(QStringView text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

std::optional<QString> valueAt(const std::vector<Line>& lines, const QString& section, const QString& key) {
    const Located at = locate(lines, trimBlanks(section), trimBlanks(key));
    if (at.keyLine < 0)
        return std::nullopt;
    return at.rawValue ? unquoted(*at.rawValue).toString() : QString();
}

// What an edit does to the lines: `entry` in place of the content of `replace`, or `lines` put
// before the offset `insertAt` (with a line end first when `endFirst`). Worked out alike for a
// text and a file.
struct Edit {
    qsizetype from = 0; ///< what is replaced or where the insertion goes
    qsizetype to = 0;
    QStringList newLines; ///< each followed by a line end
    bool endFirst = false;
    bool replacesLine = false;
};

std::optional<Edit> editFor(const std::vector<Line>& lines, const QString& section, const QString& key,
                            const QString& value) {
    const QStringView sectionName = trimBlanks(section);
    const QStringView keyName = trimBlanks(key);
    if (sectionName.isEmpty() || keyName.isEmpty() || hasLineBreak(section) || hasLineBreak(key) ||
        hasLineBreak(value) || sectionName.contains(u']') || keyName.contains(u'=') || keyName.startsWith(u';') ||
        keyName.startsWith(u'['))
        return std::nullopt;
    const QString entry = keyName.toString() + u'=' + lineValue(value);
    const Located at = locate(lines, sectionName, keyName);
    Edit edit;
    if (at.keyLine >= 0) {
        const Line& line = lines[size_t(at.keyLine)];
        edit.from = line.from;
        edit.to = line.to;
        edit.newLines = {entry};
        edit.replacesLine = true;
        return edit;
    }
    const Line& last = lines.back();
    if (at.sectionFound) {
        const Line& end = lines[size_t(at.sectionLast)];
        edit.from = edit.to = end.next;
        edit.endFirst = end.next == end.to;
        edit.newLines = {entry};
        return edit;
    }
    edit.from = edit.to = last.next;
    const bool anyText = std::any_of(lines.begin(), lines.end(), [](const Line& l) { return !l.text.trimmed().isEmpty(); });
    // Whatever the text holds beyond its last line end (blanks too) ends its line first.
    edit.endFirst = last.next == last.to && last.to > last.from;
    // A blank line before a new section, as between the sections of a written file.
    if (anyText)
        edit.newLines.append(QString());
    edit.newLines.append(u'[' + sectionName.toString() + u']');
    edit.newLines.append(entry);
    return edit;
}

// The line end that new lines take: the text's first, else LF.
template <typename Units>
Units firstLineEnd(const std::vector<Line>& lines, const Units& all, const Units& lf) {
    for (const Line& line : lines) {
        if (line.next > line.to)
            return all.sliced(line.to, line.next - line.to);
    }
    return lf;
}

// How a file's bytes hold its lines.
enum class Form { Bytes, Utf16LE, Utf16BE, Utf32 };

struct FileLines {
    Form form = Form::Bytes;
    std::vector<Line> lines;
    std::vector<QString> texts; ///< what the lines' views point into
};

Form formOf(const QByteArray& bytes, qsizetype& start) {
    start = 0;
    if (bytes.startsWith(QByteArrayView("\xFF\xFE\x00\x00", 4)) || bytes.startsWith(QByteArrayView("\x00\x00\xFE\xFF", 4)))
        return Form::Utf32;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        start = 2;
        return bytes.at(0) == '\xFF' ? Form::Utf16LE : Form::Utf16BE;
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        start = 3;
        return Form::Bytes;
    }
    // UTF-16 without a mark: an ASCII character and a zero byte in either order.
    if (bytes.size() >= 2 && (bytes.at(0) == 0) != (bytes.at(1) == 0) &&
        static_cast<unsigned char>(bytes.at(bytes.at(0) == 0 ? 1 : 0)) < 0x80)
        return bytes.at(1) == 0 ? Form::Utf16LE : Form::Utf16BE;
    return Form::Bytes;
}

// A line of a byte file: UTF-8 where its bytes are UTF-8, else Windows-1252, each line for itself.
QString decodeLine(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? decodeWindows1252(bytes.toByteArray()) : text;
}

FileLines fileLines(const QByteArray& bytes) {
    FileLines file;
    qsizetype start = 0;
    file.form = formOf(bytes, start);
    if (file.form == Form::Utf32) {
        QStringDecoder decoder(bytes.at(0) == 0 ? QStringDecoder::Utf32BE : QStringDecoder::Utf32LE);
        file.texts.push_back(decoder.decode(QByteArrayView(bytes).sliced(4)));
        file.lines = linesOf(file.texts.back());
        return file;
    }
    const int width = file.form == Form::Bytes ? 1 : 2;
    const auto unitAt = [&](qsizetype at) -> char16_t {
        if (width == 1)
            return static_cast<unsigned char>(bytes.at(at));
        const auto a = static_cast<unsigned char>(bytes.at(at));
        const auto b = static_cast<unsigned char>(bytes.at(at + 1));
        return file.form == Form::Utf16LE ? char16_t(a | b << 8) : char16_t(b | a << 8);
    };
    // The units that fit whole; an odd last byte of a UTF-16 file belongs to its last line.
    const qsizetype size = bytes.size();
    const qsizetype units = start + (size - start) / width * width;
    std::vector<std::tuple<qsizetype, qsizetype, qsizetype>> spans;
    qsizetype pos = start;
    while (true) {
        qsizetype end = pos;
        while (end < units && unitAt(end) != u'\n' && unitAt(end) != u'\r')
            end += width;
        qsizetype next = end;
        if (next < units)
            next += unitAt(next) == u'\r' && next + width < units && unitAt(next + width) == u'\n' ? 2 * width : width;
        // The last line, without a line end: an odd byte past the last whole unit goes with it.
        if (end >= units)
            end = next = size;
        spans.emplace_back(pos, end, next);
        if (next >= size)
            break;
        pos = next;
    }
    file.texts.reserve(spans.size());
    for (const auto& [from, to, next] : spans) {
        const QByteArrayView content = QByteArrayView(bytes).sliced(from, to - from);
        if (width == 1) {
            file.texts.push_back(decodeLine(content));
        } else {
            QStringDecoder decoder(file.form == Form::Utf16LE ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                                   QStringDecoder::Flag::Stateless);
            file.texts.push_back(decoder.decode(content.first(content.size() / 2 * 2)));
        }
    }
    file.lines.reserve(spans.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        const auto& [from, to, next] = spans[i];
        file.lines.push_back({from, to, next, file.texts[i]});
    }
    return file;
}

QByteArray encodeLine(Form form, const QString& text) {
    if (form == Form::Bytes)
        return text.toUtf8();
    QStringEncoder encoder(form == Form::Utf16LE ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
    return encoder.encode(text);
}

} // namespace

std::optional<QString> IniFile::find(const QString& text, const QString& section, const QString& key) {
    return valueAt(linesOf(text), section, key);
}

QString IniFile::readFromText(const QString& text, const QString& section, const QString& key) {
    const std::optional<QString> value = find(text, section, key);
    if (!value)
        return QString();
    QString result = value->left(kMaxValueLength);
    while (result.endsWith(u' '))
        result.chop(1);
    return result;
}

std::optional<QString> IniFile::withValue(const QString& text, const QString& section, const QString& key,
                                          const QString& value) {
    const std::vector<Line> lines = linesOf(text);
    const auto edit = editFor(lines, section, key, value);
    if (!edit)
        return std::nullopt;
    const QString lineEnd = firstLineEnd<QString>(lines, text, QStringLiteral("\n"));
    QString inserted = edit->endFirst ? lineEnd : QString();
    for (const QString& line : edit->newLines)
        inserted += edit->replacesLine ? line : line + lineEnd;
    return text.left(edit->from) + inserted + text.mid(edit->to);
}

std::optional<QString> IniFile::findInFile(const QByteArray& bytes, const QString& section, const QString& key) {
    const FileLines file = fileLines(bytes);
    return valueAt(file.lines, section, key);
}

std::optional<QByteArray> IniFile::withValueInFile(const QByteArray& bytes, const QString& section, const QString& key,
                                                   const QString& value, QString* why) {
    const FileLines file = fileLines(bytes);
    if (file.form == Form::Utf32) {
        if (why)
            *why = QStringLiteral("the file is in UTF-32, in which no line is written here");
        return std::nullopt;
    }
    const auto edit = editFor(file.lines, section, key, value);
    if (!edit) {
        if (why)
            *why = QStringLiteral("no line can hold the value");
        return std::nullopt;
    }
    const QByteArray lf = encodeLine(file.form, QStringLiteral("\n"));
    const QByteArray lineEnd = firstLineEnd<QByteArray>(file.lines, bytes, lf);
    QByteArray inserted = edit->endFirst ? lineEnd : QByteArray();
    // A file of nothing but a byte-order mark, or nothing at all, starts with the new lines.
    for (const QString& line : edit->newLines)
        inserted += edit->replacesLine ? encodeLine(file.form, line) : encodeLine(file.form, line) + lineEnd;
    QByteArray edited = bytes.left(edit->from) + inserted + bytes.mid(edit->to);
    // Bytes that would not give the value back (a UTF-16 file cut to an odd length, a file the new
    // lines make read in another encoding, a name no encoding here holds) are never written: the
    // user's file stays as it was.
    if (fileLines(edited).form != file.form || findInFile(edited, section, key) != value) {
        if (why)
            *why = QStringLiteral("the edited file would not read the value back as written");
        return std::nullopt;
    }
    return edited;
}

QString IniFile::read(const QString& path, const QString& section, const QString& key) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QString();
    return readFromText(decodeFileText(file.readAll()), section, key);
}
