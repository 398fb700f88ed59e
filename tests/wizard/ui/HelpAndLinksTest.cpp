// The wizard window's help images, web links, "Report a bug" and title-strip drag, clicked as a
// user clicks them.

#include "WizardTestSupport.h"

#include "common/ui/frmReportABug.h"
#include "common/mReg_Handler.h"
#include "advanced/ThemeCustomizationTable.h"
#include "support/TestPaths.h"
#include "platform/host/InMemoryHost.h"
#include "platform/files/Paths.h"
#include "platform/files/SettingsStore.h"
#include "support/LogRecorder.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// Drives the real wizard window with mouse events and checks what comes out of it: help paths
// asked for, addresses opened, log records, the modal report and the window's position. Recording
// services take the place of the help viewer and the browser. Each test with a window opens it
// through open() and ends by unloading it. The help page test uses no window and reads the pages
// from the source tree.
class HelpAndLinksTest : public WizardTest {
protected:
    // Form_Load1 has to run before ShowForm, which reports success through its first argument. The
    // check is an EXPECT because the fatal ASSERT form cannot be used in a function that returns a
    // value.
    std::unique_ptr<frmChartBuilder> open() {
        auto form = std::make_unique<frmChartBuilder>();
        form->Form_Load1();
        bool opened = false;
        form->ShowForm(opened, nullptr);
        EXPECT_TRUE(opened);
        form->show();
        return form;
    }
    static void click(Control* control) { QTest::mouseClick(control->widget(), Qt::LeftButton); }
};

TEST_F(HelpAndLinksTest, EachHelpImageAsksForItsTopic) {
    mReg_Handler::InitAppPaths();
    auto form = open();
    struct Case {
        Control* image;
        const char16_t* topic;
    };
    const Case cases[] = {{form->HELP_ChartTypes, u"0025"},        {form->HELP_DataProperties(4), u"0046"},
                          {form->Help_CreateApplyStyle, u"0000"},  {form->HELP_DataProperties(0), u"0009"},
                          {form->HELP_DataProperties(1), u"0010"}, {form->HELP_DataProperties(2), u"0011"},
                          {form->HELP_DataProperties(3), u"0024"}, {form->HELP_NumberFormat, u"0012"},
                          {form->HELP_GridLine(0), u"0015"},       {form->HELP_GridLine(1), u"0016"},
                          {form->HELP_GridLine(2), u"0017"},       {form->HELP_Legend, u"0023"},
                          {form->HELP_Trendline(0), u"0018"},      {form->HELP_Trendline(1), u"0019"}};
    QStringList expected;
    // The expected list grows in click order and is compared as a whole, so a missing, extra or
    // misplaced request fails as well as a wrong topic.
    for (const Case& c : cases) {
        click(c.image);
        expected.append(mReg_Handler::HelpFolder() + u'/' + QString::fromUtf16(c.topic) + u".html"_qs);
    }
    EXPECT_EQ(TestServices::helpViewer().paths(), expected);
    // Each screen's images sit on their own screen; the trend panel's on the floating panel.
    EXPECT_EQ(form->HELP_DataProperties(3)->parentWidget(), form->GroupBox(3));
    EXPECT_EQ(form->HELP_GridLine(0)->parentWidget(), form->GroupBox(6));
    EXPECT_EQ(form->HELP_Trendline(1)->parentWidget(), form->TrendLineAdvance);
    form->unload();
}

TEST(ShippedHelp, EveryTopicTheWizardAsksForHasAPageAndTheContentsListThemAll) {
    const QString folder = QStringLiteral(VURLO_SOURCE_DIR "/data/Help/");
    // A file that cannot be opened reads as empty text, so the checks for emptiness below cover
    // missing pages too.
    const auto read = [&](const QString& name) {
        QFile file(folder + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString contents = read(u"index.html"_qs);
    ASSERT_FALSE(contents.isEmpty());
    // Every help button of the wizard's windows asks for one of the topics 0000 to 0046 but 0032,
    // some with an anchor of their page.
    QStringList topics;
    // Topics are padded to four digits, so 7 becomes "0007". With 32 left out, 46 topics remain.
    for (int t = 0; t <= 46; ++t) {
        if (t != 32)
            topics.append(QStringLiteral("%1").arg(t, 4, 10, QLatin1Char('0')));
    }
    // The theme table's twelve topics must be in this list, so that the loop below covers their
    // pages as well.
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(topics.contains(ThemeCustomizationTable::helpTopic(i))) << i;
    for (const QString& topic : topics) {
        SCOPED_TRACE(topic.toStdString());
        const QString page = read(topic + u".html"_qs);
        ASSERT_FALSE(page.isEmpty());
        // Links are checked both ways: the contents lead to the page, and the page leads back to
        // the contents.
        EXPECT_TRUE(contents.contains(u"href=\""_qs + topic + u".html\""_qs));
        EXPECT_TRUE(page.contains(u"href=\"index.html\""_qs));
    }
    for (const auto& [topic, anchors] : {std::pair{u"0015"_qs, QStringList{u"B1"_qs, u"B2"_qs}},
                                         {u"0036"_qs, QStringList{u"B0"_qs, u"B3"_qs, u"B4"_qs}},
                                         {u"0037"_qs, QStringList{u"B0"_qs, u"B2"_qs}}}) {
        // The closing quote belongs to the search text, so B1 cannot be satisfied by a longer name
        // that starts with it.
        for (const QString& name : anchors)
            EXPECT_TRUE(read(topic + u".html"_qs).contains(u"name=\""_qs + name + u'"')) << topic.toStdString();
    }
    // The data page says when the grid reaches the chart, and offers no import the wizard lacks.
    const QString data = read(u"0046.html"_qs);
    EXPECT_TRUE(data.contains(u"<b>Apply</b>, change the chart type or press <b>Finish</b>"_qs));
    EXPECT_FALSE(data.contains(u"import command"_qs));
    EXPECT_FALSE(data.contains(u"loses the focus"_qs));
    EXPECT_TRUE(read(u"0001.html"_qs).contains(u"<title>Edit Style</title>"_qs));
}

TEST_F(HelpAndLinksTest, PressingTheTrendPanelsHelpHoldsThePanelsTimer) {
    auto form = open();
    // A QPointer turns null when the timer is destroyed, so it can still be tested after the
    // unload.
    QPointer<QTimer> timer = form->Timer_TrendAdvWindow;
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->interval(), 50);
    // Started by hand, so that the press has a running timer to stop. Press and release are sent
    // separately to see the state between them.
    timer->start();
    QTest::mousePress(form->HELP_Trendline(1), Qt::LeftButton);
    EXPECT_FALSE(timer->isActive());
    QTest::mouseRelease(form->HELP_Trendline(1), Qt::LeftButton);
    EXPECT_TRUE(timer->isActive());
    // The unload turns the panel timers off.
    form->unload();
    EXPECT_TRUE(!timer || !timer->isActive());
}

TEST_F(HelpAndLinksTest, WebLinksOpenTheMakersPagesAndNothingWithoutAHost) {
    auto form = open();
    LogRecorder log;
    // No host is set yet, so each click opens nothing and leaves one log record instead.
    click(form->Label4(0));
    click(form->Link_Feedback);
    click(form->Tweet_link);
    EXPECT_TRUE(TestServices::urlOpener().opened().isEmpty());
    ASSERT_EQ(log.records().size(), 3);
    EXPECT_EQ(log.records()[0].procedure, u"Label4_Click"_qs);
    EXPECT_EQ(log.records()[1].procedure, u"Link_Feedback_Click"_qs);

    // The settings are saved while the window is already open, so the links must read them at the
    // click and not at load time.
    SettingsStore::save(u"vurlo"_qs, u"web"_qs, u"host"_qs, u"maker.example"_qs);
    SettingsStore::save(u"vurlo"_qs, u"web"_qs, u"statusPage"_qs, u"social.example"_qs);
    for (Control* link : {static_cast<Control*>(form->Label4(0)), static_cast<Control*>(form->Label4(1)),
                          static_cast<Control*>(form->Link_Feedback), static_cast<Control*>(form->Link_TellAFriend),
                          static_cast<Control*>(form->Tweet_link)})
        click(link);
    const QList<QUrl>& opened = TestServices::urlOpener().opened();
    ASSERT_EQ(opened.size(), 5);
    EXPECT_EQ(opened[0], QUrl(u"https://maker.example/"_qs));
    EXPECT_EQ(opened[1], QUrl(u"https://maker.example/"_qs));
    // The host setting holds a bare name; the scheme and the path are added to it.
    EXPECT_EQ(opened[2], QUrl(u"https://maker.example/feedback"_qs));
    EXPECT_EQ(opened[3], QUrl(u"https://maker.example/refer"_qs));
    // This link takes its host from the other setting. Only the host and the presence of a query
    // are checked, so the wording of the message is free to change.
    EXPECT_EQ(opened[4].host(), u"social.example"_qs);
    EXPECT_TRUE(opened[4].hasQuery());
    // Still the three records from before: a link that opens logs nothing.
    EXPECT_EQ(log.records().size(), 3);
    form->unload();
}

TEST_F(HelpAndLinksTest, ReportABugOpensWithTheUserInfoAndTheHostsDebugInfo) {
    // The folder must exist first, because opening a file for writing does not create its
    // directories.
    QDir().mkpath(Paths::configFolder() + u"/vurlo"_qs);
    QFile info(Paths::configFolder() + u"/vurlo/UserInfo.ini"_qs);
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write("[UserInfo]\nusername=Ada\nemail=ada@example.org\n");
    // Closing flushes the text to disk before the report reads it.
    info.close();
    auto form = open();
    form->PowerPointInstance = InMemoryHostApplication::create();

    QStringList seen;
    ModalRunner runner;
    // Set up before the click, because the click does not return until the modal report is closed.
    runner.whenModal([&seen](QWidget*) {
        auto& report = FormRegistry::defaultInstance<frmReportABug>();
        ASSERT_TRUE(report.isLoaded());
        // The texts are copied out while the report is open, since the instance no longer exists
        // once it has been cancelled.
        seen = {report.tbUserName->text(), report.tbEmail->text(), report.tbDebugInfo->text()};
        report.btnCancel->click();
    });
    click(form->btnSubmitABug);
    // Without this check, a report that never opened would show up only as an empty list.
    EXPECT_TRUE(runner.driverRan());
    EXPECT_EQ(seen, (QStringList{u"Ada"_qs, u"ada@example.org"_qs, u"No charts found"_qs}));
    // The report is unloaded and released; the wizard goes on.
    EXPECT_FALSE(FormRegistry::exists<frmReportABug>());
    EXPECT_TRUE(form->isLoaded());
    form->unload();
}

TEST_F(HelpAndLinksTest, OnlyTheLeftButtonAloneDragsTheTitleStrip) {
    auto form = open();
    QWidget* strip = form->btnTitlebar;
    const QPoint start = form->positionTwips();

    QTest::mousePress(strip, Qt::RightButton, {}, QPoint(100, 10));
    QTest::mouseMove(strip, QPoint(140, 30));
    QTest::mouseRelease(strip, Qt::RightButton, {}, QPoint(140, 30));
    EXPECT_EQ(form->positionTwips(), start);
    // Both buttons: the left press comes while the right one is held.
    QMouseEvent rightDown(QEvent::MouseButtonPress, QPointF(100, 10), strip->mapToGlobal(QPointF(100, 10)),
                          Qt::RightButton, Qt::RightButton, {});
    QApplication::sendEvent(strip, &rightDown);
    // A press event's held buttons include the one just pressed, so both are given here. The
    // events are built by hand to control that state exactly.
    QMouseEvent bothDown(QEvent::MouseButtonPress, QPointF(100, 10), strip->mapToGlobal(QPointF(100, 10)),
                         Qt::LeftButton, Qt::LeftButton | Qt::RightButton, {});
    QApplication::sendEvent(strip, &bothDown);
    QMouseEvent bothMove(QEvent::MouseMove, QPointF(140, 30), strip->mapToGlobal(QPointF(140, 30)), Qt::NoButton,
                         Qt::LeftButton | Qt::RightButton, {});
    QApplication::sendEvent(strip, &bothMove);
    EXPECT_EQ(form->positionTwips(), start);
    // A release event leaves out the button just let go: after the left one the right is still
    // held, after the right one none is. The strip is then free for the plain drag below.
    for (const Qt::MouseButton released : {Qt::LeftButton, Qt::RightButton}) {
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(140, 30), strip->mapToGlobal(QPointF(140, 30)), released,
                       released == Qt::LeftButton ? Qt::RightButton : Qt::NoButton, {});
        QApplication::sendEvent(strip, &up);
    }

    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(100, 10));
    QTest::mouseMove(strip, QPoint(140, 30));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(140, 30));
    // The mouse moves by pixels and the position is in twips, 15 to a pixel: 40 by 20 pixels
    // become 600 by 300 twips.
    EXPECT_EQ(form->positionTwips(), start + QPoint(40 * 15, 20 * 15));
    // After the release, moving over the strip moves nothing.
    QTest::mouseMove(strip, QPoint(10, 10));
    EXPECT_EQ(form->positionTwips(), start + QPoint(40 * 15, 20 * 15));
    form->unload();
}

} // namespace
