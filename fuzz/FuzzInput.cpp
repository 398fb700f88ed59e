/*
 * Turns a fuzzer's raw bytes into the strings, fields and dictionaries the targets work on, and
 * ends the process when a rule breaks. A target either decodes the whole input with text() and
 * cuts it with fields(), or calls fileAndText(), which cuts the bytes first so that the file part
 * is never decoded. Rule checks such as requireParses() end in fail(), which does not return. The
 * only state kept between inputs is what init() sets up.
 */
#include "FuzzInput.h"

#include "platform/files/Paths.h"
#include "platform/vb/StepLog.h"
#include "platform/xml/XmlDoc.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace FuzzInput {

void init() {
    static bool done = false;
    if (done)
        return;
    done = true;
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "vurlo-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // Static, so the folder lasts until a normal exit removes it; the abort in fail() skips
    // destructors and leaves it on disk.
    static QTemporaryDir scratch;
    for (const char* folder : {"data", "state", "config", "lib"})
        QDir().mkpath(scratch.path() + u'/' + QLatin1String(folder));
    Paths::setDataFolder(scratch.path() + QStringLiteral("/data"));
    Paths::setStateFolder(scratch.path() + QStringLiteral("/state"));
    Paths::setConfigFolder(scratch.path() + QStringLiteral("/config"));
    Paths::setLibraryFolder(scratch.path() + QStringLiteral("/lib"));
    // Millions of inputs log their refusals; the log file is not what is being fuzzed.
    vb::StepLog::setSink([](const vb::LogRecord&) {});
}

QString text(const uint8_t* data, size_t size) {
    QString out;
    // Enough for any input: no sequence gives more UTF-16 units than it has bytes (four bytes give
    // two).
    out.reserve(qsizetype(size));
    size_t i = 0;
    // Checks the bound before reading, so a sequence cut off by the end of the input is never read
    // past it.
    const auto continuation = [&](size_t at) { return at < size && (data[at] & 0xC0) == 0x80; };
    while (i < size) {
        const uint8_t b = data[i];
        char32_t c = 0xFFFD;
        size_t length = 1;
        if (b < 0x80) {
            // C0 and C1 could only start overlong forms, so they fall through to U+FFFD. C3 A9
            // gives 3 << 6 | 0x29 = U+00E9.
            c = b;
        } else if (b >= 0xC2 && b < 0xE0 && continuation(i + 1)) {
            c = char32_t(b & 0x1F) << 6 | (data[i + 1] & 0x3F);
            length = 2;
        } else if (b >= 0xE0 && b < 0xF0 && continuation(i + 1) && continuation(i + 2)) {
            c = char32_t(b & 0x0F) << 12 | char32_t(data[i + 1] & 0x3F) << 6 | (data[i + 2] & 0x3F);
            // Below 0x800 the form is overlong: only the lead byte is consumed, so E0 80 80
            // becomes three U+FFFD. ED A0 80 gives 0xD800 and passes.
            length = c >= 0x800 ? 3 : 1;
            if (length == 1)
                c = 0xFFFD;
        } else if (b >= 0xF0 && b < 0xF5 && continuation(i + 1) && continuation(i + 2) && continuation(i + 3)) {
            c = char32_t(b & 0x07) << 18 | char32_t(data[i + 1] & 0x3F) << 12 | char32_t(data[i + 2] & 0x3F) << 6 |
                (data[i + 3] & 0x3F);
            // Refuses overlong forms and values past Unicode's end, such as F4 90 80 80, which
            // gives 0x110000.
            length = c >= 0x10000 && c <= 0x10FFFF ? 4 : 1;
            if (length == 1)
                c = 0xFFFD;
        }
        if (c >= 0x10000) {
            out += QChar(QChar::highSurrogate(c));
            out += QChar(QChar::lowSurrogate(c));
        } else {
            out += QChar(char16_t(c));
        }
        i += length;
    }
    return out;
}

QStringList fields(const QString& text, int count) {
    QStringList out;
    qsizetype from = 0;
    // Cuts at most count - 1 times: with a count of 3, four separated parts a, b, c, d give a, b
    // and "c", separator, "d".
    for (int n = 0; n + 1 < count; ++n) {
        const qsizetype at = text.indexOf(kFieldSeparator, from);
        if (at < 0)
            break;
        out.append(text.mid(from, at - from));
        from = at + 1;
    }
    out.append(text.mid(from));
    while (out.size() < count)
        out.append(QString());
    return out;
}

void fail(const char* rule, const QStringList& details) {
    std::fprintf(stderr, "\n*** broken rule: %s\n", rule);
    for (const QString& d : details) {
        // Escaped, so that control characters and lone surrogates show as what they are.
        QString shown;
        for (const QChar c : d) {
            const char16_t u = c.unicode();
            // Doubled, so that a backslash in the text cannot be mistaken for the start of an
            // escape.
            if (u == u'\\')
                shown += QStringLiteral("\\\\");
            else if (u < 0x20 || (u >= 0x7F && u < 0xA0) || c.isSurrogate() || u >= 0xFFF0 || u == 0xFEFF)
                shown += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
            else
                shown += c;
        }
        std::fprintf(stderr, "  [%s]\n", shown.toUtf8().constData());
    }
    std::abort();
}

FileAndText fileAndText(const uint8_t* data, size_t size) {
    const QByteArray raw = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype cut = raw.indexOf('\x1F');
    if (cut < 0)
        return {QByteArray(raw.constData(), raw.size()), QString()};
    // Copies the file bytes, because raw only borrows the fuzzer's buffer. A separator in last
    // place leaves zero bytes to decode.
    return {QByteArray(raw.constData(), cut), text(data + cut + 1, size - size_t(cut) - 1)};
}

vb::AttributeDictionaryPtr nameValueLines(const QString& text) {
    auto entries = vb::makeAttributeDictionary();
    for (const QString& line : text.split(u'\n')) {
        const qsizetype eq = line.indexOf(u'=');
        // "a=b=c" sets a to "b=c", and "=x" sets the empty name; a CR before the LF stays in the
        // value.
        if (eq >= 0)
            entries->set(line.left(eq), line.mid(eq + 1));
    }
    return entries;
}

QString shown(const vb::AttributeDictionaryPtr& set) {
    if (!set)
        return QStringLiteral("(null)");
    QString out;
    for (const auto& [key, value] : *set)
        out += key + u'=' + value + u'\n';
    return out;
}

void requireParses(const char* rule, const QString& xml, bool emptyAllowed) {
    if (emptyAllowed && xml.isEmpty())
        return;
    if (!XmlDoc::parse(xml))
        fail(rule, {xml});
}

} // namespace FuzzInput

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::init();
    return 0;
}
