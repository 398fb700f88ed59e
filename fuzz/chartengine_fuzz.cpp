// The chart engine on a host's chart: the chart XML read into a chart document and drawn as Qt
// Charts objects, laid out at the wizard preview's size and painted, offscreen. Input fields: the
// chart name (a column chart when empty or unknown), then the chart XML. Whatever the text holds,
// no exception escapes, and a text that reads as a chart is built into a chart and drawn (one that
// does not gives no chart: the preview keeps its last picture).
//
// The engine needs a QApplication, which this target creates itself: it uses none of FuzzInput's
// setup, whose QCoreApplication would be a second application object.

#include "platform/chartctl/ChartScene.h"
#include "platform/chartdoc/ChartDocument.h"
#include "platform/chartdoc/ChartKind.h"

#include <QApplication>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

[[noreturn]] void fail(const char* rule, const QString& detail) {
    std::fprintf(stderr, "broken rule: %s\n%s\n", rule, qPrintable(detail.left(2000)));
    std::abort();
}

/// The scene of the preview's view, where each chart is shown, painted and let go again.
QGraphicsScene*& previewScene() {
    static QGraphicsScene* scene = nullptr;
    return scene;
}

/// `chart` laid out and painted as the preview shows it, then let go as the preview lets it go
/// (out of the scene, then deleted). A chart is not kept from one input to the next: Qt's
/// animations of a chart still alive at exit outlive the thread's animation timer.
void show(std::unique_ptr<QChart> chart) {
    constexpr QSize size(337, 285);
    QGraphicsScene& scene = *previewScene();
    scene.addItem(chart.get());
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    QCoreApplication::processEvents(); // the chart lays itself out on a posted request
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(0, 0), size), chart->geometry());
    }
    scene.removeItem(chart.get());
}

} // namespace

// The system's font configuration library, which Qt asks for each font the chart names, keeps
// allocations of its own that LeakSanitizer reports as lost: those are no finding of ours. Nor are
// the font caches Qt leaves behind when the process ends; a leak of an input is still found, as
// each input is checked for leaks on its own (by libFuzzer, and by the replay of the corpus).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" const char* __lsan_default_options() {
    return "leak_check_at_exit=0";
}

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vurlo-fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    previewScene() = new QGraphicsScene;
    qAddPostRoutine([] {
        delete previewScene();
        previewScene() = nullptr;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype cut = input.indexOf(QChar(0x1F));
    const QString chartName = cut < 0 ? QString() : input.left(cut);
    const QString xml = cut < 0 ? input : input.mid(cut + 1);
    try {
        const auto doc = ChartDocument::read(xml);
        if (!doc)
            return 0; // the preview keeps its last picture
        std::unique_ptr<QChart> chart(ChartScene::build(*doc, ChartKind::fromName(chartName)));
        if (!chart)
            fail("a text that reads as a chart is drawn", xml);
        show(std::move(chart));
    } catch (const std::exception& e) {
        fail("no exception escapes the engine", QString::fromUtf8(e.what()) + u'\n' + xml);
    } catch (...) {
        fail("no exception escapes the engine", xml);
    }
    return 0;
}
