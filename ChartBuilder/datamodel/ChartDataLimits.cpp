#include "ChartDataLimits.h"

#include "ArrayClass.h"
#include "IConverterGrid.h"

static_assert(ChartDataLimits::kMaxCount == ArrayClass::kMaxCount, "a chart holds what the generator counts");

int ChartDataLimits::categoryRows(const IConverterGrid& grid) {
    const int rows = grid.Rows();
    const int cols = grid.Cols();
    // Only the last row is looked at, and only until its first text.
    bool lastRowEmpty = true;
    for (int c = 1; c <= cols && lastRowEmpty; ++c)
        lastRowEmpty = grid.Data(rows, c).isEmpty();
    return lastRowEmpty ? rows - 1 : rows;
}
