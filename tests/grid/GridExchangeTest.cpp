// The grid's chart XML exchange through the real converter: loading a chart into the cells and
// building it back, the styles held beside the cells, when the cells reload (the same text, the
// same data), and what a chart that cannot be loaded leaves behind.

#include "datamodel/ConverterTestSupport.h"
#include "grid/GridModel.h"
#include "support/TestEnvironment.h"

#include "platform/chartdoc/ChartDocument.h"
#include "wizard/ChartCatalogue.h"
#include "styles/StyleRegistry.h"
#include "wizard/ChartTypeChange.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kTwoSeries = u"<chart caption='c'><categories><category label='Jan'/><category label='Feb'/>"
                           u"<vline color='FF0000'/><category label='Mar'/></categories>"
                           u"<dataset seriesName='A' color='AFD8F8'><set value='1'/><set value='2' alpha='50'/>"
                           u"<set value='3'/></dataset>"
                           u"<dataset seriesName='B'><set value='4'/><set value='5'/><set value='6' color='00FF00'/>"
                           u"</dataset></chart>"_s;

class GridExchangeTest : public VurloTest {
protected:
    GridExchangeTest() {
        grid.setQvChartType(11);
        grid.setQvChartGroup(2);
    }

    QString load(QString xml) { return grid.SetXML(xml); }
    QString handBack(QString xml, IGridModel::Reload rule = IGridModel::Reload::WhenDataDiffers) {
        const auto doc = XmlDoc::parse(xml);
        return grid.setParsedXml(xml, doc ? &*doc : nullptr, rule);
    }

    /// Every cell's text and attributes, row by row.
    QStringList cells() const {
        QStringList all;
        for (int r = 0; r <= grid.Rows(); ++r)
            for (int c = 1; c <= grid.Cols(); ++c)
                all.append(grid.Data(r, c) + u'|' + grid.SetAttributeAt(r, c) + u'|' + grid.VLineSettingsAt(r, c));
        return all;
    }

    GridModel grid;
};

TEST_F(GridExchangeTest, AChartFillsTheCellsAndComesBackWithItsData) {
    EXPECT_EQ(load(kTwoSeries), u"True"_s);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.Data(0, 1), u"Data Labels"_s);
    EXPECT_EQ(grid.Data(0, 2), u"A"_s);
    EXPECT_EQ(grid.Data(2, 1), u"Feb"_s);
    EXPECT_EQ(grid.Data(3, 3), u"6"_s);
    EXPECT_TRUE(grid.VLineExistsAt(2, 1));
    EXPECT_EQ(grid.CellColor(0, 2), 0xF8D8AF);
    EXPECT_EQ(grid.CellColor(3, 3), 0x00FF00);
    EXPECT_EQ(grid.SetAttributeAt(2, 2), u"alpha=50\r\n"_s);

    // Without styles, the built text is the converter's, byte for byte.
    EXPECT_EQ(canonicalBody(grid.GetXML(), false, false), canonicalBody(kTwoSeries, false, false));
}

TEST_F(GridExchangeTest, BuildingHidesTheEditorAndAnEmptyGridGivesTheBoundChartsText) {
    QSignalSpy hide(&grid, &GridModel::editorHideRequested);
    // No category row: no text is built, and GetXML gives the bound chart's own ("" unbound),
    // never an empty chart of the grid's own.
    EXPECT_EQ(grid.buildXml(), std::nullopt);
    EXPECT_EQ(grid.GetXML(), QString());
    struct Shown final : IGridChart {
        vb::AttributeDictionaryPtr gridChartElement() const override { return nullptr; }
        QString gridChartXml() const override { return u"<chart caption='shown'/>"_s; }
    } shown;
    grid.setBoundChart(&shown);
    EXPECT_EQ(grid.GetXML(), u"<chart caption='shown'/>"_s);
    grid.setBoundChart(nullptr);
    EXPECT_EQ(hide.count(), 3);
}

TEST_F(GridExchangeTest, StylesComeFromTheRootsChildrenAndGoBackLast) {
    struct Case {
        const char* name;
        QString xml;
        QString styles; ///< StyleXML afterwards, from "<styles id='before'/>"
    };
    const QString before = u"<styles id='before'/>"_s;
    const QString body = u"<categories><category label='a'/></categories><dataset><set value='1'/></dataset>"_s;
    const Case cases[] = {
        {"lower case", u"<chart>"_s + body + u"<styles><definition name='x'/></styles></chart>"_s,
         u"<styles><definition name=\"x\"/></styles>"_s},
        {"any case, first of two", u"<chart>"_s + body + u"<Styles a='1'/><styles a='2'/></chart>"_s,
         u"<Styles a=\"1\"/>"_s},
        {"after a declaration and a comment",
         u"<?xml version='1.0'?><!-- c --><chart>"_s + body + u"<!-- c --><styles a='3'/></chart>"_s,
         u"<styles a=\"3\"/>"_s},
        {"deeper than a child", u"<chart>"_s + body + u"<x><styles a='4'/></x></chart>"_s, before},
        {"none", u"<chart>"_s + body + u"</chart>"_s, before},
        {"does not parse", u"<chart><styles a='5'/>"_s, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.setStyleXML(before);
        load(c.xml);
        EXPECT_EQ(grid.StyleXML(), c.styles);
    }

    load(kTwoSeries);
    grid.setStyleXML(u"<styles><definition><style name='s' type='font'/></definition></styles>"_s);
    // The styles join the converter's text as they are; the chart's text is not parsed for it (the
    // styles' own small text is).
    const quint64 parses = XmlDoc::parseCount();
    const QString text = grid.GetXML();
    EXPECT_EQ(XmlDoc::parseCount() - parses, 1u);
    const auto built = XmlDoc::parse(text);
    ASSERT_TRUE(built);
    const auto children = built->root().childElements();
    EXPECT_EQ(children.last().xml(), u"<styles><definition><style name=\"s\" type=\"font\"/></definition></styles>"_s);
    EXPECT_EQ(canonicalBody(built->text(), false, false), canonicalBody(kTwoSeries, false, false));

    // Styles that do not parse count as none.
    grid.setStyleXML(u"<styles>"_s);
    EXPECT_FALSE(grid.GetXML().contains(u"styles"_s));
}

TEST_F(GridExchangeTest, TheSameTextLoadsOnceEvenOverEditsOrAReset) {
    load(kTwoSeries);
    grid.setData(1, 2, u"99"_s);
    EXPECT_EQ(load(kTwoSeries), u"True"_s);
    EXPECT_EQ(grid.Data(1, 2), u"99"_s);

    grid.ResetGrid();
    EXPECT_EQ(load(kTwoSeries), u"True"_s);
    EXPECT_EQ(grid.Data(1, 2), QString());
    EXPECT_EQ(grid.Data(0, 2), QString());
}

TEST_F(GridExchangeTest, BlankTextStandsForAnEmptyChartThatCannotBeLoaded) {
    load(kTwoSeries);
    const QStringList before = cells();
    grid.setStyleXML(u"<styles/>"_s);
    for (const QString& blank : {QString(), u"   "_s}) {
        QString xml = blank;
        EXPECT_EQ(grid.SetXML(xml), u"<chart></chart>"_s);
        EXPECT_EQ(xml, u"<chart></chart>"_s);
        EXPECT_EQ(cells(), before);
        EXPECT_EQ(grid.StyleXML(), u"<styles/>"_s);
    }
}

TEST_F(GridExchangeTest, AChartThatCannotBeLoadedLeavesTheCellsAsTheyWere) {
    load(kTwoSeries);
    grid.setData(1, 2, u"typed"_s);
    const QStringList before = cells();
    const QString bad[] = {
        u"<chart><categories><category label='a'/></categories>"_s,                     // malformed
        u"<chart a='1' a='2'><categories><category label='x'/></categories></chart>"_s, // repeated attribute
        u"<chart caption='x'><trendlines/></chart>"_s,                                  // no points at all
        u"<chart><categories/><dataset><set value='1'/></dataset></chart>"_s,           // no category
        u"<chart><categories><vline a='1'/><category label='a'/></categories>"
        u"<dataset><set value='1'/></dataset></chart>"_s,                   // line before a category
        u"<chart><categories><category label='a'/></categories></chart>"_s, // no data set
    };
    for (const QString& xml : bad) {
        SCOPED_TRACE(xml.toStdString());
        EXPECT_EQ(load(xml), u"<chart></chart>"_s);
        EXPECT_EQ(cells(), before);
        // A failed load is not "the last loaded": the same good text is still recognised.
        EXPECT_EQ(load(kTwoSeries), u"True"_s);
        EXPECT_EQ(grid.Data(1, 2), u"typed"_s);
    }
}

TEST_F(GridExchangeTest, FewerPointsThanCategoriesLoadAsEmptyValues) {
    EXPECT_EQ(load(u"<chart><categories><category label='a'/><category label='b'/></categories>"
                   u"<dataset seriesName='S'><set value='1'/></dataset></chart>"_s),
              u"True"_s);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Data(1, 2), u"1"_s);
    EXPECT_EQ(grid.Data(2, 1), u"b"_s);
    EXPECT_EQ(grid.Data(2, 2), QString());
}

// The chart as the plain reader takes it, and in forms it hands to the document way, which leaves
// the data key of a load by text to the first hand-back.
struct ChartForm {
    const char* name;
    QString prefix;
    QString label;
};

class HandBackTest : public GridExchangeTest, public ::testing::WithParamInterface<ChartForm> {
protected:
    QString chart() const {
        QString xml = GetParam().prefix + kTwoSeries;
        return xml.replace(u"label='Jan'"_s, u"label='"_s + GetParam().label + u"'"_s);
    }
};

TEST_P(HandBackTest, AHandBackReloadsOnlyWhenTheDataDiffer) {
    const QString chartXml = chart();
    load(chartXml);
    grid.setData(1, 2, u"typed"_s);
    grid.setStyleXML(QString());

    // Chart attributes, the private record, trend lines and styles are not the grid's data.
    QString optionChange = chartXml;
    optionChange.replace(u"<chart caption='c'>"_s, u"<chart caption='new' showValues='1'>"_s);
    optionChange.replace(u"</chart>"_s, u"<trendlines><line startValue='2'/></trendlines>"
                                        u"<PP_Internal><chart animation='0'/></PP_Internal><styles a='1'/></chart>"_s);
    EXPECT_EQ(handBack(optionChange), u"True"_s);
    EXPECT_EQ(grid.Data(1, 2), u"typed"_s);
    // The styles follow every document.
    EXPECT_EQ(grid.StyleXML(), u"<styles a=\"1\"/>"_s);

    // The same text by the whole-text rule reloads.
    EXPECT_EQ(handBack(optionChange, IGridModel::Reload::WhenTextDiffers), u"True"_s);
    EXPECT_EQ(grid.Data(1, 2), u"1"_s);

    // Another value is other data.
    grid.setData(1, 2, u"typed"_s);
    QString dataChange = optionChange;
    dataChange.replace(u"<set value='4'/>"_s, u"<set value='44'/>"_s);
    handBack(dataChange);
    EXPECT_EQ(grid.Data(1, 2), u"1"_s);
    EXPECT_EQ(grid.Data(1, 3), u"44"_s);

    // So is the same document for another grid type or group.
    grid.setData(1, 2, u"typed"_s);
    grid.setQvChartType(2);
    handBack(dataChange);
    EXPECT_EQ(grid.Data(1, 2), u"1"_s);
    grid.setData(1, 2, u"typed"_s);
    grid.setQvChartGroup(3);
    handBack(dataChange);
    EXPECT_EQ(grid.Data(1, 2), u"1"_s);
}

INSTANTIATE_TEST_SUITE_P(Forms, HandBackTest,
                         ::testing::Values(ChartForm{"Plain", QString(), u"Jan"_s},
                                           ChartForm{"Declaration", u"<?xml version='1.0'?>"_s, u"Jan"_s},
                                           ChartForm{"Comment", u"<!-- c -->"_s, u"Jan"_s},
                                           ChartForm{"Entity", QString(), u"J&amp;n"_s}),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the chart has taken the data the cells built, neither the text nor the data loaded before
// stand for the cells: the same text or data handed in again reload them, by either rule.
// The cells a chart loads into and the preview's reading of it agree, whatever prefixes its
// elements carry at any level: the preview draws the points the grid holds.
TEST_F(GridExchangeTest, TheCellsHoldWhatThePreviewReadsWhateverPrefixesTheElementsCarry) {
    struct Case {
        int group;
        QString xml;
    };
    for (const Case& c :
         {Case{2, u"<chart><categories><category label='a'/><category label='b'/><category label='c'/></categories>"
                  u"<dataset seriesName='S'><set value='3'/><x:set value='5'/><set value='4'/></dataset></chart>"_s},
          Case{1, u"<chart><set label='a' value='3'/><x:set label='b' value='5'/><x:vline color='FF0000'/>"
                  u"<SET label='c' value='4'/></chart>"_s},
          // Last: the grid keeps the styles of an earlier chart when the next has none.
          Case{2, u"<x:chart xmlns:x='u'><x:categories><category label='a'/><x:Category label='b'/>"
                  u"<x:vline color='FF0000'/><CATEGORY label='c'/><x:vline color='00FF00'/></x:categories>"
                  u"<x:dataset seriesName='S'><x:set value='3'/><X:SET value='5'/><set value='4'/></x:dataset>"
                  u"<DataSet seriesName='T'><y:set value='1'/><set value='2'/><y:set value='6'/></DataSet>"
                  u"<x:trendlines><x:line startValue='2'/></x:trendlines>"
                  u"<x:styles><x:definition><x:style name='F' type='font' size='12'/></x:definition>"
                  u"<x:application><x:apply toObject='caption' styles='F'/></x:application></x:styles></x:chart>"_s}}) {
        SCOPED_TRACE(c.xml.toStdString());
        grid.setQvChartGroup(c.group);
        ASSERT_EQ(load(c.xml), u"True"_s);
        const auto doc = ChartDocument::read(c.xml);
        ASSERT_TRUE(doc);
        const bool single = doc->dataSets.isEmpty();
        QStringList labels;
        for (const ChartCategory& category : doc->categories)
            labels.append(category.label);
        for (qsizetype i = 0; single && i < doc->singleSeries.labels.size(); ++i)
            labels.append(doc->singleSeries.labels.at(i));
        const QList<ChartDataSeries> series = single ? QList{doc->singleSeries} : doc->dataSets;

        ASSERT_EQ(grid.Rows(), labels.size());
        ASSERT_EQ(grid.Cols() - 1, series.size());
        for (int r = 1; r <= grid.Rows(); ++r) {
            EXPECT_EQ(grid.Data(r, 1), labels[r - 1]) << "row " << r;
            const bool line = std::any_of(doc->verticalLines.cbegin(), doc->verticalLines.cend(),
                                          [r](const ChartVerticalLine& v) { return v.afterIndex == r - 1; });
            EXPECT_EQ(grid.VLineExistsAt(r, 1), line) << "row " << r;
            for (int j = 0; j < series.size(); ++j) {
                ASSERT_EQ(series[j].points.size(), grid.Rows());
                EXPECT_EQ(grid.Data(r, j + 2).toDouble(), series[j].points[r - 1].value) << "row " << r << ", series " << j;
            }
        }
        EXPECT_EQ(!grid.StyleXML().isEmpty(), doc->fontFor(u"caption"_s).size > 0);
    }
}

TEST_F(GridExchangeTest, AfterTheChartTookTheCellsTheLastLoadNoLongerCounts) {
    for (const IGridModel::Reload rule : {IGridModel::Reload::WhenDataDiffers, IGridModel::Reload::WhenTextDiffers}) {
        load(kTwoSeries);
        grid.setData(1, 2, u"7"_s);
        grid.dataTakenFromCells();
        EXPECT_EQ(handBack(kTwoSeries, rule), u"True"_s);
        EXPECT_EQ(grid.Data(1, 2), u"1"_s) << int(rule);
    }
    load(kTwoSeries);
    grid.setData(1, 2, u"7"_s);
    grid.dataTakenFromCells();
    load(kTwoSeries);
    EXPECT_EQ(grid.Data(1, 2), u"1"_s);
}

TEST_F(GridExchangeTest, AHandBackOfDataThatCannotBeLoadedFailsEachTimeAndLeavesTheCells) {
    load(kTwoSeries);
    grid.setData(1, 2, u"typed"_s);
    const QString noDataSet = u"<chart caption='%1'><categories><category label='a'/></categories></chart>"_s;
    EXPECT_EQ(handBack(noDataSet.arg(1)), u"<chart></chart>"_s);
    EXPECT_EQ(handBack(noDataSet.arg(2)), u"<chart></chart>"_s);
    EXPECT_EQ(grid.Data(1, 2), u"typed"_s);
    // Loadable data after them load.
    QString other = kTwoSeries;
    other.replace(u"Jan"_s, u"January"_s);
    EXPECT_EQ(handBack(other), u"True"_s);
    EXPECT_EQ(grid.Data(1, 1), u"January"_s);
    // And the whole-text rule always asks the converter.
    EXPECT_EQ(handBack(noDataSet.arg(2), IGridModel::Reload::WhenTextDiffers), u"<chart></chart>"_s);
}

TEST_F(GridExchangeTest, EveryHandOverRepaints) {
    QCoreApplication::processEvents();
    QSignalSpy repainted(&grid, &GridModel::repaintRequested);
    for (const QString& xml : {kTwoSeries, kTwoSeries, u"<chart"_s}) {
        load(xml);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(repainted.count(), 3);
}

/// Every chart type the wizard offers, as its group box lists them: its sample goes into the grid
/// and back with nothing lost, styles included.
struct OfferedType {
    int boxIndex;
    int type;
};

class OfferedTypeExchange : public GridExchangeTest, public ::testing::WithParamInterface<OfferedType> {};

TEST_P(OfferedTypeExchange, TheSampleGoesThroughTheGridAndBack) {
    const auto [boxIndex, type] = GetParam();
    const ChartCatalogue::GridTarget target = ChartCatalogue::gridTarget(boxIndex, type);
    grid.setQvChartType(target.type);
    grid.setQvChartGroup(target.group);
    QString sample = ChartTypeChange::xmlForType(type);
    sample.replace(u"</chart>"_s,
                   u"<styles><definition><style name='f' type='font' size='9'/></definition>"
                   u"<application><apply toObject='caption' styles='f'/></application></styles></chart>"_s);
    ASSERT_EQ(load(sample), u"True"_s);
    const QString built = grid.GetXML();
    const bool single = target.group == 1;
    EXPECT_EQ(canonicalBody(built, single, false), canonicalBody(sample, single, false)) << built.toStdString();
    EXPECT_EQ(mXMLUtils::ExtractStylesXML(built), mXMLUtils::ExtractStylesXML(sample));
}

std::vector<OfferedType> groupBoxTypes() {
    std::vector<OfferedType> types;
    for (int boxIndex = 0; boxIndex < ChartCatalogue::groupBoxItems().size(); ++boxIndex)
        for (const ChartCatalogue::Thumbnail& thumbnail : ChartCatalogue::thumbnails(boxIndex))
            types.push_back({boxIndex, thumbnail.type});
    return types;
}

INSTANTIATE_TEST_SUITE_P(GroupBox, OfferedTypeExchange, ::testing::ValuesIn(groupBoxTypes()), [](const auto& info) {
    return std::to_string(info.param.type) + "_" + ChartCatalogue::chartNameByNumber(info.param.type).toStdString();
});

} // namespace
