#pragma once
// The colour-swatch painters of the colour boxes.

#include "platform/forms/PictureBox.h"

#include <cstdint>

namespace mGridUtils {

/// The look of an unset colour: white, crossed by two black diagonals, and the Tag "nocolor".
void DrawNoColorSwatch(PictureBox& box);
/// A swatch in `back` with a one-pixel outline in `border`, without the box's own border.
void DrawColorSwatch(PictureBox& box, int32_t border, int32_t back);

} // namespace mGridUtils
