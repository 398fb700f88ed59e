// Screen 6 of the wizard window: the value axis and the chart's grid lines, with the seven small
// floating panels that hold their less common settings.

#include "frmChartBuilder.h"

#include "ControlBinder.h"
#include "common/mXMLUtils.h"
#include "wizard/ChartAttributeModel.h"
#include "common/ui/CommonAPIs.h"
#include "common/ui/FloatingPanelCloser.h"
#include "frmChartBuilderDesign.h"
#include "frmChartBuilderOptionKit.h"
#include "platform/chartctl/IChartPreview.h"
#include "platform/vb/Number.h"
#include "platform/vb/StepLog.h"
#include "session/ChartSession.h"
#include "wizard/ChartCatalogue.h"

using namespace frmChartBuilderDesign;
using namespace OptionKit;
using ControlBinding::Commit;
using ControlBinding::Kind;
using ControlBinding::Row;
using ControlBinding::Source;

namespace {

// One index ties an opener to its panel: DivLineCosmetics(i) opens SmallAdvPanels(i). This count
// sizes the tables and bounds the loops and the index check in DivLineCosmetics_Click, so another
// panel needs an opener top and a size as well.
constexpr int kSmallPanels = 7;
// The openers' tops on the screen, in index order. They share one left edge, 3990.
constexpr double kOpenerTops[kSmallPanels] = {180, 1335, 1965, 2385, 2910, 3540, 3960};

// The groups switched together.
constexpr std::initializer_list<const char16_t*> kHBandGroup{u"AlternateHGridColor_LBL", u"AlternateHGridColor_PICKER",
                                                             u"AlternateHGridAlpha_LBL", u"AlternateHGridAlpha_TB",
                                                             u"AlternateHGridAlpha_SP"};
// A name with a number in brackets is one element of a control array: DivLineDash_SP(0) is the
// dash length's spin and DivLineDash_SP(1) the gap's.
constexpr std::initializer_list<const char16_t*> kHDashGroup{
    u"DivLineDashLen_LBL", u"DivLineDashLen_TB", u"DivLineDash_SP(0)",  u"DivLineDashGap_LBL",
    u"DivLineDashGap_TB",  u"DivLineDash_SP(1)", u"DivLineCosmetics(3)"};
// DivLineCosmetics(5) and the band tick box are in here although the bands have their own group,
// so whoever switches both groups must switch this one first and let the narrower rule have the
// last word.
constexpr std::initializer_list<const char16_t*> kVLineGroup{
    u"NumVDivLines_LBL",     u"NumVDivLines_TB",       u"NumVDivLines_SP",      u"Vdivlinecolor_LBL",
    u"Vdivlinecolor_PICKER", u"Vdivlinethickness_LBL", u"Vdivlinethickness_TB", u"Vdivline(0)",
    u"Vdivlinealpha_LBL",    u"Vdivlinealpha_TB",      u"Vdivline(1)",          u"vDivLineIsDashed_CHK",
    u"DivLineCosmetics(4)",  u"showAltVGridColor_CHK", u"DivLineCosmetics(5)"};
// Holds its own opener, DivLineCosmetics(5), whereas kHBandGroup leaves out opener 2, which
// ShowAltHGridColor_Chk_Click therefore switches by itself.
constexpr std::initializer_list<const char16_t*> kVBandGroup{u"AltVGridColor_LBL", u"AltVGridColor_PICKER",
                                                             u"AltVGridAlpha_LBL", u"AltVGridAlpha_TB",
                                                             u"AltVGridAlpha_SP",  u"DivLineCosmetics(5)"};
constexpr std::initializer_list<const char16_t*> kVDashGroup{
    u"vDivLineDashLen_LBL", u"vDivLineDashLen_TB", u"vDivLineDash_SP(0)", u"vDivLineDashGap_LBL",
    u"vDivLineDashGap_TB",  u"vDivLineDash_SP(1)", u"DivLineCosmetics(6)"};
// These controls of panel 0 are usable only while the chart has two value axes;
// DivLineCosmetics_Click decides that each time the panel opens.
constexpr std::initializer_list<const char16_t*> kSecondaryAxisGroup{
    u"SYAxisTitle",        u"SYAxisMinValue_TB", u"SYAxisMinValue_LBL",  u"SYAxisMaxValue_TB",
    u"SYAxisMaxValue_LBL", u"YAxisHelp_BTN(1)",  u"SetAdaptiveSYMin_CHK"};

/// One setting row of a small panel: its label, then a colour box or a number box with its spin.
struct PanelRow {
    // An index into SmallAdvPanels, from 1 to 6 in the table; panel 0 has a layout of its own and
    // no rows here.
    int panel;
    const char16_t* label;
    const char16_t* caption;
    const char16_t* input; ///< the colour box or the text box
    const char16_t* spin;  ///< the spin's name; null for a colour box
    int spinIndex;         ///< its index in its array, -1 for none
};
// The order of the rows within one panel is their order from top to bottom. The names must be the
// ones the groups above and bindDivLineRows use, because controls are looked up by name.
constexpr PanelRow kPanelRows[] = {
    {1, u"DivLineColor_LBL", u"Color:", u"DivLineColor_PICKER", nullptr, -1},
    {1, u"DivLineThickness_LBL", u"Thickness:", u"DivLineThickness_TB", u"DivLineThickness_SP", -1},
    {1, u"DivLineAlpha_LBL", u"Transparency:", u"DivLineAlpha_TB", u"DivLineAlpha_SP", -1},
    {2, u"AlternateHGridColor_LBL", u"Color:", u"AlternateHGridColor_PICKER", nullptr, -1},
    {2, u"AlternateHGridAlpha_LBL", u"Transparency:", u"AlternateHGridAlpha_TB", u"AlternateHGridAlpha_SP", -1},
    {3, u"DivLineDashLen_LBL", u"Dash length:", u"DivLineDashLen_TB", u"DivLineDash_SP", 0},
    {3, u"DivLineDashGap_LBL", u"Dash gap length:", u"DivLineDashGap_TB", u"DivLineDash_SP", 1},
    {4, u"Vdivlinecolor_LBL", u"Color:", u"Vdivlinecolor_PICKER", nullptr, -1},
    {4, u"Vdivlinethickness_LBL", u"Thickness:", u"Vdivlinethickness_TB", u"Vdivline", 0},
    {4, u"Vdivlinealpha_LBL", u"Transparency:", u"Vdivlinealpha_TB", u"Vdivline", 1},
    {5, u"AltVGridColor_LBL", u"Color:", u"AltVGridColor_PICKER", nullptr, -1},
    {5, u"AltVGridAlpha_LBL", u"Transparency:", u"AltVGridAlpha_TB", u"AltVGridAlpha_SP", -1},
    {6, u"vDivLineDashLen_LBL", u"Dash length:", u"vDivLineDashLen_TB", u"vDivLineDash_SP", 0},
    {6, u"vDivLineDashGap_LBL", u"Dash gap length:", u"vDivLineDashGap_TB", u"vDivLineDash_SP", 1},
};

} // namespace

// Needs createDataScreen to have run, since that is where the HELP_GridLine array is made that
// gets its images here. createDivLinePanels in turn needs the openers made here.
void frmChartBuilder::createDivLineScreen(FormWindow& w, PictureBox* screen) {
    frame(w, screen, QStringLiteral("Shape7"), 0, {120, 1440, 4365, 1260});
    frame(w, screen, QStringLiteral("Shape7"), 1, {120, 3045, 4365, 1230});
    ChkShowYAxisValues = ControlArray<CheckBox>(QStringLiteral("ChkShowYAxisValues"), &w);
    ChkShowYAxisValues.add(check(w, screen, QStringLiteral("ChkShowYAxisValues"), {255, 180, 3600, 300},
                                 QStringLiteral("Show Y-Axis values"), 0),
                           0);
    ChkShowYAxisValues.add(check(w, screen, QStringLiteral("ChkShowYAxisValues"), {255, 495, 3600, 300},
                                 QStringLiteral("Show primary Y axis on left"), 1),
                           1);
    Opt7_chk_adjustDiv = check(w, screen, QStringLiteral("Opt7_chk_adjustDiv"), {255, 825, 3600, 300},
                               QStringLiteral("Auto adjust grid lines"));
    NumDivLines_CHK = check(w, screen, QStringLiteral("NumDivLines_CHK"), {255, 1275, 3600, 300},
                            QStringLiteral("Show axis grid lines"));
    label(w, screen, QStringLiteral("NumDivLines_LBL"), {420, 1665, 1850, 240},
          QStringLiteral("Number of grid lines:"));
    NumDivLines_TB = text(w, screen, QStringLiteral("NumDivLines_TB"), {2310, 1605, 420, 300});
    NumDivLines_SP = spin(w, screen, QStringLiteral("NumDivLines_SP"), {2730, 1605, 255, 300}, NumDivLines_TB);
    ShowAltHGridColor_Chk = check(w, screen, QStringLiteral("ShowAltHGridColor_Chk"), {420, 1965, 3400, 300},
                                  QStringLiteral("Show alternate color bands"));
    DivLineIsDashed_CHK = check(w, screen, QStringLiteral("DivLineIsDashed_CHK"), {420, 2325, 3400, 300},
                                QStringLiteral("Show grid line as dashed"));
    NumVDivLines_CHK = check(w, screen, QStringLiteral("NumVDivLines_CHK"), {255, 2880, 3600, 300},
                             QStringLiteral("Show vertical grid lines"));
    label(w, screen, QStringLiteral("NumVDivLines_LBL"), {420, 3270, 2520, 240},
          QStringLiteral("Number of vertical grid lines:"));
    NumVDivLines_TB = text(w, screen, QStringLiteral("NumVDivLines_TB"), {2985, 3210, 420, 300});
    NumVDivLines_SP = spin(w, screen, QStringLiteral("NumVDivLines_SP"), {3405, 3210, 255, 300}, NumVDivLines_TB);
    showAltVGridColor_CHK = check(w, screen, QStringLiteral("showAltVGridColor_CHK"), {420, 3570, 3400, 300},
                                  QStringLiteral("Show alternate color bands"));
    vDivLineIsDashed_CHK = check(w, screen, QStringLiteral("vDivLineIsDashed_CHK"), {420, 3930, 3400, 300},
                                 QStringLiteral("Show vertical grid line as dashed"));
    DivLineCosmetics = ControlArray<PictureBox>(QStringLiteral("DivLineCosmetics"), &w);
    // Each opener gets the index of its panel, which the click handler later reads back with
    // index().
    for (int16_t i = 0; i < kSmallPanels; ++i)
        DivLineCosmetics.add(moreSettings(w, screen, QStringLiteral("DivLineCosmetics"), i, 3990, kOpenerTops[i]), i);
    const double helpTops[] = {180, 1335, 2910};
    for (int16_t i = 0; i < 3; ++i)
        HELP_GridLine.add(addHelpImage(w, QString(), screen, 4320, helpTops[i]), i);
    HELP_GridLine.forEach([this](PictureBox* p) {
        connect(p->events(), &ControlEvents::Click, this, [this, p] { HELP_GridLine_Click(p->index()); });
    });

    DivLineCosmetics.forEach([this](PictureBox* p) {
        // A disabled image takes no clicks.
        connect(p->events(), &ControlEvents::Click, this, [this, p] {
            if (p->isEnabled())
                DivLineCosmetics_Click(p->index());
        });
    });
    // These four boxes write their settings in their own handlers, which is why bindDivLineRows
    // binds them with Commit::Never. The two colour band boxes get their handlers through the
    // binder instead.
    connect(NumDivLines_CHK->events(), &ControlEvents::Click, this, [this] { NumDivLines_CHK_Click(); });
    connect(NumVDivLines_CHK->events(), &ControlEvents::Click, this, [this] { NumVDivLines_CHK_Click(); });
    connect(DivLineIsDashed_CHK->events(), &ControlEvents::Click, this, [this] { DivLineIsDashed_CHK_Click(); });
    connect(vDivLineIsDashed_CHK->events(), &ControlEvents::Click, this, [this] { vDivLineIsDashed_CHK_Click(); });
}

// Lays out panel 0 by hand and the other six from kPanelRows, then hands panels and openers to the
// closer. It must follow createDivLineScreen, which fills DivLineCosmetics.
void frmChartBuilder::createDivLinePanels(FormWindow& w) {
    // Width and height by panel index. A panel must hold its rows: three rows in panel 1 end at
    // 150 + 2 * 390 + 300 = 1230, within its height of 1455, and a spin ends at 1995 + 255 = 2250,
    // within the width of 2385.
    const double sizes[kSmallPanels][2] = {{3795, 3555}, {2385, 1455}, {2385, 1035}, {2385, 1125},
                                           {2385, 1455}, {2385, 1065}, {2505, 1035}};
    SmallAdvPanels = ControlArray<PictureBox>(QStringLiteral("SmallAdvPanels"), &w);
    for (int16_t i = 0; i < kSmallPanels; ++i) {
        const int32_t color = i == 0 ? VbColor::rgb(252, 250, 237) : VbColor::rgb(244, 242, 230);
        SmallAdvPanels.add(OptionKit::panel(w, QStringLiteral("SmallAdvPanels"), i, sizes[i][0], sizes[i][1], color),
                           i);
    }

    // Panel 0: the y-axis limits, primary and secondary.
    PictureBox* limits = SmallAdvPanels(0);
    // The frames take the same colour as panel 0, so the two colour values have to be changed
    // together.
    frame(w, limits, QStringLiteral("Shape8"), 0, {90, 90, 3615, 1560})->setBackColor(VbColor::rgb(252, 250, 237));
    frame(w, limits, QStringLiteral("Shape8"), 1, {90, 1830, 3615, 1560})->setBackColor(VbColor::rgb(252, 250, 237));
    YAxisHelp_BTN = ControlArray<PictureBox>(QStringLiteral("YAxisHelp_BTN"), &w);
    const struct {
        const char16_t* title;
        const char16_t* caption;
        double top;
        // The order is minimum label, minimum box, maximum label, maximum box; the loop below
        // picks them as 2 * r and 2 * r + 1.
        const char16_t* names[4];
    } groups[] = {
        {u"YAxisTitle",
         u"Primary Y-Axis",
         180,
         {u"YAxisMinValue_LBL", u"YAxisMinValue_TB", u"YAxisMaxValue_LBL", u"YAxisMaxValue_TB"}},
        {u"SYAxisTitle",
         u"Secondary Y-Axis",
         1920,
         {u"SYAxisMinValue_LBL", u"SYAxisMinValue_TB", u"SYAxisMaxValue_LBL", u"SYAxisMaxValue_TB"}},
    };
    // Filled in the loop's order, primary minimum and maximum and then secondary minimum and
    // maximum, which the four assignments after the loop rely on.
    QList<TextBox*> limitBoxes;
    for (int16_t g = 0; g < 2; ++g) {
        const auto& group = groups[g];
        heading(label(w, limits, QString::fromUtf16(group.title), {210, group.top, 2400, 240},
                      QString::fromUtf16(group.caption)));
        // 3795 is panel 0's width from the sizes table, so the image keeps its distance from the
        // right edge only if both numbers change together.
        PictureBox* help = addHelpImage(w, QString(), limits, 3795 - 435, group.top);
        // Index 0 is the primary axis and 1 the secondary. The help page shown depends on it, and
        // kSecondaryAxisGroup names YAxisHelp_BTN(1).
        YAxisHelp_BTN.add(help, g);
        for (int r = 0; r < 2; ++r) {
            // The primary group starts at 180, so its boxes stand at 660 and 1080; the secondary
            // starts at 1920, which gives 2400 and 2820.
            const double top = group.top + 480 + r * 420;
            label(w, limits, QString::fromUtf16(group.names[2 * r]), {210, top + 30, 2100, 240},
                  r == 0 ? QStringLiteral("Y-Axis minimum value:") : QStringLiteral("Y-Axis maximum value:"));
            limitBoxes.append(text(w, limits, QString::fromUtf16(group.names[2 * r + 1]), {2400, top, 1155, 300},
                                   QStringLiteral("100")));
        }
    }
    YAxisMinValue_TB = limitBoxes[0];
    YAxisMaxValue_TB = limitBoxes[1];
    SYAxisMinValue_TB = limitBoxes[2];
    SYAxisMaxValue_TB = limitBoxes[3];
    YAxisHelp_BTN.forEach([this](PictureBox* p) {
        connect(p->events(), &ControlEvents::Click, this, [this, p] {
            showHelp(p->index() == 0 ? QStringLiteral("0015.html#B1") : QStringLiteral("0015.html#B2"));
        });
    });
    // The tag keeps the text as it was when the box was entered, and writeYAxisLimit compares with
    // it on leaving. The pointer is captured by value because the handler outlives the loop
    // variable.
    for (TextBox* box : {YAxisMinValue_TB.data(), YAxisMaxValue_TB.data()})
        connect(box->events(), &ControlEvents::GotFocus, this, [box] { box->setTag(box->text()); });
    connect(YAxisMinValue_TB->events(), &ControlEvents::LostFocus, this, [this] { YAxisMinValue_TB_LostFocus(); });
    connect(YAxisMaxValue_TB->events(), &ControlEvents::LostFocus, this, [this] { YAxisMaxValue_TB_LostFocus(); });

    // Panels 1 to 6: one setting per row.
    int rowInPanel[kSmallPanels] = {};
    // Builds a label and an input for each table row, stacking the rows of one panel by that
    // panel's own counter, so rows of different panels do not push each other down.
    for (const PanelRow& r : kPanelRows) {
        PictureBox* host = SmallAdvPanels(int16_t(r.panel));
        // The counter is read first and then raised. The transparency row is the third of panel 1,
        // so it stands at 150 + 2 * 390 = 930; its label sits 30 lower to line up with the box.
        const double top = 150 + rowInPanel[r.panel]++ * 390;
        label(w, host, QString::fromUtf16(r.label), {150, top + 30, 1275, 240}, QString::fromUtf16(r.caption));
        // A row without a spin name is a colour row and gets a colour box instead of a number box.
        if (!r.spin) {
            colour(w, host, QString::fromUtf16(r.input), {1500, top, 345, 285});
            continue;
        }
        TextBox* box = text(w, host, QString::fromUtf16(r.input), {1500, top, 495, 300});
        spin(w, host, QString::fromUtf16(r.spin), {1995, top, 255, 300}, box, r.spinIndex);
    }
    // The controls exist only once the loop above has run. The casts are unchecked and the
    // pointers are used right away, so these names must stay in kPanelRows as a number row.
    AlternateHGridAlpha_TB = static_cast<TextBox*>(w.findControl(QStringLiteral("AlternateHGridAlpha_TB")));
    AlternateHGridAlpha_SP = static_cast<SpinButton*>(w.findControl(QStringLiteral("AlternateHGridAlpha_SP")));
    // This pair differs from the others: its box only moves the spin while typing, and writes when
    // it is left (changed or not) and at every change of the spin.
    connect(AlternateHGridAlpha_TB->events(), &ControlEvents::Change, this,
            [this] { CommonAPIs::SyncSpinFromText(*AlternateHGridAlpha_TB, *AlternateHGridAlpha_SP); });
    // This write does not compare with an earlier text, so merely passing through the box writes
    // its value.
    connect(AlternateHGridAlpha_TB->events(), &ControlEvents::LostFocus, this,
            [this] { AddToChartElement(QStringLiteral("alternatehgridalpha"), AlternateHGridAlpha_TB); });
    connect(AlternateHGridAlpha_SP->events(), &ControlEvents::Change, this, [this] {
        // An arrow's step reaches the box before the box's text is written.
        const auto typed = vb::CInt(AlternateHGridAlpha_TB->text());
        // Text that is no number or differs from the spin is replaced: with 40 in the box, a step
        // up makes the spin 41 and the box follows before the write. When typing moved the spin,
        // both already agree and the text is left alone.
        if (!typed || *typed != AlternateHGridAlpha_SP->value())
            AlternateHGridAlpha_TB->setText(QString::number(AlternateHGridAlpha_SP->value()));
        AddToChartElement(QStringLiteral("alternatehgridalpha"), AlternateHGridAlpha_TB);
    });

    // Panels and openers are registered once here; DivLineCosmetics_Click then disarms and arms
    // the closer around each change of what is visible.
    m_smallPanelCloser = new FloatingPanelCloser(this);
    SmallAdvPanels.forEach([this](PictureBox* p) { m_smallPanelCloser->addPanel(p); });
    DivLineCosmetics.forEach([this](PictureBox* p) { m_smallPanelCloser->addOpener(p); });
}

// Ties the controls of the screen and its panels to chart attributes by name. Where loading or
// clicking needs more than the binder's own handling, bind also gets a click action, a load action
// or both; a load action receives no value when the chart lacks the attribute.
void frmChartBuilder::bindDivLineRows() {
    ControlBinder& b = *m_binder;
    // Shorthand for rows without actions of their own. It captures the binder by reference and is
    // used only within this method.
    const auto row = [&b](const char16_t* control, const char16_t* attribute, Kind kind,
                          std::initializer_list<const char16_t*> companions, Commit commit = Commit::OnEvent,
                          const char16_t* second = u"") {
        b.bind(attributeRow(control, attribute, kind, companions, commit, second));
    };
    row(u"Opt7_chk_adjustDiv", u"adjustdiv", Kind::Tick, {});
    row(u"DivLineColor_PICKER", u"divlinecolor", Kind::Colour, {u"DivLineColor_LBL"});
    row(u"DivLineThickness_TB", u"divlinethickness", Kind::TextAndSpin,
        {u"DivLineThickness_SP", u"DivLineThickness_LBL"}, Commit::EveryChange);
    row(u"DivLineAlpha_TB", u"divlinealpha", Kind::TextAndSpin, {u"DivLineAlpha_SP", u"DivLineAlpha_LBL"},
        Commit::EveryChange);
    row(u"AlternateHGridColor_PICKER", u"alternatehgridcolor", Kind::Colour, {u"AlternateHGridColor_LBL"});
    // Never, because the handlers connected in createDivLinePanels write this attribute
    // themselves.
    row(u"AlternateHGridAlpha_TB", u"alternatehgridalpha", Kind::TextSpinOn,
        {u"AlternateHGridAlpha_SP", u"AlternateHGridAlpha_LBL"}, Commit::Never);
    // Besides the binding, a click switches the band settings and their opener. The handler itself
    // writes nothing.
    b.bind(attributeRow(u"ShowAltHGridColor_Chk", u"showalternatehgridcolor", Kind::Tick, {u"DivLineCosmetics(2)"}),
           [this] { ShowAltHGridColor_Chk_Click(); });
    row(u"DivLineDashLen_TB", u"divlinedashlen", Kind::TextSpinOn, {u"DivLineDash_SP(0)", u"DivLineDashLen_LBL"},
        Commit::EveryChange);
    row(u"DivLineDashGap_TB", u"divlinedashgap", Kind::TextSpinOn, {u"DivLineDash_SP(1)", u"DivLineDashGap_LBL"},
        Commit::EveryChange);
    // Only a missing attribute needs the load action's help; a present value is left to the
    // binder's Flag handling.
    b.bind(attributeRow(u"DivLineIsDashed_CHK", u"divlineisdashed", Kind::Flag, {}, Commit::Never), {},
           [this](const std::optional<QString>& value) {
               if (value)
                   return;
               // Going through 1 makes sure the last step is a change, so the click handler runs
               // with 0 even if the box was already clear. That run disables the dash settings and
               // clears the vertical box too.
               DivLineIsDashed_CHK->setValue(1);
               DivLineIsDashed_CHK->setValue(0);
           });
    // The count box writes; the box's own load is the grid-line box's.
    row(u"NumDivLines_TB", u"numdivlines", Kind::Custom, {u"NumDivLines_SP"}, Commit::EveryChange);
    // Bound to the same attribute as the count box: this box shows whether the count is other than
    // 0, and its load also fills the count.
    b.bind(attributeRow(u"NumDivLines_CHK", u"numdivlines", Kind::Custom,
                        {u"NumDivLines_LBL", u"DivLineCosmetics(1)", u"NumDivLines_TB", u"NumDivLines_SP"},
                        Commit::Never),
           {}, [this](const std::optional<QString>& value) {
               if (!value)
                   return;
               // The opposite first, so that the box's handler runs with the final value.
               const bool on = *value != u"0";
               // Loading "4" into a ticked box first unticks it, which moves the present count to
               // the tag and puts "0" in the text, then ticks it, which brings the count back. The
               // handler thus changes the text on the way, so the chart's own "4" must be set
               // last.
               NumDivLines_CHK->setValue(on ? 0 : 1);
               NumDivLines_CHK->setValue(on ? 1 : 0);
               setNamedEnabled(on, {u"DivLineCosmetics(1)", u"NumDivLines_LBL"});
               NumDivLines_TB->setText(*value);
           });
    row(u"AltVGridColor_PICKER", u"alternatevgridcolor", Kind::Colour, {u"AltVGridColor_LBL"});
    row(u"AltVGridAlpha_TB", u"alternatevgridalpha", Kind::TextAndSpin, {u"AltVGridAlpha_SP", u"AltVGridAlpha_LBL"},
        Commit::EveryChange);
    b.bind(
        Row{QStringLiteral("showAltVGridColor_CHK"),
            Source::ChartAttribute,
            {QStringLiteral("showalternatevgridcolor")},
            Kind::Flag,
            {},
            {},
            {}},
        [this] { showAltVGridColor_CHK_Click(); },
        [this](const std::optional<QString>& value) {
            if (value)
                return;
            // Ends in a click with the box clear, which disables the band settings and opener 5
            // for a chart that does not state the attribute.
            showAltVGridColor_CHK->setValue(1);
            showAltVGridColor_CHK->setValue(0);
        });
    row(u"Vdivlinecolor_PICKER", u"vdivlinecolor", Kind::Colour, {u"Vdivlinecolor_LBL"});
    row(u"Vdivlinethickness_TB", u"vdivlinethickness", Kind::TextAndSpin, {u"Vdivline(0)", u"Vdivlinethickness_LBL"},
        Commit::EveryChange);
    row(u"Vdivlinealpha_TB", u"vdivlinealpha", Kind::TextAndSpin, {u"Vdivline(1)", u"Vdivlinealpha_LBL"},
        Commit::EveryChange);
    // No load action here, and no write by the binder: vDivLineIsDashed_CHK_Click writes, and it
    // also keeps this box in step with the horizontal one.
    b.bind(attributeRow(u"vDivLineIsDashed_CHK", u"vdivlineisdashed", Kind::Flag, {}, Commit::Never));
    row(u"vDivLineDashLen_TB", u"vdivlinedashlen", Kind::TextSpinOn, {u"vDivLineDash_SP(0)", u"vDivLineDashLen_LBL"},
        Commit::EveryChange);
    row(u"vDivLineDashGap_TB", u"vdivlinedashgap", Kind::TextSpinOn, {u"vDivLineDash_SP(1)", u"vDivLineDashGap_LBL"},
        Commit::EveryChange);
    row(u"NumVDivLines_TB", u"numvdivlines", Kind::Custom, {u"NumVDivLines_SP"}, Commit::EveryChange);
    b.bind(attributeRow(u"NumVDivLines_CHK", u"numvdivlines", Kind::Custom, {}, Commit::Never), {},
           [this](const std::optional<QString>& value) {
               // Set before the box moves, because the box's handler can write or remove the
               // attribute and update the chart. The switch is not turned back on in here.
               m_session->setUpdateEnabled(false);
               // A missing attribute and a count of "0" both mean no vertical lines, but only the
               // "0" case refills the count box below.
               if (!value || *value == u"0") {
                   // The detour through 1 makes the handler run with the box clear even if it was
                   // clear before, so the line settings end up disabled.
                   NumVDivLines_CHK->setValue(1);
                   NumVDivLines_CHK->setValue(0);
                   // The box offers the categories' own count, less the two ends, counted in the
                   // parsed chart: writing a large chart out to parse it again stalls the window.
                   if (value) {
                       const XmlDoc* doc = m_session->document();
                       // Without a parsed document the count is taken from the preview's XML text
                       // instead.
                       NumVDivLines_TB->setText(QString::number(
                           doc ? mXMLUtils::GetCategoryCount(*doc)
                               : mXMLUtils::GetCategoryCount(VurloCharts1()->chartXML())));
                   }
                   return;
               }
               // Setting a ticked box to 1 again is no change and would raise no click, so the
               // handler is called directly; otherwise setting the box runs it.
               if (NumVDivLines_CHK->value() == 1)
                   NumVDivLines_CHK_Click();
               else
                   NumVDivLines_CHK->setValue(1);
               NumVDivLines_TB->setText(*value);
           });
}

// Only the first box matters here: opener 0 leads to the axis limits, which are out of reach while
// the axis values are hidden. The second box has no effect on it.
void frmChartBuilder::ChkShowYAxisValues_Click(int Index) {
    if (Index == 0)
        DivLineCosmetics(0)->setOwnEnabled(ChkShowYAxisValues(0)->value() == 1);
}

// Returns true when the caller must leave at once, because its click is either held for later or
// refused while finishing. The box serves as the key, so several clicks on one box during a
// command leave only the last to be made. The window's own filling is not held unless events are
// being pumped.
bool frmChartBuilder::tickHeldUntilCommandEnds(CheckBox* box, std::function<void()> click) {
    // The box's value of the moment is shown again before its click is made: the command (an
    // opening, a change of type) may load the chart's own into it meanwhile.
    return editNotOwn() && heldUntilCommandEnds(
                               [shown = ControlBinder::shownNow(box), click = std::move(click)] {
                                   // The value has to be back before the click is made, since the
                                   // handlers read the box to decide what to do.
                                   shown();
                                   click();
                               },
                               box);
}

// Switches the horizontal lines through the count: unticking with 5 in the box moves "5" to the
// tag and sets the text to "0", and ticking again restores "5". The attribute itself is written by
// the count box's binding as its text changes. If the click is held, this same method runs again
// later.
void frmChartBuilder::NumDivLines_CHK_Click() {
    if (tickHeldUntilCommandEnds(NumDivLines_CHK, [this] { NumDivLines_CHK_Click(); }))
        return;
    vb::runSteps(u"NumDivLines_CHK_Click", kModule, [&](int& step) {
        step = 10;
        const bool on = NumDivLines_CHK->value() == 1;
        if (on) {
            // No count, or none kept but "0" (the box was loaded again while ticked), is no lines.
            if (NumDivLines_TB->tag().isEmpty() || NumDivLines_TB->tag() == u"0")
                NumDivLines_TB->setTag(GetAttDefValue(int16_t(m_session->chartType()), QStringLiteral("numDivLines")));
            // The tag holds a usable count by now, either the one kept at unticking or the default
            // for the chart type.
            NumDivLines_TB->setText(NumDivLines_TB->tag());
        } else {
            // The count comes back when the lines do.
            NumDivLines_TB->setTag(NumDivLines_TB->text());
            // Must follow the line that saves the text, or the count would be lost. The chart is
            // given a count of 0 here, whereas the vertical lines' attribute is removed
            // altogether.
            NumDivLines_TB->setText(QStringLiteral("0"));
        }
        step = 20;
        setNamedEnabled(on,
                        {u"DivLineColor_LBL", u"DivLineColor_PICKER", u"DivLineThickness_LBL", u"DivLineThickness_TB",
                         u"DivLineThickness_SP", u"DivLineAlpha_LBL", u"DivLineAlpha_TB", u"DivLineAlpha_SP",
                         u"NumDivLines_LBL", u"NumDivLines_TB", u"NumDivLines_SP", u"DivLineCosmetics(1)"});
        // Where IsAttributeExists says no, the band box and its opener keep the state they have.
        if (IsAttributeExists(QStringLiteral("showalternatehgridcolor")))
            setNamedEnabled(on, {u"DivLineCosmetics(2)", u"ShowAltHGridColor_Chk"});
        DivLineIsDashed_CHK->setOwnEnabled(on);
        step = 30;
        // The detail settings need two ticks: with the lines on but the bands off, this group
        // stays disabled. The dash group below follows the same rule.
        setNamedEnabled(on && ShowAltHGridColor_Chk->value() == 1, kHBandGroup);
        step = 40;
        setNamedEnabled(on && DivLineIsDashed_CHK->value() == 1, kHDashGroup);
    });
}

// Switches the vertical line settings, then either writes the count or takes the attribute out of
// the chart. The enabling goes from the widest group to the narrowest, because the groups share
// controls and the later call wins.
void frmChartBuilder::NumVDivLines_CHK_Click() {
    if (tickHeldUntilCommandEnds(NumVDivLines_CHK, [this] { NumVDivLines_CHK_Click(); }))
        return;
    vb::runSteps(u"NumVDivLines_CHK_Click", kModule, [&](int& step) {
        step = 10;
        const bool on = NumVDivLines_CHK->value() == 1;
        setNamedEnabled(on, kVLineGroup);
        step = 20;
        if (IsAttributeExists(QStringLiteral("numvdivlines"))) {
            setNamedEnabled(on, kVBandGroup);
        } else {
            // Bands can be available without vertical lines. The group call above has just set the
            // band box by the lines' tick, so it is set again here by the bands' own attribute.
            const bool bands = IsAttributeExists(QStringLiteral("showalternatevgridcolor"));
            showAltVGridColor_CHK->setOwnEnabled(bands);
            setNamedEnabled(bands, kVBandGroup);
        }
        step = 30;
        setNamedEnabled(on && vDivLineIsDashed_CHK->value() == 1, kVDashGroup);
        step = 40;
        if (on) {
            // Ticking writes whatever count the box holds at that moment.
            AddToChartElement(QStringLiteral("NumVDivLines"), NumVDivLines_TB);
            return;
        }
        // Without vertical lines the attribute goes altogether; a chart that has none is left as it is.
        step = 50;
        // The attribute may stand in the collected settings or on the chart's root element, and
        // either is reason enough to go on. Both oChartElement and the root attributes can be
        // absent, hence the tests before each lookup.
        const bool inElement = oChartElement && oChartElement->contains(QStringLiteral("numvdivlines"));
        const auto root = m_session->rootAttributes();
        if (!inElement && !(root && root->contains(QStringLiteral("numvdivlines"))))
            return;
        // Taken out of the collected settings as well as the tree below, so that neither still
        // carries the old count.
        RemoveFromChartDict(QStringLiteral("NumVDivLines"));
        step = 60;
        // Removed from the chart's tree itself, which the update then takes as it is: a large chart
        // is neither written out nor parsed again (the window would stop answering meanwhile).
        const bool removed = m_session->editDocument(
            [](const XmlDoc& doc) { ChartAttributeModel::removeAttribute(doc, QStringLiteral("numvdivlines"), false); },
            ChartSession::Touches::AttributesOnly);
        // No update if the edit was not made. kEmptyChart is passed because the change is already
        // in the tree and there is nothing further to hand over.
        if (removed)
            UpdateChartXML(QString::fromUtf16(ChartAttributeModel::kEmptyChart));
    });
}

// Makes the vertical lines follow the horizontal ones in both directions: ticking or clearing this
// box sets the other to the same value and writes both attributes.
void frmChartBuilder::DivLineIsDashed_CHK_Click() {
    vb::runSteps(u"DivLineIsDashed_CHK_Click", kModule, [&](int& step) {
        step = 10;
        const int value = DivLineIsDashed_CHK->value();
        setNamedEnabled(value == 1, kHDashGroup);
        step = 20;
        {
            // Both kinds of line, one drawing.
            const SessionSwitchScope oneDrawing(*m_session, SessionSwitchScope::Switch::UpdateEnabled, false, true);
            step = 30;
            // If this changes the box, vDivLineIsDashed_CHK_Click runs at once, nested in this
            // handler.
            vDivLineIsDashed_CHK->setValue(value);
            step = 40;
            // Written explicitly because the nested handler returns without writing while the
            // horizontal box is ticked, and does not run at all if the vertical box already had
            // this value.
            AddToChartElement(QStringLiteral("vDivLineIsDashed"), vDivLineIsDashed_CHK, false, true,
                              value == 1 ? QStringLiteral("1") : QStringLiteral("0"));
        }
        step = 60;
        // Stands after the block on purpose: the update switch has its earlier state again, so
        // this one write can draw both changes.
        AddToChartElement(QStringLiteral("divLineIsDashed"), DivLineIsDashed_CHK);
    });
}

// Runs for the user's click and also when DivLineIsDashed_CHK_Click sets the box. It writes only
// while the horizontal lines are not dashed.
void frmChartBuilder::vDivLineIsDashed_CHK_Click() {
    vb::runSteps(u"vDivLineIsDashed_CHK_Click", kModule, [&](int& step) {
        step = 10;
        // The tick alone is not enough: the horizontal box can tick this one while the vertical
        // lines are off, and the dash settings must then stay disabled.
        setNamedEnabled(vDivLineIsDashed_CHK->value() == 1 && vDivLineIsDashed_CHK->isOwnEnabled(), kVDashGroup);
        step = 20;
        // The vertical lines stay dashed while the horizontal ones are.
        if (DivLineIsDashed_CHK->value() == 1) {
            // If the user clears the box while the horizontal one is ticked, this ticks it again
            // and so runs the handler a second time. That run enables the dash settings again,
            // finds the box already at 1 and ends, so the nesting goes no deeper.
            vDivLineIsDashed_CHK->setValue(1);
            return;
        }
        AddToChartElement(QStringLiteral("vDivLineIsDashed"), vDivLineIsDashed_CHK);
    });
}

// Only switches controls; the attribute is written through the box's binding, which calls this as
// its click action.
void frmChartBuilder::ShowAltHGridColor_Chk_Click() {
    vb::runSteps(u"ShowAltHGridColor_Chk_Click", kModule, [&](int& step) {
        step = 10;
        const bool on = ShowAltHGridColor_Chk->value() == 1;
        setNamedEnabled(on, kHBandGroup);
        // Set separately because kHBandGroup does not contain the opener.
        DivLineCosmetics(2)->setOwnEnabled(on);
    });
}

void frmChartBuilder::showAltVGridColor_CHK_Click() {
    vb::runSteps(u"showAltVGridColor_CHK_Click", kModule, [&](int& step) {
        step = 10;
        // The group includes opener 5, so clearing the box also blocks the way to the band panel.
        setNamedEnabled(showAltVGridColor_CHK->value() == 1, kVBandGroup);
    });
}

// Writes a limit only if its text differs from the tag taken on entering the box. With "0" changed
// to "-10" in the minimum box, a chart with two value axes gets PYAxisMinValue and any other gets
// YAxisMinValue.
void frmChartBuilder::writeYAxisLimit(TextBox* box, const QString& primary, const QString& other) {
    if (box->text() == box->tag())
        return;
    AddToChartElement(ChartCatalogue::isDualY(VurloCharts1()->chartType()) ? primary : other, box);
}

void frmChartBuilder::YAxisMinValue_TB_LostFocus() {
    vb::runSteps(u"YAxisMinValue_TB_LostFocus", kModule, [&](int& step) {
        step = 10;
        writeYAxisLimit(YAxisMinValue_TB, QStringLiteral("PYAxisMinValue"), QStringLiteral("YAxisMinValue"));
        // The written text becomes the new reference, so leaving the box again without a change
        // writes nothing.
        YAxisMinValue_TB->setTag(YAxisMinValue_TB->text());
    });
}

// The tag is not touched here; entering the box takes a fresh one before the next comparison.
void frmChartBuilder::YAxisMaxValue_TB_LostFocus() {
    writeYAxisLimit(YAxisMaxValue_TB, QStringLiteral("PYAxisMaxValue"), QStringLiteral("YAxisMaxValue"));
}

// Works as a toggle: a click on the opener of a visible panel hides it, any other click shows that
// panel beside its opener and hides the rest, so at most one stands open.
void frmChartBuilder::DivLineCosmetics_Click(int Index) {
    vb::runSteps(u"DivLineCosmetics_Click", kModule, [&](int& step) {
        step = 10;
        if (Index < 0 || Index > kSmallPanels - 1)
            return;
        // Disarmed before anything moves or hides. If the click only closes the panel, the closer
        // stays disarmed, as no other panel is open then.
        m_smallPanelCloser->disarm();
        PictureBox* panel = SmallAdvPanels(int16_t(Index));
        step = 20;
        if (panel->isOwnVisible()) {
            panel->setOwnVisible(false);
            return;
        }
        step = 30;
        // Beside its image, level with the image's top, wherever the screen stands.
        PictureBox* opener = DivLineCosmetics(int16_t(Index));
        // The opener's place is relative to its screen while the panel is placed on the window, so
        // the two are added. With the screen at 2925, 2535 and the opener at 3990, 180, the
        // panel's left is 6935 plus the opener's width and its top is 2715.
        PictureBox* screen = GroupBox(6);
        panel->moveTwips(screen->leftTwips() + opener->leftTwips() + opener->widthTwips() + 20,
                         opener->topTwips() + screen->topTwips());
        panel->setOwnVisible(true);
        // Brings the panel in front of the controls it overlaps.
        panel->raise();
        step = 40;
        for (int16_t i = 0; i < kSmallPanels; ++i) {
            if (i != Index)
                SmallAdvPanels(i)->setOwnVisible(false);
        }
        step = 50;
        // Decided at each opening rather than once, because the chart type can change between two
        // openings.
        if (Index == 0)
            CommonAPIs::SetControlsEnabled(ChartCatalogue::isDualY(VurloCharts1()->chartType()),
                                           controlsNamed(kSecondaryAxisGroup));
        step = 60;
        // Armed last, when the new panel is up and the others are hidden.
        m_smallPanelCloser->arm();
    });
}
