/*
 * Lists the known styles with their type and the chart objects that use them, and lets the user
 * edit or delete one. The rows join two sources: the styles applied in the preview's chart and the
 * stored style entries. Editing loads the shared designer window, fills the tab of the style's
 * type from the style's XML and shows it modally. Deleting takes the style out of the registry and
 * out of the elements that carry it, then writes the registry to the preview. Both actions
 * identify the style by the name in column 0 and its type by the word in column 1.
 */
#include "frmStyleEdit.h"

#include "StyleWindowKit.h"
#include "StylesToPreview.h"
#include "frmStyles.h"

#include "common/CommonAPIsText.h"
#include "common/ui/mReg_HandlerHelp.h"
#include "platform/forms/FormWindow.h"
#include "platform/services/MessageService.h"
#include "platform/vb/Number.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"
#include "styles/StyleRegistry.h"

#include <QHeaderView>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using styles::StyleType;

namespace {

constexpr double kWidth = 8190;
constexpr double kHeight = 6420;

// Decides how ShowStyle hands an attribute's text to a control: as it is, as a background colour,
// as a check value, as a list position found by GetAnimationParamIndex, or as the list entry with
// that text.
enum class Way { Text, Colour, Check, Index, Item };
struct Fill {
    const char16_t* attribute;
    const char16_t* control;
    Way way;
};

/// Per designer tab: which attribute of a stored style fills which control, in this order.
const QList<Fill>& fillsOf(int16_t tab) {
    // The position in this array is the tab number, and EditSelectedStyle gets that number by
    // casting the StyleType. The order must therefore match both the enum and the designer's
    // panels, and a new type needs its entry at the same place. The index is not checked here: tab
    // has to be 0 to 5.
    static const QList<Fill> kFills[] = {
        {{u"param", u"Property_CB", Way::Index},
         {u"start", u"Start_TB", Way::Text},
         {u"duration", u"Duration_TB", Way::Text},
         {u"Easing", u"Easing_CB", Way::Item}},
        {{u"font", u"FontName_CB", Way::Text},
         {u"size", u"FontSize_tb", Way::Text},
         {u"color", u"FontColor_picker", Way::Colour},
         {u"bold", u"Bold_chk", Way::Check},
         {u"Italic", u"Italics_chk", Way::Check},
         {u"Underline", u"Underline_chk", Way::Check},
         {u"bgColor", u"bgColor_picker", Way::Colour},
         {u"leftMargin", u"leftMargin_tb", Way::Text},
         {u"borderColor", u"borderColor_picker", Way::Colour},
         {u"letterSpacing", u"letterSpacing_tb", Way::Text},
         {u"isHTML", u"isHTML_chk", Way::Check}},
        {{u"blurX", u"Blur_BlurX_tb", Way::Text},
         {u"blury", u"Blur_BlurY_tb", Way::Text},
         {u"quality", u"Blur_Quality_tb", Way::Text}},
        {{u"Angle", u"Angle_TB", Way::Text},
         {u"Distance", u"Distance_TB", Way::Text},
         {u"highlightColor", u"highlightColor_picker", Way::Colour},
         {u"highlightAlpha", u"highlightAlpha_tb", Way::Text},
         {u"Strength", u"Strength_TB", Way::Text},
         {u"shadowAlpha", u"shadowAlpha_tb", Way::Text},
         {u"shadowColor", u"shadowColor_picker", Way::Colour},
         {u"blurX", u"blurX_tb", Way::Text},
         {u"blurY", u"blurY_tb", Way::Text},
         {u"Quality", u"Quality_tb", Way::Text}},
        {{u"strength", u"Glow_Strength_TB", Way::Text},
         {u"blurX", u"Glow_blurX_tb", Way::Text},
         {u"Color", u"Glow_Color_picker", Way::Colour},
         {u"blurY", u"Glow_blurY_tb", Way::Text},
         {u"Quality", u"Glow_Quality_tb", Way::Text},
         {u"Alpha", u"Glow_Alpha_tb", Way::Text}},
        {{u"Strength", u"Shadow_Strength_TB", Way::Text},
         {u"blurX", u"Shadow_blurX_tb", Way::Text},
         {u"Color", u"Shadow_Color_picker", Way::Colour},
         {u"blurY", u"Shadow_blurY_tb", Way::Text},
         {u"Quality", u"Shadow_Quality_tb", Way::Text},
         {u"Alpha", u"Shadow_Alpha_tb", Way::Text},
         {u"Angle", u"Shadow_Angle_TB", Way::Text},
         {u"Distance", u"Shadow_Distance_TB", Way::Text}},
    };
    return kFills[tab];
}

} // namespace

frmStyleEdit::frmStyleEdit() : Form(u"frmStyleEdit"_s) {}

frmStyleEdit::~frmStyleEdit() = default;

void frmStyleEdit::createControls(FormWindow& w) {
    StyleWindowKit::setUpWindow(w, kWidth, kHeight);
    StyleWindowKit::addFrame(w, Label1, u"Edit Style"_s, btnTitlebar, btnCross, ImageList1);
    Label1.add(StyleWindowKit::addLabel(w, &w, QString(), u"Select a style to edit:"_s, {300, 780, 5000, 255}), 4);
    btnHelp = w.add<PictureBox>(u"btnHelp"_s);
    btnHelp->setGeometryTwips(7605, 750, 255, 255);
    StyleWindowKit::makeHelpButton(*btnHelp);
    ListView1 = StyleWindowKit::reportList(&w, u"ListView1"_s, {300, 1110, 7560, 4500});
    ListView1->setToolTip(u"Double click to edit selected style"_s);
    const QFont verdana = StyleWindowKit::verdana();
    ListView1->setFont(verdana);

    btnArray = ControlArray<QVButton>(u"btnArray"_s, &w);
    const char16_t* const captions[] = {u"&Edit", u"&Delete", u"&Done"};
    // Edit and Delete stand together on the left; Done ends at 6540 + 1320 = 7860, level with the
    // right edge of the list (300 + 7560).
    const double lefts[] = {300, 1740, 6540};
    for (int16_t i = 0; i < 3; ++i) {
        auto* button = new QVButton(&w);
        button->setFont(verdana);
        button->setCaption(QString::fromUtf16(captions[i]));
        button->setGeometryTwips(lefts[i], 5820, 1320, 375);
        btnArray.add(button, i);
    }
    connect(btnArray(0), &QVButton::Press, this, [this] { EditSelectedStyle(); });
    connect(btnArray(1), &QVButton::Press, this, [this] { DeleteSelectedStyle(); });
    connect(btnArray(2), &QVButton::Press, this, [this] { unload(); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelectedStyle(); });
    connect(btnHelp->events(), &ControlEvents::Click, this,
            [this] { mReg_Handler::ShowHelpTopic(window() ? qintptr(window()->winId()) : 0, u"0001"_s); });
}

void frmStyleEdit::Form_Load() {
    m_frame = StyleWindowKit::makeFrame(window(), btnCross, btnTitlebar, ImageList1);
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels({u"Style Name"_s, u"Style Type"_s, u"Style Object"_s});
    for (int c = 0; c < 3; ++c)
        ListView1->header()->resizeSection(c, ListView1->width() / 3);
    FillStyleList();
    bNeedToUnload = false;
    StyleWindowKit::centreOnScreen(*window());
}

void frmStyleEdit::Form_Unload(int& Cancel) {
    Q_UNUSED(Cancel);
    // Ownership passes to Qt's event loop, which deletes the frame after the current handlers have
    // returned.
    if (m_frame)
        m_frame.release()->deleteLater();
}

// Turns the chart's map round, from object to styles into style to objects. With TITLE holding
// "Big,Red" and CAPTION holding "Red", the result is Big with "TITLE," and Red with
// "TITLE,CAPTION,".
vb::OrderedDict<QString, QString> frmStyleEdit::GetStyleObjects(const QString& chartXml) {
    const vb::OrderedDict<QString, QString> applied = mXMLUtils::LoadStylesFromXML(chartXml);
    vb::OrderedDict<QString, QString> map;
    // Every name is followed by a comma that the list takes off the end, so that a style applied
    // twice to the last object still shows the object twice, apart.
    // An empty styles text names no style: it gives no row, not a nameless one.
    for (const QString& object : applied.keys())
        for (const QString& piece : vb::Split(applied.value(object), u","_s))
            map.getOrCreate(piece) += object + u',';
    return map;
}

// Applied styles come first, in the order the chart gives them, and the remaining stored styles
// follow. A style that only the chart names still gets a row.
void frmStyleEdit::FillStyleList() {
    vb::OrderedDict<QString, QString> map = GetStyleObjects(mXMLUtils::PreviewChartStyles());
    for (const QString& entry : CommonAPIs::GetAllStyleEntries()) {
        if (entry.isEmpty())
            continue;
        // A name that is already in the map keeps its objects; the empty text is for styles that
        // no object uses.
        map.add(entry.section(u'|', 0, 0), QString());
    }
    QList<QTreeWidgetItem*> rows;
    rows.reserve(map.count());
    for (const QString& name : map.keys()) {
        const QString objects = map.value(name);
        // The rows are collected without a parent and handed over in one call, so the list is
        // updated once and not for every style.
        rows.append(new QTreeWidgetItem(QStringList{
            name, mXMLUtils::GetStyleType(name),
            objects.trimmed().isEmpty() ? u"(unused)"_s : CommonAPIs::TrimTrailingComma(objects)}));
    }
    ListView1->addTopLevelItems(rows);
}

// The result is a position in the designer's property list, so kCodes must keep that list's order.
// "_XScale" is lower-cased and gives 2; a code that is not found gives 0, the same as "_x".
int frmStyleEdit::GetAnimationParamIndex(const QString& param) {
    static const QStringList kCodes = {u"_x"_s, u"_y"_s, u"_xscale"_s, u"_yscale"_s, u"_alpha"_s, u"_rotate"_s};
    const int index = int(kCodes.indexOf(vb::LCaseAscii(param)));
    return index < 0 ? 0 : index;
}

// Leaves only the panel and title of the edited style's type enabled, so that the others cannot be
// used while editing.
void frmStyleEdit::SelectNavigationPanel(frmStyles& form, int16_t tab) {
    const int count = form.NavigationPanel.count();
    for (int16_t i = 0; i < count; ++i) {
        const bool chosen = i == tab;
        // Each panel has its own guard: an error at one index does not keep the loop from reaching
        // the chosen tab.
        vb::skipOnError([&] {
            form.NavigationPanel(i)->setOwnEnabled(chosen);
            form.NavigationTitle(i)->setOwnEnabled(chosen);
        });
        if (chosen) {
            // Set before the click is run, so that the click's code already finds the index of the
            // tab being edited.
            form.iIndexToEdit = i;
            form.NavigationPanel_Click(i);
        }
    }
}

// Expects a loaded designer, since it writes straight into the controls. The tab is chosen first,
// then the button and name are set, and the attributes follow in table order.
void frmStyleEdit::ShowStyle(frmStyles& form, int16_t tab, const QString& name, const QString& xml) {
    SelectNavigationPanel(form, tab);
    vb::skipOnError([&] { form.AddStyle(tab)->setCaption(u"Update"_s); });
    form.StyleName_TB(0)->setText(name);
    FormWindow* w = form.window();
    for (const Fill& fill : fillsOf(tab)) {
        const QString value = mXMLUtils::GetRootAttribute(QString::fromUtf16(fill.attribute), xml);
        Control* control = w->findControl(QString::fromUtf16(fill.control));
        // A missing or empty attribute leaves the control with the value it got when the designer
        // loaded, and so does a control name that the window does not have.
        if (value.isEmpty() || !control)
            continue;
        switch (fill.way) {
        case Way::Text:
            static_cast<TextBox*>(control)->setText(value);
            break;
        case Way::Colour:
            // A loaded colour is one the box shows, so an update writes it back.
            control->setBackColor(CommonAPIs::HexToColor(value).toInt());
            if (auto* box = dynamic_cast<PictureBox*>(control)) {
                // Both marks of a box without colour have to go: what is drawn on it and the tag.
                if (box->tag() == u"nocolor") {
                    box->cls();
                    box->setTag(QString());
                }
            }
            break;
        case Way::Check:
            // A chart may hold any text here: a value the box cannot take leaves it as it was.
            static_cast<CheckBox*>(control)->setValueText(value);
            break;
        case Way::Index: {
            auto* list = static_cast<ComboBox*>(control);
            const int index = GetAnimationParamIndex(value);
            // The index can be as high as 5; if the list is shorter, its selection stays as it
            // was.
            if (index < list->listCount())
                list->setListIndex(index);
            break;
        }
        case Way::Item:
            static_cast<ComboBox*>(control)->selectListText(value);
            break;
        }
    }
}

// Name and XML are read before the designer opens. The designer is the shared default instance, so
// it is loaded, filled, shown and unloaded within this one call.
void frmStyleEdit::EditSelectedStyle() {
    QTreeWidgetItem* row = ListView1 ? ListView1->currentItem() : nullptr;
    if (!row || !row->isSelected())
        return;
    const QString name = row->text(0);
    const QString xml = mXMLUtils::GetStyleXML(name);
    auto& designer = FormRegistry::defaultInstance<frmStyles>();
    designer.load();
    // Loading may end without a window, and ShowStyle must not run then because it uses the
    // window's controls.
    if (!designer.isLoaded())
        return;
    // The flag belongs to the shared instance, so it is set just for this modal run and cleared
    // once showModal returns; otherwise the next user of the designer would find it still in edit
    // mode.
    designer.bEditMode = true;
    if (const auto type = styles::typeFromWord(row->text(1)))
        ShowStyle(designer, int16_t(*type), name, xml);
    designer.showModal(window());
    designer.bEditMode = false;
    designer.unload();
}

void frmStyleEdit::DeleteSelectedStyle() {
    QTreeWidgetItem* row = ListView1 ? ListView1->currentItem() : nullptr;
    if (!row || !row->isSelected())
        return;
    // The name is copied out of the row because it is still needed after the row is deleted.
    const QString name = row->text(0);
    if (MessageService::msgBox(u"Are you sure you want to delete the Style '"_s + name + u"'?"_s,
                               MessageService::Buttons::YesNo, MessageService::Icon::Question,
                               u"vurlo"_s) != MessageService::Answer::Yes)
        return;
    styles::StyleRegistry& registry = styles::StyleRegistry::current();
    if (const auto type = styles::typeFromWord(row->text(1)))
        registry.styles(*type).remove(name);
    // Deleting a QTreeWidgetItem also takes it out of its tree, so the count tested at the end no
    // longer includes it.
    delete row;

    styles::ApplicationMap& applications = registry.applications();
    // Objects left without styles are noted here and removed after the loop, so the map loses no
    // keys while they are being walked.
    QStringList emptied;
    for (const QString& object : applications.keys()) {
        // The set is changed as a local value and has to be written back with set() below. If Red
        // is deleted where TITLE has Big and Red and CAPTION has only Red, TITLE keeps Big and
        // CAPTION is noted for removal.
        styles::StyleSet set = applications.value(object);
        if (!set.remove(name))
            continue;
        if (set.isEmpty())
            emptied.append(object);
        applications.set(object, set);
    }
    for (const QString& object : emptied)
        applications.remove(object);
    // Runs last, when styles and applications agree again, because it composes the chart's styles
    // from the registry. The deletion thus reaches the chart at once, without a separate Apply.
    mXMLUtils::ApplyStylesToPreview();
    // With no row left there is nothing to edit or delete; Done stays enabled.
    if (ListView1->topLevelItemCount() == 0) {
        btnArray(0)->setOwnEnabled(false);
        btnArray(1)->setOwnEnabled(false);
    }
}
