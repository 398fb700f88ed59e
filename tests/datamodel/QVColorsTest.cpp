#include "GeneratorTestSupport.h"

#include "datamodel/QVColors.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// A palette prepared by `setup`, then asked getColor with each index in turn.
struct PaletteCase {
    const char* name;
    void (*setup)(QVColors&);
    std::vector<int16_t> indices;
    std::vector<std::optional<QString>> expected;
    int16_t colorIndexAfter;
};

void none(QVColors&) {}
void threeColours(QVColors& p) {
    p.addColors(u"FF0000;00FF00;0000FF"_qs);
}
void noColours(QVColors& p) {
    p.addColors(QString());
}
void commaList(QVColors& p) {
    p.setDelimiter(u","_qs);
    p.addColors(u"AAAAAA,BBBBBB"_qs);
}
void shortAndEmpty(QVColors& p) {
    p.addColors(u"F;;ABC"_qs);
}
void addedBeforeSwitch(QVColors& p) {
    p.addColor(u"FF"_qs);
}
void namesAndLongText(QVColors& p) {
    p.addColors(u"1234567"_qs);
    p.addColorName(255);
    p.addColorName(-1);
}

class PaletteRules : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteRules, ServeColoursByPositionAndInTurn) {
    const PaletteCase& c = GetParam();
    QVColors palette;
    c.setup(palette);
    for (size_t i = 0; i < c.indices.size(); ++i)
        EXPECT_EQ(palette.getColor(c.indices[i]), c.expected[i]) << "call " << i << ", index " << c.indices[i];
    EXPECT_EQ(palette.colorIndex, c.colorIndexAfter);
}

const std::optional<QString> kFails = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Cases, PaletteRules,
    ::testing::Values(
        // The built-in list: position index mod 24, position 0 empty; the turn does not move.
        PaletteCase{"builtIn", none, {0, 1, 23, 24, 25, 2}, {u""_qs, u"AFD8F8"_qs, u"6DCFF6"_qs, u""_qs, u"AFD8F8"_qs, u"F6BD0F"_qs}, 0},
        PaletteCase{"builtInNegative", none, {-1}, {kFails}, 0},
        // Custom colours in turn wrap; other indices name a position, the last one beyond the list.
        PaletteCase{"inTurn", threeColours, {0, 0, 0, 0}, {u"FF0000"_qs, u"00FF00"_qs, u"0000FF"_qs, u"FF0000"_qs}, 1},
        PaletteCase{"byPosition", threeColours, {2, 3, 7, 1}, {u"00FF00"_qs, u"0000FF"_qs, u"0000FF"_qs, u"FF0000"_qs}, 0},
        PaletteCase{"customNegative", threeColours, {-3}, {kFails}, 0},
        // A custom list without colours cannot serve, and the turn has moved on all the same.
        PaletteCase{"emptyCustom", noColours, {0, 5}, {kFails, kFails}, 1},
        PaletteCase{"commaDelimiter", commaList, {0, 0, 0}, {u"AAAAAA"_qs, u"BBBBBB"_qs, u"AAAAAA"_qs}, 1},
        PaletteCase{"filledWithZeros", shortAndEmpty, {1, 2, 3}, {u"00000F"_qs, u"000000"_qs, u"000ABC"_qs}, 0},
        PaletteCase{"addColorSwitchesNothing", addedBeforeSwitch, {1}, {u"AFD8F8"_qs}, 0},
        PaletteCase{"namesAndLongText", namesAndLongText, {1, 2, 3}, {u"1234567"_qs, u"0000FF"_qs, u"FFFFFFFF"_qs}, 0}),
    [](const ::testing::TestParamInfo<PaletteCase>& p) { return std::string(p.param.name); });

TEST(PaletteRules, AddColorAppendsToTheCustomListOnly) {
    QVColors palette;
    palette.addColor(u"FF"_qs);
    EXPECT_FALSE(palette.isCustomColors);
    EXPECT_EQ(palette.customColors(), QStringList{u"0000FF"_qs});
    palette.addColors(u"ABCDEF"_qs);
    EXPECT_TRUE(palette.isCustomColors);
    EXPECT_EQ(palette.customColors(), QStringList{u"ABCDEF"_qs}); // a new list, not appended
}

} // namespace
