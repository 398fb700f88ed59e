#include "frmChartBuilder.h"

#include "ChartAttributeModel.h"
#include "ChartCatalogue.h"
#include "HostThemeSettings.h"
#include "IWizardGrid.h"
#include "ThemeRecord.h"
#include "WizardModule.h"
#include "common/mXMLUtils.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/com/WindowTokens.h"
#include "platform/services/SettingsStore.h"
#include "platform/vb/Error.h"
#include "platform/vb/Number.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

namespace {

constexpr char16_t kModule[] = u"frmChartBuilder";
constexpr char16_t kApp[] = u"vurlo";
constexpr char16_t kSection[] = u"position";
constexpr int kTwipsPerPixel = 15;
constexpr int kDesignWidth = 14430;
constexpr int kDesignHeight = 9630;

int toPixels(int twips) {
    return qRound(twips / double(kTwipsPerPixel));
}

QString setting(const char16_t* key, const QString& fallback) {
    return SettingsStore::get(QString::fromUtf16(kApp), QString::fromUtf16(kSection), QString::fromUtf16(key),
                              fallback);
}

/// A saved coordinate in twips; a value that is not a number counts as missing.
float savedCoordinate(const char16_t* key, float fallback) {
    const QString text = setting(key, QString());
    if (text.isEmpty())
        return fallback;
    const auto number = vb::parseNumber(text);
    return number ? float(*number) : fallback;
}

QSize screenTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize pixels = screen ? screen->geometry().size() : QSize(800, 600);
    return pixels * kTwipsPerPixel;
}

void showInfo(const QString& text, const QString& title = QStringLiteral("vurlo")) {
    WizardModule::showMessage({text, title, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok});
}

} // namespace

frmChartBuilder::frmChartBuilder(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmChartBuilder"));
    setWindowTitle(QStringLiteral("vurlo Chart Wizard"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_token = WindowTokens::attach(this);
    Form_Initialize();
    createControls();
    qApp->installEventFilter(this);
}

frmChartBuilder::~frmChartBuilder() {
    qApp->removeEventFilter(this);
}

void frmChartBuilder::placeTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

void frmChartBuilder::createControls() {
    resize(toPixels(kDesignWidth), toPixels(kDesignHeight));

    btnTitlebar = new QLabel(this);
    btnTitlebar->setObjectName(QStringLiteral("btnTitlebar"));
    btnTitlebar->setText(QStringLiteral("  vurlo Chart Wizard"));
    btnTitlebar->setCursor(Qt::SizeAllCursor);
    btnTitlebar->setStyleSheet(QStringLiteral("background:#2f4f6f;color:white;font-weight:bold;"));
    placeTwips(btnTitlebar, 0, 0, 14355, 435);
    btnTitlebar->installEventFilter(this);

    btnCross = new QPushButton(QStringLiteral("X"), this);
    btnCross->setObjectName(QStringLiteral("btnCross"));
    btnCross->setFocusPolicy(Qt::NoFocus);
    placeTwips(btnCross, 14040, 60, 330, 330);
    connect(btnCross, &QPushButton::clicked, this, [this] { btnCross_Click(); });

    // The preview area: caption, preview, "Animate chart in:".
    pcChartBack = new QFrame(this);
    pcChartBack->setObjectName(QStringLiteral("pcChartBack"));
    pcChartBack->setFrameShape(QFrame::StyledPanel);
    placeTwips(pcChartBack, 120, 555, 5235, 5640);
    lblChartCaption = new QLabel(QStringLiteral("Chart preview: 2D Column"), pcChartBack);
    lblChartCaption->setObjectName(QStringLiteral("lblChartCaption"));
    lblChartCaption->setTextFormat(Qt::PlainText);
    placeTwips(lblChartCaption, 60, 240, 5055, 315);
    m_preview = new ChartPreviewWidget(ChartCatalogue::chartNameByNumber, pcChartBack);
    auto* animateLabel = new QLabel(QStringLiteral("Animate chart in:"), pcChartBack);
    placeTwips(animateLabel, 60, 5100, 1680, 315);
    chkAnimation = new QCheckBox(QStringLiteral("Preview"), pcChartBack);
    chkAnimation->setObjectName(QStringLiteral("chkAnimation"));
    chkAnimation->setChecked(true);
    placeTwips(chkAnimation, 1800, 5100, 1200, 315);
    chkAnimatePresentation = new QCheckBox(QStringLiteral("Presentation"), pcChartBack);
    chkAnimatePresentation->setObjectName(QStringLiteral("chkAnimatePresentation"));
    chkAnimatePresentation->setChecked(true);
    placeTwips(chkAnimatePresentation, 2940, 5100, 1700, 315);
    // Both handlers run on code changes too, as the old Click did.
    connect(chkAnimation, &QCheckBox::stateChanged, this, [this] { chkAnimation_Click(); });
    connect(chkAnimatePresentation, &QCheckBox::stateChanged, this, [this] { chkAnimatePresentation_Click(); });

    // The screens this window shows itself: chart type, data, themes; the option screens come with
    // their own code, and their controls that the chart update reads live hidden until then.
    for (int i = 0; i < 4; ++i) {
        auto* box = new QFrame(this);
        box->setObjectName(QStringLiteral("GroupBox(%1)").arg(i));
        box->setFrameShape(QFrame::StyledPanel);
        GroupBox.append(box);
    }
    placeTwips(GroupBox[0], 5520, 555, 8790, 2280);
    placeTwips(GroupBox[1], 5520, 2955, 8790, 4560);
    placeTwips(GroupBox[2], 5520, 7635, 8790, 1080);
    GroupBox[3]->hide();

    auto* typeLabel = new QLabel(QStringLiteral("Chart type:"), GroupBox[0]);
    placeTwips(typeLabel, 120, 150, 1200, 315);
    cbChartType = new QComboBox(GroupBox[0]);
    cbChartType->setObjectName(QStringLiteral("cbChartType"));
    placeTwips(cbChartType, 1320, 120, 3000, 330);
    ChartThumbsList = new QListWidget(GroupBox[0]);
    ChartThumbsList->setObjectName(QStringLiteral("ChartThumbsList"));
    ChartThumbsList->setDragEnabled(false);
    ChartThumbsList->setFlow(QListView::LeftToRight);
    ChartThumbsList->setWrapping(true);
    placeTwips(ChartThumbsList, 120, 555, 8550, 1605);

    m_grid = WizardModule::makeGrid(GroupBox[1]);
    placeTwips(m_grid->widget(), 120, 120, 8550, 3780);
    const QStringList gridCaptions{QStringLiteral("Reset"), QStringLiteral("Paste external data"),
                                   QStringLiteral("Apply")};
    for (int i = 0; i < gridCaptions.size(); ++i) {
        auto* button = new QPushButton(gridCaptions[i], GroupBox[1]);
        button->setObjectName(QStringLiteral("btnGrid(%1)").arg(i));
        placeTwips(button, 120 + i * 2040, 4020, 1920, 420);
        connect(button, &QPushButton::clicked, this, [this, i] { btnGrid_Click(i); });
        btnGrid.append(button);
    }

    auto* themeLabel = new QLabel(QStringLiteral("Theme:"), GroupBox[2]);
    placeTwips(themeLabel, 120, 180, 900, 315);
    PreDefineTheme_CB = new QComboBox(GroupBox[2]);
    PreDefineTheme_CB->setObjectName(QStringLiteral("PreDefineTheme_CB"));
    PreDefineTheme_CB->setEditable(true);
    placeTwips(PreDefineTheme_CB, 1020, 150, 2700, 330);
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(QStringLiteral("Customize"), GroupBox[2]);
        button->setObjectName(QStringLiteral("BtnCustomize(%1)").arg(i));
        placeTwips(button, 3840 + i * 1560, 120, 1440, 420);
        connect(button, &QPushButton::clicked, this, [this, i] { BtnCustomize_Click(i); });
        BtnCustomize.append(button);
    }

    ShowAltHGridColor_Chk = new QCheckBox(QStringLiteral("Show alternate color bands"), GroupBox[3]);
    ShowAltHGridColor_Chk->setObjectName(QStringLiteral("ShowAltHGridColor_Chk"));
    Opt4LblCBLabelDisplay = new QComboBox(GroupBox[3]);
    Opt4LblCBLabelDisplay->setObjectName(QStringLiteral("Opt4LblCBLabelDisplay"));
    Opt4LblCBLabelDisplay->setInsertPolicy(QComboBox::InsertAlphabetically);
    valuePosition_chk = new QComboBox(GroupBox[3]);
    valuePosition_chk->setObjectName(QStringLiteral("valuePosition_chk"));
    TrendScroll = new QScrollBar(Qt::Vertical, GroupBox[3]);
    TrendScroll->setObjectName(QStringLiteral("TrendScroll"));

    btnResize = new QPushButton(this);
    btnResize->setObjectName(QStringLiteral("btnResize"));
    btnResize->hide();
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    placeTwips(btnCancel, 11040, 8970, 1560, 450);
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    btnFin = new QPushButton(QStringLiteral("Finish"), this);
    btnFin->setObjectName(QStringLiteral("btnFin"));
    placeTwips(btnFin, 12720, 8970, 1560, 450);
    connect(btnFin, &QPushButton::clicked, this, [this] { btnFin_Click(); });
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void frmChartBuilder::Form_Initialize() {
    vb::runSteps(u"Form_Initialize", kModule, [&](int& step) {
        step = 10;
        bInternalCall = true;
        // Every run starts afresh, also on a window made before the run to report its token.
        bDataGridChanged = false;
        m_editingChart = false;
        m_activated = false;
        m_unloaded = false;
        m_rebuilding = false;
        oChartElement = vb::makeAttributeDictionary();
        oCustomAttributes.reset();
        m_boundAttributes.reset();
        step = 100;
        m_currentScreen = 0;
        step = 110;
        m_hasDefaultsModel = true;
    });
}

void frmChartBuilder::Form_Load1() {
    vb::runSteps(u"Form_Load1", kModule, [&](int& step) {
        step = 40;
        m_resizeTag = setting(u"mode", QStringLiteral("large"));
        btnResize->setProperty("Tag", m_resizeTag);
        step = 50;
        const float top = savedCoordinate(u"top", 100.0f);
        step = 60;
        const float centred = float(screenTwips().width()) / 2.0f - float(kDesignWidth) / 2.0f;
        const float left = savedCoordinate(u"left", centred);
        m_positionTwips = QPoint(qRound(left), qRound(top));
        move(toPixels(m_positionTwips.x()), toPixels(m_positionTwips.y()));
        step = 70;
        VurloCharts1()->setReservedFlag(false);
        step = 80;
        Opt4LblCBLabelDisplay->clear();
        for (const char16_t* item : {u"Wrapped", u"Staggered", u"Rotated (Vertical)", u"Slanted", u"Normal", u"Automatic"})
            Opt4LblCBLabelDisplay->addItem(QString::fromUtf16(item));
        Opt4LblCBLabelDisplay->model()->sort(0);
        Opt4LblCBLabelDisplay->setCurrentIndex(Opt4LblCBLabelDisplay->findText(QStringLiteral("Automatic")));
        step = 140;
        valuePosition_chk->clear();
        valuePosition_chk->addItems({QStringLiteral("Auto"), QStringLiteral("Above"), QStringLiteral("Below")});
        valuePosition_chk->setCurrentIndex(0);
        step = 150;
        TrendScroll->setMaximum(100);
        TrendScroll->setSingleStep(qAbs(100 / 16) + 1);
        TrendScroll->setPageStep(qAbs(100 / 4) + 1);
        step = 190;
        SetChartThemes();
        step = 200;
        PreDefineTheme_CB->setCurrentText(QStringLiteral("Default"));
        step = 240;
        m_previewTwips = QRect(60, 690, 5055, 4275);
        placeTwips(m_preview, m_previewTwips.x(), m_previewTwips.y(), m_previewTwips.width(),
                   m_previewTwips.height());
    });
}

void frmChartBuilder::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

void frmChartBuilder::Form_Activate() {
    if (m_activated)
        return;
    vb::runSteps(u"Form_Activate", kModule, [&](int& step) {
        step = 20;
        const QString mode = vb::LCaseAscii(setting(u"mode", QStringLiteral("large")));
        // Both layouts show the designed window centred on the screen.
        step = 30;
        m_resizeTag = mode == u"large" ? QStringLiteral("large") : QStringLiteral("small");
        btnResize->setProperty("Tag", m_resizeTag);
        const QSize screen = screenTwips();
        m_positionTwips = QPoint((screen.width() - kDesignWidth) / 2, (screen.height() - kDesignHeight) / 2);
        move(toPixels(m_positionTwips.x()), toPixels(m_positionTwips.y()));
        step = 80;
        m_activated = true;
    });
}

bool frmChartBuilder::ShowConfirmation() {
    return WizardModule::showMessage({QStringLiteral("Are you sure you want to cancel?"), QStringLiteral("vurlo"),
                                      QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                                      QMessageBox::NoButton}) == QMessageBox::Yes;
}

void frmChartBuilder::CloseWizard() {
    unload();
}

void frmChartBuilder::UnloadMe() {
    WizardModule::results().WizardCancelled = true;
    unload();
}

void frmChartBuilder::unload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    Form_Unload();
    hide();
}

void frmChartBuilder::Form_Unload() {
    vb::runSteps(u"Form_Unload", kModule, [&](int& step) {
        const QString app = QString::fromUtf16(kApp);
        const QString section = QString::fromUtf16(kSection);
        step = 10;
        SettingsStore::save(app, section, QStringLiteral("top"), QString::number(m_positionTwips.y()));
        step = 20;
        SettingsStore::save(app, section, QStringLiteral("left"), QString::number(m_positionTwips.x()));
        step = 30;
        SettingsStore::save(app, section, QStringLiteral("mode"), m_resizeTag);
    });
}

int32_t frmChartBuilder::ThreadID() const {
    return WizardModule::currentThreadId();
}

void frmChartBuilder::closeEvent(QCloseEvent* event) {
    if (m_unloaded) {
        event->accept();
        return;
    }
    // Alt+F4 and the window manager's close ask the Cancel question; "No" keeps the window.
    event->ignore();
    btnCancel_Click();
}

void frmChartBuilder::reject() {
    // Esc does nothing in the wizard.
}

// ---------------------------------------------------------------------------------------------
// Finish and Cancel

void frmChartBuilder::btnFin_Click() {
    vb::runSteps(u"btnFin_Click", kModule, [&](int& step) {
        step = 10;
        if (m_grid->bNeedToUpdateChart) {
            step = 20;
            btnUpdateChart_Click();
        }
        step = 60;
        if (m_grid->bGridIsBusy)
            m_grid->bGridIsBusy = false;
        step = 90;
        // The chart handed back is the chart the wizard keeps: the chart element merged in, every
        // root name in lower case, the private record current.
        IChartPreview* preview = VurloCharts1();
        const bool flag = preview->updateEnabled();
        preview->setUpdateEnabled(false);
        UpdateChartXML(QString::fromUtf16(ChartAttributeModel::kEmptyChart));
        preview->setUpdateEnabled(flag);
        step = 100;
        preview->setChartXML(ChartAttributeModel::finishXml(preview->chartXML(), chkAnimatePresentation->isChecked()));
        step = 300;
        auto& results = WizardModule::results();
        results.WizardCancelled = false;
        step = 310;
        results.ResultChartType = int16_t(preview->chartType());
        step = 320;
        results.ResultChartXML = preview->chartXML();
        step = 330;
        results.ResultChartFullName = preview->chartFolder() + u'/' + preview->chartFileName();
        step = 340;
        unload();
    });
}

void frmChartBuilder::btnCancel_Click() {
    vb::runSteps(u"btnCancel_Click", kModule, [&](int& step) {
        step = 20;
        if (!ShowConfirmation())
            return;
        step = 50;
        if (m_grid->bGridIsBusy)
            m_grid->bGridIsBusy = false;
        step = 80;
        WizardModule::results().WizardCancelled = true;
        step = 90;
        unload();
    });
}

void frmChartBuilder::btnCross_Click() {
    vb::runSteps(u"btnCross_Click", kModule, [&](int& step) {
        step = 10;
        if (!ShowConfirmation())
            return;
        step = 40;
        if (m_grid->bGridIsBusy)
            m_grid->bGridIsBusy = false;
        step = 70;
        WizardModule::results().WizardCancelled = true;
        step = 80;
        unload();
    });
}

// ---------------------------------------------------------------------------------------------
// Opening a chart

namespace {
// The new chart: a multi-series sample whose root-level points repeat the first series for the
// single-series types.
constexpr char16_t kSampleChart[] =
    u"<chart showValues='0' caption='Product-wise sales' subcaption='Comparison' numberPrefix='$' "
    u"xAxisName='Product' yAxisName='Revenue' ><categories><category label='Product A' /><category label='Product B' "
    u"/><category label='Product C' /><category label='Product D' /></categories><dataset seriesName='2008'><set "
    u"value='235000' /><set value='125100' /><set value='464200' /><set value='434500' /></dataset><dataset "
    u"seriesName='2007'><set value='198000' /><set value='109300' /><set value='253600' /><set value='345100' "
    u"/></dataset><set label='Product A' value='235000' /><set label='Product B' value='125100' /><set label='Product "
    u"C' value='464200' /><set label='Product D' value='434500' /></chart>";
} // namespace

void frmChartBuilder::ShowForm(bool& DLGResult, const std::shared_ptr<IHostApplication>& VBInstance) {
    vb::runSteps(u"ShowForm", kModule, [&](int& step) {
        step = 10;
        m_editingChart = false;
        step = 20;
        ShowEditForm(DLGResult, 11, QString::fromUtf16(kSampleChart), false, VBInstance);
    });
}

void frmChartBuilder::ShowEditForm(bool& DLGResult, int chartType, const QString& sXMLIn, bool bOpenInEditMode,
                                   const std::shared_ptr<IHostApplication>& VBInstance) {
    QString sXML = sXMLIn;
    const bool completed = vb::runSteps(u"ShowEditForm", kModule, [&](int& step) {
        step = 20;
        const vb::AttributeDictionaryPtr hostSettings = HostThemeSettings::fromHost(VBInstance);
        step = 110;
        setScreenBusy(true);
        step = 120;
        m_editingChart = bOpenInEditMode;
        step = 130;
        PowerPointInstance = VBInstance;
        step = 140;
        bInternalCall = true;
        step = 150;
        IChartPreview* preview = VurloCharts1();
        preview->setChartType(chartType);
        preview->setChartXML(sXML);
        preview->render(true);
        step = 180;
        // The chart-type screen's group box: the five groups, "Multi Series" for a new chart.
        cbChartType->clear();
        cbChartType->addItems(ChartCatalogue::groupBoxItems());
        if (!m_editingChart)
            cbChartType->setCurrentIndex(1);
        bInternalCall = true;
        step = 210;
        if (hostSettings && !hostSettings->isEmpty()) {
            WizardModule::PowerPointThemeSettings() = hostSettings;
            step = 220;
            const QString themeName = QStringLiteral("PowerPoint Theme");
            if (PreDefineTheme_CB->findText(themeName) < 0)
                PreDefineTheme_CB->addItem(themeName);
            PreDefineTheme_CB->setCurrentText(themeName);
            step = 240;
            sXML = ThemeRecord::SaveThemeInfo(sXML, PreDefineTheme_CB->currentText(), hostSettings);
            step = 260;
            sXML = mXMLUtils::SetRootAttributes(sXML, hostSettings);
            step = 290;
            preview->setChartXML(sXML);
        }
        step = 370;
        const int16_t group = GetChartGroup(chartType);
        if (group < 0 || group >= cbChartType->count())
            throw vb::Error(vb::ErrorNumber::InvalidPropertyValue);
        cbChartType->setCurrentIndex(group);
        step = 380;
        AddChartThumbs();
        step = 390;
        SetThumbnailSelection(GetChartNameByNumber(chartType));
        step = 400;
        preview->setChartType(chartType);
        step = 410;
        SetChartTypeAndGroup();
        step = 430;
        QString gridXml = sXML;
        m_grid->SetXML(gridXml);
        step = 440;
        vb::AttributeDictionaryPtr rootAttributes = mXMLUtils::GetRootAttributes(sXML);
        if (m_editingChart) {
            step = 450;
            if (!rootAttributes)
                rootAttributes = vb::makeAttributeDictionary();
            m_grid->setDChartTagAttributes(rootAttributes);
            oChartElement = rootAttributes;
        }
        step = 500;
        LoadCustomAttributes();
        step = 510;
        UpdateGUI(QStringLiteral("frmChartBuilder"), false);
        step = 520;
        preview->setUpdateEnabled(true);
        step = 530;
        setScreenBusy(false);
        step = 540;
        bInternalCall = false;
        step = 550;
        preview->setChartType(chartType);
        preview->setChartXML(sXML);
        preview->render(true);
        step = 590;
        m_grid->qvChartType = preview->chartType();
        step = 600;
        m_grid->qvChartName = GetChartName().value_or(QString());
        step = 620;
        if (QListWidgetItem* item = ChartThumbsList->currentItem())
            lblChartCaption->setText(QStringLiteral("Chart preview: ") + item->text());
        step = 670;
        DLGResult = true;
    });
    if (!completed) {
        setScreenBusy(false);
        DLGResult = false;
    }
}

void frmChartBuilder::setScreenBusy(bool busy) {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void frmChartBuilder::SetChartThemes() {
    vb::runSteps(u"SetChartThemes", kModule, [&](int& step) {
        step = 10;
        // The theme files of the library's "Themes" folder are listed by the theme code once it
        // is built; until then the box offers the two fixed entries.
        PreDefineTheme_CB->clear();
        PreDefineTheme_CB->addItem(QStringLiteral("Default"));
        PreDefineTheme_CB->addItem(QStringLiteral("Custom"));
    });
}

void frmChartBuilder::LoadCustomAttributes() {
    vb::runSteps(u"LoadCustomAttributes", kModule, [&](int& step) {
        step = 10;
        IChartPreview* preview = VurloCharts1();
        const auto doc = XmlDoc::parse(preview->chartXML());
        XmlNode root;
        if (doc)
            root = mXMLUtils::GetChildNodeByName(doc->documentNode(), QStringLiteral("chart"));
        step = 20;
        if (!root.isNull() && root.hasAttribute(u"animation")) {
            root.setAttribute(QStringLiteral("animation"), QStringLiteral("1"));
            preview->setUpdateEnabled(true);
            preview->setChartXML(doc->text());
            preview->setUpdateEnabled(false);
        }
        step = 30;
        oCustomAttributes = vb::makeAttributeDictionary();
        const XmlNode record = root.childElementByBaseName(u"pp_internal", Qt::CaseInsensitive);
        const XmlNode recordChart = mXMLUtils::GetChildNodeByName(record, QStringLiteral("chart"));
        for (const XmlAttribute& a : recordChart.attributes())
            oCustomAttributes->set(vb::LCaseAscii(a.name), a.value);
        step = 40;
        if (const auto theme = oCustomAttributes->get(QStringLiteral("themename"))) {
            preview->setUpdateEnabled(false);
            PreDefineTheme_CB->setCurrentText(*theme);
            preview->setUpdateEnabled(true);
        }
        step = 50;
        QString animation = oCustomAttributes->value(QStringLiteral("animation"));
        if (vb::Trim(animation).isEmpty())
            animation = QStringLiteral("1");
        oCustomAttributes->set(QStringLiteral("animation"), animation);
        const auto ticked = vb::CInt(animation);
        if (!ticked)
            throw vb::Error(vb::ErrorNumber::TypeMismatch);
        chkAnimatePresentation->setChecked(*ticked != 0);
    });
}

// ---------------------------------------------------------------------------------------------
// The catalogue as the window offers it

QString frmChartBuilder::GetChartNameByNumber(int type) const {
    return ChartCatalogue::chartNameByNumber(type);
}

int16_t frmChartBuilder::GetChartGroup(int type) const {
    return ChartCatalogue::chartGroup(type);
}

std::optional<QString> frmChartBuilder::GetChartName() const {
    const QListWidgetItem* item = ChartThumbsList->currentItem();
    if (!item)
        return std::nullopt;
    const QString key = item->data(Qt::UserRole).toString();
    if (key.isEmpty())
        return std::nullopt;
    return vb::LCaseAscii(key);
}

void frmChartBuilder::AddChartThumbs() {
    ChartThumbsList->clear();
    const int group = cbChartType->currentIndex();
    if (group < 0)
        return;
    for (const ChartCatalogue::Thumbnail& thumb : ChartCatalogue::thumbnails(group)) {
        auto* item = new QListWidgetItem(thumb.caption, ChartThumbsList);
        item->setData(Qt::UserRole, thumb.key);
        item->setData(Qt::UserRole + 1, thumb.imageKey);
    }
    VurloCharts1()->setChartType(ChartCatalogue::groupDefaultType(group));
}

void frmChartBuilder::SetThumbnailSelection(const QString& key) {
    for (int i = 0; i < ChartThumbsList->count(); ++i) {
        if (ChartThumbsList->item(i)->data(Qt::UserRole).toString() == key) {
            ChartThumbsList->setCurrentRow(i);
            return;
        }
    }
    // The old list failed on a key it did not hold; the opening's failure path takes it.
    throw vb::Error(35601, QStringLiteral("Element not found"));
}

void frmChartBuilder::SetChartTypeAndGroup() {
    vb::runSteps(u"SetChartTypeAndGroup", kModule, [&](int& step) {
        step = 10;
        static constexpr int kGridGroups[] = {1, 2, 3, 5, 4, 7};
        const int index = cbChartType->currentIndex();
        int gridGroup = index >= 0 && index < 6 ? kGridGroups[index] : 0;
        const int type = VurloCharts1()->chartType();
        if (type == 35 || type == 36)
            gridGroup = 3;
        step = 30;
        m_grid->qvChartGroup = gridGroup;
        step = 40;
        int gridType = type;
        if (type >= 38 && type <= 55) {
            const bool singleSeries = type == 38 || type == 39 || type == 43 || type == 44 || type == 47 || type == 54 ||
                                      type == 55;
            gridType = singleSeries ? 2 : 11;
        }
        m_grid->qvChartType = gridType;
        step = 50;
        if (const auto name = GetChartName())
            m_grid->qvChartName = *name;
    });
}

// ---------------------------------------------------------------------------------------------
// The attribute model

IChartPreview* frmChartBuilder::VurloCharts1() const {
    return m_preview;
}

QString frmChartBuilder::valueOfControl(QWidget* ctl) const {
    if (auto* combo = qobject_cast<QComboBox*>(ctl))
        return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(ctl))
        return edit->text();
    if (auto* check = qobject_cast<QCheckBox*>(ctl))
        return check->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* option = qobject_cast<QRadioButton*>(ctl))
        return option->property("Tag").toString();
    if (ctl && (qobject_cast<QFrame*>(ctl) || qobject_cast<QPushButton*>(ctl))) {
        const QColor colour = ctl->palette().color(ctl->backgroundRole());
        return QStringLiteral("%1%2%3")
            .arg(colour.red(), 2, 16, QLatin1Char('0'))
            .arg(colour.green(), 2, 16, QLatin1Char('0'))
            .arg(colour.blue(), 2, 16, QLatin1Char('0'))
            .toUpper();
    }
    return QString();
}

void frmChartBuilder::AddToChartElement(const QString& sAttribute, QWidget* ctl, bool bRemove, bool bAddDirectly,
                                        const QString& sVal, const QString& CalledBy) {
    vb::runSteps(u"AddToChartElement", kModule, [&](int& step) {
        step = 10;
        if (bInternalCall)
            return;
        if (!oChartElement)
            oChartElement = vb::makeAttributeDictionary();
        step = 20;
        if (CalledBy == u"frmadvdataproper" || CalledBy == u"frmadvchartcosmetics")
            PreDefineTheme_CB->setCurrentText(QStringLiteral("Custom"));
        const QString key = ChartAttributeModel::attributeKey(sAttribute);
        step = 30;
        if (bRemove)
            oChartElement->remove(key);
        step = 40;
        if (bAddDirectly) {
            oChartElement->set(key, sVal);
            if (VurloCharts1()->updateEnabled())
                UpdateChartXML(QString::fromUtf16(ChartAttributeModel::kEmptyChart));
            return;
        }
        step = 50;
        QString value = valueOfControl(ctl);
        step = 60;
        if (ChartAttributeModel::isFreeTextAttribute(key))
            value = mXMLUtils::EncodeSpecialChars(value);
        step = 70;
        oChartElement->set(key, value);
        step = 80;
        if (VurloCharts1()->updateEnabled())
            UpdateChartXML(QString::fromUtf16(ChartAttributeModel::kEmptyChart));
    });
}

QString frmChartBuilder::RemoveAttributeFromXMLStr(const QString& sXML, const QString& AttributeName,
                                                   bool RemoveFromPPTag) {
    QString result = sXML;
    int failedStep = 0;
    QString failure;
    const bool ok = vb::runSteps(u"RemoveAttributeFromXMLStr", kModule, [&](int& step) {
        step = 10;
        failedStep = step;
        try {
            result = ChartAttributeModel::removeAttributeFromXml(sXML, AttributeName, RemoveFromPPTag);
        } catch (const vb::Error& e) {
            failure = e.description();
            throw;
        }
    });
    if (!ok) {
        WizardModule::showMessage({QStringLiteral("Erl: %1 : %2").arg(failedStep).arg(failure),
                                   QStringLiteral("vurlo Chart Wizard"), QMessageBox::NoIcon, QMessageBox::Ok,
                                   QMessageBox::Ok});
        return sXML;
    }
    return result;
}

void frmChartBuilder::RemoveFromChartDict(const QString& sAttribute) {
    vb::runSteps(u"RemoveFromChartDict", kModule, [&](int& step) {
        step = 10;
        if (oChartElement)
            oChartElement->remove(vb::LCaseAscii(sAttribute));
    });
}

QString frmChartBuilder::GetFV(const QString& value, const QString& defaultValue) {
    return value.isEmpty() ? defaultValue : value;
}

void frmChartBuilder::UpdateChartXML(const QString& ssXML) {
    vb::runSteps(u"UpdateChartXML", kModule, [&](int& step) {
        IChartPreview* preview = VurloCharts1();
        step = 10;
        if (!oChartElement)
            oChartElement = vb::makeAttributeDictionary();
        ChartAttributeModel::mergeWizardAttributes(
            *oChartElement, oCustomAttributes,
            {preview->chartType(), ShowAltHGridColor_Chk->isChecked(), chkAnimation->isChecked() ? 1 : 0});
        step = 20;
        const vb::AttributeDictionary snapshot = *oChartElement;
        step = 30;
        const QString source = ChartAttributeModel::updateSource(ssXML, preview->chartXML());
        step = 40;
        const auto doc = ChartAttributeModel::applyChartElement(source, snapshot, oCustomAttributes);
        if (!doc)
            return;
        step = 100;
        const int type = preview->chartType();
        ThemeRecord::SetThemeNameAndPalette(*doc, PreDefineTheme_CB->currentText(), snapshot, type == 38 || type == 39);
        step = 110;
        QString xml = doc->text();
        // The theme code passes the text through the parser once more unless the theme is "Custom".
        if (PreDefineTheme_CB->currentText() != u"Custom") {
            if (const auto again = XmlDoc::parse(xml))
                xml = again->text();
        }
        step = 120;
        WizardModule::ChartElementRef() = oChartElement;
        step = 130;
        preview->setChartXML(xml);
        step = 140;
        // The trend-line rows are not built yet, so the trend lines of the XML stay as they are; a
        // rebuilt text that is empty or does not parse would never replace the chart.
        step = 150;
        if (preview->updateEnabled()) {
            preview->render(true);
            m_grid->setDChartTagAttributes(oChartElement);
            QString handed = preview->chartXML();
            m_grid->SetXML(handed);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Rebuilding from the grid and the data-screen commands

bool frmChartBuilder::IsGridEmpty() {
    const int rows = m_grid->Rows();
    for (int row = 1; row <= rows; ++row) {
        const int cols = m_grid->Cols();
        for (int col = 2; col <= cols; ++col) {
            if (!vb::Trim(m_grid->Data(row, col)).isEmpty())
                return false;
        }
    }
    return true;
}

void frmChartBuilder::btnUpdateChart_Click() {
    if (m_rebuilding)
        return;
    m_rebuilding = true;
    vb::runSteps(u"btnUpdateChart_Click", kModule, [&](int& step) {
        step = 10;
        if (IsGridEmpty())
            return;
        step = 20;
        m_grid->setDChartTagAttributes(nullptr);
        step = 40;
        const QString previewXml = VurloCharts1()->chartXML();
        const QString gridXml = m_grid->GetXML();
        step = 50;
        const QString xml = ChartAttributeModel::withKeptElements(previewXml, gridXml);
        step = 60;
        bDataGridChanged = true;
        m_grid->bNeedToUpdateChart = false;
        step = 70;
        if (m_grid->bAttributeValueAltered) {
            PreDefineTheme_CB->setCurrentText(QStringLiteral("Custom"));
            m_grid->bAttributeValueAltered = false;
        }
        step = 80;
        UpdateChartXML(xml);
    });
    m_rebuilding = false;
}

void frmChartBuilder::btnGrid_Click(int Index) {
    vb::runSteps(u"btnGrid_Click", kModule, [&](int& step) {
        step = 10;
        switch (Index) {
        case 0:
            btnResetGrid_Click();
            break;
        case 1:
            btnPasteSpecial_Click();
            break;
        case 2:
            btnUpdateChart_Click();
            break;
        default:
            break;
        }
    });
}

void frmChartBuilder::btnResetGrid_Click() {
    vb::runSteps(u"btnResetGrid_Click", kModule, [&](int& step) {
        step = 10;
        const auto answer = WizardModule::showMessage(
            {QStringLiteral("You are about to erase all data on the grid.\r\nAre you sure you want to continue?"),
             QStringLiteral("vurlo"), QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No});
        step = 20;
        if (answer != QMessageBox::Yes)
            return;
        m_grid->ResetGrid();
        if (oChartElement)
            oChartElement->clear();
    });
}

void frmChartBuilder::btnPasteSpecial_Click() {
    vb::runSteps(u"btnPasteSpecial_Click", kModule, [&](int& step) {
        step = 10;
        m_grid->PasteFromOthersSource();
    });
}

void frmChartBuilder::BtnCustomize_Click(int Index) {
    vb::runSteps(u"BtnCustomize_Click", kModule, [&](int& step) {
        step = 10;
        // The theme customization window (0) and the advanced data-plot window (1) come with the
        // advanced windows; until then the two buttons open nothing.
        Q_UNUSED(Index);
    });
}

void frmChartBuilder::chkAnimation_Click() {
    AddToChartElement(QStringLiteral("animation"), chkAnimation, false, false);
    if (!oCustomAttributes)
        oCustomAttributes = vb::makeAttributeDictionary();
    oCustomAttributes->set(QStringLiteral("animation"), chkAnimatePresentation->isChecked() ? QStringLiteral("1")
                                                                                            : QStringLiteral("0"));
}

void frmChartBuilder::chkAnimatePresentation_Click() {
    if (!oCustomAttributes)
        oCustomAttributes = vb::makeAttributeDictionary();
    oCustomAttributes->set(QStringLiteral("animation"), chkAnimatePresentation->isChecked() ? QStringLiteral("1")
                                                                                            : QStringLiteral("0"));
    VurloCharts1()->setUpdateEnabled(false);
    UpdateChartXML(QString::fromUtf16(ChartAttributeModel::kEmptyChart));
    VurloCharts1()->setUpdateEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// The binding core

void frmChartBuilder::UpdateGUI(const QString& frmName, bool bUpdateAll) {
    vb::runSteps(u"UpdateGUI", kModule, [&](int& step) {
        step = 10;
        if (bUpdateAll) {
            SetUI_ALL();
            return;
        }
        step = 20;
        vb::AttributeDictionaryPtr attributes = WizardModule::chartDefaults(GetChartName().value_or(QString()));
        step = 30;
        ExchangeAttributes(attributes);
        GetAttValue(QString(), &attributes);
        step = 40;
        VurloCharts1()->setUpdateEnabled(true);
        step = 50;
        // The binders of the wizard's option screens and of the two advanced windows fill their
        // controls from the bound set; they come with their screens and windows.
        Q_UNUSED(frmName);
    });
}

void frmChartBuilder::SetUI_ALL() {
    vb::runSteps(u"SetUI_ALL", kModule, [&](int& step) {
        step = 10;
        vb::AttributeDictionaryPtr attributes = WizardModule::chartDefaults(GetChartName().value_or(QString()));
        step = 20;
        if (!attributes)
            return;
        step = 30;
        ExchangeAttributes(attributes);
        step = 40;
        bInternalCall = true;
        GetAttValue(QString(), &attributes);
        bInternalCall = false;
    });
}

void frmChartBuilder::ExchangeAttributes(vb::AttributeDictionaryPtr& attributes) {
    vb::runSteps(u"ExchangeAttributes", kModule, [&](int& step) {
        step = 10;
        if (!oChartElement)
            oChartElement = vb::makeAttributeDictionary();
        attributes = ChartAttributeModel::exchangeAttributes(attributes, *oChartElement, VurloCharts1()->chartXML());
    });
}

std::optional<QString> frmChartBuilder::GetAttValue(const QString& name, const vb::AttributeDictionaryPtr* bind) {
    if (bind) {
        m_boundAttributes = *bind;
        return QString();
    }
    if (!m_boundAttributes)
        return std::nullopt;
    return m_boundAttributes->get(name);
}

bool frmChartBuilder::IsAttributeExists(const QString& sAttributeName) {
    bool exists = false;
    vb::runSteps(u"IsAttributeExists", kModule, [&](int& step) {
        step = 10;
        const auto defaults = WizardModule::chartDefaults(GetChartName().value_or(QString()));
        step = 20;
        exists = defaults && defaults->contains(vb::LCaseAscii(sAttributeName));
    });
    return exists;
}

QString frmChartBuilder::GetAttDefValue(int16_t ChartType, const QString& sAttributeName) {
    QString value;
    vb::runSteps(u"GetAttDefValue", kModule, [&](int& step) {
        step = 10;
        const auto defaults = WizardModule::chartDefaults(GetChartNameByNumber(ChartType));
        step = 20;
        const auto found = defaults ? defaults->get(vb::LCaseAscii(sAttributeName)) : std::nullopt;
        value = found ? *found : QStringLiteral("1");
    });
    return value;
}

bool frmChartBuilder::GetBoolean(const QString& val1) {
    return val1 == u"1";
}

// ---------------------------------------------------------------------------------------------
// Keys and the title strip

bool frmChartBuilder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (widget && widget->window() == this && !key->isAutoRepeat() && isVisible())
            return handleShortcut(key->key(), key->modifiers());
        return false;
    }
    if (watched == btnTitlebar) {
        static bool dragging = false;
        static QPoint start;
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() == Qt::LeftButton) {
                dragging = true;
                start = mouse->position().toPoint();
            }
        } else if (event->type() == QEvent::MouseMove && dragging) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            move(pos() + mouse->position().toPoint() - start);
            m_positionTwips = pos() * kTwipsPerPixel;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            dragging = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmChartBuilder::handleShortcut(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods == Qt::AltModifier && key == Qt::Key_F4) {
        btnCancel_Click();
        return false;
    }
    if (mods != (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    IChartPreview* preview = VurloCharts1();
    switch (key) {
    case Qt::Key_I:
        preview->setDebugMode(!preview->debugMode());
        preview->render(true);
        if (preview->debugMode())
            showInfo(QStringLiteral("Chart is now running in debug mode.\r\nTo disable debug mode, press "
                                    "Ctrl+Shift+I again."));
        else
            showInfo(QStringLiteral("Chart is now running in normal mode."));
        activateWindow();
        return true;
    case Qt::Key_C:
        QGuiApplication::clipboard()->clear();
        QGuiApplication::clipboard()->setImage(preview->chartImage());
        showInfo(QStringLiteral("Chart image copied to clipboard.\r\nYou may now paste it in an Image Editing "
                                "Application like Microsoft Paint."));
        return true;
    case Qt::Key_X:
        QGuiApplication::clipboard()->clear();
        QGuiApplication::clipboard()->setText(preview->chartXML());
        showInfo(QStringLiteral("Chart XML data has been copied to clipboard."));
        return true;
    case Qt::Key_F1:
        showInfo(QStringLiteral("During chart creation: \r\n\r\nCTRL+SHIFT+I:\tToggle chart's debug mode.\r\n"
                                "CTRL+SHIFT+C:\tCopy chart's image to clipboard.\r\nCTRL+SHIFT+X:\tCopy chart's XML "
                                "data to clipboard.\r\n"),
                 QStringLiteral("Shortcut Keys"));
        return true;
    default:
        return false;
    }
}
