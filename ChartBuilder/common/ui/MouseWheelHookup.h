#pragma once
// Hands the wheel turns over a window to the grid while the grid has the focus. The window still
// gets every wheel event itself. One window at a time per thread; hooking again moves the hook.

#include "MouseWheelTarget.h"

class QWidget;

namespace MouseWheelHookup {

/// Starts passing `window`'s wheel turns to `grid`.
void HookMouseWheel(MouseWheelTarget* grid, QWidget* window);
/// Stops it; again, or without a hook, it does nothing.
void UnhookMouseWheel();

} // namespace MouseWheelHookup
