// The colour builder on its own, with a recording opener: loading a list, adding, removing, editing,
// reordering, Restore, OK, Cancel and Esc, and what the opener hears of each.

#include "advanced/ui/frmColor.h"

#include "support/ModalRunner.h"
#include "support/QtPrinters.h"
#include "support/ScriptedColorDialog.h"
#include "support/TestEnvironment.h"
#include "support/TestServices.h"
#include "support/TestTimes.h"

#include <QListWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Records each call with the box's text at that moment.
class RecordingOpener final : public IColorListOpener {
public:
    // The cast gives null for a null pointer or a control that is not a TextBox. "<no box>" is
    // recorded then, so a call with the wrong control shows up as a failed comparison of calls.
    void UpdateColor(Control* tbControlToUpdate) override {
        auto* box = dynamic_cast<TextBox*>(tbControlToUpdate);
        calls.append(box ? box->text() : u"<no box>"_s);
    }
    QStringList calls;
};

class ColorBuilderTest : public VurloTest {
protected:
    void SetUp() override {
        VurloTest::SetUp();
        box = std::make_unique<TextBox>();
    }
    void TearDown() override {
        // The form goes before the box, because ctlToUpdate is a plain pointer to it and would
        // otherwise outlive what it points to.
        dialog.reset();
        box.reset();
        VurloTest::TearDown();
    }
    // Replaces the form of an earlier call, so a reference kept from that call is no longer valid;
    // tests that open twice go on through `dialog`.
    frmColor& open(const QString& list) {
        dialog = std::make_unique<frmColor>();
        // Set before load(), which makes the rows from it. The box gets the same text by hand
        // below, as a caller's box would already show the list.
        dialog->sColorValue = list;
        dialog->oFormObject = &opener;
        dialog->load();
        dialog->ctlToUpdate = box.get();
        box->setText(list);
        return *dialog;
    }
    QStringList rows() const {
        QStringList texts;
        for (int i = 0; i < dialog->List1->count(); ++i)
            texts.append(dialog->List1->item(i)->text());
        return texts;
    }
    // The crossed swatch is told by the picture's tag, not by its colour or pixels.
    bool swatchCrossed() const { return dialog->pic->tag() == u"nocolor"; }

    // One opener serves all the forms a test opens, so its calls add up across open() until the
    // test clears them.
    RecordingOpener opener;
    std::unique_ptr<TextBox> box;
    std::unique_ptr<frmColor> dialog;
};

TEST_F(ColorBuilderTest, LoadingSelectsTheFirstRowOrShowsTheCrossedSwatch) {
    auto& d = open(u"FF0000,00FF00"_s);
    EXPECT_EQ(rows(), (QStringList{u"FF0000"_s, u"00FF00"_s}));
    EXPECT_EQ(d.List1->currentRow(), 0);
    EXPECT_EQ(d.pic->backColor(), 0x0000FF); // red, as 0x00BBGGRR
    EXPECT_FALSE(swatchCrossed());
    EXPECT_EQ(d.Label1(0)->caption(), u"Color Builder"_s);

    open(QString());
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(swatchCrossed());
    // A text that is no colour stays as it is; its swatch reads the pairs it can.
    open(u"zz00ff"_s);
    EXPECT_EQ(rows(), QStringList{u"zz00ff"_s});
    // In zz00ff the pair zz cannot be read and counts as 0, green is 00 and blue is ff. With blue
    // in the high byte that gives 0xFF0000.
    EXPECT_EQ(dialog->pic->backColor(), 0xFF0000);
}

TEST_F(ColorBuilderTest, AddAndRemovePublishToTheOpener) {
    auto& d = open(QString());
    // The answer is queued before the click, since the colour dialog is asked for it inside
    // btnAdd_Click. The three channels become the row text as RRGGBB: 0x12, 0x34, 0x56 gives
    // 123456.
    TestServices::colors().answerNext(QColor(0x12, 0x34, 0x56));
    d.btnAdd_Click();
    EXPECT_EQ(rows(), QStringList{u"123456"_s});
    EXPECT_EQ(box->text(), u"123456"_s);
    EXPECT_EQ(opener.calls, QStringList{u"123456"_s});
    TestServices::colors().answerNext(std::nullopt); // a cancelled dialog adds nothing
    d.btnAdd_Click();
    EXPECT_EQ(opener.calls.size(), 1);

    open(u"A,B,C"_s);
    opener.calls.clear();
    // With three rows, removing row 2 leaves rows 0 and 1, so the selection has to fall back to 1.
    dialog->List1->setCurrentRow(2);
    dialog->btnRemove_Click();
    EXPECT_EQ(rows(), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(dialog->List1->currentRow(), 1); // the new last row
    EXPECT_EQ(opener.calls, QStringList{u"A,B"_s});

    open(u"A"_s);
    opener.calls.clear();
    dialog->btnRemove_Click();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(swatchCrossed());
    // Emptying the list is published too: the opener gets one call with an empty text, not
    // silence.
    EXPECT_EQ(opener.calls, QStringList{QString()});
    dialog->btnRemove_Click(); // nothing selected: nothing happens
    EXPECT_EQ(opener.calls.size(), 1);
}

TEST_F(ColorBuilderTest, KeysInTheListAddRemoveAndEdit) {
    auto& d = open(u"A,B"_s);
    d.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.window(), TestTimes::eventMs()));
    d.List1->setFocus();
    d.List1->setCurrentRow(0);
    // Only row 0 is selected by hand. Delete removes A and leaves B selected, which is what lets
    // Minus remove it without a new setCurrentRow.
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Minus}) {
        QTest::keyClick(d.List1, key);
    }
    EXPECT_TRUE(rows().isEmpty());
    TestServices::colors().answerNext(QColor(255, 0, 0));
    QTest::keyClick(d.List1, Qt::Key_Plus);
    EXPECT_EQ(rows(), QStringList{u"FF0000"_s});
    d.List1->setCurrentRow(0);
    TestServices::colors().answerNext(QColor(0, 0, 0x0a));
    // Delete, Minus and Plus have published by now, so the edit is judged by whether this count
    // stays the same.
    const int published = int(opener.calls.size());
    QTest::keyClick(d.List1, Qt::Key_Return);
    // Each channel is padded to two digits in upper case: 0, 0, 0x0a gives 00000A.
    EXPECT_EQ(rows(), QStringList{u"00000A"_s});
    EXPECT_EQ(opener.calls.size(), published); // an edit does not publish
    QTest::keyClick(d.List1, Qt::Key_Backspace);
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(ColorBuilderTest, DraggingMovesRowTextsWithoutPublishing) {
    auto& d = open(u"A,B,C"_s);
    // The second number is the row the text has after the move: A from 0 to 2 moves B and C up by
    // one, and below C from 2 to 0 moves A and B down by one.
    d.ListRowMove(*d.List1, 0, 2);
    EXPECT_EQ(rows(), (QStringList{u"B"_s, u"C"_s, u"A"_s}));
    open(u"A,B,C"_s);
    dialog->ListRowMove(*dialog->List1, 2, 0);
    EXPECT_EQ(rows(), (QStringList{u"C"_s, u"A"_s, u"B"_s}));

    // With the mouse: a drop below the last row counts as a drop on it.
    open(u"A,B,C"_s);
    opener.calls.clear();
    dialog->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog->window(), TestTimes::eventMs()));
    QWidget* viewport = dialog->List1->viewport();
    const QRect first = dialog->List1->visualItemRect(dialog->List1->item(0));
    QTest::mousePress(viewport, Qt::LeftButton, {}, first.center());
    // Press and release are enough for a drop; no mouse move is sent in between.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(first.center().x(), viewport->height() - 2));
    EXPECT_EQ(rows(), (QStringList{u"B"_s, u"C"_s, u"A"_s}));
    // A position far past the rows gives the last index, 2 of three rows, not 3 or -1.
    EXPECT_EQ(dialog->ListRowCalc(*dialog->List1, 100000.0f), 2);
    EXPECT_TRUE(opener.calls.isEmpty());
}

TEST_F(ColorBuilderTest, RestoreBringsBackTheStartingListQuietlyAndOkHandsItOver) {
    auto& d = open(u"A,B"_s);
    TestServices::colors().answerNext(QColor(1, 2, 3));
    d.btnAdd_Click();
    opener.calls.clear();
    d.btnRestore_Click();
    EXPECT_EQ(rows(), (QStringList{u"A"_s, u"B"_s}));
    // Unlike loading, which selects row 0, Restore leaves no row selected.
    EXPECT_EQ(d.List1->currentRow(), -1);
    EXPECT_TRUE(opener.calls.isEmpty());
    // The box still holds the list the add published. Restore changes only the rows, so box and
    // rows differ until the caller takes sColorValue after OK.
    EXPECT_EQ(box->text(), u"A,B,010203"_s);
    d.btnOk_Click();
    EXPECT_FALSE(d.isLoaded());
    EXPECT_EQ(d.sColorValue, u"A,B"_s);
    EXPECT_TRUE(opener.calls.isEmpty()); // OK hands the list over through sColorValue only
}

TEST_F(ColorBuilderTest, ClosingWithoutOkHandsTheStartingListBack) {
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Cancel");
        auto& d = open(u"A"_s);
        opener.calls.clear();
        TestServices::colors().answerNext(QColor(0, 0, 0));
        d.btnAdd_Click();
        ASSERT_EQ(box->text(), u"A,000000"_s);
        ModalRunner runner;
        // Registered before showModal(), which does not return until the form has closed; the
        // action runs while it waits.
        runner.whenModal([&](QWidget* shown) {
            if (esc)
                QTest::keyClick(shown, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
        });
        d.showModal();
        EXPECT_TRUE(runner.driverRan());
        EXPECT_FALSE(d.isLoaded());
        EXPECT_EQ(d.sColorValue, u"A"_s);
        EXPECT_EQ(box->text(), u"A"_s);
        // Two calls are expected: the list with the added black, then the starting list. The
        // second lets an opener that applied the first one go back.
        EXPECT_EQ(opener.calls, (QStringList{u"A,000000"_s, u"A"_s}));
    }
}

} // namespace
