#pragma once
// The registry's way into the running wizard: the preview's chart XML and the grid's copy of the
// `styles` element. The wizard, which opens the style windows, installs the target once; without a
// loaded wizard window every step is passed over.

#include <QString>
#include <functional>

class IChartPreview;
class IGridModel;

namespace mXMLUtils {

/// What the style windows reach of the running wizard: its preview and its grid's model, each null
/// while no wizard window is loaded.
struct PreviewTarget {
    std::function<IChartPreview*()> preview;
    std::function<IGridModel*()> grid;
};
/// Installs the target; the wizard library does this when it is loaded.
void setPreviewTarget(PreviewTarget target);

/// Composes the `styles` element from the registry, puts it into the preview's chart XML, renders
/// the preview and hands the composed text to the grid's StyleXML. Every step runs even when an
/// earlier one failed.
void ApplyStylesToPreview();
/// The preview's chart XML; "" without a wizard window.
QString PreviewChartXML();
/// The preview's chart type; 0 without a wizard window.
int PreviewChartType();

} // namespace mXMLUtils
