#pragma once
// The grid's side of the item property windows, without a window: which window a cell opens, the
// attribute set a window starts from (the item's defaults for the chart with the cell's own values
// over them), the merge of a closed window back into the cell, the series commands on a header
// cell and the vertical-line toggle on a category row.
//
//   cell text ──toAttributes──> cell set ──over the defaults (cDataModel)──> merged set ──> window
//   window's changes ──applyChanges(cell set)──> cell text, change flags, cell colour
//
// Everything works on the model's selection and cells; messages are returned as text, and the
// caller shows them.

#include "platform/vb/OrderedDict.h"

#include <QString>
#include <optional>

class GridModel;
class IGridModel;

namespace ItemProperties {

/// The kinds of item, numbered as the merge of defaults numbers them.
enum class Kind { Category = 0, DataSet = 1, DataPoint = 2, VerticalLine = 3 };

/// The item a window edits: its kind and the cell that stores it.
struct Target {
    Kind kind = Kind::Category;
    int row = -1;
    int col = -1;
};

/// Where "Properties" on (row, col) leads: a category on column 1, a data point elsewhere below the
/// header row, a data set on the header row unless the chart is single-series (group 1); nothing
/// for the header of the label column or a cell outside the store.
std::optional<Target> propertiesTarget(const IGridModel& grid, int row, int col);

/// A new dictionary from the cell's attribute text, or its vertical-line text.
vb::AttributeDictionaryPtr AttributesFromCell(const IGridModel& grid, int row, int col, bool isVerticalLine);
/// One entry per key of `defaults`, in their order, holding the cell's value where the cell has the
/// key and the default otherwise; the cell's other keys are left out.
vb::AttributeDictionaryPtr OverlayAttributes(const vb::AttributeDictionary& defaults,
                                             const vb::AttributeDictionary& cell);
/// The kind's defaults for the grid's chart name, overlaid with `cell`. For chart types 21 and 35,
/// defaults that draw the item as an area get an anchor transparency of "0". Null when the chart
/// name has no defaults of that kind.
vb::AttributeDictionaryPtr AttributesWithDefaults(const IGridModel& grid, const vb::AttributeDictionary& cell,
                                                  Kind kind);

/// An opened item: what the window starts from and what the merge needs afterwards.
struct Opening {
    Target target;
    /// The cell's own attributes, as read.
    vb::AttributeDictionaryPtr cell;
    /// The attributes the window shows; its keys decide which controls are live.
    vb::AttributeDictionaryPtr merged;
};
/// Publishes the chart group (and, for a data point of a multi-series chart, its series' merged
/// attributes) for the defaults, then reads and merges the item. Null `merged` when the chart has
/// no defaults for the kind.
Opening open(const IGridModel& grid, const Target& target);
/// The merge after the window closed. Unless `cancelled`: the dirty and altered flags are set and
/// the changes go into the cell's own attributes. The text is stored in every case, and the update
/// flag is set when it differs from what the cell held. A confirmed colour of a data set or point
/// also becomes the cell's fill colour (an empty colour leaves it).
void merge(IGridModel& grid, const Opening& opening, bool cancelled, const vb::AttributeDictionary& changes);

/// The series transparency a chart-type-21 area series starts from when it has none of its own and
/// the chart draws areas over columns: half the chart's `plotfillalpha` (0 when missing or not a
/// number), rounded half to even. Nothing in any other case.
std::optional<QString> areaSeriesAlpha(const IGridModel& grid, const vb::AttributeDictionary& merged);

/// One attribute of the header cell of column `col`, or of the selected column when `col` is -1
/// (then `col` takes the selected column). Undecoded; "" when missing.
QString GetHeaderAttribute(const IGridModel& grid, const QString& key, int& col);
/// Sets one attribute in the header cell of the selected column; nothing without a selected column.
/// True when the cell's text changed.
bool SetHeaderAttribute(IGridModel& grid, const QString& key, const QString& value);

/// The message that refuses the selected series a move to the secondary axis (dual-axis and
/// combination types, when no other series stays on the primary axis); "" when it may move.
QString secondaryAxisRefusal(const IGridModel& grid);
/// The message that refuses the selected series "Line" (those types, when no other series stays a
/// column, or for type 24 an area); "" when allowed.
QString lineRefusal(const IGridModel& grid);
/// Puts the selected series on axis 1 (primary, "P") or 2 (secondary, "S"), or draws it as 1 area,
/// 2 column or 3 line. No refusal here (see the two above). A change of the header's text marks the
/// chart for an update, so the next rebuild carries it.
void SetSeriesAxis(IGridModel& grid, int kind);
void SetSeriesRenderAs(IGridModel& grid, int kind);

/// Whether the context menu shows the line on that side of the selected category as present.
bool vlineChecked(const GridModel& grid, bool before);
/// Switches the line before or after the selected category to the opposite of `checked`: the marks
/// of the two rows and the exists flag of the upper one, its text "thickness=1" when on and a lone
/// CR LF when off. Marks the chart for an update; nothing without a selected cell.
void ToggleVLine(GridModel& grid, bool before, bool checked);

} // namespace ItemProperties
