#include "TestServices.h"

#include "FakePointerState.h"
#include "ScriptedColorDialog.h"
#include "ScriptedFontDialog.h"
#include "ScriptedMessageService.h"

namespace {
ScriptedMessageService* g_messages = nullptr;
ScriptedColorDialog* g_colors = nullptr;
ScriptedFontDialog* g_fonts = nullptr;
} // namespace

void TestServices::install() {
    auto messages = std::make_unique<ScriptedMessageService>();
    g_messages = messages.get();
    MessageService::setInstance(std::move(messages));
    auto colors = std::make_unique<ScriptedColorDialog>();
    g_colors = colors.get();
    ColorDialogService::setInstance(std::move(colors));
    auto fonts = std::make_unique<ScriptedFontDialog>();
    g_fonts = fonts.get();
    FontDialogService::setInstance(std::move(fonts));

    urlOpener().clear();
    helpViewer().clear();
    httpPoster().clear();
    clipboard().clear();
    UrlOpener::setInstance(&urlOpener());
    IHelpViewer::setInstance(&helpViewer());
    HttpPoster::setInstance(&httpPoster());
    ClipboardService::setInstance(&clipboard());
}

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
    PointerState::setInstance(std::move(state));
    return ref;
}

void TestServices::resetPointer() {
    PointerState::setInstance(nullptr);
}

RecordingUrlOpener& TestServices::urlOpener() {
    static RecordingUrlOpener opener;
    return opener;
}

RecordingHelpViewer& TestServices::helpViewer() {
    static RecordingHelpViewer viewer;
    return viewer;
}

ScriptedHttpPoster& TestServices::httpPoster() {
    static ScriptedHttpPoster poster;
    return poster;
}

MemoryClipboard& TestServices::clipboard() {
    static MemoryClipboard board;
    return board;
}
