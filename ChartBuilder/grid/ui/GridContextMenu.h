#pragma once
// The grid's pop-up menu tree (mnuMain) as Qt menus: every item carries the object name of its
// menu item, and a GridMenuState decides what shows. The insert submenus get their count items
// (2 to 5 and "&More...") for one opening; item 0 stays.

#include "grid/GridMenuState.h"

#include <QObject>
#include <array>
#include <functional>

class QAction;
class QMenu;

class GridContextMenu final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridContextMenu)
public:
    /// The four insert item arrays.
    enum class InsertArray { ColLeft = 0, ColRight = 1, RowAbove = 2, RowBelow = 3 };

    /// The menu tree in the definition's states; its owner deletes it.
    GridContextMenu();
    ~GridContextMenu() override;

    QMenu* menu() const { return m_main; }
    QAction* action(GridMenuState::Item item) const { return m_actions[std::size_t(item)]; }
    /// The state the menu was last given (the definition's before the first opening).
    const GridMenuState& state() const { return m_state; }
    /// Shows, greys and ticks the items, and adds the count items the state asks for.
    void apply(const GridMenuState& state);
    /// Removes the count items 1 to 5 of every insert array (RemoveInsertCountItems).
    void RemoveInsertCountItems();

signals:
    /// An insert item was chosen: its array and its Tag (the count, or 10 for "&More...").
    void insertChosen(GridContextMenu::InsertArray array, int tag);
    /// Any other item was chosen.
    void itemChosen(GridMenuState::Item item);

private:
    QAction* addItem(QMenu* menu, GridMenuState::Item item, const QString& caption);
    void AddInsertCountItems(InsertArray array);

    QMenu* m_main = nullptr;
    std::array<QAction*, std::size_t(GridMenuState::Item::Count)> m_actions{};
    std::array<QMenu*, 4> m_insertMenus{};
    GridMenuState m_state;
};
