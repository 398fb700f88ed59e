// Cost of 1,000 single-row inserts as the user makes them, beside their floor in the same run:
//
//   BM_InsertClicks    1,000 times "Insert Above" > "&1 Row" chosen in the grid widget's context menu
//                      on the row header of row 1 (the menu shaped as at its opening, the item
//                      triggered, the repaint that follows), in a shown grid of N cells: rows of a
//                      label and three values
//   BM_InsertCommands  the same 1,000 inserts through the grid's commands alone (no menu, no window)
//
// The floor of both, timed in the same iteration: 1,000 inserts of one row at the same place of a
// std::vector holding as many cells of the same size (a plain record of sizeof(GridCell) bytes).
// Counters: floor_ms, and ratio, the inserts' time over the floor's. BM_InsertClicks also times, in
// the same iteration, 1,000 repaints of the same grid asked for as an insert asks for its own, with
// the menu shaped but no insert (repaint_ms). A repaint costs the same at any size, so at 100k
// cells, where the floor's inserts take a tenth of a repaint each, ratio mostly weighs the
// repaint. Run offscreen (QT_QPA_PLATFORM=offscreen); N is 100k and 1M cells.

#include "BenchSupport.h"

#include "grid/GridCommands.h"
#include "grid/ui/QVGridControl.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

namespace {

constexpr int kInserts = 1000;
constexpr int kCols = 4;
constexpr std::size_t kRowCells = kCols + 1;

/// A cell of the floor: as large as the grid's, moved as plain bytes.
struct alignas(alignof(GridCell)) PlainCell {
    std::byte bytes[sizeof(GridCell)];
};

int rowsFor(int64_t cells) {
    return int(cells / int64_t(kRowCells)) - 1;
}

/// The floor for a grid of `rows` rows: the seconds of the 1,000 inserts.
double floorSeconds(int rows) {
    std::vector<PlainCell> cells(std::size_t(rows + 1) * kRowCells, PlainCell{});
    const PlainCell blank{};
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kInserts; ++i)
        cells.insert(cells.begin() + std::ptrdiff_t(kRowCells), kRowCells, blank);
    const auto stop = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(cells.data());
    return std::chrono::duration<double>(stop - start).count();
}

/// A grid of `rows` rows with a label and three values each.
void fill(GridModel& model, int rows) {
    std::vector<QString> texts(std::size_t(rows + 1) * kRowCells);
    for (int r = 1; r <= rows; ++r) {
        QString* row = texts.data() + std::size_t(r) * kRowCells;
        row[1] = QStringLiteral("Cat %1").arg(r);
        for (int c = 2; c <= kCols; ++c)
            row[c] = QString::number((r * 31 + c) % 1000) + QStringLiteral(".5");
    }
    model.replaceTexts(rows, kCols, std::move(texts));
}

void setCounters(benchmark::State& state, double seconds, double floors) {
    bench::setCounters(state, state.range(0), "ns_per_cell");
    state.counters["floor_ms"] = floors * 1e3 / double(state.iterations());
    state.counters["ratio"] = seconds / floors;
}

/// The seconds of 1,000 repaints of the grid with the menu shaped before each, and nothing changed.
double repaintSeconds(QVGridControl& grid) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kInserts; ++i) {
        grid.commandUi().shapeContextMenu();
        grid.gridModel().repaint();
        QApplication::processEvents();
    }
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(stop - start).count();
}

void BM_InsertClicks(benchmark::State& state) {
    const int rows = rowsFor(state.range(0));
    double seconds = 0;
    double floors = 0;
    double repaints = 0;
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(600, 400);
        auto* grid = new QVGridControl(window.get());
        grid->setGeometry(0, 0, 600, 400);
        GridModel& model = grid->gridModel();
        fill(model, rows);
        window->show();
        model.setSelectedRow(1);
        model.setSelectedCol(0);
        QApplication::processEvents();
        GridCommandUi& ui = grid->commandUi();
        QAction* oneRow = ui.contextMenu()->findChild<QAction*>(QStringLiteral("mnuRowInsertAbove(0)"));
        floors += floorSeconds(rows);
        repaints += repaintSeconds(*grid);

        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kInserts; ++i) {
            ui.shapeContextMenu();
            oneRow->trigger();
            QApplication::processEvents(); // the repaint
        }
        const auto stop = std::chrono::steady_clock::now();
        if (model.Rows() != rows + kInserts)
            state.SkipWithError("the inserts did not land");
        seconds += std::chrono::duration<double>(stop - start).count();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    setCounters(state, seconds, floors);
    state.counters["repaint_ms"] = repaints * 1e3 / double(state.iterations());
}

class NoHost final : public IGridCommandHost {
public:
    void showProgress(const QString&, int) override {}
    void hideProgress() override {}
    QString clipboardText() override { return QString(); }
    void setClipboardText(const QString&) override {}
    void showError(const QString&) override {}
    void showNotice(const QString&) override {}
    std::optional<vb::AttributeDictionaryPtr> chartElement() override { return std::nullopt; }
};

void BM_InsertCommands(benchmark::State& state) {
    const int rows = rowsFor(state.range(0));
    NoHost host;
    double seconds = 0;
    double floors = 0;
    for (auto _ : state) {
        GridModel model;
        fill(model, rows);
        GridCommands commands(model, host);
        floors += floorSeconds(rows);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kInserts; ++i)
            commands.insert(GridCommands::InsertKind::RowsAbove, 1, 1);
        const auto stop = std::chrono::steady_clock::now();
        seconds += std::chrono::duration<double>(stop - start).count();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    setCounters(state, seconds, floors);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (const int64_t cells : {100000, 1000000})
        b->Arg(cells);
    b->Unit(benchmark::kMillisecond)->UseManualTime();
}

} // namespace

BENCHMARK(BM_InsertClicks)->Apply(sizes);
BENCHMARK(BM_InsertCommands)->Apply(sizes);

int main(int argc, char** argv) {
    return bench::runBenchmarks<QApplication>(argc, argv);
}
