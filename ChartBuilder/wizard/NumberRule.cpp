/*
 * Checks the text of number and colour boxes and words the sentence shown when one is refused. An
 * empty result means the text passed, so a caller only has to test for emptiness. refusal sends
 * the text, or each comma-separated item, through takes, and only on failure has what turn the
 * same rule into words. Test and message both read the one Rule, so a new field there needs
 * handling in both. colourRefusal follows the same pattern with its own test.
 */
#include "NumberRule.h"

#include "platform/vb/Number.h"
#include "platform/vb/Text.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace NumberRule {

namespace {

bool takes(const QString& item, const Rule& rule) {
    // Text that does not parse gives no value and is refused before any range test.
    const std::optional<double> n = vb::parseNumber(item);
    if (!n)
        return false;
    // A whole number equals its own floor: 3.0 passes, 2.5 has floor 2 and fails.
    if (rule.whole && std::floor(*n) != *n)
        return false;
    // With minimum 0, aboveMinimum refuses 0 itself; without it 0 passes. The maximum is included
    // either way.
    const bool aboveLow = rule.aboveMinimum ? *n > rule.minimum : *n >= rule.minimum;
    return aboveLow && *n <= rule.maximum;
}

QString number(double n) {
    // Up to 15 significant digits without trailing zeros, so 0.1 reads "0.1" and 100 reads "100".
    return QString::number(n, 'g', 15);
}

QString what(const Rule& rule) {
    const QString kind = rule.whole ? QStringLiteral("a whole number") : QStringLiteral("a number");
    // An infinite bound, the default in Rule, means no limit and is left out of the sentence.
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

QString refusal(const QString& text, const Rule& rule) {
    if (vb::Trim(text).isEmpty())
        return QString();
    bool taken = true;
    if (rule.list) {
        // split keeps empty items, so "1,,2" puts three items to the test. After the first failure
        // the rest are no longer parsed.
        for (const QString& item : text.split(u','))
            taken = taken && takes(item, rule);
    } else {
        taken = takes(text, rule);
    }
    if (taken)
        return QString();
    // A pasted text may be long; the sentence quotes its start.
    const QString shown = text.size() > 24 ? text.left(24) + QStringLiteral("...") : text;
    // The two-argument arg fills both places in one pass, so a "%2" typed by the user is quoted as
    // it stands.
    QString sentence = QStringLiteral("\"%1\" is not taken: enter %2").arg(shown, what(rule));
    if (!rule.whole)
        sentence += QStringLiteral(", with \".\" before any decimals");
    return sentence + QStringLiteral(", or leave the box empty. The chart keeps its last value.");
}

QString colourRefusal(const QString& text, bool list) {
    if (vb::Trim(text).isEmpty())
        return QString();
    const auto isColour = [](const QString& item) {
        const QString hex = vb::Trim(item);
        // Exactly six characters after trimming: "#FF8800" has seven and is refused, as is the
        // empty item that a trailing comma leaves. Plain character ranges keep out digits of other
        // scripts.
        return hex.size() == 6 && std::all_of(hex.cbegin(), hex.cend(), [](QChar c) {
                   const char16_t u = c.unicode();
                   return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
               });
    };
    // Without list the whole text is one item, so "FF8800,FFFFFF" fails on its length.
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
