#include "platform/services/IHelpViewer.h"

#include "platform/services/HelpViewerClient.h"

namespace {
IHelpViewer* g_installed = nullptr;
}

IHelpViewer& IHelpViewer::instance() {
    static HelpViewerClient client;
    return g_installed ? *g_installed : client;
}

void IHelpViewer::setInstance(IHelpViewer* viewer) {
    g_installed = viewer;
}
