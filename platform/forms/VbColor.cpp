#include "VbColor.h"

#include <QApplication>
#include <QPalette>

namespace VbColor {

QColor toQColor(int32_t value) {
    if (value < 0) {
        // The old system colour indices that the windows use; anything else falls back to the button face.
        const QPalette palette = QApplication::palette();
        switch (value & 0xFF) {
        case 5: // window background
            return palette.color(QPalette::Base);
        case 8: // window text
        case 18: // button text
            return palette.color(QPalette::WindowText);
        case 13: // highlight
            return palette.color(QPalette::Highlight);
        case 14: // highlighted text
            return palette.color(QPalette::HighlightedText);
        default: // 15: button face, and the rest
            return palette.color(QPalette::Button);
        }
    }
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int32_t fromQColor(const QColor& color) {
    const QColor c = color.toRgb();
    return rgb(c.red(), c.green(), c.blue());
}

} // namespace VbColor
