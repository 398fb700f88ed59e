/*
 * Runs one watch as a small state machine: a timer tick moves Watching to Probing and sends a
 * ping, and the result either re-arms the timer or ends in Stopped. The timer rests while the ping
 * is out, so the next interval counts from the answer.
 */
#include "watchdog/frmCheck.h"

frmCheck::frmCheck(std::unique_ptr<ProbeTimer> timer, std::unique_ptr<PingTransport> transport, std::unique_ptr<ProcessKiller> killer)
    : m_timer(std::move(timer)), m_transport(std::move(transport)), m_killer(std::move(killer)) {
    m_timer->setCallback([this] { Timer1_Timer(); });
}

void frmCheck::StartChecking(int32_t TID, int32_t Wizard_ThreadID, int32_t ChartWizard_HWND, int32_t ChartWizard_Form_ThreadID) {
    m_tid = TID;
    m_wizardThreadId = Wizard_ThreadID;
    m_hwnd = ChartWizard_HWND;
    m_formThreadId = ChartWizard_Form_ThreadID;
    // The values above are already stored, so a call during a watch changes the token of the next
    // ping.
    if (m_state != State::Idle)
        return;
    m_state = State::Watching;
    m_timer->start(TimerIntervalMs);
}

void frmCheck::StopChecking() {
    m_timer->stop();
    // With probe 4 still out, this makes the count 5 and the next probe 6, so the answer to 4 is
    // dropped even if the state is Probing again.
    ++m_probe;
    m_state = State::Idle;
}

void frmCheck::Timer1_Timer() {
    if (m_state != State::Watching)
        return;
    m_timer->stop();
    m_state = State::Probing;
    const uint64_t probe = ++m_probe;
    m_transport->ping(static_cast<uint32_t>(m_hwnd), AnswerTimeoutMs, [this, probe](PingResult result) { probeFinished(probe, result); });
}

void frmCheck::probeFinished(uint64_t probe, PingResult result) {
    if (probe != m_probe || m_state != State::Probing)
        return;
    switch (result) {
    case PingResult::Answered:
        m_state = State::Watching;
        m_timer->start(TimerIntervalMs);
        break;
    case PingResult::Gone:
        m_state = State::Stopped;
        break;
    case PingResult::NoAnswer:
        m_state = State::Stopped;
        KillWindowProcess();
        break;
    }
}

void frmCheck::KillWindowProcess() {
    m_killer->kill();
}
