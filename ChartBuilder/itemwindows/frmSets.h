#pragma once
// The property window of one data point ("Chart Data Plot Properties"). The binder alone decides
// which controls are live. A short click on the colour box opens the colour dialog; a press held
// for 2 seconds shows the no-colour look instead and records an empty colour, which leaves the
// cell's fill as it is. Anchor details lie on a pop-up panel.

#include "ItemPopupPanel.h"
#include "ItemWindow.h"

#include "platform/forms/QVButton.h"

#include <QTimer>

class frmSets final : public ItemWindow {
public:
    frmSets();
    ~frmSets() override;

    /// The long-press time of the colour box.
    static constexpr int kLongPressMs = 2000;

    PictureBox* Popup_Anchors = nullptr;
    PictureBox* anchorBorderColor_picker = nullptr;
    PictureBox* anchorBgColor_picker = nullptr;
    TextBox* AnchorRadius_tb = nullptr;
    TextBox* AnchorSides_tb = nullptr;
    TextBox* anchorBgAlpha_tb = nullptr;
    TextBox* anchorBorderThickness_tb = nullptr;
    TextBox* anchorAlpha_tb = nullptr;
    SpinButton* AnchorSides_sp = nullptr;
    SpinButton* AnchorRadius_sp = nullptr;
    CheckBox* Cumulative_chk = nullptr;
    CheckBox* isSum_chk = nullptr;
    PictureBox* Color_picker = nullptr;
    CheckBox* Issliced_chk = nullptr;
    TextBox* Alpha_tb = nullptr;
    SpinButton* Alpha_sp = nullptr;
    CheckBox* ShowValue_chk = nullptr;
    CheckBox* Dashed_chk = nullptr;
    QVButton* anchorBorderColor_btnWind = nullptr;
    CheckBox* ShowLabel_chk = nullptr;
    TextBox* DisplayValue_TB = nullptr;
    TextBox* Tooltext_TB = nullptr;

    /// The long-press timer and its mark.
    QTimer Timer1;
    bool bLongPress = false;
    /// The anchor panel's opening and closing.
    ItemPopupPanel* anchorPanel() const { return m_anchorPanel; }

protected:
    void createControls(FormWindow& w) override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void Timer1_Timer();
    void Color_picker_Click();
    ItemPopupPanel* m_anchorPanel = nullptr;
};
