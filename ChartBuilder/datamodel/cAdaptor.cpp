/*
 * Turns chart XML into attribute dictionaries and hands them to a fresh cDataModel.
 * SetXMLToDataModel drives the static readers, each of which parses the text again for itself, so
 * they can also be called alone and in any order. They append to the caller's lists without
 * clearing them.
 */
#include "cAdaptor.h"

#include "platform/vb/Text.h"
#include "platform/xml/XmlDoc.h"

namespace {

// Every attribute under its lower-cased base name, in document order; a later name that gives the
// same key replaces the value in place.
vb::AttributeDictionaryPtr attributesOf(const XmlNode& element) {
    auto dictionary = vb::makeAttributeDictionary();
    for (const XmlAttribute& a : element.attributes())
        dictionary->set(vb::LCaseAscii(a.baseName()), a.value);
    return dictionary;
}

} // namespace

void cAdaptor::GetXML(const std::shared_ptr<cDataModel>& model) {
    m_dataModel = model;
}

void cAdaptor::SetXMLToDataModel(const QString& xml) {
    // A new model on each call, so nothing of an earlier chart remains and other holders of the
    // old model keep it unchanged.
    m_dataModel = std::make_shared<cDataModel>();
    // Null means the text did not parse; a root without attributes gives an empty dictionary,
    // which is still stored.
    if (const vb::AttributeDictionaryPtr chart = ReadChartAttributes(xml)) {
        // The model's map is keyed by chart name, which a chart XML does not carry.
        auto attributes = std::make_shared<cDataModel::ChartDefaults>();
        attributes->set(QStringLiteral("chart"), chart);
        m_dataModel->oChartTagAttributes = std::move(attributes);
    }
    // The raw text decides which reader runs, before either one parses it.
    if (xml.contains(QStringLiteral("<dataset"))) {
        QList<vb::AttributeDictionaryPtr> datasets;
        QList<QList<vb::AttributeDictionaryPtr>> points;
        ReadDataSets(xml, datasets, points);
        m_dataModel->SetRef_DatasetAttributes(datasets);
    } else {
        QList<vb::AttributeDictionaryPtr> sets;
        ReadRootSets(xml, sets);
        m_dataModel->SetRef_SetAttributes(sets);
    }
}

vb::AttributeDictionaryPtr cAdaptor::ReadChartAttributes(const QString& xml) {
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        return nullptr;
    auto dictionary = vb::makeAttributeDictionary();
    for (const XmlAttribute& a : doc->root().attributes()) {
        // Unlike attributesOf, the first value wins here: for caption='A' Caption='B' x='1' the
        // result holds only caption=A, while attributesOf would give caption=B and x=1.
        if (!dictionary->add(vb::LCaseAscii(a.baseName()), a.value))
            break; // a name given twice ends the reading
    }
    return dictionary;
}

void cAdaptor::ReadDataSets(const QString& xml, QList<vb::AttributeDictionaryPtr>& datasets,
                            QList<QList<vb::AttributeDictionaryPtr>>& points) {
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        return;
    for (const XmlNode& child : doc->root().childElements()) {
        if (vb::LCaseAscii(child.baseName()) != u"dataset")
            continue;
        datasets.append(attributesOf(child));
        QList<vb::AttributeDictionaryPtr> sets;
        for (const XmlNode& point : child.childElements())
            sets.append(attributesOf(point));
        // Added even when empty, so both lists grow in step: data sets with 2 and 0 points add two
        // entries to each.
        points.append(std::move(sets));
    }
}

void cAdaptor::ReadRootSets(const QString& xml, QList<vb::AttributeDictionaryPtr>& sets) {
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        return;
    for (const XmlNode& child : doc->root().childElements()) {
        // Other children of the root are skipped, whereas ReadDataSets takes a data set's children
        // under any name.
        if (vb::LCaseAscii(child.baseName()) == u"set")
            sets.append(attributesOf(child));
    }
}
