/*
 * Checks XML helpers that work either on a parsed tree or on chart text, and a URL encoder. Small
 * builders turn literals into documents and attribute dictionaries, and a flattening helper lets a
 * whole dictionary be compared in one step, order included. Text helpers are fed malformed input
 * as well, because each has its own fallback: a null node, an empty string, zero, a null pointer
 * or the input itself. Tests that expect log records run on the shared environment fixture with a
 * recorder created before the first call, since those helpers report a failure to the log and
 * carry on.
 */
#include "common/mXMLUtils.h"

#include "platform/vb/Error.h"
#include "platform/xml/XmlDoc.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace mXMLUtils;

namespace {

// Throws instead of using ASSERT, which cannot be used in a function that returns a value.
// GoogleTest reports the exception as a failure of the running test, so a typing error in a
// fixture is not mistaken for a wrong result.
XmlDoc parsed(const QString& xml) {
    auto doc = XmlDoc::parse(xml);
    if (!doc)
        throw std::runtime_error("fixture does not parse");
    // The dereferenced result is not a plain local name, so it would not be moved implicitly.
    return std::move(*doc);
}

// Keys go in exactly as written, without lower-casing. The tests rely on this when they pass "B"
// or "D" to see how a helper treats case.
vb::AttributeDictionaryPtr dict(std::initializer_list<std::pair<QString, QString>> entries) {
    auto d = vb::makeAttributeDictionary();
    for (const auto& [k, v] : entries)
        d->set(k, v);
    return d;
}

// Keeps the dictionary's iteration order, so comparing two lists also checks the order in which
// attributes were stored.
QList<std::pair<QString, QString>> entries(const vb::AttributeDictionaryPtr& d) {
    QList<std::pair<QString, QString>> out;
    for (const auto& e : *d)
        out.append(e);
    return out;
}

using Entries = QList<std::pair<QString, QString>>;

// One literal in two pieces; the suffix on the last piece applies to the joined whole. It puts a
// declaration and a comment before the root, then a comment and text before the first element, and
// holds a plain and a prefixed styles element told apart by their ids.
const QString kPrologChart = u"<?xml version=\"1.0\"?><!--saved--><chart caption=\"c\"><!--note-->text"
                             u"<Styles id=\"s\"/><p:styles id=\"p\"/></chart>"_qs;

TEST(mXMLUtils, GetChildNodeByNameMatchesBaseNameIgnoringCase) {
    const XmlDoc doc = parsed(u"<chart><!--c-->x<p:Categories n=\"1\"/><categories n=\"2\"/></chart>"_qs);
    // The prefix is ignored here, so p:Categories matches and wins as the first of two candidates.
    // GetTopElementFromXML, by contrast, compares the qualified name.
    EXPECT_EQ(GetChildNodeByName(doc.root(), u"CATEGORIES"_qs).attribute(u"n"), u"1"_qs);
    EXPECT_TRUE(GetChildNodeByName(doc.root(), u"dataset"_qs).isNull());
    EXPECT_TRUE(GetChildNodeByName(doc.root(), QString()).isNull());
    // A null parent gives a null node, so lookups can be chained without a check between them.
    EXPECT_TRUE(GetChildNodeByName(XmlNode(), u"categories"_qs).isNull());
}

TEST(mXMLUtils, GetTopElementFromXMLUsesTheRootAndSkipsNonElements) {
    // The declaration and comment before the root, and the comment and text before the match,
    // neither hide the element nor fail.
    const XmlNode styles = GetTopElementFromXML(kPrologChart, u"STYLES"_qs);
    ASSERT_FALSE(styles.isNull());
    EXPECT_EQ(styles.attribute(u"id"), u"s"_qs) << "the handle outlives the helper's document";
    // Case is ignored for the prefix too: "P:Styles" finds p:styles, while plain "STYLES" above
    // found the unprefixed element.
    EXPECT_EQ(GetTopElementFromXML(kPrologChart, u"P:Styles"_qs).attribute(u"id"), u"p"_qs);
    EXPECT_TRUE(GetTopElementFromXML(u"<chart><p:styles/></chart>"_qs, u"styles"_qs).isNull())
        << "the qualified name is compared";
    EXPECT_TRUE(GetTopElementFromXML(kPrologChart, u"chart"_qs).isNull()) << "children of the root only";
    // Text that does not parse gives the same null node as a missing element; a caller cannot tell
    // the two apart from the result.
    EXPECT_TRUE(GetTopElementFromXML(u"<chart><styles>"_qs, u"styles"_qs).isNull());
}

TEST(mXMLUtils, AppendNodeToRoot) {
    const XmlDoc other = parsed(u"<styles><definition name=\"a&amp;b\"/></styles>"_qs);
    // The node lands after the root's last child, the prolog and mixed content are kept, and the
    // ampersand is still escaped once, not twice.
    EXPECT_EQ(AppendNodeToRoot(kPrologChart, other.root()),
              u"<?xml version=\"1.0\"?><!--saved--><chart caption=\"c\"><!--note-->text<Styles id=\"s\"/>"
              u"<p:styles id=\"p\"/><styles><definition name=\"a&amp;b\"/></styles></chart>"_qs);
    // The node may come from any depth. Reading it from the same source document after the
    // previous append also shows that the append copied the node and did not move it out.
    EXPECT_EQ(AppendNodeToRoot(u"<chart/>"_qs, other.root().firstChildElement()),
              u"<chart><definition name=\"a&amp;b\"/></chart>"_qs);
    // Unparsable chart text yields an empty string, not an error, unlike the bad nodes below.
    EXPECT_EQ(AppendNodeToRoot(u"<chart>"_qs, other.root()), QString());

    // Failures other than unparsable text go to the caller's step handler.
    try {
        // Reaching the next line means nothing was thrown. The try block is used instead of
        // EXPECT_THROW because the error number has to be checked as well.
        AppendNodeToRoot(u"<chart/>"_qs, XmlNode());
        ADD_FAILURE() << "a null node must fail";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::ErrorNumber::ObjectNotSet);
    }
    // A document node is not an element that can sit under a root, so it fails like the null node;
    // only the error type is checked here.
    EXPECT_THROW(AppendNodeToRoot(u"<chart/>"_qs, other.documentNode()), vb::Error);
}

// The expected value is the number of matching elements minus 2, so three elements give 1 and an
// empty chart gives -2. Text that cannot be parsed gives 0, the same as exactly two elements.
struct CountCase {
    const char* label;
    const char16_t* xml;
    int16_t expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CountCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.label;
}

class mXMLUtilsCategoryCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(mXMLUtilsCategoryCount, Counts) {
    // Reads up to the terminating zero, so a case cannot contain an embedded null character.
    const QString xml = QString::fromUtf16(GetParam().xml);
    EXPECT_EQ(GetCategoryCount(xml), GetParam().expected);
    // A chart that parses as it is counts the same from its tree.
    if (const auto doc = XmlDoc::parse(xml)) {
        // Reached only when the text parses without being lower-cased first. The case with Chart
        // closed by CHART and the unparsable ones skip it, so they test the text overload alone.
        EXPECT_EQ(GetCategoryCount(*doc), GetParam().expected);
    }
}

// In threeCategories one set is present as well: 3 - 2 = 1 shows that categories take precedence,
// since counting the set would give -1. Sets are counted only when there is no category, as in 5 -
// 2 = 3. A prefixed category does not count, so that case falls back to its single set: 1 - 2 =
// -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, mXMLUtilsCategoryCount,
    ::testing::Values(
        CountCase{"threeCategories",
                  u"<chart><categories><category/><category/><category/></categories><dataset><set/></dataset></chart>",
                  1},
        CountCase{"setsWhenNoCategory", u"<chart><set/><set/><set/><set/><set/></chart>", 3},
        CountCase{"twoGiveZero", u"<chart><category/><category/></chart>", 0}, CountCase{"noneAtAll", u"<chart/>", -2},
        CountCase{"anyDepthAnyCase", u"<chart><x><CATEGORY/></x><Category/><y><z><category/></z></y></chart>", 1},
        CountCase{"textLowerCasedBeforeParsing", u"<Chart><SET/><Set/><set/></CHART>", 1},
        CountCase{"prefixedNotCounted", u"<chart><p:category/><set/></chart>", -1},
        CountCase{"unparsable", u"<chart><category/>", 0}, CountCase{"empty", u"", 0}));

TEST(mXMLUtils, GetRootAttributes) {
    // Null stands for text that does not parse; a root without attributes gives an empty
    // dictionary instead, as checked below. Callers have to test for null before iterating.
    EXPECT_EQ(GetRootAttributes(u"<chart"_qs), nullptr);
    EXPECT_EQ(GetRootAttributes(QString()), nullptr);

    const auto none = GetRootAttributes(u"<chart/>"_qs);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->isEmpty());

    // Lower-cased names in document order; a name met again in another case keeps its first value
    // and the later attributes still come. Namespace declarations and prefixed names are the host's,
    // no option of the chart's: left out.
    const auto d = GetRootAttributes(
        u"<?xml version=\"1.0\"?><!--c--><chart xmlns:p=\"urn:p\" Caption=\"a\" p:xAxisName=\"x\" caption=\"b\" "
        u"xmlns=\"urn:d\" XAxisName=\"y\" palette=\"2\"><set value=\"1\"/></chart>"_qs);
    ASSERT_NE(d, nullptr);
    // Caption comes first and keeps "a"; the later caption="b" is dropped without ending the walk,
    // so palette is still collected.
    EXPECT_EQ(entries(d), (Entries{{u"caption"_qs, u"a"_qs}, {u"xaxisname"_qs, u"y"_qs}, {u"palette"_qs, u"2"_qs}}));
}

TEST(mXMLUtils, GetNodeAttribute) {
    const XmlDoc doc = parsed(u"<set Label=\"L\" p:value=\"1\" color=\"\"/>"_qs);
    const XmlNode set = doc.root();
    EXPECT_EQ(GetNodeAttribute(set, u"label"_qs), u"L"_qs);
    // An attribute that is present but empty and one that is missing compare equal here, so the
    // result does not tell them apart.
    EXPECT_EQ(GetNodeAttribute(set, u"COLOR"_qs), QString());
    EXPECT_EQ(GetNodeAttribute(set, u"P:VALUE"_qs), u"1"_qs);
    // Asking for "value" falls back to a single space where other names fall back to an empty
    // string. The p:value attribute does not satisfy the request because its prefix is part of the
    // name.
    EXPECT_EQ(GetNodeAttribute(set, u"value"_qs), u" "_qs) << "the qualified name is compared";

    const XmlDoc bare = parsed(u"<set/>"_qs);
    EXPECT_EQ(GetNodeAttribute(bare.root(), u"label"_qs), QString());
    EXPECT_EQ(GetNodeAttribute(bare.root(), u"LABEL"_qs), QString());
    EXPECT_EQ(GetNodeAttribute(bare.root(), u"value"_qs), u" "_qs);
    EXPECT_EQ(GetNodeAttribute(XmlNode(), u"label"_qs), QString());
    EXPECT_EQ(GetNodeAttribute(XmlNode(), u"value"_qs), u" "_qs);
}

TEST_F(VurloTest, SetRootAttributes) {
    LogRecorder log;
    const QString xml = u"<chart a=\"1\" b=\"2\"><set b=\"x\"/></chart>"_qs;
    // "B" updates the existing b in place, keeping the attribute's own spelling and position,
    // while the unknown c is added at the end. The line break is written as a character reference
    // because a literal one would be normalised to a space when the attribute is read back.
    EXPECT_EQ(SetRootAttributes(xml, dict({{u"B"_qs, u"3"_qs}, {u"c"_qs, u"x&y \"q\"\n"_qs}, {u"a"_qs, u"4"_qs}})),
              u"<chart a=\"4\" b=\"3\" c=\"x&amp;y &quot;q&quot;&#10;\"><set b=\"x\"/></chart>"_qs);
    EXPECT_TRUE(log.records().isEmpty());

    // A key that is no XML name is passed over; the other entries still apply.
    EXPECT_EQ(SetRootAttributes(xml, dict({{u"bad key"_qs, u"1"_qs}, {u"d"_qs, u"5"_qs}})),
              u"<chart a=\"1\" b=\"2\" d=\"5\"><set b=\"x\"/></chart>"_qs);
    EXPECT_EQ(log.records().size(), 1);

    // The root is the document element, whatever comes before it.
    EXPECT_EQ(SetRootAttributes(u"<?xml version=\"1.0\"?><!--c--><chart/>"_qs, dict({{u"a"_qs, u"1"_qs}})),
              u"<?xml version=\"1.0\"?><!--c--><chart a=\"1\"/>"_qs);

    // Unchanged, byte for byte, when nothing can be done.
    const QString broken = u"<chart a='1'>"_qs;
    // Returning the input on a parse failure means the caller keeps its chart text even when
    // nothing was applied.
    EXPECT_EQ(SetRootAttributes(broken, dict({{u"a"_qs, u"2"_qs}})), broken);
    const QString single = u"<chart a='1'/>"_qs;
    EXPECT_EQ(SetRootAttributes(single, nullptr), single);
    // An empty dictionary differs from a null one: the text still goes through parsing and
    // writing, which turns the single quotes into double ones.
    EXPECT_EQ(SetRootAttributes(single, dict({})), u"<chart a=\"1\"/>"_qs);
}

TEST_F(VurloTest, DeleteAttributesFromANode) {
    LogRecorder log;
    const XmlDoc doc = parsed(u"<chart a=\"1\" b=\"2\" c=\"3\" d=\"4\" B=\"5\" e=\"6\"><set a=\"x\"/></chart>"_qs);
    // Several matches in a row and one far apart all go; "D" as a key never matches "d".
    DeleteAttributesFromANode(doc.root(), dict({{u"a"_qs, {}}, {u"b"_qs, {}}, {u"c"_qs, {}}, {u"D"_qs, {}}}));
    EXPECT_EQ(doc.text(), u"<chart d=\"4\" e=\"6\"><set a=\"x\"/></chart>"_qs);
    EXPECT_TRUE(log.records().isEmpty());

    DeleteAttributesFromANode(XmlNode(), dict({{u"a"_qs, {}}}));
    ASSERT_EQ(log.records().size(), 1);
    // A null node is logged at step 10 with error 91 and does not throw.
    EXPECT_EQ(log.records()[0], (vb::LogRecord{u"10"_qs, u"91"_qs, vb::errorDescription(91),
                                               u"DeleteAttributesFromANode"_qs, u"mXMLUtils"_qs}));

    DeleteAttributesFromANode(doc.root(), nullptr);
    ASSERT_EQ(log.records().size(), 2);
    // The null dictionary fails one step later than the null node, so the step number tells which
    // argument was missing. The document is left as it was.
    EXPECT_EQ(log.records()[1].step, u"20"_qs);
    EXPECT_EQ(doc.text(), u"<chart d=\"4\" e=\"6\"><set a=\"x\"/></chart>"_qs);
}

// Only letters and digits pass through; even - . _ ~ are escaped, which is stricter than usual
// percent-encoding. Other characters are written as their UTF-8 bytes, so é becomes %C3%A9. Spaces
// become plus signs, except that text made up of spaces alone comes back unchanged.
TEST(mXMLUtils, UrlEncode) {
    const std::pair<QString, QString> cases[] = {
        {u"abcXYZ019"_qs, u"abcXYZ019"_qs},
        {u"bug report now"_qs, u"bug+report+now"_qs},
        {u"me@example"_qs, u"me%40example"_qs},
        {u"a-b.c_d~"_qs, u"a%2Db%2Ec%5Fd%7E"_qs},
        {u"&=\t\r\n"_qs, u"%26%3D%09%0D%0A"_qs},
        {u"\u00E9\u20AC"_qs, u"%C3%A9%E2%82%AC"_qs},
        {u" x "_qs, u"+x+"_qs},
        {QString(), QString()},
        {u"   "_qs, u"   "_qs},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(UrlEncode(in), out) << qPrintable(in);
}

} // namespace
