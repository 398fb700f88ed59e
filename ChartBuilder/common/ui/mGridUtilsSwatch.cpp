/*
 * Paints the swatches by setting the background first and drawing over it, because a background
 * change wipes what was drawn.
 */
#include "mGridUtilsSwatch.h"

#include "platform/forms/VbColor.h"

namespace mGridUtils {

void DrawNoColorSwatch(PictureBox& box) {
    box.setAutoRedraw(true);
    box.setBackColor(VbColor::kWhite); // also clears the drawing
    box.setTag(QStringLiteral("nocolor"));
    const double w = box.scaleWidth();
    const double h = box.scaleHeight();
    box.drawLine(0, 0, w, h, VbColor::kBlack);
    box.drawLine(w, 0, 0, h, VbColor::kBlack);
}

void DrawColorSwatch(PictureBox& box, int32_t border, int32_t back) {
    box.setBorderStyle(0);
    box.setAutoRedraw(true);
    box.setBackColor(back);
    // One pixel is 15 twips at 96 dpi: a box 300 twips wide gets its right edge at 285.
    box.drawBox(0, 0, box.widthTwips() - 15, box.heightTwips() - 15, border);
}

} // namespace mGridUtils
