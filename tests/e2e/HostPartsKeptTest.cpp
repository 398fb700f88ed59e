// Whole runs on a host's chart that holds parts the grid has no cells for (trend lines spelled as
// the host spells them, vertical trend lines, annotations, an attribute of `categories`): every
// command that makes the chart again from the grid (Apply, an edit then Apply, a change of type
// within the group, a change of group and back) hands back those parts as the host gave them, the
// trend line's values and the grid's data; the preview goes on drawing the trend line.

#include "wizard/ui/WizardTestSupport.h"

#include "grid/ui/IWizardGrid.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/forms/ComboBox.h"
#include "platform/xml/XmlDoc.h"
#include "wizard/ChartCatalogue.h"
#include "wizard/TrendLines.h"
#include "wizard/ui/ChartBuilder.h"

#include <QAbstractSeries>
#include <QChart>
#include <QListWidget>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString kHostChart =
    u"<chart caption=\"Sales\" xAxisName=\"Quarter\">"
    u"<categories fontColor=\"333333\"><category label=\"Q1\"/><category label=\"Q2\"/><category label=\"Q3\"/>"
    u"</categories>"
    u"<dataset seriesName=\"A\"><set value=\"10\"/><set value=\"20\"/><set value=\"30\"/></dataset>"
    u"<dataset seriesName=\"B\"><set value=\"15\"/><set value=\"25\"/><set value=\"35\"/></dataset>"
    u"<trendLines><line startValue=\"22\" color=\"ff0000\" displayvalue=\"Target\"/></trendLines>"
    u"<vTrendlines><line startIndex=\"1\" endIndex=\"2\" displayValue=\"Peak\" color=\"00ff00\"/></vTrendlines>"
    u"<annotations><annotationGroup><annotation type=\"text\" text=\"Note\" x=\"100\" y=\"50\"/></annotationGroup>"
    u"</annotations></chart>"_s;

constexpr int kSingleSeries = 0; // the group box's items
constexpr int kMultiSeries = 1;

/// The XML of the root's first child named exactly `name`, by the one writer.
QString childXml(const XmlDoc& doc, QStringView name) {
    return doc.root().childElement(name).xml();
}

/// How many series of the preview's drawing carry the helper name `name`.
int drawnHelpers(frmChartBuilder& form, const QString& name) {
    QChart* chart = form.previewWidget()->chart();
    int n = 0;
    if (chart) {
        for (const QAbstractSeries* series : chart->series())
            n += series->objectName() == name ? 1 : 0;
    }
    return n;
}

struct HandedBack {
    int type = 0;
    QString xml;
};

class HostPartsKept : public WizardTest {
protected:
    HandedBack run(const QString& xml, int type, const std::function<void(frmChartBuilder&, IGridModel&)>& drive) {
        whenShown([&](frmChartBuilder& form) {
            drive(form, form.QVGridControl1()->model());
            form.btnFin->click();
        });
        ChartBuilder builder;
        bool opened = false;
        builder.ShowWizard(opened, true, type, xml);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(builder.bWizardFinished);
        return {builder.QuorvexType, builder.QuorvexXML};
    }

    /// One trend-line element, whatever its spelling, holding the host's line.
    static void expectTheHostsTrendLine(const XmlDoc& doc) {
        EXPECT_EQ(childrenNamed(doc, "trendlines").size(), 1);
        const QList<TrendLines::Line> lines = TrendLines::read(doc);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].texts.start, u"22"_s);
        EXPECT_EQ(lines[0].texts.label, u"Target"_s);
        EXPECT_EQ(lines[0].entry.value(u"color"_s), u"ff0000"_s);
    }
};

} // namespace

TEST_F(HostPartsKept, EveryRebuildFromTheGridKeepsWhatTheGridDoesNotHold) {
    struct Case {
        const char* what;
        std::function<void(frmChartBuilder&, IGridModel&)> drive;
        QString key;      // the type handed back
        QString bSecond;  // series B's second value handed back
    };
    const auto apply = [](frmChartBuilder& form) { form.btnGrid_Click(2); };
    const QList<Case> cases{
        {"Apply alone", [&](frmChartBuilder& form, IGridModel&) { apply(form); }, u"mscolumn2d"_s, u"25"_s},
        {"a cell edited, then Apply",
         [&](frmChartBuilder& form, IGridModel& grid) {
             grid.setData(2, 3, u"26"_s);
             apply(form);
         },
         u"mscolumn2d"_s, u"26"_s},
        {"a cell edited, then Finish alone",
         [&](frmChartBuilder&, IGridModel& grid) { grid.setData(2, 3, u"27"_s); }, u"mscolumn2d"_s, u"27"_s},
        {"Apply, then another type of the group, then Apply after an edit",
         [&](frmChartBuilder& form, IGridModel& grid) {
             apply(form);
             selectThumbnail(form, u"msline"_s);
             grid.setData(2, 3, u"28"_s);
             apply(form);
         },
         u"msline"_s, u"28"_s},
        {"a single-series type and back",
         [&](frmChartBuilder& form, IGridModel&) {
             form.cbChartType->setCurrentIndex(kSingleSeries);
             form.cbChartType->setCurrentIndex(kMultiSeries);
         },
         u"mscolumn2d"_s, u"25"_s},
        {"Apply, a single-series type, Apply, and back",
         [&](frmChartBuilder& form, IGridModel&) {
             apply(form);
             form.cbChartType->setCurrentIndex(kSingleSeries);
             apply(form);
             form.cbChartType->setCurrentIndex(kMultiSeries);
         },
         u"mscolumn2d"_s, u"25"_s},
    };
    const auto host = XmlDoc::parse(kHostChart);
    ASSERT_TRUE(host);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The preview draws after the commands what it drew at the opening, the trend line among it.
        QList<int> drawn;
        const HandedBack back = run(kHostChart, 11, [&](frmChartBuilder& form, IGridModel& grid) {
            drawn.append(drawnHelpers(form, u"trendline"_s));
            c.drive(form, grid);
            drawn.append(drawnHelpers(form, u"trendline"_s));
        });
        ASSERT_EQ(drawn.size(), 2);
        EXPECT_GE(drawn[0], 1);
        EXPECT_EQ(drawn[1], drawn[0]);
        EXPECT_EQ(back.type, ChartCatalogue::changeChartNumber(c.key));
        const auto doc = XmlDoc::parse(back.xml);
        ASSERT_TRUE(doc) << back.xml.toStdString();
        const XmlNode root = doc->root();
        EXPECT_EQ(root.attribute(u"caption", Qt::CaseInsensitive), u"Sales"_s);
        EXPECT_EQ(root.attribute(u"xaxisname", Qt::CaseInsensitive), u"Quarter"_s);
        // What the grid does not hold, as the host gave it.
        const QList<XmlNode> categories = childrenNamed(*doc, "categories");
        ASSERT_EQ(categories.size(), 1) << back.xml.toStdString();
        EXPECT_EQ(categories[0].attribute(u"fontColor"), u"333333"_s);
        EXPECT_EQ(childXml(*doc, u"vTrendlines"), childXml(*host, u"vTrendlines")) << back.xml.toStdString();
        EXPECT_EQ(childXml(*doc, u"annotations"), childXml(*host, u"annotations"));
        EXPECT_EQ(childrenNamed(*doc, "vtrendlines").size(), 1);
        EXPECT_EQ(childrenNamed(*doc, "annotations").size(), 1);
        expectTheHostsTrendLine(*doc);
        // The grid's data.
        QStringList labels;
        for (const XmlNode& category : categories[0].childElements())
            labels.append(category.attribute(u"label").value_or(QString()));
        EXPECT_EQ(labels, (QStringList{u"Q1"_s, u"Q2"_s, u"Q3"_s}));
        QStringList values;
        for (const XmlNode& set : childrenNamed(*doc, "dataset")) {
            values.append(set.attribute(u"seriesName", Qt::CaseInsensitive).value_or(QString()));
            for (const XmlNode& point : set.childElements())
                values.append(point.attribute(u"value").value_or(QString()));
        }
        EXPECT_EQ(values, (QStringList{u"A"_s, u"10"_s, u"20"_s, u"30"_s, u"B"_s, u"15"_s, c.bSecond, u"35"_s}));
        EXPECT_TRUE(childrenNamed(*doc, "set").isEmpty()) << back.xml.toStdString();
    }
}

// The wizard's own chart, handed back in, survives the next Apply: of two spellings of the trend
// lines the first is read and written, and only it is left.
TEST_F(HostPartsKept, TwoSpellingsOfTheTrendLinesLeaveOneThroughApplyAfterApply) {
    QString chart = kHostChart;
    chart.replace(u"<vTrendlines>"_s, u"<trendlines><line startValue=\"5\"/></trendlines><vTrendlines>"_s);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const HandedBack back = run(chart, 11, [round](frmChartBuilder& form, IGridModel& grid) {
            form.btnGrid_Click(2);
            grid.setData(1, 2, QString::number(11 + round));
            form.btnGrid_Click(2);
        });
        const auto doc = XmlDoc::parse(back.xml);
        ASSERT_TRUE(doc) << back.xml.toStdString();
        expectTheHostsTrendLine(*doc);
        EXPECT_EQ(childrenNamed(*doc, "trendlines")[0].name(), u"trendLines"_s);
        EXPECT_EQ(childrenNamed(*doc, "dataset").value(0).firstChildElement().attribute(u"value"),
                  QString::number(11 + round));
        chart = back.xml;
    }
}

TEST_F(HostPartsKept, ASingleSeriesChartKeepsItsAnnotationsThroughApply) {
    const QString chart = u"<chart caption=\"S\"><set label=\"a\" value=\"1\"/><set label=\"b\" value=\"2\"/>"
                          u"<annotations><annotationGroup><annotation type=\"text\" text=\"Note\"/></annotationGroup>"
                          u"</annotations></chart>"_s;
    const HandedBack back = run(chart, 4, [](frmChartBuilder& form, IGridModel& grid) {
        grid.setData(2, 2, u"3"_s);
        form.btnGrid_Click(2);
    });
    EXPECT_EQ(back.type, 4);
    const auto doc = XmlDoc::parse(back.xml);
    ASSERT_TRUE(doc) << back.xml.toStdString();
    EXPECT_EQ(childXml(*doc, u"annotations"), childXml(*XmlDoc::parse(chart), u"annotations"));
    QStringList points;
    for (const XmlNode& set : childrenNamed(*doc, "set"))
        points.append(set.attribute(u"label").value_or(QString()) + u'=' + set.attribute(u"value").value_or(QString()));
    EXPECT_EQ(points, (QStringList{u"a=1"_s, u"b=3"_s}));
}
