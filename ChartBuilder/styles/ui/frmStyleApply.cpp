/*
 * Lets the user tick styles for chart elements and keeps the result in the registry's application
 * map, which the whole window works on. Loading fills the element list, reads the styles already
 * applied in the preview's chart, fills the style list and then shows the ticks of the first
 * element. Selecting an element copies its set from the registry to the ticks; changing a tick
 * copies the ticks back and redraws the list of applied styles. The chart itself changes only
 * through ApplyStyles_cmd_Click.
 */
#include "frmStyleApply.h"

#include "StyleWindowKit.h"
#include "StylesToPreview.h"

#include "common/CommonAPIsText.h"
#include "common/ui/mReg_HandlerHelp.h"
#include "platform/forms/FormWindow.h"
#include "styles/StyleRegistry.h"
#include "styles/cChartObjects.h"

#include <QHeaderView>
#include <QListWidget>
#include <QTreeWidget>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr double kWidth = 8190;
constexpr double kHeight = 7335;

void setBold(QTreeWidgetItem* row, bool bold) {
    QFont font = row->font(0);
    font.setBold(bold);
    row->setFont(0, font);
}

} // namespace

frmStyleApply::frmStyleApply() : Form(u"frmStyleApply"_s) {}

frmStyleApply::~frmStyleApply() = default;

void frmStyleApply::createControls(FormWindow& w) {
    StyleWindowKit::setUpWindow(w, kWidth, kHeight);
    StyleWindowKit::addFrame(w, Label1, u"Apply Styles"_s, btnTitlebar, btnCross, ImageList1);
    auto* instruction = StyleWindowKit::addLabel(w, &w, QString(), u"Select chart element(s) apply desired styles to it"_s,
                                                 {300, 720, 7200, 285});
    Label1.add(instruction, 1);
    Label1.add(StyleWindowKit::addLabel(w, &w, QString(), u"1. Select Chart Element:"_s, {300, 1110, 3600, 255}), 0);
    StyleWindowKit::addLabel(w, &w, u"Label2"_s, u"2. Select Style(s) to be applied:"_s, {4200, 1110, 3600, 255});
    StyleWindowKit::addLabel(w, &w, u"Label3"_s, u"Applied Styles:"_s, {300, 4470, 3600, 255});

    ListView1 = StyleWindowKit::reportList(&w, u"ListView1"_s, {300, 1380, 3660, 2940});
    ListView1->setColumnCount(1);
    ListView1->setHeaderHidden(true);
    Styles_lst = new QListWidget(&w);
    Styles_lst->setObjectName(u"Styles_lst"_s);
    Styles_lst->setFont(StyleWindowKit::verdana());
    Styles_lst->setGeometry(Twips::Rect{4200, 1380, 3660, 2940}.toPixels());
    AddedStyles_lv = StyleWindowKit::reportList(&w, u"AddedStyles_lv"_s, {300, 4740, 7560, 1740});

    btnArray = ControlArray<QVButton>(u"btnArray"_s, &w);
    const char16_t* const captions[] = {u"Apply", u"Close"};
    for (int16_t i = 0; i < 2; ++i) {
        auto* button = new QVButton(&w);
        button->setCaption(QString::fromUtf16(captions[i]));
        // Apply spans 5040 to 6360 and Close 6480 to 7800, which leaves a gap of 120 twips.
        button->setGeometryTwips(5040 + i * 1440, 6690, 1320, 375);
        btnArray.add(button, i);
    }
    HELP = w.add<PictureBox>(u"HELP"_s);
    HELP->setGeometryTwips(7605, 720, 255, 255);
    StyleWindowKit::makeHelpButton(*HELP);

    connect(btnArray(0), &QVButton::Press, this, [this] { ApplyStyles_cmd_Click(); });
    connect(btnArray(1), &QVButton::Press, this, [this] { CloseWindow(); });
    connect(HELP->events(), &ControlEvents::Click, this,
            [this] { mReg_Handler::ShowHelpTopic(window() ? qintptr(window()->winId()) : 0, u"0002"_s); });
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] { selectionChanged(); });
    // Qt sends itemChanged for ticks set by code as well. Without the flag, CheckElementStyles
    // would trigger an update in the middle of its loop and store a half-filled set for the
    // element.
    connect(Styles_lst, &QListWidget::itemChanged, this, [this] {
        if (!bSettingChecks)
            UpdateElementStyles();
    });
}

// The order matters: LoadApplications marks rows of ListView1 and so needs them in place, and
// selectionChanged sets ticks on the items that FillStyleList has just made.
void frmStyleApply::Form_Load() {
    m_frame = StyleWindowKit::makeFrame(window(), btnCross, btnTitlebar, ImageList1);
    // The cross and Esc close as Close does: the ticks not applied are dropped.
    m_frame->SetCancelButton(nullptr, [] {
        styles::StyleRegistry::current().applications() = styles::ApplicationMap();
        return true;
    });
    if (bShowOnlyForTrendLines) {
        Label1(5)->setCaption(u"Use Style for Trend Lines"_s);
        Label1(1)->setCaption(u"Choose the trend line element that you want to apply Styles."_s);
    }
    AddedStyles_lv->setColumnCount(2);
    AddedStyles_lv->setHeaderLabels({u"Chart Element"_s, u"Style Name"_s});
    AddedStyles_lv->header()->resizeSection(0, AddedStyles_lv->width() / 2);

    cChartObjects catalogue;
    catalogue.qvChartType = qvChartType;
    const ChartObjectCataloguePtr objects = catalogue.GetChartObject();
    ListView1->clear();
    {
        // Filling the list selects nothing yet; the first row is selected once it is whole.
        const QSignalBlocker blocker(ListView1);
        // A chart type without a catalogue leaves the list empty; no element is then selected and
        // the style list is disabled.
        if (objects) {
            for (const QString& key : objects->keys()) {
                // The upper-case text is more than display: selectedElement returns it as the key
                // into the registry, and LoadApplications looks rows up by it with letter case
                // counting. The catalogue's keys are lower case, so the test for "TREND" also
                // depends on this step.
                const QString name = key.toUpper();
                if (bShowOnlyForTrendLines && !name.contains(u"TREND"))
                    continue;
                new QTreeWidgetItem(ListView1, QStringList{name});
            }
        }
        if (ListView1->topLevelItemCount() > 0)
            ListView1->setCurrentItem(ListView1->topLevelItem(0));
    }
    LoadApplications(mXMLUtils::PreviewChartStyles());
    FillStyleList();
    // The first row was selected while the list's signals were blocked, so its handler has to be
    // called by hand.
    selectionChanged();
    Styles_lst->setCurrentRow(-1);
    StyleWindowKit::centreOnScreen(*window());
}

void frmStyleApply::Form_Unload(int& Cancel) {
    Q_UNUSED(Cancel);
    // The frame is given up here but deleted only when control is back in the event loop, so a
    // frame method that is still running during the unload does not lose its object.
    if (m_frame)
        m_frame.release()->deleteLater();
}

void frmStyleApply::LoadApplications(const QString& chartXml) {
    const vb::OrderedDict<QString, QString> applied = mXMLUtils::LoadStylesFromXML(chartXml);
    // The element rows by name, so that marking them stays linear.
    QHash<QString, QTreeWidgetItem*> rows;
    // Walking from the last row to the first lets the topmost row win if a name occurs twice,
    // since a later insert replaces an earlier one.
    for (int i = ListView1->topLevelItemCount() - 1; i >= 0; --i)
        rows.insert(ListView1->topLevelItem(i)->text(0), ListView1->topLevelItem(i));
    for (const QString& object : applied.keys()) {
        // An object gets its line here even when ListView1 has no row for it, as happens in
        // trend-line mode; only the bold mark needs a row.
        new QTreeWidgetItem(AddedStyles_lv, QStringList{object, applied.value(object)});
        if (QTreeWidgetItem* row = rows.value(object))
            setBold(row, true);
    }
}

void frmStyleApply::FillStyleList() {
    Styles_lst->clear();
    QStringList names;
    for (const QString& entry : CommonAPIs::GetAllStyleEntries()) {
        if (entry.isEmpty())
            continue;
        // Only the part before the first "|" is the name: "Big|x" gives "Big".
        names.append(entry.section(u'|', 0, 0));
    }
    // The sort ignores letter case, and being stable it leaves names that differ only in case in
    // the order they came.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Setting the first check state would otherwise send itemChanged for each new item and run
    // UpdateElementStyles on an incomplete list.
    const QSignalBlocker blocker(Styles_lst);
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, Styles_lst);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QString frmStyleApply::selectedElement() const {
    const QTreeWidgetItem* row = ListView1 ? ListView1->currentItem() : nullptr;
    // The current row can be unselected, and then it counts as no element; callers test for the
    // empty text.
    return row && row->isSelected() ? row->text(0) : QString();
}

void frmStyleApply::selectionChanged() {
    // A tick needs an element to record it for; with none the styles cannot be ticked.
    Styles_lst->setEnabled(!selectedElement().isEmpty());
    CheckElementStyles();
}

void frmStyleApply::CheckElementStyles() {
    bSettingChecks = true;
    const QString element = selectedElement();
    // All ticks are cleared first, so an element without an entry in the registry ends up with
    // none.
    for (int i = 0; i < Styles_lst->count(); ++i)
        Styles_lst->item(i)->setCheckState(Qt::Unchecked);
    const styles::ApplicationMap& applications = styles::StyleRegistry::current().applications();
    if (const auto set = applications.get(element)) {
        for (int i = 0; i < Styles_lst->count(); ++i) {
            QListWidgetItem* item = Styles_lst->item(i);
            item->setCheckState(set->contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
    }
    Styles_lst->update();
    bSettingChecks = false;
}

void frmStyleApply::UpdateElementStyles() {
    const QString element = selectedElement();
    if (element.isEmpty())
        return;
    // The set is built anew from the list, with names compared without regard to case. A name that
    // Styles_lst does not show therefore drops out of the element's set at the next tick.
    styles::StyleSet set(vb::CompareMode::Text);
    for (int i = 0; i < Styles_lst->count(); ++i) {
        const QListWidgetItem* item = Styles_lst->item(i);
        if (item->checkState() == Qt::Checked)
            set.set(item->text(), QString());
        else
            set.remove(item->text());
    }
    styles::ApplicationMap& applications = styles::StyleRegistry::current().applications();
    // This row is not null, because selectedElement has just returned its text.
    QTreeWidgetItem* row = ListView1->currentItem();
    if (!set.isEmpty()) {
        setBold(row, true);
        applications.set(element, set);
    } else {
        // An element without ticks is removed rather than stored with an empty set, so it gets no
        // line among the applied styles.
        applications.remove(element);
        if (applications.isEmpty())
            AddedStyles_lv->clear();
        setBold(row, false);
    }
    FillAppliedStyles();
}

void frmStyleApply::FillAppliedStyles() {
    AddedStyles_lv->clear();
    const styles::ApplicationMap& applications = styles::StyleRegistry::current().applications();
    for (const QString& object : applications.keys()) {
        QString names;
        // Each name brings its own comma and the last one is cut off below: "Big,Red," is shown as
        // "Big,Red".
        for (const QString& name : applications.value(object).keys())
            names += name + u',';
        new QTreeWidgetItem(AddedStyles_lv, QStringList{object, CommonAPIs::TrimTrailingComma(names)});
    }
}

// The applications stay in the registry afterwards, so the user can go on ticking and apply again.
void frmStyleApply::ApplyStyles_cmd_Click() {
    mXMLUtils::ApplyStylesToPreview();
}

void frmStyleApply::CloseWindow() {
    styles::StyleRegistry::current().applications() = styles::ApplicationMap();
    unload();
}
