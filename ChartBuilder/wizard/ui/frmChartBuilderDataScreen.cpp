// Screen 1 of the wizard window: the data grid and its commands (Reset, Paste external data, Apply).

#include "frmChartBuilder.h"

#include "grid/ui/IWizardGrid.h"
#include "WizardModule.h"
#include "frmChartBuilderDesign.h"
#include "platform/forms/BusyGate.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Twips.h"
#include "platform/services/MessageService.h"
#include "platform/vb/EventPump.h"
#include "platform/vb/StepLog.h"
#include "session/ChartSession.h"

#include <QScopedValueRollback>
#include <utility>

using namespace frmChartBuilderDesign;

void frmChartBuilder::createDataScreen(FormWindow& w, PictureBox* screen) {
    m_grid = WizardModule::makeGrid(screen);
    m_gridWidget = m_grid->widget();
    m_session->setGridModel(&m_grid->model());
    m_grid->widget()->setObjectName(QStringLiteral("QVGridControl1"));
    m_grid->widget()->setGeometry(Twips::Rect{120, 120, kScreenWidth - 240, 4500}.toPixels());
    HELP_DataProperties = ControlArray<PictureBox>(QStringLiteral("HELP_DataProperties"), &w);
    HELP_GridLine = ControlArray<PictureBox>(QStringLiteral("HELP_GridLine"), &w);
    HELP_Trendline = ControlArray<PictureBox>(QStringLiteral("HELP_Trendline"), &w);
    HELP_DataProperties.add(addHelpImage(w, QString(), screen, kScreenWidth - 375, 4680), 4);

    btnGrid = ControlArray<QVButton>(QStringLiteral("btnGrid"), &w);
    const QStringList captions{QStringLiteral("Reset"), QStringLiteral("Paste external data"), QStringLiteral("Apply")};
    const double widths[] = {1035, 2040, 1035};
    double left = 120;
    for (int16_t i = 0; i < 3; ++i) {
        auto* button = new QVButton(screen);
        btnGrid.add(button, i);
        button->setCaption(captions[i]);
        place(button, left, 4980, widths[i], 345);
        left += widths[i] + 90;
    }
    btnGrid.forEach(
        [this](QVButton* b) { connect(b, &QVButton::Press, this, [this](int Index) { btnGrid_Click(Index); }); });
}

bool frmChartBuilder::IsGridEmpty() {
    return m_session->isGridEmpty();
}

bool frmChartBuilder::refusedWhileBusy() const {
    // A long command lets events run while it works (the user's input waits for its end
    // meanwhile, BusyGate); a command that reaches the window then anyway (a timer's, a call of the
    // host's) would change or end the chart under it.
    if (!vb::EventPump::busy())
        return false;
    BusyGate::refuse();
    return true;
}

bool frmChartBuilder::stopsBusyCommand(std::function<void()> command) {
    if (!vb::EventPump::busy())
        return false;
    if (!vb::EventPump::stoppableBusy())
        return refusedWhileBusy();
    // The paste or import stops at its next line; the command runs once it has unwound.
    if (IWizardGrid* grid = QVGridControl1(); grid && grid->model().bGridIsBusy())
        grid->model().setBGridIsBusy(false);
    vb::EventPump::afterBusy([window = QPointer<frmChartBuilder>(this), command = std::move(command)] {
        if (window)
            command();
    });
    return true;
}

bool frmChartBuilder::editNotOwn() const {
    // The window fills its controls itself under bInternalCall; a change that arrives in a pump of
    // that filling (an opening's) comes from outside it all the same.
    return !bInternalCall || vb::EventPump::pumping();
}

bool frmChartBuilder::heldUntilCommandEnds(std::function<void()> edit, const void* source, const QString& part) {
    // Only what arrives in a pump is held: a command's own edits are made as it goes.
    if (!vb::EventPump::pumping())
        return false;
    // Finish's last making takes no more edits: one that comes now is refused, and told.
    if (m_finishing) {
        BusyGate::refuse(finishingRefusalText());
        return true;
    }
    const bool first = m_heldEdits.empty();
    // Making each of a control's values in turn would let events run once a value, and so hold
    // more edits with every take: its last value is the one the user left it at.
    // The earlier one is emptied in place, found by its key, so that holding stays one step an edit
    // however many are held.
    if (source) {
        const auto [at, added] = m_heldEditAt.try_emplace({source, part}, m_heldEdits.size());
        if (!added) {
            m_heldEdits[at->second].make = nullptr;
            at->second = m_heldEdits.size();
        }
    }
    m_heldEdits.push_back({std::move(edit)});
    if (first) {
        vb::EventPump::afterBusy([window = QPointer<frmChartBuilder>(this)] {
            if (window)
                window->takeHeldEdits();
        });
    }
    return true;
}

bool frmChartBuilder::trendRowEditRefused() {
    if (!vb::EventPump::pumping())
        return false;
    if (m_finishing) {
        BusyGate::refuse(finishingRefusalText());
        return true;
    }
    m_trendRowsEdited = true;
    return false;
}

QString frmChartBuilder::finishingRefusalText() {
    return QStringLiteral("Finishing: the chart is being handed back. This change was not taken.");
}

void frmChartBuilder::setFinishing(bool on) {
    if (m_finishing == on)
        return;
    m_finishing = on;
    IWizardGrid* grid = QVGridControl1();
    if (!grid)
        return;
    if (on)
        grid->model().refuseCellEdits([] { BusyGate::refuse(finishingRefusalText()); });
    else
        grid->model().refuseCellEdits({});
}

bool frmChartBuilder::takeHeldEdits() {
    if (m_heldEdits.empty())
        return false;
    // An edit may let events run itself; what arrives then waits for the next take.
    const std::vector<HeldEdit> edits = std::exchange(m_heldEdits, {});
    m_heldEditAt.clear();
    for (const HeldEdit& edit : edits)
        if (edit.make)
            edit.make();
    return true;
}

bool frmChartBuilder::rebuildChart(QString& refusal) {
    refusal.clear();
    bool rebuilt = false;
    const vb::StepOutcome outcome = vb::runSteps(u"btnUpdateChart_Click", kModule,
                                                 [&](int& step) { rebuilt = m_session->rebuildFromGrid(step, &refusal); });
    if (!outcome)
        refusal = QStringLiteral("The chart could not be made from the grid's data, so it keeps the data it had.");
    if (rebuilt && m_screensStaleAfterReset) {
        // Reset emptied the chart's attributes, and the chart made now holds none of the old ones:
        // the option screens show it as it is, as on opening.
        m_screensStaleAfterReset = false;
        const SessionSwitchScope filling(*m_session, SessionSwitchScope::Switch::InternalCall, true);
        const SessionSwitchScope noDrawing(*m_session, SessionSwitchScope::Switch::UpdateEnabled, false);
        UpdateGUI(QStringLiteral("frmChartBuilder"), false);
    }
    return rebuilt;
}

void frmChartBuilder::btnUpdateChart_Click() {
    QString refusal;
    if (!rebuildChart(refusal) && !refusal.isEmpty())
        MessageService::msgBox(refusal, MessageService::Buttons::OK, MessageService::Icon::Exclamation);
}

void frmChartBuilder::btnGrid_Click(int Index) {
    if (refusedWhileBusy())
        return;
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
        if (oChartElement)
            oChartElement->clear();
        // The preview and the screens keep showing the old chart until the next rebuild.
        m_screensStaleAfterReset = true;
    });
}

void frmChartBuilder::btnPasteSpecial_Click() {
    vb::runSteps(u"btnPasteSpecial_Click", kModule, [&](int& step) {
        step = 10;
        m_grid->PasteFromOthersSource();
    });
}
