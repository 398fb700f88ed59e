#include "StylesToPreview.h"

#include "common/mXMLUtils.h"
#include "grid/IGridModel.h"
#include "platform/xml/XmlDoc.h"
#include "session/ChartSession.h"
#include "platform/chartctl/IChartPreview.h"
#include "platform/vb/StepLog.h"
#include "styles/StyleRegistry.h"

using namespace Qt::StringLiterals;

namespace mXMLUtils {
namespace {

PreviewTarget& target() {
    static PreviewTarget installed;
    return installed;
}

IChartPreview* preview() {
    return target().preview ? target().preview() : nullptr;
}

ChartSession* chart() {
    return target().chart ? target().chart() : nullptr;
}

/// ReplaceStylesInChartXML and the text handed back in, made on the parsed chart: the chart
/// element alone stays, behind the chart's declaration (which a text handed in keeps). The grid
/// holds the styles apart and takes them too (ApplyStylesToPreview): its cells stay as they are.
void putStyles(ChartSession& session, const QString& stylesXml) {
    const XmlDoc* doc = session.document();
    if (!doc || GetChildNodeByName(doc->documentNode(), u"chart"_s).isNull())
        return;
    const auto stylesDoc = XmlDoc::parse(stylesXml);
    if (!stylesDoc)
        return;
    session.editDocument([&](const XmlDoc& chart) {
        XmlDoc declaration;
        const XmlNode first = chart.documentNode().firstChild();
        const bool declared = first.type() == XmlNode::Type::Declaration;
        if (declared)
            declaration.documentNode().insertCopyAfter(first, XmlNode());
        if (PutStylesElement(chart, stylesDoc->root()) && declared)
            chart.documentNode().insertCopyAfter(declaration.documentNode().firstChild(), XmlNode());
    }, ChartSession::Touches::DataAlsoInGrid);
}

} // namespace

void setPreviewTarget(PreviewTarget installed) {
    target() = std::move(installed);
}

void ApplyStylesToPreview() {
    const QString styles = ComposeStylesXML();
    vb::skipOnError([&] {
        if (IChartPreview* p = preview()) {
            ChartSession* session = chart();
            if (session && session->document()) {
                putStyles(*session, styles);
            } else {
                // A chart that does not parse is left as it is, as its text would be.
                const QString chartXml = p->chartXML();
                p->setChartXML(ReplaceStylesInChartXML(chartXml, styles));
            }
            p->render(true);
        }
    });
    vb::skipOnError([&] {
        if (IGridModel* grid = target().grid ? target().grid() : nullptr)
            grid->setStyleXML(styles);
    });
}

QString PreviewChartStyles() {
    IChartPreview* p = preview();
    if (!p)
        return QString();
    const ChartSession* session = chart();
    const XmlDoc* doc = session ? session->document() : nullptr;
    return doc ? ChartStyles(*doc) : p->chartXML();
}

QString ChartStyles(const XmlDoc& chart) {
    const XmlNode styles = GetChildNodeByName(chart.root(), u"styles"_s);
    return u"<chart>"_s + (styles.isNull() ? QString() : styles.xml()) + u"</chart>"_s;
}

int PreviewChartType() {
    IChartPreview* p = preview();
    return p ? p->chartType() : 0;
}

} // namespace mXMLUtils
