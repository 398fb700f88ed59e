#pragma once
// The "Advanced Data Plot Properties" window: the chart attributes that govern how data plots are
// drawn, one tab per kind of chart, and the editor of the wizard's custom attributes. Every change
// goes at once to the wizard's attribute writer (marking the theme "Custom"); Cancel, the cross, Esc
// and the window manager's close put the chart back as it was when the window loaded.
//
//   frmAdvDataProper (Form)              made by the wizard's opener, released when it closes
//     +- window (FormWindow, borderless, key preview)
//     |    +- title, btnTitlebar, btnCross, btnOK, btnCancel (labels over the artwork)
//     |    +- NavigationPanel(0..9) with NavigationTitle(0..9)   the tab column
//     |    +- MainPanel(0..9)                                     the pages; 9 holds the custom attributes
//     +- frame (cAdvWindGUIHandler)      title drag, cross, Esc, OK, Cancel, tab switching
//     +- oAttributeDic ══ shared ══ the wizard's oCustomAttributes
//
// The wizard fills the controls (SetUI_AdvDataProper) with bInternalCall on, so that filling writes
// nothing; the handlers still do their other work (enabling companions), which is why the order in
// which the loader fills them matters.

#include "common/ui/cAdvWindGUIHandler.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/QVButton.h"
#include "platform/forms/SpinButton.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/OrderedDict.h"
#include "grid/NumberRule.h"

#include <QPointer>
#include <memory>

class frmChartBuilder;
struct ChartAsOpened;
class QTreeWidget;

class frmAdvDataProper final : public Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmAdvDataProper)
public:
    frmAdvDataProper();
    ~frmAdvDataProper() override;

    /// The wizard whose chart the window edits; set before the window loads.
    void setWizard(frmChartBuilder* wizard) { m_wizard = wizard; }
    frmChartBuilder* wizard() const { return m_wizard; }

    /// True while the program itself sets controls: UpdateAttribute writes nothing.
    bool bInternalCall = false;
    /// The preview's chart XML when the window loaded: what Cancel puts back.
    QString savedChartXml() const;
    /// The custom attributes the tab edits: the wizard's own dictionary, never a copy.
    vb::AttributeDictionaryPtr oAttributeDic;
    bool bEditingAttribute = false;
    bool bCustomAttributesChanged = false;
    /// The gradient swatch's colour while it shows the no-colour look (black at first).
    int32_t lSavedGradientColor = 0;

    /// Hides the tab buttons of disabled tabs and stacks the others from the first one's place.
    void HideDisabledTabs();
    /// Takes the wizard's custom attributes (the same object) and lists them.
    void UpdateListView(vb::AttributeDictionaryPtr& oDic);

    /// The one write path of the attribute controls.
    void UpdateAttribute(const QString& sAttribute, Control* ctl, bool bAddDirectly = false,
                         const QString& sVal = QString());
    /// UpdateAttribute with the attribute named by the control's name up to its first "_".
    void UpdateAttributeByControlName(Control* ctl);
    /// Flips the check box named after the label ("is2D_lbl" flips "is2D_chk").
    void ToggleCheckOfLabel(Label* lbl);

    /// The chart type's supported attributes (the bound set's names), for re-enabling controls.
    void setSupportedAttributes(vb::AttributeDictionaryPtr supported) { m_supported = std::move(supported); }
    /// The attribute the shadow box writes: the one it was loaded from.
    void setShadowAttribute(const QString& name) { m_shadowAttribute = name; }
    QString shadowAttribute() const { return m_shadowAttribute; }

    /// The registered control of that name ("name(index)" for an array member); null when none.
    Control* control(const QString& name) const;
    template <typename T> T* controlAs(const QString& name) const { return dynamic_cast<T*>(control(name)); }

    /// The window's frame while loaded.
    cAdvWindGUIHandler* frame() const { return m_frame.get(); }

    // Handlers with more to them than a write; public so that the loader's settings and tests reach
    // them as the events do.
    void NavigationPanel_Click(int16_t Index);
    void btnOK_Click();
    /// Cancel's own steps (the wizard's putChartBack); false when it was refused and the window stays.
    bool btnCancel_Click();
    void btnHelp_Click(int16_t Index);
    void btnArray_Press(int16_t Index);
    void chartAttribute_tb_Change();
    void lvAttributeList_DblClick();
    /// The connector controls follow "Connect columns using lines" (and the dashed box for the dashes).
    void applyConnectorState();

    // Controls the window's code works with; the others are found by name.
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
    ControlArray<CheckBox> showCumulative_chk;
    ControlArray<CheckBox> merimekko_CHK;
    TextBox* chartAttribute_tb = nullptr;
    TextBox* chartAttributeValue_tb = nullptr;
    ControlArray<QVButton> btnArray;
    QPointer<QTreeWidget> lvAttributeList;

protected:
    void createControls(FormWindow& window) override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void createFrame(FormWindow& w);
    void createPlotPages(FormWindow& w);
    void createCustomAttributesPage(FormWindow& w);
    void connectHandlers();
    void FillAttributeList();
    void updateEditButtons();
    bool isSupported(const QString& attribute) const;
    /// Marks the box when `rule` refuses its text; true when the box may write it.
    bool numberTaken(TextBox& box, const NumberRule::Rule& rule);
    /// Writes the box's number to `attribute` when the rule takes it.
    void updateNumber(const QString& attribute, TextBox& box, const NumberRule::Rule& rule);

    void p1_Dataplot_UseRoundEdges_Click();
    void plotGradientColor_chk_Click();
    void p1_Anchors_Alpha_Change();
    void p1_Anchors_BGAlpha_Change();
    void showsumatend_chk_Click();
    void showconnectors_chk_Click();
    void connectordashed_chk_Click();
    void showCumulative_chk_Click(int16_t Index);

    QPointer<frmChartBuilder> m_wizard;
    std::shared_ptr<ChartAsOpened> m_opened;
    std::unique_ptr<cAdvWindGUIHandler> m_frame;
    vb::AttributeDictionaryPtr m_supported;
    QString m_shadowAttribute = QStringLiteral("ShowShadow");
};
