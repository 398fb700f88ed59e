#pragma once
// The wizard's entry: a host creates ChartBuilder, calls ShowWizard, which returns when the user
// has closed the wizard window, and reads the result members. Nothing here throws.

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

class IHostApplication;

class ChartBuilder {
public:
    /// Records the library's folder and its "Themes" folder; a failure there is ignored.
    ChartBuilder();
    /// The termination: unloads the wizard window and every window of the run, and releases the
    /// shared dictionaries.
    ~ChartBuilder();
    ChartBuilder(const ChartBuilder&) = delete;
    ChartBuilder& operator=(const ChartBuilder&) = delete;

    // Results; the client may write them too. A cancelled run changes only bWizardFinished.
    int16_t QuorvexType = 0;
    QString QuorvexXML;
    bool bWizardFinished = false;
    QImage oChartImage; ///< always empty after a finished run
    QString sChartFullName;

    /// Opens the wizard on a new chart (type 11 with sample data), or with `OpenAsEdit` on the chart
    /// `QV_Chart`/`sXML`, shows it modally and fills the results. `DLGResult` tells whether the
    /// chart opened. A chart that cannot be opened is reported and the run ends as cancelled.
    void ShowWizard(bool& DLGResult, bool OpenAsEdit = false, int16_t QV_Chart = 1,
                    const QString& sXML = QStringLiteral("<chart></chart>"),
                    const std::shared_ptr<IHostApplication>& VBInstance = nullptr);
    void CloseWizard() {}
    void HideWizard() {}
    /// Unloads the wizard window and the other windows, and releases the shared dictionaries.
    void ReleaseMemory();

    /// The calling thread's id.
    int32_t ThreadID() const;
    /// The wizard window's token; reading it before ShowWizard makes the window (hidden), and the
    /// run uses that window.
    int32_t ChartWizard_HWND();
    /// The wizard window's thread id; makes the window like ChartWizard_HWND.
    int32_t ChartWizard_ThreadID();

    /// Asks the hang watchdog to watch the wizard window. The request goes over the library's own
    /// bus connection, which is the one whose GUI thread answers the watchdog's pings; a host that
    /// called the watchdog over a connection of its own would be pinged there instead. Makes the
    /// window like ChartWizard_HWND. False, with a log record, when the watchdog cannot be reached.
    bool startHangWatch();
    /// Ends the watch; does nothing when none was started.
    void stopHangWatch();
};
