#include "platform/xml/XmlDoc.h"

#include "platform/xml/XmlNames.h"
#include "platform/vb/EventPump.h"

#include <QByteArray>
#include <cstring>
#include <string_view>
#include <unordered_set>

namespace {

// One parse gives the tree the rest of the system works on and shows what a strict DOM refuses:
// values come raw (no parse_escapes), so a bare "&" or a bad reference is seen, and is decoded
// here after the check; top-level text (fragment) and the DOCTYPE are kept as nodes, to be refused.
// Whitespace-only text is dropped (no parse_ws_pcdata), as the old DOM's default did, and tab, CR
// and LF in attribute values still become blanks (parse_wconv_attribute) while a reference such as
// "&#10;" keeps its character, since it is decoded after that conversion. pugixml never resolves an
// entity, so nothing outside is read.
constexpr unsigned int kParseFlags = ((pugi::parse_default | pugi::parse_declaration | pugi::parse_comments |
                                       pugi::parse_pi) &
                                      ~pugi::parse_escapes) |
                                     pugi::parse_doctype | pugi::parse_fragment;

bool isAllowedCode(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Raw characters XML 1.0 forbids. The bytes come from QString::toUtf8(), so they are valid UTF-8
// and surrogates cannot occur; what remains are C0 controls and U+FFFE/U+FFFF.
bool hasForbiddenBytes(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const size_t n = size_t(bytes.size());
    const auto forbiddenAt = [&](size_t i) {
        const unsigned char c = p[i];
        if (c < 0x20)
            return c != 0x9 && c != 0xA && c != 0xD;
        return c == 0xEF && i + 2 < n && p[i + 1] == 0xBF && (p[i + 2] == 0xBE || p[i + 2] == 0xBF);
    };
    // Eight bytes at a time: only a word holding a control character other than tab, LF and CR,
    // or a 0xEF (the lead byte of U+FFFE/U+FFFF), is looked at byte by byte. Every step keeps
    // within its byte, so each flag (0x80 of a byte) belongs to that byte alone.
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kLow7 = kOnes * 0x7F;
    constexpr uint64_t kHighs = kOnes * 0x80;
    const auto zeroBytes = [&](uint64_t y) { return ~(((y & kLow7) + kLow7) | y | kLow7); };
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        const uint64_t below20 = ~(((word & kLow7) + kOnes * 0x60) | word) & kHighs;
        const uint64_t allowed =
            zeroBytes(word ^ (kOnes * 0x09)) | zeroBytes(word ^ (kOnes * 0x0A)) | zeroBytes(word ^ (kOnes * 0x0D));
        if (((below20 & ~allowed) | zeroBytes(word ^ (kOnes * 0xEF))) == 0)
            continue;
        for (size_t k = i; k < i + 8; ++k) {
            if (forbiddenAt(k))
                return true;
        }
    }
    for (; i < n; ++i) {
        if (forbiddenAt(i))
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
// a predefined entity or a reference to an allowed character; `code` gets the character it stands
// for. Scans only the reference itself.
size_t referenceLength(std::string_view s, uint32_t& code) {
    if (s.size() >= 2 && s[1] == '#') {
        const bool hex = s.size() >= 3 && s[2] == 'x';
        size_t i = hex ? 3 : 2;
        const size_t first = i;
        code = 0;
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
    static constexpr std::pair<std::string_view, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& [entity, character] : entities) {
        if (s.substr(0, entity.size()) == entity) {
            code = uint32_t(character);
            return entity.size();
        }
    }
    return 0;
}

void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// The raw value `raw`, whose first "&" is at `at`, with every reference replaced by its character;
// false when one of them is no predefined entity or reference to an allowed character.
bool decodeReferences(std::string_view raw, size_t at, std::string& decoded) {
    decoded.assign(raw.substr(0, at));
    while (at != std::string_view::npos) {
        uint32_t code = 0;
        const size_t len = referenceLength(raw.substr(at), code);
        if (len == 0)
            return false;
        appendUtf8(decoded, code);
        const size_t next = raw.find('&', at + len);
        decoded.append(raw.substr(at + len, next == std::string_view::npos ? std::string_view::npos : next - at - len));
        at = next;
    }
    return true;
}

// Checks the raw value of an attribute (`attribute` true: no "<" either) or a text node and
// replaces it by its decoded text when it holds a reference.
template <typename Holder> bool settleValue(Holder holder, bool attribute, std::string& scratch) {
    const char* raw = holder.value();
    const char* p = raw;
    // Most values hold neither character: one scan finds that.
    while (*p && *p != '&' && *p != '<')
        ++p;
    if (!*p)
        return true;
    if (attribute && std::strchr(p, '<'))
        return false;
    const std::string_view value(raw);
    const size_t at = value.find('&', size_t(p - raw));
    if (at == std::string_view::npos)
        return true;
    return decodeReferences(value, at, scratch) && holder.set_value(scratch.c_str());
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

bool elementValid(pugi::xml_node element, std::unordered_set<std::string_view>& seen, std::string& scratch) {
    if (!nameValid(element.name()))
        return false;
    // A repeated name: the first few names are compared pairwise, later ones through a set.
    constexpr int kPairwise = 16;
    const char* names[kPairwise];
    int count = 0;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        if (!nameValid(name))
            return false;
        if (count < kPairwise) {
            for (int i = 0; i < count; ++i) {
                if (std::strcmp(names[i], name) == 0)
                    return false;
            }
            names[count] = name;
        } else {
            if (count == kPairwise)
                seen = {names, names + kPairwise};
            if (!seen.insert(name).second)
                return false;
        }
        ++count;
        // Decoding a value leaves every name where it is.
        if (!settleValue(a, true, scratch))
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

// Everything pugixml accepts but the old DOM refused is refused here (see XmlDoc.h), and the
// references left raw by the parse are decoded.
bool settle(pugi::xml_document& doc) {
    int elements = 0;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        switch (n.type()) {
        case pugi::node_element:
            ++elements;
            break;
        case pugi::node_declaration:
            if (n != doc.first_child() || !declarationValid(n))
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

    // pugixml's own walk reaches every node with one call each, where a walk through the node
    // handles would take several.
    class Checker final : public pugi::xml_tree_walker {
    public:
        bool for_each(pugi::xml_node& n) override {
            switch (n.type()) {
            case pugi::node_element:
                return elementValid(n, seen, scratch);
            case pugi::node_pcdata:
                return settleValue(n, false, scratch);
            case pugi::node_comment:
                return commentValid(n);
            case pugi::node_pi:
                return nameValid(n.name());
            default:
                return true;
            }
        }

    private:
        std::unordered_set<std::string_view> seen;
        std::string scratch;
    };
    Checker checker;
    return doc.traverse(checker);
}

} // namespace

XmlDoc::XmlDoc() : m_doc(std::make_shared<pugi::xml_document>()) {}

XmlDoc::XmlDoc(std::shared_ptr<pugi::xml_document> doc) : m_doc(std::move(doc)) {}

namespace {
thread_local quint64 t_parseCount = 0;
thread_local quint64 t_charactersParsedHere = 0;
} // namespace

bool XmlDoc::hasDocumentType(QStringView text) {
    qsizetype at = 0;
    const auto skipTo = [&](QStringView end) {
        const qsizetype found = text.indexOf(end, at);
        at = found < 0 ? text.size() : found + end.size();
    };
    while (at < text.size()) {
        const QChar c = text.at(at);
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || (at == 0 && c == QChar::ByteOrderMark)) {
            ++at;
            continue;
        }
        const QStringView rest = text.sliced(at);
        if (rest.startsWith(u"<?"))
            skipTo(u"?>");
        else if (rest.startsWith(u"<!--"))
            skipTo(u"-->");
        else
            return rest.startsWith(u"<!DOCTYPE");
    }
    return false;
}

quint64 XmlDoc::parseCount() {
    return t_parseCount;
}

quint64 XmlDoc::charactersParsedHere() {
    return t_charactersParsedHere;
}

std::optional<XmlDoc> XmlDoc::parse(const QString& text) {
    ++t_parseCount;
    t_charactersParsedHere += quint64(text.size());
    return parseText(text);
}

std::optional<XmlDoc> XmlDoc::parseYielding(QString text) {
    ++t_parseCount;
    // The worker reads the text this call owns: the caller's string may change while events run.
    std::optional<XmlDoc> parsed;
    vb::EventPump::runAside([&] { parsed = parseText(text); });
    return parsed;
}

std::optional<XmlDoc> XmlDoc::parseText(const QString& text) {
    // The tree is parsed in the UTF-8 bytes themselves, which the document keeps, instead of in a
    // copy of them: a large text is not written a second time.
    struct OwnBuffer final : pugi::xml_document {
        QByteArray bytes;
    };
    auto owner = std::make_shared<OwnBuffer>();
    owner->bytes = text.toUtf8();
    QByteArray& bytes = owner->bytes;
    if (bytes.isEmpty() || hasForbiddenBytes(bytes)) // an empty text holds no element
        return std::nullopt;
    // A declared encoding is ignored: the text is already decoded. The parse is given the NUL
    // after the text too (the text holds none): pugixml reads the last byte of a buffer parsed in
    // place apart, and without the NUL it would drop text after the document element unseen.
    if (owner->load_buffer_inplace(bytes.data(), size_t(bytes.size()) + 1, kParseFlags, pugi::encoding_utf8).status !=
            pugi::status_ok ||
        !settle(*owner))
        return std::nullopt;
    return XmlDoc(std::move(owner));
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
