// The wizard window's openers of the style windows: the designer in direct-add mode behind the
// "More settings..." images of the titles and the legend, and the create, list and apply openers.

#include "frmChartBuilder.h"

#include "wizard/ChartAttributeModel.h"
#include "WizardModule.h"
#include "common/CommonAPIsText.h"
#include "frmChartBuilderDesign.h"
#include "frmChartBuilderOptionKit.h"
#include "platform/chartctl/IChartPreview.h"
#include "platform/vb/StepLog.h"
#include "styles/ui/frmStyleApply.h"
#include "styles/ui/frmStyleEdit.h"
#include "styles/ui/frmStyles.h"
#include "styles/ui/StylesToPreview.h"
#include "grid/ui/IWizardGrid.h"

#include <QPainter>

using namespace Qt::StringLiterals;
using namespace frmChartBuilderDesign;

namespace {

// The style windows reach the running window's preview and grid through this target, installed
// once with the library: they cannot include the wizard's windows, which open them.
[[maybe_unused]] const bool kStylesPreviewTargetInstalled = [] {
    // Each getter below looks the window up again when it is called. So nothing holds a pointer to
    // a window that has since closed, and a caller gets null while no window is loaded.
    auto loaded = [] {
        frmChartBuilder* form = WizardModule::WizardForm();
        return form && form->isLoaded() ? form : nullptr;
    };
    mXMLUtils::setPreviewTarget({[loaded]() -> IChartPreview* {
                                     frmChartBuilder* form = loaded();
                                     return form ? form->VurloCharts1() : nullptr;
                                 },
                                 [loaded]() -> IGridModel* {
                                     // A missing window and a window without a grid both end in
                                     // null here, so the caller has one case to test.
                                     frmChartBuilder* form = loaded();
                                     IWizardGrid* grid = form ? form->QVGridControl1() : nullptr;
                                     return grid ? &grid->model() : nullptr;
                                 },
                                 [loaded]() -> ChartSession* {
                                     frmChartBuilder* form = loaded();
                                     return form ? &form->session() : nullptr;
                                 }});
    // The value itself is of no use: it only gives the constant an initializer, which makes the
    // lambda run when the library's statics are set up.
    return true;
}();

/// The designer made ready for a direct add to one chart object, on its Font tab alone.
frmStyles& prepareDirectAdd(const QString& objectName) {
    // This is the registry's shared instance, not a new object of the caller's. Whoever calls this
    // has to unload and release it after the modal run, because the hidden buttons and the
    // direct-add flag set here are not undone by ShowStylesForm, which takes the same instance.
    auto& designer = FormRegistry::defaultInstance<frmStyles>();
    designer.iIndexToEdit = 1;
    designer.load();
    designer.AddStyle(1)->setOwnVisible(false);
    designer.Line1(1)->setOwnVisible(false);
    designer.bDirectAdd = true;
    designer.gObjectName = objectName;
    return designer;
}

/// Presets the font from the bound attributes; a value they do not give leaves the designer's own.
void presetFont(frmStyles& designer, const std::optional<QString>& name, const std::optional<QString>& size,
                const std::optional<QString>& colour) {
    // The three values are independent: a chart that gives a size but no font name changes the
    // size alone.
    if (name)
        designer.FontName_CB->setText(*name);
    if (size)
        designer.FontSize_tb->setText(*size);
    if (colour)
        designer.FontColor_picker->setBackColor(CommonAPIs::HexToColor(*colour).toInt());
}

} // namespace

// Opens the designer for one title. The index is that of the clicked TitleCosmetics image and
// selects the chart object: 0 the caption, 1 the sub-caption, 2 the X-axis name and 3 the Y-axis
// name. The font is preset from the chart's attributes before the window is shown.
void frmChartBuilder::TitleCosmetics_Click(int Index) {
    static const char16_t* const kObjects[] = {u"CAPTION", u"SUBCAPTION", u"XAXISNAME", u"YAXISNAME"};
    // Keeps the index inside the four entries of kObjects before it is used to read one.
    if (Index < 0 || Index > 3)
        return;
    vb::runSteps(u"TitleCosmetics_Click", kModule, [&](int& step) {
        step = 10;
        frmStyles& designer = prepareDirectAdd(QString::fromUtf16(kObjects[Index]));
        step = 20;
        // The font outside the canvas where the chart type has it, or where it has no base font.
        const auto choose = [this](const QString& outside, const QString& base) {
            // With both attributes present the outside one wins; with only the base one present
            // the base is taken; with neither, the outside name is returned and the lookup may
            // then find no value. The choice is made for face, size and colour separately, so the
            // three can come from different groups.
            return IsAttributeExists(outside) || !IsAttributeExists(base) ? outside : base;
        };
        const QString fontName = choose(u"outcnvbasefont"_s, u"basefont"_s);
        const QString fontSize = choose(u"outcnvbasefontsize"_s, u"basefontsize"_s);
        const QString fontColour = choose(u"outcnvbasefontcolor"_s, u"basefontcolor"_s);
        step = 30;
        designer.Label1(4)->setCaption(QString());
        // Only the caption and sub-caption, indexes 0 and 1, offer an alignment; for the two axis
        // names these controls are not shown from here.
        if (Index <= 1) {
            designer.Align_lbl->setOwnVisible(true);
            designer.align_CB->setOwnVisible(true);
        }
        frmStyleEdit::SelectNavigationPanel(designer, 1);
        // Titles start out bold, whereas the legend starts out with bold unticked.
        designer.Bold_chk->setValue(1);
        step = 40;
        presetFont(designer, GetAttValue(fontName), GetAttValue(fontSize), GetAttValue(fontColour));
        // gObjectName was filled by prepareDirectAdd, so the style name is built from the object
        // being styled.
        designer.CreateStyleName(designer.gObjectName);
        step = 50;
        // The call returns once the user has closed the designer, so the cleanup after it cannot
        // pull the window away while it is in use.
        designer.showModal();
        designer.bDirectAdd = false;
        designer.unload();
        FormRegistry::release<frmStyles>();
    });
}

// Opens the same designer for the legend. It differs from the titles in its presets, and in that
// it first puts together the set of attributes the font is read from.
void frmChartBuilder::LegendStyle_Click() {
    vb::runSteps(u"LegendCosmetics_Click", kModule, [&](int& step) {
        step = 10;
        frmStyles& designer = prepareDirectAdd(u"LEGEND"_s);
        frmStyleEdit::SelectNavigationPanel(designer, 1);
        step = 20;
        // The set bound now: the chart name's defaults overlaid by the edited attributes.
        vb::AttributeDictionaryPtr attributes = WizardModule::chartDefaults(GetChartName().value_or(QString()));
        // The order matters: the defaults come first so that the edited attributes can replace
        // them, and the set is handed to GetAttValue before step 40, whose lookups name an
        // attribute but pass no set.
        ExchangeAttributes(attributes);
        GetAttValue(QString(), &attributes);
        step = 30;
        designer.Bold_chk->setValue(0);
        designer.isHTML_chk->setValue(1);
        designer.leftMargin_tb->setText(u"3"_s);
        // Letter spacing is switched off as a whole, its label, spin and box together, so the user
        // cannot set it for the legend.
        designer.letterSpacing_lbl->setOwnEnabled(false);
        designer.letterSpacing_sp->setOwnEnabled(false);
        designer.letterSpacing_tb->setOwnEnabled(false);
        step = 40;
        // There is no fallback to the base font here, unlike for the titles: an attribute that is
        // missing leaves the designer's own setting.
        presetFont(designer, GetAttValue(u"outcnvbasefont"_s), GetAttValue(u"outcnvbasefontsize"_s),
                   GetAttValue(u"outcnvbasefontcolor"_s));
        step = 50;
        designer.CreateStyleName(u"LEGEND"_s);
        step = 60;
        designer.showModal();
        designer.unload();
        FormRegistry::release<frmStyles>();
    });
}

void frmChartBuilder::ShowStylesForm() {
    auto& designer = FormRegistry::defaultInstance<frmStyles>();
    // The chart type is set before load, so it is already there while the window loads. Without a
    // preview it is 0.
    designer.vurlo_ChartType = VurloCharts1() ? VurloCharts1()->chartType() : 0;
    designer.load();
    designer.showModal();
    designer.unload();
}

void frmChartBuilder::ShowStyleEditForm() {
    auto& list = FormRegistry::defaultInstance<frmStyleEdit>();
    list.load();
    // Loading may decide that there is nothing to show and set this flag. The window is then never
    // displayed, but it is still unloaded and released below.
    if (!list.bNeedToUnload)
        list.showModal();
    list.unload();
    FormRegistry::release<frmStyleEdit>();
}

// Opened from the style button, the window is not limited to trend lines and has no owner.
void frmChartBuilder::ShowStyleApplyForm() {
    showStyleApplyWindow(false, nullptr);
}

// Both settings are stored before load, as the window may need them while it fills itself. Callers
// choose the trend-line limit and the owner of the modal window.
void frmChartBuilder::showStyleApplyWindow(bool trendLinesOnly, QWidget* owner) {
    auto& apply = FormRegistry::defaultInstance<frmStyleApply>();
    apply.qvChartType = VurloCharts1() ? VurloCharts1()->chartType() : 0;
    apply.bShowOnlyForTrendLines = trendLinesOnly;
    apply.load();
    apply.showModal(owner);
    apply.unload();
}

namespace {

/// The picture of a style button: a large "A" with the button's mark.
Picture styleButtonPicture(QChar mark) {
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xE4, 0xE9, 0xF2));
    painter.setPen(QColor(0x8A, 0x9B, 0xB8));
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 8, 8);
    QFont font(u"Serif"_s);
    font.setPixelSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x3A, 0x5C, 0x8C));
    painter.drawText(QRect(6, 6, 40, 44), Qt::AlignCenter, u"A"_s);
    font.setPixelSize(22);
    painter.setFont(font);
    painter.setPen(QColor(0xD0, 0x80, 0x20));
    // The mark is drawn last because its rectangle overlaps that of the letter, from 32 to 46
    // across and from 30 to 50 down, and it has to lie on top.
    painter.drawText(QRect(32, 30, 28, 30), Qt::AlignCenter, QString(mark));
    return Picture(pixmap);
}

} // namespace

void frmChartBuilder::createStyleButtons(FormWindow& w, PictureBox* screen) {
    auto* heading = w.add<Label>(u"lblStyles"_s, screen);
    heading->setBackStyle(0);
    heading->setFontBold(true);
    heading->setCaption(u" Customize individual chart elements "_s);
    place(heading, 285, 2910, 4000, 255);
    btnStyles = ControlArray<QVButton>(u"btnStyles"_s, &w);
    // Left, top and the caption under each button, by index.
    const struct {
        // The position of a row is the button's index and so decides what btnStyles_Click opens:
        // row 1 is Edit and row 2 is Apply. captionIndex numbers only the Label3 captions, where
        // those two are the other way round. Reordering the rows changes the action of a button.
        double left;
        double top;
        double captionLeft;
        const char16_t* caption;
        int16_t captionIndex;
        QChar mark;
    } buttons[] = {{285, 3300, 285, u"Create Styles", 0, u'+'},
                   {3405, 3270, 3525, u"Edit Styles", 2, u'*'},
                   {1875, 3300, 1905, u"Apply Styles", 1, u'>'}};
    for (int16_t i = 0; i < 3; ++i) {
        auto* button = new QVButton(screen);
        btnStyles.add(button, i);
        // The button's own caption is blank; the readable text is the label made below.
        button->setCaption(u" "_s);
        button->setPicture(styleButtonPicture(buttons[i].mark));
        button->setIconSize(QSize(64, 64));
        place(button, buttons[i].left, buttons[i].top, 1230, 1230);
        OptionKit::label(w, screen, u"Label3"_s, {buttons[i].captionLeft, 4500, 1300, 255},
                         QString::fromUtf16(buttons[i].caption), buttons[i].captionIndex);
        connect(button, &QVButton::Press, this, [this](int Index) { btnStyles_Click(Index); });
    }
}

// The index comes from the button's place in the btnStyles array. Any index other than 0, 1 or 2
// does nothing.
void frmChartBuilder::btnStyles_Click(int Index) {
    vb::runSteps(u"btnStyles_Click", kModule, [&](int& step) {
        step = 10;
        switch (Index) {
        case 0:
            ShowStylesForm();
            break;
        case 1:
            ShowStyleEditForm();
            break;
        case 2:
            ShowStyleApplyForm();
            break;
        default:
            break;
        }
    });
}
