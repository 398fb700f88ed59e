// A change of chart type over host chart XML. Input fields: the chart's name, the current XML,
// the grid's XML, the styles XML and one byte of run state. When the texts it is made from parse,
// the new chart XML parses too (or is empty, for the types without a sample); moving the styles
// over never breaks a chart.

#include "FuzzInput.h"
#include "platform/xml/XmlDoc.h"
#include "styles/StyleRegistry.h"
#include "wizard/ChartTypeChange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList in = FuzzInput::fields(FuzzInput::text(data, size), 5);
    const QString& chartName = in[0];
    const QString& currentXml = in[1];
    const QString& gridXml = in[2];
    const QString& stylesXml = in[3];
    const int flags = in[4].isEmpty() ? 0 : in[4].front().unicode();

    using namespace ChartTypeChange;
    RunState state;
    state.editingChart = flags & 1;
    state.dataGridChanged = flags & 2;
    state.chartGroupChanged = flags & 4;
    bool gridAsked = false;
    const Change change = changeChart(chartName, currentXml, state, [&] {
        gridAsked = true;
        return gridXml;
    });
    const bool currentParses = XmlDoc::parse(currentXml).has_value();
    const bool gridParses = XmlDoc::parse(gridXml).has_value();
    if (currentParses && (!gridAsked || gridParses))
        FuzzInput::requireParses("the new chart XML parses", change.xml, true);

    const QString styles = mXMLUtils::ExtractStylesXML(currentXml);
    if (!styles.isEmpty())
        FuzzInput::requireParses("the styles taken from a chart parse", styles);
    const QString replaced = mXMLUtils::ReplaceStylesInChartXML(currentXml, stylesXml);
    if (currentParses)
        FuzzInput::requireParses("a chart with other styles parses", replaced);
    return 0;
}
