#include "NumberRule.h"

#include "GridNumberText.h"
#include "platform/vb/Number.h"
#include "platform/vb/Text.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace NumberRule {

namespace {

// `number` (C notation) in plain digits when it is exactly a whole number: no exponent, no
// fraction, no leading zeros, no sign on zero. Worked on the digits, not on a double, so that every
// digit typed stays and a fraction too small for a double is still seen.
std::optional<QString> plainWhole(QStringView number) {
    number = number.trimmed();
    bool negative = false;
    if (!number.isEmpty() && (number.front() == u'+' || number.front() == u'-')) {
        negative = number.front() == u'-';
        number = number.sliced(1);
    }
    QString digits;
    digits.reserve(number.size());
    qsizetype i = 0;
    for (; i < number.size() && number.at(i).isDigit() && number.at(i).unicode() < 128; ++i)
        digits.append(number.at(i));
    // Where the decimal point stands in `digits`.
    long long point = digits.size();
    if (i < number.size() && number.at(i) == u'.') {
        for (++i; i < number.size() && number.at(i).isDigit() && number.at(i).unicode() < 128; ++i)
            digits.append(number.at(i));
    }
    if (digits.isEmpty())
        return std::nullopt;
    if (i < number.size() && (number.at(i) == u'e' || number.at(i) == u'E')) {
        ++i;
        const bool down = i < number.size() && number.at(i) == u'-';
        if (i < number.size() && (number.at(i) == u'+' || number.at(i) == u'-'))
            ++i;
        if (i == number.size())
            return std::nullopt;
        // Held far beyond any finite double's reach; the digits decide below.
        constexpr long long kFar = 1'000'000'000;
        long long exponent = 0;
        for (; i < number.size() && number.at(i).isDigit() && number.at(i).unicode() < 128; ++i)
            exponent = std::min(kFar, exponent * 10 + (number.at(i).unicode() - u'0'));
        point += down ? -exponent : exponent;
    }
    if (i != number.size())
        return std::nullopt;
    qsizetype first = 0;
    while (first < digits.size() && digits.at(first) == u'0')
        ++first;
    if (first == digits.size())
        return QStringLiteral("0");
    qsizetype end = digits.size();
    while (digits.at(end - 1) == u'0')
        --end;
    // The significant digits must all stand before the point.
    if (point < end)
        return std::nullopt;
    // A finite double has at most 309 digits before its point.
    const long long zeros = point - end;
    if (zeros > 400)
        return std::nullopt;
    QString plain = negative ? QStringLiteral("-") : QString();
    plain.append(QStringView(digits).sliced(first, end - first));
    plain.append(QString(qsizetype(zeros), u'0'));
    return plain;
}

// One number of the box in C notation, when the rule takes it.
std::optional<QString> taken(const QString& item, const Rule& rule) {
    const std::optional<GridNumberText::Number> typed =
        GridNumberText::typedNumber(item, vb::NumberFormat::system());
    if (!typed)
        return std::nullopt;
    const std::optional<double> n = GridNumberText::numberValue(typed->text, GridNumberText::formOf(*typed));
    if (!n || !std::isfinite(*n))
        return std::nullopt;
    if (rule.whole && std::floor(*n) != *n)
        return std::nullopt;
    const bool aboveLow = rule.aboveMinimum ? *n > rule.minimum : *n >= rule.minimum;
    if (!aboveLow || *n > rule.maximum)
        return std::nullopt;
    const QString written = GridNumberText::inForm(*typed, vb::NumberFormat::c());
    // A whole number goes over in plain digits: a host that reads the attribute as a whole number
    // reads "5e1" as 5 and "3.0" perhaps not at all.
    if (std::optional<QString> plain = plainWhole(written))
        return plain;
    if (rule.whole)
        return std::nullopt; // a fraction below what a double holds
    return written;
}

QString number(double n) {
    return QString::number(n, 'g', 15);
}

QString what(const Rule& rule) {
    const QString kind = rule.whole ? QStringLiteral("a whole number") : QStringLiteral("a number");
    const bool low = std::isfinite(rule.minimum);
    const bool high = std::isfinite(rule.maximum);
    if (rule.list) {
        const QString items = rule.whole ? QStringLiteral("whole numbers") : QStringLiteral("numbers");
        if (low && rule.aboveMinimum)
            return items + QStringLiteral(" greater than ") + number(rule.minimum) +
                   QStringLiteral(", separated by commas (such as 1000,1000)");
        if (low && high)
            return items + QStringLiteral(" from ") + number(rule.minimum) + QStringLiteral(" to ") +
                   number(rule.maximum) + QStringLiteral(", separated by commas");
        return items + QStringLiteral(", separated by commas");
    }
    if (low && high)
        return kind + QStringLiteral(" from ") + number(rule.minimum) + QStringLiteral(" to ") + number(rule.maximum);
    if (low && rule.aboveMinimum)
        return kind + QStringLiteral(" greater than ") + number(rule.minimum);
    if (low)
        return kind + QStringLiteral(" of ") + number(rule.minimum) + QStringLiteral(" or more");
    if (high)
        return kind + QStringLiteral(" of ") + number(rule.maximum) + QStringLiteral(" or less");
    return kind;
}

} // namespace

Rule anyNumber() {
    return Rule{};
}

Rule range(double minimum, double maximum, bool whole) {
    Rule rule;
    rule.minimum = minimum;
    rule.maximum = maximum;
    rule.whole = whole;
    return rule;
}

std::optional<QString> chartText(const QString& text, const Rule& rule) {
    if (vb::Trim(text).isEmpty())
        return QString();
    if (!rule.list)
        return taken(text, rule);
    // A list's items are separated by commas: none of them has a decimal comma.
    QStringList items = text.split(u',');
    for (QString& item : items) {
        std::optional<QString> number = taken(item, rule);
        if (!number)
            return std::nullopt;
        item = std::move(*number);
    }
    return items.join(u',');
}

QString refusal(const QString& text, const Rule& rule) {
    if (chartText(text, rule))
        return QString();
    // A pasted text may be long; the sentence quotes its start.
    const QString shown = text.size() > 24 ? text.left(24) + QStringLiteral("...") : text;
    return QStringLiteral("\"%1\" is not taken: enter %2, or leave the box empty. The chart keeps its last value.")
        .arg(shown, what(rule));
}

QString colourRefusal(const QString& text, bool list) {
    if (vb::Trim(text).isEmpty())
        return QString();
    const auto isColour = [](const QString& item) {
        const QString hex = vb::Trim(item);
        return hex.size() == 6 && std::all_of(hex.cbegin(), hex.cend(), [](QChar c) {
                   const char16_t u = c.unicode();
                   return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
               });
    };
    const QStringList items = list ? text.split(u',') : QStringList{text};
    if (std::all_of(items.cbegin(), items.cend(), isColour))
        return QString();
    const QString shown = text.size() > 24 ? text.left(24) + QStringLiteral("...") : text;
    const QString what = list ? QStringLiteral("colours as six hexadecimal digits RRGGBB, separated by commas "
                                               "(such as FF8800,FFFFFF)")
                              : QStringLiteral("a colour as six hexadecimal digits RRGGBB (such as FF8800)");
    return QStringLiteral("\"%1\" is not taken: enter %2, or leave the box empty. The chart keeps its last value.")
        .arg(shown, what);
}

} // namespace NumberRule
