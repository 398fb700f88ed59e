/*
 * Centres a window by finding the middle in pixels, converting it to twips and taking off half the
 * window's own size.
 */
#include "DialogPlacement.h"

#include "platform/forms/FormWindow.h"

#include <QGuiApplication>
#include <QScreen>

namespace DialogPlacement {

void centreOver(FormWindow& window, const QWidget* owner) {
    QRect area;
    if (owner)
        area = owner->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->geometry();
    if (area.isEmpty())
        return;
    // QRectF keeps the half pixel: 101 pixels from 0 have their middle at 50.5.
    const QPointF centre = QRectF(area).center();
    window.moveTwips(Twips::fromPixels(centre.x()) - window.widthTwips() / 2,
                     Twips::fromPixels(centre.y()) - window.heightTwips() / 2);
}

} // namespace DialogPlacement
