// Fuzz target for the strict XML parse: whatever parses must write a text that parses again, and
// from the second writing on the text must stay the same (the first may still turn a CR of element
// text into LF, as line ends are normalised on reading). Walking and editing must never crash.

#include "platform/xml/XmlDoc.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto doc = XmlDoc::parse(text);
    if (!doc)
        return 0;
    const auto stable = [](const QString& xml) {
        const auto once = XmlDoc::parse(xml);
        if (!once)
            return false;
        const QString written = once->text();
        const auto twice = XmlDoc::parse(written);
        return twice && twice->text() == written;
    };
    if (!stable(doc->text()))
        std::abort();

    const XmlNode root = doc->root();
    for (const XmlAttribute& a : root.attributes())
        root.setAttribute(a.baseName(), a.value + u"\t\n&<\"'"_qs);
    root.descendantElements(root.name());
    root.textOf();
    if (const XmlNode first = root.firstChildElement())
        root.appendCopy(first);
    if (!stable(doc->text()))
        std::abort();
    return 0;
}
