// What the wizard's preview costs a user, measured through the real wizard window and its preview
// widget (shown on the offscreen platform), each beside its floor in the same program and run.
//
//   BM_OptionChangeLine/N       "Show data values" clicked on a line chart of N points (one series),
//                               until the preview has drawn the change and painted it
//   BM_FloorLine/N              the same visible (thinned) series built directly in a QChart (the
//                               engine's pen, axes of the same kind), set on a chart view of the
//                               preview's size at a turn of the event loop and painted as the preview is
//   BM_DivLineSpinLine/N        the div-line spin stepped between 3 and 4 lines on that chart, until
//                               the preview has drawn and painted the moved ticks
//   BM_OptionChangeColumns/S/N  the same click on a column chart of S data sets over N points
//   BM_DivLineSpinColumns/S/N   the same spin on that chart
//   (the counter "drawings" tells how many drawings an option change made: 0 where nothing shown
//   changes, 1 where the preview drew anew or restyled its chart)
//   BM_FloorColumns/S/N         its visible bars built directly in a QChart and painted
//   BM_Open/N                   a chart of 10 line series of N/10 categories opened in the window,
//                               until the grid holds it and the preview has drawn it
//   BM_FloorOpen/N              one parse of the chart and its visible series built directly
//   (the counter "faults" tells the minor page faults of an opening: both sides run on memory the
//   process has touched before, so what is left is memory mapped afresh for each opening; "parses"
//   and "drawings" how often an opening parsed the chart and the preview drew it)
//   BM_Finish/N                 Finish pressed on a chart of N points, until ShowWizard hands the
//                               result back (manual time from the press to the return); the
//                               counter "teardown_after_ms" is what freeing the window took after
//   BM_FloorSerialise/N         one serialisation of the same chart
//   BM_OpenMemory/N             resident memory of a chart of N points opened in the window and
//                               drawn, per point (the host's text not counted), its peak while it
//                               opened, and the heap the session's parsed tree takes alone
//   BM_ManySets/S               a column chart of 4 categories by S data sets set on a preview
//                               widget of the preview's size, read, built and painted
//   BM_FloorManySets/S          one parse of that chart and its visible bars built directly in a
//                               QChart (Qt's legend hidden: the engine draws its own) and painted;
//                               Qt's cost grows with the square of the sets, so it stops at 2,000;
//                               at 32,767 the bound is absolute too (drawn within 30 s and 1 GB)
//   BM_FloorDrawnSets/S         a floor that stays linear: one parse of that chart and its visible
//                               bars painted by a plain item over the axes of an invisible series,
//                               as the engine draws them, in a QChart painted the same way
//   BM_PreviewMemory/N          the preview's share: the heap its first drawing of the chart keeps
//                               (what it read and the Qt Charts objects), per point
//
// Every window is ended as the end of a run ends it, unloaded and then deleted at once (bench::freeWindow):
// left to its deferred delete, which no event loop of this program runs, each window would stay with
// its grid and preview, and every later opening would run on heap grown afresh beside them.
//
// Compare each ratio in one run: BM_OptionChangeLine/N : BM_FloorLine/N, BM_OptionChangeColumns :
// BM_FloorColumns, BM_OptionChangeColumns/20 : BM_OptionChangeColumns/10, BM_Open/N : BM_FloorOpen/N,
// BM_Finish/N : BM_FloorSerialise/N, BM_ManySets/S : BM_FloorManySets/S and BM_FloorDrawnSets/S.

#include "BenchSupport.h"
#include "WizardBench.h"

#include "grid/IGridModel.h"
#include "grid/ui/IWizardGrid.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/chartctl/ChartReduction.h"
#include "platform/chartctl/ChartScene.h"
#include "platform/chartctl/IChartSource.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/FormWindow.h"
#include "platform/xml/XmlDoc.h"
#include "wizard/ChartCatalogue.h"
#include "wizard/ui/ChartBuilder.h"
#include "wizard/ui/WizardModule.h"
#include "wizard/ui/frmChartBuilder.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QFile>
#include <QLineSeries>
#include <QTimer>
#include <QValueAxis>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kLine = 7;      // line2d
constexpr int kColumns = 11;  // mscolumn2d
constexpr int kLines = 12;    // msline
constexpr qsizetype kLinePoints = 2000; // the engine's display limits
constexpr qsizetype kBars = 300;

using bench::valueAt;
const QString& kRecord = bench::kSampleRecord;

QString singleSeries(qsizetype points) {
    QString xml = QStringLiteral("<chart caption='Sales' subcaption='By day' numberprefix='$' showvalues='0' "
                                 "animation='0'>");
    xml.reserve(xml.size() + points * 40 + 128);
    for (qsizetype i = 0; i < points; ++i)
        xml += QStringLiteral("<set label='Day %1' value='%2'/>").arg(i).arg(valueAt(i, 0));
    return xml + kRecord + QStringLiteral("</chart>");
}

using bench::multiSeries;

/// Lets the turns of the event loop run that paint what changed: the scene tells its view, the view
/// asks for its update, the update paints.
void settle() {
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
}

QChartView* chartViewOf(frmChartBuilder& form) {
    return form.previewWidget()->findChild<QChartView*>(QStringLiteral("chartView"));
}

/// Lets the wizard's pending work run (a coalesced drawing waits for the next turn of the event
/// loop), then paints the preview as the screen would.
void untilDrawn(frmChartBuilder& form) {
    QCoreApplication::processEvents();
    form.previewWidget()->chart(); // a drawing still pending is done now
    settle();
}

/// The wizard window shown with `xml` opened as a chart of `type` and drawn, animation off.
struct OpenWizard {
    OpenWizard(int type, const QString& xml) {
        form.Form_Load1();
        form.ShowEditForm(opened, type, xml, true, nullptr);
        form.window()->show();
        form.chkAnimation->setValue(0);
        untilDrawn(form);
    }
    ~OpenWizard() { bench::freeWindow(form); }
    frmChartBuilder form;
    bool opened = false;
};

/// What the user changes in each iteration.
enum class Change {
    ShowValues, ///< "Show data values" ticked or cleared: nothing the preview shows of a long row
    DivLines,   ///< the div-line spin stepped between 3 and 4 lines: the value axis' ticks move
};

void optionChange(benchmark::State& state, int type, const QString& xml, qsizetype points, Change change) {
    OpenWizard wizard(type, xml);
    if (!wizard.opened) {
        state.SkipWithError("the chart did not open");
        return;
    }
    frmChartBuilder& form = wizard.form;
    if (change == Change::DivLines) {
        form.NumDivLines_CHK->setValue(1);
        form.NumDivLines_TB->setText(QStringLiteral("3"));
        untilDrawn(form);
    }
    const int drawingsBefore = form.previewWidget()->drawCount();
    bool up = true;
    for (auto _ : state) {
        if (change == Change::ShowValues) {
            form.ShowValuesChk->setValue(form.ShowValuesChk->value() == 1 ? 0 : 1);
        } else {
            if (up)
                form.NumDivLines_SP->stepUp();
            else
                form.NumDivLines_SP->stepDown();
            up = !up;
        }
        untilDrawn(form);
    }
    state.counters["drawings"] =
        double(form.previewWidget()->drawCount() - drawingsBefore) / double(state.iterations());
    bench::setCounters(state, points, "ns_per_point");
}

void BM_OptionChangeLine(benchmark::State& state) {
    optionChange(state, kLine, singleSeries(state.range(0)), state.range(0), Change::ShowValues);
}

void BM_DivLineSpinLine(benchmark::State& state) {
    optionChange(state, kLine, singleSeries(state.range(0)), state.range(0), Change::DivLines);
}

void BM_OptionChangeColumns(benchmark::State& state) {
    const qsizetype sets = state.range(0);
    optionChange(state, kColumns, multiSeries(sets, state.range(1) / sets), state.range(1), Change::ShowValues);
}

void BM_DivLineSpinColumns(benchmark::State& state) {
    const qsizetype sets = state.range(0);
    optionChange(state, kColumns, multiSeries(sets, state.range(1) / sets), state.range(1), Change::DivLines);
}

// ---- the floors: the visible series built directly -----------------------------------------------

/// A top-level chart view of the preview's size, shown, as the wizard's is.
struct FloorView {
    FloorView() {
        view.resize(337, 285);
        view.setRenderHint(QPainter::Antialiasing);
        view.show();
        QCoreApplication::processEvents();
    }
    /// Shows `chart` in place of the chart before and paints it.
    void show(QChart* chart) {
        // Set at a turn of the event loop, as the preview sets its drawing, and painted the same way.
        QMetaObject::invokeMethod(
            &view,
            [this, chart] {
                QChart* old = view.chart();
                view.setChart(chart);
                delete old;
            },
            Qt::QueuedConnection);
        settle();
    }
    QChartView view;
};

/// A category axis of `display` positions with about 18 labels, and a value axis, as the engine makes.
void addAxes(QChart* chart, QAbstractSeries* series, qsizetype display, double lo, double hi) {
    auto* categories = new QCategoryAxis;
    categories->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    categories->setStartValue(-0.5);
    categories->setRange(-0.5, double(display) - 0.5);
    const qsizetype step = std::max<qsizetype>(1, (display + 17) / 18);
    for (qsizetype k = 0; k < display; k += step)
        categories->append(QStringLiteral("Day %1").arg(k), double(k));
    // Values on a category axis with a label per tick, as the engine writes them.
    auto* values = new QCategoryAxis;
    values->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    values->setStartValue(lo - (hi - lo) * 1e-6);
    for (int tick = 0; tick <= 5; ++tick)
        values->append(QStringLiteral("$%1").arg(lo + (hi - lo) * tick / 5), lo + (hi - lo) * tick / 5);
    values->setRange(lo, hi);
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(categories);
    series->attachAxis(values);
}

QChart* newChart() {
    auto* chart = new QChart;
    chart->setTheme(QChart::ChartThemeLight);
    chart->setTitle(QStringLiteral("<center>Sales<br>By day</center>"));
    return chart;
}

/// A line of `points` values thinned as the engine does: each point at its own place along the
/// categories (thinned to kLinePoints places), then in each pixel column of the widest plot its first,
/// least, greatest and last point.
QList<QPointF> thinnedLine(qsizetype points, qsizetype set, qsizetype* display, qsizetype rows = 1) {
    const qsizetype bucket = points > kLinePoints ? (points + kLinePoints - 1) / kLinePoints : 1;
    *display = (points + bucket - 1) / bucket;
    QList<QPointF> all;
    all.reserve(points);
    for (qsizetype i = 0; i < points; ++i)
        all.append(QPointF(bucket == 1 ? double(i) : (double(i) + 0.5) / double(bucket) - 0.5, valueAt(i, set)));
    const double columns = std::min(double(ChartScene::kMostPlotWidth),
                                    std::max(48.0, double(ChartScene::kMostDrawnPoints) / (4 * double(rows))));
    if (double(points) <= 2 * columns)
        return all;
    return ChartReduction::reduced(all, -0.5, double(*display) / columns);
}

QChart* lineChart(const QList<QList<QPointF>>& lines, qsizetype display) {
    QChart* chart = newChart();
    chart->legend()->setVisible(lines.size() > 1); // as the engine shows a single series
    QList<QLineSeries*> series;
    for (const QList<QPointF>& points : lines) {
        auto* line = new QLineSeries;
        line->replace(points);
        chart->addSeries(line);
        line->setPen(QPen(QColor(0xAF, 0xD8, 0xF8), 2)); // the engine's pen, not the theme's rounder one
        series.append(line);
    }
    addAxes(chart, series.first(), display, 0, 1000);
    for (qsizetype i = 1; i < series.size(); ++i)
        for (QAbstractAxis* axis : chart->axes())
            series[i]->attachAxis(axis);
    return chart;
}

void BM_FloorLine(benchmark::State& state) {
    qsizetype display = 0;
    const QList<QList<QPointF>> lines{thinnedLine(state.range(0), 0, &display)};
    FloorView floor;
    for (auto _ : state)
        floor.show(lineChart(lines, display));
    bench::setCounters(state, state.range(0), "ns_per_point");
}

void BM_FloorColumns(benchmark::State& state) {
    const qsizetype sets = state.range(0);
    const qsizetype categories = state.range(1) / sets;
    const qsizetype bucket = categories > kBars ? (categories + kBars - 1) / kBars : 1;
    const qsizetype display = (categories + bucket - 1) / bucket;
    QList<QList<double>> peaks(sets);
    for (qsizetype s = 0; s < sets; ++s)
        for (qsizetype k = 0; k < display; ++k) {
            double peak = 0;
            for (qsizetype i = k * bucket; i < std::min(categories, (k + 1) * bucket); ++i)
                peak = std::max(peak, valueAt(i, s));
            peaks[s].append(peak);
        }
    FloorView floor;
    for (auto _ : state) {
        QChart* chart = newChart();
        auto* bars = new QBarSeries;
        for (qsizetype s = 0; s < sets; ++s) {
            auto* set = new QBarSet(QStringLiteral("Store %1").arg(s));
            set->append(peaks[s]);
            bars->append(set);
        }
        chart->addSeries(bars);
        addAxes(chart, bars, display, 0, 1000);
        floor.show(chart);
    }
    bench::setCounters(state, state.range(1), "ns_per_point");
}

// ---- opening ----------------------------------------------------------------------------------------

/// A window made and loaded, shown, without a chart yet.
std::unique_ptr<frmChartBuilder> loadedWizard() {
    auto form = std::make_unique<frmChartBuilder>();
    form->Form_Load1();
    form->window()->show();
    QCoreApplication::processEvents();
    return form;
}

/// Opens `xml` in `form` until the grid holds it and the preview has drawn it; false when it did not open.
bool openInto(frmChartBuilder& form, const QString& xml, qsizetype categories) {
    bool opened = false;
    form.ShowEditForm(opened, kLines, xml, true, nullptr);
    IGridModel& grid = form.QVGridControl1()->model();
    do
        untilDrawn(form);
    while (grid.bGridIsBusy());
    return opened && grid.Rows() >= categories;
}

void closeWizard(std::unique_ptr<frmChartBuilder> form) {
    bench::freeWindow(*form);
    form.reset();
    QCoreApplication::processEvents();
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void BM_Open(benchmark::State& state) {
    const qsizetype categories = state.range(0) / 10;
    const QString xml = multiSeries(10, categories);
    // One opening first, untimed: the timed ones then run on memory the process has touched
    // already, as the floor's repeated runs do.
    closeWizard([&] {
        auto form = loadedWizard();
        openInto(*form, xml, categories);
        return form;
    }());
    long faults = 0;
    quint64 parses = 0;
    int drawings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = loadedWizard();
        const long faultsBefore = minorFaults();
        state.ResumeTiming();
        const quint64 parsesBefore = XmlDoc::parseCount();
        const bool opened = openInto(*form, xml, categories);
        state.PauseTiming();
        faults += minorFaults() - faultsBefore;
        parses += XmlDoc::parseCount() - parsesBefore;
        drawings += form->previewWidget()->drawCount();
        if (!opened)
            state.SkipWithError("the chart did not open into the grid");
        closeWizard(std::move(form));
        state.ResumeTiming();
    }
    state.counters["faults"] = double(faults) / double(state.iterations());
    state.counters["parses"] = double(parses) / double(state.iterations());
    state.counters["drawings"] = double(drawings) / double(state.iterations());
    bench::setCounters(state, state.range(0), "ns_per_point");
}

void BM_FloorOpen(benchmark::State& state) {
    const qsizetype categories = state.range(0) / 10;
    const QString xml = multiSeries(10, categories);
    qsizetype display = 0;
    QList<QList<QPointF>> lines;
    for (qsizetype s = 0; s < 10; ++s)
        lines.append(thinnedLine(categories, s, &display, 10));
    FloorView floor;
    const long faultsBefore = minorFaults();
    for (auto _ : state) {
        const auto doc = XmlDoc::parse(xml);
        benchmark::DoNotOptimize(doc->root());
        floor.show(lineChart(lines, display));
    }
    state.counters["faults"] = double(minorFaults() - faultsBefore) / double(state.iterations());
    bench::setCounters(state, state.range(0), "ns_per_point");
}

// ---- Finish -------------------------------------------------------------------------------------------

/// Presses Finish once the wizard's window is up and its preview has drawn; records when.
void pressFinishWhenShown(QElapsedTimer* pressed) {
    QTimer::singleShot(0, [pressed] {
        frmChartBuilder* form = WizardModule::WizardForm();
        if (!form || !form->window() || !form->window()->isVisible() || !form->previewWidget()->chart()) {
            pressFinishWhenShown(pressed);
            return;
        }
        chartViewOf(*form)->viewport()->repaint();
        pressed->start();
        form->btnFin_Click();
    });
}

void BM_Finish(benchmark::State& state) {
    const QString xml = singleSeries(state.range(0));
    double teardown = 0;
    for (auto _ : state) {
        ChartBuilder builder;
        QElapsedTimer pressed;
        pressFinishWhenShown(&pressed);
        bool opened = false;
        builder.ShowWizard(opened, true, kLine, xml, nullptr);
        const qint64 ns = pressed.nsecsElapsed();
        if (!opened || !builder.bWizardFinished) {
            state.SkipWithError("the wizard did not finish");
            break;
        }
        state.SetIterationTime(double(ns) * 1e-9);
        // What the wizard frees once the host has its result, untimed.
        QElapsedTimer freeing;
        freeing.start();
        QCoreApplication::processEvents();
        teardown += double(freeing.nsecsElapsed()) * 1e-6;
    }
    state.counters["teardown_after_ms"] = teardown / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    bench::setCounters(state, state.range(0), "ns_per_point");
}

void BM_FloorSerialise(benchmark::State& state) {
    const auto doc = XmlDoc::parse(singleSeries(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->text());
    bench::setCounters(state, state.range(0), "ns_per_point");
}

// ---- memory -------------------------------------------------------------------------------------------

double heapBytes() {
    return double(mallinfo2().uordblks);
}


void BM_OpenMemory(benchmark::State& state) {
    const qsizetype points = state.range(0);
    for (auto _ : state) {
        // The host's text is the host's: it is made before the first reading.
        const QString xml = singleSeries(points);
        auto form = std::make_unique<frmChartBuilder>();
        form->Form_Load1();
        form->window()->show();
        QCoreApplication::processEvents();
        malloc_trim(0);
        // The session's share: the chart parsed once, as the session keeps it.
        const double heapBefore = heapBytes();
        {
            const auto tree = XmlDoc::parse(xml);
            state.counters["session_tree_bytes_per_point"] = (heapBytes() - heapBefore) / double(points);
        }
        malloc_trim(0);
        const double before = bench::residentBytes();
        bench::resetPeak();
        const double peakBefore = bench::residentBytes();
        bool opened = false;
        form->ShowEditForm(opened, kLine, xml, true, nullptr);
        IGridModel& grid = form->QVGridControl1()->model();
        do
            untilDrawn(*form);
        while (grid.bGridIsBusy());
        const double peak = bench::peakResidentBytes();
        malloc_trim(0);
        state.counters["resident_bytes_per_point"] = (bench::residentBytes() - before) / double(points);
        state.counters["peak_bytes_per_point"] = (peak - peakBefore) / double(points);
        state.counters["peak_MB"] = peak / 1e6;
        state.counters["text_MB"] = double(xml.toUtf8().size()) / 1e6;
        bench::freeWindow(*form);
        form.reset();
        QCoreApplication::processEvents();
    }
}

/// The session's tree as the preview's source, as the wizard hands it over.
struct TreeSource final : IChartSource {
    const XmlDoc* chartDocument() const override { return &*doc; }
    quint64 dataRevision() const override { return 1; }
    quint64 revision() const override { return 1; }
    std::optional<XmlDoc> doc;
};

void BM_PreviewMemory(benchmark::State& state) {
    const qsizetype points = state.range(0);
    for (auto _ : state) {
        TreeSource source;
        source.doc = XmlDoc::parse(singleSeries(points));
        ChartPreviewWidget preview(ChartCatalogue::chartNameByNumber);
        preview.resize(337, 285);
        preview.show();
        preview.setSource(&source);
        preview.setChartType(kLine);
        QCoreApplication::processEvents();
        const double before = heapBytes();
        preview.render(true);
        QCoreApplication::processEvents();
        preview.repaint();
        state.counters["preview_bytes_per_point"] = (heapBytes() - before) / double(points);
        preview.setSource(nullptr);
    }
}

// ---- many data sets ----------------------------------------------------------------------------

/// The data sets that share one bar in a chart of four categories by `sets` data sets, as the
/// engine draws them: each category keeps its place, and beyond 12,000 bars a run of
/// neighbouring sets takes one bar.
qsizetype manySetsRun(qsizetype sets) {
    return std::max<qsizetype>(1, (sets * 4 + 11999) / 12000);
}

/// The bars a chart of four categories by `sets` data sets shows, run by run: each the peak of
/// its run's values in a category.
QList<QList<double>> manySetsPeaks(qsizetype sets) {
    const qsizetype run = manySetsRun(sets);
    QList<QList<double>> peaks;
    for (qsizetype first = 0; first < sets; first += run) {
        QList<double> row(4, 0);
        for (qsizetype s = first; s < std::min(sets, first + run); ++s)
            for (qsizetype k = 0; k < 4; ++k)
                row[k] = std::max(row[k], valueAt(k, s));
        peaks.append(row);
    }
    return peaks;
}

void BM_ManySets(benchmark::State& state) {
    const qsizetype sets = state.range(0);
    // Two charts whose data differ, so that each drawing reads and builds anew.
    const QString xml[2] = {multiSeries(sets, 4),
                            multiSeries(sets, 4).replace(QStringLiteral("Store 0'><set value='"),
                                                         QStringLiteral("Store 0'><set value='1"))};
    ChartPreviewWidget preview(ChartCatalogue::chartNameByNumber);
    preview.resize(337, 285);
    preview.show();
    preview.setChartType(kColumns);
    settle();
    int turn = 0;
    for (auto _ : state) {
        preview.setChartXML(xml[turn++ % 2]);
        preview.render(true);
        QCoreApplication::processEvents(); // the coalesced drawing
        settle();
        preview.repaint();
    }
    bench::setCounters(state, sets, "ns_per_set");
}

/// The bars of many data sets painted by one plain item over the plot, each a rectangle at its place
/// of the series' axes, as the engine's own bar item paints them.
class FloorBars final : public QGraphicsItem {
public:
    FloorBars(QChart* chart, QAbstractSeries* series, QList<QList<double>> peaks)
        : QGraphicsItem(chart), m_chart(chart), m_series(series), m_peaks(std::move(peaks)) {}
    QRectF boundingRect() const override { return m_chart->plotArea(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        const qsizetype sets = m_peaks.size();
        for (qsizetype s = 0; s < sets; ++s)
            for (qsizetype k = 0; k < m_peaks[s].size(); ++k) {
                // Side by side within 90 % of the category.
                const double left = double(k) - 0.45 + 0.9 * double(s) / double(sets);
                const QPointF top = m_chart->mapToPosition(QPointF(left, m_peaks[s][k]), m_series);
                const QPointF bottom = m_chart->mapToPosition(QPointF(left + 0.9 / double(sets), 0), m_series);
                painter->fillRect(QRectF(top, bottom).normalized(), kPalette[s % 4]);
            }
    }

private:
    static constexpr QRgb kPalette[4] = {0xAFD8F8, 0xF6BD0F, 0x8BBA00, 0xFF8E46};
    QChart* m_chart;
    QAbstractSeries* m_series;
    QList<QList<double>> m_peaks;
};

/// One parse of the chart of four categories by S data sets and its visible bars built directly in a
/// QChart and painted: by Qt's bar series (`qtBars`, whose cost grows with the square of the sets),
/// or, a floor that stays linear, by a plain item over the axes an invisible series lends, as the
/// engine draws them.
void floorManySets(benchmark::State& state, bool qtBars) {
    const qsizetype sets = state.range(0);
    const QString xml = multiSeries(sets, 4);
    FloorView floor;
    for (auto _ : state) {
        const auto doc = XmlDoc::parse(xml);
        benchmark::DoNotOptimize(doc->root());
        QChart* chart = newChart();
        chart->legend()->setVisible(false); // the engine draws a legend of its own
        QList<QList<double>> peaks = manySetsPeaks(sets);
        if (qtBars) {
            auto* bars = new QBarSeries;
            for (qsizetype s = 0; s < peaks.size(); ++s) {
                auto* set = new QBarSet(QStringLiteral("Store %1").arg(s));
                set->append(peaks[s]);
                bars->append(set);
            }
            chart->addSeries(bars);
            addAxes(chart, bars, 4, 0, 1000);
        } else {
            auto* places = new QLineSeries;
            places->append(-0.5, 0);
            places->append(3.5, 1000);
            places->setPen(Qt::NoPen);
            chart->addSeries(places);
            addAxes(chart, places, 4, 0, 1000);
            new FloorBars(chart, places, std::move(peaks));
        }
        floor.show(chart);
    }
    bench::setCounters(state, sets, "ns_per_set");
}

void BM_FloorManySets(benchmark::State& state) {
    floorManySets(state, true);
}

void BM_FloorDrawnSets(benchmark::State& state) {
    floorManySets(state, false);
}

} // namespace

BENCHMARK(BM_ManySets)->Arg(500)->Arg(2000)->Arg(32767)->Unit(benchmark::kMillisecond);
// Qt's own bar series grows with the square of the sets (2,000 sets take seconds): no such floor
// beyond; the floor of what is drawn runs at every size.
BENCHMARK(BM_FloorManySets)->Arg(500)->Arg(2000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorDrawnSets)->Arg(500)->Arg(2000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptionChangeLine)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DivLineSpinLine)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorLine)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptionChangeColumns)
    ->Args({10, 10000})
    ->Args({20, 10000})
    ->Args({10, 100000})
    ->Args({10, 1000000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DivLineSpinColumns)
    ->Args({10, 10000})
    ->Args({20, 10000})
    ->Args({10, 100000})
    ->Args({10, 1000000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorColumns)
    ->Args({10, 10000})
    ->Args({20, 10000})
    ->Args({10, 100000})
    ->Args({10, 1000000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorOpen)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Finish)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorSerialise)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMemory)->Arg(720000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewMemory)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::runBenchmarks<QApplication>(argc, argv);
}
