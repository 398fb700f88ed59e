// Clipboard copy and paste on the headless grid: the cell alone on copy; the split, growth and
// cleaning of a paste; the header row kept as typed; progress; a stop through bGridIsBusy; and
// clipboard texts that are odd or large.

#include "CommandTestSupport.h"
#include "../HangGuard.h"

#include "datamodel/ChartDataLimits.h"
#include "grid/GridNumberText.h"
#include "platform/vb/EventPump.h"
#include "platform/xml/XmlNames.h"
#include "session/ChartSession.h"
#include "support/QtPrinters.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class PasteTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        fill(2, 2);
        grid.setSelectedRow(1);
        grid.setSelectedCol(1);
    }
    void TearDown() override {
        vb::EventPump::setHandler({});
        vb::EventPump::setSliceMs(40);
        CommandTest::TearDown();
    }
    void paste(const QString& text, int row = 1, int col = 1) {
        host.clipboard = text;
        commands.PasteFromClipboard(col, row);
    }
};

TEST_F(PasteTest, CopyTakesTheCellAlone) {
    grid.setData(1, 2, u"a\tb"_s);
    commands.CopyToClipboard(2, 1);
    EXPECT_EQ(host.clipboard, u"a\tb"_s);
    commands.CopyToClipboard(5, 9);
    EXPECT_EQ(host.clipboard, u""_s);
    // A later paste of it splits at the TAB.
    paste(u"a\tb"_s, 2, 1);
    EXPECT_EQ(row(2), (QStringList{u"a"_s, u""_s}));
}

TEST_F(PasteTest, BlockGrowsTheGridOnceAndKeepsOtherCells) {
    QSignalSpy rows(&grid, &GridModel::propertyChanged);
    paste(u"A\t1\t2\t3\r\nB\t4\t5\t6\r\nC\t7\t8\t9\r\n"_s);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 4);
    EXPECT_EQ(row(1), (QStringList{u"A"_s, u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(row(3), (QStringList{u"C"_s, u"7"_s, u"8"_s, u"9"_s}));
    EXPECT_EQ(grid.Data(0, 2), u"S2"_s);
    EXPECT_EQ(rows.count(QList<QVariant>{u"Rows"_s}), 1);
    EXPECT_EQ(rows.count(QList<QVariant>{u"Cols"_s}), 1);
    EXPECT_TRUE(grid.bDataChanged());
    // The appending leaves the selection on the last row and column but one.
    EXPECT_EQ(grid.SelectedRow(), 2);
    EXPECT_EQ(grid.SelectedCol(), 3);
    EXPECT_FALSE(grid.bGridIsBusy());
    EXPECT_EQ(host.hides, 1);
}

TEST_F(PasteTest, TheLastNumberCleanedDecidesTheSeparatorsNotTheLastField) {
    paste(u"X\t1.5\t2,5\tabc"_s);
    EXPECT_EQ(host.element->value(u"decimalseparator"_s), u","_s);
    EXPECT_EQ(host.element->value(u"thousandseparator"_s), u"."_s);
    // The number written the other way is written the deciding way, with its value.
    EXPECT_EQ(row(1), (QStringList{u"X"_s, u"1,5"_s, u"2,5"_s, u""_s}));
}

// What the chart holds is what was pasted: every form a number comes in keeps its value, read
// with the separators the paste records, whichever number comes last.
TEST_F(PasteTest, EveryPastedNumberKeepsItsValue) {
    struct Case {
        const char* what;
        QString line;
        QStringList cells;
        QList<double> values;
        QString decimal;
    };
    const QList<Case> cases{
        {"the issue's forms, a period last", u"A\t-3.5e3\t2.5E-2\t(100)\t1.234,5\t$2,000\t1,234.5"_s,
         {u"-3.5e3"_s, u"2.5E-2"_s, u"-100"_s, u"1234.5"_s, u"2,000"_s, u"1,234.5"_s},
         {-3500, 0.025, -100, 1234.5, 2000, 1234.5}, u"."_s},
        {"a comma last", u"A\t1,234.5\t$2,000\t-3.5e3\t1.234,5"_s,
         {u"1234,5"_s, u"2000"_s, u"-3,5e3"_s, u"1.234,5"_s}, {1234.5, 2000, -3500, 1234.5}, u","_s},
        {"a plain number last decides nothing", u"A\t2,5\t7"_s, {u"2,5"_s, u"7"_s}, {2.5, 7}, u","_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(1, 1);
        host.element->clear();
        paste(c.line + u"\r\n"_s);
        EXPECT_EQ(row(1).mid(1), c.cells);
        EXPECT_EQ(host.element->value(u"indecimalseparator"_s), c.decimal);
        for (int i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(chartValue(1, i + 2), c.values[i]) << "column " << i + 2;
        EXPECT_TRUE(host.notices.isEmpty());
    }
    // A paste of plain numbers leaves the chart's separators as they were.
    paste(u"B\t12\t-4\r\n"_s, 2);
    EXPECT_EQ(host.element->value(u"indecimalseparator"_s), u","_s);
}

// A paste comes from one sheet in one form: the values that read one way only decide it, and the
// values that read both ways ("3,000", "1.000") are read that way too. A paste of values that all
// read both ways is read as before, value by value in the user's setting.
TEST_F(PasteTest, OnePasteIsReadInOneForm) {
    struct Case {
        const char* what;
        QString block;
        QList<double> values; ///< what the chart reads, row by row
        QString decimal;
    };
    const QList<Case> cases{
        {"a decimal comma decides", u"A\t1.234,5\r\nB\t3,000\r\nC\t1.000\r\n"_s, {1234.5, 3, 1000}, u","_s},
        {"whichever row it is in", u"A\t3,000\r\nB\t1.000\r\nC\t2,5\r\n"_s, {3, 1000, 2.5}, u","_s},
        {"a decimal point decides", u"A\t3,000\r\nB\t1.000\r\nC\t1,234.5\r\n"_s, {3000, 1, 1234.5}, u"."_s},
        {"all read both ways", u"A\t3,000\r\nB\t1.000\r\n"_s, {3000, 1}, u"."_s},
        // Values that read one way only but disagree are no one form: each is read on its own.
        {"one-way values disagree", u"A\t1.234,5\r\nB\t3,000\r\nC\t2.5\r\n"_s, {1234.5, 3000, 2.5}, u"."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A chart that declares a decimal comma, with a value of its own below the paste.
        fill(c.values.size() + 1, 2);
        GridNumberText::recordSeparators(*host.element, u',');
        grid.setData(c.values.size() + 1, 2, u"7,5"_s);
        paste(c.block);
        EXPECT_EQ(host.element->value(u"indecimalseparator"_s), c.decimal);
        for (int r = 1; r <= c.values.size(); ++r)
            EXPECT_EQ(chartValue(r, 2), c.values[r - 1]) << "row " << r;
        EXPECT_EQ(chartValue(c.values.size() + 1, 2), 7.5);
    }
    // One value alone that reads both ways is read in the user's setting.
    fill(1, 2);
    GridNumberText::recordSeparators(*host.element, u',');
    paste(u"3,000"_s, 1, 2);
    EXPECT_EQ(chartValue(1, 2), 3000);
}

// A paste that decides the other decimal separator than the chart declared leaves the values
// around it as the chart read them.
TEST_F(PasteTest, ValuesOutsideThePasteKeepWhatTheChartReadThem) {
    fill(2, 3);
    grid.setData(1, 3, u"1,5"_s);
    grid.setData(2, 2, u"2.000"_s);
    grid.setData(2, 3, u"7"_s);
    GridNumberText::recordSeparators(*host.element, u',');
    paste(u"X\t2.5\r\n"_s);
    EXPECT_EQ(host.element->value(u"indecimalseparator"_s), u"."_s);
    EXPECT_EQ(row(1), (QStringList{u"X"_s, u"2.5"_s, u"1.5"_s}));
    EXPECT_EQ(row(2), (QStringList{u"L2"_s, u"2000"_s, u"7"_s}));
    // The same decision again changes nothing more.
    paste(u"Y\t3.5\r\n"_s, 2);
    EXPECT_EQ(row(1), (QStringList{u"X"_s, u"2.5"_s, u"1.5"_s}));
}

TEST_F(PasteTest, ValuesThatAreNoNumberAreCountedInOneNotice) {
    paste(u"A\train\t1\r\nB\t \tn/a\r\nC\t1/2\t3\r\n"_s);
    EXPECT_EQ(row(1), (QStringList{u"A"_s, u""_s, u"1"_s}));
    EXPECT_EQ(row(2), (QStringList{u"B"_s, u""_s, u""_s}));
    EXPECT_EQ(row(3), (QStringList{u"C"_s, u""_s, u"3"_s}));
    // A blank field is no value; the first text that is no number is named.
    EXPECT_EQ(host.notices,
              (QStringList{u"3 values were not numbers and were left empty; the first is \"rain\" in row 1, column 2."_s}));

    host.notices.clear();
    paste(u"D\t"_s + QString(60, u'x') + u"\r\n"_s, 2);
    EXPECT_EQ(host.notices, (QStringList{u"1 value was not a number and was left empty: \""_s + QString(37, u'x') +
                                         u"...\" in row 2, column 2."_s}));

    // Names in the header row and labels are no values.
    host.notices.clear();
    paste(u"Name\train\r\nrain\t5\r\n"_s, 0);
    EXPECT_TRUE(host.notices.isEmpty());
}

TEST_F(PasteTest, ShorterLinesLeaveTheirRightCellsAlone) {
    paste(u"X\t10\r\nY\r\n"_s);
    EXPECT_EQ(row(1), (QStringList{u"X"_s, u"10"_s}));
    EXPECT_EQ(row(2), (QStringList{u"Y"_s, u"2.2"_s}));
    EXPECT_FALSE(grid.bDataChanged());
}

TEST_F(PasteTest, ValuesAreCleanedLabelsAndNamesAreNot) {
    paste(u"Name\t1,234.5\tabc\r\n1,234.5\tabc\t12abc.5"_s, 0, 1);
    // Row 0 fields are series names: stored as typed.
    EXPECT_EQ(row(0), (QStringList{u"Data Labels"_s, u"1,234.5"_s, u"abc"_s}));
    EXPECT_EQ(row(1), (QStringList{u"1,234.5"_s, u""_s, u"12.5"_s}));
    // The last number cleaned decides the separators.
    EXPECT_EQ(host.element->value(u"decimalseparator"_s), u"."_s);
    EXPECT_EQ(host.element->value(u"thousandseparator"_s), u","_s);
    EXPECT_EQ(host.notices,
              (QStringList{u"1 value was not a number and was left empty: \"abc\" in row 1, column 2."_s}));
}

TEST_F(PasteTest, WithoutAWizardValuesStillCleanAndNoSeparatorIsRecorded) {
    host.wizardRuns = false;
    paste(u"A\t5\tabc\t1,234.5\r\n"_s);
    EXPECT_EQ(row(1), (QStringList{u"A"_s, u"5"_s, u""_s, u"1,234.5"_s}));
    EXPECT_FALSE(host.element->contains(u"decimalseparator"_s));
}

// A number pasted alone into a value cell is cleaned as a pasted block's are; any other text goes
// in as it stands.
TEST_F(PasteTest, TextWithoutTabOrLineBreakGoesIntoOneCell) {
    paste(u"1,5 apples"_s, 1, 2);
    EXPECT_EQ(grid.Data(1, 2), u"1,5"_s);
    paste(u"apples"_s, 1, 2);
    EXPECT_EQ(grid.Data(1, 2), u"apples"_s);
    paste(u"1,5 apples"_s, 1, 1);
    EXPECT_EQ(grid.Data(1, 1), u"1,5 apples"_s);
    EXPECT_TRUE(host.notices.isEmpty());
    paste(u""_s, 2, 2);
    EXPECT_EQ(grid.Data(2, 2), u""_s);
    // Binary bytes are text like any other, but for the control characters no chart can hold.
    paste(QString::fromUtf8("\x01\x02\x7f\xc3\xa9"), 1, 1);
    EXPECT_EQ(grid.Data(1, 1), QString::fromUtf8("\x7f\xc3\xa9"));
    EXPECT_EQ(host.notices, QStringList{XmlNames::forbiddenCharsLeftOut(2)});
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
}

// A chart cannot hold control characters (but tab, CR and LF), U+FFFE, U+FFFF or half a
// surrogate pair: a paste leaves them out of names, labels and values alike, and says so once,
// with what else it has to say, as a text box says it.
TEST_F(PasteTest, WhatNoChartCanHoldIsLeftOutAndSaidOnce) {
    const QChar nul(0), bell(0x07), escape(0x1B), notACharacter(0xFFFE), lone(0xD800);
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // a whole surrogate pair stays
    paste(u"L"_s + nul + u"1\t1"_s + bell + u"2\tS"_s + notACharacter + u"x\r\nL2"_s + smile + u"\t3"_s + lone +
          u"\t"_s + escape + u"\r\n"_s);
    EXPECT_EQ(row(1), (QStringList{u"L1"_s, u"12"_s, u""_s}));
    EXPECT_EQ(row(2), (QStringList{u"L2"_s + smile, u"3"_s, u""_s}));
    ASSERT_EQ(host.notices.size(), 1);
    EXPECT_EQ(host.notices[0], XmlNames::forbiddenCharsLeftOut(5) +
                                   u"\n\n1 value was not a number and was left empty: \"Sx\" in row 1, column 3."_s);
    EXPECT_TRUE(host.notices[0].startsWith(u"5 characters were left out: a chart cannot hold control characters"_s));

    // A name pasted alone, and text that goes into one cell as it stands.
    host.notices.clear();
    paste(u"No"_s + bell + u"rth"_s, 0, 2);
    paste(u"La"_s + bell + bell + u"bel"_s, 2, 1);
    EXPECT_EQ(grid.Data(0, 2), u"North"_s);
    EXPECT_EQ(grid.Data(2, 1), u"Label"_s);
    EXPECT_EQ(host.notices, (QStringList{XmlNames::forbiddenCharsLeftOut(1), XmlNames::forbiddenCharsLeftOut(2)}));
}

TEST_F(PasteTest, OneValueWithCrLfIsCleanedWithoutProgress) {
    paste(u"7 kg\r\n"_s, 2, 2);
    EXPECT_EQ(grid.Data(2, 2), u"7"_s);
    EXPECT_TRUE(host.progress.isEmpty());
}

TEST_F(PasteTest, TrailingEmptyLineTakesARow) {
    paste(u"A\r\n\r\n"_s, 2, 1);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(row(3), (QStringList{u""_s, u""_s}));
}

TEST_F(PasteTest, ProgressCountsLinesTimesFields) {
    paste(u"a\tb\tc\r\nd\te\tf\r\ng\th\ti"_s);
    ASSERT_FALSE(host.progress.isEmpty());
    EXPECT_EQ(host.progress.last(), u"Pasting: 4 of 4 records."_s);
    EXPECT_EQ(host.lastPercent, 100);
}

TEST_F(PasteTest, NoSelectionChangesNothing) {
    grid.setSelectedRow(-1);
    paste(u"A\tB\r\n"_s);
    EXPECT_EQ(row(1), (QStringList{u"L1"_s, u"1.2"_s}));
    EXPECT_FALSE(grid.bGridIsBusy());
    EXPECT_EQ(host.hides, 0);
}

TEST_F(PasteTest, AStopLeavesEveryCellAsItWas) {
    vb::EventPump::setSliceMs(0);
    int pumps = 0;
    // The wizard's Cancel (or Esc) runs in a pump after some lines were read.
    vb::EventPump::setHandler([&] {
        if (++pumps == 2)
            grid.setBGridIsBusy(false);
    });
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += u"A%1\t%1,5\r\n"_s.arg(i);
    paste(text);
    EXPECT_EQ(pumps, 2);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(row(1), (QStringList{u"L1"_s, u"1.2"_s}));
    EXPECT_EQ(row(2), (QStringList{u"L2"_s, u"2.2"_s}));
    EXPECT_FALSE(grid.bDataChanged());
    EXPECT_FALSE(host.element->contains(u"decimalseparator"_s)) << "nothing landed, nothing recorded";
    EXPECT_EQ(host.hides, 1);
    EXPECT_FALSE(grid.bGridIsBusy());
    EXPECT_FALSE(commands.isRunning());
}

TEST_F(PasteTest, RefusedWhileAnotherRuns) {
    grid.setBGridIsBusy(true);
    paste(u"A\tB"_s);
    EXPECT_EQ(grid.Data(1, 1), u"L1"_s);
    EXPECT_TRUE(grid.bGridIsBusy());
    grid.setBGridIsBusy(false);
}

TEST_F(PasteTest, TextsTooLargeAreRefusedWithTheErrorBoxAndTheGridAsItWas) {
    HangGuard guard("pastes beyond the size limits");
    // One line of 40,000 fields among 100,000 lines would need four billion cells.
    QString ragged = u"w"_s + QString(39999, u'\t') + u"\r\n"_s;
    for (int i = 0; i < 100000; ++i)
        ragged += u"x\r\n"_s;
    paste(ragged);
    ASSERT_EQ(host.errors.size(), 1);
    EXPECT_EQ(host.errors[0], u"The text would make the grid 4000180002 cells; it holds at most 10000000."_s);

    QString tooLong(GridCommands::kMaxTextLength + 1, u'7');
    paste(tooLong);
    tooLong.clear();
    ASSERT_EQ(host.errors.size(), 2);
    EXPECT_EQ(host.errors[1], u"The text holds 100000001 characters; a paste or an import takes at most 100000000."_s);

    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(row(1), (QStringList{u"L1"_s, u"1.2"_s}));
    EXPECT_FALSE(grid.bGridIsBusy());
    EXPECT_FALSE(commands.isRunning());
    // The grid takes the next command.
    paste(u"A\t9\r\n"_s);
    EXPECT_EQ(row(1), (QStringList{u"A"_s, u"9"_s}));
}

TEST_F(PasteTest, RowsBeyondWhatAChartTakesAreNamedAtOnce) {
    HangGuard guard("a paste of 33,000 rows");
    QString text;
    for (int i = 1; i <= 33000; ++i)
        text += u"c%1\t%1\r\n"_s.arg(i);
    paste(text, 2, 1);
    // The grid takes them all; the user hears which rows a chart cannot take.
    EXPECT_EQ(grid.Rows(), 33001);
    EXPECT_EQ(row(33001), (QStringList{u"c33000"_s, u"33000"_s}));
    EXPECT_EQ(host.notices, (QStringList{u"A chart takes at most 32,767 rows: rows 32,768 to 33,001 of the grid are beyond it."_s}));
    EXPECT_TRUE(host.errors.isEmpty());

    // With values that are no number too, one notice says both.
    host.notices.clear();
    paste(text + u"c\tword\r\n"_s, 2, 1);
    EXPECT_EQ(host.notices,
              (QStringList{u"A chart takes at most 32,767 rows: rows 32,768 to 33,002 of the grid are beyond it.\n\n"
                           u"1 value was not a number and was left empty: \"word\" in row 33,002, column 2."_s}));

    // Up to the last row a chart takes, nothing is said.
    host.notices.clear();
    grid.setRows(2);
    text.clear();
    for (int i = 1; i <= 32767; ++i)
        text += u"c%1\r\n"_s.arg(i);
    paste(text);
    EXPECT_EQ(grid.Rows(), 32767);
    EXPECT_TRUE(host.notices.isEmpty());
}

// The paste's notice, Apply's refusal and the converter count a grid's categories by one rule: a
// last row with no text from the label column on is no category.
TEST_F(PasteTest, TheNoticeApplyAndTheConverterCountRowsAlike) {
    HangGuard guard("pastes of 32,768 rows");
    struct Case {
        const char* what;
        QString last; // the line after 32,767 lines of data
        int categories;
        QString notice;
    };
    const QList<Case> cases{
        {"32,767 rows", QString(), 32767, QString()},
        {"32,767 rows and a blank line", u"\t\r\n"_s, 32767, QString()},
        {"32,768 rows", u"c32768\t1\r\n"_s, 32768,
         u"A chart takes at most 32,767 rows: rows 32,768 to 32,768 of the grid are beyond it."_s},
    };
    QString text;
    for (int i = 1; i <= 32767; ++i)
        text += u"c%1\t%1\r\n"_s.arg(i);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(2, 2);
        host.notices.clear();
        paste(text + c.last);
        EXPECT_EQ(ChartDataLimits::categoryRows(grid), c.categories);
        EXPECT_EQ(host.notices, c.notice.isEmpty() ? QStringList() : QStringList{c.notice});
        ChartSession session;
        session.setGridModel(&grid);
        EXPECT_EQ(session.gridSizeProblem().isEmpty(), c.notice.isEmpty()) << session.gridSizeProblem().toStdString();
    }
}

TEST_F(PasteTest, LargeTextsLandWhole) {
    QString tall;
    for (int i = 0; i < 100000; ++i)
        tall += u"r%1\t%1\r\n"_s.arg(i);
    paste(tall);
    EXPECT_EQ(grid.Rows(), 100000);
    EXPECT_EQ(row(100000), (QStringList{u"r99999"_s, u"99999"_s}));

    grid.setRows(2);
    QString wide = u"w"_s;
    for (int i = 1; i < 40000; ++i)
        wide += u"\t%1"_s.arg(i);
    paste(wide, 1, 1);
    EXPECT_EQ(grid.Cols(), 40000);
    EXPECT_EQ(grid.Data(1, 40000), u"39999"_s);
}

} // namespace
