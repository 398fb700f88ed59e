/*
 * Fills the grid from a finished load through the grid's own setters. The size is set first, then
 * row 0's label heading and the category column, then each data set's points followed by its name
 * and attributes in row 0.
 */
#include "CellLoad.h"

#include "IConverterGrid.h"

void IConverterGrid::loadCells(CellLoad&& load) {
    SharedTextArena& texts = load.texts;
    texts.seal();
    const int rows = load.rows();
    const int cols = load.cols();
    setRows(rows);
    setCols(cols);
    setData(0, 1, QStringLiteral("Data Label"));
    for (int r = 1; r <= rows; ++r) {
        const CellLoad::Category& category = load.categories[std::size_t(r - 1)];
        setData(r, 1, texts.text(category.label));
        setSetAttributeAt(r, 1, texts.text(category.attributes));
        setVLineExistsAt(r, 1, category.vline);
        setVLineSettingsAt(r, 1, texts.text(category.vlineSettings));
    }
    // One cursor walks the extras alongside the cells, so they must be sorted by column, then row.
    // An entry out of order or outside the grid would hold the cursor, and no later entry would be
    // written.
    auto extras = load.extras.cbegin();
    for (int j = 2; j <= cols; ++j) {
        for (int r = 1; r <= rows; ++r) {
            // With 3 categories, column 3, row 2 reads values[1 * 3 + 1], the fifth slice.
            if (const CellLoad::Slice value = load.value(j - 2, r); !value.isEmpty())
                setData(r, j, texts.text(value));
            for (; extras != load.extras.cend() && extras->col == j && extras->row == r; ++extras) {
                if (extras->hasColor)
                    setCellColor(r, j, extras->color);
                if (!extras->attributes.isEmpty())
                    setSetAttributeAt(r, j, texts.text(extras->attributes));
            }
        }
        const CellLoad::Series& series = load.series[std::size_t(j - 2)];
        setData(0, j, texts.text(series.name));
        setSetAttributeAt(0, j, texts.text(series.attributes));
        if (series.hasColor)
            setCellColor(0, j, series.color);
    }
}
