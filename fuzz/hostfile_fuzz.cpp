// The chart files of the stand-in host. Input: a chart file's bytes. Reading them either gives text
// or refuses with a message. A chart that parses, written back declared ISO-8859-1 or US-ASCII,
// either is refused with a message (a character the encoding cannot hold stands where XML reads
// no reference) or gives bytes within the encoding that read back as the same chart.

#include "FuzzInput.h"
#include "platform/host/HostFileReader.h"
#include "platform/xml/XmlDoc.h"

namespace {

void checkWrittenIn(const XmlDoc& chart, const char* encoding, char16_t last) {
    const QString declared = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(QLatin1String(encoding));
    const QString xml = declared + chart.root().xml();
    QString error;
    const auto bytes = HostFileReader::encodeXml(xml, error);
    if (!bytes) {
        if (error.isEmpty())
            FuzzInput::fail("a chart that is not written says why", {xml});
        return;
    }
    for (const char byte : *bytes)
        if (static_cast<unsigned char>(byte) > last)
            FuzzInput::fail("the bytes stay within the declared encoding", {xml});
    const auto text = HostFileReader::decodeXml(*bytes, error);
    if (!text)
        FuzzInput::fail("the written file reads back", {xml, error});
    const auto again = XmlDoc::parse(*text);
    if (!again)
        FuzzInput::fail("the written file parses", {xml, *text});
    if (again->root().textOf() != chart.root().textOf())
        FuzzInput::fail("the written file holds the chart's text", {xml, *text});
    // A CDATA section is closed around a reference, which makes it two.
    if (!xml.contains(QLatin1String("<![CDATA[")) && again->root().xml() != chart.root().xml())
        FuzzInput::fail("the written file is the chart that was written", {xml, *text});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const auto text = HostFileReader::decodeXml(bytes, error);
    if (!text) {
        if (error.isEmpty())
            FuzzInput::fail("a chart file that is not read says why", {QString::fromLatin1(bytes.toHex())});
        return 0;
    }
    const auto chart = XmlDoc::parse(*text);
    if (!chart)
        return 0;
    checkWrittenIn(*chart, "ISO-8859-1", 0xFF);
    checkWrittenIn(*chart, "US-ASCII", 0x7F);
    return 0;
}
