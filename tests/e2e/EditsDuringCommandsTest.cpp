// Edits that reach the window while a long command lets events run: a timer of the window changes
// an option or a cell through the window's controls in one of the command's pumps. Wherever among
// the pumps of a rebuild (Apply, or the one Finish makes) or of Finish it comes, the chart handed
// back holds it, and the chart file holds the same chart.

#include "wizard/ui/WizardTestSupport.h"

#include "grid/ui/IWizardGrid.h"
#include "support/LargeCharts.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/EventPump.h"
#include "platform/xml/XmlDoc.h"
#include "wizard/ui/ChartBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <functional>

namespace {

/// A multi-series chart whose grid build, parse and text each take a pump or more.
QString chart() {
    return multiSeriesChart(3, 400, u"caption='Timed'"_qs);
}

/// Counts the pumps from its making; at pump `at` (from 1; 0: never) a timer makes `edit`, which so
/// runs among the window's own events of that pump.
class PumpProbe {
public:
    PumpProbe(long long at, std::function<void()> edit) {
        vb::EventPump::setSliceMs(0);
        vb::EventPump::setHandler([this, at, edit = std::move(edit)] {
            if (++pumps == at)
                QTimer::singleShot(0, qApp, edit);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }
    ~PumpProbe() { vb::EventPump::reset(); }
    PumpProbe(const PumpProbe&) = delete;
    PumpProbe& operator=(const PumpProbe&) = delete;
    long long pumps = 0;
};

enum class Command { Apply, Finish };
enum class Edit { Option, Cell };

struct Outcome {
    long long pumps = 0; ///< the command's pumps
    bool edited = false; ///< the timer made its edit
    QString xml;         ///< the chart handed back
    QString file;        ///< the chart file's text
};

class EditsDuringCommands : public WizardTest {
protected:
    /// A run on the chart with a cell edited first, so that Apply and Finish rebuild: `command`
    /// runs with the probe, which makes `edit` at pump `at`; then Finish (without a probe after Apply).
    Outcome run(Command command, Edit edit, long long at);
};

Outcome EditsDuringCommands::run(Command command, Edit edit, long long at) {
    Outcome outcome;
    whenShown([&](frmChartBuilder& form) {
        IGridModel& grid = form.QVGridControl1()->model();
        grid.setData(1, 2, u"5000"_qs);
        const auto timed = [&outcome, &form, &grid, edit] {
            outcome.edited = true;
            if (edit == Edit::Cell) {
                grid.setData(2, 3, u"4242"_qs);
                return;
            }
            auto* alpha = form.window()->findChild<TextBox*>(u"DivLineAlpha_TB"_qs);
            ASSERT_NE(alpha, nullptr);
            alpha->setText(u"37"_qs);
        };
        {
            const PumpProbe probe(at, timed);
            if (command == Command::Apply)
                form.btnUpdateChart_Click();
            else
                form.btnFin->click();
            outcome.pumps = probe.pumps;
        }
        if (command == Command::Apply)
            form.btnFin->click();
    });
    ChartBuilder builder;
    bool opened = false;
    builder.ShowWizard(opened, true, 11, chart());
    EXPECT_TRUE(builder.bWizardFinished);
    outcome.xml = builder.QuorvexXML;
    QFile kept(builder.sChartFullName);
    if (kept.open(QIODevice::ReadOnly))
        outcome.file = QString::fromUtf8(kept.readAll());
    return outcome;
}

TEST_F(EditsDuringCommands, AnEditInAnyPumpOfARebuildOrOfFinishIsInTheChartHandedBack) {
    for (const Command command : {Command::Apply, Command::Finish}) {
        for (const Edit edit : {Edit::Option, Edit::Cell}) {
            const long long pumps = run(command, edit, 0).pumps;
            ASSERT_GT(pumps, 2);
            // One run per pump, until a run makes fewer pumps than the one its edit waits for (the
            // pumps while work runs aside are as many as it takes slices).
            for (long long at = 1;; ++at) {
                SCOPED_TRACE(testing::Message() << (command == Command::Apply ? "Apply" : "Finish") << ", "
                                                << (edit == Edit::Option ? "an option" : "a cell") << " at pump "
                                                << at << " of " << pumps);
                const Outcome outcome = run(command, edit, at);
                if (!outcome.edited)
                    break;
                const auto doc = XmlDoc::parse(outcome.xml);
                ASSERT_TRUE(doc);
                EXPECT_EQ(outcome.file, outcome.xml);
                const XmlNode root = doc->root();
                // The cell edited before the command is taken too.
                EXPECT_EQ(root.childElement(u"dataset"_qs).firstChildElement().attribute(u"value"), u"5000"_qs);
                if (edit == Edit::Option)
                    EXPECT_EQ(root.attribute(u"divlinealpha"), u"37"_qs);
                else
                    EXPECT_EQ(root.childElements()[2].childElements()[1].attribute(u"value"), u"4242"_qs);
                if (HasFailure())
                    return;
            }
        }
    }
}

} // namespace
