// A host built against the installed wizard package alone. It asks for the hang watch, opens the
// wizard on a new chart, presses Finish once the window shows, as a user would, and checks what
// the library hands back. Exit code 0 when the run finished with a chart.

#include <vurlo/ChartBuilder.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QXmlStreamReader>
#include <cstdio>
#include <cstdlib>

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

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ChartBuilder builder;
    if (!builder.startHangWatch())
        return failed("the hang watchdog cannot be reached");

    // Finish, pressed as soon as the wizard window shows it.
    QTimer finish;
    finish.setInterval(50);
    QObject::connect(&finish, &QTimer::timeout, [&finish] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* button = window->findChild<QAbstractButton*>(QStringLiteral("btnFin"));
            if (button && button->isVisible() && button->isEnabled()) {
                finish.stop();
                button->click();
                return;
            }
        }
    });
    finish.start();
    // A wizard that never finishes would hold the run in its window for good.
    QTimer::singleShot(120000, [] {
        std::fprintf(stderr, "vurlo-install-host: the wizard did not finish\n");
        std::_Exit(1);
    });

    bool opened = false;
    builder.ShowWizard(opened);
    builder.stopHangWatch();

    std::printf("opened: %d\nfinished: %d\nchart type: %d\nchart path: %s\nroot: %s\n", int(opened),
                int(builder.bWizardFinished), int(builder.QuorvexType), qPrintable(builder.sChartFullName),
                qPrintable(rootName(builder.QuorvexXML)));
    if (!opened || !builder.bWizardFinished)
        return failed("the run did not finish");
    if (builder.QuorvexType != 11 || rootName(builder.QuorvexXML) != u"chart" || builder.sChartFullName.isEmpty())
        return failed("the finished run did not hand back a new chart");
    builder.ReleaseMemory();
    return 0;
}
