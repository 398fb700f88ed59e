// The watch rules on a virtual clock: when probes go out, what an answer, silence or a vanished
// window does, and what a second StartChecking or a StopChecking may change.

#include "watchdog/frmCheck.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class VirtualClock;

// Takes the place of a real timer: start() only notes the due time on the shared clock, and the
// clock's advance() decides when it expires. A restart replaces the earlier due time.
class VirtualTimer : public ProbeTimer {
public:
    explicit VirtualTimer(VirtualClock& clock) : m_clock(clock) {}
    void start(int ms) override;
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    long long due() const { return m_due; }
    void expire() {
        // Cleared before fire(), because the callback may start the timer again and that new start
        // must stay active.
        m_active = false;
        fire();
    }

private:
    VirtualClock& m_clock;
    bool m_active = false;
    long long m_due = 0;
};

class VirtualClock {
public:
    long long now = 0;
    VirtualTimer* timer = nullptr;
    /// Runs time forward, firing the timer whenever it falls due.
    void advance(long long ms) {
        const long long end = now + ms;
        // A loop, since a fired timer may be started again within the same span. Setting now to
        // the due time first makes that restart count from there: fired at 3000 and restarted with
        // 3000, it falls due at 6000, even inside one advance(10000).
        while (timer && timer->isActive() && timer->due() <= end) {
            now = timer->due();
            timer->expire();
        }
        now = end;
    }
};

void VirtualTimer::start(int ms) {
    m_active = true;
    m_due = m_clock.now + ms;
}

// One recorded probe. The test plays the window by calling done itself, at the virtual time and
// with the result it needs.
struct Ping {
    uint32_t token;
    int timeoutMs;
    long long sentAt;
    std::function<void(PingResult)> done;
};

class ScriptedTransport : public PingTransport {
public:
    ScriptedTransport(VirtualClock& clock, std::vector<Ping>& pings) : m_clock(clock), m_pings(pings) {}
    void ping(uint32_t token, int timeoutMs, std::function<void(PingResult)> done) override {
        m_pings.push_back({token, timeoutMs, m_clock.now, std::move(done)});
    }

private:
    VirtualClock& m_clock;
    std::vector<Ping>& m_pings;
};

class CountingKiller : public ProcessKiller {
public:
    explicit CountingKiller(int& kills) : m_kills(kills) {}
    void kill() override { ++m_kills; }

private:
    int& m_kills;
};

class WatchRules : public ::testing::Test {
protected:
    WatchRules() {
        auto timer = std::make_unique<VirtualTimer>(clock);
        // Taken before the move below, which leaves the local pointer null. The clock does not own
        // the timer.
        clock.timer = timer.get();
        watch = std::make_unique<frmCheck>(std::move(timer), std::make_unique<ScriptedTransport>(clock, pings),
                                           std::make_unique<CountingKiller>(kills));
    }
    void answerLast(PingResult result) { pings.back().done(result); }

    // clock, pings and kills must stay declared above watch: members are destroyed in reverse
    // order, so the fakes handed to watch, which hold references to them, go first.
    VirtualClock clock;
    std::vector<Ping> pings;
    int kills = 0;
    std::unique_ptr<frmCheck> watch;
};

using State = frmCheck::State;

TEST_F(WatchRules, FirstProbeComes3000msAfterStartAndEachNextOne3000msAfterTheAnswer) {
    watch->StartChecking(11, 12, 777, 14);
    EXPECT_EQ(watch->state(), State::Watching);
    clock.advance(2999);
    EXPECT_TRUE(pings.empty());
    clock.advance(1);
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].token, 777u);
    EXPECT_EQ(pings[0].timeoutMs, 1500);
    EXPECT_EQ(watch->state(), State::Probing);

    // Waiting for the answer, the timer stays off however long it takes.
    clock.advance(700);
    EXPECT_EQ(pings.size(), 1u);
    answerLast(PingResult::Answered);
    EXPECT_EQ(watch->state(), State::Watching);
    clock.advance(2999);
    EXPECT_EQ(pings.size(), 1u);
    clock.advance(1);
    ASSERT_EQ(pings.size(), 2u);
    // The next period runs from the answer at 3700, not from the probe at 3000, so the second
    // probe leaves at 6700.
    EXPECT_EQ(pings[1].sentAt, 3000 + 700 + 3000);
    EXPECT_EQ(kills, 0);
}

TEST_F(WatchRules, SilenceKillsOnceAndProbingNeverResumesUntilStopAndStart) {
    watch->StartChecking(0, 0, 5, 0);
    clock.advance(3000);
    answerLast(PingResult::NoAnswer);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(watch->state(), State::Stopped);

    clock.advance(60000);
    watch->StartChecking(0, 0, 6, 0); // replaces the values, resumes nothing
    clock.advance(60000);
    // Still the one probe after 120000 ms of virtual time: a StartChecking alone does not lead out
    // of Stopped, it takes a StopChecking before it.
    EXPECT_EQ(pings.size(), 1u);
    EXPECT_EQ(watch->ChartWizard_HWND(), 6);
    EXPECT_EQ(watch->state(), State::Stopped);
    EXPECT_EQ(kills, 1);

    watch->StopChecking();
    watch->StartChecking(0, 0, 7, 0);
    clock.advance(3000);
    ASSERT_EQ(pings.size(), 2u);
    EXPECT_EQ(pings[1].token, 7u);
}

TEST_F(WatchRules, AWindowThatIsGoneStopsTheWatchWithoutAKill) {
    watch->StartChecking(0, 0, 5, 0);
    clock.advance(3000);
    answerLast(PingResult::Gone);
    EXPECT_EQ(watch->state(), State::Stopped);
    clock.advance(60000);
    EXPECT_EQ(pings.size(), 1u);
    EXPECT_EQ(kills, 0);
}

TEST_F(WatchRules, ASecondStartReplacesTheValuesButStartsNoSecondTimer) {
    watch->StartChecking(1, 2, 100, 4);
    clock.advance(1000);
    watch->StartChecking(9, 9, 200, 9); // while watching
    clock.advance(2000);
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].token, 200u);
    EXPECT_EQ(pings[0].sentAt, 3000); // the first timer, not one restarted at 1000

    watch->StartChecking(1, 1, 300, 1); // while probing
    clock.advance(10000);
    // The 10000 ms go by with the probe unanswered, so no timer runs. Token 300 is first used by
    // the probe after the answer.
    EXPECT_EQ(pings.size(), 1u);
    answerLast(PingResult::Answered);
    clock.advance(3000);
    ASSERT_EQ(pings.size(), 2u);
    EXPECT_EQ(pings[1].token, 300u);
}

TEST_F(WatchRules, StopWhileProbingIgnoresTheLateOutcome) {
    watch->StartChecking(0, 0, 5, 0);
    clock.advance(3000);
    watch->StopChecking();
    // The recorded callback outlives the stop and can still be called, so the watch has to
    // recognise its outcome as stale.
    answerLast(PingResult::NoAnswer);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(watch->state(), State::Idle);

    // A late answer of a probe from before a stop and a fresh start does not re-arm a second timer.
    watch->StartChecking(0, 0, 5, 0);
    clock.advance(3000);
    ASSERT_EQ(pings.size(), 2u);
    // pings[0] belongs to the stopped watch and pings[1] to the current one. Were the old answer
    // accepted, the state would turn to Watching while the second probe is still open.
    pings[0].done(PingResult::Answered);
    EXPECT_EQ(watch->state(), State::Probing);
    answerLast(PingResult::Answered);
    clock.advance(3000);
    EXPECT_EQ(pings.size(), 3u);
}

TEST_F(WatchRules, StopWithoutStartLeavesNothingRunning) {
    watch->StopChecking();
    EXPECT_EQ(watch->state(), State::Idle);
    clock.advance(60000);
    EXPECT_TRUE(pings.empty());
    EXPECT_EQ(kills, 0);
}

} // namespace
