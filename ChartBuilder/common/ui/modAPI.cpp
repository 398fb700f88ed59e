/*
 * Answers the key test from the shared pointer state and draws button frames with the
 * application's current style and palette, so that they follow the look of its other buttons.
 */
#include "modAPI.h"

#include "platform/forms/PointerState.h"
#include "platform/vb/StepLog.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <qdrawutil.h>

namespace modAPI {

bool IsTabKeyDown() {
    return PointerState::instance().isTabKeyDown();
}

void DrawPushButtonFrame(QPainter& painter, int left, int top, int right, int bottom) {
    // QRect counts both corner points as inside, hence the - 1 on each: (0, 0, 10, 20) covers x 0
    // to 11 and y 0 to 19, that is 12 by 20 pixels.
    const QRect rect(QPoint(left, top), QPoint(right + 2 - 1, bottom - 1)); // right edge widened by 2
    QStyleOptionButton option;
    option.rect = rect;
    option.palette = QApplication::palette();
    option.state = QStyle::State_Enabled | QStyle::State_Raised;
    QApplication::style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter);
    qDrawShadeRect(&painter, rect, option.palette, true, 1); // the sunken outer edge
}

void PlaceImageFromList(QPainter* unused, Image& image, const ImageList& list, int index, double left, double top) {
    Q_UNUSED(unused);
    image.setLeftTwips(left);
    image.setTopTwips(top);
    vb::skipOnError([&] { image.setPicture(list.picture(index == 0 ? 1 : index)); });
}

} // namespace modAPI
