// The theme customization window over a running wizard: filling it from a 2D and a 3D chart with
// the shipped chart defaults (support, values, nothing written, the switches restored), what each
// kind of control writes, refused numbers, the gradient lists and their commits, Cancel, and the
// opening from the cosmetics screen.

#include "wizard/ui/WizardTestSupport.h"

#include "advanced/ui/frmAdvChartCosmetics.h"
#include "common/ui/CommonAPIs.h"
#include "common/ui/FrameArtwork.h"
#include "datamodel/cDataModel.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/files/Paths.h"
#include "platform/xml/XmlDoc.h"
#include "session/ChartSession.h"
#include "support/LogRecorder.h"
#include "support/QtPrinters.h"
#include "support/ScriptedColorDialog.h"
#include "support/ScriptedFontDialog.h"
#include "support/TestPaths.h"
#include "support/TestTimes.h"
#include "wizard/ChartCatalogue.h"

#include <QListWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Holds a caption and two values but no cosmetic attribute, so stored() can show whether the
// window has written one. Tests that need a starting value bring their own XML.
const QString kChart = u"<chart caption='Sales'><set label='A' value='1'/><set label='B' value='2'/></chart>"_s;

// Runs a real wizard with the cosmetics window filled from it. The wizard belongs to the fixture,
// the window to FormRegistry. A change can be followed through three places: the control, the
// wizard's oChartElement (stored) and the XML given to the preview (previewAttribute).
class ThemeWindowTest : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        Paths::setLibraryFolder(QStringLiteral(VURLO_SOURCE_DIR "/data"));
        // Set again for each test, so a provider that one test puts in its place does not reach
        // the next.
        WizardModule::setDefaultsProvider(&cDataModel::chartDefaults);
    }
    void TearDown() override {
        // The window goes first: it is filled from the wizard and writes to it, so the wizard has
        // to outlast it.
        FormRegistry::release<frmAdvChartCosmetics>();
        wizard.reset();
        WizardTest::TearDown();
    }

    /// Opens the wizard on `xml` as chart `name` and makes it the running wizard.
    void openWizard(const QString& xml, const QString& name = u"column2d"_s) {
        wizard = std::make_unique<frmChartBuilder>();
        // Only a plain pointer is handed over; the fixture's unique_ptr keeps the ownership. It is
        // set before the chart is opened, so code that asks for the running wizard meanwhile finds
        // this one.
        WizardModule::WizardForm() = wizard.get();
        wizard->Form_Load1();
        bool opened = false;
        wizard->ShowEditForm(opened, ChartCatalogue::chartNumberByName(name), xml, true, nullptr);
        // A failed ASSERT leaves this helper only, and the calling test goes on with a wizard that
        // has no chart open.
        ASSERT_TRUE(opened);
    }
    /// Loads the window and fills it as the Customize button does, without showing it.
    frmAdvChartCosmetics& loadWindow() {
        // An instance left from before is dropped, so each call starts from freshly made controls.
        // References and control pointers taken from the earlier window end here.
        FormRegistry::release<frmAdvChartCosmetics>();
        auto& window = FormRegistry::defaultInstance<frmAdvChartCosmetics>();
        window.load();
        wizard->UpdateGUI(u"frmAdvChartCosmetics"_s, false);
        return window;
    }
    frmAdvChartCosmetics& window() { return FormRegistry::defaultInstance<frmAdvChartCosmetics>(); }
    template <typename T = Control> T* named(const QString& name) {
        auto* control = window().controlAs<T>(name);
        // A function that returns a value cannot use ASSERT, so a wrong name is reported here and
        // null still goes back to the caller.
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    // Empty both when the wizard has no attribute dictionary and when the dictionary lacks the
    // name, so has_value() alone does not tell the two apart.
    std::optional<QString> stored(const QString& name) const {
        return wizard->oChartElement ? wizard->oChartElement->get(name) : std::nullopt;
    }
    QString previewAttribute(const QString& name) const {
        const auto doc = XmlDoc::parse(wizard->VurloCharts1()->chartXML());
        // The two markers keep an attribute that is absent apart from XML that could not be
        // parsed, and both apart from an attribute that is present but empty.
        return doc ? doc->root().attribute(name).value_or(u"<none>"_s) : u"<unparsable>"_s;
    }
    // A running total, so tests note it first and compare the difference.
    int renders() const { return wizard->previewWidget()->renderCount(); }
    static void typeAndLeave(TextBox* box, const QString& text) {
        // GotFocus has to come before the new text: the colour lists remember their text at that
        // moment and compare with it when left. Emitting the events directly makes this work
        // without a shown or active window.
        emit box->events()->GotFocus();
        box->setText(text);
        emit box->events()->LostFocus(Qt::TabFocusReason);
    }

    std::unique_ptr<frmChartBuilder> wizard;
};

// ---- Filling ----------------------------------------------------------------------------------

TEST_F(ThemeWindowTest, FillingFollowsTheSupportOfA2DAndA3DChart) {
    // Enabled on both (E), on the 3D chart only (3), on neither (N).
    const struct {
        const char* control;
        char support;
    } cases[] = {
        {"tbCanvasBGColor", 'E'},         {"tbCanvasBGColor_lbl", 'E'},      {"p0_Canvas_BGAngle_Spin", 'E'},
        {"p0_ZeroP_Alpha", 'E'},          {"p0_BBG_ShowBorder", 'E'},        {"btnFontChooser1", 'E'},
        {"p0_Canvas_ShowBackgrnd", '3'},  {"p0_Canvas_ShowBackgrnd_lbl", '3'}, {"p0_Canvas_BaseDepth", '3'},
        {"p0_Canvas_BaseDepth_Spin", '3'}, {"canvasbasecolor_pb", '3'},      {"canvasbasecolor_lbl", '3'},
        {"p0_ZeroP_ShowBorder", '3'},     {"p0_ZeroP_BorderColor", '3'},     {"p0_SL_SL", 'N'},
        {"p0_SL_Clearance_SPIN", 'N'},    {"p0_SL_Color_lbl", 'N'},
    };
    for (const char* chart : {"column2d", "column3d"}) {
        SCOPED_TRACE(chart);
        openWizard(kChart, QString::fromLatin1(chart));
        const bool is3d = QByteArray(chart).contains("3d");
        // Copied by value before the window is loaded. A pointer would show the same dictionary on
        // both sides of the later comparison and could not reveal a write.
        const auto before = wizard->oChartElement ? *wizard->oChartElement : vb::AttributeDictionary();
        const QString xml = wizard->VurloCharts1()->chartXML();
        const QString theme = wizard->session().themeName();
        const int drawn = renders();
        auto& w = loadWindow();
        for (const auto& c : cases) {
            // For example p0_ZeroP_ShowBorder, marked 3, is expected off for column2d and on for
            // column3d, while p0_SL_SL, marked N, is off for both.
            const bool enabled = c.support == 'E' || (c.support == '3' && is3d);
            EXPECT_EQ(named(QString::fromLatin1(c.control))->isOwnEnabled(), enabled) << c.control;
        }
        // Filling writes nothing and leaves both switches open for the user's changes.
        EXPECT_EQ(wizard->oChartElement ? *wizard->oChartElement : vb::AttributeDictionary(), before);
        EXPECT_EQ(wizard->VurloCharts1()->chartXML(), xml);
        EXPECT_EQ(wizard->session().themeName(), theme);
        EXPECT_EQ(renders(), drawn);
        EXPECT_FALSE(w.bInternalCall);
        EXPECT_TRUE(wizard->session().updateEnabled());
        // The same order as in TearDown, needed here because the next chart builds a new wizard.
        FormRegistry::release<frmAdvChartCosmetics>();
        wizard.reset();
    }
}

TEST_F(ThemeWindowTest, FillingShowsTheValuesByKind) {
    openWizard(u"<chart bgColor='ff0000,00ff00' bgAlpha='40,60' canvasBgAlpha='' showBorder='1' "
               u"borderColor='' borderThickness='3' baseFont='arial black' canvasBgColor='0000ff,ffffff' "
               u"chartLeftMargin='12'><set value='1'/></chart>"_s);
    loadWindow();
    EXPECT_EQ(named<TextBox>(u"tbBGColor"_s)->text(), u"FF0000,00FF00"_s);
    // The box has room for one opacity and shows the first of 40,60. The chart keeps both, as the
    // last check of this test shows.
    EXPECT_EQ(named<TextBox>(u"p0_BBG_BGColorAlpha"_s)->text(), u"40"_s);
    // An attribute that is present but empty shows as empty; the chart's default does not take its
    // place.
    EXPECT_EQ(named<TextBox>(u"p0_Canvas_BGAlpha"_s)->text(), QString());
    EXPECT_EQ(named<TextBox>(u"tbCanvasBGColor"_s)->text(), u"0000FF,FFFFFF"_s);
    EXPECT_EQ(named<CheckBox>(u"p0_BBG_ShowBorder"_s)->value(), 1);
    EXPECT_EQ(named<PictureBox>(u"p0_BBG_Bordercolor"_s)->backColor(), 0); // empty colour: black
    EXPECT_EQ(named<TextBox>(u"p0_BBG_BorderThickness"_s)->text(), u"3"_s);
    // The XML sets only the thickness; the spin gets its 3 from the same value as the box beside
    // it.
    EXPECT_EQ(named<SpinButton>(u"p0_BBG_BorderThickness_Spin"_s)->value(), 3);
    EXPECT_EQ(named<TextBox>(u"p0_Margin_Left"_s)->text(), u"12"_s);
    // Shown in proper case, kept as stored until a font is chosen.
    EXPECT_EQ(named<TextBox>(u"p0_BFont_FontName"_s)->text(), u"Arial Black"_s);
    EXPECT_EQ(stored(u"basefont"_s), u"arial black"_s);
    EXPECT_EQ(stored(u"bgalpha"_s), u"40,60"_s);
}

TEST_F(ThemeWindowTest, AStoredValueItsBoxRefusesIsShownMarkedAndKeptWithoutAsking) {
    // Opening asks nothing: each box shows what the chart holds, marked where its rule refuses it,
    // and the chart keeps every value.
    openWizard(u"<chart smartLabelClearance='4500' borderAlpha='4000' chartLeftMargin='12px' bgColor='red' "
               u"labelDistance='20'><set label='A' value='1'/></chart>"_s,
               u"pie2d"_s);
    auto& w = loadWindow();
    // Checked straight after loading, when the refused values are already in their boxes: marking
    // a box must not raise a message.
    EXPECT_TRUE(messages().isEmpty());
    const struct {
        const char* box;
        const char* shown;
        const char* refusalHolds; ///< "" for a box that takes its value
    } cases[] = {
        {"p0_SL_Clearance", "4500", "from 0 to 500"},
        {"p0_BBG_BorderColorAlpha", "4000", "from 0 to 100"},
        {"p0_Margin_Left", "12px", "a number"},
        {"tbBGColor", "RED", "six hexadecimal digits"},
        {"p0_SL_LabelDist", "20", ""},
    };
    for (const auto& c : cases) {
        auto* box = named<TextBox>(QString::fromLatin1(c.box));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.box;
        // A row without a refusal text expects an unmarked box. The check below then holds for
        // whatever refusal() returns, so this line is the one that decides such a row.
        EXPECT_EQ(box->isRefused(), *c.refusalHolds != 0) << c.box;
        EXPECT_TRUE(box->refusal().contains(QString::fromLatin1(c.refusalHolds))) << c.box << ' ' << box->refusal().toStdString();
    }
    // The spins refuse the values and stay where they start.
    EXPECT_EQ(named<SpinButton>(u"p0_SL_Clearance_SPIN"_s)->value(), 0);
    // The counterpart of the spin above: 20 is a value this one takes, so it moves there, while
    // 4500 is outside 0 to 500 and leaves its spin at 0.
    EXPECT_EQ(named<SpinButton>(u"p0_SL_LabelDist_Spin"_s)->value(), 20);
    EXPECT_EQ(stored(u"smartlabelclearance"_s), u"4500"_s);
    EXPECT_EQ(stored(u"borderalpha"_s), u"4000"_s);
    EXPECT_EQ(stored(u"chartleftmargin"_s), u"12px"_s);
    // The mark does not hold a value back from the drawing: the preview still gets the 4500 the
    // chart came with.
    EXPECT_EQ(previewAttribute(u"smartLabelClearance"_s), u"4500"_s);
    EXPECT_FALSE(w.bInternalCall);

    // A value the user gives takes the mark away and reaches the chart.
    named<TextBox>(u"p0_SL_Clearance"_s)->setText(u"300"_s);
    EXPECT_FALSE(named<TextBox>(u"p0_SL_Clearance"_s)->isRefused());
    EXPECT_EQ(stored(u"smartlabelclearance"_s), u"300"_s);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ThemeWindowTest, OkSaysWhichMarkedValuesAreNotTakenAndCloses) {
    openWizard(u"<chart smartLabelClearance='4500'><set label='A' value='1'/></chart>"_s, u"pie2d"_s);
    ModalRunner runner;
    // Has to be set before BtnCustomize_Click, which shows the window modally and comes back only
    // after it has closed.
    runner.whenModal([](QWidget* dialog) {
        // The modal widget is the FormWindow around the form, and controller() leads to the form
        // itself. If another form had opened, the cast gives null and the assertion below reports
        // it.
        auto* w = dynamic_cast<frmAdvChartCosmetics*>(static_cast<FormWindow*>(dialog)->controller());
        ASSERT_NE(w, nullptr);
        // A margin typed that the box refuses stays marked beside the value the chart came with.
        w->controlAs<TextBox>(u"p0_Margin_Top"_s)->setText(u"7 px"_s);
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
    });
    // Queued ahead because the message comes up while OK is being handled, inside the blocking
    // call below.
    answer({Answer::OK});
    wizard->BtnCustomize_Click(0);
    EXPECT_TRUE(runner.driverRan());
    EXPECT_FALSE(FormRegistry::exists<frmAdvChartCosmetics>());
    // Both refused values are named in a single message, so the user answers once however many
    // boxes are marked.
    ASSERT_EQ(messages().size(), 1);
    const QString said = messages()[0].text;
    EXPECT_TRUE(said.contains(u"Smart Label Clearance: \"4500\" is not taken"_s)) << said.toStdString();
    EXPECT_TRUE(said.contains(u"Top Margin: \"7 px\" is not taken"_s)) << said.toStdString();
    EXPECT_EQ(messages()[0].icon, MessageService::Icon::Exclamation);
    EXPECT_EQ(stored(u"smartlabelclearance"_s), u"4500"_s);
    // Neither refused text is written: the clearance keeps what the chart came with, and the top
    // margin, which had no value, still has none.
    EXPECT_FALSE(stored(u"charttopmargin"_s).has_value());
}

TEST_F(ThemeWindowTest, AnUnreadableCheckBoxShowsUntickedAndTheRestStillFills) {
    openWizard(u"<chart showBorder='yes' zeroPlaneAlpha='30' isSmartLineSlanted='1'><set value='1'/></chart>"_s,
               u"pie3d"_s);
    // Made before loading, so that it is already listening when the unreadable 'yes' is met.
    LogRecorder log;
    auto& w = loadWindow();
    EXPECT_EQ(named<CheckBox>(u"p0_BBG_ShowBorder"_s)->value(), 0);
    // Exactly one record: the failure at showBorder is logged once and filling goes on, which the
    // slanted box further down confirms. ASSERT guards the indexing that follows.
    ASSERT_EQ(log.records().size(), 1);
    EXPECT_EQ(log.records()[0].procedure, u"SetUI_AdvChartCosmetics"_s);
    EXPECT_EQ(log.records()[0].module, u"frmChartBuilder"_s);
    EXPECT_EQ(named<CheckBox>(u"p0_SL_Slanted"_s)->value(), 1);
    // Both switches must be back even though filling met an error. Left as they are while filling,
    // they would keep the user's changes from reaching the chart.
    EXPECT_FALSE(w.bInternalCall);
    EXPECT_TRUE(wizard->session().updateEnabled());
    // The window still writes.
    named<TextBox>(u"p0_Margin_Top"_s)->setText(u"7"_s);
    EXPECT_EQ(stored(u"charttopmargin"_s), u"7"_s);
}

TEST_F(ThemeWindowTest, AnUnsupportedFontNameTakesItsChooserButtonAlong) {
    // Replaced before the wizard opens. Taking basefont out of the defaults is what makes the
    // attribute unsupported for this chart; the check on d is needed because a name without
    // defaults gives an empty result.
    WizardModule::setDefaultsProvider([](const QString& name) {
        auto d = cDataModel::chartDefaults(name);
        if (d)
            d->remove(u"basefont"_s);
        return d;
    });
    openWizard(kChart);
    loadWindow();
    EXPECT_FALSE(named(u"p0_BFont_FontName"_s)->isOwnEnabled());
    EXPECT_FALSE(named(u"btnFontChooser1"_s)->isOwnEnabled());
    // This button serves the outside-canvas font, whose default is still there, so only the first
    // button may go off.
    EXPECT_TRUE(named(u"btnFontChooser2"_s)->isOwnEnabled());
    EXPECT_EQ(named<TextBox>(u"p0_BFont_FontName"_s)->text(), u"Verdana"_s); // design value kept
}

// ---- Writing ----------------------------------------------------------------------------------

TEST_F(ThemeWindowTest, EachKindOfControlWritesItsAttributeAndMakesTheThemeCustom) {
    openWizard(kChart, u"column3d"_s);
    loadWindow();
    // Without this the later check for Custom would prove nothing, as the theme might have had
    // that name from the start.
    ASSERT_NE(wizard->session().themeName(), u"Custom"_s);
    auto* check = named<CheckBox>(u"p0_Canvas_ShowBase"_s);
    // Flipped from whatever the defaults gave it, so there is a real change to write whichever
    // state the box starts in.
    check->setValue(check->value() == 1 ? 0 : 1);
    EXPECT_EQ(stored(u"showcanvasbase"_s), QString::number(check->value()));
    EXPECT_EQ(wizard->session().themeName(), u"Custom"_s);

    named<TextBox>(u"p0_Padding_Value"_s)->setText(u"6"_s);
    EXPECT_EQ(stored(u"valuepadding"_s), u"6"_s);

    TestServices::colors().answerNext(QColor(0x10, 0x20, 0x30));
    named(u"p0_ZeroP_Color"_s)->events()->Click();
    // The picked colour is stored as plain RRGGBB digits without a leading #: 0x10, 0x20, 0x30
    // gives 102030.
    EXPECT_EQ(stored(u"zeroplanecolor"_s), u"102030"_s);
    // The window's dialog does not start on the box's colour; the base colour's does.
    EXPECT_FALSE(TestServices::colors().openings().last().openOnInitial);
    TestServices::colors().answerNext(std::nullopt);
    named(u"canvasbasecolor_pb"_s)->events()->Click();
    EXPECT_TRUE(TestServices::colors().openings().last().openOnInitial);
    // The dialog was opened and then cancelled, so its opening is recorded but no colour is
    // written.
    EXPECT_FALSE(stored(u"canvasbasecolor"_s).has_value());

    // A spin step goes through its box.
    auto* spin = named<SpinButton>(u"p0_SL_Thickness_Spin"_s);
    spin->stepDown();
    // Compared with the spin and not with a fixed number, because the starting thickness comes
    // from the chart's defaults.
    EXPECT_EQ(named<TextBox>(u"p0_SL_Thickness"_s)->text(), QString::number(spin->value()));
    EXPECT_EQ(stored(u"smartlinethickness"_s), QString::number(spin->value()));
}

TEST_F(ThemeWindowTest, NumberBoxesMoveTheSpinOrRefuseWithTheRange) {
    openWizard(kChart);
    loadWindow();
    // The base font size: no length limit, a range of 1 to 100.
    auto* box = named<TextBox>(u"p0_BFont_FontSize"_s);
    auto* spin = named<SpinButton>(u"p0_BFont_FontSize_SPin"_s);
    // The rows build on each other: a refused text goes back to the 14 left by the row 13.5, so
    // changing their order changes what is expected. Halves round to the even neighbour: 12.5
    // gives 12 and 13.5 gives 14. Words, a comma as decimal sign and numbers outside 1 to 100 are
    // all refused with the same message.
    const struct {
        const char* typed;
        int spin;
        const char* shown;
        const char* sent;
        bool refused;
    } cases[] = {
        {"40", 40, "40", "40", false},     {"12.5", 12, "12", "12", false}, {"13.5", 14, "14", "14", false},
        {"150", 14, "14", "14", true},     {"ab", 14, "14", "14", true},    {"0", 14, "14", "14", true},
        {"70000", 14, "14", "14", true},   {"1,5", 14, "14", "14", true},
        {"", 14, "", "", false},           {"  ", 14, "  ", "  ", false},
    };
    for (const auto& c : cases) {
        const qsizetype shown = messages().size();
        if (c.refused)
            answer({Answer::OK});
        box->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(messages().size() - shown, c.refused ? 1 : 0) << c.typed;
        if (c.refused) {
            EXPECT_EQ(messages().last().text, u"Please enter a value between 1 and 100."_s) << c.typed;
        }
        // Empty and blank texts are no error: they are stored as typed while the spin stays on its
        // last number, 14.
        EXPECT_EQ(spin->value(), c.spin) << c.typed;
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(stored(u"basefontsize"_s), QString::fromLatin1(c.sent)) << c.typed;
    }
    // No box cuts what it is given: the spin sees it whole, so a long text is refused, not cut
    // to a number the box would then take.
    auto* alpha = named<TextBox>(u"p0_BBG_BorderColorAlpha"_s);
    alpha->setText(u"13.5"_s);
    EXPECT_EQ(named<SpinButton>(u"p0_BBG_BorderColorAlpha_Spin"_s)->value(), 14);
    EXPECT_EQ(stored(u"borderalpha"_s), u"14"_s);
    answer({Answer::OK});
    // Cut to three characters this would read 100, which the range 0 to 100 allows. Seen whole it
    // is out of range, so the box and the chart go back to 14.
    alpha->setText(u"1000"_s);
    EXPECT_EQ(messages().last().text, u"Please enter a value between 0 and 100."_s);
    EXPECT_EQ(alpha->text(), u"14"_s);
    EXPECT_EQ(stored(u"borderalpha"_s), u"14"_s);
    // The outside-canvas size runs to 500.
    named<TextBox>(u"p0_CBFont_FontSize"_s)->setText(u"200"_s);
    // The same 200 would be refused by the base font size above, which ends at 100.
    EXPECT_EQ(stored(u"outcnvbasefontsize"_s), u"200"_s);
}

TEST_F(ThemeWindowTest, TheFontDialogSendsNameAndSizeAndCancelStillSendsTheName) {
    openWizard(kChart);
    loadWindow();
    FontChoice chosen;
    chosen.family = u"DejaVu Sans"_s;
    chosen.points = 11;
    TestServices::fonts().answerNext(chosen);
    named<CommandButton>(u"btnFontChooser1"_s)->events()->Click();
    // The dialog opens on the font its box shows, here Verdana from the defaults.
    EXPECT_EQ(TestServices::fonts().openings().last().family, u"Verdana"_s);
    // The name goes through the box's proper case before it is stored, so the inner capital of
    // DejaVu is lost.
    EXPECT_EQ(stored(u"basefont"_s), u"Dejavu Sans"_s);
    EXPECT_EQ(stored(u"basefontsize"_s), u"11"_s);

    TestServices::fonts().answerNext(std::nullopt);
    named<CommandButton>(u"btnFontChooser2"_s)->events()->Click();
    // Cancel leaves the box as it was but still sends its name, so an attribute the chart did not
    // set is now written with the value shown.
    EXPECT_EQ(stored(u"outcnvbasefont"_s), named<TextBox>(u"p0_CBFont_FontName"_s)->text());

    // A size that is no number opens nothing and changes nothing.
    auto& w = window();
    {
        // With signals on, the box's handler would refuse x and put the old size back, and
        // ChooseFont would not meet a text that is no number. The inner block ends the blocking
        // before the call.
        const QSignalBlocker quiet(w.p0_BFont_FontSize);
        w.p0_BFont_FontSize->setText(u"x"_s);
    }
    const int opened = int(TestServices::fonts().openings().size());
    w.ChooseFont(*w.p0_BFont_FontName, *w.p0_BFont_FontSize);
    EXPECT_EQ(TestServices::fonts().openings().size(), opened);
    EXPECT_EQ(w.p0_BFont_FontName->text(), u"Dejavu Sans"_s);
}

// ---- Gradient lists ---------------------------------------------------------------------------

TEST_F(ThemeWindowTest, TheBackgroundListCommitsOnLeavingWithItsRatioAndAlphaLists) {
    openWizard(kChart);
    auto& w = loadWindow();
    // Real key clicks and focus are used below, so the window has to be on screen first.
    w.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window(), TestTimes::eventMs()));
    w.tbBGColor->setFocus();
    w.tbBGColor->clear();
    QTest::keyClicks(w.tbBGColor, u"ff0000,00ff00"_s);
    // Letters typed key by key turn to upper case in the box at once, before anything is sent.
    EXPECT_EQ(w.tbBGColor->text(), u"FF0000,00FF00"_s);
    EXPECT_FALSE(stored(u"bgcolor"_s).has_value()); // typing sends nothing
    emit w.tbBGColor->events()->LostFocus(Qt::TabFocusReason);
    EXPECT_EQ(stored(u"bgcolor"_s), u"FF0000,00FF00"_s);
    EXPECT_EQ(stored(u"bgratio"_s), u"0,100"_s);
    // The single opacity in the box is repeated for each colour, so two colours give it twice.
    EXPECT_EQ(stored(u"bgalpha"_s), w.p0_BBG_BGColorAlpha->text() + u',' + w.p0_BBG_BGColorAlpha->text());

    // A change of letter case only sends nothing.
    wizard->oChartElement->remove(u"bgcolor"_s);
    typeAndLeave(w.tbBGColor, u"ff0000,00FF00"_s);
    EXPECT_FALSE(stored(u"bgcolor"_s).has_value());

    typeAndLeave(w.tbBGColor, u"AAAAAA,BBBBBB,CCCCCC"_s);
    w.p0_BBG_BGColorAlpha->setText(u"50"_s);
    EXPECT_EQ(stored(u"bgalpha"_s), u"50,50,50"_s);
    // The ratios start at 0 and share 100 among the remaining colours: two colours give 0,100 and
    // three give 0,50,50.
    EXPECT_EQ(stored(u"bgratio"_s), u"0,50,50"_s);
}

TEST_F(ThemeWindowTest, TheCanvasListSendsAtEveryChange) {
    openWizard(kChart);
    auto& w = loadWindow();
    // Done before the count is noted, so the drawing it causes is not counted with those of the
    // list.
    w.p0_Canvas_BGAlpha->setText(u"80"_s);
    emit w.tbCanvasBGColor->events()->GotFocus();
    const int drawn = renders();
    for (const QString& typed : {u"FF0000"_s, u"FF0000,0000FF"_s}) {
        w.tbCanvasBGColor->setText(typed);
        EXPECT_EQ(stored(u"canvasbgcolor"_s), typed);
    }
    // No LostFocus was emitted: unlike the background list, this one has already sent its colours,
    // ratios and opacities while it still has the focus.
    EXPECT_EQ(stored(u"canvasbgalpha"_s), u"80,80"_s);
    EXPECT_EQ(stored(u"canvasbgratio"_s), u"0,100"_s);
    // Colour, then ratio and alpha drawn together: two drawings per change.
    EXPECT_EQ(renders() - drawn, 4);
}

TEST_F(ThemeWindowTest, ColourListsAndPaddingsRefuseWhatTheyCannotTakeAndTheChartKeepsItsValues) {
    openWizard(u"<chart bgColor='FF0000' canvasBgColor='00FF00' chartLeftMargin='12'><set value='1'/></chart>"_s);
    auto& w = loadWindow();
    // Kept as an optional, so the later comparison also holds if the chart had no ratio at all.
    const auto bgRatio = stored(u"bgratio"_s);
    typeAndLeave(w.tbBGColor, u"notacolor"_s);
    // The refused text stays in the box with its mark for the user to correct; it is not replaced
    // by the old value as in the number boxes with a spin.
    EXPECT_EQ(w.tbBGColor->text(), u"notacolor"_s);
    EXPECT_TRUE(w.tbBGColor->isRefused());
    EXPECT_TRUE(w.tbBGColor->refusal().contains(u"six hexadecimal digits"_s));
    EXPECT_EQ(stored(u"bgcolor"_s), u"FF0000"_s);
    EXPECT_EQ(stored(u"bgratio"_s), bgRatio);

    // Typed key by key, the canvas list's colour taken on the way goes when the text typed on is
    // no list of colours.
    w.tbCanvasBGColor->selectAll();
    // After six keys the text is 0000FF, a whole colour, and the list sends it. The x then spoils
    // the text, and the chart must return to the 00FF00 it had before typing began, not stay on
    // 0000FF.
    QTest::keyClicks(w.tbCanvasBGColor, u"0000FFx"_s);
    EXPECT_TRUE(w.tbCanvasBGColor->isRefused());
    EXPECT_EQ(stored(u"canvasbgcolor"_s), u"00FF00"_s);

    auto* margin = named<TextBox>(u"p0_Margin_Left"_s);
    margin->selectAll();
    // The same for a margin: 3 and 30 are numbers on the way to 30px, yet the chart ends on the 12
    // it started with.
    QTest::keyClicks(margin, u"30px"_s);
    EXPECT_TRUE(margin->isRefused());
    EXPECT_EQ(stored(u"chartleftmargin"_s), u"12"_s);
    margin->setText(u"30"_s);
    EXPECT_FALSE(margin->isRefused());
    EXPECT_EQ(stored(u"chartleftmargin"_s), u"30"_s);

    typeAndLeave(w.tbBGColor, u"0000ff, FFFFFF"_s);
    EXPECT_FALSE(w.tbBGColor->isRefused());
    // Lower case and a space after the comma are accepted, and the list is stored exactly as the
    // box holds it.
    EXPECT_EQ(stored(u"bgcolor"_s), u"0000ff, FFFFFF"_s);
}

TEST_F(ThemeWindowTest, TheCanvasRatioAndAlphaListsFollowAListThatReturnsToTheRememberedOne) {
    openWizard(u"<chart canvasBgColor='FF0000'><set value='1'/></chart>"_s);
    auto& w = loadWindow();
    w.p0_Canvas_BGAlpha->setText(u"80"_s);
    emit w.tbCanvasBGColor->events()->GotFocus(); // remembers FF0000
    w.tbCanvasBGColor->setText(u"FF0000,00FF00"_s);
    ASSERT_EQ(stored(u"canvasbgratio"_s), u"0,100"_s);
    // Typed back to the list it had on getting the focus: three lists of one item again.
    w.tbCanvasBGColor->setText(u"FF0000"_s);
    EXPECT_EQ(stored(u"canvasbgcolor"_s), u"FF0000"_s);
    // The colours now equal the remembered list, so updating ratio and opacity only when the text
    // differs from it would leave 0,100 and 80,80 beside a single colour.
    EXPECT_EQ(stored(u"canvasbgratio"_s), u"0"_s);
    EXPECT_EQ(stored(u"canvasbgalpha"_s), u"80"_s);

    // The same when the builder adds a colour and is cancelled.
    ModalRunner runner;
    runner.whenModal([&](QWidget* dialog) {
        auto* builder = dynamic_cast<frmColor*>(static_cast<FormWindow*>(dialog)->controller());
        ASSERT_NE(builder, nullptr);
        TestServices::colors().answerNext(QColor(0, 0, 255));
        builder->btnAdd_Click();
        // Checked while the builder is still open: its add has already reached the canvas list,
        // and each of the two colours has its opacity. Cancel next has to shrink all three lists
        // again.
        EXPECT_EQ(stored(u"canvasbgalpha"_s), u"80,80"_s);
        builder->btnCancel_Click();
    });
    w.p0_Canvas_BGGradientColor_Click();
    ASSERT_TRUE(runner.driverRan());
    EXPECT_EQ(stored(u"canvasbgcolor"_s), u"FF0000"_s);
    EXPECT_EQ(stored(u"canvasbgratio"_s), u"0"_s);
    EXPECT_EQ(stored(u"canvasbgalpha"_s), u"80"_s);
}

// ---- Cancel -----------------------------------------------------------------------------------

TEST_F(ThemeWindowTest, CancelPutsTheChartAndTheThemeBackInPlace) {
    openWizard(u"<chart caption='Sales' bgColor='FFFFFF'><set value='1'/></chart>"_s);
    const QString theme = wizard->session().themeName();
    auto& w = loadWindow();
    const QString saved = wizard->VurloCharts1()->chartXML();
    // The address is kept as well as the content, because Cancel has to refill this same
    // dictionary; a new one in its place would leave other holders of the pointer with the changed
    // values.
    const vb::AttributeDictionary* shared = wizard->oChartElement.get();
    int drawn = renders();
    // Called directly on a window that is not shown modally; the form object stays, so the test
    // goes on with the same `w`.
    w.btnCancel_Click(); // no change: nothing is drawn
    EXPECT_EQ(renders(), drawn);

    named<TextBox>(u"p0_Margin_Left"_s)->setText(u"20"_s);
    typeAndLeave(w.tbBGColor, u"000000,FFFFFF"_s);
    ASSERT_EQ(previewAttribute(u"chartleftmargin"_s), u"20"_s);
    drawn = renders();
    w.btnCancel_Click();
    EXPECT_EQ(wizard->VurloCharts1()->chartXML(), saved);
    // The margin and the background list were changed separately, but putting both back costs a
    // single drawing.
    EXPECT_EQ(renders(), drawn + 1);
    EXPECT_EQ(wizard->oChartElement.get(), shared);
    EXPECT_FALSE(stored(u"chartleftmargin"_s).has_value());
    // The ratio was not typed by the user. It was written along with the colour list, so Cancel
    // has to remove it too.
    EXPECT_FALSE(stored(u"bgratio"_s).has_value());
    EXPECT_EQ(stored(u"bgcolor"_s), u"FFFFFF"_s);
    EXPECT_EQ(wizard->session().themeName(), theme);
}

// ---- The colour builder from the window ------------------------------------------------------

TEST_F(ThemeWindowTest, TheBuilderPublishesAddsAndCancelHandsTheStartingListBack) {
    openWizard(u"<chart bgColor='FF0000'><set value='1'/></chart>"_s);
    auto& w = loadWindow();
    ModalRunner runner;
    QString seenDuring;
    runner.whenModal([&](QWidget* dialog) {
        auto* builder = dynamic_cast<frmColor*>(static_cast<FormWindow*>(dialog)->controller());
        ASSERT_NE(builder, nullptr);
        TestServices::colors().answerNext(QColor(0, 0, 255));
        builder->btnAdd_Click();
        // Read inside the action, since Cancel on the next line undoes it. Colours and ratios are
        // joined into one text, so one comparison after closing covers both.
        seenDuring = stored(u"bgcolor"_s).value_or(QString()) + u'|' + stored(u"bgratio"_s).value_or(QString());
        builder->btnCancel_Click();
    });
    w.p0_BBG_bgcolor_Click();
    EXPECT_EQ(seenDuring, u"FF0000,0000FF|0,100"_s);
    EXPECT_EQ(w.tbBGColor->text(), u"FF0000"_s);
    EXPECT_EQ(stored(u"bgcolor"_s), u"FF0000"_s);
    // The chart's XML had no ratio. The builder's Cancel publishes the one-colour list again, and
    // its ratio of 0 is written with it, so only the window's own Cancel would take it away.
    EXPECT_EQ(stored(u"bgratio"_s), u"0"_s);
}

TEST_F(ThemeWindowTest, AnEditTheBuilderDidNotPublishArrivesAfterOk) {
    openWizard(u"<chart bgColor='FF0000,00FF00'><set value='1'/></chart>"_s);
    auto& w = loadWindow();
    ModalRunner runner;
    runner.whenModal([&](QWidget* dialog) {
        auto* builder = dynamic_cast<frmColor*>(static_cast<FormWindow*>(dialog)->controller());
        ASSERT_NE(builder, nullptr);
        TestServices::colors().answerNext(QColor(0x12, 0x34, 0x56));
        // Loading selected the first row, so FF0000 is the colour edited. The builder tells the
        // window nothing at this point, which the next check relies on.
        builder->List1_DblClick();
        EXPECT_EQ(stored(u"bgcolor"_s), u"FF0000,00FF00"_s);
        builder->btnOk_Click();
    });
    w.p0_BBG_bgcolor_Click();
    // The edited list comes over once the builder has closed with OK, and it is committed at once
    // with its ratios, without the box losing the focus.
    EXPECT_EQ(w.tbBGColor->text(), u"123456,00FF00"_s);
    EXPECT_EQ(stored(u"bgcolor"_s), u"123456,00FF00"_s);
    EXPECT_EQ(stored(u"bgratio"_s), u"0,100"_s);
}

TEST_F(ThemeWindowTest, ClosingTheCanvasBuilderWithoutAChangeStillSendsTheList) {
    openWizard(u"<chart canvasBgColor='00FF00'><set value='1'/></chart>"_s);
    auto& w = loadWindow();
    ModalRunner runner;
    runner.whenModal([](QWidget* dialog) {
        QTest::keyClick(dialog, Qt::Key_Escape); // closes like Cancel
    });
    w.p0_Canvas_BGGradientColor_Click();
    EXPECT_TRUE(runner.driverRan());
    EXPECT_EQ(stored(u"canvasbgcolor"_s), u"00FF00"_s);
    // The list sent is the same as before, but sending it counts as a change, so the theme becomes
    // Custom although no colour differs.
    EXPECT_EQ(wizard->session().themeName(), u"Custom"_s);
}

TEST_F(ThemeWindowTest, TheFrameShowsItsCloseCrossAtRest) {
    openWizard(kChart);
    auto& w = loadWindow();
    // The cross control draws only its hover and pressed looks; at rest the window's picture shows it.
    const QRect cross = w.btnCross->geometry();
    // An empty rectangle would make copy() take the whole picture, and the comparison would no
    // longer be about the cross.
    ASSERT_FALSE(cross.isEmpty());
    const QImage shown = w.window()->picture().pixmap().copy(cross).toImage();
    // Compares the spot with the same spot of the bare frame: if the two were equal, no cross
    // would be drawn there.
    EXPECT_NE(shown, FrameArtwork::background().pixmap().copy(cross).toImage());
}

// ---- Opening from the wizard ------------------------------------------------------------------

TEST_F(ThemeWindowTest, TheCustomizeButtonOpensAFilledWindowAndReleasesIt) {
    openWizard(u"<chart bgColor='abcdef'><set value='1'/></chart>"_s);
    ModalRunner runner;
    QString shown;
    runner.whenModal([&](QWidget* dialog) {
        auto* w = dynamic_cast<frmAdvChartCosmetics*>(static_cast<FormWindow*>(dialog)->controller());
        ASSERT_NE(w, nullptr);
        // Copied out while the window exists, because the Customize button releases it before the
        // checks after the call run.
        shown = w->tbBGColor->text();
        // The captions select tabs as the items do.
        QTest::mouseClick(w->NavigationTitle(3), Qt::LeftButton);
        EXPECT_TRUE(w->MainPanel(3)->isOwnVisible());
        EXPECT_FALSE(w->MainPanel(0)->isOwnVisible());
        w->btnHelp_Click(10);
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
    });
    wizard->BtnCustomize_Click(0);
    EXPECT_TRUE(runner.driverRan());
    EXPECT_EQ(shown, u"ABCDEF"_s);
    EXPECT_FALSE(FormRegistry::exists<frmAdvChartCosmetics>());
    // The list of help pages must not be empty for last() below; ASSERT ends the test before that.
    ASSERT_FALSE(TestServices::helpViewer().paths().isEmpty());
    EXPECT_TRUE(TestServices::helpViewer().paths().last().endsWith(u"0038.html"_s));
}

TEST_F(ThemeWindowTest, OkCommitsABackgroundListStillBeingTypedAndNothingUntouched) {
    openWizard(u"<chart bgColor='abcdef'><set value='1'/></chart>"_s);
    const QString theme = wizard->session().themeName();
    // Each call opens a new window, as the button releases the old one, while the chart keeps what
    // the call before has stored. An empty text presses OK without touching a control.
    const auto pressOk = [&](const QString& typed) {
        ModalRunner runner;
        runner.whenModal([&](QWidget* dialog) {
            auto* w = dynamic_cast<frmAdvChartCosmetics*>(static_cast<FormWindow*>(dialog)->controller());
            ASSERT_NE(w, nullptr);
            if (!typed.isEmpty()) {
                // Real focus needs an active window. The text is typed with keys and no LostFocus
                // is emitted by hand, so the commit has to come from pressing OK.
                dialog->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(dialog, TestTimes::eventMs()));
                w->tbBGColor->setFocus();
                w->tbBGColor->selectAll();
                QTest::keyClicks(w->tbBGColor, typed);
            }
            QTest::mouseClick(w->btnOK, Qt::LeftButton);
        });
        wizard->BtnCustomize_Click(0);
        EXPECT_TRUE(runner.driverRan());
    };
    pressOk(QString());
    // OK on an untouched window must not count as a change, or the theme would have become Custom.
    EXPECT_EQ(wizard->session().themeName(), theme);
    // Compared in upper case, so it does not matter whether the chart holds abcdef or the form the
    // box shows.
    EXPECT_EQ(stored(u"bgcolor"_s).value_or(QString()).toUpper(), u"ABCDEF"_s);

    pressOk(u"ff0000,00ff00"_s);
    EXPECT_EQ(stored(u"bgcolor"_s), u"FF0000,00FF00"_s);
    EXPECT_EQ(stored(u"bgratio"_s), u"0,100"_s);
    EXPECT_EQ(previewAttribute(u"bgcolor"_s), u"FF0000,00FF00"_s);
}

TEST_F(ThemeWindowTest, EscClosesTheWindowAndPutsTheChartBack) {
    openWizard(kChart);
    // May be empty. After Esc the attribute then has to be absent again, not present with some
    // default.
    const std::optional<QString> before = stored(u"chartbottommargin"_s);
    ModalRunner runner;
    runner.whenModal([](QWidget* dialog) {
        auto* w = dynamic_cast<frmAdvChartCosmetics*>(static_cast<FormWindow*>(dialog)->controller());
        ASSERT_NE(w, nullptr);
        w->controlAs<TextBox>(u"p0_Margin_Bottom"_s)->setText(u"9"_s);
        // Sent to the text box and not to the window: Esc has to close the form from inside a
        // control that has just been changed.
        QTest::keyClick(w->controlAs<TextBox>(u"p0_Margin_Bottom"_s), Qt::Key_Escape);
    });
    wizard->BtnCustomize_Click(0);
    EXPECT_TRUE(runner.driverRan());
    EXPECT_FALSE(runner.timedOut());
    EXPECT_EQ(stored(u"chartbottommargin"_s), before);
    EXPECT_EQ(previewAttribute(u"chartbottommargin"_s), before.value_or(u"<none>"_s));
}

} // namespace
