// The import's literal scanner (delimiter and qualifier taken as typed, parity of qualifiers to the
// end of the line), the qualifier stripping, the text split with its refusals and limits, the
// delimiter guess and the clipboard paste's split.

#include "grid/DelimitedText.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace DelimitedText;

namespace {

// One line with its delimiter and qualifier, and the fields expected from it. The name becomes
// part of the test's name, so it must be unique in its table and hold only letters and digits.
struct LineCase {
    const char* name;
    QString line;
    QString delimiter;
    QString qualifier;
    QStringList fields;
};

class SplitLineTest : public ::testing::TestWithParam<LineCase> {};

// Compares the whole list, so a missing or extra empty field fails as much as a wrong text.
TEST_P(SplitLineTest, SplitsAtDelimitersOutsideQualifiers) {
    const LineCase& c = GetParam();
    EXPECT_EQ(SplitDelimitedLine(c.line, c.delimiter, c.qualifier), c.fields);
}

// The double quote, used as the qualifier wherever a case doesn't need another one.
const QString Q = u"\""_s;

// A delimiter splits when the number of qualifiers after it on the line is even. In x,"a,b the
// first comma has one quote after it and stays in the field, the second has none and splits,
// giving x,"a and b. A longer delimiter is matched from the left and skipped whole, so a|||b
// splits at the first two bars and leaves |b.
INSTANTIATE_TEST_SUITE_P(
    Scanner, SplitLineTest,
    ::testing::Values(
        LineCase{"Plain", u"a,b,c"_s, u","_s, Q, {u"a"_s, u"b"_s, u"c"_s}},
        LineCase{"EmptyFieldsKept", u",a,,b,"_s, u","_s, Q, {u""_s, u"a"_s, u""_s, u"b"_s, u""_s}},
        LineCase{"FieldsNotTrimmed", u" a , b"_s, u","_s, Q, {u" a "_s, u" b"_s}},
        LineCase{"QuotedDelimiter", u"\"a,b\",c"_s, u","_s, Q, {u"a,b"_s, u"c"_s}},
        LineCase{"DoubledQuotes", u"\"say \"\"hi\"\"\",x"_s, u","_s, Q, {u"say \"hi\""_s, u"x"_s}},
        LineCase{"QuotesOnlyField", u"\"\",x"_s, u","_s, Q, {u""_s, u"x"_s}},
        LineCase{"NoQualifierSplitsEverywhere", u"\"a,b\",c"_s, u","_s, u""_s, {u"\"a"_s, u"b\""_s, u"c"_s}},
        // An open quote: a delimiter counts only when an even number of quotes follows it.
        LineCase{"UnterminatedQuoteAtStart", u"\"a,b"_s, u","_s, Q, {u"\"a"_s, u"b"_s}},
        LineCase{"UnterminatedQuoteInside", u"x,\"a,b"_s, u","_s, Q, {u"x,\"a"_s, u"b"_s}},
        LineCase{"Tab", u"a\tb\t"_s, u"\t"_s, Q, {u"a"_s, u"b"_s, u""_s}},
        LineCase{"SeveralCharactersSkippedWhole", u"a||b||c"_s, u"||"_s, Q, {u"a"_s, u"b"_s, u"c"_s}},
        LineCase{"SeveralCharactersOddRun", u"a|||b"_s, u"||"_s, Q, {u"a"_s, u"|b"_s}},
        LineCase{"ParenthesisIsLiteral", u"a(b(c"_s, u"("_s, Q, {u"a"_s, u"b"_s, u"c"_s}},
        LineCase{"StarIsLiteral", u"a*b.c"_s, u"*"_s, Q, {u"a"_s, u"b.c"_s}},
        LineCase{"BackslashIsLiteral", u"a\\tb\\c"_s, u"\\"_s, Q, {u"a"_s, u"tb"_s, u"c"_s}},
        LineCase{"LetterIsLiteralNotAClass", u"a b s c"_s, u"s"_s, Q, {u"a b "_s, u" c"_s}},
        LineCase{"LetterIsCaseSensitive", u"aSbsc"_s, u"s"_s, Q, {u"aSb"_s, u"c"_s}},
        LineCase{"ApostropheQualifier", u"'a;b';c"_s, u";"_s, u"'"_s, {u"a;b"_s, u"c"_s}},
        LineCase{"QualifierOfTwoCharacters", u"<<a,b<<,c"_s, u","_s, u"<<"_s, {u"a,b"_s, u"c"_s}},
        LineCase{"NoDelimiterInLine", u"abc"_s, u","_s, Q, {u"abc"_s}},
        // A line without any qualifier: blank fields still empty, the rest stays as written.
        LineCase{"BlankFieldsOnALineWithoutQualifiers", u"a,   ,b, c "_s, u","_s, Q, {u"a"_s, u""_s, u"b"_s, u" c "_s}},
        LineCase{"BlankFieldsWithoutAQualifierSet", u"a,   ,b"_s, u","_s, u""_s, {u"a"_s, u"   "_s, u"b"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

// The qualifier is taken off only when the field both starts and ends with it. A lone quote is its
// own start and end, so nothing remains, while an unclosed "a keeps its quote, as the scanner
// cases above show. A doubled qualifier inside becomes a single one.
TEST(StripQualifierTest, FollowsTheFieldRules) {
    EXPECT_EQ(StripQualifier(u"   ", Q), u""_s);
    EXPECT_EQ(StripQualifier(u"\"", Q), u""_s);
    EXPECT_EQ(StripQualifier(u"\"a\"", Q), u"a"_s);
    EXPECT_EQ(StripQualifier(u" \"a\"", Q), u" \"a\""_s);  // the first character is a blank
    EXPECT_EQ(StripQualifier(u"a\"\"b", Q), u"a\"b"_s);
    EXPECT_EQ(StripQualifier(u"   ", u""_s), u"   "_s);    // no qualifier: unchanged
}

// The empty line and the line of blanks are dropped, and the break at the end adds no line, so
// three lines remain.
TEST(SplitTextTest, TheWorkedExample) {
    const ParsedText parsed = SplitDelimitedText(u"Name,Jan,Feb\r\nA,1,2\r\n\r\n   \r\nB,3,4\r\n"_s, u"\r\n"_s,
                                                 u","_s, Q);
    ASSERT_EQ(parsed.status, Status::Ok);
    // Stops the test here on a wrong count, because the next check indexes into the lines.
    ASSERT_EQ(parsed.lines.size(), 3u);
    EXPECT_EQ(parsed.lines[1], (QStringList{u"A"_s, u"1"_s, u"2"_s}));
    // F is the number of delimiters in the widest line, one less than its fields: three fields
    // give 2.
    EXPECT_EQ(parsed.F, 2);
}

// The widest line may stand anywhere in the text. Here it is the second, with four fields and so F
// 3.
TEST(SplitTextTest, WidestLineGivesF) {
    const ParsedText parsed = SplitDelimitedText(u"a\nb,c,d,e\nf"_s, u"\n"_s, u","_s, Q);
    EXPECT_EQ(parsed.F, 3);
}

// The measure and the split must follow the same rules, or the F reported by one would not fit the
// lines of the other. In "c,d,e",f only the last comma counts, so that line has F 1. The qualified
// flag tells whether a qualifier occurs anywhere in the text.
TEST(SplitTextTest, TheMeasureCountsOnlyDelimitersOutsideQualifiers) {
    struct Case {
        QString text;
        QString delimiter;
        int F;
        bool qualified;
    };
    const Case cases[] = {
        {u"a,b\n\"c,d,e\",f"_s, u","_s, 1, true},  // quoted delimiters do not widen a line
        {u"\"x\"\na,b,c"_s, u","_s, 2, true},      // a quote on another line changes nothing
        {u"a||b||c\nd"_s, u"||"_s, 2, false},
        {u"a|||b"_s, u"||"_s, 1, false},
        {u"a,b\nc,,,"_s, u","_s, 3, false},
    };
    for (const Case& c : cases) {
        const TextShape shape = MeasureDelimitedText(c.text, u"\n"_s, c.delimiter, Q);
        EXPECT_EQ(shape.status, Status::Ok) << c.text.toStdString();
        EXPECT_EQ(shape.F, c.F) << c.text.toStdString();
        EXPECT_EQ(shape.qualified, c.qualified) << c.text.toStdString();
        // The split agrees with the measure.
        const ParsedText parsed = SplitDelimitedText(c.text, u"\n"_s, c.delimiter, Q);
        qsizetype widest = 0;
        for (const QStringList& line : parsed.lines)
            widest = std::max(widest, line.size());
        // F counts delimiters and the list counts fields, hence the one added.
        EXPECT_EQ(widest, c.F + 1) << c.text.toStdString();
    }
}

TEST(SplitTextTest, LineBreakChoice) {
    // CR splitting a CR LF text leaves an LF at the start of every later line.
    const ParsedText mac = SplitDelimitedText(u"a,1\r\nb,2"_s, u"\r"_s, u","_s, Q);
    ASSERT_EQ(mac.lines.size(), 2u);
    EXPECT_EQ(mac.lines[1][0], u"\nb"_s);
    // No line break: the whole text is one line.
    const ParsedText one = SplitDelimitedText(u"a,1\r\nb,2"_s, u""_s, u","_s, Q);
    // With no line break given, CR LF is ordinary text and stays inside the second field, while
    // the commas still split.
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_EQ(one.lines[0], (QStringList{u"a"_s, u"1\r\nb"_s, u"2"_s}));
}

// The arguments of one split that must be refused, and the status that tells why.
struct RefusalCase {
    const char* name;
    QString data;
    QString newLine;
    QString delimiter;
    QString qualifier;
    Status status;
};

class SplitTextRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// A refusal must not hand over the lines split before the problem was met, so the list has to be
// empty whatever the status.
TEST_P(SplitTextRefusalTest, RefusesWholeWithNoLines) {
    const RefusalCase& c = GetParam();
    const ParsedText parsed = SplitDelimitedText(c.data, c.newLine, c.delimiter, c.qualifier);
    EXPECT_EQ(parsed.status, c.status);
    EXPECT_TRUE(parsed.lines.empty());
}

// Builds count lines of two fields each: lines(2) gives x,1 twice with one break between them.
QString lines(int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += u"x,1\n"_s;
    // Removes the last break so that the text holds exactly count lines, which the tests at the
    // limit depend on.
    text.chop(1);
    return text;
}

// Blank lines count towards the line limit although they are dropped from the result: kMaxLines
// breaks and one letter make kMaxLines + 1 lines and are refused. The wide cases rely on 40,001
// fields being over kMaxFields, so raising that limit to this size means raising their counts too.
INSTANTIATE_TEST_SUITE_P(
    Scanner, SplitTextRefusalTest,
    ::testing::Values(
        RefusalCase{"EmptyText", u""_s, u"\n"_s, u","_s, Q, Status::Empty},
        RefusalCase{"EmptyDelimiter", u"a,b"_s, u"\n"_s, u""_s, Q, Status::BadDelimiter},
        RefusalCase{"DelimiterIsLineBreak", u"a\nb"_s, u"\n"_s, u"\n"_s, Q, Status::BadDelimiter},
        RefusalCase{"QualifierIsDelimiter", u"a,b"_s, u"\n"_s, u","_s, u","_s, Status::BadQualifier},
        RefusalCase{"QualifierHoldsDelimiter", u"a,b"_s, u"\n"_s, u","_s, u"\","_s, Status::BadQualifier},
        RefusalCase{"BlankLinesOnly", u"  \n\n   "_s, u"\n"_s, u","_s, Q, Status::NoLines},
        RefusalCase{"TooManyLines", lines(kMaxLines + 1), u"\n"_s, u","_s, Q, Status::TooManyLines},
        RefusalCase{"TooManyBlankLines", QString(kMaxLines, u'\n') + u"a"_s, u"\n"_s, u","_s, Q,
                    Status::TooManyLines},
        RefusalCase{"TooManyFields", QString(40000, u','), u"\n"_s, u","_s, Q, Status::TooManyFields},
        // The line limit is reported first, also after a line of too many fields.
        RefusalCase{"TooManyLinesAfterAWideLine", QString(40000, u',') + u"\n"_s + lines(kMaxLines), u"\n"_s, u","_s,
                    Q, Status::TooManyLines},
        RefusalCase{"TooManyFieldsOfSeveralCharacters", u"||"_s.repeated(40000), u"\n"_s, u"||"_s, Q,
                    Status::TooManyFields},
        RefusalCase{"TooManyFieldsBesideQualifiers", u"\"a,b\""_s + QString(40000, u','), u"\n"_s, u","_s, Q,
                    Status::TooManyFields}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplitTextTest, LimitsThemselvesAreAccepted) {
    EXPECT_EQ(SplitDelimitedText(lines(kMaxLines), u"\n"_s, u","_s, Q).lines.size(), std::size_t(kMaxLines));
    // One delimiter fewer than the limit gives exactly kMaxFields fields.
    const ParsedText wide = SplitDelimitedText(QString(kMaxFields - 1, u','), u"\n"_s, u","_s, Q);
    EXPECT_EQ(wide.status, Status::Ok);
    EXPECT_EQ(wide.F, kMaxFields - 1);
}

// A text and the delimiter guessed for it, where an empty string means that no candidate was
// found.
struct GuessCase {
    const char* name;
    QString text;
    QString delimiter;
};

class AutoCheckTest : public ::testing::TestWithParam<GuessCase> {};

TEST_P(AutoCheckTest, GuessesTheDelimiter) {
    EXPECT_EQ(AutoCheck(GetParam().text), GetParam().delimiter);
}

// Candidates are counted over the whole text and the most frequent wins. The tab case holds three
// tabs and three commas, the space case four of each, so both pin the order in a tie. The three
// quoted commas would beat the two semicolons if they counted. In the last case one quote follows
// each comma and the semicolon, an odd number, so none counts.
INSTANTIATE_TEST_SUITE_P(
    Guess, AutoCheckTest,
    ::testing::Values(GuessCase{"Comma", u"a,b,c\r\nd,e,f"_s, u","_s},
                      GuessCase{"TabWinsTieWithComma", u"a\tb,c\td,e\tf,g"_s, u"\t"_s},
                      GuessCase{"SpaceAfterCommasWinsTie", u"a, b, c\r\nd, e, f"_s, u" "_s},
                      GuessCase{"Semicolon", u"a;b;c"_s, u";"_s},
                      GuessCase{"QuotedCommasDoNotCount", u"\"a,b,c,d\";x;y"_s, u";"_s},
                      GuessCase{"NoCandidate", u"abc\r\ndef"_s, u""_s},
                      GuessCase{"Empty", u""_s, u""_s},
                      // An open quote hides every candidate before it.
                      GuessCase{"OpenQuoteHidesEarlierLines", u"a,b,c\r\nd;\"e"_s, u""_s}),
    [](const auto& info) { return std::string(info.param.name); });

// A pasted text and its expected rows, each a list of fields.
struct PasteSplitCase {
    const char* name;
    QString text;
    std::vector<QStringList> lines;
};

class PasteSplitTest : public ::testing::TestWithParam<PasteSplitCase> {};

TEST_P(PasteSplitTest, SplitsAtCrLfAndTab) {
    EXPECT_EQ(splitPasteText(GetParam().text), GetParam().lines);
}

// One CR LF at the end closes the last row and adds none, so a copied single value stays a single
// value. A second one leaves a row with no fields at all, not a row with one empty field. Empty
// fields beside a tab are kept, which holds the later values in their columns.
INSTANTIATE_TEST_SUITE_P(
    Paste, PasteSplitTest,
    ::testing::Values(
        PasteSplitCase{"TrailingCrLfTakesNoRow", u"a\tb\r\nc\td\r\n"_s, {{u"a"_s, u"b"_s}, {u"c"_s, u"d"_s}}},
        PasteSplitCase{"TwoTrailingCrLfLeaveOneEmptyLine", u"a\r\n\r\n"_s, {{u"a"_s}, {}}},
        PasteSplitCase{"OneValueThenCrLf", u"5\r\n"_s, {{u"5"_s}}},
        PasteSplitCase{"EmptyFieldsStay", u"\ta\t\r\nb"_s, {{u""_s, u"a"_s, u""_s}, {u"b"_s}}},
        PasteSplitCase{"LoneLfIsNoBreak", u"a\nb\tc"_s, {{u"a\nb"_s, u"c"_s}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
