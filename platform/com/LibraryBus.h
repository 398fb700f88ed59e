#pragma once
// The wizard library's own session-bus connection. It is separate from any connection of the host,
// so the watchdog, which pings whoever called it, reaches the library's GUI thread and nothing else.
// It is opened by the first call that needs the bus (a hang watch, a call by ProgID), never by a
// plain run, and closed again when the library is released.

#include <QDBusConnection>
#include <QString>

class LibraryBus {
public:
    /// The connection, opened on first use; not connected when there is no session bus.
    static QDBusConnection connection();
    /// The name under which the connection is kept by QtDBus.
    static QString connectionName();
    /// Whether the connection is open now; opens nothing.
    static bool isOpen();
    /// Closes the connection; the next use opens a new one. Nothing when it is not open.
    static void close();
};
