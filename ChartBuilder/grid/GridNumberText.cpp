#include "GridNumberText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace GridNumberText {

namespace {

bool isKept(char16_t u) {
    return (u >= u'0' && u <= u'9') || (u >= u'+' && u <= u'.');
}

// The value of a sign, digits and optionally "." with digits (`length` characters, checked), when
// its digits without the point make an integer of at most 2^53 and its fraction has at most 22
// digits: that integer and the power of ten are both exact doubles, so their quotient is the
// correctly rounded value, the one from_chars gives, at a fraction of the cost.
std::optional<double> exactDecimal(const char* text, qsizetype length) {
    constexpr uint64_t kExactLimit = uint64_t(1) << 53;
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    qsizetype i = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-')
        ++i;
    uint64_t digits = 0;
    int fraction = -1;
    for (; i < length; ++i) {
        if (text[i] == '.') {
            fraction = 0;
            continue;
        }
        digits = digits * 10 + uint64_t(text[i] - '0');
        if (digits > kExactLimit)
            return std::nullopt;
        if (fraction >= 0 && ++fraction > 22)
            return std::nullopt;
    }
    const double value = double(digits) / kPowers[fraction < 0 ? 0 : fraction];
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
    if (const auto value = exactDecimal(buffer, i))
        return value;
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
    if (const auto value = plainDecimal(text.sliced(start, end - start), format.decimal))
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
