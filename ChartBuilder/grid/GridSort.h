#pragma once
// The order of the grid's sort, one total order over the keys of a column, stable both ways:
//
//   ascending:  blanks (spaces only, "" included), then numbers by value, then words
//   descending: the reverse: words, then numbers, then blanks
//
// Blanks compare among themselves as texts, and so do words: by UTF-16 code unit, case-sensitive,
// so "B" comes before "a" and a text before every longer text it begins. In a column without
// numbers blanks and words are all texts and compare as such with each other. Keys that compare
// equal ("2" and "2.0", or the same word) keep their order in either direction.
//
// A column of numbers (with or without blanks) or of texts alone gets the order of the exchange
// sort's passes; a column that mixes numbers and words, where those passes have no order of their
// own, gets numbers before words, as spreadsheets sort.

#include "platform/vb/Number.h"

#include <QString>
#include <QStringView>
#include <cstddef>
#include <vector>

namespace GridSort {

/// How a column's keys read as numbers: as the user writes numbers, with `format` (the label
/// column), or as the chart reads its values written in `format` (a value column,
/// ChartValues::read), so that the sort orders the numbers the chart holds.
struct KeyReading {
    KeyReading(vb::NumberFormat format, bool chartValues = false) : format(format), chartValues(chartValues) {}
    vb::NumberFormat format;
    bool chartValues = false;
};

/// A key read once: blank (spaces only), a number (blanks around allowed) or a word; `value` is
/// the number's value.
struct Key {
    enum class Kind { Blank, Number, Word };
    Kind kind = Kind::Word;
    double value = 0;
};

Key readKey(QStringView text, const KeyReading& reading);

/// The texts of a column where they lie: `count` QStrings, each `stride` bytes after the one before.
struct TextColumn {
    const QString* first = nullptr;
    std::size_t stride = sizeof(QString);
    std::size_t count = 0;
    std::size_t size() const { return count; }
    const QString& operator[](std::size_t i) const {
        return *reinterpret_cast<const QString*>(reinterpret_cast<const char*>(first) + i * stride);
    }
};

/// The sorted order of `keys`: element i of the result is the index of the key that goes to place
/// i. Linear in the keys for numbers, n log n comparisons for texts.
std::vector<int> sortOrder(const TextColumn& keys, bool ascending, const KeyReading& reading);
std::vector<int> sortOrder(const std::vector<QString>& keys, bool ascending, const KeyReading& reading);

} // namespace GridSort
