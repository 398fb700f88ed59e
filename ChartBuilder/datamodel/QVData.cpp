/*
 * Collects chart data and settings through one object and hands them to the ArrayClass root it
 * owns, from which GetXML() takes the finished text. The chart type is held twice, as a number for
 * the decisions made here and as text in the root. Table input is the part with its own logic:
 * addChartDataFromArray() either passes the array on whole or walks it row by row into data sets
 * and values. Set the chart type before adding data, because it is consulted at the time of each
 * such call.
 */
#include "QVData.h"

#include "platform/vb/Text.h"
#include "wizard/ChartCatalogue.h"

QVData::QVData() : m_root(std::make_unique<ArrayClass>()), m_valueSeparator(QStringLiteral(";")) {
    m_root->setChartType(QStringLiteral("1"));
}

void QVData::setRenderByExtXMLFlagForQVD(bool bRenderByExtXMLFlag) {
    m_root->setRenderByExtXMLFlag(bRenderByExtXMLFlag);
}

void QVData::setExternalXMLForQVD(const QString& sExternalXML) {
    m_root->setExternalXML(sExternalXML);
}

void QVData::setChartParam(const QString& ParamName, const QString& paramValue) {
    m_root->setChartParam(ParamName, paramValue);
}

void QVData::setChartParams(const QString& strParams) {
    m_root->setChartParams(strParams);
}

void QVData::setCategoriesParams(const QString& catParams) {
    m_root->setCategoriesParams(catParams);
}

QString QVData::GetXML() {
    return m_root->GetXML();
}

void QVData::setParamDelimiter(const QString& strDelm) {
    m_root->setDelimiter(strDelm);
    m_palette.setDelimiter(strDelm);
}

void QVData::addCategory(const QString& label, const QString& catParams, const QString& vlineParams) {
    m_root->addCategory(label, catParams, vlineParams);
}

// Type 37 takes no data sets, so the call is dropped without a sign to the caller. Rows read by
// addChartDataFromArray() come through here too: for that type their names are ignored while their
// values still reach the root.
void QVData::addDataset(const QString& seriesName, const QString& datasetParams) {
    if (ChartType == 37)
        return;
    m_root->addDataset(seriesName, datasetParams);
}

void QVData::addChartData(const QString& Value, const QString& params, const QString& vlineParams) {
    m_root->addChartData(Value, params, vlineParams);
}

void QVData::applyStyle(const QString& toObject, const QString& styles) {
    m_root->applyStyle(toObject, styles);
}

void QVData::defineStyle(const QString& StyleName, const QString& styleType, const QString& styleParams) {
    m_root->defineStyle(StyleName, styleType, styleParams);
}

void QVData::addVLine(const QString& strParam) {
    m_root->addVLine(strParam);
}

void QVData::addTrendLine(const QString& tlineParams) {
    m_root->addTrendLines(tlineParams);
}

// Chooses between two layouts. A category array, or categories already in the root, means a table
// with one data set per row: name in column 0, parameters in column 1, values from column 2. With
// neither, the whole array goes to the root as it is.
void QVData::addChartDataFromArray(const AnyValue& dataArray, const AnyValue& dataCatArray) {
    if (std::holds_alternative<DataArray>(dataCatArray)) {
        // Categories are added before dataArray is checked, so they stay in the root even when the
        // data is then turned down.
        m_root->addCategoryFromArray(dataCatArray);
    } else if (m_root->categoryCount < 1) {
        m_root->addChartDataFromArray(dataArray);
        return;
    }
    const DataArray* table = std::get_if<DataArray>(&dataArray);
    // The walk dereferences the bounds of dimension 2, so anything but a table of at least two
    // dimensions must leave here.
    if (!table || table->dimensions() < 2)
        return;
    const bool xy = ChartCatalogue::isXY(ChartType);
    for (int r = *table->lowerBound(1); r <= *table->upperBound(1); ++r) {
        // Column indices are 16-bit, as the walk's counter was.
        const int lastColumn = std::min(*table->upperBound(2), int(INT16_MAX));
        for (int c = *table->lowerBound(2); c <= lastColumn; ++c) {
            if (c == 1)
                continue; // the data set's parameters, taken with column 0
            // The data set has to be opened before the row's values are added, which the ascending
            // column order ensures. A table whose columns start above 0 never gets here and opens
            // none.
            if (c == 0) {
                const auto name = elementText(table->at(r, 0));
                const auto params = elementText(table->at(r, 1));
                if (name && params)
                    addDataset(*name, *params);
                continue;
            }
            const auto text = elementText(table->at(r, c));
            // An empty cell leaves no gap: a row "Sales", "", "5", "", "7" passes on just the two
            // values 5 and 7.
            if (!text || text->isEmpty())
                continue;
            if (!xy) {
                m_root->addChartData(*text, QString(), QString());
                continue;
            }
            // An XY cell packs its coordinates into one text: "10;20;5" gives the value 10 with
            // "Y=20;Z=5", and "10;20" gives 10 with "Y=20". With any other number of pieces the
            // parameters stay empty and the first piece alone is used.
            const QStringList pieces = vb::Split(*text, m_valueSeparator);
            QString params;
            if (pieces.size() == 2)
                params = QStringLiteral("Y=") + pieces.at(1);
            else if (pieces.size() == 3)
                params = QStringLiteral("Y=") + pieces.at(1) + QStringLiteral(";Z=") + pieces.at(2);
            m_root->addChartData(pieces.at(0), params, QString());
        }
    }
}

void QVData::addCategoryFromArray(const AnyValue& categoryArray, const QString& VLine) {
    m_root->addCategoryFromArray(categoryArray, VLine);
}

void QVData::addDataFromDatabase(RecordSource& query_result, const QString& db_field_ChartData,
                                 const QString& db_field_CategoryNames, const QString& strParam) {
    m_root->addChartDataFromDatabase(query_result, db_field_ChartData, db_field_CategoryNames, strParam);
}

void QVData::addMSLineset(const QString& seriesName, const QString& linesetParams) {
    m_root->addMSLineset(seriesName, linesetParams);
}

void QVData::addVTrendLine(const QString& vtlineParams) {
    m_root->addVTrendLine(vtlineParams);
}

void QVData::createMSStDataset() {
    m_root->createMSStDataset();
}

void QVData::addMSStSubDataset(const QString& seriesName, const QString& datasetParams) {
    m_root->addMSStSubDataset(seriesName, datasetParams);
}

void QVData::addMSLinesetData(const QString& Value, const QString& params) {
    m_root->addMSLinesetData(Value, params, QString());
}

void QVData::addCategoryFromDatabase(RecordSource& query_result, const QString& categoryColumn) {
    m_root->addCategoryFromDatabase(query_result, categoryColumn);
}

void QVData::addDatasetsFromDatabase(RecordSource& query_result, const QString& ctrlField, const QString& setField,
                                     const std::optional<AnyValue>& datasetParamArray) {
    m_root->addDatasetsFromDatabase(query_result, ctrlField, setField, datasetParamArray);
}

// Kept in this object and not forwarded to the root.
void QVData::setGridParams(const QString& gridParams) {
    m_gridParams = gridParams;
}

void QVData::addColors(const QString& colorList) {
    m_root->addColors(colorList);
}

// Both copies must change together, as the branches here compare the number while the root works
// from the text. Data added earlier is not gone over again.
void QVData::setChartType(int32_t sChartType) {
    ChartType = sChartType;
    m_root->setChartType(QString::number(sChartType));
}

void QVData::clearUserColor() {
    m_root->clearUserColor();
}
