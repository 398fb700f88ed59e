#include "FileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <sys/resource.h>

namespace {

bool failed(QString* why, const QString& reason) {
    if (why)
        *why = reason;
    return false;
}

// Whether a file of `size` bytes stays within the process's file-size limit (ulimit -f). A write
// past it would raise SIGXFSZ, which ends the host unless it has said otherwise, and the library
// leaves the host's signals alone: such a write fails beforehand, as on a full disk.
bool withinSizeLimit(qint64 size, QString* why) {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        static_cast<rlim_t>(size) <= limit.rlim_cur)
        return true;
    return failed(why, qt_error_string(EFBIG));
}

// Writes until every byte is in or the file refuses more. A write stopped short by a full disk
// reports no error; asking again for the rest makes the system say why.
bool writeAll(QFileDevice& file, QByteArrayView bytes) {
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            return false;
        written += n;
    }
    return file.flush();
}

} // namespace

bool FileWriter::replace(const QString& path, QByteArrayView bytes, QString* why) {
    if (!withinSizeLimit(bytes.size(), why))
        return false;
    QSaveFile file(path);
    // Unbuffered, so that a write stopped short is seen at once, with the system's reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(why, file.errorString());
    if (!writeAll(file, bytes)) {
        const QString reason = file.errorString();
        // commit() would put what reached the disk in place of the old file.
        file.cancelWriting();
        return failed(why, reason);
    }
    if (!file.commit())
        return failed(why, file.errorString());
    return true;
}

bool FileWriter::append(const QString& path, QByteArrayView bytes, QString* why) {
    // Looked at before the file is made, so that a refused record leaves no empty file; and again
    // once it is open, as another writer may have added to it meanwhile.
    if (!withinSizeLimit(QFileInfo(path).size() + bytes.size(), why))
        return false;
    QFile file(path);
    // Unbuffered: bytes held back by a failed flush would go out at the close, after the cut.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return failed(why, file.errorString());
    const qint64 before = file.size();
    if (!withinSizeLimit(before + bytes.size(), why))
        return false;
    if (!writeAll(file, bytes)) {
        const QString reason = file.errorString();
        // Cutting needs no room on the disk: the file ends where it ended.
        file.resize(before);
        return failed(why, reason);
    }
    return true;
}
