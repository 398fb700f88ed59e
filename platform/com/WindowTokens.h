#pragma once
// Window tokens: the 32-bit value that stands for a window across processes (what a window handle
// was). A token lives as long as its window. The library answers Ping(token) on its own bus
// connection in the GUI thread, so a GUI thread that stops processing events stops answering.

#include <QHash>
#include <QObject>
#include <cstdint>

class WindowTokens : public QObject {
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
    bool Ping(uint token) const;

private:
    explicit WindowTokens(QObject* parent);
    static WindowTokens& instance();
    void drop(QObject* window);

    QHash<int32_t, QObject*> m_windows;
    bool m_published = false;
};
