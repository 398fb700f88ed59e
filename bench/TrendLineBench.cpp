// The trend lines of a large chart a host hands in, through the real window, each beside its floor
// in the same run:
//
//   BM_TrendUpdate/R/S/N  Update Chart on the Trend Lines screen with row 0 typed (R 1: start 3000,
//                      label "Tline"), until the preview has drawn the line and a paint of it has
//                      run; R 0, its floor, is the same Update with the row empty and the chart
//                      holding no line (the first update of a host's chart, which merges the
//                      wizard's attributes in), until the window is idle or what it drew painted
//   BM_TrendFinish/R/S/N  Finish pressed with row 0 typed and not updated (R 1), until the window
//                      has gone and the host's result holds the line; R 0, its floor, is Finish
//                      with no row
//
// Counters as in CommandBench: "longest_gap_ms" is the longest time the window's event loop did not
// turn, "peak_MB" the resident peak over what was resident before the step. The sizes are 200 data
// sets over 5,000 and 30,000 categories (1M and 6M cells). Run offscreen in a Release build.

#include "BenchSupport.h"
#include "WizardBench.h"

#include "platform/forms/TextBox.h"
#include "wizard/ui/WizardModule.h"
#include "wizard/ui/frmChartBuilder.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

constexpr int kColumns = 11; // mscolumn2d

using namespace bench::window;

/// A window on the chart as a host hands it in (no private record) of range(1) data sets over
/// range(2) cells, with row 0 typed when range(0) is 1.
template <typename Command> void trendStep(benchmark::State& state, Command command) {
    const bool typed = state.range(0) == 1;
    const QString xml = bench::multiSeries(state.range(1), state.range(2) / state.range(1), false);
    vb::EventPump::setHandler(turn);
    for (auto _ : state) {
        std::unique_ptr<frmChartBuilder> form = openedWindow(state, xml, kColumns);
        if (!form)
            break;
        if (typed) {
            form->startValue_TB(0)->setText(QStringLiteral("3000"));
            form->displayValue_TB(0)->setText(QStringLiteral("Tline"));
        }
        const Step step = measured([&] { command(*form, typed); });
        report(state, step, 1);
        if (form->window())
            bench::freeWindow(*form);
    }
    vb::EventPump::setHandler({});
    state.SetLabel(typed ? "a row typed" : "no row");
}

void BM_TrendUpdate(benchmark::State& state) {
    trendStep(state, [&state](frmChartBuilder& form, bool typed) {
        const int drawings = form.previewWidget()->drawCount();
        form.btnTrendLines(0)->click();
        untilDrawn(form);
        // The first update of a host's chart merges the wizard's attributes in, which may draw anew.
        if (form.previewWidget()->drawCount() > drawings)
            untilPainted(form, drawings);
        else if (typed)
            state.SkipWithError("the preview did not draw the line");
    });
}

void BM_TrendFinish(benchmark::State& state) {
    trendStep(state, [&state](frmChartBuilder& form, bool typed) {
        QString& back = WizardModule::results().ResultChartXML;
        back.clear();
        form.btnFin_Click();
        for (int i = 0; i < 5; ++i)
            turn();
        if (back.size() < state.range(2) || back.contains(QStringLiteral("displayvalue=\"Tline\"")) != typed)
            state.SkipWithError("Finish did not hand back the chart with the row as typed");
    });
}

void trendSizes(benchmark::internal::Benchmark* b) {
    for (const int64_t cells : {1000000, 6000000})
        for (const int64_t typed : {0, 1})
            b->Args({typed, 200, cells});
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_TrendUpdate)->Apply(trendSizes);
BENCHMARK(BM_TrendFinish)->Apply(trendSizes);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Finish keeps the chart in a file among the user's data: a folder of the run's own.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    return bench::runBenchmarks<QApplication>(argc, argv);
}
