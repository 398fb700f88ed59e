// The chart engine's headless half: the chart XML read into a document, the kind of every offered
// chart name, and the numbers as the chart writes them.

#include "platform/chartdoc/ChartDocument.h"
#include "platform/chartdoc/ChartKind.h"
#include "platform/chartdoc/ChartNumberFormat.h"
#include "platform/xml/XmlDoc.h"
#include "wizard/ChartCatalogue.h"
#include "wizard/ChartTypeChange.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>

namespace {

using namespace Qt::StringLiterals;

QList<int> offeredTypes() {
    QList<int> types;
    for (int type = 1; type <= 63; ++type)
        if (ChartCatalogue::isOffered(type))
            types.append(type);
    return types;
}

class SampleRead : public ::testing::TestWithParam<int> {};

// Every offered type's built-in sample reads into the data its kind draws: the root's single series
// for single-series kinds, four categories and named data sets for the others.
TEST_P(SampleRead, ReadsTheDataItsKindDraws) {
    const int type = GetParam();
    const QString name = ChartCatalogue::chartNameByNumber(type);
    const ChartKind kind = ChartKind::fromName(name);
    ASSERT_NE(kind.plot, ChartKind::Plot::None) << name.toStdString();

    const auto doc = ChartDocument::read(ChartTypeChange::xmlForType(type));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->chart.text(u"caption"), QStringLiteral("Product-wise sales"));
    EXPECT_EQ(doc->chart.text(u"subcaption"), QStringLiteral("Comparison"));
    EXPECT_EQ(doc->chart.text(u"numberprefix"), QStringLiteral("$"));
    if (!kind.multiSeries) {
        ASSERT_EQ(doc->singleSeries.points.size(), 4);
        EXPECT_EQ(doc->singleSeries.labels.at(2), QStringLiteral("Product C"));
        EXPECT_EQ(doc->singleSeries.points[2].value, 464200);
        return;
    }
    ASSERT_EQ(doc->categories.size(), 4);
    EXPECT_EQ(doc->categories[3].label, QStringLiteral("Product D"));
    ASSERT_EQ(doc->dataSets.size(), 2);
    for (const ChartDataSeries& set : doc->dataSets)
        EXPECT_EQ(set.points.size(), 4);
    if (kind.dualY) {
        EXPECT_EQ(doc->dataSets[1].attributes.text(u"parentyaxis"), QStringLiteral("S"));
    }
    if (kind.plot == ChartKind::Plot::Combination) {
        EXPECT_EQ(doc->dataSets[1].attributes.text(u"renderas").toLower(), QStringLiteral("line"));
    }
}

INSTANTIATE_TEST_SUITE_P(OfferedTypes, SampleRead, ::testing::ValuesIn(offeredTypes()),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return ChartCatalogue::chartNameByNumber(param.param).toStdString();
                         });

TEST(ChartKind, NamesInAnyCaseAndTheVariantsTheyCarry) {
    const ChartKind dy = ChartKind::fromName(QStringLiteral("MSColumn3DLineDY"));
    EXPECT_EQ(dy.plot, ChartKind::Plot::Combination);
    EXPECT_TRUE(dy.threeD && dy.dualY && dy.multiSeries);
    const ChartKind percent = ChartKind::fromName(QStringLiteral("stacked100perbar2d"));
    EXPECT_EQ(percent.plot, ChartKind::Plot::Bar);
    EXPECT_TRUE(percent.stacked && percent.percent && !percent.threeD);
    EXPECT_TRUE(ChartKind::fromName(QStringLiteral("logmsline")).logarithmic);
    EXPECT_TRUE(ChartKind::fromName(QStringLiteral("inversemsarea")).inverse);
    EXPECT_EQ(ChartKind::fromName(QStringLiteral("dragcolumn2d")).plot, ChartKind::Plot::Column);
    EXPECT_TRUE(ChartKind::fromName(QStringLiteral("doughnut3d")).hasNoAxes());
    EXPECT_EQ(ChartKind::fromName(QStringLiteral("grid")).plot, ChartKind::Plot::None);
    EXPECT_EQ(ChartKind::fromName(QString()).plot, ChartKind::Plot::None);
}

TEST(ChartDocument, RefusesWhatIsNoChart) {
    for (const char* xml : {"", "<chart caption='a'", "<graph/>", "not xml", "<chart/><chart/>"})
        EXPECT_FALSE(ChartDocument::read(QString::fromUtf8(xml))) << xml;
    EXPECT_TRUE(ChartDocument::read(QStringLiteral("<CHART/>")));
}

// Elements are told apart by the name after any prefix, in any case, as the grid reads them: a
// prefixed point is drawn where the grid holds it, not dropped with the next point taking its place.
TEST(ChartDocument, ElementNamesAreReadAfterAnyPrefix) {
    const auto doc = ChartDocument::read(QStringLiteral(
        "<v:chart xmlns:v='u' xmlns:x='u' caption='p'><categories><category label='a'/><x:category label='b'/>"
        "<x:VLINE color='FF0000'/><category label='c'/></categories>"
        "<dataset seriesName='S'><set value='3'/><x:set value='5'/><set value='4'/></dataset>"
        "<x:dataset seriesName='T'><x:dataset seriesName='U'><X:Set value='6'/></x:dataset></x:dataset>"
        "<x:lineset seriesName='L'><x:set value='7'/></x:lineset>"
        "<x:trendlines><x:line startValue='10'/></x:trendlines><x:vTrendlines><line startValue='1'/></x:vTrendlines>"
        "<x:styles><x:definition><x:style name='Big' type='font' size='14'/></x:definition>"
        "<x:application><x:apply toObject='Caption' styles='Big'/></x:application></x:styles></v:chart>"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->chart.text(u"caption"), QStringLiteral("p"));
    ASSERT_EQ(doc->categories.size(), 3);
    EXPECT_EQ(doc->categories[1].label, QStringLiteral("b"));
    EXPECT_EQ(doc->categories[2].label, QStringLiteral("c"));
    ASSERT_EQ(doc->verticalLines.size(), 1);
    EXPECT_EQ(doc->verticalLines[0].afterIndex, 1);
    ASSERT_EQ(doc->dataSets.size(), 3);
    const ChartDataSeries& s = doc->dataSets[0];
    ASSERT_EQ(s.points.size(), 3);
    EXPECT_EQ(s.points[0].value, 3);
    EXPECT_EQ(s.points[1].value, 5);
    EXPECT_EQ(s.points[2].value, 4);
    EXPECT_EQ(doc->dataSets[1].seriesName, QStringLiteral("U"));
    EXPECT_TRUE(doc->dataSets[1].nested);
    ASSERT_EQ(doc->dataSets[1].points.size(), 1);
    EXPECT_EQ(doc->dataSets[1].points[0].value, 6);
    EXPECT_EQ(doc->dataSets[2].attributes.text(u"renderas"), QStringLiteral("line"));
    ASSERT_EQ(doc->trendLines.size(), 2);
    EXPECT_EQ(doc->trendLines[0].start, 10);
    EXPECT_TRUE(doc->trendLines[1].vertical);
    EXPECT_EQ(doc->fontFor(QStringLiteral("caption")).size, 14);

    // The root's own points, and the name after the first ":" only: "p:q:set" is no point.
    const auto single = ChartDocument::read(
        QStringLiteral("<chart><set label='a' value='3'/><x:set label='b' value='5'/><p:q:set value='9'/>"
                       "<x:vline/><SET label='c' value='4'/></chart>"));
    ASSERT_TRUE(single);
    ASSERT_EQ(single->singleSeries.points.size(), 3);
    EXPECT_EQ(single->singleSeries.points[1].value, 5);
    EXPECT_EQ(single->singleSeries.labels.at(1), QStringLiteral("b"));
    EXPECT_EQ(single->singleSeries.points[2].value, 4);
    ASSERT_EQ(single->verticalLines.size(), 1);
    EXPECT_EQ(single->verticalLines[0].afterIndex, 1);
}

// Values that are no numbers are gaps; attribute names are found in any case; the first of two
// spellings of one name wins.
TEST(ChartDocument, NonNumbersAreGapsAndNamesMatchInAnyCase) {
    const auto doc = ChartDocument::read(QStringLiteral(
        "<chart YAxisMaxValue='90' showLegend=' 0 '><categories><category name='Q1'/><category label='Q2'/>"
        "<vline color='FF0000'/><category label='Q3'/></categories>"
        "<dataset seriesName='S' Color='00FF00' color='0000FF'><set value='1.5'/><set value='n/a'/><set/>"
        "<set Value=' 7 '/></dataset></chart>"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->chart.number(u"yaxismaxvalue", 0), 90);
    EXPECT_FALSE(doc->chart.flag(u"showlegend", true));
    EXPECT_TRUE(doc->chart.flag(u"missing", true));
    EXPECT_EQ(doc->categories[0].label, QStringLiteral("Q1"));
    ASSERT_EQ(doc->verticalLines.size(), 1);
    EXPECT_EQ(doc->verticalLines[0].afterIndex, 1);
    const ChartDataSeries& set = doc->dataSets.at(0);
    EXPECT_EQ(set.attributes.text(u"color"), QStringLiteral("00FF00"));
    ASSERT_EQ(set.points.size(), 4);
    EXPECT_EQ(set.points[0].value, 1.5);
    EXPECT_TRUE(std::isnan(set.points[1].value));
    EXPECT_TRUE(std::isnan(set.points[2].value));
    EXPECT_EQ(set.points[3].value, 7);
}

// A value reads as the C form of a number with blanks around, or is a gap: read from the stored
// bytes or as text, the result is the same as the text's own reading.
TEST(ChartDocument, ValuesReadAsNumbersInTheCFormOrAreGaps) {
    const double gap = std::nan("");
    struct Case {
        QString text;
        double value;
    };
    const QList<Case> cases{
        {QStringLiteral("1.5"), 1.5},    {QStringLiteral(" 7\t"), 7},   {QStringLiteral("+5"), 5},
        {QStringLiteral("-0.25"), -0.25}, {QStringLiteral("1E3"), 1000}, {QStringLiteral(".5"), 0.5},
        {QStringLiteral("1,000"), gap},  {QStringLiteral("0x10"), gap},  {QStringLiteral("inf"), gap},
        {QStringLiteral("nan"), gap},    {QStringLiteral("1e309"), gap}, {QString(), gap},
        {QStringLiteral("5 5"), gap},    {QStringLiteral("--5"), gap},   {QStringLiteral("+-5"), gap},
        {QString(QChar(0x00A0)) + QStringLiteral("8"), 8},
    };
    QString xml = QStringLiteral("<chart>");
    for (const Case& c : cases)
        xml += QStringLiteral("<set value='%1'/>").arg(c.text.toHtmlEscaped());
    const auto doc = ChartDocument::read(xml + QStringLiteral("</chart>"));
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->singleSeries.points.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const double read = doc->singleSeries.points[i].value;
        if (std::isnan(cases[i].value))
            EXPECT_TRUE(std::isnan(read)) << cases[i].text.toStdString();
        else
            EXPECT_EQ(read, cases[i].value) << cases[i].text.toStdString();
    }
    // Edge forms the table does not settle read as the text reads them.
    for (const char* text : {"5.", "1e-400", "00.5", "1e+2", "-0"}) {
        const auto one = ChartDocument::read(QStringLiteral("<chart><set value='%1'/></chart>").arg(QLatin1String(text)));
        bool ok = false;
        const double expected = QString::fromLatin1(text).toDouble(&ok);
        const double read = one->singleSeries.points[0].value;
        if (ok && std::isfinite(expected))
            EXPECT_EQ(read, expected) << text;
        else
            EXPECT_TRUE(std::isnan(read)) << text;
    }
}

// A chart that declares its input separators (as a paste or an import records them) has its values
// read with them, in every place a value stands, its trend lines' too; a chart that declares none
// reads the C form.
TEST(ChartDocument, ValuesReadWithTheChartsInputSeparators) {
    const double gap = std::nan("");
    struct Case {
        const char* what;
        QString separators; // the root's attributes
        QList<double> values; // of "2,000", "1.234,5", "2,5", "-3,5e3", "1.5", " "
    };
    const QList<Case> cases{
        {"none declared", QString(), {gap, gap, gap, gap, 1.5, gap}},
        {"period and comma", u"indecimalseparator='.' inthousandseparator=','"_s, {2000, gap, 25, -35000, 1.5, gap}},
        {"comma and period", u"indecimalseparator=',' inthousandseparator='.'"_s, {2, 1234.5, 2.5, -3500, 15, gap}},
        {"comma and period, named in mixed case", u"inDecimalSeparator=',' INTHOUSANDSEPARATOR='.'"_s,
         {2, 1234.5, 2.5, -3500, 15, gap}},
        {"a thousands separator alone", u"inthousandseparator=','"_s, {2000, gap, 25, -35000, 1.5, gap}},
        {"separators that are no single mark", u"indecimalseparator='' inthousandseparator='..'"_s,
         {gap, gap, gap, gap, 1.5, gap}},
    };
    const QStringList texts{u"2,000"_s, u"1.234,5"_s, u"2,5"_s, u"-3,5e3"_s, u"1.5"_s, u" "_s};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString points;
        for (const QString& text : texts)
            points += u"<set value='%1'/>"_s.arg(text);
        QString data;
        for (const QString& text : texts)
            data += u"<set value='%1' color='FF0000'/>"_s.arg(text);
        // Each text as a line's start, and as the end of a line that starts at 0.
        QString lines;
        for (const QString& text : texts)
            lines += u"<line startValue='%1'/><line startvalue='0' EndValue='%1'/>"_s.arg(text);
        const QString xml = u"<chart %1>%2<categories/><dataset>%3</dataset><trendlines>%4</trendlines>"
                            u"<vtrendlines>%4</vtrendlines></chart>"_s.arg(c.separators, points, data, lines);
        auto doc = ChartDocument::read(xml);
        ASSERT_TRUE(doc);
        const auto expectTrendLines = [&] {
            ASSERT_EQ(doc->trendLines.size(), 4 * texts.size());
            for (qsizetype i = 0; i < doc->trendLines.size(); ++i) {
                const ChartTrendLine& line = doc->trendLines[i];
                // An end that is no number is the start.
                const double value = c.values[(i / 2) % texts.size()];
                const double wanted = i % 2 == 1 && std::isnan(value) ? 0 : value;
                const double read = i % 2 == 0 ? line.start : line.end;
                if (std::isnan(wanted))
                    EXPECT_TRUE(std::isnan(read)) << "trend line " << i << " read as " << read;
                else
                    EXPECT_EQ(read, wanted) << "trend line " << i;
                if (i % 2 == 0) { // without an end, the line ends where it starts
                    EXPECT_TRUE(line.end == line.start || (std::isnan(line.end) && std::isnan(line.start)));
                }
            }
        };
        expectTrendLines();
        // The rest read again alone reads them alike.
        const auto tree = XmlDoc::parse(xml);
        ASSERT_TRUE(tree);
        ASSERT_TRUE(doc->readAttributes(*tree));
        expectTrendLines();
        for (const ChartDataSeries* series : {&doc->singleSeries, &doc->dataSets[0]}) {
            ASSERT_EQ(series->points.size(), texts.size());
            for (qsizetype i = 0; i < texts.size(); ++i) {
                const double read = series->points[i].value;
                if (std::isnan(c.values[i]))
                    EXPECT_TRUE(std::isnan(read)) << texts[i].toStdString() << " read as " << read;
                else
                    EXPECT_EQ(read, c.values[i]) << texts[i].toStdString();
            }
        }
    }
}

// A root can carry thousands of a host's settings: names are found, and the first of a name wins,
// however many there are.
TEST(ChartDocument, ManyAttributesKeepTheFirstOfEachName) {
    QString xml = QStringLiteral("<chart");
    for (int i = 0; i < 2000; ++i)
        xml += QStringLiteral(" k%1='%1'").arg(i);
    xml += QStringLiteral(" K5x='first'/>");
    auto doc = ChartDocument::read(xml);
    ASSERT_TRUE(doc);
    ChartAttributes& a = doc->chart;
    EXPECT_EQ(a.items().size(), 2001);
    EXPECT_EQ(a.text(u"k1999"), QStringLiteral("1999"));
    EXPECT_EQ(a.number(u"k3", 0), 3);
    a.insert(QStringLiteral("K5X"), QStringLiteral("second"));
    EXPECT_EQ(a.text(u"k5x"), QStringLiteral("first"));
    EXPECT_FALSE(a.contains(u"k2000"));
    ChartAttributes few;
    few.insert(QStringLiteral("A"), QStringLiteral("1"));
    few.insert(QStringLiteral("a"), QStringLiteral("2"));
    EXPECT_EQ(few.text(u"a"), QStringLiteral("1"));
}

TEST(ChartDocument, StackedGroupsLineSetsXYPointsTrendLinesAndStyles) {
    const auto doc = ChartDocument::read(QStringLiteral(
        "<chart><categories><category label='a'/></categories>"
        "<dataset><dataset seriesName='A'><set value='1'/></dataset><dataset seriesName='B'><set value='2'/></dataset>"
        "</dataset><dataset><dataset seriesName='C'><set value='3'/></dataset></dataset>"
        "<lineset seriesName='L'><set value='4'/></lineset>"
        "<dataset seriesName='XY'><set x='1' y='2' z='3'/><set x='q' y='4'/></dataset>"
        "<trendlines><line startValue='10' displayvalue='Goal'/><line startvalue='5' endValue='8'/></trendlines>"
        "<vTrendlines><line startValue='1' endValue='2' isTrendZone='1'/></vTrendlines>"
        "<styles><definition><style name='Big' type='font' size='14' bold='1'/>"
        "<style name='Red' type='Font' color='FF0000' bold='0'/><style name='Glow_0' type='Glow' color='00FF00'/>"
        "</definition><application><apply toObject='Caption' styles='Big,Red,Glow_0'/></application></styles></chart>"));
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->dataSets.size(), 5);
    EXPECT_EQ(doc->dataSets[1].stackGroup, 0);
    EXPECT_EQ(doc->dataSets[2].seriesName, QStringLiteral("C"));
    EXPECT_EQ(doc->dataSets[2].stackGroup, 1);
    EXPECT_EQ(doc->dataSets[3].attributes.text(u"renderas"), QStringLiteral("line"));
    const ChartDataSeries& xy = doc->dataSets[4];
    EXPECT_EQ(xy.xyzAt(0).x, 1);
    EXPECT_EQ(xy.xyzAt(0).z, 3);
    EXPECT_TRUE(std::isnan(xy.xyzAt(1).x));
    ASSERT_EQ(doc->trendLines.size(), 3);
    EXPECT_EQ(doc->trendLines[0].start, 10);
    EXPECT_EQ(doc->trendLines[0].end, 10);
    EXPECT_EQ(doc->trendLines[1].end, 8);
    EXPECT_TRUE(doc->trendLines[2].vertical);
    EXPECT_EQ(doc->pointCount(), 6);

    const ChartFontStyle caption = doc->fontFor(QStringLiteral("CAPTION"));
    EXPECT_EQ(caption.size, 14);
    EXPECT_EQ(caption.color, QStringLiteral("FF0000"));
    EXPECT_EQ(caption.bold, false);
    EXPECT_FALSE(caption.italic.has_value());
    EXPECT_EQ(doc->fontFor(QStringLiteral("LEGEND")).size, 0);
}

// A point or category keeps only the attributes beyond its fields, and one without any holds
// nothing: a long series keeps no second copy of its points' attributes.
TEST(ChartDocument, PointsKeepOnlyTheAttributesBeyondTheirFields) {
    const auto doc = ChartDocument::read(QStringLiteral(
        "<chart><categories><category label='a' name='b'/><category Name='c' showLabel='0'/></categories>"
        "<dataset><set value='1' label='x'/><set VALUE='2' Color='FF0000' alpha='40' value='3'/></dataset>"
        "<set name='n' value='5'/><set label='' name='m' toolText='t'/></chart>"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->categories[0].label, QStringLiteral("a"));
    EXPECT_TRUE(doc->categories[0].attributes.isEmpty());
    EXPECT_EQ(doc->categories[1].label, QStringLiteral("c"));
    EXPECT_FALSE(doc->categories[1].attributes.flag(u"showlabel", true));
    const QList<ChartPoint>& points = doc->dataSets[0].points;
    EXPECT_TRUE(points[0].attributes.isEmpty());
    EXPECT_EQ(points[1].value, 2);
    EXPECT_EQ(points[1].attributes.text(u"color"), QStringLiteral("FF0000"));
    EXPECT_EQ(points[1].attributes.number(u"alpha", 100), 40);
    EXPECT_FALSE(points[1].attributes.contains(u"value"));
    const ChartAttributes& whole = points[1].attributes;
    EXPECT_EQ(whole.items().size(), 2);
    EXPECT_EQ(doc->singleSeries.labels.at(0), QStringLiteral("n"));
    EXPECT_EQ(doc->singleSeries.labels.at(1), QString()); // an empty label is the label
    EXPECT_EQ(doc->singleSeries.points[1].attributes.text(u"tooltext"), QStringLiteral("t"));
    EXPECT_TRUE(static_cast<const ChartAttributes&>(points[0].attributes).isEmpty());
}

// A series keeps the points' places only once one of its points has one: those before it have none
// (NaN), and a series of values keeps no room for them.
TEST(ChartDocument, PlacesAreKeptFromTheFirstPointThatHasOne) {
    constexpr double n = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* sets;
        QList<ChartPlace> places; // what xyzAt gives for each point
        qsizetype kept;
    } cases[] = {
        {"<set value='1'/><set value='2'/>", {{n, n, n}, {n, n, n}}, 0},
        {"<set value='1'/><set y='5'/><set value='3'/>", {{n, n, n}, {n, 5, n}, {n, n, n}}, 3},
        {"<set X='1' y='2' z='3'/><set x='' y='4'/>", {{1, 2, 3}, {n, 4, n}}, 2},
        {"<set value='1'/><set value='2'/><set z='7'/>", {{n, n, n}, {n, n, n}, {n, n, 7}}, 3},
    };
    const auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sets);
        const auto doc = ChartDocument::read(QStringLiteral("<chart><dataset>%1</dataset>%1</chart>").arg(
            QString::fromLatin1(c.sets)));
        ASSERT_TRUE(doc);
        for (const ChartDataSeries* series : {&doc->dataSets[0], &doc->singleSeries}) {
            EXPECT_EQ(series->places.size(), c.kept);
            ASSERT_EQ(series->points.size(), c.places.size());
            for (qsizetype i = 0; i < c.places.size(); ++i) {
                const ChartPlace at = series->xyzAt(i);
                EXPECT_TRUE(same(at.x, c.places[i].x) && same(at.y, c.places[i].y) && same(at.z, c.places[i].z)) << i;
            }
        }
    }
}

// Reading the attribute side again takes the root's attributes, trend lines and styles as they are
// now and leaves the data as read before, even where the tree's data have changed since.
TEST(ChartDocument, ReadingTheAttributesAgainKeepsTheDataAsRead) {
    auto tree = XmlDoc::parse(QStringLiteral(
        "<chart caption='a' showValues='1'><categories><category label='q'/><vline/></categories>"
        "<dataset seriesName='S'><set value='1'/></dataset><set label='r' value='2'/>"
        "<trendlines><line startValue='3'/></trendlines>"
        "<styles><definition><style name='F' type='font' size='9'/></definition>"
        "<application><apply toObject='caption' styles='F'/></application></styles></chart>"));
    ASSERT_TRUE(tree);
    auto doc = ChartDocument::read(*tree);
    ASSERT_TRUE(doc);

    const XmlNode root = tree->root();
    root.removeAttribute(u"showValues");
    root.setAttribute(QStringLiteral("caption"), QStringLiteral("b"));
    root.childElement(u"dataset").firstChildElement().setAttribute(QStringLiteral("value"), QStringLiteral("9"));
    root.removeChild(root.childElement(u"trendlines"));
    root.appendElement(QStringLiteral("vtrendlines")).appendElement(QStringLiteral("line")).setAttribute(
        QStringLiteral("startValue"), QStringLiteral("4"));
    root.removeChild(root.childElement(u"styles"));
    ASSERT_TRUE(doc->readAttributes(*tree));

    EXPECT_EQ(doc->chart.text(u"caption"), QStringLiteral("b"));
    EXPECT_FALSE(doc->chart.contains(u"showvalues"));
    ASSERT_EQ(doc->trendLines.size(), 1);
    EXPECT_TRUE(doc->trendLines[0].vertical);
    EXPECT_EQ(doc->trendLines[0].start, 4);
    EXPECT_EQ(doc->fontFor(QStringLiteral("CAPTION")).size, 0);
    EXPECT_EQ(doc->dataSets[0].points[0].value, 1);
    EXPECT_EQ(doc->dataSets[0].seriesName, QStringLiteral("S"));
    EXPECT_EQ(doc->categories.size(), 1);
    EXPECT_EQ(doc->verticalLines.size(), 1);
    EXPECT_EQ(doc->singleSeries.labels.at(0), QStringLiteral("r"));

    const auto other = XmlDoc::parse(QStringLiteral("<graph caption='c'/>"));
    EXPECT_FALSE(doc->readAttributes(*other));
    EXPECT_EQ(doc->chart.text(u"caption"), QStringLiteral("b"));
}

// The trend lines are the root's first element so named, in any spelling, as the wizard reads and
// writes them: the lines of a second spelling, which a rewrite of the chart drops, are not drawn.
// Vertical trend lines are read from every element of theirs.
TEST(ChartDocument, OnlyTheFirstTrendLineElementIsRead) {
    const auto tree = XmlDoc::parse(QStringLiteral(
        "<chart><trendLines><line startValue='1'/></trendLines><set value='3'/><vtrendlines><line startValue='0'/>"
        "</vtrendlines><x:trendlines xmlns:x='urn:x'><line startValue='2'/></x:trendlines>"
        "<vTrendLines><line startValue='1'/></vTrendLines><trendlines><line startValue='4'/></trendlines></chart>"));
    ASSERT_TRUE(tree);
    auto doc = ChartDocument::read(*tree);
    ASSERT_TRUE(doc);
    const auto lines = [&doc] {
        QList<std::pair<bool, double>> read;
        for (const ChartTrendLine& line : doc->trendLines)
            read.append({line.vertical, line.start});
        return read;
    };
    const QList<std::pair<bool, double>> kept{{false, 1}, {true, 0}, {true, 1}};
    EXPECT_EQ(lines(), kept);
    ASSERT_TRUE(doc->readAttributes(*tree));
    EXPECT_EQ(lines(), kept);
}

// The rest is found again wherever it stands: before the data, after them, among them, or in a
// chart without data; a trend-line element added last is read with the others.
TEST(ChartDocument, TheAttributeSideIsFoundAgainWhereverItStands) {
    const QString styles = QStringLiteral("<styles><definition><style name='F' type='font' size='11'/></definition>"
                                          "<application><apply toObject='LEGEND' styles='F'/></application></styles>");
    const QString line = QStringLiteral("<trendlines><line startValue='5'/></trendlines>");
    for (const QString& body : {line + QStringLiteral("<set value='1'/><set value='2'/>") + styles,
                                QStringLiteral("<set value='1'/>") + line + QStringLiteral("<set value='2'/>") + styles,
                                styles + QStringLiteral("<categories><category/></categories><dataset><set/></dataset>"
                                                        "<PP_Internal/>") + line + QStringLiteral("<!-- a note -->"),
                                line + styles}) {
        const QString xml = QStringLiteral("<chart caption='x'>") + body + QStringLiteral("</chart>");
        const auto tree = XmlDoc::parse(xml);
        ASSERT_TRUE(tree) << xml.toStdString();
        auto doc = ChartDocument::read(*tree);
        ASSERT_TRUE(doc);
        tree->root().appendElement(QStringLiteral("vtrendlines")).appendElement(QStringLiteral("line")).setAttribute(
            QStringLiteral("startValue"), QStringLiteral("6"));
        ASSERT_TRUE(doc->readAttributes(*tree));
        ASSERT_EQ(doc->trendLines.size(), 2) << xml.toStdString();
        EXPECT_EQ(doc->trendLines[0].start, 5);
        EXPECT_EQ(doc->trendLines[1].start, 6);
        EXPECT_TRUE(doc->trendLines[1].vertical);
        EXPECT_EQ(doc->fontFor(QStringLiteral("legend")).size, 11) << xml.toStdString();
        EXPECT_EQ(doc->chart.text(u"caption"), QStringLiteral("x"));
    }
}

// A reader learns which names it looked up, present or not, copies included; a walk over the whole
// list counts as a look at every name. Two sets name the attributes in which they differ.
TEST(ChartAttributes, ReadLogsAndDifferences) {
    ChartAttributes a;
    a.insert(QStringLiteral("Caption"), QStringLiteral("x"));
    a.insert(QStringLiteral("size"), QStringLiteral("3"));
    EXPECT_FALSE(a.takeReadLog());
    a.startReadLog();
    a.text(u"caption");
    a.flag(u"missing", true);
    const ChartAttributes copy = a;
    copy.number(u"size", 0);
    EXPECT_EQ(a.takeReadLog(),
              (QSet<QString>{QStringLiteral("caption"), QStringLiteral("missing"), QStringLiteral("size")}));
    a.startReadLog();
    a.items();
    EXPECT_FALSE(a.takeReadLog());

    ChartAttributes b;
    b.insert(QStringLiteral("caption"), QStringLiteral("y"));
    b.insert(QStringLiteral("new"), QStringLiteral("1"));
    EXPECT_EQ(a.namesDifferingFrom(b),
              (QSet<QString>{QStringLiteral("caption"), QStringLiteral("size"), QStringLiteral("new")}));
    EXPECT_TRUE(a.namesDifferingFrom(a).isEmpty());
}

// Labels are kept by position in one buffer, the empty ones before the first text included.
TEST(ChartLabels, TextsByPosition) {
    ChartLabels labels;
    for (const char16_t* text : {u"", u"", u"third", u"", u"fifth"})
        labels.append(QStringView(text));
    EXPECT_EQ(labels.size(), 5);
    labels.squeeze();
    const QStringList expected{QString(), QString(), QStringLiteral("third"), QString(), QStringLiteral("fifth")};
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(labels.at(i), expected[i]) << i;
    EXPECT_EQ(labels.at(5), QString());
    EXPECT_EQ(labels.at(-1), QString());
    ChartLabels none;
    none.append(u"");
    EXPECT_EQ(none.size(), 1);
    EXPECT_EQ(none.at(0), QString());
}

TEST(ChartNumberFormat, PrefixSuffixScalingDecimalsAndSeparators) {
    struct Case {
        const char* chart;
        double value;
        const char* text;
    };
    for (const Case& c : {
             Case{"<chart/>", 235100, "235.1K"},
             Case{"<chart/>", 1234567, "1.23M"},
             Case{"<chart/>", -0.001, "0"},
             Case{"<chart numberPrefix='$' numberSuffix=' p.a.'/>", -1500, "-$1.5K p.a."},
             Case{"<chart formatNumberScale='0'/>", 1234567.5, "1,234,567.5"},
             Case{"<chart formatNumberScale='0' formatNumber='0' decimals='0'/>", 1234567.5, "1234568"},
             Case{"<chart formatNumberScale='0' thousandSeparator='.' decimalSeparator=','/>", 1234.25, "1.234,25"},
             Case{"<chart decimals='3' forceDecimals='1' formatNumberScale='0'/>", 2, "2.000"},
             Case{"<chart numberScaleValue='60,60' numberScaleUnit='min,hr' defaultNumberScale='s'/>", 7200, "2hr"},
             Case{"<chart numberScaleValue='60,60' numberScaleUnit='min,hr' defaultNumberScale='s'/>", 30, "30s"},
         }) {
        const auto doc = ChartDocument::read(QString::fromUtf8(c.chart));
        ASSERT_TRUE(doc);
        EXPECT_EQ(ChartNumberFormat::fromChart(doc->chart).format(c.value), QString::fromUtf8(c.text)) << c.chart;
    }
    const auto dual = ChartDocument::read(QStringLiteral("<chart numberPrefix='$' sNumberSuffix='u'/>"));
    const ChartNumberFormat secondary = ChartNumberFormat::fromChart(dual->chart, true);
    EXPECT_EQ(secondary.format(5), QStringLiteral("$5u"));
    EXPECT_EQ(secondary.format(std::nan("")), QString());
}

// A chart may hold any text and any number: the format stays in range and its texts stay short.
TEST(ChartNumberFormat, HostileAttributesGiveShortTextsInRange) {
    const auto read = [](const QString& attributes) {
        const auto doc = ChartDocument::read(QStringLiteral("<chart ") + attributes + QStringLiteral("/>"));
        return ChartNumberFormat::fromChart(doc->chart);
    };
    // Far out of an integer's range, decimals clamp to what a number can show.
    EXPECT_EQ(read(QStringLiteral("decimals='1e10'")).decimals, 10);
    EXPECT_EQ(read(QStringLiteral("decimals='-1e300'")).decimals, 0);
    // A prefix, suffix or unit is cut for display, marked by an ellipsis; a separator is cut short.
    const QString big = QString(100000, u'$');
    ChartNumberFormat f = read(QStringLiteral("numberPrefix='%1' numberSuffix='%1' defaultNumberScale='%1' "
                                              "thousandSeparator='%1' decimalSeparator='%1'")
                                   .arg(big));
    EXPECT_EQ(f.prefix.size(), ChartNumberFormat::kLongestAffix);
    EXPECT_TRUE(f.prefix.endsWith(QChar(0x2026)));
    EXPECT_EQ(f.suffix.size(), ChartNumberFormat::kLongestAffix);
    EXPECT_EQ(f.defaultUnit.size(), ChartNumberFormat::kLongestAffix);
    EXPECT_EQ(f.thousandSeparator, QString(ChartNumberFormat::kLongestSeparator, u'$'));
    // The largest number with the longest separators stays a few thousand characters.
    f = read(QStringLiteral("formatNumberScale='0' forceDecimals='1' decimals='10' thousandSeparator='%1'")
                 .arg(QString(1000, u's')));
    EXPECT_LT(f.format(1e300).size(), 301 + 100 * ChartNumberFormat::kLongestSeparator + 20);
    EXPECT_TRUE(f.format(-1e300).startsWith(QStringLiteral("-1ssssssss000")));
    // A scale list of thousands of steps is read to its first few.
    QStringList steps;
    QStringList units;
    for (int i = 0; i < 5000; ++i) {
        steps.append(QStringLiteral("1.0000001"));
        units.append(QStringLiteral("u"));
    }
    f = read(QStringLiteral("numberScaleValue='%1' numberScaleUnit='%2'").arg(steps.join(u','), units.join(u',')));
    EXPECT_EQ(f.scaleValues.size(), ChartNumberFormat::kMostScaleSteps);
    EXPECT_FALSE(f.format(1e300).isEmpty());
}

TEST(ChartNumberFormat, DisplayCutKeepsSurrogatePairsWhole) {
    EXPECT_EQ(displayCut(QStringLiteral("abc"), 3), QStringLiteral("abc"));
    EXPECT_EQ(displayCut(QStringLiteral("abcd"), 3), QStringLiteral("ab\u2026"));
    // U+1F600 is two UTF-16 units: a cut that would split it leaves it out whole.
    const QString face = QString::fromUcs4(U"a\U0001F600bc");
    EXPECT_EQ(displayCut(face, 3), QStringLiteral("a\u2026"));
    EXPECT_EQ(displayCut(face, 4), QString::fromUcs4(U"a\U0001F600\u2026"));
    EXPECT_EQ(displayCut(face, 0), QString());
}

} // namespace
