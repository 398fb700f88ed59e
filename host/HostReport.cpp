/*
 * Turns the wizard's outcome into printed lines and an exit status, stopping early when nothing
 * was opened or finished; a named output file is tried first, with the text stream as the
 * fallback.
 */
#include "HostReport.h"

#include "platform/files/FileWriter.h"
#include "platform/host/HostFileReader.h"

int HostReport::report(const HostOptions& options, const Outcome& outcome, QTextStream& out, QTextStream& err) {
    if (!outcome.opened) {
        out << "outcome: failed\n";
        return WizardFailed;
    }
    // Settled before the finished check, so a chart that did not parse gives ChartReplaced even
    // when the user cancelled.
    const int done = options.xmlParses ? Done : ChartReplaced;
    out << "outcome: " << (outcome.finished ? "finished" : "cancelled") << '\n';
    if (!outcome.finished)
        return done;
    out << "chart type: " << outcome.chartType << '\n';
    out << "chart path: " << outcome.chartPath << '\n';
    if (!options.outFile.isEmpty()) {
        // Written in the encoding it was read in: the one its declaration names, else its mark's.
        QString why;
        const auto bytes = HostFileReader::encodeXml(outcome.chartXml, why, options.xmlMark);
        if (bytes && FileWriter::replace(options.outFile, *bytes, &why)) {
            out << "chart XML written to " << options.outFile << '\n';
            return done;
        }
        err << "vurlo-host: cannot write " << options.outFile << ": " << why << "; the chart XML follows here.\n";
        err.flush();
    }
    out << "chart XML:\n" << outcome.chartXml << '\n';
    // With a file named, this point is reached only after a failed write, and HostFailed then
    // outranks ChartReplaced.
    return options.outFile.isEmpty() ? done : HostFailed;
}
