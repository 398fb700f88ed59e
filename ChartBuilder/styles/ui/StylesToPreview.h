#pragma once
// The registry's way into the running wizard: the preview's chart XML and the grid's copy of the
// `styles` element. Without a wizard window every step is passed over.

#include <QString>

namespace mXMLUtils {

/// Composes the `styles` element from the registry, puts it into the preview's chart XML, renders
/// the preview and hands the composed text to the grid's StyleXML. Every step runs even when an
/// earlier one failed.
void ApplyStylesToPreview();
/// The preview's chart XML; "" without a wizard window.
QString PreviewChartXML();
/// The preview's chart type; 0 without a wizard window.
int PreviewChartType();

} // namespace mXMLUtils
