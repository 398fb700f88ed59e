#pragma once
// The wizard's entry: a host creates ChartBuilder, calls ShowWizard, which returns when the user
// has closed the wizard window, and reads the result members. Nothing here throws. The wizard's
// windows need the host's QApplication and its GUI thread: elsewhere (a QGuiApplication, a worker
// thread) every call that would make or take apart a window is refused with one log record.
//
// The library keeps its user's files in the base-directory folders: the finished chart under
// $XDG_DATA_HOME (else ~/.local/share), the settings under $XDG_CONFIG_HOME (else ~/.config), the
// error log under $XDG_STATE_HOME (else ~/.local/state). A relative value of these variables is
// ignored, as is a $HOME that is unset, relative or "/". Where no such folder can be had or
// written, nothing is written there: the run still finishes, sChartFullName comes back empty and
// one log record (if the log's own folder can be had) says why.
//
// The windows and the shared dictionaries are the process's, shared by every ChartBuilder: they go
// with the last object. A hang watch is its own object's (see startHangWatch). Between calls the
// library runs no thread of its own but a watch's; during a long command a worker of its own does
// the heavy step and is joined before the command goes on. Qt's own threads (its thread pool,
// started by drawing the window; QtDBus's, started by the first bus connection) are Qt's to end.

#include <vurlo/vurloWizardExport.h>

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

class IHostApplication;

class VURLOWIZARD_EXPORT ChartBuilder {
public:
    /// Records the library's folder and its "Themes" folder; a failure there is ignored. May be made
    /// on any thread: off the application's thread that record is left to the application's thread
    /// (its next turn of the event loop, or the next call that makes a window), where the windows
    /// read it.
    ChartBuilder();
    /// The termination: ends this object's hang watch, and when it is the last ChartBuilder of the
    /// process, does what ReleaseMemory does. Run off the application's thread, it hands that
    /// release to the application's thread, which does it at its next turn of the event loop once
    /// no call is using the windows (a window being made, a run), and only if no ChartBuilder has
    /// been made meanwhile; it touches no window itself. Safe after the host's application has
    /// ended: then no window is taken apart, they are left until the process ends.
    ~ChartBuilder();
    ChartBuilder(const ChartBuilder&) = delete;
    ChartBuilder& operator=(const ChartBuilder&) = delete;

    // Results; the client may write them too. A cancelled run changes only bWizardFinished.
    int16_t QuorvexType = 0;
    QString QuorvexXML;
    bool bWizardFinished = false;
    QImage oChartImage; ///< always empty after a finished run
    /// The file that holds the finished chart: "<chart name>.cht" in "$XDG_DATA_HOME/vurlo/Charts"
    /// (else "~/.local/share/vurlo/Charts"), one file per chart type, shared by every run of every
    /// process of the user: a later Finish of the same chart type, here or in another host,
    /// overwrites it. Empty, with one log record, when the file could not be kept (see above).
    QString sChartFullName;

    /// Opens the wizard on a new chart (type 11 with sample data), or with `OpenAsEdit` on the chart
    /// `QV_Chart` (1 to 63)/`sXML`, shows it modally and fills the results. `DLGResult` tells whether
    /// the chart opened. A chart XML that cannot be read opens as a new chart of its type under a
    /// notice in the window, and can be finished like any chart. When the opening fails otherwise,
    /// or the call is refused (see above), `DLGResult` is false: the failure is reported (a message
    /// box, or the log when no window can be made) and the run ends as cancelled.
    void ShowWizard(bool& DLGResult, bool OpenAsEdit = false, int16_t QV_Chart = 1,
                    const QString& sXML = QStringLiteral("<chart></chart>"),
                    const std::shared_ptr<IHostApplication>& VBInstance = nullptr);
    void CloseWizard() {}
    void HideWizard() {}
    /// Ends this object's hang watch and, when no other ChartBuilder of the process lives, unloads
    /// the wizard window and the other windows and releases the shared dictionaries. Those are the
    /// process's, shared by all its ChartBuilder objects, so with another object alive they stay
    /// and go with the last one. Called while a ShowWizard runs or a window is being made (from one
    /// of the host's events that they let run) it is refused with one log record and returns at
    /// once, doing nothing, as does a second ShowWizard; so is a call from a thread other than the
    /// application's.
    void ReleaseMemory();

    /// The calling thread's id.
    int32_t ThreadID() const;
    /// The wizard window's token; reading it before ShowWizard makes the window (hidden), and the
    /// run uses that window. 0 when the call is refused.
    int32_t ChartWizard_HWND();
    /// The wizard window's thread id; makes the window like ChartWizard_HWND. 0 when the call is refused.
    int32_t ChartWizard_ThreadID();

    /// Asks the hang watchdog to watch the wizard window. The request goes over the library's own
    /// bus connection, which is the one whose GUI thread answers the watchdog's pings; a host that
    /// called the watchdog over a connection of its own would be pinged there instead. Makes the
    /// window like ChartWizard_HWND, opens the library's bus connection and starts the thread that
    /// takes the watchdog's pings. False, with a log record, when the watchdog cannot be reached
    /// (no session bus, or no such service).
    ///
    /// The watch is this object's: only its own stopHangWatch, ReleaseMemory or end stops it. It
    /// outlasts the window whose token it gave the watchdog: the run that ends it, the time between
    /// runs and every later run are watched alike.
    /// The watchdog watches the process, so while any object watches it goes on, and the thread
    /// and the connection stay; they end with the last object's watch.
    ///
    /// The watchdog pings about every 3 s (3 s after the start, then 3 s after each answer) and
    /// ends the host's process (SIGKILL) when an answer takes longer than about 1.5 s. The answer
    /// comes from the host's GUI thread, so while a watch is on, run or no run, a host that blocks
    /// that thread (a long computation, a blocking call, in a handler of its own that runs while
    /// the wizard is open too) for more than 1.5 s may be killed, and for 4.5 s or more is.
    bool startHangWatch();
    /// Ends this object's watch; does nothing when it started none. When no other object watches,
    /// the watchdog is told to stop, and the thread and the connection the watch needed end (at
    /// the application thread's next turn when called from another thread).
    void stopHangWatch();
};
