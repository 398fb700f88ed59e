#pragma once
// Theme files: listing the Themes folder, the names its files carry for the theme box, and reading
// one theme's attribute sets for one renderer. Nothing is cached; every call reads the disk again,
// so a changed file takes effect at its next use.
//
// A theme file:
//   <theme name="Ocean">
//     <common>   <chart2d> sections </chart2d>  <chart3d> sections </chart3d> </common>
//     <chartwise> <column2d> sections </column2d> ... one block per renderer </chartwise>
//   </theme>
// Sections are `chart`, `plotcolors`, `categories`, `dataset`, `trendline`, `styledefs` and
// `styleapps`; each is read from its attributes only. The renderer's block is written over the
// common 2D or 3D block, section by section and key by key.

#include "platform/vb/OrderedDict.h"
#include "platform/xml/XmlNode.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace CommonAPIs {

/// The sections of a theme block, in slot order.
inline constexpr std::array<const char16_t*, 7> kThemeSections = {
    u"chart", u"plotcolors", u"categories", u"dataset", u"trendline", u"styledefs", u"styleapps"};

/// One theme read for one renderer: a dictionary per section slot (key = lower-case attribute
/// name), null for a section neither block held. Slot 0 (`chart`) is what a theme applies.
using ThemeAttributeSets = std::array<vb::AttributeDictionaryPtr, kThemeSections.size()>;

/// The full paths of the files directly inside `folder` whose name, cut at every ".", ends in the
/// piece `extension` (both compared without case; a name without "." is compared whole), sorted by
/// file name ignoring case. Empty for a missing or unreadable folder.
QStringList GetThemeFiles(const QString& folder, const QString& extension);

/// What the theme box lists for `files`: "Default", the name of each file's theme in order, and
/// "Custom". A file that does not parse adds its path to `unreadable` (when given) and no item; a
/// file without a named theme, or whose name holds "/" or "..", adds nothing.
QStringList ThemeListItems(const QStringList& files, QStringList* unreadable = nullptr);

/// The theme `themeName` (compared without case) read for `renderer` from the first of `files`
/// that carries it; nothing when no file carries it or its theme lacks `common` or `chartwise`.
/// A renderer whose name holds "3d" (any case) reads the common 3D block, any other the 2D block.
std::optional<ThemeAttributeSets> LoadThemeAttributes(const QString& themeName, const QString& renderer,
                                                      const QStringList& files);

/// The element's attributes, key = lower-case name, value as written; a later attribute whose
/// name differs only in case replaces the earlier one's value. Empty for a null element.
vb::AttributeDictionaryPtr AttributesToDictionary(const XmlNode& element);

} // namespace CommonAPIs
