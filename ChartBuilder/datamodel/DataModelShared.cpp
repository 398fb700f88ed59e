/*
 * Keeps the shared values in one static object, created on first use, to which the accessors
 * return references.
 */
#include "DataModelShared.h"

namespace DataModelShared {
namespace {

struct State {
    vb::AttributeDictionaryPtr chartElementRef;
    int32_t currentChartGroup = 0;
    vb::AttributeDictionaryPtr currentDatasetAttributes;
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

void reset() {
    // Assigns in place, so references taken earlier stay valid and see the initial values.
    state() = State();
}

} // namespace DataModelShared
