/*
 * Runs the chart wizard window for a host application and hands back what the user made. A run
 * takes the one window held by WizardModule, loads it for a new or a given chart, executes it, and
 * copies the shared results into this object's members unless the run was cancelled. The window
 * and the chart element belong to WizardModule, so destroying one ChartBuilder drops them for
 * another as well.
 */
#include "ChartBuilder.h"

#include "WizardModule.h"
#include "common/mReg_Handler.h"
#include "frmChartBuilder.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/vb/StepLog.h"

#include <QApplication>
#include <QThread>

namespace {

constexpr char16_t kModule[] = u"ChartBuilder";

frmChartBuilder* ensureWizardForm() {
    auto& form = WizardModule::WizardForm();
    if (!form)
        form = new frmChartBuilder;
    return form;
}

// The window is unloaded while it is still whole, and the shared pointer is cleared last, so the
// next ensureWizardForm makes a new one.
void destroyWizardForm() {
    auto& form = WizardModule::WizardForm();
    if (form) {
        form->unload();
        delete form.data();
    }
    form.clear();
}

void releaseSharedDictionaries() {
    WizardModule::ChartElementRef().reset();
}

} // namespace

ChartBuilder::ChartBuilder() {
    mReg_Handler::InitAppPaths();
}

ChartBuilder::~ChartBuilder() {
    destroyWizardForm();
    releaseSharedDictionaries();
}

void ChartBuilder::ShowWizard(bool& DLGResult, bool OpenAsEdit, int16_t QV_Chart, const QString& sXML,
                              const std::shared_ptr<IHostApplication>& VBInstance) {
    // Qt widgets work only on the application object's thread, so the call is turned away before a
    // window is made.
    if (!qApp || QThread::currentThread() != qApp->thread()) {
        vb::StepLog::write(0, 0, QStringLiteral("The wizard runs only on the application's thread"), u"ShowWizard",
                           kModule);
        DLGResult = false;
        return;
    }
    auto& results = WizardModule::results();
    const bool completed = vb::runSteps(u"ShowWizard", kModule, [&](int& step) {
        step = 10;
        frmChartBuilder* form = ensureWizardForm();
        // A window made earlier to report its token starts this run afresh all the same.
        form->Form_Initialize();
        step = 40;
        form->previewWidget()->hide();
        step = 50;
        form->Form_Load1();
        step = 60;
        form->previewWidget()->show();
        step = 90;
        // Only Finish clears the mark, so a run that ends any other way reports a cancelled run.
        results.WizardCancelled = true;
        if (OpenAsEdit) {
            step = 130;
            form->ShowEditForm(DLGResult, QV_Chart, sXML, true, VBInstance);
        } else {
            step = 100;
            form->ShowForm(DLGResult, VBInstance);
        }
        step = 110;
        if (DLGResult) {
            form->exec();
        } else {
            WizardModule::showMessage({QStringLiteral("The chart could not be opened."), QStringLiteral("vurlo"),
                                       QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok});
        }
        step = 160;
        // A cancelled run leaves the four result members as an earlier run set them, so
        // bWizardFinished has to be read first.
        if (results.WizardCancelled) {
            step = 230;
            bWizardFinished = false;
        } else {
            step = 170;
            bWizardFinished = true;
            QuorvexType = results.ResultChartType;
            QuorvexXML = results.ResultChartXML;
            oChartImage = results.ResultChartImage;
            sChartFullName = results.ResultChartFullName;
        }
        step = 250;
        // Qt stacks override cursors; a single restore would only uncover the one beneath.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        step = 270;
        destroyWizardForm();
    });
    // A run that broke off drops the shared chart element too, while a completed one leaves it for
    // ReleaseMemory or the destructor.
    if (!completed) {
        bWizardFinished = false;
        destroyWizardForm();
        releaseSharedDictionaries();
    }
}

void ChartBuilder::ReleaseMemory() {
    destroyWizardForm();
    releaseSharedDictionaries();
}

int32_t ChartBuilder::ThreadID() const {
    return WizardModule::currentThreadId();
}

int32_t ChartBuilder::ChartWizard_HWND() {
    return ensureWizardForm()->windowToken();
}

int32_t ChartBuilder::ChartWizard_ThreadID() {
    return ensureWizardForm()->ThreadID();
}
