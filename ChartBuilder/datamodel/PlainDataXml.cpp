#include "PlainDataXml.h"

#include "DataXmlLoadRules.h"
#include "SlicedPump.h"

#include "common/mXMLUtilsSpecialChars.h"
#include "platform/vb/Text.h"

#include <algorithm>
#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// What an ASCII character may be in the plain shape, one lookup for the hot loops.
enum CharClass : uint8_t { Space = 1, NameStart = 2, NameChar = 4, InValue = 8 };

constexpr std::array<uint8_t, 128> kClasses = [] {
    std::array<uint8_t, 128> classes{};
    for (int c = 0x20; c < 0x80; ++c)
        classes[c] = InValue;
    classes[u'&'] = classes[u'<'] = classes[u'"'] = classes[u'\''] = 0; // the quotes end a value
    for (const char16_t c : {u' ', u'\t', u'\r', u'\n'})
        classes[c] |= Space;
    for (int c = 0; c < 26; ++c) {
        classes[u'a' + c] |= NameStart | NameChar;
        classes[u'A' + c] |= NameStart | NameChar;
    }
    classes[u'_'] |= NameStart | NameChar;
    for (const char16_t c : {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u'-', u'.'})
        classes[c] |= NameChar;
    return classes;
}();

bool is(char16_t c, CharClass kind) {
    return c < 0x80 && (kClasses[c] & kind) != 0;
}

bool isSpace(char16_t c) {
    return is(c, Space);
}

// Whether the n units at `a` and `b` are the same; a tag is compared a word at a time, in line.
bool sameUnits(const char16_t* a, const char16_t* b, qsizetype n) {
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        uint64_t x;
        uint64_t y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y)
            return false;
    }
    for (; i < n; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// The closing `quote` of an attribute value that starts at `p`, or null when the value holds a
// character that is not plain ("&", "<", a control character, a surrogate, U+FFFE, U+FFFF) or
// runs to `end`. Eight units are looked at together while eight are left.
const char16_t* valueEnd(const char16_t* p, const char16_t* end, char16_t quote) {
#if defined(__SSE2__)
    // Signed comparisons on units with their top bit flipped order them as unsigned numbers.
    const __m128i flip = _mm_set1_epi16(int16_t(0x8000));
    const __m128i below20 = _mm_set1_epi16(int16_t(0x20 ^ 0x8000));
    const __m128i fromD800 = _mm_set1_epi16(int16_t((0xD800 ^ 0x8000) - 1));
    const __m128i toDFFF = _mm_set1_epi16(int16_t((0xDFFF ^ 0x8000) + 1));
    const __m128i fromFFFE = _mm_set1_epi16(int16_t((0xFFFE ^ 0x8000) - 1));
    const __m128i amp = _mm_set1_epi16(u'&');
    const __m128i lt = _mm_set1_epi16(u'<');
    const __m128i quotes = _mm_set1_epi16(int16_t(quote));
    for (; end - p >= 8; p += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i flipped = _mm_xor_si128(units, flip);
        const __m128i high =
            _mm_and_si128(_mm_cmpgt_epi16(flipped, fromD800),
                          _mm_or_si128(_mm_cmplt_epi16(flipped, toDFFF), _mm_cmpgt_epi16(flipped, fromFFFE)));
        const __m128i bad = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(flipped, below20), high),
                                         _mm_or_si128(_mm_cmpeq_epi16(units, amp), _mm_cmpeq_epi16(units, lt)));
        const int found = _mm_movemask_epi8(_mm_or_si128(bad, _mm_cmpeq_epi16(units, quotes)));
        if (found != 0) {
            const char16_t* at = p + __builtin_ctz(unsigned(found)) / 2;
            return *at == quote ? at : nullptr;
        }
    }
#endif
    for (; p < end; ++p) {
        const char16_t c = *p;
        if (c < 0x80) {
            if (!(kClasses[c] & InValue)) {
                if (c == quote)
                    return p;
                if (c != u'"' && c != u'\'')
                    return nullptr;
            }
        } else if (c >= 0xD800 && (c <= 0xDFFF || c >= 0xFFFE)) {
            return nullptr;
        }
    }
    return nullptr;
}

// A QString over the characters of `text`, without a copy, for the functions that take QStrings.
QString rawText(QStringView text) {
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.utf16()), text.size());
}

struct Attribute {
    QStringView name;
    QStringView value;
    /// The value held references, and is their decoded text, which lives until the next tag.
    bool decoded = false;
};

// The value of an attribute as a text: the characters of the document without a copy, or a copy
// of a decoded value, which does not outlive its tag.
QString valueText(const Attribute& a) {
    return a.decoded ? a.value.toString() : rawText(a.value);
}

bool isAllowedCode(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The reference at `p` (its "&") appended to `out` as the character it stands for; the end of the
// reference (after ";"), or null unless it is a predefined entity or a reference to a character
// XML allows, written as the full parse reads it.
const char16_t* decodeReference(const char16_t* p, const char16_t* end, QString& out) {
    static constexpr std::pair<std::u16string_view, char16_t> entities[] = {
        {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}, {u"&apos;", u'\''}};
    const std::u16string_view rest(p, std::size_t(end - p));
    if (rest.size() >= 2 && rest[1] == u'#') {
        const bool hex = rest.size() >= 3 && rest[2] == u'x';
        std::size_t i = hex ? 3 : 2;
        const std::size_t first = i;
        char32_t code = 0;
        for (; i < rest.size(); ++i) {
            const char16_t c = rest[i];
            int digit = -1;
            if (c >= u'0' && c <= u'9')
                digit = c - u'0';
            else if (hex && c >= u'a' && c <= u'f')
                digit = c - u'a' + 10;
            else if (hex && c >= u'A' && c <= u'F')
                digit = c - u'A' + 10;
            if (digit < 0)
                break;
            code = code * (hex ? 16 : 10) + char32_t(digit);
            if (code > 0x10FFFF)
                return nullptr;
        }
        if (i == first || i >= rest.size() || rest[i] != u';' || !isAllowedCode(code))
            return nullptr;
        const char32_t one[1] = {code};
        out += QString::fromUcs4(one, 1);
        return p + i + 1;
    }
    for (const auto& [entity, character] : entities) {
        if (rest.substr(0, entity.size()) == entity) {
            out += QChar(character);
            return p + entity.size();
        }
    }
    return nullptr;
}

// The tokens of the plain shape. Any step that meets something else fails, and stays failed.
class Scanner {
public:
    /// With `decode`, attribute values may hold references, which are decoded; without, a value
    /// holding one is not plain.
    explicit Scanner(QStringView text, bool decode = false)
        : m_p(text.utf16()), m_end(text.utf16() + text.size()), m_decode(decode) {}

    enum class Next { Element, End, Fail };

    /// The prolog (an XML declaration first of all, then whitespace and comments), then the root's
    /// start tag.
    bool rootTag(QStringView& name, bool& empty) {
        if (startsWith(u"<?xml") && m_end - m_p > 5 && (isSpace(m_p[5]) || m_p[5] == u'?') && !declaration())
            return false;
        return skipMisc() && m_p < m_end && *m_p == u'<' && startTag(name, empty);
    }

    /// After the root's end tag: only whitespace and comments to the end.
    bool atCleanEnd() { return skipMisc() && m_p == m_end; }

    /// Inside the element `open`: whitespace, then a child's start tag (read into name, empty and
    /// attributes()) or the end tag of `open` (consumed).
    Next next(QStringView open, QStringView& name, bool& empty) {
        skipSpace();
        if (m_end - m_p < 2 || *m_p != u'<')
            return Next::Fail;
        if (m_p[1] != u'/')
            return startTag(name, empty) ? Next::Element : Next::Fail;
        m_p += 2;
        if (m_end - m_p < open.size() || QStringView(m_p, open.size()) != open)
            return Next::Fail;
        m_p += open.size();
        skipSpace();
        if (m_p == m_end || *m_p != u'>')
            return Next::Fail;
        ++m_p;
        return Next::End;
    }

    const std::vector<Attribute>& attributes() const { return m_attributes; }
    /// Whether a value of the last start tag read was decoded.
    bool tagDecoded() const { return m_tagDecoded; }
    /// Where the last start tag read begins (its "<").
    const char16_t* tagStart() const { return m_tagStart; }
    /// The units not read yet.
    qsizetype unread() const { return m_end - m_p; }

    /// Whitespace, then an element written exactly as `prefix` (a start tag from its "<" to the
    /// opening quote of its one attribute) continues, with a plain value and "/>" after it (with
    /// whitespace between or not): the value is read and the element passed. Otherwise nothing is
    /// consumed but whitespace, for next() to read whatever comes. A point of a data set is
    /// usually written as the one before.
    bool sameTagAs(QStringView prefix, QStringView& value) {
        skipSpace();
        const char16_t* const close = quotedAfter(m_p, prefix, value);
        return close && passEmptyEnd(close);
    }

    /// The same for an element of two attributes: `prefix` up to the opening quote of the first
    /// value, `between` from after its closing quote to the opening quote of the second.
    bool sameTagAs(QStringView prefix, QStringView between, QStringView& first, QStringView& second) {
        skipSpace();
        const char16_t* close = quotedAfter(m_p, prefix, first);
        close = close ? quotedAfter(close, between, second) : nullptr;
        return close && passEmptyEnd(close);
    }

private:
    // At `p`, exactly `prefix`, which ends with the quote that opens a plain value: the value, and
    // where its closing quote is followed; null when the text goes otherwise.
    const char16_t* quotedAfter(const char16_t* p, QStringView prefix, QStringView& value) const {
        const qsizetype n = prefix.size();
        // Room for the value's closing quote and "/>" at least.
        if (n == 0 || m_end - p < n + 3 || !sameUnits(p, prefix.utf16(), n))
            return nullptr;
        const char16_t* const start = p + n;
        const char16_t* const v = valueEnd(start, m_end - 2, prefix.back().unicode());
        if (!v)
            return nullptr;
        value = QStringView(start, v - start);
        return v + 1;
    }

    // Whitespace and "/>" from `p`, which the element's last value closed: the element is passed.
    bool passEmptyEnd(const char16_t* p) {
        while (p < m_end && isSpace(*p))
            ++p;
        if (m_end - p < 2 || p[0] != u'/' || p[1] != u'>')
            return false;
        m_p = p + 2;
        return true;
    }

    void skipSpace() {
        while (m_p < m_end && isSpace(*m_p))
            ++m_p;
    }

    bool startsWith(QStringView s) const { return m_end - m_p >= s.size() && QStringView(m_p, s.size()) == s; }

    // Whitespace and comments, outside the root. A comment the full parse refuses ("--" in it, a
    // "-" before its end) or holding a character not plain in a value but tab, CR and LF is
    // handed over.
    bool skipMisc() {
        while (true) {
            skipSpace();
            if (!startsWith(u"<!--"))
                return true;
            m_p += 4;
            while (true) {
                if (m_p == m_end)
                    return false;
                const char16_t c = *m_p;
                if (c == u'-' && m_end - m_p >= 2 && m_p[1] == u'-') {
                    if (m_end - m_p < 3 || m_p[2] != u'>')
                        return false;
                    m_p += 3;
                    break;
                }
                if ((c < 0x20 && !isSpace(c)) || (c >= 0xD800 && (c <= 0xDFFF || c >= 0xFFFE)))
                    return false;
                ++m_p;
            }
        }
    }

    // The "=" after a name and the quote that opens its value, space allowed around the "=".
    bool openValue(char16_t& quote) {
        skipSpace();
        if (m_p == m_end || *m_p != u'=')
            return false;
        ++m_p;
        skipSpace();
        if (m_p == m_end || (*m_p != u'"' && *m_p != u'\''))
            return false;
        quote = *m_p++;
        return true;
    }

    // The XML declaration at the very start of the text, in the form the full parse keeps: version
    // ("1." and digits), then optionally encoding (a letter, then letters, digits, ".", "_", "-"),
    // then optionally standalone ("yes" or "no"). Anything else is handed over.
    bool declaration() {
        m_p += 5;
        const auto pseudo = [this](QStringView pseudoName, auto&& valid) {
            const char16_t* const before = m_p;
            skipSpace();
            if (m_p == before || !startsWith(pseudoName)) {
                m_p = before;
                return false;
            }
            m_p += pseudoName.size();
            char16_t quote = 0;
            if (!openValue(quote))
                return false;
            const char16_t* const start = m_p;
            while (m_p < m_end && *m_p != quote)
                ++m_p;
            if (m_p == m_end || !valid(QStringView(start, m_p - start)))
                return false;
            ++m_p;
            return true;
        };
        const auto isAsciiLetter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
        const auto isAsciiDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
        const bool version = pseudo(u"version", [&](QStringView v) {
            return v.size() > 2 && v.startsWith(u"1.") &&
                   std::all_of(v.begin() + 2, v.end(), [&](QChar c) { return isAsciiDigit(c.unicode()); });
        });
        if (!version)
            return false;
        const char16_t* mark = m_p;
        const bool encoding = pseudo(u"encoding", [&](QStringView v) {
            return !v.isEmpty() && isAsciiLetter(v.front().unicode()) &&
                   std::all_of(v.begin(), v.end(), [&](QChar c) {
                       const char16_t u = c.unicode();
                       return isAsciiLetter(u) || isAsciiDigit(u) || u == u'.' || u == u'_' || u == u'-';
                   });
        });
        if (!encoding && m_p != mark)
            return false; // an encoding that is not read as one
        mark = m_p;
        const bool standalone =
            pseudo(u"standalone", [](QStringView v) { return v == u"yes" || v == u"no"; });
        if (!standalone && m_p != mark)
            return false;
        skipSpace();
        if (!startsWith(u"?>"))
            return false;
        m_p += 2;
        return true;
    }

    bool name(QStringView& out) {
        const char16_t* start = m_p;
        if (m_p == m_end || !is(*m_p, NameStart))
            return false;
        ++m_p;
        while (m_p < m_end && is(*m_p, NameChar))
            ++m_p;
        out = QStringView(start, m_p - start);
        return true;
    }

    // At "<": the tag up to and including ">" or "/>".
    bool startTag(QStringView& tagName, bool& empty) {
        m_tagStart = m_p++;
        m_attributes.clear();
        m_decoded.clear();
        m_tagDecoded = false;
        if (!name(tagName))
            return false;
        while (true) {
            const char16_t* before = m_p;
            skipSpace();
            if (m_p == m_end)
                return false;
            if (*m_p == u'>') {
                ++m_p;
                empty = false;
                return true;
            }
            if (*m_p == u'/') {
                if (m_end - m_p < 2 || m_p[1] != u'>')
                    return false;
                m_p += 2;
                empty = true;
                return true;
            }
            // Attributes are apart from the name and from each other.
            if (m_p == before || !attribute())
                return false;
        }
    }

    bool attribute() {
        Attribute a;
        char16_t quote = 0;
        if (!name(a.name) || !openValue(quote))
            return false;
        const char16_t* start = m_p;
        const char16_t* const valueStop = valueEnd(m_p, m_end, quote);
        if (valueStop) {
            m_p = valueStop;
            a.value = QStringView(start, m_p - start);
        } else if (!m_decode || !decodedValue(quote, a)) {
            return false;
        }
        ++m_p;
        // A name given twice is refused by the full parse; many attributes are not plain data.
        if (m_attributes.size() >= kMaxAttributes)
            return false;
        for (const Attribute& earlier : m_attributes) {
            if (earlier.name == a.name)
                return false;
        }
        m_attributes.push_back(a);
        return true;
    }

    // The value at m_p, up to its closing `quote`, with its references decoded into `a`; false
    // when it holds a character not plain in a value, or a reference the full parse refuses. The
    // full parse turns a tab or line break written as such into a space, but keeps one written as
    // a reference.
    bool decodedValue(char16_t quote, Attribute& a) {
        QString& out = m_decoded.emplace_back();
        const char16_t* run = m_p;
        while (true) {
            const char16_t* const stop = valueEnd(m_p, m_end, quote);
            if (stop) {
                out.append(QStringView(run, stop - run));
                m_p = stop;
                break;
            }
            // valueEnd stopped at something not plain: find it.
            while (m_p < m_end && *m_p != quote && *m_p != u'&' && *m_p != u'<' && *m_p >= 0x20 &&
                   !(*m_p >= 0xD800 && (*m_p <= 0xDFFF || *m_p >= 0xFFFE)))
                ++m_p;
            if (m_p == m_end || *m_p != u'&')
                return false;
            out.append(QStringView(run, m_p - run));
            m_p = decodeReference(m_p, m_end, out);
            if (!m_p)
                return false;
            run = m_p;
        }
        a.value = out;
        a.decoded = true;
        m_tagDecoded = true;
        return true;
    }

    static constexpr std::size_t kMaxAttributes = 64;
    const char16_t* m_tagStart = nullptr;
    const char16_t* m_p;
    const char16_t* m_end;
    const bool m_decode;
    bool m_tagDecoded = false;
    std::vector<Attribute> m_attributes;
    // The decoded values of the last tag; a QString's characters stay where they are when the
    // list grows.
    std::vector<QString> m_decoded;
};

void writeStartTag(QString& out, QStringView name, const std::vector<Attribute>& attributes) {
    out += u'<';
    out += name;
    for (const Attribute& a : attributes) {
        out += u' ';
        out += a.name;
        out += u"=\"";
        // Escaped as the document writes a value: "&", "<" and the double quote by name, a control
        // character (from a reference) by number in two digits. A plain value without references
        // can hold the double quote only.
        const char16_t* const chars = a.value.utf16();
        qsizetype from = 0;
        for (qsizetype i = 0; i < a.value.size(); ++i) {
            const char16_t c = chars[i];
            if (c >= 0x20 && c != u'&' && c != u'<' && c != u'"')
                continue;
            out += a.value.mid(from, i - from);
            from = i + 1;
            if (c == u'&') {
                out += u"&amp;";
            } else if (c == u'<') {
                out += u"&lt;";
            } else if (c == u'"') {
                out += u"&quot;";
            } else {
                const char16_t number[] = {u'&', u'#', char16_t(u'0' + c / 10), char16_t(u'0' + c % 10), u';'};
                out += QStringView(number, 5);
            }
        }
        out += a.value.mid(from);
        out += u'"';
    }
}

// The rest of an element whose start tag was just read: its children are passed over, or written
// to `out` with the element as XmlNode writes them. Kept off the call stack, so that nesting depth
// costs no stack.
bool finishElement(Scanner& scanner, QStringView tagName, bool empty, QString* out) {
    if (out)
        writeStartTag(*out, tagName, scanner.attributes());
    if (empty) {
        if (out)
            *out += u"/>";
        return true;
    }
    std::vector<QStringView> open{tagName};
    bool tagOpen = true; // the last start tag written still waits for ">" or "/>"
    while (!open.empty()) {
        QStringView name;
        bool childEmpty = false;
        switch (scanner.next(open.back(), name, childEmpty)) {
        case Scanner::Next::Fail:
            return false;
        case Scanner::Next::End:
            if (out) {
                if (tagOpen) {
                    *out += u"/>";
                } else {
                    *out += u"</";
                    *out += open.back();
                    *out += u'>';
                }
            }
            tagOpen = false;
            open.pop_back();
            break;
        case Scanner::Next::Element:
            if (out) {
                if (tagOpen)
                    *out += u'>';
                writeStartTag(*out, name, scanner.attributes());
                if (childEmpty)
                    *out += u"/>";
            }
            tagOpen = !childEmpty;
            if (!childEmpty)
                open.push_back(name);
            break;
        }
    }
    return true;
}

// The root's start tag, each child's start tag handed to `child` (which reads the rest of the
// child), the root's end tag and nothing but whitespace after it; false when anything is not
// plain or `child` says so. `rootEmpty` tells a root written "<x/>". Before each child, `shortcut`
// may pass a child it knows by its shape, and say so.
template <typename Child, typename Shortcut>
bool readRoot(Scanner& scanner, bool& rootEmpty, Child&& child, Shortcut&& shortcut) {
    QStringView rootName;
    if (!scanner.rootTag(rootName, rootEmpty))
        return false;
    while (!rootEmpty) {
        if (shortcut())
            continue;
        QStringView name;
        bool empty = false;
        const Scanner::Next next = scanner.next(rootName, name, empty);
        if (next == Scanner::Next::Fail)
            return false;
        if (next == Scanner::Next::End)
            break;
        if (!child(name, empty))
            return false;
    }
    return scanner.atCleanEnd();
}

class Reader {
public:
    Reader(QStringView text, int group, std::optional<QString>* styles)
        : m_scanner(text, true), m_styles(styles), m_group(group),
          m_rules(!mXMLUtils::SpecialCharsRules::current().isEmpty()) {
        // Values and labels are a fraction of the text; growing beyond is the exception.
        m_load.texts.reserve(text.size() / 2);
    }

    std::optional<CellLoad> read() {
        bool stylesSeen = false;
        bool rootEmpty = false;
        const bool read = readRoot(m_scanner, rootEmpty, [&](QStringView name, bool empty) {
            if (vb::EqualAsciiFolded(name, u"set"))
                return rootPoint(name, empty);
            if (vb::EqualAsciiFolded(name, u"categories")) {
                m_hasBody = true;
                return categories(name, empty);
            }
            if (vb::EqualAsciiFolded(name, u"dataset")) {
                m_hasBody = true;
                return dataset(name, empty);
            }
            if (m_rootSeen > 0 && vb::EqualAsciiFolded(name, u"vline") && !m_scanner.attributes().empty()) {
                // The line follows the point under the root read last.
                m_root.lines.emplace_back(m_rootSeen - 1, decodedLines(m_scanner.attributes()));
            }
            if (m_styles && !stylesSeen && vb::EqualAsciiFolded(name, u"styles")) {
                stylesSeen = true;
                QString text;
                const bool written = finishElement(m_scanner, name, empty, &text);
                *m_styles = std::move(text);
                return written;
            }
            return finishElement(m_scanner, name, empty, nullptr);
        }, [&] { return repeatedRootPoint(); });
        if (!read || rootEmpty)
            return std::nullopt;
        return assemble();
    }

private:
    bool categories(QStringView name, bool empty) {
        // A later categories element replaces what an earlier one gave.
        m_load.categories.clear();
        if (empty)
            return true;
        QStringView samePrefix; // the tag of the last category that gave its label alone
        while (true) {
            QStringView item;
            if (m_scanner.sameTagAs(samePrefix, item)) {
                m_load.categories.push_back(labelCategory(rawText(item), true));
                m_pump.tick();
                continue;
            }
            bool itemEmpty = false;
            const Scanner::Next next = m_scanner.next(name, item, itemEmpty);
            if (next != Scanner::Next::Element)
                return next == Scanner::Next::End;
            const std::vector<Attribute>& attributes = m_scanner.attributes();
            if (vb::EqualAsciiFolded(item, u"category") && attributes.size() == 1 &&
                vb::EqualAsciiFolded(attributes.front().name, u"label")) {
                const QStringView label = attributes.front().value;
                m_load.categories.push_back(labelCategory(valueText(attributes.front()), !attributes.front().decoded));
                // A decoded label is not in the text: the next category is read in full.
                samePrefix = attributes.front().decoded ? QStringView()
                                                        : QStringView(m_scanner.tagStart(), label.utf16());
            } else if (vb::EqualAsciiFolded(item, u"category")) {
                QStringView label;
                for (const Attribute& a : attributes) {
                    if (vb::EqualAsciiFolded(a.name, u"label")) {
                        label = a.value;
                        break;
                    }
                }
                DataXmlLoad::addCategory(m_load, label, decodedLines(attributes));
            } else if (vb::EqualAsciiFolded(item, u"vline") && !attributes.empty()) {
                if (m_load.categories.empty())
                    return false; // a line before the first category: the full way refuses the chart
                DataXmlLoad::setVLine(m_load, m_load.categories.back(), decodedLines(attributes));
            }
            m_pump.tick();
            if (!finishElement(m_scanner, item, itemEmpty, nullptr))
                return false;
        }
    }

    const QString& decodedLines(const std::vector<Attribute>& attributes) {
        m_scratch.resize(0); // keeps the room, where clear() would free it
        for (const Attribute& a : attributes)
            DataXmlLoad::appendDecodedLine(m_scratch, rawText(a.name), valueText(a));
        return m_scratch;
    }

    bool dataset(QStringView name, bool empty) {
        // The records below are gone before the text is: they may refer to its characters.
        QList<DataXmlLoad::Pair> pairs;
        pairs.reserve(qsizetype(m_scanner.attributes().size()));
        for (const Attribute& a : m_scanner.attributes())
            pairs.append({rawText(a.name).toLower(), valueText(a)});
        const int place = int(m_load.series.size());
        DataXmlLoad::addSeries(m_load, DataXmlLoad::dataSetOf(std::move(pairs), place), m_scratch);
        DataXmlLoad::Span span{m_values.size(), 0};
        // A data set has a point per category, as a rule; the room still grows by doubling.
        if (const std::size_t needed = m_values.size() + m_load.categories.size(); needed > m_values.capacity())
            m_values.reserve(std::max(needed, 2 * m_values.capacity()));
        if (!empty) {
            cDataConverter::PointRecord point;
            QStringView samePrefix; // the tag of the last point that gave its value alone
            while (true) {
                QStringView item;
                if (m_scanner.sameTagAs(samePrefix, item)) {
                    m_values.push_back(m_load.texts.add(item));
                    ++span.count;
                    m_pump.tick();
                    continue;
                }
                bool itemEmpty = false;
                const Scanner::Next next = m_scanner.next(name, item, itemEmpty);
                if (next == Scanner::Next::Fail)
                    return false;
                if (next == Scanner::Next::End)
                    break;
                // Every child is a point. Most carry their value alone; the others take the
                // record the full way reads.
                const std::vector<Attribute>& attributes = m_scanner.attributes();
                if (attributes.empty()) {
                    m_values.emplace_back();
                } else if (attributes.size() == 1 && vb::EqualAsciiFolded(attributes.front().name, u"value")) {
                    const QStringView value = attributes.front().value;
                    m_values.push_back(m_load.texts.add(value));
                    samePrefix = attributes.front().decoded ? QStringView()
                                                            : QStringView(m_scanner.tagStart(), value.utf16());
                } else {
                    point = {};
                    for (const Attribute& a : attributes)
                        DataXmlLoad::takePointAttribute(point, rawText(a.name), valueText(a));
                    DataXmlLoad::finishPoint(point);
                    m_values.push_back(DataXmlLoad::addPoint(m_load, int(span.count) + 1, place + 2, point, m_scratch));
                }
                ++span.count;
                m_pump.tick();
                if (!itemEmpty && !finishElement(m_scanner, item, itemEmpty, nullptr))
                    return false;
            }
        }
        m_spans.push_back(span);
        // Points under the root count only after the last data set; the places of those read
        // before it stay, as missing points.
        m_root.values.clear();
        m_root.extras.clear();
        return true;
    }

    // A category of its label alone; `plain` when the label stands in the text as it is read, so
    // that without rules to apply it is the category's label and line as it is.
    CellLoad::Category labelCategory(const QString& label, bool plain) {
        return plain && !m_rules ? DataXmlLoad::plainLabelCategory(m_load.texts, label)
                                 : DataXmlLoad::labelOnlyCategory(m_load.texts, label, m_scratch);
    }

    // Whether points under the root only count: a chart with categories or data sets, not for a
    // single-series grid.
    bool rootPointsOnlyCount() const { return m_hasBody && m_group != 1; }

    // The category of a point under the root: its label, or an empty one without. Once categories
    // or a data set were read, only a single-series grid reads the points, for their values alone;
    // their categories are made only where rules apply, since a rule may log.
    void addRootCategory(const QString* label, bool plain) {
        if (m_hasBody && !m_rules)
            return;
        if (label)
            m_root.categories.push_back(labelCategory(*label, plain));
        else
            m_root.categories.emplace_back();
    }

    // A point under the root: in a chart without categories and data sets a category and a value
    // of the one data set, in a single-series grid a value; in any other chart it only counts.
    bool rootPoint(QStringView name, bool empty) {
        if (rootPointsOnlyCount()) {
            ++m_rootSeen;
            return finishElement(m_scanner, name, empty, nullptr);
        }
        m_root.values.resize(m_rootSeen, CellLoad::Slice());
        ++m_rootSeen;
        const std::size_t before = m_load.extras.size();
        m_root.values.push_back(rootPointValue(int(m_rootSeen), empty));
        if (m_load.extras.size() != before) {
            // The extras go with the root points' values, which are placed at the end.
            m_root.extras.insert(m_root.extras.end(), m_load.extras.begin() + std::ptrdiff_t(before),
                                 m_load.extras.end());
            m_load.extras.resize(before);
        }
        m_pump.tick();
        return finishElement(m_scanner, name, empty, nullptr);
    }

    // A point under the root written as the one before it that gave its value, or its label and
    // value, alone: read as rootPoint() reads that one.
    bool repeatedRootPoint() {
        if (m_rootShape.prefix.isEmpty())
            return false;
        QStringView first;
        QStringView second;
        const bool labelled = !m_rootShape.between.isEmpty();
        if (labelled ? !m_scanner.sameTagAs(m_rootShape.prefix, m_rootShape.between, first, second)
                     : !m_scanner.sameTagAs(m_rootShape.prefix, first))
            return false;
        if (rootPointsOnlyCount()) {
            ++m_rootSeen;
            return true;
        }
        m_root.values.resize(m_rootSeen, CellLoad::Slice());
        ++m_rootSeen;
        const bool labelFirst = labelled && m_rootShape.labelFirst;
        const QString label = rawText(labelFirst ? first : second);
        addRootCategory(labelled ? &label : nullptr, true);
        m_root.values.push_back(m_load.texts.add(labelled && labelFirst ? second : first));
        m_pump.tick();
        return true;
    }

    // Keeps the tag of a point under the root that gives its value, or its label and value, alone
    // and plain, for the points written as it is.
    void keepRootShape(const Attribute* label) {
        const std::vector<Attribute>& attributes = m_scanner.attributes();
        if (m_scanner.tagDecoded() || attributes.size() != (label ? 2u : 1u)) {
            m_rootShape = {};
            return;
        }
        const QStringView first = attributes.front().value;
        m_rootShape.prefix = QStringView(m_scanner.tagStart(), first.utf16());
        m_rootShape.between = {};
        if (label) {
            const QStringView second = attributes.back().value;
            m_rootShape.between = QStringView(first.utf16() + first.size() + 1, second.utf16());
            m_rootShape.labelFirst = label == &attributes.front();
        }
        if (!m_rootRoomMade) {
            // Points written alike usually fill the rest of the text: room for as many as it can
            // hold, made once rather than by doubling. A label and its line take about twice the
            // label's units, so the texts take up to about as many units as the rest of the text.
            m_rootRoomMade = true;
            const qsizetype unread = m_scanner.unread();
            const auto points = std::size_t(unread / (m_rootShape.prefix.size() + m_rootShape.between.size() + 3));
            m_root.values.reserve(m_root.values.size() + points);
            if (label && !(m_hasBody && !m_rules)) {
                m_root.categories.reserve(m_root.categories.size() + points);
                m_load.texts.reserve(unread);
            }
        }
    }

    // The value of a point under the root, in row `row` of the value column, and its category:
    // its label, or an empty one. `empty` tells a point written "<x .../>".
    CellLoad::Slice rootPointValue(int row, bool empty) {
        const std::vector<Attribute>& attributes = m_scanner.attributes();
        // Most points carry their value alone, or their label and value.
        const Attribute* value = nullptr;
        const Attribute* label = nullptr;
        bool plain = true;
        for (const Attribute& a : attributes) {
            if (!value && vb::EqualAsciiFolded(a.name, u"value"))
                value = &a;
            else if (!label && vb::EqualAsciiFolded(a.name, u"label"))
                label = &a;
            else
                plain = false;
        }
        if (plain) {
            if (value && empty)
                keepRootShape(label);
            else
                m_rootShape = {};
            const QString labelText = label ? valueText(*label) : QString();
            addRootCategory(label ? &labelText : nullptr, label && !label->decoded);
            return value ? m_load.texts.add(value->value) : CellLoad::Slice();
        }
        m_rootShape = {};
        cDataConverter::PointRecord point;
        for (const Attribute& a : attributes)
            DataXmlLoad::takePointAttribute(point, rawText(a.name), valueText(a));
        DataXmlLoad::finishPoint(point);
        std::optional<QString> labelText;
        for (qsizetype k = 0; k < point.attributes.size(); ++k) {
            if (point.attributes.at(k).first == u"label") {
                labelText = point.attributes.takeAt(k).second;
                break;
            }
        }
        addRootCategory(labelText ? &*labelText : nullptr, false);
        return DataXmlLoad::addPoint(m_load, row, 2, point, m_scratch);
    }

    std::optional<CellLoad> assemble() {
        if (!DataXmlLoad::placeRootPoints(m_load, m_values, m_spans, m_root, m_hasBody, m_group, m_scratch))
            return std::nullopt;
        if (m_load.categories.empty() || m_spans.empty())
            return std::nullopt; // the full way refuses such a chart
        DataXmlLoad::placeValues(m_load, m_values, m_spans);
        return std::move(m_load);
    }

    Scanner m_scanner;
    std::optional<QString>* m_styles;
    const int m_group;
    const bool m_rules; // special-character rules are in force
    // The tag of the last point under the root that gave its value, or its label and value, alone:
    // the text before the first value and, with a label, the text between the two values.
    struct RootShape {
        QStringView prefix;
        QStringView between;
        bool labelFirst = true;
    };
    RootShape m_rootShape;
    bool m_rootRoomMade = false;
    bool m_hasBody = false; // categories or a data set seen
    std::size_t m_rootSeen = 0;
    DataXmlLoad::RootPoints m_root;
    CellLoad m_load;
    std::vector<CellLoad::Slice> m_values;
    std::vector<DataXmlLoad::Span> m_spans; // the values of every data set, one after the other
    QString m_scratch;
    SlicedPump m_pump;
};

} // namespace

namespace PlainDataXml {

std::optional<CellLoad> read(QStringView text, int group, std::optional<QString>* styles) {
    // The styles are reported only with the cells.
    std::optional<QString> found;
    std::optional<CellLoad> load = Reader(text, group, styles ? &found : nullptr).read();
    if (load && styles && found)
        *styles = std::move(found);
    return load;
}

std::optional<QByteArray> dataChildrenXml(QStringView text) {
    Scanner scanner(text, true);
    QString out;
    bool rootEmpty = false;
    const bool read = readRoot(scanner, rootEmpty, [&](QStringView name, bool empty) {
        const bool data = !vb::EqualAsciiFolded(name, u"pp_internal") && !vb::EqualAsciiFolded(name, u"trendlines") &&
                          !vb::EqualAsciiFolded(name, u"styles");
        return finishElement(scanner, name, empty, data ? &out : nullptr);
    }, [] { return false; });
    if (!read)
        return std::nullopt;
    return out.toUtf8();
}

} // namespace PlainDataXml
