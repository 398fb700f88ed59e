#pragma once
// The "Theme Customization" window: chart-level attributes of the background, canvas, margins and
// paddings, fonts, zero plane and smart labels on six tabs. Every change goes to the wizard's chart
// element at once (so the preview follows) through UpdateAttribute, which writes nothing while
// bInternalCall is set (the wizard's loader fills the window under it). Cancel, the cross, Esc and
// the window manager's close put the chart back as it was when the window loaded (the box holding
// the focus makes no edit then); OK keeps every change, the focused box's included.
//
//   frmChartBuilder ──BtnCustomize(0)──> load, UpdateGUI("frmAdvChartCosmetics") fills, showModal
//   frmAdvChartCosmetics ──UpdateAttribute──> WizardForm()->AddToChartElement(..., "frmadvchartcosmetics")
//        ├── frame (cAdvWindGUIHandler): title drag, cross, Esc, OK, Cancel, tabs
//        └── gradient buttons ──showModal──> frmColor ──UpdateColor──> the list's commit
//
// The controls are made from ThemeCustomizationTable's rows and carry its names; find them with
// control(name) or the window's registry.

#include "frmColor.h"

#include "advanced/ThemeCustomizationTable.h"

#include "common/ui/cAdvWindGUIHandler.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/SpinButton.h"
#include "platform/forms/TextBox.h"

#include <memory>

struct ChartAsOpened;

class frmAdvChartCosmetics final : public Form, public IColorListOpener {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmAdvChartCosmetics)
public:
    /// The caller name the wizard's writer sees; it makes the theme "Custom".
    static constexpr char16_t kCalledBy[] = u"frmadvchartcosmetics";

    frmAdvChartCosmetics();
    ~frmAdvChartCosmetics() override;

    /// True while the wizard fills the window: UpdateAttribute writes nothing.
    bool bInternalCall = false;

    /// The window's one writer: hands the attribute to the wizard's writer with this window as
    /// the caller, unless bInternalCall is set or no wizard runs.
    void UpdateAttribute(const QString& sAttribute, Control* ctl, bool bAddDirectly, const QString& sVal);
    /// The box shows the spin's value.
    void SpinToText(TextBox& box, SpinButton& spin);
    void FontSizeSpinToText(TextBox& box, SpinButton& spin) { SpinToText(box, spin); }
    /// Moves the box's number into the spin. Blank text does nothing; a text that is no 16-bit
    /// number or lies outside the spin's range shows "Wrong value" with the range and puts the
    /// spin's previous value back into both. While the wizard fills the window it asks nothing:
    /// the spin keeps its value and the box keeps the chart's text (the loader marks it).
    void TextToSpin(TextBox& box, SpinButton& spin);
    /// Why the row's box refuses the text it holds, by the box's rule (a number box its spin's
    /// range, a margin or padding any number, a colour list colours); "" when it takes it, and for
    /// rows without a typed box.
    QString refusalOf(const ThemeCustomizationTable::Row& row) const;
    /// Why a colour list box refuses its text ("" while the wizard fills the window).
    QString colourListRefusal(const TextBox& box) const;
    /// Marks the box with `why` ("" takes the mark away); when it refuses, the chart goes back to
    /// what it held before the box's edit. True when refused.
    bool refused(TextBox& box, const QString& why);
    /// The colour dialog, not preset with the box's colour; True with the choice as back colour.
    bool ChooseColor(Control& box);
    /// The font dialog, preset from the name and the size; a size that is no number opens nothing.
    void ChooseFont(TextBox& nameBox, TextBox& sizeBox);

    /// The colour builder's call after each published change of `tbControlToUpdate`'s list.
    void UpdateColor(Control* tbControlToUpdate) override;
    /// The background list's commit: runs when its box loses the focus and from UpdateColor.
    void tbBGColor_LostFocus();
    /// The canvas list's commit.
    void tbCanvasBGColor_LostFocus();

    /// The gradient buttons: open the colour builder on the list.
    void p0_BBG_bgcolor_Click();
    void p0_Canvas_BGGradientColor_Click();
    /// The font name boxes (and their " ..." buttons): the font dialog, then the name is sent.
    void FontName_Click(TextBox& nameBox);
    void NavigationPanel_Click(int16_t Index);
    void btnHelp_Click(int16_t Index);
    /// Cancel's own steps (the wizard's putChartBack), run before the frame closes the window;
    /// false when the Cancel was refused and the window stays.
    bool btnCancel_Click();
    /// OK's own step, before the frame closes the window: a box that still refuses its text (a
    /// value the chart held when the window opened, or one typed since) is named in a message that
    /// says its text is not taken.
    void btnOK_Click();

    /// A registered control by name (ignoring case); nullptr when none.
    Control* control(const QString& name) const;
    template <typename T> T* controlAs(const QString& name) const { return dynamic_cast<T*>(control(name)); }

    /// The frame while loaded.
    cAdvWindGUIHandler* frame() const { return m_frame.get(); }
    /// The chart XML kept when the window loaded.
    QString savedChartXml() const;

    // The frame's controls and the controls the window's code names; valid while loaded.
    ControlArray<Label> Label1;
    Label* btnTitlebar = nullptr;
    Image* btnCross = nullptr;
    Label* btnOK = nullptr;
    Label* btnCancel = nullptr;
    ImageList ImageList1{QStringLiteral("ImageList1")};
    ControlArray<PictureBox> NavigationPanel;
    ControlArray<Label> NavigationTitle;
    ControlArray<PictureBox> MainPanel;
    ControlArray<PictureBox> btnHelp;
    TextBox* tbBGColor = nullptr;
    TextBox* tbCanvasBGColor = nullptr;
    Image* p0_BBG_bgcolor = nullptr;
    Image* p0_Canvas_BGGradientColor = nullptr;
    TextBox* p0_BBG_BGColorAlpha = nullptr;
    SpinButton* p0_BBG_BGColorAlpha_spin = nullptr;
    TextBox* p0_Canvas_BGAlpha = nullptr;
    SpinButton* p0_Canvas_BGAlpha_Spin = nullptr;
    TextBox* bgRatio_tb = nullptr;
    TextBox* CanvasBgRatio_tb = nullptr;
    TextBox* p0_BFont_FontName = nullptr;
    TextBox* p0_BFont_FontSize = nullptr;
    TextBox* p0_CBFont_FontName = nullptr;
    TextBox* p0_CBFont_FontSize = nullptr;
    CommandButton* btnFontChooser1 = nullptr;
    CommandButton* btnFontChooser2 = nullptr;

protected:
    void createControls(FormWindow& window) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createTab(FormWindow& w, int tab);
    void connectRows();
    /// Sends the writes as one change: the preview draws once, after the last.
    void sendTogether(const std::function<void()>& first, const std::function<void()>& last);
    /// Builds and sends the ratio and alpha lists of a changed colour list (and the background's
    /// colour list). `listSent`: the colour list has just gone out, so commit even when it equals
    /// the remembered one.
    void commitColourList(bool background, bool listSent = false);

    std::shared_ptr<ChartAsOpened> m_opened;
    std::unique_ptr<cAdvWindGUIHandler> m_frame;
};
