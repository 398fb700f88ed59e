// Cost of the grid's data commands against the data size, each beside its reference in the same run:
//
//   BM_Paste            clipboard paste of a TSV table (a label and 10 values a line) into an empty
//                       grid: split, one growth, values cleaned, cells written
//   BM_PlainSplitTsv    the reference: the same text split into lines and fields with QString::split
//   BM_Import           delimited import of the same table as CSV with every field in double quotes
//                       (the import takes at most 32,767 lines, so its sizes stop at 320k cells)
//   BM_PlainSplitCsv    the reference: the CSV text split at line breaks and commas
//   BM_Sort             sort of the grid's rows by a column of numbers, from a shuffled order
//   BM_SortOrder        the sort's order alone: the key texts read and ordered, no row moved
//   BM_StableSortKeys   the reference: std::stable_sort of the parsed keys, from the same order
//   BM_InsertRows       1,000 single-row inserts at the top of a grid of N cells (10 series), and
//                       the undo entry point after each (the grid keeps no history)
//   BM_VectorInsert     the reference: 1,000 inserts of one row of texts at the front of a plain
//                       vector holding the same number of texts
//
// The counter ns_per_cell is the time per cell of the table (per cell of the grid for inserts).

#include "BenchSupport.h"

#include "grid/GridCommands.h"
#include "grid/GridModel.h"
#include "grid/GridSort.h"

#include <QRandomGenerator>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kSeries = 10;

class BenchHost final : public IGridCommandHost {
public:
    void showProgress(const QString&, int) override {}
    void hideProgress() override {}
    QString clipboardText() override { return text; }
    void setClipboardText(const QString& t) override { text = t; }
    void showError(const QString&) override {}
    void showNotice(const QString&) override {}
    std::optional<vb::AttributeDictionaryPtr> chartElement() override { return element; }
    QString text;
    vb::AttributeDictionaryPtr element = vb::makeAttributeDictionary();
};

int rowsFor(int64_t cells) {
    return int(cells / kSeries);
}

QString tsv(int rows) {
    QString text;
    text.reserve(qsizetype(rows) * 80);
    for (int r = 1; r <= rows; ++r) {
        text += QStringLiteral("Cat %1").arg(r);
        for (int c = 0; c < kSeries; ++c)
            text += QStringLiteral("\t%1").arg((r * 31 + c) % 1000 + 0.5);
        text += QStringLiteral("\r\n");
    }
    return text;
}

QString quotedCsv(int rows) {
    QString text;
    text.reserve(qsizetype(rows) * 110);
    for (int r = 1; r <= rows; ++r) {
        text += QStringLiteral("\"Cat, %1\"").arg(r);
        for (int c = 0; c < kSeries; ++c)
            text += QStringLiteral(",\"%1\"").arg((r * 31 + c) % 1000 + 0.5);
        text += QStringLiteral("\r\n");
    }
    return text;
}

std::unique_ptr<GridModel> newGrid() {
    auto grid = std::make_unique<GridModel>();
    grid->setQvChartType(11);
    grid->setQvChartGroup(2);
    grid->setSelectedRow(1);
    grid->setSelectedCol(1);
    return grid;
}

void cellCounters(benchmark::State& state, int64_t cells) {
    bench::setCounters(state, cells, "ns_per_cell");
}

void BM_Paste(benchmark::State& state) {
    const int rows = rowsFor(state.range(0));
    BenchHost host;
    host.text = tsv(rows);
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = newGrid();
        GridCommands commands(*grid, host, vb::NumberFormat::with(u'.', u','));
        state.ResumeTiming();
        commands.PasteFromClipboard(1, 1);
        state.PauseTiming();
        if (grid->Rows() != rows)
            state.SkipWithError("the paste did not land");
        grid.reset();
        state.ResumeTiming();
    }
    cellCounters(state, state.range(0));
}

void BM_PlainSplitTsv(benchmark::State& state) {
    const QString text = tsv(rowsFor(state.range(0)));
    for (auto _ : state) {
        std::vector<QStringList> lines;
        for (const QString& line : text.split(QStringLiteral("\r\n")))
            lines.push_back(line.split(u'\t'));
        benchmark::DoNotOptimize(lines.data());
    }
    cellCounters(state, state.range(0));
}

void BM_Import(benchmark::State& state) {
    const int rows = rowsFor(state.range(0));
    const QString text = quotedCsv(rows);
    BenchHost host;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = newGrid();
        GridCommands commands(*grid, host, vb::NumberFormat::with(u'.', u','));
        state.ResumeTiming();
        const bool done = commands.ImportDelimitedText(text, false, QStringLiteral(","), QStringLiteral("\""),
                                                       QStringLiteral("\r\n"));
        state.PauseTiming();
        if (!done || grid->Rows() != rows)
            state.SkipWithError("the import did not land");
        grid.reset();
        state.ResumeTiming();
    }
    cellCounters(state, state.range(0));
}

void BM_PlainSplitCsv(benchmark::State& state) {
    const QString text = quotedCsv(rowsFor(state.range(0)));
    for (auto _ : state) {
        std::vector<QStringList> lines;
        for (const QString& line : text.split(QStringLiteral("\r\n")))
            lines.push_back(line.split(u','));
        benchmark::DoNotOptimize(lines.data());
    }
    cellCounters(state, state.range(0));
}

std::vector<double> shuffledKeys(int rows) {
    std::vector<double> keys(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        keys[std::size_t(r)] = (r * 7919 % 100003) + 0.25;
    std::shuffle(keys.begin(), keys.end(), *QRandomGenerator::global());
    return keys;
}

void BM_Sort(benchmark::State& state) {
    const int rows = rowsFor(state.range(0));
    const std::vector<double> keys = shuffledKeys(rows);
    auto grid = newGrid();
    grid->setRows(rows);
    grid->setCols(kSeries + 1);
    for (int r = 1; r <= rows; ++r) {
        grid->setData(r, 1, QStringLiteral("Cat %1").arg(r));
        for (int c = 3; c <= kSeries + 1; ++c)
            grid->setData(r, c, QStringLiteral("%1").arg(r + c));
    }
    BenchHost host;
    GridCommands commands(*grid, host, vb::NumberFormat::with(u'.', u','));
    for (auto _ : state) {
        state.PauseTiming();
        for (int r = 1; r <= rows; ++r)
            grid->setData(r, 2, QString::number(keys[std::size_t(r - 1)]));
        state.ResumeTiming();
        commands.SortByColumn(2, true);
    }
    cellCounters(state, state.range(0));
}

void BM_SortOrder(benchmark::State& state) {
    const std::vector<double> keys = shuffledKeys(rowsFor(state.range(0)));
    std::vector<QString> texts;
    texts.reserve(keys.size());
    for (const double key : keys)
        texts.push_back(QString::number(key));
    const auto format = vb::NumberFormat::with(u'.', u',');
    for (auto _ : state)
        benchmark::DoNotOptimize(GridSort::sortOrder(texts, true, format).data());
    cellCounters(state, state.range(0));
}

void BM_StableSortKeys(benchmark::State& state) {
    const std::vector<double> keys = shuffledKeys(rowsFor(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<double> work = keys;
        state.ResumeTiming();
        std::stable_sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.data());
    }
    cellCounters(state, state.range(0));
}

constexpr int kInserts = 1000;

void BM_InsertRows(benchmark::State& state) {
    const int rows = rowsFor(state.range(0));
    BenchHost host;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = newGrid();
        grid->setRows(rows);
        grid->setCols(kSeries + 1);
        GridCommands commands(*grid, host);
        state.ResumeTiming();
        for (int i = 0; i < kInserts; ++i) {
            commands.insert(GridCommands::InsertKind::RowsAbove, 1, 1);
            grid->SaveUndoData(false);
            commands.Undo();
        }
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    cellCounters(state, state.range(0));
}

void BM_VectorInsert(benchmark::State& state) {
    const int64_t cells = int64_t(rowsFor(state.range(0)) + 1) * (kSeries + 2);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<QString> texts(std::size_t(cells), QStringLiteral("1.5"));
        state.ResumeTiming();
        for (int i = 0; i < kInserts; ++i)
            texts.insert(texts.begin() + (kSeries + 2), std::size_t(kSeries + 2), QString());
        benchmark::DoNotOptimize(texts.data());
    }
    cellCounters(state, state.range(0));
}

void pasteSizes(benchmark::internal::Benchmark* b) {
    for (const int64_t n : {100000, 1000000})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

// The import's line limit stops it at 32,767 lines.
void importSizes(benchmark::internal::Benchmark* b) {
    for (const int64_t n : {100000, 320000})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_Paste)->Apply(pasteSizes);
BENCHMARK(BM_PlainSplitTsv)->Apply(pasteSizes);
BENCHMARK(BM_Import)->Apply(importSizes);
BENCHMARK(BM_PlainSplitCsv)->Apply(importSizes);
BENCHMARK(BM_Sort)->Apply(pasteSizes);
BENCHMARK(BM_SortOrder)->Apply(pasteSizes);
BENCHMARK(BM_StableSortKeys)->Apply(pasteSizes);
BENCHMARK(BM_InsertRows)->Apply(pasteSizes);
BENCHMARK(BM_VectorInsert)->Apply(pasteSizes);

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
