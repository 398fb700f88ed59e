#pragma once
// The server side of an out-of-process class: publishes one object under its ProgID on the session
// bus and ends the program when it has been idle for a while or when the bus goes away. The bus
// starts the program again on the next call.

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

class ComServer : public QObject {
    Q_OBJECT
public:
    /// `object` carries the generated adaptor; `isIdle` says whether the program holds nothing a
    /// client still relies on (no watch, no window).
    ComServer(QDBusConnection bus, QString progId, QObject* object, std::function<bool()> isIdle, QObject* parent = nullptr);

    /// Publishes the object at "/" + class part and takes the ProgID as bus name. False, with the
    /// reason, when the bus is absent or another program holds the name.
    bool start(QString* error);

    /// How long the program stays without anything to do before it ends (30 s by default).
    void setIdleLimit(int ms) { m_idleLimitMs = ms; }

private:
    void poll();

    QDBusConnection m_bus;
    QString m_progId;
    QObject* m_object;
    std::function<bool()> m_isIdle;
    QTimer m_poll;
    QElapsedTimer m_idleSince;
    int m_idleLimitMs = 30000;
};
