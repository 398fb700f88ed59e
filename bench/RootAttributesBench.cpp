// Cost of putting N attributes on a chart's root (a host theme of N settings), against what any
// edit of a document of that size costs anyway.
//
//   BM_SetRootAttributes  mXMLUtils::SetRootAttributes: parse the chart, set N names, write it
//   BM_ParseAndWrite      the reference: parse and write the chart that already holds the N names
//   BM_SetOneByOne        parse, XmlNode::setAttribute for each name, write (a name is looked up
//                         along the element each time); up to 20,000 names only
//
// Linear cost shows as a flat ns_per_attribute over N, and as a fixed ratio of the first to the
// reference.

#include "common/mXMLUtils.h"
#include "platform/vb/OrderedDict.h"
#include "platform/xml/XmlDoc.h"

#include <benchmark/benchmark.h>

namespace {

const QString kChart = QStringLiteral("<chart caption='Sales' showValues='0'><set label='A' value='1'/></chart>");

vb::AttributeDictionaryPtr settingsOf(int64_t n) {
    auto settings = vb::makeAttributeDictionary();
    for (int64_t i = 0; i < n; ++i)
        settings->set(QStringLiteral("Setting%1").arg(i), QString::number(i));
    return settings;
}

void setCounters(benchmark::State& state) {
    state.counters["ns_per_attribute"] = benchmark::Counter(
        double(state.range(0)) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SetRootAttributes(benchmark::State& state) {
    const auto settings = settingsOf(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(mXMLUtils::SetRootAttributes(kChart, settings));
    setCounters(state);
}

void BM_ParseAndWrite(benchmark::State& state) {
    const QString themed = mXMLUtils::SetRootAttributes(kChart, settingsOf(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(XmlDoc::parse(themed)->text());
    setCounters(state);
}

void BM_SetOneByOne(benchmark::State& state) {
    const auto settings = settingsOf(state.range(0));
    for (auto _ : state) {
        const auto doc = XmlDoc::parse(kChart);
        const XmlNode root = doc->root();
        for (const auto& [key, value] : *settings)
            root.setAttribute(key.toLower(), value);
        benchmark::DoNotOptimize(doc->text());
    }
    setCounters(state);
}

BENCHMARK(BM_SetRootAttributes)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndWrite)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetOneByOne)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
