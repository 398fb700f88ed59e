#pragma once
// The wizard window's own pictures, drawn by code: the two window backgrounds, the step column
// and the layout switch (the layout list), the command buttons in their normal and hover looks
// and the step buttons in their normal and current looks (the wizard list), and the logo.

#include "platform/forms/ImageList.h"

#include <QPixmap>
#include <QSize>
#include <functional>

class QPainter;

namespace WizardArtwork {

/// Sizes in pixels.
inline constexpr QSize kCommandButtonSize{85, 27};
inline constexpr QSize kStepButtonSize{150, 28};
inline constexpr QSize kCurrentStepButtonSize{172, 38};
inline constexpr QSize kPanelSize{187, 568};
inline constexpr QSize kSwitchSize{16, 16};
inline constexpr QSize kLogoSize{260, 56};

/// The layout list: 1 the small layout's background, 2 the large one's; "withoutsmalllogo" and
/// "smalllogo" (the step column), "upnormal" and "downnormal" (the switch). `decorate` paints what
/// the window adds to both backgrounds (the close image at rest).
ImageList layoutImages(const std::function<void(QPainter&)>& decorate = {});

/// Appends to a list that holds the close cross's two pictures (1 under the mouse, 2 pressed):
/// 3 to 6 Back, Finish, Cancel and Next under the mouse; 7 to 10 the same at rest; then for each
/// step i (0 to 8) its current look at 11 + 2i and its normal look at 12 + 2i.
void appendWizardImages(ImageList& list);

/// The product logo of the header.
QPixmap logo();

} // namespace WizardArtwork
