// The advanced windows' Cancel reaching the wizard in a pump of a command (a timer, a host call),
// the window opened and edited before the command: wherever among the pumps of Apply, Finish, a
// type change or a change of group it comes, the chart handed back holds the grid edit the command
// took, and the window's edit is gone, unless the Cancel was refused in sight (Finish's last making).

#include "wizard/ui/WizardTestSupport.h"

#include "advanced/ui/frmAdvChartCosmetics.h"
#include "advanced/ui/frmAdvDataProper.h"
#include "grid/ui/IWizardGrid.h"
#include "platform/forms/TextBox.h"
#include "platform/xml/XmlDoc.h"
#include "support/LargeCharts.h"
#include "support/ModalRunner.h"
#include "support/PumpProbe.h"
#include "wizard/ui/ChartBuilder.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPointer>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

enum class Command { Apply, Finish, TypeChange, GroupChange };

const char* nameOf(Command command) {
    switch (command) {
    case Command::Apply:
        return "Apply";
    case Command::Finish:
        return "Finish";
    case Command::TypeChange:
        return "a type change";
    case Command::GroupChange:
        return "a change of group";
    }
    return "";
}

/// An advanced window: its Customize index, the box whose edit Cancel takes back, the attribute it writes.
struct Window {
    const char* name;
    int index;
    QString box;
    QString attribute;
};

const Window kWindows[] = {
    {"theme customization", 0, u"p0_Margin_Left"_s, u"chartleftmargin"_s},
    {"advanced data plot", 1, u"p1_Anchors_Radius"_s, u"anchorradius"_s},
};

struct Outcome {
    long long pumps = 0;
    bool cancelled = false; ///< the timer reached Cancel
    bool refused = false;   ///< and it was refused in sight, the window staying
    QString handedBack;
};

class AdvancedCancelDuringCommands : public WizardTest {
protected:
    /// The window opened and edited, then `command` run from inside it with Cancel clicked at pump
    /// `at` (0: never, the window cancelled once the command has ended); then Finish.
    Outcome run(const Window& window, Command command, long long at) {
        Outcome outcome;
        whenShown([&](frmChartBuilder& form) {
            IGridModel& grid = form.QVGridControl1()->model();
            grid.setData(1, 2, u"5000"_s);
            ModalRunner runner;
            runner.whenModal([&](QWidget* dialog) {
                auto* frame = qobject_cast<FormWindow*>(dialog);
                ASSERT_NE(frame, nullptr);
                const QPointer<FormWindow> open(frame);
                Control* box = frame->findControl(window.box);
                Control* cancel = frame->findControl(u"btnCancel"_s);
                ASSERT_NE(box, nullptr);
                ASSERT_NE(cancel, nullptr);
                static_cast<TextBox*>(box)->setText(u"37"_s);
                {
                    const PumpProbe probe(at, [&] {
                        if (!open)
                            return false;
                        QToolTip::hideText();
                        emit cancel->events()->Click();
                        outcome.refused = open && !open->isUnloading();
                        outcome.refused = outcome.refused && QToolTip::text() == frmChartBuilder::finishingRefusalText();
                        return true;
                    });
                    switch (command) {
                    case Command::Apply:
                        form.btnUpdateChart_Click();
                        break;
                    case Command::Finish:
                        form.btnFin->click();
                        break;
                    case Command::TypeChange:
                        form.ChartThumbsList->setCurrentRow((form.ChartThumbsList->currentRow() + 1) %
                                                            form.ChartThumbsList->count());
                        form.ChartThumbsList_Click();
                        break;
                    case Command::GroupChange:
                        form.cbChartType->setCurrentIndex(3);
                        break;
                    }
                    outcome.pumps = probe.pumps;
                    outcome.cancelled = probe.edited;
                }
                // What the command held is made once it has ended.
                QCoreApplication::processEvents();
                if (open && !open->isUnloading())
                    emit cancel->events()->Click();
            });
            form.BtnCustomize_Click(int16_t(window.index));
            EXPECT_TRUE(runner.driverRan());
            if (command != Command::Finish)
                form.btnFin->click();
        });
        ChartBuilder builder;
        bool opened = false;
        builder.ShowWizard(opened, true, 11, multiSeriesChart(3, 400, u"caption='Timed'"_s));
        EXPECT_TRUE(builder.bWizardFinished);
        outcome.handedBack = builder.QuorvexXML;
        return outcome;
    }
};

TEST_F(AdvancedCancelDuringCommands, CancelInAnyPumpKeepsWhatTheCommandTookAndTakesTheWindowsEditBack) {
    for (const Window& window : kWindows) {
        for (const Command command : {Command::Apply, Command::Finish, Command::TypeChange, Command::GroupChange}) {
            SCOPED_TRACE(testing::Message() << window.name << ", " << nameOf(command));
            const long long pumps = run(window, command, 0).pumps;
            ASSERT_GT(pumps, 1);
            int cancelled = 0;
            for (long long at = 1; at <= pumps; ++at) {
                SCOPED_TRACE(testing::Message() << "Cancel at pump " << at << " of " << pumps);
                const Outcome outcome = run(window, command, at);
                if (!outcome.cancelled)
                    continue;
                ++cancelled;
                const auto doc = XmlDoc::parse(outcome.handedBack);
                ASSERT_TRUE(doc);
                // The grid's edit the command (or Finish after it) took.
                EXPECT_EQ(doc->root().childElement(u"dataset"_s).firstChildElement().attribute(u"value"), u"5000"_s);
                if (!outcome.refused) {
                    EXPECT_NE(doc->root().attribute(window.attribute, Qt::CaseInsensitive), u"37"_s);
                }
                if (HasFailure())
                    return;
            }
            EXPECT_GT(cancelled, 0);
        }
    }
}

} // namespace
