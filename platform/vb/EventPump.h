#pragma once
// The old DoEvents: lets pending input run in the middle of a long operation. Time-sliced, so a
// loop over a million items does not mean a million event-loop turns. Tests replace the handler.

#include <QElapsedTimer>
#include <functional>

namespace vb {

class EventPump {
public:
    using Handler = std::function<void()>;

    /// Pumps when at least the slice has passed since the last pump (40 ms by default).
    static void doEvents();
    /// Pumps now, whatever the slice.
    static void doEventsNow();
    /// Replaces what a pump does; an empty handler restores QCoreApplication::processEvents.
    static void setHandler(Handler handler);
    /// 0 makes every doEvents() pump.
    static void setSliceMs(int ms);
    /// How many times the handler ran since the last reset (for tests and benchmarks).
    static long long pumpCount();
    static void reset();
};

} // namespace vb
