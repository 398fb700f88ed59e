// The strict XML parse and the one serialiser. Input: XML text, then (after the field separator) a
// value. Whatever parses must write a text that parses again with the same data, every character of
// every text and attribute kept (a CR too, though a parser reads a raw CR back as LF), and from the
// second writing on the text must stay the same. A value set on an element, as attribute or as
// text, reads back as set less the characters XML forbids, also after writing and reading again.
// Walking and editing must never crash.

#include "FuzzInput.h"
#include "platform/xml/XmlDoc.h"
#include "platform/xml/XmlNames.h"

#include <QString>
#include <utility>
#include <vector>

namespace {

// The two trees hold the same nodes, names, attributes and texts, in the same order.
bool sameData(const XmlNode& a, const XmlNode& b) {
    std::vector<std::pair<XmlNode, XmlNode>> pending{{a, b}};
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        if (x.type() != y.type() || x.name() != y.name() || x.attributes() != y.attributes())
            return false;
        if (!x.isElement() && x.type() != XmlNode::Type::Document && x.textOf() != y.textOf())
            return false;
        const QList<XmlNode> xs = x.childNodes();
        const QList<XmlNode> ys = y.childNodes();
        if (xs.size() != ys.size())
            return false;
        for (qsizetype i = 0; i < xs.size(); ++i)
            pending.emplace_back(xs[i], ys[i]);
    }
    return true;
}

// Written and read again: parses, keeps its data, and writes the same text from then on.
void requireStable(const char* rule, const XmlDoc& doc) {
    const QString written = doc.text();
    const auto again = XmlDoc::parse(written);
    if (!again)
        FuzzInput::fail(rule, {written});
    if (!sameData(doc.documentNode(), again->documentNode()))
        FuzzInput::fail("written and read again, the document keeps its data", {written, again->text()});
    const QString rewritten = again->text();
    const auto third = XmlDoc::parse(rewritten);
    if (!third || third->text() != rewritten)
        FuzzInput::fail("the second writing is final", {rewritten});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList in = FuzzInput::fields(FuzzInput::text(data, size), 2);
    const auto doc = XmlDoc::parse(in[0]);
    if (!doc)
        return 0;
    requireStable("what parses writes a text that parses", *doc);

    const XmlNode root = doc->root();
    // All at once: one by one, each would look its name up along the element.
    QList<XmlAttribute> changed = root.attributes();
    for (XmlAttribute& a : changed)
        a = {a.baseName(), a.value + QStringLiteral("\t\n&<\"'")};
    root.setAttributes(changed);
    root.descendantElements(root.name());
    root.textOf();
    if (const XmlNode first = root.firstChildElement())
        root.appendCopy(first);

    const QString& value = in[1];
    const QString kept = XmlNames::removeForbiddenChars(value);
    root.setAttribute(QStringLiteral("fuzzValue"), value);
    if (root.attribute(u"fuzzValue") != kept)
        FuzzInput::fail("an attribute reads back as set", {value, root.attribute(u"fuzzValue").value_or(QString())});
    const XmlNode child = root.appendElement(QStringLiteral("fuzzText"));
    child.setText(value);
    if (child.textOf() != kept)
        FuzzInput::fail("a text reads back as set", {value, child.textOf()});

    requireStable("an edited document writes a text that parses", *doc);
    const auto again = XmlDoc::parse(doc->text());
    if (again->root().attribute(u"fuzzValue") != kept)
        FuzzInput::fail("an attribute survives writing and reading", {value, doc->text()});
    // The element set last is the root's last child.
    if (again->root().lastChildElement().textOf() != kept)
        FuzzInput::fail("a text survives writing and reading", {value, doc->text()});
    return 0;
}
