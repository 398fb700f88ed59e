#pragma once
// The data-XML generator's facade: it owns one ArrayClass root and forwards nearly every call to
// it. What it decides itself: it keeps the chart type number, ignores data sets for chart type 37,
// and turns a table into data sets and points. A new QVData writes with the single-series kind
// (chart type 1 on the root) until a chart type is set. One QVData serves one build.

#include "ArrayClass.h"
#include "QVColors.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class RecordSource;

class QVData final {
public:
    QVData();
    QVData(const QVData&) = delete;
    QVData& operator=(const QVData&) = delete;

    /// The chart type number last given to setChartType(); 0 until then. Writing it directly
    /// changes only this copy, not the root's.
    int32_t ChartType = 0;

    void setRenderByExtXMLFlagForQVD(bool bRenderByExtXMLFlag);
    void setExternalXMLForQVD(const QString& sExternalXML);
    void setChartParam(const QString& ParamName, const QString& paramValue);
    void setChartParams(const QString& strParams);
    void setCategoriesParams(const QString& catParams);
    /// The root's text, unchanged.
    QString GetXML();
    /// The delimiter of parameter texts, for the root and the facade's own palette.
    void setParamDelimiter(const QString& strDelm);
    void addCategory(const QString& label, const QString& catParams, const QString& vlineParams);
    /// Nothing while ChartType is 37.
    void addDataset(const QString& seriesName, const QString& datasetParams);
    void addChartData(const QString& Value, const QString& params, const QString& vlineParams);
    void applyStyle(const QString& toObject, const QString& styles);
    void defineStyle(const QString& StyleName, const QString& styleType, const QString& styleParams);
    void addVLine(const QString& strParam);
    void addTrendLine(const QString& tlineParams);
    /// Data sets and points from a table: per row, column 0 the series name, column 1 its
    /// parameters, later columns the values (empty ones skipped; "x;y;z" split for types 29, 30).
    /// A category table, when it is an array, gives the categories first; without categories at
    /// all the table goes to the root's single-series reader instead.
    void addChartDataFromArray(const AnyValue& dataArray, const AnyValue& dataCatArray);
    void addCategoryFromArray(const AnyValue& categoryArray, const QString& VLine = QString());
    void addDataFromDatabase(RecordSource& query_result, const QString& db_field_ChartData,
                             const QString& db_field_CategoryNames, const QString& strParam);
    void addMSLineset(const QString& seriesName, const QString& linesetParams);
    void addVTrendLine(const QString& vtlineParams);
    void createMSStDataset();
    void addMSStSubDataset(const QString& seriesName, const QString& datasetParams);
    /// The root's addMSLinesetData with no vertical line.
    void addMSLinesetData(const QString& Value, const QString& params);
    void addCategoryFromDatabase(RecordSource& query_result, const QString& categoryColumn);
    void addDatasetsFromDatabase(RecordSource& query_result, const QString& ctrlField, const QString& setField,
                                 const std::optional<AnyValue>& datasetParamArray = std::nullopt);
    /// Kept; nothing reads it.
    void setGridParams(const QString& gridParams);
    void addColors(const QString& colorList);
    /// Keeps the number and gives it to the root as decimal text.
    void setChartType(int32_t sChartType);
    void clearUserColor();

    /// The root and the facade's own palette, for inspection.
    const ArrayClass& root() const { return *m_root; }
    ArrayClass& root() { return *m_root; }
    const QVColors& palette() const { return m_palette; }

private:
    std::unique_ptr<ArrayClass> m_root;
    QVColors m_palette;
    QString m_valueSeparator;
    QString m_gridParams;
};
