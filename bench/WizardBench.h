#pragma once
// What the benches that open the wizard window share.

#include "BenchSupport.h"

#include "grid/IGridModel.h"
#include "grid/ui/IWizardGrid.h"
#include "platform/chartctl/ChartLegend.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/ComboBox.h"
#include "platform/vb/EventPump.h"
#include "wizard/ChartCatalogue.h"
#include "wizard/ui/frmChartBuilder.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QListWidget>
#include <QElapsedTimer>
#include <QPointer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace bench {

/// Ends the window as the end of a run does (WizardModule::destroyWizardForm): unloaded, then deleted
/// at once. An unload alone leaves the window to a deferred delete, which no event loop of a bench
/// program ever runs: every window, with its grid and preview, would stay and the heap would grow.
inline void freeWindow(frmChartBuilder& form) {
    const QPointer<FormWindow> window = form.window();
    form.unload();
    delete window.data();
    QCoreApplication::processEvents();
}

/// Driving the real window with the event loop metered: what the benches of window commands share.
namespace window {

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

inline LoopMeter& meter() {
    static LoopMeter m;
    return m;
}

inline void turn() {
    meter().turn();
    QCoreApplication::processEvents(vb::EventPump::inputHeld() ? QEventLoop::ExcludeUserInputEvents
                                                               : QEventLoop::AllEvents);
}

/// Turns the loop until the window's pending work (the grid's load, the coalesced drawing) is done.
inline void untilDrawn(frmChartBuilder& form) {
    IGridModel& grid = form.QVGridControl1()->model();
    do {
        for (int i = 0; i < 5; ++i)
            turn();
        form.previewWidget()->chart();
        turn();
    } while (grid.bGridIsBusy());
    meter().turn();
}

/// Turns the loop until the preview has drawn anew since it had made `drawingsBefore` drawings (and
/// the grid's load is done), then paints the preview's view: a chart counts as drawn once a paint
/// has run for it, which is where Qt Charts does much of its work.
inline void untilPainted(frmChartBuilder& form, int drawingsBefore) {
    ChartPreviewWidget* preview = form.previewWidget();
    IGridModel& grid = form.QVGridControl1()->model();
    QElapsedTimer waited;
    waited.start();
    // A minute at most: a change that draws nothing would otherwise keep the bench here.
    do {
        turn();
        preview->chart();
    } while ((grid.bGridIsBusy() || preview->drawCount() <= drawingsBefore) && waited.elapsed() < 60000);
    for (int i = 0; i < 3; ++i)
        turn();
    if (preview->showsStill()) {
        // A heavy chart is painted aside: drawn once its picture is shown.
        while (preview->picturePending() && waited.elapsed() < 60000)
            turn();
        preview->grab();
    } else {
        // A light chart animates: drawn once a paint of it at rest has run.
        if (QChart* chart = preview->chart(); chart && chart->animationOptions() != QChart::NoAnimation) {
            QElapsedTimer animated;
            animated.start();
            while (animated.elapsed() < chart->animationDuration() + 50)
                turn();
        }
        preview->findChild<QChartView*>(QStringLiteral("chartView"))->grab();
    }
    meter().turn();
}

/// Changes the chart to `type` as a user does: its group chosen in the group box where it differs
/// (which puts the group's first thumbnail on), then its thumbnail clicked where that is another.
inline void changeTypeTo(frmChartBuilder& form, int type) {
    const int group = ChartCatalogue::chartGroup(type);
    if (form.cbChartType->currentIndex() != group)
        form.cbChartType->setCurrentIndex(group);
    if (form.previewWidget()->chartType() == type)
        return;
    const QString name = ChartCatalogue::chartNameByNumber(type);
    QListWidget* thumbs = form.ChartThumbsList;
    for (int row = 0; row < thumbs->count(); ++row)
        if (thumbs->item(row)->data(Qt::UserRole).toString().compare(name, Qt::CaseInsensitive) == 0)
            thumbs->setCurrentRow(row);
    form.ChartThumbsList_Click();
}

/// The data sets the preview's chart names in its legend: a step that drew fewer measured less.
inline qsizetype drawnSets(frmChartBuilder& form) {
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

/// `setsArg`: the benchmark argument that holds the count of data sets.
inline void report(benchmark::State& state, const Step& step, int setsArg = 0) {
    state.SetIterationTime(step.seconds);
    state.counters["peak_MB"] = step.peak / 1e6;
    state.counters["longest_gap_ms"] = double(meter().longest);
    state.counters["turns"] = double(meter().turns);
    state.counters["us_per_set"] = step.seconds * 1e6 / double(state.range(setsArg));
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

/// A window of its own with `xml` opened as `type` and drawn; null (and the benchmark skipped) when
/// the chart does not open.
inline std::unique_ptr<frmChartBuilder> openedWindow(benchmark::State& state, const QString& xml, int type) {
    auto form = std::make_unique<frmChartBuilder>();
    form->Form_Load1();
    form->window()->show();
    QCoreApplication::processEvents();
    bool opened = false;
    form->ShowEditForm(opened, type, xml, true, nullptr);
    untilDrawn(*form);
    if (!opened) {
        state.SkipWithError("the chart did not open");
        return nullptr;
    }
    return form;
}

/// The floor of the window's commands: `xml`, of state.range(0) data sets, opened as `type` in a
/// window of its own until the grid holds it and the preview has drawn every data set.
inline void openStep(benchmark::State& state, const QString& xml, int type) {
    vb::EventPump::setHandler(turn);
    for (auto _ : state) {
        auto form = std::make_unique<frmChartBuilder>();
        form->Form_Load1();
        form->window()->show();
        QCoreApplication::processEvents();
        bool opened = false;
        const Step step = measured([&] {
            form->ShowEditForm(opened, type, xml, true, nullptr);
            untilDrawn(*form);
        });
        if (!opened || drawnSets(*form) != state.range(0))
            state.SkipWithError("the chart did not open with every data set drawn");
        report(state, step);
        bench::freeWindow(*form);
    }
    vb::EventPump::setHandler({});
}

} // namespace window

} // namespace bench
