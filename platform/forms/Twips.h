#pragma once
// Geometry in twips: 15 twips per device-independent pixel on every screen. The model keeps the
// twips it was given; widgets are placed once with the rounded pixel value and logic never reads
// pixels back, so 1640 stays 1640 (a read-back would give 1635).

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

namespace Twips {

inline constexpr double kPerPixel = 15.0;

/// Twips to whole pixels, rounded half away from zero.
inline int toPixels(double twips) { return qRound(twips / kPerPixel); }
/// Pixels to twips.
inline double fromPixels(double pixels) { return pixels * kPerPixel; }

/// A rectangle in twips (left, top, width, height).
struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    QRect toPixels() const {
        return QRect(Twips::toPixels(left), Twips::toPixels(top), Twips::toPixels(width), Twips::toPixels(height));
    }
    static Rect fromPixels(const QRect& r) {
        return {Twips::fromPixels(r.x()), Twips::fromPixels(r.y()), Twips::fromPixels(r.width()),
                Twips::fromPixels(r.height())};
    }
    bool operator==(const Rect&) const = default;
};

/// The primary screen's size in twips (what centring on the screen uses); 0 x 0 without a screen.
QSizeF screenSize();

} // namespace Twips
