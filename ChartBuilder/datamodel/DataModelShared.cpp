#include "DataModelShared.h"

namespace DataModelShared {
namespace {

struct State {
    vb::AttributeDictionaryPtr chartElementRef;
    int32_t currentChartGroup = 0;
    vb::AttributeDictionaryPtr currentDatasetAttributes;
    IWizardChart* wizardForm = nullptr;
};

State& state() {
    static State s;
    return s;
}

} // namespace

vb::AttributeDictionaryPtr& ChartElementRef() {
    return state().chartElementRef;
}

int32_t& CurrentChartGroup() {
    return state().currentChartGroup;
}

vb::AttributeDictionaryPtr& CurrentDatasetAttributes() {
    return state().currentDatasetAttributes;
}

IWizardChart*& WizardForm() {
    return state().wizardForm;
}

void reset() {
    state() = State();
}

} // namespace DataModelShared
