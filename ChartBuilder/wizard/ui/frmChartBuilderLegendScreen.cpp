// Screen 7 of the wizard window: the chart legend, with the floating panel of its scroll colours.

#include "frmChartBuilder.h"

#include "ControlBinder.h"
#include "common/ui/FloatingPanelCloser.h"
#include "common/ui/CommonAPIs.h"
#include "common/ui/mGridUtilsSwatch.h"
#include "frmChartBuilderDesign.h"
#include "frmChartBuilderOptionKit.h"
#include "platform/vb/Number.h"
#include "platform/vb/StepLog.h"

using namespace frmChartBuilderDesign;
using namespace OptionKit;
using ControlBinding::Commit;
using ControlBinding::Kind;
using ControlBinding::Row;
using ControlBinding::Source;

namespace {

// Switched with "Show chart legend".
constexpr std::initializer_list<const char16_t*> kLegendControls{u"interactiveLegend_CHK",
                                                                 u"legendCaption_LBL",
                                                                 u"LegendCaption_TB",
                                                                 u"LegendPosition_RB(0)",
                                                                 u"LegendPosition_RB(1)",
                                                                 u"LegendMarker_RB(0)",
                                                                 u"LegendMarker_RB(1)",
                                                                 u"ReverseLegend_CHK",
                                                                 u"LegendAllowDrag_CHK",
                                                                 u"LegendCosmetics(0)",
                                                                 u"LegendCosmetics(1)",
                                                                 u"lblLegendPosition",
                                                                 u"lblLegendKey",
                                                                 u"lblLegendBackColor(0)",
                                                                 u"legendBgColor_LBL",
                                                                 u"legendBgColor_PICKER",
                                                                 u"legendShadow_CHK",
                                                                 u"legendBgAlpha_LBL",
                                                                 u"legendBgAlpha_TB",
                                                                 u"legendBgAlpha_SP",
                                                                 u"lblLegendBorderColor",
                                                                 u"legendBorderColor_LBL",
                                                                 u"legendBorderColor_PICKER",
                                                                 u"legendBorderThickness_LBL",
                                                                 u"legendBorderThickness_TB",
                                                                 u"legendBorder_SP(0)",
                                                                 u"legendBorderAlpha_LBL",
                                                                 u"legendBorderAlpha_TB",
                                                                 u"legendBorder_SP(1)"};

// The legend's details that follow a loaded "showlegend" whatever their own rows said.
constexpr std::initializer_list<const char16_t*> kLegendDetails{
    u"lblLegendBackColor(0)", u"legendBgColor_LBL",        u"legendBgColor_PICKER",      u"legendShadow_CHK",
    u"legendBgAlpha_LBL",     u"legendBgAlpha_TB",         u"legendBgAlpha_SP",          u"lblLegendBorderColor",
    u"legendBorderColor_LBL", u"legendBorderColor_PICKER", u"legendBorderThickness_LBL", u"legendBorderThickness_TB",
    u"legendBorder_SP(0)",    u"legendBorderAlpha_LBL",    u"legendBorderAlpha_TB",      u"legendBorder_SP(1)",
    u"interactiveLegend_CHK"};

} // namespace

// Controls built here are found again by name: bindLegendRows and the two lists above use strings
// such as "LegendPosition_RB(0)", so a changed name or index has to change there too. Labels are
// not kept in members for that reason. This has to run before createLegendPanel, which hands
// LegendCosmetics(0) to the panel closer.
void frmChartBuilder::createLegendScreen(FormWindow& w, PictureBox* screen) {
    frame(w, screen, QStringLiteral("Shape6"), 6, {135, 255, 4620, 4935});
    frame(w, screen, QStringLiteral("Shape6"), 1, {285, 2760, 4335, 1065});
    frame(w, screen, QStringLiteral("Shape6"), 2, {285, 3990, 4335, 1065});
    ShowLegend_CHK =
        check(w, screen, QStringLiteral("ShowLegend_CHK"), {390, 120, 2130, 285}, QStringLiteral("Show chart legend"));
    // Index 0 opens the floating panel and index 1 leads to LegendStyle_Click. The index is given
    // twice, once to the control and once to the array, and the two have to agree because other
    // code finds the image both ways.
    LegendCosmetics = ControlArray<PictureBox>(QStringLiteral("LegendCosmetics"), &w);
    LegendCosmetics.add(moreSettings(w, screen, QStringLiteral("LegendCosmetics"), 0, 3990, 120), 0);
    HELP_Legend = addHelpImage(w, QStringLiteral("HELP_Legend"), screen, 4410, 120);
    interactiveLegend_CHK = check(w, screen, QStringLiteral("interactiveLegend_CHK"), {525, 420, 2175, 375},
                                  QStringLiteral("Interactive legend"));
    label(w, screen, QStringLiteral("legendCaption_LBL"), {525, 900, 1485, 225}, QStringLiteral("Legend Title:"));
    LegendCaption_TB = text(w, screen, QStringLiteral("LegendCaption_TB"), {1995, 870, 2355, 285});
    LegendCosmetics.add(moreSettings(w, screen, QStringLiteral("LegendCosmetics"), 1, 4410, 870), 1);
    label(w, screen, QStringLiteral("lblLegendPosition"), {525, 1290, 1485, 225}, QStringLiteral("Legend Position:"));
    // Each pair is a group of its own.
    auto* positions = new QWidget(screen);
    // The option rectangles are relative to this container, not to the screen: Right at 0 appears
    // at 2445 and Bottom at 1050 appears at 3495. Bottom ends at 1050 + 945 = 1995, just inside
    // the width of 2000, so a longer caption needs a wider container.
    positions->setGeometry(Twips::Rect{2445, 1230, 2000, 345}.toPixels());
    LegendPosition_RB = ControlArray<OptionButton>(QStringLiteral("LegendPosition_RB"), &w);
    // The last text is the chart's value rather than the caption. The legendposition row in
    // bindLegendRows repeats "bottom" as its second value, so both places have to use the same
    // spelling.
    LegendPosition_RB.add(option(w, positions, QStringLiteral("LegendPosition_RB"), 0, {0, 0, 765, 345},
                                 QStringLiteral("Right"), QStringLiteral("right")),
                          0);
    LegendPosition_RB.add(option(w, positions, QStringLiteral("LegendPosition_RB"), 1, {1050, 0, 945, 345},
                                 QStringLiteral("Bottom"), QStringLiteral("bottom")),
                          1);
    // Bottom is the choice before any chart is loaded. It is set before this method connects any
    // handler.
    LegendPosition_RB(1)->setValue(true);
    label(w, screen, QStringLiteral("lblLegendKey"), {525, 1620, 1695, 225}, QStringLiteral("Legend Key Shape:"));
    // The markers need their own parent; sharing one with the positions would let a choice of
    // Circle clear the chosen position.
    auto* markers = new QWidget(screen);
    markers->setGeometry(Twips::Rect{2445, 1560, 2000, 345}.toPixels());
    LegendMarker_RB = ControlArray<OptionButton>(QStringLiteral("LegendMarker_RB"), &w);
    // Square carries "0" and Circle "1", the values of legendmarkercircle. The row in
    // bindLegendRows names "1" as the value of the second button.
    LegendMarker_RB.add(option(w, markers, QStringLiteral("LegendMarker_RB"), 0, {0, 0, 945, 345},
                               QStringLiteral("Square"), QStringLiteral("0")),
                        0);
    LegendMarker_RB.add(option(w, markers, QStringLiteral("LegendMarker_RB"), 1, {1050, 0, 855, 345},
                               QStringLiteral("Circle"), QStringLiteral("1")),
                        1);
    LegendMarker_RB(0)->setValue(true);
    ReverseLegend_CHK = check(w, screen, QStringLiteral("ReverseLegend_CHK"), {525, 1920, 2175, 375},
                              QStringLiteral("Reverse data order"));
    LegendAllowDrag_CHK =
        check(w, screen, QStringLiteral("LegendAllowDrag_CHK"), {525, 2250, 2175, 375}, QStringLiteral("Draggable"));
    heading(label(w, screen, QStringLiteral("lblLegendBackColor"), {540, 2670, 1980, 225},
                  QStringLiteral("Legend Background"), 0));
    label(w, screen, QStringLiteral("legendBgColor_LBL"), {660, 3000, 1605, 225}, QStringLiteral("Background color:"));
    legendBgColor_PICKER = colour(w, screen, QStringLiteral("legendBgColor_PICKER"), {2445, 2970, 345, 285});
    legendShadow_CHK =
        check(w, screen, QStringLiteral("legendShadow_CHK"), {3060, 2940, 1485, 315}, QStringLiteral("Shadow"));
    label(w, screen, QStringLiteral("legendBgAlpha_LBL"), {660, 3360, 1275, 225}, QStringLiteral("Transparency:"));
    legendBgAlpha_TB =
        text(w, screen, QStringLiteral("legendBgAlpha_TB"), {2085, 3330, 420, 345}, QStringLiteral("100"));
    // The spin button is given its text box as a pointer, so the box has to be created first. The
    // same order holds for both border spin buttons below.
    legendBgAlpha_SP = spin(w, screen, QStringLiteral("legendBgAlpha_SP"), {2535, 3330, 255, 345}, legendBgAlpha_TB);
    heading(label(w, screen, QStringLiteral("lblLegendBorderColor"), {540, 3900, 1500, 225},
                  QStringLiteral("Legend Border Color")));
    label(w, screen, QStringLiteral("legendBorderColor_LBL"), {645, 4230, 1185, 225}, QStringLiteral("Border color:"));
    legendBorderColor_PICKER = colour(w, screen, QStringLiteral("legendBorderColor_PICKER"), {2430, 4200, 345, 285});
    label(w, screen, QStringLiteral("legendBorderThickness_LBL"), {2850, 4230, 975, 225}, QStringLiteral("Thickness:"));
    legendBorderThickness_TB =
        text(w, screen, QStringLiteral("legendBorderThickness_TB"), {3840, 4170, 420, 345}, QStringLiteral("100"));
    // Index 0 drives the thickness and index 1 the transparency. bindLegendRows relies on this
    // numbering, so swapping the two would write each number to the other's attribute.
    legendBorder_SP = ControlArray<SpinButton>(QStringLiteral("legendBorder_SP"), &w);
    legendBorder_SP.add(
        spin(w, screen, QStringLiteral("legendBorder_SP"), {4275, 4170, 255, 345}, legendBorderThickness_TB, 0), 0);
    // Only the thickness gets a range here, 1 to 100, so the spin button cannot reach 0. The two
    // transparency buttons keep the range that spin gave them.
    legendBorder_SP(0)->setRange(1, 100);
    label(w, screen, QStringLiteral("legendBorderAlpha_LBL"), {645, 4590, 1275, 225}, QStringLiteral("Transparency:"));
    legendBorderAlpha_TB =
        text(w, screen, QStringLiteral("legendBorderAlpha_TB"), {2070, 4560, 420, 345}, QStringLiteral("100"));
    legendBorder_SP.add(
        spin(w, screen, QStringLiteral("legendBorder_SP"), {2520, 4545, 255, 345}, legendBorderAlpha_TB, 1), 1);

    connect(HELP_Legend->events(), &ControlEvents::Click, this, [this] { HELP_Legend_Click(); });
    // ShowLegend_CHK_Click and the loading of "showlegend" can disable this image. The state is
    // tested at the moment of the click, so a Click raised on a disabled image opens nothing.
    connect(LegendCosmetics(0)->events(), &ControlEvents::Click, this, [this] {
        if (LegendCosmetics(0)->isEnabled())
            LegendCosmetics_Click(0);
    });
    connect(LegendCosmetics(1)->events(), &ControlEvents::Click, this, [this] {
        if (LegendCosmetics(1)->isEnabled())
            LegendCosmetics_Click(1);
    });
}

// Builds the strip that LegendCosmetics_Click shows and hides. The three pickers are not kept in
// members, as bindLegendRows reaches them by name. The last one ends at 5370 + 345 = 5715, which
// leaves 150 twips of the width of 5865, so a further picker needs a wider panel.
void frmChartBuilder::createLegendPanel(FormWindow& w) {
    LegendCosmeticsPanel = ControlArray<PictureBox>(QStringLiteral("LegendCosmeticsPanel"), &w);
    PictureBox* p = OptionKit::panel(w, QStringLiteral("LegendCosmeticsPanel"), 0, 5865, 555, kPanelColor);
    LegendCosmeticsPanel.add(p, 0);
    label(w, p, QStringLiteral("legendScrollBgColor_LBL"), {90, 150, 1635, 225}, QStringLiteral("Background color:"));
    colour(w, p, QStringLiteral("legendScrollBgColor_PICKER"), {1710, 90, 345, 285});
    label(w, p, QStringLiteral("legendScrollBarColor_LBL"), {2160, 150, 1335, 225}, QStringLiteral("Scrollbar color:"));
    colour(w, p, QStringLiteral("legendScrollBarColor_PICKER"), {3510, 120, 345, 285});
    label(w, p, QStringLiteral("legendScrollBtnColor_LBL"), {4170, 150, 1155, 225}, QStringLiteral("Button color:"));
    colour(w, p, QStringLiteral("legendScrollBtnColor_PICKER"), {5370, 120, 345, 285});
    m_legendPanelCloser = new FloatingPanelCloser(this);
    m_legendPanelCloser->addPanel(p);
    // The opener must already exist, so createLegendScreen comes first. The closer is told of it
    // as well as of the panel because a click on this image already hides an open panel in
    // LegendCosmetics_Click.
    m_legendPanelCloser->addOpener(LegendCosmetics(0));
}

// Ties each control to the chart attribute it edits. The binder is dereferenced at once, so
// m_binder has to be set before the call.
void frmChartBuilder::bindLegendRows() {
    ControlBinder& b = *m_binder;
    // Shortens the common case. The companions are the labels, text boxes or second option that
    // belong to the control; second matters to the option pairs, where it is the value of the
    // companion button.
    const auto row = [&b](const char16_t* control, const char16_t* attribute, Kind kind,
                          std::initializer_list<const char16_t*> companions, Commit commit = Commit::OnEvent,
                          const char16_t* second = u"") {
        b.bind(attributeRow(control, attribute, kind, companions, commit, second));
    };
    row(u"LegendCaption_TB", u"legendcaption", Kind::DecodedText, {u"legendCaption_LBL"});
    // One attribute is spread over two buttons: the row belongs to index 0, index 1 is its
    // companion, and "1" stands for that companion, so Circle goes with legendmarkercircle "1".
    row(u"LegendMarker_RB(0)", u"legendmarkercircle", Kind::OptionPair, {u"LegendMarker_RB(1)", u"lblLegendKey"},
        Commit::OnEvent, u"1");
    row(u"LegendAllowDrag_CHK", u"legendallowdrag", Kind::Flag, {});
    row(u"ReverseLegend_CHK", u"reverselegend", Kind::Flag, {});
    row(u"LegendPosition_RB(0)", u"legendposition", Kind::OptionPair, {u"LegendPosition_RB(1)", u"lblLegendPosition"},
        Commit::OnEvent, u"bottom");
    row(u"legendBgColor_PICKER", u"legendbgcolor", Kind::Colour, {u"legendBgColor_LBL"});
    // The spin button owns the row and its text box is only a companion. Spin rows commit on every
    // change, unlike the default of OnEvent.
    row(u"legendBgAlpha_SP", u"legendbgalpha", Kind::Spin, {u"legendBgAlpha_LBL", u"legendBgAlpha_TB"},
        Commit::EveryChange);
    // Bound directly because it needs a load handler, which the row helper does not pass on. A
    // chart without legendshadow gives an empty value, and the tick is then cleared so that the
    // one from the chart before does not stay.
    b.bind(attributeRow(u"legendShadow_CHK", u"legendshadow", Kind::Flag, {}), {},
           [this](const std::optional<QString>& value) {
               if (!value)
                   legendShadow_CHK->setValue(0);
           });
    row(u"legendBorderColor_PICKER", u"legendbordercolor", Kind::Colour, {u"legendBorderColor_LBL"});
    // Index 1 is the transparency and index 0, two lines down, the thickness, as
    // createLegendScreen numbered them.
    row(u"legendBorder_SP(1)", u"legendborderalpha", Kind::Spin, {u"legendBorderAlpha_LBL", u"legendBorderAlpha_TB"},
        Commit::EveryChange);
    row(u"legendBorder_SP(0)", u"legendborderthickness", Kind::Spin,
        {u"legendBorderThickness_LBL", u"legendBorderThickness_TB"}, Commit::EveryChange);
    row(u"legendScrollBarColor_PICKER", u"legendscrollbarcolor", Kind::Colour, {u"legendScrollBarColor_LBL"});
    row(u"legendScrollBgColor_PICKER", u"legendscrollbgcolor", Kind::Colour, {u"legendScrollBgColor_LBL"});
    row(u"legendScrollBtnColor_PICKER", u"legendscrollbtncolor", Kind::Colour, {u"legendScrollBtnColor_LBL"});
    row(u"interactiveLegend_CHK", u"interactivelegend", Kind::Tick, {});
    // Has both handlers: the first runs when the user switches the legend, the second when a
    // chart's value is loaded. The second changes controls that have rows of their own above.
    b.bind(
        Row{QStringLiteral("ShowLegend_CHK"),
            Source::ChartAttribute,
            {QStringLiteral("showlegend")},
            Kind::Flag,
            {},
            {},
            {}},
        [this] { ShowLegend_CHK_Click(); },
        [this](const std::optional<QString>& value) {
            // A missing attribute disables both images here and, because shown stays false, the
            // details below as well. A present value leaves the images as they are, whether it is
            // "0" or "1".
            if (!value)
                setNamedEnabled(false, {u"LegendCosmetics(0)", u"LegendCosmetics(1)"});
            bool shown = false;
            if (value) {
                const auto n = vb::parseNumber(*value);
                // Text that is not a number raises a type mismatch before the details are touched,
                // so they keep their state.
                if (!n)
                    throw vb::Error(vb::ErrorNumber::TypeMismatch);
                // Only 1 counts as shown: "1" enables the details, while "0" or "2" disables them.
                shown = *n == 1;
            }
            CommonAPIs::SetControlsEnabled(shown, controlsNamed(kLegendDetails));
        });
}

// Switches the whole of kLegendControls, which also holds the title, position, key shape, order
// and dragging that a loaded value leaves alone. The check box is not in that list; if it were,
// switching the legend off would leave no way to switch it on again.
void frmChartBuilder::ShowLegend_CHK_Click() {
    vb::runSteps(u"ShowLegend_CHK_Click", kModule, [&](int& step) {
        step = 10;
        CommonAPIs::SetControlsEnabled(ShowLegend_CHK->value() == 1, controlsNamed(kLegendControls));
    });
}

// Works as a toggle for image 0: the first click places and shows the panel, the next hides it.
void frmChartBuilder::LegendCosmetics_Click(int Index) {
    vb::runSteps(u"LegendCosmetics_Click", kModule, [&](int& step) {
        step = 10;
        if (Index != 0) {
            LegendStyle_Click();
            return;
        }
        PictureBox* panel = LegendCosmeticsPanel(0);
        // Hiding returns early, so the panel is neither moved nor is the closer armed again.
        if (panel->isOwnVisible()) {
            panel->setOwnVisible(false);
            return;
        }
        step = 20;
        // Beside the screen's right edge, at the height of its image.
        PictureBox* screen = GroupBox(7);
        // The image's top is relative to its screen, so the screen's own top is added. With the
        // rectangle set by InitilizeControls the panel goes to 2925 + 4920 - 200 = 7645 and 2535 +
        // 120 = 2655. The 200 twips let it overlap the screen's edge. Reading the screen on each
        // opening keeps this right in both layouts.
        panel->moveTwips(screen->leftTwips() + screen->widthTwips() - 200,
                         LegendCosmetics(0)->topTwips() + screen->topTwips());
        panel->setOwnVisible(true);
        // EnableButton raises the screen it enters, so the panel has to be raised again or its
        // overlapping edge could lie beneath.
        panel->raise();
        step = 30;
        // Armed on each opening, once the panel is visible, and not when the closer is created.
        m_legendPanelCloser->arm();
    });
}
