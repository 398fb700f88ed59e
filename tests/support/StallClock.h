#pragma once
// How long the window's thread was held, as a watchdog that asks it every few milliseconds sees
// it, less only the time the machine kept the work from running: the wall clock, less the growth
// of the thread's wait on the scheduler's run queue (Linux keeps it per thread, in
// /proc/<pid>/task/<tid>/schedstat). A stretch spent computing reads its CPU time, one spent
// waiting (a sleep, a lock, a join, a blocking call) its length, and load adds nothing.
//
// A wait on a worker that the machine keeps from running is lengthened by load too, by the
// worker's run-queue wait rather than the window thread's own. The threads the window's thread
// waits for are named (vb::EventPump::WaitedOn: runAside's worker and the stretches' while they
// live, the painting aside while the window joins it); no other thread's wait is taken off,
// however busy it is. A sampler thread looks
// every few milliseconds and, while the window's thread sleeps on a futex (a join, a lock, a
// condition: a wait on another thread of the process), adds up each such worker's run-queue wait.
// What is taken off is the delay of the longest line of workers, never more than the window's
// thread slept: workers alive together ran side by side (the most delayed one ends a join of
// them), a worker seen first after another ended came after it (their delays add up). A sleep, or
// a wait on what needs no CPU of these workers (a timer, a silent peer, a worker that is itself
// blocked, a thread of Qt's or the host's), grows no worker's run-queue wait, and reads whole. A
// worker born and ended between two samples is not seen: its delay, under a sample's length,
// counts against the window.
//
// Without per-thread scheduler statistics (a kernel built without them) the clock falls back to
// the process' CPU time, every thread's: load still adds nothing and a computing stall still
// reads its length, but a stall spent waiting reads short; it says so once on stderr.

#include "platform/vb/EventPump.h"

#include <QtGlobal>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class StallClock {
public:
    /// Measures the calling thread (the window's), from now.
    StallClock() : m_tid(::gettid()) {
        m_stats = ::open(taskFile(m_tid, "schedstat").c_str(), O_RDONLY | O_CLOEXEC);
        Stats own;
        // A kernel that keeps no statistics gives none, or zeros for a thread that has surely run.
        if (m_stats < 0 || !readStats(m_stats, own) || own.cpuNs <= 0) {
            if (m_stats >= 0)
                ::close(m_stats);
            m_stats = -1;
            static const bool told = [] {
                std::fputs("StallClock: no per-thread scheduler statistics; stalls are counted in the process' "
                           "CPU time, and a stall spent waiting reads short\n",
                           stderr);
                return true;
            }();
            Q_UNUSED(told);
        } else {
            // The workers there now owe the window nothing yet.
            std::map<int, qint64> waits;
            readWorkers(waits);
            for (const auto& [tid, wait] : waits)
                m_workers.emplace(tid, Worker{wait, 0, 0});
            m_sampler = std::thread([this] { sample(); });
        }
        m_start = read(true);
    }
    ~StallClock() {
        if (m_sampler.joinable()) {
            {
                const std::lock_guard lock(m_lock);
                m_stop = true;
            }
            m_stopped.notify_one();
            m_sampler.join();
        }
        if (m_stats >= 0)
            ::close(m_stats);
    }
    StallClock(const StallClock&) = delete;
    StallClock& operator=(const StallClock&) = delete;

    /// Whether the clock leaves out the time load kept the work from running (else: CPU time).
    bool exact() const { return m_stats >= 0; }

    /// The time held since the start, in milliseconds.
    qint64 elapsedMs() { return heldNs(m_start, read(false)) / 1000000; }

    /// The time held since the start, in milliseconds, and a new start now.
    qint64 restart() {
        const Reading now = read(true);
        const qint64 held = heldNs(m_start, now);
        m_start = now;
        return held / 1000000;
    }

private:
    struct Stats {
        qint64 cpuNs = 0;  ///< time on a CPU
        qint64 waitNs = 0; ///< time runnable, waiting on a run queue
    };
    struct Reading {
        bool exact = false;
        qint64 wallNs = 0;
        Stats own;
        qint64 workersDelayNs = 0; ///< the longest line's delay since the start
        qint64 processCpuNs = 0;   ///< the fallback's
    };
    /// A thread the window's thread waits for, while it lives.
    struct Worker {
        qint64 waitNs = 0; ///< its run-queue wait at the last sample
        qint64 lineNs = 0; ///< the delay of the line of workers before it, when it was first seen
        qint64 ownNs = 0;  ///< its own delay since, while the window's thread waited
    };
    /// Every few milliseconds: samples close enough that few workers live and end between two.
    static constexpr std::chrono::milliseconds kSampleEvery{2};

    static std::string taskFile(int tid, const char* name) {
        return "/proc/self/task/" + std::to_string(tid) + "/" + name;
    }

    static qint64 clockNs(clockid_t clock) {
        timespec now{};
        clock_gettime(clock, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

    static bool readStats(int fd, Stats& stats) {
        char text[96];
        const ssize_t size = ::pread(fd, text, sizeof text - 1, 0);
        if (size <= 0)
            return false;
        text[size] = 0;
        char* end = nullptr;
        stats.cpuNs = std::strtoll(text, &end, 10);
        if (end == text)
            return false;
        char* waitEnd = nullptr;
        stats.waitNs = std::strtoll(end, &waitEnd, 10);
        return waitEnd != end;
    }

    /// Now; with `anew`, the workers' delays count from here on.
    Reading read(bool anew) {
        Reading reading;
        reading.processCpuNs = clockNs(CLOCK_PROCESS_CPUTIME_ID);
        if (m_stats < 0)
            return reading;
        reading.exact = readStats(m_stats, reading.own);
        reading.wallNs = clockNs(CLOCK_MONOTONIC);
        const std::lock_guard lock(m_lock);
        reading.workersDelayNs = m_endedLineNs;
        for (auto& [tid, worker] : m_workers) {
            reading.workersDelayNs = std::max(reading.workersDelayNs, worker.lineNs + worker.ownNs);
            if (anew)
                worker.lineNs = worker.ownNs = 0;
        }
        if (anew)
            m_endedLineNs = 0;
        return reading;
    }

    static qint64 heldNs(const Reading& from, const Reading& to) {
        if (!from.exact || !to.exact)
            return to.processCpuNs - from.processCpuNs;
        const qint64 wall = to.wallNs - from.wallNs;
        const qint64 ownWait = to.own.waitNs - from.own.waitNs;
        const qint64 asleep = std::max<qint64>(0, wall - ownWait - (to.own.cpuNs - from.own.cpuNs));
        return std::max<qint64>(0, wall - ownWait - std::min(asleep, to.workersDelayNs));
    }

    /// Whether the window's thread sleeps on a futex now; true where the kernel does not say.
    bool waitsOnAThread(int syscallFile) const {
        char text[32];
        const ssize_t size = syscallFile < 0 ? -1 : ::pread(syscallFile, text, sizeof text - 1, 0);
        if (size <= 0)
            return true;
        text[size] = 0;
        const long number = std::strtol(text, nullptr, 10);
#ifdef SYS_futex_waitv
        if (number == SYS_futex_waitv)
            return true;
#endif
        return number == SYS_futex;
    }

    /// The sampler. A thread's wait is counted when it next runs, in lumps longer than a sample:
    /// each sample that ends with the window's thread waiting takes the lumps that came in it.
    void sample() {
        const int syscallFile = ::open(taskFile(m_tid, "syscall").c_str(), O_RDONLY | O_CLOEXEC);
        std::map<int, qint64> waits;
        std::unique_lock lock(m_lock);
        while (!m_stopped.wait_for(lock, kSampleEvery, [this] { return m_stop; })) {
            lock.unlock();
            const bool waiting = waitsOnAThread(syscallFile);
            readWorkers(waits);
            lock.lock();
            for (auto worker = m_workers.begin(); worker != m_workers.end();) {
                const auto now = waits.find(worker->first);
                if (now == waits.end()) {
                    // Ended: the workers seen from now on came after it.
                    m_endedLineNs = std::max(m_endedLineNs, worker->second.lineNs + worker->second.ownNs);
                    worker = m_workers.erase(worker);
                    continue;
                }
                if (waiting)
                    worker->second.ownNs += now->second - worker->second.waitNs;
                worker->second.waitNs = now->second;
                waits.erase(now);
                ++worker;
            }
            // Born since the last sample: all its wait.
            for (const auto& [tid, wait] : waits)
                m_workers.emplace(tid, Worker{wait, m_endedLineNs, waiting ? wait : 0});
        }
        lock.unlock();
        if (syscallFile >= 0)
            ::close(syscallFile);
    }

    /// The run-queue wait of every thread the window's thread waits for.
    void readWorkers(std::map<int, qint64>& waits) const {
        waits.clear();
        for (const int tid : vb::EventPump::waitedOnThreads()) {
            if (tid == m_tid)
                continue;
            const int fd = ::open(taskFile(tid, "schedstat").c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue; // ended meanwhile
            Stats worker;
            if (readStats(fd, worker))
                waits.emplace(tid, worker.waitNs);
            ::close(fd);
        }
    }

    const int m_tid;
    int m_stats = -1; ///< the window's thread's schedstat
    Reading m_start;
    std::mutex m_lock; ///< guards what follows, the sampler's
    std::map<int, Worker> m_workers;
    qint64 m_endedLineNs = 0; ///< the longest line of workers that ended since the start
    std::condition_variable m_stopped;
    bool m_stop = false;
    std::thread m_sampler;
};
