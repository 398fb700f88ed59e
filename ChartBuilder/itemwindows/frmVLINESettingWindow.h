#pragma once
// The property window of one vertical separator line: its title, look and position. OK checks the
// line position (a number from 0 to 1, read with "." whatever the user's format, or empty) and keeps
// the window open with a message otherwise.

#include "ItemWindow.h"

class frmVLINESettingWindow final : public ItemWindow {
public:
    frmVLINESettingWindow();

    /// Set by the opener: the merged set the window is bound to.
    vb::AttributeDictionaryPtr VLineAttrs;

    /// The message title of the position check.
    static constexpr char16_t kMessageTitle[] = u"vurlo";

    TextBox* linePosition_tb = nullptr;
    TextBox* dashGap_tb = nullptr;
    TextBox* dashLen_tb = nullptr;
    TextBox* thickness_tb = nullptr;
    TextBox* Alpha_tb = nullptr;
    PictureBox* Color_picker = nullptr;
    SpinButton* Alpha_sp = nullptr;
    SpinButton* thickness_sp = nullptr;
    SpinButton* dashLen_sp = nullptr;
    SpinButton* dashGap_sp = nullptr;
    TextBox* label_tb = nullptr;
    ComboBox* labelVAlign_cb = nullptr;
    ComboBox* labelHAlign_cb = nullptr;
    CheckBox* labelPosition_chk = nullptr;
    CheckBox* Dashed_chk = nullptr;
    CheckBox* showLabelBorder_chk = nullptr;
    Label* dashGap_lbl = nullptr;
    Label* dashLen_lbl = nullptr;

    /// The window's title label; the opener puts the category's label into it.
    Label* titleText() const { return titleLabel; }

protected:
    void createControls(FormWindow& w) override;
    void Form_Load() override;
    void okClicked() override;

private:
    void linePosition_tb_LostFocus(Qt::FocusReason reason);
    void Dashed_chk_Click();
};
