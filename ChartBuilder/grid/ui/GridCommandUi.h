#pragma once
// The windows of the grid's data commands, for the grid widget: the context menu, the insert-count
// panel, the progress panel and the paste-special dialog, over the headless commands. The widget
// makes one and calls it from its mouse and key handling; nothing else here needs the widget.
//
//   grid widget ──owns──> GridCommandUi ──owns──> GridCommands (on the widget's GridModel)
//                              ├── context menu (mnuMain), rebuilt from GridMenuState at each opening
//                              ├── InsertCountPanel (customrowcolPanel) and the progress panel (frame1),
//                              │   children of the widget
//                              └── frmPasteOthers, the paste-special dialog

#include "grid/GridCommands.h"
#include "grid/GridMenuState.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <memory>

class GridModel;
class GridContextMenu;
class InsertCountPanel;
class GridProgressPanel;
class QMenu;
class QWidget;

class GridCommandUi final : public QObject, public IGridCommandHost {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridCommandUi)
public:
    /// Commands on `model`; the panels are children of `grid`, the widget that shows the cells.
    GridCommandUi(GridModel& model, QWidget* grid);
    ~GridCommandUi() override;

    GridCommands& commands() { return m_commands; }

    /// Shapes the context menu for the selected cell and pops it up at `globalPos` (screen
    /// coordinates); no menu on the corner cell or without a selection. The chosen command runs
    /// before this returns.
    void ShowContextMenu(const QPoint& globalPos);
    /// The shaping alone, without the pop-up: true when the menu would pop up.
    bool shapeContextMenu();
    /// The menu (mnuMain), for tests that drive it.
    QMenu* contextMenu() const;
    InsertCountPanel* insertCountPanel() const;

    // ---- The key commands (on the selected cell; each refused while the grid is busy) --------
    void copy();
    void paste();
    /// Opens the paste-special dialog with the clipboard's text (PasteFromOthersSource).
    void pasteSpecial();
    void undo();
    void redo();
    /// Deletes the selected category row (row header selected) or data column (series header
    /// selected); anything else does nothing.
    void deleteSelected();

    // ---- IGridCommandHost ----------------------------------------------------------------------
    void showProgress(const QString& text, int percent) override;
    void hideProgress() override;
    QString clipboardText() override;
    void setClipboardText(const QString& text) override;
    void showError(const QString& text) override;
    void showNotice(const QString& text) override;
    std::optional<vb::AttributeDictionaryPtr> chartElement() override;

protected:
    /// While the progress panel shows, Esc anywhere in the grid's window stops the command.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    /// A menu item of the item property side was chosen (Properties, the vertical-line items,
    /// Axis and RenderAs); whoever opens those windows runs it.
    void propertyItemChosen(GridMenuState::Item item);
    /// The progress panel came up over the grid, or went away: the grid blanks its surface and
    /// hides its scroll bars for the time between.
    void progressShown();
    void progressHidden();

private:
    GridModel& m_model;
    QPointer<QWidget> m_grid;
    GridCommands m_commands;
    std::unique_ptr<GridContextMenu> m_menu;
    QPointer<InsertCountPanel> m_countPanel;
    QPointer<GridProgressPanel> m_progress;
};
