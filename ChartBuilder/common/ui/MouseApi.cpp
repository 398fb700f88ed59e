/*
 * Forwards hover tests and picture changes to the platform classes, scrolls one control inside
 * another, and switches item dragging off for one list at a time. The drag part saves the list's
 * settings in a per-thread record when hooking and writes them back when unhooking, whether the
 * caller asks for that or the host is destroyed.
 */
#include "MouseApi.h"

#include "platform/forms/HoverTracker.h"

#include <QAbstractItemView>
#include <QListView>
#include <QPointer>

namespace MouseApi {

namespace {

// Weak pointers to the hooked pair, plus the list's settings from before the hook.
struct DragHook {
    QPointer<QWidget> host;
    QPointer<QAbstractItemView> list;
    QMetaObject::Connection hostGone;
    bool dragEnabled = false;
    QAbstractItemView::DragDropMode dragDropMode = QAbstractItemView::NoDragDrop;
    QListView::Movement movement = QListView::Static;
};

DragHook& hook() {
    thread_local DragHook state;
    return state;
}

} // namespace

bool IsMouseOverControl(const QWidget* control, const QWidget* form) {
    return HoverTracker::isOver(control, form);
}

void SetPictureFromImageList(PictureBox& box, const ImageList& list, int16_t index) {
    box.setPicture(list.picture(index));
}

void SetPictureFromImageList(Image& image, const ImageList& list, int16_t index) {
    image.setPicture(list.picture(index));
}

void ScrollContainerByPercent(Control& inner, const Control& outer, int16_t percent) {
    // With heights 3000 and 1000 and 50 percent, d is 1000 and the inner control goes to Top
    // -1000.
    const double d = (inner.heightTwips() - outer.heightTwips()) * percent / 100.0;
    inner.setTopTwips(d >= 0 ? -d : 0);
}

void HookThumbnailDrag(QWidget* host, QAbstractItemView* list) {
    UnhookThumbnailDrag(); // never a hook over a hook
    if (!host || !list)
        return;
    DragHook& h = hook();
    h.host = host;
    h.list = list;
    // Read before the changes below, or unhooking would restore the static state.
    h.dragEnabled = list->dragEnabled();
    h.dragDropMode = list->dragDropMode();
    list->setDragEnabled(false);
    list->setDragDropMode(QAbstractItemView::NoDragDrop);
    if (auto* view = qobject_cast<QListView*>(list)) {
        h.movement = view->movement();
        view->setMovement(QListView::Static); // icon views move items by dragging too
    }
    h.hostGone = QObject::connect(host, &QObject::destroyed, [] { UnhookThumbnailDrag(); });
}

void UnhookThumbnailDrag() {
    DragHook& h = hook();
    // The connection is tested too: when the host's destroyed signal arrives, its QPointer already
    // reads null, yet the list may still need its settings back.
    if (!h.host && !h.list && !h.hostGone)
        return;
    QObject::disconnect(h.hostGone);
    h.hostGone = {};
    // The list may have gone before its host; then there is nothing to restore.
    if (h.list) {
        h.list->setDragEnabled(h.dragEnabled);
        h.list->setDragDropMode(h.dragDropMode);
        if (auto* view = qobject_cast<QListView*>(h.list.data()))
            view->setMovement(h.movement);
    }
    h.host = nullptr;
    h.list = nullptr;
}

QWidget* ThumbnailDragHostWnd() {
    return hook().host;
}

QAbstractItemView* ThumbnailListWnd() {
    return hook().list;
}

} // namespace MouseApi
