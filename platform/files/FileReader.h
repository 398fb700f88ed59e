#pragma once
// The one way a file given by name is read whole: only a regular file (a named pipe, a device or
// a folder would never end, or never start), of at most a given size, checked on the opened file
// itself and while it is read, so a file that grows meanwhile is refused too. The open does not
// block, so a pipe without a writer cannot hang it.

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

class FileReader final {
public:
    enum class Refusal { None, Missing, NotRegular, TooLarge, Unreadable };

    /// What the system tells of a file, enough to see that it changed since it was read.
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        qint64 size = -1;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool regular = false;
        bool operator==(const Identity&) const = default;
    };

    struct Result {
        std::optional<QByteArray> bytes; ///< the whole file; nullopt when refused
        Refusal refusal = Refusal::None;
        QString reason;    ///< the system's reason for Unreadable
        Identity identity; ///< of the file read (or refused), as it was opened; size -1 when missing
    };

    /// The bytes of `path` when it is a regular file of at most `maxBytes`.
    static Result read(const QString& path, qint64 maxBytes);
    /// The same for a file named by the bytes the system knows it by (a name that is not UTF-8
    /// has no QString that stands for it).
    static Result read(const QByteArray& nativePath, qint64 maxBytes);
    /// The file at `path` as the system tells of it now, links followed; size -1 when there is none.
    static Identity identify(const QString& path);
};
