#pragma once
// Helpers between attribute dictionaries and the grid's cell attribute text. The colour-swatch
// painters of the colour boxes are in mGridUtilsSwatch.h.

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

} // namespace mGridUtils
