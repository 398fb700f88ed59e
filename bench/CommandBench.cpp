// The wizard window's commands on a large chart, each beside its floor in the same run:
//
//   BM_Open/S/N        the floor: a chart of S data sets over N cells opened in the window from its
//                      XML, until the grid holds it and the preview has drawn it
//   BM_TypeChange/S/N  another thumbnail of the chart's group clicked, until the preview has drawn
//   BM_TypeChangeTo/T/S/N  the chart changed to type T as a user does (its group chosen first where
//                      it differs, then its thumbnail), until the preview has drawn the new chart
//                      and a paint of it has run (a grab of the view forces one)
//   BM_FloorDrawTo/T/S/N  its floor: the series the engine hands to Qt for type T (thinned), built
//                      directly as Qt Charts series in a chart of the same axes and painted on a view
//                      of the preview's size, from a chart set at a turn of the event loop
//   BM_EveryType/S/N   the chart changed to each offered type in turn, each until painted; the
//                      counters give the longest gap over all, and the type it came with
//   BM_FirstGroupChange/T/S/N  the first change of group a user makes, to the group whose first
//                      thumbnail is type T, until the new chart is painted
//   BM_FinishEdited/E/S/N  Finish with an edit made in one of its pumps (E 0: a grid cell, 1: the
//                      caption), until the window has gone and the result holds the edit
//   BM_FinishEditedAlways/E/S/N  the same with an edit in every pump, until the window has gone and
//                      the result holds the last edit taken ("edits": how many were made,
//                      "refused": how many Finish's last making refused)
//   BM_FinishThemeChoices/C/S/N  Finish pressed on the opened chart with the theme box changed in
//                      every pump (C 1: two themes in turn, as a timer of the host's could change
//                      it) or never (C 0), until the window has gone and the result holds the chart
//                      ("choices": how many were made, "refused": how many Finish's last making
//                      refused); compare C 1 with C 0 of the same size
//   BM_CaptionEdit/S/N the first edit of the chart's caption (typed, then the box left)
//   BM_LegendChange/S/N the legend moved to the right
//   BM_Finish/S/N      Finish pressed on the opened chart with no change, until the window has gone
//                      and the host's result holds the chart
//
// Counters as in ApplyBench: "longest_gap_ms" is the longest time the window's event loop did not
// turn (the window does not answer the hang watchdog meanwhile), "peak_MB" the resident peak over
// what was resident before the step. Compare each command with BM_Open of the same size: time and
// peak as ratios; and each BM_TypeChangeTo with BM_FloorDrawTo of the same type and size. The sizes
// are 200 data sets over 500, 5,000 and 30,000 categories (100k, 1M, 6M cells). Every window command
// starts from the chart as a host hands it in (no private record). Run offscreen in a Release build.

#include "BenchSupport.h"
#include "WizardBench.h"

#include "common/mReg_Handler.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "wizard/ui/WizardModule.h"
#include "wizard/ui/frmChartBuilder.h"

#include "platform/chartctl/ChartBarItems.h"
#include "platform/chartctl/ChartScene.h"
#include "platform/chartdoc/ChartDocument.h"
#include "platform/chartdoc/ChartKind.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChartView>
#include <QLineSeries>
#include <QListWidget>
#include <QHorizontalBarSeries>
#include <QHorizontalPercentBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QPercentBarSeries>
#include <QPieSeries>
#include <QPolarChart>
#include <QSplineSeries>
#include <QStackedBarSeries>
#include <QTemporaryDir>
#include <QTimer>
#include <QValueAxis>

namespace {

constexpr int kColumns = 11; // mscolumn2d

using bench::multiSeries;
using namespace bench::window;

/// The chart as a host hands it in: no private record, so the first change of group is the one a
/// host's user makes.
QString hostChartOf(qsizetype sets, qsizetype cells) {
    return multiSeries(sets, cells / sets, false);
}

QString chartFor(const benchmark::State& state) {
    return hostChartOf(state.range(0), state.range(1));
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

/// Finish pressed on `form`, with `atPump` run at each of its pumps, as one step; then the window goes.
void finishStep(benchmark::State& state, std::unique_ptr<frmChartBuilder> form, const std::function<void()>& atPump) {
    vb::EventPump::setHandler([&atPump] {
        atPump();
        turn();
    });
    WizardModule::results().ResultChartXML.clear();
    const Step step = measured([&] {
        form->btnFin_Click();
        for (int i = 0; i < 5; ++i)
            turn();
    });
    report(state, step, 1);
    vb::EventPump::setHandler(turn);
    if (form->window())
        bench::freeWindow(*form);
}

/// Finish pressed with an edit made in its first pump, or in every pump (a timer of the window's,
/// as a host's call or an item window's would come): 0 a grid cell, 1 the caption. The edit (with
/// every pump: the last one made before Finish's last making, which refuses the later ones) must be
/// handed back.
void finishEdited(benchmark::State& state, bool everyPump) {
    const bool cell = state.range(0) == 0;
    const QString xml = hostChartOf(state.range(1), state.range(2));
    for (auto _ : state) {
        vb::EventPump::setHandler(turn);
        std::unique_ptr<frmChartBuilder> form = openedWindow(state, xml, kColumns);
        if (!form)
            break;
        frmChartBuilder* edited = form.get();
        long long pumps = 0;
        int made = 0;
        int refusedCount = 0;
        QString taken;
        QString refused;
        const auto edit = [edited, cell, &made, &refusedCount, &taken, &refused] {
            const QString text = cell ? QStringLiteral("4242.%1").arg(++made) : QStringLiteral("Edited %1").arg(++made);
            refusedCount += edited->finishing() ? 1 : 0;
            (edited->finishing() ? refused : taken) = text;
            if (cell) {
                edited->QVGridControl1()->model().setData(2, 3, text);
                return;
            }
            TextBox* box = edited->tbCaption;
            emit box->events()->GotFocus();
            box->setText(text);
            emit box->events()->LostFocus(Qt::TabFocusReason);
        };
        finishStep(state, std::move(form), [&pumps, &edit, edited, everyPump] {
            if (++pumps == 1 || everyPump)
                QTimer::singleShot(0, edited->window(), edit);
        });
        state.counters["edits"] = made;
        state.counters["refused"] = refusedCount;
        const QString& back = WizardModule::results().ResultChartXML;
        if (!back.contains(QStringLiteral("\"%1\"").arg(taken)) ||
            (!refused.isEmpty() && back.contains(QStringLiteral("\"%1\"").arg(refused))))
            state.SkipWithError("the chart handed back does not hold the last edit taken, or holds one refused");
    }
    vb::EventPump::setHandler({});
    state.SetLabel(cell ? "a grid cell" : "the caption");
}

void BM_FinishEdited(benchmark::State& state) {
    finishEdited(state, false);
}

void BM_FinishEditedAlways(benchmark::State& state) {
    finishEdited(state, true);
}

/// Finish pressed with the theme box changed in every pump (range(0) 1), or with no edit (0): each
/// pass of Finish makes the choices held in the one before, which must not make the next one longer.
void BM_FinishThemeChoices(benchmark::State& state) {
    const bool choosing = state.range(0) == 1;
    const QString xml = hostChartOf(state.range(1), state.range(2));
    // The build's themes, which the theme box lists (a host's run finds them when it starts).
    mReg_Handler::InitAppPaths();
    for (auto _ : state) {
        vb::EventPump::setHandler(turn);
        std::unique_ptr<frmChartBuilder> form = openedWindow(state, xml, kColumns);
        if (!form)
            break;
        frmChartBuilder* edited = form.get();
        ComboBox* box = form->PreDefineTheme_CB;
        const int themes[] = {box->findText(QStringLiteral("Ocean")), box->findText(QStringLiteral("Graphite"))};
        if (themes[0] < 0 || themes[1] < 0) {
            state.SkipWithError("the theme box does not offer the themes of the build");
            break;
        }
        int made = 0;
        int refused = 0;
        const auto choose = [edited, box, &themes, &made, &refused] {
            refused += edited->finishing() ? 1 : 0;
            box->setCurrentIndex(themes[made++ % 2]);
        };
        finishStep(state, std::move(form), [&choose, edited, choosing] {
            if (choosing)
                QTimer::singleShot(0, edited->window(), choose);
        });
        state.counters["choices"] = made;
        state.counters["refused"] = refused;
        if (WizardModule::results().ResultChartXML.size() < state.range(2))
            state.SkipWithError("Finish did not hand back the chart");
    }
    vb::EventPump::setHandler({});
    state.SetLabel(choosing ? "the theme at every pump" : "no edit");
}

/// `form`'s chart changed to `type`, until painted, as one step.
Step typeChangeStep(frmChartBuilder& form, int type) {
    const int drawings = form.previewWidget()->drawCount();
    return measured([&] {
        changeTypeTo(form, type);
        untilPainted(form, drawings);
    });
}

void BM_TypeChangeTo(benchmark::State& state) {
    const int type = int(state.range(0));
    const QString xml = hostChartOf(state.range(1), state.range(2));
    vb::EventPump::setHandler(turn);
    for (auto _ : state) {
        std::unique_ptr<frmChartBuilder> form = openedWindow(state, xml, kColumns);
        if (!form)
            break;
        const Step step = typeChangeStep(*form, type);
        if (form->previewWidget()->chartType() != type)
            state.SkipWithError("the type did not change");
        report(state, step, 1);
        bench::freeWindow(*form);
    }
    vb::EventPump::setHandler({});
    state.SetLabel(ChartCatalogue::chartNameByNumber(type).toStdString());
}

/// A copy of `series`, as built directly on Qt Charts: the same points, bars or slices.
QAbstractSeries* copyOf(QAbstractSeries* series) {
    if (auto* area = qobject_cast<QAreaSeries*>(series)) {
        auto* upper = new QLineSeries;
        upper->append(area->upperSeries()->points());
        QLineSeries* lower = nullptr;
        if (area->lowerSeries()) {
            lower = new QLineSeries;
            lower->append(area->lowerSeries()->points());
        }
        auto* copy = new QAreaSeries(upper, lower);
        copy->setBrush(area->brush());
        copy->setPen(area->pen());
        return copy;
    }
    if (auto* xy = qobject_cast<QXYSeries*>(series)) {
        QXYSeries* copy = qobject_cast<QSplineSeries*>(xy) ? new QSplineSeries : new QLineSeries;
        copy->append(xy->points());
        copy->setPen(xy->pen());
        return copy;
    }
    if (auto* pie = qobject_cast<QPieSeries*>(series)) {
        auto* copy = new QPieSeries;
        for (const QPieSlice* slice : pie->slices())
            copy->append(slice->label(), slice->value());
        return copy;
    }
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
        QAbstractBarSeries* copy = nullptr;
        switch (bars->type()) {
        case QAbstractSeries::SeriesTypeBar: copy = new QBarSeries; break;
        case QAbstractSeries::SeriesTypeStackedBar: copy = new QStackedBarSeries; break;
        case QAbstractSeries::SeriesTypePercentBar: copy = new QPercentBarSeries; break;
        case QAbstractSeries::SeriesTypeHorizontalBar: copy = new QHorizontalBarSeries; break;
        case QAbstractSeries::SeriesTypeHorizontalStackedBar: copy = new QHorizontalStackedBarSeries; break;
        case QAbstractSeries::SeriesTypeHorizontalPercentBar: copy = new QHorizontalPercentBarSeries; break;
        default: return nullptr;
        }
        copy->setBarWidth(bars->barWidth());
        for (const QBarSet* set : bars->barSets()) {
            auto* own = new QBarSet(set->label());
            for (int i = 0; i < set->count(); ++i)
                own->append(set->at(i));
            own->setBrush(set->brush());
            copy->append(own);
        }
        return copy;
    }
    return nullptr;
}

/// Bars as rectangles painted over the plot, placed by the axes of `placer`: what Qt Charts cannot
/// draw as bar sets at this count, as the engine's own bar item paints them.
class FloorRects final : public QGraphicsItem {
public:
    FloorRects(QChart* chart, QAbstractSeries* placer, QList<std::pair<QRectF, QBrush>> bars)
        : QGraphicsItem(chart), m_chart(chart), m_placer(placer), m_bars(std::move(bars)) {}
    QRectF boundingRect() const override { return m_chart->plotArea(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        for (const auto& [span, brush] : m_bars)
            painter->fillRect(QRectF(m_chart->mapToPosition(span.topLeft(), m_placer),
                                     m_chart->mapToPosition(span.bottomRight(), m_placer))
                                  .normalized(),
                              brush);
    }

private:
    QChart* m_chart;
    QAbstractSeries* m_placer;
    QList<std::pair<QRectF, QBrush>> m_bars;
};

/// The bars the engine's own bar item paints, with their fills.
QList<std::pair<QRectF, QBrush>> barsOf(const QChart& chart) {
    QList<std::pair<QRectF, QBrush>> bars;
    for (QGraphicsItem* item : chart.childItems())
        if (auto* own = dynamic_cast<ChartBarItems*>(item))
            for (const ChartBarItems::Bar& bar : own->bars())
                bars.append({bar.span, bar.brush});
    return bars;
}

void BM_FloorDrawTo(benchmark::State& state) {
    const int type = int(state.range(0));
    const auto doc = ChartDocument::read(multiSeries(state.range(1), state.range(2) / state.range(1)));
    const ChartKind kind = ChartKind::fromName(ChartCatalogue::chartNameByNumber(type));
    // What the engine hands to Qt, taken from its chart untimed.
    const std::unique_ptr<QChart> engine(ChartScene::build(*doc, kind));
    QChartView view;
    view.resize(337, 285);
    view.setRenderHint(QPainter::Antialiasing);
    view.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QChart* chart = engine->chartType() == QChart::ChartTypePolar ? new QPolarChart : new QChart;
        chart->setTheme(QChart::ChartThemeLight);
        chart->legend()->setVisible(false);
        QList<QAbstractSeries*> drawn;
        QAbstractSeries* placer = nullptr;
        for (QAbstractSeries* series : engine->series()) {
            const bool places = series->objectName() == u"barplaces";
            if (!series->objectName().isEmpty() && !places)
                continue;
            if (QAbstractSeries* copy = copyOf(series)) {
                chart->addSeries(copy);
                drawn.append(copy);
                if (places)
                    placer = copy;
            }
        }
        if (placer)
            new FloorRects(chart, placer, barsOf(*engine));
        // Axes of the same kinds and ranges as the engine's, without their labels' fitting.
        for (QAbstractAxis* axis : engine->axes()) {
            QAbstractAxis* own = nullptr;
            if (auto* values = qobject_cast<QValueAxis*>(axis)) {
                auto* copy = new QValueAxis;
                copy->setRange(values->min(), values->max());
                own = copy;
            } else if (auto* categories = qobject_cast<QCategoryAxis*>(axis)) {
                auto* copy = new QCategoryAxis;
                copy->setStartValue(categories->startValue());
                for (const QString& label : categories->categoriesLabels())
                    copy->append(label, categories->endValue(label));
                copy->setRange(categories->min(), categories->max());
                own = copy;
            }
            if (!own || !axis->isVisible())
                continue;
            if (auto* polar = qobject_cast<QPolarChart*>(chart))
                polar->addAxis(own, QPolarChart::axisPolarOrientation(axis));
            else
                chart->addAxis(own, axis->alignment());
            for (QAbstractSeries* series : drawn)
                if (!qobject_cast<QPieSeries*>(series))
                    series->attachAxis(own);
        }
        // Set at a turn of the event loop, as the preview sets its drawing, and painted.
        QMetaObject::invokeMethod(
            &view,
            [&view, chart] {
                QChart* old = view.chart();
                view.setChart(chart);
                delete old;
            },
            Qt::QueuedConnection);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        view.grab();
    }
    state.SetLabel(ChartCatalogue::chartNameByNumber(type).toStdString());
}

void BM_EveryType(benchmark::State& state) {
    const QString xml = hostChartOf(state.range(0), state.range(1));
    vb::EventPump::setHandler(turn);
    for (auto _ : state) {
        std::unique_ptr<frmChartBuilder> form = openedWindow(state, xml, kColumns);
        if (!form)
            break;
        qint64 longest = 0;
        int longestType = 0;
        double seconds = 0;
        for (int type = 1; type <= 63; ++type) {
            if (!ChartCatalogue::isOffered(type) || type == kColumns)
                continue;
            seconds += typeChangeStep(*form, type).seconds;
            if (meter().longest > longest) {
                longest = meter().longest;
                longestType = type;
            }
        }
        state.SetIterationTime(seconds);
        state.counters["longest_gap_ms"] = double(longest);
        state.counters["longest_gap_type"] = double(longestType);
        state.SetLabel(ChartCatalogue::chartNameByNumber(longestType).toStdString());
        bench::freeWindow(*form);
    }
    vb::EventPump::setHandler({});
}

/// A type of each kind of drawing: lines, splines, areas, spline areas, stacked areas, a radar's
/// webs, bars and a pie.
const QStringList kDrawingKinds{QStringLiteral("msline"),       QStringLiteral("msspline"),
                                QStringLiteral("msarea"),       QStringLiteral("mssplinearea"),
                                QStringLiteral("stackedarea2d"), QStringLiteral("radar"),
                                QStringLiteral("msbar2d"),      QStringLiteral("pie2d")};

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({200, 1000000})->Args({200, 6000000});
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

/// Each kind at 100k, 1M and 6M cells; `once` for the window's steps, which run once each.
void typeSizes(benchmark::internal::Benchmark* b, bool once) {
    for (const QString& name : kDrawingKinds)
        for (const int64_t cells : {100000, 1000000, 6000000})
            b->Args({ChartCatalogue::chartNumberByName(name), 200, cells});
    if (once)
        b->Iterations(1)->UseManualTime();
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_Open)->Apply(sizes);
BENCHMARK(BM_TypeChange)->Apply(sizes);
BENCHMARK(BM_CaptionEdit)->Apply(sizes);
BENCHMARK(BM_LegendChange)->Apply(sizes);
BENCHMARK(BM_Finish)->Apply(sizes);
BENCHMARK(BM_FinishEdited)->Apply([](benchmark::internal::Benchmark* b) {
    for (const int64_t edit : {0, 1})
        for (const int64_t cells : {100000, 1000000, 6000000})
            b->Args({edit, 200, cells});
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
});
BENCHMARK(BM_FinishEditedAlways)->Apply([](benchmark::internal::Benchmark* b) {
    for (const int64_t edit : {0, 1})
        for (const int64_t cells : {1000000, 6000000})
            b->Args({edit, 200, cells});
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
});
BENCHMARK(BM_FinishThemeChoices)->Apply([](benchmark::internal::Benchmark* b) {
    for (const int64_t cells : {100000, 1000000})
        for (const int64_t choosing : {0, 1})
            b->Args({choosing, cells == 100000 ? 20 : 200, cells});
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
});
// The first change of group a host's user makes: to each group's first thumbnail, which choosing
// the group in the box puts on.
BENCHMARK(BM_TypeChangeTo)->Name("BM_FirstGroupChange")->Apply([](benchmark::internal::Benchmark* b) {
    for (const int group : {0, 2, 3, 4}) {
        const int type = ChartCatalogue::changeChartNumber(ChartCatalogue::thumbnails(group).first().key);
        for (const int64_t cells : {100000, 1000000, 6000000})
            b->Args({type, 200, cells});
    }
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
});
BENCHMARK(BM_TypeChangeTo)->Apply([](benchmark::internal::Benchmark* b) { typeSizes(b, true); });
BENCHMARK(BM_FloorDrawTo)->Apply([](benchmark::internal::Benchmark* b) { typeSizes(b, false); });
BENCHMARK(BM_EveryType)->Args({200, 100000})->Args({200, 1000000})->Args({200, 6000000})->Iterations(1)
    ->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Finish keeps the chart in a file among the user's data: a folder of the run's own.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    return bench::runBenchmarks<QApplication>(argc, argv);
}
