// Charts whose XML is right and whose picture was not: an empty category label that moved the
// labels, item settings not drawn (a category's hidden label, a point's own value text), dashed
// lines drawn solid, axis labels (logarithmic ones too) that ignored the number format, labels cut
// by the chart's edge or left out, a legend of many data sets, long category axes and a pie's small
// slices whose labels printed over one another. Each is laid out at the wizard's preview size (and
// twice that) and checked on what is placed.

#include "SceneInspect.h"
#include "platform/chartctl/ChartBarItems.h"
#include "platform/chartctl/ChartLegend.h"
#include "platform/chartctl/ChartPieLabels.h"
#include "platform/chartctl/ChartScene.h"
#include "platform/chartctl/ChartShapeItem.h"
#include "platform/chartctl/ChartValueLabels.h"
#include "support/TestEnvironment.h"

#include <QCategoryAxis>
#include <QDate>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPieSeries>
#include <QPieSlice>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using namespace SceneInspect;

constexpr QSize kSmall(337, 285);
constexpr QSize kLarge(674, 570);

struct DrawnText {
    QString text;
    QRectF box; ///< in the chart's coordinates
};

/// The texts Qt drew for the chart laid out at `size` (axis labels and titles, the title).
QList<DrawnText> drawnTexts(QChart& chart, QSize size = kSmall) {
    paint(chart, size);
    QList<DrawnText> texts;
    QList<QGraphicsItem*> items = chart.childItems();
    while (!items.isEmpty()) {
        QGraphicsItem* item = items.takeLast();
        items.append(item->childItems());
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts.append({text->toPlainText().remove(QChar(0x200B)),
                          chart.mapRectFromScene(text->sceneBoundingRect())});
    }
    return texts;
}

const DrawnText* findText(const QList<DrawnText>& texts, const QString& text) {
    for (const DrawnText& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

bool isCut(const QString& text) {
    return text.endsWith(QStringLiteral("...")) || text.endsWith(QChar(0x2026)) || text.contains(QChar(0x22EE));
}

/// Whether any two of `boxes` overlap (by more than a rounding's width).
bool anyOverlap(const QList<QRectF>& boxes) {
    for (qsizetype i = 0; i < boxes.size(); ++i)
        for (qsizetype j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].adjusted(0.5, 0.5, -0.5, -0.5).intersects(boxes[j].adjusted(0.5, 0.5, -0.5, -0.5)))
                return true;
    return false;
}

QString categoriesChart(const QStringList& labels, const QString& attributes = QString(),
                        const QString& categoryAttributes = QString()) {
    QString xml = QStringLiteral("<chart animation='0' %1><categories>").arg(attributes);
    for (qsizetype i = 0; i < labels.size(); ++i)
        xml += QStringLiteral("<category label='%1' %2/>")
                   .arg(labels[i], i == 1 ? categoryAttributes : QString());
    xml += QStringLiteral("</categories><dataset seriesName='Sales'>");
    for (qsizetype i = 0; i < labels.size(); ++i)
        xml += QStringLiteral("<set value='%1'/>").arg(10 + 5 * i);
    return xml + QStringLiteral("</dataset></chart>");
}

class PreviewReadability : public VurloTest {};

// Each label stands under its own category, whichever of them is empty; an empty one under nothing.
TEST_F(PreviewReadability, EveryLabelStandsUnderItsOwnCategory) {
    const QList<QStringList> cases{{"Q1", "Q2", ""}, {"", "Q2", "Q3"}, {"Q1", "", "Q3"}, {"Q1", "", "", "Q4"}};
    for (const QStringList& labels : cases) {
        const auto chart = build(categoriesChart(labels), QStringLiteral("mscolumn2d"));
        ASSERT_TRUE(chart);
        const QList<DrawnText> texts = drawnTexts(*chart);
        QAbstractSeries* bars = dataSeries(*chart).first();
        for (qsizetype i = 0; i < labels.size(); ++i) {
            if (labels[i].isEmpty())
                continue;
            const DrawnText* text = findText(texts, labels[i]);
            ASSERT_TRUE(text) << labels.join(u',').toStdString();
            const double under = chart->mapToPosition(QPointF(double(i), 0), bars).x();
            EXPECT_NEAR(text->box.center().x(), under, 6) << labels.join(u',').toStdString() << " at " << i;
        }
    }
}

// A category whose label is set not to show draws none; the others keep their places.
TEST_F(PreviewReadability, HiddenCategoryLabelIsNotDrawn) {
    const auto chart = build(categoriesChart({"Q1", "Q2", "Q3"}, QString(), QStringLiteral("showLabel='0'")),
                             QStringLiteral("mscolumn2d"));
    const QList<DrawnText> texts = drawnTexts(*chart);
    EXPECT_TRUE(findText(texts, QStringLiteral("Q1")));
    EXPECT_FALSE(findText(texts, QStringLiteral("Q2")));
    ASSERT_TRUE(findText(texts, QStringLiteral("Q3")));
    const double under = chart->mapToPosition(QPointF(2, 0), dataSeries(*chart).first()).x();
    EXPECT_NEAR(findText(texts, QStringLiteral("Q3"))->box.center().x(), under, 6);
    // A root series' point, the same.
    const auto single = build(QStringLiteral("<chart animation='0'><set label='A' value='1'/>"
                                             "<set label='B' value='2' showLabel='0'/><set label='C' value='3'/></chart>"),
                              QStringLiteral("column2d"));
    EXPECT_EQ(axisLabels(axisAt(*single, Qt::AlignBottom)), (QStringList{"A", "", "C"}));
}

// The values written at points follow the point's own "showvalue", else its data set's
// "showvalues", else the chart's; a point's "displayvalue" stands in place of its number.
TEST_F(PreviewReadability, PointsWriteTheirOwnValueSettings) {
    struct Case {
        const char* chart;   // the root's attributes
        const char* dataset; // the data set's
        const char* point;   // the second point's
        QStringList written; // the values' texts, in order
    };
    const QList<Case> cases{
        {"showValues='0'", "", "showValue='1' displayValue='Peak'", {"Peak"}},
        {"showValues='0'", "", "showValue='1'", {"20"}},
        {"", "", "displayValue='Peak'", {"10", "Peak", "30"}},
        {"", "", "showValue='0'", {"10", "30"}},
        {"", "showValues='0'", "showValue='1'", {"20"}},
        {"showValues='0'", "showValues='1'", "", {"10", "20", "30"}},
    };
    for (const char* kind : {"mscolumn2d", "msline"}) {
        for (const Case& c : cases) {
            const QString xml = QStringLiteral("<chart animation='0' %1><categories><category label='A'/>"
                                               "<category label='B'/><category label='C'/></categories>"
                                               "<dataset seriesName='S' %2><set value='10'/><set value='20' %3/>"
                                               "<set value='30'/></dataset></chart>")
                                    .arg(QString::fromLatin1(c.chart), QString::fromLatin1(c.dataset),
                                         QString::fromLatin1(c.point));
            const auto chart = build(xml, QString::fromLatin1(kind));
            auto* values = ownItem<ChartValueLabels>(*chart, QStringLiteral("values"));
            QStringList written;
            if (values)
                for (const ChartValueLabels::Label& label : values->labels())
                    written.append(label.text);
            EXPECT_EQ(written, c.written) << kind << " " << c.chart << " " << c.dataset << " " << c.point;
        }
    }
    // A slice writes its own display value.
    const auto pie = build(QStringLiteral("<chart animation='0'><set label='North' value='1'/>"
                                          "<set label='South' value='3' displayValue='Most'/></chart>"),
                           QStringLiteral("pie2d"));
    auto* labels = ownItem<ChartPieLabels>(*pie, QStringLiteral("slicelabels"));
    ASSERT_TRUE(labels);
    ASSERT_EQ(labels->labels().size(), 2);
    EXPECT_EQ(labels->labels()[1].text, QStringLiteral("South, Most"));
}

/// The lengths of the drawn runs and gaps along the row of `image` through the most pixels of
/// `color`, inside [from, to).
std::pair<QList<int>, QList<int>> runsAndGaps(const QImage& image, QRgb color, int from, int to) {
    const auto isColor = [&](QRgb p) {
        return std::abs(qRed(p) - qRed(color)) < 60 && std::abs(qGreen(p) - qGreen(color)) < 60 &&
               std::abs(qBlue(p) - qBlue(color)) < 60;
    };
    int bestRow = 0;
    int bestCount = -1;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = from; x < to; ++x)
            count += isColor(image.pixel(x, y));
        if (count > bestCount) {
            bestCount = count;
            bestRow = y;
        }
    }
    QList<int> runs;
    QList<int> gaps;
    int length = 0;
    bool inRun = isColor(image.pixel(from, bestRow));
    for (int x = from; x < to; ++x) {
        const bool on = isColor(image.pixel(x, bestRow));
        if (on == inRun) {
            ++length;
            continue;
        }
        (inRun ? runs : gaps).append(length);
        inRun = on;
        length = 1;
    }
    return {runs, gaps};
}

// Dashed lines are drawn dashed, their dashes and gaps as long in pixels as the chart says.
TEST_F(PreviewReadability, DashedLinesKeepTheirDashesAndGaps) {
    const auto chart = build(
        categoriesChart({"A", "B", "C"}, QStringLiteral("divLineIsDashed='1' divLineThickness='2' divLineDashLen='6' "
                                                        "divLineDashGap='3' divLineColor='0000FF' divLineAlpha='100' "
                                                        "showAlternateHGridColor='0'"))
            .replace(QStringLiteral("</chart>"),
                     QStringLiteral("<trendlines><line startValue='17' color='FF0000' thickness='3' dashed='1' "
                                    "dashLen='5' dashGap='2' alpha='100'/></trendlines></chart>")),
        QStringLiteral("mscolumn2d"));
    ASSERT_TRUE(chart);
    const QList<QAbstractSeries*> trend = helpers(*chart, QStringLiteral("trendline"));
    ASSERT_EQ(trend.size(), 1);
    const QPen pen = qobject_cast<QLineSeries*>(trend.first())->pen();
    EXPECT_EQ(pen.capStyle(), Qt::FlatCap);
    ASSERT_EQ(pen.dashPattern().size(), 2);
    EXPECT_DOUBLE_EQ(pen.dashPattern()[0] * pen.widthF(), 5);
    EXPECT_DOUBLE_EQ(pen.dashPattern()[1] * pen.widthF(), 2);
    const QPen grid = axisAt(*chart, Qt::AlignLeft)->gridLinePen();
    EXPECT_EQ(grid.capStyle(), Qt::FlatCap);
    EXPECT_DOUBLE_EQ(grid.dashPattern()[0] * grid.widthF(), 6);

    // As drawn: along the trend line's row, dashes of about 5 pixels with gaps between.
    const QImage image = paint(*chart);
    const QRectF plot = chart->plotArea();
    const auto [runs, gaps] = runsAndGaps(image, qRgb(255, 0, 0), int(plot.left()) + 4, int(plot.right()) - 4);
    EXPECT_GE(gaps.size(), int(plot.width() / 7) - 3);
    int dashes = 0;
    for (int run : runs)
        dashes += run >= 4 && run <= 6;
    EXPECT_GE(dashes, runs.size() * 3 / 4) << runs.size();
}

// The value axis writes its numbers as the data values are written: prefix, suffix, decimals
// (forced ones too), separators and scaling.
TEST_F(PreviewReadability, AxisLabelsFollowTheNumberFormat) {
    struct Case {
        const char* attributes;
        const char* values; // of the two points
        QString expected;   // a label the axis must hold
    };
    const QList<Case> cases{
        {"numberPrefix='$' decimals='3' forceDecimals='1'", "400' '800", "$800.000"},
        {"numberPrefix='$' decimals='3' forceDecimals='1' yAxisMaxValue='1000'", "400' '800", "$0.000"},
        {"numberSuffix=' kg' decimals='1' forceDecimals='1'", "4' '8", "8.0 kg"},
        {"decimalSeparator=',' thousandSeparator='.' formatNumberScale='0'", "4000' '8000", "8.000"},
        {"numberPrefix='$'", "4000000' '8000000", "$8M"},
    };
    for (const Case& c : cases) {
        const QString xml = QStringLiteral("<chart animation='0' %1><set label='A' value='%2'/></chart>")
                                .arg(QString::fromLatin1(c.attributes), QString::fromLatin1(c.values))
                                .replace(QStringLiteral("' '"), QStringLiteral("'/><set label='B' value='"));
        const auto chart = build(xml, QStringLiteral("column2d"));
        ASSERT_TRUE(chart) << c.attributes;
        const QStringList labels = axisLabels(axisAt(*chart, Qt::AlignLeft));
        EXPECT_TRUE(labels.contains(c.expected)) << c.attributes << ": " << labels.join(u'|').toStdString();
        // Drawn as written.
        const QList<DrawnText> texts = drawnTexts(*chart);
        EXPECT_TRUE(findText(texts, c.expected)) << c.attributes;
    }
}

/// The axis of a chart whose labels are those of its logarithmic axis; null where none.
QCategoryAxis* logValues(const QChart& chart) {
    for (QAbstractAxis* axis : chart.axes())
        if (axis->objectName() == u"logvalues")
            return qobject_cast<QCategoryAxis*>(axis);
    return nullptr;
}

// A logarithmic axis writes its powers as the linear axes write their values: separators, K/M
// scaling, forced decimals, prefix and suffix of any script; a power below 1 with the decimals it
// needs. Qt's own labels, written by a printf format, are not drawn.
TEST_F(PreviewReadability, LogarithmicAxisLabelsFollowTheNumberFormat) {
    struct Case {
        const char* attributes;
        const char* values; // of the two points
        QStringList expected;
    };
    const QList<Case> cases{
        {"", "5' '2500000", {"1", "10", "100", "1K", "10K", "100K", "1M", "10M"}},
        {"formatNumberScale='0' thousandSeparator='.'", "5' '2500000",
         {"1", "10", "100", "1.000", "10.000", "100.000", "1.000.000", "10.000.000"}},
        {"formatNumberScale='0' decimals='2' forceDecimals='1' decimalSeparator=',' thousandSeparator='.'",
         "50' '5000", {"10,00", "100,00", "1.000,00", "10.000,00"}},
        {"numberPrefix='€' numberSuffix=' m²'", "20' '3000", {"€10 m²", "€100 m²",
                                                                       "€1K m²", "€10K m²"}},
        {"", "0.005' '50", {"0.001", "0.01", "0.1", "1", "10", "100"}},
        {"logBase='2' numberPrefix='$'", "3' '1500", {"$2", "$4", "$8", "$16", "$32", "$64", "$128", "$256", "$512",
                                                      "$1.02K", "$2.05K"}},
    };
    for (const Case& c : cases) {
        const QString xml = QStringLiteral("<chart animation='0' %1><categories><category label='A'/>"
                                           "<category label='B'/></categories><dataset><set value='%2'/></dataset>"
                                           "</chart>")
                                .arg(QString::fromUtf8(c.attributes), QString::fromLatin1(c.values))
                                .replace(QStringLiteral("' '"), QStringLiteral("'/><set value='"));
        for (const char* kind : {"logmscolumn2d", "logmsline"}) {
            const auto chart = build(xml, QString::fromLatin1(kind));
            ASSERT_TRUE(chart) << c.attributes;
            const QCategoryAxis* labels = logValues(*chart);
            ASSERT_TRUE(labels) << c.attributes;
            EXPECT_EQ(axisLabels(const_cast<QCategoryAxis*>(labels)), c.expected) << c.attributes;
            const QList<DrawnText> texts = drawnTexts(*chart);
            for (const QString& label : c.expected)
                EXPECT_TRUE(findText(texts, label)) << c.attributes << ": " << label.toStdString();
            // Each at its power of the logarithmic axis, which places the series and is not drawn.
            auto* log = static_cast<QAbstractAxis*>(axisAt(*chart, Qt::AlignLeft));
            EXPECT_FALSE(log->isVisible());
            const DrawnText* top = findText(texts, c.expected.last());
            ASSERT_TRUE(top);
            const double at = chart->mapToPosition(QPointF(0, static_cast<QLogValueAxis*>(log)->max()),
                                                   dataSeries(*chart).first())
                                  .y();
            EXPECT_NEAR(top->box.center().y(), at, 3) << c.attributes;
        }
    }
}

QString manySets(int sets, const QString& attributes, const QString& longName = QString()) {
    QString xml = QStringLiteral("<chart animation='0' showValues='0' %1><categories><category label='Q1'/>"
                                 "<category label='Q2'/></categories>")
                      .arg(attributes);
    for (int s = 0; s < sets; ++s)
        xml += QStringLiteral("<dataset seriesName='%1'><set value='%2'/><set value='%3'/></dataset>")
                   .arg(s == 1 && !longName.isEmpty() ? longName : QStringLiteral("Region %1").arg(s + 1))
                   .arg(10 + s)
                   .arg(20 + s);
    return xml + QStringLiteral("</chart>");
}

// The legend wraps its entries into rows (bottom) or columns (right), names whole up to a length
// and cut after it, none over another or off the chart, and says how many it could not show.
TEST_F(PreviewReadability, LegendOfManyDataSetsWrapsAndCountsWhatItCannotShow) {
    const QString longName = QStringLiteral("Northern region including the outlying islands and territories");
    for (const char* position : {"BOTTOM", "RIGHT"}) {
        for (int sets : {14, 32, 300}) {
            for (QSize size : {kSmall, kLarge}) {
                const auto chart = build(manySets(sets, QStringLiteral("legendPosition='%1'").arg(position), longName),
                                         QStringLiteral("mscolumn2d"));
                ASSERT_TRUE(chart);
                paint(*chart, size);
                auto* legend = ownItem<ChartLegend>(*chart, QStringLiteral("legend"));
                ASSERT_TRUE(legend);
                const std::string where =
                    std::string(position) + " " + std::to_string(sets) + " at " + std::to_string(size.width());
                EXPECT_EQ(legend->placed().size() + legend->hiddenCount(), sets) << where;
                QList<QRectF> boxes;
                const QRectF whole(QPointF(0, 0), chart->size());
                for (const ChartLegend::Placed& p : legend->placed()) {
                    boxes << p.marker.united(p.text);
                    EXPECT_TRUE(whole.contains(p.text)) << where;
                    if (!p.shown.startsWith(QStringLiteral("Northern")))
                        EXPECT_TRUE(p.shown.startsWith(QStringLiteral("Region ")) && !isCut(p.shown))
                            << where << " " << p.shown.toStdString();
                    else
                        EXPECT_TRUE(isCut(p.shown)) << where;
                }
                if (legend->hiddenCount() > 0) {
                    EXPECT_EQ(legend->moreText(), QStringLiteral("+%1 more").arg(legend->hiddenCount()));
                    boxes << legend->moreBox();
                    EXPECT_TRUE(whole.contains(legend->moreBox())) << where;
                }
                EXPECT_FALSE(anyOverlap(boxes)) << where;
                // The legend and the plot keep apart.
                const QRectF plot = chart->plotArea();
                for (const QRectF& box : boxes)
                    EXPECT_FALSE(box.intersects(plot)) << where;
                if (sets == 14) {
                    EXPECT_EQ(legend->hiddenCount(), 0) << where;
                }
            }
        }
    }
    // A nameless data set, or one left out of the legend, draws no entry.
    const auto chart = build(QStringLiteral("<chart animation='0'><categories><category label='Q1'/></categories>"
                                            "<dataset seriesName='A'><set value='1'/></dataset>"
                                            "<dataset><set value='2'/></dataset>"
                                            "<dataset seriesName='C' includeInLegend='0'><set value='3'/></dataset>"
                                            "<dataset seriesName='D'><set value='4'/></dataset></chart>"),
                             QStringLiteral("mscolumn2d"));
    paint(*chart);
    auto* legend = ownItem<ChartLegend>(*chart, QStringLiteral("legend"));
    ASSERT_TRUE(legend);
    QStringList names;
    for (const ChartLegend::Placed& p : legend->placed())
        names << p.shown;
    EXPECT_EQ(names, (QStringList{"A", "D"}));
}

/// Month labels from January 2005, `count` of them.
QStringList months(int count) {
    QStringList labels;
    QDate month(2005, 1, 1);
    for (int i = 0; i < count; ++i, month = month.addMonths(1))
        labels << month.toString(QStringLiteral("MMM yyyy"));
    return labels;
}

QStringList days(int count) {
    QStringList labels;
    QDate day(2009, 1, 1);
    for (int i = 0; i < count; ++i, day = day.addDays(1))
        labels << day.toString(Qt::ISODate);
    return labels;
}

// Long category axes show every label they draw whole and apart, at either preview size, on
// automatic and in each display the chart may ask for.
TEST_F(PreviewReadability, LongCategoryAxesDrawWholeLabelsApart) {
    struct Case {
        QStringList labels;
        const char* attributes;
    };
    const QList<Case> cases{
        {months(123), ""},
        {days(1461), ""},
        {months(123), "labelDisplay='ROTATE'"},
        {months(123), "labelDisplay='ROTATE' slantLabels='1'"},
        {months(40), "labelDisplay='WRAP'"},
        {months(40), "labelDisplay='STAGGER' staggerLines='3'"},
        {months(40), "labelDisplay='NONE'"},
        {months(123), "labelStep='12'"},
    };
    for (const Case& c : cases) {
        for (QSize size : {kSmall, kLarge}) {
            const auto chart = build(categoriesChart(c.labels, QString::fromLatin1(c.attributes)),
                                     QStringLiteral("msline"));
            ASSERT_TRUE(chart);
            const QList<DrawnText> texts = drawnTexts(*chart, size);
            const std::string where = std::string(c.attributes) + " of " + std::to_string(c.labels.size()) + " at " +
                                      std::to_string(size.width());
            QList<QRectF> boxes;
            int drawn = 0;
            for (const DrawnText& t : texts) {
                const QString plain = QString(t.text).replace(u'\n', u' ');
                if (!c.labels.contains(plain) && !isCut(plain))
                    continue;
                EXPECT_FALSE(isCut(plain)) << where << ": " << t.text.toStdString();
                boxes << t.box;
                ++drawn;
            }
            EXPECT_GE(drawn, 3) << where;
            EXPECT_FALSE(anyOverlap(boxes)) << where;
        }
    }
}

// Every text drawn lies whole inside the chart, at either preview size: the top value label of a
// chart without a caption, the last of long category labels staggered, slanted or turned, the ends
// of a value axis along the bottom. The first category label is drawn too, cut where it is long:
// Qt leaves out a label that reaches left of the axes beside the plot.
TEST_F(PreviewReadability, EveryTextLiesWithinTheChart) {
    const QStringList regions{"Northwest Territories", "South Atlantic Seaboard", "Central Plains and Prairies",
                              "Mountain West Highlands", "Pacific Northwest Coast", "Gulf Coast and Delta"};
    struct Case {
        const char* kind;
        QString xml;
        const char* first; ///< how the first category label starts, where one is drawn at the bottom
    };
    const QList<Case> cases{
        {"mscolumn2d", categoriesChart(months(12)), "Jan 2005"},
        {"msline", categoriesChart(months(12), QStringLiteral("numberPrefix='US$' numberSuffix=' bn'")), "Jan 2005"},
        {"mscolumn2d", categoriesChart(regions, QStringLiteral("labelDisplay='STAGGER'")), "Northwest"},
        {"mscolumn2d", categoriesChart(regions, QStringLiteral("labelDisplay='STAGGER' staggerLines='3'")),
         "Northwest"},
        {"msline", categoriesChart(regions, QStringLiteral("labelDisplay='ROTATE' slantLabels='1'")), "Northwest"},
        {"msline", categoriesChart(regions, QStringLiteral("labelDisplay='ROTATE'")), "Northwest"},
        {"msline", categoriesChart(regions), "Northwest"},
        {"msbar2d", categoriesChart(regions, QStringLiteral("numberPrefix='US$' yAxisMaxValue='123456789'")), ""},
        {"logmscolumn2d", categoriesChart(months(6), QStringLiteral("yAxisMaxValue='1e9'")), "Jan 2005"},
        {"mscombidy2d",
         categoriesChart(regions, QStringLiteral("labelDisplay='ROTATE' slantLabels='1' sNumberSuffix=' units'")),
         "Northwest"},
    };
    for (const Case& c : cases) {
        for (QSize size : {kSmall, kLarge}) {
            const auto chart = build(c.xml, QString::fromLatin1(c.kind));
            ASSERT_TRUE(chart) << c.kind;
            const std::string where = std::string(c.kind) + " " + c.xml.left(90).toStdString() + " at " +
                                      std::to_string(size.width());
            const QRectF whole = QRectF(QPointF(0, 0), size).adjusted(-0.5, -0.5, 0.5, 0.5);
            const QList<DrawnText> texts = drawnTexts(*chart, size);
            EXPECT_GE(texts.size(), 6) << where;
            bool first = QByteArray(c.first).isEmpty();
            for (const DrawnText& t : texts) {
                EXPECT_TRUE(t.text.isEmpty() || whole.contains(t.box))
                    << where << ": \"" << t.text.toStdString() << "\" at " << t.box.left() << "," << t.box.top()
                    << " to " << t.box.right() << "," << t.box.bottom();
                first = first || t.text.trimmed().startsWith(QString::fromLatin1(c.first));
            }
            EXPECT_TRUE(first) << where;
        }
    }
}

// The labels of a pie's small slices move apart, none over another, each with its whole text.
TEST_F(PreviewReadability, PieLabelsOfSmallSlicesDoNotOverlap) {
    // Seattle's weather by kind of day over four years.
    const QString xml = QStringLiteral(
        "<chart animation='0' showPercentValues='1' decimals='2'><set label='drizzle' value='53'/>"
        "<set label='fog' value='101'/><set label='rain' value='641'/><set label='snow' value='26'/>"
        "<set label='sun' value='640'/></chart>");
    for (const char* kind : {"pie2d", "doughnut2d"}) {
        for (QSize size : {kSmall, kLarge}) {
            const auto chart = build(xml, QString::fromLatin1(kind));
            ASSERT_TRUE(chart);
            paint(*chart, size);
            auto* labels = ownItem<ChartPieLabels>(*chart, QStringLiteral("slicelabels"));
            ASSERT_TRUE(labels);
            QList<QRectF> boxes;
            QStringList shown;
            for (const ChartPieLabels::Placed& p : labels->placed()) {
                boxes << p.box;
                shown << p.shown;
            }
            const std::string where = std::string(kind) + " at " + std::to_string(size.width());
            EXPECT_EQ(boxes.size(), 5) << where;
            EXPECT_TRUE(shown.contains(QStringLiteral("drizzle, 3.63%"))) << where << shown.join(u'|').toStdString();
            EXPECT_TRUE(shown.contains(QStringLiteral("snow, 1.78%"))) << where;
            EXPECT_FALSE(anyOverlap(boxes)) << where;
            for (const QRectF& box : boxes)
                EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(size)).contains(box)) << where;
        }
    }
}

} // namespace

namespace {

// Thousands of data sets are drawn by the chart's own bar item, each bar at the place Qt would give
// it, and named by the legend: Qt's cost for a bar series grows with the square of its sets.
TEST_F(PreviewReadability, ThousandsOfDataSetsAreDrawnByTheChartItself) {
    for (const char* kind : {"mscolumn2d", "stackedcolumn2d"}) {
        const auto chart = build(manySets(3000, QString()), QString::fromLatin1(kind));
        ASSERT_TRUE(chart) << kind;
        EXPECT_EQ(barItems(*chart), 0) << kind; // no Qt bar set
        ChartBarItems* bars = nullptr;
        for (QGraphicsItem* item : chart->childItems())
            if (auto* own = dynamic_cast<ChartBarItems*>(item))
                bars = own;
        ASSERT_TRUE(bars) << kind;
        EXPECT_EQ(bars->bars().size(), 3000 * 2) << kind;
        paint(*chart);
        EXPECT_EQ(legendOf(*chart)->entries().size(), 3000) << kind;
        EXPECT_EQ(legendOf(*chart)->entries()[2999].name, QStringLiteral("Region 3000")) << kind;
        // Side by side, each set's bar right of the one before, inside the plot.
        const QList<QRectF>& boxes = bars->boxes();
        const QRectF plot = chart->plotArea();
        for (qsizetype i = 1; i < 3000; ++i) {
            if (QString::fromLatin1(kind) == u"mscolumn2d") {
                ASSERT_GE(boxes[2 * i].left(), boxes[2 * (i - 1)].left() - 1e-6) << i;
            }
            ASSERT_TRUE(plot.adjusted(-1, -1, 1, 1).contains(boxes[2 * i])) << kind << " " << i;
        }
    }
}

} // namespace

namespace {

/// `categories` categories "C0", "C1"... by `sets` data sets, with the root's `attributes`.
QString categoriesBySets(int categories, int sets, const QString& attributes = QString()) {
    QString xml = QStringLiteral("<chart animation='0' %1><categories>").arg(attributes);
    for (int k = 0; k < categories; ++k)
        xml += QStringLiteral("<category label='C%1'/>").arg(k);
    xml += QStringLiteral("</categories>");
    xml.reserve(xml.size() + qsizetype(sets) * (40 + categories * 20));
    for (int s = 0; s < sets; ++s) {
        xml += QStringLiteral("<dataset seriesName='S%1'>").arg(s);
        for (int k = 0; k < categories; ++k)
            xml += QStringLiteral("<set value='%1'/>").arg(10 + (s * 7 + k * 13) % 90);
        xml += QStringLiteral("</dataset>");
    }
    return xml + QStringLiteral("</chart>");
}

/// The boxes the chart's value labels were drawn in at its last layout (those left out not counted).
QList<QRectF> drawnValueBoxes(const QChart& chart) {
    QList<QRectF> boxes;
    if (auto* values = ownItem<ChartValueLabels>(chart, QStringLiteral("values")))
        for (const QRectF& box : values->boxes())
            if (!box.isEmpty())
                boxes.append(box);
    return boxes;
}

// However many data sets share them, the categories keep their places and labels: the sets take
// less room each within their category, and the bars drawn stay within what the preview bounds.
TEST_F(PreviewReadability, EveryCategoryKeepsItsPlaceAmongThousandsOfDataSets) {
    struct Case {
        const char* kind;
        int sets;
    };
    for (const Case& c : {Case{"mscolumn2d", 8000}, Case{"mscolumn2d", 32767}, Case{"stackedcolumn2d", 8000},
                          Case{"msbar2d", 8000}, Case{"mscolumn2d", 3000}, Case{"mscolumn2d", 150}}) {
        const std::string where = std::string(c.kind) + " by " + std::to_string(c.sets);
        const auto chart = build(categoriesBySets(4, c.sets), QString::fromLatin1(c.kind));
        ASSERT_TRUE(chart) << where;
        const bool horizontal = QString::fromLatin1(c.kind) == u"msbar2d";
        QAbstractAxis* categories = axisAt(*chart, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
        EXPECT_EQ(axisLabels(categories), (QStringList{"C0", "C1", "C2", "C3"})) << where;
        const QList<DrawnText> texts = drawnTexts(*chart);
        for (const char* label : {"C0", "C1", "C2", "C3"})
            EXPECT_TRUE(findText(texts, QString::fromLatin1(label))) << where << ": " << label;
        EXPECT_LE(drawnBars(*chart), 12000) << where;
        // Bars stand in every category, side by side (or stacked) from its start to its end.
        const ChartBarItems* own = nullptr;
        for (QGraphicsItem* item : chart->childItems())
            if (auto* bars = dynamic_cast<ChartBarItems*>(item))
                own = bars;
        ASSERT_TRUE(own) << where;
        QList<double> from(4, 1e9);
        QList<double> to(4, -1e9);
        for (const ChartBarItems::Bar& bar : own->bars()) {
            const double lo = horizontal ? bar.span.top() : bar.span.left();
            const double hi = horizontal ? bar.span.bottom() : bar.span.right();
            const int k = int(std::lround((lo + hi) / 2));
            ASSERT_TRUE(k >= 0 && k < 4) << where;
            from[k] = std::min(from[k], lo);
            to[k] = std::max(to[k], hi);
        }
        // A stack is half a category wide, a group of bars nine tenths.
        const double half = QString::fromLatin1(c.kind).contains(u"stacked") ? 0.25 : 0.45;
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(from[k], k - half, 0.01) << where << " in C" << k;
            EXPECT_NEAR(to[k], k + half, 0.01) << where << " in C" << k;
        }
    }
}

// A bar's value is written above its bar however narrow the bar, and left out only where it would
// overlap a value written before it: thousands of values a pixel apart are thinned, not buried, and
// none is left out that had room.
TEST_F(PreviewReadability, BarValuesAreLeftOutOnlyWhereTheyWouldOverlap) {
    struct Case {
        const char* kind;
        QString xml;
        QSize size;
        enum { None, Thinned, Every } drawn; ///< Every: each value has room
    };
    const QString longText = QStringLiteral("<chart animation='0'><categories><category label='A'/>"
                                            "<category label='B'/><category label='C'/></categories><dataset>"
                                            "<set value='10'/><set value='20' displayValue='A long value'/>"
                                            "<set value='30'/></dataset></chart>");
    const QList<Case> cases{
        {"mscolumn2d", categoriesBySets(4, 2000), kSmall, Case::Thinned},
        {"mscolumn2d", categoriesBySets(4, 3000), kLarge, Case::Thinned},
        // Stacks of parts shared by neighbouring sets write none.
        {"stackedcolumn2d", categoriesBySets(4, 2000), kSmall, Case::None},
        {"msbar2d", categoriesBySets(4, 2000), kSmall, Case::Thinned},
        // A narrow preview of many bars, each a few pixels wide.
        {"mscolumn2d", categoriesBySets(4, 40), kSmall, Case::Thinned},
        {"msbar2d", categoriesBySets(4, 40), kSmall, Case::Thinned},
        {"stackedcolumn2d", categoriesBySets(4, 40), kSmall, Case::Thinned},
        {"mscolumn2d", categoriesBySets(4, 2), kSmall, Case::Every},
        {"msbar2d", categoriesBySets(4, 2), kSmall, Case::Every},
        {"stackedcolumn2d", categoriesBySets(4, 2), kSmall, Case::Every},
        // The long text is wider than its bar at the preview's size.
        {"mscolumn2d", longText, kSmall, Case::Every},
        {"mscolumn2d", longText, kLarge, Case::Every},
    };
    for (const Case& c : cases) {
        const std::string where = std::string(c.kind) + " " + c.xml.left(120).toStdString() + " at " +
                                  std::to_string(c.size.width());
        const auto chart = build(c.xml, QString::fromLatin1(c.kind));
        ASSERT_TRUE(chart) << where;
        paint(*chart, c.size);
        auto* values = ownItem<ChartValueLabels>(*chart, QStringLiteral("values"));
        const QList<QRectF> drawn = drawnValueBoxes(*chart);
        if (c.drawn == Case::None) {
            EXPECT_TRUE(drawn.isEmpty()) << where;
            continue;
        }
        ASSERT_TRUE(values) << where;
        EXPECT_FALSE(anyOverlap(drawn)) << where;
        if (c.drawn == Case::Every) {
            EXPECT_EQ(drawn.size(), values->labels().size()) << where;
            continue;
        }
        ASSERT_GE(drawn.size(), 3) << where;
        EXPECT_LT(drawn.size(), values->labels().size()) << where;
        // Each value left out would have stood over one drawn: its box, as wide as a drawn one of
        // as many characters (the values are 10 to 99), placed at its bar as a drawn one is.
        const QList<QRectF>& boxes = values->boxes();
        qsizetype model = -1;
        for (qsizetype i = 0; i < boxes.size() && model < 0; ++i)
            if (!boxes[i].isEmpty())
                model = i;
        const QPointF modelAt = values->mapFromParent(
            chart->mapToPosition(values->labels()[model].at, values->labels()[model].series));
        const QPointF offset = boxes[model].center() - modelAt;
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            if (!boxes[i].isEmpty())
                continue;
            const ChartValueLabels::Label& label = values->labels()[i];
            if (label.placement != values->labels()[model].placement)
                continue; // a stack's value stands on its part, a negative one below its bar
            // At the plot's edge a value goes to the other side of its point.
            const QPointF at = values->mapFromParent(chart->mapToPosition(label.at, label.series));
            const auto overlapsDrawn = [&](QPointF centre) {
                QRectF box(QPointF(), boxes[model].size());
                box.moveCenter(centre);
                return std::any_of(drawn.cbegin(), drawn.cend(),
                                   [&](const QRectF& d) { return d.adjusted(-3, -3, 3, 3).intersects(box); });
            };
            EXPECT_TRUE(overlapsDrawn(at + offset) || overlapsDrawn(at - offset))
                << where << ": value " << i << " " << label.text.toStdString();
        }
    }
}

// The 3 x 4 chart a new user starts from, its values written with decimals: each bar's value
// stands above it, written as the chart asks, though wider than its bar.
TEST_F(PreviewReadability, ValuesWithDecimalsStandAboveTheirBars) {
    const QList<QStringList> rows{{"12.3456", "45.6789", "78.9123", "23.4567"},
                                  {"45.1234", "78.2312", "12.6789", "56.7891"},
                                  {"78.5612", "12.1234", "45.4321", "89.8765"}};
    const QStringList written{"12.35", "45.68", "78.91", "23.46", "45.12", "78.23",
                              "12.68", "56.79", "78.56", "12.12", "45.43", "89.88"};
    for (const char* decimals : {"2", ""}) {
        QString xml = QStringLiteral("<chart animation='0' showValues='1' %1><categories>")
                          .arg(*decimals ? QStringLiteral("decimals='%1'").arg(QString::fromLatin1(decimals))
                                         : QString());
        for (const char* month : {"Jan", "Feb", "Mar", "Apr"})
            xml += QStringLiteral("<category label='%1'/>").arg(QString::fromLatin1(month));
        xml += QStringLiteral("</categories>");
        for (qsizetype s = 0; s < rows.size(); ++s) {
            xml += QStringLiteral("<dataset seriesName='S%1'>").arg(s);
            for (const QString& v : rows[s])
                xml += QStringLiteral("<set value='%1'/>").arg(v);
            xml += QStringLiteral("</dataset>");
        }
        xml += QStringLiteral("</chart>");
        const auto chart = build(xml, QStringLiteral("mscolumn2d"));
        ASSERT_TRUE(chart) << decimals;
        paint(*chart, kSmall);
        auto* values = ownItem<ChartValueLabels>(*chart, QStringLiteral("values"));
        ASSERT_TRUE(values) << decimals;
        QStringList texts;
        for (const ChartValueLabels::Label& label : values->labels())
            texts.append(label.text);
        EXPECT_EQ(texts, written) << decimals;
        ASSERT_EQ(values->boxes().size(), 12) << decimals;
        for (qsizetype i = 0; i < 12; ++i) {
            const ChartValueLabels::Label& label = values->labels()[i];
            const QRectF box = values->boxes()[i];
            const QPointF top = values->mapFromParent(chart->mapToPosition(label.at, label.series));
            ASSERT_FALSE(box.isEmpty()) << decimals << " " << texts[i].toStdString();
            EXPECT_NEAR(box.center().x(), top.x(), 0.5) << texts[i].toStdString();
            EXPECT_LE(box.bottom(), top.y()) << texts[i].toStdString();
            EXPECT_GT(box.bottom(), top.y() - 5) << texts[i].toStdString();
            // Wider than its bar: a third of nine tenths of a category.
            const double bar = (chart->mapToPosition(QPointF(1, 0), label.series).x() -
                                chart->mapToPosition(QPointF(0, 0), label.series).x()) * 0.3;
            EXPECT_GT(box.width(), bar) << texts[i].toStdString();
        }
        EXPECT_FALSE(anyOverlap(values->boxes())) << decimals;
    }
}

// A slice that stands for many categories (a long row merged to what a pie, funnel or pyramid
// shows) is named by the first and the last of them, in its text and in the legend: never by
// one category whose value may be nothing of it.
TEST_F(PreviewReadability, AMergedSliceNamesTheCategoriesItStandsFor) {
    // One slice more than a pie shows: the slices take two points each, the last one alone.
    const int points = int(ChartScene::kMaxSlices) + 1;
    QString xml = QStringLiteral("<chart animation='0'>");
    for (int i = 0; i < points; ++i)
        xml += QStringLiteral("<set label='Flight %1' value='%2'/>").arg(i + 1).arg(i);
    xml += QStringLiteral("</chart>");
    // Flight 1 holds 0: the first slice's 1 is Flight 2's.
    const QString first = QStringLiteral("Flight 1 - Flight 2");
    const QString firstText = first + QStringLiteral(", 1");
    const QString last = QStringLiteral("Flight %1").arg(points);
    const QString lastText = last + QStringLiteral(", %1").arg(points - 1);
    for (const char* kind : {"funnel", "pyramid"}) {
        const auto chart = build(xml, QString::fromLatin1(kind));
        ASSERT_TRUE(chart) << kind;
        const ChartShapeItem* shape = ownItem<ChartShapeItem>(*chart, QStringLiteral("shape"));
        ASSERT_TRUE(shape) << kind;
        QStringList texts;
        for (const ChartShapeItem::Slice& slice : shape->slices())
            texts.append(slice.text);
        ASSERT_EQ(texts.size(), 31) << kind;
        EXPECT_TRUE(texts.contains(firstText)) << kind << ": " << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Flight 3 - Flight 4, 5"))) << kind;
        EXPECT_TRUE(texts.contains(lastText)) << kind;
        EXPECT_FALSE(texts.contains(QStringLiteral("Flight 1, 1"))) << kind;
    }
    for (const char* kind : {"pie2d", "doughnut2d"}) {
        const auto chart = build(xml, QString::fromLatin1(kind));
        ASSERT_TRUE(chart) << kind;
        const QStringList names = legendNames(*chart);
        ASSERT_EQ(names.size(), 31) << kind;
        EXPECT_EQ(names.first(), first) << kind;
        EXPECT_EQ(names[1], QStringLiteral("Flight 3 - Flight 4")) << kind;
        EXPECT_EQ(names.last(), last) << kind;
        auto* pie = qobject_cast<QPieSeries*>(dataSeries(*chart).first());
        ASSERT_TRUE(pie) << kind;
        EXPECT_EQ(pie->slices().first()->label(), firstText) << kind;
        EXPECT_EQ(pie->slices().last()->label(), lastText) << kind;
    }
}

// A point's own value text ("displayvalue", or its "showvalue") is written on a row too long for
// every value, at the point; where such texts crowd, each is written only where it overlaps none
// before it.
TEST_F(PreviewReadability, PointsOwnTextsAreWrittenOnLongRows) {
    const QStringList labels = [] {
        QStringList out;
        for (int i = 0; i < 123; ++i)
            out << QStringLiteral("M%1").arg(i);
        return out;
    }();
    const auto row = [&](int sets, const std::function<QString(int, int)>& own) {
        QString xml = QStringLiteral("<chart animation='0'><categories>");
        for (const QString& label : labels)
            xml += QStringLiteral("<category label='%1'/>").arg(label);
        xml += QStringLiteral("</categories>");
        for (int s = 0; s < sets; ++s) {
            xml += QStringLiteral("<dataset seriesName='S%1'>").arg(s);
            for (int i = 0; i < labels.size(); ++i)
                xml += QStringLiteral("<set value='%1' %2/>").arg(20 + (i * 7 + s * 11) % 60).arg(own(s, i));
            xml += QStringLiteral("</dataset>");
        }
        return xml + QStringLiteral("</chart>");
    };
    for (const char* kind : {"msline", "msspline"}) {
        for (QSize size : {kSmall, kLarge}) {
            const std::string where = std::string(kind) + " at " + std::to_string(size.width());
            const auto chart = build(row(5, [](int s, int i) {
                                         return s == 2 && i == 13 ? QStringLiteral("displayValue='FEBPEAK'")
                                                : s == 4 && i == 90 ? QStringLiteral("showValue='1'")
                                                                    : QString();
                                     }),
                                     QString::fromLatin1(kind));
            ASSERT_TRUE(chart) << where;
            paint(*chart, size);
            auto* values = ownItem<ChartValueLabels>(*chart, QStringLiteral("values"));
            ASSERT_TRUE(values) << where;
            ASSERT_EQ(values->labels().size(), 2) << where;
            EXPECT_EQ(values->labels()[0].text, QStringLiteral("FEBPEAK")) << where;
            EXPECT_EQ(values->labels()[0].at, QPointF(13, 20 + (13 * 7 + 2 * 11) % 60)) << where;
            EXPECT_EQ(values->labels()[1].text, QString::number(20 + (90 * 7 + 4 * 11) % 60)) << where;
            EXPECT_EQ(drawnValueBoxes(*chart).size(), 2) << where;
        }
    }
    // Every point of every row with a text of its own: those drawn overlap none.
    const auto crowded = build(row(5, [](int, int i) { return QStringLiteral("displayValue='Point %1'").arg(i); }),
                               QStringLiteral("msline"));
    paint(*crowded);
    const QList<QRectF> boxes = drawnValueBoxes(*crowded);
    EXPECT_GE(boxes.size(), 3);
    EXPECT_LT(boxes.size(), 5 * 123 / 4);
    EXPECT_FALSE(anyOverlap(boxes));
    // A chart that writes no values writes none of a point's own text either, as on a short row.
    const auto off = build(row(1, [](int, int i) { return i == 5 ? QStringLiteral("displayValue='X'") : QString(); })
                               .replace(QStringLiteral("<chart animation='0'>"),
                                        QStringLiteral("<chart animation='0' showValues='0'>")),
                           QStringLiteral("msline"));
    EXPECT_FALSE(ownItem<ChartValueLabels>(*off, QStringLiteral("values")));
}

} // namespace

namespace {

// A category label is drawn wherever it has room beside its neighbours, in whatever size of font:
// a short label between two long ones leaves them room, so the three stand level and whole.
TEST_F(PreviewReadability, LabelsAreDrawnWhereTheyHaveRoomBesideTheirNeighbours) {
    const QString styles = QStringLiteral(
        "<styles><definition><style name='Big' type='font' size='%1'/></definition>"
        "<application><apply toObject='DATALABELS' styles='Big'/></application></styles>");
    const QList<QStringList> sets{{"North America", "Foo", "South America"}, {"Alpha", "Foo", "Omega"}};
    for (const char* kind : {"mscolumn2d", "msline", "column2d", "stackedcolumn2d"})
        for (const QStringList& labels : sets)
            for (int size : {10, 16})
                for (QSize at : {kSmall, kLarge}) {
                    const std::string where = std::string(kind) + " " + labels.join(u',').toStdString() + " in " +
                                              std::to_string(size) + " at " + std::to_string(at.width());
                    QString xml = categoriesChart(labels, QStringLiteral("labelStep='1'"));
                    xml.replace(QStringLiteral("</chart>"), styles.arg(size) + QStringLiteral("</chart>"));
                    const auto chart = build(xml, QString::fromLatin1(kind));
                    ASSERT_TRUE(chart) << where;
                    const QList<DrawnText> texts = drawnTexts(*chart, at);
                    QList<QRectF> boxes;
                    for (const QString& label : labels) {
                        const DrawnText* text = findText(texts, label);
                        ASSERT_TRUE(text) << where << ": " << label.toStdString();
                        boxes << text->box;
                    }
                    EXPECT_FALSE(anyOverlap(boxes)) << where;
                    // Level, each under its category.
                    EXPECT_NEAR(boxes[0].center().y(), boxes[1].center().y(), 1) << where;
                    for (qsizetype i = 0; i < labels.size(); ++i)
                        EXPECT_NEAR(boxes[i].center().x(),
                                    chart->mapToPosition(QPointF(double(i), 0), dataSeries(*chart).first()).x(), 6)
                            << where << ": " << labels[i].toStdString();
                }
}

} // namespace
