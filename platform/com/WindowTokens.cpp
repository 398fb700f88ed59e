#include "platform/com/WindowTokens.h"

#include "platform/com/LibraryBus.h"
#include "windowTokensAdaptor.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QThread>

QString WindowTokens::objectPath() {
    return QStringLiteral("/vurloWizard/Window");
}

WindowTokens::WindowTokens() {
    new WindowTokensAdaptor(this);
}

WindowTokens& WindowTokens::instance() {
    // The object lives in a thread of its own, where the bus delivers its calls, so that a token
    // that is gone is answered even while the GUI thread is busy. The thread ends, and the object
    // goes with it, when the application object is destroyed.
    static WindowTokens* tokens = [] {
        QCoreApplication* app = QCoreApplication::instance();
        auto* thread = new QThread(app);
        thread->setObjectName(QStringLiteral("vurloWindowPing"));
        auto* self = new WindowTokens;
        self->moveToThread(thread);
        QObject::connect(thread, &QThread::finished, self, &QObject::deleteLater);
        QObject::connect(app, &QObject::destroyed, thread, [thread] {
            thread->quit();
            thread->wait();
        }, Qt::DirectConnection);
        thread->start();
        return self;
    }();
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
    {
        QMutexLocker lock(&self.m_mutex);
        do {
            token = static_cast<int32_t>(QRandomGenerator::global()->bounded(1u, 0x7FFFFFFFu));
        } while (self.m_windows.contains(token));
        self.m_windows.insert(token, window);
    }
    // Direct: the token goes in the GUI thread, the moment its window is destroyed.
    connect(window, &QObject::destroyed, &self, [&self](QObject* gone) { self.drop(gone); }, Qt::DirectConnection);
    return token;
}

bool WindowTokens::isLive(int32_t token) {
    WindowTokens& self = instance();
    QMutexLocker lock(&self.m_mutex);
    return token != 0 && self.m_windows.contains(token);
}

bool WindowTokens::Ping(uint token) {
    // Runs in the ping thread.
    if (!isLive(static_cast<int32_t>(token)))
        return false;
    // A live window answers from the GUI thread: a GUI thread that is stuck answers nothing, and
    // the caller's time-out says so.
    setDelayedReply(true);
    const QDBusMessage call = message();
    const QDBusConnection bus = connection();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [call, bus, token] { bus.send(call.createReply(isLive(static_cast<int32_t>(token)))); },
        Qt::QueuedConnection);
    return false; // ignored with a delayed reply: the GUI thread sends the answer
}

void WindowTokens::drop(QObject* window) {
    QMutexLocker lock(&m_mutex);
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (it.value() == window)
            it = m_windows.erase(it);
        else
            ++it;
    }
}
