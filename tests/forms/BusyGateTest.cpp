// The window's side of a busy run: the busy cursor, input that only what stops a stoppable command
// takes during it, and every other input kept and run in order once the command has ended.

#include "platform/forms/BusyGate.h"
#include "platform/vb/EventPump.h"
#include "support/WindowSystemInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using WindowSystemInput::click;

class ClosingWindow : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        event->ignore();
    }
};

struct Window {
    Window() {
        plain = new QPushButton(QStringLiteral("Apply"), &window);
        stop = new QPushButton(QStringLiteral("Cancel"), &window);
        stop->move(0, 40);
        box = new QLineEdit(&window);
        box->move(0, 80);
        // The keys go to the box whatever is clicked.
        plain->setFocusPolicy(Qt::NoFocus);
        stop->setFocusPolicy(Qt::NoFocus);
        BusyGate::markStopControl(stop);
        gate = new BusyGate(&window);
        window.resize(200, 120);
        window.show();
        other.show();
        box->setFocus();
    }
    ClosingWindow window;
    QPushButton* plain;
    QPushButton* stop;
    QLineEdit* box;
    BusyGate* gate;
    QPushButton other{QStringLiteral("OK")};
};

/// Lets the events run as a pump of the command does.
void pump() {
    QCoreApplication::processEvents(vb::EventPump::inputHeld() ? QEventLoop::ExcludeUserInputEvents
                                                               : QEventLoop::AllEvents);
}

/// Lets the events run until whatever waits for the end of the command has run.
void settle() {
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
}

/// A letter typed on the window, through the window system's queue as a user's key comes.
void type(QWidget& window, QChar letter) {
    WindowSystemInput::key(window.windowHandle(), letter.toUpper().unicode(), Qt::NoModifier, QString(letter));
}

} // namespace

TEST(BusyGate, AStoppableCommandLetsItsStopControlsActAndKeepsOtherInputForItsEnd) {
    Window w;
    QSignalSpy plainClicks(w.plain, &QPushButton::clicked);
    QSignalSpy stopClicks(w.stop, &QPushButton::clicked);
    QSignalSpy otherClicks(&w.other, &QPushButton::clicked);
    EXPECT_EQ(w.window.cursor().shape(), Qt::ArrowCursor);
    {
        const vb::EventPump::Busy paste(vb::EventPump::Busy::Stop::ByUser);
        EXPECT_EQ(w.window.cursor().shape(), Qt::BusyCursor);
        // Sent to the controls directly, as a nested loop or a test sends them.
        QTest::mouseClick(w.plain, Qt::LeftButton);
        QTest::mouseClick(w.stop, Qt::LeftButton);
        // A message box the command opens is another window: it takes its input as ever.
        QTest::mouseClick(&w.other, Qt::LeftButton);
        // Through the window system: the pumps of a stoppable command let it run.
        click(w.stop);
        click(w.plain);
        type(w.window, u'a');
        pump();
        EXPECT_EQ(plainClicks.count(), 0);
        EXPECT_EQ(stopClicks.count(), 2);
        EXPECT_EQ(otherClicks.count(), 1);
        EXPECT_TRUE(w.box->text().isEmpty());
    }
    EXPECT_EQ(w.window.cursor().shape(), Qt::ArrowCursor);
    // Typed after the command ended, before what was kept has run: it comes after it.
    type(w.window, u'b');
    settle();
    EXPECT_EQ(plainClicks.count(), 2);
    EXPECT_EQ(stopClicks.count(), 2);
    EXPECT_EQ(w.box->text(), QStringLiteral("ab"));
}

TEST(BusyGate, InputMadeWhileACommandRunsRunsInOrderOnceItHasEnded) {
    Window w;
    QSignalSpy plainClicks(w.plain, &QPushButton::clicked);
    {
        const vb::EventPump::Busy apply;
        type(w.window, u'x');
        click(w.plain);
        WindowSystemInput::close(&w.window);
        pump();
        {
            // A paste asked by a timer inside it lets the input run: it is kept all the same.
            const vb::EventPump::Busy paste(vb::EventPump::Busy::Stop::ByUser);
            pump();
        }
        type(w.window, u'y');
        click(w.plain);
        pump();
        EXPECT_TRUE(w.box->text().isEmpty());
        EXPECT_EQ(plainClicks.count(), 0);
        EXPECT_EQ(w.window.closes, 0);
    }
    settle();
    EXPECT_EQ(w.box->text(), QStringLiteral("xy"));
    EXPECT_EQ(plainClicks.count(), 2);
    EXPECT_EQ(w.window.closes, 1);
}

TEST(BusyGate, StopControlsAreKnownByThemselvesOrTheirParents) {
    QWidget panel;
    auto* button = new QPushButton(&panel);
    EXPECT_FALSE(BusyGate::isStopControl(button));
    BusyGate::markStopControl(&panel);
    EXPECT_TRUE(BusyGate::isStopControl(button));
    EXPECT_FALSE(BusyGate::isStopControl(nullptr));
}
