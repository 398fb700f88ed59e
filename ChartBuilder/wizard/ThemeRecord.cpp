#include "ThemeRecord.h"

#include "ChartAttributeModel.h"
#include "common/mXMLUtils.h"
#include "platform/vb/Text.h"

namespace ThemeRecord {
namespace {

XmlNode privateRecord(const XmlNode& root, bool create) {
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

QString SaveThemeInfo(const QString& xml, const QString& themeName, const vb::AttributeDictionaryPtr& attributes) {
    const auto doc = XmlDoc::parse(xml);
    if (!doc || !attributes)
        return xml;
    SaveThemeInfo(*doc, themeName, attributes);
    return doc->text();
}

void SaveThemeInfo(const XmlDoc& doc, const QString& themeName, const vb::AttributeDictionaryPtr& attributes) {
    if (!attributes)
        return;
    const XmlNode record = privateRecord(doc.root(), true);
    childOrNew(record, QStringLiteral("chart")).setAttribute(QStringLiteral("themename"), themeName);
    QStringList names;
    for (const auto& entry : *attributes)
        names.append(vb::LCaseAscii(entry.first));
    childOrNew(record, QStringLiteral("themeattributes")).setText(names.join(QStringLiteral("||")));
}

void SetThemeNameAndPalette(const XmlDoc& doc, const QString& themeName, const vb::AttributeDictionary& chartElement,
                            bool dealPalette) {
    const XmlNode root = doc.root();
    root.setAttribute(QStringLiteral("themename"), themeName);
    const XmlNode recordChart = mXMLUtils::GetChildNodeByName(privateRecord(root, false), QStringLiteral("chart"));
    recordChart.removeAttribute(u"themename", Qt::CaseInsensitive);
    recordChart.setAttribute(QStringLiteral("themename"), themeName);

    const auto palette = chartElement.get(QStringLiteral("palettecolors"));
    if (!palette)
        return;
    const QStringList colours = vb::Split(*palette, QStringLiteral(","));
    int next = 0;
    for (const XmlNode& set : root.childElements()) {
        if (vb::LCaseAscii(set.name()) != u"set")
            continue;
        const auto own = set.attribute(u"color_cc");
        if (own && !vb::Trim(*own).isEmpty() && themeName == u"Custom")
            continue;
        set.removeAttribute(u"color", Qt::CaseInsensitive);
        if (dealPalette && !colours.isEmpty()) {
            set.setAttribute(QStringLiteral("color"), colours[next]);
            next = (next + 1) % int(colours.size());
        }
    }
}

} // namespace ThemeRecord
