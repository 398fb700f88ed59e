#include "platform/com/WindowTokens.h"

#include "platform/com/LibraryBus.h"
#include "windowTokensAdaptor.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>

QString WindowTokens::objectPath() {
    return QStringLiteral("/vurloWizard/Window");
}

WindowTokens::WindowTokens(QObject* parent) : QObject(parent) {
    new WindowTokensAdaptor(this);
}

WindowTokens& WindowTokens::instance() {
    // Parented to the application so that it lives, and receives bus calls, in the GUI thread.
    static WindowTokens* tokens = new WindowTokens(QCoreApplication::instance());
    return *tokens;
}

int32_t WindowTokens::attach(QObject* window) {
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    WindowTokens& self = instance();
    if (!self.m_published) {
        // Without a session bus the token still works locally; nobody can ping it.
        QDBusConnection bus = LibraryBus::connection();
        self.m_published = bus.isConnected() && bus.registerObject(objectPath(), &self, QDBusConnection::ExportAdaptors);
    }
    // Random values, so that a token says nothing about another process's windows.
    int32_t token = 0;
    do {
        token = static_cast<int32_t>(QRandomGenerator::global()->bounded(1u, 0x7FFFFFFFu));
    } while (self.m_windows.contains(token));
    self.m_windows.insert(token, window);
    connect(window, &QObject::destroyed, &self, [&self](QObject* gone) { self.drop(gone); });
    return token;
}

bool WindowTokens::isLive(int32_t token) {
    return token != 0 && instance().m_windows.contains(token);
}

bool WindowTokens::Ping(uint token) const {
    return m_windows.contains(static_cast<int32_t>(token));
}

void WindowTokens::drop(QObject* window) {
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (it.value() == window)
            it = m_windows.erase(it);
        else
            ++it;
    }
}
