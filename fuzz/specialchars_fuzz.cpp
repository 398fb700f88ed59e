// The special-character codec with a config.dat of the input's making. Input fields: the bytes of
// config.dat, then the text to encode and decode. Neither direction may fail or run out of memory
// (the fuzzer's memory limit stops a run that asks for too much); a file without rules changes
// nothing.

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
    return 0;
}
