// The grid widget driven as a person drives it: clicks, typing, Tab, Esc, the double-click on a
// series header, a column border dragged, the wheel and the hover box, on a shown, active window.

#include "grid/ui/QVGridControl.h"
#include "../HangGuard.h"
#include "support/TestEnvironment.h"
#include "support/ScriptedMessageService.h"
#include "support/TestServices.h"

#include "platform/forms/TextBox.h"
#include "platform/forms/VbColor.h"
#include "platform/vb/EventPump.h"
#include "support/TestTimes.h"

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {

// Columns are 70 pixels wide and rows 20 high: column c starts at 70 * c, row r at 20 * r.
constexpr int kWidth = 70;
constexpr int kHeight = 20;

QPoint centreOf(int row, int col) {
    return {col * kWidth + kWidth / 2, row * kHeight + kHeight / 2};
}

class GridWidgetTest : public VurloTest {
protected:
    void SetUp() override {
        VurloTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(500, 400);
        grid = new QVGridControl(window.get());
        grid->setGeometry(0, 0, 420, 300);
        model().setRows(10);
        model().setCols(4);
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 4; ++c)
                model().setData(r, c, u"%1.%2"_s.arg(r).arg(c));
        model().setData(0, 2, u"North"_s);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), TestTimes::eventMs()));
        settle();
    }
    void TearDown() override {
        window.reset();
        VurloTest::TearDown();
    }

    GridModel& model() { return grid->gridModel(); }
    static void settle() { QApplication::processEvents(); }

    void click(int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(grid, button, {}, centreOf(row, col));
        settle();
    }
    /// Keys go where the focus is, as a person's typing does: a press can move the focus, and
    /// the release then goes to where it went.
    static void type(const QString& text) {
        for (const QChar ch : text) {
            QTest::keyPress(QApplication::focusWidget(), ch.toLatin1());
            QTest::keyRelease(QApplication::focusWidget(), ch.toLatin1());
        }
        settle();
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyPress(QApplication::focusWidget(), k, modifiers);
        QTest::keyRelease(QApplication::focusWidget(), k, modifiers);
        settle();
    }
    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, grid->mapToGlobal(pos), button, buttons, {});
        QApplication::sendEvent(grid, &event);
        settle();
    }
    void selected(int row, int col) {
        EXPECT_EQ(model().SelectedRow(), row);
        EXPECT_EQ(model().SelectedCol(), col);
    }

    std::unique_ptr<QWidget> window;
    QVGridControl* grid = nullptr;
};

TEST_F(GridWidgetTest, ClickTypeAndEnterStoreTheValueAndAnnounceEachKeyRelease) {
    QSignalSpy changes(grid, &QVGridControl::ChangeData);
    click(2, 3);
    selected(2, 3);
    type(u"42"_s);
    ASSERT_TRUE(grid->txtEdit()->isVisible());
    EXPECT_EQ(grid->txtEdit()->text(), u"42"_s) << "typing over a cell replaces its text";
    EXPECT_EQ(grid->EditStartText(), u"2.3"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(model().Data(2, 3), u"42"_s);
    EXPECT_FALSE(grid->txtEdit()->isVisible());
    selected(2, 3);
    // One notice per key release that stored the text, all for the edited cell; Enter adds none.
    ASSERT_EQ(changes.count(), 2);
    for (const QList<QVariant>& args : changes) {
        EXPECT_EQ(args.at(0).toInt(), 2);
        EXPECT_EQ(args.at(1).toInt(), 3);
    }
    EXPECT_FALSE(model().bGridIsDirty());
    EXPECT_FALSE(model().bNeedToUpdateChart());
}

TEST_F(GridWidgetTest, EscInTheEditorPutsTheOldTextBack) {
    click(4, 2);
    key(Qt::Key_F2);
    ASSERT_TRUE(grid->txtEdit()->isVisible());
    EXPECT_EQ(grid->txtEdit()->text(), u"4.2"_s) << "F2 edits the present text";
    type(u"99"_s);
    EXPECT_EQ(model().Data(4, 2), u"4.299"_s) << "every key release stores the text";
    key(Qt::Key_Escape);
    EXPECT_EQ(model().Data(4, 2), u"4.2"_s);
    EXPECT_FALSE(grid->txtEdit()->isVisible());
    selected(4, 2);
}

// A label far beyond a line edit's default cap of 32,767 characters comes back whole, with the
// edit made at its end.
TEST_F(GridWidgetTest, ALongLabelEditedAtItsEndComesBackWhole) {
    const QString label = QString(100000, u'a') + u"end"_s;
    model().setData(3, 1, label);
    click(3, 1);
    key(Qt::Key_F2);
    ASSERT_TRUE(grid->txtEdit()->isVisible());
    EXPECT_EQ(grid->txtEdit()->text(), label);
    type(u"x"_s);
    EXPECT_EQ(model().Data(3, 1), label + u"x"_s);
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    type(u"y"_s);
    key(Qt::Key_Tab);
    EXPECT_FALSE(grid->txtEdit()->isVisible());
    EXPECT_EQ(model().Data(3, 1), label.chopped(1) + u"y"_s);
}

// A label too long for a line edit to edit at typing speed is never cut: the editor does not open
// on it and says why; typing over the cell replaces it.
TEST_F(GridWidgetTest, ALabelTooLongToEditStaysWholeAndCanBeTypedOver) {
    const QString label = QString(300000, u'b');
    model().setData(3, 1, label);
    click(3, 1);
    auto& messages = TestServices::messages();
    messages.clear();
    messages.answerNext(MessageService::Answer::OK);
    key(Qt::Key_F2);
    EXPECT_FALSE(grid->txtEdit()->isVisible());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.shown()[0].text.contains(u"300,000 characters"_s)) << messages.shown()[0].text.toStdString();
    EXPECT_EQ(model().Data(3, 1), label);
    type(u"q"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(model().Data(3, 1), u"q"_s);
}

TEST_F(GridWidgetTest, TabMovesAlongTheRowThenWrapsToTheNextRowsFirstColumn) {
    click(3, 3);
    key(Qt::Key_Tab);
    selected(3, 4);
    key(Qt::Key_Tab);
    selected(4, 1);
    EXPECT_EQ(grid->ScrollCol(), 1);
    EXPECT_TRUE(grid->hasFocus()) << "Tab never leaves the grid";
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    selected(3, 4);
    // On the last cell of the last row nothing moves.
    click(10, 4);
    key(Qt::Key_Tab);
    selected(10, 4);
}

TEST_F(GridWidgetTest, TabInTheEditorCommitsAndMovesOnKeepingTheFocusInTheGrid) {
    click(1, 2);
    type(u"7"_s);
    key(Qt::Key_Tab);
    EXPECT_EQ(model().Data(1, 2), u"7"_s);
    EXPECT_FALSE(grid->txtEdit()->isVisible());
    selected(1, 3);
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(GridWidgetTest, ArrowsStopAtTheLabelColumnAndTheFirstAndLastRows) {
    struct Move {
        int fromRow, fromCol;
        Qt::Key key;
        int toRow, toCol;
    };
    const Move moves[] = {{1, 1, Qt::Key_Left, 1, 1},  {1, 2, Qt::Key_Up, 1, 2},   {10, 2, Qt::Key_Down, 10, 2},
                          {2, 4, Qt::Key_Right, 2, 4}, {2, 2, Qt::Key_Left, 2, 1}, {2, 2, Qt::Key_Down, 3, 2}};
    for (const Move& m : moves) {
        click(m.fromRow, m.fromCol);
        key(m.key);
        selected(m.toRow, m.toCol);
    }
}

TEST_F(GridWidgetTest, ADoubleClickOnASeriesHeaderOpensItsEditorWithTheNameSelected) {
    model().setEditable(false); // a series name is editable all the same
    const QPoint header = centreOf(0, 2);
    // A double-click as the platform delivers it: press, release, double-click, release.
    mouse(QEvent::MouseMove, header, Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, header, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, header, Qt::LeftButton, Qt::NoButton);
    mouse(QEvent::MouseButtonDblClick, header, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, header, Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(grid->txtEdit()->isVisible());
    EXPECT_EQ(grid->txtEdit()->text(), u"North"_s);
    EXPECT_EQ(grid->txtEdit()->selectedText(), u"North"_s);
    EXPECT_EQ(grid->txtEdit()->geometry(), QRect(2 * kWidth + 1, 1, kWidth - 1, kHeight - 1));
    // A new name with Enter lands in the header, and the selection goes to the column's first row.
    type(u"S"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(model().Data(0, 2), u"S"_s);
    selected(1, 2);
}

TEST_F(GridWidgetTest, DraggingAColumnBorderSetsItsWidth) {
    const int border = 3 * kWidth; // the right border of column 2
    const int y = centreOf(1, 2).y();
    mouse(QEvent::MouseMove, {border, y}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(grid->cursor().shape(), Qt::SizeHorCursor);
    mouse(QEvent::MouseButtonPress, {border, y}, Qt::LeftButton, Qt::LeftButton);
    // Narrower than 31 pixels is not taken; wider is, at every move.
    mouse(QEvent::MouseMove, {2 * kWidth + 20, y}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(model().FldWidth(0, 2), kWidth);
    mouse(QEvent::MouseMove, {2 * kWidth + 110, y}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(model().FldWidth(0, 2), 110);
    mouse(QEvent::MouseButtonRelease, {2 * kWidth + 120, y}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(model().FldWidth(0, 2), 120);
    EXPECT_EQ(model().FldWidth(0, 3), kWidth);
    // The next column now starts at the new border.
    EXPECT_EQ(grid->ColumnAtX(2 * kWidth + 121), 3);
}

TEST_F(GridWidgetTest, AWheelNotchMovesTheFirstVisibleRowByTheDesktopsLineCount) {
    model().setRows(60);
    grid->setFocus();
    settle();
    const int lines = QApplication::wheelScrollLines();
    ASSERT_GT(lines, 0);
    const auto notch = [this](int delta, Qt::KeyboardModifiers modifiers = {}) {
        const QPointF pos = centreOf(2, 2);
        QWheelEvent wheel(pos, grid->mapToGlobal(pos), {}, {0, delta}, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(grid, &wheel);
        settle();
    };
    ASSERT_EQ(grid->ScrollRow(), 1);
    notch(-120);
    EXPECT_EQ(grid->ScrollRow(), 1 + lines);
    notch(120);
    EXPECT_EQ(grid->ScrollRow(), 1);
    // Touchpad parts of a notch add up to one.
    notch(-60);
    EXPECT_EQ(grid->ScrollRow(), 1);
    notch(-60);
    EXPECT_EQ(grid->ScrollRow(), 1 + lines);
    // With Shift the columns move; all four fit, so that bar is off and nothing moves.
    notch(-120, Qt::ShiftModifier);
    EXPECT_EQ(grid->ScrollCol(), 1);
}

TEST_F(GridWidgetTest, TheScrollBarReachesEveryRowOfAGridBeyond16Bits) {
    model().setRows(40000);
    settle();
    auto* bar = grid->findChild<QScrollBar*>(u"scrVert"_s);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 40000);
    bar->setValue(40000);
    settle();
    EXPECT_EQ(grid->ScrollRow(), 40000);
}

namespace {
/// Counts the paint events a widget gets and gathers what they repaint.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;
    QRegion painted;
    int mostRects = 0; // the most rectangles one paint event covered

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            const QRegion& region = static_cast<QPaintEvent*>(event)->region();
            painted += region;
            mostRects = std::max(mostRects, region.rectCount());
        }
        return false;
    }
};
} // namespace

TEST_F(GridWidgetTest, AnEditRepaintsTheCellsAndOnlyTheScrollBarItChanges) {
    auto* horizontal = grid->findChild<QScrollBar*>(u"scrHoriz"_s);
    auto* vertical = grid->findChild<QScrollBar*>(u"scrVert"_s);
    ASSERT_TRUE(horizontal && vertical);
    PaintWatch cells(grid), across(horizontal), down(vertical);

    model().setData(3, 2, u"new"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cells.paints > 0; }, TestTimes::eventMs()));
    settle();
    EXPECT_TRUE(cells.painted.contains(QRect(2 * kWidth, 3 * kHeight, kWidth, kHeight))) << "the edited cell reaches the screen";
    EXPECT_FALSE(cells.painted.intersects(horizontal->geometry()));
    EXPECT_EQ(across.paints, 0);
    EXPECT_EQ(down.paints, 0);
    // One rectangle: a clip of several would make Qt clip the surface's copy scan line by scan line.
    EXPECT_EQ(cells.mostRects, 1);

    // More rows than fit: the vertical bar changes and repaints itself; the horizontal one does not.
    model().setRows(60);
    model().repaint();
    EXPECT_TRUE(QTest::qWaitFor([&] { return down.paints > 0; }, TestTimes::eventMs()));
    settle();
    EXPECT_TRUE(vertical->isEnabled());
    EXPECT_EQ(across.paints, 0);
    EXPECT_EQ(cells.mostRects, 1);

    // The corner box (a grab paints every part again) still covers the cells' last pixel in its own
    // colour.
    auto* corner = grid->findChild<QWidget*>(u"lblCorner"_s);
    ASSERT_NE(corner, nullptr);
    const QImage grabbed = grid->grab().toImage();
    const QColor cornerColor = corner->palette().color(corner->backgroundRole());
    EXPECT_EQ(grabbed.pixelColor(corner->pos()), cornerColor);
    // It fills the square to the grid's last column and row of pixels.
    EXPECT_EQ(grabbed.pixelColor(grid->width() - 1, grid->height() - 1), cornerColor);
    EXPECT_EQ(grabbed.pixelColor(grid->width() - 1, corner->y()), cornerColor);
    EXPECT_EQ(grabbed.pixelColor(corner->x(), grid->height() - 1), cornerColor);
}

TEST_F(GridWidgetTest, TheHoverBoxAndItsButtonFollowThePointer) {
    const QColor hover = VbColor::toQColor(0xBBCACD);
    const auto move = [this](int row, int col) {
        mouse(QEvent::MouseMove, centreOf(row, col), Qt::NoButton, Qt::NoButton);
    };
    // The box's frame runs along the cell's top edge, 2 pixels in.
    const auto frameShows = [this, &hover](int row, int col) {
        return grid->surface().pixelColor(col * kWidth + kWidth / 2, row * kHeight + 3) == hover;
    };
    move(3, 2);
    EXPECT_EQ(grid->HoverCellRow(), 3);
    EXPECT_EQ(grid->HoverCellCol(), 2);
    EXPECT_TRUE(frameShows(3, 2));
    EXPECT_TRUE(grid->cmdbutton()->isVisible());
    EXPECT_EQ(grid->cmdbutton()->property("Tag").toString(), u"3,2"_s);
    move(5, 3);
    EXPECT_TRUE(frameShows(5, 3));
    EXPECT_FALSE(frameShows(3, 2)) << "the repaint wipes the old box";
    EXPECT_EQ(grid->cmdbutton()->property("Tag").toString(), u"5,3"_s);
    // The row headers show neither box nor button.
    move(5, 0);
    EXPECT_FALSE(grid->cmdbutton()->isVisible());
    EXPECT_FALSE(frameShows(5, 3));
}

TEST_F(GridWidgetTest, APressOnAnotherCellCommitsTheOpenEditor) {
    click(2, 2);
    type(u"5"_s);
    grid->txtEdit()->setText(u"55"_s); // a change no key release has stored yet
    click(6, 3);
    EXPECT_EQ(model().Data(2, 2), u"55"_s);
    EXPECT_FALSE(grid->txtEdit()->isVisible());
    selected(6, 3);
}

TEST_F(GridWidgetTest, TypingInTheBottomRightCellAppendsOneRow) {
    click(10, 4);
    type(u"12"_s);
    EXPECT_EQ(model().Rows(), 11);
    EXPECT_EQ(model().Data(10, 4), u"12"_s);
}

TEST_F(GridWidgetTest, CtrlCAndCtrlVCarryOneCellThroughTheClipboard) {
    click(3, 2);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(TestServices::clipboard().text(), u"3.2"_s);
    click(5, 4);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(model().Data(5, 4), u"3.2"_s);
    EXPECT_FALSE(grid->txtEdit()->isVisible()) << "Ctrl+V opens no editor";
}

// What no chart can hold, pasted or dropped into the open editor, is left out at once and said
// under it, as a text box says it; the rest goes into the cell.
TEST_F(GridWidgetTest, TheEditorLeavesOutWhatNoChartCanHoldAndSaysSo) {
    click(2, 1);
    key(Qt::Key_F2);
    ASSERT_TRUE(grid->txtEdit()->isVisible());
    grid->txtEdit()->insert(u"a"_s + QChar(0x01) + u"b"_s + QChar(0xFFFF) + QChar(0x1B) + u"c"_s);
    EXPECT_EQ(grid->txtEdit()->text(), u"2.1abc"_s);
    EXPECT_EQ(QToolTip::text(), TextBox::droppedCharacters(3));
    key(Qt::Key_Return);
    EXPECT_EQ(model().Data(2, 1), u"2.1abc"_s);
}

TEST_F(GridWidgetTest, DownPastTheLastVisibleRowScrollsTheSelectionIntoView) {
    model().setRows(60);
    settle();
    click(12, 2);
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Down);
    selected(16, 2);
    EXPECT_GT(grid->ScrollRow(), 1);
    // The selected row ends above the horizontal scroll bar.
    const int bottom = kHeight + (16 - grid->ScrollRow() + 1) * kHeight;
    EXPECT_LE(bottom, grid->height() - grid->findChild<QScrollBar*>(u"scrHoriz"_s)->height());
    EXPECT_EQ(grid->RowAtY(bottom - 1), 16);
}

TEST_F(GridWidgetTest, APressBeyondTheLastColumnSelectsNothingAndRaisesNoMouseDown) {
    QSignalSpy downs(grid, &QVGridControl::MouseDown);
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(5 * kWidth + 10, centreOf(2, 1).y()));
    settle();
    selected(2, -1);
    EXPECT_EQ(downs.count(), 0);
    click(2, 1);
    EXPECT_EQ(downs.count(), 1);
}

TEST_F(GridWidgetTest, WithEditableOffTypingChangesNothing) {
    model().setEditable(false);
    click(2, 2);
    type(u"9"_s);
    key(Qt::Key_Return);
    EXPECT_FALSE(grid->txtEdit()->isVisible());
    EXPECT_EQ(model().Data(2, 2), u"2.2"_s);
}

TEST_F(GridWidgetTest, TheRepaintNamesTheHeadersAndElidesLongTexts) {
    model().setData(0, 0, u"other"_s);
    model().setData(1, 2, u"a text far too long for a cell of seventy pixels"_s);
    settle();
    EXPECT_EQ(model().Data(0, 0), u"Count"_s);
    EXPECT_EQ(model().Data(0, 1), u"Data Labels"_s);
    // The cell's right inset stays clear of the text: it ends in "..." before it.
    const QImage& s = grid->surface();
    const QColor back = VbColor::toQColor(model().BackColor());
    for (int x = 3 * kWidth - 2; x < 3 * kWidth; ++x)
        for (int y = kHeight + 3; y < 2 * kHeight - 2; ++y)
            EXPECT_EQ(s.pixelColor(x, y), back) << x << "," << y;
}

TEST_F(GridWidgetTest, ACellIsItsFillInsideAOnePixelGridLine) {
    // The pixels a fill and a 1-pixel pen's outline of the cell give.
    model().setGridColor(0x0000FF);
    model().setCellColor(3, 2, 0x00FF00);
    model().repaint();
    settle();
    const QImage& s = grid->surface();
    const QColor line = VbColor::toQColor(0x0000FF);
    const QColor fill = VbColor::toQColor(0x00FF00);
    const QRect cell(2 * kWidth, 3 * kHeight, kWidth + 1, kHeight + 1);
    for (int x = cell.left(); x <= cell.right(); ++x) {
        EXPECT_EQ(s.pixelColor(x, cell.top()), line) << x;
        EXPECT_EQ(s.pixelColor(x, cell.bottom()), line) << x;
    }
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        EXPECT_EQ(s.pixelColor(cell.left(), y), line) << y;
        EXPECT_EQ(s.pixelColor(cell.right(), y), line) << y;
    }
    // The ring inside the line, clear of the text.
    for (int x = cell.left() + 1; x < cell.right(); ++x)
        EXPECT_EQ(s.pixelColor(x, cell.top() + 1), fill) << x;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y)
        EXPECT_EQ(s.pixelColor(cell.left() + 1, y), fill) << y;
}

TEST_F(GridWidgetTest, ACellOfMillionsOfCharactersPaintsItsStartWithAnEllipsis) {
    // Painting measures no more of a text than its cell could show.
    HangGuard guard("painting cells of 20 million characters");
    const QString huge(20'000'000, u'x');
    model().setData(1, 2, huge);
    model().setData(0, 3, huge);
    model().setData(2, 2, u"ab"_s + QChar(0) + huge);
    settle();
    const QImage& s = grid->surface();
    const QColor back = VbColor::toQColor(model().BackColor());
    for (int x = 3 * kWidth - 2; x < 3 * kWidth; ++x)
        for (int y = kHeight + 3; y < 2 * kHeight - 2; ++y)
            EXPECT_EQ(s.pixelColor(x, y), back) << x << "," << y;
    // The hover box draws the text again, and the cell's text is kept whole.
    mouse(QEvent::MouseMove, centreOf(1, 2), Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseMove, centreOf(2, 2), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(model().Data(1, 2).size(), huge.size());
}

TEST_F(GridWidgetTest, UnderTheProgressPanelTheGridIsBlankAndHasNoScrollBars) {
    const auto children = [this] {
        return std::vector<QWidget*>{grid->findChild<QWidget*>(u"scrHoriz"_s), grid->findChild<QWidget*>(u"scrVert"_s),
                                     grid->findChild<QWidget*>(u"lblCorner"_s)};
    };
    auto* panel = grid->findChild<QWidget*>(u"frame1"_s);
    ASSERT_NE(panel, nullptr);
    const QColor blank = VbColor::toQColor(model().BackColorContainer());
    const auto offBlank = [&] {
        const QImage& s = grid->surface();
        int off = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                off += s.pixelColor(x, y) != blank;
        return off;
    };
    ASSERT_GT(offBlank(), 0) << "the cells are drawn before";

    // As a paste drives it: busy, then the panel once per line.
    model().setBGridIsBusy(true);
    grid->commandUi().showProgress(u"Pasting: 2 of 8 records."_s, 25);
    settle();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->autoFillBackground()) << "the caption is not drawn over live cells";
    EXPECT_EQ(offBlank(), 0);
    for (QWidget* child : children())
        EXPECT_FALSE(child->isVisible()) << child->objectName().toStdString();
    model().setData(2, 2, u"new"_s);
    grid->commandUi().showProgress(u"Pasting: 4 of 8 records."_s, 50);
    settle();
    EXPECT_EQ(offBlank(), 0) << "no repaint while busy";

    grid->commandUi().hideProgress();
    model().setBGridIsBusy(false);
    model().repaint();
    settle();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_GT(offBlank(), 0);
    for (QWidget* child : children())
        EXPECT_TRUE(child->isVisible()) << child->objectName().toStdString();

    // A paste of several lines through the keys ends the same way.
    TestServices::clipboard().setText(u"1\t2\r\n3\t4\r\n5\t6\r\n"_s);
    click(1, 2);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_NE(model().Data(3, 3), u"3.3"_s) << "the paste reached its last line";
    EXPECT_FALSE(panel->isVisible());
    for (QWidget* child : children())
        EXPECT_TRUE(child->isVisible()) << child->objectName().toStdString();
}

struct StopCase {
    const char* name;
    /// How the user stops the paste while it runs.
    std::function<void(QVGridControl*)> stop;
};

class GridPasteStopTest : public GridWidgetTest, public ::testing::WithParamInterface<StopCase> {
protected:
    void TearDown() override {
        vb::EventPump::setHandler({});
        GridWidgetTest::TearDown();
    }
};

TEST_P(GridPasteStopTest, StopsALongPasteWithTheGridAsItWas) {
    HangGuard guard(GetParam().name);
    QString text;
    for (int i = 0; i < 200000; ++i)
        text += u"r%1\t%1\t%1.5\r\n"_s.arg(i);
    TestServices::clipboard().setText(text);
    click(2, 2);
    auto* panel = grid->findChild<QWidget*>(u"frame1"_s);
    bool stoppedWhileShown = false;
    // The window's own input runs between the paste's lines; the stop comes in as the user's.
    QTimer::singleShot(0, grid, [&] {
        stoppedWhileShown = panel->isVisible();
        GetParam().stop(grid);
    });
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(stoppedWhileShown) << "the panel was up when the input ran";
    EXPECT_EQ(model().Rows(), 10);
    EXPECT_EQ(model().Cols(), 4);
    EXPECT_EQ(model().Data(2, 2), u"2.2"_s);
    EXPECT_EQ(model().Data(3, 3), u"3.3"_s);
    EXPECT_FALSE(model().bGridIsBusy());
    EXPECT_FALSE(panel->isVisible());
    // The grid is drawn again and takes the next paste.
    TestServices::clipboard().setText(u"7\t8\r\n"_s);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(model().Data(2, 2), u"7"_s);
}

INSTANTIATE_TEST_SUITE_P(
    Widget, GridPasteStopTest,
    ::testing::Values(StopCase{"EscOnTheGrid",
                               [](QVGridControl* grid) {
                                   QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                                   QApplication::sendEvent(grid, &esc);
                               }},
                      StopCase{"EscElsewhereInTheWindow",
                               [](QVGridControl* grid) {
                                   QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                                   QApplication::sendEvent(grid->window(), &esc);
                               }},
                      StopCase{"PanelCancel",
                               [](QVGridControl* grid) {
                                   grid->findChild<QWidget*>(u"frame1"_s)->findChild<QPushButton*>(u"cmdStop"_s)->click();
                               }},
                      // The wizard's Cancel and Finish clear the busy flag.
                      StopCase{"WizardCancel", [](QVGridControl* grid) { grid->gridModel().setBGridIsBusy(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
