/*
 * Lets the list handle a key first, then reports a changed current item if the list still exists.
 */
#include "ThumbnailList.h"

#include <QPointer>

void ThumbnailList::keyPressEvent(QKeyEvent* event) {
    const QListWidgetItem* before = currentItem();
    const QPointer<ThumbnailList> alive(this);
    QListWidget::keyPressEvent(event);
    if (alive && m_chosenByKey && currentItem() && currentItem() != before)
        m_chosenByKey();
}
