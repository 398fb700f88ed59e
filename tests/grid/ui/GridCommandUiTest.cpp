// The windows of the grid's data commands, offscreen: the paste-special dialog answered through the
// modal runner, the context menu's count items and dispatch, the count panel's remembered target,
// the import's error box, and the clipboard read as CR LF.

#include "grid/GridModel.h"
#include "grid/ui/GridCommandUi.h"
#include "grid/ui/GridContextMenu.h"
#include "grid/ui/GridProgressPanel.h"
#include "grid/ui/InsertCountPanel.h"
#include "grid/ui/PasteSpecialDialog.h"
#include "support/ModalRunner.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessageService.h"
#include "support/TestEnvironment.h"
#include "support/TestServices.h"

#include "platform/vb/Error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// The chart the grid is bound to, as the commands see it: a chart element to record separators in.
class FakeChart final : public IGridChart {
public:
    // The pointer leads to the one dictionary held in `element`, so a test can read back there
    // what a command recorded on the bound chart.
    vb::AttributeDictionaryPtr gridChartElement() const override { return element; }
    QString gridChartXml() const override { return QString(); }
    vb::AttributeDictionaryPtr element = vb::makeAttributeDictionary();
};

// Starts every test from the same small grid: row 1 is L1, 12, 13 and row 2 is L2, 22, 23. The
// expectations for a refused, cancelled or failed command compare against these texts, so a change
// to the filling in SetUp breaks them.
class GridCommandUiTest : public VurloTest {
protected:
    void SetUp() override {
        VurloTest::SetUp();
        model.setBoundChart(&chart);
        widget.resize(600, 400);
        model.setRows(2);
        model.setCols(3);
        for (int r = 1; r <= 2; ++r) {
            model.setData(r, 1, u"L%1"_s.arg(r));
            for (int c = 2; c <= 3; ++c)
                model.setData(r, c, u"%1"_s.arg(r * 10 + c));
        }
        model.setQvChartType(11);
        model.setQvChartGroup(2);
    }
    void TearDown() override {
        model.setBoundChart(nullptr);
        // After OK the dialog lives on hidden, reachable through the static `current()`. Left
        // alive it would carry its ticks and typed choices into the next test.
        if (PasteSpecialDialog* dialog = PasteSpecialDialog::current())
            delete dialog;
        VurloTest::TearDown();
    }
    // Row 0 stands for a column's header and column 0 for a row's: select(0, 2) makes column 2 the
    // target, select(1, 0) row 1, and select(0, 0) the corner, which has no menu.
    void select(int r, int c) {
        model.setSelectedRow(r);
        model.setSelectedCol(c);
    }
    // Column 0 is left out. The list is as long as the grid is wide, so comparing it checks the
    // column count too; row 0 gives the headers.
    QStringList row(int r) const {
        QStringList texts;
        for (int c = 1; c <= model.Cols(); ++c)
            texts.append(model.Data(r, c));
        return texts;
    }
    /// Opens the menu at the selected cell and chooses the item named `name` while it is up.
    void choose(const QString& name) {
        // Queued before the menu opens, because ShowContextMenu returns only after the menu has
        // closed; the zero timer fires in the event loop that runs meanwhile. The lambda captures
        // `name` by reference, which is valid only because of that wait.
        QTimer::singleShot(0, [&] {
            QMenu* menu = ui.contextMenu();
            if (auto* action = menu->findChild<QAction*>(name))
                action->trigger();
            else
                ADD_FAILURE() << "no item " << name.toStdString();
            // Also reached when the item is missing, so that the menu's loop ends and the test
            // fails instead of hanging.
            menu->close();
        });
        ui.ShowContextMenu(QPoint(10, 10));
    }

    FakeChart chart;
    QWidget widget;
    GridModel model;
    // Has to stay below `model` and `widget`: members are built in the order of declaration and
    // destroyed in reverse, so both exist for as long as `ui` uses them.
    GridCommandUi ui{model, &widget};
};

TEST_F(GridCommandUiTest, PasteSpecialGuessesTheCommaAndFillsTheGridOnOk) {
    TestServices::clipboard().setText(u"Name,Jan,Feb\nA,1,\"2,5\"\nB,3,4\n"_s);
    ModalRunner runner;
    // The answer is set up before the dialog opens, since pasteSpecial does not return until the
    // dialog has been dealt with.
    runner.whenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), u"frmPasteOthers"_s);
        EXPECT_EQ(dialog->findChild<QComboBox*>(u"cmbDelimiters"_s)->currentText(), u"{Comma}"_s);
        EXPECT_EQ(dialog->findChild<QComboBox*>(u"cmbQualifier"_s)->currentText(), u"\""_s);
        dialog->findChild<QCheckBox*>(u"chkFirstRowAsColHeaders"_s)->setChecked(true);
        dialog->findChild<QPushButton*>(u"OKButton"_s)->click();
    });
    select(1, 1);
    ui.pasteSpecial();
    // The expectations on the dialog sit inside the lambda; had it never run, they would be
    // skipped without a failure.
    ASSERT_TRUE(runner.driverRan());
    // Three lines less the header line leave two rows, and the LF at the end adds none. "Name"
    // from the first line is not kept: the label column's header reads "Data Labels".
    EXPECT_EQ(model.Rows(), 2);
    EXPECT_EQ(row(0), (QStringList{u"Data Labels"_s, u"Jan"_s, u"Feb"_s}));
    // The qualified field stays one value, kept as typed.
    EXPECT_EQ(row(1), (QStringList{u"A"_s, u"1"_s, u"2,5"_s}));
    EXPECT_EQ(row(2), (QStringList{u"B"_s, u"3"_s, u"4"_s}));
    EXPECT_TRUE(model.bDataChanged());
    // OK only hides the dialog: the next opening keeps the tick.
    ASSERT_NE(PasteSpecialDialog::current(), nullptr);
    EXPECT_TRUE(PasteSpecialDialog::current()->findChild<QCheckBox*>(u"chkFirstRowAsColHeaders"_s)->isChecked());
}

// Needs no grid, so it runs without the fixture. Each check box is measured against its own size
// hint, which follows the font in use, rather than against fixed pixels.
TEST(PasteSpecialWindow, TheTitleStandsOnADarkStripAndNoCheckBoxCaptionIsCut) {
    PasteSpecialDialog dialog;
    dialog.show();
    auto* title = dialog.findChild<QLabel*>(u"Label1(5)"_s);
    ASSERT_NE(title, nullptr);
    // The label's geometry is used directly as a position in this image, which fits as long as the
    // label lies directly in the dialog and one image pixel is one widget pixel.
    const QImage shot = dialog.grab().toImage();
    // Beside the white title's first letter, the strip under it is dark.
    const QColor behind = shot.pixelColor(title->geometry().left() - 4, title->geometry().center().y());
    // Lightness runs from 0 to 255, so the limit of 110 lies somewhat below the middle; a failure
    // prints the colour found.
    EXPECT_LT(behind.lightness(), 110) << behind.name().toStdString();
    for (const char16_t* name : {u"chkUseAsUnicode", u"chkFirstRowAsColHeaders"}) {
        auto* box = dialog.findChild<QCheckBox*>(QString::fromUtf16(name));
        ASSERT_NE(box, nullptr);
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
        EXPECT_GE(box->height(), box->sizeHint().height()) << box->text().toStdString();
        EXPECT_LE(box->geometry().right(), dialog.width()) << box->text().toStdString();
    }
}

TEST_F(GridCommandUiTest, PasteSpecialCancelChangesNothingAndForgetsTheChoices) {
    TestServices::clipboard().setText(u"a;1\r\nb;2"_s);
    ModalRunner runner;
    runner.whenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QComboBox*>(u"cmbDelimiters"_s)->currentText(), u"{Semicolon}"_s);
        dialog->findChild<QPushButton*>(u"CancelButton"_s)->click();
    });
    ui.pasteSpecial();
    // A deletion asked for with deleteLater is only posted, and no event loop is running here to
    // carry it out. Without this flush `current()` could still return the cancelled dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PasteSpecialDialog::current(), nullptr);
    EXPECT_EQ(row(1), (QStringList{u"L1"_s, u"12"_s, u"13"_s}));
}

TEST_F(GridCommandUiTest, TypedDelimiterAndLineBreakAreHandedAsTyped) {
    TestServices::clipboard().setText(u"a|1\r\nb|2"_s);
    ModalRunner runner;
    runner.whenModal([](QWidget* dialog) {
        dialog->findChild<QComboBox*>(u"cmbDelimiters"_s)->setEditText(u"|"_s);
        dialog->findChild<QComboBox*>(u"cmbQualifier"_s)->setEditText(u"{none}"_s);
        // No line-break item: the whole text is one line.
        dialog->findChild<QComboBox*>(u"cmbNewLineChar"_s)->setEditText(u"CR"_s);
        dialog->findChild<QPushButton*>(u"OKButton"_s)->click();
    });
    ui.pasteSpecial();
    // One line of three fields; the middle one, "1" CR LF "b", cleans to 1.
    EXPECT_EQ(model.Rows(), 1);
    // Had CR LF been taken as the break, there would be two rows, from "a|1" and "b|2". The grid
    // also shrinks from the fixture's two rows to one.
    EXPECT_EQ(row(1), (QStringList{u"a"_s, u"1"_s, u"2"_s}));
}

TEST_F(GridCommandUiTest, EscEndsTheDialogLikeCancel) {
    TestServices::clipboard().setText(u"a,1"_s);
    ModalRunner runner;
    runner.whenModal([](QWidget* dialog) {
        dialog->findChild<QCheckBox*>(u"chkUseAsUnicode"_s)->setChecked(true);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack; postEvent would need one from the heap.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog, &esc);
    });
    ui.pasteSpecial();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PasteSpecialDialog::current(), nullptr);
    EXPECT_EQ(row(1), (QStringList{u"L1"_s, u"12"_s, u"13"_s}));
}

struct LineBreakCase {
    // Becomes the end of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    QString clipboard;
    // Must match an item of the line-break box exactly: findText gives -1 for an unknown text, and
    // index -1 leaves the box with no item chosen.
    QString lineItem;
    QString edit; ///< what the user types over the box's text; nothing when empty
};

class PasteSpecialLineBreakTest : public GridCommandUiTest, public ::testing::WithParamInterface<LineBreakCase> {};

// Every case must end in the same grid, whichever break its text uses and whether or not a break
// follows the last line.
TEST_P(PasteSpecialLineBreakTest, TheTextIsSplitAtTheChosenBreakAlone) {
    const LineBreakCase& c = GetParam();
    TestServices::clipboard().setText(c.clipboard);
    ModalRunner runner;
    runner.whenModal([&c](QWidget* dialog) {
        if (!c.edit.isEmpty())
            dialog->findChild<QPlainTextEdit*>(u"txtData"_s)->setPlainText(c.edit);
        auto* lineBreak = dialog->findChild<QComboBox*>(u"cmbNewLineChar"_s);
        lineBreak->setCurrentIndex(lineBreak->findText(c.lineItem));
        dialog->findChild<QCheckBox*>(u"chkFirstRowAsColHeaders"_s)->setChecked(true);
        dialog->findChild<QPushButton*>(u"OKButton"_s)->click();
    });
    ui.pasteSpecial();
    ASSERT_TRUE(runner.driverRan());
    EXPECT_EQ(model.Rows(), 2);
    EXPECT_EQ(row(0), (QStringList{u"Data Labels"_s, u"Jan"_s, u"Feb"_s}));
    EXPECT_EQ(row(1), (QStringList{u"A"_s, u"1"_s, u"2"_s}));
    EXPECT_EQ(row(2), (QStringList{u"B"_s, u"3"_s, u"4"_s}));
}

// In the two edited cases the new text is set with LF between its lines. "x CR y" edited this way
// must still split at Mac(CR), so the LFs have to be turned back into the break the clipboard text
// had.
INSTANTIATE_TEST_SUITE_P(
    Dialog, PasteSpecialLineBreakTest,
    ::testing::Values(
        LineBreakCase{"UnixTextUnixBreak", u"Name,Jan,Feb\nA,1,2\nB,3,4\n"_s, u"Unix(LF)"_s, {}},
        LineBreakCase{"MacTextMacBreak", u"Name,Jan,Feb\rA,1,2\rB,3,4"_s, u"Mac(CR)"_s, {}},
        LineBreakCase{"WindowsTextWindowsBreak", u"Name,Jan,Feb\r\nA,1,2\r\nB,3,4\r\n"_s, u"Windows(CR+LF)"_s, {}},
        // The default break takes the breaks of other programs too, as the plain paste does.
        LineBreakCase{"UnixTextWindowsBreak", u"Name,Jan,Feb\nA,1,2\nB,3,4\n"_s, u"Windows(CR+LF)"_s, {}},
        // An edited text keeps the line breaks the text came with.
        LineBreakCase{"EditedMacText", u"x\ry"_s, u"Mac(CR)"_s, u"Name,Jan,Feb\nA,1,2\nB,3,4"_s},
        LineBreakCase{"EditedUnixText", u"x\ny"_s, u"Unix(LF)"_s, u"Name,Jan,Feb\nA,1,2\nB,3,4"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridCommandUiTest, AHugeClipboardShowsItsStartAndOkImportsItAll) {
    QString text = u"Name,Jan\n"_s;
    for (int i = 1; i <= 30000; ++i)
        text += u"Category %1,%1\n"_s.arg(i);
    // Guards the test itself: if the limit were raised above this length, the text would be shown
    // whole and the checks on the cut would mean nothing.
    ASSERT_GT(text.size(), PasteSpecialDialog::kShownWhole);
    TestServices::clipboard().setText(text);
    ModalRunner runner;
    runner.whenModal([](QWidget* dialog) {
        auto* box = dialog->findChild<QPlainTextEdit*>(u"txtData"_s);
        const QString shown = box->toPlainText();
        EXPECT_LE(shown.size(), PasteSpecialDialog::kShownWhole);
        EXPECT_TRUE(shown.startsWith(u"Name,Jan\nCategory 1,1\n"_s));
        EXPECT_TRUE(shown.endsWith(u"0"_s) || shown.endsWith(u"9"_s)) << "whole lines only";
        EXPECT_TRUE(box->isReadOnly());
        auto* note = dialog->findChild<QLabel*>(u"lblShownPart"_s);
        EXPECT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().endsWith(u"characters. Ok imports all of them."_s));
        auto* lineBreak = dialog->findChild<QComboBox*>(u"cmbNewLineChar"_s);
        lineBreak->setCurrentIndex(lineBreak->findText(u"Unix(LF)"_s));
        dialog->findChild<QCheckBox*>(u"chkFirstRowAsColHeaders"_s)->setChecked(true);
        dialog->findChild<QPushButton*>(u"OKButton"_s)->click();
    });
    ui.pasteSpecial();
    ASSERT_TRUE(runner.driverRan());
    // 30001 lines less the header line. The last row lies beyond the part shown in the box, so
    // finding it proves that the import reads the full text and not the box. The grid also narrows
    // from three columns to two.
    EXPECT_EQ(model.Rows(), 30000);
    EXPECT_EQ(row(30000), (QStringList{u"Category 30000"_s, u"30000"_s}));

    // A short text next time is shown whole and can be edited again.
    TestServices::clipboard().setText(u"a,1"_s);
    runner.whenModal([](QWidget* dialog) {
        // OK kept the dialog, so this is the one that was made read-only for the huge text; both
        // the read-only state and the note have to be undone on it.
        EXPECT_FALSE(dialog->findChild<QPlainTextEdit*>(u"txtData"_s)->isReadOnly());
        EXPECT_FALSE(dialog->findChild<QLabel*>(u"lblShownPart"_s)->isVisible());
        dialog->findChild<QPushButton*>(u"CancelButton"_s)->click();
    });
    ui.pasteSpecial();
}

TEST_F(GridCommandUiTest, ImportErrorBoxLeavesTheGrid) {
    TestServices::clipboard().setText(u"a,1"_s);
    // Scripted beforehand, because the error box comes up inside pasteSpecial and needs its answer
    // there.
    TestServices::messages().answerNext(MessageService::Answer::OK);
    ModalRunner runner;
    runner.whenModal([](QWidget* dialog) {
        // The emptied delimiter is what makes this import fail; the clipboard text itself is
        // ordinary.
        dialog->findChild<QComboBox*>(u"cmbDelimiters"_s)->setEditText(QString());
        dialog->findChild<QPushButton*>(u"OKButton"_s)->click();
    });
    ui.pasteSpecial();
    // An assertion that ends the test, since taking first() of an empty list is not allowed.
    ASSERT_EQ(TestServices::messages().shown().size(), 1);
    const auto& box = TestServices::messages().shown().first();
    EXPECT_TRUE(box.text.startsWith(u"Error at: 90\r\nDescription: \r\n"_s));
    EXPECT_EQ(box.title, u"vurlo Chart Wizard"_s);
    EXPECT_EQ(box.buttons, MessageService::Buttons::OK);
    EXPECT_EQ(row(1), (QStringList{u"L1"_s, u"12"_s, u"13"_s}));
}

TEST_F(GridCommandUiTest, LinuxClipboardLandsInRowsAndColumns) {
    TestServices::clipboard().setText(u"x\t1.5\ny\t2\n"_s);
    select(1, 1);
    ui.paste();
    // Two fields a line, pasted from cell (1, 1), cover columns 1 and 2 only; column 3 keeps 13
    // and 23.
    EXPECT_EQ(row(1), (QStringList{u"x"_s, u"1.5"_s, u"13"_s}));
    EXPECT_EQ(row(2), (QStringList{u"y"_s, u"2"_s, u"23"_s}));
    EXPECT_EQ(chart.element->value(u"decimalseparator"_s), u"."_s);
    // isHidden, not isVisible: the fixture does not show `widget`, and a child of an unshown
    // parent counts as not visible even when it has been told to show.
    EXPECT_TRUE(widget.findChild<GridProgressPanel*>()->isHidden());
    // Copy is Unicode both ways.
    model.setData(1, 1, u"Ünïcödé ✓"_s);
    ui.copy();
    EXPECT_EQ(TestServices::clipboard().text(), u"Ünïcödé ✓"_s);
}

TEST_F(GridCommandUiTest, CountItemsInsertAndGoAwayAfterTheMenu) {
    select(0, 2);
    choose(u"mnuColInsertLeft(1)"_s);  // "&2 Columns"
    // Three columns and two new ones make five. The new ones take places 2 and 3, so the old
    // column 2 with its 12 is now column 4.
    EXPECT_EQ(model.Cols(), 5);
    EXPECT_EQ(model.Data(0, 2) + model.Data(0, 3), u""_s);
    EXPECT_EQ(model.Data(1, 4), u"12"_s);
    // The submenu's name follows from the item's: mnuColInsertLeft gives mnuSubColInsertLeft,
    // mnuRowInsertAbove gives mnuSubRowInsertAbove. Only one of the two replacements finds
    // anything in each name.
    for (const char* array : {"mnuColInsertLeft", "mnuColInsertRight", "mnuRowInsertAbove", "mnuRowInsertBelow"}) {
        auto* sub = ui.contextMenu()->findChild<QMenu*>(
            QString::fromLatin1(array).replace(u"mnuCol"_s, u"mnuSubCol"_s).replace(u"mnuRow"_s, u"mnuSubRow"_s));
        ASSERT_NE(sub, nullptr) << array;
        // With a single action left after the menu has closed, the count items cannot pile up from
        // one opening to the next.
        EXPECT_EQ(sub->actions().size(), 1) << array;
    }
}

TEST_F(GridCommandUiTest, MenuDispatchesSortAndDelete) {
    model.setData(1, 3, u"99"_s);
    select(0, 3);
    choose(u"mnuDesSort"_s);
    // Column 3 now holds 99 and 23, so descending order leaves the rows as they were. The
    // ascending sort below swaps them, and each row moves as a whole with its label.
    EXPECT_EQ(row(1), (QStringList{u"L1"_s, u"12"_s, u"99"_s}));
    choose(u"mnuAscSort"_s);
    EXPECT_EQ(row(1), (QStringList{u"L2"_s, u"22"_s, u"23"_s}));
    choose(u"mnuDeleteCol"_s);
    EXPECT_EQ(model.Cols(), 2);
    // The deleted column was the one sorted by, so the sort state goes with it.
    EXPECT_FALSE(ui.commands().bSorted());
    select(0, 2);
    choose(u"mnuAscSort"_s);
    ASSERT_EQ(ui.commands().SortCol(), 2);
    // The reset is called on the model, yet the sort state is kept by the commands, which must
    // follow a reset they did not start themselves.
    model.ResetGrid();
    EXPECT_EQ(ui.commands().SortCol(), 0);
    EXPECT_FALSE(ui.commands().bSorted());
}

TEST_F(GridCommandUiTest, MoreRemembersTheTargetOfTheMenu) {
    select(0, 3);
    choose(u"mnuColInsertRight(5)"_s);  // "&More..."
    InsertCountPanel* panel = ui.insertCountPanel();
    // The panel is not modal: choose has returned and the panel is still open, which is what lets
    // the user change the selection before OK.
    ASSERT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->findChild<QLabel*>(u"lblTitle"_s)->text(), u"Insert number of columns:"_s);
    // The user selects another cell before OK: the insertion still goes right of column 3.
    select(2, 1);
    panel->findChild<QLineEdit*>(u"tbRowCol"_s)->setText(u"2.5"_s);
    panel->findChild<QPushButton*>(u"btnOk"_s)->click();
    EXPECT_TRUE(panel->isHidden());
    // 2.5 counts as two columns here, 3 + 2 = 5; rounding halves up would give six. The new
    // columns are 4 and 5, and column 3 keeps its 13.
    EXPECT_EQ(model.Cols(), 5);
    EXPECT_EQ(model.Data(1, 3), u"13"_s);
    EXPECT_EQ(model.Data(1, 4) + model.Data(1, 5), u""_s);

    // A count that is no number closes the panel and inserts nothing.
    select(1, 0);
    // The same panel object now serves rows, so it must take its new target from this menu and not
    // keep the column from before.
    choose(u"mnuRowInsertBelow(5)"_s);
    panel->findChild<QLineEdit*>(u"tbRowCol"_s)->setText(u"word"_s);
    panel->findChild<QPushButton*>(u"btnOk"_s)->click();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(model.Rows(), 2);
}

TEST_F(GridCommandUiTest, PasteItemsGreyWithABlankClipboard) {
    // Blanks rather than an empty text: the clipboard does hold something, but nothing worth
    // pasting.
    TestServices::clipboard().setText(u"   "_s);
    select(1, 2);
    // Sets the items' states without opening the menu, so no timer or event loop is needed to look
    // at them.
    ASSERT_TRUE(ui.shapeContextMenu());
    QMenu* menu = ui.contextMenu();
    EXPECT_TRUE(menu->findChild<QAction*>(u"mnuClipboard(0)"_s)->isEnabled());
    EXPECT_FALSE(menu->findChild<QAction*>(u"mnuClipboard(1)"_s)->isEnabled());
    EXPECT_FALSE(menu->findChild<QAction*>(u"mnuClipboard(2)"_s)->isEnabled());
    EXPECT_FALSE(menu->findChild<QAction*>(u"mnuUndo"_s)->isVisible());
    select(0, 0);
    EXPECT_FALSE(ui.shapeContextMenu());
}

TEST_F(GridCommandUiTest, KeyCommandsAreRefusedWhileBusy) {
    TestServices::clipboard().setText(u"q\tw\r\n"_s);
    select(1, 1);
    model.setBGridIsBusy(true);
    ui.paste();
    ui.deleteSelected();
    // Covers the second kind of deletion: with the row's header selected, the whole row would go,
    // not just one cell's text.
    select(1, 0);
    ui.deleteSelected();
    model.setBGridIsBusy(false);
    EXPECT_EQ(row(1), (QStringList{u"L1"_s, u"12"_s, u"13"_s}));
    EXPECT_EQ(model.Rows(), 2);
    // The same call with the same selection now removes the row, which shows that the busy flag
    // alone held it back before.
    ui.deleteSelected();
    EXPECT_EQ(model.Rows(), 1);
}

} // namespace
