#pragma once
// The registry's way into the running wizard: the preview's chart XML and the grid's copy of the
// `styles` element. The wizard, which opens the style windows, installs the target once; without a
// loaded wizard window every step is passed over.

#include <QString>
#include <functional>

class ChartSession;
class XmlDoc;
class IChartPreview;
class IGridModel;

namespace mXMLUtils {

/// What the style windows reach of the running wizard: its preview, the chart it draws and its
/// grid's model, each null while no wizard window is loaded.
struct PreviewTarget {
    std::function<IChartPreview*()> preview;
    std::function<IGridModel*()> grid;
    std::function<ChartSession*()> chart;
};
/// Installs the target; the wizard library does this when it is loaded.
void setPreviewTarget(PreviewTarget target);

/// Composes the `styles` element from the registry, puts it into the preview's chart XML (in the
/// parsed chart, as ReplaceStylesInChartXML would in its text), renders the preview and hands the
/// composed text to the grid's StyleXML. Every step runs even when an earlier one failed.
void ApplyStylesToPreview();
/// All the style windows read of the preview's chart: its root holding the chart's first `styles`
/// element alone, so that a large chart is not written out and parsed again for them; the chart's
/// own text while it does not parse; "" without a wizard window.
QString PreviewChartStyles();
/// PreviewChartStyles of a chart already parsed.
QString ChartStyles(const XmlDoc& chart);
/// The preview's chart type; 0 without a wizard window.
int PreviewChartType();

} // namespace mXMLUtils
