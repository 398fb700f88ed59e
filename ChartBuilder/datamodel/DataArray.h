#pragma once
// A one- or two-dimensional array of values with its own lower bounds, as the generator's bulk
// inputs take it, and the "value of any type" that may or may not be such an array.

#include "platform/vb/Value.h"

#include <QList>
#include <optional>
#include <variant>

class DataArray final {
public:
    DataArray() = default;
    /// A one-dimensional array whose first element has the index `lowerBound`.
    static DataArray vector(const QList<vb::Value>& items, int lowerBound = 0);
    /// A two-dimensional array of rows; shorter rows are filled with Empty values.
    static DataArray table(const QList<QList<vb::Value>>& rows, int rowLowerBound = 0, int columnLowerBound = 0);

    /// 1 or 2; 0 for a default-constructed array.
    int dimensions() const { return m_dimensions; }
    /// Bounds of a dimension counted from 1; nullopt for a dimension the array does not have.
    std::optional<int> lowerBound(int dimension) const;
    std::optional<int> upperBound(int dimension) const;

    /// The element at the index (one-dimensional) or at row and column (two-dimensional);
    /// nullopt outside the bounds or with the wrong number of indices.
    std::optional<vb::Value> at(int index) const;
    std::optional<vb::Value> at(int row, int column) const;

private:
    int m_dimensions = 0;
    int m_lower[2] = {0, 0};
    int m_size[2] = {0, 0};
    QList<vb::Value> m_items; // row-major
};

/// A value of any type: a plain value or an array.
using AnyValue = std::variant<vb::Value, DataArray>;

/// The text of an element: nullopt when it has none (Null, or no element at all).
std::optional<QString> elementText(const std::optional<vb::Value>& element);
