/*
 * Pins down conversion between text and numbers with tables of cases, where an empty optional
 * means the text is refused rather than read as zero. The parser tables go through one shared
 * checker that takes the number format as an argument, so the same text can be tried under
 * different decimal and group symbols. The integer and Boolean conversions refuse bad text as
 * well, while Val and leadingHexValue read the usable start of a text and give 0 when there is
 * none. The last test closes the loop by feeding written numbers back to the parser.
 */
#include "platform/vb/Number.h"

#include <gtest/gtest.h>

#include <QList>

#include <cmath>
#include <vector>

using namespace vb;

namespace {

struct ParseCase {
    const char16_t* text;
    std::optional<double> expected;
};

// The ASSERT inside leaves this helper at the first case whose acceptance differs, so the rest of
// that table goes unchecked. It returns only from here: the calling test still goes on to its next
// table.
void checkParse(const NumberFormat& format, const std::vector<ParseCase>& cases) {
    for (const ParseCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        // All cases share the same assertion lines, so this trace is what names the failing text
        // in the report.
        SCOPED_TRACE(text.toStdString());
        const auto v = parseNumber(text, format);
        ASSERT_EQ(v.has_value(), c.expected.has_value());
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.expected);
        }
    }
}

} // namespace

// A sign may stand only in front, digits are needed on at least one side of the point, and an
// exponent needs digits of its own. 1e999 is well formed but beyond the range of a double, and it
// is refused instead of coming back as infinity.
TEST(VbNumber, ParseNumberCFormat) {
    checkParse(NumberFormat::c(), {
                                      {u"12.5", 12.5},
                                      {u"+5", 5},
                                      {u"-5", -5},
                                      {u"  42  ", 42},
                                      {u".5", 0.5},
                                      {u"5.", 5},
                                      {u"1e3", 1000},
                                      {u"1.5E-2", 0.015},
                                      {u"-2e+2", -200},
                                      {u"007", 7},
                                      // refused
                                      {u"", std::nullopt},
                                      {u"   ", std::nullopt},
                                      {u".", std::nullopt},
                                      {u"-", std::nullopt},
                                      {u"+", std::nullopt},
                                      {u"1-2", std::nullopt},
                                      {u"5-", std::nullopt},
                                      {u"(5)", std::nullopt},
                                      {u"$5", std::nullopt},
                                      {u"&H10", std::nullopt},
                                      {u"&O17", std::nullopt},
                                      {u"1,234.5", std::nullopt}, // no grouping in C
                                      {u"1,5", std::nullopt},     // no decimal comma in C
                                      {u"1e", std::nullopt},
                                      {u"e5", std::nullopt},
                                      {u"1.2.3", std::nullopt},
                                      {u"--5", std::nullopt},
                                      {u"\t5", std::nullopt}, // only blanks are trimmed
                                      {u"1 2", std::nullopt},
                                      {u"1e999", std::nullopt},
                                      {u"inf", std::nullopt},
                                      {u"nan", std::nullopt},
                                  });
}

// Group sizes are not checked: the symbol is just dropped between digits, so "1,5" gives 15 and
// "1,23,4" gives 1234. Swapping the symbols changes the meaning of the same text: "1,5" is 1.5 in
// the second table, and "1,2,3" fails there because it holds two decimal symbols.
TEST(VbNumber, ParseNumberWithGroupingSymbols) {
    // A system-style format: "." decimal, "," group, loose grouping in the integer part.
    checkParse(NumberFormat::with(u'.', u','), {
                                                   {u"12.5", 12.5},
                                                   {u"+5", 5},
                                                   {u"1,234.5", 1234.5},
                                                   {u"1,5", 15},
                                                   {u"1,23,4", 1234},
                                                   {u"", std::nullopt},
                                                   {u".", std::nullopt},
                                                   {u"-", std::nullopt},
                                                   {u"1-2", std::nullopt},
                                                   {u"5-", std::nullopt},
                                                   {u",5", std::nullopt},    // a group needs a digit before it
                                                   {u"5,", std::nullopt},    // and one after it
                                                   {u"1.2,3", std::nullopt}, // no group in the fraction
                                               });
    // The other way round: "," decimal, "." group.
    checkParse(NumberFormat::with(u',', u'.'), {
                                                   {u"1,5", 1.5},
                                                   {u"1.234,5", 1234.5},
                                                   {u"1,2,3", std::nullopt},
                                               });
}

// The range limit applies to the rounded value. 32767.4 rounds to 32767 and fits 16 bits, while
// 32767.5 lies halfway, goes to the even 32768 and overflows. At the other end -32768.5 goes to
// the even -32768 and still fits.
TEST(VbNumber, IntegerConversionsRoundHalfToEvenAndFailOnOverflow) {
    // Each width has its own expected result because a value too large for 16 bits can still fit
    // 32, as 32768 does.
    struct Case {
        const char16_t* text;
        std::optional<int16_t> cint;
        std::optional<int32_t> clng;
    };
    const Case cases[] = {
        {u"0.5", 0, 0},
        {u"1.5", 2, 2},
        {u"2.5", 2, 2},
        {u"-2.5", -2, -2},
        {u"37.5", 38, 38}, // 75/2
        {u"42.5", 42, 42}, // 85/2
        {u"2.51", 3, 3},
        {u"32767", 32767, 32767},
        {u"32767.4", 32767, 32767},
        {u"32767.5", std::nullopt, 32768},
        {u"-32768.5", -32768, -32768},
        {u"-32769", std::nullopt, -32769},
        {u"2147483647", std::nullopt, 2147483647},
        {u"2147483647.5", std::nullopt, std::nullopt},
        {u"-2147483648", std::nullopt, INT32_MIN},
        {u"abc", std::nullopt, std::nullopt},
        {u"", std::nullopt, std::nullopt},
        {u"1,000", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        // An empty optional equals only another empty one, so a refused text cannot pass for a
        // converted 0.
        EXPECT_EQ(CInt(text), c.cint);
        EXPECT_EQ(CLng(text), c.clng);
    }
    // Neither NaN nor infinity has an integer to round to, so numeric arguments can fail just as
    // text can.
    EXPECT_EQ(CInt(std::nan("")), std::nullopt);
    EXPECT_EQ(CLng(HUGE_VAL), std::nullopt);
    // Halfway between -1 and 0, the even neighbour is 0.
    EXPECT_EQ(CInt(-0.5), int16_t(0));
}

// Any number other than zero is true. 0.1 shows that the value is not rounded to an integer first,
// which would make it false. The result is an optional, so false and "not a Boolean" stay apart:
// "yes" and an empty text give no value. Blanks around the text are ignored, but a tab makes it
// unreadable.
TEST(VbNumber, CBoolTakesNumbersAndTrueFalseInAnyCase) {
    EXPECT_EQ(CBool(u"0"_qs), false);
    EXPECT_EQ(CBool(u" 0 "_qs), false);
    EXPECT_EQ(CBool(u"1"_qs), true);
    EXPECT_EQ(CBool(u"-1"_qs), true);
    EXPECT_EQ(CBool(u"0.1"_qs), true);
    EXPECT_EQ(CBool(u"True"_qs), true);
    EXPECT_EQ(CBool(u"FALSE"_qs), false);
    EXPECT_EQ(CBool(u" tRuE "_qs), true);
    EXPECT_EQ(CBool(u"yes"_qs), std::nullopt);
    EXPECT_EQ(CBool(QString()), std::nullopt);
    EXPECT_EQ(CBool(u"\ttrue"_qs), std::nullopt);
}

// Blanks, tabs and line feeds are skipped even between digits, so "1\t2\n3" reads as 123, but a
// carriage return ends the reading and "\r5" gives 0. An exponent without digits is left out, not
// treated as an error: "1e+" reads as 1.
TEST(VbNumber, ValReadsTheLongestLeadingNumber) {
    struct Case {
        const char16_t* text;
        double expected;
    };
    const Case cases[] = {
        {u"12.5abc", 12.5}, {u" 1 2 3", 123}, {u"1\t2\n3", 123}, {u"-4.5", -4.5}, {u"+7", 7},
        {u"abc", 0},        {u"", 0},         {u".", 0},         {u"-", 0},       {u".5", 0.5},
        {u"5.", 5},         {u"1e3x", 1000},  {u"1e", 1},        {u"1e+", 1},     {u"1,5", 1},
        {u"2.5.6", 2.5},    {u"&H10", 0},     {u"\r5", 0},       {u"-.5", -0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        // The result is a plain double, so a caller cannot tell "abc" from a real zero;
        // parseNumber is the one that reports refusal.
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf16(c.text)), c.expected);
    }
}

TEST(VbNumber, HexAndLeadingHexValue) {
    EXPECT_EQ(Hex(0), u"0"_qs);
    EXPECT_EQ(Hex(255), u"FF"_qs);
    EXPECT_EQ(Hex(16777216), u"1000000"_qs);
    // Negative numbers are written as their 32-bit two's complement pattern, hence eight digits,
    // while positive ones get no leading zeros.
    EXPECT_EQ(Hex(-1), u"FFFFFFFF"_qs);
    EXPECT_EQ(Hex(INT32_MIN), u"80000000"_qs);

    struct Case {
        const char16_t* text;
        int32_t expected;
    };
    // Reading stops at the first character that is not a hex digit, so "1G" gives 1. Unlike Val,
    // it does not skip a leading blank: " 1" gives 0.
    const Case cases[] = {{u"FF", 255}, {u"ff", 255}, {u"1G", 1},
                          {u"#F", 0},   {u"", 0},     {u"G", 0},
                          {u"0a", 10},  {u" 1", 0},   {u"7FFFFFFF", 0x7FFFFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(leadingHexValue(QString::fromUtf16(c.text)), c.expected);
    }
}

// Text carries at most 15 significant digits, which hides binary noise: 0.1 + 0.2 is stored as
// 0.30000000000000004 but written as 0.3. Str puts a blank where a minus sign would stand, so its
// results for zero and positive numbers are one character longer than those of CStr. Negative zero
// loses its sign in both.
TEST(VbNumber, CStrAndStrWriteShortestCText) {
    struct Case {
        double value;
        const char16_t* cstr;
        const char16_t* str;
    };
    const Case cases[] = {
        {0, u"0", u" 0"},
        {-0.0, u"0", u" 0"},
        {5, u"5", u" 5"},
        {-5, u"-5", u"-5"},
        {12.5, u"12.5", u" 12.5"},
        {0.1 + 0.2, u"0.3", u" 0.3"},
        {1234567.25, u"1234567.25", u" 1234567.25"},
        {123456789012345678.0, u"1.23456789012346E+17", u" 1.23456789012346E+17"},
        {1e-7, u"1E-07", u" 1E-07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CStr(c.value), QString::fromUtf16(c.cstr));
        EXPECT_EQ(Str(c.value), QString::fromUtf16(c.str));
    }
    // Every written number reads back with the C parser.
    for (const double v : {12.5, -0.001, 1e20, 98765.4321}) {
        // These values have few significant digits, so nothing is lost in writing.
        // 123456789012345678 would not survive the trip: its text reads back 322 higher.
        const auto back = parseNumber(CStr(v));
        // Stops the test before the next line reads an optional that holds nothing.
        ASSERT_TRUE(back.has_value());
        EXPECT_DOUBLE_EQ(*back, v);
    }
}
