/*
 * Keeps track of which root attributes a theme brought, so that they can be taken off again when
 * the theme changes. SaveThemeInfo writes their names into the chart's private record, and
 * ClearPreviousTheme later reads that list, removes those attributes and empties it; attributes
 * missing from the list stay. Data colours are handled apart from the record: ClearTheme and
 * HasDataColours share one walk and one list of names, while SetThemeNameAndPalette deals palette
 * colours to the root's own sets.
 */
#include "ThemeRecord.h"

#include "ChartAttributeModel.h"
#include "common/mXMLUtils.h"
#include "platform/vb/Text.h"

#include <algorithm>

namespace ThemeRecord {
namespace {

// With create false the result may be a null node, which callers that only read test for or pass
// on.
XmlNode privateRecord(const XmlNode& root, bool create) {
    // Matched by base name in any letter case, so the prefix the element carries does not matter.
    XmlNode record = root.childElementByBaseName(u"pp_internal", Qt::CaseInsensitive);
    if (record.isNull() && create)
        record = root.appendElement(QString::fromUtf16(ChartAttributeModel::kPrivateRecord));
    return record;
}

XmlNode childOrNew(const XmlNode& parent, const QString& name) {
    XmlNode child = mXMLUtils::GetChildNodeByName(parent, name);
    return child.isNull() ? parent.appendElement(name) : child;
}

} // namespace

bool isCustom(const QString& themeName) {
    return vb::LCaseAscii(themeName) == u"custom";
}

bool isFileTheme(const QString& themeName) {
    // No list of theme files is consulted: any name but these three gives true, even an empty one.
    const QString key = vb::LCaseAscii(themeName);
    return key != u"custom" && key != u"default" && key != u"powerpoint theme";
}

bool ClearPreviousTheme(const XmlDoc& doc, const QString& themeName, vb::AttributeDictionary* chartElement) {
    if (isCustom(themeName))
        return false;
    const XmlNode root = doc.root();
    const XmlNode record = privateRecord(root, false);
    if (record.isNull())
        return false;
    const XmlNode recordChart = mXMLUtils::GetChildNodeByName(record, QStringLiteral("chart"));
    const XmlNode themeAttributes = mXMLUtils::GetChildNodeByName(record, QStringLiteral("themeattributes"));
    if (themeAttributes.isNull())
        return false;
    recordChart.removeAttribute(u"themename", Qt::CaseInsensitive);
    // The names are read out before the text is emptied, since the loop below still needs them. A
    // list "bgcolor||caption" takes those two attributes off the root.
    const QStringList names = vb::Split(themeAttributes.textOf(), QStringLiteral("||"));
    themeAttributes.setText(QString());
    for (const QString& name : names) {
        const QString key = vb::LCaseAscii(name);
        // The record holds lower-case names while the root may spell them otherwise, hence the
        // match in any case.
        root.removeAttribute(key, Qt::CaseInsensitive);
        // Also when the root lost it already: a name left in the chart element would come back
        // with the next update.
        if (chartElement)
            chartElement->remove(key);
    }
    return true;
}

namespace {
/// Visits the root's points and data sets and every data set's points; stops when `visit` says so.
template <typename Visit> void forEachColoured(const XmlDoc& doc, Visit visit) {
    // Only the root's direct children are looked at; other elements, such as categories, are
    // passed over with all they contain.
    const XmlNode root = doc.root();
    for (XmlNode child = root.firstChildElement(); child; child = child.nextSiblingElement()) {
        if (child.hasBaseName(QLatin1StringView("set"), Qt::CaseInsensitive)) {
            if (!visit(child))
                return;
        } else if (child.hasBaseName(QLatin1StringView("dataset"), Qt::CaseInsensitive)) {
            if (!visit(child))
                return;
            // Every child element of a data set is visited whatever its name, but nothing deeper.
            for (XmlNode point = child.firstChildElement(); point; point = point.nextSiblingElement()) {
                // Returning here ends the whole walk, not just this data set.
                if (!visit(point))
                    return;
            }
        }
    }
}

// A chart has a node per point: the names are matched in the stored bytes, no text made per attribute.
const std::initializer_list<QLatin1StringView> kColours{
    QLatin1StringView("color"),         QLatin1StringView("alpha"),           QLatin1StringView("anchorbordercolor"),
    QLatin1StringView("anchorbgcolor"), QLatin1StringView("plotbordercolor"), QLatin1StringView("bordercolor")};
} // namespace

void ClearTheme(const XmlDoc& doc) {
    forEachColoured(doc, [](const XmlNode& node) {
        node.removeAttributesNamed(kColours, Qt::CaseInsensitive);
        // Returning true keeps the walk going, as every node has to be stripped.
        return true;
    });
}

bool isDataColour(QStringView name) {
    return std::any_of(kColours.begin(), kColours.end(),
                       [name](QLatin1StringView colour) { return name.compare(colour, Qt::CaseInsensitive) == 0; });
}

bool HasDataColours(const XmlDoc& doc) {
    bool found = false;
    forEachColoured(doc, [&found](const XmlNode& node) {
        // Each visit overwrites the flag, but the walk stops at the first true, so a later node
        // cannot reset it.
        found = node.hasAttributeNamed(kColours, Qt::CaseInsensitive);
        return !found;
    });
    return found;
}

bool HasPreviousTheme(const XmlDoc& doc) {
    const XmlNode record = privateRecord(doc.root(), false);
    // Tests for the list element, not its content: ClearPreviousTheme empties the text but leaves
    // the element, so this stays true afterwards.
    return !record.isNull() && !mXMLUtils::GetChildNodeByName(record, QStringLiteral("themeattributes")).isNull();
}

QString SaveThemeInfo(const QString& xml, const QString& themeName, const vb::AttributeDictionaryPtr& attributes) {
    const auto doc = XmlDoc::parse(xml);
    // The caller gets its own text back here, not a newly written form of it.
    if (!doc || !attributes)
        return xml;
    SaveThemeInfo(*doc, themeName, attributes);
    return doc->text();
}

void SaveThemeInfo(const XmlDoc& doc, const QString& themeName, const vb::AttributeDictionaryPtr& attributes) {
    // Checked before the record is asked for, so that no empty private record is created.
    if (!attributes)
        return;
    const XmlNode record = privateRecord(doc.root(), true);
    childOrNew(record, QStringLiteral("chart")).setAttribute(QStringLiteral("themename"), themeName);
    // Last name first, as the record has always been read and written.
    QStringList names;
    names.reserve(attributes->count());
    for (const auto& entry : *attributes)
        names.append(vb::LCaseAscii(entry.first));
    std::reverse(names.begin(), names.end());
    // Replaces any earlier list. Settings held in the order Caption, BgColor are stored as
    // "bgcolor||caption"; an empty dictionary leaves an empty list.
    childOrNew(record, QStringLiteral("themeattributes")).setText(names.join(QStringLiteral("||")));
}

bool SetThemeNameAndPalette(const XmlDoc& doc, const QString& themeName, const vb::AttributeDictionary& chartElement,
                            bool dealPalette) {
    const XmlNode root = doc.root();
    root.setAttribute(QStringLiteral("themename"), themeName);
    // The record is looked up without creating one; making it is left to SaveThemeInfo.
    const XmlNode recordChart = mXMLUtils::GetChildNodeByName(privateRecord(root, false), QStringLiteral("chart"));
    // Removing in any letter case first keeps an older spelling, such as "themeName", from staying
    // beside the new attribute.
    recordChart.removeAttribute(u"themename", Qt::CaseInsensitive);
    recordChart.setAttribute(QStringLiteral("themename"), themeName);

    const auto palette = chartElement.get(QStringLiteral("palettecolors"));
    // Without a palette the names above are already set, but no point loses its colour.
    if (!palette)
        return false;
    const QStringList colours = vb::Split(*palette, QStringLiteral(","));
    int next = 0;
    bool recoloured = false;
    // Points inside data sets are not reached here, only sets directly under the root.
    for (const XmlNode& set : root.childElements()) {
        if (vb::LCaseAscii(set.name()) != u"set")
            continue;
        const auto own = set.attribute(u"color_cc");
        // Under any theme but "Custom" a filled "color_cc" protects nothing, and the point's
        // colour goes like the others.
        const bool keeps = own && !vb::Trim(*own).isEmpty() && isCustom(themeName);
        // Comes off even when dealPalette is false, and in any letter case, so that the colour set
        // below does not stand beside another spelling.
        if (!keeps && set.removeAttribute(u"color", Qt::CaseInsensitive))
            recoloured = true;
        // The test for an empty list also guards the modulo below against division by zero.
        if (dealPalette && !colours.isEmpty()) {
            // A point that keeps its own colour still takes its turn of the palette.
            if (!keeps) {
                set.setAttribute(QStringLiteral("color"), colours[next]);
                recoloured = true;
            }
            // Wraps round to the first colour. With three colours and three points of which the
            // second keeps its own, the first point gets colours[0] and the third colours[2].
            next = (next + 1) % int(colours.size());
        }
    }
    return recoloured;
}

} // namespace ThemeRecord
