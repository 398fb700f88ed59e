/*
 * Answers questions about the wizard's nine screens from a fixed table and simple arithmetic:
 * titles, tags, neighbours, and the place and picture of a step button. It keeps no current
 * screen; the caller passes it in.
 */
#include "WizardNavigation.h"

#include "platform/vb/Error.h"

#include <array>

namespace WizardNavigation {
namespace {

struct Screen {
    const char16_t* tag;
    const char16_t* title;
};

// Four screens share the tag AxisAndTitles, so a tag alone does not tell which screen is meant.
constexpr std::array<Screen, kScreenCount> kScreens{{
    {u"ChartType", u"Select a chart type below"},
    {u"ChartData", u"Enter data in the grid or paste from Excel/CSV"},
    {u"ChartCosmetics", u"Customize the appearance of your chart"},
    {u"Data Properties", u"Configure data labels, values and tooltips"},
    {u"AxisAndTitles", u"Configure chart title and axes"},
    {u"AxisAndTitles", u"Configure number formatting on the chart"},
    {u"AxisAndTitles", u"Configure axis divisional lines"},
    {u"AxisAndTitles", u"Configure chart legend"},
    {u"TrendLine", u"Add trend-lines to chart"},
}};

bool isScreen(int screen) {
    return screen >= 0 && screen < kScreenCount;
}

} // namespace

QString screenTitle(int screen) {
    if (!isScreen(screen))
        throw vb::Error(vb::ErrorNumber::SubscriptOutOfRange);
    return QString::fromUtf16(kScreens[size_t(screen)].title);
}

QString screenTag(int screen) {
    return isScreen(screen) ? QString::fromUtf16(kScreens[size_t(screen)].tag) : QString();
}

std::optional<int> nextScreen(int screen) {
    if (screen >= 0 && screen < kScreenCount - 1)
        return screen + 1;
    return std::nullopt;
}

std::optional<int> previousScreen(int screen) {
    if (screen >= 1 && screen < kScreenCount)
        return screen - 1;
    return std::nullopt;
}

int baseTop(const QString& layoutTag) {
    return layoutTag == u"small" ? 1530 : 2295;
}

ButtonPlace stepButtonPlace(int step, int current, int base) {
    // With base 1530 and current step 2, step 1 stands at 2030 with picture 14, step 2 at 2530
    // with picture 15, and step 3 at 3180 (1530 + 1500 + 150) with picture 18.
    if (step == current)
        return {kCurrentStepLeft, base + 500 * step, 11 + 2 * step};
    // Steps after the current one make room for its larger picture.
    const int top = base + 500 * step + (step > current ? 150 : 0);
    return {kStepLeft, top, isScreen(step) ? 12 + 2 * step : 0};
}

int designStepTop(int step) {
    return step == 0 ? 1530 : 2205 + 540 * (step - 1);
}

} // namespace WizardNavigation
