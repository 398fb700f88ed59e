#include "LogRecorder.h"

#include "common/mUtils.h"

LogRecorder::LogRecorder() {
    vb::StepLog::setSink([this](const vb::LogRecord& r) { m_records.append(r); });
}

LogRecorder::~LogRecorder() {
    // Back to the library's own error-log writer.
    vb::StepLog::setSink([](const vb::LogRecord& r) {
        mUtils::LogError(r.step, r.code, r.description, r.procedure, r.module);
    });
}
