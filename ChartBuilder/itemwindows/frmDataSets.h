#pragma once
// The property window of one data set ("Chart Series Properties"): legend, dashed border, values,
// colour and transparency; the axis and drawing of combination charts; anchors and plot border
// (each on a pop-up panel); the line's thickness and dashes. A control is live only when the chart
// type supports its attribute (a key of DSAttrs), and the rules below tie the groups together:
// - render-as: the line group follows "Line"; on types 21 and 35 "Area" sets the transparencies
//   to 50 and the anchor's to 0, anything else both to 100; anchors and plot border follow the drawing;
// - parent axis: on types 24, 25 and 28 the primary axis draws columns, the secondary a line;
// - dashed: the dash boxes follow the tick when the series is drawn as a line (or cannot be drawn
//   otherwise); plot border: off for lines and columns.

#include "ItemPopupPanel.h"
#include "ItemWindow.h"

#include "platform/forms/QVButton.h"

class frmDataSets final : public ItemWindow {
public:
    frmDataSets();
    ~frmDataSets() override;

    /// True only while the parent-axis rule moves the render-as selection.
    bool bInternalCall = false;
    /// Set by the opener: the grid's chart type and the merged set (its keys are the supported
    /// attributes).
    int32_t cChartType = 0;
    vb::AttributeDictionaryPtr DSAttrs;

    /// Fills the two lists, frames the panels and selects "Primary".
    void LoadItems();
    /// The first activation's settling of the enabled states, then the dash and plot-border rules.
    void Form_Activate();
    QString controlValue(Control* control) const override;

    PictureBox* Popup_Anchors = nullptr;
    PictureBox* Popup_PlotCosmetics = nullptr;
    TextBox* AnchorRadius_tb = nullptr;
    TextBox* anchorSides_tb = nullptr;
    PictureBox* anchorBgColor_picker = nullptr;
    TextBox* anchorBgAlpha_tb = nullptr;
    TextBox* anchorBorderThickness_tb = nullptr;
    PictureBox* anchorBorderColor_picker = nullptr;
    TextBox* anchorAlpha_tb = nullptr;
    CheckBox* lineDashed_chk = nullptr;
    PictureBox* lineColor_picker = nullptr;
    TextBox* lineAlpha_tb = nullptr;
    TextBox* lineThickness_tb = nullptr;
    TextBox* lineDashLen_tb = nullptr;
    TextBox* lineDashGap_tb = nullptr;
    CheckBox* drawAnchors_chk = nullptr;
    PictureBox* Color_picker = nullptr;
    TextBox* Alpha_tb = nullptr;
    CheckBox* drawLine_chk = nullptr;
    CheckBox* showPlotBorder_chk = nullptr;
    CheckBox* Dashed_chk = nullptr;
    CheckBox* IncludeInLegend_chk = nullptr;
    QVButton* drawAnchors_btnWind = nullptr;
    QVButton* showPlotBorder_btnWnd = nullptr;
    CheckBox* ShowValues_chk = nullptr;
    TextBox* plotBorderAlpha_tb = nullptr;
    TextBox* plotBorderThickness_tb = nullptr;
    PictureBox* plotBorderColor_picker = nullptr;
    Label* Dashed_lbl = nullptr;
    Label* IncludeInLegend_lbl = nullptr;
    Label* ShowValues_lbl = nullptr;
    ComboBox* parentYAxis_cb = nullptr;
    ComboBox* RenderAs_cb = nullptr;

    ItemPopupPanel* anchorPanel() const { return m_anchorPanel; }
    ItemPopupPanel* plotPanel() const { return m_plotPanel; }

protected:
    void createControls(FormWindow& w) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsAttributeSupported(const Control* control) const;
    void EnableControls(bool enable, const QStringList& names);
    void EnableLineControls(bool enable);
    void EnableLineColorControls(bool enable);
    void UpdateDashControls();
    void UpdatePlotBorderControls();
    void FillRenderAsList();
    void FillParentAxisList();
    void RenderAs_cb_Click();
    void parentYAxis_cb_Click();
    void drawAnchors_chk_Click();
    void drawLine_chk_Click();
    void setEnabled(const QStringList& names, bool enabled);

    ItemPopupPanel* m_anchorPanel = nullptr;
    ItemPopupPanel* m_plotPanel = nullptr;
    bool bActivated = false;
};
