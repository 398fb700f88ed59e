// Writes on a full disk: the file the library had stays whole, nothing is left beside it, and the
// caller learns why. On a real full tmpfs where mounting is allowed, and everywhere with a file size
// limit that fails the writes the same way. Under a file-size limit whose signal keeps its default
// (which ends the process), a write that would pass the limit is refused before it starts.

#include "platform/files/FileWriter.h"
#include "platform/files/Paths.h"
#include "platform/files/SettingsStore.h"

#include "support/FailingDisk.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

class FileWriterOnAFullDisk : public VurloTest, public ::testing::WithParamInterface<FailingDisk::Kind> {};

TEST_P(FileWriterOnAFullDisk, LeavesEveryFileAsItWasAndSaysWhy) {
    FailingDisk disk(GetParam(), testFolder() + QStringLiteral("/disk"));
    if (!disk.unavailable().isEmpty())
        GTEST_SKIP() << disk.unavailable().toStdString();
    const QString chart = disk.folder() + QStringLiteral("/chart.cht");
    const QString log = disk.folder() + QStringLiteral("/wizard.log");
    const QByteArray oldChart = "<chart caption='the chart kept from an earlier run, longer than the limit'/>";
    // A whole page, so that an append to it needs room the full disk does not have.
    const QByteArray oldLog = QByteArray(::sysconf(_SC_PAGESIZE) - 2, 'l') + "\r\n";
    FailingDisk::put(chart, oldChart);
    FailingDisk::put(log, oldLog);
    Paths::setConfigFolder(disk.folder() + QStringLiteral("/config"));
    const QString settings = SettingsStore::filePath(u"vurlo"_qs);
    const QByteArray oldSettings = "[web]\nhost=example.org\nstatuspage=https://status.example.org/of/the/site\n";
    FailingDisk::put(settings, oldSettings);
    const QStringList before = QDir(disk.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    disk.fail();
    const QByteArray newChart(8000, 'n');
    QString why;
    EXPECT_FALSE(FileWriter::replace(chart, newChart, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(FileWriter::replace(disk.folder() + QStringLiteral("/new.cht"), newChart));
    EXPECT_FALSE(FileWriter::append(log, QByteArray(200, 'r'), &why));
    why.clear();
    EXPECT_FALSE(SettingsStore::save(u"vurlo"_qs, u"position"_qs, {{u"top"_qs, u"1500"_qs}, {u"left"_qs, u"300"_qs}}, &why));
    EXPECT_TRUE(why.contains(settings)) << why.toStdString();
    disk.heal();

    EXPECT_EQ(FailingDisk::bytesOf(chart), oldChart);
    EXPECT_EQ(FailingDisk::bytesOf(log), oldLog);
    EXPECT_EQ(FailingDisk::bytesOf(settings), oldSettings);
    EXPECT_EQ(QDir(disk.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);

    // With room again, the same writes go through.
    EXPECT_TRUE(FileWriter::replace(chart, newChart));
    EXPECT_EQ(FailingDisk::bytesOf(chart), newChart);
    EXPECT_TRUE(FileWriter::append(log, "next\r\n"));
    EXPECT_EQ(FailingDisk::bytesOf(log), oldLog + "next\r\n");
    EXPECT_TRUE(SettingsStore::save(u"vurlo"_qs, u"position"_qs, {{u"top"_qs, u"1500"_qs}, {u"left"_qs, u"300"_qs}}));
    EXPECT_EQ(FailingDisk::bytesOf(settings), oldSettings + "\n[position]\ntop=1500\nleft=300\n");
}

INSTANTIATE_TEST_SUITE_P(Disk, FileWriterOnAFullDisk, FailingDisk::kinds(), FailingDisk::kindName);

// SIGXFSZ as a host leaves it: a write past the limit would end this program. A file may reach the
// limit exactly, not pass it; the final size counts (the whole new file, or the old one and what is
// appended). Nothing is printed while the limit holds.
class FileWriterUnderAFileSizeLimit : public VurloTest {};

TEST_F(FileWriterUnderAFileSizeLimit, AWriteThatWouldPassItIsRefusedAndLeavesTheFileAsItWas) {
    ASSERT_EQ(std::signal(SIGXFSZ, SIG_DFL), SIG_DFL) << "the test program must not have changed SIGXFSZ";
    constexpr rlim_t kLimit = 100;
    const QString chart = testFolder() + QStringLiteral("/chart.cht");
    const QString log = testFolder() + QStringLiteral("/wizard.log");
    const QString missingLog = testFolder() + QStringLiteral("/new.log");
    const QByteArray oldChart = "<chart caption='kept'/>";
    const QByteArray oldLog(60, 'l');
    FailingDisk::put(chart, oldChart);
    FailingDisk::put(log, oldLog);
    const QStringList before = QDir(testFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit limited = old;
    limited.rlim_cur = kLimit;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString replaceWhy, appendWhy;
    const bool replacedPast = FileWriter::replace(chart, QByteArray(kLimit + 1, 'n'), &replaceWhy);
    const bool appendedPast = FileWriter::append(log, QByteArray(kLimit - oldLog.size() + 1, 'r'), &appendWhy);
    const bool madePast = FileWriter::append(missingLog, QByteArray(kLimit + 1, 'r'));
    const QStringList afterRefusals = QDir(testFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QByteArray chartAfterRefusal = FailingDisk::bytesOf(chart);
    const QByteArray logAfterRefusal = FailingDisk::bytesOf(log);
    const bool replacedToLimit = FileWriter::replace(chart, QByteArray(kLimit, 'n'));
    const bool appendedToLimit = FileWriter::append(log, QByteArray(kLimit - oldLog.size(), 'r'));
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);

    EXPECT_FALSE(replacedPast);
    EXPECT_EQ(replaceWhy, u"File too large");
    EXPECT_FALSE(appendedPast);
    EXPECT_EQ(appendWhy, u"File too large");
    EXPECT_FALSE(madePast);
    EXPECT_EQ(afterRefusals, before);
    EXPECT_EQ(chartAfterRefusal, oldChart);
    EXPECT_EQ(logAfterRefusal, oldLog);
    EXPECT_TRUE(replacedToLimit);
    EXPECT_EQ(FailingDisk::bytesOf(chart), QByteArray(kLimit, 'n'));
    EXPECT_TRUE(appendedToLimit);
    EXPECT_EQ(FailingDisk::bytesOf(log).size(), qsizetype(kLimit));
}

} // namespace
