#include "platform/com/LibraryBus.h"

QString LibraryBus::connectionName() {
    return QStringLiteral("vurloWizard");
}

QDBusConnection LibraryBus::connection() {
    // connectToBus returns the existing connection when the name is already in use.
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName());
}
