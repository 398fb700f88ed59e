// The wizard window's nine screens and the option screens' shared parts: each screen is made by its
// own routine (screens 3 to 8 in files of their own), and the option controls' binding rows are
// added here in the order the loader sets them.

#include "frmChartBuilder.h"

#include "ControlBinder.h"
#include "frmChartBuilderOptionKit.h"

#include "frmChartBuilderDesign.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Twips.h"

namespace {

// The screens' Tags, by index.
constexpr const char16_t* kScreenTags[] = {u"ChartType",       u"ChartData",     u"ChartCosmetics",
                                           u"Data Properties", u"AxisAndTitles", u"AxisAndTitles",
                                           u"AxisAndTitles",   u"AxisAndTitles", u"TrendLine"};

} // namespace

using namespace frmChartBuilderDesign;

void frmChartBuilder::createScreens(FormWindow& w) {
    GroupBox = ControlArray<PictureBox>(QStringLiteral("GroupBox"), &w);
    for (int16_t i = 0; i < 9; ++i) {
        auto* screen = new PictureBox(&w);
        GroupBox.add(screen, i);
        screen->setTag(QString::fromUtf16(kScreenTags[i]));
        place(screen, kScreenLeft, kScreenTop, kScreenWidth, kScreenHeight);
        flatten(screen, kScreenColor, kScreenOutline);
    }
    createChartTypeScreen(w, GroupBox(0));
    createDataScreen(w, GroupBox(1));
    createCosmeticsScreen(w, GroupBox(2));
    for (int16_t i = 3; i < 8; ++i)
        OptionKit::useOptionFont(GroupBox(i));
    createDataPropertiesScreen(w, GroupBox(3));
    createTitlesScreen(w, GroupBox(4));
    createNumberFormatScreen(w, GroupBox(5));
    createDivLineScreen(w, GroupBox(6));
    createLegendScreen(w, GroupBox(7));
    createTrendLineScreen(w, GroupBox(8));
    GroupBox(0)->raise();
    // The floating panels lie on the window itself, over the screens.
    createDivLinePanels(w);
    createLegendPanel(w);
}

void frmChartBuilder::bindOptionControls() {
    // In the order the loader sets them: a handler that a row sets off may depend on rows before it.
    bindDataPropertiesRows();
    bindTitlesRows();
    bindAxisValueRows();
    bindNumberFormatRows();
    bindDivLineRows();
    bindLegendRows();
    bindTooltipAndAxisRows();
}

QList<Control*> frmChartBuilder::controlsNamed(std::initializer_list<const char16_t*> names) const {
    QList<Control*> found;
    if (!m_binder)
        return found;
    for (const char16_t* name : names) {
        if (Control* control = m_binder->findControl(QString::fromUtf16(name)))
            found.append(control);
    }
    return found;
}

void frmChartBuilder::setNamedEnabled(bool enabled, std::initializer_list<const char16_t*> names) const {
    for (Control* control : controlsNamed(names))
        control->setOwnEnabled(enabled);
}
