#include "platform/xml/XmlDoc.h"

#include "platform/xml/XmlNames.h"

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

// pugixml's own rules for ASCII name characters are XML's; beyond ASCII it takes any byte.
bool nameValid(const char* name) {
    for (const char* p = name; *p; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80) {
            // QString::fromUtf8 drops a leading U+FEFF, which is a name character like any other.
            QString decoded = QString::fromUtf8(name);
            if (std::strncmp(name, "\xEF\xBB\xBF", 3) == 0)
                decoded.prepend(QChar(0xFEFF));
            return XmlNames::isName(decoded);
        }
    }
    return true;
}

bool elementValid(pugi::xml_node element, std::unordered_set<std::string_view>& seen) {
    if (!nameValid(element.name()))
        return false;
    seen.clear();
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        if (!seen.insert(a.name()).second || !nameValid(a.name()))
            return false;
        if (std::strchr(a.value(), '<') || !referencesValid(a.value()))
            return false;
    }
    return true;
}

bool matchesWhile(std::string_view s, bool (*accepts)(char)) {
    if (s.empty())
        return false;
    for (const char c : s) {
        if (!accepts(c))
            return false;
    }
    return true;
}

// The declaration holds what XML allows and nothing else: version, then optionally encoding, then
// optionally standalone. pugixml reads any pseudo-attribute (with references decoded), and such a
// value can hold "?>", which would end the declaration when it is written back.
bool declarationValid(pugi::xml_node declaration) {
    if (std::string_view(declaration.name()) != "xml")
        return false;
    pugi::xml_attribute a = declaration.first_attribute();
    if (!a || std::string_view(a.name()) != "version")
        return false;
    const std::string_view version = a.value();
    if (version.size() < 3 || version.substr(0, 2) != "1." || !matchesWhile(version.substr(2), isDigit))
        return false;
    a = a.next_attribute();
    if (a && std::string_view(a.name()) == "encoding") {
        const std::string_view encoding = a.value();
        const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
        const auto isEncodingChar = [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(c) || c == '.' || c == '_' || c == '-';
        };
        if (encoding.empty() || !isLetter(encoding.front()) || !matchesWhile(encoding, isEncodingChar))
            return false;
        a = a.next_attribute();
    }
    if (a && std::string_view(a.name()) == "standalone") {
        const std::string_view standalone = a.value();
        if (standalone != "yes" && standalone != "no")
            return false;
        a = a.next_attribute();
    }
    return !a;
}

// XML forbids "--" inside a comment and a "-" right before its end.
bool commentValid(pugi::xml_node comment) {
    const std::string_view text = comment.value();
    return text.find("--") == std::string_view::npos && (text.empty() || text.back() != '-');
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
            if (n != check.first_child() || !declarationValid(n))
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
        if (n.type() == pugi::node_comment && !commentValid(n))
            return false;
        if (n.type() == pugi::node_pi && !nameValid(n.name()))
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
