#pragma once
// The style designer: a borderless dialog with six tabs, one per style type. A tab's Save button
// asks for a name in the name prompt and stores the tab's style in the registry. Three modes:
// - create (the wizard's style button): styles go into the registry only;
// - direct add (the "More settings..." images): one Font style for one chart object, applied to it
//   and written into the chart at OK;
// - edit (the style list): one stored style changed in place, the chart rewritten at each Update.
// Before the shown tab is left, and before OK closes it in create mode, the unsaved-value check
// opens the name prompt for the shown tab when a value changed since the last snapshot.
//
//   frmStyles (Form) ──owns──> cAdvWindGUIHandler (cross, title bar, OK, Cancel, tabs)
//        │         └──owns──> cControlState (snapshot of the pages' values)
//        └──builders──> StyleRegistry ──WriteStylesToChart──> preview chart XML, grid StyleXML

#include "cControlState.h"

#include "common/ui/cAdvWindGUIHandler.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/QVButton.h"
#include "platform/forms/SpinButton.h"
#include "platform/forms/TextBox.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <memory>

class frmStyles final : public Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmStyles)
public:
    frmStyles();
    ~frmStyles() override;

    // Public variables, set by the openers.
    bool bEditMode = false;
    int16_t iIndexToEdit = 0;
    QString gObjectName;
    bool bDirectAdd = false;
    int32_t vurlo_ChartType = 0;
    /// The shown tab; only the designer writes it.
    int16_t bCurrentMainPanelIndex = 0;

    /// Shows tab `Index` after the unsaved-value check (also the openers' tab selection).
    void NavigationPanel_Click(int16_t Index);
    void AddAnimationStyles();
    void AddEasingStyles();
    /// Prepares the Font page and the style name of a direct add for gObjectName: the first Font
    /// style the chart applies to the object, else a free default name. Gives the name.
    QString CreateStyleName(const QString& ObjectName);

    // The window's own procedures, public so that the tests and the style list can drive them.
    void SaveOrUpdateStyle(int16_t Index);
    void EnablePanels(bool bEnable, int16_t exceptIndex);
    bool ValidateStyleName(int16_t Index);
    bool StyleNameExists(const QString& name) const;
    void ShowStyleAdded();
    void ShowStyleMessage(const QString& text);
    void WriteStylesToChart(bool bUnload);
    QStringList GetObjectStyles();
    bool PromptForUnsavedStyle();
    void StyleNameOK_Click();
    void StyleNameCancel_Click();
    void btnOK_Click();
    /// Builds the style of tab `Index` from its page and stores it under the name in the name box.
    void BuildStyle(int16_t Index);
    void LoadFontStyle(const QString& name, const QString& styleText);
    /// A tick of the message timer: the message shows from the first tick and goes at the twelfth.
    void Timer_Error_Timer();

    /// The message label's state, for the timer: ticks counted so far.
    int iErrorTicks = 0;

    // Controls, valid while loaded.
    ControlArray<Label> Label1;
    QPointer<Label> btnTitlebar;
    QPointer<Image> btnCross;
    QPointer<Label> btnOK;
    QPointer<Label> btnCancel;
    ImageList ImageList1{QStringLiteral("ImageList1")};
    ControlArray<PictureBox> NavigationPanel;
    ControlArray<Label> NavigationTitle;
    ControlArray<PictureBox> MainPanel;
    ControlArray<PictureBox> Picture_ContainerBox;
    ControlArray<PictureBox> HELP;
    ControlArray<QVButton> AddStyle;
    ControlArray<PictureBox> Line1;
    ControlArray<Label> AddStyle_lbl;
    ControlArray<PictureBox> StyleName_Panel;
    ControlArray<TextBox> StyleName_TB;
    ControlArray<QVButton> StyleNameOK_btn;
    ControlArray<QVButton> StyleNameCancel_Btn;
    ControlArray<Label> StyleName_LBL;
    ControlArray<Label> ErrorMessage_LBL;
    QPointer<Label> gErr_Message;
    QPointer<QTimer> Timer_Error;
    // Animation.
    QPointer<ComboBox> Property_CB;
    QPointer<TextBox> Start_TB;
    QPointer<SpinButton> Start_SP;
    QPointer<TextBox> Duration_TB;
    QPointer<SpinButton> Duration_SP;
    QPointer<ComboBox> Easing_CB;
    // Font.
    QPointer<TextBox> FontName_CB;
    QPointer<PictureBox> btnFontSelect;
    QPointer<TextBox> FontSize_tb;
    QPointer<SpinButton> FontSize_sp;
    QPointer<PictureBox> FontColor_picker;
    QPointer<TextBox> letterSpacing_tb;
    QPointer<SpinButton> letterSpacing_sp;
    QPointer<Label> letterSpacing_lbl;
    QPointer<TextBox> leftMargin_tb;
    QPointer<SpinButton> leftMargin_sp;
    QPointer<CheckBox> Bold_chk;
    QPointer<CheckBox> Italics_chk;
    QPointer<CheckBox> Underline_chk;
    QPointer<PictureBox> bgColor_picker;
    QPointer<PictureBox> borderColor_picker;
    QPointer<Label> Align_lbl;
    QPointer<ComboBox> align_CB;
    QPointer<CheckBox> isHTML_chk;
    /// The value boxes of the Blur, Bevel, Glow and Shadow pages by attribute name, per tab.
    QHash<QString, TextBox*> effectBoxes[6];
    QHash<QString, PictureBox*> effectColours[6];

protected:
    void createControls(FormWindow& window) override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void createAnimationPage(FormWindow& w, PictureBox* page);
    void createFontPage(FormWindow& w, PictureBox* page);
    void createEffectPage(FormWindow& w, PictureBox* page, int16_t tab);
    void navigationItemClicked(int16_t Index);
    void showSaveAsLabel(int16_t tab);
    void showSaveButton(int16_t tab, const QString& caption);
    void openNamePrompt(int16_t tab);
    void FontName_CB_Change();
    void btnFontSelect_Click();
    void pickColour(PictureBox* box, bool marksChanged);
    /// The default name of a new style of a tab; in direct-add mode the smallest free Font_n.
    QString proposedName(int16_t tab) const;
    /// A number box of page `tab`: what its spin's range refuses is marked in the box at every
    /// change, and no style is saved from the page while a box refuses its text.
    void checkNumberBox(TextBox* box, SpinButton* spin, int16_t tab, bool count = false);
    /// Whether every number box of page `tab` takes its text; if not, says so and puts the focus
    /// on the first box that refuses.
    bool pageTakesItsNumbers(int16_t tab);
    QList<QPointer<TextBox>> m_numberBoxes[6];

    std::unique_ptr<cAdvWindGUIHandler> m_frame;
    std::unique_ptr<cControlState> oControlState;
    int16_t iRequestedPanelIndex = 0;
    bool bSkipUnsavedCheck = false;
    bool m_recasing = false;
};
