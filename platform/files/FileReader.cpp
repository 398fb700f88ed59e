/*
 * Reads a whole file into memory or tells why it would not, and gathers the system data by which a
 * later change can be noticed. read() opens the file first and then asks the descriptor, not the
 * path, for type and size, so the checks and the bytes concern the same file even if the name is
 * given to another meanwhile. Once the file is open, each way out closes the descriptor.
 */
#include "FileReader.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileReader::Identity identityOf(const struct stat& info) {
    FileReader::Identity id;
    id.device = info.st_dev;
    id.inode = info.st_ino;
    id.size = info.st_size;
    // Seconds and nanoseconds in one number: 2 s and 5 ns give 2000000005.
    id.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    id.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    id.regular = S_ISREG(info.st_mode);
    return id;
}

QString systemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

FileReader::Identity FileReader::identify(const QString& path) {
    // A failed stat() for whatever reason, such as a folder that may not be searched, looks the
    // same as a missing file.
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return Identity{};
    return identityOf(info);
}

FileReader::Result FileReader::read(const QString& path, qint64 maxBytes) {
    return read(QFile::encodeName(path), maxBytes);
}

FileReader::Result FileReader::read(const QByteArray& nativePath, qint64 maxBytes) {
    Result result;
    const auto refuse = [&result](Refusal refusal, const QString& reason = QString()) {
        result.refusal = refusal;
        result.reason = reason;
        return result;
    };
    if (nativePath.isEmpty())
        return refuse(Refusal::Missing);
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int code = errno;
        return refuse(code == ENOENT ? Refusal::Missing : Refusal::Unreadable, systemReason(code));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved first, as close() may overwrite errno.
        const int code = errno;
        ::close(fd);
        return refuse(Refusal::Unreadable, systemReason(code));
    }
    // Set before the checks below, so these refusals carry it too.
    result.identity = identityOf(info);
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse(Refusal::NotRegular);
    }
    if (info.st_size > maxBytes) {
        ::close(fd);
        return refuse(Refusal::TooLarge);
    }
    // The file may grow while it is read: one byte more than the limit is enough to tell.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled <= maxBytes) {
        // With a limit of 10 and a file of 4 bytes the buffer starts at 5, and the spare byte lets
        // read() report the end without growing it. If the file grows, the buffer goes to 10, then
        // 11; an eleventh byte ends the loop and means too large.
        if (filled == bytes.size())
            bytes.resize(qsizetype(std::min<qint64>(qint64(bytes.size()) * 2, maxBytes + 1)));
        const ssize_t n = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            return refuse(Refusal::Unreadable, systemReason(code));
        }
        if (n == 0)
            break;
        filled += n;
    }
    ::close(fd);
    if (filled > maxBytes)
        return refuse(Refusal::TooLarge);
    // Cuts the spare byte, and more if the file shrank.
    bytes.truncate(filled);
    result.bytes = std::move(bytes);
    return result;
}
