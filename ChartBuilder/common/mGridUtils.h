#pragma once
// Helpers between attribute dictionaries and the grid's cell attribute text, and the colour-swatch
// painters of the colour boxes.

#include "platform/forms/PictureBox.h"
#include "platform/vb/OrderedDict.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

namespace mGridUtils {

/// The dictionary at `index` (0-based) as cell attribute text: "key=value" CR LF per entry in the
/// dictionary's order, keys as stored, entries named "set" or "seriesname" (ignoring case) left out.
/// A line break in a value (CR LF, CR or LF) becomes one blank, so a value can never add a line.
/// An index outside the array or an empty slot gives "".
QString AttributesToText(const std::vector<vb::AttributeDictionaryPtr>& dictionaries, int16_t index);
QString AttributesToText(const QList<vb::AttributeDictionaryPtr>& dictionaries, int16_t index);

/// The look of an unset colour: white, crossed by two black diagonals, and the Tag "nocolor".
void DrawNoColorSwatch(PictureBox& box);
/// A swatch in `back` with a one-pixel outline in `border`, without the box's own border.
void DrawColorSwatch(PictureBox& box, int32_t border, int32_t back);

} // namespace mGridUtils
