#include "platform/xml/XmlNode.h"

#include "platform/vb/Error.h"
#include "platform/vb/StepLog.h"
#include "platform/xml/XmlNames.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// The one output profile; nothing else in the system chooses format flags.
constexpr unsigned int kFormat = pugi::format_raw | pugi::format_no_declaration;

// Writes what pugixml prints into a byte array. pugixml writes CR in text as it is, and a parser
// reads a raw CR back as LF: it becomes a reference here. Attribute values come with CR escaped
// already, and no other place of the output holds one.
class ByteWriter final : public pugi::xml_writer {
public:
    explicit ByteWriter(QByteArray& target) : bytes(target) {}
    void write(const void* data, size_t size) override {
        const auto* chunk = static_cast<const char*>(data);
        const char* end = chunk + size;
        for (const char* cr = std::find(chunk, end, '\r'); cr != end; cr = std::find(chunk, end, '\r')) {
            bytes.append(chunk, cr - chunk);
            bytes.append("&#13;");
            chunk = cr + 1;
        }
        bytes.append(chunk, end - chunk);
    }

private:
    QByteArray& bytes;
};

const char* referenceOf(char c) {
    switch (c) {
    case ' ': return "&#32;";
    case '\t': return "&#9;";
    case '\n': return "&#10;";
    case '\r': return "&#13;";
    default: return nullptr;
    }
}

bool isBlankText(pugi::xml_node n) {
    if (n.type() != pugi::node_pcdata)
        return false;
    const char* value = n.value();
    if (*value == 0)
        return false;
    for (; *value; ++value) {
        if (!referenceOf(*value))
            return false;
    }
    return true;
}

// Prints a node in the one output profile without writing to its tree, so that any number of
// threads may print one tree at once. A whitespace-only text is written as character references:
// written raw, a parser drops it (as ours does), and the document would not keep its data. pugixml
// prints every text raw, so the elements that hold such a text below them are opened and closed
// here, and everything else is printed whole by pugixml.
class Printer {
public:
    explicit Printer(QByteArray& target) : out(target), writer(target) {}

    void print(pugi::xml_node top) {
        findBlankTexts(top);
        if (holdsBlank.empty() && !isBlankText(top)) {
            printWhole(top);
            return;
        }
        // Iterative, as documents may nest deeply.
        std::vector<QByteArray> endTags;
        pugi::xml_node n = top;
        for (;;) {
            if (isBlankText(n)) {
                for (const char* c = n.value(); *c; ++c)
                    out.append(referenceOf(*c));
            } else if (holdsBlank.count(n.internal_object()) != 0) {
                // It holds a blank text below, so it has a first child to go on with.
                endTags.push_back(open(n));
                n = n.first_child();
                continue;
            } else {
                printWhole(n);
            }
            for (;;) {
                if (n == top)
                    return;
                if (const pugi::xml_node next = n.next_sibling()) {
                    n = next;
                    break;
                }
                n = n.parent();
                out.append(endTags.back());
                endTags.pop_back();
            }
        }
    }

private:
    // Every element (and the document) between `top` and a blank text below it, `top` included.
    void findBlankTexts(pugi::xml_node top) {
        for (pugi::xml_node n = top.first_child(); n && n != top;) {
            if (isBlankText(n)) {
                for (pugi::xml_node holder = n.parent(); holder; holder = holder.parent()) {
                    if (!holdsBlank.insert(holder.internal_object()).second || holder == top)
                        break;
                }
            }
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
            while (n != top && !n.next_sibling())
                n = n.parent();
            if (n != top)
                n = n.next_sibling();
        }
    }

    void printWhole(pugi::xml_node n) { n.print(writer, "", kFormat, pugi::encoding_utf8); }

    // Writes the start tag of an element (nothing for the document) and gives its end tag. The start
    // tag is pugixml's own, printed from a copy of the element without children ("<a b='1'/>"), so
    // names and values are written exactly as in a whole print.
    QByteArray open(pugi::xml_node n) {
        if (n.type() != pugi::node_element)
            return {};
        scratch.remove_children();
        pugi::xml_node copy = scratch.append_child(pugi::node_element);
        copy.set_name(n.name());
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            copy.append_copy(a);
        QByteArray tag;
        ByteWriter tagWriter(tag);
        copy.print(tagWriter, "", kFormat, pugi::encoding_utf8);
        tag.chop(2); // "/>"
        out.append(tag).append('>');
        // The name as printed runs from "<" to the first blank (before an attribute) or the end.
        qsizetype nameEnd = tag.indexOf(' ');
        if (nameEnd < 0)
            nameEnd = tag.size();
        return "</" + tag.mid(1, nameEnd - 1) + '>';
    }

    QByteArray& out;
    ByteWriter writer;
    std::unordered_set<const void*> holdsBlank;
    pugi::xml_document scratch;
};

QString fromUtf8(const char* text, qsizetype size) {
    QString decoded = QString::fromUtf8(text, size);
    // QString::fromUtf8 drops a leading byte-order mark; in a name, value or text it is a
    // character like any other.
    if (size >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0)
        decoded.prepend(QChar(0xFEFF));
    return decoded;
}

QString fromUtf8(const char* text) {
    return fromUtf8(text, qsizetype(std::strlen(text)));
}

QString fromUtf8(const QByteArray& bytes) {
    return fromUtf8(bytes.constData(), bytes.size());
}

char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool sameName(const char* stored, const QByteArray& wanted, Qt::CaseSensitivity cs) {
    const size_t len = std::strlen(stored);
    if (len != size_t(wanted.size()))
        return false;
    if (cs == Qt::CaseSensitive)
        return std::memcmp(stored, wanted.constData(), len) == 0;
    for (size_t i = 0; i < len; ++i) {
        if (foldAscii(stored[i]) != foldAscii(wanted[qsizetype(i)]))
            return false;
    }
    return true;
}

// True when the stored UTF-8 name is the ASCII `name`.
bool storedNameIs(const char* stored, QLatin1StringView name, Qt::CaseSensitivity cs) {
    for (const char c : name) {
        if (*stored == 0 || (cs == Qt::CaseSensitive ? *stored != c : foldAscii(*stored) != foldAscii(c)))
            return false;
        ++stored;
    }
    return *stored == 0;
}

const char* baseNameOf(const char* name) {
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

void logInvalidName(QStringView procedure, const QString& name) {
    vb::StepLog::write(0, vb::ErrorNumber::InvalidProcedureCall, QStringLiteral("Invalid XML name: '%1'").arg(name),
                       procedure, u"XmlDoc");
}

bool isTextLike(pugi::xml_node_type type) {
    return type == pugi::node_pcdata || type == pugi::node_cdata;
}

} // namespace

QString XmlAttributeRef::name() const {
    return fromUtf8(m_attribute.name());
}

QString XmlAttributeRef::value() const {
    return fromUtf8(m_attribute.value());
}

bool XmlAttributeRef::isLongValue(const QString& text) const {
    const QByteArrayView bytes = utf8Value();
    return bytes.size() >= kLongValue && QAnyStringView::equal(QUtf8StringView(bytes), text);
}

bool XmlAttributeRef::hasName(QLatin1StringView name, Qt::CaseSensitivity cs) const {
    return storedNameIs(m_attribute.name(), name, cs);
}

namespace {
QString afterPrefix(const QString& name) {
    const qsizetype colon = name.indexOf(u':');
    return colon < 0 ? name : name.mid(colon + 1);
}
} // namespace

QString XmlAttribute::baseName() const {
    return afterPrefix(name);
}

QString XmlAttributeRef::baseName() const {
    return afterPrefix(name());
}

XmlNode::Type XmlNode::type() const {
    switch (m_node.type()) {
    case pugi::node_document:
        return Type::Document;
    case pugi::node_element:
        return Type::Element;
    case pugi::node_pcdata:
        return Type::Text;
    case pugi::node_cdata:
        return Type::CData;
    case pugi::node_comment:
        return Type::Comment;
    case pugi::node_pi:
        return Type::ProcessingInstruction;
    case pugi::node_declaration:
        return Type::Declaration;
    case pugi::node_doctype:
        return Type::Doctype;
    case pugi::node_null:
        break;
    }
    return Type::Null;
}

QString XmlNode::name() const {
    return fromUtf8(m_node.name());
}

QString XmlNode::baseName() const {
    return fromUtf8(baseNameOf(m_node.name()));
}

bool XmlNode::hasName(QLatin1StringView name, Qt::CaseSensitivity cs) const {
    return m_node && storedNameIs(m_node.name(), name, cs);
}

bool XmlNode::hasBaseName(QLatin1StringView name, Qt::CaseSensitivity cs) const {
    return m_node && storedNameIs(baseNameOf(m_node.name()), name, cs);
}

XmlNode XmlNode::parent() const {
    return wrap(m_node.parent());
}

XmlNode XmlNode::firstChild() const {
    return wrap(m_node.first_child());
}

XmlNode XmlNode::nextSibling() const {
    return wrap(m_node.next_sibling());
}

QList<XmlNode> XmlNode::childNodes() const {
    QList<XmlNode> out;
    for (pugi::xml_node n = m_node.first_child(); n; n = n.next_sibling())
        out.append(wrap(n));
    return out;
}

namespace {

// `n` itself when it is an element, else the first element on from it the way `step` goes.
pugi::xml_node elementFrom(pugi::xml_node n, pugi::xml_node (pugi::xml_node::*step)() const) {
    while (n && n.type() != pugi::node_element)
        n = (n.*step)();
    return n;
}

} // namespace

XmlNode XmlNode::firstChildElement() const {
    return wrap(elementFrom(m_node.first_child(), &pugi::xml_node::next_sibling));
}

XmlNode XmlNode::nextSiblingElement() const {
    return wrap(elementFrom(m_node.next_sibling(), &pugi::xml_node::next_sibling));
}

XmlNode XmlNode::lastChildElement() const {
    return wrap(elementFrom(m_node.last_child(), &pugi::xml_node::previous_sibling));
}

XmlNode XmlNode::previousSiblingElement() const {
    return wrap(elementFrom(m_node.previous_sibling(), &pugi::xml_node::previous_sibling));
}

QList<XmlNode> XmlNode::childElements() const {
    QList<XmlNode> out;
    for (pugi::xml_node n = m_node.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element)
            out.append(wrap(n));
    }
    return out;
}

XmlNode XmlNode::childElement(QStringView name, Qt::CaseSensitivity cs) const {
    const QByteArray wanted = name.toUtf8();
    for (pugi::xml_node n = m_node.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && sameName(n.name(), wanted, cs))
            return wrap(n);
    }
    return {};
}

XmlNode XmlNode::childElementByBaseName(QStringView name, Qt::CaseSensitivity cs) const {
    const QByteArray wanted = name.toUtf8();
    for (pugi::xml_node n = m_node.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && sameName(baseNameOf(n.name()), wanted, cs))
            return wrap(n);
    }
    return {};
}

namespace {

// Iterative pre-order walk over the elements below `top` named `name`: deep documents must not
// exhaust the stack. It may visit millions of points, so each step asks the tree once, and a name
// is measured only when it starts right.
template <typename Visit>
void visitDescendantElements(const pugi::xml_node& top, QStringView name, Qt::CaseSensitivity cs, Visit&& visit) {
    if (!top)
        return;
    const QByteArray wanted = name.toUtf8();
    const char first = wanted.isEmpty() ? '\0' : wanted.front();
    const bool folded = cs == Qt::CaseInsensitive;
    pugi::xml_node n = top.first_child();
    while (n) {
        if (n.type() == pugi::node_element) {
            const char* stored = n.name();
            if ((folded ? foldAscii(*stored) == foldAscii(first) : *stored == first) && sameName(stored, wanted, cs))
                visit(n);
        }
        if (const pugi::xml_node child = n.first_child()) {
            n = child;
            continue;
        }
        pugi::xml_node next = n.next_sibling();
        while (!next) {
            n = n.parent();
            if (!n || n == top)
                return;
            next = n.next_sibling();
        }
        n = next;
    }
}

} // namespace

QList<XmlNode> XmlNode::descendantElements(QStringView name) const {
    QList<XmlNode> out;
    visitDescendantElements(m_node, name, Qt::CaseSensitive, [&](const pugi::xml_node& n) { out.append(wrap(n)); });
    return out;
}

qsizetype XmlNode::countDescendantElements(QStringView name, Qt::CaseSensitivity cs) const {
    qsizetype count = 0;
    visitDescendantElements(m_node, name, cs, [&](const pugi::xml_node&) { ++count; });
    return count;
}

QList<XmlAttribute> XmlNode::attributes() const {
    QList<XmlAttribute> out;
    for (pugi::xml_attribute a = m_node.first_attribute(); a; a = a.next_attribute())
        out.append({fromUtf8(a.name()), fromUtf8(a.value())});
    return out;
}

std::optional<QString> XmlNode::attribute(QStringView name, Qt::CaseSensitivity cs) const {
    const QByteArray wanted = name.toUtf8();
    for (pugi::xml_attribute a = m_node.first_attribute(); a; a = a.next_attribute()) {
        if (sameName(a.name(), wanted, cs))
            return fromUtf8(a.value());
    }
    return std::nullopt;
}

bool XmlNode::setAttribute(const QString& name, const QString& value) const {
    if (m_node.type() != pugi::node_element)
        return false;
    if (!XmlNames::isNCName(name)) {
        logInvalidName(u"setAttribute", name);
        return false;
    }
    const QByteArray key = name.toUtf8();
    const QByteArray text = XmlNames::removeForbiddenChars(value).toUtf8();
    pugi::xml_attribute a = m_node.attribute(key.constData());
    if (!a)
        a = m_node.append_attribute(key.constData());
    return a.set_value(text.constData());
}

int XmlNode::setAttributes(const QList<XmlAttribute>& attributes) const {
    return setAttributesChecked(attributes, false);
}

int XmlNode::setAttributesAsRead(const QList<XmlAttribute>& attributes) const {
    return setAttributesChecked(attributes, true);
}

int XmlNode::setAttributesChecked(const QList<XmlAttribute>& attributes, bool qualified) const {
    if (m_node.type() != pugi::node_element)
        return 0;
    // A look-up along the element per name would make n names cost n * n. The keys view the names
    // as the document stores them, which stay put while their attributes exist.
    std::unordered_map<std::string_view, pugi::xml_attribute> byName;
    byName.reserve(size_t(attributes.size()));
    for (pugi::xml_attribute a = m_node.first_attribute(); a; a = a.next_attribute())
        byName.try_emplace(a.name(), a); // the first of a name is the one setAttribute finds
    int set = 0;
    for (const XmlAttribute& attribute : attributes) {
        if (!(qualified ? XmlNames::isName(attribute.name) : XmlNames::isNCName(attribute.name))) {
            logInvalidName(u"setAttribute", attribute.name);
            continue;
        }
        const QByteArray key = attribute.name.toUtf8();
        const auto found = byName.find(std::string_view(key.constData(), size_t(key.size())));
        pugi::xml_attribute a = found != byName.end() ? found->second : pugi::xml_attribute();
        if (!a) {
            a = m_node.append_attribute(key.constData());
            byName.emplace(a.name(), a);
        }
        if (a.set_value(XmlNames::removeForbiddenChars(attribute.value).toUtf8().constData()))
            ++set;
    }
    return set;
}

bool XmlNode::removeAttribute(QStringView name, Qt::CaseSensitivity cs) const {
    const QByteArray wanted = name.toUtf8();
    for (pugi::xml_attribute a = m_node.first_attribute(); a; a = a.next_attribute()) {
        if (sameName(a.name(), wanted, cs))
            return m_node.remove_attribute(a);
    }
    return false;
}

int XmlNode::removeAttributes(const std::function<bool(const QString& name)>& remove) const {
    int removed = 0;
    pugi::xml_attribute a = m_node.first_attribute();
    while (a) {
        const pugi::xml_attribute next = a.next_attribute();
        if (remove(fromUtf8(a.name())) && m_node.remove_attribute(a))
            ++removed;
        a = next;
    }
    return removed;
}

int XmlNode::removeAttributesNamed(std::initializer_list<QLatin1StringView> names, Qt::CaseSensitivity cs) const {
    int removed = 0;
    pugi::xml_attribute a = m_node.first_attribute();
    while (a) {
        const pugi::xml_attribute next = a.next_attribute();
        for (const QLatin1StringView name : names) {
            if (storedNameIs(a.name(), name, cs)) {
                if (m_node.remove_attribute(a))
                    ++removed;
                break;
            }
        }
        a = next;
    }
    return removed;
}

bool XmlNode::hasAttributeNamed(std::initializer_list<QLatin1StringView> names, Qt::CaseSensitivity cs) const {
    for (pugi::xml_attribute a = m_node.first_attribute(); a; a = a.next_attribute()) {
        for (const QLatin1StringView name : names) {
            if (storedNameIs(a.name(), name, cs))
                return true;
        }
    }
    return false;
}

XmlNode XmlNode::appendElement(const QString& name) const {
    if (m_node.type() != pugi::node_element && m_node.type() != pugi::node_document)
        return {};
    if (!XmlNames::isNCName(name)) {
        logInvalidName(u"appendElement", name);
        return {};
    }
    return wrap(m_node.append_child(name.toUtf8().constData()));
}

XmlNode XmlNode::appendCopy(const XmlNode& node) const {
    if (!m_node || !node.m_node)
        return {};
    return wrap(m_node.append_copy(node.m_node));
}

XmlNode XmlNode::insertCopyAfter(const XmlNode& node, const XmlNode& after) const {
    if (!m_node || !node.m_node)
        return {};
    return wrap(after.m_node ? m_node.insert_copy_after(node.m_node, after.m_node) : m_node.prepend_copy(node.m_node));
}

void XmlNode::copyAttributesFrom(const XmlNode& other) const {
    if (m_node.type() != pugi::node_element || m_node == other.m_node)
        return;
    // The attributes alike from the first on stay where they are: a value of many megabytes that
    // an edit left alone is not copied again.
    pugi::xml_attribute mine = m_node.first_attribute();
    pugi::xml_attribute theirs = other.m_node.first_attribute();
    while (mine && theirs && std::strcmp(mine.name(), theirs.name()) == 0 &&
           std::strcmp(mine.value(), theirs.value()) == 0) {
        mine = mine.next_attribute();
        theirs = theirs.next_attribute();
    }
    while (mine) {
        const pugi::xml_attribute next = mine.next_attribute();
        m_node.remove_attribute(mine);
        mine = next;
    }
    for (; theirs; theirs = theirs.next_attribute())
        m_node.append_copy(theirs);
}

int XmlNode::prependAttributesFrom(const XmlNode& other,
                                   const std::function<bool(QStringView name)>& take) const {
    if (m_node.type() != pugi::node_element || other.m_node.type() != pugi::node_element || m_node == other.m_node)
        return 0;
    const pugi::xml_attribute ownFirst = m_node.first_attribute();
    int copied = 0;
    for (pugi::xml_attribute theirs = other.m_node.first_attribute(); theirs; theirs = theirs.next_attribute()) {
        if (!take(fromUtf8(theirs.name())) || m_node.attribute(theirs.name()))
            continue;
        if (ownFirst ? m_node.insert_copy_before(theirs, ownFirst) : m_node.append_copy(theirs))
            ++copied;
    }
    return copied;
}

bool XmlNode::removeChild(const XmlNode& child) const {
    return m_node && child.m_node && m_node.remove_child(child.m_node);
}

QString XmlNode::textOf() const {
    const pugi::xml_node_type own = m_node.type();
    if (isTextLike(own) || own == pugi::node_comment)
        return fromUtf8(m_node.value());
    if (own != pugi::node_element && own != pugi::node_document)
        return {};
    QByteArray text;
    pugi::xml_node n = m_node.first_child();
    while (n) {
        if (isTextLike(n.type()))
            text.append(n.value());
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != m_node && !n.next_sibling())
            n = n.parent();
        if (!n || n == m_node)
            break;
        n = n.next_sibling();
    }
    return fromUtf8(text);
}

bool XmlNode::setText(const QString& text) const {
    const QByteArray value = XmlNames::removeForbiddenChars(text).toUtf8();
    const pugi::xml_node_type own = m_node.type();
    if (isTextLike(own) || own == pugi::node_comment)
        return m_node.set_value(value.constData());
    if (own != pugi::node_element)
        return false;
    m_node.remove_children();
    if (value.isEmpty())
        return true;
    return m_node.append_child(pugi::node_pcdata).set_value(value.constData());
}

QString XmlNode::xml() const {
    if (!m_node)
        return {};
    QByteArray bytes;
    appendXml(bytes);
    return fromUtf8(bytes);
}

void XmlNode::appendXml(QByteArray& utf8) const {
    if (!m_node)
        return;
    Printer(utf8).print(m_node);
}
