#pragma once
// A folder on which writes fail as on a full disk, made one of two ways:
//   - FullTmpfs: a small tmpfs mounted on the folder and filled to its last byte once the test has
//     put its files there. A real full disk, but mounting needs the right to; where it is refused,
//     unavailable() says why and the test skips.
//   - SizeLimit: a file size limit on the process (RLIMIT_FSIZE, with SIGXFSZ ignored), which every
//     machine allows: a write past kLimit bytes stops short and the next one fails, as on a full
//     disk. It holds for every file the process writes while it is on, so a test keeps the files
//     it must write meanwhile under kLimit bytes.
// fail() starts the failure, heal() ends it (the destructor too, and it unmounts).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

class FailingDisk final {
public:
    enum class Kind { SizeLimit, FullTmpfs };
    static constexpr rlim_t kLimit = 64;

    FailingDisk(Kind kind, const QString& folder) : m_kind(kind), m_folder(folder) {
        QDir().mkpath(folder);
        if (kind != Kind::FullTmpfs)
            return;
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") != 0)
            m_unavailable = QStringLiteral("a tmpfs cannot be mounted here (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        else
            m_mounted = true;
    }
    ~FailingDisk() {
        heal();
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    /// Why this kind of failing disk cannot be had here; "" when it can.
    QString unavailable() const { return m_unavailable; }
    QString folder() const { return m_folder; }

    /// The kinds, as test parameters named after them.
    static auto kinds() { return ::testing::Values(Kind::SizeLimit, Kind::FullTmpfs); }
    static std::string kindName(const ::testing::TestParamInfo<Kind>& info) {
        return info.param == Kind::SizeLimit ? "FileSizeLimit" : "FullTmpfs";
    }

    /// Puts a file there (its folder made) before the failure starts.
    static void put(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    /// A file's bytes; "(missing)" when it cannot be read.
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    /// From now on writes into the folder fail.
    void fail() {
        if (m_failing)
            return;
        m_failing = true;
        if (m_kind == Kind::FullTmpfs) {
            fill();
            return;
        }
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_oldLimit);
        rlimit limit = m_oldLimit;
        limit.rlim_cur = kLimit;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    /// Writes work again.
    void heal() {
        if (!m_failing)
            return;
        m_failing = false;
        if (m_kind == Kind::FullTmpfs) {
            QFile::remove(filler());
            return;
        }
        ::setrlimit(RLIMIT_FSIZE, &m_oldLimit);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    QString filler() const { return m_folder + QStringLiteral("/.filler"); }
    // Writes until the file system has no byte left.
    void fill() const {
        const int fd = ::open(QFile::encodeName(filler()).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        static const char block[4096] = {};
        for (size_t size = sizeof block; size > 0;) {
            if (::write(fd, block, size) < 0)
                size /= 2;
        }
        ::close(fd);
    }

    Kind m_kind;
    QString m_folder;
    QString m_unavailable;
    bool m_mounted = false;
    bool m_failing = false;
    rlimit m_oldLimit{};
    void (*m_oldHandler)(int) = SIG_DFL;
};
