/*
 * Sends SIGKILL through an owned process descriptor, which the destructor closes.
 */
#include "watchdog/PidfdKiller.h"

#include <QDBusConnectionInterface>
#include <csignal>
// glibc 2.36 declares these without C linkage.
extern "C" {
#include <sys/pidfd.h>
}
#include <unistd.h>

PidfdKiller::PidfdKiller(int pidfd, QDBusConnection bus, QString client)
    : m_pidfd(pidfd), m_bus(std::move(bus)), m_client(std::move(client)) {}

PidfdKiller::~PidfdKiller() {
    if (m_pidfd >= 0)
        ::close(m_pidfd);
}

void PidfdKiller::kill() {
    // A failed bus query yields false here, so without a confirmed registration nothing is killed.
    if (m_pidfd < 0 || !m_bus.interface()->isServiceRegistered(m_client).value())
        return;
    pidfd_send_signal(m_pidfd, SIGKILL, nullptr, 0);
}
