#pragma once
// Reads a chart XML into a new cDataModel: the chart element's attributes become the model's
// oChartTagAttributes (under the key "chart"), and the data sets with their points (or, without any "<dataset" in the
// text, the points under the root) go to the model, which keeps none of them. Attribute names are
// stored as their lower-cased base names (without a namespace prefix), in document order.

#include "cDataModel.h"

#include <QList>
#include <QString>
#include <memory>

class cAdaptor final {
public:
    /// The given model becomes the adaptor's data model; no XML is produced.
    void GetXML(const std::shared_ptr<cDataModel>& model);
    /// Fills a new data model from the chart XML (see the class comment). Text that does not parse
    /// gives a model without chart attributes.
    void SetXMLToDataModel(const QString& xml);

    /// The adaptor's data model; null until one is given or filled.
    std::shared_ptr<cDataModel> dataModel() const { return m_dataModel; }

    /// The root's attributes; null when the text does not parse. Reading stops at the first name
    /// that repeats an earlier one once lower-cased, keeping what was read.
    static vb::AttributeDictionaryPtr ReadChartAttributes(const QString& xml);
    /// Appends one dictionary per "dataset" child of the root with its attributes to `datasets`, and
    /// the attribute dictionaries of its element children, whatever their names, to `points`.
    /// Nothing when the text does not parse.
    static void ReadDataSets(const QString& xml, QList<vb::AttributeDictionaryPtr>& datasets,
                             QList<QList<vb::AttributeDictionaryPtr>>& points);
    /// Appends the attributes of every "set" child of the root. Nothing when the text does not parse.
    static void ReadRootSets(const QString& xml, QList<vb::AttributeDictionaryPtr>& sets);

private:
    std::shared_ptr<cDataModel> m_dataModel;
};
