#include "ChartDocument.h"

#include "platform/xml/XmlDoc.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/// A number in the C form, blanks around allowed; NaN for anything else (a gap in the chart).
double toNumber(QStringView text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : kNaN;
}

ChartAttributes attributesOf(const XmlNode& element) {
    ChartAttributes attributes;
    for (const XmlAttribute& a : element.attributes())
        attributes.insert(a.name, a.value);
    return attributes;
}

QString lowerName(const XmlNode& element) {
    return element.name().toLower();
}

ChartPoint pointOf(const XmlNode& element) {
    ChartPoint point{kNaN, kNaN, kNaN, kNaN, {}, attributesOf(element)};
    point.value = toNumber(point.attributes.text(u"value"));
    point.x = toNumber(point.attributes.text(u"x"));
    point.y = toNumber(point.attributes.text(u"y"));
    point.z = toNumber(point.attributes.text(u"z"));
    point.label = point.attributes.text(u"label", point.attributes.text(u"name"));
    return point;
}

ChartDataSeries dataSetOf(const XmlNode& element, int group) {
    ChartDataSeries set;
    set.attributes = attributesOf(element);
    set.seriesName = set.attributes.text(u"seriesname");
    set.stackGroup = group;
    const QList<XmlNode> children = element.childElements();
    set.points.reserve(children.size());
    for (const XmlNode& child : children)
        if (lowerName(child) == u"set")
            set.points.append(pointOf(child));
    return set;
}

ChartFontStyle fontStyleOf(const ChartAttributes& a) {
    ChartFontStyle style;
    style.family = a.text(u"font").trimmed();
    style.size = a.number(u"size", 0);
    style.color = a.text(u"color").trimmed();
    if (a.contains(u"bold"))
        style.bold = a.flag(u"bold", false);
    if (a.contains(u"italic"))
        style.italic = a.flag(u"italic", false);
    if (a.contains(u"underline"))
        style.underline = a.flag(u"underline", false);
    return style;
}

void mergeFont(ChartFontStyle& into, const ChartFontStyle& style) {
    if (!style.family.isEmpty())
        into.family = style.family;
    if (style.size > 0)
        into.size = style.size;
    if (!style.color.isEmpty())
        into.color = style.color;
    if (style.bold)
        into.bold = style.bold;
    if (style.italic)
        into.italic = style.italic;
    if (style.underline)
        into.underline = style.underline;
}

} // namespace

// A few names are found fastest by a walk; from this many on, by the index.
constexpr qsizetype kIndexFrom = 8;

qsizetype ChartAttributes::indexOf(QStringView lowerName) const {
    if (m_items.size() >= kIndexFrom)
        return m_index.value(lowerName.toString(), -1);
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (m_items[i].first == lowerName)
            return i;
    return -1;
}

void ChartAttributes::insert(const QString& name, const QString& value) {
    const QString key = name.trimmed().toLower();
    if (indexOf(key) >= 0)
        return;
    m_items.append({key, value});
    if (m_items.size() == kIndexFrom) {
        for (qsizetype i = 0; i < m_items.size(); ++i)
            m_index.insert(m_items[i].first, i);
    } else if (m_items.size() > kIndexFrom) {
        m_index.insert(key, m_items.size() - 1);
    }
}

bool ChartAttributes::contains(QStringView lowerName) const {
    return indexOf(lowerName) >= 0;
}

QString ChartAttributes::text(QStringView lowerName, const QString& fallback) const {
    const qsizetype i = indexOf(lowerName);
    return i >= 0 ? m_items[i].second : fallback;
}

double ChartAttributes::number(QStringView lowerName, double fallback) const {
    const qsizetype i = indexOf(lowerName);
    if (i < 0)
        return fallback;
    const double value = toNumber(m_items[i].second);
    return std::isnan(value) ? fallback : value;
}

bool ChartAttributes::flag(QStringView lowerName, bool fallback) const {
    const QString value = text(lowerName).trimmed();
    if (value == u"1")
        return true;
    if (value == u"0")
        return false;
    return fallback;
}

std::optional<ChartDocument> ChartDocument::read(const QString& xml) {
    const auto doc = XmlDoc::parse(xml);
    return doc ? read(*doc) : std::nullopt;
}

std::optional<ChartDocument> ChartDocument::read(const XmlDoc& doc) {
    const XmlNode root = doc.root();
    if (lowerName(root) != u"chart")
        return std::nullopt;

    ChartDocument out;
    out.chart = attributesOf(root);
    QHash<QString, ChartFontStyle> definedFonts;
    const QList<XmlNode> children = root.childElements();
    out.singleSeries.points.reserve(children.size());
    for (const XmlNode& child : children) {
        const QString name = lowerName(child);
        if (name == u"categories") {
            for (const XmlNode& item : child.childElements()) {
                const QString itemName = lowerName(item);
                if (itemName == u"category") {
                    ChartCategory category{{}, attributesOf(item)};
                    category.label = category.attributes.text(u"label", category.attributes.text(u"name"));
                    out.categories.append(std::move(category));
                } else if (itemName == u"vline") {
                    out.verticalLines.append({int(out.categories.size()) - 1, attributesOf(item)});
                }
            }
        } else if (name == u"dataset") {
            const int group = int(out.dataSets.isEmpty() ? 0 : out.dataSets.last().stackGroup + 1);
            bool nested = false;
            for (const XmlNode& inner : child.childElements())
                if (lowerName(inner) == u"dataset") {
                    nested = true;
                    out.dataSets.append(dataSetOf(inner, group));
                    out.dataSets.last().nested = true;
                }
            if (!nested)
                out.dataSets.append(dataSetOf(child, group));
        } else if (name == u"lineset") {
            ChartDataSeries set = dataSetOf(child, out.dataSets.isEmpty() ? 0 : out.dataSets.last().stackGroup + 1);
            set.attributes.insert(QStringLiteral("renderas"), QStringLiteral("line"));
            out.dataSets.append(std::move(set));
        } else if (name == u"set") {
            out.singleSeries.points.append(pointOf(child));
        } else if (name == u"vline") {
            out.verticalLines.append({int(out.singleSeries.points.size()) - 1, attributesOf(child)});
        } else if (name == u"trendlines" || name == u"vtrendlines") {
            for (const XmlNode& line : child.childElements()) {
                ChartTrendLine trend{name == u"vtrendlines", kNaN, kNaN, attributesOf(line)};
                trend.start = toNumber(trend.attributes.text(u"startvalue"));
                trend.end = trend.attributes.number(u"endvalue", trend.start);
                out.trendLines.append(std::move(trend));
            }
        } else if (name == u"styles") {
            for (const XmlNode& part : child.childElements()) {
                const QString partName = lowerName(part);
                if (partName == u"definition") {
                    for (const XmlNode& style : part.childElements()) {
                        const ChartAttributes a = attributesOf(style);
                        if (a.text(u"type").trimmed().toLower() == u"font")
                            definedFonts.insert(a.text(u"name"), fontStyleOf(a));
                    }
                } else if (partName == u"application") {
                    for (const XmlNode& apply : part.childElements()) {
                        const ChartAttributes a = attributesOf(apply);
                        ChartFontStyle& font = out.m_fonts[a.text(u"toobject").trimmed().toUpper()];
                        for (const QString& styleName : a.text(u"styles").split(u','))
                            if (const auto it = definedFonts.constFind(styleName.trimmed()); it != definedFonts.cend())
                                mergeFont(font, *it);
                    }
                }
            }
        }
    }
    return out;
}

ChartFontStyle ChartDocument::fontFor(const QString& objectName) const {
    return m_fonts.value(objectName.toUpper());
}

qsizetype ChartDocument::pointCount() const {
    qsizetype count = singleSeries.points.size();
    for (const ChartDataSeries& set : dataSets)
        count += set.points.size();
    return count;
}
