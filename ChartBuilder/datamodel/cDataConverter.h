#pragma once
// Converts between the data grid's cells and the chart's data XML, for one call: the grid creates a
// converter, binds itself with SetGridControl() and asks for one direction.
//
//   grid cells ──ReadGridIntoArrays──> working tables ──BuildXMLFromArrays (QVData, type 11)──>
//       data XML (single series: + root <set> copies, mXMLUtils::ConvertToSingleSeriesXML)
//   grid cells ──writeGridXml (the generator's elements, DataXmlElements.h)──> the same data XML
//       (the way taken; a grid it does not take goes the first way, whole)
//   data XML ──ConvertXMLToArray (a parsed document, read in one walk)──> CellLoad ──FillGridFromArrays
//       (loadCells)──> grid
//   plain data XML ──PlainDataXml::read (no document, no tables)──> CellLoad ──loadCells──> grid
//
// Failures are values and nothing is logged: a build that fails gives no text (the caller keeps
// its chart), loading reports false and a document that cannot be read leaves the grid as it was. Long conversions let pending events run by time slice, never per cell.

#include "IConverterGrid.h"
#include "QVData.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class XmlDoc;
class XmlNode;

class cDataConverter final {
public:
    /// Characters of a plain text from which ReadPlainXML reads it aside.
    static constexpr qsizetype kPlainReadAside = qsizetype(1) << 22;

    cDataConverter();
    ~cDataConverter();
    cDataConverter(const cDataConverter&) = delete;
    cDataConverter& operator=(const cDataConverter&) = delete;

    /// Binds the grid for the calls that follow and takes its group and chart type at this moment.
    void SetGridControl(IConverterGrid& grid);
    /// Passes the undo entry points on to the bound grid (false); nothing happens without a grid.
    void SaveUndoInformations();
    void SaveRedoInformations();
    /// Rebuilds every cell of the bound grid from the chart XML; false, with the grid as it was,
    /// when the document cannot be read (or no grid is bound).
    bool SetXMLToGrid(const QString& strXML);
    /// The same for a chart already parsed, which is not parsed again.
    bool SetXMLToGrid(const XmlDoc& doc);
    /// Calls its argument with the caller's tree on a thread of its own while events run.
    using TreeReader = std::function<void(const std::function<void(const XmlDoc& tree)>& read)>;
    /// The same, the data body read through `readAside` when one is given (a large tree the caller
    /// shares), the window answering meanwhile; `doc` is that tree.
    bool SetXMLToGrid(const XmlDoc& doc, const TreeReader& readAside);
    /// The cells of the chart XML for the bound grid when it is plain data XML (PlainDataXml.h),
    /// with its styles element's text in `styles` when asked; nullopt hands the text over to the
    /// full way (or no grid is bound). Nothing is written to the grid. A text of kPlainReadAside
    /// characters or more is read on a thread of its own while events run.
    std::optional<CellLoad> ReadPlainXML(const QString& strXML, std::optional<QString>* styles);
    /// Reads the data body of the chart XML into the working tables; false when it cannot be read.
    bool ConvertXMLToArray(const QString& strXML);
    /// Delimited text is not converted here (the grid imports it itself): always "error".
    QString GetXMLFromExcelData(const QString& sTableData, bool FirstRowAsColumnheaders, const QString& Delimiter,
                                const QString& qualifier);
    /// The number of dimensions of an array; 0 for a plain value.
    static int16_t ArrayDims(const AnyValue& value);
    /// The data XML of the bound grid's cells, with the chart element's attributes set into the
    /// grid's first (none when null); nullopt when the cells cannot be read or built, and then the
    /// caller decides what stands in. Written straight from the cells; what that writing does not
    /// take goes through the working tables and the generator.
    std::optional<QString> GetXMLFromGridData(const vb::AttributeDictionaryPtr& chartElement);
    /// The same text, always through the working tables and the generator.
    std::optional<QString> gridXmlThroughTables(const vb::AttributeDictionaryPtr& chartElement);

    /// One attribute as stored: a lower-case name and its value.
    using Pair = std::pair<QString, QString>;
    /// A data point: its value (none when the element or cell gives none) and its other attributes.
    struct PointRecord {
        std::optional<QString> value;
        QList<Pair> attributes;
    };
    /// A data set: its series name (none when absent), its own attributes and its points.
    struct DataSetRecord {
        std::optional<QString> seriesName;
        QList<Pair> attributes;
        QList<std::optional<PointRecord>> points;
    };
    /// A vertical line after a category.
    struct VLineRecord {
        bool Exists = false;
        QString Settings;
    };
    /// A category: its label and its attribute text.
    struct CategoryRecord {
        QString label;
        QString attributeText;
    };

private:
    std::optional<QString> xmlFromGrid(const vb::AttributeDictionaryPtr& chartElement, bool direct);
    /// Sets the chart element's attributes into the grid's (a new set when the grid has none).
    void setChartElementIntoGrid(const vb::AttributeDictionaryPtr& element);
    /// The generator's text for the grid's cells, written without the tables or the generator's
    /// model; nullopt for a grid that must go through them.
    std::optional<QString> writeGridXml();
    bool ReadGridIntoArrays();
    std::optional<QString> BuildXMLFromArrays();
    bool FillGridFromArrays();
    /// The cells of a parsed chart's data body; nullopt when it cannot be read.
    std::optional<CellLoad> readDocument(const XmlNode& root);

    QList<DataSetRecord> DataSets;
    QList<std::optional<PointRecord>> Points;
    QList<CategoryRecord> Categories;
    QList<VLineRecord> VLines;
    /// What a chart's data body gives the grid, read and not yet filled in.
    std::optional<CellLoad> DocumentCells;
    std::unique_ptr<QVData> Generator;
    IConverterGrid* Grid = nullptr;
    /// The chart element of the build under way.
    vb::AttributeDictionaryPtr ChartElement;
    int32_t GridGroup = 0;
    int32_t GridChartType = 0;
};

// The working tables hold a record per point; their members move by memcpy.
Q_DECLARE_TYPEINFO(cDataConverter::PointRecord, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(std::optional<cDataConverter::PointRecord>, Q_RELOCATABLE_TYPE);
