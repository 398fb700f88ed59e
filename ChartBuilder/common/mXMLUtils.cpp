/*
 * Reads and edits chart XML through the platform's DOM. The text overloads parse, hand over to the
 * node or document overload where there is one, and write the document out again if it changed.
 * Attribute names pass through dictionaries in lower case, so what GetRootAttributes returns can
 * go straight into SetRootAttributes or DeleteAttributesFromANode.
 */
#include "mXMLUtils.h"

#include "platform/vb/Error.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"
#include "platform/xml/XmlDoc.h"
#include "platform/xml/XmlNames.h"

#include <limits>

namespace mXMLUtils {

XmlNode GetChildNodeByName(const XmlNode& node, const QString& name) {
    return node.childElementByBaseName(name, Qt::CaseInsensitive);
}

XmlNode GetTopElementFromXML(const QString& xml, const QString& name) {
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        return {};
    return doc->root().childElement(name, Qt::CaseInsensitive);
}

QString AppendNodeToRoot(const QString& xml, const XmlNode& node) {
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        return {};
    // Tested ahead of the append so that a null node and a refused one reach the caller under
    // different error numbers.
    if (node.isNull())
        throw vb::Error(vb::ErrorNumber::ObjectNotSet);
    if (doc->root().appendCopy(node).isNull())
        throw vb::Error(vb::ErrorNumber::InvalidProcedureCall);
    return doc->text();
}

int16_t GetCategoryCount(const QString& xml) {
    const auto doc = XmlDoc::parse(vb::LCaseAscii(xml));
    return doc ? GetCategoryCount(*doc) : 0;
}

int16_t GetCategoryCount(const XmlDoc& doc) {
    // Names in any case, as in the lower-cased text.
    const XmlNode top = doc.documentNode();
    qsizetype n = top.countDescendantElements(u"category", Qt::CaseInsensitive);
    // "set" elements count only when there is no category at all: 3 categories with 6 sets give 1,
    // while 6 sets alone give 4.
    if (n <= 0)
        n = top.countDescendantElements(u"set", Qt::CaseInsensitive);
    // A count beyond the 16-bit result is a failure, and failures give the neutral 0.
    if (n - 2 > std::numeric_limits<int16_t>::max())
        return 0;
    return int16_t(n - 2);
}

vb::AttributeDictionaryPtr GetRootAttributes(const QString& xml) {
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        return nullptr;
    return GetRootAttributes(*doc);
}

vb::AttributeDictionaryPtr GetRootAttributes(const XmlDoc& doc, const vb::AttributeDictionary* before) {
    auto dictionary = vb::makeAttributeDictionary();
    // Names that differ only in case give one key; the first value stays and the walk goes on.
    doc.root().forEachAttribute([&](const XmlAttributeRef& a) {
        const QString name = a.name();
        if (XmlNames::isNamespaceName(name))
            return;
        const QString key = vb::LCaseAscii(name);
        // Looks for an unchanged long value in the earlier reading. The kept text is used only
        // after isLongValue confirms it against this attribute; a changed value falls through to
        // the plain read below. QString shares its data, so adding the kept text copies no
        // characters.
        if (before && a.hasLongValue()) {
            if (const std::optional<QString> kept = before->get(key); kept && a.isLongValue(*kept)) {
                dictionary->add(key, *kept);
                return;
            }
        }
        dictionary->add(key, a.value());
    });
    return dictionary;
}

QString GetNodeAttribute(const XmlNode& element, const QString& name) {
    if (const auto value = element.attribute(name, Qt::CaseInsensitive))
        return *value;
    // The blank marks a missing attribute for names other than "label", so a caller testing for an
    // empty string will not notice that the attribute is absent.
    return vb::LCaseAscii(name) == u"label" ? QString() : QStringLiteral(" ");
}

QString SetRootAttributes(const QString& xml, const vb::AttributeDictionaryPtr& attributes) {
    if (!attributes)
        return xml;
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        return xml;
    SetRootAttributes(doc->root(), attributes);
    return doc->text();
}

void SetRootAttributes(const XmlNode& root, const vb::AttributeDictionaryPtr& attributes) {
    if (!attributes)
        return;
    QList<XmlAttribute> pairs;
    pairs.reserve(attributes->count());
    // Lower-casing here means a key stored as "Caption" is written as "caption".
    for (const auto& [key, value] : *attributes)
        pairs.append({vb::LCaseAscii(key), value});
    root.setAttributes(pairs);
}

void DeleteAttributesFromANode(const XmlNode& element, const vb::AttributeDictionaryPtr& attributes) {
    vb::runSteps(u"DeleteAttributesFromANode", u"mXMLUtils", [&](int& step) {
        // The step number tells the failures apart: 10 stands for a node that is no element, 20
        // for a missing dictionary.
        step = 10;
        if (!element.isElement())
            throw vb::Error(vb::ErrorNumber::ObjectNotSet);
        // One pass removes exactly what a walk restarting after every removal would remove.
        element.removeAttributes([&](const QString& name) {
            step = 20;
            // Checked per attribute name, so a null dictionary raises the error only once there is
            // a name to test.
            if (!attributes)
                throw vb::Error(vb::ErrorNumber::ObjectNotSet);
            const bool match = attributes->contains(vb::LCaseAscii(name));
            step = match ? 30 : 60;
            return match;
        });
        step = 70;
    });
}

QString UrlEncode(const QString& text) {
    if (vb::Trim(text).isEmpty())
        return text;
    static constexpr char kHex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QString out;
    // A byte becomes at most three characters, so this room is enough for the whole result.
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        // Unsigned, because a negative char would make the shift below index outside kHex. The
        // letter "é" is the bytes C3 A9 in UTF-8 and comes out as "%C3%A9".
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
            out.append(QChar(b));
        } else if (b == ' ') {
            out.append(u'+');
        } else {
            out.append(u'%');
            out.append(QChar(kHex[b >> 4]));
            out.append(QChar(kHex[b & 0xF]));
        }
    }
    return out;
}

} // namespace mXMLUtils
