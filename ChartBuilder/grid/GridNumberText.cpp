#include "GridNumberText.h"

#include <algorithm>
#include <charconv>

namespace GridNumberText {

namespace {

bool isKept(char16_t u) {
    return (u >= u'0' && u <= u'9') || (u >= u'+' && u <= u'.');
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
