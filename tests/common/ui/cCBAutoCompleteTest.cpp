// Type-ahead on the chart-group box, and the wheel hand-over to the grid.

#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "ChartBuilder/common/ui/MouseWheelHookup.h"
#include "ChartBuilder/common/ui/cCBAutoComplete.h"
#include "platform/forms/FormWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

namespace {

// Each test gets its own window and a five-item box. Members are destroyed in reverse order, so
// autoComplete goes before the window that made the box it is attached to.
class cCBAutoCompleteTest : public VurloTest {
protected:
    void SetUp() override {
        VurloTest::SetUp();
        box = window.add<ComboBox>(QStringLiteral("cbChartType"));
        box->setStyle(ComboBox::Style::DropdownCombo);
        box->addItems({QStringLiteral("Single Series"), QStringLiteral("Multi Series"), QStringLiteral("Combination Charts"),
                       QStringLiteral("Stacked Charts"), QStringLiteral("Scroll Charts")});
        // The text starts empty so that the first key alone is the prefix that is searched for.
        box->setEditText(QString());
        autoComplete.Initialize(box);
        // Connected after the items and the text are set, so clicks counts just what a test's own
        // keys raise.
        QObject::connect(box->events(), &ControlEvents::Click, [this] { clicks++; });
    }
    QString selected() const { return box->lineEdit()->selectedText(); }

    FormWindow window{QStringLiteral("frmChartBuilder")};
    ComboBox* box = nullptr;
    cCBAutoComplete autoComplete;
    int clicks = 0;
};

// The items stand at 0 to 4. "S" skips "Single Series" at 0 and takes "Stacked Charts" at 3. The
// completed part is selected, so the next key replaces it: "S" plus "i" gives "Si", which fits
// only item 0. QTest sends these keys as lower-case characters, so the search ignores case and the
// box takes the item's spelling.
TEST_F(cCBAutoCompleteTest, TypingSelectsTheFirstMatchAfterTheFirstItemAndWraps) {
    QTest::keyClick(box, Qt::Key_S);
    EXPECT_EQ(box->text(), QStringLiteral("Stacked Charts"));
    EXPECT_EQ(selected(), QStringLiteral("tacked Charts")); // the typed key itself was swallowed
    EXPECT_EQ(box->listIndex(), 3);

    QTest::keyClick(box, Qt::Key_I); // "Si": no later item, so round to the first
    EXPECT_EQ(box->text(), QStringLiteral("Single Series"));
    EXPECT_EQ(selected(), QStringLiteral("ngle Series"));
    EXPECT_EQ(clicks, 0); // type-ahead raises no Click
}

TEST_F(cCBAutoCompleteTest, KeysWithoutAMatchGoToTheBox) {
    QTest::keyClick(box, Qt::Key_M);
    EXPECT_EQ(box->text(), QStringLiteral("Multi Series"));
    QTest::keyClick(box, Qt::Key_X); // "Mx" matches nothing: the character is typed normally
    EXPECT_EQ(box->text(), QStringLiteral("Mx"));
    QTest::keyClick(box, Qt::Key_Period); // "." searches by prefix like any character
    EXPECT_EQ(box->text(), QStringLiteral("Mx."));
}

// Removing keys want a whole item, not a prefix. With a prefix search "M" would grow back into
// "Multi Series" at once and the text could not be shortened.
TEST_F(cCBAutoCompleteTest, BackspaceAndDeleteLookForAnExactItem) {
    QTest::keyClick(box, Qt::Key_M);
    QTest::keyClick(box, Qt::Key_Backspace); // "M" is no item: the box removes the selection itself
    EXPECT_EQ(box->text(), QStringLiteral("M"));

    box->setEditText(QStringLiteral("single seriesX"));
    // "single series" has 13 characters, so the selection is just the "X".
    box->lineEdit()->setSelection(13, 1);
    QTest::keyClick(box, Qt::Key_Backspace); // "single series" equals an item ignoring case
    EXPECT_EQ(box->text(), QStringLiteral("Single Series"));
    EXPECT_EQ(box->listIndex(), 0);

    box->setEditText(QStringLiteral("Multi SeriesZ"));
    box->lineEdit()->setCursorPosition(12);
    QTest::keyClick(box, Qt::Key_Delete); // drops the "Z" after the caret
    EXPECT_EQ(box->text(), QStringLiteral("Multi Series"));
    EXPECT_EQ(box->listIndex(), 1);
    EXPECT_EQ(clicks, 0);
}

// TextAfterKey works out the text a key would leave and does not change the box, which is why
// three calls in a row can start from the same "abcdef".
TEST_F(cCBAutoCompleteTest, TextAfterKeyReplacesOrRemovesTheSelection) {
    box->setEditText(QStringLiteral("abcdef"));
    box->lineEdit()->setSelection(2, 2); // "cd"
    EXPECT_EQ(autoComplete.TextAfterKey(cCBAutoComplete::Key::Typed, u'x'), QStringLiteral("abxef"));
    EXPECT_EQ(autoComplete.TextAfterKey(cCBAutoComplete::Key::Backspace), QStringLiteral("abef"));
    EXPECT_EQ(autoComplete.TextAfterKey(cCBAutoComplete::Key::Delete), QStringLiteral("abef"));
    // Moving the caret drops the selection. At position 0 Backspace has nothing before it to take,
    // while Delete takes the "a".
    box->lineEdit()->setCursorPosition(0);
    EXPECT_EQ(autoComplete.TextAfterKey(cCBAutoComplete::Key::Backspace), QStringLiteral("abcdef"));
    EXPECT_EQ(autoComplete.TextAfterKey(cCBAutoComplete::Key::Delete), QStringLiteral("bcdef"));
}

struct WheelGrid final : MouseWheelTarget {
    QList<QList<int32_t>> calls;
    void MouseWheel(int32_t& fwKeys, int32_t& zDelta, int32_t& xPos, int32_t& yPos) override {
        calls.append({fwKeys, zDelta, xPos, yPos});
    }
};

// Counts the wheel events that get through to the window itself, to show that the hook passes them
// on.
class WheelWidget final : public QWidget {
public:
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent* e) override {
        wheels++;
        e->accept();
    }
};

TEST(MouseWheelHookup, WheelTurnsReachTheGridOnceAndTheWindowToo) {
    WheelWidget window;
    WheelGrid grid;
    // Sends one wheel event synchronously, so the counts can be checked right after the call. 120
    // is a full notch. The local point (5, 5) and the global point (105, 205) differ, so the test
    // can tell which one the grid is given.
    const auto turn = [&](int dy, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent e(QPointF(5, 5), QPointF(105, 205), QPoint(), QPoint(0, dy), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(&window, &e);
    };
    MouseWheelHookup::HookMouseWheel(&grid, &window);
    MouseWheelHookup::HookMouseWheel(&grid, &window); // a second hook does not stack
    turn(-120, Qt::ControlModifier);
    turn(60); // half a notch from a touchpad waits for the rest
    turn(60);
    ASSERT_EQ(grid.calls.size(), 2);
    // The grid gets the global point, and the held Ctrl key arrives as 8. The two halves, 60 + 60,
    // make one call with 120, so three turns give two grid calls but three window events.
    EXPECT_EQ(grid.calls.at(0), (QList<int32_t>{8, -120, 105, 205}));
    EXPECT_EQ(grid.calls.at(1).at(1), 120);
    EXPECT_EQ(window.wheels, 3);

    MouseWheelHookup::UnhookMouseWheel();
    // A second unhook is harmless. The turn that follows reaches the window but no longer the
    // grid.
    MouseWheelHookup::UnhookMouseWheel();
    turn(120);
    EXPECT_EQ(grid.calls.size(), 2);
    EXPECT_EQ(window.wheels, 4);
}

} // namespace
