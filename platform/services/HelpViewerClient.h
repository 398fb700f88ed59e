#pragma once
// Sends Show_Help to the help viewer program on the session bus. The call is asynchronous and
// nothing waits for its reply: the bus starts the viewer when it is not running, and when it has
// no viewer nothing happens. Without a session bus, or when the bus cannot start the viewer (no
// display for it, its program gone), the user is told that help cannot be shown, and the log says
// why; the viewer's own refusals are ignored. (A QDBusInterface is never made here: building one
// waits for the remote object's introspection.)

#include "platform/services/IHelpViewer.h"

#include <cstdint>

class HelpViewerClient final : public IHelpViewer {
public:
    static constexpr char16_t kService[] = u"VurloHelp.cHelp";
    static constexpr char16_t kPath[] = u"/cHelp";
    static constexpr char16_t kInterface[] = u"VurloHelp.cHelp";
    static constexpr char16_t kShowHelp[] = u"Show_Help";

    void showHelp(const QString& path) override;
};
