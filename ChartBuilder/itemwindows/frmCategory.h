#pragma once
// The property window of one category ("Chart Category Properties"): whether its data label shows,
// its tool tip and, on Marimekko charts, its column width. Values are recorded as typed.

#include "ItemWindow.h"

class frmCategory final : public ItemWindow {
public:
    frmCategory();

    /// Set by the opener: the merged set the window is bound to, and the grid's chart type.
    vb::AttributeDictionaryPtr CategoryAttrs;
    int32_t cChartType = 0;

    CheckBox* ShowLabel_chk = nullptr;
    Label* toolText_lbl = nullptr;
    TextBox* toolText_tb = nullptr;
    Label* widthPercent_lbl = nullptr;
    TextBox* widthPercent_tb = nullptr;

protected:
    void createControls(FormWindow& w) override;
};
