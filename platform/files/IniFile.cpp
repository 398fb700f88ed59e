#include "IniFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringView>
#include <optional>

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

// Where the reader finds a key: the first section of the name, and the key's first line in it.
struct Located {
    bool sectionFound = false;
    /// Just past the section's last non-blank line, its line end included.
    qsizetype sectionEnd = -1;
    /// Whether that line has a line end (the last line of a text may have none).
    bool sectionEndsLine = true;
    /// The key's line, without its line end; -1 when the key is missing.
    qsizetype keyFrom = -1;
    qsizetype keyTo = -1;
    /// What follows the first "=" of the key's line, blanks around removed; nullopt without "=".
    std::optional<QStringView> rawValue;
};

Located locate(QStringView text, QStringView section, QStringView key) {
    Located at;
    bool inSection = false;
    qsizetype pos = 0;
    while (pos <= text.size()) {
        qsizetype nl = text.indexOf(u'\n', pos);
        const bool hasLineEnd = nl >= 0;
        if (!hasLineEnd)
            nl = text.size();
        const qsizetype from = pos;
        QStringView raw = text.mid(pos, nl - pos);
        pos = nl + 1;
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        const QStringView line = trimBlanks(raw);
        if (line.isEmpty())
            continue;
        const auto belongs = [&] {
            at.sectionEnd = hasLineEnd ? pos : text.size();
            at.sectionEndsLine = hasLineEnd;
        };
        if (line.startsWith(u';')) {
            if (inSection)
                belongs();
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
                belongs();
            }
            continue;
        }
        if (!inSection)
            continue;
        belongs();
        const qsizetype eq = line.indexOf(u'=');
        const QStringView name = trimBlanks(eq < 0 ? line : line.left(eq));
        if (name.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        at.keyFrom = from;
        at.keyTo = from + raw.size();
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

} // namespace

std::optional<QString> IniFile::find(const QString& text, const QString& section, const QString& key) {
    const Located at = locate(text, trimBlanks(section), trimBlanks(key));
    if (at.keyFrom < 0)
        return std::nullopt;
    return at.rawValue ? unquoted(*at.rawValue).toString() : QString();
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
    const QStringView sectionName = trimBlanks(section);
    const QStringView keyName = trimBlanks(key);
    if (sectionName.isEmpty() || keyName.isEmpty() || hasLineBreak(section) || hasLineBreak(key) ||
        hasLineBreak(value) || sectionName.contains(u']') || keyName.contains(u'=') || keyName.startsWith(u';') ||
        keyName.startsWith(u'['))
        return std::nullopt;
    // New lines end the way the file's lines do.
    const QString lineEnd = text.contains(u"\r\n") ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const QString entry = keyName.toString() + u'=' + lineValue(value);
    const Located at = locate(text, sectionName, keyName);
    if (at.keyFrom >= 0)
        return text.left(at.keyFrom) + entry + text.mid(at.keyTo);
    if (at.sectionFound) {
        const QString before = at.sectionEndsLine ? QString() : lineEnd;
        return text.left(at.sectionEnd) + before + entry + lineEnd + text.mid(at.sectionEnd);
    }
    QString out = text;
    if (!out.isEmpty() && !out.endsWith(u'\n'))
        out += lineEnd;
    // A blank line before a new section, as between the sections of a written file.
    if (!out.trimmed().isEmpty())
        out += lineEnd;
    return out + QStringLiteral("[") + sectionName.toString() + QStringLiteral("]") + lineEnd + entry + lineEnd;
}

QString IniFile::read(const QString& path, const QString& section, const QString& key) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QString();
    return readFromText(decodeFileText(file.readAll()), section, key);
}
