// Apply of a large grid in the wizard window, beside its floor in the same run:
//
//   BM_Apply/S/N   one cell of the grid of a chart of S data sets over N cells in all changed, then
//                  Apply pressed, until the preview has drawn the new chart
//   BM_Open/S/N    the floor: the same chart opened in the window from its XML, until the grid holds
//                  it and the preview has drawn it
//
// Counters: "us_per_set" is the time per data set; "longest_gap_ms" is the longest time the window's event loop did not turn (the pumps a
// long command lets run, and the turns after it until the drawing); "peak_MB" the resident peak over
// what was resident before the step; "turns" how often the loop turned. Compare BM_Apply/S/N with
// BM_Open/S/N of the same run: time and peak_MB as ratios, and for the charts of four categories
// the time per data set at 2,000, 8,000 and 32,767 sets. Run offscreen in a Release build.

#include "BenchSupport.h"
#include "WizardBench.h"

#include "grid/IGridModel.h"
#include "platform/chartctl/ChartLegend.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/vb/EventPump.h"
#include "grid/ui/IWizardGrid.h"
#include "wizard/ui/frmChartBuilder.h"

#include <QApplication>
#include <QChart>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <memory>


namespace {

constexpr int kColumns = 11; // mscolumn2d

using bench::multiSeries;

/// The turns of the event loop: the pumps of a long command and the bench's own.
struct LoopMeter {
    void start() {
        clock.start();
        last = 0;
        longest = 0;
        turns = 0;
    }
    void turn() {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
        ++turns;
    }
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    long long turns = 0;
};

LoopMeter& meter() {
    static LoopMeter m;
    return m;
}

void turn() {
    meter().turn();
    QCoreApplication::processEvents(vb::EventPump::inputHeld() ? QEventLoop::ExcludeUserInputEvents
                                                               : QEventLoop::AllEvents);
}

/// Turns the loop until the window's pending work (the grid's load, the coalesced drawing) is done.
void untilDrawn(frmChartBuilder& form) {
    IGridModel& grid = form.QVGridControl1()->model();
    do {
        for (int i = 0; i < 5; ++i)
            turn();
        form.previewWidget()->chart();
        turn();
    } while (grid.bGridIsBusy());
    meter().turn();
}

/// The data sets the preview's chart names in its legend: a step that drew fewer measured less.
qsizetype drawnSets(frmChartBuilder& form) {
    if (QChart* chart = form.previewWidget()->chart())
        for (QGraphicsItem* item : chart->childItems())
            if (auto* legend = dynamic_cast<ChartLegend*>(item))
                return legend->entries().size();
    return 0;
}

struct Step {
    double seconds = 0;
    double peak = 0;
};

void report(benchmark::State& state, const Step& step) {
    state.SetIterationTime(step.seconds);
    state.counters["peak_MB"] = step.peak / 1e6;
    state.counters["longest_gap_ms"] = double(meter().longest);
    state.counters["turns"] = double(meter().turns);
    state.counters["us_per_set"] = step.seconds * 1e6 / double(state.range(0));
}

/// Starts the clock and the peak; the step's time and peak over the resident size before it.
template <typename Run> Step measured(Run run) {
    const double before = bench::residentBytes();
    bench::resetPeak();
    meter().start();
    const auto start = std::chrono::steady_clock::now();
    run();
    Step step;
    step.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    step.peak = bench::peakResidentBytes() - before;
    return step;
}

void BM_Open(benchmark::State& state) {
    const qsizetype sets = state.range(0);
    const QString xml = multiSeries(sets, state.range(1) / sets);
    vb::EventPump::setHandler(turn);
    for (auto _ : state) {
        auto form = std::make_unique<frmChartBuilder>();
        form->Form_Load1();
        form->window()->show();
        QCoreApplication::processEvents();
        bool opened = false;
        const Step step = measured([&] {
            form->ShowEditForm(opened, kColumns, xml, true, nullptr);
            untilDrawn(*form);
        });
        if (!opened || drawnSets(*form) != sets)
            state.SkipWithError("the chart did not open with every data set drawn");
        report(state, step);
        bench::freeWindow(*form);
    }
    vb::EventPump::setHandler({});
}

void BM_Apply(benchmark::State& state) {
    const qsizetype sets = state.range(0);
    const QString xml = multiSeries(sets, state.range(1) / sets);
    vb::EventPump::setHandler(turn);
    auto form = std::make_unique<frmChartBuilder>();
    form->Form_Load1();
    form->window()->show();
    bool opened = false;
    form->ShowEditForm(opened, kColumns, xml, true, nullptr);
    untilDrawn(*form);
    if (!opened)
        state.SkipWithError("the chart did not open");
    IGridModel& grid = form->QVGridControl1()->model();
    int value = 1;
    for (auto _ : state) {
        grid.setData(1, 2, QString::number(++value));
        const Step step = measured([&] {
            form->btnGrid_Click(2);
            untilDrawn(*form);
        });
        if (drawnSets(*form) != sets)
            state.SkipWithError("the preview does not draw every data set after Apply");
        report(state, step);
    }
    bench::freeWindow(*form);
    vb::EventPump::setHandler({});
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({200, 1000000})->Args({200, 6000000});
    // Four categories by many data sets, up to the most a chart holds: the cost per set stays flat.
    for (const qsizetype sets : {2000, 8000, 32767})
        b->Args({sets, 4 * sets});
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_Open)->Apply(sizes);
BENCHMARK(BM_Apply)->Apply(sizes);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::runBenchmarks<QApplication>(argc, argv);
}
