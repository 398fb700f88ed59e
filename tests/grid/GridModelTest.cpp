// The grid's cell store without a window: its shape and initial cells, the cell properties and
// what each write repaints and announces, the vertical-line marks, the cell formats and their
// refusals, the row and column appends, the reset, and the event pump during long rebuilds.

#include "grid/GridModel.h"
#include "support/TestEnvironment.h"

#include "platform/vb/Error.h"
#include "platform/vb/EventPump.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// Each test gets a new grid. Property notifications arrive during the write itself, but
// repaintRequested is posted, so a test that counts repaints has to call settle() before reading
// the spy, and also before creating it, to be rid of the repaints its setup posted.
class GridModelTest : public VurloTest {
protected:
    /// Runs the posted repaint, so that the spies see it.
    static void settle() { QCoreApplication::processEvents(); }

    /// Rows 1..rows of column 1 labelled, values in the other columns, attributes and a line on row 1.
    void fill(int rows, int cols) {
        // Both counts come before any text, because writing either one makes every cell anew.
        grid.setRows(rows);
        grid.setCols(cols);
        // Row 0 is filled as well, but the text of (0, 1) does not last: the header rewrite puts
        // "Data Labels" back.
        for (int r = 0; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                grid.setData(r, c, u"%1,%2"_s.arg(r).arg(c));
        grid.setSetAttributeAt(1, 1, u"color=FF0000\r\n"_s);
        // A settings text that is not blank also sets the line flag, so row 1 has a vertical line
        // from here on.
        grid.setVLineSettingsAt(1, 1, u"thickness=2\r\n"_s);
        grid.setCellColor(1, 2, 255);
    }

    /// True when the cell holds exactly the initial values of a new cell of its column.
    ::testing::AssertionResult isInitial(int row, int col) const {
        // Font and fill are compared with the grid's present ones, so a cell made before a change
        // of the grid font or back colour no longer counts as initial. Column 0 differs from the
        // others in its alignment, 2 instead of 0.
        const bool initial = grid.Data(row, col).isEmpty() && grid.SetAttributeAt(row, col).isEmpty() &&
                             grid.VLineSettingsAt(row, col).isEmpty() && !grid.VLineExistsAt(row, col) &&
                             !grid.VLineBeforeAt(row, col) && !grid.VLineAfterAt(row, col) &&
                             grid.CellColor(row, col) == grid.BackColor() && grid.FldWidth(row, col) == 70 &&
                             grid.FldHeight(row, col) == 20 && grid.FldAlign(row, col) == (col == 0 ? 2 : 0) &&
                             grid.FldFontName(row, col) == grid.Font().Name &&
                             grid.FldFontBold(row, col) == grid.Font().Bold &&
                             grid.FldFontItalic(row, col) == grid.Font().Italic &&
                             grid.FldFontUnderline(row, col) == grid.Font().Underline;
        if (initial)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "cell (" << row << ", " << col << ") holds \""
                                             << grid.Data(row, col).toStdString() << "\" or other changes";
    }

    /// Every cell initial, except the two header texts that every repaint writes.
    void expectAllInitial() const {
        EXPECT_EQ(grid.Data(0, 0), u"Count"_s);
        EXPECT_EQ(grid.Data(0, 1), u"Data Labels"_s);
        for (int r = 0; r <= grid.Rows(); ++r) {
            for (int c = 0; c <= grid.Cols(); ++c) {
                if (r != 0 || c > 1) {
                    EXPECT_TRUE(isInitial(r, c));
                }
            }
        }
    }

    GridModel grid;
};

TEST_F(GridModelTest, NewGridHasFourInitialCellsAndTheRepaintedHeaders) {
    // Row 0 and column 0 are not counted, so one row and one column make the four cells (0,0),
    // (0,1), (1,0) and (1,1).
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Cols(), 1);
    expectAllInitial();
    EXPECT_EQ(grid.BackColor(), 0xFFFFFF);
    EXPECT_EQ(grid.RowFixedData(), 2);
    EXPECT_EQ(grid.SelectedRow(), 0);
    EXPECT_EQ(grid.SelectedCol(), 0);
    // There is no dictionary until one is set or ResetGrid() makes one.
    EXPECT_EQ(grid.dChartTagAttributes(), nullptr);
    EXPECT_TRUE(grid.Editable() && grid.Sizable() && grid.AutoAddNextRow());
}

TEST_F(GridModelTest, WritingRowsOrColsRebuildsEveryCell) {
    fill(3, 3);
    QSignalSpy changed(&grid, &GridModel::propertyChanged);
    grid.setRows(5);
    EXPECT_EQ(grid.Rows(), 5);
    expectAllInitial();
    EXPECT_EQ(changed.takeFirst().at(0).toString(), u"Rows"_s);

    // Filled again so that setCols has something to wipe; the clear then drops the notifications
    // of the filling, leaving "Cols" as the first.
    fill(2, 2);
    changed.clear();
    grid.setCols(4);
    EXPECT_EQ(grid.Cols(), 4);
    expectAllInitial();
    EXPECT_EQ(changed.takeFirst().at(0).toString(), u"Cols"_s);
}

TEST_F(GridModelTest, ARefusedRowOrColumnCountChangesNothing) {
    for (const int refused : {0, -1}) {
        fill(2, 3);
        // The filling has posted a repaint, which has to run before the spy exists or the count of
        // zero below would fail.
        settle();
        QSignalSpy changed(&grid, &GridModel::propertyChanged);
        QSignalSpy repainted(&grid, &GridModel::repaintRequested);
        grid.setRows(refused);
        grid.setCols(refused);
        settle();
        EXPECT_EQ(grid.Rows(), 2);
        EXPECT_EQ(grid.Cols(), 3);
        EXPECT_EQ(grid.Data(2, 3), u"2,3"_s);
        EXPECT_EQ(grid.SetAttributeAt(1, 1), u"color=FF0000\r\n"_s);
        EXPECT_TRUE(grid.VLineExistsAt(1, 1));
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(repainted.count(), 0);
    }
}

// One cell property as the test drives it: how to write it, how to tell that it was stored, and
// which signals a write inside the store gives.
struct CellWrite {
    const char* name;
    std::function<void(GridModel&, int, int)> write;
    std::function<bool(const GridModel&, int, int)> stored;
    bool repaints;
    const char16_t* announces; ///< the property name notified, or nullptr
};

// Each property goes through the same steps, so a new one needs just an entry in the list below.
class GridCellWriteTest : public GridModelTest, public ::testing::WithParamInterface<CellWrite> {};

TEST_P(GridCellWriteTest, StoresInsideAndChangesNothingOutside) {
    const CellWrite& w = GetParam();
    grid.setRows(2);
    grid.setCols(3);
    settle();
    QSignalSpy changed(&grid, &GridModel::propertyChanged);
    QSignalSpy repainted(&grid, &GridModel::repaintRequested);

    // With 2 rows and 3 columns these lie one past the last row, one past the last column, and
    // below zero each way. Such writes are dropped without an error, unlike those of the cell
    // formats, which raise one.
    for (const auto& [row, col] : {std::pair{3, 2}, {1, 4}, {-1, 1}, {1, -1}})
        w.write(grid, row, col);
    settle();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(repainted.count(), 0);
    expectAllInitial();

    // The last cell of the store, so a bound that is one too tight shows here.
    w.write(grid, 2, 3);
    settle();
    EXPECT_TRUE(w.stored(grid, 2, 3));
    EXPECT_EQ(repainted.count(), w.repaints ? 1 : 0);
    if (w.announces) {
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.at(0).at(0).toString(), QString::fromUtf16(w.announces));
    } else {
        EXPECT_EQ(changed.count(), 0);
    }
}

// Of these five, Data is the one whose write asks for a repaint. The attribute, colour and line
// settings writes announce "Data" instead of their own names, and the line flag announces nothing.
INSTANTIATE_TEST_SUITE_P(
    Cells, GridCellWriteTest,
    ::testing::Values(
        CellWrite{"Data", [](GridModel& g, int r, int c) { g.setData(r, c, u"7"_s); },
                  [](const GridModel& g, int r, int c) { return g.Data(r, c) == u"7"_s; }, true, u"Data"},
        CellWrite{"SetAttributeAt", [](GridModel& g, int r, int c) { g.setSetAttributeAt(r, c, u"alpha=5\r\n"_s); },
                  [](const GridModel& g, int r, int c) { return g.SetAttributeAt(r, c) == u"alpha=5\r\n"_s; }, false,
                  u"Data"},
        CellWrite{"CellColor", [](GridModel& g, int r, int c) { g.setCellColor(r, c, 0x123456); },
                  [](const GridModel& g, int r, int c) { return g.CellColor(r, c) == 0x123456; }, false, u"Data"},
        CellWrite{"VLineSettingsAt", [](GridModel& g, int r, int c) { g.setVLineSettingsAt(r, c, u"a=1\r\n"_s); },
                  [](const GridModel& g, int r, int c) { return g.VLineSettingsAt(r, c) == u"a=1\r\n"_s; }, false,
                  u"Data"},
        CellWrite{"VLineExistsAt", [](GridModel& g, int r, int c) { g.setVLineExistsAt(r, c, true); },
                  [](const GridModel& g, int r, int c) { return g.VLineExistsAt(r, c); }, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridModelTest, ColourOutsideTheStoreIsZeroBelowAndTheSurfaceFillBeyond) {
    grid.setRows(2);
    // A negative row or column gives 0, which is also a valid colour (black), so the result alone
    // does not tell that the cell is outside.
    EXPECT_EQ(grid.CellColor(-1, 1), 0);
    EXPECT_EQ(grid.CellColor(1, -1), 0);
    // The header row is painted last, with its own fill colour, which the surface keeps.
    EXPECT_EQ(grid.CellColor(3, 1), int32_t(0x8000000F));
    // The grid still has its single column, so column 2 lies beyond the store just as row 3 does.
    EXPECT_EQ(grid.CellColor(1, 2), int32_t(0x8000000F));
}

TEST_F(GridModelTest, EveryRepaintRewritesTheHeaderTextsUnlessTheGridIsBusy) {
    grid.setRows(2);
    // No settle() is needed before the checks: the headers are rewritten during the write itself,
    // and just the repaint signal waits for the event loop. A text one letter short, "Data Label",
    // is replaced as well.
    grid.setData(0, 0, u"mine"_s);
    grid.setData(0, 1, u"Data Label"_s);
    EXPECT_EQ(grid.Data(0, 0), u"Count"_s);
    EXPECT_EQ(grid.Data(0, 1), u"Data Labels"_s);

    settle();
    QSignalSpy repainted(&grid, &GridModel::repaintRequested);
    // While the grid is busy a write neither restores the headers nor posts a repaint, so "mine"
    // stays.
    grid.setBGridIsBusy(true);
    grid.setData(0, 0, u"mine"_s);
    grid.setData(2, 1, u"x"_s);
    settle();
    EXPECT_EQ(grid.Data(0, 0), u"mine"_s);
    EXPECT_EQ(repainted.count(), 0);

    grid.setBGridIsBusy(false);
    // A write to any other cell is enough to bring the headers back once the grid is no longer
    // busy.
    grid.setData(2, 1, u"y"_s);
    EXPECT_EQ(grid.Data(0, 0), u"Count"_s);
}

TEST_F(GridModelTest, RepaintsOfManyWritesComeAsOne) {
    settle();
    QSignalSpy repainted(&grid, &GridModel::repaintRequested);
    grid.setRows(50);
    for (int r = 1; r <= 50; ++r)
        grid.setData(r, 1, QString::number(r));
    grid.setSelectedRow(3);
    // The row count, fifty texts and the selection have each asked for a repaint, yet nothing is
    // emitted until the event loop runs; then the requests come out as one signal.
    EXPECT_EQ(repainted.count(), 0);
    settle();
    EXPECT_EQ(repainted.count(), 1);
}

TEST_F(GridModelTest, AVerticalLineMarksTheRowsItLiesBetween) {
    struct Case {
        int rows;
        int row;
        int above; ///< the row above the line, which gets the "after" mark
    };
    // A line on a row that is not the last lies below it: row 2 of 4 marks row 2 "after" and row 3
    // "before". On the last row it lies above: row 4 of 4 marks row 3 "after" and row 4 "before".
    // With a single row the "after" mark falls on header row 0.
    for (const Case& c : {Case{4, 4, 3}, Case{4, 1, 1}, Case{4, 2, 2}, Case{1, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "rows " << c.rows << ", row " << c.row);
        // Writing the count rebuilds the cells even when it is unchanged, so the marks of the case
        // before are gone. Three cases in a row use 4 rows and depend on this.
        grid.setRows(c.rows);
        grid.setVLineExistsAt(c.row, 1, true);
        for (int r = 0; r <= c.rows; ++r) {
            EXPECT_EQ(grid.VLineExistsAt(r, 1), r == c.row) << r;
            EXPECT_EQ(grid.VLineAfterAt(r, 1), r == c.above) << r;
            EXPECT_EQ(grid.VLineBeforeAt(r, 1), r == c.above + 1) << r;
        }
        // Clearing the line clears its own flag only; the marks stay.
        grid.setVLineExistsAt(c.row, 1, false);
        EXPECT_FALSE(grid.VLineExistsAt(c.row, 1));
        EXPECT_TRUE(grid.VLineAfterAt(c.above, 1));
        EXPECT_TRUE(grid.VLineBeforeAt(c.above + 1, 1));
    }
}

TEST_F(GridModelTest, LineSettingsSetTheLineButNeverClearIt) {
    grid.setRows(3);
    grid.setVLineSettingsAt(1, 1, u"   "_s);
    EXPECT_FALSE(grid.VLineExistsAt(1, 1));
    // Only blanks count as empty: a tab is text.
    grid.setVLineSettingsAt(2, 1, u"\t"_s);
    EXPECT_TRUE(grid.VLineExistsAt(2, 1));
    grid.setVLineSettingsAt(1, 1, u"thickness=1\r\n"_s);
    EXPECT_TRUE(grid.VLineExistsAt(1, 1));
    grid.setVLineSettingsAt(1, 1, QString());
    // Emptying the settings takes the text away but not the line; removing the line takes
    // setVLineExistsAt with false.
    EXPECT_TRUE(grid.VLineExistsAt(1, 1));
    EXPECT_EQ(grid.VLineSettingsAt(1, 1), QString());
    // Setting the line on a row does not set the flag of its neighbour.
    EXPECT_FALSE(grid.VLineExistsAt(3, 1));
}

TEST_F(GridModelTest, SelectionIsStoredUncheckedAndAnnounced) {
    QSignalSpy changed(&grid, &GridModel::propertyChanged);
    // The grid is one by one, so both values lie outside it. Whoever reads the selection has to
    // check it before using it as a cell.
    grid.setSelectedRow(-1);
    grid.setSelectedCol(99);
    EXPECT_EQ(grid.SelectedRow(), -1);
    EXPECT_EQ(grid.SelectedCol(), 99);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toString(), u"SelectedRow"_s);
    EXPECT_EQ(changed.at(1).at(0).toString(), u"SelectedCol"_s);
}

TEST_F(GridModelTest, CellFormatsRefuseCellsOutsideTheStoreAndSizesBelowFive) {
    grid.setRows(2);
    // True just for the invalid property value error. A call that returns normally gives false,
    // and an exception of another type leaves the lambda and fails the test.
    const auto refused = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const vb::Error& e) {
            return e.number() == vb::ErrorNumber::InvalidPropertyValue;
        }
        return false;
    };
    // With 2 rows and 1 column these are past the last row, past the last column, and negative
    // each way. Reading a format is refused like writing it, where Data and its kind simply ignore
    // the place.
    for (const auto& [row, col] : {std::pair{3, 1}, {1, 2}, {-1, 0}, {0, -1}}) {
        SCOPED_TRACE(testing::Message() << row << "," << col);
        EXPECT_TRUE(refused([&] { grid.FldAlign(row, col); }));
        EXPECT_TRUE(refused([&] { grid.setFldAlign(row, col, 1); }));
        EXPECT_TRUE(refused([&] { grid.FldFontName(row, col); }));
        EXPECT_TRUE(refused([&] { grid.setFldFontBold(row, col, true); }));
        EXPECT_TRUE(refused([&] { grid.setFldHeight(row, col, 30); }));
    }
    // A size below 5 raises the error even for a cell inside the store, and the old size stays. A
    // size that is too large is dropped quietly instead, as the next test shows.
    EXPECT_TRUE(refused([&] { grid.setFldWidth(1, 1, 4); }));
    EXPECT_TRUE(refused([&] { grid.setFldHeight(1, 1, -3); }));
    EXPECT_EQ(grid.FldWidth(1, 1), 70);
    EXPECT_EQ(grid.FldHeight(1, 1), 20);
}

TEST_F(GridModelTest, CellFormatsStoreInRangeValuesOnly) {
    grid.setRows(2);
    QSignalSpy changed(&grid, &GridModel::propertyChanged);
    // Beyond the field's range: unchanged and unannounced.
    grid.setFldAlign(1, 1, 256);
    grid.setFldAlign(1, 1, -1);
    grid.setFldWidth(1, 1, 32768);
    grid.setFldHeight(1, 1, 40000);
    EXPECT_EQ(grid.FldAlign(1, 1), 0);
    EXPECT_EQ(grid.FldWidth(1, 1), 70);
    EXPECT_EQ(grid.FldHeight(1, 1), 20);
    EXPECT_EQ(changed.count(), 0);

    // The limits themselves are accepted: 255 for the alignment, 5 as the smallest width and 32767
    // as the largest height.
    grid.setFldAlign(1, 1, 255);
    grid.setFldWidth(1, 1, 5);
    grid.setFldHeight(2, 0, 32767);
    grid.setFldFontBold(1, 1, true);
    grid.setFldFontItalic(1, 1, true);
    grid.setFldFontUnderline(1, 1, true);
    grid.setFldFontName(1, 1, u"Courier"_s);
    EXPECT_EQ(grid.FldAlign(1, 1), 255);
    EXPECT_EQ(grid.FldWidth(1, 1), 5);
    EXPECT_EQ(grid.FldHeight(2, 0), 32767);
    EXPECT_TRUE(grid.FldFontBold(1, 1) && grid.FldFontItalic(1, 1) && grid.FldFontUnderline(1, 1));
    EXPECT_EQ(grid.FldFontName(1, 1), u"Courier"_s);
    QStringList names;
    for (const auto& args : changed)
        names.append(args.at(0).toString());
    // Each accepted write announces its own property name once, in the order of the calls; the
    // four dropped writes add nothing to the list.
    EXPECT_EQ(names, (QStringList{u"FldAlign"_s, u"FldWidth"_s, u"FldHeight"_s, u"FldFontBold"_s,
                                  u"FldFontItalic"_s, u"FldFontUnderline"_s, u"FldFontName"_s}));
}

TEST_F(GridModelTest, AddRowAndAddColKeepEveryCellAndInitialiseTheNewOnes) {
    fill(2, 3);
    // Row 2 is the last row at this point, so the line lies above it and marks row 1 "after" and
    // row 2 "before".
    grid.setVLineExistsAt(2, 1, true);
    grid.AddRow();
    EXPECT_EQ(grid.Rows(), 3);
    grid.AddCol();
    EXPECT_EQ(grid.Cols(), 4);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(grid.Data(r, c), u"%1,%2"_s.arg(r).arg(c));
    EXPECT_EQ(grid.Data(0, 2), u"0,2"_s);
    EXPECT_EQ(grid.SetAttributeAt(1, 1), u"color=FF0000\r\n"_s);
    EXPECT_EQ(grid.VLineSettingsAt(1, 1), u"thickness=2\r\n"_s);
    EXPECT_EQ(grid.CellColor(1, 2), 255);
    EXPECT_TRUE(grid.VLineExistsAt(2, 1));
    // Row 2 is no longer the last row, yet the marks stay where they were set: adding a row does
    // not work them out again.
    EXPECT_TRUE(grid.VLineAfterAt(1, 1));
    EXPECT_TRUE(grid.VLineBeforeAt(2, 1));
    // The new row and the new column are checked over their full length, column 0 and header row 0
    // included; they meet in cell (3, 4).
    for (int c = 0; c <= 4; ++c)
        EXPECT_TRUE(isInitial(3, c));
    for (int r = 0; r <= 3; ++r)
        EXPECT_TRUE(isInitial(r, 4));
}

TEST_F(GridModelTest, ResetEmptiesTheCellsAtTheirSizeAndTheSharedChartAttributes) {
    fill(10, 4);
    // The test keeps its own pointer to the dictionary it hands over, so that it can see below
    // what the reset does to a dictionary others hold too.
    const auto chartElement = vb::makeAttributeDictionary();
    chartElement->set(u"caption"_s, u"Sales"_s);
    grid.setDChartTagAttributes(chartElement);
    grid.setSelectedRow(3);
    grid.setSelectedCol(2);
    grid.setStyleXML(u"<styles/>"_s);
    // Set on purpose: a busy grid does not rewrite its headers, so the reset has to clear this
    // flag before it can put "Count" and "Data Labels" back.
    grid.setBGridIsBusy(true);
    grid.setBDataChanged(true);
    grid.setBNeedToUpdateChart(true);
    grid.setBGridIsDirty(true);
    grid.setBAttributeValueAltered(true);
    grid.setQvChartType(11);
    grid.setQvChartGroup(2);
    grid.setQvChartName(u"column3d"_s);
    QSignalSpy reset(&grid, &GridModel::gridReset);

    grid.ResetGrid();

    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(grid.Rows(), 10);
    EXPECT_EQ(grid.Cols(), 4);
    expectAllInitial();
    EXPECT_EQ(grid.SelectedRow(), 0);
    EXPECT_EQ(grid.SelectedCol(), 0);
    EXPECT_EQ(grid.StyleXML(), QString());
    // The same dictionary is still attached and was emptied in place, so every other holder of it
    // loses the entries as well.
    EXPECT_EQ(grid.dChartTagAttributes(), chartElement);
    EXPECT_TRUE(chartElement->isEmpty());
    EXPECT_FALSE(grid.bGridIsBusy() || grid.bDataChanged() || grid.bNeedToUpdateChart());
    // What the reset leaves alone.
    EXPECT_TRUE(grid.bGridIsDirty() && grid.bAttributeValueAltered());
    EXPECT_EQ(grid.qvChartType(), 11);
    EXPECT_EQ(grid.qvChartGroup(), 2);
    EXPECT_EQ(grid.qvChartName(), u"column3d"_s);

    // Without chart attributes, the reset makes an empty dictionary.
    grid.setDChartTagAttributes(nullptr);
    grid.ResetGrid();
    ASSERT_NE(grid.dChartTagAttributes(), nullptr);
    EXPECT_TRUE(grid.dChartTagAttributes()->isEmpty());
}

TEST_F(GridModelTest, AppearanceWritesAnnounceTheirNamesAndColoursRepaint) {
    settle();
    QSignalSpy changed(&grid, &GridModel::propertyChanged);
    QSignalSpy repainted(&grid, &GridModel::repaintRequested);
    grid.setEditable(false);
    grid.setSizable(false);
    grid.setAutoAddNextRow(false);
    settle();
    // The three behaviour switches are announced but ask for no repaint; the first colour written
    // after them does.
    EXPECT_EQ(repainted.count(), 0);
    grid.setGridColorFixed(1);
    settle();
    EXPECT_EQ(repainted.count(), 1);
    grid.setRowFixedData(0);
    grid.setBackColor(2);
    grid.setBackColorFixed(3);
    grid.setBackColorSelected(4);
    grid.setBackColorContainer(5);
    grid.setForeColor(6);
    grid.setForeColorFixed(7);
    grid.setForeColorSelected(8);
    grid.setGridColor(9);
    QStringList names;
    for (const auto& args : changed)
        names.append(args.at(0).toString());
    EXPECT_EQ(names, (QStringList{u"Editable"_s, u"Sizable"_s, u"AutoAddNextRow"_s, u"GridColorFixed"_s,
                                  u"RowFixedData"_s, u"BackColor"_s, u"BackColorFixed"_s, u"BackColorSelected"_s,
                                  u"BackColorContainer"_s, u"ForeColor"_s, u"ForeColorFixed"_s,
                                  u"ForeColorSelected"_s, u"GridColor"_s}));
    EXPECT_FALSE(grid.Editable() || grid.Sizable() || grid.AutoAddNextRow());
    EXPECT_EQ(grid.GridColor(), 9);
    // New cells take the back colour.
    grid.setRows(1);
    // Writing the unchanged row count is enough to rebuild the cells, and they take the back
    // colour 2 written above.
    EXPECT_EQ(grid.CellColor(1, 1), 2);
}

TEST_F(GridModelTest, FontTakesAllButUnderlineAndNewCellsFollowIt) {
    QSignalSpy changed(&grid, &GridModel::propertyChanged);
    // All three style flags go in as true, and the underline comes back false. Code that compares
    // the font it set with the one it reads has to allow for this.
    grid.setFont(GridFont{u"Courier"_s, 12.0, true, true, true});
    EXPECT_EQ(grid.Font(), (GridFont{u"Courier"_s, 12.0, true, true, false}));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), u"Font"_s);
    // Cells made before keep theirs; a rebuild takes the new font.
    EXPECT_EQ(grid.FldFontName(1, 1), u"Verdana"_s);
    grid.setRows(1);
    EXPECT_EQ(grid.FldFontName(1, 1), u"Courier"_s);
    EXPECT_TRUE(grid.FldFontBold(1, 1) && grid.FldFontItalic(1, 1));
    EXPECT_FALSE(grid.FldFontUnderline(1, 1));
}

TEST_F(GridModelTest, CellFontNamesMoveWithTheirCellsAndStayApart) {
    grid.setRows(3);
    grid.setCols(2);
    grid.setFldFontName(1, 1, u"Courier"_s);
    grid.setFldFontName(2, 2, u"Arial"_s);
    grid.setFldFontName(3, 1, u"Courier"_s);
    // An empty name is a value of its own: the cell keeps "" and does not fall back to the grid
    // font.
    grid.setFldFontName(3, 1, u""_s);
    // The new row becomes row 1 and the others move down by one, so the names of (1,1), (2,2) and
    // (3,1) are looked for at (2,1), (3,2) and (4,1). The new row itself has the grid font.
    grid.insertRows(1, 1);
    EXPECT_EQ(grid.FldFontName(2, 1), u"Courier"_s);
    EXPECT_EQ(grid.FldFontName(3, 2), u"Arial"_s);
    EXPECT_EQ(grid.FldFontName(4, 1), u""_s);
    EXPECT_EQ(grid.FldFontName(1, 1), u"Verdana"_s);
    // The grid font going away and back: cells made in between and after take each in turn.
    grid.setFont(GridFont{u"Courier"_s, 8.25, false, false, false});
    // There are four rows by now, so row 5 is made under Courier and row 6 under Verdana again. A
    // later change of the grid font must not reach back into row 5.
    grid.AddRow();
    grid.setFont(GridFont{u"Verdana"_s, 8.25, false, false, false});
    grid.AddRow();
    EXPECT_EQ(grid.FldFontName(5, 2), u"Courier"_s);
    EXPECT_EQ(grid.FldFontName(6, 2), u"Verdana"_s);
    EXPECT_EQ(grid.FldFontName(2, 1), u"Courier"_s);
}

// The attribute and line texts that few cells hold go with their cells through every move of the
// store, an empty text stays apart from none, and a sort takes a row's attributes but leaves the
// line settings with the row's place.
TEST_F(GridModelTest, RareCellTextsMoveWithTheirCells) {
    grid.setRows(3);
    grid.setCols(2);
    grid.setSetAttributeAt(1, 1, u"a=1\r\n"_s);
    // Empty but not null. The store has to keep this apart from a cell that never had a text,
    // which reads back as null.
    grid.setSetAttributeAt(2, 2, u""_s);
    grid.setVLineSettingsAt(3, 1, u"t=2\r\n"_s);
    // The three numbers say where the rows first numbered 1, 2 and 3 are now, so the same checks
    // serve after each move. The second cell of the first row never had a text and has to stay
    // null throughout.
    const auto expectTexts = [this](int row1, int row2, int row3, const char* after) {
        EXPECT_EQ(grid.SetAttributeAt(row1, 1), u"a=1\r\n"_s) << after;
        EXPECT_FALSE(grid.SetAttributeAt(row2, 2).isNull()) << after;
        EXPECT_TRUE(grid.SetAttributeAt(row2, 2).isEmpty()) << after;
        EXPECT_TRUE(grid.SetAttributeAt(row1, 2).isNull()) << after;
        EXPECT_EQ(grid.VLineSettingsAt(row3, 1), u"t=2\r\n"_s) << after;
    };
    expectTexts(1, 2, 3, "set");
    grid.insertRows(1, 1);
    expectTexts(2, 3, 4, "a row inserted");
    grid.insertCols(1, 1); // the store made anew, every cell moved
    grid.removeCol(1);
    expectTexts(2, 3, 4, "a column inserted and removed");
    grid.removeRow(1);
    expectTexts(1, 2, 3, "the row removed");
    grid.AddCol();
    expectTexts(1, 2, 3, "a column added");
    // Row 1 takes row 3's texts, row 2 row 1's, row 3 row 2's.
    grid.permuteRowTexts({2, 0, 1});
    EXPECT_EQ(grid.SetAttributeAt(2, 1), u"a=1\r\n"_s);
    EXPECT_FALSE(grid.SetAttributeAt(3, 2).isNull());
    EXPECT_TRUE(grid.SetAttributeAt(2, 2).isNull());
    // Row 3 had line settings but no attributes, so row 1 ends with none, and the settings are
    // still found at row 3.
    EXPECT_TRUE(grid.SetAttributeAt(1, 1).isNull());
    EXPECT_EQ(grid.VLineSettingsAt(3, 1), u"t=2\r\n"_s);
    // Writing a null text removes the attributes again, where writing an empty one would leave an
    // empty text.
    grid.setSetAttributeAt(2, 1, QString());
    EXPECT_TRUE(grid.SetAttributeAt(2, 1).isNull());
}

// A long order's rows move in stretches side by side: every row still takes exactly the texts of
// the row the order names, for cycles that cross the stretches' edges in every way.
TEST_F(GridModelTest, LongOrdersMoveEveryRowsTextsWhole) {
    constexpr int kRows = 4 * 65536 + 11;
    constexpr int kCols = 2;
    // Builds an order out of closed rings of the given length: with 7, entries 0 to 5 each name
    // the next one and entry 6 names 0. The 262155 rows do not divide by 7, so the last ring has 5
    // entries; a length of kRows gives one ring through all rows.
    const auto cycles = [&](int length) {
        std::vector<int> order(kRows);
        for (int start = 0; start < kRows; start += length) {
            const int end = std::min(start + length, kRows);
            for (int i = start; i < end; ++i)
                order[std::size_t(i)] = i + 1 < end ? i + 1 : start;
        }
        return order;
    };
    std::vector<int> random(kRows);
    std::iota(random.begin(), random.end(), 0);
    // The fixed seed gives the same order on each run, so a failure can be repeated.
    std::shuffle(random.begin(), random.end(), std::mt19937(5));
    std::vector<int> reversed(kRows);
    for (int i = 0; i < kRows; ++i)
        reversed[std::size_t(i)] = kRows - 1 - i;
    std::vector<int> twoRows(kRows);
    std::iota(twoRows.begin(), twoRows.end(), 0);
    // Just rows 11 and 262146 change places. All others name themselves and must keep their texts.
    std::swap(twoRows[10], twoRows[kRows - 10]);
    const std::pair<const char*, std::vector<int>> orders[] = {{"random", random},
                                                               {"reversed", reversed},
                                                               {"one cycle", cycles(kRows)},
                                                               {"cycles of 7", cycles(7)},
                                                               {"two rows", twoRows}};
    for (const auto& [name, order] : orders) {
        // The texts lie row by row with three places to a row, so row 2, column 1 is at index 7.
        // Row 0 and column 0 are part of the table and stay null.
        std::vector<QString> texts(std::size_t(kRows + 1) * (kCols + 1));
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kCols; ++c)
                texts[std::size_t(r) * (kCols + 1) + std::size_t(c)] = u"%1,%2"_s.arg(r).arg(c);
        // The table is moved into the grid, so it is made anew for each order; this also puts the
        // rows back in their starting order after the previous permutation.
        grid.replaceTexts(kRows, kCols, std::move(texts));
        // Attributes go on rows 1, 998, 1995 and so on, few enough to test the rare texts in a
        // long order.
        for (int r = 1; r <= kRows; r += 997)
            grid.setSetAttributeAt(r, 2, u"row=%1\r\n"_s.arg(r));
        grid.permuteRowTexts(order);
        for (int r = 1; r <= kRows; ++r) {
            const int from = order[std::size_t(r - 1)] + 1;
            // An assertion that ends the test, since one wrong move could otherwise report
            // hundreds of thousands of rows.
            ASSERT_EQ(grid.Data(r, 1), u"%1,1"_s.arg(from)) << name << " row " << r;
            ASSERT_EQ(grid.Data(r, 2), u"%1,2"_s.arg(from)) << name << " row " << r;
            // The source row decides: a row that took its texts from row 998 has "row=998", as 997
            // divides by 997, and one that took them from row 999 has none.
            ASSERT_EQ(grid.SetAttributeAt(r, 2), (from - 1) % 997 == 0 ? u"row=%1\r\n"_s.arg(from) : QString())
                << name << " row " << r;
        }
    }
}

TEST_F(GridModelTest, TheWizardsGridTakesItsDesignSettings) {
    // A font unlike the default, so that the checks below show the settings putting it back
    // instead of finding it untouched.
    grid.setFont(GridFont{u"Courier"_s, 12.0, true, false, false});
    grid.applyWizardSettings();
    EXPECT_EQ(grid.BackColorSelected(), 0xFFFF80);
    EXPECT_EQ(grid.BackColorContainer(), 0xBBCACD);
    EXPECT_EQ(grid.RowFixedData(), 1);
    EXPECT_EQ(grid.Font(), GridFont());
    EXPECT_EQ(grid.Font().Name, u"Verdana"_s);
    EXPECT_EQ(grid.Font().Size, 8.25);
    // The rest keeps the defaults of a new grid; the cells take the font.
    EXPECT_EQ(grid.BackColor(), 0xFFFFFF);
    EXPECT_EQ(grid.BackColorFixed(), int32_t(0x8000000F));
    EXPECT_EQ(grid.GridColor(), 0xC0C0C0);
    EXPECT_EQ(grid.FldFontName(1, 1), u"Verdana"_s);
    EXPECT_FALSE(grid.FldFontBold(1, 1));
}

TEST_F(GridModelTest, RebuildsYieldToPendingInputByTimeSliceNotPerCell) {
    long long pumps = 0;
    vb::EventPump::setHandler([&pumps] { ++pumps; });
    // A slice no busy machine outlasts: a rebuild of a million cells that yields by time slice
    // pumps once at the most, one that yields per row or per cell pumps a hundred thousand times.
    vb::EventPump::setSliceMs(600000);
    // The columns come first, while there are few rows, so the one large rebuild is that of
    // setRows: 11 columns by 100001 rows, header row and column included.
    grid.setCols(10);
    grid.setRows(100000);
    EXPECT_LE(pumps, 1);

    // With every yield taken, input runs once per row, never per cell.
    vb::EventPump::setSliceMs(0);
    pumps = 0;
    grid.setRows(1000);
    // Rows 0 to 1000 make 1001 yields; a yield per cell would give eleven times as many.
    EXPECT_EQ(pumps, 1001);
}

TEST_F(GridModelTest, InputThatReshapesTheGridDuringARebuildLeavesAConsistentStore) {
    vb::EventPump::setSliceMs(0);
    bool reshaped = false;
    vb::EventPump::setHandler([&] {
        // The writes below rebuild the grid and so pump in their turn. Without this guard the
        // handler would call itself again and again.
        if (reshaped)
            return;
        reshaped = true;
        grid.setRows(2);
        grid.setCols(2);
    });
    grid.setRows(500);
    // The size written during the pump wins over the 500 of the interrupted call, which must not
    // go on filling cells for a shape that is gone.
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    expectAllInitial();
}

// While the cells refuse edits, a write that reaches them in a pump (a text or an item's attributes)
// is refused and told, the cell keeping what it held; the command's own writes outside a pump, and a
// write that changes nothing, go on as ever; once the refusal ends, a pump's write is taken again.
TEST_F(GridModelTest, RefusedCellEditsAreThoseOfAPumpThatWouldChangeACell) {
    // The grid gets its size and text before the handler is installed: inPump is still empty then,
    // and calling an empty std::function throws.
    grid.setRows(3);
    grid.setCols(3);
    grid.setData(1, 2, u"10"_s);
    int told = 0;
    grid.refuseCellEdits([&told] { ++told; });
    std::function<void()> inPump;
    vb::EventPump::setHandler([&inPump] { inPump(); });
    // Runs one write as if pending input had made it. The handler refers to inPump itself, so it
    // picks up whatever was assigned last.
    const auto pumped = [&inPump](std::function<void()> write) {
        inPump = std::move(write);
        vb::EventPump::doEventsNow();
    };
    pumped([&] { grid.setData(1, 2, u"20"_s); });
    EXPECT_EQ(grid.Data(1, 2), u"10"_s);
    pumped([&] { grid.setSetAttributeAt(1, 2, u"color=FF0000\r\n"_s); });
    EXPECT_EQ(grid.SetAttributeAt(1, 2), QString());
    EXPECT_EQ(told, 2);
    // The cell already holds "10", so there is nothing to refuse and the count stays at 2.
    pumped([&] { grid.setData(1, 2, u"10"_s); });
    EXPECT_EQ(told, 2);
    // The refusal is still on, but this write does not come from a pump, so it is stored.
    grid.setData(1, 2, u"30"_s);
    EXPECT_EQ(grid.Data(1, 2), u"30"_s);
    // An empty callback ends the refusal, after which a pump's write reaches the cell and nobody
    // is told.
    grid.refuseCellEdits({});
    pumped([&] { grid.setData(1, 2, u"40"_s); });
    EXPECT_EQ(grid.Data(1, 2), u"40"_s);
    EXPECT_EQ(told, 2);
}

// A grid grown by a paste to millions of cells, and the paste's texts put in, let pending events run
// by time slice (a pause of seconds stopped the window from answering); the cells end as asked.
TEST_F(GridModelTest, GrowingALargeGridAndFillingItLetEventsRun) {
    long long pumps = 0;
    vb::EventPump::setSliceMs(0);
    vb::EventPump::setHandler([&pumps] { ++pumps; });
    ASSERT_TRUE(grid.growTo(20000, 10));
    // Kept apart so that the pumps of the filling can be told from those of the growing; one total
    // would pass even if just one of the two yielded.
    const long long growing = pumps;
    GridModelStore::Vector<QString> texts;
    // Each entry is the index just past its line's last text: with three texts to a line the ends
    // are 3, 6, 9 and so on.
    GridModelStore::Vector<std::size_t> lineEnds;
    for (int line = 0; line < 20000; ++line) {
        for (int c = 0; c < 3; ++c)
            texts.push_back(QString::number(line * 3 + c));
        lineEnds.push_back(texts.size());
    }
    // The block starts at row 1, column 2 and so fills columns 2 to 4. Its last text, 19999 * 3 +
    // 2 = 59999, lands in row 20000, column 4.
    grid.setDataBlock(1, 2, std::move(texts), lineEnds);
    vb::EventPump::reset();
    EXPECT_GT(growing, 0);
    EXPECT_GT(pumps, growing);
    EXPECT_EQ(grid.Rows(), 20000);
    EXPECT_EQ(grid.Cols(), 10);
    EXPECT_EQ(grid.Data(20000, 4), u"59999"_s);
}

} // namespace
