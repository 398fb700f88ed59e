// A session without a bus, through ChartBuilder as a host calls it. These tests run as the ctest
// test e2e_without_bus, whose session bus address leads nowhere; where a bus answers they skip.

#include "wizard/ui/WizardTestSupport.h"

#include "platform/services/HelpViewerClient.h"
#include "platform/services/IHelpViewer.h"
#include "wizard/ui/ChartBuilder.h"
#include "support/LogRecorder.h"

#include <QDBusConnection>
#include <QTest>

namespace {

class WithoutSessionBus : public WizardTest {
protected:
    void TearDown() override {
        IHelpViewer::setInstance(nullptr);
        WizardTest::TearDown();
    }
};

TEST_F(WithoutSessionBus, HelpSaysItCannotBeShownAndTheLogSaysWhy) {
    if (QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "a session bus answers here; this test runs as e2e_without_bus";
    IHelpViewer::setInstance(std::make_unique<HelpViewerClient>());
    LogRecorder log;
    answer({Answer::OK});
    ChartBuilder builder;
    bool opened = false;
    whenShown([](frmChartBuilder& form) {
        QTest::mouseClick(form.HELP_ChartTypes->widget(), Qt::LeftButton);
        form.btnFin->click();
    });
    builder.ShowWizard(opened);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].text.startsWith(u"Help cannot be shown"_qs)) << messages()[0].text.toStdString();
    // The opening logs what the test's data folder lacks; help says its own once.
    QList<vb::LogRecord> help;
    for (const vb::LogRecord& record : log.records()) {
        if (record.procedure == u"showHelp")
            help.append(record);
    }
    ASSERT_EQ(help.size(), 1);
    EXPECT_EQ(help[0].code, u"429"_qs);
    EXPECT_TRUE(help[0].description.startsWith(u"The help viewer cannot be reached: there is no session bus"_qs))
        << help[0].description.toStdString();
}

} // namespace
