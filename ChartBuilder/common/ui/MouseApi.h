#pragma once
// The hover test, pictures from an image list, scrolling a container by a percentage, and the
// thumbnail list that cannot be dragged.

#include "platform/forms/Control.h"
#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/PictureBox.h"

class QAbstractItemView;
class QWidget;

namespace MouseApi {

/// True when `form` is the active window and the cursor lies on the control, its right and bottom
/// edges included.
bool IsMouseOverControl(const QWidget* control, const QWidget* form);
/// The box shows picture `index` (1-based) of the list. An index outside the list throws vb::Error
/// (the caller's step handler logs it).
void SetPictureFromImageList(PictureBox& box, const ImageList& list, int16_t index);
void SetPictureFromImageList(Image& image, const ImageList& list, int16_t index);
/// Moves `inner` up by (inner height - outer height) x percent / 100 twips; an inner container
/// shorter than the outer one stays at Top 0.
void ScrollContainerByPercent(Control& inner, const Control& outer, int16_t percent);
/// Makes the thumbnail list of `host` static: its items can no longer be dragged. Hooking again
/// first undoes the earlier hook. The hook ends by itself when the host goes.
void HookThumbnailDrag(QWidget* host, QAbstractItemView* list);
/// Gives the list its dragging back; without a hook it does nothing.
void UnhookThumbnailDrag();
/// The host and list of the hook in place (nullptr when none).
QWidget* ThumbnailDragHostWnd();
QAbstractItemView* ThumbnailListWnd();

} // namespace MouseApi
