// Cost of the data-XML generator against the data size, and against pugixml writing the same
// document. Shapes: N points as 10 series of N/10 categories; where a series would pass the
// generator's 32767-point limit (1M points), as many series of 25,000 points as needed.
//
//   BM_FillAndBuild  a new generator filled the way the grid converter fills it, then GetXML
//   BM_Build         GetXML alone on a filled generator
//   BM_PugiSerialise pugixml writing the parsed result of GetXML (raw format, no declaration)
//
// Both sides write tens of megabytes per run. On virtual machines a first touch of a page can
// cost more than writing it, so by default the allocator keeps freed memory and every run writes
// into recycled pages; VURLO_BENCH_FRESH_PAGES=1 keeps the allocator's defaults instead.

#include "datamodel/QVData.h"

#include "platform/vb/EventPump.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <malloc.h>
#include <memory>
#include <string>

namespace {

struct Shape {
    int series;
    int categories;
};

Shape shapeFor(int64_t points) {
    int series = 10;
    while (points / series > 25000)
        series += 10;
    return {series, int(points / series)};
}

// Labels and values made once, so the runs measure the generator and not number formatting.
struct Input {
    QStringList labels;
    QStringList names;
    QStringList values;
};

Input inputFor(Shape s) {
    Input in;
    for (int c = 0; c < s.categories; ++c)
        in.labels.append(QStringLiteral("Cat %1").arg(c));
    for (int d = 0; d < s.series; ++d)
        in.names.append(QStringLiteral("Series %1").arg(d));
    for (int v = 0; v < 1000; ++v)
        in.values.append(QString::number(v * 7 % 1000 + 0.5));
    return in;
}

void fill(QVData& g, Shape s, const Input& in) {
    g.setChartType(11);
    g.setParamDelimiter(QStringLiteral("\r\n"));
    g.setChartParams(QStringLiteral("caption=Sales\r\nshowValues=0\r\nnumberPrefix=$\r\n"));
    for (int c = 0; c < s.categories; ++c)
        g.addCategory(in.labels.at(c), QString(), QString());
    const QString datasetParams = QStringLiteral("color=AFD8F8\r\n");
    for (int d = 0; d < s.series; ++d) {
        g.addDataset(in.names.at(d), datasetParams);
        for (int c = 0; c < s.categories; ++c)
            g.addChartData(in.values.at((c * 31 + d) % 1000), QString(), QString());
    }
}

void setCounters(benchmark::State& state, int64_t points) {
    state.SetItemsProcessed(state.iterations() * points);
    // Time per point in nanoseconds: the inverted rate of points * 1e-9 per iteration.
    state.counters["ns_per_point"] = benchmark::Counter(
        double(points) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One untimed build first, so the timed runs start on memory the allocator already holds.
void warmUp(Shape s, const Input& in) {
    auto g = std::make_unique<QVData>();
    fill(*g, s, in);
    benchmark::DoNotOptimize(g->GetXML().size());
}

void BM_FillAndBuild(benchmark::State& state) {
    const Shape s = shapeFor(state.range(0));
    const Input in = inputFor(s);
    warmUp(s, in);
    for (auto _ : state) {
        auto g = std::make_unique<QVData>();
        fill(*g, s, in);
        benchmark::DoNotOptimize(g->GetXML().size());
        state.PauseTiming();
        g.reset(); // tearing the tree down is not part of a build
        state.ResumeTiming();
    }
    setCounters(state, int64_t(s.series) * s.categories);
}

void BM_Build(benchmark::State& state) {
    const Shape s = shapeFor(state.range(0));
    const Input in = inputFor(s);
    warmUp(s, in);
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<QVData>();
        fill(*g, s, in);
        state.ResumeTiming();
        benchmark::DoNotOptimize(g->GetXML().size());
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    setCounters(state, int64_t(s.series) * s.categories);
}

struct StringWriter final : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

void BM_PugiSerialise(benchmark::State& state) {
    const Shape s = shapeFor(state.range(0));
    const Input in = inputFor(s);
    QVData g;
    fill(g, s, in);
    const QByteArray utf8 = g.GetXML().toUtf8();
    pugi::xml_document doc;
    if (!doc.load_buffer(utf8.constData(), size_t(utf8.size()))) {
        state.SkipWithError("the generator's text does not parse");
        return;
    }
    for (auto _ : state) {
        StringWriter w;
        w.text.reserve(size_t(utf8.size()));
        doc.save(w, "", pugi::format_raw | pugi::format_no_declaration);
        benchmark::DoNotOptimize(w.text.size());
    }
    setCounters(state, int64_t(s.series) * s.categories);
}

constexpr int64_t kSizes[] = {1000, 10000, 100000, 1000000};

void sizes(benchmark::internal::Benchmark* b) {
    for (const int64_t n : kSizes)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_FillAndBuild)->Apply(sizes);
BENCHMARK(BM_Build)->Apply(sizes);
BENCHMARK(BM_PugiSerialise)->Apply(sizes);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIntValue("VURLO_BENCH_FRESH_PAGES") == 0) {
        mallopt(M_MMAP_THRESHOLD, 1 << 30);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
    }
    // The generator lets pending events run while it gathers points, as it does in the wizard.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
