#pragma once
// What vurlo-host tells once the wizard has closed: the outcome and, for a finished chart, its
// type, its file and its XML, printed or written to --out.

#include "HostOptions.h"

#include <QString>
#include <QTextStream>

class HostReport final {
public:
    struct Outcome {
        bool finished = false;
        int chartType = 0;
        QString chartPath;
        QString chartXml;
    };

    /// Prints the outcome to `out` and puts the chart XML where the options say, in the encoding it
    /// was read in. 0 when all went out; 1 when --out could not be written: the XML is then printed
    /// to `out` after all, so that the finished chart is not lost, and `err` says why.
    static int report(const HostOptions& options, const Outcome& outcome, QTextStream& out, QTextStream& err);
};
