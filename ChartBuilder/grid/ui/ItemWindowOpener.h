#pragma once
// The grid's openers of the item property windows and its series and vertical-line commands: the
// context menu's "Properties", "Axis", "RenderAs" and "Vertical line" items and the hover "..."
// button lead here. Each opening makes a new window, binds the item's merged attributes to it,
// shows it modally over the grid's window and merges the result into the cell (ItemProperties);
// the window object is destroyed on every way out.
//
//   QVGridControl ──owns──> ItemWindowOpener ──makes per opening──> frmCategory / frmDataSets /
//        │                       │                                  frmSets / frmVLINESettingWindow
//        └── GridModel <──merge──┘

#include "grid/GridMenuState.h"

#include <QObject>
#include <QPointer>

class QVGridControl;

class ItemWindowOpener final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ItemWindowOpener)
public:
    explicit ItemWindowOpener(QVGridControl& grid);

    /// Runs one of the context menu's property-side items on the grid's selection; other items do
    /// nothing. A refused series command shows its message and changes nothing.
    void runMenuItem(GridMenuState::Item item);

    /// Opens the window of the item at (row, col): category, data point, or data set (not on
    /// single-series charts); nothing for any other cell.
    void ShowPropertiesAt(int row, int col);
    void ShowCategoryWindow(int row, int col);
    void ShowDataSetWindow(int row, int col);
    void ShowSetWindow(int row, int col);
    /// The line stored on category row `row`; nothing for a row or column of -1.
    void ShowVLineSettings(int row, int col);

private:
    QPointer<QVGridControl> m_grid;
};
