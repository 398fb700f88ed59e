#pragma once
// The pictures of the chart-type thumbnails, drawn by code: one small picture per image key of the
// catalogue (columns, bars, lines, areas, pies, doughnuts, funnels, combinations, ...). Pictures are
// drawn once per image key and kept, so the same key always gives the same Picture.

#include "platform/forms/ImageList.h"
#include "platform/forms/Picture.h"

#include <QSize>
#include <QString>

namespace ChartThumbnails {

/// The size of every thumbnail picture, in pixels.
inline constexpr QSize kSize{64, 48};

/// The picture drawn for an image key; the empty picture for a key the catalogue does not use.
const Picture& picture(const QString& imageKey);

/// An image list holding every thumbnail under its image key, in catalogue order.
ImageList imageList();

} // namespace ChartThumbnails
