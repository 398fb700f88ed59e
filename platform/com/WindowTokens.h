#pragma once
// Window tokens: the 32-bit value that stands for a window across processes (what a window handle
// was). A token lives as long as its window. The library answers Ping(token) on its own bus
// connection: a live token is answered in the GUI thread, so a GUI thread that stops processing
// events stops answering; a token whose window is gone (or never was) is answered "false" at once,
// from a thread of its own, so a busy host whose wizard window was released is not taken for hung.
//
//   GUI thread: attach()/window destroyed ──> token set (mutex) <── Ping (ping thread)
//                                                                     │ live token
//   GUI thread: answers the call  <────────── queued to qApp ─────────┘

#include <QDBusContext>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <cstdint>

class WindowTokens : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    /// Object path of the ping object on the library's connection.
    static QString objectPath();

    /// Gives `window` a fresh non-zero token, dropped when the window is destroyed. Call it in the
    /// GUI thread. Publishes the ping object on the library's connection the first time.
    static int32_t attach(QObject* window);
    /// True while the window that got `token` exists.
    static bool isLive(int32_t token);

    /// The bus method: whether the token's window still exists.
    bool Ping(uint token);

private:
    WindowTokens();
    static WindowTokens& instance();
    void drop(QObject* window);

    mutable QMutex m_mutex;
    QHash<int32_t, QObject*> m_windows; // guarded by m_mutex
    bool m_published = false;           // GUI thread only
};
