#include "platform/services/IHelpViewer.h"

#include "platform/services/HelpViewerClient.h"
#include "platform/vb/ServiceSlot.h"

namespace {
// The service in use: the installed one, else the default made on first use.
using Slot = vb::ServiceSlot<IHelpViewer, HelpViewerClient>;
} // namespace

IHelpViewer& IHelpViewer::instance() {
    return Slot::instance();
}

void IHelpViewer::setInstance(std::unique_ptr<IHelpViewer> viewer) {
    Slot::setInstance(std::move(viewer));
}
