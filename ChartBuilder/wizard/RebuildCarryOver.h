#pragma once
// What a chart made anew from the grid's cells (Apply, a move between screens or Finish after an
// edit, a change of chart group) takes over from the chart it replaces. The grid holds the data
// body alone: `categories` with its `category` and `vline` children, the `dataset` elements with
// their points, and the `set` and `vline` elements under the root of a single-series chart, with
// the attributes it keeps on them. Every other child element of the root goes over as it was (its
// name, attributes, children and text), whatever the wizard knows of it: the private record, the
// trend lines, vertical trend lines, annotations, styles the grid has none of, elements no one here
// has heard of. So do the attributes of `categories` the grid has no place for.
//
//   old chart:  <annotations/> <categories fontColor=..> <dataset/> <vTrendlines/> <trendLines/>
//   grid build:                <categories> <dataset/> <styles/>
//   result:     <annotations/> <categories fontColor=..> <dataset/> <styles/> <vTrendlines/> <trendLines/>
//
// Order: the elements that stood before the old chart's first data element stay before the grid's
// children, the others follow them, each group in the order it had; a chart without data elements
// has all of them follow. The trend lines are one element whatever their spelling: only the first
// element named so (any letter case or prefix) goes over, the one the trend-line screen reads and
// writes.
//
// Cost: one walk along the old root's children and a copy of what goes over; the data body is
// neither copied nor walked into.

#include "platform/xml/XmlDoc.h"

#include <QList>

namespace RebuildCarryOver {

/// Whether `child`, a child element of a chart's root, is of the data body the grid makes again.
bool isDataBody(const XmlNode& child);

/// What carryOver put into the rebuilt chart.
struct Carried {
    QList<XmlNode> copies;   ///< the elements copied, so that a caller may take them out again
    bool attributes = false; ///< attributes of `categories` were added
    bool any() const { return attributes || !copies.isEmpty(); }
};

/// Copies into `rebuilt` what it takes over from `chart` (see above). Attributes of `categories`
/// are added only where the rebuilt `categories` has none of that name. Reads `chart` only, and
/// logs nothing, so that it may run on a worker over a tree others read too.
Carried carryOver(const XmlDoc& chart, const XmlDoc& rebuilt);

} // namespace RebuildCarryOver
