// The option screens 3 to 7 of the wizard window and their floating panels: every control written
// once by name (attribute, chart XML, one drawing), every control loaded from a chosen attribute set
// (value and enabled state, nothing written back), the unchanged round trip, bad input, the
// handlers that switch groups, and the panels' opening and closing.

#include "wizard/ui/WizardTestSupport.h"

#include "common/ui/CommonAPIs.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/chartdoc/ChartDocument.h"
#include "platform/chartdoc/ChartNumberFormat.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/vb/EventPump.h"
#include "platform/xml/XmlDoc.h"
#include "session/ChartSession.h"
#include "support/LogRecorder.h"
#include "support/QtPrinters.h"
#include "support/ScriptedColorDialog.h"
#include "wizard/ui/ChartBuilder.h"
#include "wizard/ui/ControlBinder.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

/// The chart type's defaults the tests choose: every option attribute supported, booleans off
/// except the master boxes, so that every control is enabled.
const std::vector<std::pair<QString, QString>> kDefaults{
    {u"showlabels"_s, u"1"_s},
    {u"labeldisplay"_s, u"auto"_s},
    {u"slantlabels"_s, u"0"_s},
    {u"staggerlines"_s, u"2"_s},
    {u"labelstep"_s, u"1"_s},
    {u"showvalues"_s, u"1"_s},
    {u"rotatevalues"_s, u"0"_s},
    {u"placevaluesinside"_s, u"0"_s},
    {u"valueposition"_s, u"Auto"_s},
    {u"showpercentvalues"_s, u"0"_s},
    {u"showtooltip"_s, u"1"_s},
    {u"showpercentintooltip"_s, u"0"_s},
    {u"showtooltipshadow"_s, u"0"_s},
    {u"tooltipbordercolor"_s, u"545454"_s},
    {u"tooltipbgcolor"_s, u"FFFFFF"_s},
    {u"stack100percent"_s, u"0"_s},
    {u"showexportdatamenuitem"_s, u"1"_s},
    {u"caption"_s, u""_s},
    {u"subcaption"_s, u""_s},
    {u"xaxisname"_s, u""_s},
    {u"yaxisname"_s, u""_s},
    {u"syaxisname"_s, u""_s},
    {u"rotateyaxisname"_s, u"0"_s},
    {u"yaxisnamewidth"_s, u""_s},
    {u"setadaptiveymin"_s, u"1"_s},
    {u"setadaptivesymin"_s, u"1"_s},
    {u"formatnumber"_s, u"0"_s},
    {u"formatnumberscale"_s, u"0"_s},
    {u"numberprefix"_s, u""_s},
    {u"numbersuffix"_s, u""_s},
    {u"thousandseparator"_s, u","_s},
    {u"decimalseparator"_s, u"."_s},
    {u"defaultnumberscale"_s, u""_s},
    {u"numberscalevalue"_s, u"1000"_s},
    {u"numberscaleunit"_s, u"K"_s},
    {u"decimals"_s, u"2"_s},
    {u"forcedecimals"_s, u"0"_s},
    {u"forceyaxisvaluedecimals"_s, u"0"_s},
    {u"forcesyaxisvaluedecimals"_s, u"0"_s},
    {u"showyaxisvalues"_s, u"0"_s},
    {u"primaryaxisonleft"_s, u"0"_s},
    {u"adjustdiv"_s, u"0"_s},
    {u"numdivlines"_s, u"4"_s},
    {u"divlinecolor"_s, u"999999"_s},
    {u"divlinethickness"_s, u"1"_s},
    {u"divlinealpha"_s, u"40"_s},
    {u"divlineisdashed"_s, u"0"_s},
    {u"divlinedashlen"_s, u"4"_s},
    {u"divlinedashgap"_s, u"2"_s},
    {u"showalternatehgridcolor"_s, u"1"_s},
    {u"alternatehgridcolor"_s, u"EEEEEE"_s},
    {u"alternatehgridalpha"_s, u"50"_s},
    {u"numvdivlines"_s, u"3"_s},
    {u"vdivlinecolor"_s, u"999999"_s},
    {u"vdivlinethickness"_s, u"1"_s},
    {u"vdivlinealpha"_s, u"40"_s},
    {u"vdivlineisdashed"_s, u"0"_s},
    {u"vdivlinedashlen"_s, u"4"_s},
    {u"vdivlinedashgap"_s, u"2"_s},
    {u"showalternatevgridcolor"_s, u"1"_s},
    {u"alternatevgridcolor"_s, u"EEEEEE"_s},
    {u"alternatevgridalpha"_s, u"50"_s},
    {u"yaxisminvalue"_s, u""_s},
    {u"yaxismaxvalue"_s, u""_s},
    {u"syaxisminvalue"_s, u""_s},
    {u"syaxismaxvalue"_s, u""_s},
    {u"showlegend"_s, u"1"_s},
    {u"interactivelegend"_s, u"0"_s},
    {u"legendcaption"_s, u""_s},
    {u"legendposition"_s, u"bottom"_s},
    {u"legendmarkercircle"_s, u"0"_s},
    {u"reverselegend"_s, u"0"_s},
    {u"legendallowdrag"_s, u"0"_s},
    {u"legendbgcolor"_s, u"FFFFFF"_s},
    {u"legendbgalpha"_s, u"100"_s},
    {u"legendshadow"_s, u"0"_s},
    {u"legendbordercolor"_s, u"666666"_s},
    {u"legendborderalpha"_s, u"100"_s},
    {u"legendborderthickness"_s, u"1"_s},
    {u"legendscrollbgcolor"_s, u"F5F5F5"_s},
    {u"legendscrollbarcolor"_s, u"CCCCCC"_s},
    {u"legendscrollbtncolor"_s, u"999999"_s},
};

const QString kChart = u"<chart numVDivLines='3'><set label='A' value='1'/><set label='B' value='2'/></chart>"_s;

class OptionScreensTest : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        useDefaults(kDefaults);
    }
    void TearDown() override {
        // The windows of the forms a test made go with it, and what they posted (drawings asked
        // for) with them: left to the next event loop, they would be taken apart inside a later
        // test's run, within its modal guard's time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
        WizardTest::TearDown();
    }

    /// Makes `defaults` the defaults of every chart type.
    static void useDefaults(const std::vector<std::pair<QString, QString>>& defaults) {
        WizardModule::setDefaultsProvider([defaults](const QString&) {
            auto d = vb::makeAttributeDictionary();
            for (const auto& [k, v] : defaults)
                d->set(k, v);
            return d;
        });
    }

    std::unique_ptr<frmChartBuilder> open(const QString& xml = kChart, int type = 11) {
        auto form = std::make_unique<frmChartBuilder>();
        form->Form_Load1();
        bool opened = false;
        form->ShowEditForm(opened, type, xml, true, nullptr);
        EXPECT_TRUE(opened);
        return form;
    }

    template <typename T = Control> static T* named(frmChartBuilder& form, const QString& name) {
        ControlBinder probe(form.session(), *form.window());
        auto* control = dynamic_cast<T*>(probe.findControl(name));
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }

    /// The root attribute of the preview's chart XML; "<none>" when it lacks it.
    static QString previewAttribute(frmChartBuilder& form, const QString& name) {
        const auto doc = XmlDoc::parse(form.VurloCharts1()->chartXML());
        return doc ? doc->root().attribute(name).value_or(u"<none>"_s) : u"<unparsable>"_s;
    }

    static void typeAndLeave(TextBox* box, const QString& text) {
        emit box->events()->GotFocus();
        box->setText(text);
        emit box->events()->LostFocus(Qt::TabFocusReason);
    }
};

/// How a case drives its control once.
enum class Drive { Toggle, Leave, Type, Pick, Select, Choose, StepUp };

struct WriteCase {
    const char* control;
    Drive drive;
    QString input; ///< the text typed or the item chosen; for Pick, the colour
    QString attribute;
    QString value; ///< "<none>": the attribute leaves the chart
    int renders = 1;
};

TEST_F(OptionScreensTest, EachControlWritesItsAttributeWithOneDrawing) {
    const std::vector<WriteCase> cases{
        // Screen 3.
        {"Opt4ChkShowLabels", Drive::Toggle, {}, u"showlabels"_s, u"0"_s},
        {"Opt4LblCBLabelDisplay", Drive::Select, u"Slanted"_s, u"labeldisplay"_s, u"rotate"_s},
        {"Opt4LblCBLabelDisplay", Drive::Select, u"Slanted"_s, u"slantlabels"_s, u"1"_s},
        {"Opt4LblTBLabelStep", Drive::Leave, u"3"_s, u"labelstep"_s, u"3"_s},
        {"Opt4LblTBStaggerLine", Drive::Leave, u"4"_s, u"staggerlines"_s, u"4"_s},
        {"ShowValuesChk", Drive::Toggle, {}, u"showvalues"_s, u"0"_s},
        {"Opt4ValChkrotateValues", Drive::Toggle, {}, u"rotatevalues"_s, u"1"_s},
        {"Opt4ValChkplaceValuesInside", Drive::Toggle, {}, u"placevaluesinside"_s, u"1"_s},
        {"showPercent_CHK(0)", Drive::Toggle, {}, u"showpercentvalues"_s, u"1"_s},
        {"valuePosition_chk", Drive::Select, u"Below"_s, u"valueposition"_s, u"Below"_s},
        {"ShowTooltipChk", Drive::Toggle, {}, u"showtooltip"_s, u"0"_s},
        {"showPercent_CHK(1)", Drive::Toggle, {}, u"showpercentintooltip"_s, u"1"_s},
        {"TooltipShadowChk", Drive::Toggle, {}, u"showtooltipshadow"_s, u"1"_s},
        {"ToolTipBorderColorPicker", Drive::Pick, u"#102030"_s, u"tooltipbordercolor"_s, u"102030"_s},
        {"TooltipBGColorPicker", Drive::Pick, u"#A0B0C0"_s, u"tooltipbgcolor"_s, u"A0B0C0"_s},
        // Written, then set by the chart type as every update does.
        {"showPercent_CHK(2)", Drive::Toggle, {}, u"stack100percent"_s, u"0"_s},
        {"showExportDataMenuItem_chk", Drive::Toggle, {}, u"showexportdatamenuitem"_s, u"0"_s},
        // Screen 4.
        {"tbCaption", Drive::Leave, u"Sales"_s, u"caption"_s, u"Sales"_s},
        {"tbSubCaption", Drive::Leave, u"2026"_s, u"subcaption"_s, u"2026"_s},
        {"tbXAxisName", Drive::Leave, u"Month"_s, u"xaxisname"_s, u"Month"_s},
        {"tbYAxisNames", Drive::Leave, u"Revenue"_s, u"yaxisname"_s, u"Revenue"_s},
        {"tbYAxisNames", Drive::Leave, u"Revenue"_s, u"pyaxisname"_s, u"Revenue"_s},
        {"SYAXisName_tb", Drive::Leave, u"Share"_s, u"syaxisname"_s, u"Share"_s},
        {"ChkRotateYAxisName", Drive::Toggle, {}, u"rotateyaxisname"_s, u"1"_s},
        {"YAxisNameWidth_TB", Drive::Leave, u"80"_s, u"yaxisnamewidth"_s, u"80"_s},
        {"SetAdaptiveYMin_CHK", Drive::Toggle, {}, u"setadaptiveymin"_s, u"0"_s},
        {"SetAdaptiveSYMin_CHK", Drive::Toggle, {}, u"setadaptivesymin"_s, u"0"_s},
        // Screen 5.
        {"Opt6_tb_numberPrefix", Drive::Type, u"$"_s, u"numberprefix"_s, u"$"_s},
        {"Opt6_tb_NumberSuffix", Drive::Type, u"%"_s, u"numbersuffix"_s, u"%"_s},
        {"Opt6_chk_formatNumber", Drive::Toggle, {}, u"formatnumber"_s, u"1"_s},
        {"tbThousandSeparator", Drive::Type, u"."_s, u"thousandseparator"_s, u"."_s},
        {"tbThousandSeparator", Drive::Type, u"."_s, u"decimalseparator"_s, u","_s},
        {"Opt6_chk_formatNumberScale", Drive::Toggle, {}, u"formatnumberscale"_s, u"1"_s},
        {"Opt6_tb_defaultNumberScale", Drive::Leave, u"M"_s, u"defaultnumberscale"_s, u"M"_s},
        {"Opt6_tb_numberScaleUnit", Drive::Leave, u"K,M"_s, u"numberscaleunit"_s, u"K,M"_s},
        {"Opt6_tb_numberScaleValue", Drive::Leave, u"1000,1000"_s, u"numberscalevalue"_s, u"1000,1000"_s},
        {"Opt6_tb_decimals", Drive::Leave, u"3"_s, u"decimals"_s, u"3"_s},
        {"Opt6_chk_forceDecimals(0)", Drive::Toggle, {}, u"forcedecimals"_s, u"1"_s},
        {"Opt6_chk_forceDecimals(1)", Drive::Toggle, {}, u"forceyaxisvaluedecimals"_s, u"1"_s},
        {"Opt6_chk_forceDecimals(2)", Drive::Toggle, {}, u"forcesyaxisvaluedecimals"_s, u"1"_s},
        // Screen 6 and its panels.
        {"ChkShowYAxisValues(0)", Drive::Toggle, {}, u"showyaxisvalues"_s, u"1"_s},
        {"ChkShowYAxisValues(1)", Drive::Toggle, {}, u"primaryaxisonleft"_s, u"1"_s},
        {"Opt7_chk_adjustDiv", Drive::Toggle, {}, u"adjustdiv"_s, u"1"_s},
        {"NumDivLines_CHK", Drive::Toggle, {}, u"numdivlines"_s, u"0"_s},
        {"NumDivLines_TB", Drive::Type, u"6"_s, u"numdivlines"_s, u"6"_s},
        // A whole number goes over in plain digits, as a host reading whole numbers reads it.
        {"NumDivLines_TB", Drive::Type, u"2e0"_s, u"numdivlines"_s, u"2"_s},
        {"NumDivLines_SP", Drive::StepUp, {}, u"numdivlines"_s, u"5"_s},
        {"ShowAltHGridColor_Chk", Drive::Toggle, {}, u"showalternatehgridcolor"_s, u"0"_s},
        {"DivLineIsDashed_CHK", Drive::Toggle, {}, u"divlineisdashed"_s, u"1"_s},
        {"DivLineIsDashed_CHK", Drive::Toggle, {}, u"vdivlineisdashed"_s, u"1"_s},
        {"NumVDivLines_CHK", Drive::Toggle, {}, u"numvdivlines"_s, u"<none>"_s},
        {"NumVDivLines_TB", Drive::Type, u"7"_s, u"numvdivlines"_s, u"7"_s},
        {"showAltVGridColor_CHK", Drive::Toggle, {}, u"showalternatevgridcolor"_s, u"0"_s},
        {"vDivLineIsDashed_CHK", Drive::Toggle, {}, u"vdivlineisdashed"_s, u"1"_s},
        {"YAxisMinValue_TB", Drive::Leave, u"-10"_s, u"yaxisminvalue"_s, u"-10"_s},
        {"YAxisMaxValue_TB", Drive::Leave, u"90"_s, u"yaxismaxvalue"_s, u"90"_s},
        {"SYAxisMinValue_TB", Drive::Leave, u"5"_s, u"syaxisminvalue"_s, u"5"_s},
        {"SYAxisMaxValue_TB", Drive::Leave, u"50"_s, u"syaxismaxvalue"_s, u"50"_s},
        {"DivLineColor_PICKER", Drive::Pick, u"#112233"_s, u"divlinecolor"_s, u"112233"_s},
        {"DivLineThickness_TB", Drive::Type, u"3"_s, u"divlinethickness"_s, u"3"_s},
        {"DivLineAlpha_SP", Drive::StepUp, {}, u"divlinealpha"_s, u"41"_s},
        {"AlternateHGridColor_PICKER", Drive::Pick, u"#445566"_s, u"alternatehgridcolor"_s, u"445566"_s},
        {"AlternateHGridAlpha_SP", Drive::StepUp, {}, u"alternatehgridalpha"_s, u"51"_s},
        // This box writes at its spin's change and again when it is left.
        {"AlternateHGridAlpha_TB", Drive::Leave, u"60"_s, u"alternatehgridalpha"_s, u"60"_s, 2},
        {"DivLineDashLen_TB", Drive::Type, u"8"_s, u"divlinedashlen"_s, u"8"_s},
        {"DivLineDash_SP(1)", Drive::StepUp, {}, u"divlinedashgap"_s, u"3"_s},
        {"Vdivlinecolor_PICKER", Drive::Pick, u"#778899"_s, u"vdivlinecolor"_s, u"778899"_s},
        {"Vdivlinethickness_TB", Drive::Type, u"2"_s, u"vdivlinethickness"_s, u"2"_s},
        {"Vdivline(1)", Drive::StepUp, {}, u"vdivlinealpha"_s, u"41"_s},
        {"AltVGridColor_PICKER", Drive::Pick, u"#ABCDEF"_s, u"alternatevgridcolor"_s, u"ABCDEF"_s},
        {"AltVGridAlpha_TB", Drive::Type, u"20"_s, u"alternatevgridalpha"_s, u"20"_s},
        {"AltVGridAlpha_TB", Drive::Type, u"5e1"_s, u"alternatevgridalpha"_s, u"50"_s},
        {"vDivLineDashLen_TB", Drive::Type, u"6"_s, u"vdivlinedashlen"_s, u"6"_s},
        {"vDivLineDash_SP(1)", Drive::StepUp, {}, u"vdivlinedashgap"_s, u"3"_s},
        // Screen 7 and its panel.
        {"ShowLegend_CHK", Drive::Toggle, {}, u"showlegend"_s, u"0"_s},
        {"interactiveLegend_CHK", Drive::Toggle, {}, u"interactivelegend"_s, u"1"_s},
        {"LegendCaption_TB", Drive::Leave, u"Regions"_s, u"legendcaption"_s, u"Regions"_s},
        {"LegendPosition_RB(0)", Drive::Choose, {}, u"legendposition"_s, u"right"_s},
        {"LegendMarker_RB(1)", Drive::Choose, {}, u"legendmarkercircle"_s, u"1"_s},
        {"ReverseLegend_CHK", Drive::Toggle, {}, u"reverselegend"_s, u"1"_s},
        {"LegendAllowDrag_CHK", Drive::Toggle, {}, u"legendallowdrag"_s, u"1"_s},
        {"legendBgColor_PICKER", Drive::Pick, u"#FFEEDD"_s, u"legendbgcolor"_s, u"FFEEDD"_s},
        {"legendShadow_CHK", Drive::Toggle, {}, u"legendshadow"_s, u"1"_s},
        {"legendBgAlpha_TB", Drive::Type, u"70"_s, u"legendbgalpha"_s, u"70"_s},
        {"legendBorderColor_PICKER", Drive::Pick, u"#010203"_s, u"legendbordercolor"_s, u"010203"_s},
        {"legendBorder_SP(0)", Drive::StepUp, {}, u"legendborderthickness"_s, u"2"_s},
        {"legendBorderAlpha_TB", Drive::Type, u"30"_s, u"legendborderalpha"_s, u"30"_s},
        {"legendScrollBgColor_PICKER", Drive::Pick, u"#0A0B0C"_s, u"legendscrollbgcolor"_s, u"0A0B0C"_s},
        {"legendScrollBarColor_PICKER", Drive::Pick, u"#0D0E0F"_s, u"legendscrollbarcolor"_s, u"0D0E0F"_s},
        {"legendScrollBtnColor_PICKER", Drive::Pick, u"#101112"_s, u"legendscrollbtncolor"_s, u"101112"_s},
    };
    for (const WriteCase& c : cases) {
        const QString name = QString::fromLatin1(c.control);
        SCOPED_TRACE(name.toStdString() + " " + c.attribute.toStdString());
        auto form = open();
        Control* control = named(*form, name);
        ASSERT_NE(control, nullptr);
        const int renders = form->previewWidget()->renderCount();
        switch (c.drive) {
        case Drive::Toggle: {
            auto* box = static_cast<CheckBox*>(control);
            box->setValue(box->value() == 1 ? 0 : 1);
            break;
        }
        case Drive::Leave:
            typeAndLeave(static_cast<TextBox*>(control), c.input);
            break;
        case Drive::Type:
            static_cast<TextBox*>(control)->setText(c.input);
            break;
        case Drive::Pick:
            TestServices::colors().answerNext(QColor(c.input));
            emit control->events()->Click();
            break;
        case Drive::Select:
            ASSERT_TRUE(static_cast<ComboBox*>(control)->selectListText(c.input));
            break;
        case Drive::Choose:
            static_cast<OptionButton*>(control)->setValue(true);
            break;
        case Drive::StepUp:
            static_cast<SpinButton*>(control)->stepUp();
            break;
        }
        EXPECT_EQ(form->previewWidget()->renderCount(), renders + c.renders);
        EXPECT_EQ(form->oChartElement->value(c.attribute, u"<none>"_s), c.value);
        EXPECT_EQ(previewAttribute(*form, c.attribute), c.value);
    }
}

struct LoadCase {
    const char* control;
    QString shows; ///< check 0/1/2, text, list item, colour RRGGBB, option "on"/"off", spin value
    bool enabled;
};

QString shown(Control* c) {
    if (auto* box = dynamic_cast<CheckBox*>(c))
        return QString::number(box->value());
    if (auto* box = dynamic_cast<TextBox*>(c))
        return box->text();
    if (auto* list = dynamic_cast<ComboBox*>(c))
        return list->text();
    if (auto* option = dynamic_cast<OptionButton*>(c))
        return option->value() ? u"on"_s : u"off"_s;
    if (auto* spin = dynamic_cast<SpinButton*>(c))
        return QString::number(spin->value());
    return CommonAPIs::ColorToHex(c->backColor());
}

TEST_F(OptionScreensTest, LoadingSetsEveryControlFromTheChartAndWritesNothing) {
    // The chart type lacks a few attributes; the chart sets others.
    auto defaults = kDefaults;
    std::erase_if(defaults, [](const auto& entry) {
        return entry.first == u"showpercentintooltip" || entry.first == u"xaxisname" || entry.first == u"syaxisname" ||
               entry.first == u"legendshadow" || entry.first == u"divlineisdashed" || entry.first == u"yaxisnamewidth";
    });
    useDefaults(defaults);
    const QString xml = u"<chart caption='Q &amp; A' yAxisName='Rev' labelDisplay='ROTATE' slantLabels='1' "
                        "showValues='0' showTooltip='1' toolTipBgColor='FF8000' decimals='4' numberPrefix='$' "
                        "numDivLines='0' numVDivLines='6' divLineAlpha='25' legendPosition='Right' "
                        "legendMarkerCircle='1' legendBgAlpha='60' legendBorderThickness='3' showLegend='1' "
                        "setAdaptiveYMin='0' rotateYAxisName='1' thousandSeparator='.' showExportDataMenuItem='2'>"
                        "<set label='A' value='1'/><set label='B' value='2'/><set label='C' value='3'/>"
                        "<set label='D' value='4'/><set label='E' value='5'/><set label='F' value='6'/></chart>"_s;
    auto form = open(xml);
    const std::vector<LoadCase> cases{
        {"Opt4ChkShowLabels", u"1"_s, true},
        {"Opt4LblCBLabelDisplay", u"Slanted"_s, true},
        {"Opt4LblTBLabelStep", u"1"_s, true},
        {"ShowValuesChk", u"0"_s, true},
        {"Opt4ValChkrotateValues", u"0"_s, false},
        {"valuePosition_chk", u"Auto"_s, false},
        {"Label3(3)", {}, false},
        {"showPercent_CHK(0)", u"0"_s, false},
        {"ShowTooltipChk", u"1"_s, true},
        {"showPercent_CHK(1)", u"0"_s, false},
        {"TooltipBGColorPicker", u"FF8000"_s, true},
        {"showExportDataMenuItem_chk", u"2"_s, true},
        {"tbCaption", u"Q & A"_s, true},
        {"tbXAxisName", u""_s, false},
        {"lblXAxisName", {}, false},
        {"tbYAxisNames", u"Rev"_s, true},
        {"SYAXisName_tb", u""_s, false},
        {"ChkRotateYAxisName", u"1"_s, true},
        {"YAxisNameWidth_TB", u""_s, false},
        {"SetAdaptiveYMin_CHK", u"1"_s, true},
        {"SetAdaptiveSYMin_CHK", u"0"_s, true},
        {"Opt6_tb_decimals", u"4"_s, true},
        {"Opt6_tb_numberPrefix", u"$"_s, true},
        // The format box was already clear, so its handler did not run.
        {"tbThousandSeparator", u"."_s, true},
        {"decimalSeparator_TB", u","_s, true},
        {"NumDivLines_CHK", u"0"_s, true},
        {"NumDivLines_TB", u"0"_s, false},
        {"DivLineCosmetics(1)", {}, false},
        {"DivLineAlpha_TB", u"25"_s, false},
        {"DivLineAlpha_SP", u"25"_s, false},
        {"DivLineIsDashed_CHK", u"0"_s, false},
        {"NumVDivLines_CHK", u"1"_s, true},
        {"NumVDivLines_TB", u"6"_s, true},
        {"LegendPosition_RB(0)", u"on"_s, true},
        {"LegendPosition_RB(1)", u"off"_s, true},
        {"LegendMarker_RB(1)", u"on"_s, true},
        {"legendBgAlpha_SP", u"60"_s, true},
        {"legendBgAlpha_TB", u"60"_s, true},
        {"legendBorder_SP(0)", u"3"_s, true},
        {"legendShadow_CHK", u"0"_s, true},
        {"legendBgColor_PICKER", u"FFFFFF"_s, true},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.control);
        Control* control = named(*form, QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        if (!c.shows.isNull()) {
            EXPECT_EQ(shown(control), c.shows);
        }
        EXPECT_EQ(control->isOwnEnabled(), c.enabled);
    }
    // Loading wrote nothing: the chart is as it was handed in, and a second load changes nothing.
    EXPECT_EQ(form->VurloCharts1()->chartXML(), xml);
    const int renders = form->previewWidget()->renderCount();
    const vb::AttributeDictionary element = *form->oChartElement;
    form->bInternalCall = true;
    form->UpdateGUI(u"frmChartBuilder"_s, false);
    form->bInternalCall = false;
    EXPECT_EQ(form->VurloCharts1()->chartXML(), xml);
    EXPECT_EQ(form->previewWidget()->renderCount(), renders);
    EXPECT_EQ(form->oChartElement->count(), element.count());
}

TEST_F(OptionScreensTest, NoVerticalLinesOffersTheCategoryCountAndDropsTheAttribute) {
    const QString xml = u"<chart numVDivLines='0'><set label='A' value='1'/><set label='B' value='2'/>"
                        "<set label='C' value='3'/><set label='D' value='4'/><set label='E' value='5'/>"
                        "<set label='F' value='6'/></chart>"_s;
    // Counted and dropped in the chart's tree: the opening's one parse is all.
    auto form = std::make_unique<frmChartBuilder>();
    form->Form_Load1();
    const quint64 parses = XmlDoc::parseCount();
    bool opened = false;
    form->ShowEditForm(opened, 11, xml, true, nullptr);
    EXPECT_TRUE(opened);
    EXPECT_EQ(XmlDoc::parseCount() - parses, 1u);
    EXPECT_EQ(form->NumVDivLines_CHK->value(), 0);
    EXPECT_EQ(form->NumVDivLines_TB->text(), u"4"_s);
    EXPECT_FALSE(named(*form, u"NumVDivLines_TB"_s)->isOwnEnabled());
    EXPECT_EQ(previewAttribute(*form, u"numvdivlines"_s), u"<none>"_s);
    EXPECT_FALSE(form->oChartElement->contains(u"numvdivlines"_s));
    // Ticking the box brings the count into the chart.
    form->NumVDivLines_CHK->setValue(1);
    EXPECT_EQ(previewAttribute(*form, u"numvdivlines"_s), u"4"_s);
}

// A grid-line box ticked in a pump of a command is ticked once the command has ended, though the
// command loaded the chart's value (no lines) into it meanwhile, and the chart takes the lines.
TEST_F(OptionScreensTest, AGridLineTickInAPumpIsMadeWithTheValueOfTheMoment) {
    const QString xml = u"<chart numDivLines='0' numVDivLines='0'><set label='A' value='1'/>"
                        "<set label='B' value='2'/><set label='C' value='3'/><set label='D' value='4'/></chart>"_s;
    struct Case {
        const char* box;
        QString attribute;
    };
    const Case cases[] = {{"NumDivLines_CHK", u"numdivlines"_s}, {"NumVDivLines_CHK", u"numvdivlines"_s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        auto form = std::make_unique<frmChartBuilder>();
        form->Form_Load1();
        bool opened = false;
        form->ShowEditForm(opened, 11, xml, true, nullptr);
        ASSERT_TRUE(opened);
        auto* box = named<CheckBox>(*form, QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->value(), 0);
        {
            const vb::EventPump::Busy busy;
            vb::EventPump::setHandler([box] { box->setValue(1); });
            vb::EventPump::doEventsNow();
            vb::EventPump::reset();
            // The command shows the chart's own values again, as an opening or a type change does.
            form->bInternalCall = true;
            form->UpdateGUI(u"frmChartBuilder"_s, false);
            form->bInternalCall = false;
            form->session().setUpdateEnabled(true);
            EXPECT_EQ(box->value(), 0);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(box->value(), 1);
        const QString lines = previewAttribute(*form, c.attribute);
        EXPECT_NE(lines, u"0"_s);
        EXPECT_NE(lines, u"<none>"_s);
    }
}

TEST_F(OptionScreensTest, OpeningAndFinishingUnchangedGivesTheChartBack) {
    const QString xml = u"<chart caption='Sales &amp; &lt;costs&gt;' showValues='0' numDivLines='0' "
                        "numVDivLines='5' labelDisplay='Stagger' legendPosition='RIGHT'>"
                        "<set label='A' value='1'/><set label='B' value='2'/>"
                        "<PP_Internal><chart animation='1' themename='Default'/></PP_Internal></chart>"_s;
    ChartBuilder builder;
    bool opened = false;
    whenShown([](frmChartBuilder& form) { form.btnFin->click(); });
    builder.ShowWizard(opened, true, 11, xml);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(builder.bWizardFinished);
    // Finish stamps the "Presentation" choice on the root; the rest is the chart as given.
    QString stamped = xml;
    stamped.insert(xml.indexOf(u'>'), u" animation='1'"_s);
    EXPECT_EQ(builder.QuorvexXML, XmlDoc::parse(stamped)->text());
}

struct RefusalCase {
    const char* box;
    bool leave; ///< committed when left, else at every change
    QString good;
    QString attribute;
    QStringList bad;
    QString takes; ///< words of the refusal naming what the box takes
};

TEST_F(OptionScreensTest, NumberBoxesWriteOnlyWhatTheirControlTakesAndMarkTheRest) {
    const std::vector<RefusalCase> cases{
        {"DivLineAlpha_TB", false, u"12"_s, u"divlinealpha"_s, {u"abc"_s, u"250"_s, u"-5"_s, u"1,234.5"_s},
         u"a number from 0 to 100"_s},
        {"legendBgAlpha_TB", false, u"70"_s, u"legendbgalpha"_s, {u"abc"_s, u"0,5x"_s}, u"a number from 0 to 100"_s},
        {"NumDivLines_TB", false, u"6"_s, u"numdivlines"_s, {u"99999"_s}, u"a whole number from 0 to 100"_s},
        {"Opt6_tb_decimals", true, u"3"_s, u"decimals"_s, {u"abc"_s, u"2.5"_s, u"11"_s},
         u"a whole number from 0 to 10"_s},
        {"Opt6_tb_numberScaleValue", true, u"1000,1000"_s, u"numberscalevalue"_s,
         {u"0,0"_s, u"1000;1000"_s, u"1000,"_s}, u"numbers greater than 1, separated by commas"_s},
        {"YAxisMinValue_TB", true, u"-10"_s, u"yaxisminvalue"_s, {u"ten"_s, u"1e999"_s}, u"enter a number,"_s},
        {"Opt4LblTBLabelStep", true, u"2"_s, u"labelstep"_s, {u"0"_s, u"x"_s}, u"a whole number of 1 or more"_s},
    };
    for (const RefusalCase& c : cases) {
        const QString name = QString::fromLatin1(c.box);
        SCOPED_TRACE(name.toStdString());
        auto form = open();
        auto* box = named<TextBox>(*form, name);
        ASSERT_NE(box, nullptr);
        const auto enter = [&](const QString& text) {
            if (c.leave)
                typeAndLeave(box, text);
            else
                box->setText(text);
        };
        const QColor ownColour = box->palette().color(QPalette::Base);
        enter(c.good);
        ASSERT_EQ(form->oChartElement->value(c.attribute), c.good);
        for (const QString& text : c.bad) {
            SCOPED_TRACE(text.toStdString());
            const QString before = form->VurloCharts1()->chartXML();
            enter(text);
            // The chart keeps its last value; the box shows the text, marked, and says what it takes.
            EXPECT_EQ(form->oChartElement->value(c.attribute), c.good);
            EXPECT_EQ(form->VurloCharts1()->chartXML(), before);
            EXPECT_EQ(box->text(), text);
            EXPECT_TRUE(box->isRefused());
            EXPECT_TRUE(box->refusal().contains(c.takes)) << box->refusal().toStdString();
            EXPECT_TRUE(box->toolTip().contains(c.takes));
            EXPECT_NE(box->palette().color(QPalette::Base), ownColour);
        }
        // A number it takes, blank included, is written and the mark goes.
        for (const QString& text : {c.good, QString()}) {
            enter(text);
            EXPECT_FALSE(box->isRefused());
            EXPECT_EQ(box->palette().color(QPalette::Base), ownColour);
            EXPECT_EQ(form->oChartElement->value(c.attribute, u"<none>"_s), text);
        }
    }
}

// A box that holds a count takes whole numbers only: a fraction, written either way, is marked and
// never reaches the chart, where a box of a measure reads it as the number it is.
TEST_F(OptionScreensTest, CountBoxesTakeWholeNumbersOnly) {
    const struct {
        const char* box;
        bool leave;
        QString attribute;
        bool count;
    } boxes[] = {{"NumDivLines_TB", false, u"numdivlines"_s, true},
                 {"NumVDivLines_TB", false, u"numvdivlines"_s, true},
                 {"Opt6_tb_decimals", true, u"decimals"_s, true},
                 {"Opt4LblTBLabelStep", true, u"labelstep"_s, true},
                 {"Opt4LblTBStaggerLine", true, u"staggerlines"_s, true},
                 {"DivLineThickness_TB", false, u"divlinethickness"_s, false}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        auto form = open();
        auto* box = named<TextBox>(*form, QString::fromLatin1(b.box));
        ASSERT_NE(box, nullptr);
        const auto enter = [&](const QString& text) {
            if (b.leave)
                typeAndLeave(box, text);
            else
                box->setText(text);
        };
        for (const QString& typed : {u"3"_s, u"2,5"_s, u"2.5"_s, u"3"_s}) {
            SCOPED_TRACE(typed.toStdString());
            enter(typed);
            const bool taken = typed == u"3" || !b.count;
            EXPECT_EQ(box->isRefused(), !taken);
            EXPECT_EQ(form->oChartElement->value(b.attribute), taken ? (typed == u"3" ? typed : u"2.5"_s) : u"3"_s);
            if (!taken) {
                EXPECT_TRUE(box->refusal().contains(u"a whole number"_s)) << box->refusal().toStdString();
                EXPECT_NE(previewAttribute(*form, b.attribute), u"2.5"_s);
            }
        }
    }
}

TEST_F(OptionScreensTest, ARefusedTextTypedOnLeavesTheChartWithItsValueFromBeforeTheEntry) {
    // A box that writes at every change takes "9" and "99" on the way to a refused
    // "99999999999999999999": the chart holds what it held before the first key, not "99".
    const struct {
        const char* box;
        QString attribute;
        QString typed;
        QString before; ///< the chart's own value
    } cases[] = {{"NumDivLines_TB", u"numdivlines"_s, u"99999999999999999999"_s, u"4"_s},
                 {"DivLineAlpha_TB", u"divlinealpha"_s, u"12x"_s, u"30"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        auto form = open(u"<chart numDivLines='4' divLineAlpha='30'><set label='A' value='1'/></chart>"_s);
        auto* box = named<TextBox>(*form, QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(box->text(), c.typed);
        EXPECT_TRUE(box->isRefused());
        EXPECT_EQ(previewAttribute(*form, c.attribute), c.before);
        // A text the box takes is written again.
        box->selectAll();
        QTest::keyClicks(box, u"7"_s);
        EXPECT_FALSE(box->isRefused());
        EXPECT_EQ(previewAttribute(*form, c.attribute), u"7"_s);
    }
    // A refused text that replaces a whole number taken leaves that number: the user entered it.
    auto form = open();
    auto* alpha = named<TextBox>(*form, u"DivLineAlpha_TB"_s);
    alpha->setText(u"12"_s);
    alpha->setText(u"abc"_s);
    EXPECT_EQ(previewAttribute(*form, u"divlinealpha"_s), u"12"_s);
    // So does a text typed on after the box was left: that entry had ended.
    alpha->setText(u"15"_s);
    emit alpha->events()->LostFocus(Qt::TabFocusReason);
    alpha->end(false);
    QTest::keyClicks(alpha, u"x"_s);
    EXPECT_TRUE(alpha->isRefused());
    EXPECT_EQ(previewAttribute(*form, u"divlinealpha"_s), u"15"_s);
}

// A number typed in a box is read as the user wrote it, whatever separators the chart declares for
// its data, and handed back in the form the chart reads its number options (C notation): the chart
// the host gets reads the number typed. A text the box refuses leaves the chart as it was.
TEST_F(OptionScreensTest, ANumberTypedInABoxIsTheNumberTheFinishedChartReads) {
    struct Box {
        const char* name; ///< a box of the window, or "trend" for the first trend line's start
        bool leave;
        QString attribute;
        QString own; ///< the chart's own text
        std::function<double(const ChartDocument&)> read;
        /// Typed texts the box reads its own way: the number scale's commas separate its divisors.
        QHash<QString, std::optional<double>> listReading = {};
        /// A count up to 100 (the division lines): only whole numbers within it.
        bool count = false;
    };
    const auto number = [](const char16_t* name) {
        return [name](const ChartDocument& doc) { return doc.chart.number(QStringView(name), -1); };
    };
    const std::vector<Box> boxes{
        {"YAxisMinValue_TB", true, u"yaxisminvalue"_s, u"2"_s, number(u"yaxisminvalue")},
        {"SYAxisMaxValue_TB", true, u"syaxismaxvalue"_s, u"90"_s, number(u"syaxismaxvalue")},
        {"NumDivLines_TB", false, u"numdivlines"_s, u"4"_s, number(u"numdivlines"), {}, true},
        {"Opt6_tb_numberScaleValue", true, u"numberscalevalue"_s, u"1000"_s,
         [](const ChartDocument& doc) {
             const QList<double> steps = ChartNumberFormat::fromChart(doc.chart, false).scaleValues;
             return steps.isEmpty() ? -1 : steps.first();
         },
         {{u"7,75"_s, 7}, {u"12,5"_s, 12}, {u"1.000,5"_s, std::nullopt}, {u"3,000"_s, std::nullopt}}},
        {"trend", false, u"startvalue"_s, u"3"_s,
         [](const ChartDocument& doc) { return doc.trendLines.isEmpty() ? -1 : doc.trendLines.first().start; }},
    };
    // The chart's declared input separators, and a data value written in that form.
    const struct {
        const char* what;
        QString declares;
        QString value;
    } forms[] = {{"declares a point", u" inDecimalSeparator='.' inThousandSeparator=','"_s, u"1.5"_s},
                 {"declares a comma", u" inDecimalSeparator=',' inThousandSeparator='.'"_s, u"1,5"_s},
                 {"declares nothing", QString(), u"1.5"_s}};
    // What is typed and the number it is (nullopt: refused). The test's setting writes "." before
    // decimals and "," between thousands.
    const struct {
        QString typed;
        std::optional<double> read;
    } typings[] = {{u"7,75"_s, 7.75}, {u"7.75"_s, 7.75},       {u"12,5"_s, 12.5},  {u"12"_s, 12},
                   {u"1.000,5"_s, 1000.5}, {u"3,000"_s, 3000}, {u"abc"_s, std::nullopt}, {u"7,75x"_s, std::nullopt}};
    for (const auto& form : forms) {
        const QString xml = u"<chart%1 yAxisMinValue='2' sYAxisMaxValue='90' numDivLines='4' numberScaleValue='1000' "
                            "numberScaleUnit='K' formatNumberScale='1'><set label='A' value='%2'/><set label='B' "
                            "value='2'/><trendlines><line startValue='3'/></trendlines></chart>"_s
                                .arg(form.declares, form.value);
        for (const Box& box : boxes) {
            for (const auto& typing : typings) {
                SCOPED_TRACE(std::string(form.what) + ", " + box.name + ", " + typing.typed.toStdString());
                // A count takes no fraction, and "3,000" is beyond the division lines' range.
                const bool beyond = box.count && typing.read &&
                                    (*typing.read > 100 || std::floor(*typing.read) != *typing.read);
                const std::optional<double> expected =
                    beyond ? std::nullopt : box.listReading.value(typing.typed, typing.read);
                ChartBuilder builder;
                bool opened = false;
                bool refused = false;
                whenShown([&](frmChartBuilder& wizard) {
                    TextBox* target = QByteArray(box.name) == "trend"
                                          ? wizard.startValue_TB(0)
                                          : named<TextBox>(wizard, QString::fromLatin1(box.name));
                    ASSERT_NE(target, nullptr);
                    if (box.leave)
                        typeAndLeave(target, typing.typed);
                    else
                        target->setText(typing.typed);
                    refused = target->isRefused();
                    wizard.btnFin->click();
                });
                builder.ShowWizard(opened, true, 11, xml);
                ASSERT_TRUE(builder.bWizardFinished);
                EXPECT_EQ(refused, !expected);
                const std::optional<ChartDocument> doc = ChartDocument::read(builder.QuorvexXML);
                ASSERT_TRUE(doc);
                const auto held = XmlDoc::parse(builder.QuorvexXML);
                if (expected) {
                    EXPECT_EQ(box.read(*doc), *expected);
                } else {
                    // The chart keeps its own text.
                    const QList<XmlNode> lines = held->root().descendantElements(u"line");
                    const XmlNode owner = box.attribute == u"startvalue" && !lines.isEmpty() ? lines.first() : held->root();
                    EXPECT_EQ(owner.attribute(box.attribute, Qt::CaseInsensitive).value_or(u"<none>"_s), box.own);
                    EXPECT_EQ(box.read(*doc), box.own.toDouble());
                }
                // The data keep their declared form.
                EXPECT_EQ(held->root().firstChildElement().attribute(u"value"_s).value_or(QString()), form.value);
            }
        }
    }
}

// A caption and an axis title far beyond a line edit's default cap of 32,767 characters show whole,
// and an edit at their end hands back the whole text with the edit applied.
TEST_F(OptionScreensTest, ALongTextEditedAtItsEndComesBackWhole) {
    const QString caption = QString(100000, u'c') + u"end"_s;
    const QString title = QString(100000, u't');
    auto form = open(u"<chart caption='%1' xAxisName='%2'><set label='A' value='1'/></chart>"_s.arg(caption, title));
    const struct {
        TextBox* box;
        QString attribute;
        QString own;
    } boxes[] = {{form->tbCaption, u"caption"_s, caption}, {form->tbXAxisName, u"xaxisname"_s, title}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.attribute.toStdString());
        EXPECT_EQ(b.box->text(), b.own);
        emit b.box->events()->GotFocus();
        b.box->end(false);
        QTest::keyClick(b.box, Qt::Key_Backspace);
        QTest::keyClicks(b.box, u"Z"_s);
        emit b.box->events()->LostFocus(Qt::TabFocusReason);
        EXPECT_EQ(previewAttribute(*form, b.attribute), b.own.chopped(1) + u"Z"_s);
    }
    // A caption too long to edit at typing speed is held whole: keys change nothing, and the chart
    // keeps it whole however the box is left.
    const QString huge = QString(TextBox::kLongestEdited + 5, u'h');
    auto held = open(u"<chart caption='%1'><set label='A' value='1'/></chart>"_s.arg(huge));
    EXPECT_EQ(held->tbCaption->text(), huge);
    EXPECT_TRUE(held->tbCaption->holdsLongText());
    emit held->tbCaption->events()->GotFocus();
    held->tbCaption->end(false);
    QTest::keyClick(held->tbCaption, Qt::Key_Backspace);
    QTest::keyClicks(held->tbCaption, u"Z"_s);
    emit held->tbCaption->events()->LostFocus(Qt::TabFocusReason);
    EXPECT_EQ(held->tbCaption->text(), huge);
    EXPECT_EQ(previewAttribute(*held, u"caption"_s), huge);
}

TEST_F(OptionScreensTest, FreeTextIsStoredAsTypedAndComesBackUnchanged) {
    auto form = open();
    // Free text with markup characters, tabs and line breaks and great length reaches the XML escaped
    // and comes back into the boxes unchanged; a character no XML can hold is dropped on the way.
    const QString caption = u"It's <b> & \"q\"\t\r\n "_s + QString(5000, u'x');
    typeAndLeave(form->tbCaption, caption.left(12) + u'\u0001' + caption.mid(12));
    typeAndLeave(form->tbXAxisName, u"a<b"_s);
    form->LegendCaption_TB->setFocus();
    typeAndLeave(form->LegendCaption_TB, u"\"&'"_s);
    EXPECT_EQ(previewAttribute(*form, u"caption"_s), caption);
    const QString written = form->VurloCharts1()->chartXML();
    EXPECT_FALSE(written.contains(u"<b>"_s));
    auto reopened = open(written);
    EXPECT_EQ(reopened->tbCaption->text(), caption);
    EXPECT_EQ(reopened->tbXAxisName->text(), u"a<b"_s);
    EXPECT_EQ(reopened->LegendCaption_TB->text(), u"\"&'"_s);
}

TEST_F(OptionScreensTest, AttributesOutsideAControlsRangeOrListLoadWhatTheyCan) {
    const QString xml = u"<chart labelDisplay='sideways' legendBgAlpha='150' divLineAlpha='x' "
                        "showExportDataMenuItem='7' valuePosition='Middle' caption='after'>"
                        "<set label='A' value='1'/></chart>"_s;
    LogRecorder log;
    auto form = open(xml);
    EXPECT_EQ(form->Opt4LblCBLabelDisplay->text(), u"Automatic"_s);
    EXPECT_EQ(named<TextBox>(*form, u"legendBgAlpha_TB"_s)->text(), u"100"_s);
    EXPECT_EQ(named<TextBox>(*form, u"DivLineAlpha_TB"_s)->text(), u"x"_s);
    EXPECT_EQ(form->valuePosition_chk->text(), u"Auto"_s);
    // Loading went on past each of them, and nothing reached the chart.
    EXPECT_EQ(form->tbCaption->text(), u"after"_s);
    EXPECT_EQ(form->VurloCharts1()->chartXML(), xml);
    EXPECT_GE(log.records().size(), 5);
}

TEST_F(OptionScreensTest, GroupSwitchesFollowTheirBoxes) {
    auto form = open();
    auto enabled = [&](const char* name) { return named(*form, QString::fromLatin1(name))->isOwnEnabled(); };
    // Grid lines off keep their count for when they come back.
    form->NumDivLines_TB->setText(u"5"_s);
    form->NumDivLines_CHK->setValue(0);
    EXPECT_EQ(form->oChartElement->value(u"numdivlines"_s), u"0"_s);
    EXPECT_FALSE(enabled("DivLineColor_PICKER"));
    EXPECT_FALSE(enabled("DivLineIsDashed_CHK"));
    form->NumDivLines_CHK->setValue(1);
    EXPECT_EQ(form->oChartElement->value(u"numdivlines"_s), u"5"_s);
    EXPECT_TRUE(enabled("DivLineColor_PICKER"));

    // Dashed horizontal lines make the vertical ones dashed too, and hold them so.
    const int renders = form->previewWidget()->renderCount();
    form->DivLineIsDashed_CHK->setValue(1);
    EXPECT_EQ(form->vDivLineIsDashed_CHK->value(), 1);
    EXPECT_EQ(form->previewWidget()->renderCount(), renders + 1);
    form->vDivLineIsDashed_CHK->setValue(0);
    EXPECT_EQ(form->vDivLineIsDashed_CHK->value(), 1);
    form->DivLineIsDashed_CHK->setValue(0);
    EXPECT_EQ(form->vDivLineIsDashed_CHK->value(), 0);
    EXPECT_EQ(form->oChartElement->value(u"vdivlineisdashed"_s), u"0"_s);
    EXPECT_EQ(form->oChartElement->value(u"divlineisdashed"_s), u"0"_s);

    // The label display re-lays the screen.
    form->Opt4LblCBLabelDisplay->selectListText(u"Staggered"_s);
    EXPECT_TRUE(form->Opt4PicStagger->isOwnVisible());
    EXPECT_EQ(form->ShowValuesChk->topTwips(), 1770);
    form->Opt4LblCBLabelDisplay->selectListText(u"Normal"_s);
    EXPECT_FALSE(form->Opt4PicStagger->isOwnVisible());
    EXPECT_EQ(form->ShowValuesChk->topTwips(), 1530);
    EXPECT_EQ(form->oChartElement->value(u"labeldisplay"_s), u"none"_s);

    // The legend box switches its 29 controls, both images and spins included.
    form->ShowLegend_CHK->setValue(0);
    for (const char* name : {"LegendCosmetics(0)", "LegendCosmetics(1)", "legendBorder_SP(1)", "LegendCaption_TB"})
        EXPECT_FALSE(enabled(name)) << name;
    form->ShowLegend_CHK->setValue(1);
    EXPECT_TRUE(enabled("legendBorder_SP(1)"));

    // Tool tips off: their colour boxes take no clicks (an unscripted colour dialog fails the test).
    form->ShowTooltipChk->setValue(0);
    EXPECT_FALSE(enabled("ToolTipBorderColorPicker"));
    emit form->ToolTipBorderColorPicker->events()->Click();
    EXPECT_FALSE(form->oChartElement->contains(u"tooltipbordercolor"_s));

    // Rotating the y-axis title takes its width away.
    form->ChkRotateYAxisName->setValue(1);
    EXPECT_FALSE(enabled("YAxisNameWidth_TB"));
    form->ChkRotateYAxisName->setValue(0);
    EXPECT_TRUE(enabled("YAxisNameWidth_TB"));

    // A thousands separator drops a decimal separator the chart was read with.
    form->oChartElement->set(u"indecimalseparator"_s, u","_s);
    form->tbThousandSeparator->setText(QString());
    EXPECT_FALSE(form->oChartElement->contains(u"indecimalseparator"_s));
    EXPECT_EQ(form->oChartElement->value(u"decimalseparator"_s), u"."_s);
    EXPECT_EQ(form->oChartElement->value(u"thousandseparator"_s), u""_s);
    EXPECT_EQ(form->tbThousandSeparator->maxLength(), 1);
}

class FloatingPanelsTest : public OptionScreensTest {
protected:
    static void press(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(w, button, {}, QPoint(2, 2));
        QTest::mouseRelease(w, button, {}, QPoint(2, 2));
    }
};

TEST_F(FloatingPanelsTest, SmallPanelsOpenBesideTheirImageAndCloseOnAPressOutside) {
    auto form = open();
    form->window()->show();
    form->EnableButton(6);
    QApplication::processEvents();
    form->DivLineCosmetics_Click(2);
    PictureBox* panel = form->SmallAdvPanels(2);
    ASSERT_TRUE(panel->isOwnVisible());
    EXPECT_EQ(panel->leftTwips(), form->GroupBox(6)->leftTwips() + 3990 + 255 + 20);
    EXPECT_EQ(panel->topTwips(), form->GroupBox(6)->topTwips() + 1965);
    // Another image swaps the panels; the same image again closes its panel.
    form->DivLineCosmetics_Click(1);
    EXPECT_FALSE(panel->isOwnVisible());
    EXPECT_TRUE(form->SmallAdvPanels(1)->isOwnVisible());
    form->DivLineCosmetics_Click(1);
    EXPECT_FALSE(form->SmallAdvPanels(1)->isOwnVisible());

    // Presses on the panel, on its spin arrows and with the right button elsewhere keep it open.
    form->DivLineCosmetics_Click(1);
    PictureBox* open1 = form->SmallAdvPanels(1);
    press(open1);
    press(named<SpinButton>(*form, u"DivLineAlpha_SP"_s)->findChild<QWidget*>(u"up"_s));
    press(form->GroupBox(6), Qt::RightButton);
    EXPECT_TRUE(open1->isOwnVisible());
    // A left press elsewhere closes it.
    press(form->GroupBox(6));
    EXPECT_FALSE(open1->isOwnVisible());

    // A press on a disabled image is a press beside the panel.
    form->DivLineCosmetics_Click(2);
    form->DivLineCosmetics(5)->setOwnEnabled(false);
    press(form->DivLineCosmetics(5));
    EXPECT_FALSE(form->SmallAdvPanels(2)->isOwnVisible());

    // So does the window losing activation.
    form->DivLineCosmetics_Click(3);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(form->window(), &deactivate);
    EXPECT_FALSE(form->SmallAdvPanels(3)->isOwnVisible());
    form->window()->hide();
}

TEST_F(FloatingPanelsTest, TheLimitsPanelOffersTheSecondaryAxisOnlyToDualAxisTypes) {
    for (const auto& [type, secondary] : {std::pair{25, true}, std::pair{11, false}}) {
        SCOPED_TRACE(type);
        auto form = open(kChart, type);
        form->DivLineCosmetics_Click(0);
        for (const char* name : {"SYAxisTitle", "SYAxisMinValue_TB", "YAxisHelp_BTN(1)", "SetAdaptiveSYMin_CHK"})
            EXPECT_EQ(named(*form, QString::fromLatin1(name))->isOwnEnabled(), secondary) << name;
        // The limit goes under the dual-axis name for such types.
        typeAndLeave(form->YAxisMinValue_TB, u"-10"_s);
        EXPECT_EQ(form->oChartElement->value(secondary ? u"pyaxisminvalue"_s : u"yaxisminvalue"_s), u"-10"_s);
    }
}

TEST_F(FloatingPanelsTest, TheLegendPanelOpensBesideTheScreenAndSurvivesItsColourDialog) {
    auto form = open();
    form->window()->show();
    form->EnableButton(7);
    QApplication::processEvents();
    form->LegendCosmetics_Click(0);
    PictureBox* panel = form->LegendCosmeticsPanel(0);
    ASSERT_TRUE(panel->isOwnVisible());
    EXPECT_EQ(panel->leftTwips(), form->GroupBox(7)->leftTwips() + 4920 - 200);
    EXPECT_EQ(panel->topTwips(), form->GroupBox(7)->topTwips() + 120);
    // A colour picked (or cancelled) on the panel leaves it open.
    TestServices::colors().answerNext(std::nullopt);
    press(named<QWidget>(*form, u"legendScrollBarColor_PICKER"_s));
    EXPECT_TRUE(panel->isOwnVisible());
    EXPECT_FALSE(form->oChartElement->contains(u"legendscrollbarcolor"_s));
    press(form->LegendCaption_TB);
    EXPECT_FALSE(panel->isOwnVisible());
    form->window()->hide();
}

} // namespace
