#include "ChartBuilder.h"

#include "WizardModule.h"
#include "common/mReg_Handler.h"
#include "datamodel/DataModelShared.h"
#include "datamodel/cDataModel.h"
#include "frmChartBuilder.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/com/ComObject.h"
#include "platform/com/LibraryBus.h"
#include "platform/com/WindowTokens.h"
#include "platform/vb/Error.h"
#include "platform/vb/StepLog.h"
#include "styles/StyleRegistry.h"

#include "platform/forms/ScreenCursor.h"
#include "platform/services/MessageService.h"

#include <QApplication>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QThread>

#include <atomic>
#include <mutex>
#include <unordered_set>
#include <utility>

namespace {

constexpr char16_t kModule[] = u"ChartBuilder";

/// Whether the wizard's windows can be made here: on the thread of the host's QApplication. A
/// QGuiApplication or a QCoreApplication cannot hold a widget, and a widget made on another thread
/// breaks Qt; the call is refused with one log record instead.
bool canMakeWindows(QStringView procedure) {
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app && QThread::currentThread() == app->thread())
        return true;
    vb::StepLog::write(0, 0,
                       app ? QStringLiteral("The wizard runs only on the application's thread")
                           : QStringLiteral("The wizard needs the host's QApplication; there is none"),
                       procedure, kModule);
    return false;
}

/// Whether a run of ShowWizard is under way in this process. The run's window is modal and lets the
/// host's events run; a host that calls back in from one of them must not open a second run on the
/// same window.
bool g_running = false;

bool refusedWhileRunning(QStringView procedure) {
    if (!g_running)
        return false;
    vb::StepLog::write(0, 0, QStringLiteral("A wizard run is under way; the call is refused and returns at once"),
                       procedure, kModule);
    return true;
}

void releaseSharedDictionaries() {
    WizardModule::ChartElementRef().reset();
    DataModelShared::CurrentDatasetAttributes().reset();
    // The styles outlive a normal end of a run, so the next run still lists them.
    styles::StyleRegistry::current().release();
}

/// Whether the call comes from the thread of the host's application, where the windows live.
bool onApplicationThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

/// The same, with one log record when it does not.
bool onApplicationThread(QStringView procedure) {
    if (onApplicationThread())
        return true;
    vb::StepLog::write(0, 0, QStringLiteral("The wizard runs only on the application's thread"), procedure, kModule);
    return false;
}

// What every ChartBuilder of the process shares: the windows, the shared dictionaries and, while
// any object watches, the ping thread and the library's bus connection.
//
//   objects (any thread) ──live count, own watches──> Objects (mutex)
//   calls on the application's thread ──InUse──> g_inUse ──> a release due waits for 0
//
// The shared state goes with the last object, and never while a call uses it: a window being
// made (its loading lets events run), a run, a release. An object's end off the application's
// thread posts a release that checks all this again when it runs.

struct Objects {
    std::mutex mutex;
    int live = 0;
    std::unordered_set<const ChartBuilder*> watching;
};

Objects& objects() {
    // Never destroyed: a static ChartBuilder may end after the statics of this file.
    static auto* o = new Objects;
    return *o;
}

void countLive(int change) {
    Objects& o = objects();
    const std::lock_guard lock(o.mutex);
    o.live += change;
}

bool othersLive() {
    Objects& o = objects();
    const std::lock_guard lock(o.mutex);
    return o.live > 1;
}

bool anyLive() {
    Objects& o = objects();
    const std::lock_guard lock(o.mutex);
    return o.live > 0;
}

bool anyWatching() {
    Objects& o = objects();
    const std::lock_guard lock(o.mutex);
    return !o.watching.empty();
}

// Application's thread only.
int g_inUse = 0;
bool g_releaseDue = false;

void releaseWhenUnused();

/// A call that uses the shared state; a release due meanwhile runs when the last such call ends.
class InUse {
public:
    InUse() { ++g_inUse; }
    ~InUse() {
        if (--g_inUse == 0 && std::exchange(g_releaseDue, false))
            releaseWhenUnused();
    }
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;
};

/// Ends the ping thread and closes the library's connection once no object watches; application's
/// thread only.
void endWatchMachineryUnlessWatched() {
    if (anyWatching())
        return;
    WindowTokens::stopAnswering();
    LibraryBus::close();
}

/// Takes apart what the objects share, on the application's thread: the windows, the shared
/// dictionaries and whatever a hang watch started.
void releaseShared() {
    ++g_inUse;
    const auto done = qScopeGuard([] {
        --g_inUse;
        // A release that came due while this one ran is done by it.
        g_releaseDue = false;
    });
    WizardModule::destroyWizardForm();
    frmChartBuilder::releaseRunWindows();
    releaseSharedDictionaries();
    endWatchMachineryUnlessWatched();
}

/// The release that the end of the last object asks for, on the application's thread: it waits
/// until no call uses the shared state, and does nothing when an object lives by then.
void releaseWhenUnused() {
    if (g_inUse > 0) {
        g_releaseDue = true;
        return;
    }
    if (!anyLive())
        releaseShared();
}

constexpr char16_t kWatchdogProgId[] = u"crashCheck.vurloCrashCheck";

/// Ends `owner`'s own watch, from any thread. The watchdog watches the process, not an object: it
/// is told to stop, and the ping thread and the connection end, only when no other object watches.
void endOwnWatch(const ChartBuilder* owner) {
    Objects& o = objects();
    {
        const std::lock_guard lock(o.mutex);
        if (o.watching.erase(owner) == 0 || !o.watching.empty())
            return;
        // Without an application the watch ended with it, and the bus may not be touched.
        if (!QCoreApplication::instance() || !LibraryBus::isOpen())
            return;
        // Sent under the lock, so that a watch another object starts meanwhile asks after it.
        vb::runSteps(u"stopHangWatch", kModule, [&](int& step) {
            step = 10;
            ComObject::create(QString::fromUtf16(kWatchdogProgId)).post(QStringLiteral("StopChecking"));
        });
    }
    if (onApplicationThread())
        endWatchMachineryUnlessWatched();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { endWatchMachineryUnlessWatched(); },
                                  Qt::QueuedConnection);
}

/// The library's folders and the chart defaults' reader, which the window's thread reads.
void setUpShared() {
    mReg_Handler::InitAppPaths();
    // The wizard reads what each chart type supports from the chart defaults files.
    WizardModule::setDefaultsProvider(&cDataModel::chartDefaults);
}

/// Set by an object made off the application's thread: the set-up is the application thread's to
/// do, at its next turn or at the next call that makes a window, whichever comes first.
std::atomic<bool> g_setUpDue = false;

void setUpSharedIfDue() {
    if (g_setUpDue.exchange(false))
        setUpShared();
}

} // namespace

ChartBuilder::ChartBuilder() {
    countLive(+1);
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || onApplicationThread()) {
        setUpShared();
        return;
    }
    // Another object's window may be reading what the set-up writes: it is left to that thread.
    g_setUpDue = true;
    QMetaObject::invokeMethod(app, [] { setUpSharedIfDue(); }, Qt::QueuedConnection);
}

ChartBuilder::~ChartBuilder() {
    endOwnWatch(this);
    countLive(-1);
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        // Nothing of Qt may be taken apart any more: the windows are left to the process's end.
        ReleaseMemory();
        return;
    }
    if (QThread::currentThread() != app->thread()) {
        // Nothing of the windows may be touched from here: the application's thread looks at its
        // next turn of the event loop whether they are still to go.
        QMetaObject::invokeMethod(app, [] { releaseWhenUnused(); }, Qt::QueuedConnection);
        return;
    }
    releaseWhenUnused();
}

void ChartBuilder::ShowWizard(bool& DLGResult, bool OpenAsEdit, int16_t QV_Chart, const QString& sXML,
                              const std::shared_ptr<IHostApplication>& VBInstance) {
    if (!canMakeWindows(u"ShowWizard") || refusedWhileRunning(u"ShowWizard")) {
        DLGResult = false;
        return;
    }
    const InUse use;
    const QScopedValueRollback running(g_running, true);
    // The host's string is taken as it is now: its own events run during the opening and may assign
    // it, and nothing the wizard does later reads the host's object.
    const QString handedXml = sXML;
    auto& results = WizardModule::results();
    const bool completed = vb::runSteps(u"ShowWizard", kModule, [&](int& step) {
        step = 10;
        setUpSharedIfDue();
        frmChartBuilder* form = &WizardModule::ensureWizardForm();
        // A window made earlier to report its token starts this run afresh all the same.
        form->Form_Initialize();
        step = 40;
        form->ensureLoaded();
        form->previewWidget()->hide();
        step = 50;
        form->Form_Load1();
        step = 60;
        form->previewWidget()->show();
        step = 90;
        // Only Finish clears the mark, so a run that ends any other way reports a cancelled run.
        results.WizardCancelled = true;
        if (OpenAsEdit) {
            step = 130;
            form->ShowEditForm(DLGResult, QV_Chart, handedXml, true, VBInstance);
        } else {
            step = 100;
            form->ShowForm(DLGResult, VBInstance);
        }
        step = 110;
        // The window goes with the run, so its token stops answering when ShowWizard returns.
        const QPointer<FormWindow> window = form->window();
        bool retired = false;
        const auto destroyWindow = qScopeGuard([window, &retired] {
            if (!retired)
                delete window.data();
        });
        if (DLGResult) {
            form->showModal();
        } else {
            MessageService::msgBox(QStringLiteral("The chart could not be opened."), MessageService::Buttons::OK,
                                   MessageService::Icon::Information);
        }
        step = 160;
        if (results.WizardCancelled) {
            step = 230;
            bWizardFinished = false;
        } else {
            step = 170;
            bWizardFinished = true;
            QuorvexType = results.ResultChartType;
            QuorvexXML = results.ResultChartXML;
            oChartImage = results.ResultChartImage;
            sChartFullName = results.ResultChartFullName;
        }
        step = 250;
        ScreenCursor::set(0);
        step = 270;
        // The host has its result now; the window's grid, preview and chart are taken apart after.
        WizardModule::retireWizardForm(window);
        retired = true;
    });
    if (!completed) {
        bWizardFinished = false;
        WizardModule::destroyWizardForm();
        releaseSharedDictionaries();
    }
}

void ChartBuilder::ReleaseMemory() {
    if (!QCoreApplication::instance()) {
        // The host's application has ended (this object outlived it): nothing of Qt may be touched
        // now, so the windows are left, never taken apart, until the process ends. The ping
        // thread ended with the application.
        WizardModule::abandonWizardForms();
        FormRegistry::abandonAll();
        releaseSharedDictionaries();
        return;
    }
    if (!onApplicationThread(u"ReleaseMemory") || refusedWhileRunning(u"ReleaseMemory"))
        return;
    if (g_inUse > 0) {
        // Called back from an event that a window being made or taken apart let run.
        vb::StepLog::write(0, 0, QStringLiteral("The wizard's window is being made or taken apart; the call is refused "
                                                "and returns at once"),
                           u"ReleaseMemory", kModule);
        return;
    }
    endOwnWatch(this);
    // What the objects share goes with the last of them.
    if (!othersLive())
        releaseShared();
}

int32_t ChartBuilder::ThreadID() const {
    return WizardModule::currentThreadId();
}

namespace {
/// The wizard form, loaded without being shown.
frmChartBuilder& ensureDefaultWizardForm() {
    setUpSharedIfDue();
    frmChartBuilder& form = WizardModule::ensureWizardForm();
    form.ensureLoaded();
    return form;
}
} // namespace

int32_t ChartBuilder::ChartWizard_HWND() {
    if (!canMakeWindows(u"ChartWizard_HWND"))
        return 0;
    const InUse use;
    return ensureDefaultWizardForm().windowToken();
}

int32_t ChartBuilder::ChartWizard_ThreadID() {
    if (!canMakeWindows(u"ChartWizard_ThreadID"))
        return 0;
    const InUse use;
    ensureDefaultWizardForm();
    return WizardModule::WizardForm()->ThreadID();
}

bool ChartBuilder::startHangWatch() {
    if (!canMakeWindows(u"startHangWatch"))
        return false;
    const InUse use;
    {
        // Counted before the watchdog is asked, so that another object's stop meanwhile leaves it.
        Objects& o = objects();
        const std::lock_guard lock(o.mutex);
        o.watching.insert(this);
    }
    const bool watched = vb::runSteps(u"startHangWatch", kModule, [&](int& step) {
        step = 10;
        const int32_t token = ChartWizard_HWND();
        const int32_t formThread = ChartWizard_ThreadID();
        const int32_t thread = ThreadID();
        step = 20;
        // The watchdog pings the library's own connection; the window answers there from now on.
        if (!WindowTokens::startAnswering())
            throw vb::Error(ComObject::CannotCreateObject,
                            LibraryBus::connection().isConnected()
                                ? QStringLiteral("The wizard's window cannot answer the hang watchdog on the session bus")
                                : QStringLiteral("The hang watchdog cannot be reached: there is no session bus"));
        // The run ends by destroying this window, yet the watch goes on through later runs and
        // between them: its token stays answered from the GUI thread while any object watches.
        WindowTokens::hold(token);
        step = 30;
        // ComObject calls over the library's own connection; waiting for the answer tells the host
        // whether a watch is in place.
        const ComObject watchdog = ComObject::create(QString::fromUtf16(kWatchdogProgId));
        watchdog.call(QStringLiteral("StartChecking"), {thread, thread, token, formThread}, 5000);
    });
    if (!watched) {
        // This object has no watch; without another one nothing needs the ping thread or the bus.
        {
            Objects& o = objects();
            const std::lock_guard lock(o.mutex);
            o.watching.erase(this);
        }
        endWatchMachineryUnlessWatched();
    }
    return watched;
}

void ChartBuilder::stopHangWatch() {
    endOwnWatch(this);
}
