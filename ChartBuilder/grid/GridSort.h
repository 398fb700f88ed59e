#pragma once
// The order of the grid's sort: an exchange sort's result (passes over neighbouring keys until
// none is exchanged) computed with a stable O(n log n) sort wherever the keys are consistently
// ordered, which is every key set but numbers and words whose two orders disagree.
//
// Rules for a pair (current, next), ascending: two numbers compare as numbers; a number before a
// blank key is exchanged; anything else compares as text (UTF-16 code units, case-sensitive).
// Descending mirrors them, so blanks go last. Equal keys are never exchanged.

#include "platform/vb/Number.h"

#include <QString>
#include <vector>

namespace GridSort {

/// A key read once: blank (spaces only), a number (with the given format, blanks around allowed)
/// or a word.
struct Key {
    enum class Kind { Blank, Number, Word };
    QString text;
    Kind kind = Kind::Word;
    double value = 0;
};

Key readKey(const QString& text, const vb::NumberFormat& format);

/// Whether the exchange sort swaps `current` and `next`.
bool exchange(const Key& current, const Key& next, bool ascending);

/// The sorted order: element i of the result is the index of the key that goes to place i.
std::vector<int> sortOrder(const std::vector<QString>& keys, bool ascending, const vb::NumberFormat& format);

/// The exchange sort itself, pass by pass (quadratic): the reference the fast order must equal, and
/// the order used for keys whose orders disagree.
std::vector<int> exchangeSortOrder(const std::vector<Key>& keys, bool ascending);

} // namespace GridSort
