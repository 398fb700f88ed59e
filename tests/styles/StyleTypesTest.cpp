// The six style types: which attributes each page writes, in which order and form.

#include "styles/StyleTypes.h"
#include "platform/xml/XmlDoc.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace styles;
using namespace Qt::StringLiterals;

namespace {

// Pins the text that each of the six style types produces, character by character, because these
// strings are stored and later copied into charts. A page structure or a table of changed values
// goes into a builder, which leaves out most values equal to their defaults and writes the rest in
// a fixed order. Font styles are also loaded back from text into a page. Further tests cover the
// escaping of values and the order that storing keeps in the registry.
TEST(StyleTypes, UnchangedPagesWriteOnlyWhatIsAlwaysWritten) {
    // Duration, start and param are written even at their defaults. The default property has index
    // 0, which gives _x.
    EXPECT_EQ(animationStyleText(u"Animation_0"_s, AnimationPage()),
              u"<style name='Animation_0' type='ANIMATION' duration='2' start='0' param='_x' />"_s);
    // The four ticks are written even when off. Font name, size and colour appear only when they
    // differ from the defaults.
    EXPECT_EQ(fontStyleText(u"Font_0"_s, FontPage()),
              u"<style name='Font_0' type='font'  bold='0' Italic='0' underline='0' isHTML='0'/>"_s);
    EXPECT_EQ(effectStyleText(StyleType::Blur, u"Blur_0"_s, {}), u"<style name='Blur_0' type='Blur' />"_s);
    EXPECT_EQ(effectStyleText(StyleType::Bevel, u"Bevel_0"_s, {}), u"<style type='Bevel' name='Bevel_0'  />"_s);
    EXPECT_EQ(effectStyleText(StyleType::Glow, u"Glow_0"_s, {}), u"<style name='Glow_0' type='Glow'  />"_s);
    EXPECT_EQ(effectStyleText(StyleType::Shadow, u"Shadow_0"_s, {}),
              u"<style type='Shadow' name='Shadow_0'  />"_s);
}

TEST(StyleTypes, EveryParameterChangedIsWrittenInTableOrder) {
    struct Case {
        StyleType type;
        // A hash has no order of its own, so the attribute order in the expected text can only
        // come from the builder.
        QHash<QString, QString> values;
        const char16_t* expected;
    };
    // Some values given here are missing from the expected text because they equal a default:
    // bevel angle 45.0 and highlight colour ffffff, glow blurx 8.0 and shadow Alpha 60. The
    // written values keep their digits as typed, such as 04.
    const Case cases[] = {
        {StyleType::Blur, {{u"quality"_s, u"3"_s}, {u"blurx"_s, u"04"_s}, {u"blury"_s, u"5"_s}},
         u"<style name='N' type='Blur'  blurx='04' blury='5' quality='3'/>"},
        {StyleType::Bevel,
         {{u"Quality"_s, u"2"_s}, {u"angle"_s, u"45.0"_s}, {u"Distance"_s, u"5"_s}, {u"shadowColor"_s, u"112233"_s},
          {u"shadowAlpha"_s, u"40"_s}, {u"highlightColor"_s, u"ffffff"_s}, {u"highlightAlpha"_s, u"10"_s},
          {u"blurX"_s, u"1"_s}, {u"blurY"_s, u"2"_s}, {u"Strength"_s, u"3"_s}},
         u"<style type='Bevel' name='N'  Distance='5' shadowColor='112233' shadowAlpha='40' highlightAlpha='10'"
         u" blurX='1' blurY='2' Strength='3' Quality='2' />"},
        {StyleType::Glow,
         {{u"color"_s, u"00FF00"_s}, {u"alpha"_s, u"50"_s}, {u"blurx"_s, u"8.0"_s}, {u"blury"_s, u"9"_s},
          {u"strength"_s, u"3"_s}, {u"quality"_s, u"2"_s}},
         u"<style name='N' type='Glow'  color='00FF00' alpha='50' blury='9' strength='3' quality='2' />"},
        {StyleType::Shadow,
         {{u"Distance"_s, u"3"_s}, {u"Angle"_s, u"0210"_s}, {u"Color"_s, u"000000"_s}, {u"Alpha"_s, u"60"_s},
          {u"blurX"_s, u"5"_s}, {u"blurY"_s, u"6"_s}, {u"Strength"_s, u"2"_s}, {u"Quality"_s, u"3"_s}},
         u"<style type='Shadow' name='N'  Distance='3' Angle='0210' Color='000000' blurX='5' blurY='6'"
         u" Strength='2' Quality='3' />"},
        // Not numbers and out of range: written as typed, never refused by the builder.
        {StyleType::Bevel, {{u"angle"_s, u"abc"_s}, {u"Distance"_s, QString()}, {u"shadowAlpha"_s, u"500"_s}},
         u"<style type='Bevel' name='N'  angle='abc' Distance='' shadowAlpha='500' />"},
    };
    for (const Case& c : cases) {
        const QString text = effectStyleText(c.type, u"N"_s, c.values);
        EXPECT_EQ(text, QString::fromUtf16(c.expected));
        // Even the values that are out of range or no numbers have to leave well-formed XML
        // behind.
        EXPECT_TRUE(XmlDoc::parse(text)) << text.toStdString();
    }
}

TEST(StyleTypes, AnimationParamAndEasing) {
    AnimationPage page;
    page.property = 1;
    page.easing = u"Bounce"_s;
    EXPECT_EQ(animationStyleText(u"A"_s, page),
              u"<style name='A' type='ANIMATION' duration='2' start='0' param='_y' easing='Bounce' />"_s);
    // With no property selected, param is still written, but empty.
    page.property = -1;
    // The easing NONE counts as no easing, and the attribute is left out.
    page.easing = u"NONE"_s;
    EXPECT_EQ(animationStyleText(u"A"_s, page), u"<style name='A' type='ANIMATION' duration='2' start='0' param='' />"_s);
    // Valid indexes run from 0 to 4, with _alpha at the end.
    EXPECT_EQ(animationProperties().size(), 5);
    EXPECT_EQ(animationParam(4), u"_alpha"_s);
}

TEST(StyleTypes, FontPageRules) {
    FontPage page;
    page.fontName = u"  VERDANA "_s;
    page.size = u"9.0"_s;
    page.colour = u"000000"_s;
    // Surrounding spaces and letter case do not make another font, and 9.0 is the same size as 9.
    // All three values therefore count as defaults and are left out.
    EXPECT_EQ(fontStyleText(u"F"_s, page), fontStyleText(u"F"_s, FontPage()));

    page.fontName = properCase(u"arial"_s);
    page.size = u"10"_s;
    page.colour = u"FF0000"_s;
    page.bold = 1;
    // The flag decides, not the colour: white is written as a border colour because no-colour is
    // false.
    page.border = {u"FFFFFF"_s, false};
    page.leftMargin = u"3"_s;
    // The digits go out as typed; 00 is not shortened to 0.
    page.letterSpacing = u"00"_s;
    page.isHtml = 1;
    // Makes the align attribute appear even when its value is empty. A page without this flag
    // writes no align.
    page.alignVisible = true;
    EXPECT_EQ(fontStyleText(u"F"_s, page),
              u"<style name='F' type='font'  font='Arial' size='10' color='FF0000' bold='1' Italic='0' underline='0'"
              u" bordercolor='FFFFFF' leftMargin='3' letterSpacing='00' isHTML='1' align=''/>"_s);
    // Each word gets a capital first letter and small letters after it, so the capitals of MS are
    // not kept.
    EXPECT_EQ(properCase(u"MS Sans serif"_s), u"Ms Sans Serif"_s);
}

TEST(StyleTypes, LoadingAFontStyleFillsOnlyWhatItHolds) {
    FontPage page;
    // Set before loading, because the style below has no underline attribute and must not reset
    // it.
    page.underline = 1;
    // The lower-case italic is found although the builder writes Italic, and the colour ff0000
    // comes out in upper case.
    loadFontStyle(u"<style name='F' type='font' font='Arial' size='12' color='ff0000' bold='1' italic='1'"
                  u" bgcolor='00FF00' isHTML='' align='Center'/>"_s,
                  page);
    EXPECT_EQ(page.fontName, u"Arial"_s);
    EXPECT_EQ(page.size, u"12"_s);
    EXPECT_EQ(page.colour, u"FF0000"_s);
    EXPECT_EQ(page.bold, 1);
    EXPECT_EQ(page.italic, 1);
    EXPECT_EQ(page.underline, 1); // missing: left as it was
    EXPECT_FALSE(page.background.noColour);
    EXPECT_EQ(page.background.colour, u"00FF00"_s);
    // The style names no border colour, so the flag stays set and saving adds none.
    EXPECT_TRUE(page.border.noColour);
    EXPECT_EQ(page.align, u"Center"_s);
    // An edit of a loaded style writes its colour back, never a white box it did not have.
    const QString text = fontStyleText(u"F"_s, page);
    EXPECT_TRUE(text.contains(u"bgcolor='00FF00'"_s));
    EXPECT_FALSE(text.contains(u"bordercolor"_s));

    FontPage untouched;
    // A text that does not parse leaves the page alone. Together with the next load it must not
    // change what the page writes.
    loadFontStyle(u"<style"_s, untouched);
    loadFontStyle(u"<style align='middle'/>"_s, untouched);
    EXPECT_EQ(fontStyleText(u"F"_s, untouched), fontStyleText(u"F"_s, FontPage()));
}

TEST(StyleTypes, ValuesThatWouldBreakTheTextAreRepaired) {
    FontPage page;
    // The quote would end the attribute and the other characters would break the markup if they
    // were written raw.
    page.fontName = u"A'B & <C>"_s;
    const QString text = fontStyleText(u"n'1"_s, page);
    const auto doc = XmlDoc::parse(text);
    ASSERT_TRUE(doc) << text.toStdString();
    // Reading back the original value shows that the characters were escaped, not removed or
    // swapped.
    EXPECT_EQ(doc->root().attribute(u"font"), u"A'B & <C>"_s);
    EXPECT_EQ(doc->root().attribute(u"name"), u"n'1"_s);
}

TEST(StyleTypes, StoringKeepsAKnownNameInPlace) {
    // This test has no fixture, so it empties the shared registry itself, before and after its own
    // styles.
    StyleRegistry::current().release();
    storeStyle(StyleType::Glow, u"a"_s, u"1"_s);
    storeStyle(StyleType::Glow, u"b"_s, u"2"_s);
    // Replaces the text stored under a. The name keeps its place ahead of b instead of moving to
    // the end.
    storeStyle(StyleType::Glow, u"a"_s, u"3"_s);
    EXPECT_EQ(CommonAPIs::GetAllStyleEntries(), (QStringList{u"a|3"_s, u"b|2"_s}));
    StyleRegistry::current().release();
}

} // namespace
