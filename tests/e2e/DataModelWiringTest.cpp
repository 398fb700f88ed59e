// A run through ChartBuilder reads what each chart type supports from its defaults file, and the
// window's grid builds for the chart the preview shows.

#include "wizard/ui/WizardTestSupport.h"

#include "grid/ui/IWizardGrid.h"
#include "platform/chartctl/IChartPreview.h"
#include "platform/files/Paths.h"
#include "wizard/ui/ChartBuilder.h"

#include <QDir>
#include <QFile>

namespace {

// Holds the helper that puts a chart type's defaults file in place before a run reads it.
class DataModelWiring : public WizardTest {
protected:
    // Creates the folder if needed and replaces an existing file. A failed open ends only this
    // helper, not the calling test; the text reaches the disk when `file` is destroyed on return.
    void writeDefaults(const QString& chartName, const QByteArray& text) {
        const QString folder = Paths::join(Paths::libraryFolder(), QStringLiteral("configs"));
        QDir().mkpath(folder);
        QFile file(Paths::join(folder, chartName + QStringLiteral(".cfg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

TEST_F(DataModelWiring, RunReadsTheChartTypesDefaultsFileAndTheGridBuildsForThePreviewsChart) {
    // The keys' case differs from the lookups below, and Caption has no value, so a key counts as
    // existing by name alone.
    writeDefaults(QStringLiteral("mscolumn2d"), "[chart]\nshowValues=0\nCaption=\n");
    ChartBuilder builder;
    bool opened = false;
    bool checked = false;
    // Queued before ShowWizard, which runs it once the window is up.
    whenShown([&checked](frmChartBuilder& form) {
        EXPECT_TRUE(form.IsAttributeExists(QStringLiteral("ShowValues")));
        EXPECT_TRUE(form.IsAttributeExists(QStringLiteral("caption")));
        EXPECT_FALSE(form.IsAttributeExists(QStringLiteral("pieRadius")));
        EXPECT_EQ(form.GetAttDefValue(11, QStringLiteral("showvalues")), u"0"_qs);
        // A key the file lacks still answers, with "1", whereas showValues gives the file's "0".
        EXPECT_EQ(form.GetAttDefValue(11, QStringLiteral("pieradius")), u"1"_qs);

        // The grid builds for the chart the preview shows.
        const IGridChart* chart = form.QVGridControl1()->model().boundChart();
        EXPECT_NE(chart, nullptr);
        if (chart) {
            EXPECT_EQ(chart->gridChartXml(), form.VurloCharts1()->chartXML());
            EXPECT_EQ(chart->gridChartElement(), form.oChartElement);
        }
        // Shows that the driver ran; without it, skipped expectations would pass unnoticed.
        checked = true;
        form.btnFin->click();
    });
    builder.ShowWizard(opened);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(checked);
}

} // namespace
