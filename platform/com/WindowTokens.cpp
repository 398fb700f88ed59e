#include "platform/com/WindowTokens.h"

#include "platform/com/LibraryBus.h"
#include "windowTokensAdaptor.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

namespace {

// The tokens of the windows that exist; read from the ping thread, written where windows come and go.
struct Registry {
    QMutex mutex;
    QHash<int32_t, QObject*> windows;
    // Tokens a hang watch handed the watchdog; answered while pings are, window or none.
    QSet<int32_t> held;
};

Registry& registry() {
    // Never destroyed: a window may go after the statics of the process.
    static auto* r = new Registry;
    return *r;
}

void drop(QObject* window) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    for (auto it = r.windows.begin(); it != r.windows.end();) {
        if (it.value() == window)
            it = r.windows.erase(it);
        else
            ++it;
    }
}

// The answering side, GUI thread only: the ping object in its own thread while pings are answered.
struct Answering {
    QPointer<QThread> thread;
    QPointer<WindowTokens> object;
    QMetaObject::Connection appEnd;
};

Answering& answering() {
    static Answering a;
    return a;
}

// Whether a ping of `token` is answered "true": its window exists, or a watch holds it.
bool answersLive(int32_t token) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    return token != 0 && (r.windows.contains(token) || r.held.contains(token));
}

// Ends the ping thread and forgets it; the object goes with the thread, the held tokens with it.
void endThread() {
    {
        Registry& r = registry();
        QMutexLocker lock(&r.mutex);
        r.held.clear();
    }
    Answering& a = answering();
    QObject::disconnect(a.appEnd);
    QThread* thread = a.thread.data();
    a.thread.clear();
    a.object.clear();
    if (!thread)
        return;
    thread->quit();
    thread->wait();
    delete thread;
}

} // namespace

QString WindowTokens::objectPath() {
    return QStringLiteral("/vurloWizard/Window");
}

WindowTokens::WindowTokens() {
    new WindowTokensAdaptor(this);
}

int32_t WindowTokens::attach(QObject* window) {
    Registry& r = registry();
    // Random values, so that a token says nothing about another process's windows.
    int32_t token = 0;
    {
        QMutexLocker lock(&r.mutex);
        do {
            token = static_cast<int32_t>(QRandomGenerator::global()->bounded(1u, 0x7FFFFFFFu));
        } while (r.windows.contains(token) || r.held.contains(token));
        r.windows.insert(token, window);
    }
    // Direct: the token goes in the window's thread, the moment its window is destroyed.
    QObject::connect(window, &QObject::destroyed, [](QObject* gone) { drop(gone); });
    return token;
}

bool WindowTokens::isLive(int32_t token) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    return token != 0 && r.windows.contains(token);
}

bool WindowTokens::startAnswering() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    Q_ASSERT(QThread::currentThread() == app->thread());
    Answering& a = answering();
    if (a.thread)
        return true;
    QDBusConnection bus = LibraryBus::connection();
    if (!bus.isConnected())
        return false;
    // The object lives in a thread of its own, where the bus delivers its calls, so that a token
    // that is gone is answered even while the GUI thread is busy.
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("vurloWindowPing"));
    auto* object = new WindowTokens;
    object->moveToThread(thread);
    QObject::connect(thread, &QThread::finished, object, &QObject::deleteLater);
    thread->start();
    a.thread = thread;
    a.object = object;
    if (!bus.registerObject(objectPath(), object, QDBusConnection::ExportAdaptors)) {
        stopAnswering();
        return false;
    }
    // The thread may not outlive the application; the bus is Qt's to close by then.
    a.appEnd = QObject::connect(app, &QObject::destroyed, [] { endThread(); });
    return true;
}

void WindowTokens::stopAnswering() {
    if (!answering().thread)
        return;
    // Withdrawn first, so that no call reaches the object while its thread ends.
    LibraryBus::connection().unregisterObject(objectPath());
    endThread();
}

bool WindowTokens::isAnswering() {
    return !answering().thread.isNull();
}

void WindowTokens::hold(int32_t token) {
    if (token == 0 || !isAnswering())
        return;
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    r.held.insert(token);
}

bool WindowTokens::Ping(uint token) {
    // Runs in the ping thread.
    if (!answersLive(static_cast<int32_t>(token)))
        return false;
    // A live window, or a watch's token, answers from the GUI thread: a GUI thread that is stuck
    // answers nothing, and the caller's time-out says so.
    setDelayedReply(true);
    const QDBusMessage call = message();
    const QDBusConnection bus = connection();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [call, bus, token] { bus.send(call.createReply(answersLive(static_cast<int32_t>(token)))); },
        Qt::QueuedConnection);
    return false; // ignored with a delayed reply: the GUI thread sends the answer
}
