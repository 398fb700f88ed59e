// The grid widget's layout, scrolling, hit tests and hover box.

#include "QVGridControl.h"
#include "QVGridControlShared.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

using namespace QVGridControlShared;

namespace {

constexpr int32_t kHoverColor = 0xBBCACD;
constexpr QPoint kEditorAway{-5000, -500};

/// The column or row at `pos` along one axis: 0 within the header (0..header), else the first of
/// `first`..`last` whose span, ends included, holds it; -1 for none. Only the spans up to `pos` are
/// walked.
template <typename Size> int indexAt(int pos, int header, int first, int last, Size size) {
    if (pos >= 0 && pos <= header)
        return 0;
    int start = header;
    for (int i = first; i <= last && start <= pos; ++i) {
        const int extent = size(i);
        if (pos >= start && pos <= start + extent)
            return i;
        start += extent;
    }
    return -1;
}

/// The column or row whose far border lies within 2 pixels of `pos`, -1 for none; `edge` takes the
/// near edge of the one found.
template <typename Size> int borderAt(int pos, int header, int first, int last, Size size, int& edge) {
    if (pos >= 0 && pos <= header + 2) {
        if (pos < header - 2)
            return -1;
        edge = 0;
        return 0;
    }
    int start = header;
    for (int i = first; i <= last && start <= pos; ++i) {
        const int extent = size(i);
        if (pos >= start && pos <= start + extent + 2) {
            if (pos < start + extent - 2)
                return -1;
            edge = start;
            return i;
        }
        start += extent;
    }
    return -1;
}

} // namespace

void QVGridControl::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    m_scrHoriz->setGeometry(-1, h - m_scrHoriz->height(), w - m_scrVert->width(), m_scrHoriz->height());
    m_scrVert->setGeometry(w - m_scrVert->width(), -1, m_scrVert->width(), h - m_scrHoriz->height());
    m_lblCorner->move(m_scrHoriz->width() - 1, m_scrVert->height() - 1);
    ensureSurfaceSize();
}

void QVGridControl::moveEditorAway() {
    m_txtEdit->move(kEditorAway);
}

void QVGridControl::scrHoriz_Change() {
    m_cmdbutton->hide();
    m_scrollCol = m_scrHoriz->value();
    hideEditor();
    moveEditorAway();
    m_lblCorner->setFocus(Qt::OtherFocusReason);
    DrawGrid(); // the sort mark follows its column
    if (m_scrHoriz->value() == m_scrHoriz->maximum())
        emit ScrollColumnsToEnd();
}

void QVGridControl::scrVert_Change() {
    m_cmdbutton->hide();
    m_scrollRow = m_scrVert->value();
    DrawGrid();
    hideEditor();
    moveEditorAway();
    m_lblCorner->setFocus(Qt::OtherFocusReason);
    SelectCell(m_model.SelectedRow(), m_model.SelectedCol());
    if (m_scrVert->value() == m_scrVert->maximum())
        emit ScrollRowsToEnd();
}

void QVGridControl::MouseWheel(int32_t& fwKeys, int32_t& zDelta, int32_t& xPos, int32_t& yPos) {
    if (QApplication::widgetAt(QPoint(xPos, yPos)) != this)
        return;
    QScrollBar* bar = fwKeys == 0 ? m_scrVert : m_scrHoriz;
    if (!bar->isEnabled())
        return;
    // The desktop's line count; one that is 0 or less scrolls a page.
    int lines = QApplication::wheelScrollLines();
    if (lines <= 0)
        lines = bar->pageStep();
    const int value = bar->value();
    if (zDelta < 0 && value < bar->maximum())
        setBarValue(bar, std::min(value + lines, bar->maximum()));
    else if (zDelta >= 0 && value > bar->minimum())
        setBarValue(bar, std::max(value - lines, bar->minimum()));
}

void QVGridControl::wheelEvent(QWheelEvent* event) {
    // The wheel reaches the grid through its hook; the event itself goes no further.
    event->accept();
}

int QVGridControl::ColumnAtX(int x) const {
    return indexAt(x, W(0), m_scrollCol, m_model.Cols(), [this](int c) { return W(c); });
}

int QVGridControl::RowAtY(int y) const {
    return indexAt(y, H(0), m_scrollRow, m_model.Rows(), [this](int r) { return H(r); });
}

int QVGridControl::ColumnBorderAtX(int x) {
    return borderAt(
        x, W(0), m_scrollCol, m_model.Cols(), [this](int c) { return W(c); }, m_borderColLeft);
}

int QVGridControl::RowBorderAtY(int y) {
    return borderAt(
        y, H(0), m_scrollRow, m_model.Rows(), [this](int r) { return H(r); }, m_borderRowTop);
}

QRect QVGridControl::cellRect(int row, int col) const {
    int left = W(0);
    for (int c = m_scrollCol; c < col; ++c)
        left += W(c);
    int top = 0;
    if (row != 0) {
        top = H(0);
        for (int r = m_scrollRow; r < row; ++r)
            top += H(r);
    }
    return QRect(QPoint(left + 2, top + 2), QPoint(left + W(col), top + H(row)));
}

void QVGridControl::TrackHoverCell(double x, double y) {
    // The pointer brings the keyboard, and with it the wheel, to the grid; a part of the grid that
    // has it (the editor) keeps it.
    QWidget* focus = QApplication::focusWidget();
    if (focus != this && !isAncestorOf(focus))
        setFocus(Qt::MouseFocusReason);
    const int px = roundPixel(x);
    const int py = roundPixel(y);
    const int border = ColumnBorderAtX(px);
    const int row = RowAtY(py);
    const int col = ColumnAtX(px);
    if (border != -1) {
        m_hoverCellRow = 0;
        m_hoverCellCol = 0;
        m_cmdbutton->hide();
        DrawGrid();
        return;
    }
    if (row == m_hoverCellRow && col == m_hoverCellCol)
        return;
    m_hoverCellRow = row;
    m_hoverCellCol = col;
    m_cmdbutton->hide();
    DrawGrid();
    if (row == -1 || col == -1 || col == 0 || (col == 1 && row == 0))
        return;
    QRect rect = cellRect(row, col);
    if (m_txtEdit->isVisible() && !m_editorTag.trimmed().isEmpty() &&
        m_editorTag.trimmed() == QStringLiteral("%1,%2").arg(row).arg(col))
        return;
    m_cmdbutton->move(rect.right() - (m_cmdbutton->width() + 2), rect.top() + 2);
    m_cmdbutton->show();
    m_cmdbutton->lower();
    m_cmdbutton->setProperty("Tag", QStringLiteral("%1,%2").arg(row).arg(col));
    if (row == m_model.SelectedRow() && col == m_model.SelectedCol())
        return;
    if (m_model.SelectedCol() == 1)
        rect.setLeft(rect.left() - 1);
    QPainter p(&m_surface);
    DrawCellBox(p, rect, kHoverColor, m_model.CellColor(row, col), true, row, col);
    p.end();
    updateCells();
}
