#include "platform/vb/StepLog.h"

namespace vb {

namespace {
StepLog::Sink& sinkRef() {
    static StepLog::Sink sink;
    return sink;
}
} // namespace

void StepLog::setSink(Sink sink) {
    sinkRef() = std::move(sink);
}

StepLog::Sink StepLog::sink() {
    return sinkRef();
}

void StepLog::write(const LogRecord& record) {
    // A failing sink must never turn a logged failure into a new one.
    try {
        if (sinkRef())
            sinkRef()(record);
    } catch (...) {
    }
}

void StepLog::write(int step, int32_t code, const QString& description, QStringView procedure, QStringView module) {
    write(
        LogRecord{QString::number(step), QString::number(code), description, procedure.toString(), module.toString()});
}

} // namespace vb
