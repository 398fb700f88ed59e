#pragma once
// Colours as the old forms held them: a 32-bit value in the layout 0x00BBGGRR (red in the low
// byte). Negative values are system colours (0x80000000 | palette index).

#include <QColor>
#include <cstdint>

namespace VbColor {

inline constexpr int32_t kWhite = 0xFFFFFF;
inline constexpr int32_t kBlack = 0;
/// System colours: button face (the default back colour), window background, button text.
inline constexpr int32_t kButtonFace = static_cast<int32_t>(0x8000000Fu);
inline constexpr int32_t kWindowBackground = static_cast<int32_t>(0x80000005u);
inline constexpr int32_t kButtonText = static_cast<int32_t>(0x80000012u);

/// 0x00BBGGRR to a QColor; a system colour maps to the closest palette role of the application.
QColor toQColor(int32_t value);
/// A QColor to 0x00BBGGRR (alpha dropped).
int32_t fromQColor(const QColor& color);
/// Red, green, blue parts (0-255 each) to 0x00BBGGRR.
constexpr int32_t rgb(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }

} // namespace VbColor
