// The style registry and the chart's styles element: composing, reading, moving it between charts,
// and the look-ups the style windows share.

#include "styles/StyleRegistry.h"
#include "styles/StyleTypes.h"
#include "platform/xml/XmlDoc.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace styles;
using namespace Qt::StringLiterals;

namespace {

// Exercises the process-wide style registry and the functions that turn it into a chart's styles
// element and back. Styles are stored by type and name, applications map an object to an ordered
// set of style names, and composing writes both as text that can be put into a chart. Reading goes
// the other way and merges into whatever the registry already holds, so the tests release it
// between writing and reading to prove that the result came from the chart. The fixture also
// releases it around each test, since the exact comparisons would fail on leftovers.
class StyleRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { StyleRegistry::current().release(); }
    void TearDown() override { StyleRegistry::current().release(); }

    static StyleRegistry& registry() { return StyleRegistry::current(); }
    // Builds the set from names alone, each with an empty value, in the order given. That order is
    // what later appears in the styles attribute. The names need not belong to stored styles.
    static void apply(const QString& object, const QStringList& names) {
        StyleSet set;
        for (const QString& n : names)
            set.set(n, QString());
        registry().applications().set(object, set);
    }
};

// Font_0 is applied to two objects but defined once. Missing has no definition, yet stays in the
// list of LEGEND, and CANVAS gets an apply element although its set is empty.
TEST_F(StyleRegistryTest, ComposesEachAppliedStyleOnceAndLeavesOutUnappliedOnes) {
    const QString font = fontStyleText(u"Font_0"_s, FontPage());
    storeStyle(StyleType::Font, u"Font_0"_s, font);
    storeStyle(StyleType::Shadow, u"Shadow_0"_s, effectStyleText(StyleType::Shadow, u"Shadow_0"_s, {}));
    // Stored but applied to no object, so the expected text below has no trace of it.
    storeStyle(StyleType::Glow, u"Unused"_s, effectStyleText(StyleType::Glow, u"Unused"_s, {}));
    apply(u"CAPTION"_s, {u"Font_0"_s});
    apply(u"LEGEND"_s, {u"Font_0"_s, u"Shadow_0"_s, u"Missing"_s});
    apply(u"CANVAS"_s, {});

    // The stored texts are copied as they are, including the two spaces before the end of the
    // shadow style, so the comparison depends on each type's exact spacing.
    EXPECT_EQ(mXMLUtils::ComposeStylesXML(),
              u"<styles><definition>"_s + font + u"<style type='Shadow' name='Shadow_0'  />"_s +
                  u"</definition><application><apply toObject='CAPTION' styles='Font_0' />"
                  u"<apply toObject='LEGEND' styles='Font_0,Shadow_0,Missing' />"
                  u"<apply toObject='CANVAS' styles='' /></application></styles>"_s);

    // The styles are still stored. Without an application none of them is written, but the
    // definition and application elements remain, empty.
    registry().applications().clear();
    EXPECT_EQ(mXMLUtils::ComposeStylesXML(), u"<styles><definition></definition><application></application></styles>"_s);
}

TEST_F(StyleRegistryTest, EveryTypeSurvivesAWriteAndAReadBack) {
    AnimationPage animation;
    // An index into the list of animated properties; 1 stands for _y.
    animation.property = 1;
    animation.easing = u"Bounce"_s;
    FontPage font;
    font.fontName = u"Arial"_s;
    // The second value is the no-colour flag. It has to be false for the colour to be written.
    font.background = {u"00FF00"_s, false};
    storeStyle(StyleType::Animation, u"A"_s, animationStyleText(u"A"_s, animation));
    storeStyle(StyleType::Font, u"F"_s, fontStyleText(u"F"_s, font));
    storeStyle(StyleType::Blur, u"Bl"_s, effectStyleText(StyleType::Blur, u"Bl"_s, {{u"blurx"_s, u"9"_s}}));
    storeStyle(StyleType::Bevel, u"Be"_s, effectStyleText(StyleType::Bevel, u"Be"_s, {{u"angle"_s, u"90"_s}}));
    storeStyle(StyleType::Glow, u"G"_s, effectStyleText(StyleType::Glow, u"G"_s, {{u"color"_s, u"00FF00"_s}}));
    storeStyle(StyleType::Shadow, u"S"_s, effectStyleText(StyleType::Shadow, u"S"_s, {{u"Alpha"_s, u"30"_s}}));
    apply(u"CAPTION"_s, {u"F"_s, u"A"_s});
    apply(u"DATAPLOT"_s, {u"Bl"_s, u"Be"_s, u"G"_s, u"S"_s});
    // Taken before the release below, which empties the registry these entries are built from.
    const QStringList before = CommonAPIs::GetAllStyleEntries();

    // This chart has no styles element yet, so the composed one is added after its set element.
    const QString chart = mXMLUtils::ReplaceStylesInChartXML(u"<chart caption='x'><set value='1'/></chart>"_s,
                                                             mXMLUtils::ComposeStylesXML());
    // From here on, whatever the registry holds can only have come from the chart text.
    registry().release();
    const auto read = mXMLUtils::LoadStylesFromXML(chart);

    EXPECT_EQ(read.keys(), (QStringList{u"CAPTION"_s, u"DATAPLOT"_s}));
    // The returned value is the list of names joined by commas, in the order they were applied.
    EXPECT_EQ(read.value(u"DATAPLOT"_s), u"Bl,Be,G,S"_s);
    EXPECT_EQ(registry().applications().value(u"CAPTION"_s).keys(), (QStringList{u"F"_s, u"A"_s}));
    const QStringList after = CommonAPIs::GetAllStyleEntries();
    // Guards the loop, which uses one index for both lists: one entry for each of the six types.
    ASSERT_EQ(after.size(), 6);
    // What comes back is the DOM's serialisation of each text: same element, same attributes.
    for (qsizetype i = 0; i < after.size(); ++i) {
        // An entry is the name, a bar and the style's text, so field 0 is the name and the fields
        // from 1 on are the text.
        const QString name = before[i].section(u'|', 0, 0);
        EXPECT_EQ(after[i].section(u'|', 0, 0), name);
        // The stored text uses single quotes and its own spacing, while the DOM writes double
        // quotes. Parsing and serialising the old text first brings both sides into the same form.
        EXPECT_EQ(XmlDoc::parse(before[i].section(u'|', 1))->root().xml(), after[i].section(u'|', 1)) << name.toStdString();
    }
}

TEST_F(StyleRegistryTest, ReadingOnlyAddsAndReplacesInPlace) {
    // The order of these four calls matters: Old comes before Keep and LEGEND before CAPTION, so
    // the checks below can tell a replacement in place from a removal followed by an append.
    storeStyle(StyleType::Font, u"Old"_s, u"<style name='Old' type='font'/>"_s);
    storeStyle(StyleType::Font, u"Keep"_s, u"<style name='Keep' type='font'/>"_s);
    apply(u"LEGEND"_s, {u"Keep"_s});
    apply(u"CAPTION"_s, {u"Old"_s});

    // The element and type names come in mixed case on purpose and are still recognised. Type
    // sparkle is unknown, and AXIS is applied twice.
    const auto read = mXMLUtils::LoadStylesFromXML(
        u"<chart><styles><definition>"
        u"<style name='Old' type='FONT' size='12'/>"
        u"<style name='Odd' type='sparkle'/>"
        u"<Style name='New' type='Glow'/>"
        u"</definition><application>"
        u"<apply toObject='CAPTION' styles='a,,b'/>"
        u"<apply toObject='AXIS' styles=''/>"
        u"<APPLY toObject='AXIS' styles='c'/>"
        u"</application></styles></chart>"_s);

    // Old keeps its first position with a new text, and Keep survives although the chart does not
    // mention it.
    EXPECT_EQ(registry().styles(StyleType::Font).keys(), (QStringList{u"Old"_s, u"Keep"_s}));
    EXPECT_EQ(registry().styles(StyleType::Font).value(u"Old"_s), u"<style name=\"Old\" type=\"FONT\" size=\"12\"/>"_s);
    EXPECT_EQ(registry().styles(StyleType::Glow).keys(), QStringList{u"New"_s});
    // A style of unknown type goes into none of the maps, so its name finds no type.
    EXPECT_EQ(mXMLUtils::GetStyleType(u"Odd"_s), QString());
    EXPECT_EQ(registry().applications().keys(), (QStringList{u"LEGEND"_s, u"CAPTION"_s, u"AXIS"_s}));
    // The list is split at each comma and empty pieces are kept: 'a,,b' gives three names, the
    // middle one empty. The earlier name Old is gone, so an object's set is replaced as a whole.
    EXPECT_EQ(registry().applications().value(u"CAPTION"_s).keys(), (QStringList{u"a"_s, QString(), u"b"_s}));
    // The second apply for the same object replaces the first instead of adding to it; otherwise
    // the empty name from the first would still be here.
    EXPECT_EQ(registry().applications().value(u"AXIS"_s).keys(), QStringList{u"c"_s});
    EXPECT_EQ(read.value(u"AXIS"_s), u"c"_s);
    // The return value covers only the objects named in this chart. LEGEND stays in the registry
    // but is not reported.
    EXPECT_EQ(read.keys(), (QStringList{u"CAPTION"_s, u"AXIS"_s}));
}

TEST_F(StyleRegistryTest, BadStylesElementsAreSkippedAndTheRestRead) {
    struct Case {
        const char16_t* chart;
        QStringList fonts;
        QStringList objects;
    };
    // The third row breaks off inside a tag. The whole text then fails to parse, so even the style
    // that seems readable is not stored.
    const Case cases[] = {
        {u"not xml", {}, {}},
        {u"<chart><set/></chart>", {}, {}},
        {u"<chart><styles><definition><style name='A' type='font'", {}, {}},
        // Comments, text and elements without their required attributes are passed over.
        {u"<chart><styles><definition><!-- c -->text<style type='font'/><style name='B'/>"
         u"<style name='A' type='font'/></definition><?pi x?><application><apply styles='A'/>"
         u"<apply toObject='X'/><apply toObject='CAPTION' styles='A'/></application></styles></chart>",
         {u"A"_s}, {u"CAPTION"_s}},
        // A prolog before the root does not hide the styles.
        {u"<?xml version='1.0'?><chart><styles><definition><style name='A' type='font'/></definition>"
         u"</styles></chart>",
         {u"A"_s}, {}},
    };
    for (const Case& c : cases) {
        // Reading merges, so without this the font from one row would still be there in the next.
        registry().release();
        const auto read = mXMLUtils::LoadStylesFromXML(QString::fromUtf16(c.chart));
        EXPECT_EQ(registry().styles(StyleType::Font).keys(), c.fonts) << QString::fromUtf16(c.chart).toStdString();
        EXPECT_EQ(registry().applications().keys(), c.objects) << QString::fromUtf16(c.chart).toStdString();
        // The returned objects must agree with the applications in the registry, also when both
        // are empty.
        EXPECT_EQ(read.keys(), c.objects);
    }
}

TEST_F(StyleRegistryTest, ComposedTextParsesWhateverTheNames) {
    // Names the prompt refuses can still arrive from a chart; the written element stays well formed.
    storeStyle(StyleType::Font, u"a'b&c<d"_s, u"<style name='x' type='font'/>"_s);
    // Both the object and the style name contain characters that would end or break a
    // single-quoted attribute, so composing has to escape them.
    apply(u"CAP'TION"_s, {u"a'b&c<d"_s});
    const QString composed = mXMLUtils::ComposeStylesXML();
    ASSERT_TRUE(XmlDoc::parse(composed));
    registry().release();
    const auto read =
        mXMLUtils::LoadStylesFromXML(mXMLUtils::ReplaceStylesInChartXML(u"<chart/>"_s, composed));
    // Parsing undoes the escaping, so both names come back exactly as they were applied.
    EXPECT_EQ(read.value(u"CAP'TION"_s), u"a'b&c<d"_s);
}

TEST_F(StyleRegistryTest, AChartsStyleWhoseNameHoldsABarKeepsItsDefinition) {
    // No entry finds such a name, yet writing the registry back must not drop the style.
    const QString chart = u"<chart><styles><definition><style name=\"a|b\" type=\"font\" size=\"12\"/>"
                          u"</definition><application><apply toObject=\"CAPTION\" styles=\"a|b\"/>"
                          u"</application></styles></chart>"_s;
    mXMLUtils::LoadStylesFromXML(chart);
    // The definition has double quotes because the stored text is the DOM's own output, while the
    // apply element is written by the composer with single quotes.
    EXPECT_EQ(mXMLUtils::ComposeStylesXML(),
              u"<styles><definition><style name=\"a|b\" type=\"font\" size=\"12\"/></definition><application>"
              u"<apply toObject='CAPTION' styles='a|b' /></application></styles>"_s);
}

TEST_F(StyleRegistryTest, StyleNamesThePromptRefuses) {
    // A bar separates name and text in an entry, and a comma separates names in an apply element.
    // Quotes and markup characters have a meaning in XML, tabs and line breaks are normalised in
    // attribute values, and control characters and U+FFFE are not allowed in XML 1.0. An empty
    // name is refused too.
    for (const QString& bad : {QString(), u"a|b"_s, u"a,b"_s, u"a'b"_s, u"a\"b"_s, u"a<b"_s, u"a>b"_s, u"a&b"_s,
                               u"a\tb"_s, u"a\nb"_s, u"a\rb"_s, u"a\x01b"_s, u"a\uFFFEb"_s})
        EXPECT_FALSE(isValidStyleName(bad)) << bad.toStdString();
    // Inner spaces, letters beyond ASCII and even a name of two spaces are accepted.
    for (const QString& good : {u"Font_0"_s, u"my style"_s, u"Größe-1"_s, u"  "_s})
        EXPECT_TRUE(isValidStyleName(good)) << good.toStdString();
}

TEST_F(StyleRegistryTest, AnAcceptedNameComesBackFromTheChartAsTyped) {
    // Written into a chart and read back, a style keeps its name only when the prompt takes it;
    // otherwise the next read would list it a second time under the changed name.
    for (const QString& name : {u"Font_0"_s, u"  "_s, u"Größe-1"_s, u"a\tb"_s, u"a\nb"_s, u"a\x01b"_s}) {
        // Each name starts from an empty registry, so the key list compared below can hold nothing
        // but this one.
        registry().release();
        storeStyle(StyleType::Glow, name, effectStyleText(StyleType::Glow, name, {}));
        apply(u"CAPTION"_s, {name});
        const QString chart = mXMLUtils::ReplaceStylesInChartXML(u"<chart/>"_s, mXMLUtils::ComposeStylesXML());
        registry().release();
        mXMLUtils::LoadStylesFromXML(chart);
        // The name has to survive in both places, in the style's own definition and in the list of
        // the object it is applied to.
        const bool sameName = registry().styles(StyleType::Glow).keys() == QStringList{name} &&
                              registry().applications().value(u"CAPTION"_s).keys() == QStringList{name};
        // Checks both directions: an accepted name must come back unchanged, and a refused one
        // must not. A raw tab, for instance, is read back as a space.
        EXPECT_EQ(isValidStyleName(name), sameName) << name.toStdString();
    }
}

TEST_F(StyleRegistryTest, ExtractAndReplaceMoveTheElementBetweenCharts) {
    // The element is found whatever the case of its name and returned as the DOM serialises it,
    // hence the double quotes.
    EXPECT_EQ(mXMLUtils::ExtractStylesXML(u"<chart><Styles a='1'/></chart>"_s), u"<Styles a=\"1\"/>"_s);
    // A chart without the element and a text that is no XML give the same empty result.
    EXPECT_EQ(mXMLUtils::ExtractStylesXML(u"<chart><set/></chart>"_s), QString());
    EXPECT_EQ(mXMLUtils::ExtractStylesXML(u"not xml"_s), QString());

    const QString chart = u"<chart a='1'><styles/></chart>"_s;
    // With nothing to insert, the chart comes back character for character, single quotes
    // included, so it is not passed through the DOM.
    EXPECT_EQ(mXMLUtils::ReplaceStylesInChartXML(chart, QString()), chart);
    // A styles text that does not parse also leaves the chart as it was, and its old styles
    // element with it.
    EXPECT_EQ(mXMLUtils::ReplaceStylesInChartXML(chart, u"<styles"_s), chart);
    // Only a chart root takes the element; a graph root is returned unchanged.
    EXPECT_EQ(mXMLUtils::ReplaceStylesInChartXML(u"<graph/>"_s, u"<styles/>"_s), u"<graph/>"_s);
    EXPECT_EQ(mXMLUtils::ReplaceStylesInChartXML(u"<chart><set/></chart>"_s, u"<styles><x/></styles>"_s),
              u"<chart><set/><styles><x/></styles></chart>"_s);
    // The first styles child is replaced and the new one goes last; a second one stays.
    EXPECT_EQ(mXMLUtils::ReplaceStylesInChartXML(u"<chart><styles n='1'/><set/><STYLES n='2'/></chart>"_s,
                                                 u"<styles n='3'/>"_s),
              u"<chart><set/><STYLES n=\"2\"/><styles n=\"3\"/></chart>"_s);
}

TEST_F(StyleRegistryTest, LookUpsAndEntries) {
    // An empty registry gives a list with one empty string, not an empty list, so a size of 1
    // alone does not prove that a style exists.
    EXPECT_EQ(CommonAPIs::GetAllStyleEntries(), QStringList{QString()});
    // The proposed name is the type's name, an underscore and the number of styles stored for that
    // type.
    EXPECT_EQ(mUtils::NewStyleName(0), u"Animation_0"_s);
    // An index outside 0 to 5 has no type, so neither name nor underscore is written and only the
    // count 0 remains.
    EXPECT_EQ(mUtils::NewStyleName(6), u"0"_s);
    EXPECT_EQ(mUtils::NewStyleName(-1), u"0"_s);

    storeStyle(StyleType::Font, u"Font_0"_s, u"<f0/>"_s);
    EXPECT_EQ(CommonAPIs::GetAllStyleEntries(), QStringList{u"Font_0|<f0/>"_s});
    storeStyle(StyleType::Font, u"Font_1"_s, u"<f1/>"_s);
    storeStyle(StyleType::Shadow, u"S"_s, u"<s/>"_s);
    storeStyle(StyleType::Bevel, u"B"_s, u"<b/>"_s);
    // Entries are grouped by type, not by the order of storing: the bevel style was stored last
    // and comes first. Within the fonts the order of storing is kept.
    EXPECT_EQ(CommonAPIs::GetAllStyleEntries(),
              (QStringList{u"B|<b/>"_s, u"Font_0|<f0/>"_s, u"Font_1|<f1/>"_s, u"S|<s/>"_s}));
    // One font is left after this, so the next proposal counts to 1 and meets the name that
    // remained.
    registry().styles(StyleType::Font).remove(u"Font_0"_s);
    EXPECT_EQ(mUtils::NewStyleName(1), u"Font_1"_s); // a name that exists: the designer refuses it

    // One name in two maps: the type looks at fonts first, the entry at animations first.
    storeStyle(StyleType::Animation, u"Font_1"_s, u"<a/>"_s);
    // The type comes back in upper case, unlike the spelling in the stored texts.
    EXPECT_EQ(mXMLUtils::GetStyleType(u"Font_1"_s), u"FONT"_s);
    EXPECT_EQ(mXMLUtils::GetStyleXML(u"Font_1"_s), u"<f1/>"_s);
    // The entry takes the animation's text, while the two look-ups above answer for the font.
    EXPECT_EQ(CommonAPIs::GetStyleEntry(u"Font_1"_s), u"Font_1|<a/>"_s);
    EXPECT_EQ(CommonAPIs::GetStyleEntry(u"nothing"_s), QString());
    EXPECT_EQ(mXMLUtils::GetStyleType(u"nothing"_s), QString());

    // The attribute name is matched regardless of case: Italic finds italic. A missing attribute
    // and an unparsable text both give an empty string.
    EXPECT_EQ(mXMLUtils::GetRootAttribute(u"Italic"_s, u"<style italic='1'/>"_s), u"1"_s);
    EXPECT_EQ(mXMLUtils::GetRootAttribute(u"x"_s, u"<style italic='1'/>"_s), QString());
    EXPECT_EQ(mXMLUtils::GetRootAttribute(u"x"_s, u"<style"_s), QString());
}

TEST_F(StyleRegistryTest, AThousandStylesComposeAndReadBack) {
    StyleSet set;
    for (int i = 0; i < 1000; ++i) {
        const QString name = u"Font_"_s + QString::number(i);
        storeStyle(StyleType::Font, name, fontStyleText(name, FontPage()));
        set.set(name, QString());
    }
    // The same set goes to two objects, so each style is applied twice and still has to be defined
    // only once.
    registry().applications().set(u"CAPTION"_s, set);
    registry().applications().set(u"LEGEND"_s, set);
    const QString chart = mXMLUtils::ReplaceStylesInChartXML(u"<chart/>"_s, mXMLUtils::ComposeStylesXML());
    registry().release();
    mXMLUtils::LoadStylesFromXML(chart);
    EXPECT_EQ(registry().styles(StyleType::Font).count(), 1000);
    EXPECT_EQ(registry().applications().value(u"LEGEND"_s).count(), 1000);
    // The two applications do not double the entries, which come from the stored styles alone.
    EXPECT_EQ(CommonAPIs::GetAllStyleEntries().size(), 1000);
}

} // namespace
