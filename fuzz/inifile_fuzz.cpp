// The INI reader. Input fields: the file's bytes, a section name and a key. A value is at most 254
// characters and never ends in a blank; the file read from disk gives what its decoded text gives;
// valid UTF-8 decodes as UTF-8, one leading byte-order mark skipped and every other character kept.

#include "FuzzInput.h"
#include "platform/files/IniFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [bytes, rest] = FuzzInput::fileAndText(data, size);
    const QStringList names = FuzzInput::fields(rest, 2);
    const QString& section = names[0];
    const QString& key = names[1];

    const QString text = IniFile::decodeFileText(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString strict = utf8.decode(bytes);
    if (!utf8.hasError() && text != (strict.startsWith(QChar(0xFEFF)) ? strict.mid(1) : strict))
        FuzzInput::fail("valid UTF-8 reads as UTF-8", {strict, text});

    const QString value = IniFile::readFromText(text, section, key);
    if (value.size() > IniFile::kMaxValueLength || value.endsWith(u' '))
        FuzzInput::fail("a value is cut and trimmed", {text, section, key, value});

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
    return 0;
}
