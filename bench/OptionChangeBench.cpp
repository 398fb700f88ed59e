// Cost of one option change against the size of the chart, beside the floor any text-based update
// pays: one parse and one serialisation of the same XML with the project's XML layer.
//
//   BM_OptionChange       the wizard window's attribute writer: a ticked box stored, the chart
//                         element merged into the document, the preview drawn, the grid handed the XML
//   BM_OptionControl      the same change made the user's way: "Show data values" of screen 3 ticked
//                         and cleared, through its binding, its handler and the writer
//   BM_ParseAndSerialise  XmlDoc::parse of the chart XML, then text() of the result
//
// The chart is a single-series chart of N points with a private record, as the wizard writes it.

#include "BenchSupport.h"
#include "WizardBench.h"

#include "platform/forms/CheckBox.h"
#include "platform/xml/XmlDoc.h"
#include "wizard/ui/frmChartBuilder.h"

#include <QApplication>

#include <memory>

namespace {

QString chartOf(int64_t points) {
    QString xml = QStringLiteral("<chart caption='Sales' subcaption='By month' numberprefix='$' showvalues='0'>");
    xml.reserve(xml.size() + points * 48 + 128);
    for (int64_t i = 0; i < points; ++i)
        xml += QStringLiteral("<set label='Item %1' value='%2'/>").arg(i).arg(i * 7 % 1000 + 0.5);
    xml += QStringLiteral("<PP_Internal><chart animation='1' themename='Default'/></PP_Internal></chart>");
    return xml;
}

/// Opens a chart of the benchmark's size in `form`; false (and the benchmark skipped) when it does not open.
bool openChart(frmChartBuilder& form, benchmark::State& state) {
    form.Form_Load1();
    bool opened = false;
    form.ShowEditForm(opened, 1, chartOf(state.range(0)), true, nullptr);
    if (!opened)
        state.SkipWithError("the chart did not open");
    return opened;
}

void BM_OptionChange(benchmark::State& state) {
    frmChartBuilder form;
    if (!openChart(form, state))
        return;
    CheckBox box;
    int tick = 0;
    for (auto _ : state) {
        box.setValue(tick);
        tick = 1 - tick;
        form.AddToChartElement(QStringLiteral("showValues"), &box);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    bench::freeWindow(form);
}

void BM_OptionControl(benchmark::State& state) {
    frmChartBuilder form;
    if (!openChart(form, state))
        return;
    CheckBox* box = form.ShowValuesChk;
    for (auto _ : state)
        box->setValue(box->value() == 1 ? 0 : 1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    bench::freeWindow(form);
}

void BM_ParseAndSerialise(benchmark::State& state) {
    const QString xml = chartOf(state.range(0));
    for (auto _ : state) {
        const auto doc = XmlDoc::parse(xml);
        benchmark::DoNotOptimize(doc->text());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_OptionChange)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptionControl)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndSerialise)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::runBenchmarks<QApplication>(argc, argv);
}
