#pragma once
// The old DoEvents: lets pending events run in the middle of a long operation. Time-sliced, so a
// loop over a million items does not mean a million event-loop turns. Tests replace the handler.
//
// A pump never lets the user start a command inside the one that pumps: the user's input stays
// queued while it pumps, unless the innermost busy command is one the user may stop (a paste with
// its own Cancel), whose window then lets through only what stops it and keeps the rest for after.

#include <QElapsedTimer>
#include <functional>
#include <vector>

namespace vb {

class EventPump {
public:
    using Handler = std::function<void()>;

    /// Pumps when at least the slice has passed since the last pump (40 ms by default). On a thread
    /// of runAside neither pumps: the window's thread pumps meanwhile.
    static void doEvents();
    /// Pumps now, whatever the slice.
    static void doEventsNow();
    /// True while a pump lets events run: whatever reaches the window now arrived in the middle of
    /// the command that pumps, not from it.
    static bool pumping();
    /// True while a pump of a busy command lets events run (see Busy): a command that reaches the
    /// window now would start inside the one that pumps. A pump outside any busy scope is none.
    static bool pumpingInBusy();
    /// Replaces what a pump does; an empty handler restores QCoreApplication::processEvents.
    static void setHandler(Handler handler);
    /// 0 makes every doEvents() pump.
    static void setSliceMs(int ms);
    /// How many times the handler ran since the last reset (for tests and benchmarks).
    static long long pumpCount();
    static void reset();

    /// Runs `work` on a thread of its own and pumps (at once, as a slice allows, then every half slice)
    /// until it ends; an exception it throws
    /// is thrown here, and a pump that throws is thrown here once the work has ended (without a
    /// thread to be had, the work runs here unpumped). For one long call that cannot yield itself
    /// (a parse of a whole text). The work must read only what it owns: values captured by copy, or
    /// objects no pumped event can reach (made by the caller for this work).
    static void runAside(const std::function<void()>& work);
    /// True on a thread of runAside: there, the per-thread state of the window's thread (the style
    /// registry, the special-character rules in force) is not the run's.
    static bool onWorker();
    /// Called by per-thread state that only the window's thread may use: on a worker it is a fault,
    /// asserted in a debug build and counted (workerStateFaults) in every build.
    static void checkNotOnWorker(const char* what);
    static long long workerStateFaults();

    /// Names a thread the window's thread waits for, while it lives: made on a worker the caller
    /// waits for all along (runAside's, a stretch's), the calling thread; made on the window's
    /// thread around a wait for one it does not wait for all along (the painting aside), `tid`.
    class WaitedOn {
    public:
        WaitedOn();
        explicit WaitedOn(int tid);
        ~WaitedOn();
        WaitedOn(const WaitedOn&) = delete;
        WaitedOn& operator=(const WaitedOn&) = delete;

    private:
        int m_tid;
    };
    /// The kernel thread ids of the threads named by a WaitedOn now. For the tests' stall measure,
    /// which takes off the time the scheduler kept these, and no other thread, from running.
    static std::vector<int> waitedOnThreads();

    /// The run is busy for as long as one lives: a command is under way that pumps. Meanwhile the
    /// user's input stays queued (or, for a command the user may stop, goes only to what stops
    /// it, the window keeping the rest for after it), the window shows that it is busy (see
    /// addBusyObserver), and the window refuses the commands that reach it other than as input, a
    /// timer's or a call's (busy()). Nested scopes: the innermost decides.
    class Busy {
    public:
        enum class Stop {
            No,    ///< nothing stops it: input is held
            ByUser ///< it has its own stop control (a paste's Cancel, Esc): input reaches only that
        };
        explicit Busy(Stop stop = Stop::No);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        Stop m_outer;
    };
    /// No events run while one lives: pumps do nothing and work asked to run aside runs on the
    /// calling thread. Only for short work: the window does not answer meanwhile (a command that
    /// must take no more edits refuses them in its pumps instead).
    class Still {
    public:
        Still();
        ~Still();
        Still(const Still&) = delete;
        Still& operator=(const Still&) = delete;
    };
    /// Whether a Busy scope lives.
    static bool busy();
    /// Whether the innermost busy command is one the user may stop.
    static bool stoppableBusy();
    /// Whether a pump now leaves the user's input queued: always but inside a stoppable command.
    static bool inputHeld();
    /// `observer(true)` when the run turns busy, `observer(false)` when it is idle again; the id
    /// removes it. For the window that shows it.
    static int addBusyObserver(std::function<void(bool)> observer);
    static void removeBusyObserver(int id);
    /// Runs `command` once the run is no longer busy, from the event loop (at its next turn when it
    /// is not busy now): a command that arrived during another runs after it, never inside it.
    static void afterBusy(std::function<void()> command);
};

} // namespace vb
