// The preview stand-in: it keeps what it is given, draws only when asked, and names its chart file.

#include "support/TestEnvironment.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/services/Paths.h"

#include <gtest/gtest.h>

namespace {

QString names(int type) {
    switch (type) {
    case 1:
        return QStringLiteral("column3d");
    case 11:
        return QStringLiteral("mscolumn2d");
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
    preview.setChartXML(QStringLiteral("<chart/>"));
    preview.setChartType(11);
    preview.render(true);
    ASSERT_EQ(preview.renderCount(), 1);
    EXPECT_EQ(preview.placeholderText(), QStringLiteral("mscolumn2d\nchart type 11"));

    for (bool flag : {false, true}) {
        preview.setUpdateEnabled(flag);
        preview.setChartXML(QStringLiteral("<chart caption='x'/>"));
        preview.setChartType(1);
        EXPECT_EQ(preview.renderCount(), 1);
        EXPECT_EQ(preview.renderedXML(), QStringLiteral("<chart/>"));
        EXPECT_EQ(preview.renderedType(), 11);
    }
    preview.render(true);
    EXPECT_EQ(preview.renderCount(), 2);
    EXPECT_EQ(preview.renderedXML(), QStringLiteral("<chart caption='x'/>"));
    EXPECT_EQ(preview.placeholderText(), QStringLiteral("column3d\nchart type 1"));
}

TEST_F(ChartPreviewWidgetTest, FileNameIsChartNameWithFourCharacterExtensionInLibraryCharts) {
    ChartPreviewWidget preview(names);
    preview.setChartType(1);
    EXPECT_EQ(preview.chartFileName(), QStringLiteral("column3d.cht"));
    EXPECT_TRUE(preview.chartFileName().chopped(4).contains(QStringLiteral("3d")));
    EXPECT_EQ(preview.chartFolder(), Paths::libraryFolder() + QStringLiteral("/Charts"));
    preview.setChartType(64);
    EXPECT_EQ(preview.chartFileName(), QString());
}

TEST_F(ChartPreviewWidgetTest, ChartImageIsAPictureOfTheWidget) {
    ChartPreviewWidget preview(names);
    preview.resize(337, 285);
    preview.setChartType(11);
    preview.render(true);
    const QImage image = preview.chartImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(337, 285));
}

} // namespace
