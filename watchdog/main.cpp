// vurloWizardHelperApp: the hang watchdog, started by the session bus on the first call.

#include "platform/com/ComServer.h"
#include "watchdog/vurloCrashCheck.h"
#include "crashCheckAdaptor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vurloWizardHelperApp"));

    QDBusConnection bus = QDBusConnection::sessionBus();
    vurloCrashCheck checker(bus);
    // The checker is the adaptor's QObject parent and deletes it.
    new CrashCheckAdaptor(&checker);
    // The predicate holds a reference to checker, so the server is declared after it and is
    // destroyed first.
    ComServer server(bus, QStringLiteral("crashCheck.vurloCrashCheck"), &checker, [&checker] { return checker.isIdle(); });
    QString error;
    // A failed start ends the process before the event loop runs.
    if (!server.start(&error)) {
        std::fprintf(stderr, "vurloWizardHelperApp: %s\n", qPrintable(error));
        return 1;
    }
    return app.exec();
}
