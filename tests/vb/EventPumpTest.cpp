#include "platform/vb/EventPump.h"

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

// Work run aside leaves the calling thread free to pump until it ends, and what it throws is
// thrown on the calling thread.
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
    // The work ends only once the caller has pumped a few times.
    EventPump::runAside([&] {
        worker = std::this_thread::get_id();
        while (pumps < 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    EXPECT_GE(pumps, 3);
    EXPECT_TRUE(pumpedOnCaller);
    EXPECT_NE(worker, caller);

    EXPECT_THROW(EventPump::runAside([] { throw std::runtime_error("no"); }), std::runtime_error);
}

TEST(VbEventPumpAside, InputIsHeldWhileAnyHolderLives) {
    const PumpReset reset;
    EXPECT_FALSE(EventPump::inputHeld());
    {
        const EventPump::HoldInput outer;
        {
            const EventPump::HoldInput inner;
            EXPECT_TRUE(EventPump::inputHeld());
        }
        EXPECT_TRUE(EventPump::inputHeld());
    }
    EXPECT_FALSE(EventPump::inputHeld());
}
