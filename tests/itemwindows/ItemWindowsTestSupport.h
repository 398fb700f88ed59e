/*
 * Builds a small chart in a grid for each test and opens item windows by running the grid's own
 * menu items. The openers select a cell, hand a driver to a ModalRunner and only then run the
 * item. That call returns once the window has closed, so the driver has to be registered before it
 * and has to close the window itself. Tests then read the outcome from the grid's model: the
 * cell's text and the three flags.
 */
#pragma once
// A grid widget over a small chart for the item window tests, and the helpers that drive a window
// while it is modal: find it, click its frame's labels, press on its controls.

#include "grid/ui/QVGridControl.h"
#include "itemwindows/ItemWindow.h"
#include "grid/ui/ItemWindowOpener.h"
#include "support/ModalRunner.h"
#include "support/TestEnvironment.h"

#include "datamodel/DataModelShared.h"

#include <QApplication>
#include <QTest>
#include <functional>

class ItemWindowTest : public VurloTest {
protected:
    void SetUp() override {
        VurloTest::SetUp();
        grid.resize(600, 300);
        model().setRows(3);
        model().setCols(3);
        model().setData(0, 2, QStringLiteral("S1"));
        model().setData(0, 3, QStringLiteral("S2"));
        // Row 0 and column 1 are headings, so row 2 reads Cat 2, 20, 40.
        for (int r = 1; r <= 3; ++r) {
            model().setData(r, 1, QStringLiteral("Cat %1").arg(r));
            model().setData(r, 2, QString::number(r * 10));
            model().setData(r, 3, QString::number(r * 20));
        }
        chart(2, QStringLiteral("mscolumn2d"), 2);
        model().setDChartTagAttributes(vb::makeAttributeDictionary());
        // Comes last because filling the model may raise the flags.
        clearFlags();
    }
    void TearDown() override {
        DataModelShared::reset();
        VurloTest::TearDown();
    }
    GridModel& model() { return grid.gridModel(); }
    void chart(int type, const QString& name, int group) {
        model().setQvChartType(type);
        model().setQvChartName(name);
        model().setQvChartGroup(group);
    }
    void clearFlags() {
        model().setBGridIsDirty(false);
        model().setBAttributeValueAltered(false);
        model().setBNeedToUpdateChart(false);
    }
    /// Dirty, altered and update flags as "ddd".
    QString flags() {
        // Each bool is written as 0 or 1: dirty and altered without an update gives "110".
        return QStringLiteral("%1%2%3")
            .arg(model().bGridIsDirty())
            .arg(model().bAttributeValueAltered())
            .arg(model().bNeedToUpdateChart());
    }
    /// Opens the item at (row, col) through the grid's "Properties" and runs `driver` with the
    /// window while it is modal; the driver must close it.
    template <typename W> void properties(int row, int col, std::function<void(W&)> driver) {
        // The menu item acts on the selected cell, so the selection is set first.
        model().setSelectedRow(row);
        model().setSelectedCol(col);
        ModalRunner runner;
        runner.whenModal([&](QWidget* modal) {
            auto* form = qobject_cast<FormWindow*>(modal);
            W* window = form ? dynamic_cast<W*>(form->controller()) : nullptr;
            if (!window) {
                ADD_FAILURE() << "not the expected window";
                // The driver cannot close a window of the wrong kind, and left open it would hold
                // the test in its modal run.
                modal->close();
                return;
            }
            driver(*window);
        });
        grid.itemWindows().runMenuItem(GridMenuState::Item::mnuProperties);
        // Catches an item that opened no window; the next check catches a driver that left its
        // window open.
        EXPECT_TRUE(runner.driverRan());
        EXPECT_FALSE(runner.timedOut());
    }
    template <typename W> void vlineSettings(GridMenuState::Item item, int row, std::function<void(W&)> driver) {
        model().setSelectedRow(row);
        // Lines belong to the category column; the item decides which side of the row is meant.
        model().setSelectedCol(1);
        ModalRunner runner;
        runner.whenModal([&](QWidget* modal) {
            auto* form = qobject_cast<FormWindow*>(modal);
            W* window = form ? dynamic_cast<W*>(form->controller()) : nullptr;
            ASSERT_TRUE(window);
            driver(*window);
        });
        grid.itemWindows().runMenuItem(item);
        EXPECT_TRUE(runner.driverRan());
    }
    // Emits the control's event directly, so neither its position nor its enabled state matters.
    static void click(Control* control) { emit control->events()->Click(); }
    static void ok(ItemWindow& w) { click(w.okButton()); }
    static void cancel(ItemWindow& w) { click(w.cancelButton()); }
    // A real key press, so the window's own key handling is what closes it.
    static void escape(ItemWindow& w) { QTest::keyClick(w.window(), Qt::Key_Escape); }
    static void press(QWidget* widget) {
        QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(2, 2));
    }

    QVGridControl grid;
};
