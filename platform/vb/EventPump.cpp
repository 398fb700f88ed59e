#include "platform/vb/EventPump.h"

#include <QCoreApplication>

namespace vb {

namespace {
struct PumpState {
    EventPump::Handler handler;
    int sliceMs = 40;
    long long count = 0;
    QElapsedTimer sinceLast;
};
PumpState& state() {
    static PumpState s;
    return s;
}
} // namespace

void EventPump::doEventsNow() {
    PumpState& s = state();
    ++s.count;
    s.sinceLast.start();
    if (s.handler)
        s.handler();
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void EventPump::doEvents() {
    PumpState& s = state();
    if (s.sinceLast.isValid() && s.sinceLast.elapsed() < s.sliceMs)
        return;
    doEventsNow();
}

void EventPump::setHandler(Handler handler) {
    state().handler = std::move(handler);
}

void EventPump::setSliceMs(int ms) {
    state().sliceMs = ms < 0 ? 0 : ms;
}

long long EventPump::pumpCount() {
    return state().count;
}

void EventPump::reset() {
    PumpState& s = state();
    s.handler = nullptr;
    s.sliceMs = 40;
    s.count = 0;
    s.sinceLast.invalidate();
}

} // namespace vb
