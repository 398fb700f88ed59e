#pragma once
// What receives the wheel turns that MouseWheelHookup picks up: the data grid.

#include <cstdint>

class MouseWheelTarget {
public:
    virtual ~MouseWheelTarget() = default;
    /// fwKeys: key-state flags (1 left, 2 right, 4 Shift, 8 Ctrl, 16 middle); zDelta: wheel distance,
    /// 120 per notch, positive away from the user; xPos, yPos: cursor position in screen pixels.
    virtual void MouseWheel(int32_t& fwKeys, int32_t& zDelta, int32_t& xPos, int32_t& yPos) = 0;
};
