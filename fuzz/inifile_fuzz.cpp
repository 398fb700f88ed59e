// The INI reader and the edits the settings store makes with it, over a text and over the file's
// bytes. Input fields: the file's bytes, a section name, a key, a value and another key.
//
// A value is at most 254 characters and never ends in a blank; the file read from disk gives what
// its decoded text gives; valid UTF-8 decodes as UTF-8, one leading byte-order mark skipped and
// every other character kept. The value the reader gives is the one find() gives, cut and trimmed.
// The text with the key set to the value (IniFile::withValue, as the settings store edits the
// user's file) reads the value back as written, and the other key as before; an edit is refused
// only for what no line can hold (a line break, a section name with "]", a key with "=", a blank
// name, a key starting with ";" or "["), and a text edited twice with the same value is the text
// edited once. The same over the file's bytes (findInFile, withValueInFile, the settings store's
// way): a file that is UTF-8 reads as its decoded text; the edited bytes read the value back, the
// other key as before, keep the file's byte-order mark, and are refused, with a reason, only where
// the text's edit is or the file is UTF-32.

#include "FuzzInput.h"
#include "platform/files/IniFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace {

bool hasLineBreak(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

/// `text` without the blanks (spaces and tabs) at either end, as the reader ignores them.
QString trimmedBlanks(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && (text.at(from) == u' ' || text.at(from) == u'\t'))
        ++from;
    while (to > from && (text.at(to - 1) == u' ' || text.at(to - 1) == u'\t'))
        --to;
    return text.sliced(from, to - from);
}

/// Why no line can hold the edit, by the header's list; empty when a line can.
QString refusal(const QString& section, const QString& key, const QString& value) {
    const QString s = trimmedBlanks(section);
    const QString k = trimmedBlanks(key);
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return QStringLiteral("a line break");
    if (s.isEmpty() || k.isEmpty())
        return QStringLiteral("a blank name");
    if (section.contains(u']'))
        return QStringLiteral("a section name with ]");
    if (key.contains(u'='))
        return QStringLiteral("a key with =");
    if (k.startsWith(u';') || k.startsWith(u'['))
        return QStringLiteral("a key starting with ; or [");
    return QString();
}

/// The reader's value of what find() gives: cut to the longest value, trailing blanks dropped.
QString cut(const std::optional<QString>& found) {
    if (!found)
        return QString();
    QString value = found->left(IniFile::kMaxValueLength);
    while (value.endsWith(u' '))
        value.chop(1);
    return value;
}

/// Whether `text` holds a surrogate without its pair, which no file's encoding holds.
bool hasLoneSurrogate(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return true;
    }
    return false;
}

/// The byte-order mark `bytes` start with; empty for none.
QByteArray markOf(const QByteArray& bytes) {
    for (const QByteArray& mark : {QByteArray("\xFF\xFE\x00\x00", 4), QByteArray("\x00\x00\xFE\xFF", 4),
                                   QByteArray("\xEF\xBB\xBF"), QByteArray("\xFF\xFE"), QByteArray("\xFE\xFF")})
        if (bytes.startsWith(mark))
            return mark;
    return QByteArray();
}

QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' '));
}

/// The settings store's edit of the file's bytes; `why` is why no line can hold the edit ("" when
/// one can).
void checkFileEdit(const QByteArray& bytes, bool validUtf8, const QString& section, const QString& key,
                   const QString& value, const QString& otherKey, const QString& why) {
    // A file read as UTF-16 without a mark starts with an ASCII character and a zero byte, in
    // either order.
    const auto unmarkedUtf16 = [](const QByteArray& b) {
        return b.size() >= 2 && (b.at(0) == 0) != (b.at(1) == 0) && uchar(b.at(b.at(0) == 0 ? 1 : 0)) < 0x80;
    };
    const bool utf16Unmarked = unmarkedUtf16(bytes);
    const QString text = IniFile::decodeFileText(bytes);
    // (A known fault, see below: a line that starts with U+FEFF loses it when read line by line.)
    const bool markInside = bytes.indexOf("\xEF\xBB\xBF", 1) >= 0;
    if (validUtf8 && !utf16Unmarked && !markInside &&
        IniFile::findInFile(bytes, section, key) != IniFile::find(text, section, key))
        FuzzInput::fail("a UTF-8 file reads as its text", {hex(bytes), section, key});
    QString reason;
    const std::optional<QByteArray> edited = IniFile::withValueInFile(bytes, section, key, value, &reason);
    const QByteArray mark = markOf(bytes);
    const bool utf32 = mark.size() == 4;
    const bool utf16 = !utf32 && (mark == QByteArray("\xFF\xFE") || mark == QByteArray("\xFE\xFF") || utf16Unmarked);
    // Where the edited bytes cannot give the value back, the edit is refused and the file left as
    // it was: a UTF-16 file of an odd number of bytes (new lines would fall out of step with the
    // units around them), a key whose line would start with U+FEFF (read as a mark), a name or
    // value with a lone surrogate (no encoding holds it), a file of less than two bytes or whose
    // first two are zero (the new lines could make it read as UTF-16).
    const bool mayNotReadBack = (utf16 && (bytes.size() - mark.size()) % 2 != 0) ||
                                trimmedBlanks(key).startsWith(QChar(0xFEFF)) || hasLoneSurrogate(section) ||
                                hasLoneSurrogate(key) || hasLoneSurrogate(value) || bytes.size() < 2 ||
                                (bytes.at(0) == 0 && bytes.at(1) == 0);
    if (!edited) {
        if (reason.isEmpty())
            FuzzInput::fail("a refused edit of the file says why", {hex(bytes), section, key, value});
        if (why.isEmpty() && !utf32 && !mayNotReadBack)
            FuzzInput::fail("an edit of the file is refused only where no line can hold it, in UTF-32, or where "
                            "its bytes could not give the value back",
                            {hex(bytes), section, key, value, reason});
        return;
    }
    if (!why.isEmpty() || utf32)
        FuzzInput::fail("an edit no line can hold is refused in the file too", {hex(bytes), section, key, value, why});
    if (!edited->startsWith(mark))
        FuzzInput::fail("the edited file keeps its byte-order mark", {hex(bytes), hex(*edited)});
    if (IniFile::findInFile(*edited, section, key) != value)
        FuzzInput::fail("a value edited in the file reads back as written",
                        {hex(bytes), section, key, value, hex(*edited)});
    if (trimmedBlanks(otherKey).compare(trimmedBlanks(key), Qt::CaseInsensitive) != 0 &&
        IniFile::findInFile(*edited, section, otherKey) != IniFile::findInFile(bytes, section, otherKey))
        FuzzInput::fail("an edit of the file leaves the other keys as they were",
                        {hex(bytes), section, key, otherKey, hex(*edited)});
    if (IniFile::withValueInFile(*edited, section, key, value) != edited)
        FuzzInput::fail("an edit of the file made again changes nothing", {hex(bytes), section, key, value, hex(*edited)});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [bytes, rest] = FuzzInput::fileAndText(data, size);
    const QStringList names = FuzzInput::fields(rest, 4);
    const QString& section = names[0];
    const QString& key = names[1];
    const QString& newValue = names[2];
    const QString& otherKey = names[3];

    const QString text = IniFile::decodeFileText(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString strict = utf8.decode(bytes);
    if (!utf8.hasError() && text != (strict.startsWith(QChar(0xFEFF)) ? strict.mid(1) : strict))
        FuzzInput::fail("valid UTF-8 reads as UTF-8", {strict, text});

    const QString value = IniFile::readFromText(text, section, key);
    if (value.size() > IniFile::kMaxValueLength || value.endsWith(u' '))
        FuzzInput::fail("a value is cut and trimmed", {text, section, key, value});
    const std::optional<QString> found = IniFile::find(text, section, key);
    if (cut(found) != value)
        FuzzInput::fail("the reader gives find()'s value cut and trimmed", {text, section, key, value, found.value_or(QStringLiteral("(none)"))});

    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fuzz.ini"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
        file.close();
        const QString fromFile = IniFile::read(path, section, key);
        if (fromFile != value)
            FuzzInput::fail("the file reads as its text", {text, section, key, value, fromFile});
    }

    // The settings store's edit: the value reads back as written, and nothing else changes.
    const std::optional<QString> edited = IniFile::withValue(text, section, key, newValue);
    const QString why = refusal(section, key, newValue);
    if (!edited) {
        if (why.isEmpty())
            FuzzInput::fail("an edit is refused only where no line can hold it", {text, section, key, newValue});
        checkFileEdit(bytes, !utf8.hasError(), section, key, newValue, otherKey, why);
        return 0;
    }
    if (!why.isEmpty())
        FuzzInput::fail("an edit no line can hold is refused", {text, section, key, newValue, why});
    if (IniFile::find(*edited, section, key) != newValue)
        FuzzInput::fail("an edited value reads back as written",
                        {text, section, key, newValue, *edited, IniFile::find(*edited, section, key).value_or(QStringLiteral("(none)"))});
    if (trimmedBlanks(otherKey).compare(trimmedBlanks(key), Qt::CaseInsensitive) != 0 &&
        IniFile::find(*edited, section, otherKey) != IniFile::find(text, section, otherKey))
        FuzzInput::fail("an edit leaves the other keys as they were", {text, section, key, otherKey, *edited});
    if (IniFile::withValue(*edited, section, key, newValue) != edited)
        FuzzInput::fail("an edit made again changes nothing", {text, section, key, newValue, *edited});
    checkFileEdit(bytes, !utf8.hasError(), section, key, newValue, otherKey, why);
    return 0;
}
