// Cost of the data-XML generator against the data size, and against pugixml writing the same
// document. Shapes: N points as 10 series of N/10 categories; where a series would pass the
// generator's 32767-point limit (1M points), as many series of 25,000 points as needed.
//
//   BM_FillAndBuild  a new generator filled the way the grid converter fills it, then GetXML
//   BM_FillAndBuildInScope the same inside a special-characters rules scope, as the converter runs it
//   BM_Build         GetXML alone on a filled generator
//   BM_PugiSerialise pugixml writing the parsed result of GetXML (raw format, no declaration)
//   BM_ManySeries/S  a new generator filled with S series of 4 categories, then GetXML
//
// The two fills also time one pugixml serialisation of the same document in each iteration
// (counter serialise_ms) and give ratio, the fill and build over the serialisation, so that a busy
// machine weighs on both alike; rule_file_looks counts the looks at the rules file per build.

#include "BenchSupport.h"

#include "common/mXMLUtilsSpecialChars.h"
#include "datamodel/QVData.h"

#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace {

using bench::Shape;
using bench::shapeFor;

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
    bench::setCounters(state, points, "ns_per_point");
}

// One untimed build first, so the timed runs start on memory the allocator already holds.
void warmUp(Shape s, const Input& in) {
    auto g = std::make_unique<QVData>();
    fill(*g, s, in);
    benchmark::DoNotOptimize(g->GetXML().size());
}

/// The seconds of one pugixml serialisation of `doc`.
double serialiseSeconds(const pugi::xml_document& doc, size_t size) {
    const auto start = std::chrono::steady_clock::now();
    bench::StringWriter w;
    w.text.reserve(size);
    doc.save(w, "", pugi::format_raw | pugi::format_no_declaration);
    const auto stop = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(w.text.size());
    return std::chrono::duration<double>(stop - start).count();
}

void fillAndBuild(benchmark::State& state, bool inScope) {
    const Shape s = shapeFor(state.range(0));
    const Input in = inputFor(s);
    warmUp(s, in);
    QVData reference;
    fill(reference, s, in);
    const QByteArray utf8 = reference.GetXML().toUtf8();
    pugi::xml_document doc;
    doc.load_buffer(utf8.constData(), size_t(utf8.size()));
    double builds = 0;
    double serialisations = 0;
    const quint64 looks = mXMLUtils::rulesFileLooks();
    for (auto _ : state) {
        serialisations += serialiseSeconds(doc, size_t(utf8.size()));
        std::optional<mXMLUtils::SpecialCharsScope> scope;
        const auto start = std::chrono::steady_clock::now();
        if (inScope)
            scope.emplace();
        auto g = std::make_unique<QVData>();
        fill(*g, s, in);
        benchmark::DoNotOptimize(g->GetXML().size());
        scope.reset();
        const auto stop = std::chrono::steady_clock::now();
        builds += std::chrono::duration<double>(stop - start).count();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        g.reset(); // tearing the tree down is not part of a build
    }
    setCounters(state, int64_t(s.series) * s.categories);
    state.counters["serialise_ms"] = serialisations * 1e3 / double(state.iterations());
    state.counters["ratio"] = builds / serialisations;
    state.counters["rule_file_looks"] = double(mXMLUtils::rulesFileLooks() - looks) / double(state.iterations());
}

void BM_FillAndBuild(benchmark::State& state) {
    fillAndBuild(state, false);
}

void BM_FillAndBuildInScope(benchmark::State& state) {
    fillAndBuild(state, true);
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

void BM_PugiSerialise(benchmark::State& state) {
    const Shape s = shapeFor(state.range(0));
    const Input in = inputFor(s);
    QVData g;
    fill(g, s, in);
    bench::pugiSerialise(state, g.GetXML().toUtf8());
    setCounters(state, int64_t(s.series) * s.categories);
}

} // namespace

// Many series of few categories, as a grid of 32,767 data set columns by four category rows.
void BM_ManySeries(benchmark::State& state) {
    const Shape s{int(state.range(0)), 4};
    const Input in = inputFor(s);
    for (auto _ : state) {
        auto g = std::make_unique<QVData>();
        fill(*g, s, in);
        benchmark::DoNotOptimize(g->GetXML().size());
    }
    setCounters(state, int64_t(s.series) * s.categories);
}

BENCHMARK(BM_ManySeries)->Arg(2000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAndBuild)->Apply(bench::sizes)->UseManualTime();
BENCHMARK(BM_FillAndBuildInScope)->Apply(bench::sizes)->UseManualTime();
BENCHMARK(BM_Build)->Apply(bench::sizes);
BENCHMARK(BM_PugiSerialise)->Apply(bench::sizes);

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
