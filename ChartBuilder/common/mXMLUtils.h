#pragma once
// Shared helpers over the chart XML: finding nodes, appending one, counting categories, reading and
// writing the root element's attributes, removing attributes named by a dictionary; plus the
// special-character codec (mXMLUtilsSpecialChars.h) and a URL encoder.
//
// Every helper that takes text parses it afresh into a document of its own; a node it returns keeps
// that document alive. "The root" is the document element, so a declaration or comment before it
// changes nothing. An empty node result is a null XmlNode.

#include "mXMLUtilsSpecialChars.h"
#include "platform/vb/OrderedDict.h"
#include "platform/xml/XmlDoc.h"
#include "platform/xml/XmlNode.h"

#include <QString>
#include <cstdint>

namespace mXMLUtils {

/// The first child element of `node` whose base name (after the first ":") equals `name`, ignoring
/// case; null when there is none or `node` is null.
XmlNode GetChildNodeByName(const XmlNode& node, const QString& name);

/// The first child element of the root of `xml` whose qualified name equals `name`, ignoring case;
/// null when none matches or the text does not parse. Other nodes (comments, text) are passed over.
XmlNode GetTopElementFromXML(const QString& xml, const QString& name);

/// `xml` with a copy of `node` appended as the last child of its root; "" when the text does not
/// parse. Throws vb::Error (91) for a null node and (5) for a node that cannot be a child (a
/// document or declaration): the caller's step handler logs it.
QString AppendNodeToRoot(const QString& xml, const XmlNode& node);

/// The number of "category" elements anywhere in the lower-cased text, or of "set" elements when
/// there are none, less two (two categories give 0, none at all -2); 0 when it does not parse.
int16_t GetCategoryCount(const QString& xml);
/// The same count in a chart already parsed (names in any case), with no text written or parsed.
int16_t GetCategoryCount(const XmlDoc& doc);

/// The root's plain attributes in document order, keyed by their name in lower case; an empty
/// dictionary for a root without attributes, nullptr when the text does not parse. When two names
/// give the same key, the first value stays. Namespace declarations and prefixed names are the
/// host's, not the chart's options: they are left out, and every rewrite of the root keeps them
/// under their own names.
vb::AttributeDictionaryPtr GetRootAttributes(const QString& xml);
/// The same for a parsed document. A long value that holds what `before` (an earlier reading of
/// the root) held under its key is that text again, not made anew.
vb::AttributeDictionaryPtr GetRootAttributes(const XmlDoc& doc, const vb::AttributeDictionary* before = nullptr);

/// The value of the first attribute whose qualified name equals `name`, ignoring case. When there
/// is none (or `element` is null): "" for "label", a single blank " " for every other name.
QString GetNodeAttribute(const XmlNode& element, const QString& name);

/// `xml` with each entry of `attributes`, in order, set on the root under its lower-cased key (an
/// existing attribute keeps its place, a new one goes last). A key that is not an XML name is
/// skipped (and logged by the DOM); the others still apply. When the text does not parse or there
/// is no dictionary, `xml` comes back unchanged. Never fails.
QString SetRootAttributes(const QString& xml, const vb::AttributeDictionaryPtr& attributes);
/// The same on a parsed document's root, in place; nothing without a dictionary.
void SetRootAttributes(const XmlNode& root, const vb::AttributeDictionaryPtr& attributes);

/// Removes every attribute of `element` whose lower-cased qualified name is a key of `attributes`
/// (keys are compared exactly, so only lower-case keys match). A failure (a null element or
/// dictionary) is logged as "DeleteAttributesFromANode" of "mXMLUtils".
void DeleteAttributesFromANode(const XmlNode& element, const vb::AttributeDictionaryPtr& attributes);

/// The text form-encoded for a URL query from its UTF-8 bytes: ASCII letters and digits stay, the
/// blank becomes "+", every other byte "%XX" (upper-case hex). Empty or blank-only text comes back
/// unchanged.
QString UrlEncode(const QString& text);

} // namespace mXMLUtils
