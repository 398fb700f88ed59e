#pragma once
// The style registry of the wizard's thread and the chart's `styles` element.
//
//   six style maps (name -> style element text)      dStyleApplications (OBJECT -> set of names)
//        │                                                 │
//        └──────────── ComposeStylesXML ───────────────────┘──> <styles><definition/><application/></styles>
//   LoadStylesFromXML <── chart XML (only adds; a later name or object replaces in place)
//
// Every map keeps its keys in first-added order; a name set anew keeps its place. Nothing here
// shows a message or logs: a step that fails is passed over.

#include "platform/vb/OrderedDict.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class XmlDoc;
class XmlNode;

namespace styles {

/// The style type index: it numbers the designer's tabs and selects a map and a name prefix.
enum class StyleType : int16_t { Animation = 0, Font = 1, Blur = 2, Bevel = 3, Glow = 4, Shadow = 5 };
inline constexpr int kStyleTypeCount = 6;

using StyleMap = vb::OrderedDict<QString, QString>;
/// The names applied to one chart object, in the order applied; only the keys are read.
using StyleSet = vb::OrderedDict<QString, QString>;
using ApplicationMap = vb::OrderedDict<QString, StyleSet>;

/// The seven maps of one thread. A map exists from its first touch; release() drops them all.
class StyleRegistry {
public:
    /// The registry of the calling thread.
    static StyleRegistry& current();

    StyleMap& styles(StyleType type) { return m_styles[static_cast<int>(type)]; }
    const StyleMap& styles(StyleType type) const { return m_styles[static_cast<int>(type)]; }
    ApplicationMap& applications() { return m_applications; }
    const ApplicationMap& applications() const { return m_applications; }

    /// Drops every style and every application (ReleaseMemory, the termination, a failed run).
    void release();

private:
    StyleMap m_styles[kStyleTypeCount];
    ApplicationMap m_applications;
};

/// The lower-case type word of a type ("animation", "font", ...).
QString typeWord(StyleType type);
/// The type whose word equals `word` ignoring case; nullopt for any other word.
std::optional<StyleType> typeFromWord(const QString& word);

/// True when `name` may be given to a new style: not empty and none of | , ' " < > &, which the
/// entries, the apply lists and the quoted values of the written text depend on, nor a tab, a line
/// break or a character XML forbids, which the chart would not give back as typed.
bool isValidStyleName(const QString& name);

} // namespace styles

namespace mXMLUtils {

/// The `styles` element built from the registry: each applied style defined once at its first
/// mention, then one `apply` per object. Object and style names are repaired for apostrophes so
/// the text always parses; sound names are written byte for byte.
QString ComposeStylesXML();
/// Reads the chart's `styles` element into the registry and gives each `apply`'s toObject with its
/// unchanged `styles` text. Unparsable text or no `styles` child leaves the registry unchanged.
/// Non-elements are passed over; a `style` without type or name and an `apply` without toObject or
/// styles are skipped, and the others are still read.
vb::OrderedDict<QString, QString> LoadStylesFromXML(const QString& chartXml);
/// The serialised first "styles" element among the children of the document's top-level nodes
/// (name compared ignoring case), or "" (also for text that does not parse).
QString ExtractStylesXML(const QString& chartXml);
/// The `chart` element of `chartXml` with its first `styles` child (if any) removed and the root of
/// `stylesXml` appended last, serialised. `chartXml` unchanged when either text does not parse,
/// `chartXml` has no `chart` element, or `stylesXml` is empty.
QString ReplaceStylesInChartXML(const QString& chartXml, const QString& stylesXml);
/// ExtractStylesXML on a chart already parsed: the element itself, or a null node.
XmlNode FirstStylesElement(const XmlDoc& chart);
/// ReplaceStylesInChartXML on a chart already parsed: `chart` reduced to its `chart` element, whose
/// first `styles` child gives way to a copy of `styles` appended last. False, with `chart`
/// unchanged, when it has no `chart` element.
bool PutStylesElement(const XmlDoc& chart, const XmlNode& styles);
/// "FONT", "ANIMATION", "SHADOW", "BEVEL", "BLUR" or "GLOW" for the first map in that order that
/// holds the name; "".
QString GetStyleType(const QString& styleName);
/// The stored text of the style from the first map, in GetStyleType's order, that holds the name.
QString GetStyleXML(const QString& styleName);
/// The value of the first attribute of the root of `xml` whose name equals `name` ignoring case;
/// "" when there is none or the text does not parse.
QString GetRootAttribute(const QString& name, const QString& xml);

} // namespace mXMLUtils

namespace CommonAPIs {

/// "name|text" per stored style, maps in the order animation, bevel, blur, font, glow, shadow;
/// one element "" for an empty registry.
QStringList GetAllStyleEntries();
/// The first entry of GetAllStyleEntries() whose part before the first "|" is `styleName`; "".
QString GetStyleEntry(const QString& styleName);

} // namespace CommonAPIs

namespace mUtils {

/// The type's name prefix followed by the count of its stored styles ("Font_3"); "0" for an index
/// outside 0 to 5. Not checked against the registry.
QString NewStyleName(int16_t styleTypeIndex);

} // namespace mUtils
