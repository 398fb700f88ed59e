#pragma once
// The wizard's fixed knowledge of chart types: the 63 chart type numbers with their chart names,
// groups and thumbnails, and the five groups the group box lists. Literal tables only; nothing is
// read from files. The window's catalogue procedures (frmChartBuilder) are built on these.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace ChartCatalogue {

/// One thumbnail of a group's list.
struct Thumbnail {
    int type = 0;     ///< chart type number
    QString key;      ///< the chart name, lower case
    QString caption;  ///< the text under the picture
    QString imageKey; ///< names a picture only
};

/// The chart name of a type 1 to 63, lower case; "" for any other number.
QString chartNameByNumber(int type);

/// The type number of a chart name (exact, lower case); 0 when the name is not in the table.
int chartNumberByName(const QString& name);

/// The group (0 single series, 1 multi series, 2 combination, 3 stacked, 4 scroll, 5 XY) by the
/// catalogue's ranges; 0 for any number outside them (26, 27 and 37 included).
int16_t chartGroup(int type);

/// The items of the group box, in list order: groups 0 to 4 (the XY group has none).
QStringList groupBoxItems();

/// The thumbnails of a group in list order; none for a group outside 0 to 5.
QList<Thumbnail> thumbnails(int group);

/// The type a group's list puts on the preview when it is filled; 0 for a group outside 0 to 5.
int groupDefaultType(int group);

/// True when the wizard can open and offer the type: 1 to 63 but 26, 27, 37 and the XY group.
bool isOffered(int type);

/// The type number a change of chart type reads from a chart name: the table's names in any case,
/// and "line" and "area" for 7 and 8; 0 for a name it does not know ("grid" included).
int changeChartNumber(const QString& name);

/// The group the grid is told for a group box index (0..5); 0 for any other index.
int gridGroupForIndex(int boxIndex);

/// The chart type the grid is told for a preview type: the single-series newcomers (funnel,
/// pyramid, spline, waterfall, Pareto) become 2, the multi-series ones 11, every other type passes.
int gridChartType(int type);

/// What the grid is told while the group box shows `boxIndex` and the preview holds `previewType`.
struct GridTarget {
    int group = 0;
    int type = 0;
    bool operator==(const GridTarget&) const = default;
};
GridTarget gridTarget(int boxIndex, int previewType);

/// True for the types that take no trend lines: pies, doughnuts, funnel and pyramid.
bool hasNoTrendLines(int type);

// What a type number is. Every rule that depends on a family of chart types asks here.

/// The pies and doughnuts, 2D and 3D: 3 to 6.
bool isPieOrDoughnut(int type);
/// The funnel and the pyramid: 38 and 39.
bool isFunnelOrPyramid(int type);
/// The XY charts, scatter and bubble: 29 and 30.
bool isXY(int type);
/// The charts stacked to 100 %: 59 to 63.
bool isStacked100Percent(int type);
/// The types with a secondary y-axis: 23, 25, 27, 28 and 36 (27 is never opened).
bool isDualY(int type);
/// The 2D single-y combinations, whose series may be areas over columns: 21 and 35.
bool isSingleYCombination2D(int type);
/// The combinations whose series are columns or lines, never areas: 24, 25, 28, 57 and 58.
bool isColumnLineCombination(int type);

/// Every image key of the thumbnails, in table order (one per offered type and XY type).
QStringList imageKeys();

} // namespace ChartCatalogue
