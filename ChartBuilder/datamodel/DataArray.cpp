/*
 * Builds arrays with their own lower bounds and reads them back by checked index. Both builders
 * fill one flat list, and the readers take off the lower bound and compare with the stored size
 * before they touch that list.
 */
#include "DataArray.h"

DataArray DataArray::vector(const QList<vb::Value>& items, int lowerBound) {
    DataArray a;
    a.m_dimensions = 1;
    a.m_lower[0] = lowerBound;
    a.m_size[0] = int(items.size());
    a.m_items = items;
    return a;
}

DataArray DataArray::table(const QList<QList<vb::Value>>& rows, int rowLowerBound, int columnLowerBound) {
    DataArray a;
    a.m_dimensions = 2;
    a.m_lower[0] = rowLowerBound;
    a.m_lower[1] = columnLowerBound;
    a.m_size[0] = int(rows.size());
    int columns = 0;
    // The longest row sets the width: rows of 3 and 1 items make a 2 by 3 table, the second padded
    // with two Empty values. Without the padding, the row arithmetic in at() would miss its
    // elements.
    for (const auto& row : rows)
        columns = std::max(columns, int(row.size()));
    a.m_size[1] = columns;
    a.m_items.reserve(qsizetype(a.m_size[0]) * columns);
    for (const auto& row : rows) {
        a.m_items.append(row);
        for (qsizetype c = row.size(); c < columns; ++c)
            a.m_items.append(vb::Value());
    }
    return a;
}

std::optional<int> DataArray::lowerBound(int dimension) const {
    if (dimension < 1 || dimension > m_dimensions)
        return std::nullopt;
    return m_lower[dimension - 1];
}

std::optional<int> DataArray::upperBound(int dimension) const {
    if (dimension < 1 || dimension > m_dimensions)
        return std::nullopt;
    // An empty dimension ends one below its start: lower bound 0 and size 0 give -1.
    return m_lower[dimension - 1] + m_size[dimension - 1] - 1;
}

std::optional<vb::Value> DataArray::at(int index) const {
    const int i = index - m_lower[0];
    if (m_dimensions != 1 || i < 0 || i >= m_size[0])
        return std::nullopt;
    return m_items.at(i);
}

std::optional<vb::Value> DataArray::at(int row, int column) const {
    const int r = row - m_lower[0];
    const int c = column - m_lower[1];
    if (m_dimensions != 2 || r < 0 || r >= m_size[0] || c < 0 || c >= m_size[1])
        return std::nullopt;
    // With both lower bounds 1 and 3 columns, at(2, 3) reads item 1 * 3 + 2 = 5.
    return m_items.at(qsizetype(r) * m_size[1] + c);
}

std::optional<QString> elementText(const std::optional<vb::Value>& element) {
    if (!element || element->isNull())
        return std::nullopt;
    return element->toText();
}
