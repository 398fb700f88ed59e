#pragma once
// Drawing and key helpers of the data grid.

#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"

class QPainter;

namespace modAPI {

/// Whether the Tab key is held down.
bool IsTabKeyDown();
/// A push-button frame with a sunken outer edge on (left, top, right + 2, bottom), in pixels.
void DrawPushButtonFrame(QPainter& painter, int left, int top, int right, int bottom);
/// Places `image` at (left, top) twips with picture `index` of the list (0 counts as 1). The first
/// argument is not used. Each step that fails is skipped.
void PlaceImageFromList(QPainter* unused, Image& image, const ImageList& list, int index, double left, double top);

} // namespace modAPI
