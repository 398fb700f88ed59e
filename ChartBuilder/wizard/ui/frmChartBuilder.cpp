#include "frmChartBuilder.h"

#include "wizard/ChartTypeChange.h"

#include "wizard/ChartAttributeModel.h"
#include "wizard/ChartCatalogue.h"
#include "ControlBinder.h"
#include "wizard/HostThemeSettings.h"
#include "grid/ui/IWizardGrid.h"
#include "SessionPreview.h"
#include "wizard/ThemeRecord.h"
#include "WizardModule.h"
#include "common/ui/CommonAPIs.h"
#include "common/ui/frmReportABug.h"
#include "styles/ui/frmStyleApply.h"
#include "styles/ui/frmStyleEdit.h"
#include "styles/ui/frmStyles.h"
#include "common/mReg_Handler.h"
#include "common/ui/mReg_HandlerHelp.h"
#include "common/ui/mUtilsReport.h"
#include "common/ui/mGridUtilsSwatch.h"
#include "common/mXMLUtils.h"
#include "common/ui/FloatingPanelCloser.h"
#include "frmChartBuilderDesign.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/com/WindowTokens.h"
#include "platform/forms/BusyGate.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/ScreenCursor.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Twips.h"
#include "platform/forms/VbColor.h"
#include "platform/forms/VbKeys.h"
#include "platform/services/ClipboardService.h"
#include "platform/services/MessageService.h"
#include "platform/files/SettingsStore.h"
#include "platform/services/WebSettings.h"
#include "platform/vb/Error.h"
#include "platform/vb/Number.h"
#include "platform/vb/EventPump.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"
#include "session/ChartSession.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;

using namespace frmChartBuilderDesign;

namespace {

constexpr char16_t kApp[] = u"vurlo";
constexpr char16_t kSection[] = u"position";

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

} // namespace

frmChartBuilder::frmChartBuilder()
    : Form(QStringLiteral("frmChartBuilder")), m_session(std::make_unique<ChartSession>()),
      bDataGridChanged(m_session->dataGridChanged()), oChartElement(m_session->chartElement()),
      oCustomAttributes(m_session->customAttributes()), bInternalCall(m_session->internalCall()) {
    // Every update publishes the chart element the rest of the run reads.
    connect(m_session.get(), &ChartSession::chartElementPublished, this,
            [](const vb::AttributeDictionaryPtr& element) { WizardModule::ChartElementRef() = element; });
    Form_Initialize();
}

frmChartBuilder::~frmChartBuilder() = default;

// ---------------------------------------------------------------------------------------------
// The window's controls, one routine per area

void frmChartBuilder::createControls(FormWindow& w) {
    w.setCaption(QStringLiteral("vurlo Chart Wizard"));
    w.setBorderless(true);
    w.setKeyPreview(true);
    w.setGeometryTwips(0, 0, kDesignWidth, kDesignHeight);
    // On a child of the window, so that the token can go before the window's remains do.
    m_tokenHolder = new QObject(&w);
    m_token = WindowTokens::attach(m_tokenHolder);
    connect(w.events(), &ControlEvents::KeyDown, this,
            [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); });
    // A window unloaded behind the form's back (by the guard of a test, by the host) leaves no
    // dangling control pointers.
    connect(&w, &QObject::destroyed, this, [this] { controlsReleased(); });
    w.installEventFilter(this);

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
    m_binder->setAttributeWriter(
        [this](const QString& attribute, Control* control) { AddToChartElement(attribute, control); });
    m_binder->setCommitGate([this](std::function<void()> commit, const void* row) {
        return editNotOwn() && heldUntilCommandEnds(std::move(commit), row);
    });
    // The wizard's own choices: shown from the session, written back on every change.
    m_binder->bind(Row{QStringLiteral("PreDefineTheme_CB"), Source::ThemeName, {}, {}, {}, {}, {}});
    m_binder->bind(Row{QStringLiteral("chkAnimation"), Source::PreviewAnimation, {}, {}, {}, {}, {}},
                   [this] { chkAnimation_Click(); });
    m_binder->bind(Row{QStringLiteral("chkAnimatePresentation"), Source::PresentationAnimation, {}, {}, {}, {}, {}},
                   [this] { chkAnimatePresentation_Click(); });
    m_binder->bind(Row{QStringLiteral("ShowAltHGridColor_Chk"), Source::AlternateHGridColor, {}, {}, {}, {}, {}});
    m_binder->showSession();
    bindOptionControls();
    collectNumberRules();
}

void frmChartBuilder::collectNumberRules() {
    m_numberRules.clear();
    m_numberRulesByName.clear();
    FormWindow* w = window();
    if (!w)
        return;
    // The grid-line boxes hold counts: the chart draws whole lines only.
    const QList<const Control*> counts{NumDivLines_TB, NumVDivLines_TB};
    for (Control* c : w->controls()) {
        if (auto* spin = dynamic_cast<SpinButton*>(c); spin && spin->buddy())
            m_numberRules.insert(spin->buddy(), NumberRule::range(spin->minimum(), spin->maximum(),
                                                                  counts.contains(spin->buddy())));
    }
    using NumberRule::range;
    NumberRule::Rule scale;
    scale.minimum = 1;
    scale.aboveMinimum = true;
    scale.list = true;
    const double unbounded = std::numeric_limits<double>::infinity();
    const std::pair<Control*, NumberRule::Rule> boxes[] = {
        {Opt6_tb_decimals, range(0, 10, true)},        // the places the chart can show
        {Opt6_tb_numberScaleValue, scale},             // each a divisor that scales down
        {YAxisNameWidth_TB, range(0, unbounded, true)}, // pixels
        {Opt4LblTBLabelStep, range(1, unbounded, true)},
        {Opt4LblTBStaggerLine, range(1, unbounded, true)},
        {YAxisMinValue_TB, NumberRule::anyNumber()},
        {YAxisMaxValue_TB, NumberRule::anyNumber()},
        {SYAxisMinValue_TB, NumberRule::anyNumber()},
        {SYAxisMaxValue_TB, NumberRule::anyNumber()}};
    for (const auto& [box, rule] : boxes) {
        if (box)
            m_numberRules.insert(box, rule);
    }
    m_numberRulesByName.insert(QStringLiteral("startvalue_tb"), NumberRule::anyNumber());
    m_numberRulesByName.insert(QStringLiteral("endvalue_tb"), NumberRule::anyNumber());
}

std::optional<NumberRule::Rule> frmChartBuilder::numberRuleOf(const Control* ctl) const {
    if (const auto own = m_numberRules.constFind(ctl); own != m_numberRules.cend())
        return *own;
    if (const auto named = m_numberRulesByName.constFind(ctl->name().toLower()); named != m_numberRulesByName.cend())
        return *named;
    return std::nullopt;
}

bool frmChartBuilder::numberTaken(Control* ctl) {
    auto* box = dynamic_cast<TextBox*>(ctl);
    if (!box)
        return true;
    const std::optional<NumberRule::Rule> rule = numberRuleOf(box);
    if (!rule)
        return true;
    const QString why = NumberRule::refusal(box->text(), *rule);
    box->setRefusal(why);
    return why.isEmpty();
}

void frmChartBuilder::clearNumberRefusals() {
    for (auto it = m_numberRules.cbegin(); it != m_numberRules.cend(); ++it) {
        if (auto* box = dynamic_cast<TextBox*>(const_cast<Control*>(it.key())))
            box->setRefusal(QString());
    }
}

void frmChartBuilder::controlsReleased() {
    // The controls are guarded pointers and empty themselves; what hangs on them goes here.
    m_binder.reset();
    m_numberRules.clear();
    m_entryOrigins.clear();
    m_previewControl.reset();
    m_session->setGridModel(nullptr);
    m_grid = nullptr;
    bDragging = false;
    screenControlsReleased();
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
        m_handedBack = false;
        bDragging = false;
        oChartElement = vb::makeAttributeDictionary();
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
        m_resizeTag = setting(u"mode", QStringLiteral("large"));
        btnResize->setTag(m_resizeTag);
        step = 50;
        const float top = savedCoordinate(u"top", 100.0f);
        step = 60;
        const float centred = float(Twips::screenSize().width()) / 2.0f - float(kDesignWidth) / 2.0f;
        const float left = savedCoordinate(u"left", centred);
        moveWindowTwips(left, top);
        step = 70;
        VurloCharts1()->setReservedFlag(false);
        step = 80;
        fillLabelDisplayList();
        step = 140;
        valuePosition_chk->clear();
        valuePosition_chk->addItems({QStringLiteral("Auto"), QStringLiteral("Above"), QStringLiteral("Below")});
        valuePosition_chk->setText(QStringLiteral("Auto"));
        step = 150;
        TrendScroll->setMaximum(100);
        TrendScroll->setSingleStep(qAbs(100 / 16) + 1);
        TrendScroll->setPageStep(qAbs(100 / 4) + 1);
        AddParentYAxisControls();
        SetTrendLineOptionsState();
        step = 190;
        SetChartThemes();
        step = 200;
        m_session->setThemeName(QStringLiteral("Default"));
        step = 210;
        stopPanelTimers();
        step = 240;
        m_previewTwips = QRect(60, 690, 5055, 4275);
        m_preview->setGeometry(Twips::Rect{double(m_previewTwips.x()), double(m_previewTwips.y()),
                                           double(m_previewTwips.width()), double(m_previewTwips.height())}
                                   .toPixels());
    });
}

void frmChartBuilder::moveWindowTwips(double left, double top) {
    m_positionTwips = QPoint(qRound(left), qRound(top));
    if (FormWindow* w = window())
        w->moveTwips(left, top);
}

void frmChartBuilder::stopPanelTimers() {
    for (QTimer* timer : {Timer_LegndMouseClick, Timer_MouseClick, Timer_TrendAdvWindow}) {
        if (timer)
            timer->stop();
    }
    for (FloatingPanelCloser* closer : {m_smallPanelCloser.data(), m_legendPanelCloser.data()}) {
        if (closer)
            closer->disarm();
    }
}

void frmChartBuilder::Form_Activate() {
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
        m_activated = true;
    });
}

bool frmChartBuilder::ShowConfirmation() {
    return MessageService::msgBox(QStringLiteral("Are you sure you want to cancel?"), MessageService::Buttons::YesNo,
                                  MessageService::Icon::Question) == MessageService::Answer::Yes;
}

void frmChartBuilder::CloseWizard() {
    unload();
}

void frmChartBuilder::UnloadMe() {
    WizardModule::results().WizardCancelled = true;
    unload();
}

void frmChartBuilder::Form_QueryUnload(int& Cancel, UnloadMode mode) {
    // The close box and Alt+F4 of the window manager ask Cancel's question; "No" keeps the window.
    if (mode != UnloadMode::FromControlMenu)
        return;
    if (refusedWhileBusy() || !confirmCancel(u"btnCancel_Click"))
        Cancel = 1;
}

void frmChartBuilder::Form_Unload(int& Cancel) {
    Q_UNUSED(Cancel); // the unload is never refused
    vb::runSteps(u"Form_Unload", kModule, [&](int& step) {
        const QString app = QString::fromUtf16(kApp);
        const QString section = QString::fromUtf16(kSection);
        // A setting as it is stored already is not written again; the others go in one write.
        SettingsStore::Values changed;
        const auto save = [&](const QString& key, const QString& value) {
            if (value.isEmpty() || SettingsStore::get(app, section, key) != value)
                changed.append({key, value});
        };
        step = 10;
        save(QStringLiteral("top"), QString::number(m_positionTwips.y()));
        step = 20;
        save(QStringLiteral("left"), QString::number(m_positionTwips.x()));
        step = 30;
        save(QStringLiteral("mode"), m_resizeTag);
        // A user without a configuration folder keeps no place, as expected; a file that cannot
        // take the values stays as it was, and the log says why.
        QString why;
        if (!changed.isEmpty() && !SettingsStore::filePath(app).isEmpty() &&
            !SettingsStore::save(app, section, changed, &why))
            vb::StepLog::write(step, 0, QStringLiteral("The window's place is not kept: ") + why, u"Form_Unload",
                               kModule);
        step = 110;
        releaseRunWindows();
        step = 290;
        stopPanelTimers();
    });
}

void frmChartBuilder::releaseRunWindows() {
    if (FormRegistry::exists<frmReportABug>())
        FormRegistry::release<frmReportABug>();
    // The style windows go with the wizard window; the registry stays for the next run.
    FormRegistry::release<frmStyles>();
    FormRegistry::release<frmStyleEdit>();
    FormRegistry::release<frmStyleApply>();
}

int32_t frmChartBuilder::ThreadID() const {
    return WizardModule::currentThreadId();
}

int32_t frmChartBuilder::windowToken() {
    ensureLoaded();
    return m_token;
}

void frmChartBuilder::dropWindowToken() {
    delete m_tokenHolder.data();
}

bool frmChartBuilder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && window() && watched == window())
        Form_Activate();
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Finish and Cancel

bool frmChartBuilder::commitFocusedEdit() {
    FormWindow* w = window();
    QWidget* focus = w ? w->focusWidget() : nullptr;
    if (!focus || !focus->hasFocus())
        return true;
    // Leaving the box runs its commit, as Tab or a step button would.
    focus->clearFocus();
    if (auto* box = dynamic_cast<TextBox*>(focus); box && box->isRefused()) {
        box->setFocus();
        return false;
    }
    return true;
}

bool frmChartBuilder::trendRowsPending() const {
    const XmlDoc* doc = m_session->document();
    if (!doc || !TrendLineControls.exists(0))
        return false;
    // Both sides through the same reader, so that a chart's own spelling of its lines is no change.
    const auto scratch = XmlDoc::parse(QStringLiteral("<chart/>"));
    TrendLines::Entries entries = m_trendLineAttributes;
    if (!scratch || !TrendLines::apply(*scratch, trendLineRows(), entries))
        return false;
    const QList<TrendLines::Line> wanted = TrendLines::read(*scratch);
    // The chart's lines are looked for through the whole tree, which for a large chart takes long:
    // read aside, the window answering.
    QList<TrendLines::Line> held;
    const mXMLUtils::SpecialCharsRules rules = mXMLUtils::SpecialCharsRules::current();
    m_session->readTreeAside([&held, &rules](const XmlDoc& tree) {
        const mXMLUtils::SpecialCharsScope decoding(rules);
        held = TrendLines::read(tree);
    });
    if (wanted.size() != held.size())
        return true;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        if (wanted[i].texts != held[i].texts || !(wanted[i].entry == held[i].entry))
            return true;
    }
    return false;
}

void frmChartBuilder::btnFin_Click() {
    if (stopsBusyCommand([this] { btnFin_Click(); }))
        return;
    // A number the box being edited refuses is marked there; the window stays for its correction.
    if (!commitFocusedEdit())
        return;
    // The chart may be rebuilt, written and kept in its file: the run is busy until the window goes.
    const vb::EventPump::Busy busy;
    // Passes that take the edits arriving in their pumps; the one after them refuses them.
    constexpr int kTakingPasses = 3;
    int pass = 0;
    vb::runSteps(u"btnFin_Click", kModule, [&](int& step) {
        IGridModel& grid = m_grid->model();
        const auto gridEditsPending = [&] {
            return (grid.bNeedToUpdateChart() || m_session->gridEdited()) && !m_session->gridEditsDropAccepted();
        };
        for (;;) {
            step = 10;
            // Edits held while a command let events run (this one's included) are the user's too.
            takeHeldEdits();
            // Data typed or changed in the grid reach the chart as Apply would take them. Edits that
            // cannot make a chart are told by Finish once, even when Apply told it before, and keep
            // the window open; Finish pressed again after that hands back the chart as it was last made.
            if (gridEditsPending()) {
                step = 20;
                QString refusal;
                if (!rebuildChart(refusal) && !refusal.isEmpty()) {
                    m_session->acceptGridEditsDropped();
                    MessageService::msgBox(
                        refusal + QStringLiteral("\r\n\r\nThe wizard stays open. Correct the grid's data, or press "
                                                 "Finish again to finish with the chart as it was last applied."),
                        MessageService::Buttons::OK, MessageService::Icon::Exclamation);
                    return;
                }
            }
            step = 30;
            // Trend-line rows changed since the chart last took them, as the screen's Update would take them.
            // A row changed in a pump from here on is read by another pass.
            m_trendRowsEdited = false;
            if (m_editingChart && trendRowsPending())
                BtnTrendline_Update_Click();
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
            m_session->finishXml();
            step = 300;
            auto& results = WizardModule::results();
            results.WizardCancelled = false;
            step = 310;
            results.ResultChartType = int16_t(preview->chartType());
            step = 320;
            results.ResultChartXML = preview->chartXML();
            step = 330;
            // The host gets the path of a file that holds the finished chart.
            results.ResultChartFullName = preview->keepChartFile();
            // An edit that arrived while Finish let events run is taken by another pass, made as this
            // one was (its heavy steps aside, the window answering), until a pass ends with none
            // arrived. Edits reaching in every pass (a timer that edits at each pump) cannot hold
            // Finish forever: the last pass lets events run as the others do, but refuses in sight
            // every edit that comes meanwhile, so nothing is left for a pass after it.
            if (m_finishing || (m_heldEdits.empty() && !gridEditsPending() && !m_trendRowsEdited))
                break;
            if (++pass == kTakingPasses)
                setFinishing(true);
        }
        step = 340;
        setFinishing(false);
        m_handedBack = true;
        unload();
    });
    // A pass that stopped (grid data no chart can hold, a failed step) leaves the window open.
    setFinishing(false);
}

bool frmChartBuilder::confirmCancel(QStringView procedure) {
    bool confirmed = false;
    vb::runSteps(procedure, kModule, [&](int& step) {
        step = 20;
        // A run Finish has ended stays finished, also when Finish came while the question was up.
        if (m_handedBack || !ShowConfirmation() || m_handedBack)
            return;
        step = 50;
        if (IWizardGrid* grid = QVGridControl1(); grid && grid->model().bGridIsBusy())
            grid->model().setBGridIsBusy(false);
        step = 80;
        WizardModule::results().WizardCancelled = true;
        confirmed = true;
    });
    return confirmed;
}

// A click on Cancel or the close box made while a command runs waits for its end (BusyGate) and
// asks then; one that comes as a call meanwhile is refused, never kept: Finish may be that command,
// or be kept to run after it, and a run Finish ended is not cancelled after.
void frmChartBuilder::btnCancel_Click() {
    if (!refusedWhileBusy() && confirmCancel(u"btnCancel_Click"))
        unload();
}

void frmChartBuilder::btnCross_Click() {
    if (!refusedWhileBusy() && confirmCancel(u"btnCross_Click"))
        unload();
}

// ---------------------------------------------------------------------------------------------
// Opening a chart

void frmChartBuilder::ShowForm(bool& DLGResult, const std::shared_ptr<IHostApplication>& VBInstance) {
    vb::runSteps(u"ShowForm", kModule, [&](int& step) {
        step = 10;
        m_editingChart = false;
        step = 20;
        ShowEditForm(DLGResult, 11, ChartTypeChange::sampleXml(ChartTypeChange::Sample::General), false, VBInstance);
    });
}

void frmChartBuilder::ShowEditForm(bool& DLGResult, int chartType, const QString& sXML, bool bOpenInEditMode,
                                   const std::shared_ptr<IHostApplication>& VBInstance) {
    ensureLoaded();
    // Busy from the parse to the last filled control: an edit held in one of the opening's pumps is
    // made once the chart is open, not between its steps, which show the opened chart again.
    const vb::EventPump::Busy busy;
    // The opening loads the cells from the chart; an edit made in one of its pumps is made again after.
    std::optional<CellEditHold> cellEdits;
    if (m_grid)
        cellEdits.emplace(m_grid->model(), [] { BusyGate::refuse(); });
    const bool completed = vb::runSteps(u"ShowEditForm", kModule, [&](int& step) {
        step = 20;
        const vb::AttributeDictionaryPtr hostSettings = HostThemeSettings::fromHost(VBInstance);
        step = 110;
        ScreenCursor::set(11);
        step = 120;
        m_editingChart = bOpenInEditMode;
        step = 130;
        PowerPointInstance = VBInstance;
        step = 140;
        bInternalCall = true;
        step = 150;
        m_session->setChartType(chartType);
        m_session->openChartXml(sXML);
        step = 160;
        // A chart that cannot be read cannot be edited, and handing it back would drop every change
        // made to it: a new chart of its type takes its place, and the window says so before any work.
        const QString unreadable =
            bOpenInEditMode ? ChartAttributeModel::unreadableChart(sXML, m_session->document()) : QString();
        if (!unreadable.isEmpty()) {
            m_editingChart = false;
            m_session->setChartXml(ChartTypeChange::xmlForType(chartType));
            lblChartNotice->setCaption(
                QStringLiteral("The chart handed to the wizard could not be read: %1. A new chart of the same type, "
                               "with sample data, has been opened in its place. Finish hands back the chart you make "
                               "here instead of the unreadable one; Cancel leaves that one as it was.")
                    .arg(unreadable));
        }
        lblChartNotice->setOwnVisible(!unreadable.isEmpty());
        m_session->render();
        step = 180;
        // The screens, the step buttons and the group box ("Multi Series" for a new chart).
        InitilizeControls();
        bInternalCall = true;
        step = 210;
        if (hostSettings && !hostSettings->isEmpty()) {
            WizardModule::PowerPointThemeSettings() = hostSettings;
            step = 220;
            const QString themeName = QStringLiteral("PowerPoint Theme");
            if (PreDefineTheme_CB->findText(themeName) < 0)
                PreDefineTheme_CB->addItem(themeName);
            step = 240;
            m_session->applyHostTheme(themeName, hostSettings);
        }
        // The chart as opened, theme included; the end of the opening shows it again.
        const QString opened = m_session->chartXml();
        step = 370;
        const int16_t group = GetChartGroup(chartType);
        if (group < 0 || group >= cbChartType->count())
            throw vb::Error(vb::ErrorNumber::InvalidPropertyValue);
        cbChartType->setCurrentIndex(group);
        step = 380;
        AddChartThumbs(group);
        step = 390;
        SetThumbnailSelection(GetChartNameByNumber(chartType));
        step = 400;
        m_session->setChartType(chartType);
        step = 410;
        SetChartTypeAndGroup(group, GetChartNameByNumber(chartType));
        step = 420;
        SetParentYAxisState();
        setTrendLinesAllowed(!ChartCatalogue::hasNoTrendLines(chartType));
        step = 430;
        QString gridXml = opened;
        m_session->handToGrid(gridXml, IGridModel::Reload::WhenTextDiffers);
        step = 440;
        if (m_editingChart) {
            step = 450;
            m_session->adoptRootAttributes();
        }
        step = 500;
        LoadCustomAttributes();
        step = 510;
        UpdateGUI(QStringLiteral("frmChartBuilder"), false);
        // The item windows' defaults read the chart element through this reference; it now holds
        // the opened chart's attributes, which no preview update has published yet.
        WizardModule::ChartElementRef() = oChartElement;
        step = 520;
        m_session->setUpdateEnabled(true);
        step = 530;
        ScreenCursor::set(0);
        step = 540;
        bInternalCall = false;
        step = 550;
        m_session->setChartType(chartType);
        m_session->setChartXml(opened);
        m_session->render();
        step = 590;
        m_grid->model().setQvChartType(m_session->chartType());
        step = 600;
        m_grid->model().setQvChartName(GetChartName().value_or(QString()));
        step = 620;
        if (QListWidgetItem* item = ChartThumbsList->currentItem())
            lblChartCaption->setText(QStringLiteral("Chart preview: ") + item->text());
        step = 670;
        DLGResult = true;
        step = 680;
        SetTrendlines();
    });
    if (!completed) {
        ScreenCursor::set(0);
        DLGResult = false;
    }
}

void frmChartBuilder::LoadCustomAttributes() {
    vb::runSteps(u"LoadCustomAttributes", kModule, [&](int& step) {
        step = 10;
        // The theme and the "Presentation" box follow the session through their bindings.
        m_session->loadCustomAttributes();
        step = 20;
        // A stored theme the box does not list (its file removed, or no host theme this time):
        // everything stays loaded and the chart counts as made by hand.
        if (PreDefineTheme_CB->findText(m_session->themeName(), Qt::MatchFixedString) < 0) {
            m_session->customAttributes()->set(QStringLiteral("themename"), QStringLiteral("Custom"));
            m_session->setThemeName(QStringLiteral("Custom"));
        }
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
    const QString& type = ctl->typeName();
    if (type == u"ComboBox")
        return static_cast<ComboBox*>(ctl)->text();
    if (type == u"TextBox") {
        // A number box hands the chart its number as the chart reads it (NumberRule::chartText).
        const QString text = static_cast<TextBox*>(ctl)->text();
        const std::optional<NumberRule::Rule> rule = numberRuleOf(ctl);
        return rule ? NumberRule::chartText(text, *rule).value_or(text) : text;
    }
    if (type == u"CheckBox")
        return static_cast<CheckBox*>(ctl)->value() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    if (type == u"PictureBox" || type == u"CommandButton")
        return CommonAPIs::ColorToHex(ctl->backColor());
    if (type == u"OptionButton")
        return ctl->tag();
    return QString();
}

void frmChartBuilder::AddToChartElement(const QString& sAttribute, Control* ctl, bool bRemove, bool bAddDirectly,
                                        const QString& sVal, const QString& CalledBy) {
    // The box or the control may go before a held edit is made: it is made only while it lives.
    const QPointer<QWidget> control = ctl ? ctl->widget() : nullptr;
    if (editNotOwn() && heldUntilCommandEnds(
                            [=, this] {
                                if (!ctl || control)
                                    AddToChartElement(sAttribute, ctl, bRemove, bAddDirectly, sVal, CalledBy);
                            },
                            ctl, vb::LCaseAscii(sAttribute)))
        return;
    vb::runSteps(u"AddToChartElement", kModule, [&](int& step) {
        step = 10;
        if (bInternalCall) {
            // The program fills the box: the chart's value is the one shown, no entry is under way.
            m_entryOrigins.remove(ctl);
            return;
        }
        step = 15;
        // A number its box refuses is marked there and never reaches the chart, which keeps the
        // value it held before the entry began.
        if (!bAddDirectly && !numberTaken(ctl)) {
            NumberRefused(ctl);
            return;
        }
        holdEntryOrigin(ctl, sAttribute);
        step = 20;
        if (CalledBy == u"frmadvdataproper" || CalledBy == u"frmadvchartcosmetics")
            m_session->setThemeName(QStringLiteral("Custom"));
        step = 50;
        // A value passed directly is stored as passed; a control's value has its free text escaped.
        m_session->storeAttribute(sAttribute, bAddDirectly ? sVal : valueOfControl(ctl), bRemove, !bAddDirectly);
    });
}

struct frmChartBuilder::EntryOrigin {
    /// The box's text last taken.
    QString lastTaken;
    /// Each attribute the box wrote in this entry, as it was before the entry's first write of it.
    QList<ChartSession::HeldAttribute> held;
};

void frmChartBuilder::holdEntryOrigin(Control* ctl, const QString& attribute) {
    auto* box = dynamic_cast<TextBox*>(ctl);
    if (!box)
        return;
    std::shared_ptr<EntryOrigin>& origin = m_entryOrigins[box];
    if (!origin) {
        origin = std::make_shared<EntryOrigin>();
        // Leaving the box ends the entry: what it took stays, and the next entry starts from there.
        const auto ended = [this, box] { m_entryOrigins.remove(box); };
        connect(box->events(), &ControlEvents::LostFocus, this, ended, Qt::SingleShotConnection);
        connect(box, &QObject::destroyed, this, ended, Qt::SingleShotConnection);
    } else if (!box->text().startsWith(origin->lastTaken)) {
        // A text that does not go on from the last one taken starts a new entry.
        origin->held.clear();
    }
    origin->lastTaken = box->text();
    ChartSession::HeldAttribute held = m_session->holdAttribute(attribute);
    const bool known = std::any_of(origin->held.cbegin(), origin->held.cend(),
                                   [&](const ChartSession::HeldAttribute& h) { return h.key == held.key; });
    if (!known)
        origin->held.append(std::move(held));
}

void frmChartBuilder::NumberRefused(Control* ctl) {
    auto* box = dynamic_cast<TextBox*>(ctl);
    const std::shared_ptr<EntryOrigin> origin = m_entryOrigins.value(box);
    // A refused text that replaced the last one taken leaves the chart with that one, which the
    // user entered whole; one typed on from it ("999" after "99") puts back what the chart held
    // before the entry's first text.
    if (!origin || !box->text().startsWith(origin->lastTaken))
        return;
    m_entryOrigins.remove(box);
    vb::runSteps(u"NumberRefused", kModule, [&](int& step) {
        step = 10;
        for (const ChartSession::HeldAttribute& held : origin->held)
            m_session->restoreAttribute(held);
    });
}

QString frmChartBuilder::RemoveAttributeFromXMLStr(const QString& sXML, const QString& AttributeName,
                                                   bool RemoveFromPPTag) {
    QString result = sXML;
    const vb::StepOutcome outcome = vb::runSteps(u"RemoveAttributeFromXMLStr", kModule, [&](int& step) {
        step = 10;
        result = ChartAttributeModel::removeAttributeFromXml(sXML, AttributeName, RemoveFromPPTag);
    });
    if (!outcome) {
        MessageService::msgBox(QStringLiteral("Erl: %1 : %2").arg(outcome.step).arg(outcome.description),
                               MessageService::Buttons::OK, MessageService::Icon::None,
                               QStringLiteral("vurlo Chart Wizard"));
        return sXML;
    }
    return result;
}

void frmChartBuilder::RemoveAttributeFromChart(const QString& AttributeName, bool RemoveFromPPTag) {
    const XmlDoc* doc = m_session->document();
    if (!doc)
        return;
    // The attribute leaves the root and the private record, which edits of the attributes alone may
    // touch; a root named otherwise has its chart element further down.
    const bool onRoot = vb::LCaseAscii(doc->root().name()) == u"chart";
    m_session->editDocument(
        [&](const XmlDoc& chart) { ChartAttributeModel::removeAttribute(chart, AttributeName, RemoveFromPPTag); },
        onRoot ? ChartSession::Touches::AttributesOnly : ChartSession::Touches::Data);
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
    if (!bInternalCall && heldUntilCommandEnds([this, ssXML] { UpdateChartXML(ssXML); }))
        return;
    vb::runSteps(u"UpdateChartXML", kModule, [&](int& step) {
        step = 10;
        // Every update also rebuilds the trend lines from the rows (the session's final edit); a
        // text that is empty or does not parse never replaces the chart.
        m_session->updateChartXml(ssXML);
    });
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
        m_session->setUpdateEnabled(true);
        step = 50;
        if (frmName == u"frmChartBuilder")
            SetUI_ChartBuilder(attributes);
        else if (frmName == u"frmAdvChartCosmetics")
            SetUI_AdvChartCosmetics(attributes);
        else if (frmName == u"frmAdvDataProper")
            SetUI_AdvDataProper(attributes);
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
        const SessionSwitchScope filling(*m_session, SessionSwitchScope::Switch::InternalCall, true, false);
        GetAttValue(QString(), &attributes);
        SetUI_ChartBuilder(attributes);
    });
}

void frmChartBuilder::SetUI_ChartBuilder(vb::AttributeDictionaryPtr& dict) {
    Q_UNUSED(dict); // the controls read the set bound through GetAttValue
    vb::runSteps(u"SetUI_ChartBuilder", kModule, [&](int& step) {
        step = 10;
        if (!m_binder)
            return;
        // The loader holds drawing back and leaves the flag to its callers.
        m_session->setUpdateEnabled(false);
        clearNumberRefusals();
        step = 15;
        // The legend's colour boxes show no colour unless the chart gives one.
        mGridUtils::DrawNoColorSwatch(*legendBgColor_PICKER);
        mGridUtils::DrawNoColorSwatch(*legendBorderColor_PICKER);
        step = 20;
        // Only the rows of the option screens' controls are loaded; a screen adds its rows to the binder.
        m_binder->load([this](const QString& name) { return GetAttValue(name); }, u"SetUI_ChartBuilder", kModule);
    });
}

void frmChartBuilder::ExchangeAttributes(vb::AttributeDictionaryPtr& attributes) {
    vb::runSteps(u"ExchangeAttributes", kModule, [&](int& step) {
        step = 10;
        attributes = m_session->boundAttributes(attributes);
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
