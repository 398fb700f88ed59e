#pragma once
// The frame dialogs' own artwork, from the library's resources.

#include "platform/forms/ImageList.h"
#include "platform/forms/Picture.h"

#include <QFont>

namespace FrameArtwork {

/// Fills an image list in the order the frame reads by number: 1 "Hover" and 2 "Clicked" (the
/// cross), 3 "Normal" (the cross at rest), 4 "NavigationNormal" and 5 "NavigationClick" (tabs).
void fillImageList(ImageList& list);
/// The background of a frame dialog: title strip, tab column, OK and Cancel buttons (667 x 480 px).
Picture background();
/// The same background with the close cross at rest at `cross` (pixels); the cross control itself
/// shows only its hover and pressed pictures.
Picture background(QRect cross);
/// A plain frame dialog of the given size in twips: body, a title strip of `titleHeight` twips
/// across the top, and a one-pixel border.
Picture plainBackground(double width, double height, double titleHeight);
/// The frame dialogs' text font: Verdana 8.25 points, or the sans-serif font that stands in for it.
QFont dialogFont(bool bold = false);
/// A plain frame of `size` pixels: body, a title strip `titleHeight` high, border, and the close
/// cross at rest at `cross` (the cross control shows only its hover and pressed pictures).
QPixmap plainFrame(QSize size, int titleHeight, QRect cross);

/// The help images' picture: a question mark in a disc `side` pixels wide.
QPixmap helpPicture(int side);

} // namespace FrameArtwork
