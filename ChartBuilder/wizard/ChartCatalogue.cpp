/*
 * Answers questions about chart types from one constant table whose index is the type number less
 * one. Names, groups, thumbnails and image keys are read from its rows, while the family tests and
 * the grid's numbering are written out as literal type numbers. A new or moved row therefore means
 * checking those literals, the default types and the group box order as well. Nothing here changes
 * state, so the functions can be called in any order.
 */
#include "ChartCatalogue.h"

#include <algorithm>
#include <array>

namespace ChartCatalogue {
namespace {

// The row's place in the table is its type number, so rows cannot be reordered freely. A position
// of 0 keeps a type out of thumbnails, isOffered and imageKeys, though its name can still be
// looked up.
struct Row {
    const char16_t* name;
    int16_t group;
    int position; ///< place in the group's thumbnail list, from 1; 0 for no thumbnail
    const char16_t* caption;
    const char16_t* imageKey;
};

// Indexed by chart type number - 1.
constexpr std::array<Row, 63> kRows{{
    {u"column3d", 0, 2, u"3D Column", u"Column3D"},
    {u"column2d", 0, 1, u"2D Column", u"Column2D"},
    {u"pie3d", 0, 4, u"3D Pie", u"pie3d"},
    {u"pie2d", 0, 3, u"2D Pie", u"pie2d"},
    {u"doughnut3d", 0, 6, u"3D Doughnut", u"doughnut3d"},
    {u"doughnut2d", 0, 5, u"2D Doughnut", u"doughnut2d"},
    {u"line2d", 0, 7, u"Line", u"line2d"},
    {u"area2d", 0, 8, u"Area", u"area2d"},
    {u"bar2d", 0, 9, u"2D Bar", u"bar2d"},
    {u"mscolumn3d", 1, 2, u"3D Column", u"MSColumn3D"},
    {u"mscolumn2d", 1, 1, u"2D Column", u"MSColumn2D"},
    {u"msline", 1, 6, u"Line", u"MSLine"},
    {u"msarea", 1, 5, u"Area", u"MSArea"},
    {u"msbar3d", 1, 4, u"3D Bar", u"MSBar3D"},
    {u"msbar2d", 1, 3, u"2D Bar", u"MSBar2D"},
    {u"stackedcolumn3d", 3, 2, u"3D Column", u"StackedColumn3D"},
    {u"stackedcolumn2d", 3, 1, u"2D Column", u"StackedColumn2D"},
    {u"stackedarea2d", 3, 3, u"2D Area", u"StackedArea2D"},
    {u"stackedbar3d", 3, 5, u"3D Bar", u"StackedBar3D"},
    {u"stackedbar2d", 3, 4, u"2D Bar", u"StackedBar2D"},
    {u"mscombi2d", 2, 2, u"2D Combi Single Y", u"MSCombi2D"},
    {u"mscombi3d", 2, 1, u"True 3D Combi", u"MSCombi3D"},
    {u"mscombidy2d", 2, 4, u"2D Combi Dual Y", u"MSCombiDY2D"},
    {u"mscolumnline3d", 2, 3, u"3D Combi Single Y", u"MSColumnLine3D"},
    {u"mscolumn3dlinedy", 2, 5, u"3D Combi Dual Y", u"MSColumn3DLineDY"},
    {u"msstackedcolumn2d", 0, 0, u"", u""},
    {u"msstackedcolumn2dlinedy", 0, 0, u"", u""},
    {u"stackedcolumn3dlinedy", 2, 6, u"3D Stacked Combi Dual Y", u"stacked3dcolumnlinedy"},
    {u"scatter", 5, 2, u"Scatter", u"Scatter"},
    {u"bubble", 5, 1, u"Bubble", u"Bubble"},
    {u"scrollcolumn2d", 4, 1, u"2D Column", u"ScrollColumn2D"},
    {u"scrollline2d", 4, 2, u"2D Line", u"ScrollLine2D"},
    {u"scrollarea2d", 4, 3, u"2D Area", u"ScrollArea2D"},
    {u"scrollstackedcolumn2d", 4, 4, u"2D Stacked Column", u"ScrollStackedColumn2D"},
    {u"scrollcombi2d", 4, 5, u"2D Combination", u"ScrollCombi2D"},
    {u"scrollcombidy2d", 4, 6, u"2D Combination Dual (Y-Axis)", u"ScrollCombiDY2D"},
    {u"grid", 0, 0, u"", u""},
    {u"funnel", 0, 10, u"Funnel", u"Funnel"},
    {u"pyramid", 0, 11, u"Pyramid", u"Pyramid"},
    {u"radar", 1, 11, u"Radar", u"Radar"},
    {u"logmscolumn2d", 1, 9, u"Logarithmic Column", u"LogMSColumn2D"},
    {u"logmsline", 1, 10, u"Logarithmic Line", u"LogMSLine"},
    {u"spline", 0, 12, u"Spline", u"Spline"},
    {u"splinearea", 0, 13, u"Spline Area", u"SplineArea"},
    {u"msspline", 1, 7, u"Spline", u"MSSpline"},
    {u"mssplinearea", 1, 8, u"Spline Area", u"MSSplineArea"},
    {u"waterfall2d", 0, 14, u"Waterfall/Cascade", u"waterfall"},
    {u"dragarea", 1, 13, u"Drag-able Area", u"dragarea"},
    {u"dragcolumn2d", 1, 12, u"Drag-able Column", u"dragcolumn"},
    {u"dragline", 1, 14, u"Drag-able Line", u"dragline"},
    {u"inversemsarea", 1, 15, u"Inverse Area", u"inversearea"},
    {u"inversemscolumn2d", 1, 16, u"Inverse 2D Column", u"inversecolumn"},
    {u"inversemsline", 1, 17, u"Inverse 2D Line", u"inverseline"},
    {u"pareto2dchart", 0, 15, u"2D Pareto", u"pareto2d"},
    {u"pareto3dchart", 0, 16, u"3D Pareto", u"pareto3d"},
    {u"marimekko", 1, 18, u"Marimekko", u"marimekko"},
    {u"stackedcolumnline2d", 2, 7, u"2D Stacked Column Line", u"stacked2dcolumnline"},
    {u"stackedcolumnline3d", 2, 8, u"3D Stacked Column Line", u"stacked3dcolumnline"},
    {u"stacked100percolumn2d", 3, 6, u"100% 2D Column", u"stacked100percolumn2d"},
    {u"stacked100percolumn3d", 3, 7, u"100% 3D Column", u"stacked100percolumn3d"},
    {u"stacked100perarea2d", 3, 8, u"100% 2D Area", u"stacked100perarea"},
    {u"stacked100perbar2d", 3, 9, u"100% 2D Bar", u"stacked100perbar2d"},
    {u"stacked100perbar3d", 3, 10, u"100% 3D Bar", u"stacked100perbar3d"},
}};

// Indexed by group. The default is the type at position 1 except in group 2, which starts on type
// 21 at position 2 and not on 22.
constexpr std::array<int, 6> kGroupDefaultType{2, 11, 21, 17, 31, 30};

} // namespace

QString chartNameByNumber(int type) {
    if (type < 1 || type > int(kRows.size()))
        return QString();
    return QString::fromUtf16(kRows[size_t(type - 1)].name);
}

// The comparison is exact: "msline" sits at index 11 and gives 12, while "MSLine" gives 0. Callers
// with names in mixed case go through changeChartNumber.
int chartNumberByName(const QString& name) {
    for (size_t i = 0; i < kRows.size(); ++i)
        if (name == QStringView(kRows[i].name))
            return int(i + 1);
    return 0;
}

// A result of 0 means single series as well as a number outside the table, so it cannot serve as a
// validity test; isOffered can tell the two apart.
int16_t chartGroup(int type) {
    if (type < 1 || type > int(kRows.size()))
        return 0;
    // The table's group column follows the catalogue's ranges exactly (26 and 27 give 0).
    return kRows[size_t(type - 1)].group;
}

// The index of an item is its group number, so the order has to follow the table's group column.
QStringList groupBoxItems() {
    return {QStringLiteral("Single Series"), QStringLiteral("Multi Series"), QStringLiteral("Combination Charts"),
            QStringLiteral("Stacked Charts"), QStringLiteral("Scroll Charts")};
}

// Rows come in type order, which is not display order: group 0 is found as types 1, 2, 3, 4 with
// positions 2, 1, 4, 3, and is returned as 2, 1, 4, 3.
QList<Thumbnail> thumbnails(int group) {
    QList<std::pair<int, Thumbnail>> found;
    for (size_t i = 0; i < kRows.size(); ++i) {
        const Row& row = kRows[i];
        if (row.group == group && row.position > 0)
            found.append({row.position, Thumbnail{int(i + 1), QString::fromUtf16(row.name),
                                                  QString::fromUtf16(row.caption), QString::fromUtf16(row.imageKey)}});
    }
    // std::sort does not keep equal elements in order, so positions must stay unique within a
    // group.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Thumbnail> out;
    for (const auto& f : found)
        out.append(f.second);
    return out;
}

int groupDefaultType(int group) {
    if (group < 0 || group >= int(kGroupDefaultType.size()))
        return 0;
    return kGroupDefaultType[size_t(group)];
}

// The position test drops 26, 27 and 37. The XY types have thumbnails, so they need the separate
// test on group 5.
bool isOffered(int type) {
    if (type < 1 || type > int(kRows.size()))
        return false;
    const Row& row = kRows[size_t(type - 1)];
    return row.position > 0 && row.group != 5;
}

// The bare names "line" and "area" are tested first because the table knows these charts only as
// "line2d" and "area2d".
int changeChartNumber(const QString& name) {
    const QString lower = name.toLower();
    if (lower == u"line")
        return 7;
    if (lower == u"area")
        return 8;
    const int type = chartNumberByName(lower);
    // "grid" has a number in the table but is no chart a type change can make.
    return type == 37 ? 0 : type;
}

// The grid numbers its groups differently from the group box: index 3 (stacked) becomes 5, index 4
// (scroll) stays 4.
int gridGroupForIndex(int boxIndex) {
    static constexpr std::array<int, 6> kGridGroup{1, 2, 3, 5, 4, 7};
    if (boxIndex < 0 || boxIndex >= int(kGridGroup.size()))
        return 0;
    return kGridGroup[size_t(boxIndex)];
}

// The first list holds only types of group 0 and the second only types of group 1, so 47 becomes 2
// and 45 becomes 11. Type 56, though in group 1, passes unchanged.
int gridChartType(int type) {
    switch (type) {
    case 38:
    case 39:
    case 43:
    case 44:
    case 47:
    case 54:
    case 55:
        return 2;
    case 40:
    case 41:
    case 42:
    case 45:
    case 46:
    case 48:
    case 49:
    case 50:
    case 51:
    case 52:
    case 53:
        return 11;
    default:
        return type;
    }
}

// The preview type outranks the box: index 4 with type 35 first gives group 4, then 3, and the
// type stays 35.
GridTarget gridTarget(int boxIndex, int previewType) {
    GridTarget target{gridGroupForIndex(boxIndex), gridChartType(previewType)};
    // The two scroll combinations hold line sets, which the grid keeps as a combination does.
    if (previewType == 35 || previewType == 36)
        target.group = 3;
    return target;
}

bool hasNoTrendLines(int type) {
    return isPieOrDoughnut(type) || isFunnelOrPyramid(type);
}

bool isPieOrDoughnut(int type) {
    return type >= 3 && type <= 6;
}

bool isFunnelOrPyramid(int type) {
    return type == 38 || type == 39;
}

bool isXY(int type) {
    return type == 29 || type == 30;
}

bool isStacked100Percent(int type) {
    return type >= 59 && type <= 63;
}

// The families overlap: 25 and 28 are also column and line combinations, so a caller testing
// several families must mind the order of its tests.
bool isDualY(int type) {
    return type == 23 || type == 25 || type == 27 || type == 28 || type == 36;
}

bool isSingleYCombination2D(int type) {
    return type == 21 || type == 35;
}

bool isColumnLineCombination(int type) {
    return type == 24 || type == 25 || type == 28 || type == 57 || type == 58;
}

// Keys keep the spelling of the table and cannot be derived from the chart name: "waterfall2d" has
// the key "waterfall".
QStringList imageKeys() {
    QStringList keys;
    for (const Row& row : kRows)
        if (row.position > 0)
            keys.append(QString::fromUtf16(row.imageKey));
    return keys;
}

} // namespace ChartCatalogue
