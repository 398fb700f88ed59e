#include "WizardModule.h"

#include "datamodel/DataModelShared.h"
#include "frmChartBuilder.h"
#include "grid/ui/QVGridControl.h"
#include "platform/forms/FormWindow.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>
#include <vector>

#include <sys/syscall.h>
#include <unistd.h>

namespace WizardModule {
namespace {

struct State;
void abandon(State& s);

struct State {
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    // A host's ChartBuilder may outlive its application, even as a static, and this state with it.
    ~State() {
        if (!QCoreApplication::instance())
            abandon(*this);
    }

    ResultBlock results;
    std::unique_ptr<frmChartBuilder> ownedForm;
    // A run's window that waits to be freed, and the window object it had.
    std::unique_ptr<frmChartBuilder> retiredForm;
    QPointer<QWidget> retiredWindow;
    QPointer<frmChartBuilder> wizardForm;
    vb::AttributeDictionaryPtr powerPointThemeSettings;
    GridFactory gridFactory;
    DefaultsProvider defaultsProvider;
};

State& state() {
    static State s;
    return s;
}

void abandon(State& s) {
    // Held from globals, so that a leak check at the process's end sees them as kept.
    static auto* forms = new std::vector<std::unique_ptr<frmChartBuilder>>;
    static auto* windows = new std::vector<QWidget*>;
    s.wizardForm.clear();
    if (s.ownedForm) {
        windows->push_back(s.ownedForm->window());
        forms->push_back(std::move(s.ownedForm));
    }
    if (s.retiredForm)
        forms->push_back(std::move(s.retiredForm));
    if (s.retiredWindow)
        windows->push_back(s.retiredWindow.data());
    s.retiredWindow.clear();
}

} // namespace

ResultBlock& results() {
    return state().results;
}

QPointer<frmChartBuilder>& WizardForm() {
    return state().wizardForm;
}

frmChartBuilder& ensureWizardForm() {
    State& s = state();
    releaseRetiredForm();
    if (!s.ownedForm)
        s.ownedForm = std::make_unique<frmChartBuilder>();
    s.wizardForm = s.ownedForm.get();
    return *s.ownedForm;
}

void destroyWizardForm() {
    State& s = state();
    releaseRetiredForm();
    s.wizardForm.clear();
    if (!s.ownedForm)
        return;
    // The run is over, and its token must go with the window now, not at a later turn of an event loop.
    QPointer<FormWindow> window = s.ownedForm->window();
    s.ownedForm->unload();
    delete window.data();
    s.ownedForm.reset();
}

void retireWizardForm(QWidget* window) {
    State& s = state();
    releaseRetiredForm();
    s.wizardForm.clear();
    if (!s.ownedForm) {
        delete window;
        return;
    }
    s.ownedForm->unload();
    s.ownedForm->dropWindowToken();
    s.retiredForm = std::move(s.ownedForm);
    s.retiredWindow = window;
    QTimer::singleShot(0, qApp, [] { releaseRetiredForm(); });
}

void releaseRetiredForm() {
    State& s = state();
    // The form first, then its window: the order in which a run's end has always freed them.
    s.retiredForm.reset();
    delete s.retiredWindow.data();
}

void abandonWizardForms() {
    abandon(state());
}

vb::AttributeDictionaryPtr& ChartElementRef() {
    return DataModelShared::ChartElementRef();
}

vb::AttributeDictionaryPtr& PowerPointThemeSettings() {
    return state().powerPointThemeSettings;
}

IWizardGrid* makeGrid(QWidget* parent) {
    if (state().gridFactory)
        return state().gridFactory(parent);
    return new QVGridControl(parent);
}

void setGridFactory(GridFactory factory) {
    state().gridFactory = std::move(factory);
}

vb::AttributeDictionaryPtr chartDefaults(const QString& chartName) {
    if (!state().defaultsProvider || chartName.isEmpty())
        return nullptr;
    return state().defaultsProvider(chartName);
}

void setDefaultsProvider(DefaultsProvider provider) {
    state().defaultsProvider = std::move(provider);
}

int32_t currentThreadId() {
    return int32_t(::syscall(SYS_gettid));
}

void reset() {
    destroyWizardForm();
    State& s = state();
    s.results = ResultBlock();
    DataModelShared::reset();
    s.powerPointThemeSettings.reset();
    s.gridFactory = nullptr;
    s.defaultsProvider = nullptr;
}

} // namespace WizardModule
