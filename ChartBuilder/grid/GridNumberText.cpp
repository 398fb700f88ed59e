#include "GridNumberText.h"

namespace GridNumberText {

std::optional<QString> cleanNumber(const QString& text, const vb::NumberFormat& format) {
    if (text.size() > kMaxLength)
        return std::nullopt;
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'+' && u <= u'.'))
            kept.append(c);
    }
    if (!vb::parseNumber(kept, format))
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
