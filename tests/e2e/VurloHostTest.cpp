// The stand-in host program refuses what it cannot run, with a message and a non-zero exit, before
// any window opens; what it only warns about reaches the terminal while the wizard is open.

#include "support/TestEnvironment.h"
#include "support/TestPaths.h"
#include "platform/host/HostFileReader.h"
#include "support/TestTimes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Starts the vurlo-host binary as a process of its own and judges it from outside, by its exit
// code, its two output streams and the files it leaves. A test builds a command line and hands it
// to run or runAndRead as text, or to runBytes when the exact bytes of a name matter. These ways
// meet in ended, which waits, kills a host that stays up, and packs the result into a Ran. The
// codes the tests rely on are 0 for help, 1 for an accepted line that finds no display, and 2 for
// a refused line. The test of the warnings drives its own process, because it must look while the
// host still runs.
class VurloHostTest : public VurloTest {
protected:
    struct Ran {
        bool ended = false; ///< before any window could keep it running
        // Stays -1 for a host that had to be killed, so it matches none of the codes 0, 1 and 2
        // that the tests expect.
        int code = -1;
        QString out;
        QString err;
    };
    /// Without a display, a line the host accepts ends at once with 1 ("no display") instead of
    /// opening the wizard: the arguments are read first.
    Ran runAndRead(const QStringList& arguments, bool withDisplay = true) {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        // All three variables have to go, including the platform set just above: with one left
        // over from the tester's own session, the host could find a display, open the wizard and
        // run until the time limit.
        if (!withDisplay) {
            for (const QString& name : {u"QT_QPA_PLATFORM"_qs, u"DISPLAY"_qs, u"WAYLAND_DISPLAY"_qs})
                env.remove(name);
        }
        host.setProcessEnvironment(env);
        // The macro is a string literal that the compiler joins to the rest of the path. No shell
        // takes part, so each list entry reaches the host as one argument, spaces included.
        host.start(QStringLiteral(VURLO_BINARY_DIR "/bin/vurlo-host"), arguments);
        return ended(host);
    }
    /// What a started host said, once it has ended or been ended.
    static Ran ended(QProcess& host) {
        Ran ran;
        // False also when the program could not be started at all, so a host that was not built
        // shows up as not ended rather than as some exit code.
        ran.ended = host.waitForFinished(TestTimes::eventMs());
        if (!ran.ended) {
            // After the kill a second wait is needed: it collects the dead process, and the
            // streams read below then hold all it wrote up to that moment.
            host.kill();
            host.waitForFinished(10000);
        }
        // The exit code of a killed process says nothing about its arguments, so it is not passed
        // on.
        ran.code = ran.ended ? host.exitCode() : -1;
        ran.out = QString::fromUtf8(host.readAllStandardOutput());
        ran.err = QString::fromUtf8(host.readAllStandardError());
        return ran;
    }
    /// The same, without a display, for a line given as the bytes a shell passes: QProcess would
    /// pass text, written in UTF-8.
    Ran runBytes(const QList<QByteArray>& arguments) {
        const QByteArray binary(VURLO_BINARY_DIR "/bin/vurlo-host");
        // The first word is the program's own path, which becomes argv[0] and is also the file
        // that execve loads.
        std::vector<QByteArray> words{binary};
        words.insert(words.end(), arguments.begin(), arguments.end());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& name : {u"QT_QPA_PLATFORM"_qs, u"DISPLAY"_qs, u"WAYLAND_DISPLAY"_qs})
            env.remove(name);
        // These byte arrays own the text that envp points into. Both vectors are complete before a
        // pointer is taken and stay unchanged afterwards; adding a word later could leave a
        // pointer to freed memory.
        std::vector<QByteArray> variables;
        for (const QString& variable : env.toStringList())
            variables.push_back(QFile::encodeName(variable));
        std::vector<char*> argv;
        for (QByteArray& word : words)
            argv.push_back(word.data());
        // execve has no count of the arguments and reads up to a null pointer; the environment
        // below ends the same way.
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (QByteArray& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        // No environment is set on this process object, since execve hands envp over directly. All
        // the lists are built here in the parent, because between fork and exec a child should do
        // no more than simple system calls such as execve and _exit.
        QProcess host;
        // The child replaces itself with the host on these very bytes, its streams already set up.
        host.setChildProcessModifier([&argv, &envp] {
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        });
        // The argument list is empty because the modifier replaces the child before QProcess gets
        // to its own exec. Should execve fail, the child leaves with 127, which fails the
        // comparison with 1 or 2 in the test.
        host.start(QString::fromUtf8(binary), {});
        return ended(host);
    }
    // Meant for lines that must be refused. The offscreen display is there, so a line accepted by
    // mistake opens the wizard, runs into the time limit and comes back as not ended with code -1.
    // The check is an EXPECT, so the remaining cases of the caller still run.
    std::pair<int, QString> run(const QStringList& arguments) {
        const Ran ran = runAndRead(arguments);
        EXPECT_TRUE(ran.ended);
        return {ran.code, ran.err};
    }
};

TEST_F(VurloHostTest, RefusesMissingFilesBadTypesAndUnknownArguments) {
    // The chart really exists, so the rows that use it can only be refused for the other thing
    // wrong with them.
    const QString chart = testFolder() + u"/chart.xml"_qs;
    QFile file(chart);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<chart/>");
    file.close();
    struct Case {
        QStringList arguments;
        // A fragment looked for anywhere in the error text, so the wording around it may change
        // without breaking the test.
        const char16_t* message;
    };
    // The types 0 and 64 lie just outside the range on either side. The value 2e0 equals 2 as a
    // number but is refused all the same, so a type must be written as a plain whole number. For
    // --out, the rows cover a parent folder that is absent, a path that is itself a folder, and a
    // device.
    for (const Case& c : {Case{{u"edit"_qs, u"--type"_qs, u"2"_qs, u"--xml"_qs, testFolder() + u"/none.xml"_qs},
                               u"File not found"},
                          Case{{u"edit"_qs, u"--type"_qs, u"64"_qs, u"--xml"_qs, chart}, u"from 1 to 63"},
                          Case{{u"edit"_qs, u"--type"_qs, u"0"_qs, u"--xml"_qs, chart}, u"from 1 to 63"},
                          Case{{u"edit"_qs, u"--type"_qs, u"two"_qs, u"--xml"_qs, chart}, u"from 1 to 63"},
                          Case{{u"edit"_qs, u"--type"_qs, u"1.5"_qs, u"--xml"_qs, chart}, u"from 1 to 63"},
                          Case{{u"edit"_qs, u"--type"_qs, u"2e0"_qs, u"--xml"_qs, chart}, u"from 1 to 63"},
                          Case{{u"edit"_qs, u"--xml"_qs, chart}, u"needs --type and --xml"},
                          Case{{u"new"_qs, u"--theme"_qs, testFolder() + u"/none.txt"_qs}, u"File not found"},
                          Case{{u"new"_qs, u"--out"_qs, testFolder() + u"/none/out.xml"_qs}, u"does not exist"},
                          Case{{u"new"_qs, u"--out"_qs, testFolder()}, u"it is a folder"},
                          Case{{u"edit"_qs, u"--type"_qs, u"2"_qs, u"--xml"_qs, chart, u"--out"_qs, u"/dev/null"_qs},
                               u"not a regular file"},
                          Case{{u"show"_qs}, u"\"new\" or \"edit\""}}) {
        const auto [code, message] = run(c.arguments);
        EXPECT_EQ(code, 2) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(message.contains(QStringView(c.message))) << message.toStdString();
        EXPECT_TRUE(message.contains(u"usage:"_qs));
    }
}

// A script learns from the status and the stream what its line held: an argument the host does not
// know is named as such wherever it stands, an option given twice is refused rather than one of
// the two silently winning, and --help is an answer, not a mistake.
TEST_F(VurloHostTest, TellsAScriptWhatItsLineHeld) {
    const QString chart = testFolder() + u"/chart.xml"_qs;
    const QString theme = testFolder() + u"/theme.txt"_qs;
    // Both inputs are made for real, so a repeated --xml or --theme is refused for the repetition
    // and not for a file that is not there.
    for (const QString& path : {chart, theme}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(path == chart ? "<chart/>" : "caption=x\n");
    }
    // Neither output file is made by the test. If one exists after a run, the host created it for
    // a line it should only have refused or answered.
    const QString outA = testFolder() + u"/a.xml"_qs;
    const QString outB = testFolder() + u"/b.xml"_qs;
    // A complete line the host would accept. Cases append to it, so edit with --type 3 added
    // carries --type 2 and --type 3, and the second one is the only mistake.
    const QStringList edit{u"edit"_qs, u"--type"_qs, u"2"_qs, u"--xml"_qs, chart};
    // Names the stream that must carry the message; the other one must then stay empty.
    enum Stream { Err, Out };
    struct Case {
        QStringList arguments;
        int code;
        Stream stream;
        const char16_t* message;
    };
    // An unknown argument is reported the same way with or without a word after it. The option
    // --type counts as unknown after new, and -h is not a short form of --help. A repeated option
    // is refused even when both values are equal, as with outA twice. The last two rows show that
    // --help wins over an unknown argument and over a repeated option.
    for (const Case& c :
         {Case{{u"new"_qs, u"--frobnicate"_qs}, 2, Err, u"Unknown argument: --frobnicate"},
          Case{{u"new"_qs, u"--frobnicate"_qs, u"x"_qs}, 2, Err, u"Unknown argument: --frobnicate"},
          Case{{u"new"_qs, u"--out"_qs, outA, u"--frobnicate"_qs}, 2, Err, u"Unknown argument: --frobnicate"},
          Case{edit + QStringList{u"--frobnicate"_qs}, 2, Err, u"Unknown argument: --frobnicate"},
          Case{{u"new"_qs, u"--type"_qs}, 2, Err, u"Unknown argument: --type"},
          Case{{u"new"_qs, u"-h"_qs}, 2, Err, u"Unknown argument: -h"},
          Case{{u"new"_qs, u"--out"_qs}, 2, Err, u"--out needs a value."},
          Case{{u"new"_qs, u"--out"_qs, outA, u"--out"_qs, outB}, 2, Err, u"--out is given twice."},
          Case{{u"new"_qs, u"--out"_qs, outA, u"--out"_qs, outA}, 2, Err, u"--out is given twice."},
          Case{{u"new"_qs, u"--theme"_qs, theme, u"--theme"_qs, theme}, 2, Err, u"--theme is given twice."},
          Case{{u"new"_qs, u"--watchdog"_qs, u"--watchdog"_qs}, 2, Err, u"--watchdog is given twice."},
          Case{edit + QStringList{u"--type"_qs, u"3"_qs}, 2, Err, u"--type is given twice."},
          Case{edit + QStringList{u"--xml"_qs, chart}, 2, Err, u"--xml is given twice."},
          Case{{u"--help"_qs}, 0, Out, u"usage: vurlo-host new"},
          Case{{u"new"_qs, u"--help"_qs}, 0, Out, u"usage: vurlo-host new"},
          Case{{u"edit"_qs, u"--help"_qs}, 0, Out, u"usage: vurlo-host new"},
          Case{{u"new"_qs, u"--frobnicate"_qs, u"--help"_qs}, 0, Out, u"usage: vurlo-host new"},
          Case{{u"new"_qs, u"--out"_qs, outA, u"--out"_qs, outB, u"--help"_qs}, 0, Out, u"usage: vurlo-host new"}}) {
        const std::string line = c.arguments.join(u' ').toStdString();
        // Run without a display, a line accepted by mistake ends at once with 1, which differs
        // from both 0 and 2, instead of holding the test until the time limit. It also shows that
        // help needs no display.
        const Ran ran = runAndRead(c.arguments, false);
        // Stops the whole test, because the code and texts of a killed host would only add
        // misleading failures.
        ASSERT_TRUE(ran.ended) << line;
        EXPECT_EQ(ran.code, c.code) << line;
        const QString& said = c.stream == Out ? ran.out : ran.err;
        const QString& other = c.stream == Out ? ran.err : ran.out;
        EXPECT_TRUE(said.contains(QStringView(c.message))) << line << ": " << said.toStdString();
        EXPECT_TRUE(said.contains(u"usage:"_qs)) << line;
        EXPECT_TRUE(other.isEmpty()) << line << ": " << other.toStdString();
        EXPECT_FALSE(QFile::exists(outA)) << line;
        EXPECT_FALSE(QFile::exists(outB)) << line;
    }
}

TEST_F(VurloHostTest, ReadsOnlyRegularFilesWithinTheLimitAndInAnEncodingItKnows) {
    // Returns the full path, ready to be put on a command line. The check inside is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    const auto write = [this](const QString& name, const QByteArray& bytes) {
        QFile file(testFolder() + u'/' + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString chart = write(u"chart.xml"_qs, "<chart/>");
    const QString pipe = testFolder() + u"/pipe"_qs;
    // Nothing ever writes to this pipe. An ordinary open for reading would block until a writer
    // came, so a host that opened it before looking at its kind would hang and be reported as not
    // ended.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString large = write(u"large.xml"_qs, "<chart/>");
    // The file is grown to one byte over the limit instead of being written out, since only its
    // size matters here.
    ASSERT_TRUE(QFile::resize(large, HostFileReader::kMaxBytes + 1));
    // The byte 0x80 is the euro sign in windows-1252. The declaration names that encoding, and the
    // refusal has to repeat the name so the user knows what to convert.
    const QString cp1252 = write(u"cp1252.xml"_qs, "<?xml version='1.0' encoding='windows-1252'?><chart caption='\x80'/>");
    // No encoding is declared, so the text counts as UTF-8. There 0xE9 opens a sequence of three
    // bytes, and the quote after it cannot continue one.
    const QString broken = write(u"broken.xml"_qs, "<chart caption='Caf\xE9'/>");
    const QString latinTheme = write(u"theme.txt"_qs, "caption=Caf\xE9\n");

    struct Case {
        QStringList arguments;
        const char16_t* message;
    };
    const auto edit = [](const QString& xml) { return QStringList{u"edit"_qs, u"--type"_qs, u"2"_qs, u"--xml"_qs, xml}; };
    // Reading /dev/zero never reaches an end, so the kind of file has to be checked before its
    // content. The last row pairs a good chart with a bad theme, which shows that edit checks its
    // theme file too.
    for (const Case& c : {Case{edit(u"/dev/zero"_qs), u"not a regular file"},
                          Case{{u"new"_qs, u"--theme"_qs, u"/dev/zero"_qs}, u"not a regular file"},
                          Case{edit(pipe), u"not a regular file"},
                          Case{edit(testFolder()), u"not a regular file"},
                          Case{edit(large), u"larger than 256 MiB"},
                          Case{edit(cp1252), u"windows-1252"},
                          Case{edit(broken), u"not valid UTF-8"},
                          Case{QStringList{u"new"_qs, u"--theme"_qs, latinTheme}, u"not valid UTF-8"},
                          Case{edit(chart) + QStringList{u"--theme"_qs, latinTheme}, u"not valid UTF-8"}}) {
        const auto [code, message] = run(c.arguments);
        EXPECT_EQ(code, 2) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(message.contains(QStringView(c.message))) << message.toStdString();
    }
}

// A folder where no file can be made is said before the wizard opens, not after the user's work.
TEST_F(VurloHostTest, RefusesAnOutFileOnAReadOnlyFileSystem) {
    const QString folder = testFolder() + u"/read-only"_qs;
    ASSERT_TRUE(QDir().mkpath(folder));
    // Mounting needs a privilege that ordinary test runs lack, and then the test is skipped, not
    // failed. Taking away the folder's write permission would be no substitute, because a process
    // allowed to mount is usually root, and root is not held back by permission bits.
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_RDONLY | MS_NOSUID | MS_NODEV, "size=16k") != 0)
        GTEST_SKIP() << "a read-only tmpfs cannot be mounted here: " << std::strerror(errno);
    // The folder is unmounted straight after the run and ahead of the checks. As run itself uses
    // only EXPECT, that step is reached even when the host did not end, and the test folder can be
    // cleared away.
    const auto [code, message] = run({u"new"_qs, u"--out"_qs, folder + u"/out.xml"_qs});
    ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(message.contains(u"no file can be made in "_qs + folder)) << message.toStdString();
    EXPECT_TRUE(message.contains(u"usage:"_qs));
}

// The warnings are out while the wizard runs, not held back until it closes.
TEST_F(VurloHostTest, WarnsWhileTheWizardIsOpen) {
    const QString broken = testFolder() + u"/broken.xml"_qs;
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The attribute value is never closed, so no parser can accept the text; the host must still
    // open the wizard and only warn.
    file.write("<chart caption='open");
    file.close();
    struct Case {
        QStringList arguments;
        // Asks for a session bus that cannot be reached, which only the watchdog case needs.
        bool withoutBus;
        const char16_t* warning;
    };
    const QString doctype = testFolder() + u"/doctype.xml"_qs;
    QFile doctypeFile(doctype);
    ASSERT_TRUE(doctypeFile.open(QIODevice::WriteOnly));
    // Well-formed XML, so the declaration alone is the reason for the warning.
    doctypeFile.write("<!DOCTYPE chart>\n<chart caption='x'/>");
    doctypeFile.close();
    for (const Case& c : {Case{{u"edit"_qs, u"--type"_qs, u"2"_qs, u"--xml"_qs, broken}, false, u"does not parse"},
                          Case{{u"edit"_qs, u"--type"_qs, u"2"_qs, u"--xml"_qs, doctype}, false,
                               u"has a document type declaration (<!DOCTYPE ...>), which the wizard does not accept"},
                          Case{{u"new"_qs, u"--watchdog"_qs}, true, u"hang watchdog cannot be reached"}}) {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        // The address names a socket that does not exist in the test folder, so connecting fails
        // even on a machine with a working session bus.
        if (c.withoutBus)
            env.insert(u"DBUS_SESSION_BUS_ADDRESS"_qs, u"unix:path="_qs + testFolder() + u"/no-bus"_qs);
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(VURLO_BINARY_DIR "/bin/vurlo-host"), c.arguments);
        QString warnings;
        // Until the warning, or the end of a host that did not warn.
        (void)QTest::qWaitFor(
            [&] {
                // Each read empties the process's buffer, so the pieces are collected: a warning
                // may arrive in two parts, and neither part alone would match.
                warnings += QString::fromUtf8(host.readAllStandardError());
                return warnings.contains(QStringView(c.warning)) || host.state() == QProcess::NotRunning;
            },
            TestTimes::eventMs());
        EXPECT_TRUE(warnings.contains(QStringView(c.warning))) << warnings.toStdString();
        // Checked right after the warning was seen and before the kill. This is what proves the
        // text came out while the wizard was open and not as the host was ending.
        EXPECT_EQ(host.state(), QProcess::Running) << "the wizard closed before the warning";
        // Nobody closes the wizard here, so it has to be ended by force, and waited for before the
        // process object goes out of scope.
        host.kill();
        host.waitForFinished(10000);
    }
}

// A name the host cannot write as given is refused before the wizard opens, never written under
// another name; an empty value is no value; a file to read is opened by the bytes of its name.
// Without a display, a line the host takes ends with 1 ("no display") once its files are read.
TEST_F(VurloHostTest, TakesNamesAsTheBytesGivenAndRefusesWhatItCannotWriteAsGiven) {
    // Paths are kept as bytes throughout this test. A name holding a lone 0xE9 is not valid UTF-8
    // and would not survive the way into a QString and back.
    const QByteArray folder = QFile::encodeName(testFolder());
    const auto write = [&folder](const QByteArray& name, const QByteArray& bytes) {
        const QByteArray path = folder + '/' + name;
        // Opened with the C library, which takes the name's bytes as they are.
        FILE* file = std::fopen(path.constData(), "wb");
        EXPECT_NE(file, nullptr) << path.toStdString();
        if (file) {
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file);
            std::fclose(file);
        }
        return path;
    };
    const QByteArray chart = write("chart.xml", "<chart/>");
    const QByteArray latinChart = write("caf\xE9.xml", "<chart caption='x'/>");
    const QByteArray latinTheme = write("th\xE8me.txt", "caption=x\n");
    // Both this name and the next are within the 255 bytes a file name may have, and both files
    // already exist. With 250 bytes the host refuses to replace the file, with 248 it accepts, so
    // the limit for replacing is lower than the one for a new file.
    const QByteArray replaced = write(QByteArray(250, 'r'), "old");
    const QByteArray replacedFits = write(QByteArray(248, 'r'), "old");
    // The byte 0xFF occurs nowhere in valid UTF-8. The messages show it escaped, as the four
    // characters \xFF.
    const QByteArray latinOut = folder + "/o\xFF.xml";
    const QByteArray latinLink = folder + "/link.xml";
    // The link's own name is plain ASCII; only its target has the bad byte, and that target does
    // not exist. The host must therefore follow the link to find the name it would really write.
    ASSERT_EQ(::symlink("o\xFF.xml", latinLink.constData()), 0);
    const auto edit = [&chart](const QByteArray& xml = QByteArray()) {
        // A null array, the default, stands for the ordinary chart. Null is not the same as empty
        // here: an empty name would be passed on as it is.
        return QList<QByteArray>{"edit", "--type", "2", "--xml", xml.isNull() ? chart : xml};
    };
    struct Case {
        QList<QByteArray> arguments;
        int code;
        const char16_t* message;
    };
    // The rows with 256 and 255 bytes stand on either side of the name limit, and a folder in the
    // middle of the path is held to it as well. An option the host knows, placed before the
    // command, gets a different message from one it does not know. The rows expecting 1 are the
    // accepted ones, among them a chart and a theme whose names are not UTF-8, since those are
    // only read.
    for (const Case& c : {
             Case{{"new", "--out", ""}, 2, u"--out needs a value."},
             Case{{"new", "--theme", ""}, 2, u"--theme needs a value."},
             Case{{"edit", "--type", "", "--xml", chart}, 2, u"--type needs a value."},
             Case{{"edit", "--type", "2", "--xml", ""}, 2, u"--xml needs a value."},
             Case{{"new", "--out", latinOut}, 2, u"o\\xFF.xml: its name is not UTF-8"},
             Case{{"new", "--out", latinLink}, 2, u"a link to o\\xFF.xml, whose name is not UTF-8"},
             Case{{"new", "--out", folder + '/' + QByteArray(256, 'n')}, 2, u"its name is 256 bytes long"},
             Case{{"new", "--out", folder + '/' + QByteArray(256, 'f') + "/out.xml"}, 2, u"256 bytes long"},
             Case{{"new", "--out", replaced}, 2, u"for a file it replaces"},
             Case{{"new", "--out", folder + '/' + QByteArray(255, 'w')}, 1, u"no display"},
             Case{{"new", "--out", replacedFits}, 1, u"no display"},
             Case{{"--bogus", "new"}, 2, u"Unknown argument: --bogus"},
             Case{{"show"}, 2, u"Unknown argument: show"},
             Case{{"--out", "x.xml", "new"}, 2, u"Say \"new\" or \"edit\" first."},
             Case{edit(latinChart), 1, u"no display"},
             Case{{"new", "--theme", latinTheme}, 1, u"no display"},
             Case{edit(folder + "/none\xFF.xml"), 2, u"none\\xFF.xml"},
         }) {
        QByteArray line;
        // Cuts each argument to 80 bytes, so names of 250 bytes and more do not flood the trace.
        for (const QByteArray& argument : c.arguments)
            line += argument.left(80) + ' ';
        SCOPED_TRACE(line.toStdString());
        const Ran ran = runBytes(c.arguments);
        ASSERT_TRUE(ran.ended);
        EXPECT_EQ(ran.code, c.code);
        EXPECT_TRUE(ran.err.contains(QStringView(c.message))) << ran.err.toStdString();
        // Holds in both directions: a refused line must show the usage, and an accepted one that
        // merely lacks a display must not.
        EXPECT_EQ(ran.err.contains(u"usage:"_qs), c.code == 2) << ran.err.toStdString();
    }
    // Nothing was written under any name. The folder's files are read by the bytes of their
    // names, and those Qt cannot name are removed by them.
    QList<QByteArray> names;
    if (DIR* dir = ::opendir(folder.constData())) {
        // Only regular files are listed, which leaves out the link and the entries for the folder
        // itself and its parent. If the folder cannot be opened the list stays empty and the
        // comparison below fails.
        while (const dirent* entry = ::readdir(dir))
            if (entry->d_type == DT_REG)
                names.append(entry->d_name);
        ::closedir(dir);
    }
    // The order in which a folder is read is not defined, so both lists are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    // Cuts off the folder and the slash after it, leaving the bare name that readdir reports. The
    // accepted name of 255 bytes is not in the list, because the host ended before it wrote
    // anything.
    QList<QByteArray> expected{chart.mid(folder.size() + 1), latinChart.mid(folder.size() + 1),
                               latinTheme.mid(folder.size() + 1), replaced.mid(folder.size() + 1),
                               replacedFits.mid(folder.size() + 1)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    for (const QByteArray& path : {latinChart, latinTheme})
        ::unlink(path.constData());
}

} // namespace
