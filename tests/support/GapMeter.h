#pragma once
// The longest stretch of work between two turns of the window's event loop, as a watchdog that
// asks the window every few milliseconds would see it. The stretch is measured in the process'
// CPU time (every thread's: a window's thread that waits on a worker's long work counts that
// work), not on the wall clock, so that a loaded machine, which only delays the turns, does not
// lengthen it; the wall-clock figure is the benchmarks'.

#include "TestTimes.h"

#include <QObject>
#include <QTimer>

#include <algorithm>

class GapMeter {
public:
    GapMeter() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_last = TestTimes::processCpuMs();
        m_timer.start();
    }
    /// Counts a stretch that ends now (the end of the measured work): CPU milliseconds.
    qint64 longestCpuMs() {
        tick();
        return m_longest;
    }

private:
    void tick() {
        const qint64 now = TestTimes::processCpuMs();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }
    QTimer m_timer;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};
