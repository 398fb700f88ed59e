// What a number box may hand to the chart: a number read as the user wrote it, within its control's
// range, handed over in C notation; or nothing.

#include "grid/NumberRule.h"

#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// One text and whether the rule under test takes it. A text is taken when the refusal for it is an
// empty string.
struct Case {
    QString text;
    bool taken;
};

// Uses EXPECT, so one wrong text doesn't hide the rest, and prints the reason the rule gave beside
// the text.
void expectCases(const NumberRule::Rule& rule, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const QString why = NumberRule::refusal(c.text, rule);
        EXPECT_EQ(why.isEmpty(), c.taken) << c.text.toStdString() << ": " << why.toStdString();
    }
}

// Both ends belong to the range, and a blank box is taken. "1,234.5" is refused for its value,
// 1234.5, and not for its form, while "1e999" is too large for a double and is refused even
// without a range.
TEST(NumberRuleTest, ARangeTakesNumbersWithinItAndNothingElse) {
    expectCases(NumberRule::range(0, 100),
                {{u""_s, true},       {u"   "_s, true},      {u"0"_s, true},    {u"100"_s, true},
                 {u" 42 "_s, true},   {u"12.5"_s, true},     {u"1e2"_s, true},  {u"+7"_s, true},
                 {u"0,5"_s, true},    {u"abc"_s, false},     {u"101"_s, false}, {u"-5"_s, false},
                 {u"1e999"_s, false}, {u"1,234.5"_s, false}, {u"5%"_s, false},  {u"100.0001"_s, false},
                 {u"7,75x"_s, false}, {u"1-2"_s, false}});
}

// A number is read as a value typed into the grid is (the test's setting writes "." before decimals
// and "," between thousands) and handed over in C notation, its digits as typed.
TEST(NumberRuleTest, TheChartGetsTheNumberTypedInCNotation) {
    // An empty result and no result differ: a blank box hands over "", a refused text
    // std::nullopt. "7,75" has two digits after its comma, so the comma can't group thousands and
    // becomes a point, while "3,000" fits the setting's grouping and becomes 3000.
    const struct {
        QString typed;
        std::optional<QString> chart;
    } cases[] = {{u"7,75"_s, u"7.75"_s},        {u"7.75"_s, u"7.75"_s},   {u"12,5"_s, u"12.5"_s},
                 {u"1.000,5"_s, u"1000.5"_s},   {u"1,234.5"_s, u"1234.5"_s}, {u"3,000"_s, u"3000"_s},
                 {u" -2,50 "_s, u"-2.50"_s},    {u"1,5e-3"_s, u"1.5e-3"_s}, {u"12"_s, u"12"_s},
                 {u""_s, u""_s},                {u"  "_s, u""_s},         {u"abc"_s, std::nullopt},
                 {u"7,75x"_s, std::nullopt},    {u"1e999"_s, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(NumberRule::chartText(c.typed, NumberRule::anyNumber()), c.chart) << c.typed.toStdString();
    NumberRule::Rule scale;
    scale.minimum = 1;
    scale.aboveMinimum = true;
    scale.list = true;
    // In a list the comma parts the items, so this reads as 1000, 1.000 and 5. The middle item is
    // 1, which is not above the minimum, and one bad item refuses the whole text.
    EXPECT_EQ(NumberRule::chartText(u"1000, 1.000,5"_s, scale), std::nullopt);
    EXPECT_EQ(NumberRule::chartText(u"1000,60.5"_s, scale), u"1000,60.5"_s);
    EXPECT_EQ(NumberRule::chartText(u"2,5"_s, NumberRule::range(0, 10, true)), std::nullopt);
}

// A host reads a count as a whole number: "5e1" read so is 5. Whatever box it comes from, a whole
// number goes to the chart in plain digits, exactly, however it was typed.
TEST(NumberRuleTest, AWholeNumberGoesToTheChartInPlainDigits) {
    // The low minimum and open maximum keep the range out of the way, so a refusal under this rule
    // comes from the fraction alone.
    const NumberRule::Rule count = NumberRule::range(-1000, std::numeric_limits<double>::infinity(), true);
    const NumberRule::Rule any = NumberRule::anyNumber();
    // Several rows fail if the value goes through a double or a 64-bit integer: 1e20 overflows the
    // integer, the thirty-digit number loses digits in a double, and 1.0000000000000000000001
    // rounds to 1 there. The huge exponent on 0 must still give a plain "0".
    const struct {
        QString typed;
        NumberRule::Rule rule;
        std::optional<QString> chart;
    } cases[] = {{u"1e2"_s, count, u"100"_s},
                 {u"2e0"_s, count, u"2"_s},
                 {u"5e1"_s, any, u"50"_s},
                 {u"5E+1"_s, any, u"50"_s},
                 {u"1,5e3"_s, any, u"1500"_s},
                 {u"2.50e1"_s, count, u"25"_s},
                 {u"3.0"_s, count, u"3"_s},
                 {u"3.000"_s, any, u"3"_s},
                 {u"+7"_s, count, u"7"_s},
                 {u"-2e0"_s, count, u"-2"_s},
                 {u"-0"_s, count, u"0"_s},
                 {u"-0.0e5"_s, any, u"0"_s},
                 {u"0e999999999999"_s, count, u"0"_s},
                 {u"007"_s, count, u"7"_s},
                 {u"1,000"_s, count, u"1000"_s},
                 {u"12500e-2"_s, count, u"125"_s},
                 {u"1e20"_s, count, u"100000000000000000000"_s},
                 {u"123456789012345678901234567890"_s, count, u"123456789012345678901234567890"_s},
                 // A fraction stays as typed where the box takes one, and is refused by a count,
                 // even one too small for a double to hold.
                 {u"2.5e0"_s, any, u"2.5e0"_s},
                 {u"1.5e-3"_s, any, u"1.5e-3"_s},
                 {u"2.5e0"_s, count, std::nullopt},
                 {u"25e-1"_s, count, std::nullopt},
                 {u"1e-999"_s, count, std::nullopt},
                 {u"1.0000000000000000000001"_s, count, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(NumberRule::chartText(c.typed, c.rule), c.chart) << c.typed.toStdString();
        // The two calls must agree: a text has no refusal exactly when it has a chart text.
        EXPECT_EQ(NumberRule::refusal(c.typed, c.rule).isEmpty(), c.chart.has_value()) << c.typed.toStdString();
    }
    NumberRule::Rule scale;
    scale.minimum = 1;
    scale.aboveMinimum = true;
    scale.list = true;
    // Each item is rewritten on its own: 1e3 and 6e1 are whole and become plain digits, 2.5e0
    // keeps its typed form.
    EXPECT_EQ(NumberRule::chartText(u"1e3,6e1,2.5e0"_s, scale), u"1000,60,2.5e0"_s);
}

// Whole is judged by value, not by spelling, so "3.0" passes and "2.5" does not.
TEST(NumberRuleTest, CountsTakeWholeNumbersOnly) {
    expectCases(NumberRule::range(0, 10, true),
                {{u"3"_s, true}, {u"10"_s, true}, {u"3.0"_s, true}, {u"2.5"_s, false}, {u"11"_s, false}});
    expectCases(NumberRule::range(1, std::numeric_limits<double>::infinity(), true),
                {{u"1"_s, true}, {u"400000"_s, true}, {u"0"_s, false}});
}

TEST(NumberRuleTest, AListTakesEveryItemOrNone) {
    NumberRule::Rule scale;
    scale.minimum = 1;
    // Makes the minimum itself refused, which is why "1,1000" fails on its first item. A comma at
    // the end leaves an empty item, and that is refused too.
    scale.aboveMinimum = true;
    scale.list = true;
    expectCases(scale, {{u"1000,1000"_s, true},
                        {u"60, 60, 24"_s, true},
                        {u"1000"_s, true},
                        {u"0,0"_s, false},
                        {u"1,1000"_s, false},
                        {u"1000,"_s, false},
                        {u"1000;1000"_s, false},
                        {u"1000,abc"_s, false}});
}

TEST(NumberRuleTest, ARefusalNamesWhatTheBoxTakes) {
    EXPECT_EQ(NumberRule::refusal(u"abc"_s, NumberRule::range(0, 100)),
              u"\"abc\" is not taken: enter a number from 0 to 100, or leave the box empty. The chart keeps its last "
              u"value."_s);
    EXPECT_TRUE(NumberRule::refusal(u"2.5"_s, NumberRule::range(0, 10, true)).contains(u"a whole number from 0 to 10"_s));
    // The comma straight after "number" shows that a rule without limits names no range.
    EXPECT_TRUE(NumberRule::refusal(u"x"_s, NumberRule::anyNumber()).contains(u"enter a number,"_s));
    // A long paste is quoted by its start only.
    const QString pasted = NumberRule::refusal(QString(100000, u'9') + u'x', NumberRule::range(0, 100));
    // The limit covers the whole message, fixed wording included, for a text of 100,001
    // characters.
    EXPECT_LT(pasted.size(), 200);
}

// Letter case and outer blanks don't matter, but a "#" is refused, and a comma is taken only when
// the list flag is set. The last row holds six Arabic-Indic digits: Unicode counts them as digits,
// so a check for any digit character would wrongly take them.
TEST(NumberRuleTest, AColourTextTakesSixHexDigitsPerColour) {
    const struct {
        QString text;
        bool list;
        bool taken;
    } cases[] = {{u""_s, false, true},          {u"FF8800"_s, false, true},     {u" ff8800 "_s, false, true},
                 {u"notacolor"_s, false, false}, {u"NOTACOLOR"_s, false, false}, {u"FF88"_s, false, false},
                 {u"#FF8800"_s, false, false},   {u"FF8800,FFFFFF"_s, false, false}, {u"GG8800"_s, false, false},
                 {u"FF8800,FFFFFF"_s, true, true}, {u"FF8800, ffffff"_s, true, true}, {u"FF8800,"_s, true, false},
                 {u"FF8800,NOTACOLOR"_s, true, false}, {u"\u0661\u0662\u0663\u0664\u0665\u0666"_s, false, false}};
    for (const auto& c : cases) {
        const QString why = NumberRule::colourRefusal(c.text, c.list);
        EXPECT_EQ(why.isEmpty(), c.taken) << c.text.toStdString() << (c.list ? " (list)" : "");
    }
    EXPECT_TRUE(NumberRule::colourRefusal(u"notacolor"_s).startsWith(u"\"notacolor\" is not taken: enter a colour"_s));
}

} // namespace
