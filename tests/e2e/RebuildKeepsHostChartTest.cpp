// Whole runs on a host's chart that uses a namespace of its own and holds what no box of the wizard
// shows: every command that writes the chart again (Apply, the trend lines' Update Chart, a change
// of chart group), then Finish, hands back a chart a namespace-aware reader takes, with the root's
// namespace declaration and prefixed attribute under their own names, the trend line's attribute no
// box shows, the carried elements in their order, the data sets' and points' own colours and the
// comment before the root; the preview draws the trend lines the chart keeps, and only those.

#include "wizard/ui/WizardTestSupport.h"

#include "grid/ui/IWizardGrid.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/forms/ComboBox.h"
#include "platform/xml/XmlDoc.h"
#include "wizard/ui/ChartBuilder.h"

#include <QAbstractSeries>
#include <QChart>
#include <QXmlStreamReader>

#include <functional>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The second spelling of the trend lines goes at every rebuild, as the README says: the preview
// must not draw its line either.
const QString kHostChart =
    u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><!--made by the host-->"
    u"<chart xmlns:h=\"urn:host\" h:owner=\"app\" caption=\"Sales\" xAxisName=\"Quarter\">"
    u"<h:meta h:id=\"7\"/>"
    u"<categories><category label=\"Q1\"/><category label=\"Q2\"/><category label=\"Q3\"/></categories>"
    u"<dataset seriesName=\"A\" color=\"ff0000\" alpha=\"60\"><set value=\"10\" color=\"00ff00\"/><set value=\"20\"/>"
    u"<set value=\"30\"/></dataset>"
    u"<dataset seriesName=\"B\"><set value=\"15\"/><set value=\"25\"/><set value=\"35\"/></dataset>"
    u"<trendLines><line startValue=\"22\" displayvalue=\"Target\" myLineAttr=\"L1\"/></trendLines>"
    u"<trendlines><line startValue=\"5\"/></trendlines>"
    u"<vTrendlines><line startIndex=\"1\" endIndex=\"2\" displayValue=\"Peak\"/></vTrendlines>"
    u"<styles><definition><style name=\"Big\" type=\"font\" size=\"14\"/></definition>"
    u"<application><apply toObject=\"Caption\" styles=\"Big\"/></application></styles>"
    u"<h:extra note=\"kept\"/></chart>"_s;
constexpr int kDrawnLines = 1; // the first trend-line element's line

constexpr int kCombination = 2; // the group box's items

/// What a namespace-aware reader says of the text: "" when it takes it.
std::string namespaceReaderError(const QString& xml) {
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(true);
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? reader.errorString().toStdString() : std::string();
}

int drawnTrendLines(frmChartBuilder& form) {
    QChart* chart = form.previewWidget()->chart();
    int n = 0;
    if (chart) {
        for (const QAbstractSeries* series : chart->series())
            n += series->objectName() == u"trendline" ? 1 : 0;
    }
    return n;
}

class RebuildKeepsHostChart : public WizardTest {};

} // namespace

TEST_F(RebuildKeepsHostChart, EveryRewriteHandsBackWhatTheHostGaveAndTheUserChose) {
    struct Case {
        const char* what;
        std::function<void(frmChartBuilder&)> drive;
    };
    const QList<Case> cases{
        {"Apply", [](frmChartBuilder& form) { form.btnGrid_Click(2); }},
        {"the trend lines' Update Chart", [](frmChartBuilder& form) { form.btnTrendLines_Click(0); }},
        {"a change of group", [](frmChartBuilder& form) { form.cbChartType->setCurrentIndex(kCombination); }},
    };
    ASSERT_EQ(namespaceReaderError(kHostChart), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<int> drawn;
        whenShown([&](frmChartBuilder& form) {
            drawn.append(drawnTrendLines(form));
            c.drive(form);
            drawn.append(drawnTrendLines(form));
            form.btnFin->click();
        });
        ChartBuilder builder;
        bool opened = false;
        builder.ShowWizard(opened, true, 11, kHostChart);
        ASSERT_TRUE(opened);
        ASSERT_TRUE(builder.bWizardFinished);
        const QString xml = builder.QuorvexXML;
        EXPECT_EQ(drawn, (QList<int>{kDrawnLines, kDrawnLines}));

        EXPECT_EQ(namespaceReaderError(xml), "") << xml.toStdString();
        EXPECT_TRUE(xml.startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><!--made by the host--><chart "_s))
            << xml.toStdString();
        const auto doc = XmlDoc::parse(xml);
        ASSERT_TRUE(doc) << xml.toStdString();
        const XmlNode root = doc->root();
        // The host's names as the host wrote them; the wizard's own in lower case.
        EXPECT_EQ(root.attribute(u"xmlns:h"), u"urn:host"_s);
        EXPECT_EQ(root.attribute(u"h:owner"), u"app"_s);
        EXPECT_FALSE(root.hasAttribute(u"h") || root.hasAttribute(u"owner")) << xml.toStdString();
        EXPECT_EQ(root.attribute(u"xaxisname"), u"Quarter"_s);
        EXPECT_FALSE(root.hasAttribute(u"xAxisName"));

        // The carried elements in their order: the host's own before the data as before, the others
        // after it, and the trend lines last.
        QStringList carried;
        QStringList all;
        root.forEachChildElement([&](const XmlNode& child) {
            all.append(child.name());
            const QString base = child.baseName().toLower();
            if (child.name() != u"PP_Internal" && base != u"trendlines" && base != u"categories" && base != u"dataset")
                carried.append(child.name());
        });
        EXPECT_EQ(carried, (QStringList{u"h:meta"_s, u"vTrendlines"_s, u"styles"_s, u"h:extra"_s})) << xml.toStdString();
        EXPECT_EQ(all.value(1), u"categories"_s) << xml.toStdString();
        EXPECT_EQ(all.value(all.size() - 1), u"trendLines"_s) << xml.toStdString();
        EXPECT_EQ(root.childElement(u"h:meta").attribute(u"h:id"), u"7"_s);

        // The trend line with the attribute no box shows.
        const QList<XmlNode> trendLines = childrenNamed(*doc, "trendlines");
        ASSERT_EQ(trendLines.size(), 1) << xml.toStdString();
        const QList<XmlNode> lines = trendLines[0].childElements();
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].attribute(u"startvalue", Qt::CaseInsensitive), u"22"_s);
        EXPECT_EQ(lines[0].attribute(u"myLineAttr"), u"L1"_s) << xml.toStdString();

        // The host's colours, no theme having been chosen.
        const QList<XmlNode> dataSets = childrenNamed(*doc, "dataset");
        ASSERT_EQ(dataSets.size(), 2) << xml.toStdString();
        EXPECT_EQ(dataSets[0].attribute(u"color", Qt::CaseInsensitive), u"ff0000"_s) << xml.toStdString();
        EXPECT_EQ(dataSets[0].attribute(u"alpha", Qt::CaseInsensitive), u"60"_s);
        EXPECT_EQ(dataSets[0].firstChildElement().attribute(u"color", Qt::CaseInsensitive), u"00ff00"_s);
    }
}
