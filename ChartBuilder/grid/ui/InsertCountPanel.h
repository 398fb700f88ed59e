#pragma once
// The insert-count panel (customrowcolPanel) over the grid: "&More..." shows it with a title and
// an insert kind, and OK inserts the typed count at the target remembered when the menu item was
// chosen, whatever is selected by then. It stays up while the grid works underneath.

#include "grid/GridCommands.h"

#include <QFrame>
#include <QPointer>

class QLabel;
class QPushButton;
class SpinButton;
class TextBox;

class InsertCountPanel final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InsertCountPanel)
public:
    /// A hidden panel on `grid`, inserting through `commands`.
    InsertCountPanel(GridCommands& commands, QWidget* grid);

    /// Shows the panel centred over the grid, titled for `kind`, for `target` (-1: OK inserts
    /// nothing). The count box keeps its last text.
    void ShowInsertCountPanel(GridCommands::InsertKind kind, int target);
    GridCommands::InsertKind kind() const { return m_kind; }
    int target() const { return m_target; }

private:
    void btnOk_Click();

    GridCommands& m_commands;
    QLabel* lblTitle = nullptr;
    TextBox* tbRowCol = nullptr;
    SpinButton* UpDown1 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    GridCommands::InsertKind m_kind = GridCommands::InsertKind::ColumnsLeft;
    int m_target = -1;
};
