// Where vurlo-host's --out writes: at a link's last target, checked there before the window opens,
// and never through a name of /proc that stands for an open descriptor (/dev/stdout, /dev/fd/N) or
// over the file the host's own report goes to, which would be replaced rather than written through.
// A table of targets the program refuses, each with the exit status and what every file holds
// after; a link that can be written is written at its target (VurloHostReportTest).

#include "support/TestEnvironment.h"

#include "support/QtPrinters.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sys/mount.h>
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
        if (!host.waitForFinished(20000)) {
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
    if (!readOnly.isEmpty())
        ASSERT_TRUE(QFile::link(readOnly + u"/kept.xml"_qs, intoReadOnly));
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

} // namespace
