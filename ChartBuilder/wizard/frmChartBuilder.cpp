/*
 * Runs the chart wizard's window: builds its controls, opens a chart in it, keeps controls and
 * chart in step and hands back the finished XML. ShowForm and ShowEditForm fill the window. After
 * that a change in a bound control goes through the binder to AddToChartElement and on into the
 * ChartSession, which holds the chart's XML, type and attributes. btnFin_Click puts the outcome
 * into WizardModule's results, while the cancel paths set just the cancelled flag there, and the
 * window then unloads. bInternalCall marks the times when code, not the user, fills the controls.
 */
#include "frmChartBuilder.h"

#include "ChartTypeChange.h"

#include "ChartAttributeModel.h"
#include "ChartCatalogue.h"
#include "ControlBinder.h"
#include "SessionPreview.h"
#include "HostThemeSettings.h"
#include "IWizardGrid.h"
#include "ThemeRecord.h"
#include "WizardModule.h"
#include "common/CommonAPIs.h"
#include "common/mReg_Handler.h"
#include "common/mReg_HandlerHelp.h"
#include "common/mUtilsReport.h"
#include "common/mXMLUtils.h"
#include "common/frmReportABug.h"
#include "session/ChartSession.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/com/WindowTokens.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/ScreenCursor.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/Twips.h"
#include "platform/forms/VbColor.h"
#include "platform/forms/VbKeys.h"
#include "platform/services/ClipboardService.h"
#include "platform/services/MessageService.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/WebSettings.h"
#include "platform/vb/Error.h"
#include "platform/vb/Number.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QScopedValueRollback>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t kModule[] = u"frmChartBuilder";
// Application and section under which Form_Unload saves top, left and mode, and under which
// setting reads them back; both sides have to use the same pair.
constexpr char16_t kApp[] = u"vurlo";
constexpr char16_t kSection[] = u"position";
// The size of the small layout in WizardLayout, 14430 by 9630 twips. The window is built in that
// layout, and the saved one is applied on activation.
constexpr int kDesignWidth = 14430;
constexpr int kDesignHeight = 9630;

// The screens' rectangle and the preview panel, in the layout the window is designed in.
constexpr double kScreenLeft = 2925;
// These places repeat the small layout's numbers in WizardLayout::geometry: screens and preview at
// 2535, command buttons at 8245, links at 9350. A change there has to be made here as well.
constexpr double kScreenTop = 2535;
constexpr double kScreenWidth = 4920;
constexpr double kScreenHeight = 5430;
constexpr double kPreviewBackLeft = 8490;
constexpr double kPreviewBackWidth = 5235;
constexpr double kCommandTop = 8245;
constexpr double kLinkTop = 9350;
// The flat look of the screens and the floating panels.
constexpr int32_t kScreenColor = 0xE6F2F4;
constexpr int32_t kScreenOutline = 0xE1E8EB;
constexpr int32_t kPanelColor = 0xEDFAFC;
constexpr int32_t kPanelOutline = 0xDCE8EA;
constexpr int32_t kTitleStripColor = VbColor::rgb(0x2F, 0x4F, 0x6F);
constexpr int32_t kLinkColor = VbColor::rgb(0x1A, 0x4F, 0x9C);
constexpr double kHelpImageSize = 255;

// The screens' Tags, by index.
constexpr const char16_t* kScreenTags[] = {u"ChartType",     u"ChartData",     u"ChartCosmetics",
                                           u"Data Properties", u"AxisAndTitles", u"AxisAndTitles",
                                           u"AxisAndTitles", u"AxisAndTitles", u"TrendLine"};

QString setting(const char16_t* key, const QString& fallback) {
    return SettingsStore::get(QString::fromUtf16(kApp), QString::fromUtf16(kSection), QString::fromUtf16(key),
                              fallback);
}

/// A saved coordinate in twips; a value that is not a number counts as missing.
float savedCoordinate(const char16_t* key, float fallback) {
    // The empty fallback tells a missing setting from a saved 0, which is a valid coordinate.
    const QString text = setting(key, QString());
    if (text.isEmpty())
        return fallback;
    const auto number = vb::parseNumber(text);
    return number ? float(*number) : fallback;
}

void showInfo(const QString& text, const QString& title = QStringLiteral("vurlo")) {
    MessageService::msgBox(text, MessageService::Buttons::OK, MessageService::Icon::Information, title);
}

void place(Control* control, double left, double top, double width, double height) {
    control->setGeometryTwips(left, top, width, height);
}

/// The flat look of a screen or floating panel: no border, the back colour and a one-pixel outline.
void flatten(PictureBox* box, int32_t color, int32_t outline) {
    // The outline is drawn for the size the box has at this moment, so a box has to be placed
    // before it is flattened, as the callers here do.
    box->setBorderStyle(0);
    box->setAutoRedraw(true);
    box->setPicture(Picture());
    box->setBackColor(color);
    // 15 twips are one pixel at 96 dpi; taking them off puts the right and bottom edges on the
    // last pixel inside the box.
    box->drawBox(0, 0, box->widthTwips() - 15, box->heightTwips() - 15, outline);
}

/// The help images' picture: a question mark in a small disc.
QPixmap helpPicture() {
    const int side = Twips::toPixels(kHelpImageSize);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x3A, 0x6E, 0xA5));
    // The half-pixel inset and the side shortened by one keep the smoothed edge inside the pixmap
    // instead of cutting it off.
    painter.drawEllipse(QRectF(0.5, 0.5, side - 1, side - 1));
    QFont font = painter.font();
    font.setBold(true);
    // At 96 dpi 255 twips are 17 pixels, which leaves a question mark in a 12-pixel font with room
    // around it.
    font.setPixelSize(side - 5);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QStringLiteral("?"));
    return pixmap;
}

/// The share image of the side panel.
QPixmap sharePicture() {
    QPixmap pixmap(96, 22);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1D, 0x9B, 0xF0));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 95, 21), 10, 10);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 96, 22), Qt::AlignCenter, QStringLiteral("Share"));
    return pixmap;
}

/// The window's background: the face colour, the title strip and the close image at rest, which
/// shows whenever the close image itself holds no picture.
Picture wizardBackground(const QPixmap& crossAtRest, const QPoint& crossPixels) {
    QPixmap pixmap(Twips::toPixels(kDesignWidth), Twips::toPixels(kDesignHeight));
    pixmap.fill(QColor(0xFA, 0xFB, 0xFC));
    QPainter painter(&pixmap);
    painter.fillRect(QRect(0, 0, pixmap.width(), Twips::toPixels(435)), VbColor::toQColor(kTitleStripColor));
    painter.setPen(QColor(0xB8, 0xC4, 0xCC));
    // Qt draws a one-pixel outline one pixel beyond the rectangle's width and height, hence the
    // rectangle shrunk by one on the right and at the bottom.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    painter.drawPixmap(crossPixels, crossAtRest);
    return Picture(pixmap);
}

} // namespace

// Four members are initialised from the session. C++ initialises members in the order of their
// declaration, not of this list, so m_session has to be declared ahead of them.
frmChartBuilder::frmChartBuilder()
    : Form(QStringLiteral("frmChartBuilder")), m_session(std::make_unique<ChartSession>()),
      bDataGridChanged(m_session->dataGridChanged()), oChartElement(m_session->chartElement()),
      oCustomAttributes(m_session->customAttributes()), bInternalCall(m_session->internalCall()) {
    // Every update publishes the chart element the rest of the run reads.
    connect(m_session.get(), &ChartSession::chartElementPublished, this,
            [](const vb::AttributeDictionaryPtr& element) { WizardModule::ChartElementRef() = element; });
    Form_Initialize();
}

// Defined here rather than in the class, so that the types held by unique_ptr are complete at the
// point where they are destroyed.
frmChartBuilder::~frmChartBuilder() = default;

// ---------------------------------------------------------------------------------------------
// The window's controls, one routine per area

void frmChartBuilder::createControls(FormWindow& w) {
    w.setCaption(QStringLiteral("vurlo Chart Wizard"));
    w.setBorderless(true);
    w.setKeyPreview(true);
    w.setGeometryTwips(0, 0, kDesignWidth, kDesignHeight);
    // The token stands for this window wherever one is handed out: in windowToken, showHelp and
    // openWebPage.
    m_token = WindowTokens::attach(&w);
    connect(w.events(), &ControlEvents::KeyDown, this, [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); });
    // A window unloaded behind the form's back (by the guard of a test, by the host) leaves no
    // dangling control pointers.
    connect(&w, &QObject::destroyed, this, [this] { controlsReleased(); });
    // The form watches its own window; eventFilter waits for the Show event that starts
    // Form_Activate.
    w.installEventFilter(this);

    // The order matters. createFrame makes the panel that createLinks puts the share image on,
    // createScreens makes the help arrays that createFloatingPanels adds to, and bindControls
    // comes after the controls its rows name.
    createFrame(w);
    createPreviewArea(w);
    createScreens(w);
    createFloatingPanels(w);
    createCommandButtons(w);
    createLinks(w);
    createScreenControls(w);
    bindControls(w);
}

void frmChartBuilder::bindControls(FormWindow& w) {
    using ControlBinding::Row;
    using ControlBinding::Source;
    m_binder = std::make_unique<ControlBinder>(*m_session, w);
    // A change in a bound control arrives here as an attribute name and the control;
    // AddToChartElement decides whether it counts as an edit and reads the value from the control.
    m_binder->setAttributeWriter(
        [this](const QString& attribute, Control* control) { AddToChartElement(attribute, control); });
    // The wizard's own choices: shown from the session, written back on every change.
    m_binder->addRow(Row{QStringLiteral("PreDefineTheme_CB"), Source::ThemeName, {}, {}, {}});
    m_binder->addRow(Row{QStringLiteral("chkAnimation"), Source::PreviewAnimation, {}, {}, {}},
                     [this] { chkAnimation_Click(); });
    m_binder->addRow(Row{QStringLiteral("chkAnimatePresentation"), Source::PresentationAnimation, {}, {}, {}},
                     [this] { chkAnimatePresentation_Click(); });
    m_binder->addRow(Row{QStringLiteral("ShowAltHGridColor_Chk"), Source::AlternateHGridColor, {}, {}, {}});
    m_binder->showSession();
}

void frmChartBuilder::createFrame(FormWindow& w) {
    ImageList1 = ImageList(QStringLiteral("ImageList1"));
    ImageList1.addFile(QStringLiteral(":/artwork/cross_hover.png"), QStringLiteral("cross_hover"));
    ImageList1.addFile(QStringLiteral(":/artwork/cross_clicked.png"), QStringLiteral("cross_clicked"));

    const QPixmap crossAtRest(QStringLiteral(":/artwork/cross_normal.png"));
    // The cross ends 60 twips before the right edge and is centred in the 435-twip title strip.
    // One that is 16 pixels wide at 96 dpi takes 240 twips and starts at 14430 - 60 - 240 = 14130.
    const double crossLeft = kDesignWidth - 60 - Twips::fromPixels(crossAtRest.width());
    const double crossTop = (435 - Twips::fromPixels(crossAtRest.height())) / 2;
    // The cross at rest is painted into the background at the very place btnCross gets below. The
    // two must stay on one spot, or the cross would jump when the hover picture appears.
    w.setPicture(wizardBackground(crossAtRest, QPoint(Twips::toPixels(crossLeft), Twips::toPixels(crossTop))));

    btnTitlebar = w.add<Label>(QStringLiteral("btnTitlebar"));
    btnTitlebar->setBackStyle(0);
    btnTitlebar->setCaption(QStringLiteral("   vurlo Chart Wizard"));
    btnTitlebar->setForeColor(VbColor::kWhite);
    btnTitlebar->setFontBold(true);
    btnTitlebar->setMousePointer(15);
    place(btnTitlebar, 0, 0, 14355, 435);
    connect(btnTitlebar->events(), &ControlEvents::MouseDown, this,
            [this](int b, int s, double x, double y) { btnTitlebar_MouseDown(b, s, x, y); });
    connect(btnTitlebar->events(), &ControlEvents::MouseMove, this,
            [this](int b, int s, double x, double y) { btnTitlebar_MouseMove(b, s, x, y); });
    connect(btnTitlebar->events(), &ControlEvents::MouseUp, this,
            [this](int b, int s, double x, double y) { btnTitlebar_MouseUp(b, s, x, y); });

    btnCross = w.add<Image>(QStringLiteral("btnCross"));
    btnCross->setStretch(true);
    place(btnCross, crossLeft, crossTop, Twips::fromPixels(crossAtRest.width()),
          Twips::fromPixels(crossAtRest.height()));
    // The title label reaches to 14355 twips and so overlaps the cross; without the raise it could
    // take the cross's mouse events and start a drag instead.
    btnCross->raise();
    connect(btnCross->events(), &ControlEvents::Click, this, [this] { btnCross_Click(); });
    connect(btnCross->events(), &ControlEvents::MouseDown, this, [this] { btnCross_MouseDown(); });
    connect(btnCross->events(), &ControlEvents::MouseMove, this, [this](int b, int, double, double) { btnCross_MouseMove(b); });
    connect(btnCross->events(), &ControlEvents::MouseUp, this, [this] { btnCross_MouseUp(); });

    // The layout switch keeps the layout mode in its Tag; the layouts themselves come with their
    // own code, and until then the switch stays hidden.
    btnResize = w.add<Image>(QStringLiteral("btnResize"));
    btnResize->setOwnVisible(false);

    panel = w.add<PictureBox>(QStringLiteral("panel"));
    place(panel, 0, 675, 2805, 8520);
    flatten(panel, kScreenColor, kScreenOutline);

    lblTitle = w.add<Label>(QStringLiteral("lblTitle"));
    lblTitle->setBackStyle(0);
    lblTitle->setFontBold(true);
    lblTitle->setCaption(QStringLiteral("Please select a chart type below"));
    place(lblTitle, kScreenLeft, 1725, kScreenWidth, 330);

    // The timers are children of the window and are deleted with it. A QTimer starts out stopped,
    // and nothing here starts one.
    Timer_LegndMouseClick = new QTimer(&w);
    Timer_LegndMouseClick->setObjectName(QStringLiteral("Timer_LegndMouseClick"));
    Timer_LegndMouseClick->setInterval(10);
    Timer_MouseClick = new QTimer(&w);
    Timer_MouseClick->setObjectName(QStringLiteral("Timer_MouseClick"));
    Timer_MouseClick->setInterval(10);
    Timer_TrendAdvWindow = new QTimer(&w);
    Timer_TrendAdvWindow->setObjectName(QStringLiteral("Timer_TrendAdvWindow"));
    Timer_TrendAdvWindow->setInterval(50);
}

void frmChartBuilder::createPreviewArea(FormWindow& w) {
    pcChartBack = w.add<PictureBox>(QStringLiteral("pcChartBack"));
    place(pcChartBack, kPreviewBackLeft, kScreenTop, kPreviewBackWidth, kScreenHeight);
    flatten(pcChartBack, kScreenColor, kScreenOutline);
    lblChartCaption = w.add<Label>(QStringLiteral("lblChartCaption"), pcChartBack);
    lblChartCaption->setBackStyle(0);
    lblChartCaption->setFontBold(true);
    lblChartCaption->setCaption(QStringLiteral("Chart preview: 2D Column"));
    place(lblChartCaption, 60, 240, 5055, 315);
    // The widget asks for chart names through the catalogue function passed to it, so it needs no
    // knowledge of the catalogue itself.
    m_preview = new ChartPreviewWidget(ChartCatalogue::chartNameByNumber, pcChartBack);
    m_preview->setObjectName(QStringLiteral("VurloCharts1"));
    // This joins the session and the preview widget behind the IChartPreview that VurloCharts1
    // hands out. The widget dies with the window, so controlsReleased has to drop this object too.
    m_previewControl = std::make_unique<SessionPreview>(*m_session, m_preview);
    auto* animateLabel = w.add<Label>(QStringLiteral("lblAnimate"), pcChartBack);
    animateLabel->setBackStyle(0);
    animateLabel->setCaption(QStringLiteral("Animate chart in:"));
    place(animateLabel, 60, 5040, 1740, 285);
    chkAnimation = w.add<CheckBox>(QStringLiteral("chkAnimation"), pcChartBack);
    chkAnimation->setCaption(QStringLiteral("Preview"));
    chkAnimation->setValue(1);
    place(chkAnimation, 1860, 5010, 1320, 315);
    chkAnimatePresentation = w.add<CheckBox>(QStringLiteral("chkAnimatePresentation"), pcChartBack);
    chkAnimatePresentation->setCaption(QStringLiteral("Presentation"));
    chkAnimatePresentation->setValue(1);
    place(chkAnimatePresentation, 3240, 5010, 1800, 315);
    // Both boxes are bound to the session; their handlers run on changes made by code too.
}

void frmChartBuilder::createScreens(FormWindow& w) {
    GroupBox = ControlArray<PictureBox>(QStringLiteral("GroupBox"), &w);
    // The nine boxes share one rectangle and cover each other, so the one on top is the one seen;
    // the raise at the end makes that screen 0.
    for (int16_t i = 0; i < 9; ++i) {
        auto* screen = new PictureBox(&w);
        GroupBox.add(screen, i);
        // The tags match those in WizardNavigation's screen table, index by index, so the two
        // tables have to change together.
        screen->setTag(QString::fromUtf16(kScreenTags[i]));
        place(screen, kScreenLeft, kScreenTop, kScreenWidth, kScreenHeight);
        flatten(screen, kScreenColor, kScreenOutline);
    }
    createChartTypeScreen(w, GroupBox(0));
    createDataScreen(w, GroupBox(1));
    createCosmeticsScreen(w, GroupBox(2));
    createDataPropertiesScreen(w, GroupBox(3));
    // Screen 4 (titles and axes) holds nothing the shell itself reads.
    createNumberFormatScreen(w, GroupBox(5));
    createDivLineScreen(w, GroupBox(6));
    createLegendScreen(w, GroupBox(7));
    createTrendLineScreen(w, GroupBox(8));
    GroupBox(0)->raise();
}

// The image comes back without a click handler. The caller connects it, or adds it to a control
// array whose members are connected together.
PictureBox* frmChartBuilder::addHelpImage(FormWindow& w, const QString& name, QWidget* parent, double left, double top) {
    auto* image = new PictureBox(parent);
    image->setName(name);
    w.registerControl(image);
    image->setBorderStyle(0);
    image->setPicture(Picture(helpPicture()));
    place(image, left, top, kHelpImageSize, kHelpImageSize);
    image->setCursor(Qt::PointingHandCursor);
    image->setToolTipText(QStringLiteral("Help"));
    return image;
}

void frmChartBuilder::createChartTypeScreen(FormWindow& w, PictureBox* screen) {
    auto* typeLabel = w.add<Label>(QStringLiteral("lblChartGroup"), screen);
    typeLabel->setBackStyle(0);
    typeLabel->setCaption(QStringLiteral("Chart type:"));
    place(typeLabel, 120, 165, 1080, 285);
    cbChartType = new ComboBox(screen, ComboBox::Style::DropdownList);
    cbChartType->setName(QStringLiteral("cbChartType"));
    w.registerControl(cbChartType);
    place(cbChartType, 1260, 120, 3120, 330);
    HELP_ChartTypes = addHelpImage(w, QStringLiteral("HELP_ChartTypes"), screen, 4500, 150);
    connect(HELP_ChartTypes->events(), &ControlEvents::Click, this, [this] { HELP_ChartTypes_Click(); });
    ChartThumbsList = new QListWidget(screen);
    ChartThumbsList->setObjectName(QStringLiteral("ChartThumbsList"));
    ChartThumbsList->setDragEnabled(false);
    // A plain Qt list takes pixels, so the twips rectangle is converted: 4680 by 4740 twips are
    // 312 by 316 pixels at 96 dpi.
    ChartThumbsList->setGeometry(Twips::Rect{120, 570, kScreenWidth - 240, kScreenHeight - 690}.toPixels());
}

void frmChartBuilder::createDataScreen(FormWindow& w, PictureBox* screen) {
    m_grid = WizardModule::makeGrid(screen);
    m_gridWidget = m_grid->widget();
    // The session is lent the grid's model and does not own it, which is why controlsReleased sets
    // it back to null when the grid goes.
    m_session->setGridModel(&m_grid->model());
    m_grid->widget()->setObjectName(QStringLiteral("QVGridControl1"));
    m_grid->widget()->setGeometry(Twips::Rect{120, 120, kScreenWidth - 240, 4500}.toPixels());
    // The three help arrays are made here because this screen is built before the ones that fill
    // them: screen 3 adds to HELP_DataProperties, screen 6 to HELP_GridLine, and screen 8 and the
    // floating panel to HELP_Trendline.
    HELP_DataProperties = ControlArray<PictureBox>(QStringLiteral("HELP_DataProperties"), &w);
    HELP_GridLine = ControlArray<PictureBox>(QStringLiteral("HELP_GridLine"), &w);
    HELP_Trendline = ControlArray<PictureBox>(QStringLiteral("HELP_Trendline"), &w);
    // Index 4 joins the array before 0 to 3 do. Its click is connected later, when
    // createDataPropertiesScreen goes over the whole array.
    HELP_DataProperties.add(addHelpImage(w, QString(), screen, kScreenWidth - 375, 4680), 4);

    btnGrid = ControlArray<QVButton>(QStringLiteral("btnGrid"), &w);
    const QStringList captions{QStringLiteral("Reset"), QStringLiteral("Paste external data"), QStringLiteral("Apply")};
    const double widths[] = {1035, 2040, 1035};
    double left = 120;
    // The index is what btnGrid_Click switches on: 0 resets, 1 pastes, 2 updates the chart. With
    // gaps of 90 twips the buttons start at 120, 1245 and 3375.
    for (int16_t i = 0; i < 3; ++i) {
        auto* button = new QVButton(screen);
        btnGrid.add(button, i);
        button->setCaption(captions[i]);
        place(button, left, 4980, widths[i], 345);
        left += widths[i] + 90;
    }
    btnGrid.forEach([this](QVButton* b) { connect(b, &QVButton::Press, this, [this](int Index) { btnGrid_Click(Index); }); });
}

void frmChartBuilder::createCosmeticsScreen(FormWindow& w, PictureBox* screen) {
    auto* themeLabel = w.add<Label>(QStringLiteral("lblTheme"), screen);
    themeLabel->setBackStyle(0);
    themeLabel->setCaption(QStringLiteral("Theme:"));
    place(themeLabel, 120, 225, 900, 285);
    PreDefineTheme_CB = new ComboBox(screen, ComboBox::Style::DropdownCombo);
    PreDefineTheme_CB->setName(QStringLiteral("PreDefineTheme_CB"));
    w.registerControl(PreDefineTheme_CB);
    place(PreDefineTheme_CB, 1020, 180, 2370, 330);
    BtnCustomize = ControlArray<QVButton>(QStringLiteral("BtnCustomize"), &w);
    // Button 0 belongs to the theme row and button 1 to the data-plot row; they are placed one by
    // one beside their labels.
    for (int16_t i = 0; i < 2; ++i) {
        auto* button = new QVButton(screen);
        BtnCustomize.add(button, i);
        button->setCaption(QStringLiteral("Customize"));
    }
    place(BtnCustomize(0), 3480, 165, 1320, 360);
    auto* plotLabel = w.add<Label>(QStringLiteral("lblDataPlot"), screen);
    plotLabel->setBackStyle(0);
    plotLabel->setCaption(QStringLiteral("Data plot:"));
    place(plotLabel, 120, 765, 1800, 285);
    place(BtnCustomize(1), 3480, 705, 1320, 360);
    BtnCustomize.forEach(
        [this](QVButton* b) { connect(b, &QVButton::Press, this, [this](int Index) { BtnCustomize_Click(Index); }); });
    // Help images stand at the screen's width less 375: 4920 - 375 = 4545, and with 255 twips of
    // image they end at 4800, which leaves a margin of 120.
    Help_CreateApplyStyle = addHelpImage(w, QStringLiteral("Help_CreateApplyStyle"), screen, kScreenWidth - 375, 1290);
    connect(Help_CreateApplyStyle->events(), &ControlEvents::Click, this, [this] { Help_CreateApplyStyle_Click(); });
}

void frmChartBuilder::createDataPropertiesScreen(FormWindow& w, PictureBox* screen) {
    // Beside the label, value, tool-tip and "Allow copy of data during slide show" options.
    const double tops[] = {150, 1530, 2910, 4290};
    for (int16_t i = 0; i < 4; ++i)
        HELP_DataProperties.add(addHelpImage(w, QString(), screen, kScreenWidth - 375, tops[i]), i);
    // By now the array holds the data screen's image 4 as well, so this one pass connects five
    // images.
    HELP_DataProperties.forEach([this](PictureBox* p) {
        connect(p->events(), &ControlEvents::Click, this, [this, p] { HELP_DataProperties_Click(p->index()); });
    });
    Opt4LblCBLabelDisplay = new ComboBox(screen, ComboBox::Style::DropdownList);
    Opt4LblCBLabelDisplay->setName(QStringLiteral("Opt4LblCBLabelDisplay"));
    w.registerControl(Opt4LblCBLabelDisplay);
    place(Opt4LblCBLabelDisplay, 1800, 570, 2100, 330);
    valuePosition_chk = new ComboBox(screen, ComboBox::Style::DropdownList);
    valuePosition_chk->setName(QStringLiteral("valuePosition_chk"));
    w.registerControl(valuePosition_chk);
    place(valuePosition_chk, 1800, 1950, 2100, 330);
}

void frmChartBuilder::createNumberFormatScreen(FormWindow& w, PictureBox* screen) {
    HELP_NumberFormat = addHelpImage(w, QStringLiteral("HELP_NumberFormat"), screen, kScreenWidth - 375, 150);
    connect(HELP_NumberFormat->events(), &ControlEvents::Click, this, [this] { HELP_NumberFormat_Click(); });
}

void frmChartBuilder::createDivLineScreen(FormWindow& w, PictureBox* screen) {
    // Beside the y-axis values, the horizontal and the vertical divisional lines.
    const double tops[] = {150, 1290, 3330};
    for (int16_t i = 0; i < 3; ++i)
        HELP_GridLine.add(addHelpImage(w, QString(), screen, kScreenWidth - 375, tops[i]), i);
    HELP_GridLine.forEach([this](PictureBox* p) {
        connect(p->events(), &ControlEvents::Click, this, [this, p] { HELP_GridLine_Click(p->index()); });
    });
    ShowAltHGridColor_Chk = w.add<CheckBox>(QStringLiteral("ShowAltHGridColor_Chk"), screen);
    ShowAltHGridColor_Chk->setCaption(QStringLiteral("Show alternate color bands"));
    place(ShowAltHGridColor_Chk, 120, 2700, 3000, 315);
}

void frmChartBuilder::createLegendScreen(FormWindow& w, PictureBox* screen) {
    HELP_Legend = addHelpImage(w, QStringLiteral("HELP_Legend"), screen, kScreenWidth - 375, 150);
    connect(HELP_Legend->events(), &ControlEvents::Click, this, [this] { HELP_Legend_Click(); });
}

void frmChartBuilder::createTrendLineScreen(FormWindow& w, PictureBox* screen) {
    HELP_Trendline.add(addHelpImage(w, QString(), screen, kScreenWidth - 375, 150), 0);
    // Range and step sizes are set in Form_Load1, so that scrollValueFor's 0 to 100 fits the bar.
    TrendScroll = new QScrollBar(Qt::Vertical, screen);
    TrendScroll->setObjectName(QStringLiteral("TrendScroll"));
    TrendScroll->setGeometry(Twips::Rect{kScreenWidth - 375, 570, 255, kScreenHeight - 690}.toPixels());
}

void frmChartBuilder::createFloatingPanels(FormWindow& w) {
    TrendLineAdvance = w.add<PictureBox>(QStringLiteral("TrendLineAdvance"));
    place(TrendLineAdvance, kScreenLeft + 600, kScreenTop + 900, 3900, 2700);
    flatten(TrendLineAdvance, kPanelColor, kPanelOutline);
    // The panel lies over the screens, so it starts out hidden.
    TrendLineAdvance->setOwnVisible(false);
    HELP_Trendline.add(addHelpImage(w, QString(), TrendLineAdvance, 3900 - 375, 120), 1);
    // This pass comes after image 1 has joined the array, and so connects image 0 of the
    // trend-line screen as well. An earlier pass would leave the panel's image without a handler.
    HELP_Trendline.forEach([this](PictureBox* p) {
        connect(p->events(), &ControlEvents::Click, this, [this, p] { HELP_Trendline_Click(p->index()); });
    });
    // Pressing the panel's help image must not let the panel's timer close the panel around it.
    PictureBox* panelHelp = HELP_Trendline(1);
    connect(panelHelp->events(), &ControlEvents::MouseDown, this, [this] { Timer_TrendAdvWindow->stop(); });
    connect(panelHelp->events(), &ControlEvents::MouseUp, this, [this] { Timer_TrendAdvWindow->start(); });
}

void frmChartBuilder::createCommandButtons(FormWindow& w) {
    btnCancel = w.add<QVButton>(QStringLiteral("btnCancel"));
    btnCancel->setCaption(QStringLiteral("Cancel"));
    place(btnCancel, 11565, kCommandTop, 1260, 420);
    connect(btnCancel, &QVButton::Press, this, [this] { btnCancel_Click(); });
    btnFin = w.add<QVButton>(QStringLiteral("btnFin"));
    btnFin->setCaption(QStringLiteral("Finish"));
    place(btnFin, 12945, kCommandTop, 1260, 420);
    connect(btnFin, &QVButton::Press, this, [this] { btnFin_Click(); });
}

void frmChartBuilder::createLinks(FormWindow& w) {
    // The label's font is copied, underlined and set back, because Qt hands out a widget's font as
    // a constant.
    const auto makeLink = [](Label* label, const QString& caption) {
        label->setBackStyle(0);
        label->setCaption(caption);
        label->setForeColor(kLinkColor);
        label->setCursor(Qt::PointingHandCursor);
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
    };
    Label4 = ControlArray<Label>(QStringLiteral("Label4"), &w);
    auto* address = new Label(&w);
    Label4.add(address, 0);
    const QString host = WebSettings::host();
    makeLink(address, host.isEmpty() ? QStringLiteral("vurlo on the web") : host);
    address->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(address, 9525, 525, 4680, 285);
    auto* maker = new Label(&w);
    Label4.add(maker, 1);
    makeLink(maker, QStringLiteral("A product of vurlo"));
    place(maker, 225, kLinkTop, 2400, 255);
    Label4.forEach([this](Label* l) {
        connect(l->events(), &ControlEvents::Click, this, [this, l] { Label4_Click(l->index()); });
    });
    Link_TellAFriend = w.add<Label>(QStringLiteral("Link_TellAFriend"));
    makeLink(Link_TellAFriend, QStringLiteral("Tell a friend"));
    place(Link_TellAFriend, 8490, kLinkTop, 1275, 255);
    connect(Link_TellAFriend->events(), &ControlEvents::Click, this, [this] { Link_TellAFriend_Click(); });
    Link_Feedback = w.add<Label>(QStringLiteral("Link_Feedback"));
    makeLink(Link_Feedback, QStringLiteral("Submit your feedback"));
    place(Link_Feedback, 9900, kLinkTop, 2130, 255);
    connect(Link_Feedback->events(), &ControlEvents::Click, this, [this] { Link_Feedback_Click(); });
    btnSubmitABug = w.add<Label>(QStringLiteral("btnSubmitABug"));
    makeLink(btnSubmitABug, QStringLiteral("Report a bug"));
    place(btnSubmitABug, 12165, kLinkTop, 1500, 255);
    connect(btnSubmitABug->events(), &ControlEvents::Click, this, [this] { btnSubmitABug_Click(); });
    // Being a child of the panel, the image is placed relative to the panel's corner and not to
    // the window's.
    Tweet_link = w.add<Image>(QStringLiteral("Tweet_link"), panel);
    Tweet_link->setPicture(Picture(sharePicture()));
    Tweet_link->moveTwips(225, 7800);
    Tweet_link->setCursor(Qt::PointingHandCursor);
    Tweet_link->setToolTipText(QStringLiteral("Tell others about vurlo"));
    connect(Tweet_link->events(), &ControlEvents::Click, this, [this] { Tweet_link_Click(); });
}

void frmChartBuilder::controlsReleased() {
    // The controls are guarded pointers and empty themselves; what hangs on them goes here.
    m_binder.reset();
    m_previewControl.reset();
    // The session belongs to the form and outlives the window. It must not keep a pointer to the
    // model of a grid that goes with the window, so this comes together with clearing m_grid.
    m_session->setGridModel(nullptr);
    m_grid = nullptr;
    bDragging = false;
    screenControlsReleased();
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void frmChartBuilder::Form_Initialize() {
    // runSteps runs the body, catches a vb::Error thrown in it and answers whether the body
    // completed; ShowEditForm and RemoveAttributeFromXMLStr rely on that answer. The step number
    // marks how far the body has got, and a return inside the body leaves the lambda, not the
    // method.
    vb::runSteps(u"Form_Initialize", kModule, [&](int& step) {
        step = 10;
        // While this is set, AddToChartElement stores nothing, so values put into the controls by
        // code are not taken for the user's edits. ShowEditForm clears it once the chart is open.
        bInternalCall = true;
        // Every run starts afresh, also on a window made before the run to report its token.
        bDataGridChanged = false;
        m_editingChart = false;
        m_activated = false;
        m_rebuilding = false;
        bDragging = false;
        oChartElement = vb::makeAttributeDictionary();
        // Null rather than empty: the two animation handlers create the dictionary when they first
        // need it.
        oCustomAttributes.reset();
        m_boundAttributes.reset();
        step = 100;
        m_currentScreen = 0;
    });
}

void frmChartBuilder::Form_Load1() {
    ensureLoaded();
    vb::runSteps(u"Form_Load1", kModule, [&](int& step) {
        step = 40;
        // The mode is held in the form as well as in the button's Tag; Form_Unload saves it from
        // the member.
        m_resizeTag = setting(u"mode", QStringLiteral("large"));
        btnResize->setTag(m_resizeTag);
        step = 50;
        const float top = savedCoordinate(u"top", 100.0f);
        step = 60;
        // A screen 1920 pixels wide at 96 dpi measures 28800 twips, so a window without a saved
        // place starts at 14400 - 7215 = 7185.
        const float centred = float(Twips::screenSize().width()) / 2.0f - float(kDesignWidth) / 2.0f;
        const float left = savedCoordinate(u"left", centred);
        moveWindowTwips(left, top);
        step = 70;
        VurloCharts1()->setReservedFlag(false);
        step = 80;
        // Emptied first, so that loading the same window again does not list the items twice.
        Opt4LblCBLabelDisplay->clear();
        for (const char16_t* item : {u"Wrapped", u"Staggered", u"Rotated (Vertical)", u"Slanted", u"Normal", u"Automatic"})
            Opt4LblCBLabelDisplay->addItem(QString::fromUtf16(item));
        // The box sorts its items.
        Opt4LblCBLabelDisplay->model()->sort(0);
        // Chosen by text because sorting moves the items: Automatic is added last and ends up
        // first.
        Opt4LblCBLabelDisplay->setText(QStringLiteral("Automatic"));
        step = 140;
        valuePosition_chk->clear();
        valuePosition_chk->addItems({QStringLiteral("Auto"), QStringLiteral("Above"), QStringLiteral("Below")});
        valuePosition_chk->setText(QStringLiteral("Auto"));
        step = 150;
        TrendScroll->setMaximum(100);
        // Integer division gives steps of 100 / 16 + 1 = 7 for an arrow and 100 / 4 + 1 = 26 for a
        // page.
        TrendScroll->setSingleStep(qAbs(100 / 16) + 1);
        TrendScroll->setPageStep(qAbs(100 / 4) + 1);
        step = 190;
        SetChartThemes();
        step = 200;
        // The theme is named after SetChartThemes has filled the box, so that the bound box has a
        // Default entry to show.
        m_session->setThemeName(QStringLiteral("Default"));
        step = 210;
        stopPanelTimers();
        step = 240;
        // The preview fills the space between the caption, which ends at 555 twips, and the
        // animation boxes, which start at 5010: 690 + 4275 = 4965.
        m_previewTwips = QRect(60, 690, 5055, 4275);
        m_preview->setGeometry(Twips::Rect{double(m_previewTwips.x()), double(m_previewTwips.y()),
                                           double(m_previewTwips.width()), double(m_previewTwips.height())}
                                   .toPixels());
    });
}

void frmChartBuilder::moveWindowTwips(double left, double top) {
    // The place is remembered in whole twips even when there is no window. Form_Unload saves this
    // copy, so a move made past this method would not be saved.
    m_positionTwips = QPoint(qRound(left), qRound(top));
    if (FormWindow* w = window())
        w->moveTwips(left, top);
}

void frmChartBuilder::stopPanelTimers() {
    for (QTimer* timer : {Timer_LegndMouseClick, Timer_MouseClick, Timer_TrendAdvWindow}) {
        // A timer can be missing here, since the timers exist only while the window's controls do.
        if (timer)
            timer->stop();
    }
}

void frmChartBuilder::Form_Activate() {
    // A Show event comes whenever the window is shown again, but the saved layout is applied once
    // per run; Form_Initialize clears the mark for the next one.
    if (m_activated)
        return;
    vb::runSteps(u"Form_Activate", kModule, [&](int& step) {
        step = 20;
        const QString mode = vb::LCaseAscii(setting(u"mode", QStringLiteral("large")));
        // Both layouts show the window centred on the screen.
        step = 30;
        // The saved layout, centred on the screen.
        applySavedLayout(mode);
        step = 80;
        // Set as the last step, so an activation that fails part way is tried again at the next
        // Show.
        m_activated = true;
    });
}

bool frmChartBuilder::ShowConfirmation() {
    return MessageService::msgBox(QStringLiteral("Are you sure you want to cancel?"), MessageService::Buttons::YesNo,
                                  MessageService::Icon::Question) == MessageService::Answer::Yes;
}

// Leaves the results alone, unlike UnloadMe, which marks the run as cancelled before unloading.
void frmChartBuilder::CloseWizard() {
    unload();
}

void frmChartBuilder::UnloadMe() {
    WizardModule::results().WizardCancelled = true;
    unload();
}

// The question is asked for a close through the control menu and for no other kind.
// btnCancel_Click and btnCross_Click have already asked by the time they unload, and the user must
// not be asked twice; btnFin_Click does not ask at all.
void frmChartBuilder::Form_QueryUnload(int& Cancel, UnloadMode mode) {
    // The close box and Alt+F4 of the window manager ask Cancel's question; "No" keeps the window.
    if (mode == UnloadMode::FromControlMenu && !confirmCancel(u"btnCancel_Click"))
        Cancel = 1;
}

void frmChartBuilder::Form_Unload(int& Cancel) {
    Q_UNUSED(Cancel); // the unload is never refused
    vb::runSteps(u"Form_Unload", kModule, [&](int& step) {
        const QString app = QString::fromUtf16(kApp);
        const QString section = QString::fromUtf16(kSection);
        step = 10;
        // This runs on finishing as well as on cancelling, so the window's place is kept whichever
        // way the wizard ends.
        SettingsStore::save(app, section, QStringLiteral("top"), QString::number(m_positionTwips.y()));
        step = 20;
        SettingsStore::save(app, section, QStringLiteral("left"), QString::number(m_positionTwips.x()));
        step = 30;
        SettingsStore::save(app, section, QStringLiteral("mode"), m_resizeTag);
        step = 110;
        // Of the run's other windows only the bug report is built so far; the rest come with
        // their own code and join here.
        if (FormRegistry::exists<frmReportABug>())
            FormRegistry::release<frmReportABug>();
        step = 290;
        stopPanelTimers();
    });
}

int32_t frmChartBuilder::ThreadID() const {
    return WizardModule::currentThreadId();
}

int32_t frmChartBuilder::windowToken() {
    // The token is attached when the controls are made, so the window has to be loaded before
    // there is one to report.
    ensureLoaded();
    return m_token;
}

bool frmChartBuilder::eventFilter(QObject* watched, QEvent* event) {
    // The event still goes to the base class afterwards, so the activation does not hold up the
    // showing.
    if (event->type() == QEvent::Show && window() && watched == window())
        Form_Activate();
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Finish and Cancel

void frmChartBuilder::btnFin_Click() {
    vb::runSteps(u"btnFin_Click", kModule, [&](int& step) {
        IGridModel& grid = m_grid->model();
        step = 10;
        // Grid edits that have not reached the chart yet are brought in first; otherwise the XML
        // handed back would lack them.
        if (grid.bNeedToUpdateChart()) {
            step = 20;
            // The rebuild runs its own steps, so an error in it is caught there and finishing goes
            // on with the chart as it stands.
            btnUpdateChart_Click();
        }
        step = 60;
        if (grid.bGridIsBusy())
            grid.setBGridIsBusy(false);
        step = 90;
        // A new chart still holds the sample as it was opened, with mixed-case root names and no
        // private record: merge the chart element in first, as every update does (no render: the
        // flag is off meanwhile). A chart the host handed in is returned as the user left it; an
        // update here would also re-apply the theme and could drop the host's point colours.
        IChartPreview* preview = VurloCharts1();
        if (!m_editingChart) {
            const SessionSwitchScope noDrawing(*m_session, SessionSwitchScope::Switch::UpdateEnabled, false);
            UpdateChartXML(QString::fromUtf16(ChartAttributeModel::kEmptyChart));
        }
        step = 100;
        // This follows the merge above and comes before the results are read, so the XML taken
        // below is the finished one.
        m_session->finishXml();
        step = 300;
        // The results are filled while the window is still loaded: unloading releases the
        // controls, and with them the preview object that type, XML and file name are read from.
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


// Asks the question and, on Yes, marks the run as cancelled; the unloading is left to the caller.
// The procedure name is passed in so that the steps run under the name of the button that asked.
bool frmChartBuilder::confirmCancel(QStringView procedure) {
    bool confirmed = false;
    vb::runSteps(procedure, kModule, [&](int& step) {
        step = 20;
        if (!ShowConfirmation())
            return;
        step = 50;
        // The grid pointer is null once the controls are released, so it is tested before the
        // model is touched.
        if (IWizardGrid* grid = QVGridControl1(); grid && grid->model().bGridIsBusy())
            grid->model().setBGridIsBusy(false);
        step = 80;
        WizardModule::results().WizardCancelled = true;
        // Set as the last step: a "No" and an error on the way both leave it false, and the window
        // stays open.
        confirmed = true;
    });
    return confirmed;
}

void frmChartBuilder::btnCancel_Click() {
    if (confirmCancel(u"btnCancel_Click"))
        unload();
}

void frmChartBuilder::btnCross_Click() {
    if (confirmCancel(u"btnCross_Click"))
        unload();
}

void frmChartBuilder::btnCross_MouseDown() {
    // Pictures count from 1 in the order createFrame adds them: 1 is the hover cross, 2 the
    // clicked one. The comparison saves setting a picture that is already shown.
    const Picture& clicked = ImageList1.picture(2);
    if (!(btnCross->picture() == clicked))
        btnCross->setPicture(clicked);
}

void frmChartBuilder::btnCross_MouseMove(int Button) {
    // With a button held down the clicked picture has to stay, so hovering shows only while none
    // is pressed.
    if (Button != 0)
        return;
    const Picture& hover = ImageList1.picture(1);
    if (!(btnCross->picture() == hover))
        btnCross->setPicture(hover);
}

void frmChartBuilder::btnCross_MouseUp() {
    // An empty picture uncovers the cross at rest that is painted into the window's background.
    btnCross->setPicture(Picture());
}

// ---------------------------------------------------------------------------------------------
// Opening a chart


void frmChartBuilder::ShowForm(bool& DLGResult, const std::shared_ptr<IHostApplication>& VBInstance) {
    vb::runSteps(u"ShowForm", kModule, [&](int& step) {
        step = 10;
        m_editingChart = false;
        step = 20;
        // A new chart is opened like an existing one, with type 11 and the general sample as its
        // XML. The false keeps ShowEditForm from adopting root attributes and makes btnFin_Click
        // merge the chart element in at the end.
        ShowEditForm(DLGResult, 11, ChartTypeChange::sampleXml(ChartTypeChange::Sample::General), false, VBInstance);
    });
}

void frmChartBuilder::ShowEditForm(bool& DLGResult, int chartType, const QString& sXML, bool bOpenInEditMode,
                                   const std::shared_ptr<IHostApplication>& VBInstance) {
    // The window has to be loaded before the steps, since they fill its controls from the start.
    ensureLoaded();
    const bool completed = vb::runSteps(u"ShowEditForm", kModule, [&](int& step) {
        step = 20;
        const vb::AttributeDictionaryPtr hostSettings = HostThemeSettings::fromHost(VBInstance);
        step = 110;
        // Both ways out set the cursor back to 0: step 530 on success and the branch after the
        // steps on failure.
        ScreenCursor::set(11);
        step = 120;
        m_editingChart = bOpenInEditMode;
        step = 130;
        PowerPointInstance = VBInstance;
        step = 140;
        bInternalCall = true;
        step = 150;
        m_session->setChartType(chartType);
        m_session->setChartXml(sXML);
        // The chart is rendered here and again at the end, because filling the screens in between
        // changes the session's chart type and can apply the host's theme.
        m_session->render();
        step = 180;
        // The screens, the step buttons and the group box ("Multi Series" for a new chart).
        InitilizeControls();
        // Set once more, whatever InitilizeControls left, so that nothing filled from here to step
        // 540 is stored as an edit.
        bInternalCall = true;
        step = 210;
        // Without a host, or with a host that gives no settings, the chart keeps the look its XML
        // has.
        if (hostSettings && !hostSettings->isEmpty()) {
            WizardModule::PowerPointThemeSettings() = hostSettings;
            step = 220;
            const QString themeName = QStringLiteral("PowerPoint Theme");
            // The search keeps the entry from being listed twice when another chart is opened in
            // the same window.
            if (PreDefineTheme_CB->findText(themeName) < 0)
                PreDefineTheme_CB->addItem(themeName);
            step = 240;
            m_session->applyHostTheme(themeName, hostSettings);
        }
        // The chart as opened, theme included; the end of the opening shows it again.
        const QString opened = m_session->chartXml();
        step = 370;
        const int16_t group = GetChartGroup(chartType);
        // A type whose group has no entry in the box ends the opening here; the error is caught by
        // runSteps and the caller is told false.
        if (group < 0 || group >= cbChartType->count())
            throw vb::Error(vb::ErrorNumber::InvalidPropertyValue);
        // The next stages depend on each other: the chosen group decides which thumbnails are
        // listed, the list is searched for the chart's key, and the selected item is what
        // GetChartName reads from then on.
        cbChartType->setCurrentIndex(group);
        step = 380;
        AddChartThumbs();
        step = 390;
        SetThumbnailSelection(GetChartNameByNumber(chartType));
        step = 400;
        // AddChartThumbs has just put the group's default type into the session, so the requested
        // type goes back in before SetChartTypeAndGroup reads it.
        m_session->setChartType(chartType);
        step = 410;
        SetChartTypeAndGroup();
        step = 430;
        // The grid gets a copy of its own, so opened is unchanged when the chart is shown again at
        // step 550.
        QString gridXml = opened;
        m_grid->model().SetXML(gridXml);
        step = 440;
        if (m_editingChart) {
            step = 450;
            m_session->adoptRootAttributes();
        }
        step = 500;
        // Custom attributes come before UpdateGUI, so that the session holds them when the
        // controls are filled.
        LoadCustomAttributes();
        step = 510;
        UpdateGUI(QStringLiteral("frmChartBuilder"), false);
        step = 520;
        // UpdateGUI ends in SetUI_ChartBuilder, which leaves drawing switched off. It has to be on
        // again before the last render.
        m_session->setUpdateEnabled(true);
        step = 530;
        ScreenCursor::set(0);
        step = 540;
        // From here on a change in a control counts as an edit and is stored.
        bInternalCall = false;
        step = 550;
        m_session->setChartType(chartType);
        // Puts back the XML kept after the theme was applied, so the chart shown is the one opened
        // and not a state left over from filling the controls.
        m_session->setChartXml(opened);
        m_session->render();
        step = 590;
        // The grid takes the session's own chart type here, in place of the one gridTarget chose
        // for it at step 410.
        m_grid->model().setQvChartType(m_session->chartType());
        step = 600;
        m_grid->model().setQvChartName(GetChartName().value_or(QString()));
        step = 620;
        if (QListWidgetItem* item = ChartThumbsList->currentItem())
            lblChartCaption->setText(QStringLiteral("Chart preview: ") + item->text());
        step = 670;
        DLGResult = true;
    });
    // The error has already been caught by runSteps, so the wait cursor is taken off and the
    // caller told false here.
    if (!completed) {
        ScreenCursor::set(0);
        DLGResult = false;
    }
}

void frmChartBuilder::SetChartThemes() {
    vb::runSteps(u"SetChartThemes", kModule, [&](int& step) {
        step = 10;
        // The theme files of the library's "Themes" folder are listed by the theme code once it
        // is built; until then the box offers the two fixed entries.
        PreDefineTheme_CB->clear();
        PreDefineTheme_CB->addItem(QStringLiteral("Default"));
        // AddToChartElement sets the theme to this same text when one of the advanced windows
        // changes an attribute.
        PreDefineTheme_CB->addItem(QStringLiteral("Custom"));
    });
}

void frmChartBuilder::LoadCustomAttributes() {
    vb::runSteps(u"LoadCustomAttributes", kModule, [&](int& step) {
        step = 10;
        // The theme and the "Presentation" box follow the session through their bindings.
        m_session->loadCustomAttributes();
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
    // The name comes from the item's UserRole key and not from its visible text. It is lower-cased
    // here, whereas SetThumbnailSelection compares the key as stored, so a lower-cased name may
    // not be found there.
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
    // Without a chosen group the list stays empty and the session keeps its chart type.
    if (group < 0)
        return;
    switch (group) {
    case 0: SetChartThumbsForSSCharts(); break;
    case 1: SetChartThumbsForMSCharts(); break;
    case 2: SetChartThumbsForCombiCharts(); break;
    case 3: SetChartThumbsForSTCharts(); break;
    case 4: SetChartThumbsForSCCharts(); break;
    case 5: SetChartThumbsForXYCharts(); break;
    default: return;
    }
    // Listing a group also switches the session to that group's default type, so a caller with a
    // particular chart in mind has to set its type again afterwards.
    m_session->setChartType(ChartCatalogue::groupDefaultType(group));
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
        // The list position and the session's type together decide what the grid is told, so both
        // must be up to date before this is called.
        const ChartCatalogue::GridTarget target =
            ChartCatalogue::gridTarget(cbChartType->currentIndex(), m_session->chartType());
        IGridModel& grid = m_grid->model();
        step = 30;
        grid.setQvChartGroup(target.group);
        step = 40;
        grid.setQvChartType(target.type);
        step = 50;
        // Without a selected thumbnail the grid keeps the name it had.
        if (const auto name = GetChartName())
            grid.setQvChartName(*name);
    });
}

// ---------------------------------------------------------------------------------------------
// The attribute model

ChartPreviewWidget* frmChartBuilder::previewWidget() const {
    return m_preview;
}

IChartPreview* frmChartBuilder::VurloCharts1() const {
    return m_previewControl.get();
}

QString frmChartBuilder::valueOfControl(Control* ctl) const {
    if (!ctl)
        return QString();
    // The control's type name decides both the cast and the kind of value: the text of a box, 1 or
    // 0 for a check box, a hex colour, or an option's Tag. A null control and a type not listed
    // here give an empty string.
    const QString& type = ctl->typeName();
    if (type == u"ComboBox")
        return static_cast<ComboBox*>(ctl)->text();
    if (type == u"TextBox")
        return static_cast<TextBox*>(ctl)->text();
    if (type == u"CheckBox")
        return static_cast<CheckBox*>(ctl)->value() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    // These controls serve as colour fields, so their value is the back colour they show.
    if (type == u"PictureBox" || type == u"CommandButton")
        return CommonAPIs::ColorToHex(ctl->backColor());
    if (type == u"OptionButton")
        return ctl->tag();
    return QString();
}

void frmChartBuilder::AddToChartElement(const QString& sAttribute, Control* ctl, bool bRemove, bool bAddDirectly,
                                        const QString& sVal, const QString& CalledBy) {
    vb::runSteps(u"AddToChartElement", kModule, [&](int& step) {
        step = 10;
        // Values that code puts into the controls stop here, which is what keeps opening a chart
        // from overwriting its own attributes.
        if (bInternalCall)
            return;
        step = 20;
        // The names are compared exactly as written here, so a caller has to pass its own in lower
        // case to switch the theme to Custom.
        if (CalledBy == u"frmadvdataproper" || CalledBy == u"frmadvchartcosmetics")
            m_session->setThemeName(QStringLiteral("Custom"));
        step = 50;
        // A value passed directly is stored as passed; a control's value has its free text escaped.
        m_session->storeAttribute(sAttribute, bAddDirectly ? sVal : valueOfControl(ctl), bRemove, !bAddDirectly);
    });
}

QString frmChartBuilder::RemoveAttributeFromXMLStr(const QString& sXML, const QString& AttributeName,
                                                   bool RemoveFromPPTag) {
    QString result = sXML;
    int failedStep = 0;
    QString failure;
    const bool ok = vb::runSteps(u"RemoveAttributeFromXMLStr", kModule, [&](int& step) {
        step = 10;
        // Copied out of the lambda because step is gone by the time the message is put together.
        failedStep = step;
        // The error is caught just to keep its description for the message and then thrown on, so
        // that runSteps still answers false. The caller then gets the XML back as it was passed
        // in.
        try {
            result = ChartAttributeModel::removeAttributeFromXml(sXML, AttributeName, RemoveFromPPTag);
        } catch (const vb::Error& e) {
            failure = e.description();
            throw;
        }
    });
    if (!ok) {
        MessageService::msgBox(QStringLiteral("Erl: %1 : %2").arg(failedStep).arg(failure),
                               MessageService::Buttons::OK, MessageService::Icon::None,
                               QStringLiteral("vurlo Chart Wizard"));
        return sXML;
    }
    return result;
}

void frmChartBuilder::RemoveFromChartDict(const QString& sAttribute) {
    vb::runSteps(u"RemoveFromChartDict", kModule, [&](int& step) {
        step = 10;
        // The name is lower-cased before the lookup, so the caller may pass it in any letter case.
        if (oChartElement)
            oChartElement->remove(vb::LCaseAscii(sAttribute));
    });
}

QString frmChartBuilder::GetFV(const QString& value, const QString& defaultValue) {
    return value.isEmpty() ? defaultValue : value;
}

void frmChartBuilder::UpdateChartXML(const QString& ssXML) {
    vb::runSteps(u"UpdateChartXML", kModule, [&](int& step) {
        step = 10;
        // The trend-line rows are not built yet, so the trend lines of the XML stay as they are; a
        // text that is empty or does not parse never replaces the chart.
        m_session->updateChartXml(ssXML);
    });
}

// ---------------------------------------------------------------------------------------------
// Rebuilding from the grid and the data-screen commands

bool frmChartBuilder::IsGridEmpty() {
    return m_session->isGridEmpty();
}

void frmChartBuilder::btnUpdateChart_Click() {
    // Long grid operations let events through, so the button can be pressed again while a rebuild
    // is running. The second request is dropped.
    if (m_rebuilding)
        return;
    // The mark returns to its old value on every way out, an exception included, so a failed
    // rebuild does not block the next.
    const QScopedValueRollback rebuilding(m_rebuilding, true);
    // The step is passed on by reference so that the session can mark its own stages under this
    // handler's name.
    vb::runSteps(u"btnUpdateChart_Click", kModule, [&](int& step) { m_session->rebuildFromGrid(step); });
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
        const auto answer = MessageService::msgBox(
            QStringLiteral("You are about to erase all data on the grid.\r\nAre you sure you want to continue?"),
            MessageService::Buttons::YesNo, MessageService::Icon::Exclamation, QStringLiteral("vurlo"), 2);
        step = 20;
        if (answer != MessageService::Answer::Yes)
            return;
        m_grid->model().ResetGrid();
        // The dictionary is emptied in place and not replaced, so whoever shares the pointer sees
        // it empty as well.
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
    // The preview box's own state goes into the chart element as 1 or 0, unless the change was
    // made during an internal call.
    AddToChartElement(QStringLiteral("animation"), chkAnimation, false, false);
    if (!oCustomAttributes)
        oCustomAttributes = vb::makeAttributeDictionary();
    // The custom attribute of the same name follows the presentation setting and not this box:
    // with Preview off and Presentation on it is 1, while the chart element gets 0.
    oCustomAttributes->set(QStringLiteral("animation"), m_session->presentationAnimation() ? u"1"_s : u"0"_s);
}

void frmChartBuilder::chkAnimatePresentation_Click() {
    if (!oCustomAttributes)
        oCustomAttributes = vb::makeAttributeDictionary();
    oCustomAttributes->set(QStringLiteral("animation"), m_session->presentationAnimation() ? u"1"_s : u"0"_s);
    // The setting is for the slide show, so the XML is brought up to date with drawing off and the
    // preview is not redrawn.
    const SessionSwitchScope noDrawing(*m_session, SessionSwitchScope::Switch::UpdateEnabled, false, true);
    UpdateChartXML(QString::fromUtf16(ChartAttributeModel::kEmptyChart));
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
        // Without a selected thumbnail the defaults are asked for under an empty name.
        vb::AttributeDictionaryPtr attributes = WizardModule::chartDefaults(GetChartName().value_or(QString()));
        step = 30;
        // The defaults go in and the set to show comes out in the same pointer. The next line
        // binds that set, and this must happen before SetUI_ChartBuilder, whose controls read
        // their values from the bound set.
        ExchangeAttributes(attributes);
        GetAttValue(QString(), &attributes);
        step = 40;
        // For the wizard's own window this does not last: SetUI_ChartBuilder switches drawing off
        // again and leaves it to the caller, as ShowEditForm does at step 520.
        m_session->setUpdateEnabled(true);
        step = 50;
        // The binders of the two advanced windows come with those windows.
        if (frmName == u"frmChartBuilder")
            SetUI_ChartBuilder(attributes);
    });
}

void frmChartBuilder::SetUI_ALL() {
    vb::runSteps(u"SetUI_ALL", kModule, [&](int& step) {
        step = 10;
        vb::AttributeDictionaryPtr attributes = WizardModule::chartDefaults(GetChartName().value_or(QString()));
        step = 20;
        // A chart without defaults leaves the controls and the bound set as they are.
        if (!attributes)
            return;
        step = 30;
        ExchangeAttributes(attributes);
        step = 40;
        // The internal-call switch is on while the controls are filled, so that the values shown
        // do not come back through AddToChartElement as edits.
        const SessionSwitchScope filling(*m_session, SessionSwitchScope::Switch::InternalCall, true, false);
        GetAttValue(QString(), &attributes);
        SetUI_ChartBuilder(attributes);
    });
}

void frmChartBuilder::SetUI_ChartBuilder(vb::AttributeDictionaryPtr& dict) {
    Q_UNUSED(dict); // the controls read the set bound through GetAttValue
    vb::runSteps(u"SetUI_ChartBuilder", kModule, [&](int& step) {
        step = 10;
        // The binder goes away with the window's controls, and without it there is nothing to
        // fill.
        if (!m_binder)
            return;
        // The loader holds drawing back and leaves the flag to its callers.
        m_session->setUpdateEnabled(false);
        step = 20;
        // Only the rows of the option screens' controls are loaded; a screen adds its rows to the binder.
        m_binder->load([this](const QString& name) { return GetAttValue(name); });
    });
}

void frmChartBuilder::ExchangeAttributes(vb::AttributeDictionaryPtr& attributes) {
    vb::runSteps(u"ExchangeAttributes", kModule, [&](int& step) {
        step = 10;
        // The argument is both input and output: it arrives as the chart's defaults and leaves as
        // the set the session makes of them.
        attributes = m_session->boundAttributes(attributes);
    });
}

std::optional<QString> frmChartBuilder::GetAttValue(const QString& name, const vb::AttributeDictionaryPtr* bind) {
    // The method has two uses. With bind it stores the set for later lookups and its answer
    // carries no meaning; without bind it looks the name up, as written, in the stored set. The
    // answer is nothing when no set is bound, which is how Form_Initialize leaves it.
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
        // An attribute exists for the selected chart when its defaults list it. Without defaults
        // the answer is false.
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
        // An attribute with no default gets "1", and so does one of a chart without defaults.
        // GetBoolean reads that as true, so an unknown switch counts as on.
        value = found ? *found : QStringLiteral("1");
    });
    return value;
}

bool frmChartBuilder::GetBoolean(const QString& val1) {
    // Nothing but "1" is true; a text such as "true" counts as false.
    return val1 == u"1";
}

// ---------------------------------------------------------------------------------------------
// Shortcut keys

void frmChartBuilder::Form_KeyDown(int& KeyCode, int Shift) {
    constexpr int ctrlShift = VbKeys::kCtrlMask | VbKeys::kShiftMask;
    constexpr int keyC = 'C', keyI = 'I', keyX = 'X', keyF1 = 112, keyF4 = 115;
    // The modifiers are compared as a whole, so Alt+Shift+F4 does not come in here.
    if (Shift == VbKeys::kAltMask && KeyCode == keyF4) {
        // The key goes on; nothing else acts on it here.
        btnCancel_Click();
        return;
    }
    if (Shift != ctrlShift)
        return;
    IChartPreview* preview = VurloCharts1();
    // There is no preview once the controls are released.
    if (!preview)
        return;
    switch (KeyCode) {
    case keyI:
        preview->setDebugMode(!preview->debugMode());
        // The new mode shows only after a fresh render, and the message below reads the mode back
        // from the preview, so it tells the state that took effect.
        preview->render(true);
        if (preview->debugMode())
            showInfo(QStringLiteral("Chart is now running in debug mode.\r\nTo disable debug mode, press "
                                    "Ctrl+Shift+I again."));
        else
            showInfo(QStringLiteral("Chart is now running in normal mode."));
        // The message box has taken the focus, so the wizard is made the active window again.
        if (FormWindow* w = window())
            w->activateWindow();
        break;
    case keyC: {
        // The old pauses for pending events around the clipboard are left out: nothing but the grid's
        // long operations yields.
        ClipboardService& clipboard = ClipboardService::instance();
        clipboard.clear();
        clipboard.setImage(preview->chartImage());
        showInfo(QStringLiteral("Chart image copied to clipboard.\r\nYou may now paste it in an Image Editing "
                                "Application like Microsoft Paint."));
        break;
    }
    case keyX: {
        // The XML is read before the clipboard is cleared, so the old content goes only when the
        // new text is at hand.
        const QString xml = preview->chartXML();
        ClipboardService::instance().clear();
        ClipboardService::instance().setText(xml);
        showInfo(QStringLiteral("Chart XML data has been copied to clipboard."));
        break;
    }
    case keyF1:
        showInfo(QStringLiteral("During chart creation: \r\n\r\nCTRL+SHIFT+I:\tToggle chart's debug mode.\r\n"
                                "CTRL+SHIFT+C:\tCopy chart's image to clipboard.\r\nCTRL+SHIFT+X:\tCopy chart's XML "
                                "data to clipboard.\r\n"),
                 QStringLiteral("Shortcut Keys"));
        break;
    default:
        // Other Ctrl+Shift combinations leave before the key code is cleared and so reach the
        // control that has the focus.
        return;
    }
    // A key code of 0 marks the key as used up, so it does not also act on the control that has
    // the focus.
    KeyCode = 0;
}

// ---------------------------------------------------------------------------------------------
// Help topics

void frmChartBuilder::showHelp(const QString& topic, bool withWindow) {
    // A 0 goes in place of the window's token when the help is to open without one, as
    // HELP_ChartTypes_Click asks.
    mReg_Handler::ShowHelpTopic(withWindow ? qintptr(m_token) : 0, topic);
}

void frmChartBuilder::HELP_ChartTypes_Click() {
    showHelp(QStringLiteral("0025"), false);
}

void frmChartBuilder::HELP_DataProperties_Click(int Index) {
    // Topics by image index: 0 to 3 stand on the data-properties screen, 4 beside the grid on the
    // data screen.
    static constexpr const char16_t* topics[] = {u"0009", u"0010", u"0011", u"0024", u"0046"};
    if (Index >= 0 && Index < 5)
        showHelp(QString::fromUtf16(topics[Index]));
}

void frmChartBuilder::Help_CreateApplyStyle_Click() {
    showHelp(QStringLiteral("0000"));
}

void frmChartBuilder::HELP_NumberFormat_Click() {
    showHelp(QStringLiteral("0012"));
}

void frmChartBuilder::HELP_GridLine_Click(int Index) {
    // The order is that of the images in createDivLineScreen: y-axis values, horizontal lines,
    // vertical lines.
    static constexpr const char16_t* topics[] = {u"0015", u"0016", u"0017"};
    if (Index >= 0 && Index < 3)
        showHelp(QString::fromUtf16(topics[Index]));
}

void frmChartBuilder::HELP_Legend_Click() {
    showHelp(QStringLiteral("0023"));
}

void frmChartBuilder::HELP_Trendline_Click(int Index) {
    // Image 0 stands on the trend-line screen and image 1 on the floating panel; another index
    // opens nothing.
    if (Index == 0 || Index == 1)
        showHelp(Index == 0 ? QStringLiteral("0018") : QStringLiteral("0019"));
}

// ---------------------------------------------------------------------------------------------
// Web links and the bug report

void frmChartBuilder::openWebPage(const QString& path, QStringView procedure) {
    const QUrl url = WebSettings::address(WebSettings::host(), path);
    if (url.isEmpty()) {
        // With no address to open the user sees no message. The entry is logged under the calling
        // handler's name, so the log tells which link was clicked.
        vb::StepLog::write(10, 0, QStringLiteral("No web host is set (web/host)"), procedure, kModule);
        return;
    }
    CommonAPIs::OpenInShell(m_token, url.toString());
}

void frmChartBuilder::Label4_Click(int Index) {
    // The address label and the maker label both lead to the site's front page.
    if (Index == 0 || Index == 1)
        openWebPage(QStringLiteral("/"), u"Label4_Click");
}

void frmChartBuilder::Link_Feedback_Click() {
    openWebPage(QStringLiteral("/feedback"), u"Link_Feedback_Click");
}

void frmChartBuilder::Link_TellAFriend_Click() {
    openWebPage(QStringLiteral("/refer"), u"Link_TellAFriend_Click");
}

void frmChartBuilder::Tweet_link_Click() {
    mUtils::PostStatusLink();
}

void frmChartBuilder::btnSubmitABug_Click() {
    vb::runSteps(u"btnSubmitABug_Click", kModule, [&](int& step) {
        step = 20;
        const QString userName = mReg_Handler::ReadUserInfo(QStringLiteral("username"));
        step = 30;
        const QString email = mReg_Handler::ReadUserInfo(QStringLiteral("email"));
        step = 40;
        // The host is the one handed to ShowEditForm, so the report describes the presentation the
        // wizard was opened from.
        const QString debugInfo = mUtils::GetPresentationDebugInfo(PowerPointInstance);
        step = 60;
        // Loads the report, fills it, shows it modally above the wizard, then unloads and releases it.
        frmReportABug::ShowReport(userName, email, debugInfo, window());
    });
}

// ---------------------------------------------------------------------------------------------
// The title strip

void frmChartBuilder::btnTitlebar_MouseDown(int Button, int Shift, double X, double Y) {
    Q_UNUSED(Shift);
    // A drag starts with the left button alone; pressing it while another button is held does
    // nothing.
    if (Button != VbKeys::kLeftButton || btnTitlebar->events()->buttonsHeld() != VbKeys::kLeftButton)
        return;
    // A Wayland client cannot place its own window; the compositor moves it.
    if (QGuiApplication::platformName().startsWith(u"wayland")) {
        // bDragging stays false on this path, so the move handler below leaves the window to the
        // compositor.
        if (QWindow* handle = window()->windowHandle())
            handle->startSystemMove();
        return;
    }
    // The grab point is kept in the strip's own coordinates, which is what the move handler
    // measures against.
    DragStartX = float(X);
    DragStartY = float(Y);
    bDragging = true;
}

void frmChartBuilder::btnTitlebar_MouseMove(int Button, int Shift, double X, double Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    // The pointer passes over the strip when it leaves the cross, so this is where the hover
    // picture is taken off again.
    btnCross->setPicture(Picture());
    if (!bDragging)
        return;
    // X and Y count from the strip, which moves along with the window. With the window at 1000, a
    // press at 300 and the pointer now at 340, the new left is 1000 - 300 + 340 = 1040, and the
    // pointer is over the grab point again.
    moveWindowTwips(window()->leftTwips() - DragStartX + X, window()->topTwips() - DragStartY + Y);
}

void frmChartBuilder::btnTitlebar_MouseUp(int Button, int Shift, double X, double Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    bDragging = false;
}
