#pragma once
// The frame dialogs' own artwork, from the library's resources.

#include "platform/forms/ImageList.h"
#include "platform/forms/Picture.h"

namespace FrameArtwork {

/// Fills an image list in the order the frame reads by number: 1 "Hover" and 2 "Clicked" (the
/// cross), 3 "Normal" (the cross at rest), 4 "NavigationNormal" and 5 "NavigationClick" (tabs).
void fillImageList(ImageList& list);
/// The background of a frame dialog: title strip, tab column, OK and Cancel buttons (667 x 480 px).
Picture background();
/// A plain frame of `size` pixels: body, a title strip `titleHeight` high, border, and the close
/// cross at rest at `cross` (the cross control shows only its hover and pressed pictures).
QPixmap plainFrame(QSize size, int titleHeight, QRect cross);

} // namespace FrameArtwork
