#pragma once
// Records the step-log records written while it lives, instead of writing the error log.

#include "platform/vb/StepLog.h"

#include <QList>

class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const QList<vb::LogRecord>& records() const { return m_records; }
    void clear() { m_records.clear(); }

private:
    QList<vb::LogRecord> m_records;
    vb::StepLog::Sink m_previous;
};
