#pragma once
// The theme parts of the chart XML that every preview update and the opening of a chart touch:
// the theme record in the private record, the theme name on the root, and the palette colours
// dealt out to the single-series sets.

#include "platform/vb/OrderedDict.h"
#include "platform/xml/XmlDoc.h"

#include <QString>

namespace ThemeRecord {

/// `xml` with the theme record: the private record (created when missing) holds a "chart"
/// element whose "themename" is `themeName`, and a "themeattributes" element whose text is the
/// settings' lower-case names joined by "||". Unchanged when the text does not parse.
QString SaveThemeInfo(const QString& xml, const QString& themeName, const vb::AttributeDictionaryPtr& attributes);
/// The same on a parsed document, in place; nothing without settings.
void SaveThemeInfo(const XmlDoc& doc, const QString& themeName, const vb::AttributeDictionaryPtr& attributes);

/// Sets "themename" to `themeName` on the root and on the private record's "chart" element (an
/// older one is taken off that element first). When `chartElement` holds "palettecolors", "color"
/// goes from each top-level "set" (kept where the set has a non-blank "color_cc" and the theme is
/// "Custom"); with `dealPalette` those sets get the palette's colours in turn.
void SetThemeNameAndPalette(const XmlDoc& doc, const QString& themeName, const vb::AttributeDictionary& chartElement,
                            bool dealPalette);

} // namespace ThemeRecord
