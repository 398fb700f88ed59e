#pragma once
// What the generator's record inputs ask of a set of records: a cursor that moves to the first and
// the next record, tells before-first and after-last apart, and reads a field of the current
// record by name. An empty source is at both ends at once.

#include "platform/vb/Value.h"

#include <QString>
#include <optional>

class RecordSource {
public:
    virtual ~RecordSource() = default;

    /// Moves to the first record; false when the source cannot move.
    virtual bool moveFirst() = 0;
    /// Moves to the next record; false (and no move) when already past the last one.
    virtual bool moveNext() = 0;
    /// True when the cursor stands after the last record (always for an empty source).
    virtual bool isEOF() const = 0;
    /// True when the cursor stands before the first record (always for an empty source).
    virtual bool isBOF() const = 0;
    /// The named field of the current record (names match ignoring case); nullopt when there is
    /// no current record or no such field.
    virtual std::optional<vb::Value> field(const QString& name) const = 0;
};
