// The grid widget's keys and mouse.

#include "QVGridControl.h"
#include "QVGridControlShared.h"

#include "platform/forms/VbKeys.h"
#include "platform/vb/StepLog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

using namespace QVGridControlShared;

namespace {

// The smallest column width, in pixels, that a live drag accepts; below it the column keeps the
// last width it was given.
constexpr int kSmallestDraggedWidth = 31;

} // namespace

// ---------------------------------------------------------------------------------------------
// Keys

bool QVGridControl::focusNextPrevChild(bool) {
    // Tab and Shift+Tab are the grid's own keys; the focus never leaves it by them.
    return false;
}

bool QVGridControl::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // The grid's clipboard keys are its own, not the window's shortcuts.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::ControlModifier) {
            // Accepting the override makes Qt deliver the key as an ordinary key press, so it goes
            // on to keyPressEvent.
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

// One key runs in two stages: controlKeyDown handles it by key code, then controlKeyPress by
// character. If the first stage opens the editor, the second finds it visible and does nothing.
void QVGridControl::keyPressEvent(QKeyEvent* event) {
    const int shift = VbKeys::shiftMask(*event);
    controlKeyDown(VbKeys::keyCode(event->key()), shift);
    // Ctrl with a letter is a control character, whatever text the platform puts on the event;
    // Ctrl with Alt is how some layouts type characters.
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool control = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    const int ascii = VbKeys::keyAscii(*event);
    if (ascii != 0 && !control)
        controlKeyPress(ascii, event->text());
    event->accept();
}

void QVGridControl::keyReleaseEvent(QKeyEvent* event) {
    // The grid's own key release does nothing.
    event->accept();
}

void QVGridControl::controlKeyDown(int keyCode, int shift) {
    m_lastKeyDown = keyCode;
    m_cmdbutton->hide();
    vb::skipOnError([&] { HandleGridKey(keyCode, shift); });
}

// Moves the bar by `delta`, or leaves it alone and returns false if that would pass an end. With a
// range of 1..20 and the bar at 1, a delta of -1 gives 0 and is refused.
bool QVGridControl::stepBar(QScrollBar* bar, int delta) {
    const int target = bar->value() + delta;
    if (target < bar->minimum() || target > bar->maximum())
        return false;
    bar->setValue(target);
    return true;
}

// A value outside the range is ignored, not clamped to the nearer end, so callers may pass a
// computed position without checking it.
void QVGridControl::setBarValue(QScrollBar* bar, int value) {
    if (value < bar->minimum() || value > bar->maximum())
        return;
    bar->setValue(value);
}

// Adds up the widths from the first scrolled column to one past the selected one, and steps the
// bar once for each column at which the sum reaches the widget's width. With a header of 50,
// columns of 98 and a width of 300, the sums run 150, 250, 350: three columns walked give one
// step.
void QVGridControl::keepColumnVisible() {
    int acc = W(0);
    // A copy, because stepping the bar can change m_scrollCol while the loop runs.
    const int start = m_scrollCol;
    const int selRow = m_model.SelectedRow();
    const int last = std::min(m_model.SelectedCol() + 1, m_model.Cols());
    for (int k = start; k <= last; ++k) {
        vb::skipOnError([&] { acc += m_model.FldWidth(selRow, k) + 2; });
        if (acc >= width())
            stepBar(m_scrHoriz, 1);
    }
}

// The same walk down the rows. Heights are read in the selected column and the walk ends one past
// the selected row, so the model's selection must be set before the call.
void QVGridControl::keepRowVisible() {
    int acc = H(0);
    const int start = m_scrollRow;
    const int selCol = m_model.SelectedCol();
    const int last = std::min(m_model.SelectedRow() + 1, m_model.Rows());
    for (int k = start; k <= last; ++k) {
        vb::skipOnError([&] { acc += m_model.FldHeight(k, selCol) + 2; });
        if (acc >= height())
            stepBar(m_scrVert, 1);
    }
}

// Selection and anchor are set here first because SelectCell returns early for a column left of
// m_scrollCol, and for the header of column 1. Note the argument order: column first here, row
// first in SelectCell. Nothing is drawn; callers follow with DrawGrid.
void QVGridControl::moveTo(int col, int row) {
    m_model.setSelectedCol(col);
    m_model.setSelectedRow(row);
    m_anchorCol = col;
    m_anchorRow = row;
    SelectCell(row, col);
    m_txtEdit->setText(m_model.Data(row, col));
}

// Arrows and Escape are finished inside the switch, Tab and Shift+Tab in the blocks after it; what
// remains is the clipboard keys and opening the editor. The bars are stepped before the selection
// moves, since SelectCell refuses a column that is still scrolled off to the left.
void QVGridControl::HandleGridKey(int keyCode, int shift) {
    const int selRow = m_model.SelectedRow();
    const int selCol = m_model.SelectedCol();
    // Read before a bar is stepped: the scroll handlers call hideEditor, so a later check could
    // miss that the key arrived during an edit.
    const bool editing = m_txtEdit->isVisible();
    switch (keyCode) {
    case 37: // Left
        if (selRow == 0)
            return;
        // With column 4 both selected and first in view, the bar goes to 3 and then column 3 is
        // selected.
        if (m_scrollCol >= selCol && selCol > 1)
            stepBar(m_scrHoriz, -1);
        if (selCol <= 1 || editing)
            return;
        moveTo(selCol - 1, selRow);
        DrawGrid();
        return;
    case 39: // Right
        if (selRow == 0)
            return;
        keepColumnVisible();
        if (selCol < m_model.Cols()) {
            if (editing)
                return;
            moveTo(selCol + 1, selRow);
            DrawGrid();
        }
        return;
    case 38: // Up
        if (selRow == 0)
            return;
        if (m_scrollRow >= selRow && selRow > 1)
            stepBar(m_scrVert, -1);
        // Row 1 is the top of the data; row 0 is the header and is not entered by the arrows.
        if (selRow < 2 || editing)
            return;
        hideEditor();
        moveTo(selCol, selRow - 1);
        DrawGrid();
        return;
    case 40: // Down
        if (selRow == 0)
            return;
        keepRowVisible();
        if (selRow < m_model.Rows()) {
            if (editing)
                return;
            moveTo(selCol, selRow + 1);
            DrawGrid();
        }
        return;
    case VbKeys::kKeyEscape:
        m_bRangeSelected = false;
        ClearRangeOutline();
        return;
    default:
        break;
    }
    // Tab walks the cells row by row. In a grid of 3 rows and 5 columns it goes from row 1, column
    // 5 to row 2, column 1, and at row 3, column 5 it stays.
    if (keyCode == VbKeys::kKeyTab && shift == 0) {
        if (selRow == 0 || editing)
            return;
        keepColumnVisible();
        // A selected row that has been scrolled off above the view is brought back to the top.
        if (selRow < m_scrollRow)
            setBarValue(m_scrVert, selRow);
        if (selCol < m_model.Cols()) {
            m_model.setSelectedCol(selCol + 1);
            keepRowVisible();
            moveTo(selCol + 1, selRow);
            DrawGrid();
        } else if (selRow < m_model.Rows()) {
            // The view returns to column 1 first; otherwise SelectCell would refuse column 1 as
            // lying left of the first scrolled column.
            setBarValue(m_scrHoriz, 1);
            m_model.setSelectedCol(1);
            m_model.setSelectedRow(selRow + 1);
            keepRowVisible();
            moveTo(1, selRow + 1);
            DrawGrid();
        }
        return;
    }
    if (keyCode == VbKeys::kKeyTab && shift == VbKeys::kShiftMask) {
        if (selRow == 0 || editing)
            return;
        if (m_scrollCol >= selCol && selCol >= 2)
            stepBar(m_scrHoriz, -1);
        if (selCol > 1) {
            if (m_scrollRow >= selRow && selRow > 1)
                stepBar(m_scrVert, -1);
            moveTo(selCol - 1, selRow);
            DrawGrid();
        } else if (selCol == 1 && selRow >= 2) {
            const int newRow = selRow - 1;
            if (m_scrollRow >= newRow && newRow > 1)
                stepBar(m_scrVert, -1);
            // Stops two columns short of the end: with a maximum of 10 the view starts at column
            // 8. With a maximum of 2 the result is 0, which setBarValue ignores when the range
            // starts at 1.
            setBarValue(m_scrHoriz, m_scrHoriz->maximum() - 2);
            moveTo(m_model.Cols(), newRow);
            DrawGrid();
        }
        return;
    }
    // A busy grid still takes the arrows and Tab, handled above; the clipboard and the editor wait
    // until it is free.
    if (m_model.bGridIsBusy())
        return;
    // The masks are compared for equality, so a further modifier held down makes the key no match.
    if (shift == VbKeys::kCtrlMask && keyCode == 67) {
        m_ui->commands().CopyToClipboard(selCol, selRow);
    } else if (shift == VbKeys::kCtrlMask && keyCode == 86) {
        m_ui->commands().PasteFromClipboard(selCol, selRow);
    } else if (shift == (VbKeys::kShiftMask | VbKeys::kCtrlMask) && keyCode == 86) {
        PasteFromOthersSource();
    }
    if (shift != 0)
        return;
    // The editor needs a data row and a column that is not scrolled off to the left.
    if (m_txtEdit->isVisible() || m_model.SelectedRow() <= 0 || m_model.SelectedCol() < m_scrollCol)
        return;
    if (keyCode == VbKeys::kKeyReturn || keyCode == 113) {
        SelectCell(m_model.SelectedRow(), m_model.SelectedCol());
        ShowCellEditor();
    }
}

// Codes below 32 are control characters such as Return, Tab and Backspace; they must not start an
// edit or end up in the cell.
void QVGridControl::controlKeyPress(int keyAscii, const QString& text) {
    if (m_txtEdit->isVisible() || keyAscii < 32)
        return;
    const int selRow = m_model.SelectedRow();
    if (selRow <= 0 || m_model.SelectedCol() < m_scrollCol)
        return;
    // Typing over a cell replaces its text; the cell keeps the old one until the key's release.
    ShowCellEditor(text.isEmpty() ? QString(QChar(keyAscii)) : text);
}

// ---------------------------------------------------------------------------------------------
// Mouse

void QVGridControl::mousePressEvent(QMouseEvent* event) {
    const int button = VbKeys::buttonMask(event->button());
    const int shift = VbKeys::shiftMask(event->modifiers());
    const double x = event->position().x();
    const double y = event->position().y();
    event->accept();
    // Tells FinishMouseUp whether this press ended an edit, so it has to start afresh with each
    // press.
    m_bPressClosedEditor = false;
    // The border found by the last mouse move decides: a press there is for resizing, so it
    // selects no cell and emits no MouseDown, even in a grid that is not sizable.
    if (button == VbKeys::kLeftButton && (m_hoverBorderCol != -1 || m_hoverBorderRow != -1)) {
        if (m_model.Sizable())
            m_bResizing = true;
        m_txtEdit->hide();
        return;
    }
    // An open editor is written back to the cell it was opened for before the press selects
    // another. Data cells take the text as it stands; headers from column 2 on do too, unless
    // bNumberCheck asks for CleanNumericText first.
    if (m_txtEdit->isVisible()) {
        int tagRow = 0;
        int tagCol = 0;
        if (tagCell(tagRow, tagCol)) {
            if (tagRow >= 1) {
                writeCell(tagRow, tagCol, m_txtEdit->text());
                hideEditor();
                m_bPressClosedEditor = true;
                DrawGrid();
            } else if (tagCol >= 2 && !m_model.bNumberCheck()) {
                writeCell(tagRow, tagCol, m_txtEdit->text());
                moveEditorAway();
                hideEditor();
                m_bPressClosedEditor = true;
                DrawGrid();
            } else if (tagCol >= 2) {
                QString cleaned;
                if (CleanNumericText(m_txtEdit->text(), cleaned, true)) {
                    writeCell(tagRow, tagCol, cleaned);
                    hideEditor();
                    m_bPressClosedEditor = true;
                    DrawGrid();
                } else {
                    // The text was refused: the selection goes back to the header being edited,
                    // the editor stays open and the rest of the press is dropped.
                    m_model.setSelectedRow(tagRow);
                    m_model.setSelectedCol(tagCol);
                    m_bPressClosedEditor = false;
                    return;
                }
            }
        }
    }
    hideEditor();
    // Both can be 0 for a header or -1 for a point outside the cells, and are stored as such, so
    // code reading the selection has to allow for -1.
    const int selRow = RowAtY(roundPixel(y));
    const int selCol = ColumnAtX(roundPixel(x));
    m_model.setSelectedRow(selRow);
    m_model.setSelectedCol(selCol);
    if (button == VbKeys::kLeftButton && selCol == -1)
        return;
    m_bHeaderEdit = false;
    // A press on the header row, or below the last row, counts as cell 0,0 for the anchor: a right
    // press on the header of column 3 anchors at 0,0 while the model keeps column 3 selected.
    const int pCol = selRow > 0 ? selCol : 0;
    const int pRow = selRow > 0 ? selRow : 0;
    if (m_anchorCol != selCol)
        vb::skipOnError([&] { m_model.clearFontBold(0, 0, 0, m_model.Cols()); });
    if (m_anchorRow != selRow && selRow != -1)
        vb::skipOnError([&] { m_model.clearFontBold(0, m_model.Rows(), 0, 0); });
    if (button == VbKeys::kRightButton) {
        // A right press on a selected range keeps the range and its anchor, so the menu can act on
        // it.
        if (!m_bRangeSelected) {
            m_anchorCol = pCol;
            m_anchorRow = pRow;
            SelectCell(pRow, pCol);
            DrawGrid();
        }
        m_ui->ShowContextMenu(mapToGlobal(QPoint(roundPixel(x), roundPixel(y))));
        return;
    }
    if (button == VbKeys::kLeftButton && selRow > 0) {
        m_anchorCol = pCol;
        m_anchorRow = pRow;
        SelectCell(pRow, pCol);
        DrawGrid();
    }
    emit MouseDown(button, shift, float(x), float(y));
}

void QVGridControl::mouseMoveEvent(QMouseEvent* event) {
    const int buttons = VbKeys::buttonMask(event->buttons());
    const int shift = VbKeys::shiftMask(event->modifiers());
    const double x = event->position().x();
    const double y = event->position().y();
    const int px = roundPixel(x);
    const int py = roundPixel(y);
    // Kept for controlDblClick, which gets no position of its own.
    m_lastMouseX = px;
    m_lastMouseY = py;
    vb::skipOnError([&] { TrackHoverCell(x, y); });
    if (m_model.bGridIsBusy())
        return;
    if (buttons == 0) {
        unsetCursor();
        m_hoverBorderCol = ColumnBorderAtX(px);
        m_hoverBorderRow = RowBorderAtY(py);
    }
    if (m_txtEdit->isVisible() || (buttons & VbKeys::kRightButton))
        return;
    const int r = RowAtY(py);
    if (!m_bResizing) {
        m_hoverBorderCol = ColumnBorderAtX(px);
        m_hoverBorderRow = RowBorderAtY(py);
        // Where a column and a row border meet, the column wins; clearing the row keeps a press
        // from acting on both.
        if (r >= 0 && m_hoverBorderCol >= 0) {
            setCursor(Qt::SizeHorCursor);
            m_hoverBorderRow = -1;
        } else if (m_hoverBorderRow < 0) {
            unsetCursor();
        }
    } else {
        // cursor() can report a parent's pointer when the widget has none of its own, so
        // WA_SetCursor is tested as well.
        const bool sizingPointer = testAttribute(Qt::WA_SetCursor) && cursor().shape() != Qt::ArrowCursor;
        // Once the guide line shows, the drag goes on even where the pointer is no longer over a
        // row or a border.
        if (m_guideVisible || (r >= 0 && m_hoverBorderCol >= 0 && sizingPointer)) {
            m_guideX = px;
            m_guideVisible = true;
            // The width is the distance from the column's left edge: with the edge at 120, a
            // pointer at 200 gives 80, while one at 145 gives 25 and changes nothing.
            if (px - m_borderColLeft >= kSmallestDraggedWidth)
                vb::skipOnError([&] { m_model.setFldWidth(0, m_hoverBorderCol, px - m_borderColLeft); });
            // Besides hiding the mark, this sets the flag by which mouseReleaseEvent knows that a
            // column was dragged.
            ClearSortMark(m_hoverBorderCol);
            DrawGrid();
        }
        // Past the right edge the drag ends by itself, with the border pulled back clear of the
        // vertical bar. In a grid 800 wide with a bar of 17, an edge at 300 and a pointer at 810
        // give 483, which puts the border at 783.
        if (px > width() && m_hoverBorderCol >= 0) {
            vb::skipOnError(
                [&] { m_model.setFldWidth(0, m_hoverBorderCol, px - m_borderColLeft - m_scrVert->width() - 10); });
            DrawGrid();
            m_bResizing = false;
        }
        if (py > height() && m_hoverBorderRow >= 0) {
            vb::skipOnError(
                [&] { m_model.setFldHeight(m_hoverBorderRow, 0, py - m_borderRowTop - m_scrHoriz->height() - 10); });
            DrawGrid();
            m_bResizing = false;
        }
    }
    emit MouseMove(buttons, shift, float(x), float(y));
}

void QVGridControl::mouseReleaseEvent(QMouseEvent* event) {
    const int button = VbKeys::buttonMask(event->button());
    const int shift = VbKeys::shiftMask(event->modifiers());
    const double x = event->position().x();
    const double y = event->position().y();
    const int px = roundPixel(x);
    const int py = roundPixel(y);
    event->accept();
    bool finishDrag = false;
    if (m_bSortMarkHidden) {
        // The mark comes back where it showed before the drag.
        m_bSortMarkHidden = false;
        SelectCell(m_anchorRow, m_anchorCol);
        finishDrag = true;
    }
    if (m_model.SelectedRow() != 0) {
        // Without an anchor on a data cell, the cell under the pointer at release becomes the
        // anchor.
        if (m_anchorRow <= 0 || m_anchorCol <= 0) {
            m_anchorRow = RowAtY(py);
            m_anchorCol = ColumnAtX(px);
        }
        SelectCell(m_anchorRow, m_anchorCol);
    }
    if (finishDrag) {
        if (m_hoverBorderCol >= 0 && px - m_borderColLeft > kSmallestDraggedWidth)
            vb::skipOnError([&] { m_model.setFldWidth(0, m_hoverBorderCol, px - m_borderColLeft); });
        // Runs after the plain width above, so that past the right edge the reduced width is the
        // one that stays.
        if (px > width() && m_hoverBorderCol >= 0)
            vb::skipOnError(
                [&] { m_model.setFldWidth(0, m_hoverBorderCol, px - m_borderColLeft - m_scrVert->width() - 10); });
        m_bResizing = false;
        m_guideVisible = false;
        update();
    }
    if (button == VbKeys::kLeftButton) {
        m_rangeEndCol = ColumnAtX(px);
        m_rangeEndRow = RowAtY(py);
        m_bRangeSelected = false;
        // Released on the cell that is selected: a plain click, with no range to outline.
        if (m_rangeEndCol == m_model.SelectedCol() && m_rangeEndRow == m_model.SelectedRow())
            ClearRangeOutline();
    }
    FinishMouseUp(button, shift, x, y);
}

// The end of a release, for data rows only. A left release scrolls the selection into view and
// drops the guide line; if the press closed no editor it stops there, without emitting MouseUp.
void QVGridControl::FinishMouseUp(int button, int shift, double x, double y) {
    const int selRow = m_model.SelectedRow();
    const int selCol = m_model.SelectedCol();
    if (selRow == -1 || selRow == 0 || selCol == -1)
        return;
    if (button == VbKeys::kLeftButton) {
        ScrollSelectionIntoView();
        m_bResizing = false;
        if (m_guideVisible) {
            m_guideVisible = false;
            update();
        }
        if (!m_bPressClosedEditor) {
            m_txtEdit->selectAll();
            return;
        }
        hideEditor();
        DrawGrid();
    }
    if (m_model.SelectedRow() > 0 && m_model.SelectedCol() > 0)
        m_editStartText = m_model.Data(m_model.SelectedRow(), m_model.SelectedCol());
    emit MouseUp(button, shift, float(x), float(y));
}

// Works like keepColumnVisible and keepRowVisible in turn, but ends at the selected cell instead
// of one past it. A selection beyond the grid's size is left alone, and -1 on one axis skips the
// walk along the other, whose sizes are read there.
void QVGridControl::ScrollSelectionIntoView() {
    const int selRow = m_model.SelectedRow();
    const int selCol = m_model.SelectedCol();
    if (selCol > m_model.Cols() || selRow > m_model.Rows())
        return;
    int acc = W(0);
    const int firstCol = m_scrollCol;
    for (int k = firstCol; k <= selCol && selRow != -1; ++k) {
        vb::skipOnError([&] { acc += m_model.FldWidth(selRow, k) + 2; });
        if (acc >= width())
            stepBar(m_scrHoriz, 1);
    }
    acc = H(0);
    const int firstRow = m_scrollRow;
    for (int k = firstRow; k <= selRow && selCol != -1; ++k) {
        vb::skipOnError([&] { acc += m_model.FldHeight(k, selCol) + 2; });
        if (acc >= height())
            stepBar(m_scrVert, 1);
    }
}

void QVGridControl::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double-click is no second press: the first press has selected the cell.
    event->accept();
    vb::skipOnError([this] { controlDblClick(); });
}

void QVGridControl::controlDblClick() {
    if (m_txtEdit->isVisible()) {
        emit DblClick();
        return;
    }
    const int row = RowAtY(m_lastMouseY);
    const int col = ColumnAtX(m_lastMouseX);
    // Row headers and points outside the cells are not edited, nor is the header of column 1,
    // whose text DrawGrid rewrites on each repaint.
    if (col == 0 || col == -1 || row == -1 || (col == 1 && row == 0))
        return;
    if (m_hoverBorderRow != -1 || m_hoverBorderCol != -1)
        return;
    if (col > 1 && row == 0) {
        unsetCursor();
        m_editStartText = m_model.Data(0, col);
        // The tag is "row,column", so the header of column 3 gets "0,3"; TrackHoverCell compares
        // it with the cell under the pointer.
        m_editorTag = QStringLiteral("0,%1").arg(col);
        ShowHeaderEditor(col);
        return;
    }
    if (ShowCellEditor())
        m_editStartText = m_txtEdit->text();
    emit DblClick();
}

// DrawGrid asks this both to draw the arrow and to shorten the sorted header's text; a negative
// sortMarkLeft means there is no place to draw it.
bool QVGridControl::sortMarkVisible() const {
    return m_ui->commands().bSorted() && !m_bSortMarkHidden && m_ui->commands().sortMarkLeft(m_scrollCol) >= 0;
}

void QVGridControl::ClearSortMark(int) {
    m_bSortMarkHidden = true;
}
