#pragma once
// What the windows read of the mouse and keyboard outside their own events: the cursor position,
// the active window, the left button, whether a button was pressed since the last look, and the
// Tab key. An injectable service: tests install a version they set by hand.

#include <QPoint>
#include <memory>

class QWidget;

class PointerState {
public:
    virtual ~PointerState() = default;

    /// The cursor position in global (screen) pixels.
    virtual QPoint cursorPos() const = 0;
    /// The active (foreground) top-level window of the application; nullptr when another program
    /// is in front.
    virtual QWidget* activeWindow() const = 0;
    virtual bool isLeftButtonDown() const = 0;
    /// Whether a mouse button was pressed (or the application lost the foreground) since the last
    /// call; the call consumes it.
    virtual bool takePressedSinceLastRead() = 0;
    /// Whether the Tab key is held down.
    virtual bool isTabKeyDown() const = 0;

    /// The installed service; the Qt version when none was installed.
    static PointerState& instance();
    /// Installs a service; nullptr restores the Qt version.
    static void setInstance(std::unique_ptr<PointerState> state);
};
