#include "StyleRegistry.h"

#include "platform/vb/EventPump.h"

#include "common/mXMLUtils.h"
#include "platform/vb/Text.h"
#include "platform/xml/XmlDoc.h"
#include "platform/xml/XmlNames.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace styles {
namespace {

constexpr StyleType kAllTypes[] = {StyleType::Animation, StyleType::Font, StyleType::Blur,
                                   StyleType::Bevel,     StyleType::Glow, StyleType::Shadow};
/// The order of the name look-ups (type and text by name).
constexpr StyleType kLookupOrder[] = {StyleType::Font,  StyleType::Animation, StyleType::Shadow,
                                      StyleType::Bevel, StyleType::Blur,      StyleType::Glow};
/// The order of the entry lists.
constexpr StyleType kEntryOrder[] = {StyleType::Animation, StyleType::Bevel, StyleType::Blur,
                                     StyleType::Font,      StyleType::Glow,  StyleType::Shadow};

/// The text of the style an entry look-up finds: the first map, in entry order, that holds the name.
std::optional<QString> entryText(const QString& name) {
    const StyleRegistry& registry = StyleRegistry::current();
    for (StyleType type : kEntryOrder)
        if (auto text = registry.styles(type).get(name))
            return text;
    return std::nullopt;
}

const StyleMap* holder(const QString& name) {
    const StyleRegistry& registry = StyleRegistry::current();
    for (StyleType type : kLookupOrder)
        if (registry.styles(type).contains(name))
            return &registry.styles(type);
    return nullptr;
}

} // namespace

StyleRegistry& StyleRegistry::current() {
    // One per thread: a worker would silently get an empty registry of its own.
    vb::EventPump::checkNotOnWorker("StyleRegistry");
    thread_local StyleRegistry registry;
    return registry;
}

void StyleRegistry::release() {
    for (StyleMap& map : m_styles)
        map.clear();
    m_applications.clear();
}

QString typeWord(StyleType type) {
    switch (type) {
    case StyleType::Animation:
        return u"animation"_s;
    case StyleType::Font:
        return u"font"_s;
    case StyleType::Blur:
        return u"blur"_s;
    case StyleType::Bevel:
        return u"bevel"_s;
    case StyleType::Glow:
        return u"glow"_s;
    case StyleType::Shadow:
        return u"shadow"_s;
    }
    return QString();
}

std::optional<StyleType> typeFromWord(const QString& word) {
    const QString lower = vb::LCaseAscii(word);
    for (StyleType type : kAllTypes)
        if (lower == typeWord(type))
            return type;
    return std::nullopt;
}

bool isValidStyleName(const QString& name) {
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (QStringView(u"|,'\"<>&\t\n\r").contains(c))
            return false;
    // A character XML cannot carry is dropped when written, and a tab or line break reads back as
    // a blank: either way the chart would give the style back under another name.
    return XmlNames::removeForbiddenChars(name) == name;
}

} // namespace styles

namespace mXMLUtils {

using namespace styles;

QString ComposeStylesXML() {
    const StyleRegistry& registry = StyleRegistry::current();
    QString definitions;
    QSet<QString> written;
    QString applications;
    for (const auto& [object, set] : registry.applications()) {
        QString names;
        bool first = true;
        for (const auto& [name, unused] : set) {
            Q_UNUSED(unused)
            // Looked up directly rather than through its entry: a chart may bring a name holding
            // "|", which no entry can be found by, and its definition must not vanish on the next write.
            const std::optional<QString> text = entryText(name);
            if (text && !written.contains(*text)) {
                written.insert(*text);
                definitions += *text;
            }
            if (!first)
                names += u',';
            first = false;
            names += XmlNames::repairQuotedValue(name);
        }
        applications += u"<apply toObject='"_s + XmlNames::repairQuotedValue(object) + u"' styles='"_s + names +
                        u"' />"_s;
    }
    return u"<styles><definition>"_s + definitions + u"</definition><application>"_s + applications +
           u"</application></styles>"_s;
}

vb::OrderedDict<QString, QString> LoadStylesFromXML(const QString& chartXml) {
    vb::OrderedDict<QString, QString> result;
    const auto doc = XmlDoc::parse(chartXml);
    if (!doc)
        return result;
    const XmlNode stylesNode = GetChildNodeByName(doc->root(), u"styles"_s);
    if (stylesNode.isNull())
        return result;
    StyleRegistry& registry = StyleRegistry::current();
    for (const XmlNode& part : stylesNode.childElements()) {
        for (const XmlNode& child : part.childElements()) {
            const QString name = vb::LCaseAscii(child.name());
            if (name == u"style") {
                const auto typeText = child.attribute(u"type");
                const auto styleName = child.attribute(u"name");
                if (!typeText || !styleName)
                    continue;
                if (const auto type = typeFromWord(*typeText))
                    registry.styles(*type).set(*styleName, child.xml());
            } else if (name == u"apply") {
                const auto object = child.attribute(u"toObject");
                const auto names = child.attribute(u"styles");
                if (!object || !names)
                    continue;
                StyleSet set;
                if (!names->isEmpty())
                    for (const QString& piece : names->split(u','))
                        set.set(piece, QString());
                registry.applications().set(*object, set);
                result.set(*object, *names);
            }
        }
    }
    return result;
}

XmlNode FirstStylesElement(const XmlDoc& chart) {
    // No list and no text is made per child: a single-series chart has a child per point.
    for (XmlNode top = chart.documentNode().firstChild(); top; top = top.nextSibling())
        for (XmlNode child = top.firstChild(); child; child = child.nextSibling())
            if (child.isElement() && child.hasName(QLatin1StringView("styles"), Qt::CaseInsensitive))
                return child;
    return {};
}

bool PutStylesElement(const XmlDoc& chart, const XmlNode& styles) {
    const XmlNode root = GetChildNodeByName(chart.documentNode(), u"chart"_s);
    if (root.isNull())
        return false;
    if (const XmlNode old = GetChildNodeByName(root, u"styles"_s); !old.isNull())
        root.removeChild(old);
    if (root.appendCopy(styles).isNull())
        return false;
    // The chart element is all that is written back: a prolog and anything after it go.
    for (const XmlNode& top : chart.documentNode().childNodes())
        if (top != root)
            chart.documentNode().removeChild(top);
    return true;
}

QString ExtractStylesXML(const QString& chartXml) {
    const auto doc = XmlDoc::parse(chartXml);
    if (!doc)
        return QString();
    const XmlNode styles = FirstStylesElement(*doc);
    return styles.isNull() ? QString() : styles.xml();
}

QString ReplaceStylesInChartXML(const QString& chartXml, const QString& stylesXml) {
    auto doc = XmlDoc::parse(chartXml);
    if (!doc || GetChildNodeByName(doc->documentNode(), u"chart"_s).isNull())
        return chartXml;
    const auto stylesDoc = XmlDoc::parse(stylesXml);
    if (!stylesDoc || !PutStylesElement(*doc, stylesDoc->root()))
        return chartXml;
    return doc->text();
}

QString GetStyleType(const QString& styleName) {
    const StyleRegistry& registry = StyleRegistry::current();
    for (StyleType type : kLookupOrder)
        if (registry.styles(type).contains(styleName))
            return typeWord(type).toUpper();
    return QString();
}

QString GetStyleXML(const QString& styleName) {
    const StyleMap* map = holder(styleName);
    return map ? map->value(styleName) : QString();
}

QString GetRootAttribute(const QString& name, const QString& xml) {
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        return QString();
    return doc->root().attribute(name, Qt::CaseInsensitive).value_or(QString());
}

} // namespace mXMLUtils

namespace CommonAPIs {

using namespace styles;

QStringList GetAllStyleEntries() {
    QStringList entries;
    const StyleRegistry& registry = StyleRegistry::current();
    for (StyleType type : kEntryOrder)
        for (const auto& [name, text] : registry.styles(type))
            entries.append(name + u'|' + text);
    if (entries.isEmpty())
        entries.append(QString());
    return entries;
}

QString GetStyleEntry(const QString& styleName) {
    // An entry's name ends at its first "|", so a name holding one is never found.
    if (styleName.contains(u'|'))
        return QString();
    const std::optional<QString> text = entryText(styleName);
    return text ? styleName + u'|' + *text : QString();
}

} // namespace CommonAPIs

namespace mUtils {

QString NewStyleName(int16_t styleTypeIndex) {
    static const char16_t* const kPrefixes[] = {u"Animation_", u"Font_", u"Blur_", u"Bevel_", u"Glow_", u"Shadow_"};
    if (styleTypeIndex < 0 || styleTypeIndex >= styles::kStyleTypeCount)
        return u"0"_s;
    const auto type = static_cast<styles::StyleType>(styleTypeIndex);
    return QString::fromUtf16(kPrefixes[styleTypeIndex]) +
           QString::number(styles::StyleRegistry::current().styles(type).count());
}

} // namespace mUtils
