#pragma once
// What a chart made anew from the grid's cells (Apply, a move between screens or Finish after an
// edit, a change of chart group) takes over from the chart it replaces. The grid holds the data
// body alone: `categories` with its `category` and `vline` children, the `dataset` elements with
// their points, and the `set` and `vline` elements under the root of a single-series chart, with
// the attributes it keeps on them. Every other child element of the root goes over as it was (its
// name, attributes, children and text), whatever the wizard knows of it: the private record, the
// trend lines, vertical trend lines, annotations, styles, elements no one here has heard of. So do
// the attributes of `categories` the grid has no place for, the root's namespace declarations and
// prefixed attributes (under their own names, ahead of the grid's), and what stands around the
// root (the XML declaration, comments, processing instructions).
//
//   old chart:  <!--c--> <chart xmlns:h=..> <h:meta/> <categories fontColor=..> <dataset/> <styles/> <vTrendlines/>
//   grid build:          <chart caption=..>          <categories> <dataset/> <styles/>
//   result:     <!--c--> <chart xmlns:h=.. caption=..> <h:meta/> <categories fontColor=..> <dataset/> <styles/>
//                                                                                           <vTrendlines/>
//
// Order: the elements that stood before the old chart's first data element stay before the grid's
// children, the others follow them, each group in the order it had; a chart without data elements
// has all of them follow. The styles take the place the old chart's had among them; which styles
// they are is the caller's choice (the grid's build brings the chart's own, as it held them last).
// The trend lines are one element whatever their spelling: only the first element named so (any
// letter case or prefix) goes over, the one the trend-line screen reads and writes.
//
// Cost: one walk along the old root's children and a copy of what goes over; the data body is
// neither copied nor walked into.

#include "platform/xml/XmlDoc.h"

#include <QList>

namespace RebuildCarryOver {

/// Whether `child`, a child element of a chart's root, is of the data body the grid makes again.
bool isDataBody(const XmlNode& child);

/// Whose styles the rebuilt chart goes on with, where both have some: the build's (Apply: the grid
/// holds the chart's own and may have changed them) or the old chart's (a change of group).
enum class Styles { Rebuilt, Chart };

/// What carryOver put into the rebuilt chart.
struct Carried {
    QList<XmlNode> copies;   ///< the nodes copied, so that a caller may take them out again
    XmlNode movedStyles;     ///< the build's styles, moved to the old chart's place for them
    bool attributes = false; ///< attributes of `categories` or of the root were added
    bool any() const { return attributes || !copies.isEmpty() || !movedStyles.isNull(); }
};

/// Copies into `rebuilt` what it takes over from `chart` (see above). Attributes are added only
/// where the rebuilt element has none of that name; the nodes around the root only when the
/// rebuilt chart has none. Reads `chart` only, and logs nothing, so that it may run on a worker
/// over a tree others read too.
Carried carryOver(const XmlDoc& chart, const XmlDoc& rebuilt, Styles styles = Styles::Rebuilt);

/// Takes out of `rebuilt` the nodes carryOver copied in, and puts the build's styles it moved back
/// last, so that another chart's parts may go over instead; the attributes added stay.
void takeBack(const XmlDoc& rebuilt, const Carried& carried);

} // namespace RebuildCarryOver
