#pragma once
// The longest stretch between two turns of the window's event loop, as a watchdog that asks the
// window every few milliseconds would see it, less only the time load kept the work from running
// (StallClock): a stall spent waiting reads its length, one spent computing its CPU time, and a
// busy machine, which only delays the turns, lengthens neither. The wall-clock figure is the
// benchmarks'.

#include "StallClock.h"

#include <QObject>
#include <QTimer>

#include <algorithm>

class GapMeter {
public:
    /// Made on the window's thread, whose turns it counts.
    GapMeter() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }
    /// Counts a stretch that ends now (the end of the measured work): milliseconds held.
    qint64 longestMs() {
        tick();
        return m_longest;
    }

private:
    void tick() { m_longest = std::max(m_longest, m_clock.restart()); }
    StallClock m_clock;
    QTimer m_timer;
    qint64 m_longest = 0;
};
