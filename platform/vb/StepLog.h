#pragma once
// The one failure handler of every numbered-step operation: run the steps, and when one fails
// write one log record (step, error number, description, procedure, module) and return.
//
//     int result = 0;
//     const bool ok = vb::runSteps(u"UpdateChartXML", u"frmChartBuilder", [&](int& step) {
//         step = 10;
//         ...
//         step = 20;
//         result = ...;
//     });

#include "platform/vb/Error.h"

#include <QString>
#include <QStringView>
#include <functional>

namespace vb {

struct LogRecord {
    QString step;
    QString code;
    QString description;
    QString procedure;
    QString module;
    bool operator==(const LogRecord&) const = default;
};

/// Where records go. The wizard library installs its error-log writer; tests install a recorder.
/// Without a sink, records are dropped.
class StepLog {
public:
    using Sink = std::function<void(const LogRecord&)>;
    static void setSink(Sink sink);
    /// The sink in place, so that a caller who replaces it for a while can put it back.
    static Sink sink();
    static void write(const LogRecord& record);
    /// Logs a failure with an explicit step and code, for handlers that do not throw.
    static void write(int step, int32_t code, const QString& description, QStringView procedure, QStringView module);
};

/// Runs `body(int& step)`; returns true when it completed. A vb::Error is logged with its number and
/// description, any other exception with code 0 and its text. Nothing propagates.
template <typename F> bool runSteps(QStringView procedure, QStringView module, F&& body) {
    int step = 0;
    try {
        body(step);
        return true;
    } catch (const Error& e) {
        StepLog::write(step, e.number(), e.description(), procedure, module);
    } catch (const std::exception& e) {
        StepLog::write(step, 0, QString::fromLocal8Bit(e.what()), procedure, module);
    } catch (...) {
        StepLog::write(step, 0, QStringLiteral("Unknown error"), procedure, module);
    }
    return false;
}

/// Runs one step of a helper whose failing steps are skipped without a trace: a vb::Error from `f`
/// is swallowed and the caller goes on with its next step.
template <typename F> void skipOnError(F&& f) {
    try {
        f();
    } catch (const Error&) {
    }
}

} // namespace vb
