// Screen 2 of the wizard window: theme and data-plot cosmetics, and the two animation boxes under
// the preview.

#include "frmChartBuilder.h"

#include "ControlBinder.h"
#include "wizard/ChartAttributeModel.h"
#include "wizard/ThemeRecord.h"
#include "WizardModule.h"
#include "common/CommonAPIsThemes.h"
#include "common/mReg_Handler.h"
#include "frmChartBuilderDesign.h"
#include "platform/chartctl/IChartPreview.h"
#include "platform/forms/FormWindow.h"
#include "platform/services/MessageService.h"
#include "platform/vb/Error.h"
#include "platform/vb/EventPump.h"
#include "platform/vb/StepLog.h"
#include "session/ChartSession.h"

#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;

using namespace frmChartBuilderDesign;

void frmChartBuilder::createCosmeticsScreen(FormWindow& w, PictureBox* screen) {
    auto* themeLabel = w.add<Label>(QStringLiteral("lblTheme"), screen);
    themeLabel->setBackStyle(0);
    themeLabel->setCaption(QStringLiteral("Theme:"));
    place(themeLabel, 120, 225, 900, 285);
    // Only a listed theme can be chosen: its file is found from the listing, never from a typed text.
    PreDefineTheme_CB = new ComboBox(screen, ComboBox::Style::DropdownList);
    PreDefineTheme_CB->setName(QStringLiteral("PreDefineTheme_CB"));
    w.registerControl(PreDefineTheme_CB);
    place(PreDefineTheme_CB, 1020, 180, 2370, 330);
    connect(PreDefineTheme_CB->events(), &ControlEvents::Click, this, [this] { PreDefineTheme_CB_Change(); });
    BtnCustomize = ControlArray<QVButton>(QStringLiteral("BtnCustomize"), &w);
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
    // Level with the style buttons' heading, whose help it is.
    Help_CreateApplyStyle = addHelpImage(w, QStringLiteral("Help_CreateApplyStyle"), screen, 4575, 2910);
    connect(Help_CreateApplyStyle->events(), &ControlEvents::Click, this, [this] { Help_CreateApplyStyle_Click(); });
    createStyleButtons(w, screen);
}

void frmChartBuilder::SetChartThemes() {
    vb::runSteps(u"SetChartThemes", kModule, [&](int& step) {
        step = 10;
        QStringList unreadable;
        const QStringList items =
            CommonAPIs::ThemeListItems(CommonAPIs::GetThemeFiles(mReg_Handler::ThemesFolder(), u"xml"_s), &unreadable);
        step = 20;
        PreDefineTheme_CB->clear();
        PreDefineTheme_CB->addItems(items);
        PreDefineTheme_CB->setCurrentIndex(0);
        step = 30;
        for (const QString& path : unreadable)
            MessageService::msgBox(u"Unable to load theme file: \n"_s + path, MessageService::Buttons::OK,
                                   MessageService::Icon::Critical, u"vurlo"_s);
    });
}

std::pair<QStringList, QString> frmChartBuilder::themeFilesAndRenderer() const {
    const IChartPreview* preview = VurloCharts1();
    const QString fileName = preview ? preview->chartFileName() : QString();
    if (fileName.size() < 4)
        throw vb::Error(vb::ErrorNumber::InvalidProcedureCall);
    return {CommonAPIs::GetThemeFiles(mReg_Handler::ThemesFolder(), u"xml"_s), fileName.chopped(4)};
}

void frmChartBuilder::PreDefineTheme_CB_Change() {
    // The box also changes when the session's theme is shown in it; only a new choice applies.
    // One made in a pump (an opening's too) applies once the command has ended, the theme chosen
    // then shown again: the command may show the chart's own meanwhile.
    if (!editNotOwn())
        return;
    // A choice held now is new against the theme in force once the choices held before it are
    // made: "Sea" held, then the chart's own theme chosen, must still give the chart its own.
    const QString chosen = PreDefineTheme_CB->text();
    if (chosen == (vb::EventPump::pumping() && m_heldTheme ? *m_heldTheme : m_session->themeName()))
        return;
    const auto held = std::make_shared<const QString>(chosen);
    if (heldUntilCommandEnds([this, held, shown = ControlBinder::shownNow(PreDefineTheme_CB)] {
            shown();
            PreDefineTheme_CB_Change();
            if (m_heldTheme == held)
                m_heldTheme.reset();
        },
        PreDefineTheme_CB)) {
        // Finish's last making refuses the choice rather than holding it.
        if (!m_finishing)
            m_heldTheme = held;
        return;
    }
    vb::runSteps(u"PreDefineTheme_CB_Change", kModule, [&](int& step) {
        step = 10;
        const QString name = PreDefineTheme_CB->text();
        ChartSession::ThemeSource source;
        source.hostSettings = WizardModule::PowerPointThemeSettings();
        step = 20;
        if (ThemeRecord::isFileTheme(name))
            std::tie(source.files, source.renderer) = themeFilesAndRenderer();
        step = 30;
        if (!m_session->pickTheme(name, source))
            throw vb::Error(vb::ErrorNumber::SubscriptOutOfRange);
    });
}

void frmChartBuilder::BtnCustomize_Click(int Index) {
    if (Index == 0) {
        ShowThemeCustomization();
        return;
    }
    vb::runSteps(u"BtnCustomize_Click", kModule, [&](int& step) {
        step = 10;
        if (Index == 1)
            CallAdvanceWindow(1);
    });
}

void frmChartBuilder::chkAnimation_Click() {
    AddToChartElement(QStringLiteral("animation"), chkAnimation, false, false);
    if (!oCustomAttributes)
        oCustomAttributes = vb::makeAttributeDictionary();
    oCustomAttributes->set(QStringLiteral("animation"), m_session->presentationAnimation() ? u"1"_s : u"0"_s);
}

void frmChartBuilder::chkAnimatePresentation_Click() {
    if (!oCustomAttributes)
        oCustomAttributes = vb::makeAttributeDictionary();
    oCustomAttributes->set(QStringLiteral("animation"), m_session->presentationAnimation() ? u"1"_s : u"0"_s);
    const SessionSwitchScope noDrawing(*m_session, SessionSwitchScope::Switch::UpdateEnabled, false, true);
    UpdateChartXML(QString::fromUtf16(ChartAttributeModel::kEmptyChart));
}
