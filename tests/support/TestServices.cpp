/*
 * Builds a new set of test services, hands each to its interface's setInstance() and keeps a bare
 * pointer, through which tests script or inspect it. Ownership goes with the hand-over: the
 * pointers here only borrow, and each install() overwrites them all. The pointer state is handled
 * apart, and install() leaves it alone.
 */
#include "TestServices.h"

#include "FakePointerState.h"
#include "ScriptedColorDialog.h"
#include "ScriptedFontDialog.h"
#include "ScriptedMessageService.h"

namespace {
ScriptedMessageService* g_messages = nullptr;
ScriptedColorDialog* g_colors = nullptr;
ScriptedFontDialog* g_fonts = nullptr;
RecordingUrlOpener* g_urlOpener = nullptr;
RecordingHelpViewer* g_helpViewer = nullptr;
ScriptedHttpPoster* g_httpPoster = nullptr;
MemoryClipboard* g_clipboard = nullptr;

// Installs a fresh service of type S and remembers it for the accessors.
template <typename S, typename Service> void installFresh(S*& remembered) {
    auto service = std::make_unique<S>();
    // Taken before the move, which leaves `service` null.
    remembered = service.get();
    Service::setInstance(std::move(service));
}
} // namespace

void TestServices::install() {
    installFresh<ScriptedMessageService, MessageService>(g_messages);
    installFresh<ScriptedColorDialog, ColorDialogService>(g_colors);
    installFresh<ScriptedFontDialog, FontDialogService>(g_fonts);
    installFresh<RecordingUrlOpener, UrlOpener>(g_urlOpener);
    installFresh<RecordingHelpViewer, IHelpViewer>(g_helpViewer);
    installFresh<ScriptedHttpPoster, HttpPoster>(g_httpPoster);
    installFresh<MemoryClipboard, ClipboardService>(g_clipboard);
}

// Call install() first: until then the remembered pointer is null, here and in the other accessors
// that return one.
ScriptedMessageService& TestServices::messages() {
    return *g_messages;
}

ScriptedColorDialog& TestServices::colors() {
    return *g_colors;
}

ScriptedFontDialog& TestServices::fonts() {
    return *g_fonts;
}

FakePointerState& TestServices::fakePointer() {
    auto state = std::make_unique<FakePointerState>();
    FakePointerState& ref = *state;
    // The move passes on ownership without moving the object, so `ref` still names the installed
    // state.
    PointerState::setInstance(std::move(state));
    return ref;
}

void TestServices::resetPointer() {
    PointerState::setInstance(nullptr);
}

RecordingUrlOpener& TestServices::urlOpener() {
    return *g_urlOpener;
}

RecordingHelpViewer& TestServices::helpViewer() {
    return *g_helpViewer;
}

ScriptedHttpPoster& TestServices::httpPoster() {
    return *g_httpPoster;
}

MemoryClipboard& TestServices::clipboard() {
    return *g_clipboard;
}
