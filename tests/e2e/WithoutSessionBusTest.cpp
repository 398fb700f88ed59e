// Help where no viewer can be had, through ChartBuilder as a host calls it: a session without a
// bus (the ctest test e2e_without_bus, whose session bus address leads nowhere), and a bus that
// cannot start the viewer (e2e_help_viewer_cannot_start, whose bus has no display to give it).
// Elsewhere these tests skip.

#include "wizard/ui/WizardTestSupport.h"

#include "platform/services/HelpViewerClient.h"
#include "platform/services/IHelpViewer.h"
#include "wizard/ui/ChartBuilder.h"
#include "support/LogRecorder.h"

#include <QDBusConnection>
#include <QTest>

namespace {

class HelpCannotBeShown : public WizardTest {
protected:
    void TearDown() override {
        IHelpViewer::setInstance(nullptr);
        WizardTest::TearDown();
    }

    // Runs the wizard, presses a help button, waits for the box that says help cannot be shown,
    // finishes; then the log must hold one record of the help request, error 429, starting so.
    void expectHelpRefusedAndLogged(const QString& startOfWhy) {
        IHelpViewer::setInstance(std::make_unique<HelpViewerClient>());
        LogRecorder log;
        answer({Answer::OK});
        ChartBuilder builder;
        bool opened = false;
        const int scale = std::max(1, qEnvironmentVariableIntValue("VURLO_TEST_GUARD_SCALE"));
        whenShown(
            [scale](frmChartBuilder& form) {
                QTest::mouseClick(form.HELP_ChartTypes->widget(), Qt::LeftButton);
                // The bus may answer only once the viewer has failed to start.
                EXPECT_TRUE(QTest::qWaitFor([] { return !messages().isEmpty(); }, 60000 * scale));
                form.btnFin->click();
            },
            90000);
        builder.ShowWizard(opened);
        EXPECT_EQ(messages().size(), 1);
        if (!messages().isEmpty()) {
            EXPECT_TRUE(messages()[0].text.startsWith(u"Help cannot be shown"_qs)) << messages()[0].text.toStdString();
        }
        // The opening logs what the test's data folder lacks; help says its own once.
        QList<vb::LogRecord> help;
        for (const vb::LogRecord& record : log.records()) {
            if (record.procedure == u"showHelp")
                help.append(record);
        }
        ASSERT_EQ(help.size(), 1);
        EXPECT_EQ(help[0].code, u"429"_qs);
        EXPECT_TRUE(help[0].description.startsWith(startOfWhy)) << help[0].description.toStdString();
    }
};

using WithoutSessionBus = HelpCannotBeShown;
using HelpViewerCannotStart = HelpCannotBeShown;

TEST_F(WithoutSessionBus, HelpSaysItCannotBeShownAndTheLogSaysWhy) {
    if (QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "a session bus answers here; this test runs as e2e_without_bus";
    expectHelpRefusedAndLogged(u"The help viewer cannot be reached: there is no session bus"_qs);
}

TEST_F(HelpViewerCannotStart, HelpSaysItCannotBeShownAndTheLogSaysWhy) {
    if (qEnvironmentVariableIsEmpty("VURLO_HELP_VIEWER_CANNOT_START"))
        GTEST_SKIP() << "the bus here can start the viewer; this test runs as e2e_help_viewer_cannot_start";
    // The bus's reason follows, with its error's name.
    expectHelpRefusedAndLogged(u"The help viewer cannot be started by the session bus: "_qs);
}

} // namespace
