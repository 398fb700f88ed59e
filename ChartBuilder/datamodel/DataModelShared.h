#pragma once
// The wizard's shared values that the data model reads, held where a library without windows can
// reach them: the chart element the last update published and the two values the item property
// windows set before they ask for a data point's defaults. One wizard context per process, on the
// thread that owns the application.
//
//   wizard window ──publishes──> ChartElementRef ──read by──> cDataModel (item defaults)
//   item windows  ──set──> CurrentChartGroup, CurrentDatasetAttributes ──read by──> cDataModel

#include "platform/vb/OrderedDict.h"

#include <QString>
#include <cstdint>

namespace DataModelShared {

/// The wizard's chart element as the last chart update published it; null before the first
/// update and after the shared state was released.
vb::AttributeDictionaryPtr& ChartElementRef();
/// The grid group of the chart whose item a property window edits (1: single series).
int32_t& CurrentChartGroup();
/// The merged attributes of the data set whose point a property window edits; null for single series.
vb::AttributeDictionaryPtr& CurrentDatasetAttributes();

/// Back to the state of a fresh process (tests).
void reset();

} // namespace DataModelShared
