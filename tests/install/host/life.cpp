// A host built against the installed wizard package alone that keeps several ChartBuilder objects
// at once, as a host author may from the README. Each mode is one kind of host; exit code 0 when
// the library behaved:
//
//   next-window   three rounds of: an object with a window, destroyed on a worker thread, and at
//                 once a second object that reads its window's token; then three rounds in which
//                 the second object runs the wizard to Finish. The windows of an object alive stay;
//                 the last object's end takes them.
//   deferred      one object watches; it is destroyed on a worker while another object's run is
//                 open. After the run, nothing of the watch runs (no ping thread, no connection of
//                 the library), and the running object's next window stays.
//   watch-kept <stop|release|end|end-on-worker|run>
//                 one object watches, another stops its watch, releases, is destroyed or runs the
//                 wizard to Finish; then the GUI thread stops answering. The watchdog must end the
//                 process (SIGKILL): any exit code means the watch was lost.
//   watch-later <after-run|in-second-run>
//                 one object asks for the watch once and runs the wizard to Finish; then the GUI
//                 thread stops answering, or the object runs the wizard again and a timer of the
//                 host's blocks the GUI thread while that window shows. The watchdog must end the
//                 process as above.

#include <vurlo/ChartBuilder.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

int failed(const char* why) {
    std::fprintf(stderr, "vurlo-install-life-host: %s\n", why);
    return 1;
}

bool threadRuns(const QString& name) {
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly) && QString::fromUtf8(comm.readAll()).trimmed() == name)
            return true;
    }
    return false;
}

// Waits, letting events run, until `done` holds; false when it never does within a generous while.
template <typename Done>
bool waitFor(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 120000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

QWidget* wizardWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == u"frmChartBuilder")
            return window;
    }
    return nullptr;
}

// How many connections this process holds on the session bus, asked over the host's own one.
int busConnectionsOfThisProcess() {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    int count = 0;
    for (const QString& name : bus->registeredServiceNames().value()) {
        if (name.startsWith(u':') && bus->servicePid(name).value() == uint(::getpid()))
            ++count;
    }
    return count;
}

void endOnAWorker(std::unique_ptr<ChartBuilder>& builder) {
    std::thread([&builder] { builder.reset(); }).join();
}

// Runs `inRun` once the wizard window shows its Finish button, then presses it.
void finishWhenShown(QObject* owner, std::function<void()> inRun = {}) {
    auto* finish = new QTimer(owner);
    finish->setInterval(50);
    QObject::connect(finish, &QTimer::timeout, [finish, inRun] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* button = window->findChild<QAbstractButton*>(QStringLiteral("btnFin"));
            if (button && button->isVisible() && button->isEnabled()) {
                finish->stop();
                if (inRun)
                    inRun();
                button->click();
                return;
            }
        }
    });
    finish->start();
}

// A run of `builder` to Finish, `inRun` called once the window shows; whether it finished.
bool finishedRun(ChartBuilder& builder, std::function<void()> inRun = {}) {
    QObject owner;
    finishWhenShown(&owner, std::move(inRun));
    bool opened = false;
    builder.ShowWizard(opened);
    return opened && builder.bWizardFinished;
}

// Blocks the GUI thread for good, as far as the watchdog can tell; it ends the process within
// seconds when a watch is on.
void blockForGood() {
    std::printf("the GUI thread stops answering\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(60));
}

int nextWindowMode(QApplication& app) {
    // No turn of the event loop between the rounds: a release handed over in one round comes due
    // while the next round's window is being made.
    for (int round = 1; round <= 3; ++round) {
        auto first = std::make_unique<ChartBuilder>();
        const int32_t token = first->ChartWizard_HWND();
        if (token == 0)
            return failed("no window token for the first object");
        endOnAWorker(first);
        ChartBuilder second;
        if (second.ChartWizard_HWND() != token || !wizardWindow())
            return failed("the window of an object alive was taken apart");
    }
    QCoreApplication::processEvents();
    if (wizardWindow())
        return failed("a window outlived the last object");
    // The same with a run: the release comes due while the run opens.
    for (int round = 1; round <= 3; ++round) {
        auto first = std::make_unique<ChartBuilder>();
        if (first->ChartWizard_HWND() == 0)
            return failed("no window token for the first object");
        endOnAWorker(first);
        ChartBuilder second;
        finishWhenShown(&app);
        bool opened = false;
        second.ShowWizard(opened);
        if (!opened || !second.bWizardFinished)
            return failed("the second object's run did not finish");
    }
    std::printf("windows kept while an object lived\n");
    return 0;
}

int deferredMode(QApplication& app) {
    auto watching = std::make_unique<ChartBuilder>();
    if (!watching->startHangWatch())
        return failed("the hang watchdog cannot be reached");
    ChartBuilder running;
    finishWhenShown(&app, [&watching] {
        endOnAWorker(watching);
        QCoreApplication::processEvents();
    });
    bool opened = false;
    running.ShowWizard(opened);
    if (!opened || !running.bWizardFinished)
        return failed("the run did not finish");
    if (!waitFor([] { return !threadRuns(QStringLiteral("vurloWindowPing")); }))
        return failed("the ping thread runs after the watching object ended during a run");
    // The host's own connection is the one left.
    if (!waitFor([] { return busConnectionsOfThisProcess() == 1; }))
        return failed("the library's bus connection is open after the watching object ended during a run");
    if (running.ChartWizard_HWND() == 0)
        return failed("no window token after the run");
    QCoreApplication::processEvents();
    if (!wizardWindow())
        return failed("a release from before the run came again and took a window of an object alive");
    std::printf("released once, after the run\n");
    return 0;
}

int watchKeptMode(const char* how) {
    ChartBuilder watching;
    if (!watching.startHangWatch())
        return failed("the hang watchdog cannot be reached");
    auto other = std::make_unique<ChartBuilder>();
    if (std::strcmp(how, "stop") == 0)
        other->stopHangWatch();
    else if (std::strcmp(how, "release") == 0)
        other->ReleaseMemory();
    else if (std::strcmp(how, "end") == 0)
        other.reset();
    else if (std::strcmp(how, "end-on-worker") == 0)
        endOnAWorker(other);
    else if (std::strcmp(how, "run") == 0) {
        if (!finishedRun(*other))
            return failed("the other object's run did not finish");
    } else
        return failed("unknown way for the other object");
    QCoreApplication::processEvents();
    blockForGood();
    return failed("the watch ended with another object's call: the watchdog left a hung process alone");
}

int watchLaterMode(const char* how) {
    ChartBuilder watching;
    if (!watching.startHangWatch())
        return failed("the hang watchdog cannot be reached");
    if (!finishedRun(watching))
        return failed("the first run did not finish");
    if (std::strcmp(how, "after-run") == 0) {
        QCoreApplication::processEvents();
        blockForGood();
    } else if (std::strcmp(how, "in-second-run") == 0) {
        // Called from the host's own timer while the second run's window shows.
        finishedRun(watching, [] { blockForGood(); });
    } else {
        return failed("unknown moment for the block");
    }
    return failed("the watch ended with the first run: the watchdog left a hung process alone");
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "next-window") == 0)
        return nextWindowMode(app);
    if (std::strcmp(mode, "deferred") == 0)
        return deferredMode(app);
    if (std::strcmp(mode, "watch-kept") == 0 && argc > 2)
        return watchKeptMode(argv[2]);
    if (std::strcmp(mode, "watch-later") == 0 && argc > 2)
        return watchLaterMode(argv[2]);
    return failed("unknown mode");
}
