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
#include "grid/ui/IWizardGrid.h"
#include "platform/vb/EventPump.h"
#include "wizard/ui/frmChartBuilder.h"

#include <QApplication>

#include <memory>


namespace {

constexpr int kColumns = 11; // mscolumn2d

using bench::multiSeries;
using namespace bench::window;

void BM_Open(benchmark::State& state) {
    openStep(state, multiSeries(state.range(0), state.range(1) / state.range(0)), kColumns);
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
