// What vurlo-host hands its user once the wizard has closed, with the wizard run through
// ChartBuilder as vurlo-host runs it: the chart in the encoding it was read in, and a chart that
// --out cannot take printed all the same.

#include "wizard/ui/WizardTestSupport.h"

#include "HostOptions.h"
#include "HostReport.h"
#include "grid/ui/IWizardGrid.h"
#include "platform/host/HostFileReader.h"
#include "wizard/ui/ChartBuilder.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

class VurloHostReport : public WizardTest {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = testFolder() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The wizard run on `options` as vurlo-host runs it, `driver` pressing its buttons, then the
    // host's report of the finished chart: the report's status and what it said on its error
    // stream.
    std::pair<int, QString> finishAndReport(const HostOptions& options, ChartBuilder& builder,
                                            std::function<void(frmChartBuilder&)> driver) {
        bool opened = false;
        whenShown(std::move(driver));
        builder.ShowWizard(opened, options.edit, int16_t(options.chartType), options.xml);
        EXPECT_TRUE(builder.bWizardFinished);
        QString printed;
        QString said;
        QTextStream printedStream(&printed);
        QTextStream saidStream(&said);
        const int status = HostReport::report(
            options, {true, builder.QuorvexType, builder.sChartFullName, builder.QuorvexXML}, printedStream, saidStream);
        saidStream.flush();
        return {status, said};
    }
};

// The rebuild from the grid makes a new tree; the declaration the chart came with stays on it.
TEST_F(VurloHostReport, AnIsoLatin1ChartAppliedAndFinishedIsWrittenBackInIsoLatin1) {
    const QString chart = write(u"latin1.xml"_qs, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                                  "<chart caption=\"Caf\xE9 sales\"><categories><category label=\"Jan\"/>"
                                                  "<category label=\"F\xE9v\"/></categories><dataset seriesName=\"North\">"
                                                  "<set value=\"1\"/><set value=\"2\"/></dataset></chart>");
    const QString out = testFolder() + u"/out.xml"_qs;
    QString error;
    const auto options = HostOptions::parse({u"edit"_qs, u"--type"_qs, u"11"_qs, u"--xml"_qs, chart, u"--out"_qs, out}, error);
    ASSERT_TRUE(options) << error.toStdString();

    ChartBuilder builder;
    const auto [status, said] = finishAndReport(*options, builder, [](frmChartBuilder& form) {
        IGridModel& grid = form.QVGridControl1()->model();
        ASSERT_EQ(grid.Data(2, 2), u"2"_qs);
        grid.setData(2, 2, u"20"_qs);
        form.btnGrid_Click(2); // Apply
        form.btnFin->click();
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(said.isEmpty()) << said.toStdString();
    const QByteArray written = bytesOf(out);
    EXPECT_TRUE(written.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><chart ")) << written.constData();
    EXPECT_TRUE(written.contains("caption=\"Caf\xE9 sales\"")) << written.constData();
    EXPECT_TRUE(written.contains("label=\"F\xE9v\"")) << written.constData();
    EXPECT_TRUE(written.contains("value=\"20\"")) << written.constData();
    // Read back as vurlo-host reads a chart file, it is the chart handed back.
    EXPECT_EQ(HostFileReader::decodeXml(written, error), builder.QuorvexXML);
}

// A link whose target can be written is written at its target (a dangling one makes it): the link
// stays, and the file it leads to holds the chart in the encoding the chart was read in.
TEST_F(VurloHostReport, AnOutLinkIsWrittenAtItsTarget) {
    const QString chart = write(u"chart.xml"_qs, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                                 "<chart caption=\"Caf\xE9\"><set label=\"A\" value=\"1\"/></chart>");
    QDir().mkpath(testFolder() + u"/targets"_qs);
    QDir().mkpath(testFolder() + u"/links"_qs);
    const QString target = write(u"targets/out.xml"_qs, "old");
    const QString link = testFolder() + u"/links/out.xml"_qs;
    ASSERT_TRUE(QFile::link(u"../targets/out.xml"_qs, link));
    const QString danglingTarget = testFolder() + u"/targets/new.xml"_qs;
    const QString dangling = testFolder() + u"/links/new.xml"_qs;
    ASSERT_TRUE(QFile::link(danglingTarget, dangling));

    for (const auto& [out, file] : {std::pair{link, target}, std::pair{dangling, danglingTarget}}) {
        SCOPED_TRACE(out.toStdString());
        QString error;
        const auto options = HostOptions::parse({u"edit"_qs, u"--type"_qs, u"2"_qs, u"--xml"_qs, chart, u"--out"_qs, out}, error);
        ASSERT_TRUE(options) << error.toStdString();
        ChartBuilder builder;
        const auto [status, said] = finishAndReport(*options, builder, [](frmChartBuilder& form) { form.btnFin->click(); });
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(said.isEmpty()) << said.toStdString();
        EXPECT_TRUE(QFileInfo(out).isSymLink());
        const QByteArray written = bytesOf(file);
        EXPECT_TRUE(written.contains("caption=\"Caf\xE9\"")) << written.constData();
        EXPECT_EQ(HostFileReader::decodeXml(written, error), builder.QuorvexXML);
    }
}

TEST_F(VurloHostReport, AChartThatOutCannotTakeAfterFinishIsPrintedAllTheSame) {
    HostOptions options;
    // The folder was there when the host started; it is gone by the time the user finishes.
    options.outFile = testFolder() + u"/gone/out.xml"_qs;
    const QString xml = u"<chart caption=\"kept\"><set value=\"1\"/></chart>"_qs;
    QString printed;
    QString said;
    QTextStream printedStream(&printed);
    QTextStream saidStream(&said);
    EXPECT_EQ(HostReport::report(options, {true, 2, QString(), xml}, printedStream, saidStream), 1);
    printedStream.flush();
    saidStream.flush();
    EXPECT_TRUE(said.startsWith(u"vurlo-host: cannot write "_qs + options.outFile)) << said.toStdString();
    EXPECT_TRUE(printed.endsWith(u"chart XML:\n"_qs + xml + u'\n')) << printed.toStdString();
    EXPECT_FALSE(QFile::exists(options.outFile));
}

// A script tells the ends of a run apart by the status alone: a wizard that could not open the
// chart is neither a Cancel nor a Finish, whatever else the run had to say.
TEST_F(VurloHostReport, EachEndOfARunHasAStatusOfItsOwn) {
    HostOptions unreadable;
    unreadable.xmlParses = false;
    HostOptions unwritable;
    unwritable.outFile = testFolder() + u"/gone/out.xml"_qs;
    const QString xml = u"<chart/>"_qs;
    const struct {
        const char* what;
        HostOptions options;
        HostReport::Outcome outcome;
        int status;
        const char16_t* outcomeLine;
    } cases[] = {
        {"finished", HostOptions(), {true, 2, QString(), xml}, HostReport::Done, u"outcome: finished\n"},
        {"cancelled", HostOptions(), {false, 0, QString(), QString()}, HostReport::Done, u"outcome: cancelled\n"},
        {"cancelled on a chart put in the place of one that did not read", unreadable, {false, 0, QString(), QString()},
         HostReport::ChartReplaced, u"outcome: cancelled\n"},
        {"finished, --out not written", unwritable, {true, 2, QString(), xml}, HostReport::HostFailed,
         u"outcome: finished\n"},
        {"not opened", HostOptions(), {false, 0, QString(), QString(), false}, HostReport::WizardFailed,
         u"outcome: failed\n"},
        {"not opened, the chart unreadable too", unreadable, {false, 0, QString(), QString(), false},
         HostReport::WizardFailed, u"outcome: failed\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString printed;
        QString said;
        QTextStream printedStream(&printed);
        QTextStream saidStream(&said);
        EXPECT_EQ(HostReport::report(c.options, c.outcome, printedStream, saidStream), c.status);
        printedStream.flush();
        EXPECT_TRUE(printed.startsWith(QStringView(c.outcomeLine))) << printed.toStdString();
    }

    // What the library reports of a chart it could not open reaches the report as a failure.
    ChartBuilder builder;
    answer({Answer::OK}); // "The chart could not be opened."
    bool opened = true;
    builder.ShowWizard(opened, true, 26, xml);
    QString printed;
    QString said;
    QTextStream printedStream(&printed);
    QTextStream saidStream(&said);
    EXPECT_EQ(HostReport::report(HostOptions(),
                                 {builder.bWizardFinished, builder.QuorvexType, builder.sChartFullName,
                                  builder.QuorvexXML, opened},
                                 printedStream, saidStream),
              HostReport::WizardFailed);
    printedStream.flush();
    EXPECT_EQ(printed, u"outcome: failed\n"_qs);
}

} // namespace
