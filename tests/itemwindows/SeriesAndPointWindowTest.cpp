// The data-set and data-point windows offscreen, opened from the grid, their pop-up panels, and the
// series commands of the context menu on a dual-axis chart.

#include "ItemWindowsTestSupport.h"

#include "itemwindows/ItemBinder.h"
#include "itemwindows/frmDataSets.h"
#include "itemwindows/frmSets.h"
#include "support/LogRecorder.h"
#include "support/QtPrinters.h"
#include "support/ScriptedColorDialog.h"
#include "support/ScriptedMessageService.h"
#include "support/TestServices.h"
#include "support/TestTimes.h"

#include <QDeadlineTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Opens the property windows of single cells and checks what each leaves behind in the grid model:
// the cell's attribute text, its fill colour and the change flags. A case prepares the model, then
// properties() opens the window for a row and column and hands it to a lambda, which works the
// controls and ends with ok, cancel or escape; the model is read after that. Series cases address
// row 0 and point cases the rows below. Colour choices and message answers are scripted
// beforehand, so they have to be queued before the click or command that asks for them. Later
// cases run series commands without a window and check the index and key helpers directly.
class PointWindowTest : public ItemWindowTest {};

TEST_F(PointWindowTest, AShortClickChoosesAColourForTheCell) {
    model().setCellColor(2, 3, 77);
    auto& colors = TestServices::colors();
    properties<frmSets>(2, 3, [&](frmSets& w) {
        // The answer is queued before the press because the press opens the colour dialog, which
        // takes its result from this script.
        colors.answerNext(QColor(255, 0, 0));
        press(w.Color_picker);
        w.Alpha_tb->setText(u"50"_s);
        ok(w);
    });
    EXPECT_EQ(colors.openings().size(), 1);
    // An accepted change is stored twice, under the plain key and under the key with _cc added,
    // and each entry ends in CR LF.
    EXPECT_EQ(model().SetAttributeAt(2, 3), u"color=FF0000\r\ncolor_cc=FF0000\r\nalpha=50\r\nalpha_cc=50\r\n"_s);
    // The cell fill keeps red in its lowest byte, the reverse of the attribute's RRGGBB text:
    // FF0000 is stored as 0x0000FF.
    EXPECT_EQ(model().CellColor(2, 3), 0x0000FF);
    EXPECT_EQ(flags(), u"111"_s);
}

namespace {

/// Presses the colour box and holds it until the long-press timer has fired, however slow the run.
void holdForALongPress(frmSets& w) {
    // The short interval keeps the wait brief; it is set before the press so that the hold is
    // timed with it.
    w.Timer1.setInterval(30);
    QTest::mousePress(w.Color_picker, Qt::LeftButton, {}, QPoint(2, 2));
    QDeadlineTimer deadline(TestTimes::eventMs());
    // qWait runs the event loop, without which the timer could not fire. The loop ends on the flag
    // rather than after a fixed sleep, and the deadline stops it from hanging if the flag is never
    // set.
    while (!w.bLongPress && !deadline.hasExpired())
        QTest::qWait(10);
    // A fatal assertion leaves the function with a plain return, so this helper has to return
    // void.
    ASSERT_TRUE(w.bLongPress);
}

} // namespace

TEST_F(PointWindowTest, ALongPressRecordsNoColourAndKeepsTheFill) {
    model().setSetAttributeAt(1, 2, u"color=00FF00\r\n"_s);
    // 77 is just a recognisable fill: finding it again after OK shows that the cell colour was not
    // rewritten.
    model().setCellColor(1, 2, 77);
    auto& colors = TestServices::colors();
    properties<frmSets>(1, 2, [&](frmSets& w) {
        holdForALongPress(w);
        QTest::mouseRelease(w.Color_picker, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_TRUE(colors.openings().isEmpty()); // the release opens no dialog
        EXPECT_EQ(w.Color_picker->tag(), u"nocolor"_s);
        EXPECT_FALSE(w.bLongPress);
        // The fallback "unset" tells two states apart: a recorded empty colour gives an empty
        // string, while a missing record would give "unset".
        EXPECT_EQ(w.changes().value(u"color"_s, u"unset"_s), QString());
        ok(w);
    });
    // The empty colour replaces the stored 00FF00 instead of being skipped, so the point no longer
    // has a colour of its own although its cell stays filled.
    EXPECT_EQ(model().SetAttributeAt(1, 2), u"color=\r\ncolor_cc=\r\n"_s);
    EXPECT_EQ(model().CellColor(1, 2), 77);

    // After a long press, a short click opens the dialog on white and its choice wins.
    properties<frmSets>(1, 2, [&](frmSets& w) {
        holdForALongPress(w);
        QTest::mouseRelease(w.Color_picker, Qt::LeftButton, {}, QPoint(2, 2));
        colors.answerNext(QColor(0, 0, 255));
        press(w.Color_picker);
        ok(w);
    });
    // The recorder counts across both windows, so one opening also confirms that neither long
    // press opened a dialog.
    ASSERT_EQ(colors.openings().size(), 1);
    EXPECT_EQ(colors.openings()[0].initial, QColor(Qt::white));
    EXPECT_EQ(model().SetAttributeAt(1, 2), u"color=0000FF\r\ncolor_cc=0000FF\r\n"_s);
    // Same byte order as in the short-click case: blue 0000FF becomes 0xFF0000.
    EXPECT_EQ(model().CellColor(1, 2), 0xFF0000);
}

TEST_F(PointWindowTest, CancelAndEscRecordNothingAndUnsupportedControlsAreOff) {
    chart(1, u"column3d"_s, 1);
    model().setSetAttributeAt(2, 2, u"alpha=20\r\n"_s);
    // Both ways out run against the same cell. The second pass can expect 20 again only because
    // the first left the model untouched.
    for (const bool useEsc : {false, true}) {
        properties<frmSets>(2, 2, [&](frmSets& w) {
            EXPECT_EQ(w.Alpha_tb->text(), u"20"_s);
            EXPECT_TRUE(w.Alpha_tb->isOwnEnabled());
            // No anchors on this chart: the panel cannot be reached.
            EXPECT_FALSE(w.anchorBorderColor_btnWind->isOwnEnabled());
            EXPECT_FALSE(w.window()->findControl(u"anchorAlpha_lbl"_s)->isOwnEnabled());
            EXPECT_FALSE(w.isSum_chk->isOwnEnabled());
            // Four boxes sit right of their text; the data-label box sits left of it.
            for (CheckBox* box : {w.ShowValue_chk, w.Dashed_chk, w.isSum_chk, w.Cumulative_chk})
                EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft) << box->name().toStdString();
            EXPECT_EQ(w.ShowLabel_chk->layoutDirection(), Qt::LeftToRight);
            // The box is left holding a text it refuses, so leaving the window must work without a
            // valid entry.
            w.Alpha_tb->setText(u"abc"_s);
            useEsc ? escape(w) : cancel(w);
        });
        EXPECT_EQ(model().SetAttributeAt(2, 2), u"alpha=20\r\n"_s);
        EXPECT_EQ(flags(), u"000"_s);
    }
}

TEST_F(PointWindowTest, NumberBoxesRecordOnlyNumbersTheirSpinsCanShow) {
    model().setSetAttributeAt(2, 2, u"alpha=20\r\n"_s);
    properties<frmSets>(2, 2, [](frmSets& w) {
        w.Alpha_tb->setText(u"40"_s);
        // The spin follows the box. Its value of 40 is the baseline that the refused texts below
        // must not move.
        ASSERT_EQ(w.Alpha_sp->value(), 40);
        EXPECT_EQ(w.changes().value(u"alpha"_s), u"40"_s);
        // A decimal comma is read as written and recorded as the chart reads the number.
        w.Alpha_tb->setText(u"12,5"_s);
        EXPECT_EQ(w.changes().value(u"alpha"_s), u"12.5"_s);
        // Puts the spin back on 40 after the 12,5 entry, and records a change again so that the
        // first refusal has something to remove.
        w.Alpha_tb->setText(u"40"_s);
        // The texts fail in different ways: trailing or plain letters, a number too large for a
        // double (1e999), values just outside 0 to 100 (-5 and 101), and one using both
        // separators.
        for (const QString& typed : {u"0,5x"_s, u"abc"_s, u"1e999"_s, u"-5"_s, u"101"_s, u"1.000,5"_s}) {
            w.Alpha_tb->setText(typed);
            EXPECT_EQ(w.Alpha_sp->value(), 40) << typed.toStdString();
            // A refusal also withdraws what was recorded before it: the 40 typed just above must
            // not be written by OK once the box shows something else.
            EXPECT_FALSE(w.changes().contains(u"alpha"_s)) << typed.toStdString();
            EXPECT_FALSE(w.changes().contains(u"alpha_cc"_s)) << typed.toStdString();
            // The box says so where the user types, naming what it takes.
            EXPECT_TRUE(w.Alpha_tb->isRefused()) << typed.toStdString();
            EXPECT_TRUE(w.Alpha_tb->toolTip().contains(u"from 0 to 100"_s)) << typed.toStdString();
        }
        // The anchor's sides are a count: no fraction, however it is written.
        w.AnchorSides_tb->setText(u"5"_s);
        EXPECT_EQ(w.changes().value(u"anchorsides"_s), u"5"_s);
        for (const QString& typed : {u"4,5"_s, u"4.5"_s}) {
            w.AnchorSides_tb->setText(typed);
            EXPECT_TRUE(w.AnchorSides_tb->toolTip().contains(u"a whole number"_s)) << typed.toStdString();
            EXPECT_FALSE(w.changes().contains(u"anchorsides"_s)) << typed.toStdString();
        }
        // OK is pressed while both boxes still show refused texts; the window closes all the same
        // and simply has nothing to write for them.
        ok(w);
    });
    // The typo left the point's own value alone.
    EXPECT_EQ(model().SetAttributeAt(2, 2), u"alpha=20\r\n"_s);
    properties<frmSets>(2, 2, [](frmSets& w) {
        w.Alpha_tb->setText(u"abc"_s);
        // This is a new window, so its spin stands at the stored 20 and one step gives 21,
        // whatever the box shows.
        w.Alpha_sp->stepUp(); // the spin steps from its own position into the box
        EXPECT_EQ(w.Alpha_tb->text(), u"21"_s);
        EXPECT_FALSE(w.Alpha_tb->isRefused());
        ok(w);
    });
    EXPECT_EQ(model().SetAttributeAt(2, 2), u"alpha=21\r\nalpha_cc=21\r\n"_s);
}

TEST_F(PointWindowTest, ANumberBoxShowsAPastedTextWholeAndRefusesItRatherThanCutIt) {
    model().setSetAttributeAt(2, 2, u"anchoralpha=20\r\n"_s);
    properties<frmSets>(2, 2, [](frmSets& w) {
        // The design's three characters would make "1000" a "100" the box then takes.
        w.anchorAlpha_tb->selectAll();
        // insert replaces the selection as a paste does and is subject to the box's length limit,
        // so a limit of three would show up here as "100".
        w.anchorAlpha_tb->insert(u"1000"_s);
        EXPECT_EQ(w.anchorAlpha_tb->text(), u"1000"_s);
        EXPECT_TRUE(w.anchorAlpha_tb->isRefused());
        EXPECT_FALSE(w.changes().contains(u"anchoralpha"_s));
        ok(w);
    });
    EXPECT_EQ(model().SetAttributeAt(2, 2), u"anchoralpha=20\r\n"_s);
}

TEST_F(PointWindowTest, TheAnchorPanelOpensBesideItsButtonAndClosesOnAPressOutside) {
    chart(7, u"line2d"_s, 1);
    properties<frmSets>(2, 2, [&](frmSets& w) {
        ASSERT_TRUE(w.anchorBorderColor_btnWind->isOwnEnabled());
        EXPECT_FALSE(w.anchorPanel()->isOpen());
        // The button's signal is emitted directly, so opening the panel does not depend on where a
        // mouse click would land.
        emit w.anchorBorderColor_btnWind->Press(-1);
        ASSERT_TRUE(w.anchorPanel()->isOpen());
        // Positions are in twips: the left edge comes to 3280 and the top edge below to 3915.
        EXPECT_DOUBLE_EQ(w.Popup_Anchors->leftTwips(), 2925 + 255 + 100);
        EXPECT_DOUBLE_EQ(w.Popup_Anchors->topTwips(), 4515 - 600);
        // A press on a control inside the panel is not a press outside it, so the panel stays. The
        // transparency box pressed next lies outside and closes it.
        QTest::mousePress(w.AnchorSides_tb, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_TRUE(w.anchorPanel()->isOpen());
        QTest::mousePress(w.Alpha_tb, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_FALSE(w.anchorPanel()->isOpen());
        emit w.anchorBorderColor_btnWind->Press(-1);
        // The button toggles: the press before this one reopened the panel, and this one closes
        // it.
        emit w.anchorBorderColor_btnWind->Press(-1);
        EXPECT_FALSE(w.anchorPanel()->isOpen());
        cancel(w);
    });
}

class SeriesWindowTest : public ItemWindowTest {};

TEST_F(SeriesWindowTest, OnDualAxisChartsTheAxisDecidesTheDrawing) {
    // On this chart type the drawing follows the axis: index 1 of the axis list is the secondary
    // axis, and choosing it switches the series to Line.
    chart(25, u"mscolumn3dlinedy"_s, 2);
    properties<frmDataSets>(0, 2, [](frmDataSets& w) {
        EXPECT_EQ(w.RenderAs_cb->listCount(), 2);
        EXPECT_EQ(w.parentYAxis_cb->text(), u"Primary"_s);
        EXPECT_FALSE(w.RenderAs_cb->isOwnEnabled()); // this type draws no series otherwise
        w.parentYAxis_cb->setListIndex(1);
        EXPECT_EQ(w.RenderAs_cb->text(), u"Line"_s);
        ok(w);
    });
    // Only the axis was chosen by hand, yet the drawing that followed from it is recorded as well,
    // so the two stay consistent in the model.
    EXPECT_EQ(model().SetAttributeAt(0, 2),
              u"renderas=Line\r\nrenderas_cc=Line\r\nparentyaxis=S\r\nparentyaxis_cc=S\r\n"_s);
    EXPECT_EQ(flags(), u"111"_s);
}

TEST_F(SeriesWindowTest, AreaOnTypes21And35SetsBothTransparencies) {
    chart(21, u"mscombi2d"_s, 2);
    properties<frmDataSets>(0, 3, [](frmDataSets& w) {
        EXPECT_EQ(w.RenderAs_cb->text(), u"Column"_s);
        // The first activation turned the line, anchor and plot-border groups off for columns.
        EXPECT_FALSE(w.lineThickness_tb->isOwnEnabled());
        EXPECT_FALSE(w.drawAnchors_chk->isOwnEnabled());
        EXPECT_FALSE(w.showPlotBorder_chk->isOwnEnabled());
        EXPECT_FALSE(w.oGUIDic);
        // This three-entry list runs area, column, line. Choosing area, index 0, sets the anchors
        // to 0 and the fill to 50; line, index 2, takes the fill back to 100.
        w.RenderAs_cb->setListIndex(0);
        EXPECT_EQ(w.anchorAlpha_tb->text(), u"0"_s);
        EXPECT_EQ(w.Alpha_tb->text(), u"50"_s);
        EXPECT_TRUE(w.drawAnchors_chk->isOwnEnabled());
        EXPECT_TRUE(w.showPlotBorder_chk->isOwnEnabled());
        w.RenderAs_cb->setListIndex(2);
        EXPECT_EQ(w.Alpha_tb->text(), u"100"_s);
        EXPECT_TRUE(w.lineThickness_tb->isOwnEnabled());
        EXPECT_FALSE(w.showPlotBorder_chk->isOwnEnabled());
        // Dashes follow the tick while the series is a line.
        EXPECT_FALSE(w.lineDashLen_tb->isOwnEnabled());
        // The label is enabled by hand so that the click reaches it; clicking it ticks the box it
        // belongs to, which in turn enables the dash length.
        w.Dashed_lbl->setOwnEnabled(true);
        click(w.Dashed_lbl);
        EXPECT_EQ(w.Dashed_chk->value(), 1);
        EXPECT_TRUE(w.lineDashLen_tb->isOwnEnabled());
        cancel(w);
    });
    // The transparencies set by switching the drawing were pending changes too, and cancel drops
    // them with the rest.
    EXPECT_EQ(model().SetAttributeAt(0, 3), QString());
    EXPECT_EQ(flags(), u"000"_s);
}

TEST_F(SeriesWindowTest, AType21AreaSeriesStartsFromHalfTheChartsFill) {
    // No built-in series set of type 21 lacks a transparency: the set of another name stands in.
    chart(21, u"mscombi3d"_s, 2);
    model().dChartTagAttributes()->set(u"areaovercolumns"_s, u"1"_s);
    model().dChartTagAttributes()->set(u"plotfillalpha"_s, u"75"_s);
    model().setSetAttributeAt(0, 2, u"renderas=area\r\n"_s);
    properties<frmDataSets>(0, 2, [](frmDataSets& w) {
        // Half of the chart's 75 is 37.5, which is shown and stored as 38.
        EXPECT_EQ(w.Alpha_tb->text(), u"38"_s);
        EXPECT_EQ(w.anchorAlpha_tb->text(), u"0"_s);
        ok(w);
    });
    // The transparencies worked out on opening are written by OK though nobody typed them. The
    // drawing was not changed, so renderas gets no _cc entry.
    EXPECT_EQ(model().SetAttributeAt(0, 2),
              u"renderas=area\r\nanchoralpha=0\r\nanchoralpha_cc=0\r\nalpha=38\r\nalpha_cc=38\r\n"_s);
    // The computed value belongs to the series alone and must not leak into the attributes of the
    // whole chart.
    EXPECT_FALSE(model().dChartTagAttributes()->contains(u"alpha"_s));
}

TEST_F(SeriesWindowTest, SingleSeriesChartsHaveNoSeriesWindow) {
    chart(1, u"column3d"_s, 1);
    model().setSelectedRow(0);
    model().setSelectedCol(2);
    grid.itemWindows().runMenuItem(GridMenuState::Item::mnuProperties);
    // The command returns with no modal window active, and the flags below stay clear.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(flags(), u"000"_s);
}

TEST_F(SeriesWindowTest, AChartWithoutSeriesDefaultsLogsTheOpenerAndChangesNothing) {
    chart(2, u"nosuchchart"_s, 2);
    model().setSetAttributeAt(0, 2, u"alpha=5\r\n"_s);
    // The recorder is created before the command so that it is listening when the failure is
    // logged.
    LogRecorder log;
    model().setSelectedRow(0);
    model().setSelectedCol(2);
    grid.itemWindows().runMenuItem(GridMenuState::Item::mnuProperties);
    // Fatal, because the next lines index the first record.
    ASSERT_EQ(log.records().size(), 1);
    EXPECT_EQ(log.records()[0].procedure, u"ShowDataSetWindow"_s);
    EXPECT_EQ(log.records()[0].module, u"QVGridControl"_s);
    EXPECT_EQ(model().SetAttributeAt(0, 2), u"alpha=5\r\n"_s);
    EXPECT_EQ(flags(), u"000"_s);
}

TEST_F(SeriesWindowTest, ThePanelsCloseEachByItsOwnPressOutside) {
    chart(21, u"mscombi2d"_s, 2);
    properties<frmDataSets>(0, 2, [](frmDataSets& w) {
        w.RenderAs_cb->setListIndex(0); // areas: anchors and plot border live
        emit w.drawAnchors_btnWind->Press(-1);
        emit w.showPlotBorder_btnWnd->Press(-1);
        // Opening the second panel leaves the first one open, so each has to react to outside
        // presses by its own rule.
        ASSERT_TRUE(w.anchorPanel()->isOpen() && w.plotPanel()->isOpen());
        EXPECT_DOUBLE_EQ(w.Popup_Anchors->topTwips(), 4140 - 600);
        EXPECT_DOUBLE_EQ(w.Popup_PlotCosmetics->topTwips(), 5025);
        // The series transparency keeps the anchor panel open but not the plot-border one.
        QTest::mousePress(w.Alpha_tb, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_TRUE(w.anchorPanel()->isOpen());
        EXPECT_FALSE(w.plotPanel()->isOpen());
        QTest::mousePress(w.AnchorRadius_tb, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_TRUE(w.anchorPanel()->isOpen());
        // This label belongs to neither the anchor panel nor the controls that keep it open, so
        // the press closes it.
        QTest::mousePress(w.IncludeInLegend_lbl, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_FALSE(w.anchorPanel()->isOpen());
        cancel(w);
    });
}

class SeriesCommandTest : public ItemWindowTest {
protected:
    // The base set-up runs first because the lines after it use the model. They leave one primary
    // column series and one secondary line series, each the last of its kind, and select the
    // column one.
    void SetUp() override {
        ItemWindowTest::SetUp();
        chart(25, u"mscolumn3dlinedy"_s, 2);
        model().setSetAttributeAt(0, 2, u"parentyaxis=P\r\nrenderas=column\r\n"_s);
        model().setSetAttributeAt(0, 3, u"parentyaxis=S\r\nrenderas=line\r\n"_s);
        model().setSelectedRow(0);
        model().setSelectedCol(2);
    }
};

TEST_F(SeriesCommandTest, TheLastPrimaryOrColumnSeriesIsRefusedItsMove) {
    auto& messages = TestServices::messages();
    for (const auto& [item, text] :
         {std::pair{GridMenuState::Item::mnuAxisSecondary,
                    u"At least one data-series must be rendered on Primary Y Axis"_s},
          std::pair{GridMenuState::Item::mnuRenderAsLine, u"At least one data-series must be rendered as Column."_s}}) {
        // Emptied on each pass so that the count below covers this command alone.
        messages.clear();
        messages.answerNext(MessageService::Answer::OK);
        grid.itemWindows().runMenuItem(item);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].text, text);
        EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Information);
        EXPECT_EQ(model().SetAttributeAt(0, 2), u"parentyaxis=P\r\nrenderas=column\r\n"_s);
        EXPECT_EQ(model().SetAttributeAt(0, 3), u"parentyaxis=S\r\nrenderas=line\r\n"_s);
        EXPECT_EQ(flags(), u"000"_s);
    }
    // The other series may move: the first stays primary.
    model().setSelectedCol(3);
    // With series 3 moved to the primary axis there are two primary series, so the first can now
    // leave it without emptying that axis.
    grid.itemWindows().runMenuItem(GridMenuState::Item::mnuAxisPrimary);
    model().setSelectedCol(2);
    messages.clear();
    grid.itemWindows().runMenuItem(GridMenuState::Item::mnuAxisSecondary);
    EXPECT_TRUE(messages.shown().isEmpty());
    // The command replaces the axis entry in place and adds no _cc entry, unlike OK in the window;
    // the drawing stays column.
    EXPECT_EQ(model().SetAttributeAt(0, 2), u"parentyaxis=S\r\nrenderas=column\r\n"_s);
    EXPECT_TRUE(model().bNeedToUpdateChart());
}

} // namespace

namespace {

TEST(ItemBinderLists, RenderAsAndAxisIndexes) {
    // three and two are the expected indexes in a list of three entries (area, column, line) and
    // of two (column, line).
    struct Case {
        const char* value;
        int three, two;
    };
    // Case does not matter. An empty or unknown text gives index 1 in both lists, which is column
    // in the longer and line in the shorter; area, absent from the shorter list, gives 0 there.
    for (const Case& c : {Case{"line", 2, 1}, Case{"LINE", 2, 1}, Case{"column", 1, 0}, Case{"area", 0, 0},
                          Case{"", 1, 1}, Case{"spline", 1, 1}}) {
        EXPECT_EQ(ItemBinder::renderAsIndex(QString::fromUtf8(c.value), 3), c.three) << c.value;
        EXPECT_EQ(ItemBinder::renderAsIndex(QString::fromUtf8(c.value), 2), c.two) << c.value;
    }
    EXPECT_EQ(ItemBinder::parentAxisIndex(u"P"_s), 0);
    EXPECT_EQ(ItemBinder::parentAxisIndex(u"p"_s), 0);
    EXPECT_EQ(ItemBinder::parentAxisIndex(u"S"_s), 1);
    // An empty axis counts as secondary, the same index as S.
    EXPECT_EQ(ItemBinder::parentAxisIndex(QString()), 1);
    // The key is the control's name up to the underscore, in lower case, which is how
    // anchorAlpha_tb comes to match the attribute anchoralpha. A name without an underscore is
    // lower-cased whole.
    EXPECT_EQ(ItemBinder::controlKey(u"anchorBorderColor_btnWind"_s), u"anchorbordercolor"_s);
    EXPECT_EQ(ItemBinder::controlKey(u"Timer1"_s), u"timer1"_s);
}

} // namespace
