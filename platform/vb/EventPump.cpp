#include "platform/vb/EventPump.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QScopeGuard>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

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
    int busyDepth = 0;
    EventPump::Busy::Stop innermost = EventPump::Busy::Stop::No;
    int nextObserverId = 1;
    std::vector<std::pair<int, std::function<void(bool)>>> observers;
    std::vector<std::function<void()>> afterBusy;
    int pumpDepth = 0;
    bool pumpInBusy = false; // the innermost pump began inside a busy scope
    int stillDepth = 0;
};
PumpState& state() {
    static PumpState s;
    return s;
}
thread_local bool t_onWorker = false;
// Written by workers, read by the window's thread.
std::atomic<long long> g_workerFaults = 0;

struct WaitedOnThreads {
    std::mutex lock;
    std::vector<int> tids;
};
WaitedOnThreads& waitedOn() {
    // Never destroyed: a window, and the painting it joins, may go after the statics of the process.
    static auto* threads = new WaitedOnThreads;
    return *threads;
}
} // namespace

void EventPump::doEventsNow() {
    // Work that pumps as it goes may run aside: there the window's thread pumps meanwhile, and the
    // pump's state is that thread's alone.
    if (t_onWorker)
        return;
    PumpState& s = state();
    if (s.stillDepth > 0)
        return;
    ++s.count;
    s.lastPumpMs = nowMs();
    ++s.pumpDepth;
    const bool outerInBusy = std::exchange(s.pumpInBusy, s.busyDepth > 0);
    const auto pumped = qScopeGuard([&s, outerInBusy] {
        --s.pumpDepth;
        s.pumpInBusy = outerInBusy;
    });
    if (s.handler)
        s.handler();
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents(inputHeld() ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

bool EventPump::pumping() {
    return state().pumpDepth > 0;
}

bool EventPump::pumpingInBusy() {
    return state().pumpDepth > 0 && state().pumpInBusy;
}

void EventPump::doEvents() {
    if (t_onWorker)
        return;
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

bool EventPump::onWorker() {
    return t_onWorker;
}

void EventPump::checkNotOnWorker(const char* what) {
    if (!t_onWorker)
        return;
    ++g_workerFaults;
    Q_UNUSED(what);
    Q_ASSERT_X(false, what, "per-thread state of the window's thread reached from a worker");
}

long long EventPump::workerStateFaults() {
    return g_workerFaults;
}

EventPump::WaitedOn::WaitedOn() : WaitedOn(::gettid()) {}

EventPump::WaitedOn::WaitedOn(int tid) : m_tid(tid) {
    WaitedOnThreads& threads = waitedOn();
    const std::lock_guard lock(threads.lock);
    threads.tids.push_back(m_tid);
}

EventPump::WaitedOn::~WaitedOn() {
    WaitedOnThreads& threads = waitedOn();
    const std::lock_guard lock(threads.lock);
    // One naming ends: the same thread may be named twice over.
    threads.tids.erase(std::find(threads.tids.begin(), threads.tids.end(), m_tid));
}

std::vector<int> EventPump::waitedOnThreads() {
    WaitedOnThreads& threads = waitedOn();
    const std::lock_guard lock(threads.lock);
    return threads.tids;
}

void EventPump::runAside(const std::function<void()>& work) {
    if (state().stillDepth > 0) {
        work();
        return;
    }
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::exception_ptr error;
    std::thread worker;
    try {
        worker = std::thread([&] {
            const WaitedOn waited;
            t_onWorker = true;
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
    // The worker reads what lives in this frame: whatever way the pumping ends, the frame stays
    // until the worker has ended.
    std::exception_ptr pumpError;
    try {
        // Pumps first (as a slice allows) and then every half slice, and not at all once the work
        // has ended: however fast the work is, the events run here as they do around any other
        // pump, so what may happen while it runs does not depend on the machine's speed. What a
        // pump runs (a picture drawn, a drawing built) lands on the wait before it: half a slice
        // between pumps, counted from the last one's start, keeps the window turning about once a
        // slice even then.
        for (bool first = true;; first = false) {
            PumpState& s = state();
            const qint64 every = s.sliceMs / 2;
            if (first)
                doEvents();
            else if (s.lastPumpMs < 0 || nowMs() - s.lastPumpMs >= every)
                doEventsNow();
            const qint64 sinceLast = s.lastPumpMs >= 0 ? nowMs() - s.lastPumpMs : 0;
            const qint64 waitMs = std::clamp<qint64>(every - sinceLast, 1, std::max<qint64>(every, 1));
            std::unique_lock lock(mutex);
            if (ended.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return done; }))
                break;
        }
    } catch (...) {
        pumpError = std::current_exception();
    }
    worker.join();
    if (pumpError)
        std::rethrow_exception(pumpError);
    if (error)
        std::rethrow_exception(error);
}

namespace {
void tellObservers(bool busy) {
    // A copy: an observer may add or remove one.
    const auto observers = state().observers;
    for (const auto& [id, observer] : observers)
        observer(busy);
}

void runAfterBusy() {
    PumpState& s = state();
    if (s.afterBusy.empty() || !QCoreApplication::instance())
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            // Busy again by the time the loop turned (a command of its own): after that one.
            if (EventPump::busy())
                return;
            auto commands = std::exchange(state().afterBusy, {});
            for (auto& command : commands) {
                // Each waits for the one before it to end, however long that one pumps.
                if (EventPump::busy())
                    state().afterBusy.push_back(std::move(command));
                else
                    command();
            }
        },
        Qt::QueuedConnection);
}
} // namespace

EventPump::Busy::Busy(Stop stop) : m_outer(state().innermost) {
    PumpState& s = state();
    s.innermost = stop;
    if (++s.busyDepth == 1)
        tellObservers(true);
}

EventPump::Busy::~Busy() {
    PumpState& s = state();
    s.innermost = m_outer;
    if (--s.busyDepth == 0) {
        tellObservers(false);
        runAfterBusy();
    }
}

EventPump::Still::Still() {
    ++state().stillDepth;
}

EventPump::Still::~Still() {
    --state().stillDepth;
}

bool EventPump::busy() {
    return state().busyDepth > 0;
}

bool EventPump::stoppableBusy() {
    return state().busyDepth > 0 && state().innermost == Busy::Stop::ByUser;
}

bool EventPump::inputHeld() {
    return !stoppableBusy();
}

int EventPump::addBusyObserver(std::function<void(bool)> observer) {
    PumpState& s = state();
    const int id = s.nextObserverId++;
    s.observers.emplace_back(id, std::move(observer));
    return id;
}

void EventPump::removeBusyObserver(int id) {
    auto& observers = state().observers;
    std::erase_if(observers, [id](const auto& entry) { return entry.first == id; });
}

void EventPump::afterBusy(std::function<void()> command) {
    state().afterBusy.push_back(std::move(command));
    if (!busy())
        runAfterBusy();
}

void EventPump::reset() {
    PumpState& s = state();
    s.handler = nullptr;
    s.sliceMs = 40;
    s.count = 0;
    s.lastPumpMs = -1;
}

} // namespace vb
