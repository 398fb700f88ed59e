#include "StylesToPreview.h"

#include "grid/IGridModel.h"
#include "platform/chartctl/IChartPreview.h"
#include "platform/vb/StepLog.h"
#include "styles/StyleRegistry.h"

namespace mXMLUtils {
namespace {

PreviewTarget& target() {
    static PreviewTarget installed;
    return installed;
}

IChartPreview* preview() {
    return target().preview ? target().preview() : nullptr;
}

} // namespace

void setPreviewTarget(PreviewTarget installed) {
    target() = std::move(installed);
}

void ApplyStylesToPreview() {
    const QString styles = ComposeStylesXML();
    QString chartXml;
    vb::skipOnError([&] {
        if (IChartPreview* p = preview())
            chartXml = p->chartXML();
    });
    const QString replaced = ReplaceStylesInChartXML(chartXml, styles);
    vb::skipOnError([&] {
        if (IChartPreview* p = preview()) {
            p->setChartXML(replaced);
            p->render(true);
        }
    });
    vb::skipOnError([&] {
        if (IGridModel* grid = target().grid ? target().grid() : nullptr)
            grid->setStyleXML(styles);
    });
}

QString PreviewChartXML() {
    IChartPreview* p = preview();
    return p ? p->chartXML() : QString();
}

int PreviewChartType() {
    IChartPreview* p = preview();
    return p ? p->chartType() : 0;
}

} // namespace mXMLUtils
