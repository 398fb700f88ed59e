#pragma once
// Records held in memory: named columns and rows of values. The cursor starts at the first record.

#include "RecordSource.h"

#include <QList>
#include <QStringList>

class MemoryRecordSource final : public RecordSource {
public:
    MemoryRecordSource(QStringList columns, QList<QList<vb::Value>> rows);

    bool moveFirst() override;
    bool moveNext() override;
    bool isEOF() const override;
    bool isBOF() const override;
    std::optional<vb::Value> field(const QString& name) const override;

private:
    QStringList m_columns;
    QList<QList<vb::Value>> m_rows;
    qsizetype m_position = 0;
};
