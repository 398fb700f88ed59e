// The chart engine's restyle: a chart on show brought up to a change of the root's attributes in
// place draws exactly what a chart built anew from the changed document draws, for every kind of
// chart; a change the restyle does not cover leaves the chart as it was and asks for a new one.

#include "support/TestEnvironment.h"
#include "platform/chartctl/ChartScene.h"
#include "platform/chartdoc/ChartDocument.h"
#include "platform/chartdoc/ChartKind.h"
#include "platform/xml/XmlDoc.h"
#include "wizard/ChartCatalogue.h"
#include "wizard/ChartTypeChange.h"

#include <QChart>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr QSize kPreviewSize(337, 285);

/// A chart shown in a scene of its own at the preview's size, as the preview's view shows it.
class ShownChart {
public:
    explicit ShownChart(QChart* chart) : m_chart(chart) {
        m_scene.addItem(chart);
        chart->setGeometry(QRectF(QPointF(0, 0), kPreviewSize));
    }
    QChart* chart() const { return m_chart; }
    /// What the scene draws once the chart has laid itself out.
    QImage picture() {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents(); // the chart lays itself out on posted requests
        QImage image(kPreviewSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        m_scene.render(&painter, QRectF(QPointF(0, 0), kPreviewSize), QRectF(QPointF(0, 0), kPreviewSize));
        return image;
    }

private:
    QGraphicsScene m_scene; // owns the chart
    QChart* m_chart;
};

/// The same picture: a layout reached another way may put an edge a fraction of a pixel apart, and
/// only its smoothing differs a little.
bool lookAlike(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 32 || std::abs(qGreen(p) - qGreen(q)) > 32 ||
                std::abs(qBlue(p) - qBlue(q)) > 32)
                return false;
        }
    return true;
}

/// The sample of `type` with `changes` on its root, animation off (a picture mid-way would differ).
ChartDocument documentOf(int type, const QList<std::pair<QString, QString>>& changes) {
    const auto tree = XmlDoc::parse(ChartTypeChange::xmlForType(type));
    const XmlNode root = tree->root();
    root.setAttribute(QStringLiteral("animation"), QStringLiteral("0"));
    for (const auto& [name, value] : changes)
        root.setAttribute(name, value);
    return *ChartDocument::read(*tree);
}

/// One offered type of each kind the engine tells apart.
QList<int> typesOfEachKind() {
    QList<int> types;
    QSet<QString> seen;
    for (int type = 1; type <= 63; ++type) {
        if (!ChartCatalogue::isOffered(type))
            continue;
        const ChartKind k = ChartKind::fromName(ChartCatalogue::chartNameByNumber(type));
        const QString key = QStringLiteral("%1/%2%3%4%5%6")
                                .arg(int(k.plot))
                                .arg(k.multiSeries)
                                .arg(k.stacked)
                                .arg(k.percent)
                                .arg(k.dualY)
                                .arg(k.logarithmic);
        if (!seen.contains(key)) {
            seen.insert(key);
            types.append(type);
        }
    }
    return types;
}

struct Edit {
    const char* what;
    QList<std::pair<QString, QString>> attributes;
};

const QList<Edit>& edits() {
    static const QList<Edit> all{
        {"look",
         {{QStringLiteral("caption"), QStringLiteral("Another caption")},
          {QStringLiteral("subcaption"), QString()},
          {QStringLiteral("bgcolor"), QStringLiteral("FFEEDD")},
          {QStringLiteral("showborder"), QStringLiteral("0")},
          {QStringLiteral("canvasbgcolor"), QStringLiteral("EEFFEE")},
          {QStringLiteral("canvasborderthickness"), QStringLiteral("3")}}},
        {"legend",
         {{QStringLiteral("legendposition"), QStringLiteral("RIGHT")},
          {QStringLiteral("legendbgcolor"), QStringLiteral("FFFF00")},
          {QStringLiteral("reverselegend"), QStringLiteral("1")}}},
        {"legend off", {{QStringLiteral("showlegend"), QStringLiteral("0")}}},
        {"div lines",
         {{QStringLiteral("divlinecolor"), QStringLiteral("FF0000")},
          {QStringLiteral("divlinethickness"), QStringLiteral("2")},
          {QStringLiteral("divlineisdashed"), QStringLiteral("1")},
          {QStringLiteral("alternatehgridcolor"), QStringLiteral("0000FF")}}},
        {"no bands", {{QStringLiteral("showalternatehgridcolor"), QStringLiteral("0")}}},
        {"div line count", {{QStringLiteral("numdivlines"), QStringLiteral("9")}}},
        {"exact div line count", {{QStringLiteral("adjustdiv"), QStringLiteral("0")}, {QStringLiteral("numdivlines"), QStringLiteral("6")}}},
        {"axis titles",
         {{QStringLiteral("xaxisname"), QStringLiteral("Months of the year")},
          {QStringLiteral("yaxisname"), QStringLiteral("Sales <net>")},
          {QStringLiteral("syaxisname"), QStringLiteral("Share")}}},
        // A primary name beside the plain one: the kinds differ in which of the two they take.
        {"primary axis title", {{QStringLiteral("pyaxisname"), QStringLiteral("Primary")}}},
        {"axis labels off", {{QStringLiteral("showlabels"), QStringLiteral("0")}, {QStringLiteral("showyaxisvalues"), QStringLiteral("0")}}},
        // The secondary axis' own flag goes before the value axes' one, and one that is no flag is passed over.
        {"secondary labels",
         {{QStringLiteral("showsecondarylimits"), QStringLiteral("yes")}, {QStringLiteral("showyaxisvalues"), QStringLiteral("0")}}},
    };
    return all;
}

class Restyle : public VurloTest, public ::testing::WithParamInterface<int> {};

// Restyled or not, the chart on show then draws what a new chart of the changed document draws;
// the look, the legend and the div lines are restyled wherever the kind draws them.
TEST_P(Restyle, DrawsWhatANewChartOfTheChangeDraws) {
    const int type = GetParam();
    const ChartKind kind = ChartKind::fromName(ChartCatalogue::chartNameByNumber(type));
    const ChartDocument sample = documentOf(type, {});
    for (const Edit& edit : edits()) {
        const ChartDocument edited = documentOf(type, edit.attributes);
        // There and back: what a change sets, and what taking it back again clears.
        for (const bool back : {false, true}) {
            SCOPED_TRACE(std::string(edit.what) + (back ? " (back)" : ""));
            const ChartDocument& before = back ? edited : sample;
            const ChartDocument& after = back ? sample : edited;
            ShownChart shown(ChartScene::build(before, kind));
            const QImage beforePicture = shown.picture();
            const bool restyled =
                ChartScene::restyle(shown.chart(), after, kind, after.chart.namesDifferingFrom(before.chart));
            const std::string_view what = edit.what;
            if (what == "look" ||
                ((what == "axis titles" || what == "axis labels off") && !shown.chart()->axes().isEmpty())) {
                EXPECT_TRUE(restyled);
            }
            ShownChart fresh(ChartScene::build(after, kind));
            if (restyled)
                EXPECT_TRUE(lookAlike(shown.picture(), fresh.picture()));
            else
                EXPECT_TRUE(shown.picture() == beforePicture); // left as it was
        }
    }
}

// Titles given to value axes whose labels are too wide to keep a title beside them: the restyle
// leaves them off where a new chart leaves them off.
TEST_P(Restyle, AxisTitlesFitAsInANewChart) {
    const int type = GetParam();
    const ChartKind kind = ChartKind::fromName(ChartCatalogue::chartNameByNumber(type));
    const QList<std::pair<QString, QString>> wide{{QStringLiteral("numberprefix"), QStringLiteral("US$")},
                                                  {QStringLiteral("numbersuffix"), QStringLiteral(" thousand units")}};
    QList<std::pair<QString, QString>> titled = wide;
    for (const char* name : {"yaxisname", "pyaxisname", "syaxisname"})
        titled.append({QString::fromLatin1(name), QStringLiteral("Sales")});
    const ChartDocument before = documentOf(type, wide);
    const ChartDocument after = documentOf(type, titled);
    ShownChart shown(ChartScene::build(before, kind));
    shown.picture();
    const bool restyled =
        ChartScene::restyle(shown.chart(), after, kind, after.chart.namesDifferingFrom(before.chart));
    if (!shown.chart()->axes().isEmpty()) {
        EXPECT_TRUE(restyled);
    }
    ShownChart fresh(ChartScene::build(after, kind));
    if (restyled) {
        EXPECT_TRUE(lookAlike(shown.picture(), fresh.picture()));
    }
}

INSTANTIATE_TEST_SUITE_P(KindsOfChart, Restyle, ::testing::ValuesIn(typesOfEachKind()),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return ChartCatalogue::chartNameByNumber(param.param).toStdString();
                         });

// A change beyond what a restyle covers (a fixed end moves the scale and all on it), or one with it,
// leaves the chart alone.
TEST(RestyleRefusals, AChangeItDoesNotCoverLeavesTheChart) {
    const int type = 11;
    const ChartKind kind = ChartKind::fromName(ChartCatalogue::chartNameByNumber(type));
    const ChartDocument before = documentOf(type, {});
    const ChartDocument after = documentOf(type, {{QStringLiteral("caption"), QStringLiteral("x")},
                                                  {QStringLiteral("yaxisminvalue"), QStringLiteral("-50")}});
    std::unique_ptr<QChart> chart(ChartScene::build(before, kind));
    const QString title = chart->title();
    EXPECT_FALSE(ChartScene::restyle(chart.get(), after, kind, after.chart.namesDifferingFrom(before.chart)));
    EXPECT_EQ(chart->title(), title);
    EXPECT_TRUE(ChartScene::restyle(chart.get(), before, kind, {}));
    EXPECT_FALSE(ChartScene::restyle(nullptr, before, kind, {}));
}

} // namespace
