#pragma once
// Window tokens: the 32-bit value that stands for a window across processes (what a window handle
// was). A token lives as long as its window. While asked to (startAnswering, for a hang watch), the
// library answers Ping(token) on its own bus connection: a live token is answered in the GUI
// thread, so a GUI thread that stops processing events stops answering; a token whose window is
// gone (or never was) is answered "false" at once, from a thread of its own, as a window handle
// that names no window fails at once. A token held for a hang watch (hold) stays live while pings
// are answered, after its window is gone too: the watch covers the application, between runs and
// in later runs whose windows have tokens of their own. Tokens themselves need neither the bus nor
// that thread: a run without a watch opens no connection and starts no ping thread.
//
//   GUI thread: attach()/window destroyed ──> token set (mutex) <── Ping (ping thread)
//   GUI thread: hold() ─────────────────────> held set  (mutex)          │ live or held token
//   GUI thread: answers the call  <────────── queued to qApp ────────────┘
//   GUI thread: startAnswering() makes the ping thread and publishes the object; stopAnswering()
//   (or the application's end) withdraws it, forgets the held tokens and ends the thread.

#include <QDBusContext>
#include <QObject>
#include <cstdint>

class WindowTokens : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    /// Object path of the ping object on the library's connection.
    static QString objectPath();

    /// Gives `window` a fresh non-zero token, dropped when the window is destroyed. Any thread;
    /// it touches no bus and starts no thread.
    static int32_t attach(QObject* window);
    /// True while the window that got `token` exists.
    static bool isLive(int32_t token);

    /// Starts answering pings: a thread of its own and the ping object on the library's
    /// connection, opened if need be. Call it in the GUI thread; nothing when already answering.
    /// False when there is no session bus or the object cannot be published (nothing runs then).
    static bool startAnswering();
    /// Stops answering: the object leaves the connection and its thread ends before this returns.
    /// Call it in the GUI thread; nothing when not answering.
    static void stopAnswering();
    /// Whether pings are being answered (the ping thread runs).
    static bool isAnswering();
    /// Keeps `token` answered as live, from the GUI thread, until answering stops, whether or not
    /// its window still exists. Call it in the GUI thread while answering; nothing otherwise.
    static void hold(int32_t token);

    /// The bus method: whether the token's window still exists, or a watch holds the token.
    bool Ping(uint token);

private:
    WindowTokens();
};
