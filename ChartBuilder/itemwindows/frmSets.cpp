/*
 * Builds the window for a single data point, with common settings, groups for certain chart types
 * and an anchor panel, and records what is changed in it. createControls makes the controls,
 * attaches the recorders and ties the panel to its button; Form_Load then frames the panel. The
 * colour box takes two gestures: MouseDown starts Timer1 and MouseUp stops it, and a tick in
 * between empties the colour and sets bLongPress, which keeps the Click that follows from opening
 * the colour choice.
 */
#include "frmSets.h"

#include "common/ui/mGridUtilsSwatch.h"
#include "common/ui/mReg_HandlerHelp.h"

namespace {
const Twips::Rect kOK{5475, 6660, 1140, 420};
const Twips::Rect kCancel{6675, 6660, 1095, 420};
// The hidden controls lie outside the window's area.
constexpr double kHidden = 9000;
} // namespace

// The interval is how long the button must be held before the first tick. The timeout is connected
// once here; the handlers made in createControls only start and stop the timer.
frmSets::frmSets() : ItemWindow(QStringLiteral("frmSets"), true) {
    Timer1.setInterval(kLongPressMs);
    QObject::connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

frmSets::~frmSets() = default;

// The order matters: a spinner needs its text box, the lookups by name need their labels, and the
// recorders and the panel object at the end use controls made above.
void frmSets::createControls(FormWindow& w) {
    designWindow(w, 8250, 7500,
                 {{450, 1695, 7320, 2070}, {465, 4275, 2955, 645}, {3510, 4290, 4260, 630}, {465, 5430, 7305, 660}},
                 QLineF(255, 6630, 8000, 6630), kOK, kCancel);

    // The anchor panel and its rows: sides, radius, background colour, border colour,
    // transparency, background transparency, border thickness.
    Popup_Anchors = w.add<PictureBox>(QStringLiteral("Popup_Anchors"));
    Popup_Anchors->setTag(QStringLiteral("no"));
    Popup_Anchors->setBorderStyle(0);
    Popup_Anchors->setBackColor(0x00EFEDEC);
    Popup_Anchors->setGeometryTwips(kHidden, 0, 2655, 2955);
    Popup_Anchors->setOwnVisible(false);
    // The panel's children are placed from its own corner, not from the window's. The lowest row
    // ends at 2505 + 285 = 2790, inside the panel's height of 2955.
    QWidget* p = Popup_Anchors;
    anchorBorderColor_picker = addColorBox(w, QStringLiteral("anchorBorderColor_picker"), {1800, 1305, 345, 285}, p);
    anchorBgColor_picker = addColorBox(w, QStringLiteral("anchorBgColor_picker"), {1800, 900, 345, 285}, p);
    AnchorRadius_tb = addText(w, QStringLiteral("AnchorRadius_tb"), {1800, 510, 420, 285}, 3, p);
    // Starting texts go in before the recorders are attached near the end, so that a default is
    // not recorded as a change.
    AnchorRadius_tb->setText(QStringLiteral("2"));
    AnchorSides_tb = addText(w, QStringLiteral("AnchorSides_tb"), {1800, 120, 420, 285}, 3, p);
    AnchorSides_tb->setText(QStringLiteral("3"));
    anchorBgAlpha_tb = addText(w, QStringLiteral("anchorBgAlpha_tb"), {1800, 2115, 420, 285}, 3, p);
    anchorBgAlpha_tb->setText(QStringLiteral("100"));
    anchorBorderThickness_tb = addText(w, QStringLiteral("anchorBorderThickness_tb"), {1800, 2505, 420, 285}, 3, p);
    anchorAlpha_tb = addText(w, QStringLiteral("anchorAlpha_tb"), {1800, 1710, 420, 285}, 3, p);
    anchorAlpha_tb->setText(QStringLiteral("100"));
    auto* anchorBgAlpha_sp = addSpin(w, QStringLiteral("anchorBgAlpha_sp"), anchorBgAlpha_tb, 0, 100, {2250, 2115, 255, 285}, p);
    auto* anchorBorderThickness_sp = addSpin(w, QStringLiteral("anchorBorderThickness_sp"), anchorBorderThickness_tb, 0,
                                             100, {2250, 2505, 255, 285}, p);
    auto* anchorAlpha_sp = addSpin(w, QStringLiteral("anchorAlpha_sp"), anchorAlpha_tb, 0, 100, {2250, 1710, 255, 285}, p);
    // The lower end is three, the fewest sides a polygon can have, and matches the box's starting
    // text.
    AnchorSides_sp = addSpin(w, QStringLiteral("AnchorSides_sp"), AnchorSides_tb, 3, 999, {2250, 120, 255, 285}, p);
    AnchorRadius_sp = addSpin(w, QStringLiteral("AnchorRadius_sp"), AnchorRadius_tb, 2, 30, {2250, 510, 255, 285}, p);
    addLabel(w, QStringLiteral("anchorBorderColor_lbl"), QStringLiteral("Border Color:"), 120, 1335, 0, 0, p);
    addLabel(w, QStringLiteral("anchorBgColor_lbl"), QStringLiteral("Background Color:"), 120, 930, 0, 0, p);
    addLabel(w, QStringLiteral("AnchorRadius_lbl"), QStringLiteral("Radius:"), 150, 540, 0, 0, p);
    addLabel(w, QStringLiteral("AnchorSides_lbl"), QStringLiteral("Sides:"), 150, 150, 0, 0, p);
    addLabel(w, QStringLiteral("anchorBgAlpha_lbl"), QStringLiteral("BG Transparency:"), 120, 2145, 0, 0, p)
        ->setToolTipText(QStringLiteral("Background Transparency"));
    addLabel(w, QStringLiteral("anchorBorderThickness_lbl"), QStringLiteral("Border Thickness:"), 120, 2535, 0, 0, p);
    addLabel(w, QStringLiteral("anchorAlpha_lbl"), QStringLiteral("Transparency:"), 120, 1740, 0, 0, p);

    Cumulative_chk = addCheck(w, QStringLiteral("Cumulative_chk"), QStringLiteral("Use Cumulative Values:"),
                              {5010, 5685, 2400, 255}, true);
    isSum_chk = addCheck(w, QStringLiteral("isSum_chk"), QStringLiteral("Is this a sum column?"), {660, 5685, 2400, 255}, true);
    auto* btnHelp = addLabel(w, QStringLiteral("btnHelp"), QStringLiteral("?"), 7695, 720, 255, 255);
    btnHelp->setTag(QStringLiteral("no"));
    btnHelp->setFontBold(true);
    btnHelp->setAlignment(Qt::AlignCenter);
    btnHelp->setCursor(Qt::PointingHandCursor);
    Color_picker = addColorBox(w, QStringLiteral("Color_picker"), {2565, 1995, 345, 285});
    Issliced_chk = addCheck(w, QStringLiteral("Issliced_chk"), QStringLiteral("Slice out this data item"), {3720, 4530, 2400, 255});
    // Local pointers are enough for the hidden border and name controls: they are used again only
    // in this method, to hide and to wire them.
    auto* Bordercolor_picker = addColorBox(w, QStringLiteral("Bordercolor_picker"), {kHidden, 0, 345, 285});
    auto* Borderalpha_tb = addText(w, QStringLiteral("Borderalpha_tb"), {kHidden, 400, 420, 285}, 3);
    Borderalpha_tb->setText(QStringLiteral("100"));
    auto* Name_tb = addText(w, QStringLiteral("Name_tb"), {kHidden, 800, 1200, 285});
    Name_tb->setToolTipText(QStringLiteral("The name would be displayed over the bubble"));
    ShowValue_chk = addCheck(w, QStringLiteral("ShowValue_chk"), QStringLiteral("Show data value: "), {4905, 2460, 2400, 255}, true);
    Dashed_chk = addCheck(w, QStringLiteral("Dashed_chk"), QStringLiteral("Show dashed plot border:"), {4905, 2850, 2400, 255}, true);
    Alpha_tb = addText(w, QStringLiteral("Alpha_tb"), {2565, 2400, 420, 285});
    Alpha_sp = addSpin(w, QStringLiteral("Alpha_sp"), Alpha_tb, 0, 100, {2985, 2400, 255, 285});
    auto* Borderalpha_sp = addSpin(w, QStringLiteral("Borderalpha_sp"), Borderalpha_tb, 0, 100, {kHidden, 400, 255, 285});
    // Despite its name, this button belongs to the whole anchor panel and not to the border colour
    // alone: it is handed to ItemPopupPanel together with Popup_Anchors at the end.
    anchorBorderColor_btnWind = w.add<QVButton>(QStringLiteral("anchorBorderColor_btnWind"));
    anchorBorderColor_btnWind->setCaption(QStringLiteral(" "));
    anchorBorderColor_btnWind->setGeometryTwips(2925, 4515, 255, 255);
    // The data-label box keeps its box on the left, unlike the three boxes under it.
    ShowLabel_chk = addCheck(w, QStringLiteral("ShowLabel_chk"), QStringLiteral("Show data label:"), {4905, 2025, 2400, 255});

    // A group caption starts 90 twips above its rectangle in designWindow, here 5340 against 5430,
    // so the two have to be moved together.
    addCaption(w, QStringLiteral("Label1(2)"), QStringLiteral(" Waterfall/Cascade chart "), 630, 5340);
    DisplayValue_TB = addText(w, QStringLiteral("DisplayValue_TB"), {2565, 3285, 1785, 300});
    Tooltext_TB = addText(w, QStringLiteral("Tooltext_TB"), {2565, 2850, 1785, 300});
    addCaption(w, QStringLiteral("Label2(1)"), QStringLiteral("Anchor Properties:"), 690, 4515)->setFontBold(false);
    addCaption(w, QStringLiteral("Label1(1)"), QStringLiteral(" Pie, Doughnut, Funnel & Pyramid Charts "), 3660, 4200);
    addCaption(w, QStringLiteral("Label1(4)"), QStringLiteral("Configure chart data plot properties in detail:"), 300, 780)
        ->setFontBold(false);
    auto* label20 = addCaption(w, QStringLiteral("Label2(0)"), QStringLiteral("Pie & Doughnut 2D, Funnel, Pyramid:"), kHidden, 1200);
    label20->setOwnVisible(false);
    addCaption(w, QStringLiteral("Label1(0)"), QStringLiteral(" Line, Area & Spline Charts "), 615, 4185);
    addCaption(w, QStringLiteral("Label1(3)"), QStringLiteral(" Common Properties "), 600, 1605);
    addLabel(w, QStringLiteral("Color_lbl"), QStringLiteral("Color:"), 690, 1995);
    addLabel(w, QStringLiteral("Bordercolor_lbl"), QStringLiteral("Data plot border color:"), kHidden, 0);
    addLabel(w, QStringLiteral("borderalpha_lbl"), QStringLiteral("Data plot border transparency:"), kHidden, 400);
    addLabel(w, QStringLiteral("Name_lbl"), QStringLiteral("Show                                on the bubble"), kHidden, 800)
        ->setToolTipText(QStringLiteral("The name would be displayed over the bubble"));
    addLabel(w, QStringLiteral("DisplayValue_lbl"), QStringLiteral("Display custom text:"), 690, 3285);
    addLabel(w, QStringLiteral("Tooltext_lbl"), QStringLiteral("Tooltip:"), 690, 2850);
    addLabel(w, QStringLiteral("Alpha_lbl"), QStringLiteral("Transparency:"), 690, 2400);
    addFrameControls(w, QStringLiteral("Chart Data Plot Properties"), 7425, -60, 14355, kOK, kCancel);
    for (Control* hidden : std::initializer_list<Control*>{Bordercolor_picker, Borderalpha_tb, Borderalpha_sp, Name_tb})
        hidden->setOwnVisible(false);
    // These labels have no variable and are found by name. The result is used directly, so all
    // three must have been added above, spelled exactly like this.
    for (const char* name : {"Bordercolor_lbl", "borderalpha_lbl", "Name_lbl"})
        w.findControl(QString::fromLatin1(name))->setOwnVisible(false);

    for (TextBox* box : {Name_tb, DisplayValue_TB, Tooltext_TB})
        recordOnChange(box);
    // Each box is recorded together with its spinner, and the sides box alone passes true as the
    // third argument.
    recordOnChange(Alpha_tb, Alpha_sp);
    recordOnChange(AnchorRadius_tb, AnchorRadius_sp);
    recordOnChange(AnchorSides_tb, AnchorSides_sp, true);
    recordOnChange(anchorAlpha_tb, anchorAlpha_sp);
    recordOnChange(anchorBgAlpha_tb, anchorBgAlpha_sp);
    recordOnChange(anchorBorderThickness_tb, anchorBorderThickness_sp);
    recordOnChange(Borderalpha_tb, Borderalpha_sp);
    for (CheckBox* box : {ShowValue_chk, Dashed_chk, Issliced_chk, isSum_chk, Cumulative_chk, ShowLabel_chk})
        recordOnClick(box);
    // Color_picker is not in this list. It has its own handlers below, because its click must
    // first be checked for a long press.
    for (PictureBox* box : {anchorBgColor_picker, anchorBorderColor_picker, Bordercolor_picker})
        pickOnClick(box);
    // Each press starts a full interval, so short presses do not add up. If the button is released
    // before the first tick, MouseUp stops the timer and the colour is not emptied.
    QObject::connect(Color_picker->events(), &ControlEvents::MouseDown, this, [this] { Timer1.start(); });
    QObject::connect(Color_picker->events(), &ControlEvents::MouseUp, this, [this] { Timer1.stop(); });
    QObject::connect(Color_picker->events(), &ControlEvents::Click, this, [this] { Color_picker_Click(); });
    QObject::connect(btnHelp->events(), &ControlEvents::Click, this, [this] {
        mReg_Handler::ShowHelpTopic(window() ? qintptr(window()->winId()) : 0, QStringLiteral("0033"));
    });
    m_anchorPanel = new ItemPopupPanel(Popup_Anchors, anchorBorderColor_btnWind, 600, &w);
}

// Popup_Anchors must exist by the time its frame is drawn, so this cannot run before
// createControls.
void frmSets::Form_Load() {
    ItemWindow::Form_Load();
    ItemPopupPanel::DrawPopupFrame(*Popup_Anchors, 0x00F5EDEB, 0x00D6D4D3);
}

// The timer is a member of this object and not of the window, so it is stopped here in case the
// window closes while the button is held. Cancel is left as it came, so this method does not hold
// up the closing.
void frmSets::Form_Unload(int& Cancel) {
    Q_UNUSED(Cancel);
    Timer1.stop();
}

void frmSets::Timer1_Timer() {
    // The timer keeps running while the button is held; the look is drawn again at each tick.
    if (!Color_picker)
        return;
    // The swatch and the flag are set even while loading; only the storing below is skipped then.
    mGridUtils::DrawNoColorSwatch(*Color_picker);
    bLongPress = true;
    if (bLoading)
        return;
    // The no-colour choice: the point's colour is emptied, and the cell keeps its fill.
    if (!oGUIDic)
        oGUIDic = vb::makeAttributeDictionary();
    // Both entries are written together. A longer hold writes the same values again at each tick,
    // so it changes nothing further.
    oGUIDic->set(QStringLiteral("color"), QString());
    oGUIDic->set(QStringLiteral("color_cc"), QString());
}

// A Click can also end a long press, and MouseUp may have stopped the timer by then, so the flag
// is what tells the two gestures apart. It is cleared here so that the next short press opens the
// colour choice again.
void frmSets::Color_picker_Click() {
    if (bLongPress) {
        bLongPress = false;
        return;
    }
    ColorChoice(Color_picker);
}
