// Cost of the grid widget against the size of the grid behind the same 400 x 300 viewport:
//
//   BM_GridPaint       one full repaint (cells, headers, scroll bars) of a grid of N cells
//   BM_GridTypeValue   a value typed over a cell ("42", each key pressed and released) and
//                      committed with Enter, with the repaints it asks for, in a grid of N cells
//
// N is 100 (20 rows x 5 columns) and 1M (200,000 rows x 5 columns): both fill the viewport with the
// same 14 rows of 5 columns, and both should cost the same, since only the cells on screen are
// painted. Run offscreen (QT_QPA_PLATFORM=offscreen).

#include "BenchSupport.h"

#include "grid/ui/QVGridControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>

namespace {

struct Viewport {
    std::unique_ptr<QWidget> window;
    QVGridControl* grid = nullptr;
};

/// A shown, active window with a grid of `cells` cells (5 columns), texts in the cells on screen.
Viewport gridOf(int64_t cells) {
    Viewport v;
    v.window = std::make_unique<QWidget>();
    v.window->resize(400, 300);
    v.grid = new QVGridControl(v.window.get());
    v.grid->setGeometry(0, 0, 400, 300);
    GridModel& model = v.grid->gridModel();
    model.setCols(5);
    model.setRows(int(cells / 5));
    for (int r = 1; r <= std::min(model.Rows(), 20); ++r)
        for (int c = 1; c <= 5; ++c)
            model.setData(r, c, QStringLiteral("%1.5").arg(r * 10 + c));
    v.window->show();
    v.window->activateWindow();
    for (int i = 0; i < 100 && !v.window->isActiveWindow(); ++i)
        QApplication::processEvents();
    QApplication::processEvents();
    return v;
}

void setCellCounter(benchmark::State& state) {
    state.counters["cells"] = double(state.range(0));
}

void BM_GridPaint(benchmark::State& state) {
    Viewport v = gridOf(state.range(0));
    for (auto _ : state)
        v.grid->DrawGrid();
    setCellCounter(state);
}

void sendKey(QEvent::Type type, int key, const QString& text) {
    // A key goes where the focus is; a press can move it to the editor.
    QKeyEvent event(type, key, Qt::NoModifier, text);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
}

void BM_GridTypeValue(benchmark::State& state) {
    Viewport v = gridOf(state.range(0));
    GridModel& model = v.grid->gridModel();
    v.grid->setFocus();
    model.setSelectedRow(5);
    model.setSelectedCol(3);
    v.grid->SelectCell(5, 3);
    QApplication::processEvents();
    for (auto _ : state) {
        for (const char ch : {'4', '2'}) {
            sendKey(QEvent::KeyPress, ch, QString(QChar(ch)));
            sendKey(QEvent::KeyRelease, ch, QString(QChar(ch)));
        }
        sendKey(QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"));
        sendKey(QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r"));
        QApplication::processEvents(); // the coalesced repaint
    }
    if (model.Data(5, 3) != u"42")
        state.SkipWithError("the typed value did not reach the cell");
    setCellCounter(state);
}

} // namespace

BENCHMARK(BM_GridPaint)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridTypeValue)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return bench::runBenchmarks<QApplication>(argc, argv);
}
