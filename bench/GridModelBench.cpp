// Cost of the grid's cell model in the chart exchange against the data size, beside pugixml
// handling the same document in the same run:
//
//   BM_GridLoad        SetXML of a chart's data XML into a new grid: read the text, build the
//                      store, one repaint and notification
//   BM_GridLoadDocument the same chart behind an XML declaration, which the plain reader hands
//                      to the document way: parse, check, read into tables, fill
//   BM_GridOut         GetXML of the filled grid: read every cell, generate, write
//   BM_GridRebuild     the store alone: Rows and Cols written for the shape, every cell initial
//   BM_GridFill        the store alone: a text written into every cell of the rebuilt store
//   BM_PugiParse       pugixml parsing the same text as UTF-8 (default flags)
//   BM_PugiSerialise   pugixml writing the parsed document (raw format, no declaration)
//
// Shapes as in the converter's benchmark: 10 series, or more series of 25,000 points at 1M cells.

#include "BenchSupport.h"

#include "grid/GridModel.h"

#include <chrono>
#include <memory>

namespace {

// A chart as the grid writes it: labels, series names with a colour each, a number in every cell.
QString chartOf(bench::Shape s) {
    QString xml = QStringLiteral("<chart caption='Sales'><categories>");
    xml.reserve(qsizetype(s.series + 1) * s.categories * 24);
    for (int r = 1; r <= s.categories; ++r)
        xml += QStringLiteral("<category label='Cat %1'/>").arg(r);
    xml += QStringLiteral("</categories>");
    for (int c = 1; c <= s.series; ++c) {
        xml += QStringLiteral("<dataset seriesName='Series %1' color='AFD8F8'>").arg(c);
        for (int r = 1; r <= s.categories; ++r)
            xml += QStringLiteral("<set value='%1'/>").arg((r * 31 + c) % 1000 + 0.5);
        xml += QStringLiteral("</dataset>");
    }
    return xml + QStringLiteral("</chart>");
}

/// A new multi-series grid, empty.
std::unique_ptr<GridModel> newGrid() {
    auto grid = std::make_unique<GridModel>();
    grid->setQvChartType(11);
    grid->setQvChartGroup(2);
    return grid;
}

std::unique_ptr<GridModel> filledGrid(bench::Shape s) {
    auto grid = newGrid();
    QString xml = chartOf(s);
    grid->SetXML(xml);
    return grid;
}

void setCounters(benchmark::State& state, bench::Shape s) {
    bench::setCounters(state, int64_t(s.series) * s.categories, "ns_per_cell");
}

// A new grid each time, since a grid skips the text it loaded last. Only SetXML is timed, by the
// clock around it: pausing the benchmark's own timer twice per run costs microseconds, as much as
// a load of a thousand cells itself.
void loadTimed(benchmark::State& state, const QString& xml) {
    for (auto _ : state) {
        auto grid = newGrid();
        QString text = xml;
        const auto start = std::chrono::steady_clock::now();
        const QString answer = grid->SetXML(text);
        const auto stop = std::chrono::steady_clock::now();
        if (answer != u"True") {
            state.SkipWithError("the chart did not load");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
}

void BM_GridLoad(benchmark::State& state) {
    const bench::Shape s = bench::shapeFor(state.range(0));
    loadTimed(state, chartOf(s));
    setCounters(state, s);
}

void BM_GridLoadDocument(benchmark::State& state) {
    const bench::Shape s = bench::shapeFor(state.range(0));
    loadTimed(state, QStringLiteral("<?xml version='1.0'?>") + chartOf(s));
    setCounters(state, s);
}

void BM_GridOut(benchmark::State& state) {
    const bench::Shape s = bench::shapeFor(state.range(0));
    const auto grid = filledGrid(s);
    for (auto _ : state)
        benchmark::DoNotOptimize(grid->GetXML().size());
    setCounters(state, s);
}

void BM_GridRebuild(benchmark::State& state) {
    const bench::Shape s = bench::shapeFor(state.range(0));
    GridModel grid;
    for (auto _ : state) {
        grid.setRows(s.categories);
        grid.setCols(s.series + 1);
        state.PauseTiming();
        grid.setRows(1);
        grid.setCols(1);
        state.ResumeTiming();
    }
    setCounters(state, s);
}

void BM_GridFill(benchmark::State& state) {
    const bench::Shape s = bench::shapeFor(state.range(0));
    GridModel grid;
    grid.setRows(s.categories);
    grid.setCols(s.series + 1);
    const QString value = QStringLiteral("123.5");
    for (auto _ : state) {
        for (int r = 1; r <= s.categories; ++r)
            for (int c = 2; c <= s.series + 1; ++c)
                grid.setData(r, c, value);
    }
    setCounters(state, s);
}

void BM_PugiParse(benchmark::State& state) {
    const bench::Shape s = bench::shapeFor(state.range(0));
    const QByteArray utf8 = chartOf(s).toUtf8();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(utf8.constData(), size_t(utf8.size())).status);
    }
    setCounters(state, s);
}

void BM_PugiSerialise(benchmark::State& state) {
    const bench::Shape s = bench::shapeFor(state.range(0));
    bench::pugiSerialise(state, chartOf(s).toUtf8());
    setCounters(state, s);
}

} // namespace

BENCHMARK(BM_GridLoad)->Apply(bench::sizes)->UseManualTime();
BENCHMARK(BM_GridLoadDocument)->Apply(bench::sizes)->UseManualTime();
BENCHMARK(BM_GridOut)->Apply(bench::sizes);
BENCHMARK(BM_GridRebuild)->Apply(bench::sizes);
BENCHMARK(BM_GridFill)->Apply(bench::sizes);
BENCHMARK(BM_PugiParse)->Apply(bench::sizes);
BENCHMARK(BM_PugiSerialise)->Apply(bench::sizes);

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
