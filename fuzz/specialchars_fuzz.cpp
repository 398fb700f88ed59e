// The special-character codec with a config.dat of the input's making. Input fields: the bytes of
// config.dat, then the text to encode and decode. Neither direction may fail or run out of memory
// (the fuzzer's memory limit stops a run that asks for too much); a file without rules changes
// nothing; either result is within the bound the codec's header promises (32 times the input plus
// 1,024 characters), also through a SpecialCharsScope (the generator's way); and an empty text
// stays empty.

#include "FuzzInput.h"
#include "common/mXMLUtilsSpecialChars.h"
#include "platform/files/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The codec reads config.dat again whenever the file's identity changes. Timestamps are too
// coarse to tell two quick writes apart, so each input goes to the other of two folders.
void installConfig(const QByteArray& bytes) {
    static QTemporaryDir scratch;
    static int turn = 0;
    turn = 1 - turn;
    const QString folder = scratch.filePath(QString::number(turn));
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/config.dat"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        FuzzInput::fail("config.dat can be written", {file.fileName()});
    file.write(bytes);
    file.close();
    Paths::setLibraryFolder(folder);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [config, text] = FuzzInput::fileAndText(data, size);
    installConfig(config);

    const QString encoded = mXMLUtils::EncodeSpecialChars(text);
    const QString decoded = mXMLUtils::DecodeSpecialChars(text);
    if (!config.contains('=') && (encoded != text || decoded != text))
        FuzzInput::fail("a file without rules changes nothing", {text, encoded, decoded});
    const qsizetype bound = 32 * text.size() + 1024;
    if (encoded.size() > bound || decoded.size() > bound)
        FuzzInput::fail("a result is never longer than 32 times the input plus 1024 characters",
                        {text, QString::number(encoded.size()), QString::number(decoded.size())});
    {
        // The rules taken once, as the generator takes them for a whole fill: the same results.
        const mXMLUtils::SpecialCharsScope scope;
        if (mXMLUtils::EncodeSpecialChars(text) != encoded || mXMLUtils::DecodeSpecialChars(text) != decoded)
            FuzzInput::fail("a scope applies the file's rules", {text, encoded, decoded});
        if (mXMLUtils::SpecialCharsRules::current().isEmpty() && (encoded != text || decoded != text))
            FuzzInput::fail("without a rule both directions give the text back", {text, encoded, decoded});
    }
    if (!mXMLUtils::EncodeSpecialChars(QString()).isEmpty() || !mXMLUtils::DecodeSpecialChars(QString()).isEmpty())
        FuzzInput::fail("an empty text stays empty");
    return 0;
}
