// Cost of a sort as the user starts it, beside its floor in the same run:
//
//   BM_SortClick  "Sort Asc" chosen in the grid widget's context menu on the header cell of the key
//                 column (the menu shaped as at its opening, the item triggered, the repaint that
//                 follows), in a shown grid of N rows: labels, the key column, a column of random
//                 numbers and one more value column. Counters: floor_ms, the floor, std::stable_sort
//                 of the same keys, parsed, in the same order (numbers as doubles, words as QStrings,
//                 a mixed column as rank, value, text), timed in the same iteration; ratio, the
//                 click's time over the floor's
//
// Key columns: numbers (a tenth of them repeated), words ("Item <n>"), and numbers with one word
// in a hundred ("<n> kg"). Between runs the rows are shuffled by a sort on the random column,
// untimed, so every timed sort starts from a random order. Run offscreen
// (QT_QPA_PLATFORM=offscreen); the rows are 100k and 1M.

#include "BenchSupport.h"

#include "grid/GridSort.h"
#include "grid/ui/QVGridControl.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

enum Kind { Numbers, Words, Mixed };
constexpr int kKeyCol = 2;
constexpr int kShuffleCol = 3;
const vb::NumberFormat kFormat = vb::NumberFormat::with(u'.', u',');

QString keyText(Kind kind, QRandomGenerator& random) {
    const int n = int(random.bounded(1000000));
    switch (kind) {
    case Numbers:
        return QString::number(n % 10 == 0 ? 500 : n) + QStringLiteral(".25");
    case Words:
        return QStringLiteral("Item %1").arg(n);
    case Mixed:
        return n % 100 == 0 ? QStringLiteral("%1 kg").arg(n % 50) : QString::number(n) + QStringLiteral(".5");
    }
    return QString();
}

struct Window {
    std::unique_ptr<QWidget> window;
    QVGridControl* grid = nullptr;
    GridModel& model() { return grid->gridModel(); }
};

/// A shown window with a grid of `rows` rows (Cols 4) holding keys of `kind`.
Window gridOf(int rows, Kind kind) {
    Window w;
    w.window = std::make_unique<QWidget>();
    w.window->resize(600, 400);
    w.grid = new QVGridControl(w.window.get());
    w.grid->setGeometry(0, 0, 600, 400);
    QRandomGenerator random(42);
    constexpr int cols = 4;
    std::vector<QString> texts(std::size_t(rows + 1) * (cols + 1));
    for (int r = 1; r <= rows; ++r) {
        QString* row = texts.data() + std::size_t(r) * (cols + 1);
        row[1] = QStringLiteral("Cat %1").arg(r);
        row[kKeyCol] = keyText(kind, random);
        row[kShuffleCol] = QString::number(random.bounded(1 << 30));
        row[4] = QString::number(r % 977) + QStringLiteral(".5");
    }
    w.model().replaceTexts(rows, cols, std::move(texts));
    w.window->show();
    QApplication::processEvents();
    return w;
}

/// The rows in a new random order, as the key column's texts stand then.
void shuffle(Window& w, QRandomGenerator& random) {
    GridModel& model = w.model();
    for (int r = 1; r <= model.Rows(); r += 97)
        model.setData(r, kShuffleCol, QString::number(random.bounded(1 << 30)));
    w.grid->commandUi().commands().SortByColumn(kShuffleCol, random.bounded(2) == 0);
}

void setCounters(benchmark::State& state) {
    state.SetLabel(state.range(1) == Numbers ? "numbers" : state.range(1) == Words ? "words" : "mixed");
    bench::setCounters(state, state.range(0), "ns_per_row");
}

/// A key of a mixed column, parsed: blanks, numbers by value, words by text.
struct MixedKey {
    int rank;
    double value;
    QString text;
    bool operator<(const MixedKey& o) const {
        if (rank != o.rank)
            return rank < o.rank;
        return rank == 1 ? value < o.value : text < o.text;
    }
};

/// The floor: the key column's keys parsed (untimed) and stable-sorted; the seconds of the sort.
double floorSeconds(GridModel& model, Kind kind) {
    std::vector<double> numbers;
    std::vector<QString> words;
    std::vector<MixedKey> mixed;
    for (int r = 1; r <= model.Rows(); ++r) {
        const QString text = model.Data(r, kKeyCol);
        const GridSort::Key key = GridSort::readKey(text, kFormat);
        if (kind == Numbers)
            numbers.push_back(key.value);
        else if (kind == Words)
            words.push_back(text);
        else
            mixed.push_back({key.kind == GridSort::Key::Kind::Number ? 1 : 2, key.value, text});
    }
    const auto start = std::chrono::steady_clock::now();
    std::stable_sort(numbers.begin(), numbers.end());
    std::stable_sort(words.begin(), words.end());
    std::stable_sort(mixed.begin(), mixed.end());
    const auto stop = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(numbers.data());
    benchmark::DoNotOptimize(words.data());
    benchmark::DoNotOptimize(mixed.data());
    return std::chrono::duration<double>(stop - start).count();
}

// The click and its floor are timed in the same run of the loop, from the same order of the rows,
// so that a busy machine weighs on both alike; the iteration time is the click's.
void BM_SortClick(benchmark::State& state) {
    const int rows = int(state.range(0));
    const Kind kind = Kind(state.range(1));
    Window w = gridOf(rows, kind);
    GridCommandUi& ui = w.grid->commandUi();
    QAction* ascending = ui.contextMenu()->findChild<QAction*>(QStringLiteral("mnuAscSort"));
    QRandomGenerator random(7);
    double clicks = 0;
    double floors = 0;
    for (auto _ : state) {
        shuffle(w, random);
        w.model().setSelectedRow(0);
        w.model().setSelectedCol(kKeyCol);
        QApplication::processEvents();
        floors += floorSeconds(w.model(), kind);
        const auto start = std::chrono::steady_clock::now();
        ui.shapeContextMenu();
        ascending->trigger();
        QApplication::processEvents(); // the repaint
        const auto stop = std::chrono::steady_clock::now();
        const double click = std::chrono::duration<double>(stop - start).count();
        clicks += click;
        state.SetIterationTime(click);
    }
    if (!ui.commands().bSorted() || ui.commands().SortCol() != kKeyCol)
        state.SkipWithError("the sort did not run");
    setCounters(state);
    state.counters["floor_ms"] = floors * 1e3 / double(state.iterations());
    state.counters["ratio"] = clicks / floors;
}

void sizes(benchmark::internal::Benchmark* b) {
    for (const int64_t rows : {100000, 1000000})
        for (const int64_t kind : {Numbers, Words, Mixed})
            b->Args({rows, kind});
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_SortClick)->Apply(sizes)->UseManualTime();

int main(int argc, char** argv) {
    return bench::runBenchmarks<QApplication>(argc, argv);
}
