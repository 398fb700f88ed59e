/*
 * Runs the property-side menu items of the grid and opens the modal windows that edit one item's
 * attributes. Series and vertical-line toggles go straight to ItemProperties, while the four
 * window openers share one path: open the item's merged attributes, check that they exist, then
 * let runWindow load, bind, show and merge back. Each opener supplies two hooks for what its
 * window needs before and after binding. The step number is shared by reference between an opener
 * and runWindow, so it keeps the last stage reached when something throws.
 */
#include "ItemWindowOpener.h"

#include "itemwindows/ItemBinder.h"
#include "itemwindows/frmCategory.h"
#include "itemwindows/frmDataSets.h"
#include "itemwindows/frmSets.h"
#include "itemwindows/frmVLINESettingWindow.h"

#include "grid/ItemProperties.h"
#include "QVGridControl.h"
#include "platform/services/MessageService.h"
#include "platform/vb/Error.h"
#include "platform/vb/StepLog.h"

#include <memory>

using Item = GridMenuState::Item;
using ItemProperties::Kind;

namespace {

const QString kModule = QStringLiteral("QVGridControl");

// A cell whose chart has no defaults of its kind has nothing to show.
void requireDefaults(const ItemProperties::Opening& opening) {
    // This must pass before runWindow is called, because runWindow dereferences the merged set
    // without a test of its own.
    if (!opening.merged)
        throw vb::Error(vb::ErrorNumber::ObjectNotSet);
}

void showMessage(const QString& text) {
    MessageService::msgBox(text, MessageService::Buttons::OK, MessageService::Icon::Information,
                           QStringLiteral("vurlo"));
}

// Loads the window (bLoading on), runs `beforeBind`, binds the merged set, then `afterBind` with
// bLoading off, shows it over the grid and merges the outcome. The window goes with this scope,
// whichever way it is left.
template <typename W, typename Before, typename After>
void runWindow(QVGridControl& grid, const ItemProperties::Opening& opening, int& step, Before beforeBind,
               After afterBind) {
    auto window = std::make_unique<W>();
    step = 50;
    window->bLoading = true;
    window->load();
    // The hook runs after load(), when the window is set up, and before binding; frmDataSets uses
    // it to fill its lists from the attributes it has just been given.
    beforeBind(*window);
    step = 60;
    ItemBinder::LoadAttributesIntoForm(*window, *opening.merged);
    window->bLoading = false;
    step = 80;
    afterBind(*window);
    step = 90;
    window->showCentred(grid.window());
    step = 100;
    // The cancel flag and the changes live in the window, so they have to be read before it is
    // unloaded and destroyed below.
    ItemProperties::merge(grid.gridModel(), opening, window->bCancelled, window->changes());
    // A data set redraws the grid while its window object still exists, a data point after it is
    // gone. Categories and vertical lines cause no redraw here.
    if (opening.target.kind == Kind::DataSet)
        grid.DrawGrid();
    window->oGUIDic.reset();
    window->unload();
    // Destroying the window explicitly puts its end before the data point redraw; on an exception
    // the unique_ptr does the same job during unwinding.
    window.reset();
    if (opening.target.kind == Kind::DataPoint)
        grid.DrawGrid();
}

} // namespace

// The grid is the QObject parent and deletes this opener. The guarded pointer turns null once the
// grid is destroyed, which is what the tests at the top of the methods look for.
ItemWindowOpener::ItemWindowOpener(QVGridControl& grid) : QObject(&grid), m_grid(&grid) {}

void ItemWindowOpener::runMenuItem(Item item) {
    if (!m_grid)
        return;
    GridModel& model = m_grid->gridModel();
    const int row = model.SelectedRow();
    const int col = model.SelectedCol();
    switch (item) {
    case Item::mnuProperties:
        vb::skipOnError([&] { ShowPropertiesAt(row, col); });
        break;
    case Item::mnuAxisPrimary:
        ItemProperties::SetSeriesAxis(model, 1);
        break;
    case Item::mnuAxisSecondary:
        // An empty refusal means the command is allowed; any other text is shown to the user in
        // place of the change. The line rendering below follows the same pattern.
        if (const QString refusal = ItemProperties::secondaryAxisRefusal(model); !refusal.isEmpty())
            showMessage(refusal);
        else
            ItemProperties::SetSeriesAxis(model, 2);
        break;
    case Item::mnuRenderAsArea:
        ItemProperties::SetSeriesRenderAs(model, 1);
        break;
    case Item::mnuRenderAsColumn:
        ItemProperties::SetSeriesRenderAs(model, 2);
        break;
    case Item::mnuRenderAsLine:
        if (const QString refusal = ItemProperties::lineRefusal(model); !refusal.isEmpty())
            showMessage(refusal);
        else
            ItemProperties::SetSeriesRenderAs(model, 3);
        break;
    case Item::mnuVLineAbove:
        // The flag picks the line above (true) or below (false), and the current tick is read
        // first so that the toggle knows which state it starts from.
        ItemProperties::ToggleVLine(model, true, ItemProperties::vlineChecked(model, true));
        break;
    case Item::mnuVLineBelow:
        ItemProperties::ToggleVLine(model, false, ItemProperties::vlineChecked(model, false));
        break;
    case Item::mnuVLineSettingsBefore:
        // A line belongs to the category row it follows, so with row 5 selected the line before it
        // is stored on row 4. From row 0 this gives -1, which ShowVLineSettings turns away.
        ShowVLineSettings(row - 1, col);
        break;
    case Item::mnuVLineSettingsAfter:
        ShowVLineSettings(row, col);
        break;
    default:
        break;
    }
}

void ItemWindowOpener::ShowPropertiesAt(int row, int col) {
    if (!m_grid)
        return;
    const auto target = ItemProperties::propertiesTarget(m_grid->gridModel(), row, col);
    if (!target)
        return;
    switch (target->kind) {
    case Kind::Category:
        // The cell is reduced to the one that identifies the item: a category is opened by its row
        // at column 1, a data set by its column at row 0. A data set target found at (4, 3)
        // therefore opens (0, 3), while a data point keeps both coordinates.
        ShowCategoryWindow(row, 1);
        break;
    case Kind::DataPoint:
        ShowSetWindow(row, col);
        break;
    case Kind::DataSet:
        ShowDataSetWindow(0, col);
        break;
    // Vertical lines have their own menu items and are not opened from here.
    case Kind::VerticalLine:
        break;
    }
}

void ItemWindowOpener::ShowCategoryWindow(int row, int col) {
    if (!m_grid)
        return;
    QVGridControl& grid = *m_grid;
    // This opener fails silently.
    vb::skipOnError([&] {
        int step = 0;
        const auto opening = ItemProperties::open(grid.gridModel(), {Kind::Category, row, col});
        requireDefaults(opening);
        runWindow<frmCategory>(
            grid, opening, step,
            [&](frmCategory& w) {
                w.cChartType = grid.gridModel().qvChartType();
                w.CategoryAttrs = opening.merged;
            },
            [](frmCategory&) {});
    });
}

void ItemWindowOpener::ShowDataSetWindow(int row, int col) {
    if (!m_grid)
        return;
    QVGridControl& grid = *m_grid;
    vb::runSteps(u"ShowDataSetWindow", kModule, [&](int& step) {
        step = 10;
        const auto opening = ItemProperties::open(grid.gridModel(), {Kind::DataSet, row, col});
        step = 30;
        requireDefaults(opening);
        runWindow<frmDataSets>(
            grid, opening, step,
            [&](frmDataSets& w) {
                w.cChartType = grid.gridModel().qvChartType();
                w.DSAttrs = opening.merged;
                w.LoadItems();
            },
            [&](frmDataSets& w) {
                // Type 21 areas start with a clear anchor and, over columns, half the chart's fill.
                if (grid.gridModel().qvChartType() != 21 ||
                    opening.merged->value(QStringLiteral("renderas")).toLower() != u"area")
                    return;
                // These texts are set after binding, so they replace what the binder wrote. An
                // anchor alpha stored in the merged set wins; without one the box gets 0.
                w.anchorAlpha_tb->setText(opening.merged->value(QStringLiteral("anchoralpha"), QStringLiteral("0")));
                // A stored alpha comes first, then the computed value if there is one. With
                // neither, the box keeps its bound text.
                if (const auto alpha = opening.merged->get(QStringLiteral("alpha")))
                    w.Alpha_tb->setText(*alpha);
                else if (const auto half = ItemProperties::areaSeriesAlpha(grid.gridModel(), *opening.merged))
                    w.Alpha_tb->setText(*half);
            });
    });
}

void ItemWindowOpener::ShowSetWindow(int row, int col) {
    if (!m_grid)
        return;
    QVGridControl& grid = *m_grid;
    vb::runSteps(u"ShowSetWindow", kModule, [&](int& step) {
        step = 10;
        const auto opening = ItemProperties::open(grid.gridModel(), {Kind::DataPoint, row, col});
        step = 30;
        requireDefaults(opening);
        runWindow<frmSets>(grid, opening, step, [](frmSets&) {}, [](frmSets&) {});
    });
}

void ItemWindowOpener::ShowVLineSettings(int row, int col) {
    if (!m_grid || row == -1 || col == -1)
        return;
    QVGridControl& grid = *m_grid;
    // A failure is logged and leaves the cell as it was: the merge is the last step.
    vb::runSteps(u"ShowVLineSettings", kModule, [&](int& step) {
        step = 10;
        const auto opening = ItemProperties::open(grid.gridModel(), {Kind::VerticalLine, row, col});
        step = 30;
        requireDefaults(opening);
        runWindow<frmVLINESettingWindow>(
            grid, opening, step, [&](frmVLINESettingWindow& w) { w.VLineAttrs = opening.merged; },
            [&](frmVLINESettingWindow& w) {
                Label* title = w.titleText();
                title->setCaption(QStringLiteral("VLine Settings: ") + grid.gridModel().Data(row, col));
                title->adjustSize();
            });
    });
}
