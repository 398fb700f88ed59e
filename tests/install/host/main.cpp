// A host built against the installed wizard package alone, as a host author would write one from
// the README. Each mode is one kind of host; exit code 0 when the library behaved:
//
//   finish    asks for the hang watch, opens the wizard on a new chart, presses Finish once the
//             window shows, as a user would, and checks what the library hands back. It keeps its
//             own settings in a folder of its own (QSettings::setPath) and has a class of its own
//             named like one inside the library (Paths::dataFolder): neither may change what the
//             library does, nor the library change them.
//   outlive   the same run with a wizard that outlives the application: one ChartBuilder made
//             before the QApplication (so destroyed after it) and one static whose window was made
//             hidden for its token.
//   gui-only  a QGuiApplication host, which cannot hold the wizard's windows: the calls are refused.
//   plain     a run without a watch, whose chart file is expected in HOST_CHARTS_FOLDER (none at
//             all when that is empty): the library opens no bus connection and leaves no thread
//             of its own running.
//   worker    a host whose ChartBuilder is released and destroyed on a worker thread: the release
//             is refused there, and the destruction leaves the windows to the application's thread.

#include <vurlo/ChartBuilder.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <QXmlStreamReader>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <memory>
#include <thread>

// The host's own class of a common name; the library has one of that name inside, which the host
// must neither see nor replace.
class Paths {
public:
    static QString dataFolder();
};

QString Paths::dataFolder() {
    return qEnvironmentVariable("HOST_DATA_FOLDER");
}

namespace {

int failed(const char* why) {
    std::fprintf(stderr, "vurlo-install-host: %s\n", why);
    return 1;
}

QString rootName(const QString& xml) {
    QXmlStreamReader reader(xml);
    QString root;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && root.isEmpty())
            root = reader.name().toString();
    }
    return reader.hasError() ? QString() : root;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names of the process's threads.
QStringList threadNames() {
    QStringList names;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly))
            names.append(QString::fromUtf8(comm.readAll()).trimmed());
    }
    return names;
}

// A thread of the library or of a bus connection it opened.
bool libraryThreadRuns(bool busToo) {
    const QStringList names = threadNames();
    return names.contains(QStringLiteral("vurloWindowPing")) || (busToo && names.contains(QStringLiteral("QDBusConnection")));
}

// Whether the library's thread is gone: a thread that Qt has seen finish may stay a moment longer
// for the system.
bool libraryThreadGone() {
    for (int i = 0; i < 200 && libraryThreadRuns(false); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !libraryThreadRuns(false);
}

bool wizardWindowExists() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == u"frmChartBuilder")
            return true;
    }
    return false;
}

// Presses Finish as soon as the wizard window shows it; a wizard that never finishes would hold
// the run in its window for good.
void finishWhenShown(QObject* owner) {
    auto* finish = new QTimer(owner);
    finish->setInterval(50);
    QObject::connect(finish, &QTimer::timeout, [finish] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* button = window->findChild<QAbstractButton*>(QStringLiteral("btnFin"));
            if (button && button->isVisible() && button->isEnabled()) {
                finish->stop();
                button->click();
                return;
            }
        }
    });
    finish->start();
    QTimer::singleShot(120000, owner, [] {
        std::fprintf(stderr, "vurlo-install-host: the wizard did not finish\n");
        std::_Exit(1);
    });
}

// A run to a finished new chart, and what the library must hand back.
int finishedRun(QApplication& app, ChartBuilder& builder, bool watch) {
    if (watch && !builder.startHangWatch())
        return failed("the hang watchdog cannot be reached");
    finishWhenShown(&app);
    bool opened = false;
    builder.ShowWizard(opened);
    if (watch)
        builder.stopHangWatch();

    std::printf("opened: %d\nfinished: %d\nchart type: %d\nchart path: %s\nroot: %s\n", int(opened),
                int(builder.bWizardFinished), int(builder.QuorvexType), qPrintable(builder.sChartFullName),
                qPrintable(rootName(builder.QuorvexXML)));
    if (!opened || !builder.bWizardFinished)
        return failed("the run did not finish");
    if (builder.QuorvexType != 11 || rootName(builder.QuorvexXML) != u"chart")
        return failed("the finished run did not hand back a new chart");
    // The chart file the path names holds the finished chart, in the user's data folder; a user
    // without one gets no path.
    const QString charts = qEnvironmentVariableIsSet("HOST_CHARTS_FOLDER")
                               ? qEnvironmentVariable("HOST_CHARTS_FOLDER")
                               : qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/vurlo/Charts");
    if (charts.isEmpty())
        return builder.sChartFullName.isEmpty() ? 0 : failed("a user without a data folder got a chart path");
    if (!builder.sChartFullName.startsWith(charts + u'/') || fileBytes(builder.sChartFullName) != builder.QuorvexXML.toUtf8())
        return failed("the chart path does not name a file with the finished chart in the user's data folder");
    return 0;
}

int finishMode(int argc, char** argv) {
    // The host's own settings folder, set before the library is used.
    const QString hostSettings = qEnvironmentVariable("HOST_SETTINGS_FOLDER");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, hostSettings);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, hostSettings);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("host-org"));
    QApplication::setApplicationName(QStringLiteral("host-app"));
    const QString style = QApplication::style()->name();
    {
        QSettings own;
        own.setValue(QStringLiteral("host/key"), QStringLiteral("kept"));
    }

    ChartBuilder builder;
    if (const int code = finishedRun(app, builder, true))
        return code;
    builder.ReleaseMemory();
    // Nothing of the library runs after its release (Qt's own bus thread stays Qt's).
    if (!libraryThreadGone())
        return failed("a thread of the library runs after ReleaseMemory");

    if (Paths::dataFolder() != qEnvironmentVariable("HOST_DATA_FOLDER"))
        return failed("the host's own Paths::dataFolder changed");
    const QSettings own;
    if (!own.fileName().startsWith(hostSettings + u'/') || own.value(QStringLiteral("host/key")).toString() != u"kept")
        return failed(qPrintable(QStringLiteral("the host's settings moved: ") + own.fileName()));
    if (QApplication::organizationName() != u"host-org" || QApplication::applicationName() != u"host-app" ||
        QApplication::style()->name() != style)
        return failed("the library changed the application's name, organisation or style");
    return 0;
}

// Made before main, destroyed after it: the application has long ended by then.
ChartBuilder& staticBuilder() {
    static ChartBuilder builder;
    return builder;
}

int outliveMode(int argc, char** argv) {
    // Made before the application, so destroyed after it.
    auto builder = std::make_unique<ChartBuilder>();
    ChartBuilder& kept = staticBuilder();
    QApplication app(argc, argv);
    // A hidden window for its token, which the static keeps past the application's end.
    if (kept.ChartWizard_HWND() == 0)
        return failed("no wizard window token");
    if (const int code = finishedRun(app, *builder, false))
        return code;
    // No ReleaseMemory, no turn of the event loop: the run's window (the one made for the token) is
    // still being retired when the application ends.
    std::printf("application ends\n");
    std::fflush(stdout);
    return 0;
}

int plainMode(int argc, char** argv) {
    QApplication app(argc, argv);
    {
        ChartBuilder builder;
        if (const int code = finishedRun(app, builder, false))
            return code;
        // A run without a watch or help opens no bus connection and leaves no thread of the library
        // running (Qt's thread pool, which the drawing starts, is Qt's).
        if (libraryThreadRuns(true))
            return failed(qPrintable(QStringLiteral("a run without a watch started a thread: ") +
                                     threadNames().join(u' ')));
    }
    return 0;
}

int workerMode(int argc, char** argv) {
    QApplication app(argc, argv);
    auto builder = std::make_unique<ChartBuilder>();
    if (builder->ChartWizard_HWND() == 0)
        return failed("no wizard window token");
    // Refused on the worker: the window stays.
    std::thread([&] { builder->ReleaseMemory(); }).join();
    if (!wizardWindowExists())
        return failed("a release from a worker thread took the window");
    // Destroyed on the worker: the application's thread takes the window apart at its next turn.
    std::thread([&] { builder.reset(); }).join();
    QTimer::singleShot(0, &app, [] { QApplication::quit(); });
    app.exec();
    if (wizardWindowExists())
        return failed("the window outlived a ChartBuilder destroyed on a worker thread");
    if (libraryThreadRuns(true))
        return failed("a thread of the library runs after its object is gone");
    std::printf("released on the application's thread\n");
    return 0;
}

int guiOnlyMode(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ChartBuilder builder;
    bool opened = true;
    builder.ShowWizard(opened);
    std::printf("opened: %d\nfinished: %d\ntoken: %d\n", int(opened), int(builder.bWizardFinished),
                int(builder.ChartWizard_HWND()));
    if (opened || builder.bWizardFinished)
        return failed("a QGuiApplication host had the wizard opened");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "finish";
    if (std::strcmp(mode, "finish") == 0)
        return finishMode(argc, argv);
    if (std::strcmp(mode, "outlive") == 0) {
        const int code = outliveMode(argc, argv);
        // The builder made before the application is gone by now; the static goes at exit.
        std::printf("builder released\n");
        std::fflush(stdout);
        return code;
    }
    if (std::strcmp(mode, "gui-only") == 0)
        return guiOnlyMode(argc, argv);
    if (std::strcmp(mode, "plain") == 0)
        return plainMode(argc, argv);
    if (std::strcmp(mode, "worker") == 0)
        return workerMode(argc, argv);
    return failed("unknown mode");
}
