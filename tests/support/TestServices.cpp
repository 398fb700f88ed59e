#include "TestServices.h"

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

void TestServices::install() {
    UrlOpener::setInstance(&urlOpener());
    IHelpViewer::setInstance(&helpViewer());
    HttpPoster::setInstance(&httpPoster());
    ClipboardService::setInstance(&clipboard());
}

void TestServices::reset() {
    urlOpener().clear();
    helpViewer().clear();
    httpPoster().clear();
    clipboard().clear();
    install();
}
