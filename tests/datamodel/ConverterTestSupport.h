#pragma once
// Helpers of the converter tests: what the chart hands a build, and a canonical text of a data
// body that ignores attribute order, name case and whitespace between elements.

#include "platform/vb/OrderedDict.h"
#include "platform/vb/Text.h"
#include "platform/xml/XmlDoc.h"

#include <QMap>
#include <QString>
#include <QStringList>

/// What a build from the grid is handed by the chart it is for: the chart element, and the text
/// that its caller keeps when the build gives none.
struct ChartInputs {
    QString previewXml = QStringLiteral("<chart caption='preview'/>");
    vb::AttributeDictionaryPtr chartElement;
};

/// One element as "name{a=1;b=2}": lower-cased name, attributes sorted by lower-cased name.
inline QString canonicalElement(const XmlNode& element) {
    QMap<QString, QString> attributes;
    for (const XmlAttribute& a : element.attributes())
        attributes.insert(vb::LCaseAscii(a.name), a.value);
    QStringList pairs;
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        pairs.append(it.key() + u'=' + it.value());
    return vb::LCaseAscii(element.name()) + u'{' + pairs.join(u';') + u'}';
}

/// The data body of a chart XML, one element per line: the root's attributes when asked, the
/// categories with their vertical lines, every data set with its points, and with `rootSets` the
/// points and vertical lines under the root. Vertical lines without attributes carry nothing and
/// are left out. "does not parse" for a text that does not parse.
inline QString canonicalBody(const QString& xml, bool rootSets, bool rootAttributes = true) {
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        return QStringLiteral("does not parse");
    QStringList lines;
    const XmlNode root = doc->root();
    if (rootAttributes)
        lines.append(canonicalElement(root));
    const auto keep = [](const XmlNode& e) { return vb::LCaseAscii(e.name()) != u"vline" || !e.attributes().isEmpty(); };
    for (const XmlNode& child : root.childElements()) {
        const QString name = vb::LCaseAscii(child.name());
        if (name == u"categories" || name == u"dataset") {
            lines.append(name == u"dataset" ? canonicalElement(child) : name);
            for (const XmlNode& item : child.childElements())
                if (keep(item))
                    lines.append(QStringLiteral("  ") + canonicalElement(item));
        } else if (rootSets && (name == u"set" || name == u"vline") && keep(child)) {
            lines.append(canonicalElement(child));
        }
    }
    return lines.join(u'\n');
}
