// The preview control: it keeps what it is given, draws the chart only when asked and at most once
// per turn of the event loop, reads again only what changed, keeps its last picture when the text
// does not read, and names its chart file.

#include "support/EnvironmentScope.h"
#include "support/LargeCharts.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/chartctl/ChartScene.h"
#include "platform/chartdoc/ChartDocument.h"
#include "platform/chartdoc/ChartKind.h"
#include "platform/chartctl/IChartSource.h"
#include "platform/files/Paths.h"
#include "platform/vb/EventPump.h"
#include "platform/xml/XmlDoc.h"
#include "session/ChartSession.h"
#include "wizard/ui/SessionPreview.h"
#include "support/TestTimes.h"

#include <QChart>
#include <QChartView>
#include <QTest>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsObject>
#include <algorithm>
#include <utility>
#include <QLineSeries>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QString names(int type) {
    switch (type) {
    case 1:
        return QStringLiteral("column3d");
    case 11:
        return QStringLiteral("mscolumn2d");
    case 12:
        return QStringLiteral("msline");
    case 13:
        return QStringLiteral("msarea");
    default:
        return QString();
    }
}

class ChartPreviewWidgetTest : public VurloTest {};

TEST_F(ChartPreviewWidgetTest, KeepsXmlTypeAndFlagsExactlyAsSet) {
    ChartPreviewWidget preview(names);
    // Text that does not parse, blanks and odd quoting come back byte for byte.
    const QString xml = QStringLiteral("  <chart caption='a&b' >\r\n<x/></chart> not xml <");
    preview.setChartXML(xml);
    preview.setChartType(63);
    preview.setUpdateEnabled(false);
    preview.setDebugMode(true);
    preview.setReservedFlag(false);
    EXPECT_EQ(preview.chartXML(), xml);
    EXPECT_EQ(preview.chartType(), 63);
    EXPECT_FALSE(preview.updateEnabled());
    EXPECT_TRUE(preview.debugMode());
    EXPECT_FALSE(preview.reservedFlag());
}

TEST_F(ChartPreviewWidgetTest, SettersNeverRedrawOnlyRenderDoes) {
    ChartPreviewWidget preview(names);
    EXPECT_EQ(preview.chart(), nullptr);
    preview.setChartXML(QStringLiteral("<chart caption='first'><dataset><set value='1'/></dataset></chart>"));
    preview.setChartType(11);
    QSignalSpy rendered(&preview, &ChartPreviewWidget::rendered);
    preview.render(true);
    ASSERT_EQ(preview.renderCount(), 1);
    EXPECT_EQ(rendered.count(), 1);
    QChart* drawn = preview.chart();
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->title().contains(QStringLiteral("first")));
    EXPECT_EQ(drawn->series().first()->type(), QAbstractSeries::SeriesTypeStackedBar);

    for (bool flag : {false, true}) {
        preview.setUpdateEnabled(flag);
        preview.setChartXML(QStringLiteral("<chart caption='x'><set value='1'/></chart>"));
        preview.setChartType(1);
        EXPECT_EQ(preview.renderCount(), 1);
        EXPECT_EQ(preview.chart(), drawn);
        EXPECT_TRUE(preview.chart()->title().contains(QStringLiteral("first")));
        EXPECT_EQ(preview.renderedType(), 11);
    }
    preview.render(true);
    EXPECT_EQ(preview.renderCount(), 2);
    EXPECT_EQ(preview.renderedXML(), QStringLiteral("<chart caption='x'><set value='1'/></chart>"));
    EXPECT_TRUE(preview.chart()->title().contains(QStringLiteral(">x<")));
    // column3d: one series of bars, each in its palette colour.
    EXPECT_EQ(preview.chart()->series().first()->type(), QAbstractSeries::SeriesTypeStackedBar);
}

TEST_F(ChartPreviewWidgetTest, TextThatDoesNotReadKeepsTheLastPicture) {
    ChartPreviewWidget preview(names);
    preview.setChartType(11);
    preview.setChartXML(QStringLiteral("<chart caption='kept'/>"));
    preview.render(true);
    QChart* drawn = preview.chart();
    for (const char* broken : {"<chart caption='x'", "", "<graph/>"}) {
        preview.setChartXML(QString::fromUtf8(broken));
        preview.render(true);
        EXPECT_EQ(preview.chart(), drawn) << broken;
        EXPECT_EQ(preview.chartXML(), QString::fromUtf8(broken));
    }
    EXPECT_EQ(preview.renderCount(), 4);
    EXPECT_TRUE(preview.chart()->title().contains(QStringLiteral("kept")));
}

// Renders are counted at once and drawn at the next turn of the event loop, once per turn however
// many came in; a look at the picture before that draws it then. A render of what is on show
// already draws nothing.
TEST_F(ChartPreviewWidgetTest, RendersOfOneTurnDrawOnceAtTheNextTurn) {
    ChartPreviewWidget preview(names);
    preview.setChartType(11);
    preview.setChartXML(QStringLiteral("<chart caption='one'><dataset><set value='1'/></dataset></chart>"));
    QSignalSpy drawn(&preview, &ChartPreviewWidget::drawn);
    for (int i = 0; i < 3; ++i)
        preview.render(true);
    EXPECT_EQ(preview.renderCount(), 3);
    EXPECT_EQ(drawn.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(drawn.count(), 1);
    EXPECT_EQ(preview.drawCount(), 1);

    preview.setChartXML(QStringLiteral("<chart caption='two'><dataset><set value='1'/></dataset></chart>"));
    preview.render(true);
    ASSERT_TRUE(preview.chart());
    EXPECT_TRUE(preview.chart()->title().contains(QStringLiteral("two")));
    EXPECT_EQ(preview.drawCount(), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.drawCount(), 2);

    preview.render(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.drawCount(), 2);
    EXPECT_EQ(preview.renderCount(), 5);
}

/// A chart held outside the widget, with revisions set by hand.
struct FakeSource final : IChartSource {
    const XmlDoc* chartDocument() const override { return doc ? &*doc : nullptr; }
    quint64 dataRevision() const override { return data; }
    quint64 revision() const override { return all; }
    std::optional<ChartDocument> takeDataReading(quint64 dataRevision) override {
        ++readingsAsked;
        if (!reading || readingRevision != dataRevision)
            return std::nullopt;
        return std::exchange(reading, std::nullopt);
    }
    void readTreeAside(const std::function<void(const XmlDoc& tree)>& read) override {
        ++treeReadsAside;
        IChartSource::readTreeAside(read);
    }
    std::optional<XmlDoc> doc;
    quint64 data = 1;
    quint64 all = 1;
    std::optional<ChartDocument> reading; ///< offered for readingRevision
    quint64 readingRevision = 0;
    int readingsAsked = 0;
    int treeReadsAside = 0;
};

/// One category, one data set of the value 2, captioned "tree".
const QString kTreeChart = QStringLiteral(
    "<chart caption='tree'><categories><category label='a'/></categories><dataset><set value='2'/></dataset></chart>");

double firstValue(QChart* chart) {
    const auto* line = qobject_cast<QLineSeries*>(chart->series().value(0));
    return line && line->count() > 0 ? line->at(0).y() : -1;
}

// A large chart is built while the events run: a drawing asked for meanwhile, of a chart whose
// tree has already gone, waits for the build and follows it, so the last chart asked for is the
// one on show.
TEST_F(ChartPreviewWidgetTest, ADrawingAskedForWhileALargeChartIsBuiltFollowsIt) {
    ChartPreviewWidget preview(names);
    preview.setChartType(12);
    FakeSource source;
    source.doc = XmlDoc::parse(multiSeriesChart(100, 2500, QStringLiteral("animation='0' showValues='0'")));
    preview.setSource(&source);
    QList<qsizetype> drawnSeries;
    QObject::connect(&preview, &ChartPreviewWidget::drawn, [&] {
        drawnSeries.append(preview.findChild<QChartView*>(QStringLiteral("chartView"))->chart()->series().size());
    });
    vb::EventPump::setSliceMs(0);
    int pumps = 0;
    vb::EventPump::setHandler([&] {
        if (pumps++ != 0)
            return;
        source.doc = XmlDoc::parse(kTreeChart);
        ++source.data;
        ++source.all;
        preview.render(true);
        QCoreApplication::processEvents(); // the drawing asked for comes due here
    });
    preview.render(true);
    QCoreApplication::processEvents();
    vb::EventPump::setHandler({});
    EXPECT_GT(pumps, 0);
    EXPECT_EQ(drawnSeries, QList<qsizetype>{100});
    QCoreApplication::processEvents();
    EXPECT_EQ(drawnSeries, (QList<qsizetype>{100, 1}));
    EXPECT_EQ(firstValue(preview.chart()), 2);
    preview.setSource(nullptr);
}

// New data behind a large chart are read through the source's reading aside, those behind a small
// one here: the size of the last reading tells which.
TEST_F(ChartPreviewWidgetTest, NewDataBehindALargeChartAreReadAside) {
    ChartPreviewWidget preview(names);
    preview.setChartType(12);
    FakeSource source;
    preview.setSource(&source);
    const QString large = multiSeriesChart(100, 2500, QStringLiteral("animation='0' showValues='0'"));
    struct Step {
        QString xml;
        int asideReads; ///< after the step
    };
    // The first reading has no size to go by; a large one's successor is read aside, and so is the
    // small chart that follows it; after the small one, here again.
    const Step steps[] = {{large, 0}, {large, 1}, {kTreeChart, 2}, {large, 2}};
    for (const Step& step : steps) {
        source.doc = XmlDoc::parse(step.xml);
        ++source.data;
        ++source.all;
        preview.render(true);
        ASSERT_TRUE(preview.chart());
        EXPECT_EQ(source.treeReadsAside, step.asideReads);
    }
    EXPECT_EQ(preview.chart()->series().size(), 100);
    preview.setSource(nullptr);
}

// A source's tree is read when the widget draws, parsed by nobody; while its data revision stays,
// only the root's attributes, trend lines and styles are read again: a point changed behind the
// revision's back is not seen until the data revision moves.
TEST_F(ChartPreviewWidgetTest, ASourceIsReadAgainOnlyWhereItsRevisionsMoved) {
    ChartPreviewWidget preview(names);
    preview.setChartType(12);
    FakeSource source;
    source.doc = XmlDoc::parse(kTreeChart);
    ASSERT_TRUE(source.doc);
    preview.setSource(&source);
    const quint64 parses = XmlDoc::parseCount();
    preview.render(true);
    ASSERT_TRUE(preview.chart());
    EXPECT_EQ(XmlDoc::parseCount(), parses);
    EXPECT_TRUE(preview.chart()->title().contains(QStringLiteral("tree")));
    EXPECT_EQ(firstValue(preview.chart()), 2);

    const XmlNode root = source.doc->root();
    root.setAttribute(QStringLiteral("caption"), QStringLiteral("renamed"));
    root.childElement(u"dataset").firstChildElement().setAttribute(QStringLiteral("value"), QStringLiteral("7"));
    source.all = 2;
    preview.render(true);
    EXPECT_TRUE(preview.chart()->title().contains(QStringLiteral("renamed")));
    EXPECT_EQ(firstValue(preview.chart()), 2);

    source.data = 2;
    source.all = 3;
    preview.render(true);
    EXPECT_EQ(firstValue(preview.chart()), 7);

    // A source whose chart does not parse keeps the picture; so does unsetting it for a broken text.
    QChart* drawn = preview.chart();
    source.doc.reset();
    source.all = 4;
    preview.render(true);
    EXPECT_EQ(preview.chart(), drawn);
    preview.setSource(nullptr);
    preview.setChartXML(QStringLiteral("<chart"));
    preview.render(true);
    EXPECT_EQ(preview.chart(), drawn);
    EXPECT_EQ(firstValue(preview.chart()), 7);
}

// A reading the source made aside when its data came in stands for the data side at that revision
// only: the rest (here the caption) is read from the tree, and a reading for another revision is not
// taken.
TEST_F(ChartPreviewWidgetTest, AReadingMadeAsideStandsForTheDataAtItsRevisionOnly) {
    ChartPreviewWidget preview(names);
    preview.setChartType(12);
    FakeSource source;
    source.doc = XmlDoc::parse(kTreeChart);
    ASSERT_TRUE(source.doc);
    source.reading = ChartDocument::read(QStringLiteral(
        "<chart caption='old'><categories><category label='a'/></categories><dataset><set value='5'/></dataset></chart>"));
    source.readingRevision = 1;
    preview.setSource(&source);
    preview.render(true);
    ASSERT_TRUE(preview.chart());
    EXPECT_EQ(firstValue(preview.chart()), 5);
    EXPECT_TRUE(preview.chart()->title().contains(QStringLiteral("tree")));
    EXPECT_FALSE(source.reading);

    // Offered for an older revision than the tree's: the tree is read.
    source.reading = ChartDocument::read(QStringLiteral("<chart><dataset><set value='9'/></dataset></chart>"));
    source.readingRevision = 1;
    source.data = 2;
    source.all = 2;
    preview.render(true);
    EXPECT_EQ(firstValue(preview.chart()), 2);

    // While the data revision stays, nobody asks for a reading.
    const int asked = source.readingsAsked;
    source.all = 3;
    preview.render(true);
    ASSERT_TRUE(preview.chart());
    EXPECT_EQ(source.readingsAsked, asked);
}

// A change of root attributes that the drawing on show never looked at keeps the picture: a border
// colour while there is no border, a setting the engine does not draw. The border turned on is set
// on the chart on show, with the colour it now has; a number prefix needs a new chart.
TEST_F(ChartPreviewWidgetTest, AChangeIsSkippedRestyledOrBuiltAnewByWhatItTouches) {
    ChartPreviewWidget preview(names);
    preview.setChartType(12);
    FakeSource source;
    source.doc = XmlDoc::parse(QStringLiteral("<chart showBorder='0' borderColor='FF0000'><categories><category/>"
                                              "</categories><dataset><set value='2'/></dataset></chart>"));
    preview.setSource(&source);
    preview.render(true);
    QChart* drawn = preview.chart();
    ASSERT_TRUE(drawn);
    const XmlNode root = source.doc->root();
    const auto change = [&](const char* name, const char* value) {
        root.setAttribute(QString::fromLatin1(name), QString::fromLatin1(value));
        ++source.all;
        preview.render(true);
        return preview.chart();
    };
    EXPECT_EQ(change("borderColor", "00FF00"), drawn);
    EXPECT_EQ(change("showExportDataMenuItem", "1"), drawn);
    EXPECT_EQ(preview.drawCount(), 1);
    EXPECT_EQ(change("showBorder", "1"), drawn);
    EXPECT_EQ(preview.drawCount(), 2);
    EXPECT_EQ(drawn->backgroundPen().color(), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(change("borderColor", "0000FF"), drawn);
    EXPECT_EQ(drawn->backgroundPen().color(), QColor(0x00, 0x00, 0xFF));
    EXPECT_EQ(preview.drawCount(), 3);
    EXPECT_NE(change("numberPrefix", "$"), drawn);
    EXPECT_EQ(preview.drawCount(), 4);
}

// A trend line stands at a value read in the separators the chart declares: a change of them alone
// moves the line, and the picture is drawn anew.
TEST_F(ChartPreviewWidgetTest, ATrendLineMovesWithTheSeparatorsItsValueIsReadIn) {
    ChartPreviewWidget preview(names);
    preview.setChartType(12);
    FakeSource source;
    source.doc = XmlDoc::parse(QStringLiteral("<chart indecimalseparator=','><categories><category/></categories>"
                                              "<dataset><set value='2'/></dataset><trendlines><line startValue='10,5'/>"
                                              "</trendlines></chart>"));
    preview.setSource(&source);
    preview.render(true);
    ASSERT_TRUE(preview.chart());
    EXPECT_EQ(preview.drawCount(), 1);
    source.doc->root().setAttribute(QStringLiteral("indecimalseparator"), QStringLiteral("."));
    ++source.all;
    preview.render(true);
    ASSERT_TRUE(preview.chart());
    EXPECT_EQ(preview.drawCount(), 2);
}

// Values are written only on short rows: "Show data values" redraws a short line, and leaves the
// picture of a long one as it is.
TEST_F(ChartPreviewWidgetTest, ShowingValuesRedrawsOnlyWhereValuesAreWritten) {
    for (const int points : {3, 500}) {
        ChartPreviewWidget preview(names);
        preview.setChartType(12);
        FakeSource source;
        QString xml = QStringLiteral("<chart showValues='0'><categories/><dataset>");
        for (int i = 0; i < points; ++i)
            xml += QStringLiteral("<set value='%1'/>").arg(i);
        source.doc = XmlDoc::parse(xml + QStringLiteral("</dataset></chart>"));
        preview.setSource(&source);
        preview.render(true);
        QChart* drawn = preview.chart();
        source.doc->root().setAttribute(QStringLiteral("showValues"), QStringLiteral("1"));
        ++source.all;
        preview.render(true);
        EXPECT_EQ(preview.chart() != drawn, points == 3) << points;
        const QList<QGraphicsItem*> items = preview.chart()->childItems();
        const bool written = std::any_of(items.cbegin(), items.cend(), [](QGraphicsItem* item) {
            const QGraphicsObject* object = item->toGraphicsObject();
            return object && object->objectName() == QStringLiteral("values");
        });
        EXPECT_EQ(written, points == 3) << points;
    }
}

// The wizard's preview over its chart session: an opening, which asks for drawings more than once,
// draws once; a caption typed afterwards is set on the chart on show.
TEST_F(ChartPreviewWidgetTest, ASessionsOpeningDrawsOnceAndACaptionIsSetInPlace) {
    ChartSession session;
    ChartPreviewWidget widget(names);
    SessionPreview preview(session, &widget);
    session.setChartType(11);
    session.setChartXml(QStringLiteral("<chart caption='a' animation='0'><categories><category label='x'/>"
                                       "</categories><dataset seriesName='s'><set value='3'/></dataset></chart>"));
    session.render();
    session.loadCustomAttributes();
    session.setUpdateEnabled(true);
    session.setInternalCall(false);
    session.storeAttribute(QStringLiteral("subCaption"), QStringLiteral("b"), false, true);
    session.render();
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.drawCount(), 1);
    QChart* drawn = widget.chart();
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->title().contains(QStringLiteral(">b<")));

    session.storeAttribute(QStringLiteral("caption"), QStringLiteral("typed"), false, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.drawCount(), 2);
    EXPECT_EQ(widget.chart(), drawn);
    EXPECT_TRUE(drawn->title().contains(QStringLiteral(">typed<")));
}

TEST_F(ChartPreviewWidgetTest, FileNameIsChartNameWithFourCharacterExtensionInTheUsersCharts) {
    ChartPreviewWidget preview(names);
    preview.setChartType(1);
    EXPECT_EQ(preview.chartFileName(), QStringLiteral("column3d.cht"));
    EXPECT_TRUE(preview.chartFileName().chopped(4).contains(QStringLiteral("3d")));
    EXPECT_EQ(preview.chartFolder(), Paths::dataFolder() + QStringLiteral("/vurlo/Charts"));
    preview.setChartType(64);
    EXPECT_EQ(preview.chartFileName(), QString());
}

TEST_F(ChartPreviewWidgetTest, TheKeptChartFileHoldsTheChartAsItStands) {
    const auto readFile = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ChartPreviewWidget preview(names);
    preview.setChartType(1);
    preview.setChartXML(QStringLiteral("<chart caption='\u00fcber'/>"));
    const QString path = preview.keepChartFile();
    EXPECT_EQ(path, Paths::dataFolder() + QStringLiteral("/vurlo/Charts/column3d.cht"));
    EXPECT_EQ(readFile(path), QByteArray("<chart caption='\xc3\xbc" "ber'/>"));
    // Kept again, it holds the chart as it is then.
    preview.setChartXML(QStringLiteral("<chart/>"));
    EXPECT_EQ(preview.keepChartFile(), path);
    EXPECT_EQ(readFile(path), QByteArray("<chart/>"));

    // No file for a type without a name, nor where the folder cannot be made.
    preview.setChartType(64);
    EXPECT_EQ(preview.keepChartFile(), QString());
    preview.setChartType(1);
    Paths::setDataFolder(testFolder() + QStringLiteral("/blocked"));
    QFile blocker(testFolder() + QStringLiteral("/blocked/vurlo"));
    QDir().mkpath(testFolder() + QStringLiteral("/blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(preview.keepChartFile(), QString());
}

TEST_F(ChartPreviewWidgetTest, AChartThatCannotBeKeptIsWrittenNowhereAndTheLogSaysWhy) {
    ChartPreviewWidget preview(names);
    preview.setChartType(1);
    preview.setChartXML(QStringLiteral("<chart/>"));
    const EnvironmentScope environment;
    Paths::setDataFolder(QString());
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(testFolder()));
    const QStringList before = QDir(testFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // No home and a relative data folder: the user has no data folder at all. And a data folder
    // where a file stands in the way of the chart folder.
    const auto blocked = [this] {
        QDir().mkpath(testFolder() + QStringLiteral("/blocked"));
        QFile blocker(testFolder() + QStringLiteral("/blocked/vurlo"));
        EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
        Paths::setDataFolder(testFolder() + QStringLiteral("/blocked"));
    };
    const struct {
        const char* home;
        const char* dataHome;
        bool block;
        const char* why;
    } cases[] = {
        {nullptr, "relative-data", false, "no data folder"},
        {"", nullptr, false, "no data folder"},
        {"/", nullptr, false, "no data folder"},
        {nullptr, nullptr, true, "cannot be made"},
    };
    for (const auto& c : cases) {
        EnvironmentScope::set("HOME", c.home);
        EnvironmentScope::set("XDG_DATA_HOME", c.dataHome);
        if (c.block)
            blocked();
        LogRecorder log;
        EXPECT_EQ(preview.chartFolder().isEmpty(), !c.block) << c.why;
        EXPECT_EQ(preview.keepChartFile(), QString()) << c.why;
        ASSERT_EQ(log.records().size(), 1) << c.why;
        EXPECT_TRUE(log.records()[0].description.contains(QString::fromLatin1(c.why)))
            << log.records()[0].description.toStdString();
    }
    QDir::setCurrent(current);
    QStringList after = QDir(testFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    after.removeOne(QStringLiteral("blocked"));
    EXPECT_EQ(after, before);
}

TEST_F(ChartPreviewWidgetTest, ChartImageIsThePictureDrawn) {
    ChartPreviewWidget preview(names);
    preview.resize(337, 285);
    preview.setChartType(11);
    // A red canvas: the picture holds it whether or not the chart animates.
    for (const char* animation : {"0", "1"}) {
        preview.setChartXML(QStringLiteral("<chart canvasBgColor='FF0000' showBorder='0' animation='%1'>"
                                           "<dataset><set value='1'/></dataset></chart>")
                                .arg(QString::fromUtf8(animation)));
        preview.render(true);
        const QImage image = preview.chartImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(337, 285));
        qsizetype red = 0;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                red += image.pixelColor(x, y) == QColor(0xFF, 0, 0);
        EXPECT_GT(red, 500) << animation;
    }
}

/// An area chart of `sets` data sets over `categories` categories, values varied: heavy enough to
/// be a still picture from a few thousand points on.
QString areaChart(int sets, int categories, const QString& caption) {
    return multiSeriesChart(sets, categories, QStringLiteral("animation='1' showValues='0' caption='%1'").arg(caption), 100);
}

/// Pixels whose colours differ by more than `tolerance` in any channel.
qsizetype differingPixels(const QImage& a, const QImage& b, int tolerance) {
    qsizetype n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            n += std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                 std::abs(qBlue(p) - qBlue(q)) > tolerance;
        }
    return n;
}

/// `xml` drawn as `kind` on a view of its own at `size`, at rest: the live painting.
QImage livePainting(const QString& xml, const QString& kind, QSize size) {
    QChartView view;
    view.setRenderHint(QPainter::Antialiasing);
    view.setFrameShape(QFrame::NoFrame);
    view.setBackgroundBrush(Qt::white);
    view.resize(size);
    const auto doc = ChartDocument::read(xml);
    QChart* chart = ChartScene::build(*doc, ChartKind::fromName(kind));
    chart->setAnimationOptions(QChart::NoAnimation);
    QChart* empty = view.chart();
    view.setChart(chart);
    delete empty;
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    QCoreApplication::processEvents();
    return view.grab().toImage();
}

// A chart too heavy to paint between two turns of the event loop is shown as a picture made aside,
// the last picture showing meanwhile: the picture is the live painting of the chart at rest, it
// follows a change of the chart, and a light chart after it is painted live again.
TEST_F(ChartPreviewWidgetTest, AHeavyChartIsAPictureMadeAsideAsItWouldPaint) {
    ChartPreviewWidget preview(names);
    preview.resize(337, 285);
    preview.setAttribute(Qt::WA_DontShowOnScreen);
    preview.show();
    QWidget* still = preview.findChild<QWidget*>(QStringLiteral("stillPicture"));
    ASSERT_TRUE(still);
    preview.setChartType(13);
    // 10 areas of 300 points, their edges both: 6,000 points, over the bound.
    const QString heavy = areaChart(10, 300, QStringLiteral("First"));
    FakeSource source;
    source.doc = XmlDoc::parse(heavy);
    preview.setSource(&source);
    preview.render(true);
    QChart* chart = preview.chart();
    ASSERT_TRUE(chart);
    EXPECT_GT(ChartPreviewWidget::drawingWeight(*chart), ChartPreviewWidget::kMostLiveWeight);
    EXPECT_TRUE(preview.showsStill());
    EXPECT_EQ(chart->animationOptions(), QChart::NoAnimation);
    EXPECT_TRUE(still->isVisible());
    // Made at a later turn, aside: the window goes on meanwhile.
    EXPECT_TRUE(preview.picturePending());
    QSignalSpy pictured(&preview, &ChartPreviewWidget::pictured);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.picturePending(); }, TestTimes::eventMs()));
    EXPECT_EQ(pictured.size(), 1);
    EXPECT_EQ(preview.pictureCount(), 1);
    const QImage first = preview.grab().toImage();
    const QImage live = livePainting(heavy, QStringLiteral("msarea"), QSize(337, 285));
    ASSERT_EQ(first.size(), live.size());
    // The same picture: along the texts' glyphs some pixels shade otherwise, hardly one takes
    // another colour.
    const qsizetype pixels = qsizetype(live.width()) * live.height();
    EXPECT_LE(differingPixels(first, live, 16), pixels / 50);
    EXPECT_LE(differingPixels(first, live, 160), pixels / 2000);
    EXPECT_EQ(differingPixels(preview.chartImage(), first, 0), 0);
    // Nothing changed, nothing is made again.
    QTest::qWait(50);
    EXPECT_EQ(preview.pictureCount(), 1);
    // Nor for a change of animation alone (the wizard's Preview box, a put-back chart): a still
    // picture never animates, and the chart on show stays as it is.
    const int drawings = preview.drawCount();
    source.doc->root().setAttribute(QStringLiteral("animation"), QStringLiteral("1"));
    ++source.all;
    preview.render(true);
    EXPECT_EQ(preview.chart(), chart);
    EXPECT_EQ(chart->animationOptions(), QChart::NoAnimation);
    QTest::qWait(50);
    EXPECT_EQ(preview.drawCount(), drawings);
    EXPECT_EQ(preview.pictureCount(), 1);

    // A caption changed in place (a restyle of the chart on show) is in the next picture; the last
    // one shows until then, and chartImage waits for the new one.
    source.doc->root().setAttribute(QStringLiteral("caption"), QStringLiteral("Second"));
    ++source.all;
    preview.render(true);
    EXPECT_EQ(preview.chart(), chart);
    QCoreApplication::processEvents();
    EXPECT_TRUE(preview.picturePending());
    EXPECT_EQ(differingPixels(preview.grab().toImage(), first, 0), 0);
    const QImage second = preview.chartImage();
    EXPECT_FALSE(preview.picturePending());
    EXPECT_EQ(preview.pictureCount(), 2);
    EXPECT_GT(differingPixels(second, first, 16), 0);
    const QImage secondLive = livePainting(source.doc->text(), QStringLiteral("msarea"), QSize(337, 285));
    EXPECT_LE(differingPixels(second, secondLive, 16), pixels / 50);
    EXPECT_LE(differingPixels(second, secondLive, 160), pixels / 2000);

    // A light chart is painted live again, and animates as it says.
    source.doc = XmlDoc::parse(areaChart(2, 12, QStringLiteral("Light")));
    ++source.data;
    ++source.all;
    preview.render(true);
    ASSERT_TRUE(preview.chart());
    EXPECT_FALSE(preview.showsStill());
    EXPECT_FALSE(preview.picturePending());
    EXPECT_FALSE(still->isVisible());
    EXPECT_NE(preview.chart()->animationOptions(), QChart::NoAnimation);
    EXPECT_TRUE(preview.findChild<QChartView*>(QStringLiteral("chartView"))->updatesEnabled());
    preview.setSource(nullptr);
}

// Changes that come while a picture is being painted aside are all in the picture that shows once
// the painting has caught up, a new size gives a picture of that size, and a preview that goes in
// the middle of a painting waits for it.
TEST_F(ChartPreviewWidgetTest, AStillPictureCatchesUpWithChangesAndSizes) {
    auto preview = std::make_unique<ChartPreviewWidget>(names);
    preview->resize(337, 285);
    preview->setAttribute(Qt::WA_DontShowOnScreen);
    preview->show();
    preview->setChartType(13);
    FakeSource source;
    source.doc = XmlDoc::parse(areaChart(10, 300, QStringLiteral("First")));
    preview->setSource(&source);
    preview->render(true);
    ASSERT_TRUE(preview->chart());
    ASSERT_TRUE(preview->showsStill());
    // Three captions, one a turn, while the first picture may still be painting.
    for (const char* caption : {"Second", "Third", "Last"}) {
        source.doc->root().setAttribute(QStringLiteral("caption"), QString::fromLatin1(caption));
        ++source.all;
        preview->render(true);
        preview->chart();
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview->picturePending(); }, TestTimes::eventMs()));
    const qsizetype pixels = 337 * 285;
    const QImage last = livePainting(source.doc->text(), QStringLiteral("msarea"), QSize(337, 285));
    EXPECT_LE(differingPixels(preview->grab().toImage(), last, 160), pixels / 2000);

    preview->resize(500, 400);
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview->picturePending(); }, TestTimes::eventMs()));
    const QImage larger = preview->chartImage();
    EXPECT_EQ(larger.size() / larger.devicePixelRatio(), QSize(500, 400));
    EXPECT_LE(differingPixels(larger, livePainting(source.doc->text(), QStringLiteral("msarea"), QSize(500, 400)), 160),
              500 * 400 / 2000);

    // Gone while painting: the painting ends first, and nothing reaches the widget afterwards.
    source.doc->root().setAttribute(QStringLiteral("caption"), QStringLiteral("Going"));
    ++source.all;
    preview->render(true);
    preview->chart();
    QCoreApplication::processEvents();
    preview.reset();
    QCoreApplication::processEvents();
}

} // namespace
