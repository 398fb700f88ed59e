/*
 * Gives the primary screen's whole geometry in twips, at 15 to a pixel: 1920 x 1080 becomes 28800
 * x 16200.
 */
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace Twips {

QSizeF screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect g = screen->geometry();
    return {fromPixels(g.width()), fromPixels(g.height())};
}

} // namespace Twips
