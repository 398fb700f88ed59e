#pragma once
// One client's watch: every 3000 ms it pings the client's window and gives it 1500 ms to answer.
// No answer ends the client's process and stops the watch for good; a window that is gone stops it
// without ending anything. Only StopChecking returns a watch to Idle.

#include "watchdog/PingTransport.h"
#include "watchdog/ProbeTimer.h"
#include "watchdog/ProcessKiller.h"

#include <cstdint>
#include <memory>

class frmCheck {
public:
    enum class State { Idle, Watching, Probing, Stopped };

    static constexpr int TimerIntervalMs = 3000;
    static constexpr int AnswerTimeoutMs = 1500;

    frmCheck(std::unique_ptr<ProbeTimer> timer, std::unique_ptr<PingTransport> transport, std::unique_ptr<ProcessKiller> killer);
    frmCheck(const frmCheck&) = delete;
    frmCheck& operator=(const frmCheck&) = delete;

    /// Keeps the four values; from Idle it arms the timer, in any other state it changes nothing else.
    void StartChecking(int32_t TID, int32_t Wizard_ThreadID, int32_t ChartWizard_HWND, int32_t ChartWizard_Form_ThreadID);
    /// Back to Idle from any state; an answer still on its way is ignored.
    void StopChecking();

    State state() const { return m_state; }
    int32_t ChartWizard_HWND() const { return m_hwnd; }

private:
    void Timer1_Timer();
    void probeFinished(uint64_t probe, PingResult result);
    void KillWindowProcess();

    std::unique_ptr<ProbeTimer> m_timer;
    std::unique_ptr<PingTransport> m_transport;
    std::unique_ptr<ProcessKiller> m_killer;
    State m_state = State::Idle;
    uint64_t m_probe = 0; ///< numbers the probes, so a late answer of an old one is recognised

    // Only the window token is used; the other three values are kept as the client gave them.
    int32_t m_tid = 0;
    int32_t m_wizardThreadId = 0;
    int32_t m_hwnd = 0;
    int32_t m_formThreadId = 0;
};
