#pragma once
// The default-attribute model of one chart name: the chart element's defaults, read from the chart
// name's defaults file at every request, and the built-in default sets of the items of the data
// body (data point, data set, category, vertical line). A key that a set lists is an attribute the
// chart type supports; an absent key is one it does not support. Nothing is cached.
//
//   <library folder>/configs/<chart name>.cfg ──[chart] section──> oChartTagAttributes
//                                                                   { chart name -> attributes }
//   built-in families + ChartElementRef, CurrentChartGroup,
//   CurrentDatasetAttributes (DataModelShared)      ──> GetDef...Attributes (a new set per call)

#include "platform/vb/OrderedDict.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

class cDataModel final {
public:
    /// The chart name, as passed, to its attributes: null when the defaults could not be read.
    using ChartDefaults = vb::OrderedDict<QString, vb::AttributeDictionaryPtr>;
    using ChartDefaultsPtr = std::shared_ptr<ChartDefaults>;

    cDataModel() = default;

    /// Null at first. Each SetDefaultChartParameters() with a non-blank name replaces it with a new
    /// map of exactly one entry, keyed exactly (case counts) by the name as passed.
    ChartDefaultsPtr oChartTagAttributes;
    /// 1 at creation; nothing reads it.
    int16_t iChartType = 1;

    /// Keep nothing: the model has no store of data sets or points. The lists are left as they are.
    void SetRef_DatasetAttributes(const QList<vb::AttributeDictionaryPtr>& datasets);
    void SetRef_SetAttributes(const QList<vb::AttributeDictionaryPtr>& sets);

    /// Reads the [chart] section of the chart name's defaults file into oChartTagAttributes. A name
    /// that is empty or blank changes nothing. Only names of the chart-type catalogue (in any case)
    /// are read, from the file the catalogue spells; any other name, a missing file or a bad entry
    /// stores null under the name and writes one log record.
    void SetDefaultChartParameters(const QString& chartName);

    /// The data-point defaults of the chart name (lower-cased, not trimmed), with the values the
    /// chart element and, on multi-series charts, the point's data set hold under the same keys;
    /// null for a name the families do not list.
    vb::AttributeDictionaryPtr GetDefSetTagAttributes(const QString& chartName) const;
    /// The data-set defaults, with the chart element's values; null for a name not listed
    /// (single-series names among them).
    vb::AttributeDictionaryPtr GetDefDataSetTagAttributes(const QString& chartName) const;
    /// The category defaults, for any name ("marimekko" adds a width).
    vb::AttributeDictionaryPtr GetDefCategoryTagAttributes(const QString& chartName) const;
    /// The vertical-line defaults, the same for every name.
    vb::AttributeDictionaryPtr GetDefVLineAttributes(const QString& chartName) const;

    /// The chart element's defaults of one chart name as the wizard reads them: a fresh read of
    /// its defaults file; null when the name is unknown or the file cannot be read.
    static vb::AttributeDictionaryPtr chartDefaults(const QString& chartName);

private:
    vb::AttributeDictionaryPtr GetChartDefaultValueAsDIC(const QString& path, const QString& section) const;
};
