/*
 * Builds the style designer, a window with one tab for each of six style types, and turns what its
 * pages hold into stored styles. Saving opens a name prompt shared by the tabs; once the name
 * passes its checks, BuildStyle reads the page's controls and hands the style text to the
 * registry. A page caption of "Update" skips the prompt and writes the chart at once. The same
 * prompt comes up when the user leaves a page with unsaved changes, and its two buttons finish
 * what was interrupted. Tab numbers double as StyleType values and as indexes of the control
 * arrays, so all three must keep one order.
 */
#include "frmStyles.h"

#include "StyleWindowKit.h"
#include "StylesToPreview.h"

#include "common/ui/CommonAPIs.h"
#include "common/ui/FrameArtwork.h"
#include "common/ui/mGridUtilsSwatch.h"
#include "common/ui/mReg_HandlerHelp.h"
#include "platform/forms/FormWindow.h"
#include "platform/vb/Number.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"
#include "styles/StyleRegistry.h"
#include "styles/StyleTypes.h"
#include "grid/NumberRule.h"


using namespace Qt::StringLiterals;
using styles::StyleType;

namespace {

constexpr double kWidth = 10080;
constexpr double kHeight = 6480;
constexpr double kPanelWidth = 6900;
constexpr double kPanelHeight = 4200;
// Colours given to setBackColor and setForeColor hold red in the lowest byte, so 0x0000C0 is a
// dark red. The style sheets in createControls use the usual #RRGGBB order instead.
constexpr int32_t kContainerColour = 0xFBF9F8; // F8F9FB as RRGGBB
const char16_t* const kTitles[] = {u"Animation", u"Font", u"Blur", u"Bevel", u"Glow", u"Shadow"};
// Indexed by tab like kTitles, which is why the topic numbers do not ascend: Blur, tab 2, has 0031
// and Bevel, tab 3, has 0028.
const char16_t* const kHelpTopics[] = {u"0026", u"0027", u"0031", u"0028", u"0029", u"0030"};
/// The chart types without animation (pie and doughnut charts, the 3D combination, funnel, pyramid).
constexpr int32_t kNoAnimationTypes[] = {3, 4, 5, 6, 22, 38, 39};

/// One value row of a page: its label and box, and the box's up-down where it has one.
struct Row {
    // Becomes the name of the control that createEffectPage adds. For a row without a spin it
    // names a colour box instead of a text box.
    const char16_t* box;
    const char16_t* label;
    const char16_t* caption;
    const char16_t* spin; // nullptr: none
};

// Takes colour text as the styles store it and gives the number setBackColor expects: "FF0000",
// pure red, becomes 0x0000FF.
int32_t colourOf(const QString& rrggbb) {
    return CommonAPIs::HexToColor(rrggbb).toInt();
}

/// The two columns of a page: row r at the left column for r < 5, else at the right.
Twips::Rect labelPlace(int row) {
    // Row 6 falls in the right column at its second line: left 3600, top 390 + 1 * 480 = 870.
    return {row < 5 ? 240.0 : 3600.0, 390.0 + (row % 5) * 480, 2200, 285};
}
// Boxes sit 30 twips above their labels so that the texts line up: row 6 gives left 5820, top 840.
Twips::Rect boxPlace(int row) {
    return {row < 5 ? 2460.0 : 5820.0, 360.0 + (row % 5) * 480, 700, 285};
}

} // namespace

frmStyles::frmStyles() : Form(u"frmStyles"_s) {}

frmStyles::~frmStyles() = default;

// ---------------------------------------------------------------------------------------------
// The design

void frmStyles::createControls(FormWindow& w) {
    // Without a system border the window draws its own title strip, and btnTitlebar and btnCross
    // are handed to the frame in Form_Load to act as title bar and close button.
    w.setBorderless(true);
    w.setKeyPreview(true); // Esc reaches the frame whatever has the focus
    w.setWidthTwips(kWidth);
    w.setHeightTwips(kHeight);
    w.setStyleSheet(u"#frmStyles { background: #F4F2E6; }"_s);

    auto* strip = w.add<PictureBox>(u"picTitleStrip"_s);
    strip->setBackColor(0x8C5C3A);
    strip->setGeometryTwips(0, 0, kWidth, 465);

    Label1 = ControlArray<Label>(u"Label1"_s, &w);
    auto* title = new Label(&w);
    title->setBackStyle(0);
    title->setForeColor(0xFFFFFF);
    title->setFontBold(true);
    title->setCaption(u"Create a Style"_s);
    title->setGeometryTwips(180, 120, 3000, 285);
    // The indexes 5 and 4 identify the labels and do not count from zero, so code must not loop
    // over Label1 from 0 up.
    Label1.add(title, 5);
    auto* hint = new Label(&w);
    hint->setBackStyle(0);
    hint->setCaption(u"Create Styles in any of the tabs below and finally press the Ok button"_s);
    hint->setGeometryTwips(680, 780, 8600, 285);
    Label1.add(hint, 4);

    btnTitlebar = w.add<Label>(u"btnTitlebar"_s);
    btnTitlebar->setBackStyle(0);
    // The label ends at 9180 twips, short of the cross at 9260, so it does not lie over the cross
    // and take its clicks.
    btnTitlebar->setGeometryTwips(0, 0, kWidth - 900, 465);
    FrameArtwork::fillImageList(ImageList1);
    btnCross = StyleWindowKit::addCross(w, ImageList1, 9260);

    // These arrays must exist before the loop below fills them. In each one the element index is
    // the tab number, and handlers rely on that to find the button, label or panel of a tab.
    NavigationPanel = ControlArray<PictureBox>(u"NavigationPanel"_s, &w);
    NavigationTitle = ControlArray<Label>(u"NavigationTitle"_s, &w);
    MainPanel = ControlArray<PictureBox>(u"MainPanel"_s, &w);
    Picture_ContainerBox = ControlArray<PictureBox>(u"Picture_ContainerBox"_s, &w);
    HELP = ControlArray<PictureBox>(u"HELP"_s, &w);
    AddStyle = ControlArray<QVButton>(u"AddStyle"_s, &w);
    Line1 = ControlArray<PictureBox>(u"Line1"_s, &w);
    AddStyle_lbl = ControlArray<Label>(u"AddStyle_lbl"_s, &w);
    for (int16_t i = 0; i < 6; ++i) {
        auto* item = new PictureBox(&w);
        // All six items get the same place here; Form_Load passes them to the frame's
        // AlignControls once they exist.
        item->setGeometryTwips(680, 1740, 1900, 420);
        item->setMousePointer(99);
        NavigationPanel.add(item, i);
        auto* caption = new Label(item);
        caption->setBackStyle(0);
        caption->setCaption(QString::fromUtf16(kTitles[i]));
        caption->setGeometryTwips(240, 90, 1500, 255);
        NavigationTitle.add(caption, i);
        // The caption lies on top of the item and gets its own clicks, so both are connected to
        // the same handler.
        connect(item->events(), &ControlEvents::Click, this, [this, i] { navigationItemClicked(i); });
        connect(caption->events(), &ControlEvents::Click, this, [this, i] { navigationItemClicked(i); });

        auto* panel = new PictureBox(&w);
        panel->setGeometryTwips(2905, 1605, kPanelWidth, kPanelHeight);
        panel->setBackColor(0xE6F2F4);
        // Panels start hidden because they all share one place; the frame's ProcessClicks chooses
        // the one to show.
        panel->setOwnVisible(false);
        MainPanel.add(panel, i);
        auto* container = new PictureBox(panel);
        container->setGeometryTwips(0, 0, kPanelWidth, kPanelHeight);
        Picture_ContainerBox.add(container, i);
        auto* help = new PictureBox(container);
        help->setGeometryTwips(kPanelWidth - 375, 60, 255, 255);
        StyleWindowKit::makeHelpButton(*help);
        HELP.add(help, i);
        connect(help->events(), &ControlEvents::Click, this, [this, i] {
            // A zero handle is passed when the form has no window, so winId is not called on a
            // null pointer.
            mReg_Handler::ShowHelpTopic(window() ? qintptr(window()->winId()) : 0, QString::fromUtf16(kHelpTopics[i]));
        });
        auto* line = new PictureBox(container);
        line->setBackColor(0xC0C0C0);
        line->setGeometryTwips(240, 3450, kPanelWidth - 480, 15);
        Line1.add(line, i);
        auto* save = new QVButton(container);
        save->setCaption(u"Save Style"_s);
        save->setGeometryTwips(kPanelWidth - 1700, 3600, 1460, 375);
        AddStyle.add(save, i);
        // The button reports its array index, which is the tab because it was added at i.
        connect(save, &QVButton::Press, this, [this](int Index) { SaveOrUpdateStyle(int16_t(Index)); });
        // Stands in for the save button while the name prompt is open. It stays hidden and without
        // text until showSaveAsLabel puts it over the button's place.
        auto* saveAs = new Label(container);
        saveAs->setBackStyle(0);
        saveAs->setOwnVisible(false);
        AddStyle_lbl.add(saveAs, i);
        connect(saveAs->events(), &ControlEvents::Click, this, [this, i] { SaveOrUpdateStyle(i); });
    }
    // Animation and Font have pages of their own; the other four types are built from their
    // parameter lists by one method. The containers from the loop above are the parents, so the
    // pages come after it.
    createAnimationPage(w, Picture_ContainerBox(0));
    createFontPage(w, Picture_ContainerBox(1));
    for (int16_t tab = 2; tab < 6; ++tab)
        createEffectPage(w, Picture_ContainerBox(tab), tab);

    // The name prompt, at window level so that it serves every tab.
    StyleName_Panel = ControlArray<PictureBox>(u"StyleName_Panel"_s, &w);
    StyleName_TB = ControlArray<TextBox>(u"StyleName_TB"_s, &w);
    StyleNameOK_btn = ControlArray<QVButton>(u"StyleNameOK_btn"_s, &w);
    StyleNameCancel_Btn = ControlArray<QVButton>(u"StyleNameCancel_Btn"_s, &w);
    StyleName_LBL = ControlArray<Label>(u"StyleName_LBL"_s, &w);
    ErrorMessage_LBL = ControlArray<Label>(u"ErrorMessage_LBL"_s, &w);
    auto* prompt = new PictureBox(&w);
    prompt->setBackColor(0xF0E8E2);
    prompt->setOwnVisible(false);
    // The prompt is a single element at index 0. Its tag carries the tab being saved, written by
    // openNamePrompt and read back by StyleNameOK_Click.
    StyleName_Panel.add(prompt, 0);
    auto* promptLabel = new Label(prompt);
    promptLabel->setCaption(u"Style name:"_s);
    promptLabel->setOwnVisible(false);
    StyleName_LBL.add(promptLabel, 0);
    auto* nameBox = new TextBox(prompt);
    nameBox->setGeometryTwips(60, 90, 2160, 285);
    StyleName_TB.add(nameBox, 0);
    connect(nameBox->events(), &ControlEvents::GotFocus, this, [this] {
        if (StyleName_TB.exists(0))
            StyleName_TB(0)->selectAll();
    });
    // Enter in the name box saves, as the Save button beside it does.
    connect(nameBox, &QLineEdit::returnPressed, this, [this] { StyleNameOK_Click(); });
    auto* saveName = new QVButton(prompt);
    saveName->setCaption(u"Save"_s);
    saveName->setGeometryTwips(2300, 60, 900, 345);
    StyleNameOK_btn.add(saveName, 0);
    connect(saveName, &QVButton::Press, this, [this] { StyleNameOK_Click(); });
    auto* discard = new QVButton(prompt);
    discard->setCaption(u"Discard"_s);
    discard->setGeometryTwips(3300, 60, 900, 345);
    StyleNameCancel_Btn.add(discard, 0);
    connect(discard, &QVButton::Press, this, [this] { StyleNameCancel_Click(); });
    auto* taken = new Label(prompt);
    taken->setCaption(u"[style name already exists]"_s);
    taken->setOwnVisible(false);
    ErrorMessage_LBL.add(taken, 0);

    gErr_Message = w.add<Label>(u"gErr_Message"_s);
    gErr_Message->setCaption(u"[style name already exists]"_s);
    gErr_Message->setForeColor(0x0000C0);
    gErr_Message->setOwnVisible(false);
    // Runs only while a message is up: ShowStyleMessage starts it, and Timer_Error_Timer stops it
    // after a fixed number of ticks.
    Timer_Error = new QTimer(&w);
    Timer_Error->setInterval(200);
    connect(Timer_Error, &QTimer::timeout, this, [this] { Timer_Error_Timer(); });

    // OK and Cancel are plain labels with no click handler here; Form_Load hands them to the
    // frame, which runs their clicks.
    btnOK = w.add<Label>(u"btnOK"_s);
    btnOK->setCaption(u"OK"_s);
    btnOK->setAlignment(Qt::AlignCenter);
    btnOK->setStyleSheet(u"QLabel { border: 1px solid #8A9BB8; background: #E4E9F2; }"_s);
    btnOK->setGeometryTwips(kWidth - 3000, kHeight - 600, 1300, 375);
    btnCancel = w.add<Label>(u"btnCancel"_s);
    btnCancel->setCaption(u"Cancel"_s);
    btnCancel->setAlignment(Qt::AlignCenter);
    btnCancel->setStyleSheet(btnOK->styleSheet());
    btnCancel->setGeometryTwips(kWidth - 1560, kHeight - 600, 1300, 375);
}

void frmStyles::createAnimationPage(FormWindow& w, PictureBox* page) {
    auto label = [&](const QString& name, const QString& caption, int row) {
        auto* l = w.add<Label>(name, page);
        l->setBackStyle(0);
        l->setCaption(caption);
        const Twips::Rect at = labelPlace(row);
        l->setGeometryTwips(at.left, at.top, at.width, at.height);
    };
    label(u"AnimationProperty_lbl"_s, u"Style animation type:"_s, 0);
    // Combo boxes use the box column's left edge, 2460, but are placed by hand because they need
    // 2700 twips where boxPlace gives 700.
    Property_CB = w.add<ComboBox>(u"Property_CB"_s, page);
    Property_CB->setGeometryTwips(2460, 360, 2700, 315);
    label(u"Start_lbl"_s, u"Start from:"_s, 1);
    Start_TB = w.add<TextBox>(u"Start_TB"_s, page);
    Start_SP = w.add<SpinButton>(u"Start_SP"_s, page);
    label(u"Duration_LBL"_s, u"Duration (in sec):"_s, 2);
    Duration_TB = w.add<TextBox>(u"Duration_TB"_s, page);
    Duration_SP = w.add<SpinButton>(u"Duration_SP"_s, page);
    label(u"Easing_LBL"_s, u"Easing:"_s, 3);
    Easing_CB = w.add<ComboBox>(u"Easing_CB"_s, page);
    Easing_CB->setGeometryTwips(2460, 360 + 3 * 480, 2700, 315);
    // Pairs each text box with its up-down so that both are set up by the same steps; the initial
    // text also seeds the spin value.
    const struct {
        TextBox* box;
        SpinButton* spin;
        int row;
        const char16_t* initial;
    } boxes[] = {{Start_TB, Start_SP, 1, u"0"}, {Duration_TB, Duration_SP, 2, u"2"}};
    for (const auto& b : boxes) {
        const Twips::Rect at = boxPlace(b.row);
        b.box->setGeometryTwips(at.left, at.top, at.width, at.height);
        b.box->setText(QString::fromUtf16(b.initial));
        b.spin->setGeometryTwips(at.left + at.width, at.top, 255, at.height);
        // The range is set before the value so that the value is tested against 0 to 999 and not
        // against the spin's own default range.
        b.spin->setRange(0, 999);
        b.spin->trySetValue(b.box->text().toInt());
        b.spin->setBuddy(b.box);
        // Registers the box under tab 0, so pageTakesItsNumbers looks at it when an animation
        // style is saved.
        checkNumberBox(b.box, b.spin, 0);
    }
}

void frmStyles::createFontPage(FormWindow& w, PictureBox* page) {
    auto label = [&](const QString& name, const QString& caption, const Twips::Rect& at) {
        auto* l = w.add<Label>(name, page);
        l->setBackStyle(0);
        l->setCaption(caption);
        l->setGeometryTwips(at.left, at.top, at.width, at.height);
        return l;
    };
    // Builds a text box with its up-down and returns both, which std::tie unpacks into the
    // members. The minimum differs by field: a font size starts at 1, margins and spacing at 0.
    auto numberBox = [&](const QString& name, const QString& spinName, const QString& initial, int row, int minimum) {
        auto* box = w.add<TextBox>(name, page);
        const Twips::Rect at = boxPlace(row);
        box->setGeometryTwips(at.left, at.top, at.width, at.height);
        box->setText(initial);
        auto* spin = w.add<SpinButton>(spinName, page);
        spin->setGeometryTwips(at.left + at.width, at.top, 255, at.height);
        spin->setRange(minimum, 999);
        spin->trySetValue(initial.toInt());
        spin->setBuddy(box);
        checkNumberBox(box, spin, 1);
        return std::pair{box, spin};
    };
    auto colourBox = [&](const QString& name, int row) {
        auto* box = w.add<PictureBox>(name, page);
        const Twips::Rect at = boxPlace(row);
        box->setGeometryTwips(at.left, at.top, 495, at.height);
        box->setBorderStyle(1);
        box->setMousePointer(99);
        return box;
    };
    label(u"FontName_lbl"_s, u"Font Name:"_s, labelPlace(0));
    FontName_CB = w.add<TextBox>(u"FontName_CB"_s, page);
    FontName_CB->setGeometryTwips(2460, 360, 1050, 285);
    FontName_CB->setText(u"Verdana"_s);
    // Connected after the default name is set, so only later changes go through the recasing.
    connect(FontName_CB, &QLineEdit::textChanged, this, [this] { FontName_CB_Change(); });
    btnFontSelect = w.add<PictureBox>(u"btnFontSelect"_s, page);
    btnFontSelect->setGeometryTwips(3540, 360, 285, 285);
    btnFontSelect->setBackColor(0xE0E0E0);
    btnFontSelect->setToolTipText(u"Choose a font"_s);
    btnFontSelect->setMousePointer(99);
    connect(btnFontSelect->events(), &ControlEvents::Click, this, [this] { btnFontSelect_Click(); });
    label(u"FontSize_lbl"_s, u"Font size:"_s, labelPlace(1));
    std::tie(FontSize_tb, FontSize_sp) = numberBox(u"FontSize_tb"_s, u"FontSize_sp"_s, u"9"_s, 1, 1);
    label(u"FontColor_lbl"_s, u"Font color:"_s, labelPlace(2));
    FontColor_picker = colourBox(u"FontColor_picker"_s, 2);
    FontColor_picker->setBackColor(0);
    FontColor_picker->setTag(u"empty"_s);
    letterSpacing_lbl = label(u"letterSpacing_lbl"_s, u"Letter spacing:"_s, labelPlace(3));
    std::tie(letterSpacing_tb, letterSpacing_sp) =
        numberBox(u"letterSpacing_tb"_s, u"letterSpacing_sp"_s, u"0"_s, 3, 0);
    label(u"leftMargin_lbl"_s, u"Left margin:"_s, labelPlace(4));
    std::tie(leftMargin_tb, leftMargin_sp) = numberBox(u"leftMargin_tb"_s, u"leftMargin_sp"_s, u"0"_s, 4, 0);
    auto check = [&](const QString& name, const QString& caption, double left, double top, double width) {
        auto* box = w.add<CheckBox>(name, page);
        box->setCaption(caption);
        box->setGeometryTwips(left, top, width, 285);
        return box;
    };
    Bold_chk = check(u"Bold_chk"_s, u"Bold"_s, 240, 2790, 900);
    Italics_chk = check(u"Italics_chk"_s, u"Italics"_s, 1300, 2790, 1000);
    Underline_chk = check(u"Underline_chk"_s, u"Underline"_s, 2500, 2790, 1200);
    // Row 5 stays empty on this page: the font button reaches to 3825 twips on the first line and
    // would overlap a label at 3600.
    label(u"bgColor_lbl"_s, u"Background color:"_s, labelPlace(6));
    bgColor_picker = colourBox(u"bgColor_picker"_s, 6);
    label(u"borderColor_lbl"_s, u"Border color:"_s, labelPlace(7));
    borderColor_picker = colourBox(u"borderColor_picker"_s, 7);
    Align_lbl = label(u"Align_lbl"_s, u"Align:"_s, labelPlace(8));
    // The alignment controls start hidden. BuildStyle passes the list's visibility on to the style
    // text, so showing it affects the saved style as well as the screen.
    Align_lbl->setOwnVisible(false);
    align_CB = w.add<ComboBox>(u"align_CB"_s, page);
    const Twips::Rect alignAt = boxPlace(8);
    align_CB->setGeometryTwips(alignAt.left, alignAt.top, 900, 315);
    align_CB->addItems(styles::alignments());
    // No entry is chosen at first; BuildStyle reads index -1 as an empty alignment.
    align_CB->setListIndex(-1);
    align_CB->setOwnVisible(false);
    // Placed by hand at the last line of the right column, where row 9 would fall: 360 + 4 * 480 =
    // 2280.
    isHTML_chk = check(u"isHTML_chk"_s, u"Render text as HTML"_s, 3600, 360 + 4 * 480, 2700);
    isHTML_chk->setOwnVisible(false);

    // Background and border can be "no colour", which BuildStyle tells from the box's tag, so a
    // picked colour must replace that tag. The font colour has no such state and needs no mark.
    const struct {
        PictureBox* box;
        bool marksChanged;
    } pickers[] = {{FontColor_picker, false}, {bgColor_picker, true}, {borderColor_picker, true}};
    for (const auto& p : pickers)
        connect(p.box->events(), &ControlEvents::Click, this,
                [this, box = p.box, marks = p.marksChanged] { pickColour(box, marks); });
}

void frmStyles::createEffectPage(FormWindow& w, PictureBox* page, int16_t tab) {
    // The names of the page's controls, in the order of the type's parameters.
    static const QHash<QString, Row> kRows[] = {
        {},
        {},
        {{u"blurx"_s, {u"Blur_BlurX_tb", u"Blur_BlurX_lbl", u"Horizontal Blur:", u"Blur_BlurX_sp"}},
         {u"blury"_s, {u"Blur_BlurY_tb", u"Blur_BlurY_lbl", u"Vertical Blur:", u"Blur_BlurY_sp"}},
         {u"quality"_s, {u"Blur_Quality_tb", u"Blur_Quality_lbl", u"Quality:", u"Blur_Quality_sp"}}},
        {{u"angle"_s, {u"Angle_TB", u"Angle_lbl", u"Angle of the Bevel:", u"Angle_SP"}},
         {u"Distance"_s, {u"Distance_TB", u"Distance_lbl", u"Distance of the Bevel:", u"Distance_SP"}},
         {u"shadowColor"_s, {u"shadowColor_picker", u"shadowColor_lbl", u"Bevel shadow color:", nullptr}},
         {u"shadowAlpha"_s, {u"shadowAlpha_tb", u"shadowAlpha_lbl", u"Shadow transparency:", u"shadowAlpha_sp"}},
         {u"highlightColor"_s, {u"highlightColor_picker", u"highlightColor_lbl", u"Bevel highlight color:", nullptr}},
         {u"highlightAlpha"_s,
          {u"highlightAlpha_tb", u"highlightAlpha_lbl", u"Highlight transparency:", u"highlightAlpha_sp"}},
         {u"blurX"_s, {u"blurX_tb", u"blurX_lbl", u"Horizontal Blur:", u"blurx_sp"}},
         {u"blurY"_s, {u"blurY_tb", u"blurY_lbl", u"Vertical Blur:", u"blurY_sp"}},
         {u"Strength"_s, {u"Strength_TB", u"Strength_lbl", u"Strength:", u"Strength_SP"}},
         {u"Quality"_s, {u"Quality_tb", u"Quality_lbl", u"Quality:", u"Quality_sp"}}},
        {{u"color"_s, {u"Glow_Color_picker", u"Glow_Color_lbl", u"Color:", nullptr}},
         {u"alpha"_s, {u"Glow_Alpha_tb", u"Glow_Alpha_lbl", u"Transparency:", u"Glow_Alpha_sp"}},
         {u"blurx"_s, {u"Glow_blurX_tb", u"Glow_blurX_lbl", u"Horizontal Blur:", u"Glow_blurX_sp"}},
         {u"blury"_s, {u"Glow_blurY_tb", u"Glow_blurY_lbl", u"Vertical Blur:", u"Glow_blurY_sp"}},
         {u"strength"_s, {u"Glow_Strength_TB", u"Glow_Strength_lbl", u"Strength:", u"Glow_Strength_sp"}},
         {u"quality"_s, {u"Glow_Quality_tb", u"Glow_Quality_lbl", u"Quality:", u"Glow_Quality_sp"}}},
        {{u"Distance"_s, {u"Shadow_Distance_TB", u"Shadow_Distance_LBL", u"Distance:", u"Shadow_Distance_SP"}},
         {u"Angle"_s, {u"Shadow_Angle_TB", u"Shadow_Angle_LBL", u"Angle:", u"Shadow_Angle_SP"}},
         {u"Color"_s, {u"Shadow_Color_picker", u"Shadow_Color_LBL", u"Color:", nullptr}},
         {u"Alpha"_s, {u"Shadow_Alpha_tb", u"Shadow_Alpha_LBL", u"Transparency:", u"Shadow_Alpha_sp"}},
         {u"blurX"_s, {u"Shadow_blurX_tb", u"Shadow_blurX_LBL", u"Horizontal Blur:", u"Shadow_blurX_sp"}},
         {u"blurY"_s, {u"Shadow_blurY_tb", u"Shadow_blurY_LBL", u"Vertical Blur:", u"Shadow_blurY_sp"}},
         {u"Strength"_s, {u"Shadow_Strength_TB", u"Shadow_Strength_LBL", u"Strength:", u"Shadow_Strength_sp"}},
         {u"Quality"_s, {u"Shadow_Quality_tb", u"Shadow_Quality_LBL", u"Quality:", u"Shadow_Quality_sp"}}},
    };
    // The parameter list decides which rows appear and in what order; kRows only supplies names
    // and captions. A new parameter needs an entry under exactly the same attribute, because the
    // lookup is case-sensitive: Blur uses "blurx" where Bevel uses "blurX".
    const QList<styles::StyleParameter> parameters = styles::effectParameters(StyleType(tab));
    for (int r = 0; r < parameters.size(); ++r) {
        const styles::StyleParameter& p = parameters[r];
        // An attribute with no entry gives a Row of null pointers, and its null spin would build a
        // nameless colour box, so both tables must be kept in step.
        const Row row = kRows[tab].value(p.attribute);
        auto* label = w.add<Label>(QString::fromUtf16(row.label), page);
        label->setBackStyle(0);
        label->setCaption(QString::fromUtf16(row.caption));
        const Twips::Rect la = labelPlace(r);
        label->setGeometryTwips(la.left, la.top, la.width, la.height);
        const Twips::Rect at = boxPlace(r);
        if (!row.spin) {
            auto* box = w.add<PictureBox>(QString::fromUtf16(row.box), page);
            box->setGeometryTwips(at.left, at.top, 495, at.height);
            box->setBorderStyle(1);
            box->setMousePointer(99);
            box->setBackColor(colourOf(p.defaultValue));
            // The maps are keyed by the attribute name, which lets BuildStyle gather the page's
            // values without knowing the individual controls.
            effectColours[tab].insert(p.attribute, box);
            connect(box->events(), &ControlEvents::Click, this, [this, box] { pickColour(box, false); });
            continue;
        }
        auto* box = w.add<TextBox>(QString::fromUtf16(row.box), page);
        box->setGeometryTwips(at.left, at.top, at.width, at.height);
        box->setText(p.defaultValue);
        auto* spin = w.add<SpinButton>(QString::fromUtf16(row.spin), page);
        spin->setGeometryTwips(at.left + at.width, at.top, 255, at.height);
        // Unlike the other two pages, the limits come from the parameter itself. They also decide
        // what the text box accepts, since checkNumberBox reads them back from the spin.
        spin->setRange(p.minimum, p.maximum);
        spin->trySetValue(p.defaultValue.toInt());
        spin->setBuddy(box);
        // The quality is how many times the effect is applied.
        checkNumberBox(box, spin, tab, p.attribute.compare(u"quality"_s, Qt::CaseInsensitive) == 0);
        effectBoxes[tab].insert(p.attribute, box);
    }
}

// ---------------------------------------------------------------------------------------------
// Load and unload

void frmStyles::Form_Load() {
    // The frame is made first because the tab switching below goes through it. It is created on
    // each load, since Form_Unload gives it up.
    m_frame = StyleWindowKit::makeFrame(window(), btnCross, btnTitlebar, ImageList1);
    // The window's own OK handling runs first and decides through ReadyToClose.
    m_frame->SetOKButton(btnOK, [this] { btnOK_Click(); });
    m_frame->SetCancelButton(btnCancel);
    m_frame->AlignControls(MainPanel, NavigationPanel, NavigationTitle);
    m_frame->ProcessClicks(0, MainPanel, NavigationPanel, NavigationTitle);

    // Resets the tab state and the message count, so that nothing is left over from an earlier
    // load of the same form object.
    bCurrentMainPanelIndex = 0;
    iRequestedPanelIndex = 0;
    bSkipUnsavedCheck = false;
    iErrorTicks = 0;

    // The lists are filled before the control state is recorded further down; filled later, their
    // first selections could pass for unsaved changes.
    AddAnimationStyles();
    AddEasingStyles();

    for (int16_t i = 0; i < 6; ++i)
        mGridUtils::DrawColorSwatch(*Picture_ContainerBox(i), kContainerColour, kContainerColour);
    // Background and border start as "no colour", so a new font style names neither until the user
    // picks one.
    mGridUtils::DrawNoColorSwatch(*bgColor_picker);
    mGridUtils::DrawNoColorSwatch(*borderColor_picker);

    if (!oControlState)
        oControlState = std::make_unique<cControlState>();
    oControlState->setFormToCheck(window());
    // Sets what PromptForUnsavedStyle compares with, so it has to follow every step above that
    // fills or draws a control.
    oControlState->SetDefaultsValues();

    // The prompt gets its size here, 4305 by 465. openNamePrompt only moves it, to top 4440, and
    // does not size it again.
    StyleName_Panel(0)->setGeometryTwips(4740, 4140, 4305, 465);

    if (std::find(std::begin(kNoAnimationTypes), std::end(kNoAnimationTypes), vurlo_ChartType) !=
        std::end(kNoAnimationTypes)) {
        // For these chart types the Animation item is switched off and the window opens on Font.
        // This comes after the state is recorded, so the switch finds nothing unsaved to ask
        // about.
        NavigationPanel(0)->setOwnEnabled(false);
        NavigationTitle(0)->setOwnEnabled(false);
        NavigationPanel_Click(1);
    }
    StyleWindowKit::centreOnScreen(*window());
}

void frmStyles::Form_Unload(int& Cancel) {
    Q_UNUSED(Cancel);
    // A tick after unloading would touch gErr_Message, which belongs to the window.
    if (Timer_Error)
        Timer_Error->stop();
    // The frame may be running the click that unloads the window.
    if (m_frame)
        m_frame.release()->deleteLater();
}

void frmStyles::AddAnimationStyles() {
    Property_CB->addItems(styles::animationProperties());
    // The first entry is preselected. BuildStyle stores the property by its list index, so this
    // list must keep the order of styles::animationProperties().
    Property_CB->setListIndex(0);
}

void frmStyles::AddEasingStyles() {
    Easing_CB->addItems(styles::easingNames());
    Easing_CB->setListIndex(0);
}

// ---------------------------------------------------------------------------------------------
// Tabs

void frmStyles::navigationItemClicked(int16_t Index) {
    // In edit mode the shown tab's own item would drop the edit; it does nothing.
    if (bEditMode && Index == bCurrentMainPanelIndex)
        return;
    // A direct add has one tab; its item switches without asking to save.
    if (bDirectAdd)
        bSkipUnsavedCheck = true;
    // Code that switches tabs itself, such as Form_Load and StyleNameCancel_Click, calls
    // NavigationPanel_Click directly and so bypasses the two checks above.
    NavigationPanel_Click(Index);
}

// Switches to another tab unless the shown page has unsaved changes; then it opens the name
// prompt, returns and leaves the old tab in place.
void frmStyles::NavigationPanel_Click(int16_t Index) {
    // This also turns an "Update" caption back into "Save Style". Code that wants a tab in update
    // mode must therefore set the caption after switching to it.
    vb::skipOnError([&] { AddStyle(Index)->setCaption(u"Save Style"_s); });
    if (!bDirectAdd) {
        vb::skipOnError([&] {
            AddStyle_lbl(Index)->setOwnVisible(false);
            AddStyle(Index)->setOwnVisible(true);
        });
    }
    // Stored before the check so that the wanted tab is still known if the prompt interrupts the
    // switch; StyleNameCancel_Click then completes it.
    iRequestedPanelIndex = Index;
    if (!bSkipUnsavedCheck && PromptForUnsavedStyle())
        return;
    // The flag covers one switch only. Left set, it would let the next tab change drop unsaved
    // work without asking.
    bSkipUnsavedCheck = false;
    bCurrentMainPanelIndex = Index;
    gErr_Message->setOwnVisible(false);
    if (m_frame)
        vb::skipOnError([&] { m_frame->ProcessClicks(Index, MainPanel, NavigationPanel, NavigationTitle); });
}

// Locks or unlocks the window behind the name prompt. Only the navigation item of exceptIndex is
// left untouched; its page is switched like the rest. EnablePanels(false, 2) disables all six
// pages, OK, Cancel and every item but the third, while -1 matches no tab and so reaches
// everything. The prompt itself lies at window level and stays usable.
void frmStyles::EnablePanels(bool bEnable, int16_t exceptIndex) {
    for (int16_t i = 0; i < 6; ++i) {
        if (i != exceptIndex) {
            NavigationPanel(i)->setOwnEnabled(bEnable);
            NavigationTitle(i)->setOwnEnabled(bEnable);
        }
        MainPanel(i)->setOwnEnabled(bEnable);
    }
    btnOK->setOwnEnabled(bEnable);
    btnCancel->setOwnEnabled(bEnable);
}

// ---------------------------------------------------------------------------------------------
// Save, the name prompt and its checks

void frmStyles::showSaveAsLabel(int16_t tab) {
    // Swaps the tab's save button for the label while the prompt is open; showSaveButton undoes
    // it. The label is sized to its text first, then placed at the button's left edge, 45 twips
    // lower.
    vb::skipOnError([&] {
        QVButton* save = AddStyle(tab);
        save->setCaption(u"Save Style As"_s);
        save->setOwnVisible(false);
        Label* label = AddStyle_lbl(tab);
        label->setCaption(u"Save Style As"_s);
        label->adjustSize();
        label->moveTwips(save->leftTwips(), save->topTwips() + 45);
        label->setOwnVisible(true);
    });
}

void frmStyles::showSaveButton(int16_t tab, const QString& caption) {
    // Restores the button with the given caption. The caption is more than text, because
    // SaveOrUpdateStyle reads it to choose between saving and updating.
    vb::skipOnError([&] {
        AddStyle(tab)->setCaption(caption);
        AddStyle_lbl(tab)->setOwnVisible(false);
        AddStyle(tab)->setOwnVisible(true);
    });
}

QString frmStyles::proposedName(int16_t tab) const {
    // Other cases take the general new name. If that name is in use, ValidateStyleName refuses it
    // when the user presses Save, a check that the OK of a direct add does not make.
    if (!bDirectAdd || tab != 1)
        return mUtils::NewStyleName(tab);
    // A direct add never proposes a name that a style already has: OK would overwrite it.
    for (qsizetype n = styles::StyleRegistry::current().styles(StyleType::Font).count();; ++n) {
        // Numbering starts at the count of font styles: with three stored, Font_3 is tried first,
        // then Font_4 if that name is taken by a style of any type. The registry is finite, so the
        // loop ends.
        const QString name = u"Font_"_s + QString::number(n);
        if (!StyleNameExists(name))
            return name;
    }
}

// Shows the prompt and returns at once; it does not wait for an answer. The rest of the save
// happens in StyleNameOK_Click or StyleNameCancel_Click.
void frmStyles::openNamePrompt(int16_t tab) {
    PictureBox* prompt = StyleName_Panel(0);
    // Raised because the prompt lies over the pages, which are its siblings in the window.
    prompt->raise();
    prompt->moveTwips(4740, 4440);
    StyleName_TB(0)->setText(proposedName(tab));
    // Remembers the tab to save, which need not be the one the user asked to go to.
    prompt->setTag(QString::number(tab));
    prompt->setOwnVisible(true);
    StyleName_TB(0)->setFocus();
    StyleName_TB(0)->selectAll();
}

void frmStyles::checkNumberBox(TextBox* box, SpinButton* spin, int16_t tab, bool count) {
    // The spin's range decides what the box takes, not a length cap that would cut a text silently.
    m_numberBoxes[tab].append(box);
    // The limits are read from the spin on every change and not captured once, so a range set
    // later takes effect. The refusal is stored on the box, where isRefused finds it.
    connect(box->events(), &ControlEvents::Change, this, [box, spin, count] {
        box->setRefusal(
            NumberRule::refusal(box->text(), NumberRule::range(spin->minimum(), spin->maximum(), count)));
    });
}

bool frmStyles::pageTakesItsNumbers(int16_t tab) {
    // A tab outside 0 to 5 has no boxes to object, and the test also keeps the index within
    // m_numberBoxes.
    if (tab < 0 || tab >= 6)
        return true;
    // Stops at the first refused box, explains and moves the focus there. The QPointer test passes
    // over boxes that have already been destroyed.
    for (const QPointer<TextBox>& box : m_numberBoxes[tab]) {
        if (box && box->isRefused()) {
            ShowStyleMessage(u"A box holds a value it cannot take; correct or empty it to save the style."_s);
            box->setFocus();
            return false;
        }
    }
    return true;
}

// Saves the page of a tab. In update mode it rewrites the style at once under the name already in
// StyleName_TB; otherwise it locks the window and asks for a name, and nothing is stored until the
// prompt is confirmed.
void frmStyles::SaveOrUpdateStyle(int16_t Index) {
    if (!AddStyle.exists(Index) || !pageTakesItsNumbers(Index))
        return;
    if (vb::LCaseAscii(AddStyle(Index)->caption()) == u"update") {
        BuildStyle(Index);
        // Passing false keeps the window open after the chart is rewritten; btnOK_Click makes its
        // own call to close it.
        WriteStylesToChart(false);
        // The page has just been stored, so it should no longer count as changed when the user
        // leaves it.
        if (oControlState)
            oControlState->SetDefaultsValues();
        return;
    }
    EnablePanels(false, Index);
    if (!bDirectAdd)
        showSaveAsLabel(iRequestedPanelIndex);
    openNamePrompt(Index);
}

// Finishes a save once a name is entered. The shown tab stays where it is even if the prompt came
// from a tab switch; only Discard goes on to the requested tab.
void frmStyles::StyleNameOK_Click() {
    const auto tab = int16_t(StyleName_Panel(0)->tag().toInt());
    // Tested again because a prompt opened by PromptForUnsavedStyle has not passed through the
    // check in SaveOrUpdateStyle. The prompt closes so that the user can correct the page.
    if (!pageTakesItsNumbers(tab)) {
        StyleName_Panel(0)->setOwnVisible(false);
        EnablePanels(true, -1);
        return;
    }
    // With a bad name the prompt stays open for another try, while the pages are unlocked again.
    if (!ValidateStyleName(tab)) {
        EnablePanels(true, -1);
        return;
    }
    showSaveButton(iRequestedPanelIndex, u"Save Style"_s);
    // The name box must still hold the confirmed name here, since both BuildStyle and
    // ShowStyleAdded read it.
    BuildStyle(tab);
    EnablePanels(true, -1);
    ShowStyleAdded();
    if (oControlState)
        oControlState->SetDefaultsValues();
}

// Drops the save and carries out the tab switch that the prompt held up. If the prompt came from
// the save button, the requested tab is usually the shown one and the switch just shows it again.
void frmStyles::StyleNameCancel_Click() {
    EnablePanels(true, -1);
    StyleName_Panel(0)->setOwnVisible(false);
    // Without this the switch below could find the same unsaved changes and open the prompt again.
    bSkipUnsavedCheck = true;
    if (oControlState)
        oControlState->SetDefaultsValues();
    // Kept aside because NavigationPanel_Click overwrites bCurrentMainPanelIndex, and the tab
    // being left also needs its save button back.
    const int16_t shown = bCurrentMainPanelIndex;
    NavigationPanel_Click(iRequestedPanelIndex);
    showSaveButton(iRequestedPanelIndex, u"Save Style"_s);
    showSaveButton(shown, u"Save Style"_s);
}

// Checks the name for the style of tab Index and reports the first problem. A missing animation
// type closes the prompt, as it is mended on the page; a bad name leaves it open.
bool frmStyles::ValidateStyleName(int16_t Index) {
    const QString name = StyleName_TB(0)->text();
    if (Index == 0 && Property_CB->text().isEmpty()) {
        StyleName_Panel(0)->setOwnVisible(false);
        // The page was disabled for the prompt and a disabled control cannot take the focus, so it
        // is enabled before setFocus; the caller unlocks the rest.
        MainPanel(0)->setOwnEnabled(true);
        Property_CB->setFocus();
        ShowStyleMessage(u"Please select 'Style Animation Type'."_s);
        return false;
    }
    // Shared ending for the name errors: shows the message, returns to the name box and gives the
    // false that the caller passes on.
    const auto refuse = [this](const QString& message) {
        ShowStyleMessage(message);
        StyleName_TB(0)->setFocus();
        return false;
    };
    if (name.isEmpty())
        return refuse(u"Please enter 'Style Name'."_s);
    // These characters would break the entry lists, the apply lists and the quoted values.
    if (!styles::isValidStyleName(name))
        return refuse(u"A style name cannot hold | , ' \" < > &, tabs or line breaks."_s);
    if (StyleNameExists(name))
        return refuse(u"Style name already exists."_s);
    return true;
}

// Looks through all types, not just the one being saved. A chart object lists its styles by name
// alone, so the same name under two types could not be told apart.
bool frmStyles::StyleNameExists(const QString& name) const {
    const styles::StyleRegistry& registry = styles::StyleRegistry::current();
    for (int t = 0; t < styles::kStyleTypeCount; ++t)
        if (registry.styles(StyleType(t)).contains(name))
            return true;
    return false;
}

void frmStyles::ShowStyleAdded() {
    ShowStyleMessage(u"Style Added: "_s + StyleName_TB(0)->text());
    StyleName_Panel(0)->setOwnVisible(false);
}

void frmStyles::ShowStyleMessage(const QString& text) {
    vb::skipOnError([&] {
        // The message belongs to one page at a time, so it is moved into the shown one. Qt hides a
        // widget when its parent changes; the timer's first tick makes it visible.
        gErr_Message->setParent(MainPanel(bCurrentMainPanelIndex));
        gErr_Message->moveTwips(240, 3420);
        gErr_Message->setCaption(text);
        gErr_Message->adjustSize();
        gErr_Message->raise();
        Timer_Error->start();
    });
}

void frmStyles::Timer_Error_Timer() {
    // With ticks 200 ms apart and the count starting at 0, the first 11 ticks keep the message up
    // and the 12th removes it, about 2.4 seconds after it was requested.
    if (iErrorTicks <= 10) {
        gErr_Message->setOwnVisible(true);
        ++iErrorTicks;
        return;
    }
    Timer_Error->stop();
    gErr_Message->setOwnVisible(false);
    iErrorTicks = 0;
}

// Returns true when the name prompt was opened, in which case the caller must give up its action:
// the answer arrives later through the prompt's own buttons.
bool frmStyles::PromptForUnsavedStyle() {
    Control* changed = nullptr;
    if (!oControlState || !oControlState->CheckValues(changed))
        return false;
    const int16_t shown = bCurrentMainPanelIndex;
    // The shown tab's own item stays enabled while the prompt is open; the other items, OK and
    // Cancel are locked.
    EnablePanels(false, shown);
    openNamePrompt(shown);
    showSaveAsLabel(shown);
    return true;
}

// ---------------------------------------------------------------------------------------------
// OK and the chart

void frmStyles::btnOK_Click() {
    // Each path sets ReadyToClose, because the frame decides from it, after this handler returns,
    // whether the window may close.
    if (!m_frame)
        return;
    // A page whose box refuses its text saves nothing, and the window stays open.
    if ((bEditMode || (bDirectAdd && iIndexToEdit == 1)) && !pageTakesItsNumbers(iIndexToEdit)) {
        m_frame->ReadyToClose = false;
        return;
    }
    if (bEditMode) {
        m_frame->ReadyToClose = true;
        // Saves without asking as long as the page's caption still reads "Update". That branch
        // writes the chart too; the call below writes it and then unloads.
        SaveOrUpdateStyle(iIndexToEdit);
        WriteStylesToChart(true);
        return;
    }
    if (bDirectAdd) {
        m_frame->ReadyToClose = true;
        // Only a direct add of a font style builds one here and applies it to gObjectName; for
        // another tab just the chart is written.
        if (iIndexToEdit == 1) {
            BuildStyle(1);
            // The applications map is keyed by the object name in upper case, so a key in any
            // other case would make a second entry for the same object.
            const QString object = gObjectName.toUpper();
            const QString name = StyleName_TB(0)->text();
            styles::ApplicationMap& applications = styles::StyleRegistry::current().applications();
            // Works on a copy of the object's set and puts it back below, so styles already
            // applied to the object are kept. The style name is the key and its value stays empty.
            styles::StyleSet set = applications.value(object);
            set.set(name, QString());
            applications.set(object, set);
        }
        WriteStylesToChart(true);
        return;
    }
    // In the ordinary mode unsaved changes keep the window open behind the name prompt; the user
    // presses OK again after saving or discarding.
    m_frame->ReadyToClose = !PromptForUnsavedStyle();
}

void frmStyles::WriteStylesToChart(bool bUnload) {
    // The chart is updated before unload, after which the form's controls are no longer valid.
    mXMLUtils::ApplyStylesToPreview();
    if (bUnload)
        unload();
}

// Lists the style names applied to gObjectName in the chart. Case is ignored since the chart may
// write an object's name differently; an entry "A,B" gives the two names A and B. An object
// without styles gives an empty list.
QStringList frmStyles::GetObjectStyles() {
    const QString chartXml = mXMLUtils::PreviewChartStyles();
    const vb::OrderedDict<QString, QString> objects = mXMLUtils::LoadStylesFromXML(chartXml);
    for (const QString& key : objects.keys())
        if (key.compare(gObjectName, Qt::CaseInsensitive) == 0)
            return vb::Split(objects.value(key), u","_s);
    return {};
}

// Chooses the style that a direct add works on. The first font style already applied to the object
// is loaded into the page, and OK then stores the edits under that same name. Without one, a free
// name is proposed and the page keeps its present values.
QString frmStyles::CreateStyleName(const QString& ObjectName) {
    Q_UNUSED(ObjectName); // the object is gObjectName
    const styles::StyleMap& fonts = styles::StyleRegistry::current().styles(StyleType::Font);
    for (const QString& name : GetObjectStyles()) {
        // The object's list can hold styles of other types; names not found among the font styles
        // are passed over.
        if (const auto text = fonts.get(name)) {
            LoadFontStyle(name, *text);
            return name;
        }
    }
    const QString name = proposedName(iIndexToEdit);
    // The name goes into the prompt's box although the prompt is not shown, because BuildStyle and
    // btnOK_Click take it from there.
    StyleName_TB(0)->setText(name);
    return name;
}

// ---------------------------------------------------------------------------------------------
// The builders and the Font page

void frmStyles::BuildStyle(int16_t Index) {
    // The name is taken from the box whichever way it got there: typed in the prompt, proposed, or
    // loaded with a style. Callers must have settled it and checked the page's numbers first.
    const QString name = StyleName_TB(0)->text();
    const auto colourText = [](const PictureBox* box) { return CommonAPIs::ColorToHex(box->backColor()); };
    // A number box's number as the chart reads it ("2,5" typed is "2.5"); a page with a refused
    // box saves nothing.
    const auto numberText = [](const TextBox* box) {
        // Text from which no number can be read is passed on as it stands.
        return NumberRule::chartText(box->text(), NumberRule::anyNumber()).value_or(box->text());
    };
    switch (StyleType(Index)) {
    case StyleType::Animation: {
        styles::AnimationPage page;
        page.duration = numberText(Duration_TB);
        page.start = numberText(Start_TB);
        // The property goes by position and the easing by its text, so reordering the property
        // list would change what is saved.
        page.property = Property_CB->listIndex();
        page.easing = Easing_CB->text();
        styles::storeStyle(StyleType::Animation, name, styles::animationStyleText(name, page));
        return;
    }
    case StyleType::Font: {
        styles::FontPage page;
        page.fontName = FontName_CB->text();
        page.size = numberText(FontSize_tb);
        page.colour = colourText(FontColor_picker);
        page.bold = Bold_chk->value() == 1;
        page.italic = Italics_chk->value() == 1;
        page.underline = Underline_chk->value() == 1;
        // Each colour travels with a flag for "no colour", because the box always has some back
        // colour and that value alone could not show that none was chosen.
        page.background = {colourText(bgColor_picker), bgColor_picker->tag() == u"nocolor"};
        page.border = {colourText(borderColor_picker), borderColor_picker->tag() == u"nocolor"};
        page.leftMargin = numberText(leftMargin_tb);
        page.letterSpacing = numberText(letterSpacing_tb);
        page.isHtml = isHTML_chk->value() == 1;
        page.alignVisible = align_CB->isOwnVisible();
        page.align = align_CB->listIndex() >= 0 ? align_CB->text() : QString();
        styles::storeStyle(StyleType::Font, name, styles::fontStyleText(name, page));
        return;
    }
    case StyleType::Blur:
    case StyleType::Bevel:
    case StyleType::Glow:
    case StyleType::Shadow: {
        // Values are gathered by attribute in no particular order, since a QHash has none;
        // effectStyleText receives them keyed by name together with the type.
        QHash<QString, QString> values;
        for (auto it = effectBoxes[Index].cbegin(); it != effectBoxes[Index].cend(); ++it)
            values.insert(it.key(), numberText(it.value()));
        for (auto it = effectColours[Index].cbegin(); it != effectColours[Index].cend(); ++it)
            values.insert(it.key(), colourText(it.value()));
        styles::storeStyle(StyleType(Index), name, styles::effectStyleText(StyleType(Index), name, values));
        return;
    }
    }
}

void frmStyles::LoadFontStyle(const QString& name, const QString& styleText) {
    // Fills the page from a stored font style. The name is set as well, so that a later BuildStyle
    // stores under the same one.
    StyleName_TB(0)->setText(name);
    // The text fields and ticks go through the page; a missing or empty attribute leaves its control.
    styles::FontPage page;
    // The page is first filled with what the controls show, so a field that loadFontStyle does not
    // replace is written back unchanged.
    page.fontName = FontName_CB->text();
    page.size = FontSize_tb->text();
    page.bold = Bold_chk->value();
    page.italic = Italics_chk->value();
    page.underline = Underline_chk->value();
    page.leftMargin = leftMargin_tb->text();
    page.letterSpacing = letterSpacing_tb->text();
    page.isHtml = isHTML_chk->value();
    page.align = align_CB->listIndex() >= 0 ? align_CB->text() : QString();
    // Kept to tell whether the style set an alignment; if not, the list is left alone, including
    // the state with nothing selected.
    const QString alignBefore = page.align;
    styles::loadFontStyle(styleText, page);
    FontName_CB->setText(page.fontName);
    FontSize_tb->setText(page.size);
    Bold_chk->setValue(page.bold);
    Italics_chk->setValue(page.italic);
    Underline_chk->setValue(page.underline);
    leftMargin_tb->setText(page.leftMargin);
    letterSpacing_tb->setText(page.letterSpacing);
    isHTML_chk->setValue(page.isHtml);
    if (page.align != alignBefore)
        align_CB->selectListText(page.align);
    // A loaded colour is shown, so the box no longer reads as "no colour".
    const auto colour = [&](const char16_t* attribute, PictureBox* box) {
        // Colours are read straight from the style text. An absent or empty one returns early, so
        // a box showing "no colour" stays that way.
        const QString value = mXMLUtils::GetRootAttribute(QString::fromUtf16(attribute), styleText);
        if (value.isEmpty())
            return;
        // Clears the drawing of the "no colour" swatch, which would otherwise remain on top of the
        // new back colour.
        box->cls();
        box->setBackColor(colourOf(value));
        box->setTag(QString());
    };
    colour(u"color", FontColor_picker);
    colour(u"bgColor", bgColor_picker);
    colour(u"borderColor", borderColor_picker);
}

void frmStyles::FontName_CB_Change() {
    // setText below raises textChanged again and so re-enters this method; the flag ends that
    // second call at once.
    if (m_recasing)
        return;
    const QString recased = styles::properCase(FontName_CB->text());
    if (recased == FontName_CB->text())
        return;
    m_recasing = true;
    FontName_CB->setText(recased);
    FontName_CB->setCursorPosition(int(recased.size())); // the caret stays at the end
    m_recasing = false;
}

// Opens the font dialog with the page's present font and copies the choice back. Cancelling
// changes nothing on the page.
void frmStyles::btnFontSelect_Click() {
    int32_t colour = FontColor_picker->backColor();
    QFont font(FontName_CB->text());
    font.setBold(Bold_chk->value() == 1);
    font.setItalic(Italics_chk->value() == 1);
    font.setUnderline(Underline_chk->value() == 1);
    // An empty, unreadable or non-positive size is not passed on, as a QFont needs a point size
    // above zero; the font then keeps its default size.
    if (const auto size = vb::parseNumber(FontSize_tb->text()); size && *size > 0)
        font.setPointSizeF(*size);
    bool cancelled = true;
    const std::optional<QFont> chosen = CommonAPIs::PickFont(font, colour, cancelled);
    // The window can be unloaded while the dialog is open, so isLoaded is tested before any
    // control is touched.
    if (cancelled || !chosen || !isLoaded())
        return;
    // Setting the text also runs FontName_CB_Change, so the family name is recased just as a typed
    // one is.
    FontName_CB->setText(chosen->family());
    Bold_chk->setValue(chosen->bold() ? 1 : 0);
    Italics_chk->setValue(chosen->italic() ? 1 : 0);
    Underline_chk->setValue(chosen->underline() ? 1 : 0);
    // The conversion drops the fraction: a chosen 10.5 becomes "10".
    FontSize_tb->setText(QString::number(int(chosen->pointSizeF())));
    // The colour variable was handed to PickFont along with the font, so this shows the dialog's
    // colour and not just the one read at the start.
    FontColor_picker->setBackColor(colour);
}

void frmStyles::pickColour(PictureBox* box, bool marksChanged) {
    // The dialog comes first in the condition and the tag is set only after a confirmed choice.
    // Replacing "nocolor" makes BuildStyle use the picked colour, and isLoaded guards against a
    // window unloaded in the meantime.
    if (CommonAPIs::PickColor(*box) && marksChanged && isLoaded())
        box->setTag(u"changed"_s);
}
