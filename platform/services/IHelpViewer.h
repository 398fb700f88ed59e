#pragma once
// The help viewer as the wizard sees it: one request, "show this page", that never fails and
// never waits. One injectable instance; the default asks the viewer program over the session bus
// (and tells the user when there is none).

#include <QString>
#include <memory>

class IHelpViewer {
public:
    virtual ~IHelpViewer() = default;

    /// Asks the viewer to show the page at `path` (a full file path, possibly followed by "#"
    /// and an anchor). No failure reaches the caller.
    virtual void showHelp(const QString& path) = 0;

    static IHelpViewer& instance();
    /// Installs a viewer; nullptr returns to the bus client.
    static void setInstance(std::unique_ptr<IHelpViewer> viewer);
};
