#include "platform/com/ComServer.h"

#include "platform/com/ComObject.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>

ComServer::ComServer(QDBusConnection bus, QString progId, QObject* object, std::function<bool()> isIdle, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_progId(std::move(progId)), m_object(object), m_isIdle(std::move(isIdle)) {
    m_poll.setInterval(1000);
    connect(&m_poll, &QTimer::timeout, this, &ComServer::poll);
}

bool ComServer::start(QString* error) {
    if (!m_bus.isConnected()) {
        *error = QStringLiteral("no session bus: %1").arg(m_bus.lastError().message());
        return false;
    }
    if (!m_bus.registerObject(ComObject::objectPathFor(m_progId), m_object, QDBusConnection::ExportAdaptors)) {
        *error = QStringLiteral("cannot publish %1").arg(ComObject::objectPathFor(m_progId));
        return false;
    }
    // Register the name only once the object can answer, so no activating call is lost.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_bus.interface()->registerService(m_progId, QDBusConnectionInterface::DontQueueService,
                                           QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        *error = QStringLiteral("the bus name %1 is taken").arg(m_progId);
        return false;
    }
    m_idleSince.start();
    m_poll.start();
    return true;
}

void ComServer::poll() {
    if (!m_bus.isConnected()) {
        QCoreApplication::exit(0);
        return;
    }
    if (!m_isIdle()) {
        m_idleSince.restart();
        return;
    }
    if (m_idleSince.elapsed() < m_idleLimitMs)
        return;
    // Give up the name first: a call that comes after this starts a fresh program, and one already
    // queued for us still runs before we look again.
    m_poll.stop();
    m_bus.interface()->unregisterService(m_progId);
    QTimer::singleShot(200, this, [this] {
        if (m_isIdle()) {
            QCoreApplication::exit(0);
            return;
        }
        // A client came in meanwhile: keep serving it, under the name again if it is still free.
        m_bus.interface()->registerService(m_progId, QDBusConnectionInterface::DontQueueService,
                                           QDBusConnectionInterface::DontAllowReplacement);
        m_idleSince.restart();
        m_poll.start();
    });
}
