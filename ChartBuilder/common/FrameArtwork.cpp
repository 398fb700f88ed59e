/*
 * Supplies the frame dialogs' pictures from the program's Qt resources, as a keyed image list and
 * as one background picture.
 */
#include "FrameArtwork.h"

namespace FrameArtwork {

void fillImageList(ImageList& list) {
    // The order of these calls gives the pictures their numbers, so a new one belongs at the end.
    list.addFile(QStringLiteral(":/artwork/cross_hover.png"), QStringLiteral("Hover"));
    list.addFile(QStringLiteral(":/artwork/cross_clicked.png"), QStringLiteral("Clicked"));
    list.addFile(QStringLiteral(":/artwork/cross_normal.png"), QStringLiteral("Normal"));
    list.addFile(QStringLiteral(":/artwork/navigation_normal.png"), QStringLiteral("NavigationNormal"));
    list.addFile(QStringLiteral(":/artwork/navigation_click.png"), QStringLiteral("NavigationClick"));
}

Picture background() {
    return Picture(QPixmap(QStringLiteral(":/artwork/frame_background.png")));
}

} // namespace FrameArtwork
