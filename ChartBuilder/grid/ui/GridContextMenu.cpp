/*
 * Builds the grid's context menu once and keeps its actions in a table indexed by item, so that
 * one loop can apply a whole menu state to it. Choices leave as two signals, one naming a fixed
 * item and one giving an insert direction with a count tag. Each insert submenu has one permanent
 * entry; apply adds the further counts when the state asks for them, and they stay until
 * RemoveInsertCountItems is called. Check marks come from the last applied state.
 */
#include "GridContextMenu.h"

#include <QAction>
#include <QMenu>

using Item = GridMenuState::Item;

namespace {

// Indexed by InsertArray, columns before rows: the tests for a < 2 in this code rely on that
// order.
const char* const kArrayNames[] = {"mnuColInsertLeft", "mnuColInsertRight", "mnuRowInsertAbove", "mnuRowInsertBelow"};
// Marks the entry that asks for a count instead of giving one. The direct counts are 1 to 5, so 10
// cannot be mistaken for one. GridCommandUi compares the tag with a literal 10, so the two must
// change together.
constexpr int kMoreTag = 10;

} // namespace

GridContextMenu::GridContextMenu() {
    // Made without a parent, so the destructor has to delete it; the submenus and actions are its
    // descendants and go with it.
    m_main = new QMenu();
    m_main->setObjectName(QStringLiteral("mnuMain"));
    m_main->setTitle(QStringLiteral("MainMenu"));

    auto submenu = [&](QMenu* owner, Item item, const QString& caption) {
        QMenu* sub = owner->addMenu(caption);
        sub->setObjectName(GridMenuState::name(item));
        // The table holds the action that stands for the submenu in its owner, so hiding or
        // disabling the item covers the submenu as a whole.
        m_actions[std::size_t(item)] = sub->menuAction();
        sub->menuAction()->setObjectName(GridMenuState::name(item));
        return sub;
    };
    auto separator = [&](QMenu* owner, Item item) {
        QAction* sep = owner->addSeparator();
        sep->setObjectName(GridMenuState::name(item));
        m_actions[std::size_t(item)] = sep;
    };

    addItem(m_main, Item::mnuProperties, QStringLiteral("&Properties"));
    separator(m_main, Item::mnuSepVLine);
    QMenu* vline = submenu(m_main, Item::mnuVLine, QStringLiteral("&Vertical line"));
    addItem(vline, Item::mnuVLineAbove, QStringLiteral("&Add Before"))->setCheckable(true);
    addItem(vline, Item::mnuVLineBelow, QStringLiteral("&Add After"))->setCheckable(true);
    QMenu* settings = submenu(vline, Item::mnuVLineSettings, QStringLiteral("&Settings"));
    addItem(settings, Item::mnuVLineSettingsBefore, QStringLiteral("Before"));
    separator(settings, Item::mnuSepBefore);
    addItem(settings, Item::mnuVLineSettingsAfter, QStringLiteral("After"));
    separator(m_main, Item::mnuSepUndo);
    addItem(m_main, Item::mnuUndo, QStringLiteral("&Undo (Ctrl+Z)"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    addItem(m_main, Item::mnuRedo, QStringLiteral("&Redo (Ctrl+Y)"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+Y")));
    separator(m_main, Item::mnuSepCopy);
    addItem(m_main, Item::mnuCopy, QStringLiteral("&Copy"));
    addItem(m_main, Item::mnuPaste, QStringLiteral("&Paste"));
    addItem(m_main, Item::mnuPasteSpecial, QStringLiteral("Paste &Special"));
    separator(m_main, Item::mnuSepDelete);
    addItem(m_main, Item::mnuDeleteRow, QStringLiteral("Delete &Row"));
    addItem(m_main, Item::mnuDeleteCol, QStringLiteral("Delete &Column"));
    const std::pair<Item, const char*> inserts[] = {{Item::mnuSubColInsertLeft, "Insert &Left"},
                                                    {Item::mnuSubColInsertRight, "Insert &Right"},
                                                    {Item::mnuSubRowInsertAbove, "Insert &Above"},
                                                    {Item::mnuSubRowInsertBelow, "Insert &Below"}};
    for (int a = 0; a < 4; ++a) {
        QMenu* sub = submenu(m_main, inserts[a].first, QString::fromLatin1(inserts[a].second));
        m_insertMenus[std::size_t(a)] = sub;
        QAction* first = sub->addAction(a < 2 ? QStringLiteral("&1 Column") : QStringLiteral("&1 Row"));
        first->setObjectName(QStringLiteral("%1(0)").arg(QLatin1StringView(kArrayNames[a])));
        // The data of an insert entry is its count, read back when the entry is triggered.
        first->setData(1);
        // Connected to the submenu rather than to its entries, so count entries added later are
        // reported without connections of their own.
        connect(sub, &QMenu::triggered, this, [this, a](QAction* chosen) {
            emit insertChosen(InsertArray(a), chosen->data().toInt());
        });
    }
    separator(m_main, Item::mnuSepSort);
    addItem(m_main, Item::mnuAscSort, QStringLiteral("Sort &Asc"));
    addItem(m_main, Item::mnuDesSort, QStringLiteral("Sort &Des"));
    separator(m_main, Item::mnuSepDualAxisChart);
    QMenu* axis = submenu(m_main, Item::mnuAxis, QStringLiteral("Axis"));
    addItem(axis, Item::mnuAxisPrimary, QStringLiteral("Primary"))->setCheckable(true);
    addItem(axis, Item::mnuAxisSecondary, QStringLiteral("Secondary"))->setCheckable(true);
    QMenu* renderAs = submenu(m_main, Item::mnuRenderAs, QStringLiteral("RenderAs"));
    addItem(renderAs, Item::mnuRenderAsArea, QStringLiteral("Area"))->setCheckable(true);
    addItem(renderAs, Item::mnuRenderAsColumn, QStringLiteral("Column"))->setCheckable(true);
    addItem(renderAs, Item::mnuRenderAsLine, QStringLiteral("Line"))->setCheckable(true);

    // Brings the actions into line with the initial m_state, which the click handlers read for
    // their check marks.
    apply(m_state);
}

GridContextMenu::~GridContextMenu() {
    delete m_main;
}

QAction* GridContextMenu::addItem(QMenu* menu, Item item, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(GridMenuState::name(item));
    // A check mark follows the state, never the click.
    connect(action, &QAction::triggered, this, [this, action, item] {
        // Qt has already flipped a checkable action when triggered arrives. With a state of
        // unchecked, a click turns the mark on and this line turns it off again, before the
        // receiver of itemChosen runs.
        action->setChecked(m_state[item].checked);
        emit itemChosen(item);
    });
    m_actions[std::size_t(item)] = action;
    return action;
}

// Only adds count entries and takes none away: when a state does not want them, those from an
// earlier call remain until RemoveInsertCountItems.
void GridContextMenu::apply(const GridMenuState& state) {
    m_state = state;
    // Each item below Count needs an action registered in the constructor, since the pointer is
    // used without a null check.
    for (int i = 0; i < int(Item::Count); ++i) {
        QAction* action = m_actions[std::size_t(i)];
        const auto& s = state.items[std::size_t(i)];
        action->setVisible(s.visible);
        action->setEnabled(s.enabled);
        if (action->isCheckable())
            action->setChecked(s.checked);
    }
    // Listed in the order of InsertArray, because the index is cast to it below.
    const bool wanted[] = {state.countItemsColLeft, state.countItemsColRight, state.countItemsRowAbove,
                           state.countItemsRowBelow};
    for (int a = 0; a < 4; ++a)
        if (wanted[a])
            AddInsertCountItems(InsertArray(a));
}

void GridContextMenu::AddInsertCountItems(InsertArray array) {
    const int a = int(array);
    QMenu* sub = m_insertMenus[std::size_t(a)];
    // More than the permanent entry means the counts are already there, so repeated shaping does
    // not double them.
    if (sub->actions().size() > 1)
        return;
    const QString word = a < 2 ? QStringLiteral("Columns") : QStringLiteral("Rows");
    for (int i = 1; i <= 5; ++i) {
        // Positions 1 to 4 give the tags 2 to 5, as in "&2 Columns" with tag 2; position 5 becomes
        // "&More..." with tag 10. The object name carries the position, not the tag, so "&2
        // Columns" is number 1 after the permanent entry 0.
        const int tag = i < 5 ? i + 1 : kMoreTag;
        QAction* item = sub->addAction(i < 5 ? QStringLiteral("&%1 %2").arg(i + 1).arg(word) : QStringLiteral("&More..."));
        item->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1StringView(kArrayNames[a])).arg(i));
        item->setData(tag);
    }
}

void GridContextMenu::RemoveInsertCountItems() {
    for (QMenu* sub : m_insertMenus) {
        // A copy of the list, so taking actions out of the menu does not shift the indexes of the
        // loop.
        const QList<QAction*> items = sub->actions();
        // Starts at 1 to keep the permanent entry, which the check in AddInsertCountItems counts
        // on.
        for (qsizetype i = 1; i < items.size(); ++i) {
            sub->removeAction(items[i]);
            // removeAction only detaches the action; without the delete it would live on as a
            // child of the submenu, and more would gather with each opening.
            delete items[i];
        }
    }
}
