// The watchdog program on the private test bus, started by bus activation, with fake host
// processes as clients: which processes it ends, when, and which it leaves alone.

#include "FakeHostProcess.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Probe 3000 ms after the start plus 1500 ms without an answer. The rest is slack for a busy
// machine, which delays the watchdog's timers: the latest bound only has to come before the hung
// host would wake by itself (its hang lasts 30 s).
constexpr int EarliestKillMs = 4200;
constexpr int LatestKillMs = 20000;

TEST(WatchdogOnTheBus, AHostWhoseGuiThreadBlocksIsKilledWithinTheProbeWindow) {
    FakeHostProcess host;
    ASSERT_TRUE(host.start());
    ASSERT_EQ(host.command("start"), "ok");
    QElapsedTimer sinceStart;
    sinceStart.start();
    ASSERT_EQ(host.command("hang 30000"), "hanging");

    ASSERT_TRUE(host.waitForEnd(LatestKillMs + 2000));
    const qint64 elapsed = sinceStart.elapsed();
    EXPECT_TRUE(host.wasKilled());
    EXPECT_GE(elapsed, EarliestKillMs);
    EXPECT_LE(elapsed, LatestKillMs);
}

TEST(WatchdogOnTheBus, HostsThatAnswerStoppedOrClosedTheirWindowSurvive) {
    FakeHostProcess answering, stopped, closed;
    for (FakeHostProcess* host : {&answering, &stopped, &closed}) {
        ASSERT_TRUE(host->start());
        ASSERT_EQ(host->command("start"), "ok");
    }
    ASSERT_EQ(stopped.command("stop"), "ok");
    ASSERT_EQ(closed.command("close"), "closed");

    // Past the first probe: the closed window answered "gone", which must end that watch for good.
    QTest::qWait(4000);
    ASSERT_EQ(stopped.command("hang 5500"), "hanging");
    ASSERT_EQ(closed.command("hang 5500"), "hanging");
    QTest::qWait(6000);

    for (FakeHostProcess* host : {&answering, &stopped, &closed})
        EXPECT_TRUE(host->isRunning());
    EXPECT_EQ(stopped.command("quit"), "awake");
    EXPECT_EQ(closed.command("quit"), "awake");
    EXPECT_EQ(answering.command("stop"), "ok");
}

TEST(WatchdogOnTheBus, AHostBusyRightAfterReleasingItsWindowSurvives) {
    FakeHostProcess host;
    ASSERT_TRUE(host.start());
    ASSERT_EQ(host.command("start"), "ok");
    ASSERT_EQ(host.command("close"), "closed");
    // Busy through the first probe: the released window still answers "gone" at once.
    ASSERT_EQ(host.command("hang 6000"), "hanging");
    QTest::qWait(6500);
    EXPECT_TRUE(host.isRunning());
    EXPECT_EQ(host.command("quit"), "awake");
}

TEST(WatchdogOnTheBus, ASecondClientCanNeitherRedirectNorStopTheFirstClientsWatch) {
    FakeHostProcess first, second;
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(second.start());
    ASSERT_EQ(first.command("start"), "ok");
    const QByteArray firstWindow = QByteArray::number(first.token()) + ' ' + QByteArray::number(first.pid());
    ASSERT_EQ(second.command("start " + firstWindow), "ok");
    ASSERT_EQ(second.command("stop"), "ok");

    QElapsedTimer sinceStart;
    sinceStart.start();
    ASSERT_EQ(first.command("hang 30000"), "hanging");
    ASSERT_TRUE(first.waitForEnd(LatestKillMs + 2000));
    EXPECT_TRUE(first.wasKilled());
    EXPECT_LE(sinceStart.elapsed(), LatestKillMs);
    EXPECT_TRUE(second.isRunning());
}

TEST(WatchdogOnTheBus, ASecondClientCannotGetAnotherProcessEnded) {
    FakeHostProcess victim, attacker;
    ASSERT_TRUE(victim.start());
    ASSERT_TRUE(attacker.start());
    // The attacker names the victim's window and process; the victim watches nothing itself.
    const QByteArray victimWindow = QByteArray::number(victim.token()) + ' ' + QByteArray::number(victim.pid());
    ASSERT_EQ(attacker.command("start " + victimWindow), "ok");
    ASSERT_EQ(victim.command("hang 7000"), "hanging");

    QTest::qWait(8000); // past the victim's hang and past the time the watchdog would have ended it
    EXPECT_TRUE(victim.isRunning());
    EXPECT_TRUE(attacker.isRunning());
    EXPECT_EQ(victim.command("quit"), "awake");
}

} // namespace
