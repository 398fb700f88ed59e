#pragma once
// The wizard's shared values that the data model reads, held where a library without windows can
// reach them: the chart element the last update published, the two values the item property
// windows set before they ask for a data point's defaults, and a view of the running wizard for
// the grid converter. One wizard context per process, on the thread that owns the application.
//
//   wizard window ──publishes──> ChartElementRef ──read by──> cDataModel (item defaults)
//   item windows  ──set──> CurrentChartGroup, CurrentDatasetAttributes ──read by──> cDataModel
//   wizard module ──installs──> WizardForm ──read by──> cDataConverter (preview XML, oChartElement)

#include "platform/vb/OrderedDict.h"

#include <QString>
#include <cstdint>

/// What the grid converter reads of the running wizard window.
class IWizardChart {
public:
    virtual ~IWizardChart() = default;
    /// The whole chart document the preview shows, as text. Throws vb::Error while no wizard
    /// window runs, so the caller's step is skipped.
    virtual QString previewChartXml() const = 0;
    /// The wizard's chart element (`oChartElement`); may be null. Throws like previewChartXml().
    virtual vb::AttributeDictionaryPtr oChartElement() const = 0;
};

namespace DataModelShared {

/// The wizard's chart element as the last chart update published it; null before the first
/// update and after the shared state was released.
vb::AttributeDictionaryPtr& ChartElementRef();
/// The grid group of the chart whose item a property window edits (1: single series).
int32_t& CurrentChartGroup();
/// The merged attributes of the data set whose point a property window edits; null for single series.
vb::AttributeDictionaryPtr& CurrentDatasetAttributes();
/// The running wizard as the converter sees it; null when no wizard is installed, and then the
/// converter's steps that need it are skipped.
IWizardChart*& WizardForm();

/// Back to the state of a fresh process (tests).
void reset();

} // namespace DataModelShared
