#pragma once
// A reader of data XML in its plain shape, straight from the UTF-16 text, without a document: the
// shape in which the grid and the host write a multi-series chart. Plain means: whitespace,
// elements with ASCII names (no prefix), attributes in ' or " quotes, each name once per element,
// whose values hold no "<", tab, CR, LF, other control character, surrogate, U+FFFE or U+FFFF and
// no "&" but in a predefined entity or a reference to a character XML allows (decoded as the full
// parse decodes it); before and after the root element, whitespace and comments, and first of all an XML
// declaration of version, encoding and standalone as XML writes them. Anything else hands the
// text over (nullopt) and the caller goes the full way: any other declaration or comment, a
// comment inside the root, a processing instruction, DOCTYPE, CDATA, text content, text after the root,
// as well as the charts the full way refuses (a vertical line before any category, a chart that does
// not load). Points and vertical lines under the root are read by the full way's rules.
// A text read here parses with XmlDoc, and gives the cells that reading the parsed document gives.

#include "CellLoad.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

namespace PlainDataXml {

/// The cells of `text` for a grid laid out for `group` (1: single series); with `styles`, the first styles element
/// under the root as XmlNode::xml() writes it (left alone when there is none). nullopt hands over.
/// The caller holds a mXMLUtils::SpecialCharsScope.
std::optional<CellLoad> read(QStringView text, int group, std::optional<QString>* styles);

/// The root's children but the wizard's private record, the trend lines and the styles, each as
/// XmlNode::appendXml() writes it (UTF-8); nullopt when `text` is not plain.
std::optional<QByteArray> dataChildrenXml(QStringView text);

} // namespace PlainDataXml
