// Paste and import as a user reaches them, through the real grid widget and its real progress
// panel, each beside its floor in the same run:
//
//   BM_WidgetPaste    Ctrl+V on the grid widget of a clipboard of N lines of three tab-separated
//                     numbers, into a grid of one row, and the repaint that follows it
//   BM_PasteFloor     the floor: the same text split at CR LF and TAB into one vector of QString
//   BM_WidgetImport   the delimited import the paste-special dialog's OK runs, on the widget's own
//                     commands, of N lines of a label and three comma-separated numbers (the import
//                     takes at most 32,767 lines)
//   BM_ImportFloor    the floor: the same text split at CR LF and "," into one vector of QString
//   BM_WidgetPasteRewrite  Ctrl+V of one line "X<TAB>1,5" on the grid widget of a chart that declares
//                     no separators, into a grid of N rows of 200 values written with a point: the
//                     paste decides a decimal comma, so every other value is rewritten in one pass;
//                     longest_gap_ms is the longest time the event loop did not turn meanwhile
//   BM_RewriteFloor   the floor: the same N x 200 texts copied with "." turned into ","
//   BM_PasteMemory    memory, not time: Ctrl+V of N lines of 200 tab-separated numbers of one to
//                     four digits (the short cells of a wide table), once; held_bytes_per_cell is
//                     the resident size the grid keeps after it, peak_bytes_per_cell the peak while
//                     it ran, both over the resident size before it and per cell pasted
//
// The counter ns_per_row is the time per line of the text; the widget cases also time their floor
// in each iteration (floor_ms) and give ratio, their time over it. Run offscreen
// (QT_QPA_PLATFORM=offscreen) in a Release build; the ratios to the floor are what counts. The
// notice a paste of more rows than a chart takes brings up is answered at once, as a user's click
// would close it.

#include "BenchSupport.h"
#include "WizardBench.h"

#include "grid/GridCommands.h"
#include "grid/GridModel.h"
#include "platform/vb/EventPump.h"
#include "grid/ui/QVGridControl.h"
#include "platform/services/MessageService.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace {

class AnsweringMessages final : public MessageService {
public:
    Answer show(const Request&) override { return Answer::OK; }
};

QString tsvNumbers(int64_t lines) {
    QString text;
    text.reserve(qsizetype(lines) * 24);
    for (int64_t r = 1; r <= lines; ++r)
        text += QStringLiteral("%1.5\t%2\t%3.25\r\n").arg(r % 1000).arg(r * 7 % 10000).arg(r % 97);
    return text;
}

QString csvRows(int64_t lines) {
    QString text;
    text.reserve(qsizetype(lines) * 32);
    for (int64_t r = 1; r <= lines; ++r)
        text += QStringLiteral("Cat %1,%2.5,%3,%4.25\r\n").arg(r).arg(r % 1000).arg(r * 7 % 10000).arg(r % 97);
    // No break after the last line: a break there would start a 32,768th (blank) line.
    text.chop(2);
    return text;
}

/// The floor: the text split at `lineBreak` and `delimiter` into one vector of QString.
std::vector<QString> plainSplit(const QString& text, QStringView lineBreak, QChar delimiter) {
    std::vector<QString> fields;
    for (const QStringView line : QStringView(text).tokenize(lineBreak, Qt::SkipEmptyParts))
        for (const QStringView field : line.tokenize(delimiter))
            fields.push_back(field.toString());
    return fields;
}

/// A shown window with the grid widget, as the wizard's data screen holds it.
struct Screen {
    Screen() {
        window = std::make_unique<QWidget>();
        window->resize(600, 400);
        grid = new QVGridControl(window.get());
        grid->setGeometry(0, 0, 600, 400);
        grid->gridModel().setQvChartType(11);
        grid->gridModel().setQvChartGroup(2);
        window->show();
        window->activateWindow();
        for (int i = 0; i < 100 && !window->isActiveWindow(); ++i)
            QApplication::processEvents();
        grid->setFocus();
        QApplication::processEvents();
    }
    /// Back to a grid of one row and column, the first cell selected.
    void reset() {
        GridModel& model = grid->gridModel();
        model.setRows(1);
        model.setCols(1);
        model.setSelectedRow(1);
        model.setSelectedCol(1);
        grid->SelectCell(1, 1);
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    QVGridControl* grid = nullptr;
};

void sendKey(QWidget* to, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(to, &event);
}

void rowCounters(benchmark::State& state) {
    bench::setCounters(state, state.range(0), "ns_per_row");
}

double secondsOf(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Times `command` on the screen's grid, reset before each run, with the repaint that follows it;
/// the grid must end with `lines` rows of `cols` columns. Each iteration also times the floor,
/// untimed for the case: floor_ms, and ratio, the command's time over the floor's, so that a busy
/// machine weighs on both alike.
template <typename Command, typename Floor>
void timeOnScreen(benchmark::State& state, Screen& screen, int cols, const char* what, Command command, Floor floor) {
    double seconds = 0;
    double floors = 0;
    for (auto _ : state) {
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
        seconds += secondsOf([&] {
            command();
            QApplication::processEvents(); // the repaint after it
        });
        state.PauseTiming();
        floors += secondsOf([&] { benchmark::DoNotOptimize(floor().data()); });
        state.ResumeTiming();
    }
    if (screen.grid->gridModel().Rows() != state.range(0) || screen.grid->gridModel().Cols() != cols)
        state.SkipWithError(what);
    rowCounters(state);
    state.counters["floor_ms"] = floors * 1e3 / double(state.iterations());
    state.counters["ratio"] = seconds / floors;
}

void BM_WidgetPaste(benchmark::State& state) {
    Screen screen;
    const QString text = tsvNumbers(state.range(0));
    QApplication::clipboard()->setText(text);
    timeOnScreen(
        state, screen, 3, "the paste did not land",
        [&] {
            sendKey(screen.grid, QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
            sendKey(screen.grid, QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        },
        [&] { return plainSplit(text, u"\r\n", u'\t'); });
}

void BM_PasteFloor(benchmark::State& state) {
    const QString text = tsvNumbers(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(plainSplit(text, u"\r\n", u'\t').data());
    rowCounters(state);
}

void BM_WidgetImport(benchmark::State& state) {
    const QString text = csvRows(state.range(0));
    Screen screen;
    GridCommands& commands = screen.grid->commandUi().commands();
    timeOnScreen(
        state, screen, 4, "the import did not land",
        [&] {
            commands.PasteFromOthersSource_ByForm(QStringLiteral(","), QStringLiteral("\""), false, text,
                                                  QStringLiteral("\r\n"), false);
        },
        [&] { return plainSplit(text, u"\r\n", u','); });
}

void BM_ImportFloor(benchmark::State& state) {
    const QString text = csvRows(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(plainSplit(text, u"\r\n", u',').data());
    rowCounters(state);
}

// ---- a paste that changes how the chart writes its values ---------------------------------------

constexpr int kRewriteColumns = 200;

class UndeclaredChart final : public IGridChart {
public:
    vb::AttributeDictionaryPtr gridChartElement() const override { return element; }
    QString gridChartXml() const override { return QString(); }
    vb::AttributeDictionaryPtr element = vb::makeAttributeDictionary();
};

/// Labels and N x 200 values written with a point, as the grid's texts (rows 0..N, columns 0..201).
std::vector<QString> pointValues(int64_t rows) {
    const std::size_t width = kRewriteColumns + 2;
    std::vector<QString> texts((std::size_t(rows) + 1) * width);
    for (int64_t r = 1; r <= rows; ++r) {
        texts[std::size_t(r) * width + 1] = QStringLiteral("C%1").arg(r);
        for (int c = 2; c < int(width); ++c)
            texts[std::size_t(r) * width + std::size_t(c)] = QString::number(double(r % 1000) + 0.5 + c, 'f', 2);
    }
    return texts;
}

void BM_WidgetPasteRewrite(benchmark::State& state) {
    const int64_t rows = state.range(0);
    Screen screen;
    UndeclaredChart chart;
    GridModel& model = screen.grid->gridModel();
    model.setBoundChart(&chart);
    QApplication::clipboard()->setText(QStringLiteral("X\t1,5\r\n"));
    const std::vector<QString> texts = pointValues(rows);
    bench::window::LoopMeter meter;
    vb::EventPump::setHandler([&meter] {
        meter.turn();
        QCoreApplication::processEvents(vb::EventPump::inputHeld() ? QEventLoop::ExcludeUserInputEvents
                                                                   : QEventLoop::AllEvents);
    });
    double seconds = 0;
    double floors = 0;
    qint64 longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chart.element->clear();
        model.replaceTexts(int(rows), kRewriteColumns + 1, texts);
        model.setSelectedRow(1);
        model.setSelectedCol(1);
        QApplication::processEvents();
        meter.start();
        state.ResumeTiming();
        seconds += secondsOf([&] {
            sendKey(screen.grid, QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
            sendKey(screen.grid, QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
            QApplication::processEvents();
        });
        state.PauseTiming();
        meter.turn();
        longest = std::max(longest, meter.longest);
        floors += secondsOf([&] {
            std::vector<QString> rewritten;
            rewritten.reserve(texts.size());
            for (const QString& text : texts)
                rewritten.push_back(QString(text).replace(u'.', u','));
            benchmark::DoNotOptimize(rewritten.data());
        });
        state.ResumeTiming();
    }
    vb::EventPump::setHandler({});
    model.setBoundChart(nullptr);
    if (model.Data(int(rows), 2) != QString::number(double(rows % 1000) + 2.5, 'f', 2).replace(u'.', u','))
        state.SkipWithError("the other values were not rewritten");
    bench::setCounters(state, rows * kRewriteColumns, "ns_per_cell");
    state.counters["floor_ms"] = floors * 1e3 / double(state.iterations());
    state.counters["ratio"] = seconds / floors;
    state.counters["longest_gap_ms"] = double(longest);
}

void BM_RewriteFloor(benchmark::State& state) {
    const std::vector<QString> texts = pointValues(state.range(0));
    for (auto _ : state) {
        std::vector<QString> rewritten;
        rewritten.reserve(texts.size());
        for (const QString& text : texts)
            rewritten.push_back(QString(text).replace(u'.', u','));
        benchmark::DoNotOptimize(rewritten.data());
    }
    bench::setCounters(state, state.range(0) * kRewriteColumns, "ns_per_cell");
}

// ---- memory ------------------------------------------------------------------------------------

QString shortCells(int64_t lines, int columns) {
    QString text;
    text.reserve(qsizetype(lines) * columns * 4);
    for (int64_t r = 1; r <= lines; ++r) {
        for (int c = 0; c < columns; ++c) {
            text += QString::number((r * 31 + c * 7) % 10000);
            text += c + 1 < columns ? u'\t' : u'\r';
        }
        text += u'\n';
    }
    return text;
}

/// A line of /proc/self/status in bytes ("VmRSS:", "VmHWM:").
double statusBytes(const QByteArray& key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

void BM_PasteMemory(benchmark::State& state) {
    constexpr int kColumns = 200;
    const int64_t lines = state.range(0);
    Screen screen;
    {
        const QString text = shortCells(lines, kColumns);
        QApplication::clipboard()->setText(text);
    }
    double held = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        screen.reset();
        QFile refs(QStringLiteral("/proc/self/clear_refs"));
        if (refs.open(QIODevice::WriteOnly))
            refs.write("5"); // the peak starts again from here
        refs.close();
        const double before = statusBytes("VmRSS:");
        state.ResumeTiming();
        sendKey(screen.grid, QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        sendKey(screen.grid, QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QApplication::processEvents();
        state.PauseTiming();
        held = std::max(held, statusBytes("VmRSS:") - before);
        peak = std::max(peak, statusBytes("VmHWM:") - before);
        state.ResumeTiming();
    }
    if (screen.grid->gridModel().Rows() != lines || screen.grid->gridModel().Cols() != kColumns)
        state.SkipWithError("the paste did not land");
    const double cells = double(lines) * kColumns;
    state.counters["held_bytes_per_cell"] = held / cells;
    state.counters["peak_bytes_per_cell"] = peak / cells;
    state.counters["text_bytes_per_cell"] = double(shortCells(1, kColumns).size()) * 2 / kColumns;
}

double minimum(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

// Every case runs untimed first: the first run of a size takes its memory from the system (a
// million lines of fields in small pages), which would fall on whichever case runs first and make
// the ratio depend on the order, not on the paste.
void pasteSizes(benchmark::internal::Benchmark* b) {
    for (const int64_t n : {10000, 100000, 1000000})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Repetitions(3)->ComputeStatistics("min", minimum)->MinWarmUpTime(0.1);
}

void importSizes(benchmark::internal::Benchmark* b) {
    for (const int64_t n : {10000, 32767})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Repetitions(3)->ComputeStatistics("min", minimum)->MinWarmUpTime(0.1);
}

} // namespace

BENCHMARK(BM_WidgetPaste)->Apply(pasteSizes);
BENCHMARK(BM_PasteFloor)->Apply(pasteSizes);
BENCHMARK(BM_WidgetImport)->Apply(importSizes);
BENCHMARK(BM_ImportFloor)->Apply(importSizes);
BENCHMARK(BM_WidgetPasteRewrite)->Arg(5000)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RewriteFloor)->Arg(5000)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PasteMemory)->Arg(5000)->Arg(30000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    MessageService::setInstance(std::make_unique<AnsweringMessages>());
    return bench::runBenchmarks<QApplication>(argc, argv);
}
