/*
 * Switches the wizard's pages by index. HighlightNavigationPanel first resets every navigation
 * entry and then marks the chosen one; ShowMainPanel walks the main panels, showing the one at the
 * index and hiding the others, with title weight and stacking order following along. Neither keeps
 * state, so the control arrays hold the whole result.
 */
#include "mAdvPanelHandler.h"

namespace mAdvPanelHandler {

namespace {
// Each step stands alone: a missing member or picture skips that step only.
template <typename F> void step(F&& f) {
    try {
        f();
    } catch (const vb::Error&) {
    }
}
} // namespace

void HighlightNavigationPanel(int16_t index, const ImageList& imageList, ControlArray<PictureBox>& NavigationPanel) {
    const int count = NavigationPanel.count();
    for (int i = 0; i < count; ++i) {
        step([&] { NavigationPanel(int16_t(i))->setPicture(imageList.picture(4)); });
        step([&] { NavigationPanel(int16_t(i))->setFocusPolicy(Qt::NoFocus); });
    }
    // Must follow the loop, which gives picture 4 to the chosen entry too; run earlier, picture 5
    // would be overwritten.
    step([&] { NavigationPanel(index)->setPicture(imageList.picture(5)); });
}

void ShowMainPanel(int16_t index, ControlArray<PictureBox>& MainPanel, ControlArray<PictureBox>& NavigationPanel,
                   ControlArray<Label>& NavigationTitle) {
    const int count = MainPanel.count();
    for (int i = 0; i < count; ++i) {
        const auto k = int16_t(i);
        if (k == index) {
            step([&] { MainPanel(k)->setOwnVisible(true); });
            step([&] { NavigationTitle(k)->setFontBold(true); });
            step([&] { MainPanel(k)->lower(); });
            step([&] { NavigationPanel(k)->raise(); });
        } else {
            step([&] { MainPanel(k)->setOwnVisible(false); });
            step([&] { NavigationTitle(k)->setFontBold(false); });
            step([&] { NavigationPanel(k)->lower(); });
        }
    }
}

} // namespace mAdvPanelHandler
