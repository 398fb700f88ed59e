// Colour text and the small text helpers.

#include "support/QtPrinters.h"
#include "ChartBuilder/common/CommonAPIsText.h"

#include <gtest/gtest.h>

namespace {

using namespace CommonAPIs;

// Checks colour numbers against their hex text in both directions, and the removal of a trailing
// comma.
TEST(CommonAPIsColors, ColorToHexAndBack) {
    // Red is the lowest byte: 33023 is 255 + 128 * 256, hence FF8000. Above 24 bits the blue part
    // grows longer: 16777216 / 65536 is 256, written "100".
    const struct {
        int32_t color;
        const char16_t* hex;
    } cases[] = {{0, u"000000"},         {255, u"FF0000"},          {16777215, u"FFFFFF"}, {33023, u"FF8000"},
                 {16777216, u"0000100"}, {-1, u"FFFFFFFF0000"}};
    for (const auto& c : cases)
        EXPECT_EQ(ColorToHex(c.color), QString::fromUtf16(c.hex)) << c.color;

    EXPECT_EQ(HexToColor(QStringLiteral("FF8000")), QStringLiteral("33023"));
    EXPECT_EQ(HexToColor(QStringLiteral("FF")), QStringLiteral("255"));
    EXPECT_EQ(HexToColor(QString()), QStringLiteral("0"));
    // The "#" shifts the pairs to "#F", "F0", "00": red counts as 0 and green gives 240 * 256 =
    // 61440.
    EXPECT_EQ(HexToColor(QStringLiteral("#FF0000")), QStringLiteral("61440"));
    EXPECT_EQ(HexToColor(QStringLiteral("zz")), QStringLiteral("0"));
    for (int32_t color = 0; color <= 16777215; color += 4099)
        ASSERT_EQ(HexToColor(ColorToHex(color)), QString::number(color));
}

TEST(CommonAPIsText, TrimTrailingCommaDropsOneComma) {
    EXPECT_EQ(TrimTrailingComma(QStringLiteral("a,b,")), QStringLiteral("a,b"));
    EXPECT_EQ(TrimTrailingComma(QStringLiteral("a,,")), QStringLiteral("a,"));
    EXPECT_EQ(TrimTrailingComma(QString()), QString());
}

} // namespace
