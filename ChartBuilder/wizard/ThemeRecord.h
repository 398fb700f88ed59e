#pragma once
// The theme parts of the chart XML that every preview update and the opening of a chart touch:
// the theme record in the private record, the theme name on the root, and the palette colours
// dealt out to the single-series sets.

#include "platform/vb/OrderedDict.h"
#include "platform/xml/XmlDoc.h"

#include <QString>

namespace ThemeRecord {

/// True for the entry "Custom" in any case: hand-made attributes that no theme takes or gives.
bool isCustom(const QString& themeName);
/// True for a name the theme files answer for: none of "Default", "Custom", "PowerPoint Theme" (any case).
bool isFileTheme(const QString& themeName);

/// Takes the recorded theme off the chart: the private record's "themename" goes, the names listed
/// in "themeattributes" go from the root and from `chartElement` (when given), and the list is
/// emptied. Nothing for "Custom" or a chart without the list; true when the list was there.
bool ClearPreviousTheme(const XmlDoc& doc, const QString& themeName, vb::AttributeDictionary* chartElement);

/// Removes the colour attributes (color, alpha, anchorbordercolor, anchorbgcolor, plotbordercolor,
/// bordercolor, any case) from every top-level "set", every "dataset" and each child of a dataset.
void ClearTheme(const XmlDoc& doc);
/// Whether `name` (any case) is one of the colour attributes ClearTheme removes.
bool isDataColour(QStringView name);
/// Whether ClearTheme would remove anything.
bool HasDataColours(const XmlDoc& doc);
/// Whether ClearPreviousTheme would take anything off (its list of theme attributes is there).
bool HasPreviousTheme(const XmlDoc& doc);

/// `xml` with the theme record: the private record (created when missing) holds a "chart"
/// element whose "themename" is `themeName`, and a "themeattributes" element whose text is the
/// settings' lower-case names joined by "||", the last name first. Unchanged when the text does not
/// parse.
QString SaveThemeInfo(const QString& xml, const QString& themeName, const vb::AttributeDictionaryPtr& attributes);
/// The same on a parsed document, in place; nothing without settings.
void SaveThemeInfo(const XmlDoc& doc, const QString& themeName, const vb::AttributeDictionaryPtr& attributes);

/// Sets "themename" to `themeName` on the root and on the private record's "chart" element (an
/// older one is taken off that element first). When `chartElement` holds "palettecolors", "color"
/// goes from each top-level "set" (kept where the set has a non-blank "color_cc" and the theme is
/// "Custom"); with `dealPalette` those sets get the palette's colours in turn. True when a set's
/// colour was taken off or set.
bool SetThemeNameAndPalette(const XmlDoc& doc, const QString& themeName, const vb::AttributeDictionary& chartElement,
                            bool dealPalette);

} // namespace ThemeRecord
