#pragma once
// The chart attribute model as functions over values: how the wizard's attribute dictionaries are
// merged into the chart XML's root element and its private record, how an attribute is taken out
// again, how Finish stamps the animation, how a rebuild keeps the private record and the trend
// lines, and how the bound attribute set is made from a chart type's defaults. The wizard window
// (frmChartBuilder) calls these from its handlers; nothing here touches a widget.

#include "platform/vb/OrderedDict.h"
#include "platform/xml/XmlDoc.h"

#include <QString>
#include <optional>

namespace ChartAttributeModel {

/// Name of the wizard's private record under the chart root.
inline constexpr char16_t kPrivateRecord[] = u"PP_Internal";
/// The text that stands for "the preview's current XML" when handed to an update.
inline constexpr char16_t kEmptyChart[] = u"<chart></chart>";

/// The key an attribute name is stored under: trimmed of blanks, lower case.
QString attributeKey(const QString& name);

/// True for the free-text attributes whose typed values are escaped before they are stored.
bool isFreeTextAttribute(const QString& key);

/// The wizard's own settings that every update merges into the chart element.
struct WizardSettings {
    int chartType = 0;                ///< the preview's chart type
    bool altHGridColorTicked = false; ///< "Show alternate color bands" of the horizontal lines
    int animation = 0;                ///< the "Preview" box, 0 or 1
};

/// Merges into `chartElement`: the custom attributes but "animation", "showalternatehgridcolor" =
/// "1" for types 21 and 35 when ticked, "animation" and "stack100percent" ("1" for 59 to 63).
void mergeWizardAttributes(vb::AttributeDictionary& chartElement, const vb::AttributeDictionaryPtr& customAttributes,
                           const WizardSettings& settings);

/// Parses `source` and writes the chart element onto it: the root's plain attribute names in lower
/// case (namespace declarations and prefixed names as they are), every entry of `chartElement` on
/// the root, the private record (created when missing) with one attribute per custom attribute,
/// and the custom attributes but "animation" on the root too.
/// nullopt when the text does not parse or its root is not "chart"; the document otherwise.
std::optional<XmlDoc> applyChartElement(const QString& source, const vb::AttributeDictionary& chartElement,
                                        const vb::AttributeDictionaryPtr& customAttributes);
/// The same on a parsed document, in place; false (and the document untouched) when its root is
/// not "chart".
bool applyChartElement(const XmlDoc& doc, const vb::AttributeDictionary& chartElement,
                       const vb::AttributeDictionaryPtr& customAttributes);

/// Why a chart XML cannot be edited, as the end of a sentence for the user ("it is empty", ...);
/// "" when `parsed` (the text parsed, or null) holds a "chart" element that every update writes to.
QString unreadableChart(const QString& xml, const XmlDoc* parsed);

/// `xml` without the root's first attribute named `name` (ignoring case) and, with `fromPrivateRecord`,
/// without that attribute of the private record's "chart" child; "" when the text does not parse.
QString removeAttributeFromXml(const QString& xml, const QString& name, bool fromPrivateRecord);
/// The same removal in a chart already parsed.
void removeAttribute(const XmlDoc& doc, const QString& name, bool fromPrivateRecord);

/// The XML that Finish stores: the root's "animation" attribute (its own spelling kept) set to "1"
/// or "0" by the "Presentation" box. Text that does not parse comes back as it is.
QString finishXml(const QString& xml, bool presentationTicked);
/// The same on a parsed document, in place.
void finishXml(const XmlDoc& doc, bool presentationTicked);

/// The set the binders read: first every root attribute of `previewXML` that `chartElement` lacks
/// is added to it (document order); then, when `chartElement` holds anything, a new set over the
/// keys of `defaults`, each taking `chartElement`'s value unless the two are equal ignoring case.
/// With an empty chart element, or no defaults, `defaults` comes back unchanged.
vb::AttributeDictionaryPtr exchangeAttributes(const vb::AttributeDictionaryPtr& defaults,
                                              vb::AttributeDictionary& chartElement, const QString& previewXML);
/// The same with the chart's root attributes already read (nothing when the chart does not parse).
vb::AttributeDictionaryPtr exchangeAttributes(const vb::AttributeDictionaryPtr& defaults,
                                              vb::AttributeDictionary& chartElement,
                                              const vb::AttributeDictionaryPtr& rootAttributes);

} // namespace ChartAttributeModel
