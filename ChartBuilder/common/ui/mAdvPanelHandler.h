#pragma once
// Tab switching of the tabbed frame dialogs: tab button pictures and which options panel shows.
// Members missing from an array are skipped; nothing fails towards the caller.

#include "platform/forms/ControlArray.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"

namespace mAdvPanelHandler {

/// Every tab button gets image 4 (normal) and leaves the Tab order; then tab `index` gets image 5.
void HighlightNavigationPanel(int16_t index, const ImageList& imageList, ControlArray<PictureBox>& NavigationPanel);

/// Shows options panel `index` with a bold title and its tab in front; hides the others, plain
/// titles, their tabs behind.
void ShowMainPanel(int16_t index, ControlArray<PictureBox>& MainPanel, ControlArray<PictureBox>& NavigationPanel,
                   ControlArray<Label>& NavigationTitle);

} // namespace mAdvPanelHandler
