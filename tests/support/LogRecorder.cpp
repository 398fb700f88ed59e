#include "LogRecorder.h"

LogRecorder::LogRecorder() : m_previous(vb::StepLog::sink()) {
    vb::StepLog::setSink([this](const vb::LogRecord& r) { m_records.append(r); });
}

LogRecorder::~LogRecorder() {
    // Back to whatever wrote the records before: the library's error log, or an outer recorder.
    vb::StepLog::setSink(m_previous);
}
