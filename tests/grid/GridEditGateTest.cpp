// The one gate of the grid's writes. A write that reaches the cells in a pump of a command that
// refuses edits is refused and told, whatever it writes. One that reaches them in a pump of a command
// that holds edits is made, and made again in the cells loaded meanwhile, when it writes one cell's
// content; when it writes the store's shape or many cells it is refused whole and told, as it is in
// a pump of any busy command. The same write made outside a pump is the command's own and goes on.

#include "GridDump.h"
#include "grid/ItemProperties.h"
#include "grid/commands/CommandTestSupport.h"

#include "platform/vb/EventPump.h"

#include <functional>
#include <utility>

namespace {

class GridEditGate : public CommandTest {
protected:
    struct Write {
        const char* name;
        std::function<void(GridEditGate&)> make;
        bool oneCell; ///< a write of one cell's content, which a hold makes again
    };

    void TearDown() override {
        vb::EventPump::reset();
        CommandTest::TearDown();
    }

    /// The cells a load leaves: 3 x 3 values, a vertical line after category 1, the selection on
    /// category 2's label, nothing recorded by the host.
    void load() {
        fill(3, 3);
        grid.setQvChartGroup(2);
        grid.setVLineSettingsAt(1, 1, u"thickness=2\r\n"_s);
        grid.setVLineExistsAt(1, 1, true);
        grid.setSelectedRow(2);
        grid.setSelectedCol(1);
        grid.setBDataChanged(false);
        host.element->clear();
        host.notices.clear();
        host.errors.clear();
    }
    /// What a write may change: the cells and what the host was told to record or show.
    QString state() const {
        return gridDump(grid) + u"\n"_s + host.element->value(u"indecimalseparator"_s) + u"|"_s +
               host.notices.join(u'|') + u"|"_s + host.errors.join(u'|');
    }
    /// `write` made once from inside a pump, as a timer of the window makes it (a command it
    /// starts pumps in turn).
    void inPump(const Write& write) {
        bool made = false;
        vb::EventPump::setHandler([&] {
            if (!std::exchange(made, true))
                write.make(*this);
        });
        vb::EventPump::doEventsNow();
        vb::EventPump::reset();
        EXPECT_TRUE(made);
    }
    /// The state after a load and `write` made by the command itself.
    QString written(const Write& write) {
        load();
        write.make(*this);
        return state();
    }

    int told = 0;
    const std::function<void()> tell = [this] { ++told; };

    static QList<Write> writes() {
        const auto select = [](GridEditGate& t, int row, int col) {
            t.grid.setSelectedRow(row);
            t.grid.setSelectedCol(col);
        };
        const auto toggle = [](GridModel& grid) {
            ItemProperties::ToggleVLine(grid, false, ItemProperties::vlineChecked(grid, false));
        };
        const auto paste = [](GridEditGate& t, const QString& text, int row, int col) {
            t.host.clipboard = text;
            t.commands.PasteFromClipboard(col, row);
        };
        return {
            {"a cell's text", [](GridEditGate& t) { t.grid.setData(2, 3, u"42"_s); }, true},
            {"a cell's attribute text",
             [](GridEditGate& t) { t.grid.setSetAttributeAt(2, 3, u"color=FF0000\r\nalpha=40\r\n"_s); }, true},
            {"a cell's fill colour", [](GridEditGate& t) { t.grid.setCellColor(0, 3, 0x0000FF); }, true},
            {"a vertical line turned on from the menu", [toggle](GridEditGate& t) { toggle(t.grid); }, true},
            {"a vertical line turned off from the menu",
             [select, toggle](GridEditGate& t) {
                 select(t, 1, 1);
                 toggle(t.grid);
             },
             true},
            {"a vertical line's settings from its window",
             [](GridEditGate& t) { t.grid.setVLineSettingsAt(3, 1, u"thickness=3\r\ncolor=00FF00\r\n"_s); }, true},
            {"a row appended", [](GridEditGate& t) { t.grid.AddRow(); }, false},
            {"a column appended", [](GridEditGate& t) { t.grid.AddCol(); }, false},
            {"rows inserted", [](GridEditGate& t) { t.commands.insert(GridCommands::InsertKind::RowsBelow, 2, 2); },
             false},
            {"a column inserted", [](GridEditGate& t) { t.commands.InsertColumnLeft(); }, false},
            {"a row deleted", [](GridEditGate& t) { t.commands.DeleteRow(); }, false},
            {"a column deleted",
             [select](GridEditGate& t) {
                 select(t, 1, 3);
                 t.commands.DeleteColumn();
             },
             false},
            {"a sort", [](GridEditGate& t) { t.commands.SortByColumn(2, false); }, false},
            {"a block pasted", [paste](GridEditGate& t) { paste(t, u"7\t8\r\n9\t1,5\r\n"_s, 3, 2); }, false},
            {"a value pasted alone", [paste](GridEditGate& t) { paste(t, u"2,5"_s, 1, 2); }, false},
            {"an import",
             [](GridEditGate& t) { t.commands.ImportDelimitedText(u"a;1\nb;x"_s, false, u";"_s, u""_s, u"\n"_s); },
             false},
            {"the grid reset", [](GridEditGate& t) { t.grid.ResetGrid(); }, false},
        };
    }
};

TEST_F(GridEditGate, WhileEditsAreRefusedEveryWriteOfAPumpIsRefusedAndTold) {
    for (const Write& write : writes()) {
        SCOPED_TRACE(write.name);
        load();
        const QString loaded = state();
        // The command's own write changes the cells: the refusal below is one.
        ASSERT_NE(written(write), loaded);
        load();
        told = 0;
        grid.refuseCellEdits(tell);
        inPump(write);
        grid.refuseCellEdits({});
        EXPECT_EQ(state(), loaded);
        EXPECT_GT(told, 0);
    }
}

TEST_F(GridEditGate, AHoldMakesACellsWriteAgainInTheCellsLoadedMeanwhileAndRefusesTheRest) {
    for (const Write& write : writes()) {
        SCOPED_TRACE(write.name);
        const QString wanted = written(write);
        load();
        const QString loaded = state();
        told = 0;
        grid.holdCellEdits(true, tell);
        // Holds nest: the inner one's end makes nothing again.
        grid.holdCellEdits(true);
        inPump(write);
        if (write.oneCell)
            EXPECT_EQ(state(), wanted);
        else
            EXPECT_EQ(state(), loaded);
        grid.holdCellEdits(false);
        // The command loads the cells again from its chart, which the edit did not reach.
        load();
        EXPECT_EQ(state(), loaded);
        grid.holdCellEdits(false);
        if (write.oneCell) {
            EXPECT_EQ(state(), wanted);
            EXPECT_EQ(told, 0);
        } else {
            EXPECT_EQ(state(), loaded);
            EXPECT_GT(told, 0);
        }
        // Once the hold has ended, a pump's write is taken as ever and nothing is made again.
        load();
        inPump(write);
        EXPECT_EQ(state(), wanted);
        grid.holdCellEdits(true);
        grid.holdCellEdits(false);
        EXPECT_EQ(state(), wanted);
    }
}

// In a pump of any other busy command (Apply, Finish) a cell's write is an edit the command meets
// as it ends and goes on; a write of the shape or of many cells would be a command started inside
// the one that pumps, and is refused whole and told. A pump outside any busy scope is no command's:
// there a write goes on, also the writes of a command it starts, which pumps in turn.
TEST_F(GridEditGate, InAPumpOfABusyCommandOnlyACellsWriteGoesOnAndTheRestIsRefusedAndTold) {
    for (const Write& write : writes()) {
        SCOPED_TRACE(write.name);
        const QString wanted = written(write);
        load();
        const QString loaded = state();
        told = 0;
        grid.setBusyRefusal(tell);
        {
            const vb::EventPump::Busy busy;
            inPump(write);
        }
        if (write.oneCell) {
            EXPECT_EQ(state(), wanted);
            EXPECT_EQ(told, 0);
        } else {
            EXPECT_EQ(state(), loaded);
            EXPECT_GT(told, 0);
        }
        load();
        told = 0;
        inPump(write);
        EXPECT_EQ(state(), wanted);
        EXPECT_EQ(told, 0);
        grid.setBusyRefusal({});
    }
}

} // namespace
