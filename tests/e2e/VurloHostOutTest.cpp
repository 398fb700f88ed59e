// Where vurlo-host's --out writes: at a link's last target, checked there before the window opens,
// and never through a name of /proc that stands for an open descriptor (/dev/stdout, /dev/fd/N) or
// over the file the host's own report goes to, which would be replaced rather than written through.
// A table of targets the program refuses, each with the exit status and what every file holds
// after; a link that can be written is written at its target (VurloHostReportTest). A file that
// can be written but not replaced (another user's, in a folder with the sticky bit) is tried where
// the test can run the program as a second user.

#include "support/TestEnvironment.h"

#include "support/QtPrinters.h"
#include "support/TestPaths.h"
#include "support/TestTimes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <iostream>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class VurloHostOut : public VurloTest {
protected:
    QString put(const QString& name, const QByteArray& bytes) {
        const QString path = testFolder() + u'/' + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Runs the built vurlo-host with its standard output going to `stdoutFile` (appending or not);
    // its exit status and what it said on its standard error.
    std::pair<int, QString> run(const QStringList& arguments, const QString& stdoutFile, bool append) {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        host.setProcessEnvironment(env);
        host.setStandardOutputFile(stdoutFile, append ? QIODevice::Append : QIODevice::Truncate);
        host.start(QStringLiteral(VURLO_BINARY_DIR "/bin/vurlo-host"), arguments);
        // A host that passed the check would open the window and wait: that fails here.
        if (!host.waitForFinished(TestTimes::eventMs())) {
            host.kill();
            host.waitForFinished(5000);
            return {-1, u"the window opened"_qs};
        }
        return {host.exitCode(), QString::fromUtf8(host.readAllStandardError())};
    }
    // A folder in which no file can be made, even by root: a read-only tmpfs where one can be
    // mounted, else a folder without write permission for a user who is not root; "" when
    // neither can be had.
    QString readOnlyFolder(const QByteArray& fileInIt) {
        const QString folder = testFolder() + u"/read-only"_qs;
        QDir().mkpath(folder);
        put(u"read-only/kept.xml"_qs, fileInIt);
        const QByteArray name = QFile::encodeName(folder);
        if (::mount("tmpfs", name.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k") == 0) {
            put(u"read-only/kept.xml"_qs, fileInIt);
            if (::mount(nullptr, name.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0) {
                m_mounted = name;
                return folder;
            }
            ::umount2(name.constData(), MNT_DETACH);
        }
        if (::geteuid() != 0 && QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner))
            return folder;
        return QString();
    }
    void TearDown() override {
        if (!m_mounted.isEmpty())
            ::umount2(m_mounted.constData(), MNT_DETACH);
        VurloTest::TearDown();
    }

private:
    QByteArray m_mounted;
};

struct OutCase {
    const char* name;
    QString out;          ///< --out
    QString stdoutFile;   ///< where the standard output goes
    bool append;          ///< opened to append (">>") or not (">")
    const char16_t* said; ///< in the message
};

TEST_F(VurloHostOut, ATargetThatWouldBeReplacedOrCannotBeWrittenIsRefusedBeforeTheWindowOpens) {
    const QByteArray earlier = "earlier line 1\nearlier line 2\n";
    const QByteArray kept = "<chart caption='kept'/>";
    const QString journal = put(u"journal.txt"_qs, earlier);
    const QString dangling = testFolder() + u"/dangling.xml"_qs;
    ASSERT_TRUE(QFile::link(testFolder() + u"/missing-folder/out.xml"_qs, dangling));
    const QString circle = testFolder() + u"/circle.xml"_qs;
    ASSERT_TRUE(QFile::link(testFolder() + u"/circle-too.xml"_qs, circle));
    ASSERT_TRUE(QFile::link(circle, testFolder() + u"/circle-too.xml"_qs));
    const QString readOnly = readOnlyFolder(kept);
    const QString intoReadOnly = testFolder() + u"/into-read-only.xml"_qs;
    if (!readOnly.isEmpty()) {
        ASSERT_TRUE(QFile::link(readOnly + u"/kept.xml"_qs, intoReadOnly));
    }
    const QString toNull = testFolder() + u"/to-null.xml"_qs;
    ASSERT_TRUE(QFile::link(u"/dev/null"_qs, toNull));

    std::vector<OutCase> cases{
        {"/dev/stdout, the standard output appending to a file", u"/dev/stdout"_qs, journal, true,
         u"an open descriptor of the program"},
        {"/dev/stdout, the standard output replacing a file", u"/dev/stdout"_qs, journal, false,
         u"an open descriptor of the program"},
        {"/dev/fd/1, appending", u"/dev/fd/1"_qs, journal, true, u"an open descriptor of the program"},
        {"/proc/self/fd/1, appending", u"/proc/self/fd/1"_qs, journal, true, u"an open descriptor of the program"},
        {"the very file the standard output appends to", journal, journal, true,
         u"the file that the standard output or error goes to"},
        {"/dev/null", u"/dev/null"_qs, journal, true, u"it is not a regular file"},
        {"a link to /dev/null", toNull, journal, true, u"it is not a regular file"},
        {"a dangling link whose target folder is missing", dangling, journal, true, u"missing-folder does not exist"},
        {"links in a circle", circle, journal, true, u"lead round in a circle"},
    };
    if (!readOnly.isEmpty())
        cases.push_back({"a link into a read-only folder", intoReadOnly, journal, true, u"(a link to "});
    for (const OutCase& c : cases) {
        SCOPED_TRACE(c.name);
        put(u"journal.txt"_qs, earlier);
        const auto [code, said] = run({u"new"_qs, u"--out"_qs, c.out}, c.stdoutFile, c.append);
        EXPECT_EQ(code, 2) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringView(c.said))) << said.toStdString();
        EXPECT_TRUE(said.contains(u"usage:"_qs)) << said.toStdString();
        // The journal holds what it held (a ">" redirection empties it itself, before the host
        // runs); the host wrote nothing there.
        EXPECT_EQ(bytesOf(journal), c.append ? earlier : QByteArray());
    }
    // The links stay as they were, and nothing was made where they lead.
    EXPECT_EQ(QFileInfo(dangling).symLinkTarget(), testFolder() + u"/missing-folder/out.xml"_qs);
    EXPECT_FALSE(QFileInfo::exists(testFolder() + u"/missing-folder"_qs));
    if (!readOnly.isEmpty()) {
        EXPECT_EQ(bytesOf(readOnly + u"/kept.xml"_qs), kept);
        EXPECT_EQ(QDir(readOnly).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{u"kept.xml"_qs});
    } else {
        std::cout << "[ NOTE ] no read-only folder could be had here; the link into one is not tried\n";
    }
}

// As another user than the file's and the folder's owner: the file is writable, the folder takes
// new files, yet the rename over the file that the write ends with would be refused.
TEST_F(VurloHostOut, AnotherUsersFileInAStickyFolderIsRefusedBeforeTheWindowOpens) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "the program can be run as a second user only by root";
    const passwd* other = ::getpwnam("nobody");
    if (!other || other->pw_uid == 0)
        GTEST_SKIP() << "there is no second user";
    const uid_t uid = other->pw_uid;
    const gid_t gid = other->pw_gid;
    // Under the system's temporary folder, which every user can reach.
    QTemporaryDir sticky(QDir::tempPath() + u"/vurlo-sticky-XXXXXX"_qs);
    ASSERT_TRUE(sticky.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(sticky.path()).constData(), 01777), 0);
    const QString theirs = sticky.path() + u"/theirs.xml"_qs;
    const QByteArray kept = "<chart caption='kept'/>";
    {
        QFile file(theirs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kept);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(theirs).constData(), 0666), 0);

    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    env.insert(u"HOME"_qs, sticky.path());
    host.setProcessEnvironment(env);
    host.setWorkingDirectory(sticky.path());
    host.setChildProcessModifier([uid, gid] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(77);
    });
    host.start(QStringLiteral(VURLO_BINARY_DIR "/bin/vurlo-host"), {u"new"_qs, u"--out"_qs, theirs});
    if (!host.waitForStarted(10000))
        GTEST_SKIP() << "the program cannot be started as the second user";
    const bool ended = host.waitForFinished(20000);
    if (!ended) {
        host.kill();
        host.waitForFinished(5000);
    }
    ASSERT_TRUE(ended) << "the window opened";
    if (host.exitCode() == 77)
        GTEST_SKIP() << "the test cannot become the second user";
    const QString said = QString::fromUtf8(host.readAllStandardError());
    EXPECT_EQ(host.exitCode(), 2) << said.toStdString();
    EXPECT_TRUE(said.contains(u"sticky bit"_qs)) << said.toStdString();
    EXPECT_EQ(bytesOf(theirs), kept);
    EXPECT_EQ(QDir(sticky.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{u"theirs.xml"_qs});
}

} // namespace
