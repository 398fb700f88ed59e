#pragma once
// The wizard window's design values and the small helpers its parts share: the window's and the
// screens' places in twips, the flat look of the screens and panels. Only the window's own source
// files include this.

#include "platform/forms/Control.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/VbColor.h"
#include "platform/services/MessageService.h"

#include <QString>
#include <cstdint>

namespace frmChartBuilderDesign {

inline constexpr char16_t kModule[] = u"frmChartBuilder";
inline constexpr int kDesignWidth = 14430;
inline constexpr int kDesignHeight = 9630;

// The screens' rectangle and the preview panel, in the layout the window is designed in.
inline constexpr double kScreenLeft = 2925;
inline constexpr double kScreenTop = 2535;
inline constexpr double kScreenWidth = 4920;
inline constexpr double kScreenHeight = 5430;
inline constexpr double kPreviewBackLeft = 8490;
inline constexpr double kPreviewBackWidth = 5235;
inline constexpr double kCommandTop = 8245;
inline constexpr double kLinkTop = 9350;
// The flat look of the screens and the floating panels.
inline constexpr int32_t kScreenColor = 0xE6F2F4;
inline constexpr int32_t kScreenOutline = 0xE1E8EB;
inline constexpr int32_t kPanelColor = 0xEDFAFC;
inline constexpr int32_t kPanelOutline = 0xDCE8EA;
inline constexpr int32_t kTitleStripColor = VbColor::rgb(0x2F, 0x4F, 0x6F);
inline constexpr int32_t kLinkColor = VbColor::rgb(0x1A, 0x4F, 0x9C);
inline constexpr double kHelpImageSize = 255;

inline void showInfo(const QString& text, const QString& title = QStringLiteral("vurlo")) {
    MessageService::msgBox(text, MessageService::Buttons::OK, MessageService::Icon::Information, title);
}

inline void place(Control* control, double left, double top, double width, double height) {
    control->setGeometryTwips(left, top, width, height);
}

/// The flat look of a screen or floating panel: no border, the back colour and a one-pixel outline.
inline void flatten(PictureBox* box, int32_t color, int32_t outline) {
    box->setBorderStyle(0);
    box->setAutoRedraw(true);
    box->setPicture(Picture());
    box->setBackColor(color);
    box->drawBox(0, 0, box->widthTwips() - 15, box->heightTwips() - 15, outline);
}

} // namespace frmChartBuilderDesign
