#pragma once
// Colour conversions between screen colours (0x00BBGGRR) and the chart XML's "RRGGBB", and small
// text helpers: the part of CommonAPIs that needs no window.

#include <QString>
#include <cstdint>

namespace CommonAPIs {

/// Red, green and blue parts as two upper-case hexadecimal digits each ("FF8000" for 33023). The
/// parts are not masked: 16777216 gives "0000100", -1 gives "FFFFFFFF0000".
QString ColorToHex(int32_t color);
/// The decimal text of the screen colour of "RRGGBB": each pair read as its leading hexadecimal
/// digits (0 when none), so "FF" gives "255", "" gives "0" and "#FF0000" gives "61440".
QString HexToColor(const QString& text);
/// The text without its last character when that is ",".
QString TrimTrailingComma(const QString& text);

} // namespace CommonAPIs
