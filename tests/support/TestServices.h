#pragma once
// The outside-world services every test runs with: a recording URL opener and help viewer, a
// scripted HTTP poster and an in-memory clipboard. Installed once by the test main and emptied
// before each VurloTest.

#include "MemoryClipboard.h"
#include "RecordingHelpViewer.h"
#include "RecordingUrlOpener.h"
#include "ScriptedHttpPoster.h"

class TestServices {
public:
    static void install();
    /// Clears every record and script and puts the test versions back in place.
    static void reset();

    static RecordingUrlOpener& urlOpener();
    static RecordingHelpViewer& helpViewer();
    static ScriptedHttpPoster& httpPoster();
    static MemoryClipboard& clipboard();
};
