#pragma once
// The scripted and recording services every test runs with. install() puts fresh ones in place
// (the test main does it once, VurloTest before each test); the accessors give the installed ones.

#include "MemoryClipboard.h"
#include "RecordingHelpViewer.h"
#include "RecordingUrlOpener.h"
#include "ScriptedHttpPoster.h"

class ScriptedMessageService;
class ScriptedColorDialog;
class ScriptedFontDialog;
class FakePointerState;

class TestServices final {
public:
    static void install();
    static ScriptedMessageService& messages();
    static ScriptedColorDialog& colors();
    static ScriptedFontDialog& fonts();
    /// Installs a hand-set pointer state and returns it (the Qt one stays until a test asks).
    static FakePointerState& fakePointer();
    /// Puts the Qt pointer state back.
    static void resetPointer();

    /// Outside-world services: URLs and help pages are recorded, posts answered from a script
    /// (an unscripted post fails the test), the clipboard kept in memory. install() puts fresh ones
    /// in place. A test that installs a service of its own drops the scripted one: its accessor
    /// must not be used again before the next install().
    static RecordingUrlOpener& urlOpener();
    static RecordingHelpViewer& helpViewer();
    static ScriptedHttpPoster& httpPoster();
    static MemoryClipboard& clipboard();
};
