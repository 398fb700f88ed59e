/*
 * Supplies the frame dialogs' pictures and font, partly loaded from resources and partly painted
 * in code. The painted frame comes from one helper that works in pixels; the twips version
 * converts its sizes first, and the versions with a cross draw it on top afterwards. Each call
 * builds its result anew, so nothing is cached or shared between dialogs.
 */
#include "FrameArtwork.h"

#include "platform/forms/Twips.h"

#include <QPainter>

namespace FrameArtwork {

void fillImageList(ImageList& list) {
    // The order of adding sets the numbers by which callers fetch pictures, so a new one belongs
    // at the end. The keys serve lookups by name, as in drawCrossAtRest.
    list.addFile(QStringLiteral(":/artwork/cross_hover.png"), QStringLiteral("Hover"));
    list.addFile(QStringLiteral(":/artwork/cross_clicked.png"), QStringLiteral("Clicked"));
    list.addFile(QStringLiteral(":/artwork/cross_normal.png"), QStringLiteral("Normal"));
    list.addFile(QStringLiteral(":/artwork/navigation_normal.png"), QStringLiteral("NavigationNormal"));
    list.addFile(QStringLiteral(":/artwork/navigation_click.png"), QStringLiteral("NavigationClick"));
}

Picture background() {
    return Picture(QPixmap(QStringLiteral(":/artwork/frame_background.png")));
}

namespace {

void drawCrossAtRest(QPixmap& pixmap, QRect cross) {
    QPainter painter(&pixmap);
    ImageList images;
    fillImageList(images);
    painter.drawPixmap(cross, images.picture(QStringLiteral("Normal")).pixmap());
}

QPixmap plainFramePixmap(QSize size, int titleHeight) {
    QPixmap pixmap(size);
    pixmap.fill(QColor(244, 242, 230));
    QPainter painter(&pixmap);
    QLinearGradient title(0, 0, 0, titleHeight);
    title.setColorAt(0, QColor(58, 92, 140));
    title.setColorAt(1, QColor(35, 62, 104));
    painter.fillRect(QRect(0, 0, size.width(), titleHeight), title);
    painter.setPen(QColor(35, 62, 104));
    // A one-pixel pen draws the right and bottom lines at x + width and y + height, so the
    // rectangle is one smaller: for a width of 667 the right line falls on column 666, the last
    // one.
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    return pixmap;
}

} // namespace

Picture plainBackground(double width, double height, double titleHeight) {
    return Picture(
        plainFramePixmap(QSize(Twips::toPixels(width), Twips::toPixels(height)), Twips::toPixels(titleHeight)));
}

QPixmap plainFrame(QSize size, int titleHeight, QRect cross) {
    QPixmap pixmap = plainFramePixmap(size, titleHeight);
    // The cross comes after the frame, or the title strip would cover it.
    drawCrossAtRest(pixmap, cross);
    return pixmap;
}

Picture background(QRect cross) {
    QPixmap pixmap = background().pixmap();
    drawCrossAtRest(pixmap, cross);
    return Picture(pixmap);
}

QFont dialogFont(bool bold) {
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif); // the design's font may be missing; keep its kind
    // The fraction matters: 8.25 points are exactly 11 pixels at 96 dpi.
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

QPixmap helpPicture(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x3A, 0x6E, 0xA5));
    // The half-pixel inset keeps the smoothed edge within the pixmap: for side 16 the disc runs
    // from 0.5 to 15.5.
    painter.drawEllipse(QRectF(0.5, 0.5, side - 1, side - 1));
    QFont font = painter.font();
    font.setBold(true);
    // Leaves room around the mark: side 16 gives 11 pixels. The side must be above 5, as a pixel
    // size has to be positive.
    font.setPixelSize(side - 5);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QStringLiteral("?"));
    return pixmap;
}

} // namespace FrameArtwork
