// A load's cells going into the grid's store in one pass: the same store as the cell-by-cell
// writes give, vertical lines and their marks included, with one repaint and each notification
// once.

#include "GridDump.h"
#include "grid/GridModel.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One value cell by its place in the grid. Rows count from 1 and value columns from 2, since
// column 1 holds the labels, so loadOf() turns col 2 into series 0.
struct Point {
    int row;
    int col;
    QString value;
    QString attributes;
    std::optional<int32_t> color;
};

// Cells that points does not list keep what resizing the values gives them, so a shape also covers
// loads with gaps.
struct LoadShape {
    const char* name;
    std::vector<std::pair<QString, QString>> categories; // label, vertical line text ("-" a bare line)
    std::vector<QString> series;
    std::vector<Point> points;
};

CellLoad loadOf(const LoadShape& shape) {
    CellLoad load;
    for (const auto& [label, line] : shape.categories) {
        CellLoad::Category category;
        category.label = load.texts.add(label);
        category.attributes = load.texts.add(u"label="_s + label + u"\r\n"_s);
        category.vline = !line.isEmpty();
        // An empty line text leaves vline false. "-" sets vline but leaves vlineSettings at its
        // default, while two blanks set vline and store a blank text.
        if (line != u"-")
            category.vlineSettings = load.texts.add(line);
        load.categories.push_back(category);
    }
    for (qsizetype i = 0; i < qsizetype(shape.series.size()); ++i) {
        CellLoad::Series series;
        series.name = load.texts.add(shape.series[std::size_t(i)]);
        series.attributes = load.texts.add(u"color=00FF00\r\n");
        // Odd series carry the colour value with its flag off, so both forms go into a load.
        series.hasColor = i % 2 == 0;
        series.color = 0xFF00;
        load.series.push_back(series);
    }
    // Sized before the points are placed: the second shape has 5 categories and 2 series, so 10
    // values, of which its points touch 4.
    load.values.resize(load.categories.size() * load.series.size());
    for (const Point& p : shape.points) {
        load.value(p.col - 2, p.row) = load.texts.add(p.value);
        // A colour alone is enough for an entry. In the second shape (1,2), (3,2) and (2,3) get
        // one, and (5,2) with its plain value does not.
        if (!p.attributes.isEmpty() || p.color) {
            CellLoad::PointExtras extras;
            extras.row = p.row;
            extras.col = p.col;
            extras.attributes = load.texts.add(p.attributes);
            extras.hasColor = p.color.has_value();
            extras.color = p.color.value_or(0);
            load.extras.push_back(extras);
        }
    }
    return load;
}

const LoadShape kShapes[] = {
    {"one cell", {{u"A"_s, {}}}, {u"S"_s}, {{1, 2, u"1"_s, {}, {}}}},
    {"lines first, middle and last",
     {{u"A"_s, u"color=FF0000"_s}, {u"B"_s, {}}, {u"C"_s, u"-"_s}, {u"D"_s, u"  "_s}, {u"E"_s, u"label=x"_s}},
     {u"S1"_s, u"S2"_s},
     {{1, 2, u"1"_s, u"tooltext=a\r\n"_s, 0x123456},
      {3, 2, {}, {}, 0x10},
      {5, 2, u"5"_s, {}, {}},
      {2, 3, u"x"_s, u"alpha=5\r\n"_s, {}}}},
    {"a line on the only row", {{u"A"_s, u"-"_s}}, {u"S"_s, u""_s, u"T"_s}, {}},
};

class GridLoadTest : public VurloTest, public ::testing::WithParamInterface<LoadShape> {};

TEST_P(GridLoadTest, TheStoreIsTheOneTheCellWritesGive) {
    for (const bool busy : {false, true}) {
        GridModel direct;
        GridModel written;
        for (GridModel* grid : {&direct, &written}) {
            grid->setFldWidth(0, 0, 99); // the old store goes whole
            grid->setBGridIsBusy(busy);
        }
        // Runs the repaints posted by the setup, which the spies would otherwise count.
        QCoreApplication::processEvents();
        QSignalSpy repaints(&direct, &GridModel::repaintRequested);
        QSignalSpy changes(&direct, &GridModel::propertyChanged);
        direct.loadCells(loadOf(GetParam()));
        // The qualified call runs IConverterGrid's own loadCells instead of GridModel's, which
        // gives the store to compare with.
        written.IConverterGrid::loadCells(loadOf(GetParam()));
        EXPECT_EQ(gridDump(direct), gridDump(written)) << (busy ? "busy" : "idle");
        QCoreApplication::processEvents();
        EXPECT_EQ(repaints.count(), busy ? 0 : 1);
        QStringList names;
        for (const QList<QVariant>& change : changes)
            names.append(change.at(0).toString());
        // The whole list is compared, so a repeated notification or another order fails too.
        EXPECT_EQ(names, QStringList({u"Rows"_s, u"Cols"_s, u"Data"_s}));
    }
}

// Test names take letters, digits and underscores, so "lines first, middle and last" becomes
// "lines_first__middle_and_last".
INSTANTIATE_TEST_SUITE_P(Shapes, GridLoadTest, ::testing::ValuesIn(kShapes), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.name);
    name.replace(u' ', u'_').replace(u',', u'_');
    return name.toStdString();
});

} // namespace
