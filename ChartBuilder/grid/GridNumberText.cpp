/*
 * Finds the number inside a text, decides whether comma or period is its decimal symbol, and
 * rewrites it for a chart's separators. cleanNumber drops what surrounds the number through
 * keptText, then has decimalOf choose the symbol, which tests its choice by parsing the text with
 * numberValue. typedNumber puts a stricter check of the characters before the same path. The
 * resulting Number stays text, with a null decimal when it holds no separator, and formOf and
 * inForm rely on that null. No state is kept between calls.
 */
#include "GridNumberText.h"

#include "platform/chartdoc/ChartValues.h"
#include "platform/vb/ExactDecimal.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace GridNumberText {

namespace {

// The characters from plus to period are + , - and . in code order, so one range covers both signs
// and both separators. Exponent letters lie outside it, which sends a text such as 1e5 through
// keptText.
bool isKept(char16_t u) {
    return (u >= u'0' && u <= u'9') || (u >= u'+' && u <= u'.');
}

// A sign, digits, and optionally the decimal symbol with digits: read as it stands. Anything else
// goes to the full parser.
std::optional<double> plainDecimal(QStringView text, QChar decimal) {
    constexpr qsizetype kLongest = 40;
    // The empty check guards the read of text[0] below, and the length check keeps the writes
    // inside buffer, which takes at most one char for each character read.
    if (text.isEmpty() || text.size() > kLongest)
        return std::nullopt;
    char buffer[kLongest];
    qsizetype i = 0;
    if (text[0] == u'+' || text[0] == u'-')
        buffer[i] = char(text[i].unicode()), ++i;
    const qsizetype digitsStart = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        buffer[i] = char(text[i].unicode()), ++i;
    // Digits are required before the decimal symbol, and after it if there is one, so .5 and 5.
    // are both left to the full parser.
    if (i == digitsStart)
        return std::nullopt;
    if (i < text.size() && text[i] == decimal) {
        // from_chars knows only the period, whatever symbol the text uses.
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
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over.
    const char* first = buffer[0] == '+' ? buffer + 1 : buffer;
    if (std::from_chars(first, buffer + i, value).ec != std::errc())
        return std::nullopt;
    return value;
}

} // namespace

// Three readers are tried in turn and the first result wins. The first two get the text without
// its outer spaces and are told only the decimal symbol; parseNumber gets the text untrimmed, with
// the whole format.
std::optional<double> numberValue(QStringView text, const vb::NumberFormat& format) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    const QStringView trimmed = text.sliced(start, end - start);
    if (const auto value = vb::exactDecimal(trimmed, format.decimal))
        return value;
    if (const auto value = plainDecimal(trimmed, format.decimal))
        return value;
    return vb::parseNumber(text.toString(), format);
}

namespace {

bool isDigit(char16_t u) {
    return u >= u'0' && u <= u'9';
}

// Marks that group thousands in some regional setting: dropped from between two digits, they join
// the two parts of one number.
bool isGroupingMark(char16_t u) {
    return u == u' ' || u == 0x00A0 || u == 0x2009 || u == 0x202F || u == u'\'' || u == 0x2019;
}

QChar otherSeparator(QChar separator) {
    return separator == u',' ? QChar(u'.') : QChar(u',');
}

// The text with what surrounds its number dropped; nullopt when what was dropped would join two
// numbers into one, or when brackets around the number enclose a sign.
std::optional<QString> keptText(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    const qsizetype size = text.size();
    qsizetype firstDigit = -1;
    qsizetype lastDigit = -1;
    qsizetype open = -1;
    qsizetype close = -1;
    int brackets = 0;
    bool exponent = false;
    // Since the last digit: how many characters were dropped, and whether they were one grouping
    // mark; any kept character other than a digit ends the run.
    bool afterDigit = false;
    qsizetype dropped = 0;
    bool markOnly = true;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = text.at(i).unicode();
        if (isDigit(u)) {
            // One grouping mark between digits may go: 10 000 becomes 10000. In 10/20 or 3 kg 5
            // the digits would run together as 1020 or 35, so the text is refused.
            if (afterDigit && dropped > 0 && !(dropped == 1 && markOnly))
                return std::nullopt;
            if (firstDigit < 0)
                firstDigit = i;
            lastDigit = i;
            kept.append(QChar(u));
            afterDigit = true;
            dropped = 0;
            markOnly = true;
            continue;
        }
        if (isKept(u)) {
            kept.append(QChar(u));
            // A kept character already parts the digits on its two sides, so what is dropped after
            // it joins nothing: "1, 5" becomes "1,5".
            afterDigit = false;
            continue;
        }
        // An exponent: straight after the mantissa's digits or separator, and followed by digits.
        if ((u == u'e' || u == u'E') && !exponent && firstDigit >= 0 && isKept(text.at(i - 1).unicode()) &&
            text.at(i - 1) != u'+' && text.at(i - 1) != u'-') {
            // A look ahead past one sign tells 2e-3 from 5em, whose e is dropped like any other
            // letter.
            qsizetype next = i + 1;
            if (next < size && (text.at(next) == u'+' || text.at(next) == u'-'))
                ++next;
            if (next < size && isDigit(text.at(next).unicode())) {
                exponent = true;
                kept.append(QChar(u));
                afterDigit = false;
                continue;
            }
        }
        if (u == u'(' || u == u')') {
            // A bracket also counts as a dropped character below, so 5(3) is refused at the 3 and
            // never becomes 53.
            ++brackets;
            (u == u'(' ? open : close) = i;
        }
        if (afterDigit) {
            markOnly = markOnly && isGroupingMark(u);
            ++dropped;
        }
    }
    // An accountant's negative: one pair of brackets around the number.
    if (brackets == 2 && open >= 0 && close >= 0 && open < firstDigit && close > lastDigit) {
        if (kept.startsWith(u'-') || kept.startsWith(u'+'))
            return std::nullopt;
        // "(1,250) $" becomes -1,250. A text without digits cannot get here, since firstDigit is
        // then still -1 and no bracket lies before it.
        kept.prepend(u'-');
    }
    return kept;
}

// Whether the grouping in the integer part of `mantissa` is by thousands: one to three digits,
// then groups of three.
bool groupsByThousands(QStringView mantissa, QChar group, QChar decimal) {
    qsizetype i = 0;
    if (i < mantissa.size() && (mantissa[i] == u'+' || mantissa[i] == u'-'))
        ++i;
    qsizetype run = 0;
    bool first = true;
    for (; i < mantissa.size() && mantissa[i] != decimal; ++i) {
        if (mantissa[i] != group) {
            ++run;
            continue;
        }
        // With a comma as group, 1,234,567 gives runs of 1, 3 and 3 and passes, while 1234,567
        // fails here on its first run of 4.
        if (run == 0 || run > 3 || (!first && run != 3))
            return false;
        first = false;
        run = 0;
    }
    // The last run has no group symbol after it, so it is checked here: 12,34 ends on a run of 2
    // and fails. A mantissa without the group symbol passes.
    return first || run == 3;
}

} // namespace

// The result has three states: nullopt when the text does not read as a number, a null QChar when
// it has no separator, otherwise the decimal symbol.
std::optional<QChar> decimalOf(QStringView kept, const vb::NumberFormat& format) {
    qsizetype mantissaEnd = kept.size();
    qsizetype commas = 0;
    qsizetype periods = 0;
    qsizetype lastComma = -1;
    qsizetype lastPeriod = -1;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const QChar c = kept[i];
        if (c == u',') {
            ++commas;
            lastComma = i;
        } else if (c == u'.') {
            ++periods;
            lastPeriod = i;
        } else if (c == u'e' || c == u'E') {
            mantissaEnd = i;
            break;
        }
    }
    QChar decimal;
    if (commas > 0 && periods > 0) {
        // The later of the two kinds is the decimal symbol, so 1.234,5 gives a comma. It may occur
        // only once: 1,234.5.6 is refused.
        decimal = lastComma > lastPeriod ? QChar(u',') : QChar(u'.');
        if ((decimal == u',' ? commas : periods) > 1)
            return std::nullopt;
    } else if (commas + periods > 1) {
        // A repeated symbol can only be grouping, so 1,234,567 gives a period although the text
        // holds none.
        decimal = commas > 0 ? QChar(u'.') : QChar(u',');
    } else if (commas + periods == 1) {
        const QChar separator = commas > 0 ? QChar(u',') : QChar(u'.');
        // Digits are counted up to the exponent, if any. Where the setting groups by comma and has
        // a period as decimal, 1,234 has 3 after the comma and reads as grouped, while 1,23 has 2
        // and makes the comma the decimal symbol.
        const qsizetype after = mantissaEnd - (commas > 0 ? lastComma : lastPeriod) - 1;
        const bool groupsThousands = separator != format.decimal && separator == format.group && after == 3;
        decimal = groupsThousands ? otherSeparator(separator) : separator;
    }
    // The setting's own grouping symbol groups loosely, as its number check does; the other one
    // only by thousands.
    const QChar group = decimal.isNull() ? QChar() : otherSeparator(decimal);
    if (!group.isNull() && group != format.group && !groupsByThousands(kept.first(mantissaEnd), group, decimal))
        return std::nullopt;
    const vb::NumberFormat read = decimal.isNull() ? vb::NumberFormat::c() : vb::NumberFormat::with(decimal, group);
    // The value itself is not used; parsing only proves that the chosen symbols make the text a
    // number.
    if (!numberValue(kept, read))
        return std::nullopt;
    return decimal;
}

// Tells whether a lone separator could be either decimal or grouping, as in 1,234. Exactly three
// digits must follow it, up to the end or an exponent, so 1,23 and 1,234,567 both give false.
bool readsBothWays(QStringView kept, const vb::NumberFormat& format) {
    qsizetype i = 0;
    if (i < kept.size() && (kept[i] == u'+' || kept[i] == u'-'))
        ++i;
    qsizetype before = 0;
    while (i < kept.size() && isDigit(kept[i].unicode()))
        ++i, ++before;
    if (before == 0 || i == kept.size() || (kept[i] != u',' && kept[i] != u'.'))
        return false;
    const QChar separator = kept[i++];
    qsizetype after = 0;
    while (i < kept.size() && isDigit(kept[i].unicode()))
        ++i, ++after;
    if (after != 3 || (i < kept.size() && kept[i] != u'e' && kept[i] != u'E'))
        return false;
    // The setting's own grouping symbol groups loosely; the other one only by thousands.
    return separator == format.group || before <= 3;
}

std::optional<Number> cleanNumber(const QString& text, const vb::NumberFormat& format) {
    if (text.size() > kMaxLength)
        return std::nullopt;
    // Most values are kept whole: share the text instead of copying it.
    std::optional<QString> kept = text;
    // Only a text with some other character is rebuilt by keptText, which may also refuse it.
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return isKept(c.unicode()); }))
        kept = keptText(text);
    if (!kept)
        return std::nullopt;
    const std::optional<QChar> decimal = decimalOf(*kept, format);
    if (!decimal)
        return std::nullopt;
    return Number{std::move(*kept), *decimal};
}

// Stricter than cleanNumber: letters other than e, currency signs and brackets refuse the text
// instead of being dropped, so $5 gives nullopt here while cleanNumber finds 5.
std::optional<Number> typedNumber(const QString& text, const vb::NumberFormat& format) {
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return isKept(u) || u == u'e' || u == u'E' || isGroupingMark(u);
    });
    return plain ? cleanNumber(text, format) : std::nullopt;
}

// An empty optional and a null pointer inside it differ: the first returns the caller's format,
// the second the form ChartValues gives for two empty separators.
vb::NumberFormat chartForm(const std::optional<vb::AttributeDictionaryPtr>& element, const vb::NumberFormat& unbound) {
    if (!element)
        return unbound;
    if (!*element)
        return ChartValues::formOf(u"", u"");
    return ChartValues::formOf((*element)->value(QStringLiteral("indecimalseparator")),
                               (*element)->value(QStringLiteral("inthousandseparator")));
}

vb::NumberFormat formOf(const Number& number) {
    if (number.decimal.isNull())
        return vb::NumberFormat::c();
    return vb::NumberFormat::with(number.decimal, otherSeparator(number.decimal));
}

// Without a separator the text needs no change for another form. If the rewrite gives nothing, the
// number's own text is returned, so a caller always gets a text.
QString inForm(const Number& number, const vb::NumberFormat& form) {
    if (number.decimal.isNull())
        return number.text;
    return ChartValues::rewrite(number.text, formOf(number), form).value_or(number.text);
}

// Input and output separators get the same pair, so the chart shows numbers with the symbols its
// data are read by. The decimal is stored as passed, so it must be a separator and not the null of
// a Number without one.
void recordSeparators(vb::AttributeDictionary& chartElement, QChar decimal) {
    const QString decimalText(decimal);
    const QString thousands = decimal == u',' ? QStringLiteral(".") : QStringLiteral(",");
    chartElement.set(QStringLiteral("indecimalseparator"), decimalText);
    chartElement.set(QStringLiteral("inthousandseparator"), thousands);
    chartElement.set(QStringLiteral("decimalseparator"), decimalText);
    chartElement.set(QStringLiteral("thousandseparator"), thousands);
}

} // namespace GridNumberText
