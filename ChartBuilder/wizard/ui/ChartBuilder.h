#pragma once
// The wizard's entry: a host creates ChartBuilder, calls ShowWizard, which returns when the user
// has closed the wizard window, and reads the result members. Nothing here throws. The wizard's
// windows need the host's QApplication and its GUI thread: elsewhere (a QGuiApplication, a worker
// thread) every call that would make a window is refused with one log record.

#include <vurlo/vurloWizardExport.h>

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

class IHostApplication;

class VURLOWIZARD_EXPORT ChartBuilder {
public:
    /// Records the library's folder and its "Themes" folder; a failure there is ignored.
    ChartBuilder();
    /// The termination: unloads the wizard window and every window of the run, and releases the
    /// shared dictionaries. Safe after the host's application has ended: then no window is taken
    /// apart, they are left until the process ends.
    ~ChartBuilder();
    ChartBuilder(const ChartBuilder&) = delete;
    ChartBuilder& operator=(const ChartBuilder&) = delete;

    // Results; the client may write them too. A cancelled run changes only bWizardFinished.
    int16_t QuorvexType = 0;
    QString QuorvexXML;
    bool bWizardFinished = false;
    QImage oChartImage; ///< always empty after a finished run
    QString sChartFullName; ///< the file that holds the finished chart, in "$XDG_DATA_HOME/vurlo/Charts"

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
    /// Unloads the wizard window and the other windows, and releases the shared dictionaries.
    /// Called while a ShowWizard runs (from one of the host's events that the modal window lets
    /// run), it is refused with one log record, as is a second ShowWizard.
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
    /// window like ChartWizard_HWND. False, with a log record, when the watchdog cannot be reached.
    bool startHangWatch();
    /// Ends the watch; does nothing when none was started.
    void stopHangWatch();
};
