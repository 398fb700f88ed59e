#include "platform/xml/XmlDoc.h"

#include <QByteArray>
#include <cstring>
#include <string_view>
#include <unordered_set>

namespace {

// The tree the rest of the system works on. Whitespace-only text is dropped (no parse_ws_pcdata),
// as the old DOM's default did.
constexpr unsigned int kLoadFlags =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;

// The checking pass sees what the tree would hide: raw values (no escapes), top-level text
// (fragment) and the DOCTYPE. pugixml never resolves an entity, so nothing outside is read.
constexpr unsigned int kCheckFlags = (kLoadFlags & ~pugi::parse_escapes) | pugi::parse_doctype | pugi::parse_fragment;

bool isAllowedCode(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Raw characters XML 1.0 forbids. The bytes come from QString::toUtf8(), so they are valid UTF-8
// and surrogates cannot occur; what remains are C0 controls and U+FFFE/U+FFFF.
bool hasForbiddenBytes(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        if (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD)
            return true;
        if (c == 0xEF && i + 2 < n && p[i + 1] == 0xBF && (p[i + 2] == 0xBE || p[i + 2] == 0xBF))
            return true;
    }
    return false;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Length of the reference starting at the "&" of `s` (up to and including ";"), 0 when it is not
// a predefined entity or a reference to an allowed character. Scans only the reference itself.
size_t referenceLength(std::string_view s) {
    if (s.size() >= 2 && s[1] == '#') {
        const bool hex = s.size() >= 3 && s[2] == 'x';
        size_t i = hex ? 3 : 2;
        const size_t first = i;
        uint32_t code = 0;
        for (; i < s.size(); ++i) {
            const int d = hex ? hexValue(s[i]) : (isDigit(s[i]) ? s[i] - '0' : -1);
            if (d < 0)
                break;
            code = code * (hex ? 16 : 10) + uint32_t(d);
            if (code > 0x10FFFF)
                return 0;
        }
        if (i == first || i >= s.size() || s[i] != ';' || !isAllowedCode(code))
            return 0;
        return i + 1;
    }
    for (const std::string_view entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
        if (s.substr(0, entity.size()) == entity)
            return entity.size();
    }
    return 0;
}

bool referencesValid(const char* raw) {
    std::string_view s(raw);
    for (size_t at = s.find('&'); at != std::string_view::npos; at = s.find('&', at)) {
        const size_t len = referenceLength(s.substr(at));
        if (len == 0)
            return false;
        at += len;
    }
    return true;
}

bool elementValid(pugi::xml_node element, std::unordered_set<std::string_view>& seen) {
    seen.clear();
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        if (!seen.insert(a.name()).second)
            return false;
        if (std::strchr(a.value(), '<') || !referencesValid(a.value()))
            return false;
    }
    return true;
}

// Everything pugixml accepts but the old DOM refused; see XmlDoc.h.
bool acceptable(const QByteArray& bytes) {
    if (hasForbiddenBytes(bytes))
        return false;
    pugi::xml_document check;
    if (check.load_buffer(bytes.constData(), size_t(bytes.size()), kCheckFlags, pugi::encoding_utf8).status !=
        pugi::status_ok)
        return false;

    int elements = 0;
    for (pugi::xml_node n = check.first_child(); n; n = n.next_sibling()) {
        switch (n.type()) {
        case pugi::node_element:
            ++elements;
            break;
        case pugi::node_declaration:
            if (n != check.first_child())
                return false;
            break;
        case pugi::node_comment:
        case pugi::node_pi:
            break;
        default: // DOCTYPE, and text that survived the whitespace filter
            return false;
        }
    }
    if (elements != 1)
        return false;

    std::unordered_set<std::string_view> seen;
    pugi::xml_node n = check.first_child();
    while (n) {
        if (n.type() == pugi::node_element && !elementValid(n, seen))
            return false;
        if (n.type() == pugi::node_pcdata && !referencesValid(n.value()))
            return false;
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling())
            n = n.parent();
        if (n)
            n = n.next_sibling();
    }
    return true;
}

} // namespace

XmlDoc::XmlDoc() : m_doc(std::make_shared<pugi::xml_document>()) {}

namespace {
thread_local quint64 t_parseCount = 0;
} // namespace

quint64 XmlDoc::parseCount() {
    return t_parseCount;
}

std::optional<XmlDoc> XmlDoc::parse(const QString& text) {
    ++t_parseCount;
    const QByteArray bytes = text.toUtf8();
    if (!acceptable(bytes))
        return std::nullopt;
    XmlDoc doc;
    // A declared encoding is ignored: the text is already decoded.
    if (doc.m_doc->load_buffer(bytes.constData(), size_t(bytes.size()), kLoadFlags, pugi::encoding_utf8).status !=
        pugi::status_ok)
        return std::nullopt;
    return doc;
}

XmlDoc XmlDoc::clone() const {
    XmlDoc copy;
    copy.m_doc->reset(*m_doc);
    return copy;
}

XmlNode XmlDoc::root() const {
    return m_doc ? XmlNode(m_doc, m_doc->document_element()) : XmlNode();
}

XmlNode XmlDoc::documentNode() const {
    return m_doc ? XmlNode(m_doc, *m_doc) : XmlNode();
}

QString XmlDoc::text() const {
    return documentNode().xml();
}
