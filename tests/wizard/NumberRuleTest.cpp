// What a number box may hand to the chart: C notation within its control's range, or nothing.

#include "wizard/NumberRule.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Case {
    QString text;
    // True stands for an empty refusal: a text is taken when the rule returns no reason against
    // it.
    bool taken;
};

// EXPECT rather than ASSERT lets the remaining texts run after a mismatch, and each failure shows
// the text with the reason returned for it.
void expectCases(const NumberRule::Rule& rule, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const QString why = NumberRule::refusal(c.text, rule);
        EXPECT_EQ(why.isEmpty(), c.taken) << c.text.toStdString() << ": " << why.toStdString();
    }
}

TEST(NumberRuleTest, ARangeTakesCNumbersWithinItAndNothingElse) {
    // Both ends belong to the range: 100 passes and 100.0001 does not. The value counts, not the
    // spelling, so 1e2 passes as 100, while 1e999 is beyond what a double holds. Blank text
    // passes, and spaces around a number do no harm.
    expectCases(NumberRule::range(0, 100),
                {{u""_s, true},       {u"   "_s, true},     {u"0"_s, true},     {u"100"_s, true},
                 {u" 42 "_s, true},   {u"12.5"_s, true},    {u"1e2"_s, true},   {u"+7"_s, true},
                 {u"abc"_s, false},   {u"0,5"_s, false},    {u"101"_s, false},  {u"-5"_s, false},
                 {u"1e999"_s, false}, {u"1,234.5"_s, false}, {u"5%"_s, false},  {u"100.0001"_s, false}});
}

TEST(NumberRuleTest, CountsTakeWholeNumbersOnly) {
    // Whole is judged by value: 3.0 passes, while 2.5 is refused although it lies between 0 and
    // 10.
    expectCases(NumberRule::range(0, 10, true),
                {{u"3"_s, true}, {u"10"_s, true}, {u"3.0"_s, true}, {u"2.5"_s, false}, {u"11"_s, false}});
    // An infinite maximum leaves the upper end open, so only the minimum and the whole-number
    // check can refuse here.
    expectCases(NumberRule::range(1, std::numeric_limits<double>::infinity(), true),
                {{u"1"_s, true}, {u"400000"_s, true}, {u"0"_s, false}});
}

TEST(NumberRuleTest, AListTakesEveryItemOrNone) {
    NumberRule::Rule scale;
    scale.minimum = 1;
    // This shuts out the minimum itself: in "1,1000" the 1 fails and takes the whole list with it.
    scale.aboveMinimum = true;
    // Items are split at commas only. A trailing comma leaves an empty last item, which is
    // refused, unlike an empty box under a plain range.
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
              u"\"abc\" is not taken: enter a number from 0 to 100, with \".\" before any decimals, or leave the box "
              u"empty. The chart keeps its last value."_s);
    EXPECT_TRUE(NumberRule::refusal(u"2.5"_s, NumberRule::range(0, 10, true)).contains(u"a whole number from 0 to 10"_s));
    // The comma straight after "number" shows that no range is named when the rule has none.
    EXPECT_TRUE(NumberRule::refusal(u"x"_s, NumberRule::anyNumber()).contains(u"enter a number,"_s));
    // A long paste is quoted by its start only.
    const QString pasted = NumberRule::refusal(QString(100000, u'9') + u'x', NumberRule::range(0, 100));
    // The limit covers the whole message, for an input of 100001 characters.
    EXPECT_LT(pasted.size(), 200);
}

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
