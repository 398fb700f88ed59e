// Cost of the grid's cell model in the chart exchange against the data size, beside pugixml
// handling the same document in the same run:
//
//   BM_GridLoad        SetXML of a chart's data XML into a new grid: read the text, build the
//                      store, one repaint and notification
//   BM_GridLoadDocument the same chart in a form the plain reader once handed to the document way
//                      (parse, check, read, fill) and now reads itself: behind an XML declaration,
//                      behind a comment, with an entity in a label, in the engine's single-series
//                      shape (points under the root, no categories), and for a single-series grid
//                      (the values from the root points)
//   BM_GridOut         GetXML of the filled grid: read every cell, generate, write
//   BM_GridRebuild     the store alone: Rows and Cols written for the shape, every cell initial
//   BM_GridFill        the store alone: a text written into every cell of the rebuilt store
//   BM_PugiParse       pugixml parsing the same text as UTF-8 (default flags)
//   BM_PugiSerialise   pugixml writing the parsed document (raw format, no declaration)
//
// The loads also time one pugixml parse of the same text in each iteration (counter parse_ms) and
// give ratio, the load's time over the parse's, so that a busy machine weighs on both alike. The
// document loads time XmlDoc::parse of the text too (xmldoc_ratio, over the same pugixml parse):
// the part of the document way that lies in the XML layer, checks and decoding included.
// Shapes as in the converter's benchmark: 10 series, or more series of 25,000 points at 1M cells.

#include "BenchSupport.h"

#include "grid/GridModel.h"
#include "platform/xml/XmlDoc.h"

#include <algorithm>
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

enum Form { Declaration, Comment, Entity, RootPoints, SingleSeries };

const char* formName(Form form) {
    static const char* const names[] = {"declaration", "comment", "entity", "root points", "single series"};
    return names[form];
}

// The same number of cells in a form the plain reader does not take.
QString documentChartOf(Form form, int64_t cells) {
    const bench::Shape s = bench::shapeFor(cells);
    switch (form) {
    case Declaration:
        return QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>") + chartOf(s);
    case Comment:
        return QStringLiteral("<!-- sales by month -->") + chartOf(s);
    case Entity:
        return chartOf(s).replace(QStringLiteral("<category label='Cat 1'/>"),
                                  QStringLiteral("<category label='Cat 1 &amp; more'/>"));
    case RootPoints:
    case SingleSeries: {
        // One series of all the cells: the engine's shape (points labelled, under the root), or the
        // single-series rewrite's (categories, the data set, and the points again under the root).
        QString xml = QStringLiteral("<chart caption='Sales'>");
        xml.reserve(qsizetype(cells) * 64);
        if (form == SingleSeries) {
            xml += QStringLiteral("<categories>");
            for (int64_t r = 1; r <= cells; ++r)
                xml += QStringLiteral("<category label='Cat %1'/>").arg(r);
            xml += QStringLiteral("</categories><dataset seriesName='Sales'>");
            for (int64_t r = 1; r <= cells; ++r)
                xml += QStringLiteral("<set value='%1'/>").arg((r * 31) % 1000 + 0.5);
            xml += QStringLiteral("</dataset>");
        }
        for (int64_t r = 1; r <= cells; ++r)
            xml += QStringLiteral("<set label='Cat %1' value='%2'/>").arg(r).arg((r * 31) % 1000 + 0.5);
        return xml + QStringLiteral("</chart>");
    }
    }
    return QString();
}

/// The seconds of one pugixml parse of `utf8` (default flags).
double parseSeconds(const QByteArray& utf8) {
    pugi::xml_document doc;
    const auto start = std::chrono::steady_clock::now();
    const auto status = doc.load_buffer(utf8.constData(), size_t(utf8.size())).status;
    const auto stop = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(status);
    return std::chrono::duration<double>(stop - start).count();
}

/// A new grid, empty; multi-series unless `group` says otherwise.
std::unique_ptr<GridModel> newGrid(int group = 2) {
    auto grid = std::make_unique<GridModel>();
    grid->setQvChartType(group == 1 ? 1 : 11);
    grid->setQvChartGroup(group);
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
// a load of a thousand cells itself. One pugixml parse of the text is timed in the same iteration.
void loadTimed(benchmark::State& state, const QString& xml, int group = 2, bool timeXmlDoc = false) {
    const QByteArray utf8 = xml.toUtf8();
    double loads = 0;
    double parses = 0;
    double xmlDocParses = 0;
    for (auto _ : state) {
        const double parse = parseSeconds(utf8);
        parses += parse;
        if (timeXmlDoc) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(XmlDoc::parse(xml).has_value());
            xmlDocParses += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        auto grid = newGrid(group);
        QString text = xml;
        const auto start = std::chrono::steady_clock::now();
        const QString answer = grid->SetXML(text);
        const auto stop = std::chrono::steady_clock::now();
        if (answer != u"True") {
            state.SkipWithError("the chart did not load");
            break;
        }
        const double seconds = std::chrono::duration<double>(stop - start).count();
        loads += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["parse_ms"] = parses * 1e3 / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["ratio"] = loads / parses;
    if (timeXmlDoc)
        state.counters["xmldoc_ratio"] = xmlDocParses / parses;
}

void BM_GridLoad(benchmark::State& state) {
    const bench::Shape s = bench::shapeFor(state.range(0));
    loadTimed(state, chartOf(s));
    setCounters(state, s);
}

void BM_GridLoadDocument(benchmark::State& state) {
    const Form form = Form(state.range(1));
    loadTimed(state, documentChartOf(form, state.range(0)), form == SingleSeries ? 1 : 2, true);
    bench::setCounters(state, state.range(0), "ns_per_cell");
    state.SetLabel(formName(form));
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
BENCHMARK(BM_GridLoadDocument)
    ->ArgsProduct({{1000, 10000, 100000, 1000000}, {Declaration, Comment, Entity, RootPoints, SingleSeries}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_GridOut)->Apply(bench::sizes);
BENCHMARK(BM_GridRebuild)->Apply(bench::sizes);
BENCHMARK(BM_GridFill)->Apply(bench::sizes);
BENCHMARK(BM_PugiParse)->Apply(bench::sizes);
BENCHMARK(BM_PugiSerialise)->Apply(bench::sizes);

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
