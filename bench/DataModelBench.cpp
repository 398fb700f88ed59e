// Cost of the grid converter in both directions against the data size, beside pugixml parsing and
// writing the same document in the same run.
//
//   BM_Load          a chart's data XML into a grid (read, rebuild and fill every cell); this
//                    grid has no bulk entry, so every cell goes through the per-cell setters
//   BM_LoadRead      the first half of a load alone: parse and read into the working tables
//   BM_XmlDocParse   the system's one XML parse of that text (checks included), for reference
//   BM_PugiParse     pugixml parsing the same text as UTF-8 (default flags)
//   BM_Out           the grid's data XML (read every cell, generate, write)
//   BM_OutThroughTables  the same text through the working tables and the generator's model
//   BM_PugiSerialise pugixml writing the parsed document (raw format, no declaration)
//
// Shapes as bench::shapeFor (the generator's 16-bit counts cap a series), the same in both
// directions. The grid is a plain cell array behind the converter's grid interface.

#include "../tests/datamodel/MemoryGrid.h"
#include "BenchSupport.h"

#include "datamodel/cDataConverter.h"
#include "platform/xml/XmlDoc.h"

#include <chrono>
#include <memory>

namespace {

using bench::Shape;
using bench::shapeFor;

// A grid as a user leaves it: labels, series names with a colour each, numbers in every cell.
std::unique_ptr<MemoryGrid> filledGrid(Shape s) {
    auto grid = std::make_unique<MemoryGrid>();
    grid->setChartTypeAndGroup(11, 2);
    grid->setRows(s.categories);
    grid->setCols(s.series + 1);
    grid->setData(0, 1, QStringLiteral("Data Label"));
    for (int c = 2; c <= s.series + 1; ++c) {
        grid->setData(0, c, QStringLiteral("Series %1").arg(c - 1));
        grid->setSetAttributeAt(0, c, QStringLiteral("color=AFD8F8\r\n"));
    }
    for (int r = 1; r <= s.categories; ++r) {
        grid->setData(r, 1, QStringLiteral("Cat %1").arg(r));
        for (int c = 2; c <= s.series + 1; ++c)
            grid->setData(r, c, QString::number((r * 31 + c) % 1000 + 0.5));
    }
    auto attributes = vb::makeAttributeDictionary();
    attributes->set(QStringLiteral("caption"), QStringLiteral("Sales"));
    attributes->set(QStringLiteral("numberprefix"), QStringLiteral("$"));
    grid->setDChartTagAttributes(attributes);
    return grid;
}

QString dataXmlOf(MemoryGrid& grid) {
    cDataConverter converter;
    converter.SetGridControl(grid);
    return converter.GetXMLFromGridData(nullptr).value_or(QString());
}

void setCounters(benchmark::State& state, Shape s) {
    bench::setCounters(state, int64_t(s.series) * s.categories, "ns_per_cell");
}

// Only the load is timed, by the clock around it: pausing the benchmark's own timer twice per run
// costs microseconds, as much as a load of a thousand cells itself.
void BM_Load(benchmark::State& state) {
    const Shape s = shapeFor(state.range(0));
    const QString xml = dataXmlOf(*filledGrid(s));
    for (auto _ : state) {
        MemoryGrid grid;
        cDataConverter converter;
        converter.SetGridControl(grid);
        const auto begin = std::chrono::steady_clock::now();
        const bool loaded = converter.SetXMLToGrid(xml);
        const auto end = std::chrono::steady_clock::now();
        if (!loaded) {
            state.SkipWithError("the data XML did not load");
            return;
        }
        benchmark::DoNotOptimize(grid.Rows());
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    setCounters(state, s);
}

void BM_LoadRead(benchmark::State& state) {
    const Shape s = shapeFor(state.range(0));
    const QString xml = dataXmlOf(*filledGrid(s));
    for (auto _ : state) {
        auto converter = std::make_unique<cDataConverter>();
        benchmark::DoNotOptimize(converter->ConvertXMLToArray(xml));
        state.PauseTiming(); // nor is freeing the tables
        converter.reset();
        state.ResumeTiming();
    }
    setCounters(state, s);
}

void BM_XmlDocParse(benchmark::State& state) {
    const Shape s = shapeFor(state.range(0));
    const QString xml = dataXmlOf(*filledGrid(s));
    for (auto _ : state)
        benchmark::DoNotOptimize(XmlDoc::parse(xml).has_value());
    setCounters(state, s);
}

void BM_PugiParse(benchmark::State& state) {
    const Shape s = shapeFor(state.range(0));
    const QByteArray utf8 = dataXmlOf(*filledGrid(s)).toUtf8();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(utf8.constData(), size_t(utf8.size())).status);
    }
    setCounters(state, s);
}

void BM_Out(benchmark::State& state) {
    const Shape s = shapeFor(state.range(0));
    const auto grid = filledGrid(s);
    for (auto _ : state)
        benchmark::DoNotOptimize(dataXmlOf(*grid).size());
    setCounters(state, s);
}

void BM_OutThroughTables(benchmark::State& state) {
    const Shape s = shapeFor(state.range(0));
    const auto grid = filledGrid(s);
    for (auto _ : state) {
        cDataConverter converter;
        converter.SetGridControl(*grid);
        benchmark::DoNotOptimize(converter.gridXmlThroughTables(nullptr).value_or(QString()).size());
    }
    setCounters(state, s);
}

void BM_PugiSerialise(benchmark::State& state) {
    const Shape s = shapeFor(state.range(0));
    bench::pugiSerialise(state, dataXmlOf(*filledGrid(s)).toUtf8());
    setCounters(state, s);
}

} // namespace

BENCHMARK(BM_Load)->Apply(bench::sizes)->UseManualTime();
BENCHMARK(BM_LoadRead)->Apply(bench::sizes);
BENCHMARK(BM_XmlDocParse)->Apply(bench::sizes);
BENCHMARK(BM_PugiParse)->Apply(bench::sizes);
BENCHMARK(BM_Out)->Apply(bench::sizes);
BENCHMARK(BM_OutThroughTables)->Apply(bench::sizes);
BENCHMARK(BM_PugiSerialise)->Apply(bench::sizes);

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
