// Whole runs through ChartBuilder, as a host calls it: new and edited charts, Finish, Cancel, other
// ends of a run, the window token read first, a chart that cannot be opened.

#include "wizard/ui/WizardTestSupport.h"

#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/chartctl/IChartPreview.h"
#include "platform/com/LibraryBus.h"
#include "platform/com/WindowTokens.h"
#include "platform/files/Paths.h"
#include "platform/files/SettingsStore.h"
#include "platform/vb/EventPump.h"
#include "platform/xml/XmlDoc.h"
#include "datamodel/DataModelShared.h"
#include "grid/GridModel.h"
#include "wizard/ui/ChartBuilder.h"
#include "grid/ui/IWizardGrid.h"
#include "wizard/ui/WizardModule.h"
#include "support/EnvironmentScope.h"
#include "support/LogRecorder.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/TextBox.h"
#include "support/TestTimes.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QDBusConnection>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QDBusConnectionInterface>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <thread>
#include <utility>

namespace {

class ChartBuilderRun : public WizardTest {};

/// The names of this process's threads.
QStringList threadNames() {
    QStringList names;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly))
            names.append(QString::fromUtf8(comm.readAll()).trimmed());
    }
    return names;
}

/// Whether the ping thread is gone: at once for Qt, a moment later for the system, which sees a
/// finished thread until it has exited.
bool pingThreadGone() {
    return QTest::qWaitFor([] { return !threadNames().contains(u"vurloWindowPing"_qs); }, TestTimes::eventMs());
}

QStringList rootNames(const XmlDoc& doc) {
    QStringList names;
    for (const XmlAttribute& a : doc.root().attributes())
        names.append(a.name);
    return names;
}

TEST_F(ChartBuilderRun, NewChartFinishedHandsBackTypeElevenWithLowerCaseRootAndPresentationAnimation) {
    for (const bool presentation : {true, false}) {
        ChartBuilder builder;
        bool opened = false;
        whenShown([presentation](frmChartBuilder& form) {
            form.chkAnimatePresentation->setChecked(presentation);
            form.btnFin->click();
        });
        builder.ShowWizard(opened);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(builder.bWizardFinished);
        EXPECT_EQ(builder.QuorvexType, 11);
        EXPECT_EQ(builder.sChartFullName, Paths::dataFolder() + QStringLiteral("/vurlo/Charts/mscolumn2d.cht"));
        QFile kept(builder.sChartFullName);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(kept.readAll()), builder.QuorvexXML);
        EXPECT_TRUE(builder.oChartImage.isNull());
        const auto doc = XmlDoc::parse(builder.QuorvexXML);
        ASSERT_TRUE(doc) << builder.QuorvexXML.toStdString();
        for (const QString& name : rootNames(*doc))
            EXPECT_EQ(name, name.toLower());
        EXPECT_EQ(doc->root().attribute(u"animation"), presentation ? u"1"_qs : u"0"_qs);
        EXPECT_EQ(doc->root().attribute(u"caption"), u"Product-wise sales"_qs);
        EXPECT_EQ(doc->root().attribute(u"stack100percent"), u"0"_qs);
        // categories, two datasets, four root-level sets, and the private record
        EXPECT_EQ(doc->root().childElements().size(), 8);
        EXPECT_FALSE(doc->root().childElementByBaseName(u"PP_Internal").isNull());
    }
}

TEST_F(ChartBuilderRun, EditedChartComesBackWithTheChangeAndEverythingElseKept) {
    ChartBuilder builder;
    bool opened = false;
    const QString given = QStringLiteral("<chart Caption='Old' bgColor='FF0000' numberSuffix='%'>"
                                         "<set label='A' value='1'/><set label='B' value='2'/>"
                                         "<trendlines><line startValue='1'/></trendlines></chart>");
    whenShown([](frmChartBuilder& form) {
        TextBox caption;
        caption.setText(QStringLiteral("New & improved"));
        form.AddToChartElement(QStringLiteral("Caption"), &caption);
        form.btnFin->click();
    });
    builder.ShowWizard(opened, true, 2, given);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(builder.bWizardFinished);
    EXPECT_EQ(builder.QuorvexType, 2);
    const auto doc = XmlDoc::parse(builder.QuorvexXML);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->root().attribute(u"caption"), u"New & improved"_qs);
    EXPECT_FALSE(doc->root().hasAttribute(u"Caption"));
    EXPECT_EQ(doc->root().attribute(u"bgcolor"), u"FF0000"_qs);
    EXPECT_EQ(doc->root().attribute(u"numbersuffix"), u"%"_qs);
    EXPECT_EQ(doc->root().descendantElements(u"set").size(), 2);
    EXPECT_EQ(doc->root().descendantElements(u"line").size(), 1);
}

TEST_F(ChartBuilderRun, EditedChartFinishedWithoutAChangeComesBackAsHandedIn) {
    // Only the animation attribute is stamped; nothing re-applies the theme or renames the root's
    // attributes, so the host's own point colours and spellings survive.
    ChartBuilder builder;
    bool opened = false;
    const QString given = QStringLiteral("<chart Caption='Old' paletteColors='FF0000,00FF00'>"
                                         "<set label='A' value='1' color='0000FF'/><set label='B' value='2'/></chart>");
    whenShown([](frmChartBuilder& form) { form.btnFin->click(); });
    builder.ShowWizard(opened, true, 2, given);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(builder.bWizardFinished);
    EXPECT_EQ(builder.QuorvexXML,
              QStringLiteral("<chart Caption=\"Old\" paletteColors=\"FF0000,00FF00\" animation=\"1\">"
                             "<set label=\"A\" value=\"1\" color=\"0000FF\"/><set label=\"B\" value=\"2\"/></chart>"));
}

TEST_F(ChartBuilderRun, TextBeingTypedIsTakenByAMouseClickOnFinish) {
    // Finish takes no focus, so the box being typed in is never left; Finish commits it itself.
    struct Case {
        int screen;
        QPointer<TextBox> frmChartBuilder::*box;
        const char16_t* attribute;
        QString typed;
    };
    // The shipped defaults, so that the boxes are enabled for the sample's chart type.
    Paths::setLibraryFolder(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../data"));
    const Case cases[] = {{4, &frmChartBuilder::tbCaption, u"caption", u"7 & Co"_qs},
                          {4, &frmChartBuilder::tbYAxisNames, u"yaxisname", u"Revenue (EUR)"_qs},
                          {5, &frmChartBuilder::Opt6_tb_decimals, u"decimals", u"3"_qs},
                          {7, &frmChartBuilder::LegendCaption_TB, u"legendcaption", u"Years"_qs}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.attribute).toStdString());
        ChartBuilder builder;
        bool opened = false;
        whenShown([&c](frmChartBuilder& form) {
            form.btnWizard_Click(int16_t(c.screen));
            QApplication::setActiveWindow(form.window());
            TextBox* box = form.*c.box;
            ASSERT_TRUE(box);
            ASSERT_TRUE(box->isVisible()) << box->isVisibleTo(form.window());
            ASSERT_TRUE(box->isEnabled());
            QTest::mouseClick(box, Qt::LeftButton);
            box->selectAll();
            QTest::keyClicks(box, c.typed);
            ASSERT_TRUE(box->hasFocus());
            QTest::mouseClick(form.btnFin, Qt::LeftButton);
        });
        builder.ShowWizard(opened);
        ASSERT_TRUE(builder.bWizardFinished);
        const auto doc = XmlDoc::parse(builder.QuorvexXML);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->root().attribute(QString::fromUtf16(c.attribute)).value_or(QString()).toStdString(),
                  c.typed.toStdString());
    }
}

TEST_F(ChartBuilderRun, ANumberTheBoxBeingTypedInRefusesKeepsFinishFromEndingTheRun) {
    Paths::setLibraryFolder(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../data"));
    ChartBuilder builder;
    bool opened = false;
    bool stayed = false;
    whenShown([&stayed](frmChartBuilder& form) {
        form.btnWizard_Click(5);
        QApplication::setActiveWindow(form.window());
        TextBox* box = form.Opt6_tb_decimals;
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, u"0,5"_qs);
        QTest::mouseClick(form.btnFin, Qt::LeftButton);
        // The box is marked, keeps the focus and says what it takes; the run goes on.
        stayed = form.window()->isVisible() && box->isRefused() && box->hasFocus() &&
                 box->refusal().contains(u"a whole number from 0 to 10"_qs);
        box->selectAll();
        QTest::keyClicks(box, u"1"_qs);
        QTest::mouseClick(form.btnFin, Qt::LeftButton);
    });
    builder.ShowWizard(opened);
    EXPECT_TRUE(stayed);
    ASSERT_TRUE(builder.bWizardFinished);
    EXPECT_EQ(XmlDoc::parse(builder.QuorvexXML)->root().attribute(u"decimals").value_or(QString()).toStdString(), "1");
}

// Characters no chart can hold, pasted into the caption, are left out where the user sees it: the
// box says how many, and the chart handed back holds the rest of the text.
TEST_F(ChartBuilderRun, ACaptionPastedWithCharactersNoChartHoldsKeepsTheRestAndSaysSo) {
    Paths::setLibraryFolder(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../data"));
    const QString pasted = u"Q1\u0001 sales\u000B\tnorth\uFFFF"_qs + QChar(0xDC00) + u" \U0001F600"_qs;
    const QString kept = u"Q1 sales\tnorth \U0001F600"_qs;
    ChartBuilder builder;
    bool opened = false;
    QString shown;
    QString told;
    whenShown([&](frmChartBuilder& form) {
        form.btnWizard_Click(4);
        QApplication::setActiveWindow(form.window());
        TextBox* box = form.tbCaption;
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        shown = box->text();
        told = QToolTip::text();
        QTest::mouseClick(form.btnFin, Qt::LeftButton);
    });
    builder.ShowWizard(opened);
    ASSERT_TRUE(builder.bWizardFinished);
    EXPECT_EQ(shown, kept);
    EXPECT_EQ(told, TextBox::droppedCharacters(4));
    const auto doc = XmlDoc::parse(builder.QuorvexXML);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->root().attribute(u"caption").value_or(QString()), kept);
}

TEST_F(ChartBuilderRun, AChartThatCannotBeReadIsReplacedByANewOneAndTheWindowSaysSo) {
    const std::pair<QString, QString> cases[] = {{QString(), u"it is empty"_qs},
                                                  {u"<chart caption='x'><set value="_qs, u"not well-formed XML"_qs},
                                                  {u"<!DOCTYPE chart>\n<chart caption='x'/>"_qs,
                                                   u"a document type declaration (<!DOCTYPE ...>), which the wizard "
                                                   u"does not accept"_qs},
                                                  {u"<graph caption='x'/>"_qs, u"no \"chart\" element"_qs}};
    for (const auto& [given, reason] : cases) {
        SCOPED_TRACE(given.toStdString());
        ChartBuilder builder;
        bool opened = false;
        QString notice;
        whenShown([&notice](frmChartBuilder& form) {
            notice = form.lblChartNotice->isVisible() ? form.lblChartNotice->caption() : QString();
            TextBox caption;
            caption.setText(u"Mine"_qs);
            form.AddToChartElement(u"caption"_qs, &caption);
            form.btnFin->click();
        });
        builder.ShowWizard(opened, true, 2, given);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(notice.contains(reason)) << notice.toStdString();
        EXPECT_TRUE(notice.contains(u"Cancel leaves that one as it was"_qs)) << notice.toStdString();
        ASSERT_TRUE(builder.bWizardFinished);
        EXPECT_EQ(builder.QuorvexType, 2);
        // What comes back is a chart that reads, holding the change made to it.
        const auto doc = XmlDoc::parse(builder.QuorvexXML);
        ASSERT_TRUE(doc) << builder.QuorvexXML.toStdString();
        EXPECT_EQ(doc->root().name(), u"chart"_qs);
        EXPECT_EQ(doc->root().attribute(u"caption").value_or(QString()).toStdString(), "Mine");
        EXPECT_FALSE(doc->root().descendantElements(u"set").isEmpty());
    }
    // A chart that reads shows no notice.
    ChartBuilder builder;
    bool opened = false;
    bool shown = true;
    whenShown([&shown](frmChartBuilder& form) {
        shown = form.lblChartNotice->isVisible();
        form.btnFin->click();
    });
    builder.ShowWizard(opened, true, 2, u"<chart caption='x'/>"_qs);
    EXPECT_FALSE(shown);
}

TEST_F(ChartBuilderRun, ConfirmedCancelReportsCancelledAndKeepsEarlierResults) {
    ChartBuilder builder;
    bool opened = false;
    whenShown([](frmChartBuilder& form) { form.btnFin->click(); });
    builder.ShowWizard(opened);
    ASSERT_TRUE(builder.bWizardFinished);
    const QString earlierXml = builder.QuorvexXML;

    // "No" keeps the run going; the cross and Alt+F4 ask the same question; "Yes" ends it.
    answer({Answer::No, Answer::No, Answer::No, Answer::Yes});
    whenShown([](frmChartBuilder& form) {
        form.btnCancel->click();
        QTest::mouseClick(form.btnCross, Qt::LeftButton);
        form.window()->close();
        EXPECT_TRUE(form.window()->isVisible());
        form.btnCancel->click();
    });
    builder.ShowWizard(opened, true, 2, QStringLiteral("<chart caption='other'/>"));
    EXPECT_TRUE(opened);
    EXPECT_FALSE(builder.bWizardFinished);
    EXPECT_EQ(builder.QuorvexType, 11);
    EXPECT_EQ(builder.QuorvexXML, earlierXml);
    ASSERT_EQ(messages().size(), 4);
    for (const MessageService::Request& request : messages()) {
        EXPECT_EQ(request.text, u"Are you sure you want to cancel?"_qs);
        EXPECT_EQ(request.title, u"vurlo"_qs);
        EXPECT_EQ(request.buttons, MessageService::Buttons::YesNo);
        EXPECT_EQ(request.icon, MessageService::Icon::Question);
    }
}

TEST_F(ChartBuilderRun, RunEndedAnyOtherWayIsReportedCancelled) {
    ChartBuilder builder;
    builder.QuorvexXML = QStringLiteral("client's own");
    bool opened = false;
    whenShown([](frmChartBuilder& form) { form.CloseWizard(); });
    builder.ShowWizard(opened);
    EXPECT_FALSE(builder.bWizardFinished);
    EXPECT_EQ(builder.QuorvexXML, u"client's own"_qs);
}

TEST_F(ChartBuilderRun, WindowTokenReadFirstLoadsTheWindowOnceAndTheRunUsesIt) {
    ChartBuilder builder;
    const int32_t token = builder.ChartWizard_HWND();
    EXPECT_NE(token, 0);
    EXPECT_EQ(builder.ChartWizard_HWND(), token);
    EXPECT_EQ(builder.ChartWizard_ThreadID(), builder.ThreadID());
    frmChartBuilder* made = WizardModule::WizardForm();
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->isLoaded());
    EXPECT_FALSE(made->window()->isVisible());
    EXPECT_TRUE(WindowTokens::isLive(token));
    bool opened = false;
    frmChartBuilder* used = nullptr;
    whenShown([&used](frmChartBuilder& form) {
        used = &form;
        form.btnFin->click();
    });
    builder.ShowWizard(opened);
    EXPECT_EQ(used, made);
    EXPECT_TRUE(builder.bWizardFinished);
    // The token answers while its window exists and is dropped with it at the end of the run.
    EXPECT_FALSE(WindowTokens::isLive(token));
    EXPECT_TRUE(WizardModule::WizardForm().isNull());
}

// Finish hands the result back before the window, its grid and its preview are taken apart; they are
// freed at the next turn of the event loop, or at once by whatever comes first into the wizard.
TEST_F(ChartBuilderRun, FinishHandsBackBeforeTheWindowIsTakenApartAndFreesItAfter) {
    const std::pair<const char*, std::function<void(ChartBuilder&)>> afterwards[] = {
        {"the event loop turns", [](ChartBuilder&) { QCoreApplication::processEvents(); }},
        {"the host releases the wizard", [](ChartBuilder& builder) { builder.ReleaseMemory(); }},
        {"the host reads the token of a new window", [](ChartBuilder& builder) { builder.ChartWizard_HWND(); }},
    };
    for (const auto& [what, then] : afterwards) {
        SCOPED_TRACE(what);
        ChartBuilder builder;
        QPointer<QWidget> preview;
        QPointer<QWidget> window;
        int32_t token = 0;
        bool opened = false;
        whenShown([&](frmChartBuilder& form) {
            preview = form.previewWidget();
            window = form.window();
            token = form.windowToken();
            form.btnFin->click();
        });
        builder.ShowWizard(opened);
        ASSERT_TRUE(builder.bWizardFinished);
        EXPECT_FALSE(builder.QuorvexXML.isEmpty());
        // For the host the window is gone: no token, no running window, nothing on screen.
        EXPECT_FALSE(WindowTokens::isLive(token));
        EXPECT_TRUE(WizardModule::WizardForm().isNull());
        ASSERT_FALSE(window.isNull());
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(preview.isNull());
        then(builder);
        EXPECT_TRUE(preview.isNull());
        EXPECT_TRUE(window.isNull());
    }
}

TEST_F(ChartBuilderRun, ChartTypesTheWizardCannotOfferEndTheRunAsCancelled) {
    for (const int16_t type : {26, 27, 29, 30, 37}) {
        ChartBuilder builder;
        TestServices::messages().clear();
        answer({Answer::OK});
        bool opened = true;
        builder.ShowWizard(opened, true, type, QStringLiteral("<chart/>"));
        EXPECT_FALSE(opened) << type;
        EXPECT_FALSE(builder.bWizardFinished) << type;
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages()[0].text, u"The chart could not be opened."_qs);
    }
}

TEST_F(ChartBuilderRun, CallsOffTheApplicationsThreadAreRefusedWithOneLogRecordEach) {
    ChartBuilder builder;
    LogRecorder log;
    bool opened = true;
    int32_t token = -1;
    int32_t formThread = -1;
    bool watched = true;
    // No window may be made off the GUI thread; each call says so once and returns.
    std::thread worker([&] {
        builder.ShowWizard(opened);
        token = builder.ChartWizard_HWND();
        formThread = builder.ChartWizard_ThreadID();
        watched = builder.startHangWatch();
    });
    worker.join();
    EXPECT_FALSE(opened);
    EXPECT_FALSE(builder.bWizardFinished);
    EXPECT_EQ(token, 0);
    EXPECT_EQ(formThread, 0);
    EXPECT_FALSE(watched);
    EXPECT_TRUE(WizardModule::WizardForm().isNull());
    QStringList procedures;
    for (const vb::LogRecord& record : log.records()) {
        procedures.append(record.procedure);
        EXPECT_EQ(record.module, u"ChartBuilder"_qs);
    }
    EXPECT_EQ(procedures, (QStringList{u"ShowWizard"_qs, u"ChartWizard_HWND"_qs, u"ChartWizard_ThreadID"_qs,
                                       u"startHangWatch"_qs}));
}

// A worker thread may hold the host's ChartBuilder: a release from there is refused, and its
// destruction there leaves the release to the application's thread.
TEST_F(ChartBuilderRun, AReleaseOffTheApplicationsThreadIsRefusedAndTheDestructorHandsItOver) {
    auto builder = std::make_unique<ChartBuilder>();
    ASSERT_NE(builder->ChartWizard_HWND(), 0);
    const QPointer<QWidget> window = WizardModule::WizardForm()->window();
    ASSERT_FALSE(window.isNull());
    LogRecorder log;
    std::thread([&] { builder->ReleaseMemory(); }).join();
    ASSERT_EQ(log.records().size(), 1);
    EXPECT_EQ(log.records()[0].procedure, u"ReleaseMemory"_qs);
    EXPECT_EQ(log.records()[0].description, u"The wizard runs only on the application's thread"_qs);
    EXPECT_FALSE(window.isNull());
    EXPECT_FALSE(WizardModule::WizardForm().isNull());

    std::thread([&] { builder.reset(); }).join();
    EXPECT_FALSE(window.isNull()); // nothing was touched from the worker
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, TestTimes::eventMs()));
    EXPECT_TRUE(WizardModule::WizardForm().isNull());
    EXPECT_EQ(log.records().size(), 1);
}

// The run's window is modal and lets the host's events run: a host that calls back in from one of
// them neither takes the window apart under the run nor opens a second run on it.
TEST_F(ChartBuilderRun, AHostsCallsFromInsideARunAreRefusedAndTheRunGoesOn) {
    ChartBuilder builder;
    ChartBuilder other;
    LogRecorder log;
    bool opened = false;
    bool nestedOpened = true;
    QPointer<QWidget> window;
    whenShown([&](frmChartBuilder& form) {
        window = form.window();
        builder.ReleaseMemory();
        other.ReleaseMemory();
        other.ShowWizard(nestedOpened);
        builder.ShowWizard(nestedOpened, true, 11, u"<chart caption='nested'/>"_qs);
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(WizardModule::WizardForm().data(), &form);
        form.btnFin->click();
    });
    builder.ShowWizard(opened);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(nestedOpened);
    EXPECT_TRUE(builder.bWizardFinished);
    EXPECT_FALSE(other.bWizardFinished);
    EXPECT_FALSE(builder.QuorvexXML.contains(u"nested"_qs));
    const auto refusals = [&log] {
        QStringList procedures;
        for (const vb::LogRecord& record : log.records()) {
            if (record.module == u"ChartBuilder"_qs)
                procedures.append(record.procedure);
        }
        return procedures;
    };
    const QStringList expected{u"ReleaseMemory"_qs, u"ReleaseMemory"_qs, u"ShowWizard"_qs, u"ShowWizard"_qs};
    EXPECT_EQ(refusals(), expected);
    // After the run the same calls work again.
    builder.ReleaseMemory();
    EXPECT_EQ(refusals(), expected);
}

/// A multi-series chart large enough that opening, reading and writing it take more than a slice.
QString largeChart(const QString& caption, const QString& label) {
    QString xml = u"<chart caption='%1'><categories>"_qs.arg(caption);
    for (int i = 0; i < 2000; ++i)
        xml += u"<category label='%1 %2'/>"_qs.arg(label).arg(i);
    xml += u"</categories>"_qs;
    for (int s = 0; s < 10; ++s) {
        xml += u"<dataset seriesName='S%1'>"_qs.arg(s);
        for (int i = 0; i < 2000; ++i)
            xml += u"<set value='%1'/>"_qs.arg(i + s);
        xml += u"</dataset>"_qs;
    }
    return xml + u"</chart>"_qs;
}

/// Every pump from now on, and whether the run was busy with the user's input held at each.
struct PumpLog {
    explicit PumpLog(std::function<void()> atPump = {}) : m_atPump(std::move(atPump)) {
        vb::EventPump::setSliceMs(0);
        vb::EventPump::setHandler([this] {
            ++pumps;
            guarded = guarded && vb::EventPump::busy() && vb::EventPump::inputHeld();
            if (m_atPump)
                m_atPump();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }
    ~PumpLog() { vb::EventPump::reset(); }
    PumpLog(const PumpLog&) = delete;
    PumpLog& operator=(const PumpLog&) = delete;
    long long pumps = 0;
    bool guarded = true;

private:
    std::function<void()> m_atPump;
};

// The host's string is read at the call: the host's own events, which run while a large chart
// opens, may assign it, and the wizard still opens, shows and hands back the chart handed in.
TEST_F(ChartBuilderRun, TheHostsChartTextIsTakenAtTheCall) {
    ChartBuilder builder;
    QString hostXml = largeChart(u"Handed in"_qs, u"Day"_qs);
    const QString replacement = largeChart(u"Assigned later"_qs, u"Night"_qs);
    QString firstLabel;
    whenShown([&](frmChartBuilder& form) {
        firstLabel = form.QVGridControl1()->model().Data(1, 1);
        form.btnFin->click();
    });
    bool opened = false;
    {
        const PumpLog log([&] { hostXml = replacement; });
        builder.ShowWizard(opened, true, 11, hostXml);
        EXPECT_GT(log.pumps, 0);
    }
    EXPECT_TRUE(opened);
    EXPECT_EQ(firstLabel, u"Day 0"_qs);
    const auto doc = XmlDoc::parse(builder.QuorvexXML);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->root().attribute(u"caption"), u"Handed in"_qs);
}

// A change of chart group on a large chart (the grid's data built and loaded again) lets the events
// run only while the run is busy and the user's input held: no click starts a command inside it.
TEST_F(ChartBuilderRun, AGroupChangeOnALargeChartPumpsOnlyWithTheRunBusy) {
    ChartBuilder builder;
    long long pumps = 0;
    bool guarded = false;
    whenShown([&](frmChartBuilder& form) {
        {
            const PumpLog log;
            form.cbChartType->setCurrentIndex(0);
            pumps = log.pumps;
            guarded = log.guarded;
        }
        EXPECT_NE(form.VurloCharts1()->chartType(), 11);
        EXPECT_FALSE(vb::EventPump::busy());
        form.btnFin->click();
    });
    bool opened = false;
    builder.ShowWizard(opened, true, 11, largeChart(u"Big"_qs, u"Day"_qs));
    EXPECT_GT(pumps, 0);
    EXPECT_TRUE(guarded);
    EXPECT_TRUE(builder.bWizardFinished);
}

// Finish pressed while a command the user may stop is under way (a paste) stops it and runs once it
// has ended, never inside it; while any other command is under way it is refused.
TEST_F(ChartBuilderRun, FinishDuringABusyCommandStopsAPasteAndRunsAfterItOrIsRefused) {
    ChartBuilder builder;
    bool finishedInside = true;
    bool refusedInside = false;
    whenShown([&](frmChartBuilder& form) {
        IGridModel& grid = form.QVGridControl1()->model();
        {
            const vb::EventPump::Busy rebuild;
            form.btnFin_Click();
            refusedInside = form.window() && form.window()->isVisible();
        }
        {
            const vb::EventPump::Busy paste(vb::EventPump::Busy::Stop::ByUser);
            grid.setBGridIsBusy(true);
            form.btnFin_Click();
            EXPECT_FALSE(grid.bGridIsBusy());
            finishedInside = !form.window() || !form.window()->isVisible();
        }
    });
    bool opened = false;
    builder.ShowWizard(opened);
    EXPECT_TRUE(refusedInside);
    EXPECT_FALSE(finishedInside);
    EXPECT_TRUE(builder.bWizardFinished);
}

TEST_F(ChartBuilderRun, UnloadSavesPositionAndMode) {
    ChartBuilder builder;
    bool opened = false;
    QPoint placed;
    whenShown([&placed](frmChartBuilder& form) {
        placed = form.positionTwips();
        form.btnFin->click();
    });
    builder.ShowWizard(opened);
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"position"_qs, u"top"_qs), QString::number(placed.y()));
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"position"_qs, u"left"_qs), QString::number(placed.x()));
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"position"_qs, u"mode"_qs), u"large"_qs);
}

/// A grid model with one filled data cell whose build gives a fixed data body.
class RebuildingModel final : public GridModel {
public:
    RebuildingModel() {
        setCols(2);
        setData(1, 2, u"42"_qs);
    }
    std::optional<QString> buildXml() override {
        ++builds;
        QString xml = QStringLiteral("<chart");
        if (m_attributes)
            for (const auto& [k, v] : *m_attributes)
                xml += QStringLiteral(" %1='%2'").arg(k, v);
        return xml + QStringLiteral("><set label='Grid' value='42'/></chart>");
    }
    QString setParsedXml(QString& xml, const XmlDoc*, Reload) override {
        last = xml;
        return u"True"_qs;
    }
    void ResetGrid() override {}
    vb::AttributeDictionaryPtr dChartTagAttributes() const override { return m_attributes; }
    void setDChartTagAttributes(vb::AttributeDictionaryPtr a) override {
        // The build copies the chart element's attributes into a dictionary of its own.
        m_attributes = a ? a : vb::makeAttributeDictionary();
        if (!a && boundChart()) {
            if (const vb::AttributeDictionaryPtr element = boundChart()->gridChartElement())
                *m_attributes = *element;
        }
    }
    int builds = 0;
    QString last;

private:
    vb::AttributeDictionaryPtr m_attributes;
};

/// The data screen's grid over that model, which asks for a rebuild.
class RebuildingGrid final : public QWidget, public IWizardGrid {
public:
    using QWidget::QWidget;
    QWidget* widget() override { return this; }
    IGridModel& model() override { return rebuilding; }
    void PasteFromOthersSource() override {}
    RebuildingModel rebuilding;
};

TEST_F(ChartBuilderRun, FinishWithPendingGridChangeStoresTheRebuiltChart) {
    RebuildingGrid* grid = nullptr;
    WizardModule::setGridFactory([&grid](QWidget* parent) {
        grid = new RebuildingGrid(parent);
        return grid;
    });
    ChartBuilder builder;
    bool opened = false;
    int builds = -1;
    whenShown([&grid, &builds](frmChartBuilder& form) {
        grid->rebuilding.setBNeedToUpdateChart(true);
        form.btnFin->click();
        builds = grid->rebuilding.builds;
    });
    builder.ShowWizard(opened, true, 2,
                       QStringLiteral("<chart caption='c'><set label='Old' value='1'/>"
                                      "<PP_Internal><chart themename='Default' mine='kept'/></PP_Internal></chart>"));
    ASSERT_TRUE(builder.bWizardFinished);
    // The grid went with the window at the end of the run; what it counted was read while it lived.
    EXPECT_EQ(builds, 1);
    const auto doc = XmlDoc::parse(builder.QuorvexXML);
    ASSERT_TRUE(doc);
    const auto sets = doc->root().descendantElements(u"set");
    ASSERT_EQ(sets.size(), 1);
    EXPECT_EQ(sets[0].attribute(u"label"), u"Grid"_qs);
    EXPECT_EQ(doc->root().attribute(u"caption"), u"c"_qs);
    const XmlNode record = doc->root().childElementByBaseName(u"PP_Internal");
    EXPECT_EQ(record.childElement(u"chart").attribute(u"mine"), u"kept"_qs);
    EXPECT_EQ(doc->root().childElements().size(), 2);
}

} // namespace

TEST_F(ChartBuilderRun, HangWatchIsAskedOverTheLibraryConnectionAndAnswered) {
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    ChartBuilder builder;
    ASSERT_TRUE(builder.startHangWatch());
    EXPECT_TRUE(QDBusConnection::sessionBus().interface()->isServiceRegistered(u"crashCheck.vurloCrashCheck"_qs));
    // The first probe comes after 3 s; the hidden window answers it on this thread while we wait.
    // Were it not answered, the watchdog would end this very process.
    QTest::qWait(3800);
    EXPECT_TRUE(QTest::qWaitFor([] { return threadNames().contains(u"vurloWindowPing"_qs); }, TestTimes::eventMs()));
    // Once no watch needs it, the thread that answers for the watch ends; the connection goes at
    // the release.
    builder.stopHangWatch();
    EXPECT_FALSE(WindowTokens::isAnswering());
    EXPECT_TRUE(pingThreadGone());
    builder.ReleaseMemory();
    EXPECT_FALSE(LibraryBus::isOpen());
}

TEST_F(ChartBuilderRun, NothingOfTheLibraryRunsAfterItsObjectOrWithoutAWatch) {
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    // A plain run opens no connection of the library and starts no thread of it.
    LibraryBus::close();
    {
        ChartBuilder builder;
        bool opened = false;
        whenShown([](frmChartBuilder& form) { form.btnFin->click(); });
        builder.ShowWizard(opened);
        ASSERT_TRUE(builder.bWizardFinished);
        EXPECT_FALSE(LibraryBus::isOpen());
        EXPECT_FALSE(WindowTokens::isAnswering());
        EXPECT_FALSE(threadNames().contains(u"vurloWindowPing"_qs));
    }
    // A watch left on when the object goes ends with it.
    {
        ChartBuilder builder;
        ASSERT_TRUE(builder.startHangWatch());
        EXPECT_TRUE(QTest::qWaitFor([] { return threadNames().contains(u"vurloWindowPing"_qs); }, TestTimes::eventMs()));
    }
    EXPECT_FALSE(WindowTokens::isAnswering());
    EXPECT_TRUE(pingThreadGone());
    EXPECT_FALSE(LibraryBus::isOpen());
}

TEST_F(ChartBuilderRun, AUserWithoutADataFolderFinishesWithoutAChartFileAndOneRecordSaysWhy) {
    const EnvironmentScope environment;
    EnvironmentScope::set("HOME", nullptr);
    EnvironmentScope::set("XDG_DATA_HOME", "relative-data");
    Paths::setDataFolder(QString());
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(testFolder()));
    LogRecorder log;
    ChartBuilder builder;
    bool opened = false;
    whenShown([](frmChartBuilder& form) { form.btnFin->click(); });
    builder.ShowWizard(opened);
    QDir::setCurrent(current);
    EXPECT_TRUE(builder.bWizardFinished);
    EXPECT_FALSE(builder.QuorvexXML.isEmpty());
    EXPECT_EQ(builder.sChartFullName, QString());
    QStringList why;
    for (const vb::LogRecord& record : log.records()) {
        if (record.procedure == u"keepChartFile")
            why.append(record.description);
    }
    ASSERT_EQ(why.size(), 1) << why.join(u" | "_qs).toStdString();
    EXPECT_TRUE(why[0].contains(u"no data folder"_qs)) << why[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(testFolder() + QStringLiteral("/relative-data")));
}

TEST_F(ChartBuilderRun, ReleasingMemoryDropsTheDictionariesTheItemWindowsShare) {
    WizardModule::ChartElementRef() = vb::makeAttributeDictionary();
    DataModelShared::CurrentDatasetAttributes() = vb::makeAttributeDictionary();
    ChartBuilder().ReleaseMemory();
    EXPECT_FALSE(WizardModule::ChartElementRef());
    EXPECT_FALSE(DataModelShared::CurrentDatasetAttributes());
}
