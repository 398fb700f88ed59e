/*
 * The constructor starts a thread that polls the clock and resident memory about every 20 ms,
 * until the destructor raises m_done and joins it or a passed bound ends the process with code 3.
 */
#include "CaseGuard.h"

#include "support/TestTimes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

CaseGuard::CaseGuard(QString name, int seconds, int megabytes) : m_name(std::move(name)) {
    const double limit = residentMegabytes() + megabytes;
    m_thread = std::thread([this, seconds = TestTimes::scaled(seconds), limit] { watch(seconds, limit); });
}

CaseGuard::~CaseGuard() {
    {
        // Held so that the flag cannot change between the watcher's check of it and its wait,
        // where the notify would be missed.
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_stop.notify_all();
    m_thread.join();
}

double CaseGuard::residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0;
    long long resident = 0;
    statm >> size >> resident;
    // The file counts pages: 25600 pages of 4096 bytes give 100 MB. An unreadable file gives 0.
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void CaseGuard::watch(int seconds, double limit) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::unique_lock lock(m_mutex);
    while (!m_done) {
        if (std::chrono::steady_clock::now() >= deadline) {
            std::fprintf(stderr, "\n%s: still running after %d s; stopped by its guard\n", qPrintable(m_name), seconds);
            std::fflush(stderr);
            // Ends the process without running destructors or exit handlers, which the stuck case
            // could block.
            std::_Exit(3);
        }
        if (const double resident = residentMegabytes(); resident > limit) {
            std::fprintf(stderr, "\n%s: resident memory %.0f MB passed its guard's %.0f MB\n", qPrintable(m_name),
                         resident, limit);
            std::fflush(stderr);
            std::_Exit(3);
        }
        m_stop.wait_for(lock, std::chrono::milliseconds(20));
    }
}
