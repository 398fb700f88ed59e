/*
 * Joins the grid's data commands to the windows that start them and report on them. Menu choices
 * and key commands end in the same command object, which calls back through the host functions
 * here for the clipboard, messages, progress and the chart's element. The context menu is reshaped
 * from the model and the clipboard before each opening, and choices that are not data commands
 * leave as a signal. While the progress panel shows, an application-wide event filter turns Esc
 * into a stop request.
 */
#include "GridCommandUi.h"

#include "GridContextMenu.h"
#include "GridProgressPanel.h"
#include "InsertCountPanel.h"
#include "PasteSpecialDialog.h"

#include "grid/GridMenuState.h"
#include "grid/GridModel.h"
#include "platform/services/ClipboardService.h"
#include "platform/services/MessageService.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

using Item = GridMenuState::Item;
using Kind = GridCommands::InsertKind;

// The commands take this object as their host before the panels exist; until the body has run,
// m_progress is null and showProgress returns at once. The panels belong to the grid widget, so
// they are held in QPointers that turn null if the widget deletes them first.
GridCommandUi::GridCommandUi(GridModel& model, QWidget* grid)
    : QObject(grid), m_model(model), m_grid(grid), m_commands(model, *this),
      m_menu(std::make_unique<GridContextMenu>()) {
    m_countPanel = new InsertCountPanel(m_commands, grid);
    m_progress = new GridProgressPanel(grid);
    connect(m_progress, &GridProgressPanel::cancelRequested, this, [this] { m_commands.stopRunning(); });
    connect(&m_model, &GridModel::gridReset, this, [this] { m_commands.resetSortState(); });

    connect(m_menu.get(), &GridContextMenu::insertChosen, this, [this](GridContextMenu::InsertArray array, int tag) {
        // The menu's array is turned into the command's kind by number alone, so both enums must
        // number the four insert directions alike.
        const Kind kind = Kind(int(array));
        // "&More..." keeps the target of this moment for the panel's OK.
        if (tag == 10)
            m_countPanel->ShowInsertCountPanel(kind, m_commands.insertTarget(kind));
        else
            m_commands.insert(kind, m_commands.insertTarget(kind), tag);
    });
    connect(m_menu.get(), &GridContextMenu::itemChosen, this, [this](Item item) {
        switch (item) {
        case Item::mnuCopy:
            copy();
            break;
        case Item::mnuPaste:
            paste();
            break;
        case Item::mnuPasteSpecial:
            pasteSpecial();
            break;
        case Item::mnuUndo:
            undo();
            break;
        case Item::mnuRedo:
            redo();
            break;
        case Item::mnuDeleteRow:
            m_commands.DeleteRow();
            break;
        case Item::mnuDeleteCol:
            m_commands.DeleteColumn();
            break;
        case Item::mnuAscSort:
            m_commands.mnuAscSort_Click();
            break;
        case Item::mnuDesSort:
            m_commands.mnuDesSort_Click();
            break;
        default:
            // Properties, vertical lines, Axis and RenderAs belong to the item property side.
            emit propertyItemChosen(item);
            break;
        }
    });
}

// Defined here because the header only forward-declares GridContextMenu, and unique_ptr needs the
// complete type to delete it.
GridCommandUi::~GridCommandUi() = default;

QMenu* GridCommandUi::contextMenu() const {
    return m_menu->menu();
}

InsertCountPanel* GridCommandUi::insertCountPanel() const {
    return m_countPanel;
}

// The new state is applied even when the menu is not to pop up, so the actions match the selection
// for a caller that only shapes.
bool GridCommandUi::shapeContextMenu() {
    const GridMenuState state = shapeMenu(m_menu->state(), menuInputOf(m_model, clipboardText()));
    m_menu->apply(state);
    return state.popsUp;
}

void GridCommandUi::ShowContextMenu(const QPoint& globalPos) {
    if (!shapeContextMenu())
        return;
    m_menu->menu()->exec(globalPos);
    // exec returns only after the chosen action's slots have run. Removing the count entries any
    // earlier could delete the very action whose signal is being delivered.
    m_menu->RemoveInsertCountItems();
}

void GridCommandUi::copy() {
    m_commands.CopyToClipboard(m_model.SelectedCol(), m_model.SelectedRow());
}

void GridCommandUi::paste() {
    m_commands.PasteFromClipboard(m_model.SelectedCol(), m_model.SelectedRow());
}

void GridCommandUi::pasteSpecial() {
    // The dialog leads to an import: asked where one would be refused, it does not open.
    if (m_commands.isRunning() || !m_model.blockWriteAdmitted())
        return;
    // The text as it came: the dialog's line-break choice splits it.
    PasteSpecialDialog::PasteFromOthersSource(m_commands, ClipboardService::instance().textAsItStands());
}

void GridCommandUi::undo() {
    m_commands.Undo();
}

void GridCommandUi::redo() {
    m_commands.Redo();
}

void GridCommandUi::deleteSelected() {
    const int row = m_model.SelectedRow();
    const int col = m_model.SelectedCol();
    // Column 0 with row 3 deletes a row, and row 0 with column 2 deletes a column. Row 0 with
    // column 1 does nothing, as that column holds the categories; the corner and a missing
    // selection match neither case.
    if (col == 0 && row >= 1)
        m_commands.DeleteRow();
    else if (row == 0 && col >= 2)
        m_commands.DeleteColumn();
}

void GridCommandUi::showProgress(const QString& text, int percent) {
    if (!m_progress)
        return;
    // A paste updates the panel as time passes; the grid blanks itself only when it comes up.
    const bool opening = m_progress->isHidden();
    // Whether the panel was hidden had to be read before this call, which brings it up; afterwards
    // every update would look like an opening or none would.
    m_progress->showProgress(text, percent);
    if (opening) {
        // Esc reaches whichever widget has the focus, and no shortcut needs an active window.
        qApp->installEventFilter(this);
        emit progressShown();
    }
}

void GridCommandUi::hideProgress() {
    // The filter goes before the panel is checked, so it does not stay on the application when the
    // panel has already been deleted.
    qApp->removeEventFilter(this);
    if (!m_progress)
        return;
    m_progress->hide();
    // Sent whenever the panel still exists, even if it was not showing, so a receiver must accept
    // it without a preceding progressShown.
    emit progressHidden();
}

// Sees the events of the whole application, so the cheap type test comes first and also makes the
// cast to QKeyEvent valid. A handled Esc is swallowed and does not reach the focused widget;
// everything else passes on.
bool GridCommandUi::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && m_commands.isRunning() && m_grid) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Esc in another window keeps its usual meaning there. Qt also delivers keys to QWindow
        // objects, which are not widgets; the null cast lets those through until the widget gets
        // its own event.
        if (widget && widget->window() == m_grid->window()) {
            m_commands.stopRunning();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QString GridCommandUi::clipboardText() {
    return ClipboardService::instance().text();
}

void GridCommandUi::setClipboardText(const QString& text) {
    ClipboardService::instance().setText(text);
}

void GridCommandUi::showError(const QString& text) {
    MessageService::msgBox(text, MessageService::Buttons::OK, MessageService::Icon::None,
                           QStringLiteral("vurlo Chart Wizard"));
}

void GridCommandUi::showNotice(const QString& text) {
    MessageService::msgBox(text, MessageService::Buttons::OK, MessageService::Icon::Information);
}

std::optional<vb::AttributeDictionaryPtr> GridCommandUi::chartElement() {
    const IGridChart* chart = m_model.boundChart();
    // An empty optional means that no chart is bound, which stays distinct from whatever pointer a
    // bound chart returns.
    if (!chart)
        return std::nullopt;
    return chart->gridChartElement();
}
