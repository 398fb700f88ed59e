// The message, colour and font services, their Qt versions driven from inside their modal loops,
// and the hover test.

#include "support/FakePointerState.h"
#include "support/ModalRunner.h"
#include "support/QtPrinters.h"
#include "support/ScriptedColorDialog.h"
#include "support/ScriptedMessageService.h"
#include "support/TestEnvironment.h"
#include "support/TestServices.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/HoverTracker.h"
#include "platform/forms/Label.h"
#include "platform/services/ColorDialogService.h"
#include "platform/services/FontDialogService.h"
#include "platform/services/MessageService.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest-spi.h>

namespace {

using Answer = MessageService::Answer;

// Checks what a caller gets back from the dialog services and from the hover test. To drive a Qt
// version, a test installs the real service with setInstance, hands a lambda to a ModalRunner and
// then makes the blocking call. The lambda runs while the dialog is open, copies its state into
// captured locals and ends it, so the expectations can follow once the call returns. The runner
// must therefore be armed before the call. Where no Qt version is installed, the scripted services
// from TestServices give the queued answers and record what they were asked.
class DialogServicesTest : public VurloTest {};

TEST_F(DialogServicesTest, QtMessageBoxShowsPlainTextAndReturnsTheButtonChosen) {
    MessageService::setInstance(MessageService::createQtService());
    ModalRunner runner;
    QString shownText, title;
    // Starts as the opposite of the expected value, so PlainText can only have come from the box.
    Qt::TextFormat format = Qt::RichText;
    QString defaultButton;
    runner.whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        title = box->windowTitle();
        format = box->textFormat();
        // A box without a default button leaves an empty string, which fails the comparison below
        // instead of dereferencing null.
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        box->button(QMessageBox::No)->click();
    });
    // The flags add up three choices: 4 for Yes and No, 32 for the question icon, 256 for the
    // second button as default. The tags in the prompt would vanish from view if the box took it
    // as rich text.
    const Answer answer = MessageService::msgBox(QStringLiteral("Remove <b>Sales</b>?"), 4 + 32 + 256,
                                                 QStringLiteral("vurlo Chart Wizard"));
    EXPECT_EQ(answer, Answer::No);
    EXPECT_EQ(shownText, QStringLiteral("Remove <b>Sales</b>?"));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(title, QStringLiteral("vurlo Chart Wizard"));
    // Button texts may carry an & that marks the shortcut key, so it is removed before comparing.
    EXPECT_EQ(defaultButton.remove(u'&'), QStringLiteral("No")); // the second button, by flag 256
}

TEST_F(DialogServicesTest, OldFlagsGiveButtonsIconAndDefault) {
    // One number holds a button set, an icon and a default position. 3 + 32 + 512 gives
    // Yes/No/Cancel, the question icon and the third button, Cancel. 4 + 16 + 512 asks for a third
    // button that Yes/No does not have, so the default falls back to the first, Yes.
    const struct {
        int flags;
        MessageService::Buttons buttons;
        MessageService::Icon icon;
        Answer defaultAnswer;
    } cases[] = {
        {0, MessageService::Buttons::OK, MessageService::Icon::None, Answer::OK},
        {1 + 48, MessageService::Buttons::OKCancel, MessageService::Icon::Exclamation, Answer::OK},
        {3 + 32 + 512, MessageService::Buttons::YesNoCancel, MessageService::Icon::Question, Answer::Cancel},
        {4 + 16 + 512, MessageService::Buttons::YesNo, MessageService::Icon::Critical, Answer::Yes}, // no third button
    };
    for (const auto& c : cases) {
        const MessageService::Request r = MessageService::fromFlags(QStringLiteral("t"), c.flags, QStringLiteral("vurlo"));
        EXPECT_EQ(r.buttons, c.buttons) << c.flags;
        EXPECT_EQ(r.icon, c.icon) << c.flags;
        EXPECT_EQ(MessageService::defaultAnswer(r), c.defaultAnswer) << c.flags;
    }
}

TEST_F(DialogServicesTest, ScriptedBoxesAnswerInOrderAndAnUnscriptedOneFailsTheTest) {
    ScriptedMessageService& boxes = TestServices::messages();
    // Only one answer is queued: the first box uses it up and the second finds none.
    boxes.answerNext(Answer::Yes);
    EXPECT_EQ(MessageService::msgBox(QStringLiteral("first"), MessageService::Buttons::YesNo), Answer::Yes);
    static Answer unscripted;
    // The macro catches the failure that the scripted service reports and passes only if its text
    // contains the given words. The box still returns an answer, so the code under test can go on.
    EXPECT_NONFATAL_FAILURE(unscripted = MessageService::msgBox(QStringLiteral("second"), 4 + 256), "unscripted message box");
    EXPECT_EQ(unscripted, Answer::No); // the default button
    // Unscripted boxes are recorded too. The assertion stops the test before at() could read past
    // the end of the list.
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("first"));
    // The first call passed no title, so this is the default one.
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("vurlo"));
}

TEST_F(DialogServicesTest, QtColorDialogOpensOnTheInitialColourAndCancelGivesNothing) {
    ColorDialogService::setInstance(ColorDialogService::createQtService());
    QColor opened;
    {
        // Lives in its own block so that it is gone before the second runner is armed.
        ModalRunner runner;
        runner.whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            opened = dialog->currentColor();
            dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
            dialog->accept();
        });
        // With true as the second argument the dialog opens on the colour passed in; the result is
        // the colour set inside the loop, not the initial one.
        EXPECT_EQ(ColorDialogService::instance().pickColor(QColor(255, 128, 0), true), QColor(0x12, 0x34, 0x56));
        EXPECT_EQ(opened, QColor(255, 128, 0));
    }
    ModalRunner runner;
    runner.whenModal([&](QWidget* modal) {
        opened = qobject_cast<QColorDialog*>(modal)->currentColor();
        modal->close();
    });
    // Closing the window counts as cancelling and gives nullopt, which a caller can tell apart
    // from a chosen black.
    EXPECT_EQ(ColorDialogService::instance().pickColor(QColor(255, 128, 0), false), std::nullopt);
    // The second argument was false, so the orange passed in is ignored and the dialog opens on
    // black.
    EXPECT_EQ(opened, QColor(Qt::black));
}

TEST_F(DialogServicesTest, QtFontDialogReturnsTheFontAndTheColourChosenWithIt) {
    FontDialogService::setInstance(FontDialogService::createQtService());
    // Must be queued before pickFont, because the swatch is clicked while that call is still
    // blocking.
    TestServices::colors().answerNext(QColor(255, 0, 0)); // the swatch opens the colour service
    FontChoice initial;
    initial.family = QFont().family();
    initial.points = 10;
    initial.bold = true;
    initial.color = QColor(0, 0, 255);

    ModalRunner runner;
    QFont opened, accepted;
    runner.whenModal([&](QWidget* modal) {
        // The modal widget is a window around the font chooser, the swatch and the buttons, so the
        // parts are looked up by object name.
        auto* chooser = modal->findChild<QFontDialog*>(QStringLiteral("fontChooser"));
        ASSERT_NE(chooser, nullptr);
        opened = chooser->currentFont();
        QFont font = opened;
        font.setUnderline(true);
        chooser->setCurrentFont(font);
        // Read back after setting, since the chooser may settle on a font that differs from the
        // one requested. The result is compared with this one.
        accepted = chooser->currentFont();
        // The swatch comes before OK: its colour has to be in place when the dialog is accepted.
        modal->findChild<QPushButton*>(QStringLiteral("colorSwatch"))->click();
        modal->findChild<QDialogButtonBox*>(QStringLiteral("buttons"))->button(QDialogButtonBox::Ok)->click();
    });
    const std::optional<FontChoice> chosen = FontDialogService::instance().pickFont(initial);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->color, QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(opened.pointSizeF(), 10);
    EXPECT_TRUE(chosen->underline);
    EXPECT_DOUBLE_EQ(chosen->points, 10);
    // Bold and italic go through the chooser's styles, which depend on the fonts installed.
    EXPECT_EQ(chosen->bold, accepted.bold());
    EXPECT_EQ(chosen->italic, accepted.italic());
    EXPECT_EQ(chosen->family, accepted.family());
    ASSERT_EQ(TestServices::colors().openings().size(), 1);
    // The colour service was opened on the blue of the initial choice, so the swatch passes on its
    // current colour.
    EXPECT_EQ(TestServices::colors().openings().at(0).initial, QColor(0, 0, 255));

    ModalRunner cancel;
    cancel.whenModal([](QWidget* modal) {
        modal->findChild<QDialogButtonBox*>(QStringLiteral("buttons"))->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(FontDialogService::instance().pickFont(initial), std::nullopt);
}

TEST_F(DialogServicesTest, HoverCountsRightAndBottomEdgesAndOnlyInTheActiveWindow) {
    FormWindow window(QStringLiteral("frmChartBuilder"));
    auto* button = window.add<Label>(QStringLiteral("btnNext"));
    button->setGeometryTwips(150, 150, 300, 300); // 10, 10, 20 x 20 pixels
    window.show();
    FormWindow other(QStringLiteral("frmColor"));
    // The pointer position is in screen coordinates, so the button's corner is mapped to the
    // screen and the offsets are added to it.
    const QPoint origin = button->mapToGlobal(QPoint(0, 0));
    FakePointerState& pointer = TestServices::fakePointer();
    pointer.active = &window;

    // The button covers pixels 0 to 19, yet offset 20 still counts as over it on both axes; 21 and
    // -1 do not.
    const struct {
        QPoint offset;
        bool over;
    } cases[] = {{{0, 0}, true}, {{20, 20}, true}, {{21, 10}, false}, {{10, 21}, false}, {{-1, 5}, false}};
    for (const auto& c : cases) {
        pointer.cursor = origin + c.offset;
        EXPECT_EQ(HoverTracker::isOver(button, &window), c.over) << c.offset.x() << "," << c.offset.y();
    }
    // Well inside the button, so only the change of active window can turn the result to false.
    pointer.cursor = origin + QPoint(5, 5);
    pointer.active = &other; // a dialog in front
    EXPECT_FALSE(HoverTracker::isOver(button, &window));
    pointer.active = nullptr; // another program in front
    EXPECT_FALSE(HoverTracker::isOver(button, &window));
}

} // namespace
