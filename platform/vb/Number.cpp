/*
 * Turns text into numbers and numbers into text. The strict conversions pass through parseNumber,
 * which rewrites the text in C form before converting it; CInt and CLng then share one rounding
 * and range check. Val is the lenient reader with its own scan, and gives 0 where the strict ones
 * give nullopt. CStr is the base of the decimal output, with Str adding only the leading blank.
 */
#include "platform/vb/Number.h"

#include "platform/vb/Text.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace vb {

NumberFormat NumberFormat::system() {
    const QLocale locale = QLocale::system();
    NumberFormat f;
    f.decimal = locale.decimalPoint().isEmpty() ? QChar(u'.') : locale.decimalPoint().at(0);
    f.group = locale.groupSeparator().isEmpty() ? QChar() : locale.groupSeparator().at(0);
    // With equal symbols the digit loop of parseNumber would take the decimal symbol for grouping
    // and never reach the fraction, so grouping gives way.
    if (f.group == f.decimal)
        f.group = QChar();
    return f;
}

// Walks the text once, copying what it accepts into `plain`; "1,234.5" with "," as group becomes
// "1234.5". Whatever is left over at the end refuses the whole text.
std::optional<double> parseNumber(const QString& text, const NumberFormat& format) {
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text.at(i) == u' ')
        ++i;
    while (end > i && text.at(end - 1) == u' ')
        --end;
    if (i >= end)
        return std::nullopt;

    QString plain; // normalised C text for strtod
    plain.reserve(end - i);
    if (text.at(i) == u'+' || text.at(i) == u'-') {
        plain.append(text.at(i));
        ++i;
    }
    bool intDigits = false;
    bool fracDigits = false;
    bool lastWasGroup = false;
    while (i < end) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            plain.append(c);
            intDigits = true;
            lastWasGroup = false;
        } else if (!format.group.isNull() && c == format.group && intDigits) {
            lastWasGroup = true; // loose grouping: a group symbol anywhere after a digit
        } else {
            break;
        }
        ++i;
    }
    // A group symbol must have a digit after it, so "1," and "1,.5" are refused while "1,2" reads
    // as 12.
    if (lastWasGroup)
        return std::nullopt;
    if (i < end && text.at(i) == format.decimal) {
        plain.append(u'.');
        ++i;
        while (i < end && text.at(i) >= u'0' && text.at(i) <= u'9') {
            plain.append(text.at(i));
            fracDigits = true;
            ++i;
        }
    }
    // One side of the decimal symbol is enough: ".5" passes, a lone "." does not.
    if (!intDigits && !fracDigits)
        return std::nullopt;
    if (i < end && (text.at(i) == u'e' || text.at(i) == u'E')) {
        plain.append(u'e');
        ++i;
        if (i < end && (text.at(i) == u'+' || text.at(i) == u'-')) {
            plain.append(text.at(i));
            ++i;
        }
        bool expDigits = false;
        while (i < end && text.at(i) >= u'0' && text.at(i) <= u'9') {
            plain.append(text.at(i));
            expDigits = true;
            ++i;
        }
        // Once an "e" is seen its digits are required, so "1e" fails here, whereas Val reads it as
        // 1.
        if (!expDigits)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok); // QString::toDouble is locale-independent (C)
    // Also refuses well-formed text too large for a double, such as "1e400".
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double roundHalfEven(double value) {
    // 2.5 gives 2 and 3.5 gives 4, as long as the thread's rounding mode is left at its default.
    return std::nearbyint(value); // default rounding mode is to nearest, ties to even
}

template <typename T> static std::optional<T> toRangedInt(double value) {
    // NaN must go first: both range comparisons below are false for it, and it would reach the
    // cast.
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = roundHalfEven(value);
    // The range is tested on the rounded value: for 16 bits 32767.4 passes as 32767, while 32767.5
    // rounds to 32768 and is refused. This also keeps the cast defined.
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(r);
}

std::optional<int16_t> CInt(double value) {
    return toRangedInt<int16_t>(value);
}

std::optional<int16_t> CInt(const QString& text) {
    const auto v = parseNumber(text);
    return v ? CInt(*v) : std::nullopt;
}

std::optional<int32_t> CLng(double value) {
    return toRangedInt<int32_t>(value);
}

std::optional<int32_t> CLng(const QString& text) {
    const auto v = parseNumber(text);
    return v ? CLng(*v) : std::nullopt;
}

std::optional<bool> CBool(const QString& text) {
    // Numbers are tried first, so any non-zero one is true; only text that is no number is
    // compared with the two words.
    if (const auto v = parseNumber(text))
        return *v != 0.0;
    const QString t = Trim(text);
    if (t.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

double Val(const QString& text) {
    QString s;
    s.reserve(text.size());
    // Blanks go even from between digits, so "1 2 3" reads as 123.
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n')
            s.append(c);
    }
    // Longest prefix that parses: sign, digits, ".", digits, exponent.
    qsizetype i = 0;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
        ++i;
    qsizetype digitsEnd = i;
    // isDigit() also accepts digits of other scripts; the limit of 128 keeps the ASCII ones only.
    while (digitsEnd < s.size() && s.at(digitsEnd).isDigit() && s.at(digitsEnd).unicode() < 128)
        ++digitsEnd;
    qsizetype end = digitsEnd;
    if (end < s.size() && s.at(end) == u'.') {
        ++end;
        while (end < s.size() && s.at(end).unicode() >= u'0' && s.at(end).unicode() <= u'9')
            ++end;
    }
    // A bare sign, a "." without digits or no number at all ends here.
    if (end == i || (end == i + 1 && s.at(i) == u'.'))
        return 0.0;
    qsizetype expEnd = end;
    if (expEnd < s.size() && (s.at(expEnd) == u'e' || s.at(expEnd) == u'E')) {
        qsizetype k = expEnd + 1;
        if (k < s.size() && (s.at(k) == u'+' || s.at(k) == u'-'))
            ++k;
        const qsizetype digitsStart = k;
        while (k < s.size() && s.at(k).unicode() >= u'0' && s.at(k).unicode() <= u'9')
            ++k;
        // The exponent joins the prefix only if it has digits: "1.5e+x" stays 1.5.
        if (k > digitsStart)
            end = k;
    }
    bool ok = false;
    const double v = s.left(end).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QString CStr(double value) {
    // Negative zero compares equal to 0.0 as well, so it is written without a sign.
    if (value == 0.0)
        return QStringLiteral("0");
    // The old runtime writes the exponent with a capital "E" ("1E+20").
    return QString::number(value, 'g', 15).toUpper();
}

QString Str(double value) {
    const QString s = CStr(value);
    return value >= 0 ? u' ' + s : s;
}

QString Hex(int32_t value) {
    // The unsigned cast gives -1 as "FFFFFFFF" instead of a signed "-1".
    return QString::number(quint32(value), 16).toUpper();
}

int32_t leadingHexValue(const QString& text) {
    int32_t v = 0;
    for (const QChar c : text) {
        const int d = QStringView(&c, 1).toInt(nullptr, 16);
        const char16_t u = c.unicode();
        const bool isHex = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!isHex)
            break;
        v = v * 16 + d;
        // Stops before another digit could overflow: 0x7FFFFFF is the largest value that may go
        // on, and with an F after it gives 0x7FFFFFFF, the int32_t maximum. Further digits are
        // ignored.
        if (v > 0x7FFFFFF)
            break;
    }
    return v;
}

} // namespace vb
