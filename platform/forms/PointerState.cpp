#include "PointerState.h"

#include "platform/forms/QtPointerState.h"
#include "platform/vb/ServiceSlot.h"

namespace {
// The service in use: the installed one, else the default made on first use.
using Slot = vb::ServiceSlot<PointerState, QtPointerState>;
} // namespace

PointerState& PointerState::instance() {
    return Slot::instance();
}

void PointerState::setInstance(std::unique_ptr<PointerState> state) {
    Slot::setInstance(std::move(state));
}
