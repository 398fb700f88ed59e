/*
 * Walks rows by an index that stops at the row count, which is the end state; moveFirst() succeeds
 * even without rows, so callers check isEOF() before reading.
 */
#include "MemoryRecordSource.h"

MemoryRecordSource::MemoryRecordSource(QStringList columns, QList<QList<vb::Value>> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

bool MemoryRecordSource::moveFirst() {
    m_position = 0;
    return true;
}

bool MemoryRecordSource::moveNext() {
    if (isEOF())
        return false;
    ++m_position;
    return true;
}

bool MemoryRecordSource::isEOF() const {
    return m_position >= m_rows.size();
}

bool MemoryRecordSource::isBOF() const {
    return m_rows.isEmpty();
}

std::optional<vb::Value> MemoryRecordSource::field(const QString& name) const {
    if (isEOF())
        return std::nullopt;
    for (qsizetype c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).compare(name, Qt::CaseInsensitive) == 0) {
            const QList<vb::Value>& row = m_rows.at(m_position);
            // A row shorter than the column list gives a default value; nullopt means no current
            // row or no such column.
            return c < row.size() ? row.at(c) : vb::Value();
        }
    }
    return std::nullopt;
}
