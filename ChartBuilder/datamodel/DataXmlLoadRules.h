#pragma once
// The rules by which chart data XML becomes cells, shared by the converter's reading of a parsed
// document and the reader of plain data XML (PlainDataXml.h), so that both give the same grid.
// Callers hold a mXMLUtils::SpecialCharsScope.

#include "CellLoad.h"
#include "cDataConverter.h"

#include <QString>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace DataXmlLoad {

using Pair = cDataConverter::Pair;

/// Appends an item's attribute line as the grid keeps it: the name lower-cased, the value decoded.
void appendDecodedLine(QString& text, const QString& name, const QString& value);
/// A data set from its element's attributes (lower-cased names, in document order), the place it
/// takes among the data sets: "seriesName" gives the name, "set" is dropped, a later value of a
/// name replaces an earlier one, and a blank name becomes "Series_<place>".
cDataConverter::DataSetRecord dataSetOf(QList<Pair> attributes, qsizetype place);
/// One attribute of a point, in document order: a name that is "value" in any case gives the
/// value, any other its lower-cased name and value. finishPoint() after the last.
void takePointAttribute(cDataConverter::PointRecord& point, const QString& name, QString value);
void finishPoint(cDataConverter::PointRecord& point);

/// `text` decoded by the special-character rules, into the arena.
CellLoad::Slice addDecoded(SharedTextArena& texts, QStringView text);
/// A category row: the label as written (decoded here) and its attribute text.
void addCategory(CellLoad& load, QStringView label, QStringView attributeText);
/// A category whose one attribute is its label (named so in any case), made in `texts` for the
/// caller to place: as addCategory() with the label's line for attribute text, the label decoded
/// once for both.
CellLoad::Category labelOnlyCategory(SharedTextArena& texts, const QString& label, QString& scratch);
/// The same for a label that holds no line break while no special-character rule is in force:
/// the label and its line are written as they stand.
CellLoad::Category plainLabelCategory(SharedTextArena& texts, QStringView label);
/// The vertical line that follows `category`, from its attribute text; a later one replaces it.
void setVLine(CellLoad& load, CellLoad::Category& category, const QString& settings);
/// A data set's column head from its record (points aside).
void addSeries(CellLoad& load, const cDataConverter::DataSetRecord& dataset, QString& scratch);
/// A point of the data set in column `col`: its attribute text and colour go to the load's
/// extras; its value is returned, for the caller to place.
CellLoad::Slice addPoint(CellLoad& load, int row, int col, const cDataConverter::PointRecord& point, QString& scratch);

/// A data set's points among the values a reading gathers, one data set after another.
struct Span {
    std::size_t first = 0;
    std::size_t count = 0;
};

/// The points under the root, kept aside until the chart's shape is known.
struct RootPoints {
    std::vector<CellLoad::Slice> values;
    std::vector<CellLoad::PointExtras> extras;
    std::vector<CellLoad::Category> categories;
    std::vector<std::pair<std::size_t, QString>> lines; // by the point before them
};

/// Places the points under the root once the chart is read: a chart without categories or data
/// sets (`hasBody` false) is the engine's single-series shape, each point a category and a value
/// of one nameless data set; a single-series grid (`group` 1) takes its values from them instead
/// of its data set's. False when a single-series grid has none to take: nothing loads.
bool placeRootPoints(CellLoad& load, std::vector<CellLoad::Slice>& values, std::vector<Span>& spans,
                     RootPoints& root, bool hasBody, int group, QString& scratch);
/// The gathered values into the load's rows: missing points stay empty cells, points past the
/// last category are dropped.
void placeValues(CellLoad& load, std::vector<CellLoad::Slice>& values, const std::vector<Span>& spans);

} // namespace DataXmlLoad
