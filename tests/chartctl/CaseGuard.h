#pragma once
// A watchdog for one hostile case: a case that loops or grows without end cannot fail an assertion,
// so the guard stops the whole program with the case's name once it runs past its time or its
// resident memory grows past its bound. The bounds are generous (a loaded machine is many times
// slower; a sanitizer build, several times slower and heavier, stretches the time by
// VURLO_TEST_GUARD_SCALE); they catch what never ends, not what is slow.

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

class CaseGuard final {
public:
    /// Starts watching: `seconds` of wall time (stretched for the build) and `megabytes` of
    /// resident memory above the process' resident memory now.
    CaseGuard(QString name, int seconds, int megabytes);
    /// Stops watching.
    ~CaseGuard();

    CaseGuard(const CaseGuard&) = delete;
    CaseGuard& operator=(const CaseGuard&) = delete;

    /// The resident memory of this process, in megabytes.
    static double residentMegabytes();

private:
    void watch(int seconds, double limit);

    QString m_name;
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_done = false;
    std::thread m_thread;
};
