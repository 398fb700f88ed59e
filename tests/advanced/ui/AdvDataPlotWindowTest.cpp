// The advanced data-plot window: each control writes its attribute once and makes the theme
// "Custom"; the custom attributes are edited in the wizard's own dictionary and reach the chart;
// Cancel puts the chart back; loading fills the controls from the chart and the type's defaults
// and shows only the tabs that apply.

#include "wizard/ui/WizardTestSupport.h"

#include "advanced/AdvDataPlotRules.h"
#include "advanced/ui/frmAdvDataProper.h"
#include "common/ui/CommonAPIs.h"
#include "common/mXMLUtils.h"
#include "datamodel/cDataModel.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/VbKeys.h"
#include "platform/files/Paths.h"
#include "platform/vb/Text.h"
#include "platform/xml/XmlDoc.h"
#include "support/LogRecorder.h"
#include "support/ScriptedColorDialog.h"
#include "support/TestPaths.h"
#include "grid/ui/IWizardGrid.h"

#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

/// Every attribute of the window supported, with values that leave every control enabled.
const std::vector<std::pair<QString, QString>> kDefaults{
    {u"plotbordercolor"_s, u"333333"_s},      {u"drawanchors"_s, u"1"_s},
    {u"anchoralpha"_s, u"100"_s},             {u"anchorsides"_s, u"3"_s},
    {u"anchorradius"_s, u"3"_s},              {u"anchorbordercolor"_s, u"666666"_s},
    {u"anchorborderthickness"_s, u"1"_s},     {u"anchorbgcolor"_s, u"FFFFFF"_s},
    {u"anchorbgalpha"_s, u"100"_s},           {u"plotgradientcolor"_s, u"EEEEEE"_s},
    {u"plotfillangle"_s, u"270"_s},           {u"plotfillratio"_s, u""_s},
    {u"plotfillalpha"_s, u"80"_s},            {u"showplotborder"_s, u"1"_s},
    {u"plotborderdashed"_s, u"0"_s},          {u"plotborderdashlen"_s, u"5"_s},
    {u"plotborderdashgap"_s, u"2"_s},         {u"useroundedges"_s, u"0"_s},
    {u"showshadow"_s, u"0"_s},                {u"linecolor"_s, u"000080"_s},
    {u"linethickness"_s, u"2"_s},             {u"linealpha"_s, u"90"_s},
    {u"linedashed"_s, u"0"_s},                {u"linedashlen"_s, u"5"_s},
    {u"linedashgap"_s, u"3"_s},               {u"numvisibleplot"_s, u"5"_s},
    {u"scrolltoend"_s, u"0"_s},               {u"is2d"_s, u"0"_s},
    {u"showlabelsatcenter"_s, u"0"_s},        {u"issliced"_s, u"0"_s},
    {u"streamlineddata"_s, u"1"_s},           {u"ishollow"_s, u"0"_s},
    {u"funnelyscale"_s, u"10"_s},             {u"percentofprevious"_s, u"0"_s},
    {u"usesameslantangle"_s, u"0"_s},         {u"pyramidyscale"_s, u"10"_s},
    {u"showsumatend"_s, u"1"_s},              {u"sumlabel"_s, u"Total"_s},
    {u"positivecolor"_s, u"00FF00"_s},        {u"negativecolor"_s, u"FF0000"_s},
    {u"connectorcolor"_s, u"000000"_s},       {u"connectoralpha"_s, u"100"_s},
    {u"connectorthickness"_s, u"1"_s},        {u"showconnectors"_s, u"1"_s},
    {u"connectordashlen"_s, u"3"_s},          {u"connectordashgap"_s, u"3"_s},
    {u"connectordashed"_s, u"1"_s},           {u"showlinevalues"_s, u"1"_s},
    {u"showcumulativeline"_s, u"1"_s},        {u"usepercentdistribution"_s, u"0"_s},
    {u"showxaxispercentvalues"_s, u"0"_s},    {u"pieradius"_s, u"100"_s},
    {u"slicingdistance"_s, u"10"_s},          {u"startingangle"_s, u"0"_s},
    {u"enablerotation"_s, u"0"_s},            {u"radius3d"_s, u"10"_s},
    {u"pieinnerfacealpha"_s, u"90"_s},       {u"pieouterfacealpha"_s, u"100"_s},
    {u"pieyscale"_s, u"40"_s},                {u"pieslicedepth"_s, u"15"_s},
    {u"doughnutradius"_s, u"50"_s}};

// The root carries nothing but a caption, so a plot attribute that turns up later in oChartElement
// or on the preview's root must have been put there through the window. The checks that an
// attribute is absent depend on this.
const QString kChart = u"<chart caption='Sales'><set label='A' value='1'/><set label='B' value='2'/></chart>"_s;

using Defaults = std::vector<std::pair<QString, QString>>;

// Fixture for the window's tests. A test opens a wizard, which it owns, then the window, which
// FormRegistry owns as the default instance; there is one such window at a time. Most checks look
// at two places that must agree: the wizard's oChartElement dictionary and the XML held by its
// chart control.
class AdvDataPlotTest : public WizardTest {
protected:
    // The base class is set up first and the defaults provider put in afterwards. A test that
    // needs other defaults calls useDefaults again before openWizard, because the wizard and the
    // window are then filled from the new set.
    void SetUp() override {
        WizardTest::SetUp();
        useDefaults(kDefaults);
    }
    // The registry keeps the window alive when a test body returns early from a failed ASSERT, so
    // it is released here; otherwise the next test could meet its leftover state.
    void TearDown() override {
        FormRegistry::release<frmAdvDataProper>();
        WizardTest::TearDown();
    }

    // Installs one set of defaults for whatever chart type is asked for: the provider ignores its
    // argument. Which names are present matters as much as their values, since a name left out
    // stands for an attribute the type does not support.
    static void useDefaults(const Defaults& defaults) {
        // The list is captured by value because the provider outlives this call and the caller's
        // list may be a temporary or a loop element.
        WizardModule::setDefaultsProvider([defaults](const QString&) {
            // Each request gets a new dictionary, so a change made to one answer cannot show up in
            // the next.
            auto d = vb::makeAttributeDictionary();
            for (const auto& [k, v] : defaults)
                d->set(k, v);
            return d;
        });
    }
    // Gives kDefaults minus the named attributes, which makes the window treat them as
    // unsupported. Names are compared exactly, so they must be lower case like the keys; a name
    // that is not in the table is silently ignored.
    static Defaults without(std::initializer_list<const char16_t*> names) {
        Defaults d = kDefaults;
        std::erase_if(d, [&](const auto& e) {
            return std::any_of(names.begin(), names.end(), [&](const char16_t* n) { return e.first == n; });
        });
        return d;
    }
    static Defaults with(Defaults d, const QString& name, const QString& value) {
        for (auto& e : d)
            if (e.first == name)
                e.second = value;
        return d;
    }

    // Opens a wizard on the given XML and hands its ownership to the test. The window keeps
    // working on this object through the address passed to setWizard, so the wizard has to stay
    // alive while the window is driven.
    std::unique_ptr<frmChartBuilder> openWizard(const QString& xml = kChart, int type = 1) {
        auto form = std::make_unique<frmChartBuilder>();
        form->Form_Load1();
        bool opened = false;
        form->ShowEditForm(opened, type, xml, true, nullptr);
        // EXPECT is used because ASSERT needs a function returning void; a wizard that failed to
        // open is still returned and the test goes on with the failure recorded.
        EXPECT_TRUE(opened);
        return form;
    }

    /// The opener's steps up to the modal show, which the tests replace by driving the window.
    static frmAdvDataProper& openWindow(frmChartBuilder& wizard) {
        // Releasing first forces defaultInstance to build a new window instead of handing back the
        // one from an earlier opening. References to the earlier window are dead from here on, so
        // a test that opens twice has to use the new return value.
        FormRegistry::release<frmAdvDataProper>();
        auto& window = FormRegistry::defaultInstance<frmAdvDataProper>();
        // The wizard is attached before loading and filling, as the steps that follow read the
        // chart and the custom attributes from it.
        window.setWizard(&wizard);
        window.load();
        wizard.UpdateGUI(window.name(), false);
        // The list is filled from the wizard's own dictionary, which may be null when the chart
        // has no custom attributes yet.
        window.UpdateListView(wizard.oCustomAttributes);
        window.HideDisabledTabs();
        return window;
    }

    // Finds a control by name, where a member of a control array is written with its index, such
    // as "btnHelp(3)". A missing control or a wrong type is recorded as a failure but null is
    // still returned, so a caller that goes on to cast it asserts first.
    template <typename T = Control> static T* named(frmAdvDataProper& window, const QString& name) {
        auto* c = window.controlAs<T>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }

    // Parses the chart control's current XML anew at each call, so a check sees the latest write.
    // An empty result means that the text is not well-formed.
    static std::optional<XmlDoc> preview(frmChartBuilder& wizard) { return XmlDoc::parse(wizard.VurloCharts1()->chartXML()); }
    static QString rootAttribute(frmChartBuilder& wizard, const QString& name) {
        const auto doc = preview(wizard);
        return doc ? doc->root().attribute(name).value_or(u"<none>"_s) : u"<unparsable>"_s;
    }
    // Custom attributes live twice in the chart XML: on the root and on a chart element inside the
    // private record. This reads the second place, with the same markers as rootAttribute.
    static QString recordAttribute(frmChartBuilder& wizard, const QString& name) {
        const auto doc = preview(wizard);
        if (!doc)
            return u"<unparsable>"_s;
        // The record's element name is matched without regard to letter case, while the chart
        // element inside it and the attribute are looked up as written.
        const XmlNode record = doc->root().childElement(u"PP_Internal"_s, Qt::CaseInsensitive);
        return record.childElement(u"chart"_s).attribute(name).value_or(u"<none>"_s);
    }

    // Raises the event directly rather than sending a mouse click, so the handler runs without the
    // window being shown or the label being hit.
    static void clickLabel(Label* label) { emit label->events()->Click(); }
    // Presses button 0, which adds a new entry or, after Edit, updates the one being edited. It
    // should therefore be used only while the window is not in the middle of an edit.
    static void addCustom(frmAdvDataProper& window, const QString& name, const QString& value) {
        window.chartAttribute_tb->setText(name);
        window.chartAttributeValue_tb->setText(value);
        emit window.btnArray(0)->Press(0);
    }
    // Makes the row current, which is what Edit and Remove act on. Exactly one match is required,
    // so a duplicated name fails here as well as a missing one, and first() is never called on an
    // empty result. A failure leaves only this helper, not the calling test.
    static void selectRow(frmAdvDataProper& window, const QString& name) {
        const auto found = window.lvAttributeList->findItems(name, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        window.lvAttributeList->setCurrentItem(found.first());
    }
    // Names in display order, so comparisons with the result also check the order of the rows.
    static QStringList listedNames(frmAdvDataProper& window) {
        QStringList names;
        for (int i = 0; i < window.lvAttributeList->topLevelItemCount(); ++i)
            names << window.lvAttributeList->topLevelItem(i)->text(0);
        return names;
    }
};

// How a case operates its control. Toggle flips a check box, Type replaces a box's text, Pick
// answers the colour dialog, StepUp raises a spin by one, Flip clicks a label that stands for its
// check box, and Leave types and then moves the focus away, for a box that writes only at that
// point.
enum class Drive { Toggle, Type, Pick, StepUp, Flip, Leave };

// One row of the write table. The input is read for Type, Pick and Leave and left empty for the
// others, whose result follows from the value loaded before. A picked colour goes in as "#102030"
// and is expected in the chart without the hash, as "102030".
struct WriteCase {
    const char* control;
    Drive drive;
    QString input;
    QString attribute;
    QString value;
};

TEST_F(AdvDataPlotTest, EachControlWritesItsAttributeAndMakesTheThemeCustom) {
    // Expected values for Toggle, Flip and StepUp come from kDefaults: useroundedges starts at 0
    // and becomes 1, showplotborder starts at 1 and becomes 0, and plotfillalpha steps from 80 to
    // 81. Changing a default there means changing the matching row here. Clearing the gradient box
    // is the exception: it writes an empty string, not 0.
    const std::vector<WriteCase> cases{
        // Columns/Bars.
        {"p1_Dataplot_UseRoundEdges", Drive::Toggle, {}, u"useroundedges"_s, u"1"_s},
        {"p1_Dataplot_ShowShadow", Drive::Toggle, {}, u"showshadow"_s, u"1"_s},
        {"p1_Dataplot_ShowPlotBorder", Drive::Toggle, {}, u"showplotborder"_s, u"0"_s},
        {"plotBorderColor_picker", Drive::Pick, u"#102030"_s, u"plotbordercolor"_s, u"102030"_s},
        {"p1_Dataplot_PlotBorderDashed", Drive::Toggle, {}, u"plotborderdashed"_s, u"1"_s},
        {"p1_Dataplot_PlotBorderDashedLen", Drive::Type, u"9"_s, u"plotborderdashlen"_s, u"9"_s},
        {"p1_Dataplot_PlotBorderDashedGapLen_Spin", Drive::StepUp, {}, u"plotborderdashgap"_s, u"3"_s},
        {"p1_Dataplot_PlotFillAngle", Drive::Type, u"90"_s, u"plotfillangle"_s, u"90"_s},
        {"p1_Dataplot_PlotFillRatio", Drive::Type, u"20,80"_s, u"plotfillratio"_s, u"20,80"_s},
        {"p1_Dataplot_PlotFillAlpha_Spin", Drive::StepUp, {}, u"plotfillalpha"_s, u"81"_s},
        {"plotGradientColor_chk", Drive::Toggle, {}, u"plotgradientcolor"_s, u""_s},
        {"p1_Dataplot_GradientColor", Drive::Pick, u"#A0B0C0"_s, u"plotgradientcolor"_s, u"A0B0C0"_s},
        // Anchors.
        {"p1_Anchors_ShowAnchors", Drive::Toggle, {}, u"drawanchors"_s, u"0"_s},
        {"p1_Anchors_Sides_Spin", Drive::StepUp, {}, u"anchorsides"_s, u"4"_s},
        {"p1_Anchors_Radius", Drive::Type, u"6"_s, u"anchorradius"_s, u"6"_s},
        {"p1_Anchors_Alpha", Drive::Type, u"50"_s, u"anchoralpha"_s, u"50"_s},
        {"p1_Anchors_BroderColor", Drive::Pick, u"#010203"_s, u"anchorbordercolor"_s, u"010203"_s},
        {"p1_Anchors_Thickness", Drive::Type, u"2"_s, u"anchorborderthickness"_s, u"2"_s},
        {"p1_Anchors_BGColor", Drive::Pick, u"#FFEEDD"_s, u"anchorbgcolor"_s, u"FFEEDD"_s},
        {"p1_Anchors_BGAlpha", Drive::Type, u"40"_s, u"anchorbgalpha"_s, u"40"_s},
        // Line Data Plot.
        {"p1_Dataplot_LineColor", Drive::Pick, u"#123456"_s, u"linecolor"_s, u"123456"_s},
        {"p1_Dataplot_LineThickness", Drive::Type, u"4"_s, u"linethickness"_s, u"4"_s},
        {"p1_Dataplot_LineAlpha_SPIN", Drive::StepUp, {}, u"linealpha"_s, u"91"_s},
        {"p1_Dataplot_LineDashed", Drive::Toggle, {}, u"linedashed"_s, u"1"_s},
        {"p1_Dataplot_LineDashLen", Drive::Type, u"7"_s, u"linedashlen"_s, u"7"_s},
        {"p1_Dataplot_LineDashGapLen", Drive::Type, u"1"_s, u"linedashgap"_s, u"1"_s},
        // Scroll Chart Settings.
        {"numVisiblePlot_sp", Drive::StepUp, {}, u"numvisibleplot"_s, u"6"_s},
        {"scrolltoend_chk", Drive::Toggle, {}, u"scrolltoend"_s, u"1"_s},
        // Funnel/Pyramid.
        {"is2D_lbl", Drive::Flip, {}, u"is2d"_s, u"1"_s},
        {"isSliced_chk", Drive::Toggle, {}, u"issliced"_s, u"1"_s},
        {"showLabelsAtCenter_chk", Drive::Toggle, {}, u"showlabelsatcenter"_s, u"1"_s},
        {"streamlinedData_lbl", Drive::Flip, {}, u"streamlineddata"_s, u"0"_s},
        {"isHollow_chk", Drive::Toggle, {}, u"ishollow"_s, u"1"_s},
        {"funnelYScale_tb", Drive::Type, u"20"_s, u"funnelyscale"_s, u"20"_s},
        {"percentOfPrevious_chk", Drive::Toggle, {}, u"percentofprevious"_s, u"1"_s},
        {"useSameSlantAngle_chk", Drive::Toggle, {}, u"usesameslantangle"_s, u"1"_s},
        {"pyramidYScale_sp", Drive::StepUp, {}, u"pyramidyscale"_s, u"11"_s},
        // Waterfall/Cascade.
        {"showsumatend_chk", Drive::Toggle, {}, u"showsumatend"_s, u"0"_s},
        {"sumlabel_tb", Drive::Leave, u"Sum < all & 'more'"_s, u"sumlabel"_s, u"Sum < all & 'more'"_s},
        {"positivecolor_pb", Drive::Pick, u"#00AA00"_s, u"positivecolor"_s, u"00AA00"_s},
        {"negativecolor_pb", Drive::Pick, u"#AA0000"_s, u"negativecolor"_s, u"AA0000"_s},
        {"showconnectors_chk", Drive::Toggle, {}, u"showconnectors"_s, u"0"_s},
        {"connectorcolor_pb", Drive::Pick, u"#0000AA"_s, u"connectorcolor"_s, u"0000AA"_s},
        {"connectoralpha_tb", Drive::Type, u"60"_s, u"connectoralpha"_s, u"60"_s},
        {"connectorthickness_sp", Drive::StepUp, {}, u"connectorthickness"_s, u"2"_s},
        {"connectordashed_chk", Drive::Toggle, {}, u"connectordashed"_s, u"0"_s},
        {"connectordashlen_tb", Drive::Type, u"8"_s, u"connectordashlen"_s, u"8"_s},
        {"connectordashgap_sp", Drive::StepUp, {}, u"connectordashgap"_s, u"4"_s},
        // Pareto and Marimekko.
        {"showCumulative_chk(0)", Drive::Toggle, {}, u"showcumulativeline"_s, u"0"_s},
        // Loaded from the chart's data values, which this chart leaves unset.
        {"showCumulative_chk(1)", Drive::Toggle, {}, u"showlinevalues"_s, u"1"_s},
        {"merimekko_CHK(0)", Drive::Toggle, {}, u"usepercentdistribution"_s, u"1"_s},
        {"merimekko_CHK(1)", Drive::Toggle, {}, u"showxaxispercentvalues"_s, u"1"_s},
        // Pie/Doughnut: the attribute comes from the control's name.
        {"pieRadius_tb", Drive::Type, u"120"_s, u"pieradius"_s, u"120"_s},
        {"startingAngle_sp", Drive::StepUp, {}, u"startingangle"_s, u"1"_s},
        {"slicingDistance_tb", Drive::Type, u"15"_s, u"slicingdistance"_s, u"15"_s},
        {"enableRotation_chk", Drive::Toggle, {}, u"enablerotation"_s, u"1"_s},
        {"radius3D_tb", Drive::Type, u"5"_s, u"radius3d"_s, u"5"_s},
        {"pieInnerFaceAlpha_sp", Drive::StepUp, {}, u"pieinnerfacealpha"_s, u"91"_s},
        {"pieOuterFaceAlpha_tb", Drive::Type, u"70"_s, u"pieouterfacealpha"_s, u"70"_s},
        {"pieYScale_sp", Drive::StepUp, {}, u"pieyscale"_s, u"41"_s},
        {"pieSliceDepth_tb", Drive::Type, u"25"_s, u"pieslicedepth"_s, u"25"_s},
        {"doughnutRadius_tb", Drive::Type, u"60"_s, u"doughnutradius"_s, u"60"_s},
    };
    // Each case gets its own wizard and window, because one write turns the theme to "Custom" and
    // would make that check pass for all later cases.
    for (const WriteCase& c : cases) {
        const QString name = QString::fromLatin1(c.control);
        SCOPED_TRACE(name.toStdString() + " " + c.attribute.toStdString());
        // A funnel, so that its page's rows load too; the other rows load for any type.
        auto wizard = openWizard(kChart, 38);
        frmAdvDataProper& window = openWindow(*wizard);
        // Guards the check at the end of the loop: if the theme were "Custom" already, the case
        // could not show that the control changed it.
        ASSERT_NE(wizard->PreDefineTheme_CB->text(), u"Custom"_s);
        Control* control = named(window, name);
        ASSERT_NE(control, nullptr);
        // Looks at the control's own enabled flag. The events below are raised from code and may
        // reach a disabled control too, so a case that could not happen for a user has to be
        // stopped here.
        ASSERT_TRUE(control->isOwnEnabled());
        switch (c.drive) {
        case Drive::Toggle: {
            auto* box = static_cast<CheckBox*>(control);
            // The new value differs from the old one whatever the box shows, a greyed 2 becoming
            // 1, so there is a change for the window to react to.
            box->setValue(box->value() == 1 ? 0 : 1);
            break;
        }
        case Drive::Type:
            static_cast<TextBox*>(control)->setText(c.input);
            break;
        case Drive::Pick:
            // The answer is queued before the click, because the handler asks for a colour while
            // the click is still being processed.
            TestServices::colors().answerNext(QColor(c.input));
            emit control->events()->Click();
            break;
        case Drive::StepUp:
            static_cast<SpinButton*>(control)->stepUp();
            break;
        case Drive::Flip:
            clickLabel(static_cast<Label*>(control));
            break;
        case Drive::Leave:
            // The focus events frame the typing as they would for a user. In between, the
            // dictionary must not hold the attribute yet; it appears only after LostFocus.
            emit control->events()->GotFocus();
            static_cast<TextBox*>(control)->setText(c.input);
            EXPECT_FALSE(wizard->oChartElement->contains(c.attribute)) << "written before leaving";
            emit control->events()->LostFocus(Qt::TabFocusReason);
            break;
        }
        // The dictionary is checked first and the parsed preview second. For the summation label
        // "Sum < all & 'more'" the second check also proves that the text was escaped on its way
        // into the XML and reads back unchanged.
        EXPECT_EQ(wizard->oChartElement->value(c.attribute, u"<none>"_s), c.value);
        EXPECT_EQ(rootAttribute(*wizard, c.attribute), c.value);
        EXPECT_EQ(wizard->PreDefineTheme_CB->text(), u"Custom"_s);
        // Releases the window at the end of the pass, while the wizard it points to still exists;
        // the wizard is destroyed when this scope closes.
        FormRegistry::release<frmAdvDataProper>();
    }
}

TEST_F(AdvDataPlotTest, OkWithoutAChangeKeepsTheThemeAndTheChart) {
    auto wizard = openWizard(u"<chart sumLabel='Grand total'><set label='A' value='1'/></chart>"_s);
    // Text and theme are taken before the window opens, so a write during loading would be caught
    // as well as one made by OK.
    const QString before = wizard->VurloCharts1()->chartXML();
    const QString theme = wizard->PreDefineTheme_CB->text();
    frmAdvDataProper& window = openWindow(*wizard);
    // Shows that the box was filled from the chart's mixed-case sumLabel. Without this, the test
    // could pass with an empty box and would say nothing about OK mistaking loaded text for typed
    // text.
    EXPECT_EQ(named<TextBox>(window, u"sumlabel_tb"_s)->text(), u"Grand total"_s);
    clickLabel(window.btnOK);
    EXPECT_EQ(wizard->PreDefineTheme_CB->text(), theme);
    EXPECT_EQ(wizard->VurloCharts1()->chartXML(), before);
}

TEST_F(AdvDataPlotTest, OkSendsASummationLabelStillBeingTyped) {
    auto wizard = openWizard();
    frmAdvDataProper& window = openWindow(*wizard);
    auto* sumLabel = named<TextBox>(window, u"sumlabel_tb"_s);
    emit sumLabel->events()->GotFocus();
    sumLabel->setText(u"All"_s);
    // No LostFocus is sent before the click, so OK itself has to pick up the text that is still
    // pending in the box.
    clickLabel(window.btnOK);
    EXPECT_EQ(wizard->oChartElement->value(u"sumlabel"_s), u"All"_s);
    EXPECT_EQ(wizard->PreDefineTheme_CB->text(), u"Custom"_s);
}

TEST_F(AdvDataPlotTest, CancelKeepsASummationLabelStillBeingTypedOutOfTheChart) {
    auto wizard = openWizard();
    const QString saved = wizard->VurloCharts1()->chartXML();
    frmAdvDataProper& window = openWindow(*wizard);
    // A guarded pointer, since Cancel may destroy the window and the box with it; it then becomes
    // null and the late focus event below is skipped.
    QPointer<TextBox> sumLabel = named<TextBox>(window, u"sumlabel_tb"_s);
    emit sumLabel->events()->GotFocus();
    sumLabel->setText(u"Draft"_s);
    clickLabel(window.btnCancel);
    // The box loses the focus as the window goes.
    if (sumLabel)
        emit sumLabel->events()->LostFocus(Qt::ActiveWindowFocusReason);
    // If the box survived, its LostFocus came after the chart was put back, so a handler that
    // still wrote at that moment would leave "Draft" in the text compared here.
    EXPECT_EQ(wizard->VurloCharts1()->chartXML(), saved);
    EXPECT_FALSE(wizard->oChartElement->contains(u"sumlabel"_s));
}

TEST_F(AdvDataPlotTest, CustomAttributesAddEditAndRemoveReachTheChart) {
    auto wizard = openWizard();
    frmAdvDataProper& window = openWindow(*wizard);
    // Button 0 is Add or Update, 1 is Edit and 2 is Remove. The last two act on a listed row, so
    // they stay off while the list is empty.
    EXPECT_FALSE(window.btnArray(1)->isOwnEnabled());

    // Add: trimmed, lower-cased, the value as typed; the wizard's dictionary holds it at once.
    addCustom(window, u"  MyMark "_s, u"a'b<c&d \"e\""_s);
    // Stops the test if no dictionary was created, because the next lines dereference it.
    ASSERT_TRUE(wizard->oCustomAttributes);
    // Compares addresses, not contents: the window must work on the wizard's own dictionary. With
    // a copy, the entry would look right in the window and never reach the wizard.
    EXPECT_EQ(wizard->oCustomAttributes.get(), window.oAttributeDic.get());
    EXPECT_EQ(wizard->oCustomAttributes->value(u"mymark"_s), u"a'b<c&d \"e\""_s);
    EXPECT_EQ(listedNames(window), QStringList{u"mymark"_s});
    EXPECT_TRUE(window.btnArray(1)->isOwnEnabled());
    EXPECT_TRUE(window.btnArray(2)->isOwnEnabled());
    EXPECT_TRUE(window.chartAttribute_tb->text().isEmpty());
    EXPECT_TRUE(window.chartAttributeValue_tb->text().isEmpty());
    addCustom(window, u"second"_s, u"2"_s);
    // The wizard's own entries are kept off the list.
    addCustom(window, u"themename"_s, u"Custom"_s);
    EXPECT_EQ(listedNames(window), (QStringList{u"mymark"_s, u"second"_s}));

    // Edit then Update with a new name renames the entry.
    selectRow(window, u"second"_s);
    // Edit copies the selected row into the two text boxes and turns button 0 into Update, so the
    // next press changes this entry instead of adding another.
    emit window.btnArray(1)->Press(1);
    EXPECT_EQ(window.btnArray(0)->caption(), u"Update"_s);
    EXPECT_EQ(window.chartAttributeValue_tb->text(), u"2"_s);
    window.chartAttribute_tb->setText(u"renamed"_s);
    window.chartAttributeValue_tb->setText(u"3"_s);
    emit window.btnArray(0)->Press(0);
    // A rename has to drop the old key. Storing "renamed" alone would leave "second" in the
    // dictionary, and both would be written to the chart.
    EXPECT_FALSE(wizard->oCustomAttributes->contains(u"second"_s));
    EXPECT_EQ(wizard->oCustomAttributes->value(u"renamed"_s), u"3"_s);
    EXPECT_EQ(window.btnArray(0)->caption(), u"Add"_s);

    // OK writes them onto the root and into the private record; the XML still parses.
    clickLabel(window.btnOK);
    // The value a'b<c&d "e" holds both kinds of quote, a less-than sign and an ampersand, so
    // putting it into an attribute without escaping would break the document. Parsing is asserted
    // before the attributes are read back.
    ASSERT_TRUE(preview(*wizard));
    EXPECT_EQ(rootAttribute(*wizard, u"mymark"_s), u"a'b<c&d \"e\""_s);
    EXPECT_EQ(recordAttribute(*wizard, u"mymark"_s), u"a'b<c&d \"e\""_s);
    EXPECT_EQ(recordAttribute(*wizard, u"renamed"_s), u"3"_s);

    // Remove takes it from the list, both dictionaries and both places of the chart.
    frmAdvDataProper& again = openWindow(*wizard);
    // The new window has no memory of the old one, so these rows can only have come from the
    // wizard's dictionary. The themename entry added earlier is again kept out of view.
    EXPECT_EQ(listedNames(again), (QStringList{u"mymark"_s, u"renamed"_s}));
    EXPECT_TRUE(again.btnArray(2)->isOwnEnabled());
    // Neither OK nor Cancel is pressed in this loop: Remove changes the chart at once, unlike an
    // added entry, which this test looks for in the chart only after OK.
    for (const QString& name : {u"mymark"_s, u"renamed"_s}) {
        selectRow(again, name);
        emit again.btnArray(2)->Press(2);
        EXPECT_FALSE(wizard->oCustomAttributes->contains(name));
        EXPECT_FALSE(wizard->oChartElement->contains(name));
        EXPECT_EQ(rootAttribute(*wizard, name), u"<none>"_s);
        EXPECT_EQ(recordAttribute(*wizard, name), u"<none>"_s);
    }
    EXPECT_TRUE(listedNames(again).isEmpty());
    EXPECT_FALSE(again.btnArray(1)->isOwnEnabled());
    EXPECT_FALSE(again.btnArray(2)->isOwnEnabled());
}

TEST_F(AdvDataPlotTest, NamesThatAreNoXmlAttributeNamesAreRefusedWithAMessage) {
    auto wizard = openWizard();
    frmAdvDataProper& window = openWindow(*wizard);
    // One name for each way to fail: a leading digit, a colon, the reserved prefix xml in lower
    // and upper case, a space, a markup character and a leading dash.
    for (const QString& name : {u"1abc"_s, u"a:b"_s, u"xmlfoo"_s, u"XMLns"_s, u"two words"_s, u"a<b"_s, u"-x"_s}) {
        SCOPED_TRACE(name.toStdString());
        // Earlier messages are cleared so that the count below belongs to this name alone.
        TestServices::messages().clear();
        // The answer is queued before the button is pressed, because the message asks for it
        // during the press.
        answer({Answer::OK});
        addCustom(window, name, u"v"_s);
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(window.lvAttributeList->topLevelItemCount() == 0);
        EXPECT_EQ(window.chartAttribute_tb->text(), vb::Trim(name)); // kept for correcting
    }
    // A blank name stores nothing and asks nothing.
    TestServices::messages().clear();
    // The name is blank once trimmed, and the window treats it as nothing entered rather than as a
    // bad name, so no answer is queued here.
    addCustom(window, u"   "_s, u"v"_s);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(!wizard->oCustomAttributes || wizard->oCustomAttributes->count() == 1); // animation only
    clickLabel(window.btnOK);
    EXPECT_TRUE(preview(*wizard));

    // The rule on its own: names with a digit, dot or dash inside are fine.
    EXPECT_TRUE(AdvDataPlot::customAttributeNameProblem(u"_a.b-c9"_s).isEmpty());
    // The reserved prefix counts only at the start of a name, so xml further in is accepted. The
    // function returns an empty string for a good name and the reason for a bad one.
    EXPECT_TRUE(AdvDataPlot::customAttributeNameProblem(u"axml"_s).isEmpty());
    // Taken alone, the rule does report an empty name; it is the window that passes over a blank
    // one without a message.
    EXPECT_FALSE(AdvDataPlot::customAttributeNameProblem(u""_s).isEmpty());
}

TEST_F(AdvDataPlotTest, CancelPutsTheSavedChartBackAndRefillsTheSharedDictionaryInPlace) {
    auto wizard = openWizard();
    const QString saved = wizard->VurloCharts1()->chartXML();
    const QString theme = wizard->PreDefineTheme_CB->text();
    // Keeps the dictionary object from before the edits, so the checks after Cancel can tell a
    // refill of the same object from its replacement by a new one.
    const vb::AttributeDictionaryPtr element = wizard->oChartElement;
    frmAdvDataProper& window = openWindow(*wizard);
    named<CheckBox>(window, u"p1_Dataplot_ShowPlotBorder"_s)->setValue(0);
    named<TextBox>(window, u"p1_Anchors_Radius"_s)->setText(u"9"_s);
    addCustom(window, u"kept"_s, u"1"_s);
    // Makes sure the edits really changed the preview; otherwise the comparison after Cancel would
    // hold even if Cancel did nothing.
    ASSERT_NE(wizard->VurloCharts1()->chartXML(), saved);
    // Counted after the edits, so a higher number later can only come from Cancel drawing the
    // restored chart.
    const int renders = wizard->previewWidget()->renderCount();

    clickLabel(window.btnCancel);
    EXPECT_EQ(wizard->VurloCharts1()->chartXML(), saved);
    EXPECT_GT(wizard->previewWidget()->renderCount(), renders);
    // The same object, shared with the grid, now holding the saved root's attributes only.
    EXPECT_EQ(wizard->oChartElement.get(), element.get());
    // The grid holds the same object. If Cancel assigned a new dictionary to the wizard, the grid
    // would go on using the edited attributes.
    EXPECT_EQ(wizard->QVGridControl1()->model().dChartTagAttributes().get(), element.get());
    // Compares the contents with the attributes parsed from the saved text, so a leftover entry
    // fails as surely as a lost one.
    EXPECT_EQ(*wizard->oChartElement, *mXMLUtils::GetRootAttributes(saved));
    // The radius was set to 9 above and was not in the saved chart, so the refill has to remove
    // entries as well as put old values back.
    EXPECT_FALSE(wizard->oChartElement->contains(u"anchorradius"_s));
    // Custom attributes stay; the theme is the one the chart had.
    EXPECT_EQ(wizard->oCustomAttributes->value(u"kept"_s), u"1"_s);
    EXPECT_EQ(wizard->PreDefineTheme_CB->text(), theme);
}

TEST_F(AdvDataPlotTest, CancelAfterOnlyCustomAttributesOrLetterCaseRestoresNothing) {
    auto wizard = openWizard();
    frmAdvDataProper& window = openWindow(*wizard);
    addCustom(window, u"onlythis"_s, u"x"_s);
    // Taken after the custom attribute is added and before Cancel, so the count isolates what
    // Cancel does.
    const int renders = wizard->previewWidget()->renderCount();
    // The preview differs from the saved text in letter case only.
    wizard->VurloCharts1()->setChartXML(window.savedChartXml().toUpper());
    clickLabel(window.btnCancel);
    // The upper-case text has to survive. Had Cancel counted the difference in case as a change,
    // the saved text with its original letters would stand here and the chart would have been
    // drawn again.
    EXPECT_EQ(wizard->VurloCharts1()->chartXML(), window.savedChartXml().toUpper());
    EXPECT_EQ(wizard->previewWidget()->renderCount(), renders);
    EXPECT_EQ(wizard->oCustomAttributes->value(u"onlythis"_s), u"x"_s);
}

TEST_F(AdvDataPlotTest, CrossAndEscCancel) {
    // Both ways out have to behave like the Cancel button, so each pass makes the same edit and
    // differs only in how the window is closed.
    for (bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc ? "Esc" : "cross");
        auto wizard = openWizard();
        const QString before = rootAttribute(*wizard, u"anchorradius"_s);
        frmAdvDataProper& window = openWindow(*wizard);
        named<TextBox>(window, u"p1_Anchors_Radius"_s)->setText(u"9"_s);
        // Closing may delete the window during the event. The guarded pointer lets the check below
        // accept either outcome, a window already gone or one still unloading.
        QPointer<FormWindow> w = window.window();
        if (byEsc) {
            int key = VbKeys::kKeyEscape;
            emit w->events()->KeyDown(key, 0);
        } else {
            emit window.btnCross->events()->Click();
        }
        EXPECT_TRUE(!w || w->isUnloading());
        EXPECT_EQ(rootAttribute(*wizard, u"anchorradius"_s), before);
    }
}

TEST_F(AdvDataPlotTest, AFunnelShowsItsTabsFromItsShippedDefaults) {
    // This test reads the real defaults from the source tree. The folder and the provider must
    // both be set before the wizard opens, replacing the table installed by SetUp.
    Paths::setLibraryFolder(QStringLiteral(VURLO_SOURCE_DIR "/data"));
    WizardModule::setDefaultsProvider(&cDataModel::chartDefaults);
    auto wizard = openWizard(u"<chart is2D='1'><set label='A' value='5'/><set label='B' value='3'/></chart>"_s, 38);
    frmAdvDataProper& window = openWindow(*wizard);
    QList<int> shown;
    // Positions are collected together with the indices, to check that the visible tabs close up
    // over the hidden ones.
    QList<double> tops;
    for (int16_t i = 0; i < AdvDataPlot::kTabCount; ++i) {
        if (window.NavigationPanel(i)->isOwnVisible()) {
            shown << i;
            tops << window.NavigationPanel(i)->topTwips();
        }
    }
    EXPECT_EQ(shown, (QList<int>{0, 4, 9}));
    // Visible tabs are stacked from 1640 in steps of 535 twips by their place among the visible
    // ones, not by their index: tab 4 is second at 1640 + 535 = 2175 and tab 9 is third at 1640 +
    // 2 * 535 = 2710.
    EXPECT_EQ(tops, (QList<double>{1640, 2175, 2710}));
    // This comes from the chart's own is2D, while the scale on the next line is not set in the
    // chart and falls back to the type's default.
    EXPECT_EQ(named<CheckBox>(window, u"is2D_chk"_s)->value(), 1);
    EXPECT_EQ(named<TextBox>(window, u"funnelYScale_tb"_s)->text(), u"10"_s);
    // Not supported by the funnel: the pyramid's scale and the anchors' settings.
    EXPECT_FALSE(named(window, u"pyramidYScale_tb"_s)->isOwnEnabled());
    EXPECT_FALSE(named(window, u"pyramidYScale_lbl"_s)->isOwnEnabled());
    EXPECT_FALSE(named(window, u"p1_Anchors_Radius"_s)->isOwnEnabled());
    EXPECT_TRUE(named(window, u"p1_Dataplot_PlotFillAlpha"_s)->isOwnEnabled());
    EXPECT_TRUE(window.MainPanel(0)->isOwnVisible());
}

TEST_F(AdvDataPlotTest, TabsFollowTheAttributesThatDecideThem) {
    // The defaults decide what the type supports, the type number tells a funnel or pyramid from
    // the rest, and shown lists the indices of the visible tabs in ascending order.
    struct Case {
        const char* what;
        Defaults defaults;
        int type;
        QList<int> shown;
    };
    const Defaults none;
    // Tabs 0 and 9 are shown in all of these cases. Tab 4 depends on the chart type: type 39 shows
    // it with no defaults at all, and type 1 lacks it with all of them. For some tabs one
    // attribute is enough, such as showlinevalues for tab 6; others need a particular one, so
    // linecolor without linedashgap does not bring up the line tab.
    const std::vector<Case> cases{
        {"everything supported, not a funnel", kDefaults, 1, {0, 1, 2, 3, 5, 6, 7, 8, 9}},
        {"nothing supported", none, 1, {0, 9}},
        {"a pyramid supporting nothing", none, 39, {0, 4, 9}},
        {"only enableRotation of the pie", {{u"enablerotation"_s, u"1"_s}}, 1, {0, 8, 9}},
        {"line colour without dash gap", {{u"linecolor"_s, u"FF0000"_s}}, 1, {0, 9}},
        {"visible plots without scrolling to the end", {{u"numvisibleplot"_s, u"5"_s}}, 1, {0, 9}},
        {"summation label without the column", {{u"sumlabel"_s, u"x"_s}}, 1, {0, 9}},
        {"line values alone", {{u"showlinevalues"_s, u"1"_s}}, 1, {0, 6, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the provider before the wizard opens, so both the wizard and the window see
        // this case's defaults.
        useDefaults(c.defaults);
        auto wizard = openWizard(kChart, c.type);
        frmAdvDataProper& window = openWindow(*wizard);
        QList<int> shown;
        for (int16_t i = 0; i < AdvDataPlot::kTabCount; ++i)
            if (window.NavigationPanel(i)->isOwnVisible())
                shown << i;
        EXPECT_EQ(shown, c.shown);
        // A tab that is hidden cannot be switched to.
        if (!shown.contains(3)) {
            // Calls the click handler directly, since a hidden tab cannot be clicked. The handler
            // has to check the tab's visibility itself.
            window.NavigationPanel_Click(3);
            EXPECT_FALSE(window.MainPanel(3)->isOwnVisible());
        }
        FormRegistry::release<frmAdvDataProper>();
    }
    // The tab's title switches like the tab.
    useDefaults(kDefaults);
    auto wizard = openWizard();
    frmAdvDataProper& window = openWindow(*wizard);
    // Clicks the title instead of the panel. Page 2 must replace page 0, so both are checked.
    clickLabel(window.NavigationTitle(2));
    EXPECT_TRUE(window.MainPanel(2)->isOwnVisible());
    EXPECT_FALSE(window.MainPanel(0)->isOwnVisible());
}

// One row of the loading table: the control, what it should show and whether it should be enabled.
// Leaving the second field as {} gives a null string, which skips the display check; an empty but
// non-null string would be compared.
struct LoadCase {
    const char* control;
    QString shows; ///< check 0/1/2, text, colour RRGGBB, "nocolor", spin value; null: not checked
    // The control's own flag, checked in each row, including those that skip the display check.
    bool enabled;
};

// Reduces a control to comparable text: the number of a check box or spin, the text of a box, and
// otherwise a colour. The three types are tried first, so whatever remains is treated as a colour
// swatch.
QString shown(Control* c) {
    if (auto* box = dynamic_cast<CheckBox*>(c))
        return QString::number(box->value());
    if (auto* box = dynamic_cast<TextBox*>(c))
        return box->text();
    if (auto* spin = dynamic_cast<SpinButton*>(c))
        return QString::number(spin->value());
    // The tag is tested before the colour, because a swatch without a colour still has a
    // background that would otherwise be reported as a real one.
    if (c->tag() == u"nocolor")
        return u"nocolor"_s;
    return CommonAPIs::ColorToHex(c->backColor());
}

TEST_F(AdvDataPlotTest, LoadingAppliesEachRowsOwnRulesAndWritesNothing) {
    // Takes out showshadow and adds showcolumnshadow below, so the shadow box has to find its
    // support under the second name. Leaving out plotfillangle gives one fill control that must
    // stay off even when round edges no longer hold it off.
    Defaults d = without({u"showshadow", u"plotfillangle"});
    d.emplace_back(u"showcolumnshadow"_s, u"1"_s);
    useDefaults(d);
    // The values are chosen for edge cases: blanks and an empty string for colours and the fill
    // ratio, switches set to 0, and a pie radius of 900. Attributes not given here, such as the
    // border dash length, fall back to the defaults, which is where the expected 5 comes from.
    const QString xml =
        u"<chart useRoundEdges='1' plotGradientColor='  ' plotFillRatio='  ' anchorBgColor='' lineColor='  ' "
        "connectorDashed='0' showConnectors='0' showCumulativeLine='0' showValues='0' sumLabel='Net' "
        "pieRadius='900' startingAngle='45' anchorAlpha='30' anchorBgAlpha='70' plotBorderColor='  '>"
        "<set label='A' value='1'/></chart>"_s;
    auto wizard = openWizard(xml);
    frmAdvDataProper& window = openWindow(*wizard);
    // The anchor rows show a difference from editing: the chart has 30 for the anchor and 70 for
    // its background, and both must appear as given. If loading followed the editing rule, the 30
    // would be carried over the 70.
    const std::vector<LoadCase> cases{
        // Round edges ticked: the plot border, fill and gradient controls go off whatever their support.
        {"p1_Dataplot_UseRoundEdges", u"1"_s, true},
        {"plotBorderColor_picker", u"nocolor"_s, false},
        {"p1_Dataplot_PlotBorderDashedLen", u"5"_s, false},
        {"p1_Dataplot_PlotFillRatio", u"0"_s, false},
        {"p1_Dataplot_GradientColor", u"000000"_s, false},
        {"plotGradientColor_chk", u"1"_s, false},
        {"btnHelp(1)", {}, false},
        // The shadow row comes after and follows its own support, through showcolumnshadow here.
        {"p1_Dataplot_ShowShadow", u"1"_s, true},
        {"p1_Dataplot_ShowShadow_llbl", {}, true},
        {"p1_Dataplot_ShowPlotBorder", u"1"_s, true},
        // Colours: blanks give the no-colour look where trimmed, black where not tested.
        {"p1_Anchors_BGColor", u"000000"_s, true},
        {"p1_Dataplot_LineColor", u"nocolor"_s, true},
        // Anchor transparency is not copied while loading.
        {"p1_Anchors_Alpha", u"30"_s, true},
        {"p1_Anchors_BGAlpha", u"70"_s, true},
        {"p1_Anchors_BGAlpha_Spin", u"70"_s, true},
        // Connectors: unticked lines hold every connector control off.
        {"showconnectors_chk", u"0"_s, true},
        {"connectordashed_chk", u"0"_s, false},
        {"connectorcolor_pb", {}, false},
        {"connectordashlen_tb", u"3"_s, false},
        {"connectoralpha_sp", {}, false},
        {"sumlabel_tb", u"Net"_s, true},
        // Pareto: line values from the data values; the line switch takes them away.
        {"showCumulative_chk(0)", u"0"_s, true},
        {"showCumulative_chk(1)", u"0"_s, false},
        // A pie radius beyond the spin's range: the box shows it, the spin refuses, loading goes on.
        {"pieRadius_tb", u"900"_s, true},
        {"pieRadius_sp", u"0"_s, true},
        {"startingAngle_tb", u"45"_s, true},
        {"startingAngle_sp", u"45"_s, true},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.control);
        Control* control = named(window, QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        // A null expectation marks a control whose display has no meaning here or is not of
        // interest; its enabled state is still checked.
        if (!c.shows.isNull()) {
            EXPECT_EQ(shown(control), c.shows);
        }
        EXPECT_EQ(control->isOwnEnabled(), c.enabled);
    }
    // Filling the controls raises their change events, so unchanged text shows that these were
    // held back during loading.
    EXPECT_EQ(wizard->VurloCharts1()->chartXML(), xml);
    // The line-values box was filled from showValues, and that borrowed value must not be stored
    // as an attribute in its own right.
    EXPECT_FALSE(wizard->oChartElement->contains(u"showlinevalues"_s));
    // The flag that holds back writes and the chart's drawing switch must both be restored after
    // loading; with either left over, later edits would not be written or not be drawn.
    EXPECT_FALSE(window.bInternalCall);
    EXPECT_TRUE(wizard->VurloCharts1()->updateEnabled());
    EXPECT_NE(wizard->PreDefineTheme_CB->text(), u"Custom"_s);

    // The shadow box writes the attribute it was loaded from.
    named<CheckBox>(window, u"p1_Dataplot_ShowShadow"_s)->setValue(0);
    // With only showcolumnshadow supported, the write must go to that name; the next line makes
    // sure that no showshadow is added beside it.
    EXPECT_EQ(wizard->oChartElement->value(u"showcolumnshadow"_s), u"0"_s);
    EXPECT_FALSE(wizard->oChartElement->contains(u"showshadow"_s));

    // Unticking round edges brings back only what the chart type supports.
    named<CheckBox>(window, u"p1_Dataplot_UseRoundEdges"_s)->setValue(0);
    EXPECT_TRUE(named(window, u"p1_Dataplot_PlotBorderDashedLen"_s)->isOwnEnabled());
    EXPECT_TRUE(named(window, u"btnHelp(2)"_s)->isOwnEnabled());
    EXPECT_TRUE(named(window, u"p1_Dataplot_GradientColor"_s)->isOwnEnabled());
    // The fill angle was left out of this test's defaults, so unticking round edges must not turn
    // it on, nor its spin.
    EXPECT_FALSE(named(window, u"p1_Dataplot_PlotFillAngle"_s)->isOwnEnabled());
    EXPECT_FALSE(named(window, u"p1_Dataplot_PlotFillAngle_Spin"_s)->isOwnEnabled());
}

TEST_F(AdvDataPlotTest, AnUnreadableCheckValueShowsUncheckedAndLoadingGoesOn) {
    // Recording starts before the wizard and the window exist, so messages logged during loading
    // are caught.
    LogRecorder log;
    auto wizard = openWizard(
        u"<chart drawAnchors='yes' anchorSides='7' showPlotBorder='' lineDashed=' 2 '><set value='1'/></chart>"_s);
    frmAdvDataProper& window = openWindow(*wizard);
    // The value ' 2 ' has spaces around the digit and still reads as 2, so it counts as readable
    // and adds no log record.
    EXPECT_EQ(named<CheckBox>(window, u"p1_Dataplot_LineDashed"_s)->value(), 2); // greyed
    EXPECT_EQ(named<CheckBox>(window, u"p1_Anchors_ShowAnchors"_s)->value(), 0);
    EXPECT_EQ(named<CheckBox>(window, u"p1_Dataplot_ShowPlotBorder"_s)->value(), 0);
    EXPECT_EQ(named<TextBox>(window, u"p1_Anchors_Sides"_s)->text(), u"7"_s);
    int loaderRecords = 0;
    // Counts only what the loading procedure logged, so records from other parts of the wizard do
    // not disturb the number.
    for (const auto& r : log.records())
        loaderRecords += r.procedure == u"SetUI_AdvDataProper" ? 1 : 0;
    // One record for drawAnchors='yes' and one for the empty showPlotBorder. The sides box still
    // shows the chart's 7, so a bad value does not end the loading.
    EXPECT_EQ(loaderRecords, 2);
    // Both switches are back, so the user's changes are written.
    EXPECT_FALSE(window.bInternalCall);
    EXPECT_TRUE(wizard->VurloCharts1()->updateEnabled());
    named<TextBox>(window, u"p1_Anchors_Sides"_s)->setText(u"8"_s);
    EXPECT_EQ(rootAttribute(*wizard, u"anchorsides"_s), u"8"_s);
}

TEST_F(AdvDataPlotTest, TheAnchorTransparencyCarriesTheBackgroundUntilTheUserChangesIt) {
    auto wizard = openWizard();
    frmAdvDataProper& window = openWindow(*wizard);
    auto* alpha = named<TextBox>(window, u"p1_Anchors_Alpha"_s);
    auto* background = named<TextBox>(window, u"p1_Anchors_BGAlpha"_s);
    // The background box and its spin follow to 40, but for display only: the chart gets no
    // anchorbgalpha from this.
    alpha->setText(u"40"_s);
    EXPECT_EQ(background->text(), u"40"_s);
    EXPECT_EQ(named<SpinButton>(window, u"p1_Anchors_BGAlpha_Spin"_s)->value(), 40);
    EXPECT_FALSE(wizard->oChartElement->contains(u"anchorbgalpha"_s));
    // Stepping the background's own spin is a change by the user. It goes from the carried 40 to
    // 41, is written, and ends the link, so the later 20 in the anchor box leaves 41 in place.
    named<SpinButton>(window, u"p1_Anchors_BGAlpha_Spin"_s)->stepUp();
    EXPECT_EQ(wizard->oChartElement->value(u"anchorbgalpha"_s), u"41"_s);
    alpha->setText(u"20"_s);
    EXPECT_EQ(background->text(), u"41"_s);
}

// A number box hands the chart only what its spin could show: a typo leaves the last value written.
TEST_F(AdvDataPlotTest, NumberBoxesWriteOnlyNumbersTheirSpinsCanShow) {
    auto wizard = openWizard();
    frmAdvDataProper& window = openWindow(*wizard);
    // The order of the rows matters little but has an effect: the anchor box ends its pass at 9
    // and carries the background to 9, so setting the background to 8 in the next pass is still a
    // real change and is written.
    for (const auto& [box, attribute] : {std::pair{u"p1_Anchors_Sides"_s, u"anchorsides"_s},
                                         std::pair{u"p1_Anchors_Alpha"_s, u"anchoralpha"_s},
                                         std::pair{u"p1_Anchors_BGAlpha"_s, u"anchorbgalpha"_s}}) {
        // Writes a valid 8 first, so there is a known last value that the refused entries must
        // leave alone.
        named<TextBox>(window, box)->setText(u"8"_s);
        ASSERT_EQ(wizard->oChartElement->value(attribute), u"8"_s) << box.toStdString();
        // Each entry fails differently: no number at all, a letter after a number, a number too
        // large for a double, one below the range and one above it.
        for (const QString& typed : {u"abc"_s, u"0,5x"_s, u"1e999"_s, u"-5"_s, u"101"_s}) {
            named<TextBox>(window, box)->setText(typed);
            EXPECT_EQ(wizard->oChartElement->value(attribute), u"8"_s)
                << box.toStdString() << " " << typed.toStdString();
            // The preview is checked besides the dictionary, since a refused value must reach
            // neither.
            EXPECT_EQ(rootAttribute(*wizard, attribute), u"8"_s) << box.toStdString();
            // The message has to name the allowed range; the test looks for the word "from" and
            // leaves the limits open, as the boxes may differ in them.
            EXPECT_TRUE(named<TextBox>(window, box)->refusal().contains(u"from"_s)) << box.toStdString();
        }
        // A valid entry must also clear the refusal left by the last bad one.
        named<TextBox>(window, box)->setText(u"9"_s);
        EXPECT_FALSE(named<TextBox>(window, box)->isRefused());
    }
    // A decimal comma is read as written; the chart gets the number as it reads it.
    named<TextBox>(window, u"p1_Anchors_Alpha"_s)->setText(u"12,5"_s);
    // The box accepts the comma, while the chart attribute is stored with a point: "12,5" becomes
    // "12.5".
    EXPECT_EQ(wizard->oChartElement->value(u"anchoralpha"_s), u"12.5"_s);
    // A count takes no fraction, however it is written (the plots shown belong to a scroll chart,
    // and only its refusal is seen here).
    auto* sides = named<TextBox>(window, u"p1_Anchors_Sides"_s);
    auto* plots = named<TextBox>(window, u"numVisiblePlot_tb"_s);
    ASSERT_NE(plots, nullptr);
    // Sets a whole number first, so the refusals below can be seen to leave exactly 5 in the
    // chart.
    sides->setText(u"5"_s);
    for (const QString& typed : {u"4,5"_s, u"4.5"_s}) {
        sides->setText(typed);
        EXPECT_TRUE(sides->refusal().contains(u"a whole number"_s)) << typed.toStdString();
        EXPECT_EQ(wizard->oChartElement->value(u"anchorsides"_s), u"5"_s) << typed.toStdString();
        plots->setText(typed);
        EXPECT_TRUE(plots->refusal().contains(u"a whole number"_s)) << typed.toStdString();
    }
    plots->setText(u"4"_s);
    EXPECT_FALSE(plots->isRefused());
    // The fill ratio has no spin: percentages, one per gradient colour.
    auto* ratio = named<TextBox>(window, u"p1_Dataplot_PlotFillRatio"_s);
    // A good pair is written first; the word that follows is refused and must not replace it.
    ratio->setText(u"10,90"_s);
    ratio->setText(u"ten"_s);
    EXPECT_EQ(wizard->oChartElement->value(u"plotfillratio"_s), u"10,90"_s);
    EXPECT_TRUE(ratio->refusal().contains(u"from 0 to 100, separated by commas"_s));
}

TEST_F(AdvDataPlotTest, GradientSwitchKeepsItsColourWhileOff) {
    auto wizard = openWizard(u"<chart plotGradientColor='A0B0C0'><set value='1'/></chart>"_s);
    frmAdvDataProper& window = openWindow(*wizard);
    auto* box = named<CheckBox>(window, u"plotGradientColor_chk"_s);
    auto* swatch = named(window, u"p1_Dataplot_GradientColor"_s);
    ASSERT_EQ(box->value(), 1);
    box->setValue(0);
    EXPECT_EQ(wizard->oChartElement->value(u"plotgradientcolor"_s, u"<none>"_s), u""_s);
    EXPECT_FALSE(swatch->isOwnEnabled());
    EXPECT_EQ(swatch->tag(), u"nocolor"_s);
    // By now the dictionary holds an empty colour, so the A0B0C0 expected next must have been kept
    // by the window while the switch was off.
    box->setValue(1);
    EXPECT_EQ(wizard->oChartElement->value(u"plotgradientcolor"_s), u"A0B0C0"_s);
    EXPECT_TRUE(swatch->isOwnEnabled());
    // A cancelled colour dialog writes nothing.
    TestServices::colors().answerNext(std::nullopt);
    // The queued answer is an empty one, which stands for a dialog closed without a choice. The
    // handler must then leave both the swatch's attribute and the dictionary alone.
    emit named(window, u"p1_Dataplot_LineColor"_s)->events()->Click();
    EXPECT_FALSE(wizard->oChartElement->contains(u"linecolor"_s));
}

TEST_F(AdvDataPlotTest, HelpButtonsAskForTheirPagesTopics) {
    auto wizard = openWizard();
    frmAdvDataProper& window = openWindow(*wizard);
    // Clears earlier requests so that the two clicks below account for the whole list.
    TestServices::helpViewer().clear();
    emit named(window, u"btnHelp(3)"_s)->events()->Click();
    emit named(window, u"btnHelp(9)"_s)->events()->Click();
    const QStringList& paths = TestServices::helpViewer().paths();
    ASSERT_EQ(paths.size(), 2);
    // Compares only the end of the path, since the folder in front depends on where the help is
    // installed. This topic also carries a position within its page, unlike the other one.
    EXPECT_TRUE(paths[0].endsWith(u"0036.html#B0"_s)) << paths[0].toStdString();
    EXPECT_TRUE(paths[1].endsWith(u"0045.html"_s)) << paths[1].toStdString();
}

TEST_F(AdvDataPlotTest, TheCustomizeButtonOpensAFreshWindowEachTime) {
    auto wizard = openWizard();
    // Two openings on the same wizard: what the first pass leaves in the window must not be found
    // by the second.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        bool ran = false;
        ModalRunner runner;
        // The driving code is handed over before the button is clicked, because the click does not
        // return until the modal window closes.
        runner.whenModal([&](QWidget*) {
            // Set before the first ASSERT, which would leave only this lambda; the check after the
            // click then tells a callback that never ran from one that failed.
            ran = true;
            ASSERT_TRUE(FormRegistry::exists<frmAdvDataProper>());
            auto& window = FormRegistry::defaultInstance<frmAdvDataProper>();
            EXPECT_TRUE(window.window()->isVisible());
            // On the second pass these checks prove that the window is new: the first pass edited
            // both transparency boxes and left text in the name box.
            EXPECT_FALSE(window.bCustomAttributesChanged);
            EXPECT_EQ(window.control(u"p1_Anchors_Alpha"_s)->tag(), QString()); // no "noauto" left over
            named<TextBox>(window, u"p1_Anchors_Alpha"_s)->setText(u"55"_s);
            // Changing the background by hand cuts its link to the anchor transparency, the state
            // that the tag check above looks for at the next opening.
            named<TextBox>(window, u"p1_Anchors_BGAlpha"_s)->setText(u"66"_s);
            window.chartAttribute_tb->setText(u"typed"_s);
            // OK closes the window and so ends the modal show; without it the click on the
            // Customize button would not return by itself.
            emit window.btnOK->events()->Click();
        });
        wizard->BtnCustomize_Click(1);
        EXPECT_TRUE(ran);
        // Confirms that the window closed through OK and not because the runner gave up waiting.
        EXPECT_FALSE(runner.timedOut());
        // The opener must release the window before it returns, so that the next opening starts
        // from a newly built one.
        EXPECT_FALSE(FormRegistry::exists<frmAdvDataProper>());
        EXPECT_EQ(rootAttribute(*wizard, u"anchoralpha"_s), u"55"_s);
    }
    // Another index only switches drawing on.
    wizard->VurloCharts1()->setUpdateEnabled(false);
    wizard->CallAdvanceWindow(0);
    // Drawing was switched off just before the call, so this can only be true if the call switched
    // it on again; no window may be created on the way.
    EXPECT_TRUE(wizard->VurloCharts1()->updateEnabled());
    EXPECT_FALSE(FormRegistry::exists<frmAdvDataProper>());
}

} // namespace

namespace {

TEST_F(AdvDataPlotTest, RemoveThenCancelPutsTheSavedRecordBackButNotTheEntry) {
    auto wizard = openWizard();
    addCustom(openWindow(*wizard), u"stays"_s, u"1"_s);
    // OK writes the entry to the root and the private record, so the second window opens on a
    // chart that already contains it.
    clickLabel(FormRegistry::defaultInstance<frmAdvDataProper>().btnOK);
    frmAdvDataProper& window = openWindow(*wizard);
    // Read before Remove, so it is the text with the entry still in the record.
    const QString saved = window.savedChartXml();
    ASSERT_EQ(recordAttribute(*wizard, u"stays"_s), u"1"_s);
    selectRow(window, u"stays"_s);
    emit window.btnArray(2)->Press(2);
    // Remove must have changed the chart already; otherwise Cancel would have nothing to put back
    // and the checks below would prove nothing.
    ASSERT_EQ(recordAttribute(*wizard, u"stays"_s), u"<none>"_s);
    clickLabel(window.btnCancel);
    EXPECT_EQ(wizard->VurloCharts1()->chartXML(), saved);
    EXPECT_EQ(recordAttribute(*wizard, u"stays"_s), u"1"_s);
    // Cancel restores the chart's text but does not undo changes to the custom dictionary. After
    // it, the record holds an entry that the dictionary no longer has.
    EXPECT_FALSE(wizard->oCustomAttributes->contains(u"stays"_s));
}

TEST_F(AdvDataPlotTest, RemoveLeavesAPreviewThatDoesNotParseAsItIs) {
    auto wizard = openWizard();
    frmAdvDataProper& window = openWindow(*wizard);
    // Added while the preview is still well-formed; the broken text is set afterwards, so Remove
    // is the step that meets it.
    addCustom(window, u"gone"_s, u"1"_s);
    wizard->VurloCharts1()->setChartXML(u"<chart"_s);
    selectRow(window, u"gone"_s);
    emit window.btnArray(2)->Press(2);
    // Remove has to parse the XML to take an attribute out. When that fails it must keep the text
    // exactly, not write back an empty or repaired document.
    EXPECT_EQ(wizard->VurloCharts1()->chartXML(), u"<chart"_s);
    // The dictionary and the list are updated all the same, so a broken preview does not block the
    // removal itself.
    EXPECT_FALSE(wizard->oCustomAttributes->contains(u"gone"_s));
    EXPECT_TRUE(listedNames(window).isEmpty());
}

} // namespace
