// The chart files of the stand-in host, on the path vurlo-host takes: the file's bytes decoded with
// the byte-order mark they start with (HostFileReader::decodeXml), the chart handed to the wizard,
// and what comes back written with that mark (HostFileReader::encodeXml), as the host writes --out.
// Input: a chart file's bytes.
//
// Reading either gives text or refuses with a message. What is read is written back, as it was read
// and with the chart re-declared in each encoding the host writes (none, UTF-8, UTF-16, ISO-8859-1,
// US-ASCII, and one it does not write), each under each mark it can have been read with. UTF-8 and
// UTF-16 write every text: the bytes carry the mark the header promises (UTF-8's only where it was
// read with one, UTF-16's always, in the byte order "UTF-16BE" or "UTF-16LE" names, else big-endian
// only where it was read so) and read back as the very
// text written. ISO-8859-1 and US-ASCII either refuse with a message (a character the encoding
// cannot hold stands where XML reads no reference) or give bytes within the encoding that read back
// as the same chart. The wizard's own chart file (encodeXmlFile) reads back whatever is declared,
// and its bytes are checked against the declaration: UTF-8 without a mark, UTF-16 with its mark
// in the order the name gives, ISO-8859-1 and US-ASCII within their range, and else UTF-8 declared
// as such.

#include "FuzzInput.h"
#include "platform/host/HostFileReader.h"
#include "platform/xml/XmlDoc.h"

#include <algorithm>
#include <array>

namespace {

using Mark = HostFileReader::Mark;

QString markName(Mark mark) {
    switch (mark) {
    case Mark::None:
        return QStringLiteral("no mark");
    case Mark::Utf8:
        return QStringLiteral("UTF-8 mark");
    case Mark::Utf16LE:
        return QStringLiteral("UTF-16LE mark");
    case Mark::Utf16BE:
        return QStringLiteral("UTF-16BE mark");
    }
    return QString();
}

enum class Written { Utf8, Utf16, Utf16LE, Utf16BE, Latin1, Ascii, Unknown };

/// The encoding a declaration names, by the names the host's reader knows (cases folded).
Written writtenIn(const QString& declared, Mark mark) {
    const QString n = declared.toUpper();
    if (n.isEmpty())
        return mark == Mark::Utf16LE || mark == Mark::Utf16BE ? Written::Utf16 : Written::Utf8;
    if (n == u"UTF-8" || n == u"UTF8")
        return Written::Utf8;
    if (n == u"UTF-16")
        return Written::Utf16;
    if (n == u"UTF-16LE")
        return Written::Utf16LE;
    if (n == u"UTF-16BE")
        return Written::Utf16BE;
    for (const char16_t* latin1 : {u"ISO-8859-1", u"ISO_8859-1", u"ISO8859-1", u"LATIN1", u"LATIN-1", u"L1",
                                   u"CP819", u"IBM819", u"ISO-IR-100", u"CSISOLATIN1"}) {
        if (n == QStringView(latin1))
            return Written::Latin1;
    }
    if (n == u"US-ASCII" || n == u"ASCII")
        return Written::Ascii;
    return Written::Unknown;
}

/// The same chart: the same text, and the same tree but where a CDATA section was closed around a
/// reference, which makes it two.
void requireSameChart(const char* rule, const XmlDoc& chart, const QString& xml, const QString& read) {
    const auto again = XmlDoc::parse(read);
    if (!again)
        FuzzInput::fail(rule, {xml, read, QStringLiteral("(does not parse)")});
    if (again->root().textOf() != chart.root().textOf())
        FuzzInput::fail(rule, {xml, read});
    if (!xml.contains(QLatin1String("<![CDATA[")) && again->root().xml() != chart.root().xml())
        FuzzInput::fail(rule, {xml, read});
}

/// `xml` (declaring `declared`, "" for no declaration) written back as the host writes a chart it
/// read with `mark`, and read again.
void checkWrittenBack(const XmlDoc& chart, const QString& xml, const QString& declared, Mark mark) {
    const Written encoding = writtenIn(declared, mark);
    const bool utf16 = encoding == Written::Utf16 || encoding == Written::Utf16LE || encoding == Written::Utf16BE;
    const QString how = declared + u' ' + markName(mark);
    QString error;
    const auto bytes = HostFileReader::encodeXml(xml, error, mark);
    if (!bytes) {
        if (error.isEmpty())
            FuzzInput::fail("a chart that is not written says why", {how, xml});
        if (encoding == Written::Utf8 || utf16)
            FuzzInput::fail("UTF-8 and UTF-16 write every chart", {how, xml, error});
        return;
    }
    if (encoding == Written::Unknown)
        FuzzInput::fail("an encoding the host does not write is refused", {how, xml});
    if (encoding == Written::Latin1 || encoding == Written::Ascii) {
        const unsigned char last = encoding == Written::Latin1 ? 0xFF : 0x7F;
        for (const char byte : *bytes)
            if (static_cast<unsigned char>(byte) > last)
                FuzzInput::fail("the bytes stay within the declared encoding", {how, xml});
    }
    Mark markRead = Mark::None;
    const auto text = HostFileReader::decodeXml(*bytes, error, &markRead);
    if (!text)
        FuzzInput::fail("the written file reads back", {how, xml, error});
    const Mark expected = encoding == Written::Utf16BE ? Mark::Utf16BE
                          : encoding == Written::Utf16LE ? Mark::Utf16LE
                          : encoding == Written::Utf16   ? (mark == Mark::Utf16BE ? Mark::Utf16BE : Mark::Utf16LE)
                          : encoding == Written::Utf8 && mark == Mark::Utf8 ? Mark::Utf8
                                                                            : Mark::None;
    if (markRead != expected)
        FuzzInput::fail("the written file carries the mark it was read with where it fits the encoding",
                        {how, markName(markRead), xml});
    if (encoding == Written::Utf8 || utf16) {
        if (*text != xml)
            FuzzInput::fail("a chart written in UTF-8 or UTF-16 reads back as the very text", {how, xml, *text});
        return;
    }
    requireSameChart("the written file is the chart that was written", chart, xml, *text);
}

/// `text` in UTF-16 after its mark, in the byte order given.
QByteArray utf16(const QString& text, bool bigEndian) {
    QByteArray bytes(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

/// The wizard's own chart file of `xml`, the chart's `root` under a declaration of `declared`
/// ("" for none): its bytes are in the encoding declared, UTF-16 with its mark in the byte order
/// the name gives (little-endian for "UTF-16"), or else UTF-8 under a declaration that says so.
void checkChartFile(const XmlDoc& chart, const QString& xml, const QString& root, const QString& declared) {
    const QByteArray bytes = HostFileReader::encodeXmlFile(xml);
    QString error;
    const auto text = HostFileReader::decodeXml(bytes, error);
    if (!text)
        FuzzInput::fail("the wizard's chart file reads back", {xml, error});
    requireSameChart("the wizard's chart file holds the chart", chart, xml, *text);

    const QString how = QStringLiteral("chart file declaring ") + declared;
    const QByteArray inUtf8 =
        declared.isEmpty() ? xml.toUtf8() : (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + root).toUtf8();
    switch (writtenIn(declared, Mark::None)) {
    case Written::Utf8:
        if (bytes != xml.toUtf8())
            FuzzInput::fail("a UTF-8 chart file is the text in UTF-8, without a mark", {how, xml});
        return;
    case Written::Utf16:
    case Written::Utf16LE:
        if (bytes != utf16(xml, false))
            FuzzInput::fail("a UTF-16 or UTF-16LE chart file is little-endian after its mark", {how, xml});
        return;
    case Written::Utf16BE:
        if (bytes != utf16(xml, true))
            FuzzInput::fail("a UTF-16BE chart file is big-endian after its mark", {how, xml});
        return;
    case Written::Latin1:
    case Written::Ascii: {
        const char16_t last = writtenIn(declared, Mark::None) == Written::Latin1 ? 0xFF : 0x7F;
        if (bytes == inUtf8) {
            if (std::none_of(xml.begin(), xml.end(), [last](QChar c) { return c.unicode() > last; }))
                FuzzInput::fail("a chart file falls back to UTF-8 only for a character its encoding cannot hold",
                                {how, xml});
            return;
        }
        for (const char byte : bytes) {
            if (static_cast<unsigned char>(byte) > last)
                FuzzInput::fail("a chart file's bytes stay within the declared encoding", {how, xml});
        }
        requireSameChart("a chart file in ISO-8859-1 or US-ASCII holds the chart", chart, xml, QString::fromLatin1(bytes));
        return;
    }
    case Written::Unknown:
        if (bytes != inUtf8)
            FuzzInput::fail("a chart file in an encoding not written is UTF-8 declared so", {how, xml});
        return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    Mark mark = Mark::None;
    const auto text = HostFileReader::decodeXml(bytes, error, &mark);
    if (!text) {
        if (error.isEmpty())
            FuzzInput::fail("a chart file that is not read says why", {QString::fromLatin1(bytes.toHex())});
        return 0;
    }
    const auto chart = XmlDoc::parse(*text);
    if (!chart)
        return 0;
    // The wizard hands an unedited chart back exactly as given: the text read, with its mark.
    const XmlNode first = chart->documentNode().firstChild();
    QString declared;
    // A declaration stands at the very start of the text; the parser also takes one after blanks,
    // which the host's reader and writer (as XML itself) do not count as one.
    if (first.type() == XmlNode::Type::Declaration && text->startsWith(u"<?xml"))
        declared = first.attribute(u"encoding").value_or(QString());
    checkWrittenBack(*chart, *text, declared, mark);

    // An edited chart keeps its declaration, whatever encoding it names; every mark the host may
    // have read it with.
    static const std::array<const char*, 8> kEncodings{"",           "UTF-8",    "UTF-16",   "UTF-16LE",
                                                       "UTF-16BE",   "ISO-8859-1", "US-ASCII", "windows-1252"};
    const QString root = chart->root().xml();
    for (const char* encoding : kEncodings) {
        const QString name = QLatin1String(encoding);
        const QString xml =
            name.isEmpty() ? root : QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(name) + root;
        for (const Mark each : {Mark::None, Mark::Utf8, Mark::Utf16LE, Mark::Utf16BE})
            checkWrittenBack(*chart, xml, name, each);
        checkChartFile(*chart, xml, root, name);
    }
    return 0;
}
