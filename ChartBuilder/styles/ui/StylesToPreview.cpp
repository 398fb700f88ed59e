#include "StylesToPreview.h"

#include "grid/IGridModel.h"
#include "platform/chartctl/IChartPreview.h"
#include "platform/vb/StepLog.h"
#include "styles/StyleRegistry.h"
#include "grid/ui/IWizardGrid.h"
#include "wizard/ui/WizardModule.h"
#include "wizard/ui/frmChartBuilder.h"

namespace mXMLUtils {
namespace {

IChartPreview* preview() {
    frmChartBuilder* form = WizardModule::WizardForm();
    return form && form->isLoaded() ? form->VurloCharts1() : nullptr;
}

} // namespace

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
        frmChartBuilder* form = WizardModule::WizardForm();
        if (IWizardGrid* grid = form && form->isLoaded() ? form->QVGridControl1() : nullptr)
            grid->model().setStyleXML(styles);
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
