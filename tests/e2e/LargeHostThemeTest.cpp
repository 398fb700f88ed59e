// A host theme of a hundred thousand settings: the wizard opens a new chart with all of them on the
// root, in their order, and hands them back at Finish.

#include "wizard/ui/WizardTestSupport.h"

#include "platform/host/InMemoryHost.h"
#include "platform/xml/XmlDoc.h"
#include "wizard/ui/ChartBuilder.h"

namespace {

class LargeHostTheme : public WizardTest {};

TEST_F(LargeHostTheme, EverySettingReachesTheRootOfTheNewChart) {
    constexpr int count = 100000;
    auto settings = vb::makeAttributeDictionary();
    for (int i = 0; i < count; ++i)
        settings->set(u"HostKey"_qs + QString::number(i), QString::number(i));
    settings->set(u"Caption"_qs, u"From the theme"_qs);
    auto host = InMemoryHostApplication::create();
    host->addAddIn(QString::fromUtf16(InMemoryHostApplication::kAddInProgId), settings);

    ChartBuilder builder;
    bool opened = false;
    ModalRunner runner;
    runner.whenModal([](QWidget*) { WizardModule::WizardForm()->btnFin->click(); });
    builder.ShowWizard(opened, false, 0, QString(), host);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(builder.bWizardFinished);

    const auto doc = XmlDoc::parse(builder.QuorvexXML);
    ASSERT_TRUE(doc);
    const XmlNode root = doc->root();
    EXPECT_EQ(root.attribute(u"caption"), u"From the theme"_qs);
    EXPECT_EQ(root.attribute(u"xaxisname"), u"Product"_qs) << "the chart's own attributes stay";
    QStringList themeNames;
    for (const XmlAttribute& a : root.attributes()) {
        if (a.name.startsWith(u"hostkey"))
            themeNames.append(a.name + u'=' + a.value);
    }
    ASSERT_EQ(themeNames.size(), count);
    EXPECT_EQ(themeNames.first(), u"hostkey0=0"_qs);
    EXPECT_EQ(themeNames.last(), u"hostkey99999=99999"_qs);
}

} // namespace
