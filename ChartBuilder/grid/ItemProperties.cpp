/*
 * Finds which item's properties a grid cell stands for, gathers the attributes to show for it, and
 * writes the confirmed changes back as attribute text. The usual path is propertiesTarget, then
 * open, then merge, with the Opening carrying the target and the attributes read at the start from
 * one step to the next. The remaining functions serve single choices on a series or a vertical
 * line: they read and write the header cell in row 0 of the selected column, or the line's text
 * and marks, directly. All of them work on the grid model passed in, while open also sets the
 * current chart group and data set attributes shared through DataModelShared.
 */
#include "ItemProperties.h"

#include "GridMenuState.h"
#include "GridModel.h"
#include "IGridModel.h"

#include "common/CellAttributeText.h"
#include "common/CommonAPIsText.h"
#include "datamodel/DataModelShared.h"
#include "datamodel/cDataModel.h"
#include "platform/vb/Number.h"
#include "platform/vb/Text.h"
#include "wizard/ChartCatalogue.h"

#include <initializer_list>

namespace ItemProperties {

namespace {

// The column-line combinations, where one series must stay on the primary axis and one a column.
bool keepsPrimarySeries(int chartType) {
    return ChartCatalogue::isColumnLineCombination(chartType);
}

// Whether a header other than the selected one satisfies `accepts` (its value lower-cased).
template <typename Accepts> bool anotherSeries(const IGridModel& grid, const QString& key, Accepts accepts) {
    // Series start at column 2, since column 1 holds the category labels. A selection of -1
    // matches no column, so every series is then tested.
    const int selected = grid.SelectedCol();
    for (int c = 2; c <= grid.Cols(); ++c) {
        if (c == selected)
            continue;
        // GetHeaderAttribute takes the column by reference, so it gets a copy and the loop counter
        // stays out of its reach.
        int col = c;
        if (accepts(GetHeaderAttribute(grid, key, col).toLower()))
            return true;
    }
    return false;
}

} // namespace

// Below row 0, column 1 gives a category and later columns a data point: (3, 1) is a category, (3,
// 2) a data point. Column 0 and cells outside the store give nullopt.
std::optional<Target> propertiesTarget(const IGridModel& grid, int row, int col) {
    if (row < 0 || col < 1 || row > grid.Rows() || col > grid.Cols())
        return std::nullopt;
    if (row != 0)
        return Target{col == 1 ? Kind::Category : Kind::DataPoint, row, col};
    // The corner above the categories is no series, and in chart group 1 no header opens a data
    // set.
    if (col == 1 || grid.qvChartGroup() == 1)
        return std::nullopt;
    return Target{Kind::DataSet, 0, col};
}

vb::AttributeDictionaryPtr AttributesFromCell(const IGridModel& grid, int row, int col, bool isVerticalLine) {
    return isVerticalLine
               ? CellAttributeText::toAttributes(grid.VLineSettingsAt(row, col),
                                                 CellAttributeText::Variant::VerticalLine)
               : CellAttributeText::toAttributes(grid.SetAttributeAt(row, col), CellAttributeText::Variant::Item);
}

// Only names found in `defaults` reach the result, so an attribute the cell alone has is left out.
// The cell is looked up by lower-cased name, while the result keeps the default's spelling.
vb::AttributeDictionaryPtr OverlayAttributes(const vb::AttributeDictionary& defaults,
                                             const vb::AttributeDictionary& cell) {
    auto merged = vb::makeAttributeDictionary();
    for (const auto& [key, value] : defaults)
        merged->set(key, cell.value(key.toLower(), value));
    return merged;
}

// Null when the model has no defaults for this kind and chart name.
vb::AttributeDictionaryPtr AttributesWithDefaults(const IGridModel& grid, const vb::AttributeDictionary& cell,
                                                  Kind kind) {
    const cDataModel model;
    const QString name = grid.qvChartName();
    vb::AttributeDictionaryPtr defaults;
    switch (kind) {
    case Kind::Category:
        defaults = model.GetDefCategoryTagAttributes(name);
        break;
    case Kind::DataSet:
        defaults = model.GetDefDataSetTagAttributes(name);
        break;
    case Kind::DataPoint:
        defaults = model.GetDefSetTagAttributes(name);
        break;
    case Kind::VerticalLine:
        defaults = model.GetDefVLineAttributes(name);
        break;
    }
    if (!defaults)
        return nullptr;
    // This changes the default before the overlay, so an anchoralpha written in the cell still
    // wins. The test looks at the default renderas, not the cell's.
    const int type = grid.qvChartType();
    if (ChartCatalogue::isSingleYCombination2D(type) &&
        defaults->value(QStringLiteral("renderas")).toLower() == u"area")
        defaults->set(QStringLiteral("anchoralpha"), QStringLiteral("0"));
    return OverlayAttributes(*defaults, cell);
}

// The shared data set attributes are replaced only for a data point, from the header of its
// column, and are null in chart group 1. Other kinds leave the previous ones in place.
Opening open(const IGridModel& grid, const Target& target) {
    DataModelShared::CurrentChartGroup() = grid.qvChartGroup();
    if (target.kind == Kind::DataPoint) {
        DataModelShared::CurrentDatasetAttributes() =
            grid.qvChartGroup() == 1
                ? nullptr
                : AttributesWithDefaults(grid, *AttributesFromCell(grid, 0, target.col, false), Kind::DataSet);
    }
    Opening opening;
    opening.target = target;
    opening.cell = AttributesFromCell(grid, target.row, target.col, target.kind == Kind::VerticalLine);
    opening.merged = AttributesWithDefaults(grid, *opening.cell, target.kind);
    return opening;
}

// A cancelled opening writes the current text back unchanged and raises no flag.
void merge(IGridModel& grid, const Opening& opening, bool cancelled, const vb::AttributeDictionary& changes) {
    const auto [kind, row, col] = opening.target;
    const bool line = kind == Kind::VerticalLine;
    const QString current = line ? grid.VLineSettingsAt(row, col) : grid.SetAttributeAt(row, col);
    QString text = current;
    if (!cancelled) {
        grid.setBGridIsDirty(true);
        grid.setBAttributeValueAltered(true);
        // Changes apply to the cell's own attributes as open read them, not to `merged`, which
        // also holds defaults.
        text = CellAttributeText::applyChanges(opening.cell ? *opening.cell : vb::AttributeDictionary(), changes);
    }
    if (current != text)
        grid.setBNeedToUpdateChart(true);
    if (line)
        grid.setVLineSettingsAt(row, col, text);
    else
        grid.setSetAttributeAt(row, col, text);
    if (cancelled || (kind != Kind::DataSet && kind != Kind::DataPoint))
        return;
    // An empty colour is the no-colour choice: the cell keeps its fill.
    const std::optional<QString> color = changes.get(QStringLiteral("color"));
    if (color && !color->isEmpty())
        grid.setCellColor(row, col, CommonAPIs::HexToColor(*color).toInt());
}

std::optional<QString> areaSeriesAlpha(const IGridModel& grid, const vb::AttributeDictionary& merged) {
    if (merged.contains(QStringLiteral("alpha")))
        return std::nullopt;
    const vb::AttributeDictionaryPtr chart = grid.dChartTagAttributes();
    if (!chart || !chart->contains(QStringLiteral("areaovercolumns")))
        return std::nullopt;
    const double alpha = vb::parseNumber(chart->value(QStringLiteral("plotfillalpha"))).value_or(0);
    return vb::CStr(vb::roundHalfEven(alpha / 2));
}

// A `col` of -1 is replaced by the selected column, and the caller sees that change.
QString GetHeaderAttribute(const IGridModel& grid, const QString& key, int& col) {
    if (col == -1)
        col = grid.SelectedCol();
    return CellAttributeText::headerValue(grid.SetAttributeAt(0, col), key);
}

// True only when the header text really changed, which the callers use to decide whether the chart
// needs an update.
bool SetHeaderAttribute(IGridModel& grid, const QString& key, const QString& value) {
    const int col = grid.SelectedCol();
    if (col == -1)
        return false;
    const QString before = grid.SetAttributeAt(0, col);
    const QString after = CellAttributeText::withHeaderValue(before, key, value);
    if (after == before)
        return false;
    grid.setSetAttributeAt(0, col, after);
    return true;
}

// An empty result means the change is allowed. A header without parentyaxis counts as primary:
// with series in columns 2 and 3 and column 2 selected, "S" in column 3 refuses, no value there
// allows.
QString secondaryAxisRefusal(const IGridModel& grid) {
    if (!keepsPrimarySeries(grid.qvChartType()))
        return QString();
    const bool another = anotherSeries(grid, QStringLiteral("parentyaxis"),
                                       [](const QString& v) { return v == u"p" || v.isEmpty(); });
    return another ? QString() : QStringLiteral("At least one data-series must be rendered on Primary Y Axis");
}

// A missing renderas counts as a column; for type 24 another area series is enough too.
QString lineRefusal(const IGridModel& grid) {
    const int type = grid.qvChartType();
    if (!keepsPrimarySeries(type))
        return QString();
    const bool another = anotherSeries(grid, QStringLiteral("renderas"), [type](const QString& v) {
        return v == u"column" || v.isEmpty() || (type == 24 && v == u"area");
    });
    return another ? QString() : QStringLiteral("At least one data-series must be rendered as Column.");
}

void SetSeriesAxis(IGridModel& grid, int kind) {
    if (SetHeaderAttribute(grid, QStringLiteral("parentyaxis"), kind == 2 ? QStringLiteral("S") : QStringLiteral("P")))
        grid.setBNeedToUpdateChart(true);
}

void SetSeriesRenderAs(IGridModel& grid, int kind) {
    const QString value = kind == 1 ? QStringLiteral("area") : kind == 3 ? QStringLiteral("line") : QStringLiteral("column");
    if (SetHeaderAttribute(grid, QStringLiteral("renderas"), value))
        grid.setBNeedToUpdateChart(true);
}

bool vlineChecked(const GridModel& grid, bool before) {
    const GridMenuState state = shapeMenu(GridMenuState(), menuInputOf(grid, QString()));
    return state[before ? GridMenuState::Item::mnuVLineAbove : GridMenuState::Item::mnuVLineBelow].checked;
}

// `checked` is the state before the click, so the line gets its opposite. The line lies between
// rows r and r + 1: with row 5 selected, `before` gives rows 4 and 5, otherwise 5 and 6.
void ToggleVLine(GridModel& grid, bool before, bool checked) {
    const int selectedRow = grid.SelectedRow();
    const int col = grid.SelectedCol();
    if (selectedRow == -1 || col == -1)
        return;
    grid.setBNeedToUpdateChart(true);
    const int r = before ? selectedRow - 1 : selectedRow;
    const bool on = !checked;
    // The store's own writers also touch the exists flag and the neighbours' marks; the toggle owns
    // exactly the upper row's flag and the two marks facing the line, so the others are kept.
    const bool upperBefore = grid.VLineBeforeAt(r, col);
    const bool lowerAfter = grid.VLineAfterAt(r + 1, col);
    // The text goes first because writing it can set the exists flag, which the next call then
    // settles. The two outer marks are restored last, after every writer that may touch them.
    grid.setVLineSettingsAt(r, col, on ? QStringLiteral("thickness=1\r\n") : QStringLiteral("\r\n"));
    grid.setVLineExistsAt(r, col, on);
    grid.setVLineAfterAt(r, col, on);
    grid.setVLineBeforeAt(r + 1, col, on);
    grid.setVLineBeforeAt(r, col, upperBefore);
    grid.setVLineAfterAt(r + 1, col, lowerAfter);
}

} // namespace ItemProperties
