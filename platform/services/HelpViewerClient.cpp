#include "platform/services/HelpViewerClient.h"

#include "platform/services/MessageService.h"
#include "platform/vb/Error.h"
#include "platform/vb/StepLog.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>

void HelpViewerClient::showHelp(const QString& path) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Nothing at all would leave the user pressing the button again: say so, and log why.
        vb::StepLog::write(0, vb::ErrorNumber::CannotCreateObject,
                           QStringLiteral("The help viewer cannot be reached: there is no session bus (%1)")
                               .arg(bus.lastError().message()),
                           u"showHelp", u"HelpViewerClient");
        MessageService::msgBox(QStringLiteral("Help cannot be shown: the help viewer is reached over the session "
                                              "bus, and this session has none."),
                               MessageService::Buttons::OK, MessageService::Icon::Exclamation);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromUtf16(kService), QString::fromUtf16(kPath),
                                                       QString::fromUtf16(kInterface), QString::fromUtf16(kShowHelp));
    call << path;
    // The pending reply is dropped on purpose: errors are of no interest and nothing may wait.
    bus.asyncCall(call);
}
