#pragma once
// A handle to one node of an XmlDoc. Handles are cheap values: copying one copies a reference, and
// every handle keeps its document alive, so a node returned by a helper that parsed a text of its
// own stays valid. A default-constructed handle is null; every read of a null handle gives the
// neutral result ("" / null / empty list / false) and every edit does nothing.
//
// Name comparisons "ignoring case" fold ASCII letters only, as XML names are compared.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <utility>

class XmlDoc;

/// One attribute as read: its qualified name and its value.
struct XmlAttribute {
    QString name;
    QString value;
    /// The name after its first ":" (the whole name when there is none).
    QString baseName() const;
    bool operator==(const XmlAttribute&) const = default;
};

/// An attribute read in place, for walks over many elements that would otherwise make a text of
/// every name (see XmlNode::forEachAttribute). Valid while its document lives and is not edited.
class XmlAttributeRef final {
public:
    explicit XmlAttributeRef(pugi::xml_attribute attribute) : m_attribute(attribute) {}
    /// The qualified name.
    QString name() const;
    /// The name after its first ":" (the whole name when there is none), as XmlAttribute's.
    QString baseName() const;
    QString value() const;
    /// The value as stored, in UTF-8 (NUL-ended), without making a text of it.
    QByteArrayView utf8Value() const { return QByteArrayView(m_attribute.value()); }
    /// True where the value is long (64 KiB or more) and is `text`, read before: a reader that
    /// keeps `text` then need not make a text of many megabytes anew.
    bool isLongValue(const QString& text) const;
    /// True where the value is long enough for isLongValue to be worth a look.
    bool hasLongValue() const { return utf8Value().size() >= kLongValue; }
    static constexpr qsizetype kLongValue = qsizetype(1) << 16;
    /// True when the qualified name is `name` (ASCII); ignoring case folds ASCII letters only.
    bool hasName(QLatin1StringView name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

private:
    pugi::xml_attribute m_attribute;
};

class XmlNode final {
public:
    enum class Type { Null, Document, Element, Text, CData, Comment, ProcessingInstruction, Declaration, Doctype };

    XmlNode() = default;

    bool isNull() const { return !m_node; }
    explicit operator bool() const { return !isNull(); }
    Type type() const;
    bool isElement() const { return m_node.type() == pugi::node_element; }

    /// The qualified name (prefix included) of an element, processing instruction or declaration; "" otherwise.
    QString name() const;
    /// The name after its first ":".
    QString baseName() const;
    /// True when the qualified name (or the base name) is `name` (ASCII), without making a text of
    /// it; ignoring case folds ASCII letters only. False for a null node.
    bool hasName(QLatin1StringView name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    bool hasBaseName(QLatin1StringView name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

    XmlNode parent() const;
    // Walks over all kinds of node, in document order.
    XmlNode firstChild() const;
    XmlNode nextSibling() const;
    QList<XmlNode> childNodes() const;
    // Walks over elements only: comments, processing instructions and text are passed over.
    XmlNode firstChildElement() const;
    XmlNode nextSiblingElement() const;
    XmlNode lastChildElement() const;
    XmlNode previousSiblingElement() const;
    QList<XmlNode> childElements() const;
    /// Calls `visit(const XmlNode&)` for each child element in order, with one handle moved along
    /// (copy it to keep it); `visit` must not remove the child it is given.
    template <typename Visit> void forEachChildElement(Visit&& visit) const {
        XmlNode child(m_owner, pugi::xml_node());
        for (pugi::xml_node n = m_node.first_child(); n; n = n.next_sibling()) {
            if (n.type() == pugi::node_element) {
                child.m_node = n;
                visit(std::as_const(child));
            }
        }
    }

    /// The same over the child nodes of every kind (elements, text, comments, ...).
    template <typename Visit> void forEachChild(Visit&& visit) const {
        XmlNode child(m_owner, pugi::xml_node());
        for (pugi::xml_node n = m_node.first_child(); n; n = n.next_sibling()) {
            child.m_node = n;
            visit(std::as_const(child));
        }
    }

    /// The first child element whose qualified name equals `name`; null when none.
    XmlNode childElement(QStringView name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    /// The first child element whose base name (after the first ":") equals `name`; null when none.
    XmlNode childElementByBaseName(QStringView name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    /// Every element below this node (at any depth) whose qualified name is exactly `name`, in document order.
    QList<XmlNode> descendantElements(QStringView name) const;
    /// How many elements below this node (at any depth) have the qualified name `name`.
    qsizetype countDescendantElements(QStringView name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

    /// The attributes in document order.
    QList<XmlAttribute> attributes() const;
    /// Calls `visit(const XmlAttributeRef&)` for each attribute in document order; `visit` must not
    /// edit the document.
    template <typename Visit> void forEachAttribute(Visit&& visit) const {
        for (pugi::xml_attribute a = m_node.first_attribute(); a; a = a.next_attribute())
            visit(XmlAttributeRef(a));
    }
    /// The attribute of an element that has exactly one; nullopt otherwise.
    std::optional<XmlAttributeRef> soleAttribute() const {
        const pugi::xml_attribute first = m_node.first_attribute();
        if (!first || first.next_attribute())
            return std::nullopt;
        return XmlAttributeRef(first);
    }
    /// The value of the first attribute whose qualified name equals `name`; nullopt when none.
    std::optional<QString> attribute(QStringView name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    bool hasAttribute(QStringView name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const {
        return attribute(name, cs).has_value();
    }
    /// Sets an attribute of this element: an attribute of exactly that name keeps its place, a new
    /// one goes last. Characters XML 1.0 forbids are removed from the value. A name that is not an
    /// NCName is refused: nothing changes, one record goes to the step log (procedure
    /// "setAttribute", module "XmlDoc") and the result is false, so callers go on without logging
    /// again. False without a record for a null or non-element node.
    bool setAttribute(const QString& name, const QString& value) const;
    /// Sets each pair in order exactly as setAttribute would, one after the other (a later pair of
    /// a name overwrites an earlier one, bad names are refused and logged), at a cost linear in the
    /// number of pairs and of attributes already there; the count of pairs set.
    int setAttributes(const QList<XmlAttribute>& attributes) const;
    /// setAttributes for names read from a document, which keep their prefix: any XML name is
    /// taken (a namespace declaration or a prefixed name among them); the caller sees to it that a
    /// prefix it writes is declared.
    int setAttributesAsRead(const QList<XmlAttribute>& attributes) const;
    /// Removes the first attribute whose qualified name equals `name`; false when there was none.
    bool removeAttribute(QStringView name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    /// Removes, in one pass, every attribute whose qualified name `remove` accepts; the count removed.
    int removeAttributes(const std::function<bool(const QString& name)>& remove) const;
    /// Removes every attribute named one of the ASCII `names` (letters folded by `cs`), without
    /// making a text per attribute; the count removed.
    int removeAttributesNamed(std::initializer_list<QLatin1StringView> names,
                              Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    /// Whether an attribute is named one of the ASCII `names`, found as removeAttributesNamed finds them.
    bool hasAttributeNamed(std::initializer_list<QLatin1StringView> names,
                           Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

    /// Appends a new, empty element as the last child; the name must be an NCName (otherwise the
    /// step log gets a record, as for setAttribute, and the result is null).
    XmlNode appendElement(const QString& name) const;
    /// Appends a deep copy of `node` (which may belong to another document) as the last child and
    /// returns the copy; null when `node` is null or cannot go here (a document, a declaration).
    XmlNode appendCopy(const XmlNode& node) const;
    /// Inserts a deep copy of `node` (which may belong to another document) right after the child
    /// `after`, or as the first child when `after` is null; the copy, or null when `after` is not
    /// a child of this node or `node` cannot go here.
    XmlNode insertCopyAfter(const XmlNode& node, const XmlNode& after) const;
    /// Replaces the attributes of this element by copies of those of `other`, in their order and
    /// exactly as stored: no name is checked and no value is filtered, as nothing new is made. The
    /// leading attributes already alike (name and value) stay as they are.
    void copyAttributesFrom(const XmlNode& other) const;
    /// Puts copies of the attributes of `other` whose qualified name `take` accepts before this
    /// element's own, in their order and exactly as stored; a name this element has already is
    /// passed over. The count copied.
    int prependAttributesFrom(const XmlNode& other, const std::function<bool(QStringView name)>& take) const;
    /// Removes a child of this node; false when `child` is not one.
    bool removeChild(const XmlNode& child) const;

    /// All descendant text (text and CDATA) joined in document order; the value of a text,
    /// CDATA or comment node itself.
    QString textOf() const;
    /// On an element: replaces every child by one text node holding `text` (by none when `text`
    /// is empty). On a text, CDATA or comment node: its value. Forbidden characters are removed.
    bool setText(const QString& text) const;

    /// This node as XML text, in the one output profile of XmlDoc::text().
    QString xml() const;
    /// The same text in UTF-8, appended to `utf8`; nothing for a null node.
    void appendXml(QByteArray& utf8) const;

    /// Same node of the same document.
    bool operator==(const XmlNode& other) const { return m_node == other.m_node; }

private:
    friend class XmlDoc;
    XmlNode(std::shared_ptr<pugi::xml_document> owner, pugi::xml_node node) : m_owner(std::move(owner)), m_node(node) {}
    XmlNode wrap(pugi::xml_node node) const { return node ? XmlNode(m_owner, node) : XmlNode(); }
    int setAttributesChecked(const QList<XmlAttribute>& attributes, bool qualified) const;

    std::shared_ptr<pugi::xml_document> m_owner;
    // A handle is a reference: editing through a const handle edits the node, as with a pointer.
    mutable pugi::xml_node m_node;
};
