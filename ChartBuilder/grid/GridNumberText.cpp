#include "GridNumberText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace GridNumberText {

namespace {

bool isKept(char16_t u) {
    return (u >= u'0' && u <= u'9') || (u >= u'+' && u <= u'.');
}

// The value of `text` when it is a sign, digits, and optionally the decimal symbol with digits,
// whose digits without the symbol make an integer of at most 2^53 and whose fraction has at most
// 22 digits: that integer and the power of ten are both exact doubles, so their quotient is the
// correctly rounded value, the one from_chars gives, in one pass and at a fraction of the cost.
// nullopt for anything else, which plainDecimal then reads.
std::optional<double> exactDecimal(QStringView text, QChar decimal) {
    constexpr uint64_t kExactLimit = uint64_t(1) << 53;
    constexpr int kLongestFraction = 22;
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    if (p == end)
        return std::nullopt;
    const bool negative = *p == u'-';
    if (*p == u'+' || *p == u'-')
        ++p;
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    uint64_t digits = 0;
    const char16_t* const integerStart = p;
    for (; p < end && isDigit(*p); ++p) {
        digits = digits * 10 + uint64_t(*p - u'0');
        if (digits > kExactLimit)
            return std::nullopt;
    }
    if (p == integerStart)
        return std::nullopt;
    int fraction = 0;
    if (p < end && *p == decimal.unicode()) {
        const char16_t* const fractionStart = ++p;
        for (; p < end && isDigit(*p); ++p) {
            digits = digits * 10 + uint64_t(*p - u'0');
            if (digits > kExactLimit || ++fraction > kLongestFraction)
                return std::nullopt;
        }
        if (p == fractionStart)
            return std::nullopt;
    }
    if (p != end)
        return std::nullopt;
    const double value = double(digits) / kPowers[fraction];
    return negative ? -value : value;
}

// A sign, digits, and optionally the decimal symbol with digits: read as it stands. Anything else
// goes to the full parser.
std::optional<double> plainDecimal(QStringView text, QChar decimal) {
    constexpr qsizetype kLongest = 40;
    if (text.isEmpty() || text.size() > kLongest)
        return std::nullopt;
    char buffer[kLongest];
    qsizetype i = 0;
    if (text[0] == u'+' || text[0] == u'-')
        buffer[i] = char(text[i].unicode()), ++i;
    const qsizetype digitsStart = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        buffer[i] = char(text[i].unicode()), ++i;
    if (i == digitsStart)
        return std::nullopt;
    if (i < text.size() && text[i] == decimal) {
        buffer[i++] = '.';
        const qsizetype fractionStart = i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            buffer[i] = char(text[i].unicode()), ++i;
        if (i == fractionStart)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    const char* first = buffer[0] == '+' ? buffer + 1 : buffer;
    if (std::from_chars(first, buffer + i, value).ec != std::errc())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> numberValue(QStringView text, const vb::NumberFormat& format) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    const QStringView trimmed = text.sliced(start, end - start);
    if (const auto value = exactDecimal(trimmed, format.decimal))
        return value;
    if (const auto value = plainDecimal(trimmed, format.decimal))
        return value;
    return vb::parseNumber(text.toString(), format);
}

std::optional<QString> cleanNumber(const QString& text, const vb::NumberFormat& format) {
    if (text.size() > kMaxLength)
        return std::nullopt;
    // Most values are kept whole: share the text instead of copying it.
    QString kept = text;
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return isKept(c.unicode()); })) {
        kept.clear();
        kept.reserve(text.size());
        for (QChar c : text)
            if (isKept(c.unicode()))
                kept.append(c);
    }
    if (!numberValue(kept, format))
        return std::nullopt;
    return kept;
}

QChar decimalSeparatorOf(QStringView kept) {
    const qsizetype comma = kept.lastIndexOf(u',');
    const qsizetype period = kept.lastIndexOf(u'.');
    return comma > period ? QChar(u',') : QChar(u'.');
}

void recordSeparators(vb::AttributeDictionary& chartElement, QChar decimal) {
    const QString decimalText(decimal);
    const QString thousands = decimal == u',' ? QStringLiteral(".") : QStringLiteral(",");
    chartElement.set(QStringLiteral("indecimalseparator"), decimalText);
    chartElement.set(QStringLiteral("inthousandseparator"), thousands);
    chartElement.set(QStringLiteral("decimalseparator"), decimalText);
    chartElement.set(QStringLiteral("thousandseparator"), thousands);
}

} // namespace GridNumberText
