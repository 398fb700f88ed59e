/*
 * String helpers that return new text or a position and leave their arguments unchanged. Searching
 * and cutting work with 0-based Qt positions inside, and InStr and Mid convert from and to 1-based
 * ones at their edges. The ASCII case functions leave other letters alone, whereas ProperCase uses
 * Unicode case mapping.
 */
#include "platform/vb/Text.h"

namespace vb {

namespace {
constexpr QChar kBlank = u' ';
}

QString LTrim(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == kBlank)
        ++i;
    return text.mid(i);
}

QString RTrim(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == kBlank)
        --n;
    return text.left(n);
}

QString Trim(const QString& text) {
    return LTrim(RTrim(text));
}

QStringList Split(const QString& text, const QString& delimiter, int limit) {
    QStringList items;
    if (text.isEmpty())
        return items;
    // An empty delimiter must not reach the loop, where `from` would never advance.
    if (delimiter.isEmpty() || limit == 1) {
        items.append(text);
        return items;
    }
    qsizetype from = 0;
    while (true) {
        // Stops one item short, since the rest is appended after the loop: "a|b|c" with limit 2
        // gives "a" and "b|c". A limit of 0 or less sets no bound.
        if (limit > 0 && items.size() == limit - 1)
            break;
        const qsizetype at = text.indexOf(delimiter, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        items.append(text.mid(from, at - from));
        from = at + delimiter.size();
    }
    items.append(text.mid(from));
    return items;
}

QString Replace(const QString& text, const QString& find, const QString& replacement) {
    if (find.isEmpty() || text.isEmpty())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(find, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        out.append(QStringView(text).mid(from, at - from));
        out.append(replacement);
        // Continues behind the match in the source, so inserted text is never searched: "aaa" with
        // "aa" replaced by "a" gives "aa".
        from = at + find.size();
    }
    out.append(QStringView(text).mid(from));
    return out;
}

int InStr(const QString& text, const QString& find, int start, Qt::CaseSensitivity cs) {
    // Qt counts a negative start from the end of the text, so a start of 0 would otherwise search
    // from the last character.
    if (start < 1)
        return 0;
    // One past the end is still a valid start, where only an empty `find` is found.
    if (start > text.size() + 1)
        return 0;
    if (find.isEmpty())
        return start;
    const qsizetype at = text.indexOf(find, start - 1, cs);
    return at < 0 ? 0 : int(at + 1);
}

QString Mid(const QString& text, int start, int length) {
    if (start < 1 || start > text.size())
        return QString();
    return length < 0 ? text.mid(start - 1) : text.mid(start - 1, length);
}

QString LCaseAscii(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u + 32));
    }
    return out;
}

bool EqualAsciiFolded(QStringView a, QStringView b) {
    // Folding maps one unit to one unit, so texts of different length can't match; the loop also
    // relies on equal sizes to index both.
    if (a.size() != b.size())
        return false;
    const auto fold = [](char16_t u) { return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u; };
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (fold(a.utf16()[i]) != fold(b.utf16()[i]))
            return false;
    }
    return true;
}

QString UCaseAscii(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - 32));
    }
    return out;
}

QString ProperCase(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Only these characters start a word; a hyphen or apostrophe does not, so "o'NEIL-smith"
        // becomes "O'neil-smith".
        const bool separator = u == 0 || u == u'\t' || u == u'\n' || u == 0x0B || u == 0x0C || u == u'\r' || u == u' ';
        if (separator) {
            out.append(c);
            wordStart = true;
            continue;
        }
        out.append(wordStart ? c.toUpper() : c.toLower());
        wordStart = false;
    }
    return out;
}

QString TrimAtNull(const QString& text) {
    const qsizetype at = text.indexOf(QChar(u'\0'));
    return at < 0 ? text : text.left(at);
}

} // namespace vb
