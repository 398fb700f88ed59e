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

    /// Runs `work` on a thread of its own and pumps by slice until it ends; an exception it throws
    /// is thrown here (without a thread to be had, it runs here unpumped). For one long call that
    /// cannot yield itself (a parse of a whole text); the work must touch nothing the events pumped
    /// meanwhile may touch.
    static void runAside(const std::function<void()>& work);

    /// While one lives, a pump lets timers, painting and the bus run but leaves the user's input
    /// queued until the last one ends: a command that yields is not re-entered by a click or a key.
    class HoldInput {
    public:
        HoldInput();
        ~HoldInput();
        HoldInput(const HoldInput&) = delete;
        HoldInput& operator=(const HoldInput&) = delete;
    };
    /// Whether a HoldInput lives.
    static bool inputHeld();
};

} // namespace vb
