// The category and vertical-line windows offscreen, opened from the grid: what they show, what OK
// writes into the cell with the grid's flags, what Cancel, the cross and Esc leave alone, the line
// position check and the dash group.

#include "ItemWindowsTestSupport.h"

#include "itemwindows/frmCategory.h"
#include "itemwindows/frmVLINESettingWindow.h"
#include "support/ScriptedColorDialog.h"
#include "support/ScriptedMessageService.h"
#include "support/TestServices.h"

#include "support/QtPrinters.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to ItemWindowTest; it only gives these tests a suite name of their own. Each one
// starts from the 3 by 3 mscolumn2d chart of the base SetUp, with the three flags cleared.
class CategoryWindowTest : public ItemWindowTest {};

TEST_F(CategoryWindowTest, OkWritesTheChangesAndTheCellsOwnAttributes) {
    // Three kinds of entry go in: label is dropped on OK, showlabel is replaced where it stands,
    // and extra, which the window has no box for, is kept. A new entry such as tooltext goes to
    // the end.
    model().setSetAttributeAt(2, 1, u"label=Cat 2\r\nshowlabel=0\r\nextra=kept\r\n"_s);
    properties<frmCategory>(2, 1, [](frmCategory& w) {
        EXPECT_EQ(w.ShowLabel_chk->value(), 0);
        EXPECT_TRUE(w.toolText_lbl->isOwnEnabled()); // disabled in the design, bound here
        EXPECT_FALSE(w.widthPercent_tb->isOwnEnabled());
        EXPECT_FALSE(w.widthPercent_lbl->isOwnEnabled());
        EXPECT_TRUE(w.window()->findControl(u"Label1(0)"_s)->isOwnEnabled());
        EXPECT_FALSE(w.oGUIDic); // loading records nothing
        // Three changes of one box must leave one entry with the last value: the cell ends with a
        // single showlabel=1.
        w.ShowLabel_chk->setValue(1);
        w.ShowLabel_chk->setValue(0);
        w.ShowLabel_chk->setValue(1);
        // Bad input: "=", a line break, markup characters and a long text reach the cell as one value.
        w.toolText_tb->setText(u"a=b <'&'>\r\ncolor=FF0000"_s + QString(3000, u'x'));
        ok(w);
    });
    // The single-line box already makes the line break a blank.
    EXPECT_EQ(model().SetAttributeAt(2, 1),
              u"showlabel=1\r\nextra=kept\r\ntooltext=a=b <'&'> color=FF0000"_s + QString(3000, u'x') + u"\r\n"_s);
    EXPECT_EQ(flags(), u"111"_s);

    // The chart XML built from the cells carries the attributes, escaped, and no extra attribute.
    const QString xml = model().GetXML();
    // The attribute is delimited by apostrophes, so an apostrophe in the text must be escaped or
    // it would end the value early. A bare > is legal inside an attribute value and stays as
    // typed.
    EXPECT_TRUE(xml.contains(u"tooltext='a=b &lt;&apos;&amp;&apos;> color=FF0000xxx"_s)) << xml.left(300).toStdString();
    // The typed color=FF0000 has no apostrophe after its equals sign, so this search finds only a
    // real attribute, one that had broken out of the tooltext value.
    EXPECT_FALSE(xml.contains(u" color='FF0000'"_s));
}

TEST_F(CategoryWindowTest, CancelCrossAndEscLeaveTheCellAndFlagsAlone) {
    // The lines "==" and "broken" are no key and value pairs. Reading the text and writing it back
    // could change them, so an exact match shows that the cell was not written at all.
    const QString text = u"label=Cat 2\r\nshowlabel=0\r\n==\r\nbroken\r\n"_s;
    model().setSetAttributeAt(2, 1, text);
    const std::function<void(ItemWindow&)> closers[] = {
        [](ItemWindow& w) { cancel(w); }, [](ItemWindow& w) { click(w.crossButton()); },
        [](ItemWindow& w) { escape(w); }};
    // The rounds share one cell without setting it again, so a way of closing that wrote anything
    // would also spoil the rounds after it.
    for (const auto& close : closers) {
        properties<frmCategory>(2, 1, [&](frmCategory& w) {
            w.toolText_tb->setText(u"changed"_s);
            w.ShowLabel_chk->setValue(1);
            close(w);
        });
        EXPECT_EQ(model().SetAttributeAt(2, 1), text);
        EXPECT_EQ(flags(), u"000"_s);
    }
}

TEST_F(CategoryWindowTest, OkWithoutChangeNormalisesTheText) {
    // Mixed case, a label entry and no final line break: OK without any change still brings this
    // to lower-case keys, drops the label and ends the line, giving showlabel=0 with its line
    // break.
    model().setSetAttributeAt(1, 1, u"LABEL=Cat 1\r\nShowLabel=0"_s);
    properties<frmCategory>(1, 1, [](frmCategory& w) { ok(w); });
    EXPECT_EQ(model().SetAttributeAt(1, 1), u"showlabel=0\r\n"_s);
    EXPECT_EQ(flags(), u"111"_s);
    // Each opening is a new window: nothing of the last one is merged again.
    clearFlags();
    // The cell now holds the normalised text, so this OK writes back what is already there. The
    // first two flags are raised all the same, but the third, for the chart update, stays 0.
    properties<frmCategory>(1, 1, [](frmCategory& w) {
        EXPECT_FALSE(w.oGUIDic);
        ok(w);
    });
    EXPECT_EQ(model().SetAttributeAt(1, 1), u"showlabel=0\r\n"_s);
    EXPECT_EQ(flags(), u"110"_s);
}

TEST_F(CategoryWindowTest, TheHoverButtonAndTheMenuItemOpenTheWindowOfTheirCell) {
    ModalRunner runner;
    QString opened;
    runner.whenModal([&](QWidget* modal) {
        auto* form = qobject_cast<FormWindow*>(modal);
        auto* w = form ? dynamic_cast<frmCategory*>(form->controller()) : nullptr;
        ASSERT_TRUE(w);
        opened = w->name();
        w->toolText_tb->setText(u"t"_s);
        ok(*w);
    });
    // The button's Tag names its cell as "row,column". SetUp never selects a cell, so finding row
    // 3 selected afterwards shows that the click took the cell from the Tag.
    grid.cmdbutton()->setProperty("Tag", u"3,1"_s);
    grid.cmdbutton()->click();
    EXPECT_EQ(opened, u"frmCategory"_s);
    EXPECT_EQ(model().SelectedRow(), 3);
    EXPECT_EQ(model().SetAttributeAt(3, 1), u"tooltext=t\r\n"_s);

    // The context menu's item reaches the same opener.
    ModalRunner second;
    second.whenModal([&](QWidget* modal) {
        auto* form = qobject_cast<FormWindow*>(modal);
        auto* w = form ? dynamic_cast<frmCategory*>(form->controller()) : nullptr;
        ASSERT_TRUE(w);
        cancel(*w);
    });
    // The signal is emitted directly, so no menu has to be shown. It carries the item but no cell,
    // and the call returns only once the driver has closed the window.
    emit grid.commandUi().propertyItemChosen(GridMenuState::Item::mnuProperties);
    EXPECT_TRUE(second.driverRan());
}

// The desktop lists each window (its window list, the task switcher) by the window's own title,
// not by the host program's name.
TEST_F(CategoryWindowTest, EachPropertyWindowCarriesItsTitleForTheDesktop) {
    // The position in the grid decides which window opens: column 1 holds the categories, row 0
    // the series names, and the cells below and to the right of them the data.
    const struct {
        int row;
        int col;
        const char* title;
    } cases[] = {
        {2, 1, "Chart Category Properties"},
        {0, 2, "Chart Series Properties"},
        {2, 3, "Chart Data Plot Properties"},
    };
    for (const auto& c : cases) {
        // Asking for the base class ItemWindow lets the cast in properties() accept all three
        // kinds of window, so the title alone tells them apart.
        properties<ItemWindow>(c.row, c.col, [&](ItemWindow& w) {
            EXPECT_EQ(w.window()->windowTitle(), QString::fromLatin1(c.title));
            cancel(w);
        });
    }
}

TEST_F(CategoryWindowTest, MarimekkoCategoriesHaveAWidth) {
    // Replaces the column chart of SetUp, on which the width box and its label are disabled,
    // before the window opens and binds its boxes.
    chart(57, u"marimekko"_s, 2);
    model().setSetAttributeAt(3, 1, u"widthpercent=30\r\n"_s);
    properties<frmCategory>(3, 1, [](frmCategory& w) {
        EXPECT_TRUE(w.widthPercent_tb->isOwnEnabled());
        EXPECT_EQ(w.widthPercent_tb->text(), u"30"_s);
        // A good value goes in first, so a change for widthpercent is there to be withdrawn.
        // Without it the checks in the loop would also pass if a refused text merely left the
        // earlier change standing.
        w.widthPercent_tb->setText(u"45.5"_s);
        // A text that is no percentage, or past 100, is marked and not recorded.
        for (const QString& typed : {u"0,5x"_s, u"120"_s}) {
            w.widthPercent_tb->setText(typed);
            EXPECT_TRUE(w.widthPercent_tb->refusal().contains(u"from 0 to 100"_s)) << typed.toStdString();
            EXPECT_FALSE(w.changes().contains(u"widthpercent"_s)) << typed.toStdString();
        }
        // A decimal comma is read as written, and recorded as the chart reads the number.
        w.widthPercent_tb->setText(u"40,5"_s);
        EXPECT_FALSE(w.widthPercent_tb->isRefused());
        ok(w);
    });
    EXPECT_EQ(model().SetAttributeAt(3, 1), u"widthpercent=40.5\r\n"_s);
}

class LineWindowTest : public ItemWindowTest {
protected:
    // Puts a line below row 2, which the model keeps at (2, 1) with the settings thickness=1.
    // Flags are cleared last, so what a test reads afterwards comes from its window and not from
    // adding the line.
    void SetUp() override {
        ItemWindowTest::SetUp();
        model().setSelectedRow(2);
        model().setSelectedCol(1);
        grid.itemWindows().runMenuItem(GridMenuState::Item::mnuVLineBelow);
        clearFlags();
    }
};

TEST_F(LineWindowTest, AfterOpensTheLineBelowWithItsTitleAndDashGroup) {
    // The category holds markup and an ampersand to show that the title repeats them literally.
    // With a rich text format the tags would be rendered and vanish from view.
    model().setData(2, 1, u"<b>R&D</b>"_s);
    vlineSettings<frmVLINESettingWindow>(GridMenuState::Item::mnuVLineSettingsAfter, 2, [](frmVLINESettingWindow& w) {
        EXPECT_EQ(w.titleText()->caption(), u"VLine Settings: <b>R&D</b>"_s);
        EXPECT_EQ(w.titleText()->textFormat(), Qt::PlainText);
        EXPECT_EQ(w.thickness_tb->text(), u"1"_s);
        EXPECT_EQ(w.labelHAlign_cb->text(), u"center"_s);
        EXPECT_EQ(w.linePosition_tb->text(), u"0.5"_s);
        // dashed "0": the dash group is off until the box is ticked.
        EXPECT_EQ(w.Dashed_chk->value(), 0);
        EXPECT_FALSE(w.dashLen_tb->isOwnEnabled());
        EXPECT_FALSE(w.dashGap_sp->isOwnEnabled());
        w.Dashed_chk->setValue(1);
        EXPECT_TRUE(w.dashLen_tb->isOwnEnabled());
        EXPECT_TRUE(w.dashGap_lbl->isOwnEnabled());
        w.dashLen_tb->setText(u"8"_s);
        w.Alpha_tb->setText(u"-5"_s); // outside its spin: not recorded
        ok(w);
    });
    // Only recorded changes join the line's own text. The alignment "center" and the position 0.5
    // were shown as defaults and never touched, so they are not written, and neither is the
    // refused alpha.
    EXPECT_EQ(model().VLineSettingsAt(2, 1), u"thickness=1\r\ndashed=1\r\ndashlen=8\r\n"_s);
    EXPECT_EQ(flags(), u"111"_s);
    EXPECT_TRUE(model().VLineExistsAt(2, 1));
}

TEST_F(LineWindowTest, BeforeOnTheNextRowOpensTheSameLine) {
    // The line before row 3 is the one after row 2, so the title names Cat 2 and the settings are
    // read at (2, 1).
    vlineSettings<frmVLINESettingWindow>(GridMenuState::Item::mnuVLineSettingsBefore, 3, [](frmVLINESettingWindow& w) {
        EXPECT_EQ(w.titleText()->caption(), u"VLine Settings: Cat 2"_s);
        EXPECT_EQ(w.window()->windowTitle(), u"VLine Settings: Cat 2"_s);
        cancel(w);
    });
    EXPECT_EQ(model().VLineSettingsAt(2, 1), u"thickness=1\r\n"_s);
    EXPECT_EQ(flags(), u"000"_s);
}

TEST_F(LineWindowTest, OkChecksTheLinePosition) {
    struct Step {
        QString text;
        QString message; ///< empty: accepted
    };
    // The accepted step must come last, because its OK closes the window. 1e999 is too large for a
    // double and counts as no value, while "1,5" is read as 1.5 and fails the range check instead.
    const QList<Step> steps{{u"1.5"_s, u"The line position must be between 0 and 1."_s},
                            {u"-0.1"_s, u"The line position must be between 0 and 1."_s},
                            {u"1e999"_s, u"Not a valid line position value."_s},
                            {u"abc"_s, u"Not a valid line position value."_s},
                            {u"0,5x"_s, u"Not a valid line position value."_s},
                            {u"1,5"_s, u"The line position must be between 0 and 1."_s},
                            {u"0,75"_s, QString()}};
    auto& messages = TestServices::messages();
    vlineSettings<frmVLINESettingWindow>(GridMenuState::Item::mnuVLineSettingsAfter, 2, [&](frmVLINESettingWindow& w) {
        for (const Step& step : steps) {
            w.linePosition_tb->setText(step.text);
            // Empties the record before each OK, so that a size of 1 means exactly one message for
            // this step.
            messages.clear();
            if (!step.message.isEmpty())
                messages.answerNext(MessageService::Answer::OK);
            ok(w);
            if (step.message.isEmpty()) {
                EXPECT_TRUE(messages.shown().isEmpty());
                break;
            }
            ASSERT_EQ(messages.shown().size(), 1) << step.text.toStdString();
            EXPECT_EQ(messages.shown()[0].text, step.message);
            EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Exclamation);
            EXPECT_TRUE(w.isLoaded()); // the window stays open
            // A refused OK must not count as one: the window still stands as cancelled until an OK
            // goes through.
            EXPECT_TRUE(w.bCancelled);
        }
    });
    EXPECT_EQ(model().VLineSettingsAt(2, 1), u"thickness=1\r\nlineposition=0.75\r\n"_s);
}

TEST_F(LineWindowTest, ThePositionBoxRefusesWhatIsNoPositionAndLeavingWritesATakenOneAsANumber) {
    vlineSettings<frmVLINESettingWindow>(GridMenuState::Item::mnuVLineSettingsAfter, 2, [](frmVLINESettingWindow& w) {
        w.window()->activateWindow();
        const struct {
            QString typed;
            QString shown; ///< after leaving the box
            bool refused;
        } cases[] = {{u"abc"_s, u"abc"_s, true},    {u".25x"_s, u".25x"_s, true}, {u"1.5"_s, u"1.5"_s, true},
                     {u" .25 "_s, u"0.25"_s, false}, {u""_s, u"0"_s, false},       {u"0,5"_s, u"0.5"_s, false},
                     {u"0,5x"_s, u"0,5x"_s, true}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            w.linePosition_tb->setText(c.typed);
            // Emitting the event stands in for really moving the focus. On leaving, " .25 "
            // becomes 0.25 and an empty box becomes 0, while a refused text stays as typed for the
            // user to correct.
            emit w.linePosition_tb->events()->LostFocus(Qt::TabFocusReason);
            EXPECT_EQ(w.linePosition_tb->text(), c.shown);
            EXPECT_EQ(w.linePosition_tb->isRefused(), c.refused);
            // A refused text withdraws the box's change: the line keeps its own position.
            EXPECT_EQ(w.changes().get(u"lineposition"_s),
                      c.refused ? std::nullopt : std::optional<QString>(c.shown));
        }
        // Focus going to a pop-up changes nothing.
        w.linePosition_tb->setText(u"1"_s);
        emit w.linePosition_tb->events()->LostFocus(Qt::PopupFocusReason);
        EXPECT_EQ(w.linePosition_tb->text(), u"1"_s);
        // The box is not left here, so the empty text is not turned into 0. OK accepts it and
        // writes an entry with an empty value.
        w.linePosition_tb->setText(QString());
        ok(w); // an empty position closes the window
    });
    EXPECT_EQ(model().VLineSettingsAt(2, 1), u"thickness=1\r\nlineposition=\r\n"_s);
}

TEST_F(LineWindowTest, AColourIsRecordedOnlyWhenChosen) {
    auto& colors = TestServices::colors();
    vlineSettings<frmVLINESettingWindow>(GridMenuState::Item::mnuVLineSettingsAfter, 2, [&](frmVLINESettingWindow& w) {
        // No colour stands for a dialog that was cancelled: the click must record nothing, not
        // even the colour shown before.
        colors.answerNext(std::nullopt);
        click(w.Color_picker);
        EXPECT_FALSE(w.oGUIDic);
        colors.answerNext(QColor(255, 128, 0));
        click(w.Color_picker);
        ok(w);
    });
    // The colour is written as six hex digits without a number sign: 255, 128, 0 gives FF, 80, 00.
    EXPECT_EQ(model().VLineSettingsAt(2, 1), u"thickness=1\r\ncolor=FF8000\r\n"_s);
    ASSERT_EQ(colors.openings().size(), 2);
    // The line has no colour entry yet, so the dialog starts from the default dark grey.
    EXPECT_EQ(colors.openings()[0].initial, QColor(0x33, 0x33, 0x33));
}

} // namespace
