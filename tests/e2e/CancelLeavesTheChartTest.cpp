// Every window the wizard opens over its chart, left by Cancel, its close cross or Esc while a box
// still holds the focus with a text typed into it: the chart (its text, its theme name and the
// grid's data) is as it was before the window opened. OK in the same state takes what the box shows.

#include "wizard/ui/WizardTestSupport.h"

#include "advanced/ui/frmAdvChartCosmetics.h"
#include "advanced/ui/frmAdvDataProper.h"
#include "grid/ui/IWizardGrid.h"
#include "grid/ui/ItemWindowOpener.h"
#include "grid/ui/QVGridControl.h"
#include "itemwindows/frmCategory.h"
#include "itemwindows/frmDataSets.h"
#include "itemwindows/frmSets.h"
#include "itemwindows/frmVLINESettingWindow.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/TextBox.h"
#include "session/ChartSession.h"
#include "styles/ui/frmStyleApply.h"
#include "styles/ui/frmStyleEdit.h"
#include "styles/ui/frmStyles.h"
#include "support/ModalRunner.h"
#include "support/TestTimes.h"
#include "wizard/ui/ChartBuilder.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString kChart = u"<chart caption='Kept' bgColor='FFFFFF'><categories><category label='A'/><category label='B'/>"
                       u"<category label='C'/></categories><dataset seriesName='S1'><set value='1'/><set value='2'/>"
                       u"<set value='3'/></dataset><dataset seriesName='S2'><set value='4'/><set value='5'/>"
                       u"<set value='6'/></dataset></chart>"_s;

enum class Way { Cancel, Cross, Esc, Ok };

const char* nameOf(Way way) {
    switch (way) {
    case Way::Cancel:
        return "Cancel";
    case Way::Cross:
        return "the close cross";
    case Way::Esc:
        return "Esc";
    case Way::Ok:
        return "OK";
    }
    return "";
}

/// One window: how the wizard opens it, the box focused and what is typed into it ("" types
/// nothing), and whether it has a Cancel and an OK of its own.
struct WindowCase {
    const char* name;
    std::function<void(frmChartBuilder&)> open;
    QString box;
    QString typed;
    bool hasCancelAndOk = true;
};

/// The item window on the grid's cell (row, col), opened as the grid's "Properties" or its menu item.
std::function<void(frmChartBuilder&)> itemWindow(int row, int col,
                                                 GridMenuState::Item item = GridMenuState::Item::mnuProperties) {
    return [=](frmChartBuilder& form) {
        auto* grid = static_cast<QVGridControl*>(form.QVGridControl1()->widget());
        grid->gridModel().setSelectedRow(row);
        grid->gridModel().setSelectedCol(col);
        grid->itemWindows().runMenuItem(item);
    };
}

const QList<WindowCase>& windowCases() {
    static const QList<WindowCase> cases{
        {"theme customization, the background colour list", [](frmChartBuilder& f) { f.BtnCustomize_Click(0); },
         u"tbBGColor"_s, u"FF00AA"_s},
        {"category", itemWindow(2, 1), u"toolText_tb"_s, u"Tipzz"_s},
        {"data set", itemWindow(0, 2), u"Alpha_tb"_s, u"37"_s},
        {"point", itemWindow(2, 2), u"Alpha_tb"_s, u"37"_s},
        {"vertical line", itemWindow(2, 1, GridMenuState::Item::mnuVLineSettingsAfter), u"linePosition_tb"_s,
         u"0.37"_s},
        {"style designer, the caption's font size", [](frmChartBuilder& f) { f.TitleCosmetics_Click(0); },
         u"FontSize_tb"_s, u"37"_s},
        {"style application", [](frmChartBuilder& f) { f.ShowStyleApplyForm(); }, u"Styles_lst"_s, QString(), false},
        {"style list", [](frmChartBuilder& f) { f.ShowStyleEditForm(); }, u"ListView1"_s, QString(), false},
    };
    return cases;
}

/// What the chart is: its text, its theme name and the grid's data with their attributes.
QString chartState(frmChartBuilder& form) {
    QCoreApplication::processEvents();
    const std::optional<QString> grid = form.QVGridControl1()->model().buildXml();
    return form.session().chartXml() + u"\n"_s + form.session().themeName() + u"\n"_s + grid.value_or(u"-"_s);
}

QWidget* boxOf(QWidget* dialog, const QString& name) {
    if (auto* form = qobject_cast<FormWindow*>(dialog))
        if (Control* control = form->findControl(name))
            return control->widget();
    return dialog->findChild<QWidget*>(name);
}

/// Shows the tab of an advanced window that holds `box`, as a click on the tab does.
template <typename W> void showTabOf(QWidget* dialog, QWidget* box) {
    auto* form = qobject_cast<FormWindow*>(dialog);
    W* window = form ? dynamic_cast<W*>(form->controller()) : nullptr;
    if (!window)
        return;
    for (int16_t i = 0; i < int16_t(window->MainPanel.count()); ++i)
        if (window->MainPanel.exists(i) && window->MainPanel(i)->isAncestorOf(box))
            window->NavigationPanel_Click(i);
}

void leave(QWidget* dialog, Way way) {
    auto* form = qobject_cast<FormWindow*>(dialog);
    ASSERT_NE(form, nullptr);
    const auto click = [form](const QString& name) {
        Control* control = form->findControl(name);
        ASSERT_NE(control, nullptr) << name.toStdString();
        QTest::mouseClick(control->widget(), Qt::LeftButton, {}, QPoint(3, 3));
    };
    switch (way) {
    case Way::Cancel:
        return click(u"btnCancel"_s);
    case Way::Cross:
        return click(u"btnCross"_s);
    case Way::Ok:
        return click(u"btnOK"_s);
    case Way::Esc:
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
        return;
    }
}

class CancelLeavesTheChart : public WizardTest {
protected:
    /// The window opened on a fresh run, `typed` into its focused box, left by `way`: the chart
    /// before the window and after it.
    std::pair<QString, QString> run(const WindowCase& c, Way way) {
        std::pair<QString, QString> states;
        whenShown([&](frmChartBuilder& form) {
            states.first = chartState(form);
            ModalRunner runner;
            runner.whenModal([&](QWidget* dialog) {
                // The window over the wizard gets the focus as a user's click would give it.
                EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog, TestTimes::eventMs()));
                dialog->activateWindow();
                // The offscreen platform may not activate a window over another modal one.
                if (!QTest::qWaitForWindowActive(dialog, TestTimes::eventMs() / 10))
                    QApplication::setActiveWindow(dialog);
                QWidget* box = boxOf(dialog, c.box);
                EXPECT_NE(box, nullptr) << c.box.toStdString();
                if (!box)
                    return leave(dialog, Way::Cancel);
                showTabOf<frmAdvChartCosmetics>(dialog, box);
                showTabOf<frmAdvDataProper>(dialog, box);
                box->setFocus();
                EXPECT_TRUE(box->hasFocus());
                if (auto* text = qobject_cast<QLineEdit*>(box))
                    text->selectAll();
                if (!c.typed.isEmpty())
                    QTest::keyClicks(box, c.typed);
                else if (auto* list = qobject_cast<QListWidget*>(box); list && list->count() > 0)
                    list->item(0)->setCheckState(Qt::Checked); // a style ticked for the element
                leave(dialog, way);
            });
            c.open(form);
            EXPECT_TRUE(runner.driverRan());
            EXPECT_FALSE(runner.timedOut());
            states.second = chartState(form);
            form.btnFin->click();
        });
        ChartBuilder builder;
        bool opened = false;
        builder.ShowWizard(opened, true, 11, kChart);
        return states;
    }
};

TEST_F(CancelLeavesTheChart, CancelTheCrossAndEscLeaveItAsItWasWhicheverBoxHoldsTheFocus) {
    for (const WindowCase& c : windowCases()) {
        for (const Way way : {Way::Cancel, Way::Cross, Way::Esc}) {
            if (way == Way::Cancel && !c.hasCancelAndOk)
                continue;
            SCOPED_TRACE(testing::Message() << c.name << ", " << nameOf(way));
            const auto [before, after] = run(c, way);
            EXPECT_EQ(after.toStdString(), before.toStdString());
        }
    }
}

TEST_F(CancelLeavesTheChart, OkTakesWhatTheFocusedBoxShows) {
    for (const WindowCase& c : windowCases()) {
        if (!c.hasCancelAndOk)
            continue;
        SCOPED_TRACE(c.name);
        const auto [before, after] = run(c, Way::Ok);
        EXPECT_FALSE(before.contains(c.typed, Qt::CaseInsensitive));
        EXPECT_TRUE(after.contains(c.typed, Qt::CaseInsensitive)) << after.toStdString();
    }
}

} // namespace
