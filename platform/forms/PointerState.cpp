#include "PointerState.h"

#include "platform/forms/QtPointerState.h"

namespace {
std::unique_ptr<PointerState>& slot() {
    static std::unique_ptr<PointerState> state;
    return state;
}
} // namespace

PointerState& PointerState::instance() {
    if (!slot())
        slot() = std::make_unique<QtPointerState>();
    return *slot();
}

void PointerState::setInstance(std::unique_ptr<PointerState> state) {
    slot() = std::move(state);
}
