/*
 * Switches tabs through parallel control arrays, in which one index stands for a tab's button,
 * title and panel. Each property change runs as its own step, so an absent control or picture
 * costs that one change and the rest of the switch still happens.
 */
#include "mAdvPanelHandler.h"

#include "platform/vb/StepLog.h"

namespace mAdvPanelHandler {

// Each step stands alone: a failing one is skipped and the next runs.
using vb::skipOnError;

void HighlightNavigationPanel(int16_t index, const ImageList& imageList, ControlArray<PictureBox>& NavigationPanel) {
    const int count = NavigationPanel.count();
    for (int i = 0; i < count; ++i) {
        skipOnError([&] { NavigationPanel(int16_t(i))->setPicture(imageList.picture(4)); });
        skipOnError([&] { NavigationPanel(int16_t(i))->setFocusPolicy(Qt::NoFocus); });
    }
    // Must follow the loop, which has just given this tab image 4 too; done earlier, the highlight
    // would be overwritten.
    skipOnError([&] { NavigationPanel(index)->setPicture(imageList.picture(5)); });
}

void ShowMainPanel(int16_t index, ControlArray<PictureBox>& MainPanel, ControlArray<PictureBox>& NavigationPanel,
                   ControlArray<Label>& NavigationTitle) {
    const int count = MainPanel.count();
    for (int i = 0; i < count; ++i) {
        const auto k = int16_t(i);
        if (k == index) {
            skipOnError([&] { MainPanel(k)->setOwnVisible(true); });
            skipOnError([&] { NavigationTitle(k)->setFontBold(true); });
            // The chosen tab's button goes up while its panel goes down, so the button ends above
            // the panel where the two overlap.
            skipOnError([&] { MainPanel(k)->lower(); });
            skipOnError([&] { NavigationPanel(k)->raise(); });
        } else {
            skipOnError([&] { MainPanel(k)->setOwnVisible(false); });
            skipOnError([&] { NavigationTitle(k)->setFontBold(false); });
            skipOnError([&] { NavigationPanel(k)->lower(); });
        }
    }
}

} // namespace mAdvPanelHandler
