// Cost of the preview's chart engine against the size of the chart.
//
//   BM_ReadAndBuild/N       ChartDocument::read of a chart of N points, then ChartScene::build of its
//                           Qt Charts scene (line and column charts; long series thinned for display)
//   BM_ReadAndBuildManySets/S  the same for a column chart of 4 categories by S data sets, its
//                           values written: each category keeps its place, and the sets share it
//   BM_EngineBuild/N        the engine's part of the preview update after an option change: the
//                           session's tree read into a document and the scene built, as the preview
//                           does. The whole update is OptionChangeBench's BM_OptionChange on the same
//                           chart (a 3D column chart): compare the two at 10k points.
//
// The charts are single-series charts of N points with a private record, as the wizard writes them.

#include "BenchSupport.h"

#include "platform/chartdoc/ChartDocument.h"
#include "platform/chartdoc/ChartKind.h"
#include "platform/chartctl/ChartScene.h"
#include "platform/xml/XmlDoc.h"

#include <QApplication>
#include <QChart>

#include <memory>

namespace {

QString chartOf(int64_t points) {
    QString xml = QStringLiteral("<chart caption='Sales' subcaption='By month' numberprefix='$' showvalues='0' "
                                 "animation='0'>");
    xml.reserve(xml.size() + points * 48 + 128);
    for (int64_t i = 0; i < points; ++i)
        xml += QStringLiteral("<set label='Item %1' value='%2'/>").arg(i).arg(i * 7 % 1000 + 0.5);
    xml += QStringLiteral("<PP_Internal><chart animation='0' themename='Default'/></PP_Internal></chart>");
    return xml;
}

void readAndBuild(benchmark::State& state, const char* chartName) {
    const QString xml = chartOf(state.range(0));
    const ChartKind kind = ChartKind::fromName(QString::fromUtf8(chartName));
    for (auto _ : state) {
        const auto doc = ChartDocument::read(xml);
        std::unique_ptr<QChart> chart(ChartScene::build(*doc, kind));
        benchmark::DoNotOptimize(chart.get());
    }
    bench::setCounters(state, state.range(0), "ns_per_point");
}

void BM_ReadAndBuildLine(benchmark::State& state) {
    readAndBuild(state, "line2d");
}

void BM_ReadAndBuildColumn(benchmark::State& state) {
    readAndBuild(state, "column2d");
}

void BM_ReadAndBuildManySets(benchmark::State& state) {
    const QString xml =
        bench::multiSeries(state.range(0), 4).replace(QStringLiteral("showvalues='0'"), QStringLiteral("showvalues='1'"));
    const ChartKind kind = ChartKind::fromName(QStringLiteral("mscolumn2d"));
    for (auto _ : state) {
        const auto doc = ChartDocument::read(xml);
        std::unique_ptr<QChart> chart(ChartScene::build(*doc, kind));
        benchmark::DoNotOptimize(chart.get());
    }
    bench::setCounters(state, state.range(0), "ns_per_set");
}

void BM_EngineBuild(benchmark::State& state) {
    const auto tree = XmlDoc::parse(chartOf(state.range(0)));
    const ChartKind kind = ChartKind::fromName(QStringLiteral("column3d"));
    for (auto _ : state) {
        const auto doc = ChartDocument::read(*tree);
        std::unique_ptr<QChart> chart(ChartScene::build(*doc, kind));
        benchmark::DoNotOptimize(chart.get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_ReadAndBuildLine)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndBuildColumn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndBuildManySets)->Arg(2000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineBuild)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::runBenchmarks<QApplication>(argc, argv);
}
