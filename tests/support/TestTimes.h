#pragma once
// How long a test waits, sized so that no verdict hangs on the machine's speed. A wait for
// something that must come (a window, a drawing, a process' end) is long: it ends as soon as the
// thing comes, and its length only bounds a real hang. The sanitizer builds stretch every such
// bound by VURLO_TEST_GUARD_SCALE. A check that something does NOT happen within a time may stay
// short. A bound on how long work held the window's thread is read on StallClock (GapMeter for the
// longest stretch between turns of its event loop), which load does not lengthen.

#include <QtGlobal>

#include <algorithm>

namespace TestTimes {

/// How many times slower than a plain build this one runs (VURLO_TEST_GUARD_SCALE, at least 1).
inline int scale() {
    return std::max(1, qEnvironmentVariableIntValue("VURLO_TEST_GUARD_SCALE"));
}

/// A sanitizer's build (its scale set above 1): there a test of how the window answers on the
/// largest charts runs the same paths on a smaller one (every part read or freed aside is still
/// past its threshold), since its timing says nothing there and its memory is many times a plain
/// build's.
inline bool sanitized() {
    return scale() > 1;
}

/// `ms` stretched by the build's scale.
inline int scaled(int ms) {
    return ms * scale();
}

/// The default guard of a modal run, and the wait for an event that must come: a loaded machine
/// (builds, fuzzers, memory and disk pressure beside the suite) has taken over ten times an idle
/// one's time; a minute or two ends only what hangs.
inline constexpr int kGuardMs = 120000;

/// A wait for an event that must come, stretched for the build.
inline int eventMs() {
    return scaled(kGuardMs);
}

} // namespace TestTimes
