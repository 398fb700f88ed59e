/*
 * Moves chart attributes between the wizard's dictionaries and the chart's XML.
 * mergeWizardAttributes lays custom attributes and then settings into the chart element
 * dictionary, applyChartElement writes that dictionary to the root, and exchangeAttributes goes
 * the other way, reading root attributes back into a list shaped by the defaults. Custom
 * attributes are also kept in a chart element below pp_internal, apart from the root. XML tells
 * "Caption" from "caption", so names are lowered before they are merged or applied. The functions
 * share no mutable state; the overloads taking text parse it and hand the document to their
 * counterparts.
 */
#include "ChartAttributeModel.h"

#include "ChartCatalogue.h"
#include "common/mXMLUtils.h"
#include "platform/vb/Text.h"
#include "platform/xml/XmlNames.h"

#include <array>

namespace ChartAttributeModel {
namespace {

// Entries must be lower case, because isFreeTextAttribute compares them exactly. Keep the array
// size equal to the list: spare slots would be null pointers, which compare equal to an empty key.
constexpr std::array<const char16_t*, 14> kFreeText{
    u"caption",      u"subcaption",         u"xaxisname",  u"yaxisname",    u"legendcaption",
    u"label",        u"tooltext",           u"seriesname", u"displayvalue", u"numberprefix",
    u"numbersuffix", u"defaultnumberscale", u"syaxisname", u"sumlabel"};

/// The root when the document's element is named "chart" (base name, ignoring case).
XmlNode chartRoot(const XmlDoc& doc) {
    return mXMLUtils::GetChildNodeByName(doc.documentNode(), QStringLiteral("chart"));
}

} // namespace

// Gives the reason a chart cannot be used, or a null string when it can. A null parsed means that
// parsing failed, so the order matters: empty text and a document type are named before the
// general message about malformed XML.
QString unreadableChart(const QString& xml, const XmlDoc* parsed) {
    if (vb::Trim(xml).isEmpty())
        return QStringLiteral("it is empty");
    if (!parsed && XmlDoc::hasDocumentType(xml))
        return QStringLiteral("it has a document type declaration (<!DOCTYPE ...>), which the wizard does not accept");
    if (!parsed)
        return QStringLiteral("its text is not well-formed XML");
    if (chartRoot(*parsed).isNull())
        return QStringLiteral("it holds no \"chart\" element");
    return QString();
}

// Gives the form isFreeTextAttribute expects: " Caption " becomes "caption" and is found, while
// "Caption" passed directly is not.
QString attributeKey(const QString& name) {
    return vb::LCaseAscii(vb::Trim(name));
}

bool isFreeTextAttribute(const QString& key) {
    for (const char16_t* name : kFreeText)
        if (key == QStringView(name))
            return true;
    return false;
}

// Later writes win: the settings come after the custom attributes, so they decide animation and
// stack100percent whatever the custom list holds.
void mergeWizardAttributes(vb::AttributeDictionary& chartElement, const vb::AttributeDictionaryPtr& customAttributes,
                           const WizardSettings& settings) {
    if (customAttributes) {
        for (const auto& [key, value] : *customAttributes) {
            const QString lower = vb::LCaseAscii(key);
            if (lower != u"animation")
                chartElement.set(lower, value);
        }
    }
    if (ChartCatalogue::isSingleYCombination2D(settings.chartType) && settings.altHGridColorTicked)
        chartElement.set(QStringLiteral("showalternatehgridcolor"), QStringLiteral("1"));
    chartElement.set(QStringLiteral("animation"), QString::number(settings.animation));
    const bool hundredPercent = ChartCatalogue::isStacked100Percent(settings.chartType);
    // Written as "0" too, not left out, so that a "1" from an earlier chart type is overwritten
    // when the dictionary is applied.
    chartElement.set(QStringLiteral("stack100percent"), hundredPercent ? QStringLiteral("1") : QStringLiteral("0"));
}

// Gives nullopt both for text that does not parse and for a document without a chart root.
std::optional<XmlDoc> applyChartElement(const QString& source, const vb::AttributeDictionary& chartElement,
                                        const vb::AttributeDictionaryPtr& customAttributes) {
    auto doc = XmlDoc::parse(source);
    if (!doc || !applyChartElement(*doc, chartElement, customAttributes))
        return std::nullopt;
    return doc;
}

// Changes the document in place. The root is checked before the first write, so a false result
// leaves the document as it was.
bool applyChartElement(const XmlDoc& doc, const vb::AttributeDictionary& chartElement,
                       const vb::AttributeDictionaryPtr& customAttributes) {
    const XmlNode root = chartRoot(doc);
    if (root.isNull())
        return false;

    // Every plain name on the root in lower case: take them all off, then set them again in order.
    // Namespace declarations and prefixed names keep theirs, so that every prefix stays declared.
    QList<XmlAttribute> pairs = root.attributes();
    root.removeAttributes([](const QString&) { return true; });
    for (XmlAttribute& a : pairs) {
        if (!XmlNames::isNamespaceName(a.name))
            a.name = vb::LCaseAscii(a.name);
    }
    root.setAttributesAsRead(pairs);

    pairs.clear();
    // Laid over what the root already has: an attribute missing from the dictionary stays on the
    // root, and taking one off is the job of removeAttribute.
    for (const auto& [key, value] : chartElement)
        pairs.append({vb::LCaseAscii(key), value});
    root.setAttributes(pairs);

    XmlNode record = root.childElementByBaseName(u"pp_internal", Qt::CaseInsensitive);
    if (record.isNull())
        record = root.appendElement(QString::fromUtf16(kPrivateRecord));
    XmlNode recordChart = mXMLUtils::GetChildNodeByName(record, QStringLiteral("chart"));
    if (recordChart.isNull())
        recordChart = record.appendElement(QStringLiteral("chart"));

    if (customAttributes) {
        QList<XmlAttribute> onRoot;
        QList<XmlAttribute> onRecord;
        for (const auto& [key, value] : *customAttributes) {
            const QString lower = vb::LCaseAscii(key);
            // The custom animation value goes to the record only; the root keeps the one from the
            // chart element, which mergeWizardAttributes takes from the settings.
            if (lower != u"animation")
                onRoot.append({lower, value});
            onRecord.append({lower, value});
        }
        // Comes after the chart element's attributes, so a custom value wins on the root where
        // both name the same attribute. With no custom dictionary the record's attributes stay
        // untouched.
        root.setAttributes(onRoot);
        recordChart.setAttributes(onRecord);
    }
    return true;
}

// Text that does not parse gives a null string here, whereas finishXml hands its input back
// unchanged.
QString removeAttributeFromXml(const QString& xml, const QString& name, bool fromPrivateRecord) {
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        return QString();
    removeAttribute(*doc, name, fromPrivateRecord);
    return doc->text();
}

void removeAttribute(const XmlDoc& doc, const QString& name, bool fromPrivateRecord) {
    const QString lower = vb::LCaseAscii(name);
    // Removes the first attribute whose name matches in any case, using the spelling found in the
    // document. It returns at once, so the loop does not go on after the element has changed.
    const auto matches = [&lower](const XmlNode& element) {
        for (const XmlAttribute& a : element.attributes())
            if (vb::LCaseAscii(a.name) == lower)
                return element.removeAttribute(a.name);
        return false;
    };
    // The first "chart" element in document order is the root when it is named so; otherwise the
    // first one below it.
    XmlNode chart = doc.root();
    if (vb::LCaseAscii(chart.name()) != u"chart") {
        const auto below = doc.root().descendantElements(u"chart");
        chart = below.isEmpty() ? XmlNode() : below.first();
    }
    if (!chart.isNull())
        matches(chart);
    // Without this, a custom attribute taken off the chart would remain in the private record.
    if (fromPrivateRecord) {
        const XmlNode record = doc.root().childElementByBaseName(u"pp_internal", Qt::CaseInsensitive);
        const XmlNode recordChart = mXMLUtils::GetChildNodeByName(record, QStringLiteral("chart"));
        if (!recordChart.isNull())
            matches(recordChart);
    }
}

QString finishXml(const QString& xml, bool presentationTicked) {
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        return xml;
    finishXml(*doc, presentationTicked);
    return doc->text();
}

void finishXml(const XmlDoc& doc, bool presentationTicked) {
    const XmlNode root = chartRoot(doc);
    if (!root.isNull()) {
        // An existing attribute keeps its spelling: with "Animation" on the root, writing
        // "animation" would add a second attribute beside it.
        QString name = QStringLiteral("animation");
        for (const XmlAttribute& a : root.attributes()) {
            if (vb::LCaseAscii(a.name) == u"animation") {
                name = a.name;
                break;
            }
        }
        root.setAttribute(name, presentationTicked ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

vb::AttributeDictionaryPtr exchangeAttributes(const vb::AttributeDictionaryPtr& defaults,
                                              vb::AttributeDictionary& chartElement, const QString& previewXML) {
    return exchangeAttributes(defaults, chartElement, mXMLUtils::GetRootAttributes(previewXML));
}

// The result has exactly the keys of the defaults, while chartElement itself takes in the root's
// attributes as a side effect. With no defaults, or an empty chart element, the defaults pointer
// itself comes back, not a copy, so changing the result then changes the defaults.
vb::AttributeDictionaryPtr exchangeAttributes(const vb::AttributeDictionaryPtr& defaults,
                                              vb::AttributeDictionary& chartElement,
                                              const vb::AttributeDictionaryPtr& rootAttributes) {
    if (rootAttributes) {
        // Looked up without inserting: an attribute the chart element lacks is imported as it is.
        for (const auto& [key, value] : *rootAttributes)
            chartElement.add(key, value);
    }
    if (chartElement.isEmpty() || !defaults)
        return defaults;
    auto bound = vb::makeAttributeDictionary(defaults->compareMode());
    for (const auto& [key, defaultValue] : *defaults) {
        const auto current = chartElement.get(key);
        // A value differing from the default only in case takes the default's spelling: default
        // "FF0000" with current "ff0000" gives "FF0000".
        if (!current || current->toLower() == defaultValue.toLower())
            bound->set(key, defaultValue);
        else
            bound->set(key, *current);
    }
    return bound;
}

} // namespace ChartAttributeModel
