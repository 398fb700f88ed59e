#pragma once
// What vurlo-host tells once the wizard has closed: the outcome and, for a finished chart, its
// type, its file and its XML, printed or written to --out; and the status it ends with.

#include "HostOptions.h"

#include <QString>
#include <QTextStream>

class HostReport final {
public:
    /// vurlo-host's exit status, each one thing a script can tell from the others.
    enum Status : int {
        Done = 0,          ///< finished or cancelled by the user
        HostFailed = 1,    ///< no display to open the wizard on, or a finished chart --out could not take
        Refused = 2,       ///< an argument or a file refused before the wizard opened
        ChartReplaced = 3, ///< the chart XML could not be read: the wizard opened a new chart in its place
        WizardFailed = 4,  ///< the wizard could not open the chart, or failed: nothing was handed back
    };

    struct Outcome {
        bool finished = false;
        int chartType = 0;
        QString chartPath;
        QString chartXml;
        /// What ShowWizard said of the opening: false when the wizard could not open the chart or
        /// refused the call.
        bool opened = true;
    };

    /// Prints the outcome to `out` and puts the chart XML where the options say, in the encoding it
    /// was read in; returns the status to end with. WizardFailed when the wizard did not open;
    /// HostFailed when --out could not be written: the XML is then printed to `out` after all, so
    /// that the finished chart is not lost, and `err` says why; else ChartReplaced when the chart
    /// handed in did not read, Done otherwise.
    static int report(const HostOptions& options, const Outcome& outcome, QTextStream& out, QTextStream& err);
};
