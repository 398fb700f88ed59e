// The value repair and pair writer of text built by concatenation. Input: fields alternating
// attribute name and value. The element written from them always parses; every pair admitted
// reads back with its value (less forbidden characters, with XML's attribute-value normalisation
// of tab, CR and LF); a sound value passes byte for byte.

#include "FuzzInput.h"
#include "datamodel/TextBuilder.h"
#include "datamodel/XmlPairWriter.h"
#include "platform/vb/Text.h"
#include "platform/xml/XmlDoc.h"
#include "platform/xml/XmlNames.h"

#include <QHash>

namespace {

// What a parser hands back for an attribute value without references.
QString normalisedValue(const QString& value) {
    QString out = XmlNames::removeForbiddenChars(value);
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : out)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return out;
}

bool isSound(const QString& value) {
    return !value.contains(u'&') && !value.contains(u'<') && !value.contains(u'\'') &&
           XmlNames::removeForbiddenChars(value) == value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList in = FuzzInput::text(data, size).split(FuzzInput::kFieldSeparator);
    XmlPairWriter writer(QStringLiteral("fuzz"));
    TextBuilder out;
    out += u"<e";
    QHash<QString, QString> admitted;
    for (qsizetype i = 0; i + 1 < in.size(); i += 2) {
        const QString& name = in[i];
        const QString& value = in[i + 1];
        if (writer.pair(out, name, value, u" "))
            admitted.insert(vb::Trim(name), value);

        TextBuilder alone;
        XmlPairWriter::appendValue(alone, value);
        const QString repaired = alone.take();
        if (isSound(value) && repaired != value)
            FuzzInput::fail("a sound value passes unchanged", {value, repaired});
    }
    out += u"/>";
    const QString xml = out.take();
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        FuzzInput::fail("the written element parses", {xml});
    const QList<XmlAttribute> attributes = doc->root().attributes();
    if (attributes.size() != admitted.size())
        FuzzInput::fail("every admitted pair is one attribute", {xml});
    for (const XmlAttribute& a : attributes) {
        const auto value = admitted.constFind(a.name);
        if (value == admitted.cend())
            FuzzInput::fail("only admitted names are written", {xml, a.name});
        if (!value->contains(u'&') && a.value != normalisedValue(*value))
            FuzzInput::fail("a value reads back as given", {*value, a.value, xml});
    }
    return 0;
}
