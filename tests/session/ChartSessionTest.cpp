// The chart session without any window: opening a chart, an option change, a type change, a
// rebuild from the grid and Finish, with the parses each of them costs.

#include "session/ChartSession.h"
#include "grid/GridModel.h"
#include "support/LargeCharts.h"
#include "support/TestEnvironment.h"
#include "wizard/ChartTypeChange.h"

#include "platform/chartdoc/ChartValues.h"
#include "platform/files/Paths.h"
#include "platform/vb/EventPump.h"
#include "platform/xml/XmlDoc.h"

#include <QFile>
#include <functional>

#include <QSignalSpy>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

/// A grid model with one value cell whose build gives a fixed data body, and that records the
/// charts handed back to it.
class FilledGrid final : public GridModel {
public:
    FilledGrid() {
        setCols(2);
        setData(1, 2, u"5"_s);
    }
    std::optional<QString> buildXml() override { return built; }
    QString setParsedXml(QString& xml, const XmlDoc*, Reload) override {
        handed.append(xml);
        return u"True"_s;
    }

    QString built = u"<chart><set label='G' value='5'/><styles/></chart>"_s;
    QStringList handed;
};

/// Counts the parses from its making to the call of count().
class ParseCounter {
public:
    quint64 count() const { return XmlDoc::parseCount() - m_start; }

private:
    quint64 m_start = XmlDoc::parseCount();
};

QString rootAttribute(const QString& xml, QStringView name) {
    const auto doc = XmlDoc::parse(xml);
    return doc ? doc->root().attribute(name).value_or(u"<none>"_s) : u"<unparsable>"_s;
}

QString recordAttribute(const QString& xml, QStringView name) {
    const auto doc = XmlDoc::parse(xml);
    if (!doc)
        return u"<unparsable>"_s;
    return doc->root().childElement(u"PP_Internal"_s).childElement(u"chart"_s).attribute(name).value_or(u"<none>"_s);
}

/// `session` on `xml` as a chart opened for editing as `type` with `grid`: what the wizard window
/// does at opening, without the window, the update left as it was.
void openOn(ChartSession& session, IGridModel& grid, const QString& xml, int type) {
    session.setGridModel(&grid);
    session.setChartType(type);
    session.setChartXml(xml);
    session.adoptRootAttributes();
    session.loadCustomAttributes();
    session.setInternalCall(false);
}

class ChartSessionTest : public VurloTest {
protected:
    /// A session on `xml` as a chart opened for editing, updates enabled.
    void open(const QString& xml, int type = 1) {
        openOn(session, grid, xml, type);
        session.setUpdateEnabled(true);
    }

    ChartSession session;
    FilledGrid grid;
};

TEST_F(ChartSessionTest, OpeningParsesOnceAndKeepsTheTextAsHandedIn) {
    const QString xml = u"<chart Caption='Sales' bgColor='FFFFFF'><set label='a' value='1'/>"
                        u"<PP_Internal><chart themename='Ocean' animation='0'/></PP_Internal></chart>"_s;
    QSignalSpy presentation(&session, &ChartSession::presentationAnimationChanged);
    const ParseCounter parses;
    open(xml);
    EXPECT_EQ(parses.count(), 1u);
    // Nothing was edited: the text is the host's own, apostrophes and all.
    EXPECT_EQ(session.chartXml(), xml);
    EXPECT_EQ(session.chartElement()->value(u"caption"_s), u"Sales"_s);
    EXPECT_EQ(grid.dChartTagAttributes(), session.chartElement());
    EXPECT_EQ(session.themeName(), u"Ocean"_s);
    EXPECT_FALSE(session.presentationAnimation());
    EXPECT_EQ(presentation.count(), 1);
    EXPECT_EQ(session.customAttributes()->value(u"animation"_s), u"0"_s);
}

TEST_F(ChartSessionTest, LoadingTheRecordDrawsAnAnimatedChartOnce) {
    // A root with an animation attribute is set to animate and drawn; one without is not drawn.
    for (const auto& [xml, draws] : {std::pair{u"<chart animation='0'/>"_s, 1}, std::pair{u"<chart/>"_s, 0}}) {
        ChartSession fresh;
        fresh.setChartXml(xml);
        fresh.setUpdateEnabled(false);
        QSignalSpy renders(&fresh, &ChartSession::renderRequested);
        fresh.loadCustomAttributes();
        EXPECT_EQ(renders.count(), draws) << xml.toStdString();
        EXPECT_FALSE(fresh.updateEnabled());
        if (draws) {
            EXPECT_EQ(rootAttribute(fresh.chartXml(), u"animation"), u"1"_s);
        }
    }
}

TEST_F(ChartSessionTest, HostThemeIsWrittenIntoTheOpenedChart) {
    open(u"<chart caption='x'/>"_s);
    auto settings = vb::makeAttributeDictionary();
    settings->set(u"BgColor"_s, u"000000"_s);
    settings->set(u"fontColor"_s, u"FFFFFF"_s);
    session.applyHostTheme(u"PowerPoint Theme"_s, settings);
    const QString xml = session.chartXml();
    EXPECT_EQ(rootAttribute(xml, u"bgcolor"), u"000000"_s);
    EXPECT_EQ(recordAttribute(xml, u"themename"), u"PowerPoint Theme"_s);
    EXPECT_EQ(session.themeName(), u"PowerPoint Theme"_s);
}

TEST_F(ChartSessionTest, AnOptionChangeParsesNothingAndWritesTheTextOnce) {
    open(u"<chart Caption='a'><set label='x' value='1'/></chart>"_s);
    QSignalSpy renders(&session, &ChartSession::renderRequested);
    QSignalSpy published(&session, &ChartSession::chartElementPublished);
    const ParseCounter parses;
    session.storeAttribute(u" showValues "_s, u"1"_s, false, true);
    EXPECT_EQ(parses.count(), 0u);
    EXPECT_EQ(renders.count(), 1);
    EXPECT_EQ(published.count(), 1);
    const QString xml = session.chartXml();
    EXPECT_EQ(rootAttribute(xml, u"showvalues"), u"1"_s);
    // Every root name comes out lower case, and the private record is made at the first update.
    EXPECT_EQ(rootAttribute(xml, u"caption"), u"a"_s);
    EXPECT_EQ(rootAttribute(xml, u"Caption"), u"<none>"_s);
    EXPECT_EQ(recordAttribute(xml, u"animation"), u"1"_s);
    // The grid is handed the chart and shares the chart element.
    ASSERT_FALSE(grid.handed.isEmpty());
    EXPECT_EQ(grid.handed.last(), xml);
    EXPECT_EQ(grid.dChartTagAttributes(), session.chartElement());
}

// The data revision moves with every edit that may touch the data side (a new text, a rebuild,
// an edit that says nothing, points that lose their colours), the whole revision with every edit;
// option changes, the host's theme and Finish touch only the rest.
TEST_F(ChartSessionTest, RevisionsTellEditsOfTheDataFromEditsOfTheRest) {
    open(u"<chart caption='a'><set label='x' value='1' color='00FF00'/></chart>"_s);
    struct Step {
        const char* what;
        std::function<void()> run;
        bool data;
        bool any;
    };
    const QString other = u"<chart><set value='2'/></chart>"_s;
    const Step steps[] = {
        {"option change", [&] { session.storeAttribute(u"caption"_s, u"b"_s, false, true); }, false, true},
        {"host theme", [&] { session.applyHostTheme(u"PowerPoint Theme"_s, vb::makeAttributeDictionary()); }, false, true},
        {"finish", [&] { session.finishXml(); }, false, true},
        {"same text", [&] { session.setChartXml(session.chartXml()); }, false, false},
        {"edit", [&] { session.editDocument([](const XmlDoc&) {}); }, true, true},
        {"palette takes a point's colour",
         [&] { session.storeAttribute(u"paletteColors"_s, u"FF0000"_s, false, false); }, true, true},
        {"palette finds nothing to take", [&] { session.storeAttribute(u"caption"_s, u"c"_s, false, true); }, false, true},
        {"rebuild", [&] { int step = 0; session.rebuildFromGrid(step); }, true, true},
        {"new text", [&] { session.setChartXml(other); }, true, true},
    };
    for (const Step& step : steps) {
        const quint64 data = session.dataRevision();
        const quint64 any = session.revision();
        step.run();
        EXPECT_EQ(session.dataRevision() != data, step.data) << step.what;
        EXPECT_EQ(session.revision() != any, step.any) << step.what;
    }
}

// At opening the wizard hands the opened text in again after the loaded animation and the first
// update have edited the root: those edits are undone in the tree, without a parse, and the tree
// comes out as the text would parse, wherever the edited parts stood among the data.
TEST_F(ChartSessionTest, TheTextHeldBeforeAttributeEditsIsPutBackWithoutAParse) {
    const QString charts[] = {
        u"<chart caption='a' animation='0'><set label='x' value='1'/><set value='2'/>"
        u"<trendlines><line startvalue='1'/></trendlines>"
        u"<PP_Internal><chart themename='Default' animation='0'/></PP_Internal></chart>"_s,
        // No record (the update appends one), trend lines and a comment among the points.
        u"<chart animation='1'><set value='1'/><!-- note --><trendlines/><set value='2'/><vline/></chart>"_s,
        u"<?xml version='1.0'?><!-- lead --><chart xmlns:x='urn:x' x:a='1' animation='0'>"
        u"<categories><category label='a'/></categories><styles><definition/></styles>"
        u"<dataset seriesName='s'><set value='1'/></dataset><PP_Internal/><lineset><set value='4'/></lineset>"
        u"</chart>"_s,
    };
    // As the wizard's final edit does: the trend lines rebuilt and moved last.
    session.setFinalEdit([](const XmlDoc& doc) {
        const XmlNode root = doc.root();
        root.removeChild(root.childElement(u"trendlines"_s));
        root.appendElement(u"trendlines"_s).appendElement(u"line"_s).setAttribute(u"startvalue"_s, u"3"_s);
    });
    // The first update at opening runs while updates are off: nothing writes the text meanwhile.
    const auto update = [this](const QString& caption) {
        const SessionSwitchScope off(session, SessionSwitchScope::Switch::UpdateEnabled, false);
        session.storeAttribute(u"caption"_s, caption, false, true);
        session.updateChartXml(u"<chart></chart>"_s);
    };
    for (const QString& xml : charts) {
        const QString parsed = XmlDoc::parse(xml)->text();
        open(xml);
        update(u"b"_s);
        ASSERT_NE(session.document()->text(), parsed) << xml.toStdString();
        const quint64 data = session.dataRevision();
        const quint64 any = session.revision();
        QSignalSpy changed(&session, &ChartSession::documentChanged);
        const ParseCounter parses;
        session.setChartXml(xml);
        EXPECT_EQ(parses.count(), 0u) << xml.toStdString();
        EXPECT_EQ(session.document()->text(), parsed) << xml.toStdString();
        EXPECT_EQ(session.chartXml(), xml);
        EXPECT_EQ(session.dataRevision(), data);
        EXPECT_NE(session.revision(), any);
        EXPECT_EQ(changed.count(), 1);
        // Put back, the tree takes the same edits and is put back again.
        update(u"c"_s);
        session.setChartXml(xml);
        EXPECT_EQ(parses.count(), 0u);
        EXPECT_EQ(session.document()->text(), parsed) << xml.toStdString();
    }
}

// What is put back is the text the tree last was: a text written since, or an edit of the data
// side, leaves only a parse to make an older text the chart again.
TEST_F(ChartSessionTest, AnOlderTextOrEditedDataIsParsedAgain) {
    const QString xml = u"<chart caption='a' animation='0'><set label='x' value='1'/></chart>"_s;
    open(xml);
    session.storeAttribute(u"caption"_s, u"b"_s, false, true);
    const QString written = session.chartXml();
    session.storeAttribute(u"caption"_s, u"c"_s, false, true);
    {
        const ParseCounter parses;
        session.setChartXml(written);
        EXPECT_EQ(parses.count(), 0u);
        EXPECT_EQ(session.document()->text(), XmlDoc::parse(written)->text());
    }
    {
        const ParseCounter parses;
        session.setChartXml(xml);
        EXPECT_EQ(parses.count(), 1u);
        EXPECT_EQ(session.document()->text(), XmlDoc::parse(xml)->text());
    }
    session.storeAttribute(u"caption"_s, u"d"_s, false, true);
    session.editDocument([](const XmlDoc& doc) { doc.root().firstChildElement().setAttribute(u"value"_s, u"7"_s); });
    const quint64 data = session.dataRevision();
    const ParseCounter parses;
    session.setChartXml(xml);
    EXPECT_EQ(parses.count(), 1u);
    EXPECT_EQ(session.document()->text(), XmlDoc::parse(xml)->text());
    EXPECT_NE(session.dataRevision(), data);
}

// The grid is handed the chart when its data may differ from what it was handed last; option
// changes after that hand it nothing, until the data, the grid or its chart type change.
TEST_F(ChartSessionTest, OptionChangesHandTheGridOnlyDataItDoesNotHold) {
    open(u"<chart caption='a'><set label='x' value='1'/></chart>"_s);
    const auto change = [this](const QString& caption) { session.storeAttribute(u"caption"_s, caption, false, true); };
    change(u"b"_s);
    ASSERT_EQ(grid.handed.size(), 1);
    change(u"c"_s);
    EXPECT_EQ(grid.handed.size(), 1);
    EXPECT_EQ(grid.dChartTagAttributes(), session.chartElement());

    grid.setQvChartType(12);
    change(u"d"_s);
    EXPECT_EQ(grid.handed.size(), 2);
    session.editDocument([](const XmlDoc& doc) { doc.root().firstChildElement().setAttribute(u"value"_s, u"3"_s); });
    change(u"e"_s);
    ASSERT_EQ(grid.handed.size(), 3);
    EXPECT_TRUE(grid.handed.last().contains(u"value=\"3\""_s));
    // A hand-back of the chart's own text (as at opening) leaves the grid holding these data too: the
    // next option change hands it nothing, so a large chart is neither written nor compared for it.
    QString text = session.chartXml();
    session.handToGrid(text, IGridModel::Reload::WhenTextDiffers);
    change(u"f"_s);
    EXPECT_EQ(grid.handed.size(), 4);
    FilledGrid another;
    session.setGridModel(&another);
    change(u"g"_s);
    EXPECT_EQ(another.handed.size(), 1);
}

TEST_F(ChartSessionTest, SwitchesHoldWritesAndDrawingBack) {
    open(u"<chart caption='a'/>"_s);
    const QString before = session.chartXml();
    {
        const SessionSwitchScope filling(session, SessionSwitchScope::Switch::InternalCall, true);
        session.storeAttribute(u"showValues"_s, u"1"_s, false, true);
    }
    EXPECT_FALSE(session.chartElement()->contains(u"showvalues"_s));
    EXPECT_FALSE(session.isInternalCall());

    QSignalSpy renders(&session, &ChartSession::renderRequested);
    {
        const SessionSwitchScope noDrawing(session, SessionSwitchScope::Switch::UpdateEnabled, false);
        session.storeAttribute(u"showValues"_s, u"1"_s, false, true);
    }
    EXPECT_EQ(session.chartElement()->value(u"showvalues"_s), u"1"_s);
    EXPECT_EQ(session.chartXml(), before);
    EXPECT_EQ(renders.count(), 0);
    EXPECT_TRUE(session.updateEnabled());
    // A scope ended by a failure puts the switch back all the same.
    try {
        const SessionSwitchScope filling(session, SessionSwitchScope::Switch::InternalCall, true, false);
        throw std::runtime_error("failed load");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(session.isInternalCall());
}

TEST_F(ChartSessionTest, FreeTextIsEscapedOnlyWhenAsked) {
    QFile config(Paths::libraryFolder() + u"/config.dat"_s);
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("[specialcharacters_dataxml]\nstart=%=%25\n");
    config.close();
    open(u"<chart/>"_s);
    session.storeAttribute(u"caption"_s, u"50%"_s, false, true);
    session.storeAttribute(u"bgcolor"_s, u"50%"_s, false, true);
    session.storeAttribute(u"subcaption"_s, u"50%"_s, false, false);
    EXPECT_EQ(session.chartElement()->value(u"caption"_s), u"50%25"_s);
    EXPECT_EQ(session.chartElement()->value(u"bgcolor"_s), u"50%"_s);
    EXPECT_EQ(session.chartElement()->value(u"subcaption"_s), u"50%"_s);
    EXPECT_EQ(rootAttribute(session.chartXml(), u"caption"), u"50%25"_s);
}

TEST_F(ChartSessionTest, AnAttributeHeldIsPutBackAsItWasOrTakenAwayWhenItWasAbsent) {
    open(u"<chart numDivLines='4'><set label='x' value='1'/></chart>"_s);
    const ChartSession::HeldAttribute count = session.holdAttribute(u" NumDivLines "_s);
    const ChartSession::HeldAttribute absent = session.holdAttribute(u"divLineAlpha"_s);
    EXPECT_EQ(count.onRoot, u"4"_s);
    EXPECT_FALSE(absent.onRoot.has_value());
    EXPECT_FALSE(absent.inElement.has_value());
    session.storeAttribute(u"numDivLines"_s, u"99"_s, false, false);
    session.storeAttribute(u"divLineAlpha"_s, u"9"_s, false, false);
    ASSERT_EQ(rootAttribute(session.chartXml(), u"numdivlines"), u"99"_s);
    QSignalSpy renders(&session, &ChartSession::renderRequested);
    session.restoreAttribute(count);
    session.restoreAttribute(absent);
    EXPECT_GT(renders.count(), 0);
    const QString xml = session.chartXml();
    EXPECT_EQ(rootAttribute(xml, u"numdivlines"), u"4"_s);
    EXPECT_EQ(rootAttribute(xml, u"divlinealpha"), u"<none>"_s);
    EXPECT_EQ(session.chartElement()->value(u"numdivlines"_s), u"4"_s);
    EXPECT_FALSE(session.chartElement()->contains(u"divlinealpha"_s));
    // While the program fills controls nothing is put back.
    session.storeAttribute(u"numDivLines"_s, u"7"_s, false, false);
    session.setInternalCall(true);
    session.restoreAttribute(count);
    session.setInternalCall(false);
    EXPECT_EQ(rootAttribute(session.chartXml(), u"numdivlines"), u"7"_s);
}

TEST_F(ChartSessionTest, AnUpdateWithTextThatDoesNotParseChangesNothing) {
    open(u"<chart caption='a'/>"_s);
    const QString before = session.chartXml();
    QSignalSpy changed(&session, &ChartSession::documentChanged);
    for (const QString& bad : {u"<chart"_s, u"<other/>"_s, QString()}) {
        EXPECT_FALSE(session.updateChartXml(bad)) << bad.toStdString();
        EXPECT_EQ(session.chartXml(), before);
    }
    EXPECT_EQ(changed.count(), 0);
    // "<chart></chart>" stands for the current chart; on a blank chart it is an empty chart.
    ChartSession blank;
    blank.setInternalCall(false);
    EXPECT_TRUE(blank.updateChartXml(u"<chart></chart>"_s));
    EXPECT_EQ(rootAttribute(blank.chartXml(), u"animation"), u"1"_s);
}

TEST_F(ChartSessionTest, OnlyTheExactEmptyChartStandsForTheCurrentChart) {
    open(u"<chart caption='a'><set label='x' value='1'/></chart>"_s);
    const auto holdsData = [this] {
        const auto doc = XmlDoc::parse(session.chartXml());
        return doc && !doc->root().childElement(u"set"_s).isNull();
    };
    EXPECT_TRUE(session.updateChartXml(u"<chart></chart>"_s));
    EXPECT_TRUE(holdsData());
    // Any other spelling of an empty chart is a chart handed in: it replaces the data, and the
    // chart element's attributes go onto it.
    EXPECT_TRUE(session.updateChartXml(u"<chart/>"_s));
    EXPECT_FALSE(holdsData());
    EXPECT_EQ(rootAttribute(session.chartXml(), u"caption"), u"a"_s);
}

TEST_F(ChartSessionTest, ATypeChangeKeepsTheEditedChartWithoutParsing) {
    open(u"<chart caption='a'><styles><definition/></styles><set label='x' value='1'/></chart>"_s);
    const ParseCounter parses;
    const bool groupChanged = session.changeChartType(u"bar2d"_s, {true, false, false});
    EXPECT_EQ(parses.count(), 0u);
    EXPECT_FALSE(groupChanged);
    EXPECT_NE(session.chartType(), 1);
    // The styles of the chart move last, as every type change puts them.
    const auto doc = XmlDoc::parse(session.chartXml());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->root().childElements().last().name(), u"styles"_s);
    EXPECT_EQ(doc->root().attribute(u"caption"), u"a"_s);
}

TEST_F(ChartSessionTest, ATypeChangeOnANewChartTakesTheSampleAndItsStyles) {
    open(u"<chart caption='mine'><styles><definition/></styles></chart>"_s);
    const ParseCounter parses;
    session.changeChartType(u"mscombi2d"_s, {false, false, true});
    // One parse: the sample is a new document.
    EXPECT_EQ(parses.count(), 1u);
    const QString xml = session.chartXml();
    EXPECT_EQ(rootAttribute(xml, u"caption"), u"Product-wise sales"_s);
    EXPECT_TRUE(xml.contains(u"<styles><definition/></styles></chart>"_s)) << xml.toStdString();
}

TEST_F(ChartSessionTest, ATypeChangeAfterAGroupChangeTakesTheGridsDataAndTheRecord) {
    open(u"<chart caption='a'><set label='x' value='1'/><PP_Internal><chart mine='kept'/></PP_Internal></chart>"_s);
    const bool groupChanged = session.changeChartType(u"mscolumn2d"_s, {true, false, true});
    EXPECT_FALSE(groupChanged);
    const QString xml = session.chartXml();
    EXPECT_TRUE(xml.contains(u"label=\"G\""_s)) << xml.toStdString();
    EXPECT_EQ(recordAttribute(xml, u"mine"), u"kept"_s);
}

TEST_F(ChartSessionTest, ARebuildFromTheGridKeepsRecordAndTrendLinesAfterTheData) {
    open(u"<chart caption='a'><set label='x' value='1'/><trendlines><line startvalue='1'/></trendlines>"
         u"<PP_Internal><chart mine='kept'/></PP_Internal></chart>"_s);
    grid.setBAttributeValueAltered(true);
    grid.setBNeedToUpdateChart(true);
    int step = 0;
    EXPECT_TRUE(session.rebuildFromGrid(step));
    EXPECT_EQ(step, 80);
    EXPECT_TRUE(session.dataGridChanged());
    EXPECT_FALSE(grid.bNeedToUpdateChart());
    EXPECT_FALSE(grid.bAttributeValueAltered());
    EXPECT_EQ(session.themeName(), u"Custom"_s);
    const auto doc = XmlDoc::parse(session.chartXml());
    ASSERT_TRUE(doc);
    QStringList children;
    for (const XmlNode& child : doc->root().childElements())
        children.append(child.name());
    EXPECT_EQ(children, (QStringList{u"set"_s, u"styles"_s, u"trendlines"_s, u"PP_Internal"_s}));
    EXPECT_EQ(recordAttribute(session.chartXml(), u"mine"), u"kept"_s);
}

namespace {

// A host's multi-series chart with parts the grid holds nothing of, and the grid's build of its data.
const QString kHostParts =
    u"<chart caption='Sales' xAxisName='Quarter'>"
    u"<categories fontColor='333333'><category label='Q1'/><category label='Q2'/></categories>"
    u"<dataset seriesName='A'><set value='10'/><set value='20'/></dataset>"
    u"<trendLines><line startValue='22' color='ff0000' displayvalue='Target'/></trendLines>"
    u"<vTrendlines><line startIndex='1' endIndex='2' displayValue='Peak' color='00ff00'/></vTrendlines>"
    u"<annotations><annotationGroup><annotation type='text' text='Note' x='100' y='50'/></annotationGroup>"
    u"</annotations><unknownPart a='1'>text<inner/></unknownPart></chart>"_s;
const QString kGridBody = u"<categories><category label='Q1'/><category label='Q2'/></categories>"
                          u"<dataset seriesname='A'><set value='10'/><set value='21'/></dataset>"_s;

/// The names of the root's child elements, in order.
QStringList rootChildren(const XmlDoc& doc) {
    QStringList names;
    for (const XmlNode& child : doc.root().childElements())
        names.append(child.name());
    return names;
}

/// The XML of the first root child named `name` in `xml`, written by the one writer.
QString childXml(const QString& xml, QStringView name) {
    const auto doc = XmlDoc::parse(xml);
    return doc ? doc->root().childElement(name).xml() : u"<unparsable>"_s;
}

} // namespace

// Everything of the host's chart beside the data body goes over to the chart made from the grid,
// as it was: the trend lines in their spelling, vertical trend lines, annotations, an element no
// one knows, and the attributes of `categories` the grid has no place for. Elements before the
// data stay before it; a second spelling of the trend lines does not go over.
TEST_F(ChartSessionTest, ARebuildFromTheGridKeepsEverythingTheGridDoesNotHold) {
    struct Case {
        const char* what;
        QString chart;
        QString built;
        QStringList children;
    };
    const QList<Case> cases{
        {"the parts after the data", kHostParts, u"<chart caption='Sales'>"_s + kGridBody + u"<styles/></chart>"_s,
         {u"categories"_s, u"dataset"_s, u"styles"_s, u"trendLines"_s, u"vTrendlines"_s, u"annotations"_s,
          u"unknownPart"_s, u"PP_Internal"_s}},
        {"a part before the data", QString(kHostParts).replace(u"<categories"_s, u"<annotations/><categories"_s),
         u"<chart>"_s + kGridBody + u"</chart>"_s,
         {u"annotations"_s, u"categories"_s, u"dataset"_s, u"trendLines"_s, u"vTrendlines"_s, u"annotations"_s,
          u"unknownPart"_s, u"PP_Internal"_s}},
        {"two spellings of the trend lines",
         QString(kHostParts).replace(u"<vTrendlines>"_s, u"<trendlines><line startvalue='5'/></trendlines><vTrendlines>"_s),
         u"<chart>"_s + kGridBody + u"</chart>"_s,
         {u"categories"_s, u"dataset"_s, u"trendLines"_s, u"vTrendlines"_s, u"annotations"_s, u"unknownPart"_s,
          u"PP_Internal"_s}},
        // The empty chart stands for the chart as it is: nothing is replaced, the data neither.
        {"an empty build", kHostParts, u"<chart></chart>"_s,
         {u"categories"_s, u"dataset"_s, u"trendLines"_s, u"vTrendlines"_s, u"annotations"_s, u"unknownPart"_s,
          u"PP_Internal"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChartSession fresh;
        FilledGrid filled;
        openOn(fresh, filled, c.chart, 11);
        fresh.setUpdateEnabled(true);
        filled.built = c.built;
        filled.setBNeedToUpdateChart(true);
        int step = 0;
        ASSERT_TRUE(fresh.rebuildFromGrid(step));
        const QString xml = fresh.chartXml();
        const auto doc = XmlDoc::parse(xml);
        ASSERT_TRUE(doc);
        EXPECT_EQ(rootChildren(*doc), c.children) << xml.toStdString();
        for (const QStringView kept : {u"trendLines", u"vTrendlines", u"unknownPart"})
            EXPECT_EQ(childXml(xml, kept), childXml(c.chart, kept)) << kept.toString().toStdString();
        EXPECT_EQ(doc->root().childElements().at(c.children.lastIndexOf(u"annotations"_s)).xml(),
                  childXml(kHostParts, u"annotations"));
        EXPECT_EQ(doc->root().childElement(u"categories"_s).attribute(u"fontColor"), u"333333"_s);
        const QString last = c.built.contains(u"<categories>"_s) ? u"21"_s : u"20"_s;
        EXPECT_EQ(doc->root().childElement(u"dataset"_s).childElements().last().attribute(u"value"), last);
    }
}

// A chart without data (a new one, say) has nothing its parts stood before: they follow the grid's.
TEST_F(ChartSessionTest, ARebuildOfAChartWithoutDataPutsItsPartsAfterTheGrids) {
    open(u"<chart caption='x'><annotations><note/></annotations><mine a='1'/></chart>"_s, 11);
    grid.built = u"<chart>"_s + kGridBody + u"</chart>"_s;
    grid.setBNeedToUpdateChart(true);
    int step = 0;
    ASSERT_TRUE(session.rebuildFromGrid(step));
    const auto doc = XmlDoc::parse(session.chartXml());
    ASSERT_TRUE(doc);
    EXPECT_EQ(rootChildren(*doc),
              (QStringList{u"categories"_s, u"dataset"_s, u"annotations"_s, u"mine"_s, u"PP_Internal"_s}));
}

// A single-series chart keeps its annotations; its sets under the root are the grid's.
TEST_F(ChartSessionTest, ARebuildOfASingleSeriesChartKeepsItsAnnotations) {
    open(u"<chart caption='S'><set label='a' value='1'/><set label='b' value='2'/><vline color='1'/>"
         u"<annotations><annotationGroup><annotation type='text' text='Note'/></annotationGroup></annotations>"
         u"</chart>"_s,
         4);
    grid.built = u"<chart><categories><category label='a'/><category label='b'/></categories>"
                 u"<dataset><set value='1'/><set value='3'/></dataset><set label='a' value='1'/>"
                 u"<set label='b' value='3'/></chart>"_s;
    grid.setBNeedToUpdateChart(true);
    int step = 0;
    ASSERT_TRUE(session.rebuildFromGrid(step));
    const auto doc = XmlDoc::parse(session.chartXml());
    ASSERT_TRUE(doc);
    EXPECT_EQ(rootChildren(*doc), (QStringList{u"categories"_s, u"dataset"_s, u"set"_s, u"set"_s, u"annotations"_s,
                                               u"PP_Internal"_s}));
    EXPECT_EQ(doc->root().childElement(u"annotations"_s).xml(),
              childXml(u"<chart><annotations><annotationGroup><annotation type='text' text='Note'/>"
                       u"</annotationGroup></annotations></chart>"_s,
                       u"annotations"));
}

// A change of chart group takes the grid's data and everything else of the chart it leaves.
TEST_F(ChartSessionTest, AGroupChangeKeepsEverythingTheGridDoesNotHold) {
    open(kHostParts, 11);
    grid.built = u"<chart>"_s + kGridBody + u"<set label='Q1' value='10'/><set label='Q2' value='21'/></chart>"_s;
    session.changeChartType(u"column2d"_s, {true, false, true});
    const QString xml = session.chartXml();
    const auto doc = XmlDoc::parse(xml);
    ASSERT_TRUE(doc);
    EXPECT_EQ(rootChildren(*doc), (QStringList{u"categories"_s, u"dataset"_s, u"set"_s, u"set"_s, u"trendLines"_s,
                                               u"vTrendlines"_s, u"annotations"_s, u"unknownPart"_s}))
        << xml.toStdString();
    for (const QStringView kept : {u"trendLines", u"vTrendlines", u"annotations", u"unknownPart"})
        EXPECT_EQ(childXml(xml, kept), childXml(kHostParts, kept)) << kept.toString().toStdString();
    EXPECT_EQ(doc->root().childElement(u"categories"_s).attribute(u"fontColor"), u"333333"_s);
}

TEST_F(ChartSessionTest, AGridTextThatDoesNotParseIsRefusedWithOrWithoutElementsToKeep) {
    for (const QString& xml :
         {u"<chart caption='a'/>"_s, u"<chart caption='a'><trendlines><line startvalue='1'/></trendlines></chart>"_s}) {
        SCOPED_TRACE(xml.toStdString());
        open(xml);
        const QString before = session.chartXml();
        grid.built = u"<chart><set value='5'/>"_s;
        grid.setBNeedToUpdateChart(true);
        int step = 0;
        QString refusal;
        EXPECT_FALSE(session.rebuildFromGrid(step, &refusal));
        EXPECT_TRUE(refusal.contains(u"could not be made from the grid's data"_s)) << refusal.toStdString();
        EXPECT_EQ(session.chartXml(), before);
        EXPECT_FALSE(session.dataGridChanged());
    }
}

/// Counts the pumps from now on, every one of them, and whether the user's input was held at each.
struct PumpWatch {
    PumpWatch() {
        vb::EventPump::setSliceMs(0);
        vb::EventPump::setHandler([this] {
            ++pumps;
            inputHeld = inputHeld && vb::EventPump::busy() && vb::EventPump::inputHeld();
        });
    }
    PumpWatch(const PumpWatch&) = delete;
    PumpWatch& operator=(const PumpWatch&) = delete;
    long long pumps = 0;
    bool inputHeld = true;
};

// A large grid's text is parsed aside while the events run, the user's input held back meanwhile,
// and the grid, which built these very data, is not handed them back, then or at the next option
// change; data the chart changes apart from the grid are.
TEST_F(ChartSessionTest, ARebuildParsesAsideWhileEventsRunAndHandsTheGridNothingBack) {
    open(u"<chart caption='a'><set label='x' value='1'/></chart>"_s);
    session.storeAttribute(u"caption"_s, u"b"_s, false, true);
    ASSERT_EQ(grid.handed.size(), 1);
    QString large = u"<chart>"_s;
    for (int i = 0; i < 200000; ++i)
        large += u"<set label='Label %1' value='%1.5'/>"_s.arg(i);
    grid.built = large + u"</chart>"_s;

    const PumpWatch watch;
    const ParseCounter parses;
    int step = 0;
    ASSERT_TRUE(session.rebuildFromGrid(step));
    EXPECT_EQ(parses.count(), 1u);
    EXPECT_GT(watch.pumps, 0);
    EXPECT_TRUE(watch.inputHeld);
    EXPECT_FALSE(vb::EventPump::busy());
    EXPECT_EQ(session.document()->root().childElements().size(), 200000 + 1); // the sets and the record
    EXPECT_EQ(grid.handed.size(), 1);
    session.storeAttribute(u"caption"_s, u"c"_s, false, true);
    EXPECT_EQ(grid.handed.size(), 1);

    // The preview's reading of the new data was made aside too, and is handed over once, for the
    // data as they are; an attribute change since does not spoil it.
    {
        std::optional<ChartDocument> reading = session.takeDataReading(session.dataRevision());
        ASSERT_TRUE(reading);
        ASSERT_EQ(reading->singleSeries.points.size(), 200000);
        EXPECT_EQ(reading->singleSeries.points.last().value, 199999.5);
        EXPECT_FALSE(session.takeDataReading(session.dataRevision()));
    }

    session.editDocument([](const XmlDoc& doc) { doc.root().firstChildElement().setAttribute(u"value"_s, u"3"_s); });
    session.storeAttribute(u"caption"_s, u"d"_s, false, true);
    EXPECT_EQ(grid.handed.size(), 2);
}

// The chart a window opens is parsed, and read for the preview, aside while the events run and the
// user's input waits; it is kept as given, and the same text again is not parsed.
TEST_F(ChartSessionTest, AnOpenedChartIsParsedAndReadAsideWhileEventsRun) {
    QString large = u"<chart caption='big'>"_s;
    for (int i = 0; i < 100000; ++i)
        large += u"<set label='L%1' value='%1'/>"_s.arg(i);
    large += u"</chart>"_s;
    const PumpWatch watch;
    const ParseCounter parses;
    session.openChartXml(large);
    EXPECT_EQ(parses.count(), 1u);
    EXPECT_GT(watch.pumps, 0);
    EXPECT_TRUE(watch.inputHeld);
    EXPECT_FALSE(vb::EventPump::busy());
    EXPECT_EQ(session.chartXml(), large);
    {
        std::optional<ChartDocument> reading = session.takeDataReading(session.dataRevision());
        ASSERT_TRUE(reading);
        ASSERT_EQ(reading->singleSeries.points.size(), 100000);
        EXPECT_EQ(reading->singleSeries.points.last().value, 99999);
    }
    session.openChartXml(large);
    EXPECT_EQ(parses.count(), 1u);

    session.openChartXml(u"<chart"_s);
    EXPECT_EQ(session.document(), nullptr);
    EXPECT_EQ(session.chartXml(), u"<chart"_s);
    EXPECT_FALSE(session.takeDataReading(session.dataRevision()));
}

// Points the update recolours (a theme drops their own colours) are not the data as read: the
// preview gets no reading then and reads the tree itself.
TEST_F(ChartSessionTest, AReadingIsKeptOnlyWhenTheUpdateLeavesThePointsAsRead) {
    open(u"<chart caption='a'><set label='x' value='1'/></chart>"_s);
    session.ensureChartElement().set(u"palettecolors"_s, u"00FF00"_s);
    const struct {
        QString built;
        bool kept;
    } cases[] = {{u"<chart><set label='x' value='2' color='FF0000'/></chart>"_s, false},
                 {u"<chart><set label='x' value='3'/></chart>"_s, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.built.toStdString());
        grid.built = c.built;
        // The cells change with what they build.
        grid.setBNeedToUpdateChart(true);
        int step = 0;
        ASSERT_TRUE(session.rebuildFromGrid(step));
        EXPECT_EQ(session.takeDataReading(session.dataRevision()).has_value(), c.kept);
    }
}

// A grid without values makes no chart, and the refusal says so, as every other refusal does.
TEST_F(ChartSessionTest, ARebuildFromAGridWithoutValuesIsRefusedAndTold) {
    open(u"<chart caption='a'/>"_s);
    const QString before = session.chartXml();
    for (const QString& value : {QString(), u"   "_s}) {
        grid.setData(1, 2, value);
        int step = 0;
        QString refusal;
        EXPECT_FALSE(session.rebuildFromGrid(step, &refusal));
        EXPECT_TRUE(refusal.startsWith(u"The grid holds no values"_s)) << refusal.toStdString();
        EXPECT_TRUE(session.gridEditsRefused());
        EXPECT_EQ(session.chartXml(), before);
        EXPECT_FALSE(session.dataGridChanged());
    }
}

/// How many children of the chart's root carry that name.
int occurrences(const QString& xml, const QString& name) {
    const auto doc = XmlDoc::parse(xml);
    int n = 0;
    if (doc) {
        for (const XmlNode& child : doc->root().childElements())
            n += child.name() == name ? 1 : 0;
    }
    return n;
}

TEST_F(ChartSessionTest, ARebuildTheGridCannotMakeLeavesTheChartByteForByte) {
    const QString xml = u"<chart caption='a'><set label='x' value='1'/><trendlines><line startvalue='1'/></trendlines>"
                        u"<PP_Internal><chart mine='kept'/></PP_Internal></chart>"_s;
    struct Case {
        const char* what;
        std::function<void(GridModel&)> fill;
        QString says;
    };
    const QList<Case> cases{
        {"more categories than a chart holds",
         [](GridModel& g) {
             g.setRows(33000);
             g.setCols(2);
             g.setData(1, 2, u"5"_s);
             g.setData(33000, 1, u"last"_s);
         },
         u"at most 32,767 categories, and the grid has 33,000 rows of data: rows 32,768 to 33,000"_s},
        // The converter cannot read a cell's attribute line and gives back the chart's own text.
        {"cells the converter cannot read",
         [](GridModel& g) {
             g.setRows(1);
             g.setCols(2);
             g.setData(1, 1, u"A"_s);
             g.setData(1, 2, u"5"_s);
             g.setSetAttributeAt(1, 2, u"no equals sign\r\n"_s);
         },
         u"could not be made from the grid's data"_s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChartSession fresh;
        GridModel real;
        openOn(fresh, real, xml, 1);
        c.fill(real);
        real.setBNeedToUpdateChart(true);
        real.setBAttributeValueAltered(true);
        fresh.setThemeName(u"Ocean"_s);
        const QString before = fresh.chartXml();
        const vb::AttributeDictionaryPtr shared = real.dChartTagAttributes();
        ASSERT_EQ(shared, fresh.chartElement());
        EXPECT_TRUE(fresh.gridEdited());
        QSignalSpy changed(&fresh, &ChartSession::documentChanged);
        for (int attempt = 0; attempt < 3; ++attempt) {
            int step = 0;
            QString refusal;
            EXPECT_FALSE(fresh.rebuildFromGrid(step, &refusal));
            EXPECT_TRUE(refusal.contains(c.says)) << refusal.toStdString();
        }
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(fresh.chartXml(), before);
        EXPECT_EQ(occurrences(fresh.chartXml(), u"PP_Internal"_s), 1);
        EXPECT_EQ(occurrences(fresh.chartXml(), u"trendlines"_s), 1);
        // Nothing of the run moved: theme, flags, the shared attributes, the grid's data unapplied.
        EXPECT_EQ(fresh.themeName(), u"Ocean"_s);
        EXPECT_TRUE(real.bNeedToUpdateChart());
        EXPECT_TRUE(real.bAttributeValueAltered());
        EXPECT_EQ(real.dChartTagAttributes(), shared);
        EXPECT_FALSE(fresh.dataGridChanged());
        EXPECT_TRUE(fresh.gridEditsRefused());
    }
}

// The grid builds for the chart it is bound to: the chart element's attributes go in, a build that
// fails gives the chart's own text, and the binding ends with the session or another grid.
TEST_F(ChartSessionTest, TheGridBuildsForTheChartItIsBoundTo) {
    GridModel real;
    real.setRows(1);
    real.setCols(2);
    real.setData(1, 1, u"A"_s);
    real.setData(1, 2, u"5"_s);
    real.setSetAttributeAt(1, 2, u"no equals sign\r\n"_s);
    EXPECT_EQ(real.GetXML(), QString());
    {
        ChartSession fresh;
        fresh.setChartType(1);
        fresh.setChartXml(u"<chart caption='mine'/>"_s);
        fresh.setGridModel(&real);
        fresh.ensureChartElement().set(u"xaxisname"_s, u"From the element"_s);
        EXPECT_EQ(real.buildXml(), std::nullopt);
        EXPECT_EQ(real.GetXML(), u"<chart caption='mine'/>"_s);
        real.setSetAttributeAt(1, 2, QString());
        ASSERT_TRUE(real.buildXml());
        EXPECT_TRUE(real.buildXml()->contains(u"From the element"_s));
        GridModel other;
        fresh.setGridModel(&other);
        EXPECT_EQ(real.boundChart(), nullptr);
        fresh.setGridModel(&real);
    }
    EXPECT_EQ(real.boundChart(), nullptr);
}

TEST_F(ChartSessionTest, TheGridsEditsArePendingUntilTheChartTakesThem) {
    GridModel real;
    ChartSession fresh;
    fresh.setGridModel(&real);
    fresh.setChartType(1);
    fresh.setChartXml(u"<chart><set label='a' value='1'/><set label='b' value='2'/></chart>"_s);
    fresh.setInternalCall(false);
    QString handed = fresh.chartXml();
    fresh.handToGrid(handed, IGridModel::Reload::WhenTextDiffers);
    // The chart's own cells are no edit.
    EXPECT_FALSE(fresh.gridEdited());
    real.setData(1, 2, u"7"_s);
    EXPECT_TRUE(fresh.gridEdited());
    // An update of attributes alone keeps them pending; a rebuild takes them.
    fresh.setUpdateEnabled(true);
    fresh.storeAttribute(u"caption"_s, u"c"_s, false, true);
    EXPECT_TRUE(fresh.gridEdited());
    int step = 0;
    ASSERT_TRUE(fresh.rebuildFromGrid(step));
    EXPECT_FALSE(fresh.gridEdited());
    EXPECT_TRUE(fresh.chartXml().contains(u"value='7'"_s) || fresh.chartXml().contains(u"value=\"7\""_s))
        << fresh.chartXml().toStdString();
    // A refusal is remembered until the next edit.
    real.setRows(40000);
    real.setData(40000, 1, u"z"_s);
    real.setData(1, 2, u"8"_s);
    QString refusal;
    EXPECT_FALSE(fresh.rebuildFromGrid(step, &refusal));
    EXPECT_TRUE(fresh.gridEditsRefused());
    real.setData(2, 2, u"9"_s);
    EXPECT_TRUE(fresh.gridEdited());
    EXPECT_FALSE(fresh.gridEditsRefused());
}

TEST_F(ChartSessionTest, FinishStampsThePresentationChoice) {
    open(u"<chart Animation='1'><PP_Internal><chart animation='0'/></PP_Internal></chart>"_s);
    // The root keeps the spelling of its attribute.
    EXPECT_EQ(rootAttribute(session.finishXml(), u"Animation"), u"0"_s);
    session.setPresentationAnimation(true);
    EXPECT_EQ(rootAttribute(session.finishXml(), u"Animation"), u"1"_s);
}

// A chart that goes on through a type change is edited nowhere: no copy, no text, and its data as
// read stay; only styles out of place move last (tested above).
TEST_F(ChartSessionTest, ATypeChangeKeepingTheChartLeavesItsTreeAndDataAlone) {
    open(u"<chart caption='a'><set label='x' value='1'/><styles><definition/></styles></chart>"_s);
    const XmlDoc* before = session.document();
    const quint64 revision = session.revision();
    session.changeChartType(u"bar2d"_s, {true, false, false});
    EXPECT_EQ(session.document(), before);
    EXPECT_EQ(session.revision(), revision);
}

// A theme taken off and put on again around a type change touches the data side only when points
// lose colours: a chart without any keeps its data revision (the preview's reading and the grid's
// hand-back stand).
TEST_F(ChartSessionTest, AThemeTouchesTheDataOnlyWhenPointsLoseTheirColours) {
    struct Case {
        QString xml;
        bool dataTouched;
    };
    for (const Case& c : {Case{u"<chart><set label='x' value='1'/></chart>"_s, false},
                          Case{u"<chart><set label='x' value='1' Color='FF0000'/></chart>"_s, true},
                          Case{u"<chart><dataset><set value='1' alpha='40'/></dataset></chart>"_s, true}}) {
        SCOPED_TRACE(c.xml.toStdString());
        open(c.xml);
        session.setThemeName(u"Default"_s);
        const quint64 data = session.dataRevision();
        EXPECT_TRUE(session.reapplyTheme({}));
        EXPECT_EQ(session.dataRevision() != data, c.dataTouched);
        const QString xml = session.chartXml();
        EXPECT_FALSE(xml.contains(u"olor="_s) || xml.contains(u"alpha="_s)) << xml.toStdString();
    }
}

// The private record and the trend lines a rebuild keeps are those of the chart after its pumps:
// an update run meanwhile may have replaced them, and the replaced ones are gone.
TEST_F(ChartSessionTest, ARebuildKeepsTheTrendLinesTheChartHasAfterItsPumps) {
    open(u"<chart caption='a'><set label='x' value='1'/><trendlines><line startvalue='1'/></trendlines></chart>"_s);
    QString large = u"<chart>"_s;
    for (int i = 0; i < 50000; ++i)
        large += u"<set label='L%1' value='%1'/>"_s.arg(i);
    grid.built = large + u"</chart>"_s;
    bool replaced = false;
    vb::EventPump::setSliceMs(0);
    vb::EventPump::setHandler([&] {
        if (replaced)
            return;
        replaced = true;
        session.editDocument([](const XmlDoc& doc) {
            const XmlNode root = doc.root();
            root.removeChild(root.childElement(u"trendlines"_s));
            root.appendElement(u"trendlines"_s).appendElement(u"line"_s).setAttribute(u"startvalue"_s, u"2"_s);
        });
    });
    grid.setBNeedToUpdateChart(true);
    int step = 0;
    ASSERT_TRUE(session.rebuildFromGrid(step));
    vb::EventPump::reset();
    ASSERT_TRUE(replaced);
    const XmlNode lines = session.document()->root().childElement(u"trendlines"_s);
    ASSERT_FALSE(lines.isNull());
    EXPECT_EQ(lines.firstChildElement().attribute(u"startvalue"), u"2"_s);
}

// What goes over is copied aside from the chart's tree; an edit that reaches the chart in those
// pumps (it waits for the copy to end) is in the chart made all the same.
TEST_F(ChartSessionTest, ARebuildCarriesOverTheChartAsAnEditInItsPumpsLeftIt) {
    open(u"<chart caption='a'><set label='x' value='1'/><annotations><note n='0'/></annotations></chart>"_s);
    int edits = 0;
    vb::EventPump::setSliceMs(0);
    vb::EventPump::setHandler([&] {
        ++edits;
        session.editDocument([&edits](const XmlDoc& doc) {
            doc.root().childElement(u"annotations"_s).firstChildElement().setAttribute(u"n"_s, QString::number(edits));
        });
    });
    grid.setBNeedToUpdateChart(true);
    int step = 0;
    const bool rebuilt = session.rebuildFromGrid(step);
    vb::EventPump::reset();
    ASSERT_TRUE(rebuilt);
    ASSERT_GT(edits, 0);
    const XmlNode note = session.document()->root().childElement(u"annotations"_s).firstChildElement();
    EXPECT_EQ(note.attribute(u"n"), QString::number(edits));
    EXPECT_EQ(session.document()->root().firstChildElement().attribute(u"label"), u"G"_s);
}

// An edit that reaches the session while its text is written aside (the preview's timer, say)
// waits until the worker has read the tree, and the text handed back is that of the edited chart;
// so does a palette's look for point colours.
TEST_F(ChartSessionTest, AnEditInAPumpWaitsForTheWorkerReadingTheTree) {
    QString large = u"<chart caption='big'>"_s;
    for (int i = 0; i < 20000; ++i)
        large += u"<set label='L%1' value='%1' color='FF0000'/>"_s.arg(i);
    large += u"</chart>"_s;
    open(large);
    int edits = 0;
    vb::EventPump::setSliceMs(0);
    vb::EventPump::setHandler([&] {
        ++edits;
        session.editDocument([&](const XmlDoc& doc) {
            doc.root().setAttribute(u"caption"_s, u"Edit %1"_s.arg(edits));
            doc.root().firstChildElement().setText(u" "_s);
        });
    });
    session.editDocument([](const XmlDoc& doc) { doc.root().setAttribute(u"subcaption"_s, u"s"_s); });
    const QString text = session.chartXmlAside();
    ASSERT_GT(edits, 0);
    EXPECT_EQ(rootAttribute(text, u"caption"), u"Edit %1"_s.arg(edits));
    EXPECT_EQ(text, session.document()->text());
    const int before = edits;
    EXPECT_TRUE(session.pickTheme(u"Default"_s, {}));
    vb::EventPump::reset();
    EXPECT_GT(edits, before);
    EXPECT_FALSE(session.chartXml().contains(u" color="_s));
}

// Cells edited while a rebuild lets events run may be missing from its build: they stay edits the
// chart has not taken, which the next Apply or Finish takes.
TEST_F(ChartSessionTest, CellsEditedWhileARebuildRunsStayEditsTheChartHasNotTaken) {
    open(u"<chart caption='a'><set label='x' value='1'/></chart>"_s);
    grid.setData(1, 2, u"6"_s);
    bool edited = false;
    vb::EventPump::setSliceMs(0);
    vb::EventPump::setHandler([&] {
        if (!edited)
            grid.setData(1, 2, u"7"_s);
        edited = true;
    });
    int step = 0;
    ASSERT_TRUE(session.rebuildFromGrid(step));
    vb::EventPump::reset();
    ASSERT_TRUE(edited);
    EXPECT_TRUE(session.gridEdited());
    EXPECT_FALSE(session.chartHoldsGridBuild());
    ASSERT_TRUE(session.rebuildFromGrid(step));
    EXPECT_FALSE(session.gridEdited());
}

// Apply on a grid whose cells the chart took last, with nothing edited since (a click replayed
// after the first Apply, say), makes nothing again; an edit of a cell is taken as ever.
TEST_F(ChartSessionTest, ASecondApplyOfTheSameCellsDoesNothing) {
    open(u"<chart caption='a'><set label='x' value='1'/></chart>"_s);
    grid.setData(1, 2, u"6"_s);
    int step = 0;
    ASSERT_TRUE(session.rebuildFromGrid(step));
    const quint64 revision = session.revision();
    {
        const ParseCounter parses;
        EXPECT_TRUE(session.rebuildFromGrid(step));
        EXPECT_EQ(parses.count(), 0u);
        EXPECT_EQ(session.revision(), revision);
    }
    grid.setData(1, 2, u"7"_s);
    ASSERT_TRUE(session.rebuildFromGrid(step));
    EXPECT_NE(session.revision(), revision);
    // An item changed in a property window is an edit too.
    const quint64 again = session.revision();
    grid.setBNeedToUpdateChart(true);
    ASSERT_TRUE(session.rebuildFromGrid(step));
    EXPECT_NE(session.revision(), again);
}

// The text of an edited chart is written aside while the events run and the run is busy; the
// workers of the opening, the rebuild and the text reach none of the window thread's own state.
TEST_F(ChartSessionTest, TheTextOfAnEditedChartIsWrittenAsideAndWorkersKeepToTheirOwn) {
    QString large = u"<chart caption='big'><styles><definition><style name='F' type='font'/></definition>"
                    u"<application><apply toObject='caption' styles='F'/></application></styles>"_s;
    for (int i = 0; i < 50000; ++i)
        large += u"<set label='L&amp;%1' value='%1'/>"_s.arg(i);
    large += u"</chart>"_s;
    const long long faults = vb::EventPump::workerStateFaults();
    session.openChartXml(large);
    session.editDocument([](const XmlDoc& doc) { doc.root().setAttribute(u"caption"_s, u"Bigger"_s); },
                         ChartSession::Touches::AttributesOnly);
    const QString expected = session.document()->text();
    {
        const PumpWatch watch;
        EXPECT_EQ(session.chartXmlAside(), expected);
        EXPECT_GT(watch.pumps, 0);
        EXPECT_TRUE(watch.inputHeld);
    }
    vb::EventPump::reset();
    session.setGridModel(&grid);
    session.setInternalCall(false);
    grid.built = large;
    grid.setBNeedToUpdateChart(true);
    int step = 0;
    EXPECT_TRUE(session.rebuildFromGrid(step));
    EXPECT_EQ(vb::EventPump::workerStateFaults(), faults);
}

// The root's attributes are read from the tree as it stands at every revision, during an edit and
// after an update in place too; a long caption that stays as it was is not made anew, and every
// caller gets a dictionary of its own.
TEST_F(ChartSessionTest, TheRootsAttributesFollowEveryEditAndALongTextIsReadOnce) {
    const QString caption(200000, u'c');
    open(u"<chart caption='%1' numberPrefix='$'><set value='1'/></chart>"_s.arg(caption));
    const vb::AttributeDictionaryPtr first = session.rootAttributes();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->value(u"numberprefix"_s), u"$"_s);
    first->set(u"numberprefix"_s, u"changed by the caller"_s);
    EXPECT_EQ(session.rootAttributes()->value(u"numberprefix"_s), u"$"_s);

    session.editDocument([&](const XmlDoc& doc) {
        doc.root().setAttribute(u"numberPrefix"_s, u"EUR"_s);
        // Read in the middle of the edit: the tree as it is now.
        EXPECT_EQ(session.rootAttributes()->value(u"numberprefix"_s), u"EUR"_s);
        doc.root().setAttribute(u"numberSuffix"_s, u"%"_s);
    });
    const vb::AttributeDictionaryPtr second = session.rootAttributes();
    EXPECT_EQ(second->value(u"numberprefix"_s), u"EUR"_s);
    EXPECT_EQ(second->value(u"numbersuffix"_s), u"%"_s);
    EXPECT_EQ(second->value(u"caption"_s), caption);
    EXPECT_EQ(second->value(u"caption"_s).constData(), first->value(u"caption"_s).constData());

    // An update writes the tree in place.
    session.chartElement()->set(u"caption"_s, u"Short"_s);
    EXPECT_TRUE(session.updateChartXml(u"<chart></chart>"_s));
    EXPECT_EQ(session.rootAttributes()->value(u"caption"_s), u"Short"_s);
    EXPECT_EQ(session.rootAttributes()->value(u"numbersuffix"_s), u"%"_s);
}

// The root's attributes of a chart with a long text are read on a worker while the events run, as
// an opening adopts them; an edit that comes meanwhile stands: the reading is no longer the tree's.
TEST_F(ChartSessionTest, ALongRootTextIsReadAsideAndAnEditMeanwhileStands) {
    const QString caption(200000, u'c');
    session.setGridModel(&grid);
    session.setChartXml(u"<chart caption='%1' numberPrefix='$'><set value='1'/></chart>"_s.arg(caption));
    int pumps = 0;
    vb::EventPump::setSliceMs(0);
    vb::EventPump::setHandler([&] {
        if (pumps++ == 0)
            session.editDocument([](const XmlDoc& doc) { doc.root().setAttribute(u"numberPrefix"_s, u"EUR"_s); },
                                 ChartSession::Touches::AttributesOnly);
    });
    session.adoptRootAttributes();
    vb::EventPump::setHandler({});
    EXPECT_GT(pumps, 0);
    ASSERT_TRUE(session.chartElement());
    EXPECT_EQ(session.chartElement()->value(u"caption"_s), caption);
    EXPECT_EQ(session.chartElement()->value(u"numberprefix"_s), u"EUR"_s);

    // Read once more with nothing changed: the same text, not converted again.
    pumps = 0;
    vb::EventPump::setHandler([&] { ++pumps; });
    session.adoptRootAttributes();
    EXPECT_EQ(pumps, 0);
    EXPECT_EQ(session.chartElement()->value(u"caption"_s), caption);
}

// At a hand-back of a large chart, the grid reads the data's key and its cells of the session's tree
// through the session's reading aside; the key it keeps tells the same data from others afterwards.
TEST_F(ChartSessionTest, ALargeChartsKeyIsReadAsideAtAHandBack) {
    /// Counts the trees read through the reader the session hands it.
    class Cells final : public GridModel {
    public:
        void setTreeReader(TreeReader reader) override {
            if (reader)
                reader = [this, reader](const std::function<void(const XmlDoc& tree)>& read) {
                    ++readsAside;
                    reader(read);
                };
            GridModel::setTreeReader(std::move(reader));
        }
        int readsAside = 0;
    } cells;
    session.setGridModel(&cells);
    // A comment inside the root: the text is no plain one, so the grid reads the tree.
    QString xml = multiSeriesChart(80, 1000, u"animation='0'"_s);
    xml.insert(xml.indexOf(u"<categories>"_s), u"<!-- by hand -->"_s);
    ASSERT_GE(xml.size(), ChartSession::kTreeReadAside);
    session.setChartXml(xml);
    QString handed = session.chartXml();
    EXPECT_EQ(session.handToGrid(handed, IGridModel::Reload::WhenTextDiffers), u"True"_s);
    EXPECT_EQ(cells.readsAside, 2); // the key, then the cells
    EXPECT_EQ(cells.Rows(), 1000);
    EXPECT_EQ(cells.Data(1000, 81), u"%1"_s.arg((999 * 7 + 79 * 13) % 1000));

    // The same data by their key: nothing to reload, an edit of the cells stays; other data reload.
    cells.setData(1, 2, u"edited"_s);
    QString same = handed;
    cells.setParsedXml(same, session.document(), IGridModel::Reload::WhenDataDiffers);
    EXPECT_EQ(cells.Data(1, 2), u"edited"_s);
    QString other = multiSeriesChart(2, 3, u"animation='0'"_s);
    const auto otherTree = XmlDoc::parse(other);
    cells.setParsedXml(other, &*otherTree, IGridModel::Reload::WhenDataDiffers);
    EXPECT_EQ(cells.Rows(), 3);
    EXPECT_EQ(cells.readsAside, 2); // the reader was the hand-back's alone

    // A small chart's key is read here.
    session.setChartXml(u"<chart animation='0'><!-- by hand --><set label='A' value='1'/></chart>"_s);
    QString small = session.chartXml();
    session.handToGrid(small, IGridModel::Reload::WhenTextDiffers);
    EXPECT_EQ(cells.readsAside, 2);
}

} // namespace

namespace {

// The separators' rewrite is made aside on a copy of the chart: the values come back written the
// new way, and an edit that reaches the chart in its pumps is not lost when the copy takes the
// tree's place.
TEST_F(ChartSessionTest, AnEditInThePumpsOfAValuesRewriteStaysInTheChart) {
    for (const bool editInPump : {false, true}) {
        SCOPED_TRACE(editInPump ? "an edit in a pump" : "no edit");
        open(u"<chart caption='a' indecimalseparator=','><set label='x' value='1,5'/><set label='y' value='2,25'/></chart>"_s);
        bool edited = false;
        vb::EventPump::setSliceMs(0);
        vb::EventPump::setHandler([&] {
            if (!editInPump || edited)
                return;
            edited = true;
            session.editDocument([](const XmlDoc& doc) { doc.root().setAttribute(u"caption"_s, u"b"_s); },
                                 ChartSession::Touches::AttributesOnly);
        });
        session.rewriteValues(ChartValues::formOf(u",", u"."), ChartValues::formOf(u".", u","));
        vb::EventPump::reset();
        EXPECT_EQ(edited, editInPump);
        const XmlNode root = session.document()->root();
        EXPECT_EQ(root.attribute(u"caption"), editInPump ? u"b"_s : u"a"_s);
        EXPECT_EQ(root.firstChildElement().attribute(u"value"), u"1.5"_s);
        EXPECT_EQ(root.lastChildElement().attribute(u"value"), u"2.25"_s);
        EXPECT_TRUE(session.chartXml().contains(u"value=\"1.5\""_s));
    }
}

// Cells the chart has not taken outlive every edit of the chart but a rebuild, whatever it touches:
// the grid is never loaded again over them. An edit of the points the grid's items take alike (a
// theme's colours taken off, the values written another way) is made on the cells too, so that the
// rebuild that takes them brings nothing back; the preview reads the points again either way.
TEST_F(ChartSessionTest, CellsTheChartHasNotTakenOutliveEveryOtherEdit) {
    const QString xml = u"<chart indecimalseparator=','><set label='a' value='1' color='FF0000' alpha='40'/>"
                        u"<set label='b' value='2,5'/></chart>"_s;
    struct Case {
        const char* what;
        std::function<void(ChartSession&)> edit;
        bool pointsRead;     ///< the preview must read the points again
        bool handsTheGrid;   ///< the grid's cells may no longer stand for the chart
        QString colour;      ///< the first point's colour once the cells are taken ("-": none)
        QString secondValue; ///< the second point's value then
        bool cellsUncoloured = false; ///< the cells lost their colours too
    };
    const QList<Case> cases{
        {"a theme takes the points' colours off",
         [](ChartSession& s) { EXPECT_TRUE(s.pickTheme(u"Default"_s, {})); }, true, false, u"-"_s,
         u"2,5"_s, true},
        {"the values written another way",
         [](ChartSession& s) {
             s.rewriteValues(ChartValues::formOf(u",", u""), ChartValues::formOf(u".", u","));
         },
         true, false, u"FF0000"_s, u"2.5"_s},
        // Taken off again by every update, the rebuild's included.
        {"a palette takes the points' colours",
         [](ChartSession& s) { s.storeAttribute(u"paletteColors"_s, u"0000FF"_s, false, false); }, true, true,
         u"-"_s, u"2,5"_s},
        {"the styles put back, which the grid holds apart",
         [](ChartSession& s) {
             s.editDocument([](const XmlDoc& doc) { doc.root().appendElement(u"styles"_s); },
                            ChartSession::Touches::DataAlsoInGrid);
         },
         true, false, u"FF0000"_s, u"2,5"_s},
        {"a window's text put back",
         [](ChartSession& s) {
             s.storeAttribute(u"caption"_s, u"window"_s, false, true);
             s.setChartXml(s.chartXml() + u" "_s);
         },
         true, true, u"FF0000"_s, u"2,5"_s},
        {"an edit that says nothing", [](ChartSession& s) { s.editDocument([](const XmlDoc&) {}); },
         true, true, u"FF0000"_s, u"2,5"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChartSession fresh;
        GridModel real;
        real.setQvChartGroup(1); // single series, as the chart's points under the root
        openOn(fresh, real, xml, 1);
        QString handed = fresh.chartXml();
        fresh.handToGrid(handed, IGridModel::Reload::WhenTextDiffers);
        ASSERT_EQ(real.SetAttributeAt(1, 2).contains(u"color=FF0000"_s), true);
        real.setData(1, 2, u"77"_s);
        const quint64 data = fresh.dataRevision();
        const quint64 gridData = fresh.gridDataRevision();
        c.edit(fresh);
        EXPECT_EQ(fresh.dataRevision() != data, c.pointsRead);
        EXPECT_EQ(fresh.gridDataRevision() != gridData, c.handsTheGrid);
        // An update of an option after it.
        fresh.storeAttribute(u"caption"_s, u"later"_s, false, true);
        EXPECT_EQ(real.Data(1, 2), u"77"_s);
        EXPECT_TRUE(fresh.gridEdited());
        // A cell that lost its colour lost its fill; the categories keep their attributes.
        EXPECT_EQ(real.CellColor(1, 2) == real.BackColor(), c.cellsUncoloured);
        EXPECT_EQ(real.SetAttributeAt(1, 1), u"label=a\r\n"_s);
        int step = 0;
        ASSERT_TRUE(fresh.rebuildFromGrid(step));
        EXPECT_FALSE(fresh.gridEdited());
        const auto doc = XmlDoc::parse(fresh.chartXml());
        ASSERT_TRUE(doc);
        QList<XmlNode> sets;
        for (const XmlNode& child : doc->root().childElements())
            if (child.name() == u"set")
                sets.append(child);
        ASSERT_EQ(sets.size(), 2) << fresh.chartXml().toStdString();
        EXPECT_EQ(sets[0].attribute(u"value"), u"77"_s);
        EXPECT_EQ(sets[0].attribute(u"color").value_or(u"-"_s), c.colour);
        EXPECT_EQ(sets[1].attribute(u"value"), c.secondValue);
        EXPECT_EQ(real.SetAttributeAt(1, 2).contains(u"alpha=40"_s), !c.cellsUncoloured);
    }
}

} // namespace
