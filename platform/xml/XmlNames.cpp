/*
 * Checks names and characters against XML 1.0 and cleans text until it can stand inside a quoted
 * value. The name tests share one walk over code points, which differs between them just in
 * whether a colon may occur. Repairing a value runs in two passes: forbidden characters go first,
 * then each "&" is measured to tell a reference to keep from a bare one to escape. The functions
 * hold no state, so they can be called in any order.
 */
#include "platform/xml/XmlNames.h"

#include <QList>

namespace XmlNames {

namespace {

// The colon is left out here because checkName decides on it before asking. The gaps at 0xD7 and
// 0xF7 are the multiplication and division signs, which are no letters.
bool isNameStartChar(char32_t c) {
    return (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c) {
    return isNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool checkName(QStringView name, bool colonAllowed) {
    if (name.isEmpty())
        return false;
    // toUcs4() turns a lone surrogate into U+FFFD, which would pass as a name character.
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A proper pair is stepped over as one; a high half at the very end or a low half on its
        // own refuses the name.
        const QChar c = name.at(i);
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return false;
    }
    bool first = true;
    for (const char32_t c : name.toUcs4()) {
        // A colon also ends the "first" state, so what follows it needs to pass just isNameChar:
        // with colons allowed, "a:1" is accepted while "1a" is not.
        if (c == ':') {
            if (!colonAllowed)
                return false;
        } else if (first ? !isNameStartChar(c) : !isNameChar(c)) {
            return false;
        }
        first = false;
    }
    return true;
}

// Value of an ASCII digit in `base` (10 or 16), or -1.
int digitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (base == 16 && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (base == 16 && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Length of a valid entity or character reference starting at `at` ("&"), or 0. A character
// reference is "&#" decimal digits ";" or "&#x" hex digits ";" (a lower-case "x", no sign, blank or
// prefix) naming a character XML allows.
qsizetype referenceLength(QStringView text, qsizetype at) {
    // Only the reference's own characters are scanned, so a value full of "&" stays linear.
    qsizetype semi = at + 1;
    // The limit of 128 matters because isLetterOrNumber() also accepts letters and digits beyond
    // ASCII. The scan stops at the next "&", which then gets a scan of its own.
    while (semi < text.size() && (text.at(semi) == u'#' || (text.at(semi).unicode() < 128 && text.at(semi).isLetterOrNumber())))
        ++semi;
    if (semi >= text.size() || text.at(semi) != u';')
        return 0;
    const QStringView body = text.mid(at + 1, semi - at - 1);
    if (body == u"amp" || body == u"lt" || body == u"gt" || body == u"quot" || body == u"apos")
        return semi - at + 1;
    if (body.size() < 2 || body.front() != u'#')
        return 0;
    const int base = body.at(1) == u'x' ? 16 : 10;
    const QStringView digits = body.mid(base == 16 ? 2 : 1);
    if (digits.isEmpty())
        return 0;
    char32_t code = 0;
    for (const QChar c : digits) {
        const int d = digitValue(c, base);
        if (d < 0)
            return 0;
        code = code * char32_t(base) + char32_t(d);
        // Testing after each digit keeps the sum from wrapping: the largest code carried on,
        // 0x10FFFF, times 16 plus 15 still fits 32 bits.
        if (code > 0x10FFFF)
            return 0;
    }
    // For "&#10;" at 0, semi is 4 and the result 5. "&#0;" is well formed but names a forbidden
    // character, so it gives 0.
    return isAllowedChar(code) ? semi - at + 1 : 0;
}

} // namespace

bool isNCName(QStringView name) {
    return checkName(name, false);
}

bool isName(QStringView name) {
    return checkName(name, true);
}

bool isNamespaceName(QStringView name) {
    return name == u"xmlns" || name.contains(u':');
}

bool isAllowedChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

QString removeForbiddenChars(const QString& text) {
    // Fast path: most texts hold nothing to remove.
    bool clean = true;
    for (qsizetype i = 0; i < text.size() && clean; ++i) {
        const char16_t u = text.at(i).unicode();
        // Units from 0xD800 up are merely suspects: a valid pair or U+FFFD also leads to the slow
        // path, which keeps it.
        if (u < 0x20 ? (u != 0x9 && u != 0xA && u != 0xD) : (u >= 0xD800 || u == 0xFFFE))
            clean = false;
    }
    if (clean)
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A pair always stands for U+10000 to U+10FFFF, all allowed, so it needs no further check.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(c);
            out.append(text.at(i + 1));
            ++i;
            continue;
        }
        if (c.isSurrogate())
            continue;
        if (isAllowedChar(c.unicode()))
            out.append(c);
    }
    return out;
}

QString forbiddenCharsLeftOut(qsizetype count) {
    return (count == 1 ? QStringLiteral("1 character was") : QStringLiteral("%1 characters were").arg(count)) +
           QStringLiteral(" left out: a chart cannot hold control characters other than tab and line breaks, "
                          "U+FFFE, U+FFFF or half of a surrogate pair. The rest of the text is kept.");
}

QString repairQuotedValue(const QString& value, QChar quote) {
    // Removal must come before references are looked for: a control character inside "&amp;" would
    // otherwise hide the reference and get its "&" escaped.
    const QString text = removeForbiddenChars(value);
    bool needed = false;
    for (const QChar c : text) {
        if (c == u'&' || c == u'<' || c == quote) {
            needed = true;
            break;
        }
    }
    if (!needed)
        return text;
    QString out;
    out.reserve(text.size() + 16);
    const QStringView view(text);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'&') {
            const qsizetype len = referenceLength(view, i);
            if (len > 0) {
                out.append(view.mid(i, len));
                // The loop's own ++i takes the last step: a reference of length 5 at 3 sets i to
                // 7, and reading resumes at 8.
                i += len - 1;
            } else {
                // Only the "&" is replaced and the rest is read on as plain text, so "&nbsp;"
                // becomes "&amp;nbsp;".
                out.append(u"&amp;");
            }
        } else if (c == u'<') {
            out.append(u"&lt;");
        } else if (c == quote) {
            out.append(quote == u'\'' ? u"&apos;" : u"&quot;");
        } else {
            out.append(c);
        }
    }
    return out;
}

} // namespace XmlNames
