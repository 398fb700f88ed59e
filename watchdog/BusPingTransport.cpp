#include "watchdog/BusPingTransport.h"

#include "platform/com/WindowTokens.h"
#include "vurloWindowInterface.h"

#include <QDBusPendingCallWatcher>

BusPingTransport::BusPingTransport(QDBusConnection bus, QString client) : m_bus(std::move(bus)), m_client(std::move(client)) {}

void BusPingTransport::ping(uint32_t token, int timeoutMs, std::function<void(PingResult)> done) {
    VurloWizardWindowInterface window(m_client, WindowTokens::objectPath(), m_bus);
    window.setTimeout(timeoutMs);
    // The watcher belongs to this transport: when the watch goes, an answer still on its way goes too.
    auto* watcher = new QDBusPendingCallWatcher(window.Ping(token), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [done = std::move(done)](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<bool> reply = *finished;
        if (reply.isError()) {
            // Only silence counts as a hang; any other failure means the window or client is gone.
            const QDBusError::ErrorType type = reply.error().type();
            done(type == QDBusError::NoReply || type == QDBusError::Timeout ? PingResult::NoAnswer : PingResult::Gone);
            return;
        }
        done(reply.value() ? PingResult::Answered : PingResult::Gone);
    });
}
