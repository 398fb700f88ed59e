/*
 * Converts colours between a number with red in the lowest byte and hexadecimal pairs with red
 * first, and cuts a closing comma from a list.
 */
#include "CommonAPIsText.h"

#include "platform/vb/Number.h"
#include "platform/vb/Text.h"

namespace CommonAPIs {

namespace {
QString hexPart(int32_t part) {
    const QString text = vb::Hex(part);
    return text.size() == 1 ? QStringLiteral("0") + text : text;
}
} // namespace

QString ColorToHex(int32_t color) {
    // Signed remainder and division, truncating toward zero, as the old arithmetic did.
    const int32_t red = color % 256;
    // For 33023 the three parts are 255, 33023 / 256 = 128 and 0, hence "FF8000".
    const int32_t green = (color % 65536) / 256;
    const int32_t blue = color / 65536;
    return hexPart(red) + hexPart(green) + hexPart(blue);
}

QString HexToColor(const QString& text) {
    // Mid counts from 1, so the pairs start at 1, 3 and 5.
    const int64_t red = vb::leadingHexValue(vb::Mid(text, 1, 2));
    const int64_t green = vb::leadingHexValue(vb::Mid(text, 3, 2));
    const int64_t blue = vb::leadingHexValue(vb::Mid(text, 5, 2));
    return QString::number(red + green * 256 + blue * 65536);
}

QString TrimTrailingComma(const QString& text) {
    return text.endsWith(u',') ? text.left(text.size() - 1) : text;
}

} // namespace CommonAPIs
