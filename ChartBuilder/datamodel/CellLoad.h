#pragma once
// What a load of chart data writes into the grid, settled in full before the first cell changes:
// the converter fills one from the data XML and hands it to the grid, which builds its store from
// it in one pass (IConverterGrid::loadCells). Every text of a load lies in the load's arena.
//
// The grid comes out with Rows = categories, Cols = data sets + 1, "Data Label" in cell (0, 1), a
// category per row in column 1 (label, attribute text, vertical line), a data set per column from
// column 2 (series name and attribute text in row 0, points below) and every other cell initial.

#include "SharedTextArena.h"

#include <cstdint>
#include <vector>

struct CellLoad {
    using Slice = SharedTextArena::Slice;

    /// Column 1 of a category row.
    struct Category {
        Slice label;
        Slice attributes;
        /// The vertical line that follows the category: whether there is one, and its text.
        bool vline = false;
        Slice vlineSettings;
    };
    /// Row 0 of a data set's column.
    struct Series {
        Slice name;
        Slice attributes;
        bool hasColor = false;
        int32_t color = 0;
    };
    /// What a point has besides its value, for the few that do.
    struct PointExtras {
        int row = 0;
        int col = 0;
        /// Written only when not blank.
        Slice attributes;
        bool hasColor = false;
        int32_t color = 0;
    };

    int rows() const { return int(categories.size()); }
    int cols() const { return int(series.size()) + 1; }
    /// The value of category row `row` (1..) in the column of data set `set` (0..).
    Slice& value(int set, int row) { return values[std::size_t(set) * categories.size() + std::size_t(row - 1)]; }

    std::vector<Category> categories;
    std::vector<Series> series;
    /// The points' values, data set after data set, one per category; empty where the data set
    /// lacks the point or the point gives no value (the cell stays empty either way).
    std::vector<Slice> values;
    /// By column, then row.
    std::vector<PointExtras> extras;
    SharedTextArena texts;
};
