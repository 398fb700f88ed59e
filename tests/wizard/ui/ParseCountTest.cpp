// How often the wizard window parses its chart in the common flows: each text handed in once, an
// option change and a type change that keeps the chart not at all.

#include "WizardTestSupport.h"

#include "platform/forms/CheckBox.h"
#include "platform/xml/XmlDoc.h"
#include "session/ChartSession.h"
#include "wizard/ChartTypeChange.h"

#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {

class ParseCountTest : public WizardTest {
protected:
    /// The parses `action` costs.
    template <typename F> static quint64 parses(F&& action) {
        const quint64 before = XmlDoc::parseCount();
        action();
        return XmlDoc::parseCount() - before;
    }
    std::unique_ptr<frmChartBuilder> loaded() {
        auto form = std::make_unique<frmChartBuilder>();
        form->Form_Load1();
        return form;
    }
    /// The parses of opening `xml` for editing in `form`, which must open.
    static quint64 parsesOfEditing(frmChartBuilder& form, const QString& xml) {
        bool opened = false;
        const quint64 count = parses([&] { form.ShowEditForm(opened, 1, xml, true, nullptr); });
        EXPECT_TRUE(opened);
        return count;
    }
};

TEST_F(ParseCountTest, EditingAChart) {
    auto form = loaded();
    const QString xml = u"<chart caption='a'><set label='x' value='1'/>"
                        u"<PP_Internal><chart animation='1' themename='Default'/></PP_Internal></chart>"_s;
    EXPECT_EQ(parsesOfEditing(*form, xml), 1u);
    CheckBox box;
    box.setValue(1);
    EXPECT_EQ(parses([&] { form->AddToChartElement(u"showValues"_s, &box); }), 0u);
    // Another thumbnail of the same group keeps the chart being edited.
    form->ChartThumbsList->setCurrentRow(1);
    EXPECT_EQ(parses([&] { form->ChartThumbsList_Click(); }), 0u);
}

// A root that names its animation is set to animate while the window loads, and the chart is then
// put back as handed in: still one parse, and the chart as the host gave it.
TEST_F(ParseCountTest, EditingAChartThatNamesItsAnimation) {
    auto form = loaded();
    const QString xml = u"<chart caption='a' animation='0'><set label='x' value='1'/><set label='y' value='2'/>"
                        u"<PP_Internal><chart animation='1' themename='Default'/></PP_Internal></chart>"_s;
    EXPECT_EQ(parsesOfEditing(*form, xml), 1u);
    EXPECT_EQ(form->session().chartXml(), xml);
    EXPECT_EQ(form->session().document()->text(), XmlDoc::parse(xml)->text());
}

// The vertical div lines' box ends clear while a chart opens, which takes their attribute off the
// chart's tree: the chart is neither written out nor parsed again for it.
TEST_F(ParseCountTest, EditingAChartWithoutVerticalDivLinesParsesItOnce) {
    auto form = loaded();
    const QString xml = u"<chart caption='a' numVDivLines='0'><categories><category label='a'/></categories>"
                        u"<dataset seriesName='s'><set value='1'/></dataset></chart>"_s;
    bool opened = false;
    EXPECT_EQ(parses([&] { form->ShowEditForm(opened, 11, xml, true, nullptr); }), 1u);
    EXPECT_TRUE(opened);
    EXPECT_EQ(form->session().document()->root().attribute(u"caption"), u"a"_s);
}

TEST_F(ParseCountTest, ANewChartTakesEachSampleOnce) {
    auto form = loaded();
    bool opened = false;
    const QString sample = ChartTypeChange::sampleXml(ChartTypeChange::Sample::General);
    EXPECT_EQ(parses([&] { form->ShowEditForm(opened, 11, sample, false, nullptr); }), 1u);
    form->bInternalCall = false;
    // The combination group's sample is a new document: one parse.
    EXPECT_EQ(parses([&] { form->cbChartType->setListIndex(2); }), 1u);
}

} // namespace
