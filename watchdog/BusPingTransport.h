#pragma once
// Pings a window token at the client's own connection (its unique bus name), never elsewhere.

#include "watchdog/PingTransport.h"

#include <QDBusConnection>
#include <QObject>

class BusPingTransport : public QObject, public PingTransport {
    Q_OBJECT
public:
    BusPingTransport(QDBusConnection bus, QString client);
    void ping(uint32_t token, int timeoutMs, std::function<void(PingResult)> done) override;

private:
    QDBusConnection m_bus;
    QString m_client;
};
