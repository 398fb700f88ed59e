// The delimited-text import on the headless grid: the worked examples, qualifiers, line breaks,
// the chart groups that take no import, the refusals that leave the grid untouched with the error
// box, progress, and a stop through bGridIsBusy that leaves the grid as it was.

#include "CommandTestSupport.h"
#include "../HangGuard.h"

#include "platform/vb/EventPump.h"
#include "platform/xml/XmlNames.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Drives ImportDelimitedText against a small grid and reads the outcome from the returned flag,
// the grid's cells and attributes, and the errors, notices and progress the host recorded. SetUp
// puts down a known 2 by 2 grid; tests call import(), and those that expect no change finish with
// expectUntouched(), which compares with exactly that starting state. ImportRefusalTest reuses the
// fixture for a table of texts that must be refused.
class ImportTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        fill(2, 2);
        grid.setSetAttributeAt(1, 2, u"alpha=40\r\n"_s);
        // Group 2 takes imports; with 0, 6 or 8 the call would return true and change nothing.
        grid.setQvChartGroup(2);
    }
    // The pump's handler and slice are static and outlive the test, so a handler left behind could
    // refer to locals of a finished test body.
    void TearDown() override {
        vb::EventPump::setHandler({});
        vb::EventPump::setSliceMs(40);
        CommandTest::TearDown();
    }
    // True does not prove that the grid changed: an empty text returns it too. False means a
    // refusal or a stop, told apart by whether the host holds an error.
    bool import(const QString& text, bool headers = true, const QString& delimiter = u","_s,
                const QString& qualifier = u"\""_s, const QString& newLine = u"\r\n"_s) {
        return commands.ImportDelimitedText(text, headers, delimiter, qualifier, newLine);
    }
    // The expected texts are SetUp's, written out. The busy flag is checked because a refusal or a
    // stop must leave it cleared too.
    void expectUntouched() {
        EXPECT_EQ(grid.Rows(), 2);
        EXPECT_EQ(grid.Cols(), 2);
        EXPECT_EQ(row(1), (QStringList{u"L1"_s, u"1.2"_s}));
        EXPECT_EQ(grid.SetAttributeAt(1, 2), u"alpha=40\r\n"_s);
        EXPECT_FALSE(grid.bGridIsBusy());
    }
};

TEST_F(ImportTest, HeaderLineGivesSeriesNames) {
    EXPECT_TRUE(import(u"Name,Jan,Feb\r\nA,1,2\r\nB,3,4"_s));
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(row(0), (QStringList{u"Data Labels"_s, u"Jan"_s, u"Feb"_s}));
    EXPECT_EQ(row(1), (QStringList{u"A"_s, u"1"_s, u"2"_s}));
    EXPECT_EQ(row(2), (QStringList{u"B"_s, u"3"_s, u"4"_s}));
    // The whole store was replaced: attributes are gone.
    EXPECT_EQ(grid.SetAttributeAt(1, 2), u""_s);
    EXPECT_FALSE(grid.bGridIsBusy());
}

TEST_F(ImportTest, WithoutHeadersTheFirstLineIsACategory) {
    // "Name" lands in the label column, but "Jan" and "Feb" fall in value cells, where text
    // without a number is left empty.
    EXPECT_TRUE(import(u"Name,Jan,Feb\r\nA,1,2\r\nB,3,4"_s, false));
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(row(1), (QStringList{u"Name"_s, u""_s, u""_s}));
    EXPECT_EQ(row(0), (QStringList{u"Data Labels"_s, u""_s, u""_s}));
}

TEST_F(ImportTest, QualifiedFieldsWideLinesAndBlankLines) {
    // The first field reads as x, "y": a comma inside qualifiers does not split, and a doubled
    // qualifier stands for one. Blank lines and the final line break add no rows. The last line's
    // four fields set the width, so row 1 is padded.
    EXPECT_TRUE(import(u"\"x, \"\"y\"\"\",5\r\n   \r\n\r\nb,1,2,\"3\"\r\n"_s, false));
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 4);
    EXPECT_EQ(row(1), (QStringList{u"x, \"y\""_s, u"5"_s, u""_s, u""_s}));
    EXPECT_EQ(row(2), (QStringList{u"b"_s, u"1"_s, u"2"_s, u"3"_s}));
}

TEST_F(ImportTest, BlankFieldsAreEmptyWhetherOrNotTheTextHoldsAQualifier) {
    EXPECT_TRUE(import(u"   ,1, \r\nb,2,3"_s, false));
    EXPECT_EQ(row(1), (QStringList{u""_s, u"1"_s, u""_s}));
    EXPECT_TRUE(import(u"   ,1, \r\n\"b\",2,3"_s, false));
    EXPECT_EQ(row(1), (QStringList{u""_s, u"1"_s, u""_s}));
    EXPECT_EQ(row(2), (QStringList{u"b"_s, u"2"_s, u"3"_s}));
}

TEST_F(ImportTest, NoQualifierKeepsQuotes) {
    // The comma now splits inside the quotes. The first piece is a label and keeps its quote; the
    // second, b", falls in a value cell and is left empty.
    EXPECT_TRUE(import(u"\"a,b\",1"_s, false, u","_s, u""_s));
    EXPECT_EQ(row(1), (QStringList{u"\"a"_s, u""_s, u"1"_s}));
}

TEST_F(ImportTest, SeveralCharacterAndMetacharacterDelimiters) {
    // The delimiter matches as a whole, so a::1::2 has three fields. The bracket and asterisk
    // below are regular expression operators and must be taken literally.
    EXPECT_TRUE(import(u"a::1::2\r\nb::3::4"_s, false, u"::"_s));
    EXPECT_EQ(row(2), (QStringList{u"b"_s, u"3"_s, u"4"_s}));
    EXPECT_TRUE(import(u"a(1\r\nb(2"_s, false, u"("_s));
    EXPECT_EQ(row(2), (QStringList{u"b"_s, u"2"_s}));
    EXPECT_TRUE(import(u"a*1"_s, false, u"*"_s));
    EXPECT_EQ(row(1), (QStringList{u"a"_s, u"1"_s}));
}

TEST_F(ImportTest, HeaderLineAloneKeepsTheRowCount) {
    // The columns follow the header, and the old labels and values are cleared although no data
    // line replaces them.
    EXPECT_TRUE(import(u"Name,Jan"_s));
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(row(0), (QStringList{u"Data Labels"_s, u"Jan"_s}));
    EXPECT_EQ(row(1), (QStringList{u""_s, u""_s}));
}

TEST_F(ImportTest, GroupsWithoutImportChangeNothing) {
    for (const int group : {0, 6, 8}) {
        grid.setQvChartGroup(group);
        EXPECT_TRUE(import(u"a,1"_s, false));
        expectUntouched();
    }
    // The dialog's entry still marks the data and the drawing mode.
    commands.PasteFromOthersSource_ByForm(u","_s, u""_s, false, u"a,1"_s, u"\r\n"_s, true);
    EXPECT_TRUE(grid.bDataChanged());
    EXPECT_TRUE(commands.bUnicodeText());
}

struct BadImport {
    const char* name;
    QString text;
    QString delimiter;
    QString qualifier;
    QString description;
};

class ImportRefusalTest : public ImportTest, public ::testing::WithParamInterface<BadImport> {};

TEST_P(ImportRefusalTest, ErrorBoxAndGridUntouched) {
    const BadImport& c = GetParam();
    HangGuard guard(c.name);
    EXPECT_FALSE(import(c.text, false, c.delimiter, c.qualifier));
    ASSERT_EQ(host.errors.size(), 1);
    EXPECT_EQ(host.errors[0], u"Error at: 90\r\nDescription: \r\n"_s + c.description);
    expectUntouched();
}

// The large rows: 40000 lines against 32767; 40000 commas, so 40001 fields against 32768; and a
// line of exactly 32768 fields with 32765 lines after it, within both limits. That one fails on
// the cell count, which includes row 0 and column 0: (32766 + 1) times (32768 + 1) is 1073741823.
INSTANTIATE_TEST_SUITE_P(
    Import, ImportRefusalTest,
    ::testing::Values(
        BadImport{"EmptyDelimiter", u"a,1"_s, u""_s, u"\""_s,
                  u"The delimiter cannot split the text: it is empty or holds the line break."_s},
        BadImport{"QualifierIsDelimiter", u"a,1"_s, u","_s, u","_s,
                  u"The qualifier cannot be used with this delimiter and line break."_s},
        BadImport{"BlankLinesOnly", u"   \r\n\r\n  "_s, u","_s, u"\""_s, u"The text holds no line to import."_s},
        BadImport{"TooManyLines", QString(40000, u'\n').replace(u"\n"_s, u"a,1\r\n"_s), u","_s, u"\""_s,
                  u"The text holds more than 32767 lines."_s},
        BadImport{"TooManyFields", u"a"_s + QString(40000, u','), u","_s, u"\""_s,
                  u"A line holds more than 32768 fields."_s},
        // Inside both limits (131 KB), but about a billion cells.
        BadImport{"WideLineOverManyLines", u"h"_s + QString(32767, u',') + QString(32765, u'\n').replace(u"\n"_s, u"\r\nx"_s),
                  u","_s, u"\""_s, u"The text would make the grid 1073741823 cells; it holds at most 10000000."_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImportTest, ATextTooLongIsRefusedBeforeItIsRead) {
    HangGuard guard("an import beyond the length limit");
    // So many commas would break the field limit as well; getting the length message shows that
    // the length is checked first.
    EXPECT_FALSE(import(QString(GridCommands::kMaxTextLength + 1, u','), false));
    EXPECT_EQ(host.errors, (QStringList{u"Error at: 90\r\nDescription: \r\nThe text holds 100000001 characters; a paste "
                                        "or an import takes at most 100000000."_s}));
    expectUntouched();
}

TEST_F(ImportTest, EmptyTextChangesNothingAndSaysNothing) {
    EXPECT_TRUE(import(u""_s));
    EXPECT_TRUE(host.errors.isEmpty());
    expectUntouched();
}

TEST_F(ImportTest, ProgressTotalIsLinesLessOneTimesF) {
    // Five lines of four fields: (5 - 1) times (4 - 1) is 12, not the 20 fields read.
    EXPECT_TRUE(import(u"a,1,2,3\r\nb,1,2,3\r\nc,1,2,3\r\nd,1,2,3\r\ne,1,2,3"_s, false));
    ASSERT_FALSE(host.progress.isEmpty());
    EXPECT_EQ(host.progress.first(), u"Pasting: 1 of 12 records."_s);
    EXPECT_EQ(host.progress.last(), u"Pasting: 12 of 12 records."_s);
    EXPECT_EQ(host.lastPercent, 100);
    EXPECT_EQ(host.hides, 1);
}

TEST_F(ImportTest, StoppedHalfWayLeavesTheGridAsItWas) {
    // With a slice of 0 the handler is expected to run at least twice during the import, which
    // takes the cleared busy flag as the order to stop.
    vb::EventPump::setSliceMs(0);
    int pumps = 0;
    vb::EventPump::setHandler([&] {
        if (++pumps == 2)
            grid.setBGridIsBusy(false);
    });
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += u"c%1,%1\r\n"_s.arg(i);
    EXPECT_FALSE(import(text, false));
    // The handler refers to pumps, which is gone before TearDown runs.
    vb::EventPump::setHandler({});
    expectUntouched();
    EXPECT_EQ(host.hides, 1);
    EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(ImportTest, TheLastNumberCleanedDecidesTheSeparators) {
    // "2,5" is the last number; the text after it is no number and leaves it the last.
    EXPECT_TRUE(commands.ImportDelimitedText(u"a;1.5\r\nb;2,5\r\nc;abc"_s, false, u";"_s, u"\""_s, u"\r\n"_s));
    EXPECT_EQ(grid.Data(3, 2), u""_s);
    EXPECT_EQ(host.element->value(u"decimalseparator"_s), u","_s);
    EXPECT_EQ(host.element->value(u"thousandseparator"_s), u"."_s);
    // The number written the other way keeps its value in the deciding way.
    EXPECT_EQ(grid.Data(1, 2), u"1,5"_s);
    EXPECT_EQ(chartValue(1, 2), 1.5);
    EXPECT_EQ(host.notices,
              (QStringList{u"1 value was not a number and was left empty: \"abc\" in row 3, column 2."_s}));
}

TEST_F(ImportTest, NumbersKeepTheirValueAndWordsAreCounted) {
    // The last number, 4, has no separator, so "1.234,5" before it decides: comma for decimals.
    // Thus (1.5) becomes -1,5 and 1,234.5 becomes 1234,5 without its grouping, while 1.234,5 stays
    // as written.
    ASSERT_TRUE(import(u"Day,Rain,Temp\r\nMon,(1.5),\"1,234.5\"\r\nTue,rain,2.5E-2\r\nWed,,\"1.234,5\"\r\nThu,dry,4"_s));
    EXPECT_EQ(column(2), (QStringList{u"Rain"_s, u"-1,5"_s, u""_s, u""_s, u""_s}));
    EXPECT_EQ(column(3), (QStringList{u"Temp"_s, u"1234,5"_s, u"2,5E-2"_s, u"1.234,5"_s, u"4"_s}));
    EXPECT_EQ(chartValue(1, 2), -1.5);
    EXPECT_EQ(chartValue(1, 3), 1234.5);
    EXPECT_EQ(chartValue(2, 3), 0.025);
    EXPECT_EQ(chartValue(3, 3), 1234.5);
    EXPECT_EQ(host.notices,
              (QStringList{u"2 values were not numbers and were left empty; the first is \"rain\" in row 2, column 2."_s}));
}

// An import leaves out what no chart can hold as a paste does, and says so once.
TEST_F(ImportTest, WhatNoChartCanHoldIsLeftOutAndSaidOnce) {
    // One character in the header, one in a label and one inside a number make 3. Without the
    // bell, the number's digits join to 12.
    const QChar bell(0x07), nul(0);
    ASSERT_TRUE(import(u"Name,J"_s + bell + u"an\r\nA"_s + nul + u",1"_s + bell + u"2\r\nB,3"_s));
    EXPECT_EQ(column(1), (QStringList{u"Data Labels"_s, u"A"_s, u"B"_s}));
    EXPECT_EQ(column(2), (QStringList{u"Jan"_s, u"12"_s, u"3"_s}));
    EXPECT_EQ(host.notices, QStringList{XmlNames::forbiddenCharsLeftOut(3)});
}

TEST_F(ImportTest, CommaDecimalsRecordTheirSeparator) {
    GridCommands commaCommands(grid, host, vb::NumberFormat::with(u',', u'.'));
    EXPECT_TRUE(commaCommands.ImportDelimitedText(u"a;1.234,5"_s, false, u";"_s, u"\""_s, u"\r\n"_s));
    EXPECT_EQ(grid.Data(1, 2), u"1.234,5"_s);
    EXPECT_EQ(host.element->value(u"indecimalseparator"_s), u","_s);
}

} // namespace
