#include "platform/services/HelpViewerClient.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

void HelpViewerClient::showHelp(const QString& path) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromUtf16(kService), QString::fromUtf16(kPath),
                                                       QString::fromUtf16(kInterface), QString::fromUtf16(kShowHelp));
    call << path;
    // The pending reply is dropped on purpose: errors are of no interest and nothing may wait.
    bus.asyncCall(call);
}
