#pragma once
// The data-XML generator: a caller describes a chart piece by piece (chart parameters, categories,
// data sets, points, vertical lines, linesets, stacked groups, XY points, trend lines, styles),
// the model files each piece in a tree of keyed nodes, and GetXML() writes the chart's data XML
// from it once, by concatenation, keeping the text until the model changes.
//
//   QVData ──owns──> ArrayClass (root) ──items──> DataNode tree
//                         │                       "params", "category"/n, "dataset"/n,
//                         │                       "chartdata"/s/j, "lines"/n, "lineset"/n/j, ...
//                         └──Color──> QVColors
//
// The first adding call after a GetXML(), or while an external XML is in force, empties the model
// first, so a generator is filled, read once and refilled from scratch. Counts are 16-bit: an add
// that would place a piece beyond 32767 is refused and logged. Nothing here throws or reports a
// failure to the caller.

#include "DataArray.h"
#include "DataNode.h"
#include "QVColors.h"

#include "common/mXMLUtilsSpecialChars.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>

class RecordSource;
class TextBuilder;
namespace DataXml {
enum class LabelRule;
}
class XmlPairWriter;

class ArrayClass final {
public:
    using ParamPair = std::pair<QString, QString>;

    ArrayClass();
    ArrayClass(const ArrayClass&) = delete;
    ArrayClass& operator=(const ArrayClass&) = delete;

    /// Categories added so far.
    int16_t categoryCount = 0;
    /// The palette the writers take data-set and point colours from.
    QVColors Color;

    // ---- the key map of the root ----
    /// The value under the key; a missing key first gets a new empty node.
    NodeValue Item(const QString& key);
    /// Replaces the value of an existing key in its place, or adds the key last.
    void Item(const QString& key, const NodeValue& value);
    /// The root's keys in insertion order.
    QStringList getKeys() const;

    // ---- the model ----
    /// Files the chart attribute unchanged (neither trimmed nor escaped) under "param".
    void setChartParam(const QString& name, const QString& value);
    /// The delimiter of parameter texts (";" at creation), handed to the palette too; resets nothing.
    void setDelimiter(const QString& text);
    /// Chart attributes from a parameter text: trimmed names, trimmed and escaped values, under
    /// "params"; nothing (not even the node) when no pair remains.
    void setChartParams(const QString& params);
    /// The same for the attributes of the categories element ("categoriesParam").
    void setCategoriesParams(const QString& params);
    /// A category with its escaped label and parameters (a "label" parameter is skipped), then the
    /// vertical line when `vlineParams` is not empty.
    void addCategory(const QString& label, const QString& params, const QString& vlineParams);
    /// A data set with its escaped series name and parameters; a "seriesname" parameter fills an
    /// empty name. Ends lineset mode.
    void addDataset(const QString& seriesName, const QString& params);
    /// One point: to the XY store (types 29, 30), the current lineset, the last data set, the
    /// single-series row, or the current series row, by the model's state.
    void addChartData(const QString& value, const QString& params, const QString& vlineParams);
    /// Files a style application: "toObject=", the object, the delimiter, " styles=", the escaped list.
    void applyStyle(const QString& toObject, const QString& styles);
    /// Files a style definition: "name=", name, delimiter, " type=", type, delimiter, " ", parameters.
    void defineStyle(const QString& styleName, const QString& styleType, const QString& styleParams);
    /// Files a vertical line (unescaped) after the last category, or without categories after the
    /// last single-series point; a second line for the same place replaces the first.
    void addVLine(const QString& params);
    /// Files one trend line's parameter text, escaped.
    void addTrendLines(const QString& params);
    /// The chart data XML: the external XML while it is in force, else the cached text, else a
    /// new build ("" while the chart type has given no structure kind, or when the build fails).
    QString GetXML();

    // ---- bulk inputs ----
    /// Categories from a one-dimensional array of labels or a table of label and parameter rows;
    /// every category gets the same vertical-line text. For the XY kind a row's parameter text
    /// gets ";" appended and no vertical line is added.
    void addCategoryFromArray(const AnyValue& categories, const QString& vLine = QString());
    /// The number of dimensions of an array; 0 for a plain value.
    static int16_t ArrayDims(const AnyValue& value);
    /// One point per table row: column 1 the value, "label=" and column 0 the parameters.
    void addChartDataFromArray(const AnyValue& points);
    /// One point per record, stopping after as many records as there are categories when there are any.
    void addChartDataFromDatabase(RecordSource& rs, const QString& valueField, const QString& labelField,
                                  const QString& params);
    /// One category per record (label field and x field, split at the delimiter, for the XY kind).
    void addCategoryFromDatabase(RecordSource& rs, const QString& categoryField);
    /// Data sets from records: grouped by the control field for one value field, one data set per
    /// field with the control field as categories for several. `datasetParams` may be omitted,
    /// a text (also read as a bracket list) or an array of parameter texts.
    void addDatasetsFromDatabase(RecordSource& rs, const QString& controlField, const QString& valueFields,
                                 const std::optional<AnyValue>& datasetParams = std::nullopt);

    // ---- linesets, stacked groups, trend lines, colours ----
    /// A lineset; the following points go to it until the next addDataset().
    void addMSLineset(const QString& seriesName, const QString& params);
    /// Files one vertical trend line's parameter text, escaped.
    void addVTrendLine(const QString& params);
    /// Starts a stacked group; the data sets filed after it belong to it.
    void createMSStDataset();
    void addMSStSubDataset(const QString& seriesName, const QString& params);
    void addMSLinesetData(const QString& value, const QString& params, const QString& vlineParams);
    /// A new palette with these custom colours, split at ";"; the model is not emptied.
    void addColors(const QString& colorList);

    // ---- the facade's operations ----
    /// The chart type from text as a 16-bit number (unchanged when the text is no such number),
    /// then the structure kind again.
    void setChartType(const QString& chartTypeText);
    void setRenderByExtXMLFlag(bool flag) { renderByExternalXML = flag; }
    bool getRenderByExtXMLFlag() const { return renderByExternalXML; }
    void setExternalXML(const QString& text) { externalXML = text; }
    QString getExternalXML() const { return externalXML; }
    /// Empties the model; the chart type and kind, the delimiter, the palette and the last
    /// data-set text stay; `built` is left alone.
    void resetModel();
    /// A new default palette.
    void clearUserColor();

    // ---- parameter texts ----
    /// The pairs of a parameter text split at the delimiter and each item at its first "=";
    /// empty items, items without "=" and items with a blank name are dropped. Names untrimmed,
    /// values escaped when asked. Empty when no pair remains.
    QList<ParamPair> parseParams(const QString& params, bool escapeValues) const;
    /// "" for no pairs; else a blank, then "name=value; " for each pair.
    static QString joinParams(const QList<ParamPair>& pairs);
    /// Items of a bracket list: "[a][ b c ]" gives a and bc; text outside brackets joins the next item.
    static QStringList parseBracketList(const QString& text);

    /// parseParams() with a given delimiter.
    static QList<ParamPair> parseParams(const QString& params, const QString& separator, bool escapeValues);

    // ---- how the adding calls file a piece on its node, for writers that build a piece's node
    // without a model ----
    /// The value as the adding calls escape it: "" stays "", anything else goes through the
    /// special-character rules.
    static QString escape(const QString& text);
    /// The pairs of a parameter text, names and escaped values trimmed, set in turn.
    static void fileParams(DataNode& node, const QString& params, const QString& separator);
    /// A category: the escaped label under "label", then the parameters but those named "label"
    /// in any ASCII case.
    static void fileCategory(DataNode& node, const QString& escapedLabel, const QString& params,
                             const QString& separator);
    /// A data set: the escaped series name under "seriesname", then the parameters; a
    /// "seriesname" parameter in any ASCII case fills an empty name.
    static void fileDataset(DataNode& node, const QString& escapedName, const QString& params,
                            const QString& separator);

    static constexpr int16_t kMaxCount = 32767;

private:
    void resetCheck();
    /// A scope on the special-character rules of this fill, taken at its first escape: a fill and
    /// the text built from it look at "config.dat" once, whatever scope the caller holds.
    mXMLUtils::SpecialCharsScope rulesScope();
    /// The rules of this fill, taken at the first call.
    const mXMLUtils::SpecialCharsRules& rules();
    /// The node of the points of series row `row` (under "chartdata"), made when missing; null
    /// when a key on the way holds a text.
    DataNode* seriesNode(int row);
    bool refuseAt(int16_t count, const char16_t* procedure);
    void fileParams(DataNode* node, const QString& params);
    void setChartKind();

    bool buildMultiSeriesXML(TextBuilder& buffer, XmlPairWriter& w);
    void buildCategoriesXML(TextBuilder& buffer, XmlPairWriter& w, DataXml::LabelRule rule);
    bool buildSingleSeriesXML(TextBuilder& buffer, XmlPairWriter& w);
    void buildSingleSeriesSetsXML(TextBuilder& buffer, XmlPairWriter& w);
    void buildDatasetSetsXML(TextBuilder& text, int d, XmlPairWriter& w);
    void buildVLineXML(int n, TextBuilder& text, XmlPairWriter& w);
    bool buildStackedXML(TextBuilder& buffer, XmlPairWriter& w);
    void buildXYXML(TextBuilder& buffer, XmlPairWriter& w);
    void buildXYSetsXML(TextBuilder& text, int d, XmlPairWriter& w);
    void buildLinesetsXML(TextBuilder& buffer, XmlPairWriter& w);
    void buildLinesetSetsXML(TextBuilder& text, int n, XmlPairWriter& w);
    void buildTrendLinesXML(TextBuilder& text, const QString& key, int count, const char16_t* element,
                            XmlPairWriter& w);
    void buildStylesXML(TextBuilder& buffer, XmlPairWriter& w);
    void addXYPoint(const QString& value, const QString& params);
    void addDatasetFromField(RecordSource& rs, const QString& field, const QString& seriesName,
                             const QString& params);

    QString xmlBuffer;
    QString labelAttribute;
    int16_t vTrendLineCount = 0;
    QString rootElement;
    int16_t styleApplyCount = 0;
    int16_t styleDefineCount = 0;
    DataNodePtr items;
    int16_t datasetCount = 0;
    int16_t seriesIndex = 0;
    int16_t setIndex = 0;
    QString delimiter;
    int16_t trendLineCount = 0;
    QList<int16_t> stackedGroups;
    int16_t linesetCount = 0;
    int16_t linesetSetIndex = 0;
    bool linesetMode = false;
    int16_t linesetMax = 0;
    int16_t xyPointIndex = 0;
    bool stackedGroupStarted = false;
    // All points of the model; only the single-series body reads it, and the 16-bit limit
    // applies to each series, not to the total.
    int32_t dataCount = 0;
    int16_t chartType = 0;
    // The data-set count at the previous point of a data set; none before the first. It
    // survives the emptying of the model.
    std::optional<int16_t> lastDatasetText;
    int16_t chartKind = 0;
    bool built = false;
    QString externalXML;
    bool renderByExternalXML = false;
    QSet<QString> overflowLogged;
    std::optional<mXMLUtils::SpecialCharsRules> fillRules;
    // The series node the last point went to, and where it was found.
    struct SeriesCache {
        const DataNode* root = nullptr;
        qsizetype chartdataAt = 0;
        DataNode* chartdata = nullptr;
        int row = 0;
        DataNode* series = nullptr;
    };
    SeriesCache seriesCache;
};
