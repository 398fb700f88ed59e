#pragma once
// A wizard window opened on a small chart and made the running wizard, so that the style windows
// read and write its preview and grid; the chart type's defaults carry the base fonts the
// direct-add openers preset.

#include "wizard/ui/WizardTestSupport.h"

#include "grid/IGridModel.h"
#include "platform/chartctl/IChartPreview.h"
#include "platform/xml/XmlDoc.h"
#include "styles/StyleRegistry.h"
#include "styles/ui/frmStyles.h"
#include "grid/ui/IWizardGrid.h"

#include <QTest>

class StyleWindowsTest : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        styles::StyleRegistry::current().release();
        WizardModule::setDefaultsProvider([](const QString&) {
            auto d = vb::makeAttributeDictionary();
            d->set(QStringLiteral("caption"), QString());
            d->set(QStringLiteral("outcnvbasefont"), QStringLiteral("Arial"));
            d->set(QStringLiteral("outcnvbasefontsize"), QStringLiteral("12"));
            d->set(QStringLiteral("outcnvbasefontcolor"), QStringLiteral("336699"));
            return d;
        });
    }
    void TearDown() override {
        FormRegistry::release<frmStyles>();
        m_form.reset();
        styles::StyleRegistry::current().release();
        WizardTest::TearDown();
    }

    /// Opens `xml` as chart type `type` in a wizard window that becomes the running wizard.
    frmChartBuilder& open(const QString& xml = kChart, int type = 1) {
        m_form = std::make_unique<frmChartBuilder>();
        m_form->Form_Load1();
        bool opened = false;
        m_form->ShowEditForm(opened, type, xml, true, nullptr);
        EXPECT_TRUE(opened);
        WizardModule::WizardForm() = m_form.get();
        return *m_form;
    }

    QString previewXml() const { return m_form->VurloCharts1()->chartXML(); }
    /// The preview's `styles` element as the DOM writes it; "" when it has none.
    QString previewStyles() const { return mXMLUtils::ExtractStylesXML(previewXml()); }
    QString gridStyles() const { return m_form->QVGridControl1()->model().StyleXML(); }
    /// The serialisation the preview holds of a composed `styles` text.
    static QString domText(const QString& xml) {
        const auto doc = XmlDoc::parse(xml);
        return doc ? doc->text() : QStringLiteral("<unparsable>");
    }

    static frmStyles& designer() { return FormRegistry::defaultInstance<frmStyles>(); }
    static const styles::StyleMap& stored(styles::StyleType type) {
        return styles::StyleRegistry::current().styles(type);
    }

    static inline const QString kChart =
        QStringLiteral("<chart caption='Sales'><set label='A' value='1'/><set label='B' value='2'/></chart>");

    std::unique_ptr<frmChartBuilder> m_form;
};
