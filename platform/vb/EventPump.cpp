#include "platform/vb/EventPump.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace vb {

namespace {

// Long loops ask once per item whether a slice has passed. Slices are tens of milliseconds, so the
// coarse monotonic clock (a few milliseconds of resolution, a fraction of the precise clock's
// cost) is exact enough.
qint64 nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

struct PumpState {
    EventPump::Handler handler;
    int sliceMs = 40;
    long long count = 0;
    qint64 lastPumpMs = -1; // none yet
    int inputHolds = 0;
};
PumpState& state() {
    static PumpState s;
    return s;
}
} // namespace

void EventPump::doEventsNow() {
    PumpState& s = state();
    ++s.count;
    s.lastPumpMs = nowMs();
    if (s.handler)
        s.handler();
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents(s.inputHolds > 0 ? QEventLoop::ExcludeUserInputEvents
                                                         : QEventLoop::AllEvents);
}

void EventPump::doEvents() {
    PumpState& s = state();
    if (s.lastPumpMs >= 0 && nowMs() - s.lastPumpMs < s.sliceMs)
        return;
    doEventsNow();
}

void EventPump::setHandler(Handler handler) {
    state().handler = std::move(handler);
}

void EventPump::setSliceMs(int ms) {
    state().sliceMs = ms < 0 ? 0 : ms;
}

long long EventPump::pumpCount() {
    return state().count;
}

void EventPump::runAside(const std::function<void()>& work) {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::exception_ptr error;
    std::thread worker;
    try {
        worker = std::thread([&] {
            try {
                work();
            } catch (...) {
                error = std::current_exception();
            }
            const std::lock_guard lock(mutex);
            done = true;
            ended.notify_one();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the work runs here, without pumps, rather than not at all.
        work();
        return;
    }
    // Waits a slice at most between pumps, and not at all once the work has ended.
    for (;;) {
        {
            std::unique_lock lock(mutex);
            if (ended.wait_for(lock, std::chrono::milliseconds(std::max(state().sliceMs, 1)), [&] { return done; }))
                break;
        }
        doEvents();
    }
    worker.join();
    if (error)
        std::rethrow_exception(error);
}

EventPump::HoldInput::HoldInput() {
    ++state().inputHolds;
}

EventPump::HoldInput::~HoldInput() {
    --state().inputHolds;
}

bool EventPump::inputHeld() {
    return state().inputHolds > 0;
}

void EventPump::reset() {
    PumpState& s = state();
    s.handler = nullptr;
    s.sliceMs = 40;
    s.count = 0;
    s.lastPumpMs = -1;
}

} // namespace vb
