#pragma once
// The wizard window: the one large window in which a run takes place. It owns the live preview
// (VurloCharts1), the data grid (QVGridControl1) and the chart attribute model: oChartElement (the
// chart element's edited attributes) and oCustomAttributes (the wizard's own settings kept in the
// private record), which every update merges into the preview's chart XML.
//
//   frmChartBuilder ─┬─ VurloCharts1 (IChartPreview)   the document: chart XML + chart type
//                    ├─ QVGridControl1 (IWizardGrid)     shares oChartElement as dChartTagAttributes
//                    ├─ oChartElement, oCustomAttributes
//                    └─ screens: chart type (GroupBox(0)), data (GroupBox(1)), options
//
// Screens, navigation, layouts and the option panels are filled in by their own code; here are the
// life cycle, opening a chart, Finish and Cancel, the attribute model, the rebuild from the grid
// and the data-screen commands, the shortcut keys and the binding core.

#include "platform/vb/OrderedDict.h"

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <optional>

class ChartPreviewWidget;
class IChartPreview;
class IHostApplication;
class IWizardGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;

class frmChartBuilder final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmChartBuilder)
public:
    explicit frmChartBuilder(QWidget* parent = nullptr);
    ~frmChartBuilder() override;

    // Public variables.
    std::shared_ptr<IHostApplication> PowerPointInstance;
    bool bDataGridChanged = false;
    vb::AttributeDictionaryPtr oChartElement;
    vb::AttributeDictionaryPtr oCustomAttributes;
    bool bInternalCall = true;

    // Life cycle.
    /// The initialisation: internal state on, the theme attributes, screen 0, a fresh run.
    void Form_Initialize();
    /// The load routine, once per run before the chart is opened.
    void Form_Load1();
    /// "Are you sure you want to cancel?"; True on Yes.
    bool ShowConfirmation();
    void CloseWizard();
    void UnloadMe();
    /// Runs the unload (saved position, timers) and ends the window; idempotent.
    void unload();
    bool isUnloaded() const { return m_unloaded; }
    int32_t ThreadID() const;
    /// The token that stands for this window's handle.
    int32_t windowToken() const { return m_token; }

    // Opening a chart.
    void ShowForm(bool& DLGResult, const std::shared_ptr<IHostApplication>& VBInstance);
    void ShowEditForm(bool& DLGResult, int chartType, const QString& sXML, bool bOpenInEditMode,
                      const std::shared_ptr<IHostApplication>& VBInstance);

    // Commands.
    void btnFin_Click();
    void btnCancel_Click();
    void btnCross_Click();
    void btnUpdateChart_Click();
    bool IsGridEmpty();
    void btnGrid_Click(int Index);
    void btnResetGrid_Click();
    void btnPasteSpecial_Click();
    void BtnCustomize_Click(int Index);
    void chkAnimation_Click();
    void chkAnimatePresentation_Click();

    // The attribute model.
    void AddToChartElement(const QString& sAttribute, QWidget* ctl, bool bRemove = false, bool bAddDirectly = false,
                           const QString& sVal = QString(), const QString& CalledBy = QString());
    QString RemoveAttributeFromXMLStr(const QString& sXML, const QString& AttributeName, bool RemoveFromPPTag);
    void RemoveFromChartDict(const QString& sAttribute);
    void UpdateChartXML(const QString& ssXML);
    static QString GetFV(const QString& value, const QString& defaultValue);

    // The binding core.
    void UpdateGUI(const QString& frmName, bool bUpdateAll);
    void SetUI_ALL();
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
    void AddChartThumbs();

    // Theme and custom-attribute services the opening and the updates rely on.
    void SetChartThemes();
    void LoadCustomAttributes();

    // Controls, by their names.
    IChartPreview* VurloCharts1() const;
    ChartPreviewWidget* previewWidget() const { return m_preview; }
    IWizardGrid* QVGridControl1() const { return m_grid; }
    QCheckBox* chkAnimation = nullptr;
    QCheckBox* chkAnimatePresentation = nullptr;
    QCheckBox* ShowAltHGridColor_Chk = nullptr;
    QComboBox* PreDefineTheme_CB = nullptr;
    QComboBox* cbChartType = nullptr;
    QListWidget* ChartThumbsList = nullptr;
    QComboBox* Opt4LblCBLabelDisplay = nullptr;
    QComboBox* valuePosition_chk = nullptr;
    QScrollBar* TrendScroll = nullptr;
    QLabel* lblChartCaption = nullptr;
    QLabel* btnTitlebar = nullptr;
    QPushButton* btnCross = nullptr;
    QPushButton* btnFin = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnResize = nullptr;
    QFrame* pcChartBack = nullptr;
    QList<QPushButton*> btnGrid;
    QList<QPushButton*> BtnCustomize;
    QList<QFrame*> GroupBox;

    /// Where the preview sits in its container, in twips: left, top, width, height.
    QRect previewPlacementTwips() const { return m_previewTwips; }
    /// The window's position in twips as the saved settings placed it.
    QPoint positionTwips() const { return m_positionTwips; }
    bool bEditingChart() const { return m_editingChart; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void reject() override;

private:
    void createControls();
    void Form_Activate();
    void Form_Unload();
    bool handleShortcut(int key, Qt::KeyboardModifiers modifiers);
    void SetChartTypeAndGroup();
    void SetThumbnailSelection(const QString& key);
    void setScreenBusy(bool busy);
    QString valueOfControl(QWidget* ctl) const;
    void placeTwips(QWidget* widget, int left, int top, int width, int height);

    ChartPreviewWidget* m_preview = nullptr;
    IWizardGrid* m_grid = nullptr;
    vb::AttributeDictionaryPtr m_boundAttributes;
    bool m_hasDefaultsModel = true;
    QRect m_previewTwips;
    QPoint m_positionTwips;
    QString m_resizeTag = QStringLiteral("large");
    int16_t m_currentScreen = 0;
    bool m_activated = false;
    bool m_editingChart = false;
    bool m_unloaded = false;
    bool m_rebuilding = false;
    int32_t m_token = 0;
};
