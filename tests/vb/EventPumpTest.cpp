#include "platform/vb/EventPump.h"

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using namespace vb;

namespace {

/// The pump as a test leaves it: the default handler and slice, the count at zero.
struct PumpReset {
    PumpReset() { EventPump::reset(); }
    ~PumpReset() { EventPump::reset(); }
};

} // namespace

// Work run aside leaves the calling thread free to pump until it ends, pumps nothing itself, and
// what it throws is thrown on the calling thread.
TEST(VbEventPumpAside, WorkRunAsideIsPumpedOverAndItsErrorComesBack) {
    const PumpReset reset;
    EventPump::setSliceMs(0);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> pumps = 0;
    bool pumpedOnCaller = true;
    EventPump::setHandler([&] {
        ++pumps;
        pumpedOnCaller = pumpedOnCaller && std::this_thread::get_id() == caller;
    });
    std::thread::id worker;
    // The work ends only once the caller has pumped a few times. Work that pumps as it goes pumps
    // nothing there: the caller pumps meanwhile.
    EventPump::runAside([&] {
        worker = std::this_thread::get_id();
        EventPump::doEventsNow();
        EventPump::doEvents();
        while (pumps < 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    EXPECT_GE(pumps, 3);
    EXPECT_TRUE(pumpedOnCaller);
    EXPECT_NE(worker, caller);

    EXPECT_THROW(EventPump::runAside([] { throw std::runtime_error("no"); }), std::runtime_error);
}

// A pumped handler that throws while the work runs: the work's frame stays until the worker ends,
// and the handler's error comes back (before, the running thread was destroyed: std::terminate).
TEST(VbEventPumpAside, APumpThatThrowsWaitsForTheWorkBeforeItsErrorComesBack) {
    const PumpReset reset;
    EventPump::setSliceMs(0);
    std::atomic<bool> workEnded = false;
    EventPump::setHandler([] { throw std::runtime_error("handler"); });
    EXPECT_THROW(EventPump::runAside([&] {
                     std::this_thread::sleep_for(std::chrono::milliseconds(30));
                     workEnded = true;
                 }),
                 std::runtime_error);
    EXPECT_TRUE(workEnded);
    EXPECT_FALSE(EventPump::pumping());
}

// However short the work, the events run once before runAside waits for it, so what may happen
// while a work runs does not hang on the machine's speed; the handler runs as a pump.
TEST(VbEventPumpAside, TheEventsRunOnceHoweverShortTheWork) {
    const PumpReset reset;
    EventPump::setSliceMs(0);
    int pumps = 0;
    bool pumping = true;
    EventPump::setHandler([&] {
        ++pumps;
        pumping = pumping && EventPump::pumping();
    });
    EXPECT_FALSE(EventPump::pumping());
    for (int i = 0; i < 20; ++i)
        EventPump::runAside([] {});
    EXPECT_GE(pumps, 20);
    EXPECT_TRUE(pumping);
    EXPECT_FALSE(EventPump::pumping());
}

// While a Still scope lives no events run: a pump does nothing, and work asked to run aside runs
// on the calling thread.
TEST(VbEventPumpStill, NoEventsRunWhileStill) {
    const PumpReset reset;
    EventPump::setSliceMs(0);
    int pumps = 0;
    EventPump::setHandler([&] { ++pumps; });
    std::thread::id ranOn;
    {
        const EventPump::Still still;
        EventPump::doEventsNow();
        EventPump::runAside([&] { ranOn = std::this_thread::get_id(); });
    }
    EXPECT_EQ(pumps, 0);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EventPump::doEventsNow();
    EXPECT_EQ(pumps, 1);
}

// The worker is told apart from the caller, and per-thread state reached from it is counted.
TEST(VbEventPumpAside, PerThreadStateReachedFromTheWorkerIsAFault) {
    const PumpReset reset;
    EXPECT_FALSE(EventPump::onWorker());
    const long long before = EventPump::workerStateFaults();
    EventPump::checkNotOnWorker("caller");
    EXPECT_EQ(EventPump::workerStateFaults(), before);
    bool onWorker = false;
    EventPump::runAside([&] { onWorker = EventPump::onWorker(); });
    EXPECT_TRUE(onWorker);
#ifdef QT_NO_DEBUG
    EventPump::runAside([] { EventPump::checkNotOnWorker("worker"); });
    EXPECT_EQ(EventPump::workerStateFaults(), before + 1);
#endif
}

// Busy scopes nest; input is held in every pump but inside a command the user may stop, and the
// observers hear the run turn busy and idle once each.
TEST(VbEventPumpBusy, ScopesNestAndTheInnermostDecidesWhetherInputRuns) {
    const PumpReset reset;
    QList<bool> heard;
    const int observer = EventPump::addBusyObserver([&](bool busy) { heard.append(busy); });
    EXPECT_FALSE(EventPump::busy());
    EXPECT_TRUE(EventPump::inputHeld());
    {
        const EventPump::Busy paste(EventPump::Busy::Stop::ByUser);
        EXPECT_TRUE(EventPump::busy());
        EXPECT_TRUE(EventPump::stoppableBusy());
        EXPECT_FALSE(EventPump::inputHeld());
        {
            const EventPump::Busy fill;
            EXPECT_FALSE(EventPump::stoppableBusy());
            EXPECT_TRUE(EventPump::inputHeld());
        }
        EXPECT_TRUE(EventPump::stoppableBusy());
    }
    EXPECT_FALSE(EventPump::busy());
    EXPECT_EQ(heard, (QList<bool>{true, false}));
    EventPump::removeBusyObserver(observer);
    { const EventPump::Busy again; }
    EXPECT_EQ(heard.size(), 2);
}

// A command that arrives while the run is busy runs after the busy command, from the event loop,
// never inside it.
TEST(VbEventPumpBusy, ACommandAskedDuringABusyRunRunsAfterIt) {
    const PumpReset reset;
    QStringList order;
    {
        const EventPump::Busy busy;
        EventPump::afterBusy([&] { order << QStringLiteral("after"); });
        QCoreApplication::processEvents();
        order << QStringLiteral("busy ends");
    }
    EXPECT_EQ(order, QStringList{QStringLiteral("busy ends")});
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (QStringList{QStringLiteral("busy ends"), QStringLiteral("after")}));
}
