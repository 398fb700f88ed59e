#include "platform/services/IHelpViewer.h"

#include "platform/services/HelpViewerClient.h"

namespace {
// The service in use; made on first use when none was installed.
std::unique_ptr<IHelpViewer>& slot() {
    static std::unique_ptr<IHelpViewer> service;
    return service;
}
} // namespace

IHelpViewer& IHelpViewer::instance() {
    if (!slot())
        slot() = std::make_unique<HelpViewerClient>();
    return *slot();
}

void IHelpViewer::setInstance(std::unique_ptr<IHelpViewer> viewer) {
    slot() = std::move(viewer);
}
