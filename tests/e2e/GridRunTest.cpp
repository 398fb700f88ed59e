// Whole runs through ChartBuilder with the grid's real cell model: a chart handed in by the host
// is loaded into the cells, edited there and finished, and comes back with the edit and everything
// else it held; an option change while a typed edit waits keeps the edit.

#include "wizard/ui/WizardTestSupport.h"

#include "datamodel/ConverterTestSupport.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/chartctl/IChartPreview.h"
#include "platform/forms/CheckBox.h"
#include "wizard/ui/ChartBuilder.h"
#include "styles/StyleRegistry.h"
#include "grid/ui/IWizardGrid.h"
#include "wizard/TrendLines.h"
#include "grid/GridModel.h"
#include "platform/files/Paths.h"
#include "platform/vb/EventPump.h"
#include "support/TestPaths.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDir>
#include <QFile>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {

// A multi-series chart as a host keeps it: chart attributes in any case, attributes on every kind
// of item (values holding "=", quotes and characters to escape), a vertical line, trend lines,
// styles and the private record.
const QString kHostChart =
    u"<chart caption='Sales &amp; more' bgColor='FFFFFF' numberPrefix='$'>"
    u"<categories><category label='Jan' toolText='first'/><vline color='FF0000' thickness='2'/>"
    u"<category label='Feb' toolText='It&apos;s &quot;Feb&quot;'/></categories>"
    u"<dataset seriesName='North' color='AFD8F8' link='n.htm?x=1&amp;y=2'>"
    u"<set value='1' toolText='a &lt; b &amp; c'/><set value='2' link='p.htm?z=3'/></dataset>"
    u"<dataset seriesName='South'><set value='3'/><set value='4' alpha='50'/></dataset>"
    u"<styles><definition><style name='f' type='font' size='12'/></definition>"
    u"<application><apply toObject='caption' styles='f'/></application></styles>"
    u"<PP_Internal><chart themename='Default' animation='1' mine='kept'/></PP_Internal>"
    u"<trendlines><line startValue='2' color='00FF00'/></trendlines></chart>"_s;

class GridRun : public WizardTest {
protected:
    /// Opens the host's chart as a multi-series column chart, runs `edit` on the shown window and
    /// its grid, then presses Finish; the chart handed back.
    QString run(const std::function<void(frmChartBuilder&, IGridModel&)>& edit, const QString& chart = kHostChart) {
        ChartBuilder builder;
        bool opened = false;
        whenShown([&edit](frmChartBuilder& form) {
            IGridModel& grid = form.QVGridControl1()->model();
            edit(form, grid);
            form.btnFin->click();
        });
        builder.ShowWizard(opened, true, 11, chart);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(builder.bWizardFinished);
        return builder.QuorvexXML;
    }

    /// Everything but the data body is as the host gave it: chart attributes (their names lower
    /// case after an update), styles, trend lines (rewritten from the rows) and the private
    /// record's own entries.
    static void expectKeptBesideTheData(const QString& xml) {
        const auto doc = XmlDoc::parse(xml);
        ASSERT_TRUE(doc) << xml.toStdString();
        const XmlNode root = doc->root();
        EXPECT_EQ(root.attribute(u"caption", Qt::CaseInsensitive), u"Sales & more"_s);
        EXPECT_EQ(root.attribute(u"bgcolor", Qt::CaseInsensitive), u"FFFFFF"_s);
        EXPECT_EQ(root.attribute(u"numberprefix", Qt::CaseInsensitive), u"$"_s);
        EXPECT_EQ(mXMLUtils::ExtractStylesXML(xml), mXMLUtils::ExtractStylesXML(kHostChart));
        // The trend line comes back with its values, rewritten from the rows after an update.
        const QList<TrendLines::Line> lines = TrendLines::read(*doc);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].texts.start, u"2"_s);
        EXPECT_EQ(lines[0].entry, TrendLines::read(*XmlDoc::parse(kHostChart)).first().entry);
        EXPECT_EQ(lines[0].entry.value(u"color"_s), u"00FF00"_s);
        EXPECT_EQ(root.childElementByBaseName(u"PP_Internal").childElement(u"chart").attribute(u"mine"), u"kept"_s);
    }

    /// The host's data body with South's second value replaced.
    static QString hostBodyWith(const QString& southSecond) {
        QString xml = kHostChart;
        xml.replace(u"<set value='4' alpha='50'/>"_s, u"<set value='%1' alpha='50'/>"_s.arg(southSecond));
        return canonicalBody(xml, false, false);
    }
};

TEST_F(GridRun, AHostsChartEditedInTheGridAndAppliedComesBackWithTheEditAndAllElse) {
    const QString xml = run([](frmChartBuilder& form, IGridModel& grid) {
        // The opening loaded the host's data into the cells.
        ASSERT_EQ(grid.Rows(), 2);
        ASSERT_EQ(grid.Cols(), 3);
        EXPECT_EQ(grid.Data(0, 3), u"South"_s);
        EXPECT_EQ(grid.Data(2, 3), u"4"_s);
        grid.setData(2, 3, u"44"_s);
        form.btnGrid_Click(2);
        // The preview draws the applied data (read aside while Apply ran) under the chart's caption.
        QChart* drawn = form.previewWidget()->chart();
        ASSERT_TRUE(drawn);
        EXPECT_TRUE(drawn->title().contains(u"Sales &amp; more"_s)) << drawn->title().toStdString();
        const auto* bars = qobject_cast<QAbstractBarSeries*>(drawn->series().value(0));
        ASSERT_TRUE(bars);
        ASSERT_EQ(bars->barSets().size(), 2);
        EXPECT_EQ(bars->barSets()[1]->at(1), 44);
    });
    EXPECT_EQ(canonicalBody(xml, false, false), hostBodyWith(u"44"_s)) << xml.toStdString();
    expectKeptBesideTheData(xml);
}

// Apply lets events run while it builds; what reaches the window meanwhile (Finish, Cancel, the
// close box, a second Apply, Reset, a type change) is refused, with no question asked, and the
// rebuild ends as if nothing had come.
TEST_F(GridRun, CommandsReachingTheWindowWhileApplyRunsAreRefused) {
    constexpr int kRows = 2000;
    int pumps = 0;
    const QString xml = run([&pumps](frmChartBuilder& form, IGridModel& grid) {
        grid.setRows(kRows);
        for (int row = 3; row <= kRows; ++row) {
            grid.setData(row, 1, u"Row %1"_s.arg(row));
            grid.setData(row, 2, QString::number(row));
            grid.setData(row, 3, QString::number(row * 2));
        }
        grid.setData(2, 3, u"44"_s);
        vb::EventPump::setSliceMs(0);
        vb::EventPump::setHandler([&form, &pumps] {
            if (pumps++ != 0)
                return;
            form.btnFin_Click();
            form.btnCancel_Click();
            form.btnCross_Click();
            form.btnGrid_Click(2);
            form.btnGrid_Click(0);
            form.ChartThumbsList_Click();
            form.window()->close();
        });
        form.btnGrid_Click(2);
        vb::EventPump::setHandler({});
        EXPECT_TRUE(form.window()->isVisible());
        EXPECT_EQ(grid.Data(kRows, 3), QString::number(kRows * 2));
    });
    EXPECT_GT(pumps, 0);
    EXPECT_TRUE(messages().isEmpty());
    const auto doc = XmlDoc::parse(xml);
    ASSERT_TRUE(doc);
    const XmlNode categories = doc->root().childElement(u"categories"_s);
    int count = 0;
    for (const XmlNode& category : categories.childElements())
        count += category.name() == u"category" ? 1 : 0;
    EXPECT_EQ(count, kRows);
    EXPECT_TRUE(xml.contains(u"value=\"44\""_s));
}

TEST_F(GridRun, AnItemEditWaitingInTheGridIsAppliedByFinish) {
    const QString xml = run([](frmChartBuilder&, IGridModel& grid) {
        // What an item window does on OK: the point's attributes, and the flag the wizard polls.
        grid.setSetAttributeAt(2, 3, u"alpha=50\r\ndashed=1\r\n"_s);
        grid.setBNeedToUpdateChart(true);
    });
    QString expected = kHostChart;
    expected.replace(u"<set value='4' alpha='50'/>"_s, u"<set value='4' alpha='50' dashed='1'/>"_s);
    EXPECT_EQ(canonicalBody(xml, false, false), canonicalBody(expected, false, false)) << xml.toStdString();
    expectKeptBesideTheData(xml);
}

TEST_F(GridRun, AnOptionChangeAfterAnUnappliedEditKeepsTheEdit) {
    QString shownAfterOption;
    const QString xml = run([&shownAfterOption](frmChartBuilder& form, IGridModel& grid) {
        grid.setData(2, 3, u"44"_s);
        CheckBox box;
        box.setValue(1);
        form.bInternalCall = false;
        form.AddToChartElement(u"showValues"_s, &box);
        shownAfterOption = form.VurloCharts1()->chartXML();
        // The chart took the option; the grid kept the typed value it was handed back over.
        EXPECT_EQ(grid.Data(2, 3), u"44"_s);
        form.btnGrid_Click(2);
    });
    EXPECT_TRUE(shownAfterOption.contains(u"showvalues=\"1\""_s)) << shownAfterOption.toStdString();
    EXPECT_EQ(canonicalBody(xml, false, false), hostBodyWith(u"44"_s)) << xml.toStdString();
    EXPECT_EQ(XmlDoc::parse(xml)->root().attribute(u"showvalues"), u"1"_s);
    expectKeptBesideTheData(xml);
}

TEST_F(GridRun, DataTypedWithoutApplyAreTakenByFinishOnNewAndEditedCharts) {
    const QString edited = run([](frmChartBuilder&, IGridModel& grid) { grid.setData(2, 3, u"44"_s); });
    EXPECT_EQ(canonicalBody(edited, false, false), hostBodyWith(u"44"_s)) << edited.toStdString();
    expectKeptBesideTheData(edited);

    ChartBuilder builder;
    bool opened = false;
    whenShown([](frmChartBuilder& form) {
        IGridModel& grid = form.QVGridControl1()->model();
        ASSERT_EQ(grid.Data(1, 1), u"Product A"_s);
        grid.setData(1, 2, u"777"_s);
        form.btnFin->click();
    });
    builder.ShowWizard(opened);
    ASSERT_TRUE(builder.bWizardFinished);
    EXPECT_TRUE(builder.QuorvexXML.contains(u"value=\"777\""_s)) << builder.QuorvexXML.toStdString();
}

TEST_F(GridRun, TrendRowsTypedWithoutUpdateAreTakenByFinishOnAnEditedChart) {
    const QString xml = run([](frmChartBuilder& form, IGridModel&) {
        form.startValue_TB(0)->setText(u"3"_s);
        form.displayValue_TB(0)->setText(u"Target"_s);
    });
    const QList<TrendLines::Line> lines = TrendLines::read(*XmlDoc::parse(xml));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].texts.start, u"3"_s);
    EXPECT_EQ(lines[0].texts.label, u"Target"_s);
    EXPECT_EQ(lines[0].entry.value(u"color"_s), u"00FF00"_s);
}

/// Grows the real grid past what a chart holds, keeping its cells, with a value in the last row.
void growPastTheLimit(IGridModel& grid, int rows) {
    auto* model = dynamic_cast<GridModel*>(&grid);
    ASSERT_NE(model, nullptr);
    model->growTo(rows, grid.Cols());
    grid.setData(rows, 1, u"Last"_s);
    grid.setData(rows, 2, u"9"_s);
}

TEST_F(GridRun, ApplyRefusesMoreRowsThanAChartHoldsAndFinishThenGivesTheLastGoodChart) {
    QString before;
    QStringList after;
    bool stayed = false;
    answer({Answer::OK, Answer::OK, Answer::OK, Answer::OK});
    const QString xml = run([&before, &after, &stayed](frmChartBuilder& form, IGridModel& grid) {
        // One edit that the chart takes first: it is the last good chart.
        grid.setData(2, 3, u"44"_s);
        form.btnGrid_Click(2);
        before = form.VurloCharts1()->chartXML();
        growPastTheLimit(grid, 33000);
        for (int i = 0; i < 3; ++i) {
            form.btnGrid_Click(2);
            after.append(form.VurloCharts1()->chartXML());
        }
        // The refused rows would be dropped: the first Finish says so, as it does without Apply.
        form.btnFin->click();
        stayed = form.window() && form.window()->isVisible();
    });
    EXPECT_TRUE(stayed);
    ASSERT_EQ(messages().size(), 4);
    for (const MessageService::Request& shown : messages())
        EXPECT_TRUE(shown.text.contains(u"at most 32,767 categories, and the grid has 33,000 rows"_s))
            << shown.text.toStdString();
    EXPECT_TRUE(messages()[3].text.contains(u"press Finish again"_s));
    for (const QString& text : after)
        EXPECT_EQ(text, before);
    // The second Finish hands back the chart as it was last made.
    EXPECT_EQ(canonicalBody(xml, false, false), hostBodyWith(u"44"_s));
    expectKeptBesideTheData(xml);
    const auto doc = XmlDoc::parse(xml);
    EXPECT_EQ(doc->root().descendantElements(u"PP_Internal").size(), 1);
    EXPECT_EQ(doc->root().descendantElements(u"trendlines").size(), 1);
}

TEST_F(GridRun, FinishSaysWhyItCannotTakeTheGridAndStaysOpenOnce) {
    bool stayed = false;
    answer({Answer::OK});
    const QString xml = run([&stayed](frmChartBuilder& form, IGridModel& grid) {
        growPastTheLimit(grid, 40000);
        form.btnFin->click();
        stayed = form.window() && form.window()->isVisible();
    });
    EXPECT_TRUE(stayed);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].text.contains(u"rows 32,768 to 40,000"_s)) << messages()[0].text.toStdString();
    EXPECT_TRUE(messages()[0].text.contains(u"press Finish again"_s));
    // The second Finish (the run's own) gives the host's chart back as it was.
    EXPECT_EQ(canonicalBody(xml, false, false), hostBodyWith(u"4"_s));
    expectKeptBesideTheData(xml);
}

// Opening fills the number-format screen from the chart, which is no change of its separators: a
// chart keeps how its numbers were typed through an edit of its data.
TEST_F(GridRun, AnEditedChartKeepsHowItsNumbersWereTyped) {
    QString chart = kHostChart;
    chart.replace(u"<chart caption="_s, u"<chart indecimalseparator='.' inthousandseparator=',' caption="_s);
    const QString xml = run(
        [](frmChartBuilder& form, IGridModel& grid) {
            grid.setData(2, 3, u"44"_s);
            form.btnGrid_Click(2);
        },
        chart);
    const auto doc = XmlDoc::parse(xml);
    ASSERT_TRUE(doc) << xml.toStdString();
    EXPECT_EQ(doc->root().attribute(u"indecimalseparator", Qt::CaseInsensitive), u"."_s) << xml.toStdString();
    EXPECT_EQ(doc->root().attribute(u"inthousandseparator", Qt::CaseInsensitive), u","_s);
    EXPECT_EQ(canonicalBody(xml, false, false), hostBodyWith(u"44"_s));
}

// Reset empties the chart's attributes with the grid; once the chart is made again from the grid,
// the option screens show that chart, not the sample's titles and number prefix.
TEST_F(GridRun, AfterResetTheScreensShowTheChartMadeFromTheGrid) {
    // The screens load the attributes a chart type has, from its shipped defaults.
    const QString configs = Paths::join(Paths::libraryFolder(), u"configs"_s);
    QDir().mkpath(configs);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VURLO_SOURCE_DIR "/data/configs/mscolumn2d.cfg"),
                            Paths::join(configs, u"mscolumn2d.cfg"_s)));
    ChartBuilder builder;
    bool opened = false;
    QStringList before;
    QStringList afterReset;
    QStringList afterApply;
    answer({Answer::Yes});
    whenShown([&](frmChartBuilder& form) {
        const auto boxes = [&form] { return QStringList{form.tbCaption->text(), form.Opt6_tb_numberPrefix->text()}; };
        before = boxes();
        form.btnGrid_Click(0);
        afterReset = boxes();
        IGridModel& grid = form.QVGridControl1()->model();
        grid.setData(1, 1, u"A"_s);
        grid.setData(1, 2, u"1"_s);
        grid.setData(2, 1, u"B"_s);
        grid.setData(2, 2, u"2"_s);
        form.btnGrid_Click(2);
        afterApply = boxes();
        form.btnFin->click();
    });
    builder.ShowWizard(opened);
    ASSERT_TRUE(builder.bWizardFinished);
    // The sample has a caption and a prefix; the preview still shows them right after Reset.
    EXPECT_FALSE(before.at(0).isEmpty());
    EXPECT_FALSE(before.at(1).isEmpty());
    EXPECT_EQ(afterReset, before);
    EXPECT_EQ(afterApply, (QStringList{QString(), QString()}));
    const auto doc = XmlDoc::parse(builder.QuorvexXML);
    ASSERT_TRUE(doc);
    EXPECT_FALSE(doc->root().attribute(u"caption", Qt::CaseInsensitive).has_value()) << builder.QuorvexXML.toStdString();
    EXPECT_FALSE(doc->root().attribute(u"numberprefix", Qt::CaseInsensitive).has_value());
}

TEST_F(GridRun, FinishWithoutAnEditReturnsTheHostsDataUntouched) {
    const QString xml = run([](frmChartBuilder&, IGridModel&) {});
    EXPECT_EQ(canonicalBody(xml, false, false), hostBodyWith(u"4"_s));
    expectKeptBesideTheData(xml);
    // Nothing was pending, so Finish neither rebuilt nor updated: only the animation is stamped.
    const auto host = XmlDoc::parse(kHostChart);
    host->root().setAttribute(u"animation"_s, u"1"_s);
    EXPECT_EQ(xml, host->text());
}

// A type change takes the cells typed before it, as a move between screens does: on a new chart the
// typed value is drawn and kept through the change instead of the sample's; a grid that cannot make
// a chart says so, and the type and the grid's data stay.
TEST_F(GridRun, ATypeChangeTakesTheCellsTypedBeforeIt) {
    ChartBuilder builder;
    bool opened = false;
    QString typeChanged;
    whenShown([&typeChanged](frmChartBuilder& form) {
        IGridModel& grid = form.QVGridControl1()->model();
        grid.setData(1, 2, u"777777"_s);
        form.ChartThumbsList->setCurrentRow(1);
        form.ChartThumbsList_Click();
        typeChanged = form.VurloCharts1()->chartXML();
        EXPECT_EQ(grid.Data(1, 2), u"777777"_s);
        form.btnFin->click();
    });
    builder.ShowWizard(opened);
    ASSERT_TRUE(builder.bWizardFinished);
    EXPECT_NE(builder.QuorvexType, 11);
    EXPECT_TRUE(typeChanged.contains(u"value=\"777777\""_s)) << typeChanged.toStdString();
    EXPECT_TRUE(builder.QuorvexXML.contains(u"value=\"777777\""_s));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(GridRun, ATypeChangeOverAGridThatCannotMakeAChartSaysSoAndKeepsTheType) {
    answer({Answer::OK, Answer::OK});
    int typeAfter = 0;
    int rowsAfter = 0;
    run([&typeAfter, &rowsAfter](frmChartBuilder& form, IGridModel& grid) {
        growPastTheLimit(grid, 40000);
        const int row = form.ChartThumbsList->currentRow();
        form.ChartThumbsList->setCurrentRow(row == 1 ? 0 : 1);
        form.ChartThumbsList_Click();
        typeAfter = form.VurloCharts1()->chartType();
        rowsAfter = grid.Rows();
        EXPECT_EQ(form.ChartThumbsList->currentRow(), row);
        // Finish says it too; pressed again, it hands back the chart as it was.
        form.btnFin->click();
    });
    EXPECT_EQ(typeAfter, 11);
    EXPECT_EQ(rowsAfter, 40000);
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().first().text.contains(u"The chart type stays as it was"_s));
}

// Apply over a grid that Reset emptied says why nothing was made; Finish says it once more and a
// second Finish hands back the chart as it was last made.
TEST_F(GridRun, ApplyOverAnEmptiedGridIsTold) {
    answer({Answer::Yes, Answer::OK, Answer::OK});
    QString before;
    bool stayed = false;
    ChartBuilder builder;
    bool opened = false;
    whenShown([&before, &stayed](frmChartBuilder& form) {
        before = form.VurloCharts1()->chartXML();
        form.btnGrid_Click(0);
        form.btnGrid_Click(2);
        form.btnFin->click();
        stayed = form.window() && form.window()->isVisible();
        form.btnFin->click();
    });
    builder.ShowWizard(opened, true, 11, kHostChart);
    EXPECT_TRUE(stayed);
    ASSERT_TRUE(builder.bWizardFinished);
    ASSERT_EQ(messages().size(), 3);
    EXPECT_TRUE(messages()[1].text.startsWith(u"The grid holds no values"_s)) << messages()[1].text.toStdString();
    EXPECT_TRUE(messages()[2].text.startsWith(u"The grid holds no values"_s));
    EXPECT_EQ(canonicalBody(builder.QuorvexXML, false, false), canonicalBody(kHostChart, false, false));
}

} // namespace
