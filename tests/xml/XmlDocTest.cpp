#include "platform/xml/XmlDoc.h"
#include "platform/xml/XmlNames.h"

#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

QString textOf(const QString& xml) {
    const auto doc = XmlDoc::parse(xml);
    return doc ? doc->text() : u"<refused>"_qs;
}

struct ParseCase {
    const char* label;
    const char16_t* text;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.label;
}

// ---- What does not parse --------------------------------------------------------------------

// A document type is refused on purpose: it is told from text that is not XML, whatever stands
// before it in the prolog, and only there.
TEST(XmlDocDocumentType, IsFoundInThePrologAlone) {
    for (const char16_t* text : {u"<!DOCTYPE chart><chart/>",
                                 u"<?xml version='1.0'?>\n<!-- c --><?pi x?> <!DOCTYPE chart [<!ENTITY e 'x'>]><chart>&e;</chart>",
                                 u"\uFEFF<!DOCTYPE chart><chart"})
        EXPECT_TRUE(XmlDoc::hasDocumentType(text)) << QString::fromUtf16(text).toStdString();
    for (const char16_t* text : {u"<chart/>", u"<!-- <!DOCTYPE chart> --><chart/>", u"<chart><!DOCTYPE x></chart>", u"",
                                 u"<!doctype chart><chart/>", u"<?xml version='1.0'?><!-- open"})
        EXPECT_FALSE(XmlDoc::hasDocumentType(text)) << QString::fromUtf16(text).toStdString();
}

class XmlDocRefuses : public ::testing::TestWithParam<ParseCase> {};

TEST_P(XmlDocRefuses, Text) {
    EXPECT_FALSE(XmlDoc::parse(QString::fromUtf16(GetParam().text)).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlDocRefuses,
    ::testing::Values(ParseCase{"empty", u""}, ParseCase{"blank", u"  \r\n\t "}, ParseCase{"onlyText", u"chart"},
                      ParseCase{"onlyComment", u"<!-- c -->"}, ParseCase{"unclosed", u"<a>"},
                      ParseCase{"mismatchedEnd", u"<a></b>"}, ParseCase{"twoRoots", u"<a/><b/>"},
                      ParseCase{"textBeforeRoot", u"x<a/>"}, ParseCase{"textAfterRoot", u"<a/>x"},
                      ParseCase{"cdataAtTop", u"<a/><![CDATA[x]]>"}, ParseCase{"doctype", u"<!DOCTYPE a><a/>"},
                      ParseCase{"internalEntity", u"<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>"},
                      ParseCase{"repeatedAttribute", u"<a><b c='1' d='2' c='3'/></a>"},
                      ParseCase{"ltInAttribute", u"<a b='x<y'/>"}, ParseCase{"undefinedEntity", u"<a>&foo;</a>"},
                      ParseCase{"bareAmpInText", u"<a>AT&T</a>"}, ParseCase{"bareAmpInAttribute", u"<a b='AT&T'/>"},
                      ParseCase{"ampAtEnd", u"<a b='x&'/>"}, ParseCase{"emptyCharRef", u"<a>&#;</a>"},
                      ParseCase{"upperHexMarker", u"<a>&#X41;</a>"}, ParseCase{"refToControl", u"<a>&#1;</a>"},
                      ParseCase{"refToNul", u"<a b='&#x0;'/>"}, ParseCase{"refToSurrogate", u"<a>&#xD800;</a>"},
                      ParseCase{"refToFFFE", u"<a>&#65534;</a>"}, ParseCase{"refTooLarge", u"<a>&#99999999999;</a>"},
                      ParseCase{"rawControlInText", u"<a>x\u0001</a>"},
                      ParseCase{"rawControlInAttribute", u"<a b='\u001F'/>"}, ParseCase{"rawFFFF", u"<a>\uFFFF</a>"},
                      ParseCase{"declarationNotFirst", u"<!--c--><?xml version='1.0'?><a/>"},
                      ParseCase{"twoDeclarations", u"<?xml version='1.0'?><?xml version='1.0'?><a/>"},
                      ParseCase{"unquotedAttribute", u"<a b=1/>"},
                      ParseCase{"declarationExtraPseudoAttribute",
                                u"<?xml version=\"1.0\" note=\"?&gt;\"?><chart caption=\"x\"><set value=\"1\"/></chart>"},
                      ParseCase{"declarationWithoutVersion", u"<?xml encoding='UTF-8'?><a/>"},
                      ParseCase{"declarationOutOfOrder", u"<?xml version='1.0' standalone='yes' encoding='UTF-8'?><a/>"},
                      ParseCase{"declarationBadVersion", u"<?xml version='2.0'?><a/>"},
                      ParseCase{"declarationBadEncoding", u"<?xml version='1.0' encoding='UTF 8'?><a/>"},
                      ParseCase{"declarationBadStandalone", u"<?xml version='1.0' standalone='maybe'?><a/>"},
                      ParseCase{"declarationUpperCase", u"<?XML version='1.0'?><a/>"},
                      ParseCase{"doubleHyphenInComment", u"<a><!-- a -- b --></a>"},
                      ParseCase{"commentEndsInHyphen", u"<!-- a ---><a/>"},
                      ParseCase{"elementNameNotAName", u"<a\u00D7b/>"},
                      ParseCase{"attributeNameNotAName", u"<a \u00B7b='1'/>"},
                      ParseCase{"piTargetNotAName", u"<a><?p\u00D7 x?></a>"}));

// Whatever parses is written back as text that parses again, to the same data: written once more,
// it gives the same text.
class XmlDocAccepts : public ::testing::TestWithParam<ParseCase> {};

TEST_P(XmlDocAccepts, TextAndWritesItBackToTheSameData) {
    const auto doc = XmlDoc::parse(QString::fromUtf16(GetParam().text));
    ASSERT_TRUE(doc.has_value());
    EXPECT_TRUE(doc->root().isElement());
    const QString written = doc->text();
    const auto again = XmlDoc::parse(written);
    ASSERT_TRUE(again.has_value()) << written.toStdString();
    EXPECT_EQ(again->text().toStdString(), written.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlDocAccepts,
    ::testing::Values(ParseCase{"element", u"<a/>"}, ParseCase{"blanksAround", u" \r\n<a/>\n "},
                      ParseCase{"declaredEncodingIgnored",
                                u"<?xml version='1.0' encoding='windows-1252'?><a>\u00E9</a>"},
                      ParseCase{"commentsAround", u"<!--c--><a/><!--d--><?pi x?>"},
                      ParseCase{"predefinedAndCharRefs",
                                u"<a b='&amp;&lt;&gt;&quot;&apos;&#65;&#x41;&#10;&#x10FFFF;'>&amp;&#0065;</a>"},
                      ParseCase{"ampInCdataAndComment", u"<a><![CDATA[& <]]><!-- & < --></a>"},
                      ParseCase{"gtAndQuotes", u"<a b='x > y \"q\"'>x > y 'q'</a>"},
                      ParseCase{"prefixedNames", u"<p:a xmlns:p='u' p:b='1' b='2'/>"},
                      ParseCase{"nonAscii", u"<a b='\u4E2D\U0001F600'>\u00FC &#x10FFFF;</a>"},
                      ParseCase{"fullDeclaration", u"<?xml version='1.1' encoding='ISO-8859-1' standalone='no'?><a/>"},
                      ParseCase{"nonAsciiNames", u"<\u00E9l \u4E2D\u00B7='1'><?\u00FCber x?></\u00E9l>"},
                      ParseCase{"prologAndEpilog", u"<!--c--><?pi a ? > b?><a/><!-- d --><?q?>"},
                      ParseCase{"crInText", u"<a>x&#13;y&#xD;&#10;z</a>"},
                      ParseCase{"crInAttribute", u"<a b='x&#13;y&#9;&#10;'/>"},
                      ParseCase{"markupInText", u"<a>]]&gt; &lt;/a&gt; &amp;amp; \"'</a>"},
                      ParseCase{"markupInAttribute", u"<a b='\"&lt;&amp;&gt;&apos;' c=\"'\"/>"},
                      ParseCase{"cdata", u"<a><![CDATA[<x> & ]] ]>]]></a>"},
                      ParseCase{"byteOrderMarks", u"<a b='&#xFEFF;x\uFEFF'>&#65279;y</a>"}));

TEST_F(VurloTest, XmlDocNeverReadsAnExternalEntity) {
    const QString secretPath = testFolder() + u"/secret.txt"_qs;
    QFile secret(secretPath);
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("SECRET");
    secret.close();
    const QString url = u"file://"_qs + secretPath;
    for (const QString& xml :
         {u"<!DOCTYPE chart [<!ENTITY xxe SYSTEM \""_qs + url + u"\">]><chart>&xxe;</chart>"_qs,
          u"<!DOCTYPE chart [<!ENTITY xxe SYSTEM \""_qs + url + u"\">]><chart caption=\"&xxe;\"/>"_qs,
          u"<!DOCTYPE chart SYSTEM \""_qs + url + u"\"><chart/>"_qs}) {
        EXPECT_FALSE(XmlDoc::parse(xml).has_value()) << qPrintable(xml);
    }
}

// ---- Output profile --------------------------------------------------------------------------

TEST(XmlDoc, AForbiddenCharacterIsFoundWhereverItStands) {
    // The text is scanned several bytes at a time, so each character is tried at every place of
    // a word, in an attribute value and in text.
    for (const char16_t bad : {u'\u0001', u'\u0008', u'\u000B', u'\u001F', u'\uFFFE', u'\uFFFF'}) {
        for (int at = 0; at < 17; ++at) {
            const QString value = QString(at, u'x') + QChar(bad) + u"yyyyyyyyy"_qs;
            SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(bad) << " after " << std::dec << at);
            EXPECT_FALSE(XmlDoc::parse(u"<a b='"_qs + value + u"'/>"_qs));
            EXPECT_FALSE(XmlDoc::parse(u"<a>"_qs + value + u"</a>"_qs));
        }
    }
    // Their neighbours pass: tab, LF, CR, and characters whose UTF-8 starts like U+FFFE's.
    const QString allowed = u"\t\n\r \u00EF\uEFBF\uF000\uFEFF\uFFFD\uFFEE\U0001F600"_qs;
    for (int at = 0; at < 9; ++at) {
        const auto doc = XmlDoc::parse(u"<a>"_qs + QString(at, u'x') + allowed + u"</a>"_qs);
        ASSERT_TRUE(doc) << at;
        EXPECT_EQ(doc->root().textOf(), QString(at, u'x') + u"\t\n\n \u00EF\uEFBF\uF000\uFEFF\uFFFD\uFFEE\U0001F600"_qs);
    }
}

TEST(XmlDoc, ReferencesReadAsTheirCharactersWhereverTheyStand) {
    const auto doc = XmlDoc::parse(u"<a b='&amp;x&#65;y&lt;' c='raw\ttab&#9;ref' d='&#x10FFFF;&gt;&quot;&apos;z'>"
                                   u"&lt;&#x4E2D;t<i>u&amp;</i>v&#13;</a>"_qs);
    ASSERT_TRUE(doc);
    const XmlNode a = doc->root();
    EXPECT_EQ(a.attribute(u"b"), u"&xAy<"_qs);
    EXPECT_EQ(a.attribute(u"c"), u"raw tab\tref"_qs);
    EXPECT_EQ(a.attribute(u"d"), u"\U0010FFFF>\"'z"_qs);
    EXPECT_EQ(a.textOf(), u"<\u4E2Dtu&v\r"_qs);
}

TEST(XmlDoc, OutputProfileGolden) {
    const QString in = u"<chart caption='Line&#10;two &gt; &apos;q&apos; &amp; &quot;x&quot;' tab=\"a&#9;b&#13;\">\r\n"
                       u"  <set value='1'></set>\r\n"
                       u"  <t>a &gt; b &amp; c &lt; d 'q' \"q\"</t>\r\n"
                       u"</chart>"_qs;
    const QString expected = u"<chart caption=\"Line&#10;two > 'q' &amp; &quot;x&quot;\" tab=\"a&#09;b&#13;\">"
                             u"<set value=\"1\"/><t>a &gt; b &amp; c &lt; d 'q' \"q\"</t></chart>"_qs;
    const auto doc = XmlDoc::parse(in);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->text(), expected);
    EXPECT_EQ(textOf(expected), expected) << "the profile reads back to itself";
    EXPECT_EQ(doc->root().firstChildElement().xml(), u"<set value=\"1\"/>"_qs);
}

TEST(XmlDoc, SetValuesSurviveWritingAndReadingBack) {
    XmlDoc doc;
    const XmlNode root = doc.documentNode().appendElement(u"chart"_qs);
    const QString caption = u"one\ttwo\r\nthree & <four> \"five\" 'six' \u00E9"_qs;
    ASSERT_TRUE(root.setAttribute(u"caption"_qs, caption));
    root.appendElement(u"t"_qs).setText(caption);
    EXPECT_EQ(doc.text(), u"<chart caption=\"one&#09;two&#13;&#10;three &amp; &lt;four> &quot;five&quot; 'six' "
                          u"\u00E9\"><t>one\ttwo&#13;\nthree &amp; &lt;four&gt; \"five\" 'six' \u00E9</t></chart>"_qs);
    const auto again = XmlDoc::parse(doc.text());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->root().attribute(u"caption"), caption);
    EXPECT_EQ(again->root().firstChildElement().textOf(), caption);
}

TEST(XmlDoc, PrologKeptAndWhitespaceDropped) {
    // Tab, CR and LF written raw in an attribute read as blanks; a reference keeps its character.
    EXPECT_EQ(textOf(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!--head-->\n<?app data?>\n"
                     u"<chart a=\"x\ty\nz\" b=\"&#10;\">\n  <set/>\n  <!--inner-->\n</chart>\n<!--tail-->\n"_qs),
              u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><!--head--><?app data?>"
              u"<chart a=\"x y z\" b=\"&#10;\"><set/><!--inner--></chart><!--tail-->"_qs);

    const auto doc = XmlDoc::parse(u"<?xml version=\"1.0\"?><!--c--><chart><a/></chart>"_qs);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->root().name(), u"chart"_qs);
    const QList<XmlNode> top = doc->documentNode().childNodes();
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0].type(), XmlNode::Type::Declaration);
    EXPECT_EQ(top[1].type(), XmlNode::Type::Comment);
    EXPECT_EQ(top[2], doc->root());
}

// ---- Names, walks and look-ups ---------------------------------------------------------------

TEST(XmlDoc, WalksPassOverNonElementsAndNamesCompare) {
    const auto doc =
        XmlDoc::parse(u"<p:root><!--c-->text<?pi x?><p:Item n='1'/><item n='2'/><x:ITEM n='3'/></p:root>"_qs);
    ASSERT_TRUE(doc);
    const XmlNode root = doc->root();
    EXPECT_EQ(root.name(), u"p:root"_qs);
    EXPECT_EQ(root.baseName(), u"root"_qs);
    EXPECT_EQ(root.childNodes().size(), 6);
    ASSERT_EQ(root.childElements().size(), 3);
    EXPECT_EQ(root.firstChildElement().attribute(u"n"), u"1"_qs);
    EXPECT_EQ(root.firstChildElement().nextSiblingElement().attribute(u"n"), u"2"_qs);

    const auto n = [](const XmlNode& node) { return node.attribute(u"n").value_or(u"none"_qs); };
    EXPECT_EQ(n(root.childElement(u"item")), u"2"_qs);
    EXPECT_EQ(n(root.childElement(u"ITEM")), u"none"_qs);
    EXPECT_EQ(n(root.childElement(u"P:ITEM", Qt::CaseInsensitive)), u"1"_qs);
    EXPECT_EQ(n(root.childElement(u"item", Qt::CaseInsensitive)), u"2"_qs);
    EXPECT_EQ(n(root.childElementByBaseName(u"ITEM", Qt::CaseInsensitive)), u"1"_qs);
    EXPECT_EQ(n(root.childElementByBaseName(u"ITEM")), u"3"_qs);
    EXPECT_TRUE(root.childElementByBaseName(u"").isNull()) << "text nodes never match";
    EXPECT_TRUE(XmlNode().childElement(u"item").isNull());
}

TEST(XmlDoc, InPlaceWalksSeeWhatTheHandlesSee) {
    const auto doc = XmlDoc::parse(
        u"<p:root><!--c-->text<?pi x?><p:Item N='1' \u00E9='&amp;'/><item n='2'/><x:ITEM n='3'/></p:root>"_qs);
    ASSERT_TRUE(doc);
    const XmlNode root = doc->root();

    // One handle moves along the child elements; a copy of it stays on its element.
    QStringList seen;
    XmlNode kept;
    root.forEachChildElement([&](const XmlNode& child) {
        seen.append(child.name());
        if (seen.size() == 2)
            kept = child;
    });
    EXPECT_EQ(seen, (QStringList{u"p:Item"_qs, u"item"_qs, u"x:ITEM"_qs}));
    EXPECT_EQ(kept.attribute(u"n"), u"2"_qs);

    const XmlNode first = root.firstChildElement();
    struct NameCase {
        const char* name;
        Qt::CaseSensitivity cs;
        bool qualified, base;
    };
    for (const NameCase& c : {NameCase{"p:Item", Qt::CaseSensitive, true, false},
                              NameCase{"P:ITEM", Qt::CaseInsensitive, true, false},
                              NameCase{"Item", Qt::CaseSensitive, false, true},
                              NameCase{"item", Qt::CaseSensitive, false, false},
                              NameCase{"ITEM", Qt::CaseInsensitive, false, true},
                              NameCase{"Ite", Qt::CaseInsensitive, false, false},
                              NameCase{"Items", Qt::CaseInsensitive, false, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(first.hasName(QLatin1StringView(c.name), c.cs), c.qualified);
        EXPECT_EQ(first.hasBaseName(QLatin1StringView(c.name), c.cs), c.base);
    }
    EXPECT_FALSE(XmlNode().hasName(QLatin1StringView("")));

    QList<XmlAttribute> attributes;
    first.forEachAttribute([&](const XmlAttributeRef& a) {
        attributes.append({a.name(), a.value()});
        EXPECT_EQ(a.hasName(QLatin1StringView("n"), Qt::CaseInsensitive), a.name() == u"N");
        EXPECT_FALSE(a.hasName(QLatin1StringView("n")));
    });
    EXPECT_EQ(attributes, first.attributes());

    // The UTF-8 text appended is the text xml() gives, node after node.
    QByteArray utf8("key|");
    first.appendXml(utf8);
    kept.appendXml(utf8);
    XmlNode().appendXml(utf8);
    EXPECT_EQ(QString::fromUtf8(utf8), u"key|"_qs + first.xml() + kept.xml());
}

TEST(XmlDoc, AttributeLookups) {
    const auto doc = XmlDoc::parse(u"<a Color='1' color='2' x:y='3'/>"_qs);
    ASSERT_TRUE(doc);
    const XmlNode a = doc->root();
    EXPECT_EQ(a.attribute(u"color"), u"2"_qs);
    EXPECT_EQ(a.attribute(u"COLOR", Qt::CaseInsensitive), u"1"_qs);
    EXPECT_EQ(a.attribute(u"y"), std::nullopt);
    EXPECT_EQ(a.attribute(u"X:Y", Qt::CaseInsensitive), u"3"_qs);
    const QList<XmlAttribute> all = a.attributes();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[2].name, u"x:y"_qs);
    EXPECT_EQ(all[2].baseName(), u"y"_qs);
    EXPECT_EQ((XmlAttribute{u"a:b:c"_qs, {}}.baseName()), u"b:c"_qs);
}

TEST(XmlDoc, DescendantElementsInDocumentOrderAtAnyDepth) {
    const auto doc =
        XmlDoc::parse(u"<c><set v='1'><set v='2'/></set><x><y><set v='3'/></y></x><SET/><set v='4'/></c>"_qs);
    ASSERT_TRUE(doc);
    QStringList values;
    for (const XmlNode& s : doc->documentNode().descendantElements(u"set"))
        values.append(s.attribute(u"v").value_or(QString()));
    EXPECT_EQ(values, (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs}));
    EXPECT_EQ(doc->root().firstChildElement().descendantElements(u"set").size(), 1) << "stays inside the node";
}

// ---- Edits -----------------------------------------------------------------------------------

TEST_F(VurloTest, SetAttributeKeepsPlacesAndRefusesBadNames) {
    LogRecorder log;
    const auto doc = XmlDoc::parse(u"<a x=\"1\" y=\"2\"/>"_qs);
    ASSERT_TRUE(doc);
    const XmlNode a = doc->root();
    EXPECT_TRUE(a.setAttribute(u"y"_qs, u"3"_qs));
    EXPECT_TRUE(a.setAttribute(u"z"_qs, u"4"_qs));
    EXPECT_TRUE(a.setAttribute(u"Y"_qs, u"5"_qs));
    EXPECT_TRUE(a.setAttribute(u"x"_qs, u"a\u0001b\uFFFEc\U0001F600"_qs));
    const QString before = doc->text();
    EXPECT_EQ(before, u"<a x=\"abc\U0001F600\" y=\"3\" z=\"4\" Y=\"5\"/>"_qs);
    EXPECT_TRUE(log.records().isEmpty());

    for (const QString& bad : {u""_qs, u"a b"_qs, u"1a"_qs, u"p:q"_qs, u"a<"_qs, u"a\"b"_qs}) {
        EXPECT_FALSE(a.setAttribute(bad, u"v"_qs)) << qPrintable(bad);
    }
    EXPECT_EQ(doc->text(), before);
    ASSERT_EQ(log.records().size(), 6);
    EXPECT_EQ(log.records()[1].procedure, u"setAttribute"_qs);
    EXPECT_EQ(log.records()[1].module, u"XmlDoc"_qs);
    EXPECT_TRUE(log.records()[1].description.contains(u"a b"_qs));

    EXPECT_TRUE(a.appendElement(u"bad name"_qs).isNull());
    EXPECT_EQ(log.records().size(), 7);
    EXPECT_FALSE(XmlNode().setAttribute(u"a"_qs, u"b"_qs));
    EXPECT_FALSE(doc->documentNode().setAttribute(u"a"_qs, u"b"_qs));
    EXPECT_EQ(log.records().size(), 7) << "null and non-element nodes refuse silently";
}

TEST_F(VurloTest, SetAttributesActsAsOneSetAttributeAfterTheOther) {
    const QList<XmlAttribute> pairs = {{u"y"_qs, u"3"_qs},    {u"z"_qs, u"4"_qs},    {u"a b"_qs, u"x"_qs},
                                       {u"z"_qs, u"5"_qs},    {u"Y"_qs, u"6"_qs},    {u"x"_qs, u"a\u0001b"_qs},
                                       {QString(), u"v"_qs}, {u"new"_qs, QString()}};
    const QString given = u"<a x=\"1\" y=\"2\"><b/></a>"_qs;
    const auto oneByOne = XmlDoc::parse(given);
    const auto together = XmlDoc::parse(given);
    ASSERT_TRUE(oneByOne && together);
    LogRecorder log;
    int set = 0;
    for (const XmlAttribute& a : pairs)
        set += oneByOne->root().setAttribute(a.name, a.value) ? 1 : 0;
    const QList<vb::LogRecord> logged = log.records();
    log.clear();
    EXPECT_EQ(together->root().setAttributes(pairs), set);
    EXPECT_EQ(together->text(), oneByOne->text());
    EXPECT_EQ(together->text(), u"<a x=\"ab\" y=\"3\" z=\"5\" Y=\"6\" new=\"\"><b/></a>"_qs);
    EXPECT_EQ(log.records(), logged);
    EXPECT_EQ(XmlNode().setAttributes(pairs), 0);
}

TEST(XmlDoc, SetAttributesTakesAHundredThousandNames) {
    // Each name is looked up among all those already set; a scan per name would not end in time.
    constexpr int count = 100000;
    QList<XmlAttribute> pairs;
    for (int i = 0; i < count; ++i)
        pairs.append({u"a"_qs + QString::number(i), QString::number(i)});
    pairs.append({u"a7"_qs, u"again"_qs});
    const auto doc = XmlDoc::parse(u"<chart a5=\"old\"/>"_qs);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->root().setAttributes(pairs), count + 1);
    const QList<XmlAttribute> all = doc->root().attributes();
    ASSERT_EQ(all.size(), count);
    EXPECT_EQ(all[0], (XmlAttribute{u"a5"_qs, u"5"_qs}));
    EXPECT_EQ(all[1], (XmlAttribute{u"a0"_qs, u"0"_qs}));
    EXPECT_EQ(all[7], (XmlAttribute{u"a7"_qs, u"again"_qs}));
    EXPECT_EQ(all.last(), (XmlAttribute{u"a99999"_qs, u"99999"_qs}));
}

TEST(XmlDoc, RemoveAttributes) {
    const auto doc = XmlDoc::parse(u"<a p=\"1\" q=\"2\" r=\"3\" s=\"4\" Q=\"5\"/>"_qs);
    ASSERT_TRUE(doc);
    const XmlNode a = doc->root();
    EXPECT_TRUE(a.removeAttribute(u"Q"));
    EXPECT_FALSE(a.removeAttribute(u"Q"));
    EXPECT_TRUE(a.removeAttribute(u"P", Qt::CaseInsensitive));
    EXPECT_EQ(a.removeAttributes([](const QString& name) { return name != u"s"; }), 2);
    EXPECT_EQ(doc->text(), u"<a s=\"4\"/>"_qs);
}

TEST(XmlDoc, ALeadingByteOrderMarkInAValueOrTextIsKept) {
    const QString bom(QChar(0xFEFF));
    const auto doc = XmlDoc::parse(u"<a b='&#xFEFF;x' c='\uFEFF'><t>\uFEFFy</t></a>"_qs);
    ASSERT_TRUE(doc);
    const XmlNode a = doc->root();
    EXPECT_EQ(a.attribute(u"b"), bom + u"x"_qs);
    EXPECT_EQ(a.attribute(u"c"), bom);
    EXPECT_EQ(a.attributes().value(1).value, bom);
    const XmlNode t = a.firstChildElement();
    EXPECT_EQ(t.textOf(), bom + u"y"_qs);
    EXPECT_EQ(t.firstChild().textOf(), bom + u"y"_qs);
    EXPECT_EQ(t.firstChild().xml(), bom + u"y"_qs);
    EXPECT_EQ(doc->text(), u"<a b=\"\uFEFFx\" c=\"\uFEFF\"><t>\uFEFFy</t></a>"_qs);
}

TEST(XmlDoc, ALeadingByteOrderMarkInANameIsAName) {
    // U+FEFF is a name character; a name that starts with it must read, write and read again.
    const QString bom(QChar(0xFEFF));
    for (const QString& text : {u"<e \uFEFF=''/>"_qs, u"<\uFEFFe/>"_qs, u"<e \uFEFFx='1'/>"_qs}) {
        const auto doc = XmlDoc::parse(text);
        ASSERT_TRUE(doc) << text.toStdString();
        const auto again = XmlDoc::parse(doc->text());
        ASSERT_TRUE(again) << doc->text().toStdString();
        EXPECT_EQ(again->text(), doc->text());
    }
    const auto doc = XmlDoc::parse(u"<e \uFEFFx='1'/>"_qs);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->root().attributes().value(0).name, bom + u"x"_qs);
}

TEST(XmlDoc, TextOfAndSetText) {
    const auto doc = XmlDoc::parse(u"<a>x<b>y<![CDATA[z&]]></b><!--c-->w</a>"_qs);
    ASSERT_TRUE(doc);
    const XmlNode a = doc->root();
    EXPECT_EQ(a.textOf(), u"xyz&w"_qs);
    EXPECT_EQ(a.firstChildElement().textOf(), u"yz&"_qs);
    EXPECT_EQ(a.firstChild().textOf(), u"x"_qs);

    EXPECT_TRUE(a.setText(u"new & <\u0002"_qs));
    EXPECT_EQ(doc->text(), u"<a>new &amp; &lt;</a>"_qs);
    EXPECT_EQ(a.textOf(), u"new & <"_qs);
    EXPECT_TRUE(a.setText(QString()));
    EXPECT_EQ(doc->text(), u"<a/>"_qs);
    EXPECT_EQ(a.textOf(), QString());
    EXPECT_FALSE(XmlNode().setText(u"x"_qs));
}

TEST(XmlDoc, WhitespaceOnlyTextIsWrittenAsReferencesAndReadsBack) {
    // Raw, such a text would be dropped by the next read; as references it keeps its characters.
    const auto doc = XmlDoc::parse(u"<a><b>&#32;</b><c>&#9;&#10;&#13; </c><d> x </d>\u00E9\uFF01<e/></a>"_qs);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->text(), u"<a><b>&#32;</b><c>&#9;&#10;&#13;&#32;</c><d> x </d>\u00E9\uFF01<e/></a>"_qs);
    EXPECT_EQ(doc->root().firstChildElement().xml(), u"<b>&#32;</b>"_qs);
    EXPECT_EQ(doc->root().firstChildElement().firstChild().xml(), u"&#32;"_qs);
    const auto again = XmlDoc::parse(doc->text());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text(), doc->text());
    EXPECT_EQ(again->root().childElement(u"c").textOf(), u"\t\n\r "_qs);

    // A blank text set by an edit, long enough to cross the writer's chunks, comes back too.
    const XmlNode e = doc->root().childElement(u"e");
    const QString blanks = QString(5000, u' ') + u"\t"_qs;
    ASSERT_TRUE(e.setText(blanks));
    const auto third = XmlDoc::parse(doc->text());
    ASSERT_TRUE(third);
    EXPECT_EQ(third->root().childElement(u"e").textOf(), blanks);
    // The tree itself is left as it was.
    EXPECT_EQ(e.textOf(), blanks);
}

// The elements around a blank text are written as a whole print writes them: names, attribute
// values and their escapes, comments, processing instructions and raw CRs alike, at any depth.
TEST(XmlDoc, ElementsAroundABlankTextAreWrittenAsAnyOther) {
    const QString in = u"<?xml version=\"1.0\"?><!--c--><r a=\"x&quot;&lt;&amp;&#10;'>\" b=\"\">"
                       u"<p:q q=\"1\"><?pi x?><t>&#32;</t><u v=\"w\">a&#13;b</u><t>&#9;&#10;</t></p:q>"
                       u"<s/><p:q><t2>&#32;<x/>&#32;</t2></p:q>z&amp;&lt;&gt;</r>"_qs;
    const auto doc = XmlDoc::parse(in);
    ASSERT_TRUE(doc);
    const QString out = u"<?xml version=\"1.0\"?><!--c--><r a=\"x&quot;&lt;&amp;&#10;'>\" b=\"\">"
                        u"<p:q q=\"1\"><?pi x?><t>&#32;</t><u v=\"w\">a&#13;b</u><t>&#9;&#10;</t></p:q>"
                        u"<s/><p:q><t2>&#32;<x/>&#32;</t2></p:q>z&amp;&lt;&gt;</r>"_qs;
    EXPECT_EQ(doc->text(), out);
    EXPECT_EQ(doc->root().childElements()[2].xml(), u"<p:q><t2>&#32;<x/>&#32;</t2></p:q>"_qs);
    // Nothing of the tree changed while it was written.
    EXPECT_EQ(doc->root().firstChildElement().childElement(u"t").textOf(), u" "_qs);
    const auto again = XmlDoc::parse(out);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text(), out);
}

// Printing only reads the tree: two threads print one document full of blank texts at once while
// a third reads those texts, and each sees the document as it is.
TEST(XmlDocThreads, TwoPrintersAndAReaderShareOneTree) {
    QString in = u"<a>"_qs;
    for (int i = 0; i < 2000; ++i)
        in += u"<b i='%1'>&#32;&#9;</b><c>x&#13;</c>"_qs.arg(i);
    in += u"</a>"_qs;
    const auto doc = XmlDoc::parse(in);
    ASSERT_TRUE(doc);
    const QString expected = doc->text();
    const QList<XmlNode> blanks = doc->root().descendantElements(u"b");
    std::atomic<int> ready = 0;
    const auto startTogether = [&ready] {
        ++ready;
        while (ready < 3)
            std::this_thread::yield();
    };
    QStringList printed[2];
    int misread = 0;
    std::thread printers[2];
    for (int p = 0; p < 2; ++p) {
        printers[p] = std::thread([&, p] {
            startTogether();
            for (int round = 0; round < 10; ++round)
                printed[p].append(doc->text());
        });
    }
    std::thread reader([&] {
        startTogether();
        for (int round = 0; round < 20; ++round) {
            for (const XmlNode& b : blanks)
                misread += b.textOf() != u" \t"_qs;
        }
    });
    for (std::thread& printer : printers)
        printer.join();
    reader.join();
    EXPECT_EQ(misread, 0);
    int misprinted = 0;
    for (const QStringList& texts : printed) {
        ASSERT_EQ(texts.size(), 10);
        for (const QString& text : texts)
            misprinted += text != expected;
    }
    EXPECT_EQ(misprinted, 0);
}

TEST(XmlDoc, AppendCopyFromAnotherDocumentOutlivesIt) {
    const auto target = XmlDoc::parse(u"<a><first/></a>"_qs);
    ASSERT_TRUE(target);
    XmlNode copy;
    XmlNode foreign;
    {
        const auto source = XmlDoc::parse(u"<b c=\"1\"><d>t</d></b>"_qs);
        ASSERT_TRUE(source);
        foreign = source->root();
        copy = target->root().appendCopy(foreign);
        EXPECT_EQ(source->text(), u"<b c=\"1\"><d>t</d></b>"_qs) << "the source is left alone";
    }
    // The handle keeps its document alive after the XmlDoc that parsed it is gone.
    EXPECT_EQ(foreign.xml(), u"<b c=\"1\"><d>t</d></b>"_qs);
    EXPECT_EQ(target->text(), u"<a><first/><b c=\"1\"><d>t</d></b></a>"_qs);
    copy.setAttribute(u"c"_qs, u"2"_qs);
    EXPECT_EQ(foreign.attribute(u"c"), u"1"_qs);

    EXPECT_TRUE(target->root().appendCopy(XmlNode()).isNull());
    EXPECT_TRUE(target->root().appendCopy(target->documentNode()).isNull());
    EXPECT_TRUE(target->root().removeChild(copy));
    EXPECT_FALSE(target->root().removeChild(copy));
    EXPECT_EQ(target->text(), u"<a><first/></a>"_qs);
}

TEST(XmlDoc, CopiesGoInWhereAskedAndAttributesComeOverAsStored) {
    const auto target = XmlDoc::parse(u"<a p=\"0\"><first/><!-- c --><last/></a>"_qs);
    const auto source = XmlDoc::parse(u"<b xmlns:x=\"urn:x\" x:v=\"&lt;1&gt;\" w=\"&#10;\"><c/></b>"_qs);
    ASSERT_TRUE(target && source);
    const XmlNode root = target->root();
    XmlNode comment;
    root.forEachChild([&](const XmlNode& child) {
        if (child.type() == XmlNode::Type::Comment)
            comment = child;
    });
    ASSERT_FALSE(comment.isNull());
    const XmlNode copy = source->root().firstChild();
    EXPECT_FALSE(root.insertCopyAfter(copy, XmlNode()).isNull());
    EXPECT_FALSE(root.insertCopyAfter(copy, comment).isNull());
    EXPECT_TRUE(root.insertCopyAfter(copy, source->root()).isNull()) << "not a child of the root";
    EXPECT_TRUE(root.insertCopyAfter(XmlNode(), comment).isNull());
    root.copyAttributesFrom(source->root());
    EXPECT_EQ(target->text(),
              u"<a xmlns:x=\"urn:x\" x:v=\"&lt;1>\" w=\"&#10;\"><c/><first/><!-- c --><c/><last/></a>"_qs);
    EXPECT_EQ(source->text(), u"<b xmlns:x=\"urn:x\" x:v=\"&lt;1>\" w=\"&#10;\"><c/></b>"_qs);
}

// Names read from a document go back as they were, a prefix included; the chosen attributes of
// another element go before an element's own, in their order, and a name it has is passed over.
TEST_F(VurloTest, AttributesAsReadKeepTheirPrefixAndGoFirstWhenAsked) {
    const auto doc = XmlDoc::parse(u"<a x=\"1\"/>"_qs);
    const auto source = XmlDoc::parse(u"<b xmlns:h=\"urn:h\" c=\"2\" h:o=\"3\" x=\"4\" xmlns=\"urn:d\"/>"_qs);
    ASSERT_TRUE(doc && source);
    const XmlNode root = doc->root();
    LogRecorder log;
    EXPECT_EQ(root.setAttributesAsRead({{u"h:v"_qs, u"5"_qs}, {u"x"_qs, u"6"_qs}, {u"a b"_qs, u"7"_qs}}), 2);
    EXPECT_EQ(log.records().size(), 1) << "a name that is no name is still refused";
    EXPECT_EQ(root.prependAttributesFrom(source->root(), XmlNames::isNamespaceName), 3);
    EXPECT_EQ(root.prependAttributesFrom(source->root(), [](QStringView name) { return name == u"x"; }), 0);
    EXPECT_EQ(doc->text(), u"<a xmlns:h=\"urn:h\" h:o=\"3\" xmlns=\"urn:d\" x=\"6\" h:v=\"5\"/>"_qs);
    const auto bare = XmlDoc::parse(u"<a/>"_qs);
    EXPECT_EQ(bare->root().prependAttributesFrom(source->root(), XmlNames::isNamespaceName), 3);
    EXPECT_EQ(bare->text(), u"<a xmlns:h=\"urn:h\" h:o=\"3\" xmlns=\"urn:d\"/>"_qs);
}

// Copying attributes gives exactly the source's, in its order; those alike from the first on stay
// in place, so a long value left alone by an edit is not copied again.
TEST(XmlDoc, CopiedAttributesKeepTheLeadingOnesAlikeInPlace) {
    const QString big(100000, u'c');
    struct Case {
        const char* name;
        QString target;
        QString source;
        QString expected;
        bool bigKept;
    };
    const Case cases[] = {
        {"an edit after the long value", u"<a big='%1' x='1' y='2'/>"_qs.arg(big), u"<b big='%1' x='3'/>"_qs.arg(big),
         u"<a big=\"%1\" x=\"3\"/>"_qs.arg(big), true},
        {"the long value changed", u"<a big='%1' x='1'/>"_qs.arg(big), u"<b big='%1d' x='1'/>"_qs.arg(big),
         u"<a big=\"%1d\" x=\"1\"/>"_qs.arg(big), false},
        {"another order", u"<a y='2' x='1'/>"_qs, u"<b x='1' y='2'/>"_qs, u"<a x=\"1\" y=\"2\"/>"_qs, false},
        {"none left", u"<a x='1'/>"_qs, u"<b/>"_qs, u"<a/>"_qs, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto target = XmlDoc::parse(c.target);
        const auto source = XmlDoc::parse(c.source);
        ASSERT_TRUE(target && source);
        const auto bigValue = [&] {
            const char* at = nullptr;
            target->root().forEachAttribute([&](const XmlAttributeRef& a) {
                if (a.baseName() == u"big"_qs)
                    at = a.utf8Value().data();
            });
            return at;
        };
        const char* before = bigValue();
        target->root().copyAttributesFrom(source->root());
        EXPECT_EQ(target->text(), c.expected);
        if (c.bigKept) {
            EXPECT_EQ(bigValue(), before);
        }
    }
}

TEST(XmlDoc, DeepNestingParsesWalksAndWrites) {
    // Walks are iterative; a deep document must not exhaust the stack.
    constexpr int depth = 20000;
    QString xml;
    xml.reserve(depth * 8);
    for (int i = 0; i < depth; ++i)
        xml.append(u"<s>");
    xml.append(u"x");
    for (int i = 0; i < depth; ++i)
        xml.append(u"</s>");
    const auto doc = XmlDoc::parse(xml);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->documentNode().descendantElements(u"s").size(), depth);
    EXPECT_EQ(doc->root().textOf(), u"x"_qs);
    EXPECT_EQ(doc->text(), xml);
}

} // namespace
