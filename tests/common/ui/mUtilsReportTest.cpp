/*
 * Checks two things mUtils produces: the debug report that lists the charts of a presentation, and
 * the status page address it opens in the browser. The report tests fill an in-memory host with
 * slides, shapes and chart controls, then compare the report with text put together here, so the
 * fixed values in the chart helper and in the block helper have to agree. Chart versions come from
 * a version.dat file that the fixture writes before each test. The link tests store a page setting
 * first, then look at the recorded URL openings and log records.
 */
#include "common/ui/mUtilsReport.h"
#include "common/mReg_Handler.h"
#include "platform/host/InMemoryHost.h"
#include "platform/files/Paths.h"
#include "platform/files/SettingsStore.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"
#include "support/TestServices.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Closes the part of each slide that listed at least one chart; a slide without charts gets no
// stars.
const QString kStars = QString(35, u'*') + u"\r\n"_qs;

// The version, folder and size set here reappear as literal text in block(), so a change to one
// needs the same change in the other. The shared pointer lets a test keep hold of the control and
// make single members fail even after it sits on a slide.
std::shared_ptr<InMemoryChartControl> chart(const QString& name, const QString& chartName, const QString& data) {
    InMemoryChartControl::Values v;
    v.name = name;
    v.version = u"3.1.0"_qs;
    v.chartPath = u"/opt/vurlo/Charts"_qs;
    v.chartName = chartName;
    v.width = 360.5;
    v.height = 270;
    v.dataXml = data;
    return std::make_shared<InMemoryChartControl>(v);
}

// Spells out the full report text of one chart, with a blank line after the slide number. The data
// must be passed as the report prints it, with its line breaks already taken out. An empty version
// still leaves the "Chart Version" label in place.
QString block(int slide, const QString& name, const QString& chartName, const QString& version, const QString& data) {
    return u"Slide Number   : "_qs + QString::number(slide) + u"\r\n\r\n"_qs + u"ActiveX Name   : "_qs + name +
           u"\r\n"_qs + u"ActiveX Version: 3.1.0\r\n"_qs + u"Chart Name     : /opt/vurlo/Charts/"_qs + chartName +
           u"\r\n"_qs + u"Chart Width    : 360.5\r\n"_qs + u"Chart Height   : 270\r\n"_qs + u"Chart Version  : "_qs +
           version + u"\r\n"_qs + u"Chart Data     : "_qs + data + u"\r\n"_qs;
}

class DebugInfo : public VurloTest {
protected:
    void SetUp() override {
        VurloTest::SetUp();
        mReg_Handler::InitAppPaths();
        QFile file(Paths::join(Paths::libraryFolder(), u"version.dat"_qs));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The keys are lower case while the tests name their charts "Column2D.cht" and
        // "Pie2D.cht", so the lookup has to ignore case. Funnel.cht has no entry on purpose. The
        // text reaches the disk at the latest when the QFile is destroyed at the end of SetUp,
        // before the test body runs.
        file.write("[ChartVersion]\r\ncolumn2d.cht=3.1 beta\r\npie2d.cht=2.0\r\n");
    }
    std::shared_ptr<InMemoryHostApplication> app = InMemoryHostApplication::create();
};

// The stand-in host puts the chart it opens for editing on a slide, so the report lists it with
// what the host can know of it.
TEST_F(DebugInfo, AChartOpenedForEditingIsListedWithWhatTheHostKnows) {
    app->addOpenedChart(u"Column2D"_qs, u"<chart>\n<set value='1'/></chart>"_qs);
    const QString info = mUtils::GetPresentationDebugInfo(app);
    EXPECT_TRUE(info.startsWith(u"Slide Number   : 1\r\n\r\nActiveX Name   : VurloCharts1\r\n"_qs)) << info.toStdString();
    EXPECT_TRUE(info.contains(u"Column2D\r\n"_qs));
    EXPECT_TRUE(info.contains(u"Chart Data     : <chart><set value='1'/></chart>\r\n"_qs));
    // The labels themselves must be missing, not just the values behind them.
    for (const char16_t* unknown : {u"ActiveX Version", u"Chart Width", u"Chart Height"})
        EXPECT_FALSE(info.contains(QString::fromUtf16(unknown))) << info.toStdString();
    EXPECT_TRUE(info.endsWith(kStars));
}

// Two charts on slide 1 and one on slide 3: block, "--", block, stars, block, stars.
TEST_F(DebugInfo, ListsEveryChartControlSlideBySlide) {
    auto slide1 = app->addSlide(u"Slide1"_qs, 1);
    // A shape that is no control comes first, to show that it is passed over without ending the
    // walk.
    slide1->addShape(1);
    slide1->addChartControl(
        chart(u"VurloCharts1"_qs, u"Column2D.cht"_qs, u"<chart>\r\n<set value='1'/>\r\n</chart>"_qs));
    // The identifier is given in lower case here, and the control must still be taken for a chart.
    slide1->addChartControl(chart(u"VurloCharts2"_qs, u"Pie2D.cht"_qs, u"<chart/>"_qs), u"vurlo.vurlocharts"_qs);
    auto slide2 = app->addSlide(u"Slide2"_qs, 2);
    // This one is a control but not a chart, so slide 2 adds neither a block nor a line of stars.
    slide2->addShape(IHostShape::kControlType, u"Forms.CommandButton.1"_qs);
    slide2->addShape(7);
    // With no version on file for Funnel.cht the report keeps the label and leaves the value
    // empty, unlike a member that cannot be read, which loses its whole line.
    app->addSlide(u"Slide3"_qs, 3)->addChartControl(chart(u"VurloCharts1"_qs, u"Funnel.cht"_qs, u"<chart a='1'/>"_qs));

    const QString expected =
        block(1, u"VurloCharts1"_qs, u"Column2D.cht"_qs, u"3.1 beta"_qs, u"<chart><set value='1'/></chart>"_qs) +
        u"--\r\n"_qs + block(1, u"VurloCharts2"_qs, u"Pie2D.cht"_qs, u"2.0"_qs, u"<chart/>"_qs) + kStars +
        block(3, u"VurloCharts1"_qs, u"Funnel.cht"_qs, QString(), u"<chart a='1'/>"_qs) + kStars;
    EXPECT_EQ(mUtils::GetPresentationDebugInfo(app), expected);
}

// A null host gives an empty string, while a host that is there but yields no chart gives the
// message, whatever the reason.
TEST_F(DebugInfo, NeutralResultsWithoutCharts) {
    EXPECT_EQ(mUtils::GetPresentationDebugInfo(nullptr), QString());
    EXPECT_EQ(mUtils::GetPresentationDebugInfo(app), u"No charts found"_qs);

    // The chart is added first so that the message below can only come from closing the
    // presentation.
    app->addSlide(u"Slide1"_qs, 1)->addChartControl(chart(u"C"_qs, u"Pie2D.cht"_qs, QString()));
    app->closePresentation();
    EXPECT_EQ(mUtils::GetPresentationDebugInfo(app), u"No charts found"_qs);

    auto failing = InMemoryHostApplication::create();
    failing->addSlide(u"Slide1"_qs, 1)->addChartControl(chart(u"C"_qs, u"Pie2D.cht"_qs, QString()));
    failing->failMember(u"ActiveWindow"_qs);
    EXPECT_EQ(mUtils::GetPresentationDebugInfo(failing), u"No charts found"_qs);
    // ActiveWindow works again before Slides is taken away, so each failure is tested by itself.
    failing->restoreMember(u"ActiveWindow"_qs);
    failing->removeMember(u"Slides"_qs);
    EXPECT_EQ(mUtils::GetPresentationDebugInfo(failing), u"No charts found"_qs);
}

// A member that cannot be read leaves its line out, label and all; the block goes on.
TEST_F(DebugInfo, UnreadableMembersLeaveTheirLinesOut) {
    auto control = chart(u"VurloCharts1"_qs, u"Column2D.cht"_qs, u"<chart/>"_qs);
    control->removeMember(u"version"_qs);
    control->failMember(u"Height"_qs);
    auto slide = app->addSlide(u"Slide1"_qs, 4);
    slide->addChartControl(control);

    // Starts from the complete block and cuts out the lines that should be missing, which also
    // proves that the remaining lines keep their order and wording.
    QString expected = block(4, u"VurloCharts1"_qs, u"Column2D.cht"_qs, u"3.1 beta"_qs, u"<chart/>"_qs) + kStars;
    expected.remove(u"ActiveX Version: 3.1.0\r\n"_qs);
    expected.remove(u"Chart Height   : 270\r\n"_qs);
    EXPECT_EQ(mUtils::GetPresentationDebugInfo(app), expected);

    // Without GetChartName neither the chart's name nor its version can be had.
    control->restoreMember(u"version"_qs);
    control->restoreMember(u"Height"_qs);
    // The control is already on the slide, and the next report still sees this change, because the
    // slide and the test share one object.
    control->removeMember(u"GetChartName"_qs);
    slide->removeMember(u"SlideNumber"_qs);
    expected = block(4, u"VurloCharts1"_qs, u"Column2D.cht"_qs, u"3.1 beta"_qs, u"<chart/>"_qs) + kStars;
    // The blank line after the slide number goes with it, so the block then opens with the ActiveX
    // name.
    expected.remove(u"Slide Number   : 4\r\n\r\n"_qs);
    // The folder can still be read, yet the whole line goes: a path without its chart name is not
    // printed.
    expected.remove(u"Chart Name     : /opt/vurlo/Charts/Column2D.cht\r\n"_qs);
    expected.remove(u"Chart Version  : 3.1 beta\r\n"_qs);
    EXPECT_EQ(mUtils::GetPresentationDebugInfo(app), expected);
}

// A shape that fails ends the walk over its slide's shapes; the next slide is still listed.
TEST_F(DebugInfo, FailingShapeEndsItsSlideOnly) {
    auto slide1 = app->addSlide(u"Slide1"_qs, 1);
    // The failing shape stands before the chart "Hidden", so that chart is never reached, and
    // slide 1 leaves no stars either.
    slide1->addShape(1)->failMember(u"Type"_qs);
    slide1->addChartControl(chart(u"Hidden"_qs, u"Pie2D.cht"_qs, QString()));
    app->addSlide(u"Slide2"_qs, 2)->addChartControl(chart(u"Shown"_qs, u"Pie2D.cht"_qs, u"<chart/>"_qs));

    EXPECT_EQ(mUtils::GetPresentationDebugInfo(app),
              block(2, u"Shown"_qs, u"Pie2D.cht"_qs, u"2.0"_qs, u"<chart/>"_qs) + kStars);
}

class StatusLink : public VurloTest {};

TEST_F(StatusLink, OpensTheStatusPageWithTheEncodedText) {
    // The setting holds a bare host name; the scheme, the "/home/" path and the status query are
    // added by the code under test.
    SettingsStore::save(u"vurlo"_qs, u"web"_qs, u"statusPage"_qs, u"social.example"_qs);
    mUtils::PostStatusLink();
    // Stops the test here if nothing was opened, since the next check reads the first element.
    ASSERT_EQ(TestServices::urlOpener().opened().size(), 1);
    // Fully encoded, the blanks of the text appear as "+" and its at sign as "%40".
    EXPECT_EQ(TestServices::urlOpener().opened()[0].toString(QUrl::FullyEncoded),
              u"https://social.example/home/"
              u"?status=Currently+building+animated+charts+in+PowerPoint+using+%40vurlo"_qs);
}

TEST_F(StatusLink, UnsetOrMalformedPageOpensNothingAndLogs) {
    // The three refused values are an unset page, a host followed by a path and query, and a host
    // with a user part before it.
    for (const QString& page : {QString(), u"social.example/x?y=1"_qs, u"user@social.example"_qs}) {
        SettingsStore::save(u"vurlo"_qs, u"web"_qs, u"statusPage"_qs, page);
        // A new recorder for each page, so that the count of one below belongs to this pass alone.
        LogRecorder log;
        mUtils::PostStatusLink();
        EXPECT_TRUE(TestServices::urlOpener().opened().isEmpty()) << page.toStdString();
        ASSERT_EQ(log.records().size(), 1);
        EXPECT_EQ(log.records()[0].procedure, u"PostStatusLink"_qs);
        EXPECT_EQ(log.records()[0].module, u"mUtils"_qs);
    }
}

} // namespace
