// Row and column insertion and deletion: where cells go, what comes out initial, the counts and
// their targets, the sort column's bookkeeping, the change flag and the refusal while busy.

#include "CommandTestSupport.h"

#include "support/QtPrinters.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using Kind = GridCommands::InsertKind;

// Each test fills a grid, runs structure commands on it and reads the cells, formats and flags
// back from the same grid. After fill(), cell (1, 3) holds "1.3", column 1 holds labels such as
// "L1", and row 0 holds series names such as "S2". Commands reach their place by two routes:
// InsertRowAbove, DeleteColumn and the like work from the selection, so select() must run first,
// while insert() is handed its kind, target and count. Column 0 holds the row headers, which lie
// outside the data and follow rules of their own.
class StructureTest : public CommandTest {
protected:
    // Row 0 with a column stands for a selected column, and column 0 with a row for a selected
    // row; the target tests below depend on this pairing.
    void select(int r, int c) {
        grid.setSelectedRow(r);
        grid.setSelectedCol(c);
    }
};

TEST_F(StructureTest, InsertLeftOfFirstSeriesMovesWholeColumns) {
    fill(2, 3);
    grid.setSetAttributeAt(0, 2, u"color=FF0000\r\n"_s);
    grid.setCellColor(1, 2, 255);
    grid.setFldWidth(0, 2, 120);
    select(0, 2);
    commands.InsertColumnLeft();
    ASSERT_EQ(grid.Cols(), 4);
    // mid(1) skips row 0, so this checks the new column's data rows and not its series name.
    EXPECT_EQ(column(2).mid(1), (QStringList{u""_s, u""_s}));
    EXPECT_EQ(grid.Data(0, 3), u"S2"_s);
    EXPECT_EQ(grid.SetAttributeAt(0, 3), u"color=FF0000\r\n"_s);
    EXPECT_EQ(grid.CellColor(1, 3), 255);
    EXPECT_EQ(grid.FldWidth(0, 3), 120);
    EXPECT_EQ(grid.FldWidth(0, 2), 70);
    EXPECT_EQ(grid.Data(1, 4), u"1.3"_s);
    EXPECT_EQ(column(1).mid(1), (QStringList{u"L1"_s, u"L2"_s}));
    // An insert marks the data as changed but raises neither of the other two flags.
    EXPECT_TRUE(grid.bDataChanged());
    EXPECT_FALSE(grid.bNeedToUpdateChart());
    EXPECT_FALSE(grid.bGridIsDirty());
}

TEST_F(StructureTest, CountsInsertAsOneBlockAtTheTarget) {
    fill(2, 5);
    // Insert Right with count 3 on column 4: blank 5, 6, 7; old column 5 becomes 8.
    commands.insert(Kind::ColumnsRight, 4, 3);
    ASSERT_EQ(grid.Cols(), 8);
    EXPECT_EQ(grid.Data(1, 4), u"1.4"_s);
    // The joined text is empty only if all three new cells are empty.
    EXPECT_EQ(grid.Data(1, 5) + grid.Data(1, 6) + grid.Data(1, 7), u""_s);
    EXPECT_EQ(grid.Data(1, 8), u"1.5"_s);
    // Insert Above with count 2 on row 1: the header row stays, the old rows move down by 2.
    commands.insert(Kind::RowsAbove, 1, 2);
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(column(1), (QStringList{u"Data Labels"_s, u""_s, u""_s, u"L1"_s, u"L2"_s}));
    // Insert Below at the last row appends.
    commands.insert(Kind::RowsBelow, 4, 2);
    EXPECT_EQ(grid.Rows(), 6);
    EXPECT_EQ(grid.Data(4, 1), u"L2"_s);
}

TEST_F(StructureTest, InsertRightOfTheLabelColumnGivesBlankFirstSeries) {
    fill(1, 2);
    select(0, 1);
    commands.InsertColumnsRight(1);
    EXPECT_EQ(row(0), (QStringList{u"Data Labels"_s, u""_s, u"S2"_s}));
}

TEST_F(StructureTest, RowHeadersComeBackInitial) {
    fill(2, 2);
    grid.setFldHeight(1, 0, 40);
    grid.setFldWidth(0, 0, 90);
    grid.setFldFontBold(2, 0, true);
    select(1, 0);
    commands.InsertRowAbove();
    // The loop starts at row 0, so the corner cell is checked along with the row headers. The new
    // row pushes the bold header of row 2 down to row 3, and it must have lost its bold there too.
    for (int r = 0; r <= grid.Rows(); ++r) {
        EXPECT_EQ(grid.FldHeight(r, 0), 20);
        EXPECT_FALSE(grid.FldFontBold(r, 0));
    }
    EXPECT_EQ(grid.FldWidth(0, 0), 70);
}

// Whatever writes a row header, and wherever that row moves, the next structure command leaves
// every row header initial; also when too many were written to be listed one by one.
TEST_F(StructureTest, EveryWrittenRowHeaderComesBackInitialWhereverItMoved) {
    // An untouched model supplies the expected defaults, so the checks hold no copy of them that
    // could go stale.
    const GridModel fresh;
    // A failed ASSERT leaves just this lambda, not the test, so later steps still run; the trace
    // tells which step and row failed.
    const auto expectHeadersInitial = [&](const char* step) {
        for (int r = 1; r <= grid.Rows(); ++r) {
            SCOPED_TRACE(testing::Message() << step << ", row " << r);
            ASSERT_EQ(grid.Data(r, 0), u""_s);
            ASSERT_EQ(grid.SetAttributeAt(r, 0), u""_s);
            ASSERT_EQ(grid.VLineSettingsAt(r, 0), u""_s);
            ASSERT_FALSE(grid.VLineExistsAt(r, 0) || grid.VLineBeforeAt(r, 0) || grid.VLineAfterAt(r, 0));
            ASSERT_EQ(grid.CellColor(r, 0), fresh.CellColor(1, 0));
            ASSERT_EQ(grid.FldHeight(r, 0), fresh.FldHeight(1, 0));
            ASSERT_EQ(grid.FldWidth(r, 0), fresh.FldWidth(1, 0));
            ASSERT_EQ(grid.FldAlign(r, 0), fresh.FldAlign(1, 0));
            ASSERT_EQ(grid.FldFontBold(r, 0), fresh.FldFontBold(1, 0));
            ASSERT_EQ(grid.FldFontItalic(r, 0), fresh.FldFontItalic(1, 0));
            ASSERT_EQ(grid.FldFontUnderline(r, 0), fresh.FldFontUnderline(1, 0));
            ASSERT_EQ(grid.FldFontName(r, 0), fresh.FldFontName(1, 0));
        }
    };
    // One writer for each kind of row header property, so that a setter whose writes escape the
    // reset fails by itself. A new property of column 0 needs a writer here and a check above.
    const std::vector<std::function<void(int)>> writers{
        [&](int r) { grid.setData(r, 0, u"x"_s); },
        [&](int r) { grid.setSetAttributeAt(r, 0, u"a=1\r\n"_s); },
        [&](int r) { grid.setCellColor(r, 0, 255); },
        [&](int r) { grid.setVLineSettingsAt(r, 0, u"thickness=1\r\n"_s); },
        [&](int r) { grid.setVLineExistsAt(r, 0, true); },
        [&](int r) { grid.setVLineBeforeAt(r, 0, true); },
        [&](int r) { grid.setFldHeight(r, 0, 44); },
        [&](int r) { grid.setFldWidth(r, 0, 44); },
        [&](int r) { grid.setFldAlign(r, 0, 1); },
        [&](int r) { grid.setFldFontBold(r, 0, true); },
        [&](int r) { grid.setFldFontItalic(r, 0, true); },
        [&](int r) { grid.setFldFontUnderline(r, 0, true); },
        [&](int r) { grid.setFldFontName(r, 0, u"Other"_s); },
    };
    fill(8, 2);
    // Each round inserts one row and deletes one, so the grid is back at 8 rows for the next
    // writer, while the columns grow by one. Rows 3, 5 and 7 therefore exist in each round.
    for (const auto& write : writers) {
        write(5);
        commands.insert(Kind::RowsAbove, 2, 1); // row 5 moves to 6
        expectHeadersInitial("insert above a written row");
        write(3);
        write(7);
        select(2, 0);
        commands.DeleteRow(); // rows 3 and 7 move up
        expectHeadersInitial("delete above written rows");
        write(grid.Rows());
        commands.insert(Kind::ColumnsRight, 1, 1);
        expectHeadersInitial("insert a column");
    }
    fill(400, 2);
    for (int r = 1; r <= 400; ++r)
        grid.setFldFontBold(r, 0, true);
    commands.insert(Kind::RowsBelow, 400, 1);
    expectHeadersInitial("many written rows");
}

TEST_F(StructureTest, VerticalLineStaysWithItsRowWhenARowComesBelow) {
    fill(3, 2);
    // Only the existence mark and the settings are written, on the row above the line; the Before
    // and After marks expected below are never set by the test.
    grid.setVLineExistsAt(2, 1, true);  // between rows 2 and 3
    grid.setVLineSettingsAt(2, 1, u"color=00FF00\r\n"_s);
    select(2, 0);
    commands.InsertRowsBelow(1);
    EXPECT_TRUE(grid.VLineExistsAt(2, 1));
    EXPECT_TRUE(grid.VLineAfterAt(2, 1));
    EXPECT_EQ(grid.VLineSettingsAt(2, 1), u"color=00FF00\r\n"_s);
    EXPECT_FALSE(grid.VLineExistsAt(3, 1) || grid.VLineBeforeAt(3, 1) || grid.VLineAfterAt(3, 1));
    // Old row 3 is now row 4 and still counts as having a line before it, although the blank row 3
    // between them carries no mark.
    EXPECT_TRUE(grid.VLineBeforeAt(4, 1));
}

TEST_F(StructureTest, DeletesCloseUpAndKeepTheFlag) {
    fill(3, 3);
    select(2, 0);
    commands.DeleteRow();
    EXPECT_EQ(column(1), (QStringList{u"Data Labels"_s, u"L1"_s, u"L3"_s}));
    select(0, 2);
    commands.DeleteColumn();
    EXPECT_EQ(row(0), (QStringList{u"Data Labels"_s, u"S3"_s}));
    EXPECT_EQ(row(2), (QStringList{u"L3"_s, u"3.3"_s}));
    EXPECT_FALSE(grid.bDataChanged());
    // The selection keeps naming the removed position.
    EXPECT_EQ(grid.SelectedCol(), 2);
    // The only data series goes: the label column alone remains.
    commands.DeleteColumn();
    EXPECT_EQ(grid.Cols(), 1);
    // The selection still names column 2, which no longer exists, so this delete must leave the
    // label column alone.
    commands.DeleteColumn();
    EXPECT_EQ(grid.Cols(), 1);
}

TEST_F(StructureTest, DeletingTheOnlyRowEmptiesIt) {
    fill(1, 2);
    grid.setSetAttributeAt(1, 2, u"alpha=1\r\n"_s);
    select(1, 0);
    commands.DeleteRow();
    // The row count never falls below one: the last row stays and loses its texts and attributes,
    // while the series names in row 0 are kept.
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(row(1), (QStringList{u""_s, u""_s}));
    EXPECT_EQ(grid.SetAttributeAt(1, 2), u""_s);
    EXPECT_EQ(grid.Data(0, 2), u"S2"_s);
}

// One change made after sorting by column 3, with the sort mark expected afterwards. When remove
// is set, kind and count are not read.
struct SortMarkCase {
    const char* name;
    Kind kind;     ///< an insert, or ColumnsLeft with count 0 for a delete
    int target;
    int count;
    bool remove;
    int sortColAfter;
    bool sortedAfter;
};

class SortMarkBookkeepingTest : public StructureTest, public ::testing::WithParamInterface<SortMarkCase> {};

TEST_P(SortMarkBookkeepingTest, SortColumnFollowsTheColumns) {
    const SortMarkCase& c = GetParam();
    fill(2, 5);
    select(0, 3);
    commands.mnuAscSort_Click();
    ASSERT_EQ(commands.SortCol(), 3);
    if (c.remove) {
        // Selecting has to wait until the sort is done, because the sort itself works on the
        // selected column 3.
        select(0, c.target);
        commands.DeleteColumn();
    } else {
        commands.insert(c.kind, c.target, c.count);
    }
    EXPECT_EQ(commands.SortCol(), c.sortColAfter);
    EXPECT_EQ(commands.bSorted(), c.sortedAfter);
}

// Columns put in at or before the sort column push it right: 2 to the left of column 3 give 5, and
// 3 to the right of column 2 give 6. Deleting column 2 gives 2, and deleting column 3 itself
// clears the mark to 0. The names become part of the test names, so they must be unique and hold
// no spaces.
INSTANTIATE_TEST_SUITE_P(
    Structure, SortMarkBookkeepingTest,
    ::testing::Values(SortMarkCase{"LeftAtSortColumn", Kind::ColumnsLeft, 3, 2, false, 5, true},
                      SortMarkCase{"LeftRightOfIt", Kind::ColumnsLeft, 4, 1, false, 3, true},
                      SortMarkCase{"RightOfSortColumnItself", Kind::ColumnsRight, 3, 2, false, 3, true},
                      SortMarkCase{"RightOfAColumnBefore", Kind::ColumnsRight, 2, 3, false, 6, true},
                      SortMarkCase{"RowsLeaveIt", Kind::RowsAbove, 1, 4, false, 3, true},
                      SortMarkCase{"DeleteTheSortColumn", Kind::ColumnsLeft, 3, 0, true, 0, false},
                      SortMarkCase{"DeleteAColumnBefore", Kind::ColumnsLeft, 2, 0, true, 2, true},
                      SortMarkCase{"DeleteAColumnAfter", Kind::ColumnsLeft, 5, 0, true, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Halves round to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Text that is no number, or a
// number too large such as 40000, gives 0, while -2 passes through; insert() must therefore turn
// down negative counts itself.
TEST_F(StructureTest, CountTextFromThePanel) {
    const std::pair<QString, int> cases[] = {{u"1"_s, 1},    {u"250"_s, 250}, {u"2.5"_s, 2},  {u"3.5"_s, 4},
                                             {u"0"_s, 0},    {u"-2"_s, -2},   {u"word"_s, 0}, {u""_s, 0},
                                             {u"40000"_s, 0}};
    for (const auto& [text, count] : cases)
        EXPECT_EQ(GridCommands::countFromText(text), count) << text.toStdString();
}

TEST_F(StructureTest, NoCountOrNoTargetInsertsNothing) {
    fill(2, 2);
    for (const int count : {0, -2})
        commands.insert(Kind::RowsBelow, 1, count);
    // The targets fail in different ways: -1 is no target, row 0 would put a row above the header,
    // and column 3 lies past the last of 2 columns.
    commands.insert(Kind::ColumnsLeft, -1, 3);
    commands.insert(Kind::RowsAbove, 0, 1);
    commands.insert(Kind::ColumnsRight, 3, 1);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_FALSE(grid.bDataChanged());
}

TEST_F(StructureTest, TargetsFollowTheSelection) {
    fill(2, 3);
    select(0, 2);
    EXPECT_EQ(commands.insertTarget(Kind::ColumnsLeft), 2);
    // With row 0 selected there is no row to insert at, so the answer is -1, a target that
    // insert() ignores.
    EXPECT_EQ(commands.insertTarget(Kind::RowsAbove), -1);
    select(2, 0);
    EXPECT_EQ(commands.insertTarget(Kind::RowsBelow), 2);
    EXPECT_EQ(commands.insertTarget(Kind::ColumnsRight), -1);
    select(-1, -1);
    EXPECT_EQ(commands.insertTarget(Kind::RowsAbove), -1);
}

TEST_F(StructureTest, RefusedWhileAnOperationRuns) {
    fill(2, 3);
    grid.setBGridIsBusy(true);
    select(0, 2);
    commands.InsertColumnLeft();
    commands.DeleteColumn();
    commands.mnuAscSort_Click();
    // A real row is selected so that the row commands have a valid target and only the busy flag
    // can stop them.
    select(1, 0);
    commands.InsertRowAbove();
    commands.DeleteRow();
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_FALSE(commands.bSorted());
    grid.setBGridIsBusy(false);
}

} // namespace
