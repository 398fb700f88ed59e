/*
 * Fixes the edge behaviour of the text helpers: trimming, splitting, replacing, searching and
 * slicing by position, case folding and cutting at a null character. Splitting is driven by a
 * parameterized fixture, so each row runs as its own test; the other helpers are called directly.
 * The cases centre on empty input, repeated delimiters and characters just outside the set a
 * helper acts on.
 */
#include "platform/vb/Text.h"

#include <gtest/gtest.h>

using namespace vb;

TEST(VbText, TrimRemovesBlanksOnly) {
    EXPECT_EQ(Trim(u"  a b  "_qs), u"a b"_qs);
    EXPECT_EQ(Trim(u"\ta\t"_qs), u"\ta\t"_qs);
    EXPECT_EQ(Trim(u" \r\n "_qs), u"\r\n"_qs);
    EXPECT_EQ(Trim(u"   "_qs), QString());
    EXPECT_EQ(LTrim(u"  x  "_qs), u"x  "_qs);
    EXPECT_EQ(RTrim(u"  x  "_qs), u"  x"_qs);
}

// The limit is the largest number of pieces, with -1 for no limit. The last piece keeps the rest
// uncut: "k=v=w" with limit 2 gives "k" and "v=w".
struct SplitCase {
    const char16_t* text;
    const char16_t* delimiter;
    int limit;
    QStringList expected;
};

class VbSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(VbSplit, MatchesOldRuntime) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(Split(QString::fromUtf16(c.text), QString::fromUtf16(c.delimiter), c.limit), c.expected);
}

// An empty text gives no pieces at all, not one empty piece, so callers cannot count on a first
// element. A delimiter at either end does give an empty piece there, and an empty delimiter leaves
// the text whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, VbSplit,
    ::testing::Values(SplitCase{u"", u",", -1, {}}, SplitCase{u"a", u",", -1, {u"a"_qs}},
                      SplitCase{u"a||", u"||", -1, {u"a"_qs, QString()}},
                      SplitCase{u",a,,b,", u",", -1, {QString(), u"a"_qs, QString(), u"b"_qs, QString()}},
                      SplitCase{u"k=v=w", u"=", 2, {u"k"_qs, u"v=w"_qs}}, SplitCase{u"k", u"=", 2, {u"k"_qs}},
                      SplitCase{u"a\r\nb\r\n", u"\r\n", -1, {u"a"_qs, u"b"_qs, QString()}},
                      SplitCase{u"abc", u"", -1, {u"abc"_qs}}));

// Replaced text is not scanned again: in "aaa" the first two letters become "a" and the third is
// kept, giving "aa". Without this rule, replacing "&" by "&amp;" would never finish.
TEST(VbText, ReplaceIsOnePassCaseSensitive) {
    EXPECT_EQ(Replace(u"aaa"_qs, u"aa"_qs, u"a"_qs), u"aa"_qs);
    EXPECT_EQ(Replace(u"&amp;"_qs, u"&"_qs, u"&amp;"_qs), u"&amp;amp;"_qs);
    EXPECT_EQ(Replace(u"AbA"_qs, u"a"_qs, u"x"_qs), u"AbA"_qs);
    EXPECT_EQ(Replace(u"abc"_qs, QString(), u"x"_qs), u"abc"_qs);
    EXPECT_EQ(Replace(QString(), u"a"_qs, u"x"_qs), QString());
}

TEST(VbText, InStrAndMidAreOneBased) {
    EXPECT_EQ(InStr(u"abcabc"_qs, u"c"_qs), 3);
    // The search starts at the fourth character, but the result still counts from the start of the
    // text.
    EXPECT_EQ(InStr(u"abcabc"_qs, u"c"_qs, 4), 6);
    EXPECT_EQ(InStr(u"abc"_qs, u"x"_qs), 0);
    EXPECT_EQ(InStr(u"abc"_qs, u"B"_qs, 1, Qt::CaseInsensitive), 2);
    EXPECT_EQ(Mid(u"abcdef"_qs, 2, 3), u"bcd"_qs);
    EXPECT_EQ(Mid(u"abcdef"_qs, 5), u"ef"_qs);
    EXPECT_EQ(Mid(u"abc"_qs, 9), QString());
}

TEST(VbText, CaseFoldingAndProperCase) {
    EXPECT_EQ(LCaseAscii(u"YAxisName\u00C4"_qs), u"yaxisname\u00C4"_qs);
    EXPECT_EQ(UCaseAscii(u"abc\u00E4"_qs), u"ABC\u00E4"_qs);
    EXPECT_TRUE(EqualAsciiFolded(u"SeriesName", u"seriesname"));
    EXPECT_TRUE(EqualAsciiFolded(u"", u""));
    EXPECT_FALSE(EqualAsciiFolded(u"value", u"values"));
    EXPECT_FALSE(EqualAsciiFolded(u"[alue", u"{alue")); // next to the letters, not letters
    // Only ASCII letters fold: not an accented capital, nor the Kelvin sign that Unicode folds to k.
    EXPECT_FALSE(EqualAsciiFolded(u"\u00C4", u"\u00E4"));
    EXPECT_FALSE(EqualAsciiFolded(u"\u212A", u"k"));
    // Letters after the first of a word are lowered, so "MS" becomes "Ms". Blanks and tabs start a
    // new word; apostrophes and hyphens do not.
    EXPECT_EQ(ProperCase(u"MS Sans Serif"_qs), u"Ms Sans Serif"_qs);
    EXPECT_EQ(ProperCase(u"o'neil-smith\tx"_qs), u"O'neil-smith\tX"_qs);
    // The explicit length keeps the embedded null and what follows it; without it the string would
    // already end at "ab".
    EXPECT_EQ(TrimAtNull(QString::fromUtf16(u"ab\0cd", 5)), u"ab"_qs);
    EXPECT_EQ(TrimAtNull(u"abc"_qs), u"abc"_qs);
    EXPECT_EQ(TrimAtNull(QString::fromUtf16(u"\0x", 2)), QString());
}
