// A run through ChartBuilder reads what each chart type supports from its defaults file, and the
// data model sees the running window (the preview's chart XML, the chart element) only during a run.

#include "wizard/ui/WizardTestSupport.h"

#include "datamodel/DataModelShared.h"
#include "platform/chartctl/IChartPreview.h"
#include "platform/files/Paths.h"
#include "wizard/ui/ChartBuilder.h"

#include <QDir>
#include <QFile>

namespace {

class DataModelWiring : public WizardTest {
protected:
    void writeDefaults(const QString& chartName, const QByteArray& text) {
        const QString folder = Paths::join(Paths::libraryFolder(), QStringLiteral("configs"));
        QDir().mkpath(folder);
        QFile file(Paths::join(folder, chartName + QStringLiteral(".cfg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

TEST_F(DataModelWiring, RunReadsTheChartTypesDefaultsFileAndSeesTheWindowOnlyWhileItRuns) {
    writeDefaults(QStringLiteral("mscolumn2d"), "[chart]\nshowValues=0\nCaption=\n");
    ChartBuilder builder;
    bool opened = false;
    bool checked = false;
    whenShown([&checked](frmChartBuilder& form) {
        EXPECT_TRUE(form.IsAttributeExists(QStringLiteral("ShowValues")));
        EXPECT_TRUE(form.IsAttributeExists(QStringLiteral("caption")));
        EXPECT_FALSE(form.IsAttributeExists(QStringLiteral("pieRadius")));
        EXPECT_EQ(form.GetAttDefValue(11, QStringLiteral("showvalues")), u"0"_qs);
        EXPECT_EQ(form.GetAttDefValue(11, QStringLiteral("pieradius")), u"1"_qs);

        const IWizardChart* wizard = DataModelShared::WizardForm();
        EXPECT_NE(wizard, nullptr);
        if (wizard) {
            EXPECT_EQ(wizard->previewChartXml(), form.VurloCharts1()->chartXML());
            EXPECT_EQ(wizard->oChartElement(), form.oChartElement);
        }
        checked = true;
        form.btnFin->click();
    });
    builder.ShowWizard(opened);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(checked);

    const IWizardChart* wizard = DataModelShared::WizardForm();
    ASSERT_NE(wizard, nullptr);
    EXPECT_THROW(wizard->previewChartXml(), vb::Error);
    EXPECT_THROW(wizard->oChartElement(), vb::Error);
}

} // namespace
