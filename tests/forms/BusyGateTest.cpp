// The window's side of a busy run: the busy cursor, and input that goes only to what stops a
// stoppable command.

#include "platform/forms/BusyGate.h"
#include "platform/vb/EventPump.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct Window {
    Window() {
        plain = new QPushButton(QStringLiteral("Apply"), &window);
        stop = new QPushButton(QStringLiteral("Cancel"), &window);
        stop->move(0, 40);
        BusyGate::markStopControl(stop);
        gate = new BusyGate(&window);
        window.resize(200, 100);
        window.show();
        other.show();
    }
    QWidget window;
    QPushButton* plain;
    QPushButton* stop;
    BusyGate* gate;
    QPushButton other{QStringLiteral("OK")};
};

} // namespace

TEST(BusyGate, AStoppableCommandLetsOnlyItsStopControlsAndOtherWindowsTakeInput) {
    Window w;
    QSignalSpy plainClicks(w.plain, &QPushButton::clicked);
    QSignalSpy stopClicks(w.stop, &QPushButton::clicked);
    QSignalSpy otherClicks(&w.other, &QPushButton::clicked);
    EXPECT_EQ(w.window.cursor().shape(), Qt::ArrowCursor);
    {
        const vb::EventPump::Busy paste(vb::EventPump::Busy::Stop::ByUser);
        EXPECT_EQ(w.window.cursor().shape(), Qt::BusyCursor);
        QTest::mouseClick(w.plain, Qt::LeftButton);
        QTest::mouseClick(w.stop, Qt::LeftButton);
        // A message box the command opens is another window: it takes its input as ever.
        QTest::mouseClick(&w.other, Qt::LeftButton);
        QTest::keyClick(w.plain, Qt::Key_Space);
    }
    EXPECT_EQ(plainClicks.count(), 0);
    EXPECT_EQ(stopClicks.count(), 1);
    EXPECT_EQ(otherClicks.count(), 1);
    EXPECT_EQ(w.window.cursor().shape(), Qt::ArrowCursor);
    // Idle again, the window takes every click.
    QTest::mouseClick(w.plain, Qt::LeftButton);
    EXPECT_EQ(plainClicks.count(), 1);
}

TEST(BusyGate, StopControlsAreKnownByThemselvesOrTheirParents) {
    QWidget panel;
    auto* button = new QPushButton(&panel);
    EXPECT_FALSE(BusyGate::isStopControl(button));
    BusyGate::markStopControl(&panel);
    EXPECT_TRUE(BusyGate::isStopControl(button));
    EXPECT_FALSE(BusyGate::isStopControl(nullptr));
}
