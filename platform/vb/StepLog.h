#pragma once
// The one failure handler of every numbered-step operation: run the steps, and when one fails
// write one log record (step, error number, description, procedure, module) and return.
//
//     int result = 0;
//     const vb::StepOutcome outcome = vb::runSteps(u"UpdateChartXML", u"frmChartBuilder", [&](int& step) {
//         step = 10;
//         ...
//         step = 20;
//         result = ...;
//     });
//     if (!outcome) ... outcome.step, outcome.number and outcome.description say what was logged.
//
// Steps that are skipped without a trace when they fail go through vb::skipOnError.

#include "platform/vb/Error.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <utility>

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

/// What runSteps ran into. A completed run has `ok` set, the step it reached, number 0 and no
/// description; a failed one has the step, error number and description that were logged.
/// Converts to bool (true = completed), so it reads as the plain completion flag.
struct StepOutcome {
    bool ok = true;
    int step = 0;
    int32_t number = 0;
    QString description;

    operator bool() const { return ok; }
};

namespace detail {
/// Runs `body(int& step)` and turns whatever it throws into a failed outcome: a vb::Error with its
/// number and description, any other exception with number 0 and its text.
template <typename F> StepOutcome attempt(F&& body) {
    StepOutcome outcome;
    try {
        body(outcome.step);
        return outcome;
    } catch (const Error& e) {
        outcome.number = e.number();
        outcome.description = e.description();
    } catch (const std::exception& e) {
        outcome.description = QString::fromLocal8Bit(e.what());
    } catch (...) {
        outcome.description = QStringLiteral("Unknown error");
    }
    outcome.ok = false;
    return outcome;
}
} // namespace detail

/// Runs `body(int& step)`. A failure is logged once with the step reached, the error number and
/// description (a vb::Error's own, else 0 and the exception's text) and is returned; nothing
/// propagates.
template <typename F> StepOutcome runSteps(QStringView procedure, QStringView module, F&& body) {
    StepOutcome outcome = detail::attempt(std::forward<F>(body));
    if (!outcome.ok)
        StepLog::write(outcome.step, outcome.number, outcome.description, procedure, module);
    return outcome;
}

/// Runs one step whose failure is skipped without a trace: whatever `f` throws is swallowed and
/// the caller goes on with its next step.
template <typename F> void skipOnError(F&& f) {
    detail::attempt([&](int&) { f(); });
}

} // namespace vb
