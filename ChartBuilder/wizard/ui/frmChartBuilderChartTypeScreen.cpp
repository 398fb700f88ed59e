// Screen 0 of the wizard window: the chart type. The group box, the thumbnails, the catalogue as
// the window offers it, and the change of chart type.

#include "frmChartBuilder.h"

#include "wizard/ChartCatalogue.h"
#include "ChartThumbnails.h"
#include "ThumbnailList.h"
#include "wizard/ChartTypeChange.h"
#include "wizard/ThemeRecord.h"
#include "grid/ui/IWizardGrid.h"
#include "WizardModule.h"
#include "common/ui/cCBAutoComplete.h"
#include "frmChartBuilderDesign.h"
#include "platform/forms/BusyGate.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Twips.h"
#include "platform/vb/Error.h"
#include "platform/vb/EventPump.h"
#include "platform/services/MessageService.h"
#include "wizard/ChartAttributeModel.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"
#include "session/ChartSession.h"

#include <QListWidget>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <tuple>
#include <QScrollBar>
#include <QSignalBlocker>

using namespace frmChartBuilderDesign;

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
    auto* thumbs = new ThumbnailList(screen);
    // A thumbnail reached with the keys is chosen as a click chooses it, guard included.
    thumbs->setChosenByKey([this] { ChartThumbsList_Click(); });
    ChartThumbsList = thumbs;
    ChartThumbsList->setObjectName(QStringLiteral("ChartThumbsList"));
    ChartThumbsList->setDragEnabled(false);
    ChartThumbsList->setGeometry(Twips::Rect{120, 570, kScreenWidth - 240, kScreenHeight - 690}.toPixels());
}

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

void frmChartBuilder::AddChartThumbs(int group) {
    ChartThumbsList->clear();
    if (group < 0)
        return;
    switch (group) {
    case 0:
        SetChartThumbsForSSCharts();
        break;
    case 1:
        SetChartThumbsForMSCharts();
        break;
    case 2:
        SetChartThumbsForCombiCharts();
        break;
    case 3:
        SetChartThumbsForSTCharts();
        break;
    case 4:
        SetChartThumbsForSCCharts();
        break;
    case 5:
        SetChartThumbsForXYCharts();
        break;
    default:
        return;
    }
    m_session->setChartType(ChartCatalogue::groupDefaultType(group));
}

bool frmChartBuilder::selectThumbnail(const QString& key) {
    for (int i = 0; i < ChartThumbsList->count(); ++i) {
        if (ChartThumbsList->item(i)->data(Qt::UserRole).toString() == key) {
            ChartThumbsList->setCurrentRow(i);
            return true;
        }
    }
    return false;
}

void frmChartBuilder::SetThumbnailSelection(const QString& key) {
    // The old list failed on a key it did not hold; the opening's failure path takes it.
    if (!selectThumbnail(key))
        throw vb::Error(35601, QStringLiteral("Element not found"));
}

void frmChartBuilder::showChartTypeAgain() {
    // The type a change under way gives the chart, else the chart's: the session takes the new
    // type only late in the change, while the box and the list show it from its start.
    const int type = m_typeInChange != 0 ? m_typeInChange : m_session->chartType();
    const int group = GetChartGroup(type);
    if (group >= 0 && group < cbChartType->count() && cbChartType->currentIndex() != group) {
        // Put back without a change of group.
        const QSignalBlocker quiet(cbChartType);
        cbChartType->setCurrentIndex(group);
    }
    // A list that holds another group's thumbnails (during an opening) is left to the opening.
    selectThumbnail(GetChartNameByNumber(type));
}

bool frmChartBuilder::typeChoiceRefused() {
    // A choice made while a command runs is refused in sight, and the box and the list show the
    // chart's type again rather than the refused one. One that reaches the group box in a pump of
    // the window's own filling of it (an opening's) is refused as well, whether or not busy.
    const bool refused = refusedWhileBusy();
    if (!refused && !(bInternalCall && vb::EventPump::pumping()))
        return false;
    if (!refused)
        BusyGate::refuse();
    showChartTypeAgain();
    return true;
}

void frmChartBuilder::SetChartTypeAndGroup(int group, const QString& name, int previewType) {
    vb::runSteps(u"SetChartTypeAndGroup", kModule, [&](int& step) {
        step = 10;
        const ChartCatalogue::GridTarget target =
            ChartCatalogue::gridTarget(group, previewType != 0 ? previewType : m_session->chartType());
        IGridModel& grid = m_grid->model();
        step = 30;
        grid.setQvChartGroup(target.group);
        step = 40;
        grid.setQvChartType(target.type);
        step = 50;
        if (!name.isEmpty())
            grid.setQvChartName(vb::LCaseAscii(name));
    });
}

void frmChartBuilder::SetWizardScreenChartType() {
    vb::runSteps(u"SetWizardScreenChartType", kModule, [&](int& step) {
        step = 10;
        GroupBox(0)->raise();
        step = 20;
        const SessionSwitchScope filling(*m_session, SessionSwitchScope::Switch::InternalCall, true);
        cbChartType->clear();
        cbChartType->addItems(ChartCatalogue::groupBoxItems());
        step = 30;
        if (!m_editingChart)
            cbChartType->setListIndex(1);
    });
}

void frmChartBuilder::fillThumbs(int group) {
    for (const ChartCatalogue::Thumbnail& thumb : ChartCatalogue::thumbnails(group)) {
        auto* item = new QListWidgetItem(QIcon(ChartThumbnails::picture(thumb.imageKey).pixmap()), thumb.caption,
                                         ChartThumbsList);
        item->setData(Qt::UserRole, thumb.key);
        item->setData(Qt::UserRole + 1, thumb.imageKey);
        item->setToolTip(thumb.caption);
        item->setSizeHint(QSize(92, 82));
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
}

void frmChartBuilder::SetChartThumbsForSSCharts() {
    vb::runSteps(u"SetChartThumbsForSSCharts", kModule, [&](int& step) {
        step = 10;
        fillThumbs(0);
    });
}

void frmChartBuilder::SetChartThumbsForMSCharts() {
    vb::runSteps(u"SetChartThumbsForMSCharts", kModule, [&](int& step) {
        step = 10;
        fillThumbs(1);
    });
}

void frmChartBuilder::SetChartThumbsForCombiCharts() {
    vb::runSteps(u"SetChartThumbsForCombiCharts", kModule, [&](int& step) {
        step = 10;
        fillThumbs(2);
    });
}

void frmChartBuilder::SetChartThumbsForSTCharts() {
    vb::runSteps(u"SetChartThumbsForSTCharts", kModule, [&](int& step) {
        step = 10;
        fillThumbs(3);
    });
}

void frmChartBuilder::SetChartThumbsForSCCharts() {
    vb::runSteps(u"SetChartThumbsForSCCharts", kModule, [&](int& step) {
        step = 10;
        fillThumbs(4);
    });
}

void frmChartBuilder::SetChartThumbsForXYCharts() {
    vb::runSteps(u"SetChartThumbsForXYCharts", kModule, [&](int& step) {
        step = 10;
        fillThumbs(5);
    });
}

void frmChartBuilder::ChangeChart(const QString& name) {
    vb::runSteps(u"ChangeChart", kModule, [&](int& step) {
        step = 10;
        // The session takes the new type and chart at once; the grid is asked only for its data.
        bChartGroupChanged = m_session->changeChartType(name, {m_editingChart, bDataGridChanged, bChartGroupChanged});
        step = 50;
        // The chart carried through the change is the session's own: "<chart></chart>" stands for
        // it, so that a large chart is not written out at every step of the change.
        sChartXML = QString::fromUtf16(ChartAttributeModel::kEmptyChart);
    });
}

void frmChartBuilder::CommonChanges(const QString& xml) {
    vb::runSteps(u"CommonChanges", kModule, [&](int& step) {
        step = 10;
        SetUI_ALL();
        step = 20;
        m_session->setUpdateEnabled(true);
        step = 30;
        UpdateChartXML(xml);
    });
}

void frmChartBuilder::putChartXmlThroughTheme() {
    // The theme is read again for the new renderer: a file theme's 2D or 3D block and its renderer
    // block differ between types.
    vb::runSteps(u"GetChartThemes", kModule, [&](int& step) {
        step = 10;
        ChartSession::ThemeSource source;
        source.hostSettings = WizardModule::PowerPointThemeSettings();
        if (ThemeRecord::isFileTheme(m_session->themeName()))
            std::tie(source.files, source.renderer) = themeFilesAndRenderer();
        step = 20;
        if (!m_session->reapplyTheme(source))
            throw vb::Error(vb::ErrorNumber::SubscriptOutOfRange);
    });
}

bool frmChartBuilder::gridEditsTakenBeforeTypeChange() {
    // Cells typed, pasted or changed in an item window reach the chart first, as a move between
    // screens takes them: the change would otherwise load the grid again from the chart over them.
    IGridModel& grid = m_grid->model();
    if (!(grid.bNeedToUpdateChart() || m_session->gridEdited()) || m_session->isGridEmpty())
        return true;
    QString refusal;
    if (rebuildChart(refusal) || refusal.isEmpty())
        return true;
    MessageService::msgBox(refusal + QStringLiteral("\r\n\r\nThe chart type stays as it was, so that the grid keeps its "
                                                    "data. Correct them, then choose the chart type again."),
                           MessageService::Buttons::OK, MessageService::Icon::Exclamation);
    return false;
}

void frmChartBuilder::cbChartType_Click() {
    // The window's own filling of the box is no choice.
    if ((bInternalCall && !vb::EventPump::pumping()) || typeChoiceRefused())
        return;
    // The group chosen and the type it gives (its first thumbnail's) are taken before anything lets
    // events run, and the change reads neither control again: a choice refused meanwhile puts the
    // box and the list back to the type under change, which must already be this one.
    const int group = cbChartType->currentIndex();
    const QList<ChartCatalogue::Thumbnail> thumbs = ChartCatalogue::thumbnails(group);
    const ChartCatalogue::Thumbnail first = thumbs.isEmpty() ? ChartCatalogue::Thumbnail{} : thumbs.first();
    const int type = first.key.isEmpty() ? 0 : ChartCatalogue::changeChartNumber(first.key);
    // The grid's data may be built or loaded again, and a large chart is read aside: the run is
    // busy until the new type is on.
    const vb::EventPump::Busy busy;
    const QScopedValueRollback changing(m_typeInChange, type);
    // The grid's data are taken, then the cells loaded again in the new group's form: a cell's edit
    // made meanwhile is made again in them, a row or a paste refused, as the grid's buttons are.
    const CellEditHold cellEdits(m_grid->model(), [] { BusyGate::refuse(); });
    if (!gridEditsTakenBeforeTypeChange()) {
        m_typeInChange = 0;
        showChartTypeAgain();
        return;
    }
    // Disabled while the change runs, the box would hand the focus on to the thumbnails, where the
    // next arrow key would change the type: an arrow steps through the groups and the focus stays
    // (Enter moves it on, cbChartType_KeyDown).
    const auto keepFocus = qScopeGuard([this, focused = cbChartType->hasFocus()] {
        if (focused && cbChartType && cbChartType->isEnabled())
            cbChartType->setFocus(Qt::OtherFocusReason);
    });
    const bool ok = vb::runSteps(u"cbChartType_Click", kModule, [&](int& step) {
        step = 2;
        cbChartType->setOwnEnabled(false);
        step = 3;
        AddChartThumbs(group);
        step = 4;
        bChartGroupChanged = true;
        step = 5;
        if (!first.key.isEmpty())
            selectThumbnail(first.key);
        step = 6;
        // The grid learns its new group before the change takes its data, so that they are built in
        // the group's form (a single-series chart's sets under the root); it takes the first
        // thumbnail's type, not the group's default, which the type change is about to replace.
        SetChartTypeAndGroup(group, first.key, type);
        step = 7;
        ChangeChart(first.key);
        step = 9;
        {
            // The theme is put through without a drawing; the flag is on again for the rest.
            const SessionSwitchScope noDrawing(*m_session, SessionSwitchScope::Switch::UpdateEnabled, false, true);
            putChartXmlThroughTheme();
        }
        step = 14;
        m_session->handToGridAfterTypeChange();
        step = 15;
        CommonChanges(sChartXML);
        step = 16;
        if (!first.key.isEmpty())
            lblChartCaption->setText(QStringLiteral("Chart preview: ") + first.caption);
        step = 17;
        setTrendLinesAllowed(!ChartCatalogue::hasNoTrendLines(m_session->chartType()));
        step = 18;
        cbChartType->setOwnEnabled(true);
    });
    if (!ok)
        cbChartType->setOwnEnabled(true);
}

void frmChartBuilder::ChartThumbsList_Click() {
    if (typeChoiceRefused())
        return;
    // The thumbnail chosen is taken before anything lets events run, as the group box's choice is.
    const int group = cbChartType->currentIndex();
    const QListWidgetItem* item = ChartThumbsList->currentItem();
    const bool chosen = item != nullptr;
    const QString key = chosen ? item->data(Qt::UserRole).toString() : QString();
    const QString caption = chosen ? item->text() : QString();
    const vb::EventPump::Busy busy;
    const QScopedValueRollback changing(m_typeInChange, chosen ? ChartCatalogue::changeChartNumber(key) : 0);
    const CellEditHold cellEdits(m_grid->model(), [] { BusyGate::refuse(); });
    if (!gridEditsTakenBeforeTypeChange()) {
        m_typeInChange = 0;
        showChartTypeAgain();
        return;
    }
    vb::runSteps(u"ChartThumbsList_Click", kModule, [&](int& step) {
        step = 1;
        if (chosen)
            lblChartCaption->setText(QStringLiteral("Chart preview: ") + caption);
        step = 2;
        if (!chosen)
            throw vb::Error(vb::ErrorNumber::ObjectNotSet);
        SelectedChart = key;
        step = 3;
        ChangeChart(SelectedChart);
        step = 4;
        SetChartTypeAndGroup(group, key);
        step = 5;
        m_session->setUpdateEnabled(false);
        step = 6;
        putChartXmlThroughTheme();
        step = 7;
        m_session->handToGridAfterTypeChange();
        step = 8;
        CommonChanges(sChartXML);
        step = 9;
        setTrendLinesAllowed(!ChartCatalogue::hasNoTrendLines(m_session->chartType()));
    });
}

void frmChartBuilder::cbChartType_KeyDown(int& KeyCode, int Shift) {
    Q_UNUSED(Shift);
    if (KeyCode == 13 && cbChartType->listIndex() >= 0) {
        cbChartType_Click();
        ChartThumbsList->setFocus();
    }
}
