/*
 * Keeps one watch per bus connection, keyed by the caller's unique name. A first StartChecking
 * pins the calling process with a pidfd, builds a watch around it and begins observing the name;
 * later calls reuse that watch. An entry goes when its client calls StopChecking or leaves the
 * bus, and erasing it destroys the timer, the pending ping and the pidfd holder with it.
 */
#include "watchdog/vurloCrashCheck.h"

#include "watchdog/BusPingTransport.h"
#include "watchdog/PidfdKiller.h"
#include "watchdog/QtProbeTimer.h"

#include <QDBusConnectionInterface>
// glibc 2.36 declares these without C linkage.
extern "C" {
#include <sys/pidfd.h>
}
#include <unistd.h>

vurloCrashCheck::vurloCrashCheck(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(bus) {
    m_clients.setConnection(bus);
    m_clients.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(&m_clients, &QDBusServiceWatcher::serviceUnregistered, this, &vurloCrashCheck::clientLeft);
}

vurloCrashCheck::~vurloCrashCheck() = default;

void vurloCrashCheck::StartChecking(int TID, int Wizard_ThreadID, int ChartWizard_HWND, int ChartWizard_Form_ThreadID) {
    // message() describes the call being handled, so this slot has to be invoked over the bus.
    const QString client = message().service();
    auto it = m_watches.find(client);
    if (it == m_watches.end()) {
        QString error;
        std::unique_ptr<frmCheck> watch = openWatch(client, &error);
        if (!watch) {
            // Nothing has been stored at this point, so the client may simply call again.
            sendErrorReply(QDBusError::AccessDenied, error);
            return;
        }
        it = m_watches.emplace(client, std::move(watch)).first;
        m_clients.addWatchedService(client);
    }
    // A watch that ended in Stopped stays in the map and is not re-armed by this; the client has
    // to call StopChecking first, so that its next call opens a new one.
    it->second->StartChecking(TID, Wizard_ThreadID, ChartWizard_HWND, ChartWizard_Form_ThreadID);
}

void vurloCrashCheck::StopChecking() {
    const QString client = message().service();
    const auto it = m_watches.find(client);
    if (it == m_watches.end())
        return;
    it->second->StopChecking();
    m_watches.erase(it);
    m_clients.removeWatchedService(client);
}

std::unique_ptr<frmCheck> vurloCrashCheck::openWatch(const QString& client, QString* error) {
    // The process behind the calling connection, as the bus daemon knows it; pinned at once.
    const QDBusReply<uint> pid = m_bus.interface()->servicePid(client);
    if (!pid.isValid() || pid.value() == 0) {
        *error = QStringLiteral("the caller's process is unknown");
        return nullptr;
    }
    if (static_cast<pid_t>(pid.value()) == ::getpid()) {
        *error = QStringLiteral("the watchdog does not watch itself");
        return nullptr;
    }
    const int pidfd = pidfd_open(static_cast<pid_t>(pid.value()), 0);
    if (pidfd < 0) {
        *error = QStringLiteral("the caller's process cannot be pinned");
        return nullptr;
    }
    // Unique names are never reused: while the caller is still connected, the pid was still its own
    // when the pidfd was opened.
    if (!m_bus.interface()->isServiceRegistered(client).value()) {
        ::close(pidfd);
        *error = QStringLiteral("the caller left the bus");
        return nullptr;
    }
    // From here PidfdKiller owns the descriptor and closes it; the exit just above still had to do
    // so by hand.
    return std::make_unique<frmCheck>(std::make_unique<QtProbeTimer>(), std::make_unique<BusPingTransport>(m_bus, client),
                                      std::make_unique<PidfdKiller>(pidfd, m_bus, client));
}

// Without this, a client that leaves without calling StopChecking would keep isIdle() false.
void vurloCrashCheck::clientLeft(const QString& client) {
    m_watches.erase(client);
    m_clients.removeWatchedService(client);
}
