#pragma once
// The wizard window: the one large window in which a run takes place. The run's chart and state live
// in its ChartSession (the chart document, oChartElement, oCustomAttributes, the theme and the
// animation choices, bInternalCall, the update-enabled flag); the form's members of those names are
// its aliases. The window holds the live preview (VurloCharts1), the data grid (QVGridControl1) and
// the nine screens, and its bound controls follow the session both ways.
//
//   frmChartBuilder (Form) ──owns──> ChartSession ──hands back──> the grid's model
//        │                              └──render──> ChartPreviewWidget
//        ├──owns──> ControlBinder (theme box, animation boxes, alternate colour bands <-> session)
//        └──window()──> FormWindow "frmChartBuilder"
//     ├─ frame: btnTitlebar (drag), btnCross, btnResize, panel, lblTitle, the link line
//     ├─ pcChartBack: lblChartCaption, VurloCharts1 (IChartPreview), chkAnimation, chkAnimatePresentation
//     ├─ GroupBox(0..8): the screens, one rectangle; each screen's controls are made by its own
//     │    create...Screen routine (chart type, data, cosmetics, data properties, axis and titles,
//     │    number format, divisional lines, legend, trend lines)
//     ├─ floating panels: TrendLineAdvance
//     └─ btnCancel, btnFin
//
// Controls are guarded pointers: valid while the window is loaded, empty once it is gone. Every
// routine that touches one loads the window first (the old "first use of a control loads the window").

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/SpinButton.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/QVButton.h"
#include "platform/vb/OrderedDict.h"
#include "grid/NumberRule.h"
#include "wizard/TrendLines.h"
#include "wizard/WizardLayout.h"

#include <QHash>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ChartPreviewWidget;
class ChartSession;
class ControlBinder;
class IChartPreview;
class SessionPreview;
class IHostApplication;
class IWizardGrid;
class QListWidget;
class QScrollBar;
class QTimer;
class CommandButton;
class HoverTracker;
class cCBAutoComplete;
class FloatingPanelCloser;

class BusyGate;
/// What an advanced window keeps of the chart as it opens, to put it back on Cancel.
struct ChartAsOpened;

class frmChartBuilder final : public Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmChartBuilder)
    // First, so that the aliases below can refer into it.
    std::unique_ptr<ChartSession> m_session;

public:
    frmChartBuilder();
    ~frmChartBuilder() override;

    /// The run's chart and state, headless.
    ChartSession& session() const { return *m_session; }

    // Public variables; all but the host are the session's.
    std::shared_ptr<IHostApplication> PowerPointInstance;
    bool& bDataGridChanged;
    vb::AttributeDictionaryPtr& oChartElement;
    vb::AttributeDictionaryPtr& oCustomAttributes;
    bool& bInternalCall;

    // Life cycle.
    /// The initialisation: internal state on, screen 0, a fresh run.
    void Form_Initialize();
    /// The load routine, once per run before the chart is opened.
    void Form_Load1();
    /// "Are you sure you want to cancel?"; True on Yes.
    bool ShowConfirmation();
    void CloseWizard();
    void UnloadMe();
    int32_t ThreadID() const;
    /// Releases the run's other windows (the bug report and the three style windows) at the end
    /// of a run; the style registry stays for the next run.
    static void releaseRunWindows();
    /// The token that stands for the window's handle; loads the window.
    int32_t windowToken();
    /// Drops the window's token while what is left of an unloaded window waits to be freed: for
    /// the host the window is gone.
    void dropWindowToken();

    // Opening a chart.
    void ShowForm(bool& DLGResult, const std::shared_ptr<IHostApplication>& VBInstance);
    void ShowEditForm(bool& DLGResult, int chartType, const QString& sXML, bool bOpenInEditMode,
                      const std::shared_ptr<IHostApplication>& VBInstance);

    // Commands.
    void btnFin_Click();
    /// True during Finish's last making: an edit that reaches the window in its pumps is refused
    /// with finishingRefusalText at the pointer, where before it was held for another making.
    bool finishing() const { return m_finishing; }
    static QString finishingRefusalText();
    void btnCancel_Click();
    void btnCross_Click();
    void btnUpdateChart_Click();
    bool IsGridEmpty();
    void btnGrid_Click(int Index);
    void btnResetGrid_Click();
    void btnPasteSpecial_Click();
    void BtnCustomize_Click(int Index);
    void PreDefineTheme_CB_Change();
    void chkAnimation_Click();
    void chkAnimatePresentation_Click();

    // Shortcut keys, help topics and web links.
    void Form_KeyDown(int& KeyCode, int Shift);
    void HELP_ChartTypes_Click();
    void HELP_DataProperties_Click(int Index);
    void Help_CreateApplyStyle_Click();
    void HELP_NumberFormat_Click();
    void HELP_GridLine_Click(int Index);
    void HELP_Legend_Click();
    void HELP_Trendline_Click(int Index);
    void Label4_Click(int Index);
    void Link_Feedback_Click();
    void Link_TellAFriend_Click();
    void Tweet_link_Click();
    void btnSubmitABug_Click();

    // Option screens' handlers (screens 3 to 7 and their floating panels).
    void Opt4ChkShowLabels_Click();
    void Opt4LblCBLabelDisplay_Click();
    void ShowValuesChk_Click();
    void ShowTooltipChk_Click();
    void showExportDataMenuItem_chk_Click();
    void tbYAxisNames_LostFocus();
    void ChkRotateYAxisName_Click();
    void SetAdaptiveYMin_CHK_Click();
    void SetAdaptiveSYMin_CHK_Click();
    void tbThousandSeparator_Change();
    void Opt6_chk_formatNumber_Click();
    void Opt6_chk_formatNumberScale_Click();
    void ChkShowYAxisValues_Click(int Index);
    void NumDivLines_CHK_Click();
    void NumVDivLines_CHK_Click();
    void DivLineIsDashed_CHK_Click();
    void vDivLineIsDashed_CHK_Click();
    void ShowAltHGridColor_Chk_Click();
    void showAltVGridColor_CHK_Click();
    void YAxisMinValue_TB_LostFocus();
    void YAxisMaxValue_TB_LostFocus();
    void DivLineCosmetics_Click(int Index);
    void ShowLegend_CHK_Click();
    void LegendCosmetics_Click(int Index);

    // The attribute model.
    void AddToChartElement(const QString& sAttribute, Control* ctl, bool bRemove = false, bool bAddDirectly = false,
                           const QString& sVal = QString(), const QString& CalledBy = QString());
    /// A box refused its text: when the text goes on from the last one the box's entry took, the
    /// chart goes back to what it held before the entry began. The advanced windows, which check
    /// their own boxes, call it too.
    void NumberRefused(Control* ctl);
    QString RemoveAttributeFromXMLStr(const QString& sXML, const QString& AttributeName, bool RemoveFromPPTag);
    /// RemoveAttributeFromXMLStr on the chart being edited, in place; a chart that does not parse
    /// stays as it is.
    void RemoveAttributeFromChart(const QString& AttributeName, bool RemoveFromPPTag);
    void RemoveFromChartDict(const QString& sAttribute);
    void UpdateChartXML(const QString& ssXML);
    static QString GetFV(const QString& value, const QString& defaultValue);

    // The binding core.
    void UpdateGUI(const QString& frmName, bool bUpdateAll);
    void SetUI_ALL();
    /// Sets the option screens' bound controls from the set bound through GetAttValue.
    void SetUI_ChartBuilder(vb::AttributeDictionaryPtr& dict);
    void ExchangeAttributes(vb::AttributeDictionaryPtr& attributes);
    /// With a dictionary: binds it and answers nothing. Without: the bound value, or nullopt.
    std::optional<QString> GetAttValue(const QString& name, const vb::AttributeDictionaryPtr* bind = nullptr);
    bool IsAttributeExists(const QString& sAttributeName);
    QString GetAttDefValue(int16_t ChartType, const QString& sAttributeName);
    static bool GetBoolean(const QString& val1);

    // The catalogue as the window offers it.
    QString GetChartNameByNumber(int type) const;
    int16_t GetChartGroup(int type) const;
    /// The selected thumbnail's key; nullopt (the empty value) when none is selected.
    std::optional<QString> GetChartName() const;
    /// Fills the list with the thumbnails of group box item `group`.
    void AddChartThumbs(int group);

    // Theme and custom-attribute services the opening and the updates rely on.
    void SetChartThemes();
    void LoadCustomAttributes();

    // The advanced data-plot window (ChartBuilder/advanced): its opener, and its loader, which
    // UpdateGUI runs for the window's name.
    void CallAdvanceWindow(int16_t Index);
    void SetUI_AdvDataProper(vb::AttributeDictionaryPtr& dict);

    // ---- The advanced windows' Cancel (advanced/ui/frmChartBuilderAdvancedCancel.cpp) ----
    /// Kept as an advanced window opens: the chart's text (written aside where out of date), its
    /// root's attributes and private record, the theme name; and, from then on, whether a command
    /// brought other data into the chart (a rebuild from the grid, a type change).
    std::shared_ptr<ChartAsOpened> keepChartAsOpened();
    /// An advanced window's Cancel: the chart back as the window found it, through the gates every
    /// edit passes. In a pump of a command it is held until the command ends (Finish takes it);
    /// in Finish's last making it is refused in sight and false is returned (the window stays).
    /// Once a command brought other data in, only what the window may write (the root's
    /// attributes, the private record, the theme name) is put back, so that nothing a command took
    /// is lost; else the whole text, as it was.
    bool putChartBack(const std::shared_ptr<ChartAsOpened>& opened);

    // Controls, by their names; valid while the window is loaded.
    IChartPreview* VurloCharts1() const;
    ChartPreviewWidget* previewWidget() const;
    IWizardGrid* QVGridControl1() const { return m_gridWidget ? m_grid : nullptr; }

    // The frame.
    QPointer<Label> btnTitlebar;
    QPointer<Image> btnCross;
    QPointer<Image> btnResize;
    QPointer<PictureBox> panel;
    QPointer<Label> lblTitle;
    /// Above the screens: what became of a chart handed in that could not be read; hidden otherwise.
    QPointer<Label> lblChartNotice;
    ImageList ImageList1{QStringLiteral("ImageList1")};
    QPointer<QTimer> Timer_LegndMouseClick;
    QPointer<QTimer> Timer_MouseClick;
    QPointer<QTimer> Timer_TrendAdvWindow;
    // The preview area.
    QPointer<PictureBox> pcChartBack;
    QPointer<Label> lblChartCaption;
    QPointer<CheckBox> chkAnimation;
    QPointer<CheckBox> chkAnimatePresentation;
    // The screens.
    ControlArray<PictureBox> GroupBox;
    QPointer<ComboBox> cbChartType;
    QPointer<QListWidget> ChartThumbsList;
    ControlArray<QVButton> btnGrid;
    QPointer<ComboBox> PreDefineTheme_CB;
    ControlArray<QVButton> BtnCustomize;
    // Screen 3: data labels, values and tool tips.
    QPointer<CheckBox> Opt4ChkShowLabels;
    QPointer<ComboBox> Opt4LblCBLabelDisplay;
    QPointer<TextBox> Opt4LblTBLabelStep;
    QPointer<PictureBox> Opt4PicStagger;
    QPointer<TextBox> Opt4LblTBStaggerLine;
    QPointer<CheckBox> ShowValuesChk;
    QPointer<PictureBox> ShowValuesContainer;
    QPointer<CheckBox> Opt4ValChkrotateValues;
    QPointer<CheckBox> Opt4ValChkplaceValuesInside;
    ControlArray<CheckBox> showPercent_CHK;
    QPointer<ComboBox> valuePosition_chk;
    QPointer<CheckBox> ShowTooltipChk;
    QPointer<PictureBox> ShowToolTipContainer;
    QPointer<CheckBox> TooltipShadowChk;
    QPointer<PictureBox> ToolTipBorderColorPicker;
    QPointer<PictureBox> TooltipBGColorPicker;
    QPointer<CheckBox> showExportDataMenuItem_chk;
    // Screen 4: titles and axis names.
    QPointer<TextBox> tbCaption;
    QPointer<TextBox> tbSubCaption;
    QPointer<TextBox> tbXAxisName;
    QPointer<TextBox> tbYAxisNames;
    QPointer<TextBox> SYAXisName_tb;
    QPointer<CheckBox> ChkRotateYAxisName;
    QPointer<TextBox> YAxisNameWidth_TB;
    QPointer<CheckBox> SetAdaptiveYMin_CHK;
    QPointer<CheckBox> SetAdaptiveSYMin_CHK;
    ControlArray<PictureBox> TitleCosmetics;
    // Screen 5: number formatting.
    QPointer<TextBox> Opt6_tb_numberPrefix;
    QPointer<TextBox> Opt6_tb_NumberSuffix;
    QPointer<CheckBox> Opt6_chk_formatNumber;
    QPointer<TextBox> tbThousandSeparator;
    QPointer<TextBox> decimalSeparator_TB;
    QPointer<CheckBox> Opt6_chk_formatNumberScale;
    QPointer<TextBox> Opt6_tb_defaultNumberScale;
    QPointer<TextBox> Opt6_tb_numberScaleUnit;
    QPointer<TextBox> Opt6_tb_numberScaleValue;
    QPointer<TextBox> Opt6_tb_decimals;
    ControlArray<CheckBox> Opt6_chk_forceDecimals;
    // Screen 6: divisional lines and grid, with the seven small panels.
    ControlArray<CheckBox> ChkShowYAxisValues;
    QPointer<CheckBox> Opt7_chk_adjustDiv;
    QPointer<CheckBox> NumDivLines_CHK;
    QPointer<TextBox> NumDivLines_TB;
    QPointer<SpinButton> NumDivLines_SP;
    QPointer<CheckBox> ShowAltHGridColor_Chk;
    QPointer<CheckBox> DivLineIsDashed_CHK;
    QPointer<CheckBox> NumVDivLines_CHK;
    QPointer<TextBox> NumVDivLines_TB;
    QPointer<SpinButton> NumVDivLines_SP;
    QPointer<CheckBox> showAltVGridColor_CHK;
    QPointer<CheckBox> vDivLineIsDashed_CHK;
    ControlArray<PictureBox> DivLineCosmetics;
    ControlArray<PictureBox> SmallAdvPanels;
    QPointer<TextBox> YAxisMinValue_TB;
    QPointer<TextBox> YAxisMaxValue_TB;
    QPointer<TextBox> SYAxisMinValue_TB;
    QPointer<TextBox> SYAxisMaxValue_TB;
    ControlArray<PictureBox> YAxisHelp_BTN;
    QPointer<TextBox> AlternateHGridAlpha_TB;
    QPointer<SpinButton> AlternateHGridAlpha_SP;
    // Screen 7: legend, with its scroll-colour panel.
    QPointer<CheckBox> ShowLegend_CHK;
    QPointer<CheckBox> interactiveLegend_CHK;
    QPointer<TextBox> LegendCaption_TB;
    ControlArray<OptionButton> LegendPosition_RB;
    ControlArray<OptionButton> LegendMarker_RB;
    QPointer<CheckBox> ReverseLegend_CHK;
    QPointer<CheckBox> LegendAllowDrag_CHK;
    QPointer<PictureBox> legendBgColor_PICKER;
    QPointer<CheckBox> legendShadow_CHK;
    QPointer<TextBox> legendBgAlpha_TB;
    QPointer<SpinButton> legendBgAlpha_SP;
    QPointer<PictureBox> legendBorderColor_PICKER;
    QPointer<TextBox> legendBorderThickness_TB;
    QPointer<TextBox> legendBorderAlpha_TB;
    ControlArray<SpinButton> legendBorder_SP;
    ControlArray<PictureBox> LegendCosmetics;
    ControlArray<PictureBox> LegendCosmeticsPanel;
    QPointer<QScrollBar> TrendScroll;
    QPointer<PictureBox> TrendLineAdvance;

    // ---- Screen 8: the trend-line rows and their style panel (frmChartBuilderTrendLineScreen.cpp) ----
    /// A new row at the end of the list with these texts; the list scrolls to its end.
    void AddToTrendLineControls(const QString& startText, const QString& endText, const QString& labelText,
                                const QString& toolText);
    void btnTrendAdd_Click(int Index);
    /// Removes row Index; row 0 is only emptied.
    void btnTrendremove_Click(int Index);
    void btnTrendLines_Click(int Index);
    void TrendScroll_Change();
    /// Applies the rows to the chart and shows it.
    void BtnTrendline_Update_Click();
    /// A new row's style entry: the ten defaults.
    static vb::AttributeDictionary GetTrendDefValues();
    /// Row `index`'s written entry, from its texts and its entry, stored under `index`.
    void AddToTrendLineElement(int16_t index);
    /// The preview's chart XML with its trend lines rebuilt from the entries, shown when `update`
    /// (written into the chart in place); "" when that failed. The text is written when read.
    TrendLines::ChartText CreateTrendLineXML(bool update);
    /// The preview's chart XML without trend lines, shown when `update` (removed in place); "" when
    /// it does not parse. The text is written when read.
    TrendLines::ChartText RemoveTrendlineFromXML(bool update);
    /// The preview's chart XML with the trend lines brought up to date, the preview unchanged; ""
    /// when that failed. The text (of a copy of the chart) is written when read.
    TrendLines::ChartText UpdateTrendXML();
    /// Reads the preview chart's trend lines into the rows (a new window has row 0 only).
    void SetTrendlines();
    /// Opens the style panel for row Index, or closes an open one.
    void TrendLineCosmetics_Click(int Index);
    void AddParentYAxisControls();
    void SetParentYAxisState();
    void SetTrendLineOptionsState();
    void btnTrendStyle_Click();
    void cbTrendLineParentYAxis_Click();
    /// The rows' style entries, in the order their lines are written.
    const TrendLines::Entries& trendLineAttributes() const { return m_trendLineAttributes; }
    /// The rows' texts as they stand, by row index.
    TrendLines::Rows trendLineRows() const;
    /// A start or end box's number as the chart writes its values, or the last one it took while it
    /// shows a refused one.
    QString acceptedTrendValue(const TextBox* box) const;
    /// Marks `text` as what a start or end box took, written in the chart's present form.
    void holdTrendValue(TextBox* box, const QString& text);
    /// Checks a start or end box's number and keeps the text when it is taken.
    void checkTrendValue(TextBox* box);
    /// A row box's text changed: one changed in a pump is seen by Finish, or refused and shown
    /// as it was (trendRowEditRefused); a start or end box checks its number.
    void trendRowTextChanged(TextBox* box, bool value);
    QPointer<PictureBox> TrendContainer;
    QPointer<PictureBox> GP9SubContainer;
    ControlArray<PictureBox> TrendLineControls;
    ControlArray<Label> startValue_lbl;
    ControlArray<TextBox> startValue_TB;
    ControlArray<Label> endValue_LBL;
    ControlArray<TextBox> endValue_TB;
    ControlArray<Label> displayValue_LBL;
    ControlArray<TextBox> displayValue_TB;
    ControlArray<Label> toolText_LBL;
    ControlArray<TextBox> toolText_TB;
    ControlArray<PictureBox> TrendLineCosmetics;
    ControlArray<PictureBox> btnTrendAdd;
    ControlArray<PictureBox> btnTrendremove;
    ControlArray<QVButton> btnTrendLines;
    QPointer<PictureBox> TrendColor_PICKER;
    QPointer<TextBox> TrendThickness_TB;
    QPointer<SpinButton> TrendThickness_SP;
    QPointer<TextBox> TrendAlpha_TB;
    QPointer<SpinButton> TrendAlpha_SP;
    QPointer<CheckBox> TrendIsDashed_CHK;
    QPointer<TextBox> TrendDashLen_TB;
    QPointer<SpinButton> TrendDashLen_SP;
    QPointer<TextBox> TrendDashGapLen_TB;
    QPointer<SpinButton> TrendDashGapLen_SP;
    QPointer<CheckBox> TrendisTrendZone_CHK;
    QPointer<CheckBox> TrendShowOnTop_CHK;
    QPointer<CheckBox> TrendValueOnRight_CHK;
    QPointer<Label> lblTrendLineParentYAxis;
    QPointer<ComboBox> cbTrendLineParentYAxis;
    QPointer<TextBox> TrendIndexValue;
    // Help images.
    QPointer<PictureBox> HELP_ChartTypes;
    ControlArray<PictureBox> HELP_DataProperties;
    QPointer<PictureBox> Help_CreateApplyStyle;
    QPointer<PictureBox> HELP_NumberFormat;
    ControlArray<PictureBox> HELP_GridLine;
    QPointer<PictureBox> HELP_Legend;
    ControlArray<PictureBox> HELP_Trendline;
    // Links.
    ControlArray<Label> Label4;
    QPointer<Label> Link_Feedback;
    QPointer<Label> Link_TellAFriend;
    QPointer<Label> btnSubmitABug;
    QPointer<Image> Tweet_link;
    // Commands.
    QPointer<QVButton> btnCancel;
    QPointer<QVButton> btnFin;

    // ---- The theme customization window (advanced/ui/frmAdvChartCosmeticsLoader.cpp) ----
    /// Fills the open theme customization window from the set bound through GetAttValue: each
    /// row's controls follow the attribute's support and show its value. Nothing is written; the
    /// window's internal-call switch and the update-enabled flag end False and True however it ends.
    void SetUI_AdvChartCosmetics(vb::AttributeDictionaryPtr& dict);
    /// The Customize button of the theme: loads the window afresh, fills it, shows it modally over
    /// the wizard and releases it.
    void ShowThemeCustomization();

    // ---- The style windows' openers (frmChartBuilderStyleOpeners.cpp) ----
    /// The designer in direct-add mode for the caption, sub-caption, x-axis or y-axis name (0 to 3).
    void TitleCosmetics_Click(int Index);
    /// The designer in direct-add mode for the legend (the legend's second image).
    void LegendStyle_Click();
    /// The designer in create mode, the style list and the application window.
    void ShowStylesForm();
    void ShowStyleEditForm();
    void ShowStyleApplyForm();
    /// The application window for the preview's chart type, listing only the trend-line elements
    /// when asked, shown modally above `owner` and unloaded when it closes.
    void showStyleApplyWindow(bool trendLinesOnly, QWidget* owner);
    /// The cosmetics screen's style buttons: 0 create, 1 list, 2 apply.
    void btnStyles_Click(int Index);
    ControlArray<QVButton> btnStyles;
    /// Makes the style buttons and their captions on the cosmetics screen.
    void createStyleButtons(FormWindow& w, PictureBox* screen);

    /// Where the preview sits in its container, in twips: left, top, width, height.
    QRect previewPlacementTwips() const { return m_previewTwips; }
    /// The window's position in twips.
    QPoint positionTwips() const { return m_positionTwips; }
    bool bEditingChart() const { return m_editingChart; }
    int16_t iCurrentScreen() const { return m_currentScreen; }

    // ---- Screens, navigation and layouts (...Navigation.cpp), the chart-type screen (...ChartTypeScreen.cpp) ----
    void EnableButton(int16_t i);
    void btnWizard_Click(int16_t Index);
    void btnNext_Click();
    void btnPrev_Click();
    void SetWizardBtns(const QList<PictureBox*>& buttons);
    void SetWizardScreens(const QList<PictureBox*>& screens);
    void InitilizeControls();
    void cbChartType_Click();
    void cbChartType_KeyDown(int& KeyCode, int Shift);
    void ChartThumbsList_Click();
    void cmdChangeTheme_Click();
    void btnResize_Click();
    void MouseTrackerTimer_Timer();
    void SetChartThumbsForSSCharts();
    void SetChartThumbsForMSCharts();
    void SetChartThumbsForCombiCharts();
    void SetChartThumbsForSTCharts();
    void SetChartThumbsForSCCharts();
    void SetChartThumbsForXYCharts();
    /// Set by every change of group until a type change takes the grid's data.
    bool chartGroupChanged() const { return bChartGroupChanged; }
    /// The key of the thumbnail last clicked.
    QString SelectedChart;
    ControlArray<PictureBox> btnWizard;
    QPointer<PictureBox> btnPrev;
    QPointer<PictureBox> btnNext;
    QPointer<Image> imgLogo;
    QPointer<CommandButton> cmdChangeTheme;
    QPointer<HoverTracker> MouseTrackerTimer;
    ImageList GUIImage{QStringLiteral("GUIImage")};

protected:
    void createControls(FormWindow& window) override;
    void Form_QueryUnload(int& Cancel, UnloadMode mode) override;
    void Form_Unload(int& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One place per screen area.
    void createFrame(FormWindow& w);
    void createPreviewArea(FormWindow& w);
    void createScreens(FormWindow& w);
    void createChartTypeScreen(FormWindow& w, PictureBox* screen);
    void createDataScreen(FormWindow& w, PictureBox* screen);
    void createCosmeticsScreen(FormWindow& w, PictureBox* screen);
    void createDataPropertiesScreen(FormWindow& w, PictureBox* screen);
    void createNumberFormatScreen(FormWindow& w, PictureBox* screen);
    void createDivLineScreen(FormWindow& w, PictureBox* screen);
    void createLegendScreen(FormWindow& w, PictureBox* screen);
    void createTitlesScreen(FormWindow& w, PictureBox* screen);
    void createDivLinePanels(FormWindow& w);
    void createLegendPanel(FormWindow& w);
    void createTrendLineScreen(FormWindow& w, PictureBox* screen);
    void createTrendLinePanel(FormWindow& w);
    /// Fills the label-display list with its items and shows "Automatic".
    void fillLabelDisplayList();
    // The option screens' rows, in the order SetUI_ChartBuilder loads them.
    void bindOptionControls();
    void bindDataPropertiesRows();
    void bindTitlesRows();
    void bindNumberFormatRows();
    void bindDivLineRows();
    void bindLegendRows();
    void bindTooltipAndAxisRows();
    void bindAxisValueRows();
    /// The registered controls of these names ("name(index)" for an array member), in order.
    QList<Control*> controlsNamed(std::initializer_list<const char16_t*> names) const;
    /// Enables each control named, skipping those the window lacks.
    void setNamedEnabled(bool enabled, std::initializer_list<const char16_t*> names) const;
    void writeYAxisLimit(TextBox* box, const QString& primary, const QString& other);
    void createFloatingPanels(FormWindow& w);
    void createCommandButtons(FormWindow& w);
    void createLinks(FormWindow& w);
    void bindControls(FormWindow& w);
    PictureBox* addHelpImage(FormWindow& w, const QString& name, QWidget* parent, double left, double top);

    void Form_Activate();
    /// Cancel's question and its steps up to the unload; True when the user confirmed.
    bool confirmCancel(QStringView procedure);
    /// Commits the box being edited as leaving it would (Finish takes no focus); false when it
    /// holds a number its control refuses, which keeps the focus.
    bool commitFocusedEdit();
    /// The rebuild of Apply; false when it did not take, with `refusal` saying why when the grid's
    /// data cannot make a chart (empty when the grid simply holds no values).
    bool rebuildChart(QString& refusal);
    /// True while a rebuild from the grid runs: the commands that would change or end the chart
    /// then do nothing.
    /// A command that reaches the window while the run is busy (vb::EventPump::Busy) is refused,
    /// and the window says so: true when the caller must return.
    bool refusedWhileBusy() const;
    /// Finish while the run is busy: a stoppable command (a paste or an import started while the
    /// run was idle) is stopped and `command` runs once it has ended; anything else is refused as
    /// refusedWhileBusy says. True when the caller must return.
    bool stopsBusyCommand(std::function<void()> command);
    /// An edit of the chart that reaches the window while a command lets events run (a timer, a
    /// call) waits until the command has ended, as the user's input does, unless the command takes
    /// it first (takeHeldEdits): so it is never made on a chart the command then replaces. True
    /// when `edit` was held, or refused during Finish's last making (finishing): the caller does
    /// nothing now. `source` names what the edit writes from (a control, a binder's row), `part`
    /// what of the chart it writes where a source writes several: an edit of the same source and
    /// part held before goes, the later one making the source's later value, so that edits
    /// arriving at every pump hold one edit a source and taking them lets no more events run, and
    /// no more edits arrive, than one edit a source does.
    bool heldUntilCommandEnds(std::function<void()> edit, const void* source = nullptr,
                              const QString& part = QString());
    /// Starts or ends Finish's last making (finishing), the grid's cells refusing edits meanwhile.
    void setFinishing(bool on);
    bool m_finishing = false;
    /// Finish has handed the chart back: nothing cancels this run any more.
    bool m_handedBack = false;
    /// Whether a control's change is none of the window's own filling.
    bool editNotOwn() const;
    /// A tick box's click that arrives in a pump, held with the box's value of the moment (true).
    bool tickHeldUntilCommandEnds(CheckBox* box, std::function<void()> click);
    /// Makes the edits held so far, in the order they came; false when there were none.
    bool takeHeldEdits();
    struct HeldEdit {
        std::function<void()> make; ///< empty once a later edit of its control replaced it
    };
    std::vector<HeldEdit> m_heldEdits;
    /// Where the held edit of each control (and part) stands in m_heldEdits.
    std::map<std::pair<const void*, QString>, std::size_t> m_heldEditAt;
    /// The last theme choice among the held edits not yet made (null when none): the theme in force
    /// once they are.
    std::shared_ptr<const QString> m_heldTheme;
    /// The trend-line rows differ from the chart's trend lines: an Update of the screen would
    /// change the chart.
    bool trendRowsPending() const;
    /// A trend-line row (its texts, its style, a row added or removed) changed in a pump. The rows
    /// reach the chart only when an update reads them, so Finish reads them again in another pass
    /// (m_trendRowsEdited), or, in its last, refuses the change in sight: true when the caller
    /// must not make it.
    bool trendRowEditRefused();
    bool m_trendRowsEdited = false;
    /// Gives each number box of the window its rule: a box a spin steps takes the spin's range,
    /// the others are named here. Run once the controls exist.
    void collectNumberRules();
    /// The rule of a number box; nullopt for any other control.
    std::optional<NumberRule::Rule> numberRuleOf(const Control* ctl) const;
    /// Checks the text of a number box against its rule and marks the box when it refuses it;
    /// true when the box may write its text (a control without a rule always may).
    bool numberTaken(Control* ctl);
    /// Takes every refusal mark away (the loaders show the chart's own values).
    void clearNumberRefusals();
    /// A text box that writes at every change takes each text on the way to the one typed. Its
    /// entry (the texts each going on from the last one taken, until the box is left) holds what
    /// its attributes were before the entry's first write, so that a refused text typed on puts the
    /// chart back to that value rather than leaving the last text taken on the way ("99" of a
    /// refused "999...").
    struct EntryOrigin;
    void holdEntryOrigin(Control* ctl, const QString& attribute);
    QHash<const Control*, std::shared_ptr<EntryOrigin>> m_entryOrigins;
    QHash<const Control*, NumberRule::Rule> m_numberRules;
    /// Rules of control arrays whose members come and go (the trend-line rows), by lower-case name.
    QHash<QString, NumberRule::Rule> m_numberRulesByName;
    void btnTitlebar_MouseDown(int Button, int Shift, double X, double Y);
    void btnTitlebar_MouseMove(int Button, int Shift, double X, double Y);
    void btnTitlebar_MouseUp(int Button, int Shift, double X, double Y);
    void btnCross_MouseDown();
    void btnCross_MouseMove(int Button);
    void btnCross_MouseUp();
    void showHelp(const QString& topic, bool withWindow = true);
    void openWebPage(const QString& path, QStringView procedure);
    void stopPanelTimers();
    void moveWindowTwips(double left, double top);
    /// Tells the grid the group of box item `group`, the type `previewType` (else the preview's)
    /// and the chart name `name` (none when empty).
    void SetChartTypeAndGroup(int group, const QString& name, int previewType = 0);
    void SetThumbnailSelection(const QString& key);
    /// Makes the thumbnail of `key` current; false when the list holds none.
    bool selectThumbnail(const QString& key);
    /// Shows the chart's type (or the one a change under way gives it) in the group box and the
    /// list again, raising no change: a choice the window refused is not shown as made.
    void showChartTypeAgain();
    /// A group or thumbnail chosen while a command runs: refused in sight and put back (true).
    bool typeChoiceRefused();
    /// The type a change of type under way gives the chart (0: none under way).
    int m_typeInChange = 0;
    QString valueOfControl(Control* ctl) const;
    void controlsReleased();

    // Screens, navigation and layouts (...Navigation.cpp), the chart-type screen (...ChartTypeScreen.cpp).
    void createScreenControls(FormWindow& w);
    void screenControlsReleased();
    void applyLayout(const WizardLayout::Geometry& g, bool moveButtons);
    void applySavedLayout(const QString& mode);
    void ConvertToLarge();
    void ConvertToSmall(bool& moveButtons);
    void SetButtonStateToNormal(int16_t i);
    void SetButtonPosition(PictureBox* button, int16_t index, int top, int left);
    void SetWizardScreenChartType();
    void fillThumbs(int group);
    void ChangeChart(const QString& name);
    void CommonChanges(const QString& xml);
    void putChartXmlThroughTheme();
    /// Before a type change: the grid's pending edits rebuilt into the chart; false, with the
    /// user told why, when they cannot make a chart (the type change then does not happen).
    bool gridEditsTakenBeforeTypeChange();
    /// The theme files listed anew, the preview's renderer and the host's theme settings; throws
    /// vb::Error (5) when the preview's chart file name is too short to name a renderer.
    std::pair<QStringList, QString> themeFilesAndRenderer() const;
    void setTrendLinesAllowed(bool allowed);
    void Form_MouseMove();
    void setCommandPicture(int command, bool hover);
    QWidget* commandWidget(int command) const;
    QList<PictureBox*> WizardButtons;
    QList<PictureBox*> WizardScreens;
    QString sChartXML;
    bool bChartGroupChanged = false;
    QPointer<cCBAutoComplete> m_typeAhead;

    QPointer<ChartPreviewWidget> m_preview;
    std::unique_ptr<SessionPreview> m_previewControl;
    std::unique_ptr<ControlBinder> m_binder;
    // Close the small panels of screen 6 and the legend's panel on a press outside or deactivation.
    QPointer<FloatingPanelCloser> m_smallPanelCloser;
    QPointer<FloatingPanelCloser> m_legendPanelCloser;
    // The grid belongs to its widget; the pointer counts only while the widget lives.
    IWizardGrid* m_grid = nullptr;
    QPointer<QWidget> m_gridWidget;
    vb::AttributeDictionaryPtr m_boundAttributes;
    QRect m_previewTwips;
    QPoint m_positionTwips;
    QString m_resizeTag = QStringLiteral("large");
    int16_t m_currentScreen = 0;
    bool m_activated = false;
    bool m_editingChart = false;
    QPointer<BusyGate> m_busyGate;
    /// Reset emptied the chart element; the next rebuild loads the option screens from the new chart.
    bool m_screensStaleAfterReset = false;
    // The title-strip drag.
    bool bDragging = false;
    float DragStartX = 0;
    float DragStartY = 0;
    int32_t m_token = 0;
    /// Holds the token: the token lives as long as this child of the window.
    QPointer<QObject> m_tokenHolder;

    // Screen 8's trend lines.
    /// The row's twelve controls, its box last.
    QList<Control*> trendRowControls(int16_t index) const;
    /// The row's entry under `key`, when the panel names a row that has one.
    void storeTrendValue(const QString& key, const QString& value);
    /// Writes the rows into `doc` as a chart update does; false when that failed.
    bool writeTrendLines(const XmlDoc& doc);
    /// The decision of UpdateTrendXML, with the result shown when `update`.
    TrendLines::ChartText applyTrendLines(bool update);
    /// With `update`, the chart updated in place (which writes the rows as `edit` would) and its
    /// text; else the text of a copy of the chart with `edit` made, the chart unchanged.
    TrendLines::ChartText previewXmlWith(const std::function<void(const XmlDoc&)>& edit, bool update);
    TrendLines::Entries m_trendLineAttributes;
    // The highest row index in use, so that adding a row does not walk the list.
    int16_t m_lastTrendRow = 0;
    QPointer<FloatingPanelCloser> m_trendPanelCloser;
    bool m_loadingTrendPanel = false;
};
