// The life of several ChartBuilder objects in one process, through the public class: what they
// share (the windows, the dictionaries, what a watch started) goes with the last of them and never
// while a call uses it, and a hang watch is its own object's.

#include "wizard/ui/WizardTestSupport.h"

#include "datamodel/DataModelShared.h"
#include "platform/com/LibraryBus.h"
#include "platform/com/WindowTokens.h"
#include "platform/files/Paths.h"
#include "platform/vb/EventPump.h"
#include "support/LogRecorder.h"
#include "support/TestPaths.h"
#include "wizard/ui/ChartBuilder.h"
#include "wizard/ui/WizardModule.h"
#include "support/TestTimes.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

namespace {

class ChartBuilderLife : public WizardTest {};

/// Whether the thread that answers the watchdog's pings runs: Qt forgets a finished thread at
/// once, the system a moment later.
bool pingThreadRuns() {
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "vurloWindowPing")
            return true;
    }
    return false;
}

/// The library's answer to a ping of `token`, asked over the test's own connection as the
/// watchdog asks over its own; false when nothing answers.
bool pingAnswered(int32_t token) {
    QDBusMessage ping = QDBusMessage::createMethodCall(LibraryBus::connection().baseService(),
                                                       WindowTokens::objectPath(), QStringLiteral("vurloWizard.Window"),
                                                       QStringLiteral("Ping"));
    ping << uint(token);
    // The live window answers on this thread, so the wait lets events run.
    QDBusPendingReply<bool> reply = QDBusConnection::sessionBus().asyncCall(ping, TestTimes::eventMs());
    if (!QTest::qWaitFor([&reply] { return reply.isFinished(); }, TestTimes::eventMs()))
        return false;
    return reply.isValid() && reply.value();
}

void endOnAWorker(std::unique_ptr<ChartBuilder>& builder) {
    std::thread([&builder] { builder.reset(); }).join();
}

// An object ended on a worker hands its release to the application's thread, where it comes due in
// the middle of whatever runs there next: the making of a window (its loading lets events run), or
// a run. Another object lives then, so nothing of what that one uses is taken apart.
TEST_F(ChartBuilderLife, AnObjectEndedOnAWorkerLeavesTheWindowsOfTheObjectsAliveAlone) {
    // No turn of the event loop between the rounds: a release handed over in one round comes due
    // while the next round's window is being made.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        auto first = std::make_unique<ChartBuilder>();
        const int32_t token = first->ChartWizard_HWND();
        ASSERT_NE(token, 0);
        ASSERT_FALSE(WizardModule::WizardForm().isNull());
        EXPECT_TRUE(WizardModule::WizardForm()->isLoaded());
        endOnAWorker(first);
        ChartBuilder next;
        EXPECT_EQ(next.ChartWizard_HWND(), token);
        EXPECT_TRUE(WindowTokens::isLive(token));
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(WizardModule::WizardForm().isNull());

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        auto first = std::make_unique<ChartBuilder>();
        ASSERT_NE(first->ChartWizard_HWND(), 0);
        endOnAWorker(first);
        ChartBuilder next;
        whenShown([](frmChartBuilder& form) {
            QCoreApplication::processEvents();
            EXPECT_TRUE(form.window()->isVisible());
            EXPECT_EQ(WizardModule::WizardForm().data(), &form);
            form.btnFin->click();
        });
        bool opened = false;
        next.ShowWizard(opened);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(next.bWizardFinished);
        EXPECT_FALSE(next.QuorvexXML.isEmpty());
    }
}

// The loading of a window lets the host's events run; a release that one of them asks for then is
// refused, since it would take apart the window being made.
TEST_F(ChartBuilderLife, AReleaseCalledBackWhileTheWindowIsMadeIsRefused) {
    ChartBuilder builder;
    LogRecorder log;
    bool calledBack = false;
    vb::EventPump::setSliceMs(0);
    vb::EventPump::setHandler([&] {
        if (!std::exchange(calledBack, true))
            builder.ReleaseMemory();
        QCoreApplication::processEvents();
    });
    const int32_t token = builder.ChartWizard_HWND();
    vb::EventPump::reset();
    ASSERT_TRUE(calledBack);
    EXPECT_TRUE(WindowTokens::isLive(token));
    ASSERT_FALSE(WizardModule::WizardForm().isNull());
    EXPECT_TRUE(WizardModule::WizardForm()->isLoaded());
    ASSERT_EQ(log.records().size(), 1);
    EXPECT_EQ(log.records()[0].procedure, u"ReleaseMemory"_qs);
    // Once the window is made, the same call releases it.
    builder.ReleaseMemory();
    EXPECT_FALSE(WindowTokens::isLive(token));
    EXPECT_TRUE(WizardModule::WizardForm().isNull());
}

// A release that comes due while a run uses the shared state waits for the run, looks again then,
// and does its work once: here the object that watched ends on a worker during another object's
// run, and the last object's end later takes the rest.
TEST_F(ChartBuilderLife, AReleaseDueDuringARunComesAfterItAndOnlyOnce) {
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    auto watching = std::make_unique<ChartBuilder>();
    ASSERT_TRUE(watching->startHangWatch());
    auto running = std::make_unique<ChartBuilder>();
    whenShown([&watching](frmChartBuilder& form) {
        endOnAWorker(watching);
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.window()->isVisible());
        EXPECT_EQ(WizardModule::WizardForm().data(), &form);
        form.btnFin->click();
    });
    bool opened = false;
    running->ShowWizard(opened);
    ASSERT_TRUE(running->bWizardFinished);
    // The watch went with its object, and nothing else watches: no ping thread, no connection.
    EXPECT_FALSE(WindowTokens::isAnswering());
    EXPECT_FALSE(LibraryBus::isOpen());
    EXPECT_TRUE(QTest::qWaitFor([] { return !pingThreadRuns(); }, TestTimes::eventMs()));
    // The running object lives on, and so does what it uses: a release from back then does not
    // come again.
    const int32_t token = running->ChartWizard_HWND();
    QCoreApplication::processEvents();
    EXPECT_TRUE(WindowTokens::isLive(token));
    QPointer<QWidget> window = WizardModule::WizardForm()->window();
    // The last object's end, on a worker, takes the rest at the application thread's next turn.
    WizardModule::ChartElementRef() = vb::makeAttributeDictionary();
    DataModelShared::CurrentDatasetAttributes() = vb::makeAttributeDictionary();
    endOnAWorker(running);
    EXPECT_FALSE(window.isNull());
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.isNull(); }, TestTimes::eventMs()));
    EXPECT_FALSE(WindowTokens::isLive(token));
    EXPECT_TRUE(WizardModule::WizardForm().isNull());
    EXPECT_FALSE(WizardModule::ChartElementRef());
    EXPECT_FALSE(DataModelShared::CurrentDatasetAttributes());
}


// An object may be made on a worker, while another object's window runs too: the window reads
// what a making records (the chart defaults' reader, the library's folders), so a making off the
// application's thread leaves it to that thread (the thread sanitizer's run, scripts/tsan, fails
// on a making that writes it there). It is in place by the first call that makes a window.
TEST_F(ChartBuilderLife, AnObjectMadeOnAWorkerLeavesWhatTheWindowsReadToTheApplicationsThread) {
    // The chart defaults files of the source tree.
    Paths::setLibraryFolder(QStringLiteral(VURLO_SOURCE_DIR "/data"));
    const QString chartName = u"mscolumn2d"_qs;
    auto running = std::make_unique<ChartBuilder>();
    ASSERT_TRUE(WizardModule::chartDefaults(chartName));
    std::unique_ptr<ChartBuilder> made;
    whenShown([&](frmChartBuilder& form) {
        std::thread worker([&made] { made = std::make_unique<ChartBuilder>(); });
        // What a change of chart type reads, read all the while the worker makes its object.
        for (int i = 0; i < 50; ++i)
            EXPECT_TRUE(WizardModule::chartDefaults(chartName));
        worker.join();
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.window()->isVisible());
        form.btnFin->click();
    });
    bool opened = false;
    running->ShowWizard(opened);
    EXPECT_TRUE(running->bWizardFinished);
    ASSERT_TRUE(made);
    running.reset();
    made.reset();
    QCoreApplication::processEvents();

    // Made on a worker with nothing set up yet, and run at once, before the event loop turns.
    WizardModule::setDefaultsProvider(nullptr);
    LogRecorder log;
    std::thread([&made] { made = std::make_unique<ChartBuilder>(); }).join();
    ASSERT_FALSE(WizardModule::chartDefaults(chartName));
    whenShown([&](frmChartBuilder& form) {
        EXPECT_TRUE(WizardModule::chartDefaults(chartName));
        form.btnFin->click();
    });
    made->ShowWizard(opened);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(made->bWizardFinished);
    EXPECT_TRUE(log.records().isEmpty());
}

// One object watches; another stops its own (absent) watch, releases, ends here or on a worker.
// The watch goes on answering, and the ping thread and connection stay until its owner stops it.
TEST_F(ChartBuilderLife, AWatchIsItsOwnObjectsAndOutlivesWhatAnotherDoes) {
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    ChartBuilder watching;
    ASSERT_TRUE(watching.startHangWatch());
    const int32_t token = watching.ChartWizard_HWND();
    const std::pair<const char*, std::function<void(std::unique_ptr<ChartBuilder>&)>> others[] = {
        {"stops its watch", [](std::unique_ptr<ChartBuilder>& other) { other->stopHangWatch(); }},
        {"releases", [](std::unique_ptr<ChartBuilder>& other) { other->ReleaseMemory(); }},
        {"ends", [](std::unique_ptr<ChartBuilder>& other) { other.reset(); }},
        {"ends on a worker", [](std::unique_ptr<ChartBuilder>& other) { endOnAWorker(other); }},
        {"watches, then stops", [](std::unique_ptr<ChartBuilder>& other) {
             ASSERT_TRUE(other->startHangWatch());
             other->stopHangWatch();
         }},
    };
    for (const auto& [what, act] : others) {
        SCOPED_TRACE(what);
        auto other = std::make_unique<ChartBuilder>();
        act(other);
        QCoreApplication::processEvents();
        EXPECT_TRUE(WindowTokens::isAnswering());
        EXPECT_TRUE(LibraryBus::isOpen());
        EXPECT_TRUE(WindowTokens::isLive(token));
        EXPECT_TRUE(pingAnswered(token));
    }
    watching.stopHangWatch();
    QCoreApplication::processEvents();
    EXPECT_FALSE(WindowTokens::isAnswering());
    EXPECT_FALSE(LibraryBus::isOpen());
}

// The watchdog itself shows whether it still watches: a process whose GUI thread stops answering
// is ended, after another object stopped, released and ended.
TEST_F(ChartBuilderLife, TheWatchdogStillEndsAHungProcessAfterAnotherObjectsStop) {
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ChartBuilder watching;
            if (!watching.startHangWatch())
                std::_Exit(2);
            {
                ChartBuilder other;
                other.stopHangWatch();
                other.ReleaseMemory();
            }
            auto onWorker = std::make_unique<ChartBuilder>();
            endOnAWorker(onWorker);
            QCoreApplication::processEvents();
            // The GUI thread answers nothing from here on; a watch that went on ends the process.
            for (int i = 0; i < 600; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
}

} // namespace
