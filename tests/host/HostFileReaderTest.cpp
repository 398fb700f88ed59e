// The files the stand-in host reads: only regular files within the size limit, and chart XML in
// the encoding it says it has, or a refusal, never a silent U+FFFD.

#include "platform/host/HostFileReader.h"
#include "platform/xml/XmlDoc.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace Qt::StringLiterals;

// One input for decodeXml and the result it must give. The test asks isNull(), not isEmpty(), so a
// refusal is written as a default QString(), and an expected text that is merely empty would have
// to be a non-null string.
struct DecodeCase {
    // Doubles as the suffix of the gtest name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* label;
    QByteArray bytes;
    QString text; // null: refused
};

// gtest finds this by argument-dependent lookup and prints the label for a failing parameter
// instead of a dump of the struct's bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.label;
}

// Splits each UTF-16 code unit into two bytes and adds no mark; callers that want one prepend it.
// U+4E2D gives 4E 2D big-endian and 2D 4E little-endian. U+1F600 is two units in a QString, D83D
// DE00, and gives 3D D8 00 DE little-endian: bytes swap within a unit, while the units keep their
// order.
QByteArray utf16(const QString& text, bool bigEndian) {
    QByteArray bytes;
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low);
        bytes.append(bigEndian ? low : high);
    }
    return bytes;
}

// Holds nothing above U+00FF, so toLatin1() loses nothing and gives the file's exact bytes, E9 and
// FC for the two accented letters.
const QString kLatinChart = u"<?xml version='1.0' encoding='ISO-8859-1'?><chart caption='Caf\u00E9 \u00FC'/>"_s;
// One character of a single unit and one that needs a surrogate pair. The declared name gives no
// byte order, so that has to come from the mark.
const QString kUtf16Chart = u"<?xml version='1.0' encoding='UTF-16'?><chart caption='\u4E2D\U0001F600'/>"_s;

class DecodeXml : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeXml, HonoursTheEncodingOrRefuses) {
    const DecodeCase& c = GetParam();
    QString error;
    const auto text = HostFileReader::decodeXml(c.bytes, error);
    if (c.text.isNull()) {
        // The streamed message is evaluated only when the check fails, which is when text does
        // hold a value to dereference.
        EXPECT_FALSE(text.has_value()) << text->toStdString();
        EXPECT_FALSE(error.isEmpty());
    } else {
        ASSERT_TRUE(text.has_value()) << error.toStdString();
        EXPECT_EQ(*text, c.text);
    }
}

// Some refusals hang on a few bytes. C0 AF is a two-byte form of '/', which UTF-8 allows only as
// 2F. 00 D8 is the little-endian unit D800 with no low surrogate after it. FF FE 00 00 begins with
// the UTF-16 little-endian mark, so two bytes are not enough to tell the two apart. Literals with
// NUL bytes pass their length, or QByteArray would stop at the first NUL. In utf8Mark only the
// leading EF BB BF goes; the one inside the attribute stays as U+FEFF.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeXml,
    ::testing::Values(
        DecodeCase{"utf8", "<chart caption='Caf\xC3\xA9'/>", u"<chart caption='Caf\u00E9'/>"_s},
        DecodeCase{"utf8Declared", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xE2\x82\xAC</a>",
                   u"<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\u20AC</a>"_s},
        DecodeCase{"utf8Mark", "\xEF\xBB\xBF<a b='\xEF\xBB\xBFx'/>", u"<a b='\uFEFFx'/>"_s},
        DecodeCase{"utf16LittleEndian", "\xFF\xFE" + utf16(kUtf16Chart, false), kUtf16Chart},
        DecodeCase{"utf16BigEndian", "\xFE\xFF" + utf16(kUtf16Chart, true), kUtf16Chart},
        DecodeCase{"utf16MarkWithoutDeclaration", "\xFF\xFE" + utf16(u"<a/>"_s, false), u"<a/>"_s},
        DecodeCase{"latin1Declared", kLatinChart.toLatin1(), kLatinChart},
        DecodeCase{"latin1Alias", "<?xml version='1.0' encoding = \"latin1\" ?><a>\xE9</a>",
                   u"<?xml version='1.0' encoding = \"latin1\" ?><a>\u00E9</a>"_s},
        DecodeCase{"ascii", "<?xml version='1.0' encoding='US-ASCII'?><a/>", u"<?xml version='1.0' encoding='US-ASCII'?><a/>"_s},
        DecodeCase{"invalidUtf8", "<chart caption='Caf\xE9'/>", QString()},
        DecodeCase{"overlongUtf8", "<a>\xC0\xAF</a>", QString()},
        DecodeCase{"otherEncodingDeclared", "<?xml version='1.0' encoding='windows-1252'?><a>\x80</a>", QString()},
        DecodeCase{"utf16DeclaredWithoutMark", "<?xml version='1.0' encoding='UTF-16'?><a/>", QString()},
        DecodeCase{"utf16WithoutMark", utf16(u"<?xml version='1.0'?><a/>"_s, false), QString()},
        DecodeCase{"utf16OddLength", "\xFF\xFE" + utf16(u"<a/>"_s, false) + "x", QString()},
        DecodeCase{"utf16LoneSurrogate", "\xFF\xFE" + utf16(u"<a>"_s, false) + QByteArray("\x00\xD8", 2) +
                                             utf16(u"</a>"_s, false),
                   QString()},
        DecodeCase{"utf16MarkButLatin1Declared", "\xFF\xFE" + utf16(kLatinChart, false), QString()},
        DecodeCase{"utf8MarkButLatin1Declared", "\xEF\xBB\xBF" + kLatinChart.toLatin1(), QString()},
        DecodeCase{"utf32Mark", QByteArray("\xFF\xFE\x00\x00<\x00\x00\x00", 8), QString()},
        DecodeCase{"nonAsciiInAscii", "<?xml version='1.0' encoding='ascii'?><a>\xE9</a>", QString()}),
    [](const ::testing::TestParamInfo<DecodeCase>& p) { return std::string(p.param.label); });

TEST(HostFileReader, ChartXmlIsWrittenBackInTheEncodingItWasReadIn) {
    // Without a declaration, the mark is all that tells these files from UTF-8.
    const QString undeclared = u"<chart caption='\u4E2D\U0001F600'/>"_s;
    for (const QByteArray& file :
         {("\xFF\xFE" + utf16(kUtf16Chart, false)), ("\xFE\xFF" + utf16(kUtf16Chart, true)),
          ("\xFF\xFE" + utf16(undeclared, false)), ("\xFE\xFF" + utf16(undeclared, true)), kLatinChart.toLatin1(),
          QByteArray("<chart caption='Caf\xC3\xA9'/>"), QByteArray("\xEF\xBB\xBF<chart caption='Caf\xC3\xA9'/>")}) {
        QString error;
        // decodeXml reports the mark here and encodeXml takes it back, because the decoded text no
        // longer shows it. Declared anew for each file, so one file's mark cannot carry over to
        // the next.
        HostFileReader::Mark mark = HostFileReader::Mark::None;
        const auto text = HostFileReader::decodeXml(file, error, &mark);
        ASSERT_TRUE(text) << error.toStdString();
        const auto bytes = HostFileReader::encodeXml(*text, error, mark);
        ASSERT_TRUE(bytes) << error.toStdString();
        EXPECT_EQ(*bytes, file) << file.toHex().constData();
    }
    // A declaration that names the byte order outweighs the mark read: readers take the bytes in
    // the order named, and refuse the other.
    for (const auto& [declared, bigEndian] : {std::pair{u"UTF-16BE"_s, true}, std::pair{u"UTF-16LE"_s, false}}) {
        SCOPED_TRACE(declared.toStdString());
        const QString xml = u"<?xml version='1.0' encoding='%1'?><chart caption='\u4E2D'/>"_s.arg(declared);
        // The expected bytes do not depend on this value: UTF-16BE gives FE FF and big-endian
        // units even when the mark passed is Utf16LE, and a mark is written even for None.
        for (const auto mark : {HostFileReader::Mark::Utf16LE, HostFileReader::Mark::Utf16BE, HostFileReader::Mark::None}) {
            QString error;
            const auto bytes = HostFileReader::encodeXml(xml, error, mark);
            ASSERT_TRUE(bytes) << error.toStdString();
            EXPECT_EQ(bytes->toHex(' ').toStdString(),
                      ((bigEndian ? "\xFE\xFF" : "\xFF\xFE") + utf16(xml, bigEndian)).toHex(' ').toStdString());
        }
    }
    // A new chart, read from nowhere, is UTF-8 without a mark.
    QString none;
    // Leaves out the mark argument, so this also pins its default.
    EXPECT_EQ(HostFileReader::encodeXml(u"<chart caption='\u00E9'/>"_s, none), QByteArray("<chart caption='\xC3\xA9'/>"));
    QString error;
    // encodeXml refuses an encoding it does not write; encodeXmlFile, tested further down, falls
    // back to UTF-8 instead.
    EXPECT_FALSE(HostFileReader::encodeXml(u"<?xml version='1.0' encoding='EBCDIC'?><a/>"_s, error));
}

// A character the declared encoding cannot hold is written as a character reference where XML
// reads one, so the file reads back as the chart it was; where no reference is read (names,
// comments, processing instructions) it is refused, never replaced.
TEST(HostFileReader, CharactersBeyondTheEncodingAreWrittenAsReferences) {
    const QString latin1 = u"<?xml version='1.0' encoding='ISO-8859-1'?>"_s;
    const QString ascii = u"<?xml version=\"1.0\" encoding=\"US-ASCII\"?>"_s;
    struct Case {
        const char* what;
        QString xml;
        // The refused cases give {} here, and the loop below takes the refusal path on isEmpty().
        QByteArray bytes; // empty: refused
    };
    // References are decimal code points: U+20AC is 8364, and the pair D83D DE00 becomes the
    // single reference 128512. What the encoding holds stays a byte, so U+00E9 is E9 in ISO-8859-1
    // but &#233; in US-ASCII. An existing &lt; is not escaped again. The apostrophe inside double
    // quotes and the '>' inside an attribute value check that the writer keeps track of where it
    // is in the markup. A lone surrogate is refused even in text, since XML has no reference for
    // it.
    const QList<Case> cases{
        {"caption and text", latin1 + u"<chart caption='\u20AC\u65E5\u672C \u00E9'><set label=\"a'\u20AC\">\u00FC\u20AC&lt;</set></chart>"_s,
         latin1.toLatin1() + "<chart caption='&#8364;&#26085;&#26412; \xE9'><set label=\"a'&#8364;\">\xFC&#8364;&lt;</set></chart>"},
        {"outside the basic plane", latin1 + u"<a b='\U0001F600'/>"_s, latin1.toLatin1() + "<a b='&#128512;'/>"},
        {"ascii", ascii + u"<a b='\u00E9'>\u00E9</a>"_s, ascii.toLatin1() + "<a b='&#233;'>&#233;</a>"},
        {"cdata", latin1 + u"<a><![CDATA[x\u20ACy]]>\u20AC</a>"_s,
         latin1.toLatin1() + "<a><![CDATA[x]]>&#8364;<![CDATA[y]]>&#8364;</a>"},
        {"markup around holds none", latin1 + u"<!-- ok --><?pi ok?><a b='>'>\u20AC</a>"_s,
         latin1.toLatin1() + "<!-- ok --><?pi ok?><a b='>'>&#8364;</a>"},
        {"element name", latin1 + u"<a\u20AC/>"_s, {}},
        {"attribute name", latin1 + u"<a b\u20AC='1'/>"_s, {}},
        {"comment", latin1 + u"<a/><!--\u20AC-->"_s, {}},
        {"processing instruction", latin1 + u"<?pi \u20AC?><a/>"_s, {}},
        {"lone surrogate", latin1 + u"<a>"_s + QChar(0xD800) + u"</a>"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        const auto bytes = HostFileReader::encodeXml(c.xml, error);
        if (c.bytes.isEmpty()) {
            EXPECT_FALSE(bytes) << bytes->constData();
            // Each refused case declares ISO-8859-1; one added with the US-ASCII declaration would
            // need its own name checked here.
            EXPECT_TRUE(error.contains(u"ISO-8859-1"_s)) << error.toStdString();
            continue;
        }
        ASSERT_TRUE(bytes) << error.toStdString();
        EXPECT_EQ(*bytes, c.bytes);
        // Read back, the file is the chart that was written.
        const auto text = HostFileReader::decodeXml(*bytes, error);
        ASSERT_TRUE(text) << error.toStdString();
        const auto written = XmlDoc::parse(*text);
        const auto original = XmlDoc::parse(c.xml);
        // Both must have parsed before the roots are compared, as root() is reached through each
        // result.
        ASSERT_TRUE(written && original);
        // The same names, attributes and text (a CDATA section closed around a reference is two).
        EXPECT_EQ(written->root().textOf(), original->root().textOf());
        if (!c.xml.contains(u"CDATA"_s)) {
            EXPECT_EQ(written->text(), original->text());
        }
    }
}

TEST(HostFileReader, ThemeTextMustBeUtf8) {
    QString error;
    // The literal is split after the mark because a hex escape takes every hex digit that follows:
    // joined, \xBF would swallow the "ca" of "caption".
    EXPECT_EQ(HostFileReader::decodeUtf8("\xEF\xBB\xBF" "caption=Caf\xC3\xA9", error), u"caption=Caf\u00E9"_s);
    // E9 opens a three-byte sequence in UTF-8, and here nothing follows it.
    EXPECT_FALSE(HostFileReader::decodeUtf8("caption=Caf\xE9", error));
    EXPECT_TRUE(error.contains(u"UTF-8"_s));
}

class HostFiles : public VurloTest {};

TEST_F(HostFiles, OnlyRegularFilesWithinTheLimitAreRead) {
    QString error;
    const QString chart = testFolder() + u"/chart.xml"_s;
    QFile file(chart);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<chart/>");
    file.close();
    EXPECT_EQ(HostFileReader::read(chart, error), QByteArray("<chart/>"));
    // A symbolic link is judged by its target, so a link to a regular file is read like the file
    // itself.
    ASSERT_TRUE(QFile::link(chart, testFolder() + u"/link.xml"_s));
    EXPECT_EQ(HostFileReader::read(testFolder() + u"/link.xml"_s, error), QByteArray("<chart/>"));

    const QString fifo = testFolder() + u"/pipe"_s;
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A pipe without a writer would block a plain open; a device would never end.
    for (const QString& path : {fifo, u"/dev/zero"_s, testFolder()}) {
        // Cleared for each path, so a message left by the one before cannot satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(HostFileReader::read(path, error)) << path.toStdString();
        EXPECT_TRUE(error.contains(u"not a regular file"_s)) << error.toStdString();
    }

    EXPECT_FALSE(HostFileReader::read(testFolder() + u"/none.xml"_s, error));
    EXPECT_TRUE(error.startsWith(u"File not found"_s));

    // Sparse, so the test writes next to nothing.
    const QString large = testFolder() + u"/large.xml"_s;
    QFile big(large);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the limit, the smallest size that must be refused.
    ASSERT_TRUE(big.resize(HostFileReader::kMaxBytes + 1));
    big.close();
    EXPECT_FALSE(HostFileReader::read(large, error));
    EXPECT_TRUE(error.contains(u"larger than 256 MiB"_s)) << error.toStdString();
    // Cuts the same file to exactly the limit, which is still accepted. Sparse on disk, it comes
    // back as kMaxBytes bytes in memory, so this step needs that much.
    ASSERT_TRUE(QFile::resize(large, HostFileReader::kMaxBytes));
    const auto atLimit = HostFileReader::read(large, error);
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->size(), HostFileReader::kMaxBytes);
}

// The wizard's chart file: bytes that read as the chart declares, whatever it declares.
TEST(HostFileWriting, AChartFileReadsAsItDeclares) {
    struct FileCase {
        const char* label;
        QString xml;
        QByteArray bytes;
    };
    // The caption holds one character that ISO-8859-1 has, U+00E9, and one it lacks, U+20AC, so
    // the same chart shows both a plain byte and a reference.
    const QString chart = u"<chart caption=\"Caf\u00e9 \u20ac\"/>"_s;
    // In the last two cases only the encoding name in the declaration changes; standalone="yes"
    // stays. With the file now in UTF-8, the caption's U+20AC is written as itself, not as a
    // reference.
    const FileCase cases[] = {
        {"no declaration: UTF-8", chart, chart.toUtf8()},
        {"ISO-8859-1, a reference for what it cannot hold", u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"_s + chart,
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><chart caption=\"Caf\xE9 &#8364;\"/>"},
        {"UTF-16, little-endian with its mark", u"<?xml version='1.0' encoding='UTF-16'?>"_s + chart,
         "\xFF\xFE" + utf16(u"<?xml version='1.0' encoding='UTF-16'?>"_s + chart, false)},
        {"UTF-16BE, big-endian with its mark", u"<?xml version='1.0' encoding='UTF-16BE'?>"_s + chart,
         "\xFE\xFF" + utf16(u"<?xml version='1.0' encoding='UTF-16BE'?>"_s + chart, true)},
        {"utf-16le, little-endian with its mark", u"<?xml version='1.0' encoding='utf-16le'?>"_s + chart,
         "\xFF\xFE" + utf16(u"<?xml version='1.0' encoding='utf-16le'?>"_s + chart, false)},
        {"an encoding not written: UTF-8, said so", u"<?xml version=\"1.0\" encoding=\"windows-1252\"?>"_s + chart,
         (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s + chart).toUtf8()},
        {"a character ISO-8859-1 cannot hold in a comment: UTF-8, said so",
         u"<?xml version=\"1.0\" encoding=\"latin1\" standalone=\"yes\"?><!-- \u20ac -->"_s + chart,
         (u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><!-- \u20ac -->"_s + chart).toUtf8()},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Returns plain bytes with no error to ask for, unlike encodeXml: what that refuses is
        // written as UTF-8 here.
        const QByteArray bytes = HostFileReader::encodeXmlFile(c.xml);
        EXPECT_EQ(bytes.toHex(' ').toStdString(), c.bytes.toHex(' ').toStdString());
        QString error;
        const auto text = HostFileReader::decodeXml(bytes, error);
        ASSERT_TRUE(text) << error.toStdString();
        const auto parsed = XmlDoc::parse(*text);
        ASSERT_TRUE(parsed);
        // The same caption is expected whatever the encoding, as the parser turns &#8364; back
        // into U+20AC.
        EXPECT_EQ(parsed->root().attribute(u"caption"_s), u"Caf\u00e9 \u20ac"_s);
    }
}

} // namespace
