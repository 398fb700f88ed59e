// The chart engine on a host's chart, on the path the wizard's preview takes: the preview widget
// (ChartPreviewWidget, shown offscreen at the wizard's size) reads the chart from a source that holds
// its tree, as the wizard's session does, builds it into Qt Charts objects and paints it, live or,
// above the live weight, as a still picture made aside; then the root's attributes are edited alone,
// and the preview reads the rest again (ChartDocument::readAttributes) and restyles the chart on
// show in place, or builds a new one. Input fields: the chart name (a column chart when empty or
// unknown), the chart XML, and the edit of the root's attributes (lines of name=value).
//
// Whatever the text holds, no exception escapes, and a text that reads as a chart is drawn (one
// that does not gives no chart). Every point of the document is counted; what reaches Qt stays
// within the engine's bounds (bars per bar set, slices, drawn points); a chart above the live
// weight is shown as a still picture. After the edit, the reading of the rest over the data as read
// equals a new reading, and the chart on show draws what a chart built anew from the edited
// document draws: its caption, background, axes' titles and whether their labels show.
//
// The engine needs a QApplication, which this target creates itself: it uses none of FuzzInput's
// setup, whose QCoreApplication would be a second application object.

#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/chartctl/ChartScene.h"
#include "platform/chartctl/IChartSource.h"
#include "platform/chartdoc/ChartDocument.h"
#include "platform/chartdoc/ChartKind.h"
#include "platform/xml/XmlDoc.h"
#include "platform/xml/XmlNames.h"

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QImage>
#include <QPieSeries>
#include <QString>
#include <QXYSeries>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>

namespace {

[[noreturn]] void fail(const char* rule, const QString& detail) {
    std::fprintf(stderr, "\n*** broken rule: %s\n%s\n", rule, qPrintable(detail.left(2000)));
    std::abort();
}

/// The chart as the wizard's session holds it for the preview: its tree and the two revisions.
class Source final : public IChartSource {
public:
    std::optional<XmlDoc> doc;
    quint64 data = 1;
    quint64 all = 1;
    const XmlDoc* chartDocument() const override { return doc ? &*doc : nullptr; }
    quint64 dataRevision() const override { return data; }
    quint64 revision() const override { return all; }
};

QString& chartName() {
    static QString name;
    return name;
}

/// The preview's picture: a still one made aside (waited for), or the live chart painted.
void paint(ChartPreviewWidget& preview, const QString& xml) {
    const QImage image = preview.showsStill() ? preview.chartImage() : preview.grab().toImage();
    if (image.isNull())
        fail("the preview gives a picture of a chart it drew", xml);
}

bool named(const XmlNode& node, const char* name) {
    return node.hasBaseName(QLatin1StringView(name), Qt::CaseInsensitive);
}

/// The points of the document counted on its tree, by the reader's rule: a `set` under the root,
/// under a data set (or a data set in one) and under a line set or any other data element.
qsizetype pointsIn(const XmlDoc& doc) {
    const auto sets = [](const XmlNode& element) {
        qsizetype n = 0;
        element.forEachChildElement([&n](const XmlNode& child) { n += named(child, "set") ? 1 : 0; });
        return n;
    };
    qsizetype count = 0;
    doc.root().forEachChildElement([&](const XmlNode& child) {
        if (named(child, "set")) {
            ++count;
        } else if (named(child, "dataset")) {
            bool nested = false;
            qsizetype inner = 0;
            child.forEachChildElement([&](const XmlNode& part) {
                if (named(part, "dataset")) {
                    nested = true;
                    inner += sets(part);
                }
            });
            count += nested ? inner : sets(child);
        } else if (named(child, "lineset")) {
            count += sets(child);
        }
    });
    return count;
}

/// What reaches Qt stays within the engine's bounds.
void checkBounds(const QChart& chart, const QString& xml) {
    qsizetype drawn = 0;
    for (QAbstractSeries* series : chart.series()) {
        if (auto* xy = qobject_cast<QXYSeries*>(series)) {
            drawn += xy->count();
        } else if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
            for (const QBarSet* set : bars->barSets())
                if (set->count() > ChartScene::kMaxBars)
                    fail("a bar set holds at most kMaxBars bars", xml);
        } else if (auto* pie = qobject_cast<QPieSeries*>(series)) {
            if (pie->count() > ChartScene::kMaxSlices + 1)
                fail("a pie holds at most kMaxSlices slices", xml);
        }
    }
    // The lines, areas and webs hand about kMostDrawnPoints to Qt; trend lines, zones and vertical
    // lines (at most 100 of each) and the helper series add a few more.
    if (drawn > 2 * ChartScene::kMostDrawnPoints + 2000)
        fail("the drawn points stay near kMostDrawnPoints", QString::number(drawn) + u'\n' + xml);
}

/// What a restyle sets, as a text: the caption, the background, the axes' titles and whether
/// their labels show.
QString looks(const QChart& chart) {
    QString out = chart.title() + u'|' + chart.backgroundBrush().color().name(QColor::HexArgb) + u'|' +
                  QString::number(int(chart.backgroundBrush().style())) + u'|' +
                  QString::number(chart.isBackgroundVisible()) + u'\n';
    for (const QAbstractAxis* axis : chart.axes())
        out += axis->titleText() + u'|' + QString::number(axis->labelsVisible()) + u'|' +
               QString::number(axis->isVisible()) + u'\n';
    return out;
}

/// The edit of the root's attributes: each line name=value with a name the tree takes.
bool editRoot(const XmlDoc& doc, const QString& lines) {
    bool any = false;
    for (const QString& line : lines.split(u'\n')) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString name = line.left(eq).trimmed().toLower();
        if (XmlNames::isNCName(name) && doc.root().setAttribute(name, line.mid(eq + 1)))
            any = true;
    }
    return any;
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
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QString> fields = input.split(QChar(0x1F));
    // One field: the chart XML alone; two: the name and the XML (the older layout of the corpus).
    chartName() = fields.size() >= 2 ? fields[0] : QString();
    const QString xml = fields.size() >= 2 ? fields[1] : fields[0];
    const QString edit = fields.size() >= 3 ? fields.mid(2).join(QChar(0x1F)) : QString();
    try {
        Source source;
        source.doc = XmlDoc::parse(xml);
        const std::optional<ChartDocument> read = source.doc ? ChartDocument::read(*source.doc) : std::nullopt;
        // A preview of its own, shown, so that a heavy chart is pictured aside as in the wizard. Not
        // kept from one input to the next: Qt's animations of a chart still alive at exit outlive
        // the thread's animation timer.
        ChartPreviewWidget preview([](int) { return chartName(); });
        preview.resize(337, 285);
        preview.setChartType(1);
        preview.show();
        preview.setSource(&source);
        const int drawn = preview.drawCount();
        preview.render(false);
        QChart* chart = preview.chart();
        if (!read) {
            if (preview.drawCount() != drawn)
                fail("a text that does not read as a chart draws nothing", xml);
            return 0;
        }
        if (!chart || preview.drawCount() != drawn + 1)
            fail("a text that reads as a chart is drawn", xml);
        if (read->pointCount() != pointsIn(*source.doc))
            fail("every point of the document is counted", xml);
        checkBounds(*chart, xml);
        const bool heavy = ChartPreviewWidget::drawingWeight(*chart) > ChartPreviewWidget::kMostLiveWeight;
        if (heavy != preview.showsStill())
            fail("a chart above the live weight is shown as a still picture, and only such a chart", xml);
        paint(preview, xml);

        // The root's attributes edited alone: the data side stays as it is.
        if (edit.isEmpty() || !editRoot(*source.doc, edit))
            return 0;
        ++source.all;
        std::optional<ChartDocument> rest = read;
        if (!rest->readAttributes(*source.doc))
            fail("the rest of a chart reads again", xml);
        const std::optional<ChartDocument> anew = ChartDocument::read(*source.doc);
        if (!anew || !rest->chart.namesDifferingFrom(anew->chart).isEmpty() ||
            !anew->chart.namesDifferingFrom(rest->chart).isEmpty() || !rest->sameTrendLinesAndStyles(*anew) ||
            rest->pointCount() != anew->pointCount())
            fail("the rest read again over the data as read is a new reading", xml + u'\n' + edit);
        preview.render(false);
        chart = preview.chart();
        if (!chart)
            fail("an edited chart is drawn", xml + u'\n' + edit);
        const std::unique_ptr<QChart> built(ChartScene::build(*anew, ChartKind::fromName(chartName())));
        if (!built)
            fail("a text that reads as a chart is built", xml + u'\n' + edit);
        if (looks(*chart) != looks(*built))
            fail("the chart on show after an edit of the root draws what a new chart draws",
                 xml + u'\n' + edit + u'\n' + looks(*chart) + u'\n' + looks(*built));
        checkBounds(*chart, xml);
        paint(preview, xml);
    } catch (const std::exception& e) {
        fail("no exception escapes the engine", QString::fromUtf8(e.what()) + u'\n' + xml);
    } catch (...) {
        fail("no exception escapes the engine", xml);
    }
    return 0;
}
