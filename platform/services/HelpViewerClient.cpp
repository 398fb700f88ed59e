#include "platform/services/HelpViewerClient.h"

#include "platform/services/MessageService.h"
#include "platform/vb/Error.h"
#include "platform/vb/StepLog.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

// Nothing at all would leave the user pressing the button again: say so, and log why.
void cannotShow(const QString& why, const QString& told) {
    vb::StepLog::write(0, vb::ErrorNumber::CannotCreateObject, why, u"showHelp", u"HelpViewerClient");
    MessageService::msgBox(QStringLiteral("Help cannot be shown: ") + told, MessageService::Buttons::OK,
                           MessageService::Icon::Exclamation);
}

// The bus could not start the viewer (its program is missing, or it ended before it took its
// name, as it does without a display); any other error is the viewer's own answer.
bool viewerDidNotStart(const QDBusError& error) {
    return error.name().startsWith(u"org.freedesktop.DBus.Error.Spawn.");
}

} // namespace

void HelpViewerClient::showHelp(const QString& path) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        cannotShow(QStringLiteral("The help viewer cannot be reached: there is no session bus (%1)")
                       .arg(bus.lastError().message()),
                   QStringLiteral("the help viewer is reached over the session bus, and this session has none."));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromUtf16(kService), QString::fromUtf16(kPath),
                                                       QString::fromUtf16(kInterface), QString::fromUtf16(kShowHelp));
    call << path;
    // Nothing waits for the reply; it is looked at only for a viewer the bus could not start.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusError error = finished->error();
        if (finished->isError() && viewerDidNotStart(error))
            cannotShow(QStringLiteral("The help viewer cannot be started by the session bus: %1 (%2)")
                           .arg(error.message(), error.name()),
                       QStringLiteral("the help viewer could not be started."));
    });
}
