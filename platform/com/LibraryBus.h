#pragma once
// The wizard library's own session-bus connection. It is separate from any connection of the host,
// so the watchdog, which pings whoever called it, reaches the library's GUI thread and nothing else.

#include <QDBusConnection>
#include <QString>

class LibraryBus {
public:
    /// The connection, opened on first use; not connected when there is no session bus.
    static QDBusConnection connection();
    /// The name under which the connection is kept by QtDBus.
    static QString connectionName();
};
