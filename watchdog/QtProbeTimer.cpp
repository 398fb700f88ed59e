/*
 * Forwards the timeout of a single-shot QTimer to the ProbeTimer callback.
 */
#include "watchdog/QtProbeTimer.h"

QtProbeTimer::QtProbeTimer() {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { fire(); });
}
