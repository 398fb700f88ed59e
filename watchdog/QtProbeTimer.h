#pragma once
// The probe timer on the event loop. Precise, so the 3000 ms never come early.

#include "watchdog/ProbeTimer.h"

#include <QTimer>

class QtProbeTimer : public ProbeTimer {
public:
    QtProbeTimer();
    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};
