// vurlo-host: stands in for the host application. It creates ChartBuilder, runs the wizard on a
// new chart or on a given one, and prints the outcome.

#include "HostOptions.h"
#include "HostReport.h"
#include "platform/host/InMemoryHost.h"
#include "platform/xml/XmlDoc.h"
#include "wizard/ChartCatalogue.h"
#include "wizard/ui/ChartBuilder.h"

#include <QApplication>
#include <QTextStream>

#include <csignal>

int main(int argc, char** argv) {
    // A write past the file-size limit (ulimit -f) raises SIGXFSZ, which would end the program
    // after the user pressed Finish, losing the chart. Ignored, the write fails with EFBIG and is
    // handled as a full disk is: said, the chart printed, exit 1. This is the stand-in host's own
    // choice; the library changes no handler of its host.
    std::signal(SIGXFSZ, SIG_IGN);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Each warning goes out at once: the wizard's run keeps main busy until the window closes.
    const auto warn = [&err](const QString& text) {
        err << "vurlo-host: " << text << '\n';
        err.flush();
    };

    // Arguments and files are checked before any window system is needed, so that a mistake is
    // reported plainly even without a display.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    QString error;
    const auto options = HostOptions::parse(arguments, error);
    if (!options) {
        err << "vurlo-host: " << error << "\n\n" << HostOptions::usage();
        return HostReport::Refused;
    }
    if (options->help) {
        out << HostOptions::usage();
        out.flush();
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        err << "vurlo-host: there is no display to show the wizard on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n";
        return HostReport::HostFailed;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vurlo-host"));
    if (!options->xmlParses && XmlDoc::hasDocumentType(options->xml))
        warn(QStringLiteral("the chart XML has a document type declaration (<!DOCTYPE ...>), which the wizard does not "
                            "accept; it opens a new chart of its type in its place and says so."));
    else if (!options->xmlParses)
        warn(QStringLiteral("the chart XML does not parse; the wizard opens a new chart of its type in its place and says so."));

    std::shared_ptr<InMemoryHostApplication> host = InMemoryHostApplication::create();
    if (options->themeSettings)
        host->addAddIn(QString::fromUtf16(InMemoryHostApplication::kAddInProgId), options->themeSettings);
    // A chart opened for editing stands on a slide, as in the real host; the bug report lists it.
    if (options->edit && options->xmlParses)
        host->addOpenedChart(ChartCatalogue::chartNameByNumber(options->chartType), options->xml);

    ChartBuilder builder;
    // As the real host does: the watch is asked for before the run, on the window the run will use.
    if (options->watchdog && !builder.startHangWatch())
        warn(QStringLiteral("the hang watchdog cannot be reached; the wizard runs without it."));
    bool opened = false;
    builder.ShowWizard(opened, options->edit, int16_t(options->chartType), options->xml, host);
    if (options->watchdog)
        builder.stopHangWatch();

    if (!opened)
        warn(QStringLiteral("the wizard could not open the chart."));
    const int status = HostReport::report(
        *options, {builder.bWizardFinished, builder.QuorvexType, builder.sChartFullName, builder.QuorvexXML, opened},
        out, err);
    out.flush();
    builder.ReleaseMemory();
    return status;
}
