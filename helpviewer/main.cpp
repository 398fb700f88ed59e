// VurloHELP: the help viewer, started by the session bus on the first call.

#include "helpviewer/cHelp.h"
#include "platform/com/ComServer.h"
#include "cHelpAdaptor.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VurloHELP"));
    // A closed window is not the end: the next request opens it again.
    QApplication::setQuitOnLastWindowClosed(false);

    // The installed pages lie beside the installed library, at a fixed place from this program.
    const QString installedPages =
        QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(VURLO_HELP_FOLDER_FROM_PROGRAM)));
    QCommandLineParser options;
    const QCommandLineOption helpFolder(QStringLiteral("help-folder"), QStringLiteral("Folder of the help pages."),
                                        QStringLiteral("folder"), installedPages);
    options.addOption(helpFolder);
    options.process(app);

    QDBusConnection bus = QDBusConnection::sessionBus();
    cHelp help(options.value(helpFolder));
    new CHelpAdaptor(&help);
    ComServer server(bus, QStringLiteral("VurloHelp.cHelp"), &help, [&help] { return help.isIdle(); });
    QString error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "VurloHELP: %s\n", qPrintable(error));
        return 1;
    }
    return app.exec();
}
