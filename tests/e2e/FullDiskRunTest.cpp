// A run finished on a full disk, through ChartBuilder as a host calls it: the chart file an
// earlier run kept and the user's settings stay as they were, the host gets no chart path, and the
// log says why, once for each file.

#include "wizard/ui/WizardTestSupport.h"

#include "platform/files/Paths.h"
#include "platform/files/SettingsStore.h"
#include "wizard/ui/ChartBuilder.h"
#include "support/FailingDisk.h"
#include "support/LogRecorder.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>

namespace {

class FullDiskRun : public WizardTest, public ::testing::WithParamInterface<FailingDisk::Kind> {};

TEST_P(FullDiskRun, KeepsTheEarlierChartAndTheSettingsAndHandsBackNoPath) {
    FailingDisk disk(GetParam(), testFolder() + QStringLiteral("/disk"));
    if (!disk.unavailable().isEmpty())
        GTEST_SKIP() << disk.unavailable().toStdString();
    Paths::setDataFolder(disk.folder() + QStringLiteral("/data"));
    Paths::setConfigFolder(disk.folder() + QStringLiteral("/config"));
    const QString chart = Paths::dataFolder() + QStringLiteral("/vurlo/Charts/mscolumn2d.cht");
    const QString settings = SettingsStore::filePath(u"vurlo"_qs);
    const QByteArray earlierChart = "<chart caption='finished by an earlier run'><set label='A' value='1'/></chart>";
    const QByteArray earlierSettings = "[web]\nhost=example.org\nstatuspage=https://status.example.org/of/the/site\n";
    FailingDisk::put(chart, earlierChart);
    FailingDisk::put(settings, earlierSettings);

    LogRecorder log;
    ChartBuilder builder;
    bool opened = false;
    whenShown([&disk](frmChartBuilder& form) {
        disk.fail();
        form.btnFin->click();
    });
    builder.ShowWizard(opened);
    disk.heal();

    EXPECT_TRUE(builder.bWizardFinished);
    EXPECT_FALSE(builder.QuorvexXML.isEmpty());
    EXPECT_EQ(builder.sChartFullName, QString());
    EXPECT_EQ(FailingDisk::bytesOf(chart), earlierChart);
    EXPECT_EQ(FailingDisk::bytesOf(settings), earlierSettings);
    EXPECT_EQ(QDir(QFileInfo(chart).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{u"mscolumn2d.cht"_qs});
    // The opening logs what the test's data folder lacks; each file not kept says why once.
    QStringList said;
    for (const vb::LogRecord& record : log.records()) {
        if (record.procedure == u"keepChartFile" || record.procedure == u"Form_Unload")
            said.append(record.procedure + u": "_qs + record.description);
    }
    ASSERT_EQ(said.size(), 2) << said.join(u'\n').toStdString();
    EXPECT_TRUE(said[0].startsWith(u"keepChartFile: The chart file is not kept: "_qs + chart + u" cannot be written: "_qs))
        << said[0].toStdString();
    EXPECT_TRUE(said[1].startsWith(u"Form_Unload: The window's place is not kept: "_qs + settings + u" cannot be written"_qs))
        << said[1].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Disk, FullDiskRun, FailingDisk::kinds(), FailingDisk::kindName);

} // namespace
