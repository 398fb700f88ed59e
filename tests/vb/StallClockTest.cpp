// The suite's stall measure against threads kept from running: it takes off the delay of a worker
// the window's thread waits for, and no other thread's, however long that one waited for a CPU.

#include "platform/vb/EventPump.h"
#include "support/StallClock.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace vb;

namespace {

/// A CPU the calling thread may run on.
int someCpu() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return 0;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed))
            return cpu;
    }
    return 0;
}

/// Keeps the calling thread on `cpu`, where the threads kept there take turns.
void pinTo(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

qint64 threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

/// Threads of the process the window's thread does not wait for, computing on one CPU while it
/// lives: each keeps the others (and whatever else runs there) waiting on the run queue.
class Spinners {
public:
    Spinners(int cpu, int count) {
        for (int i = 0; i < count; ++i) {
            m_threads.emplace_back([this, cpu] {
                pinTo(cpu);
                while (!m_stop.load(std::memory_order_relaxed)) {
                }
            });
        }
    }
    ~Spinners() {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }

private:
    std::atomic<bool> m_stop = false;
    std::vector<std::thread> m_threads;
};

/// runAside with no pump while the work runs: the window's thread waits for it in one sleep.
struct OnePumpAside {
    OnePumpAside() {
        EventPump::reset();
        EventPump::setHandler([] {});
        EventPump::setSliceMs(600000);
    }
    ~OnePumpAside() { EventPump::reset(); }
};

} // namespace

// The worker waited for shares its CPU with a thread that computes beside it: the time it waited
// for the CPU is taken off, and the wait reads about the worker's own computing.
TEST(StallClock, TheDelayOfTheWorkerWaitedForIsTakenOff) {
    const OnePumpAside pumps;
    const int cpu = someCpu();
    const Spinners beside(cpu, 1);
    StallClock held;
    if (!held.exact())
        GTEST_SKIP() << "no per-thread scheduler statistics";
    const auto start = std::chrono::steady_clock::now();
    EventPump::runAside([cpu] {
        pinTo(cpu);
        const qint64 from = threadCpuMs();
        while (threadCpuMs() - from < 300) {
        }
    });
    const qint64 heldMs = held.elapsedMs();
    const qint64 wallMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // The worker had half the CPU at most: the wall clock read twice its computing or more.
    EXPECT_GE(wallMs, 550);
    EXPECT_GE(heldMs, 250);
    EXPECT_LT(heldMs, 450);
}

// The worker waited for is blocked on a lock the window's thread holds, and needs no CPU meanwhile;
// two threads the window does not wait for keep each other waiting for theirs. Their delay is no
// part of the wait, which reads whole.
TEST(StallClock, TheDelayOfAThreadNotWaitedForIsNotTakenOff) {
    const OnePumpAside pumps;
    const Spinners unrelated(someCpu(), 2);
    std::timed_mutex lock;
    const std::lock_guard held(lock);
    StallClock clock;
    if (!clock.exact())
        GTEST_SKIP() << "no per-thread scheduler statistics";
    bool gotLock = true;
    EventPump::runAside([&lock, &gotLock] {
        gotLock = lock.try_lock_for(std::chrono::milliseconds(300));
        if (gotLock)
            lock.unlock();
    });
    const qint64 heldMs = clock.elapsedMs();
    EXPECT_FALSE(gotLock);
    EXPECT_GE(heldMs, 280);
}
