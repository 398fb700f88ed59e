// The grid widget's in-place editor.

#include "QVGridControl.h"
#include "QVGridControlShared.h"

#include "common/ui/CommonAPIs.h"
#include "grid/GridNumberText.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/VbKeys.h"
#include "platform/vb/StepLog.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace QVGridControlShared;

// Opens over the selected cell, so the caller selects the cell first. The position is summed from
// the sizes of the columns and rows on screen, and a read-only grid ends the call before the
// editor is touched.
bool QVGridControl::ShowCellEditor(const std::optional<QString>& typed) {
    const int row = m_model.SelectedRow();
    const int col = m_model.SelectedCol();
    // Starts past the row headers and adds the visible columns before the cell: with column 3
    // scrolled to the left edge and column 5 selected, left is W(0) + W(3) + W(4).
    int left = W(0);
    for (int c = m_scrollCol; c < col; ++c)
        left += W(c);
    int top = H(0);
    for (int r = m_scrollRow; r < row; ++r)
        top += H(r);
    if (!m_model.Editable())
        return false;
    const QString text = m_model.Data(row, col);
    // A line edit lays out its whole text at every key: a text of megabytes is kept whole in its
    // cell, never cut, and replaced only by typing over it or a paste.
    if (!typed && text.size() > TextBox::kLongestEdited) {
        m_ui->showNotice(TextBox::tooLongToEdit(text.size()) + QStringLiteral(" Type over the cell or paste to replace it."));
        return false;
    }
    // The cell's own colour wins. Only a cell still in the grid's background colour takes its
    // column header's colour, and not while the chart group is 1.
    int32_t fill = m_model.CellColor(row, col);
    if (fill == m_model.BackColor() && m_model.qvChartGroup() != 1 && m_model.CellColor(0, col) != m_model.BackColor())
        fill = m_model.CellColor(0, col);
    QPalette palette = m_txtEdit->palette();
    palette.setColor(QPalette::Base, color(fill));
    m_txtEdit->setPalette(palette);
    // Keeps the cell's lines visible around the editor: in a column 70 wide starting at 40, the
    // editor runs from 45 for 63 pixels and ends 2 short of the column's right edge at 110.
    m_txtEdit->setGeometry(left + 5, top + 3, W(col) - 7, H(row) - 5);
    // Holds the cell's old text even when the editor opens on a typed one, so Esc can bring it
    // back and editorLostFocus() sees the typed text as a change.
    m_editStartText = text;
    m_txtEdit->setText(typed ? *typed : text);
    m_txtEdit->deselect();
    m_txtEdit->end(false);
    m_txtEdit->setFont(cellFont(false));
    m_txtEdit->show();
    // Gaining the focus runs editorGotFocus(), which tags the editor with the selected cell; the
    // selection must not change before this.
    m_txtEdit->setFocus(Qt::OtherFocusReason);
    m_cmdbutton->hide();
    return true;
}

// Places the editor over a column's header cell. The editor's tag still comes from the model's
// selection and not from `column`, so the two have to agree for the text to reach this header.
void QVGridControl::ShowHeaderEditor(int column) {
    if (const qsizetype length = m_model.Data(0, column).size(); length > TextBox::kLongestEdited) {
        m_ui->showNotice(TextBox::tooLongToEdit(length));
        return;
    }
    int left = W(0);
    for (int c = m_scrollCol; c < column; ++c)
        left += W(c);
    m_txtEdit->setGeometry(left + 1, 1, W(column) - 1, m_model.FldHeight(0, column) - 1);
    m_txtEdit->setText(m_model.Data(0, column));
    m_txtEdit->selectAll();
    QFont font = cellFont(false);
    vb::skipOnError([&] {
        font.setFamily(m_model.FldFontName(0, column));
        font.setItalic(m_model.FldFontItalic(0, column));
        font.setUnderline(m_model.FldFontUnderline(0, column));
    });
    m_txtEdit->setFont(font);
    m_txtEdit->show();
    m_txtEdit->setFocus(Qt::OtherFocusReason);
    // Tells editorKeyUp() that Enter should move down from the header to the first row.
    m_bHeaderEdit = true;
}

// Can write to the model: moving the focus away runs editorLostFocus(), which stores a changed
// text in the tagged cell before the editor disappears.
void QVGridControl::hideEditor() {
    // The editor's focus goes to the grid surface first, so that it never leaves the grid.
    if (m_txtEdit->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_txtEdit->hide();
    CommonAPIs::HideTextCaret(0);
}

// Reads the "row,column" tag, so "3,5" gives row 3 and column 5. The initial tag is a lone space,
// which has no second part and gives false; row and col count only when the result is true.
bool QVGridControl::tagCell(int& row, int& col) const {
    const QStringList parts = m_editorTag.split(u',');
    if (parts.size() != 2)
        return false;
    bool rowOk = false;
    bool colOk = false;
    row = parts[0].trimmed().toInt(&rowOk);
    col = parts[1].trimmed().toInt(&colOk);
    return rowOk && colOk;
}

void QVGridControl::writeCell(int row, int col, const QString& text) {
    // A number typed into a value cell is read as the user writes numbers and kept in the form the
    // chart reads its values in, so the chart holds the number typed. The text the cell held when
    // editing began (Esc, or no change) goes back as it stands: it is in the chart's form already.
    if (row >= 1 && col >= 2 && text != m_editStartText) {
        const vb::NumberFormat user = vb::NumberFormat::system();
        if (const auto number = GridNumberText::typedNumber(text, user)) {
            m_model.setData(row, col, GridNumberText::inForm(*number, GridNumberText::chartForm(m_ui->chartElement(), user)));
            return;
        }
    }
    m_model.setData(row, col, text);
}

// Ties the editor to the cell selected at this moment, so a later commit goes to that cell even if
// the selection has moved meanwhile.
void QVGridControl::editorGotFocus() {
    m_editorTag = QStringLiteral("%1,%2").arg(m_model.SelectedRow()).arg(m_model.SelectedCol());
}

// Handles Up (38) and Down (40): commits the text and selects the neighbouring row. True means the
// line edit must not see the key, which includes the first and last rows, where the editor just
// stays open. In the header row both keys are left to the line edit.
bool QVGridControl::editorKeyDown(int keyCode) {
    const int selRow = m_model.SelectedRow();
    const int selCol = m_model.SelectedCol();
    if (keyCode == 38) {
        if (selRow == 0)
            return false;
        // When the selected row is the topmost one on screen, the bar steps back first so that the
        // row above is visible: with row 4 both selected and first, row 3 scrolls in.
        if (m_scrollRow >= selRow && selRow > 1)
            stepBar(m_scrVert, -1);
        if (selRow < 2)
            return true;
        // Read before hiding, because hideEditor() already runs the lost-focus commit; the write
        // below uses the row and column taken on entry.
        const QString text = m_txtEdit->text();
        hideEditor();
        writeCell(selRow, selCol, text);
        m_model.setSelectedRow(selRow - 1);
        m_anchorCol = selCol;
        m_anchorRow = selRow - 1;
        SelectCell(selRow - 1, selCol);
        DrawGrid();
        return true;
    }
    if (keyCode == 40) {
        if (selRow == 0)
            return false;
        keepRowVisible();
        if (selRow >= m_model.Rows())
            return true;
        const QString text = m_txtEdit->text();
        hideEditor();
        writeCell(selRow, selCol, text);
        m_model.setSelectedRow(selRow + 1);
        m_anchorCol = selCol;
        m_anchorRow = selRow + 1;
        SelectCell(selRow + 1, selCol);
        DrawGrid();
        return true;
    }
    return false;
}

// Keeps Enter and Esc from the line edit, since their work is done on release in editorKeyUp().
// Clearing m_lastKeyDown marks this Enter as pressed inside the editor, so its release commits
// instead of being skipped as the one that opened it.
bool QVGridControl::editorKeyPress(int keyAscii) {
    if (keyAscii == VbKeys::kKeyReturn || keyAscii == VbKeys::kKeyEscape) {
        m_lastKeyDown = 0;
        return true;
    }
    return false;
}

// Runs on release, when the line edit has already applied the key, so text() is current. The
// selection is first put back on the tagged cell, and without a readable tag nothing happens.
void QVGridControl::editorKeyUp(int keyCode) {
    int tagRow = 0;
    int tagCol = 0;
    if (!tagCell(tagRow, tagCol))
        return;
    m_model.setSelectedRow(tagRow);
    m_model.setSelectedCol(tagCol);
    if (m_lastKeyDown == VbKeys::kKeyReturn) {
        // The release of the Enter that opened the editor.
        m_lastKeyDown = 0;
        return;
    }
    if (keyCode == VbKeys::kKeyReturn) {
        if (tagCol >= 2) {
            writeCell(tagRow, tagCol, m_txtEdit->text());
            hideEditor();
            // Enter in a header tagged "0,3" selects row 1 of column 3; in a value cell the
            // selection stays. The flag is cleared only after this use.
            m_model.setSelectedRow(m_bHeaderEdit ? tagRow + 1 : tagRow);
            m_model.setSelectedCol(tagCol);
            DrawGrid();
            m_bHeaderEdit = false;
        } else {
            // No write of its own is needed for a label: earlier key releases stored the text, and
            // hideEditor() commits a remaining difference.
            hideEditor();
            m_model.setSelectedRow(tagRow);
            m_model.setSelectedCol(tagCol);
            DrawGrid();
        }
        return;
    }
    if (keyCode == VbKeys::kKeyEscape) {
        // The old text goes into the editor before it is hidden; otherwise the lost-focus commit
        // would find a difference and store the abandoned text again.
        m_txtEdit->setText(m_editStartText);
        writeCell(tagRow, tagCol, m_editStartText);
        hideEditor();
        m_model.setSelectedRow(tagRow);
        m_model.setSelectedCol(tagCol);
        DrawGrid();
        return;
    }
    // Arrow keys (37 to 40) change no text, so their release stores nothing.
    if (keyCode >= 37 && keyCode <= 40)
        return;
    const int selRow = m_model.SelectedRow();
    const int selCol = m_model.SelectedCol();
    // On the first stored key in a cell, the start text is taken from the model before the write
    // below replaces it. Later keys in the same cell keep it, so Esc undoes the whole edit and not
    // just the last key.
    if (m_startTextRow != selRow || m_startTextCol != selCol) {
        m_editStartText = m_model.Data(selRow, selCol);
        m_startTextRow = selRow;
        m_startTextCol = selCol;
    }
    // The model follows the typing at each release rather than waiting for Enter.
    writeCell(selRow, selCol, m_txtEdit->text());
    if (m_model.AutoAddNextRow() && selRow == m_model.Rows() && selCol == m_model.Cols())
        m_model.AddRow();
    emit ChangeData(selRow, selCol);
}

// Commits a changed text to the tagged cell whatever took the focus; the rest, hiding the editor
// and moving the selection on, happens only for Tab.
void QVGridControl::editorLostFocus() {
    int tagRow = 0;
    int tagCol = 0;
    const bool tagged = tagCell(tagRow, tagCol);
    if (tagged && m_txtEdit->text() != m_editStartText) {
        writeCell(tagRow, tagCol, m_txtEdit->text());
        DrawGrid();
    }
    if (!m_tabHeld)
        return;
    m_txtEdit->hide();
    CommonAPIs::HideTextCaret(0);
    const int selRow = m_model.SelectedRow();
    const int selCol = m_model.SelectedCol();
    // Tab goes right, then to column 1 of the next row: in a grid of 4 rows and 3 columns, (2,3)
    // leads to (3,1), while (4,3) stays.
    if (selCol < m_model.Cols()) {
        m_model.setSelectedCol(selCol + 1);
    } else if (selRow < m_model.Rows()) {
        m_model.setSelectedRow(selRow + 1);
        m_model.setSelectedCol(1);
    }
    m_editStartText = m_model.Data(m_model.SelectedRow(), m_model.SelectedCol());
    DrawGrid();
}

bool QVGridControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scrHoriz || watched == m_scrVert)
        return event->type() == QEvent::Wheel;
    if (watched != m_txtEdit)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Every key in the editor is the grid's first, the window's shortcuts come after.
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver a Ctrl combination as an ordinary key press
        // instead of firing a shortcut.
        if (key->modifiers() & Qt::ControlModifier) {
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = VbKeys::keyCode(key->key());
        const int shift = VbKeys::shiftMask(*key);
        // The grid's own handling first, as for every key in the grid.
        controlKeyDown(code, shift);
        if (code == VbKeys::kKeyTab) {
            // Tab leaves the editor for the grid surface, committing and moving on.
            m_tabHeld = true;
            // The focus-out event is handled inside this call, so editorLostFocus() sees m_tabHeld
            // set; the flag must be raised before and dropped right after.
            setFocus(Qt::TabFocusReason);
            m_tabHeld = false;
            return true;
        }
        // The grid's handling above may have closed the editor; the key is then used up and must
        // not reach the hidden line edit.
        if (!m_txtEdit->isVisible())
            return true;
        bool swallowed = false;
        vb::skipOnError([&] { swallowed = editorKeyDown(code); });
        if (swallowed)
            return true;
        const int ascii = VbKeys::keyAscii(*key);
        if (ascii != 0 && editorKeyPress(ascii))
            return true;
        return false;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // A held key sends repeated releases; only the real one at the end may store the text.
        if (key->isAutoRepeat())
            return true;
        vb::skipOnError([&] { editorKeyUp(VbKeys::keyCode(key->key())); });
        return false;
    }
    case QEvent::FocusIn:
        editorGotFocus();
        return false;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box or a pop-up over the window does not take the text from the editor.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            vb::skipOnError([this] { editorLostFocus(); });
        return false;
    }
    default:
        return false;
    }
}

bool QVGridControl::CleanNumericText(const QString& text, QString& cleaned, bool bCheckEditorColumn) {
    int tagRow = 0;
    int tagCol = 0;
    // This early true leaves `cleaned` untouched, as the false below does, so a caller checking
    // the editor's column cannot rely on it being filled.
    if (bCheckEditorColumn && tagCell(tagRow, tagCol) && tagCol < 2)
        return true;
    const vb::NumberFormat user = vb::NumberFormat::system();
    const std::optional<GridNumberText::Number> number = GridNumberText::cleanNumber(text, user);
    if (!number)
        return false;
    // One number typed changes not how the chart writes its values: it is written their way.
    cleaned = GridNumberText::inForm(*number, GridNumberText::chartForm(m_ui->chartElement(), user));
    return true;
}
