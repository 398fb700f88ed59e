// A stand-in for a host that uses the wizard library: one window with a token, and commands on
// stdin that call the watchdog through the library, block the GUI thread or destroy the window.
// Each command answers with one line on stdout.
//
//   start [hwnd [tid]]   StartChecking(tid, tid, hwnd, tid); defaults: own token, own pid
//   stop                 StopChecking()
//   hang <ms>            answers "hanging", then blocks the GUI thread for <ms>
//   close                destroys the window (its token is dropped)
//   quit

#include "platform/com/ComObject.h"
#include "platform/com/WindowTokens.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <cstdio>
#include <unistd.h>

namespace {

void reply(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray callWatchdog(const QString& member, const QVariantList& args) {
    try {
        // The first call starts the watchdog by bus activation: a busy machine may take a while.
        ComObject::create(QStringLiteral("crashCheck.vurloCrashCheck")).call(member, args, 120000);
        return "ok";
    } catch (const vb::Error& e) {
        return "error " + QByteArray::number(e.number()) + ' ' + e.description().toUtf8();
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QObject* window = new QObject;
    const int32_t token = WindowTokens::attach(window);
    // The watchdog pings this connection: answer as a host's library does once a watch is asked for.
    if (!WindowTokens::startAnswering())
        return 1;
    const int pid = static_cast<int>(::getpid());

    auto run = [&](const QByteArray& line) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        const QByteArray& command = words.front();
        if (command == "start") {
            const int hwnd = words.size() > 1 ? words[1].toInt() : token;
            const int tid = words.size() > 2 ? words[2].toInt() : pid;
            reply(callWatchdog(QStringLiteral("StartChecking"), {tid, tid, hwnd, tid}));
        } else if (command == "stop") {
            reply(callWatchdog(QStringLiteral("StopChecking"), {}));
        } else if (command == "hang") {
            reply("hanging");
            QThread::msleep(words.value(1).toULong());
            reply("awake");
        } else if (command == "close") {
            delete window;
            window = nullptr;
            reply("closed");
        } else if (command == "quit") {
            reply("bye");
            QCoreApplication::quit();
        } else {
            reply("unknown");
        }
    };

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[512];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, count);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            run(line);
        }
    });
    reply("ready " + QByteArray::number(token) + ' ' + QByteArray::number(pid));
    const int result = app.exec();
    delete window;
    return result;
}
