#pragma once
// The bus class crashCheck.vurloCrashCheck: each client gets its own watch, and a watch can only
// ever end the process of the client that started it. Which process that is comes from the bus.

#include "watchdog/frmCheck.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QObject>
#include <map>
#include <memory>

class vurloCrashCheck : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    explicit vurloCrashCheck(QDBusConnection bus, QObject* parent = nullptr);
    ~vurloCrashCheck() override;

    /// True when no client has a watch.
    bool isIdle() const { return m_watches.empty(); }

public slots:
    void StartChecking(int TID, int Wizard_ThreadID, int ChartWizard_HWND, int ChartWizard_Form_ThreadID);
    void StopChecking();

private:
    std::unique_ptr<frmCheck> openWatch(const QString& client, QString* error);
    void clientLeft(const QString& client);

    QDBusConnection m_bus;
    QDBusServiceWatcher m_clients;
    std::map<QString, std::unique_ptr<frmCheck>> m_watches;
};
