#include "platform/com/LibraryBus.h"

#include <atomic>

namespace {
// Kept here rather than asked of QtDBus: asking would start QtDBus's own thread in a process that
// never used the bus.
std::atomic<bool> g_opened{false};
} // namespace

QString LibraryBus::connectionName() {
    return QStringLiteral("vurloWizard");
}

QDBusConnection LibraryBus::connection() {
    g_opened = true;
    // connectToBus returns the existing connection when the name is already in use.
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName());
}

bool LibraryBus::isOpen() {
    return g_opened;
}

void LibraryBus::close() {
    if (g_opened.exchange(false))
        QDBusConnection::disconnectFromBus(connectionName());
}
