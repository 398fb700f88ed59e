// The wizard window's commands on a large chart, each beside its floor in the same run:
//
//   BM_Open/S/N        the floor: a chart of S data sets over N cells opened in the window from its
//                      XML, until the grid holds it and the preview has drawn it
//   BM_TypeChange/S/N  another thumbnail of the chart's group clicked, until the preview has drawn
//   BM_CaptionEdit/S/N the first edit of the chart's caption (typed, then the box left)
//   BM_LegendChange/S/N the legend moved to the right
//   BM_Finish/S/N      Finish pressed on the opened chart with no change, until the window has gone
//                      and the host's result holds the chart
//
// Counters as in ApplyBench: "longest_gap_ms" is the longest time the window's event loop did not
// turn (the window does not answer the hang watchdog meanwhile), "peak_MB" the resident peak over
// what was resident before the step. Compare each command with BM_Open of the same size: time and
// peak as ratios. Run offscreen in a Release build.

#include "BenchSupport.h"
#include "WizardBench.h"

#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "wizard/ui/WizardModule.h"
#include "wizard/ui/frmChartBuilder.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

constexpr int kColumns = 11; // mscolumn2d

using bench::multiSeries;
using namespace bench::window;

QString chartFor(const benchmark::State& state) {
    return multiSeries(state.range(0), state.range(1) / state.range(0));
}

/// Runs `command` on a window opened on the benchmark's chart and reports it as one step.
template <typename Command> void windowStep(benchmark::State& state, Command command) {
    const QString xml = chartFor(state);
    vb::EventPump::setHandler(turn);
    for (auto _ : state) {
        std::unique_ptr<frmChartBuilder> form = openedWindow(state, xml, kColumns);
        if (!form)
            break;
        const Step step = measured([&] { command(*form); });
        report(state, step);
        if (form->window())
            bench::freeWindow(*form);
    }
    vb::EventPump::setHandler({});
}

void BM_Open(benchmark::State& state) {
    openStep(state, chartFor(state), kColumns);
}

void BM_TypeChange(benchmark::State& state) {
    windowStep(state, [&](frmChartBuilder& form) {
        // Another type of the multi-series group, as a click on its thumbnail makes it.
        QListWidget* thumbs = form.ChartThumbsList;
        thumbs->setCurrentRow(thumbs->currentRow() == 1 ? 0 : 1);
        form.ChartThumbsList_Click();
        untilDrawn(form);
        if (drawnSets(form) != state.range(0))
            state.SkipWithError("the preview does not draw every data set after the type change");
    });
}

void BM_CaptionEdit(benchmark::State& state) {
    windowStep(state, [&](frmChartBuilder& form) {
        TextBox* box = form.tbCaption;
        emit box->events()->GotFocus();
        box->setText(QStringLiteral("Sales by store"));
        emit box->events()->LostFocus(Qt::TabFocusReason);
        untilDrawn(form);
        if (form.oChartElement->value(QStringLiteral("caption")) != u"Sales by store")
            state.SkipWithError("the caption did not reach the chart");
    });
}

void BM_LegendChange(benchmark::State& state) {
    windowStep(state, [&](frmChartBuilder& form) {
        form.LegendPosition_RB(0)->setValue(true);
        untilDrawn(form);
        if (form.oChartElement->value(QStringLiteral("legendposition")) != u"right")
            state.SkipWithError("the legend position did not reach the chart");
    });
}

void BM_Finish(benchmark::State& state) {
    windowStep(state, [&](frmChartBuilder& form) {
        WizardModule::results().ResultChartXML.clear();
        form.btnFin_Click();
        for (int i = 0; i < 5; ++i)
            turn();
        if (WizardModule::results().ResultChartXML.size() < state.range(1))
            state.SkipWithError("Finish did not hand back the chart");
    });
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({200, 1000000})->Args({200, 6000000});
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_Open)->Apply(sizes);
BENCHMARK(BM_TypeChange)->Apply(sizes);
BENCHMARK(BM_CaptionEdit)->Apply(sizes);
BENCHMARK(BM_LegendChange)->Apply(sizes);
BENCHMARK(BM_Finish)->Apply(sizes);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Finish keeps the chart in a file among the user's data: a folder of the run's own.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    return bench::runBenchmarks<QApplication>(argc, argv);
}
