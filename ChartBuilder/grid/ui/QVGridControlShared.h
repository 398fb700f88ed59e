#pragma once
// Small helpers the grid widget's files share: colours as stored, and pointer positions as pixels.

#include "platform/forms/VbColor.h"

#include <QColor>
#include <cmath>
#include <cstdint>

namespace QVGridControlShared {

inline QColor color(int32_t value) {
    return VbColor::toQColor(value);
}

/// Pixels from the pointer, halves to even.
inline int roundPixel(double v) {
    return int(std::nearbyint(v));
}

} // namespace QVGridControlShared
