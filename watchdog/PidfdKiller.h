#pragma once
// Ends the client's process through a pidfd taken when the watch began, so a recycled process id
// can never hit another process. Kills only while the client is still on the bus.

#include "watchdog/ProcessKiller.h"

#include <QDBusConnection>
#include <QString>

class PidfdKiller : public ProcessKiller {
public:
    /// Takes ownership of `pidfd`.
    PidfdKiller(int pidfd, QDBusConnection bus, QString client);
    ~PidfdKiller() override;
    PidfdKiller(const PidfdKiller&) = delete;
    PidfdKiller& operator=(const PidfdKiller&) = delete;
    void kill() override;

private:
    int m_pidfd;
    QDBusConnection m_bus;
    QString m_client;
};
