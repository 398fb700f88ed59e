/*
 * Turns files into bytes, bytes into text and chart text back into bytes, refusing with a message
 * rather than guessing. read gets the bytes through FileReader; decodeXml then settles the
 * encoding from the mark, the declaration or the UTF-8 default, and hands the mark back. A caller
 * that passes this mark on to encodeXml gets a chart without a declaration written in the encoding
 * it came in. Both directions find the declaration through declaredName, and text for Latin-1 or
 * ASCII passes through withReferences first. The functions share no state.
 */
#include "platform/host/HostFileReader.h"

#include "platform/files/FileReader.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringView>

#include <algorithm>

namespace {

// Utf16 is plain "UTF-16", whose byte order only a mark says; "UTF-16LE" and "UTF-16BE" name theirs.
enum class Encoding { Utf8, Utf16, Utf16LE, Utf16BE, Latin1, Ascii, Unknown };

bool isUtf16(Encoding encoding) {
    return encoding == Encoding::Utf16 || encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE;
}

QString maxSizeText() {
    return QStringLiteral("%1 MiB").arg(HostFileReader::kMaxBytes / (1024 * 1024));
}

bool isXmlBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Where an XML declaration at the start of `text` names its encoding: the name's first character
// and its end; -1 when there is no declaration or it names none.
struct DeclaredName {
    qsizetype from = -1;
    qsizetype to = -1;
};

// Finds the name by position, so that encodeXmlFile can replace it in place. In <?xml
// version="1.0" encoding="UTF-8"?> the word "encoding" starts at 20 and the quote stands at 29, so
// the result is {30, 35}: `to` is the closing quote, one past the name.
DeclaredName declaredName(QStringView text) {
    // The blank after "<?xml" tells a declaration from an instruction whose name merely starts so,
    // such as <?xml-stylesheet.
    if (!text.startsWith(u"<?xml") || text.size() < 6 || !isXmlBlank(text.at(5)))
        return {};
    // Without a "?>" the search runs to the end of `text`; decodeXml passes at most the first 1024
    // bytes, so a declaration may be cut there.
    const qsizetype end = text.indexOf(u"?>");
    const QStringView declaration = text.left(end < 0 ? text.size() : end);
    qsizetype at = declaration.indexOf(u"encoding");
    if (at < 0)
        return {};
    at += 8;
    while (at < declaration.size() && isXmlBlank(declaration.at(at)))
        ++at;
    if (at >= declaration.size() || declaration.at(at) != u'=')
        return {};
    ++at;
    while (at < declaration.size() && isXmlBlank(declaration.at(at)))
        ++at;
    if (at >= declaration.size() || (declaration.at(at) != u'"' && declaration.at(at) != u'\''))
        return {};
    // The name ends at the same kind of quote that opened it; XML allows either kind.
    const QChar quote = declaration.at(at);
    const qsizetype close = declaration.indexOf(quote, at + 1);
    if (close < 0)
        return {};
    return {at + 1, close};
}

// The encoding named in an XML declaration at the start of `text`; "" when there is none.
QString declaredEncoding(QStringView text) {
    const DeclaredName name = declaredName(text);
    return name.from < 0 ? QString() : text.sliced(name.from, name.to - name.from).toString();
}

// Names match in any case, so "utf-8" is Utf8. A name not listed, such as "windows-1252", gives
// Unknown, which decodeXml and encodeXml both refuse.
Encoding encodingNamed(const QString& name) {
    const QString n = name.toUpper();
    if (n == u"UTF-8" || n == u"UTF8")
        return Encoding::Utf8;
    if (n == u"UTF-16")
        return Encoding::Utf16;
    if (n == u"UTF-16LE")
        return Encoding::Utf16LE;
    if (n == u"UTF-16BE")
        return Encoding::Utf16BE;
    for (const char16_t* latin1 : {u"ISO-8859-1", u"ISO_8859-1", u"ISO8859-1", u"LATIN1", u"LATIN-1", u"L1",
                                   u"CP819", u"IBM819", u"ISO-IR-100", u"CSISOLATIN1"}) {
        if (n == QStringView(latin1))
            return Encoding::Latin1;
    }
    if (n == u"US-ASCII" || n == u"ASCII")
        return Encoding::Ascii;
    return Encoding::Unknown;
}

// Decodes all of `bytes` or nothing. The decoder is stateless because no further call follows: a
// sequence cut off at the end counts as an error instead of being kept for the next piece.
std::optional<QString> decodeStrictly(QStringDecoder::Encoding encoding, QByteArrayView bytes) {
    // Converting the initial mark keeps a U+FEFF that is text; the file's own mark is gone already.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    // The UTF-16 decoder lets a lone surrogate through; it is no character.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high surrogate followed by a low one is a whole character, and both units are passed
        // over; a surrogate met in any other way stands alone.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return std::nullopt;
    }
    return text;
}

// Lets a caller set the message and leave with nullopt in a single return statement.
std::optional<QString> refuse(QString& error, const QString& message) {
    error = message;
    return std::nullopt;
}

// `xml` with every character beyond `last` written as a character reference ("&#8364;"), where
// XML reads one: in text, in attribute values and in CDATA sections (closed around it). In a
// name, a comment, a processing instruction or a document type no reference is read: such a
// character, or one that is no character (a lone surrogate), gives nullopt.
std::optional<QString> withReferences(const QString& xml, char16_t last) {
    // Text that fits as it is comes back unchanged, without the walk through its markup below.
    if (std::all_of(xml.begin(), xml.end(), [last](QChar c) { return c.unicode() <= last; }))
        return xml;
    enum class Place { Text, Tag, Value, Comment, Instruction, CData, DocType };
    Place place = Place::Text;
    // The quote that opened the current attribute value; the other kind may stand inside the value
    // without ending it.
    QChar quote;
    int brackets = 0; // open "[" of a document type's internal subset
    QString out;
    out.reserve(xml.size() + xml.size() / 8);
    const QStringView all(xml);
    const auto opens = [&all](qsizetype at, QStringView what) { return all.sliced(at).startsWith(what); };
    for (qsizetype i = 0; i < xml.size(); ++i) {
        const QChar c = xml.at(i);
        if (c.unicode() > last) {
            // A pair must become one reference for the whole character: D83D DE00 gives &#128512;,
            // while a reference to either half would be no valid XML.
            char32_t code = c.unicode();
            if (c.isHighSurrogate() && i + 1 < xml.size() && xml.at(i + 1).isLowSurrogate())
                code = QChar::surrogateToUcs4(c, xml.at(i + 1));
            else if (c.isSurrogate())
                return std::nullopt;
            if (place != Place::Text && place != Place::Value && place != Place::CData)
                return std::nullopt;
            const QString reference = QStringLiteral("&#%1;").arg(uint(code));
            // Inside CDATA "&#8364;" would be read as plain characters, so the section is closed
            // before the reference and opened again after it: <![CDATA[€]]> becomes
            // <![CDATA[]]>&#8364;<![CDATA[]]>.
            out += place == Place::CData ? QStringLiteral("]]>") + reference + QStringLiteral("<![CDATA[") : reference;
            // The reference has covered the low surrogate too; the loop must not meet it as a lone
            // one.
            if (code > 0xFFFF)
                ++i;
            continue;
        }
        out.append(c);
        switch (place) {
        case Place::Text:
            if (c != u'<')
                break;
            // The longer openings are tested first, since "<!" begins them as well. The rest of
            // the opening is copied and skipped at once, so its own dashes cannot count towards
            // the end: in "<!-->" the comment is still open.
            if (opens(i, u"<!--"))
                place = Place::Comment, out += all.sliced(i + 1, 3), i += 3;
            else if (opens(i, u"<![CDATA["))
                place = Place::CData, out += all.sliced(i + 1, 8), i += 8;
            else if (opens(i, u"<!"))
                place = Place::DocType;
            else if (opens(i, u"<?"))
                place = Place::Instruction;
            else
                place = Place::Tag;
            break;
        case Place::Tag:
            // A ">" inside a quoted value does not end the tag, which is why values are a place of
            // their own.
            if (c == u'"' || c == u'\'')
                place = Place::Value, quote = c;
            else if (c == u'>')
                place = Place::Text;
            break;
        case Place::Value:
            if (c == quote)
                place = Place::Tag;
            break;
        case Place::Comment:
            // The first character of the closing mark is already in `out`; the other two are added
            // here and skipped.
            if (c == u'-' && opens(i, u"-->"))
                place = Place::Text, out += u"->", i += 2;
            break;
        case Place::Instruction:
            if (c == u'?' && opens(i, u"?>"))
                place = Place::Text, out += u'>', ++i;
            break;
        case Place::CData:
            if (c == u']' && opens(i, u"]]>"))
                place = Place::Text, out += u"]>", i += 2;
            break;
        case Place::DocType:
            // In <!DOCTYPE a [<!ELEMENT a ANY>]> the first ">" comes while one bracket is open and
            // ends only the inner declaration; the last one, with the count back at 0, ends the
            // document type.
            if (c == u'[')
                ++brackets;
            else if (c == u']')
                --brackets;
            else if (c == u'>' && brackets <= 0)
                place = Place::Text;
            break;
        }
    }
    return out;
}

} // namespace

QString HostFileReader::shownName(const QByteArray& nativePath) {
    QString shown;
    shown.reserve(nativePath.size());
    for (qsizetype i = 0; i < nativePath.size();) {
        const auto lead = uchar(nativePath.at(i));
        // The lead byte tells how long its sequence should be; 0 marks a byte from 0x80 to 0xBF,
        // which can only continue a sequence.
        const qsizetype length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        // One sequence at a time: it is UTF-8 when it decodes and encodes back to itself.
        if (length > 0 && i + length <= nativePath.size()) {
            const QByteArray sequence = nativePath.sliced(i, length);
            const QString decoded = QString::fromUtf8(sequence);
            // Comparing the bytes, rather than looking for U+FFFD, lets a name that really holds
            // that character show it.
            if (decoded.toUtf8() == sequence) {
                shown += decoded;
                i += length;
                continue;
            }
        }
        // Only this one byte is written off, so the next gets its own chance: C3 41 shows as
        // "\xC3A".
        shown += QStringLiteral("\\x") + QString::number(lead, 16).toUpper().rightJustified(2, u'0');
        ++i;
    }
    return shown;
}

std::optional<QByteArray> HostFileReader::read(const QString& path, QString& error) {
    // encodeName gives the bytes Qt itself would use for this file name, so both overloads read by
    // the same route.
    return read(QFile::encodeName(path), error);
}

std::optional<QByteArray> HostFileReader::read(const QByteArray& nativePath, QString& error) {
    // For messages alone; the file is opened by its original bytes, which the shown form may not
    // give back.
    const QString path = shownName(nativePath);
    FileReader::Result file = FileReader::read(nativePath, kMaxBytes);
    switch (file.refusal) {
    case FileReader::Refusal::None:
        return std::move(file.bytes);
    case FileReader::Refusal::Missing:
        error = QStringLiteral("File not found: %1").arg(path);
        break;
    case FileReader::Refusal::NotRegular:
        error = QStringLiteral("%1 is not a regular file.").arg(path);
        break;
    case FileReader::Refusal::TooLarge:
        // Both values go in with one call of arg, so a "%2" that happens to be in the file name is
        // left as it stands.
        error = QStringLiteral("%1 is larger than %2; vurlo-host reads files of up to %2.").arg(path, maxSizeText());
        break;
    case FileReader::Refusal::Unreadable:
        error = QStringLiteral("Cannot read %1: %2").arg(path, file.reason);
        break;
    }
    return std::nullopt;
}

std::optional<QString> HostFileReader::decodeXml(const QByteArray& bytes, QString& error, Mark* mark) {
    const auto invalid = [&error](const QString& encoding) {
        return refuse(error, QStringLiteral("The chart file is not valid %1.").arg(encoding));
    };
    // This test must come before the one for UTF-16: the little-endian UTF-32 mark FF FE 00 00
    // begins with the UTF-16LE mark FF FE. The lengths are given because the marks hold zero
    // bytes.
    if (bytes.startsWith(QByteArrayView("\xFF\xFE\x00\x00", 4)) || bytes.startsWith(QByteArrayView("\x00\x00\xFE\xFF", 4)))
        return refuse(error, QStringLiteral("The chart file is in UTF-32, which vurlo-host does not read; save it as UTF-8."));

    Encoding fromMark = Encoding::Unknown;
    qsizetype markLength = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        fromMark = Encoding::Utf8;
        markLength = 3;
    } else if (bytes.startsWith("\xFF\xFE")) {
        fromMark = Encoding::Utf16LE;
        markLength = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        fromMark = Encoding::Utf16BE;
        markLength = 2;
    }
    // The mark is cut off here because decodeStrictly would keep it as a character, and the
    // declaration has to stand at the very start of the text.
    const QByteArrayView body = QByteArrayView(bytes).sliced(markLength);
    // Set before the contents are checked, so a caller may find a mark here although the decoding
    // is then refused; the UTF-32 refusal above leaves it untouched.
    if (mark) {
        *mark = fromMark == Encoding::Utf8      ? Mark::Utf8
                : fromMark == Encoding::Utf16LE ? Mark::Utf16LE
                : fromMark == Encoding::Utf16BE ? Mark::Utf16BE
                                                : Mark::None;
    }

    // With a UTF-16 mark the text is decoded first and its declaration read afterwards, as the
    // declaration itself is in UTF-16.
    if (fromMark == Encoding::Utf16LE || fromMark == Encoding::Utf16BE) {
        const char* name = fromMark == Encoding::Utf16LE ? "UTF-16LE" : "UTF-16BE";
        // UTF-16 takes two bytes a unit, so an odd count means a cut or damaged file.
        if (body.size() % 2 != 0)
            return invalid(QString::fromLatin1(name));
        const auto text = decodeStrictly(
            fromMark == Encoding::Utf16LE ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE, body);
        if (!text)
            return invalid(QString::fromLatin1(name));
        const QString declared = declaredEncoding(*text);
        // Any of the three UTF-16 names is accepted here; the byte order has already been taken
        // from the mark.
        if (!declared.isEmpty() && !isUtf16(encodingNamed(declared)))
            return refuse(error, QStringLiteral("The chart file starts with a UTF-16 byte-order mark but declares the "
                                                "encoding \"%1\".").arg(declared));
        return text;
    }

    // These are the characters "<?" in either byte order. Zero bytes are valid UTF-8, so without
    // this test the file would show no declaration, count as UTF-8 and decode to text full of
    // U+0000.
    if (body.startsWith(QByteArrayView("<\0?\0", 4)) || body.startsWith(QByteArrayView("\0<\0?", 4)))
        return refuse(error, QStringLiteral("The chart file is in UTF-16 without a byte-order mark; save it with one, "
                                            "or as UTF-8."));
    // The declaration is ASCII in every encoding read here.
    const QString declared = declaredEncoding(QString::fromLatin1(body.first(std::min<qsizetype>(body.size(), 1024))));
    const Encoding encoding = declared.isEmpty() ? Encoding::Utf8 : encodingNamed(declared);
    // A name that is not known is refused here too when the file has a UTF-8 mark.
    if (fromMark == Encoding::Utf8 && encoding != Encoding::Utf8)
        return refuse(error, QStringLiteral("The chart file starts with a UTF-8 byte-order mark but declares the "
                                            "encoding \"%1\".").arg(declared));
    switch (encoding) {
    case Encoding::Utf8:
        if (const auto text = decodeStrictly(QStringDecoder::Utf8, body))
            return text;
        return invalid(QStringLiteral("UTF-8"));
    case Encoding::Latin1:
        // Each byte value is a character in Latin-1, so this decoding has no invalid input.
        return QString::fromLatin1(body);
    case Encoding::Ascii:
        for (const char c : body) {
            // fromLatin1 would take these bytes as accented letters. The cast matters where char
            // is signed: there 0xE9 is -23 and would pass the test.
            if (static_cast<unsigned char>(c) > 0x7F)
                return invalid(QStringLiteral("US-ASCII"));
        }
        return QString::fromLatin1(body);
    // Reached without any mark, as UTF-16 marks have returned above and a UTF-8 mark has been
    // refused.
    case Encoding::Utf16:
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        return refuse(error, QStringLiteral("The chart file declares UTF-16 but has no byte-order mark."));
    case Encoding::Unknown:
        break;
    }
    return refuse(error, QStringLiteral("The chart file declares the encoding \"%1\", which vurlo-host does not read; "
                                        "save it as UTF-8.").arg(declared));
}

std::optional<QByteArray> HostFileReader::encodeXml(const QString& xml, QString& error, Mark mark) {
    const QString declared = declaredEncoding(xml);
    const bool utf16Mark = mark == Mark::Utf16LE || mark == Mark::Utf16BE;
    // A declaration outweighs the mark, which picks the encoding only when none is named. A UTF-16
    // mark then gives plain Utf16, and the byte order is taken from the mark further down.
    const Encoding encoding = !declared.isEmpty() ? encodingNamed(declared)
                              : utf16Mark         ? Encoding::Utf16
                                                  : Encoding::Utf8;
    // Once withReferences has run, no character lies beyond `last`, so toLatin1 loses nothing, for
    // ASCII as well. "é" stays the single byte E9 with a limit of 0xFF and becomes &#233; with
    // 0x7F.
    const auto referenced = [&](char16_t last) -> std::optional<QByteArray> {
        if (const auto text = withReferences(xml, last))
            return text->toLatin1();
        error = QStringLiteral("The chart holds a character that its declared encoding \"%1\" cannot hold in a name, "
                               "a comment or a processing instruction, where no character reference can stand.")
                    .arg(declared);
        return std::nullopt;
    };
    switch (encoding) {
    case Encoding::Utf8:
        // A UTF-16 mark is dropped when the declaration says UTF-8; the UTF-8 mark is written only
        // if the file had it.
        return mark == Mark::Utf8 ? QByteArray("\xEF\xBB\xBF") + xml.toUtf8() : xml.toUtf8();
    case Encoding::Utf16:
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        // A declaration naming the byte order is obeyed whatever mark was read: readers refuse
        // bytes in the other order. The mark goes with every UTF-16 file, which readers take
        // alongside either name, and without which this reader reads no UTF-16.
        const bool bigEndian =
            encoding == Encoding::Utf16BE || (encoding == Encoding::Utf16 && mark == Mark::Utf16BE);
        // "UTF-16BE" read with a little-endian mark is written big-endian; "UTF-16" follows the
        // mark, and with no mark is little-endian.
        QStringEncoder encoder(bigEndian ? QStringEncoder::Utf16BE : QStringEncoder::Utf16LE,
                               QStringEncoder::Flag::WriteBom);
        return QByteArray(encoder.encode(xml));
    }
    case Encoding::Latin1:
        return referenced(0xFF);
    case Encoding::Ascii:
        return referenced(0x7F);
    case Encoding::Unknown:
        break;
    }
    error = QStringLiteral("The chart declares the encoding \"%1\", which vurlo-host does not write.").arg(declared);
    return std::nullopt;
}

// Has no way to fail: where encodeXml refuses, its message is dropped and the text is written as
// UTF-8, which needs no references.
QByteArray HostFileReader::encodeXmlFile(const QString& xml) {
    QString error;
    if (auto bytes = encodeXml(xml, error))
        return std::move(*bytes);
    // An encoding not written here, or a character it cannot hold where no reference stands: the
    // file is UTF-8, and its declaration says so.
    const DeclaredName name = declaredName(xml);
    if (name.from < 0)
        return xml.toUtf8();
    // Only the name between the quotes changes: encoding="windows-1252" becomes encoding="UTF-8",
    // and the rest of the declaration and the chart stay as they were.
    return (xml.first(name.from) + QStringLiteral("UTF-8") + xml.sliced(name.to)).toUtf8();
}

std::optional<QString> HostFileReader::decodeUtf8(const QByteArray& bytes, QString& error) {
    // A view is enough to step over the mark without copying the bytes; left in, it would come out
    // as a leading U+FEFF.
    const QByteArrayView body = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    if (const auto text = decodeStrictly(QStringDecoder::Utf8, body))
        return text;
    return refuse(error, QStringLiteral("The file is not valid UTF-8."));
}
