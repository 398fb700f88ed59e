#pragma once
// Drives a modal window from inside its own event loop. Queue the driver, then open the window:
//
//     ModalRunner runner;
//     runner.whenModal([](QWidget* dialog) { ... click something that closes it ... });
//     form.showModal();
//
// The driver runs once a modal widget is up, never inside a command's pump (as a user's input waits). A guard timer fails the test and
// closes every top-level window, so a window that never closes cannot hang the suite. The guard ends
// a hang, not a slow run: its default (TestTimes::kGuardMs, stretched by VURLO_TEST_GUARD_SCALE) is
// sized for a loaded machine.

#include "TestTimes.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class ModalRunner final {
public:
    explicit ModalRunner(int guardMs = TestTimes::kGuardMs);
    ~ModalRunner();
    ModalRunner(const ModalRunner&) = delete;
    ModalRunner& operator=(const ModalRunner&) = delete;

    /// Runs `driver` with the active modal widget as soon as one is shown.
    void whenModal(std::function<void(QWidget*)> driver);
    /// Whether the driver ran.
    bool driverRan() const { return m_ran; }
    /// Whether the guard had to close the windows.
    bool timedOut() const { return m_timedOut; }

private:
    void poll();
    void guard();

    std::function<void(QWidget*)> m_driver;
    QTimer m_poll;
    QTimer m_guard;
    bool m_ran = false;
    bool m_timedOut = false;
};
