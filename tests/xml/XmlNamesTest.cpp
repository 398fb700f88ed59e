/*
 * Checks XmlNames against literal inputs. The table feeds repairQuotedValue one attribute value at
 * a time, compares the result with a literal, then parses it inside a tiny document, so an
 * expected string that is not valid XML cannot pass. Separate tests probe the name and character
 * predicates on both sides of their limits, and the last one bounds the thread time of a repair
 * whose input is mostly ampersands.
 */
#include "platform/xml/XmlNames.h"

#include "platform/xml/XmlDoc.h"
#include "support/StallClock.h"

#include <gtest/gtest.h>

namespace {

struct RepairCase {
    const char* label;
    // Read by fromUtf16 up to the first zero unit, so a case cannot contain U+0000 itself, only a
    // reference to it such as &#0;.
    const char16_t* value;
    // The delimiter the value will stand between. The other quote mark needs no escape: with a
    // double quote here, a"b'c becomes a&quot;b'c.
    char16_t quote;
    const char16_t* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RepairCase; without it a failure shows raw bytes instead of the label.
void PrintTo(const RepairCase& c, std::ostream* os) {
    *os << c.label;
}

class XmlNamesRepair : public ::testing::TestWithParam<RepairCase> {};

TEST_P(XmlNamesRepair, RepairsAndAlwaysParses) {
    const RepairCase& c = GetParam();
    const QString value = QString::fromUtf16(c.value);
    const QString repaired = XmlNames::repairQuotedValue(value, QChar(c.quote));
    EXPECT_EQ(repaired, QString::fromUtf16(c.expected));
    // Whatever came in, the repaired value makes a document the strict parser accepts.
    const QString q(QChar(c.quote));
    EXPECT_TRUE(XmlDoc::parse(u"<a v="_qs + q + repaired + q + u"/>"_qs).has_value());
}

// An ampersand survives only as the start of a complete reference to an allowed character or a
// predefined entity. In &#x1; the syntax is fine but U+0001 is forbidden, so it becomes &amp;#x1;,
// and &#x110000; lies one past the last code point. Characters XML cannot hold are dropped, not
// escaped. In the surrogate case the z ends the \xD800 escape; a hex digit there would be read as
// part of it.
INSTANTIATE_TEST_SUITE_P(Cases, XmlNamesRepair,
                         ::testing::Values(RepairCase{"plainKept", u"Sales 2024 > plan", u'\'', u"Sales 2024 > plan"},
                                           RepairCase{"referencesKept", u"a &amp; b &#10;&#x41;&lt;&quot;&apos;", u'\'',
                                                      u"a &amp; b &#10;&#x41;&lt;&quot;&apos;"},
                                           RepairCase{"otherQuoteKept", u"say \"hi\"", u'\'', u"say \"hi\""},
                                           RepairCase{"whitespaceKept", u"a\tb\r\nc", u'\'', u"a\tb\r\nc"},
                                           RepairCase{"bareAmp", u"AT&T", u'\'', u"AT&amp;T"},
                                           RepairCase{"ampAtEnd", u"x&", u'\'', u"x&amp;"},
                                           RepairCase{"undefinedEntity", u"&foo;", u'\'', u"&amp;foo;"},
                                           RepairCase{"refToForbiddenChar", u"&#0;&#x1;", u'\'', u"&amp;#0;&amp;#x1;"},
                                           RepairCase{"unterminatedRef", u"&#10 x", u'\'', u"&amp;#10 x"},
                                           RepairCase{"upperCaseHexMarker", u"A&#X41;", u'\'', u"A&amp;#X41;"},
                                           RepairCase{"hexPrefixInHexRef", u"&#x0x41;", u'\'', u"&amp;#x0x41;"},
                                           RepairCase{"hexDigitsInDecimalRef", u"&#4A;&#0x41;", u'\'',
                                                      u"&amp;#4A;&amp;#0x41;"},
                                           RepairCase{"hexMarkerWithoutDigits", u"&#x;", u'\'', u"&amp;#x;"},
                                           RepairCase{"refBeyondUnicode", u"&#x110000;&#99999999999999999999;", u'\'',
                                                      u"&amp;#x110000;&amp;#99999999999999999999;"},
                                           RepairCase{"upperCaseHexDigitsKept", u"&#xFF;&#xaB;&#0065;", u'\'',
                                                      u"&#xFF;&#xaB;&#0065;"},
                                           RepairCase{"lt", u"a<b", u'\'', u"a&lt;b"},
                                           RepairCase{"apostrophe", u"it's", u'\'', u"it&apos;s"},
                                           RepairCase{"injection", u"5' link='x", u'\'', u"5&apos; link=&apos;x"},
                                           RepairCase{"doubleQuoteDelimiter", u"a\"b'c", u'"', u"a&quot;b'c"},
                                           RepairCase{"controlsDropped", u"a\u0001b\u001Fc\uFFFE", u'\'', u"abc"},
                                           RepairCase{"loneSurrogateDropped", u"a\xD800z\U0001F600", u'\'',
                                                      u"az\U0001F600"}));

TEST(XmlNames, NameRules) {
    for (const QString& ok : {u"a"_qs, u"_a"_qs, u"a-b.c9"_qs, u"\u00E9t\u00E9"_qs, u"\u4E2D"_qs})
        EXPECT_TRUE(XmlNames::isNCName(ok)) << qPrintable(ok);
    // QString() covers the empty name, and a:b marks the difference from isName, which accepts
    // colons.
    for (const QString& bad : {QString(), u"a:b"_qs, u"1a"_qs, u"-a"_qs, u".a"_qs, u"a b"_qs, u"a&"_qs, u"a\"b"_qs})
        EXPECT_FALSE(XmlNames::isNCName(bad)) << qPrintable(bad);
    // A lone surrogate is no character at all, even where U+FFFD would be a name character.
    EXPECT_FALSE(XmlNames::isNCName(QString(QChar(char16_t(0xD800))) + u"a"_qs));
    EXPECT_FALSE(XmlNames::isNCName(u"a"_qs + QChar(char16_t(0xDC00))));
    // This character lies beyond U+FFFF and takes two UTF-16 units, so the check has to join the
    // pair before judging it.
    EXPECT_TRUE(XmlNames::isNCName(u"a𐀀"_qs));
    EXPECT_TRUE(XmlNames::isName(u"a:b"));
    EXPECT_TRUE(XmlNames::isName(u":a"));
    EXPECT_FALSE(XmlNames::isName(u"1:a"));
    for (const QString& ns : {u"xmlns"_qs, u"xmlns:h"_qs, u"h:owner"_qs})
        EXPECT_TRUE(XmlNames::isNamespaceName(ns)) << qPrintable(ns);
    // xmlnsx has neither a colon nor exactly the reserved spelling, and XMLNS shows that case
    // matters.
    for (const QString& plain : {u"owner"_qs, u"xmlnsx"_qs, u"XMLNS"_qs})
        EXPECT_FALSE(XmlNames::isNamespaceName(plain)) << qPrintable(plain);

    EXPECT_TRUE(XmlNames::isAllowedChar(0x9));
    EXPECT_TRUE(XmlNames::isAllowedChar(0xD));
    EXPECT_TRUE(XmlNames::isAllowedChar(0x10FFFF));
    EXPECT_FALSE(XmlNames::isAllowedChar(0x0));
    EXPECT_FALSE(XmlNames::isAllowedChar(0x1F));
    EXPECT_FALSE(XmlNames::isAllowedChar(0xD800));
    EXPECT_FALSE(XmlNames::isAllowedChar(0xFFFE));
    EXPECT_FALSE(XmlNames::isAllowedChar(0x110000));
}

} // namespace

// A value made of many "&" before one far ";" must be repaired in one pass, not one scan per "&".
// The budget is the time the pass held the thread, which a busy machine does not stretch
// (StallClock), and generous, since the sanitizer build runs this unoptimised: one pass takes a
// second or two there, one scan per "&" takes minutes anywhere.
TEST(XmlNames, RepairIsLinearInManyAmpersands) {
    const QString value = QString(400000, u'&') + u";x"_qs;
    StallClock held;
    const QString repaired = XmlNames::repairQuotedValue(value);
    EXPECT_LT(held.elapsedMs(), 10000);
    // Each & grows to the five characters of &amp; while the ; and x stay, giving 2,000,002. The
    // only semicolon follows the last &, and &; names nothing, so that one is escaped too.
    EXPECT_EQ(repaired.size(), 400000 * 5 + 2);
    EXPECT_TRUE(repaired.endsWith(u"&amp;;x"_qs));
}
