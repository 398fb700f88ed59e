// The main of a fuzz target built without libFuzzer: it runs the target once on each file named,
// and on every file of each folder named (in name order), so that the seed corpora and saved
// findings replay under any compiler, sanitizers included.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#define VURLO_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VURLO_LEAK_CHECK 1
#endif
#endif
#ifdef VURLO_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString path = QFile::decodeName(argv[i]);
        if (QFileInfo(path).isDir()) {
            const QDir folder(path);
            for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
                files.append(folder.filePath(name));
        } else {
            files.append(path);
        }
    }
    bool leaked = false;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
#ifdef VURLO_LEAK_CHECK
        // Each input on its own, as libFuzzer does: a target may switch off the check at exit,
        // where the libraries' own caches are let go unfreed.
        if (__lsan_do_recoverable_leak_check() != 0) {
            std::fprintf(stderr, "leak after %s\n", qPrintable(path));
            leaked = true;
        }
#endif
    }
    std::printf("%lld inputs replayed\n", static_cast<long long>(files.size()));
    return files.isEmpty() || leaked ? 1 : 0;
}
