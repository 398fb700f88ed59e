// Writes on a full disk: the file the library had stays whole, nothing is left beside it, and the
// caller learns why. On a real full tmpfs where mounting is allowed, and everywhere with a file size
// limit that fails the writes the same way.

#include "platform/files/FileWriter.h"
#include "platform/files/Paths.h"
#include "platform/files/SettingsStore.h"

#include "support/FailingDisk.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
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

} // namespace
