// The trend lines reach a large chart a host hands in with the window answering: Update Chart on
// the Trend Lines screen, the style panel closed on a changed style, a row removed and the lines
// removed, each then updated, and Finish with a row typed and not yet updated, at 1M and 6M cells.
// The lines go into the chart as every option does, without the data reloaded, and the preview
// draws them; the line typed is handed back as typed.

#include "wizard/ui/WizardTestSupport.h"

#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/forms/TextBox.h"
#include "platform/xml/XmlDoc.h"
#include "session/ChartSession.h"
#include "support/GapMeter.h"
#include "support/LargeCharts.h"
#include "support/TestTimes.h"
#include "wizard/TrendLines.h"
#include "wizard/ui/ChartBuilder.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSets = 200;
/// The chart's own line, which row 0 shows at opening; the element keeps its name when written.
const QString kHostLines = u"<trendLines><line startValue='1' displayValue='Old'/></trendLines>"_s;
/// What the chart handed back ends with: the private record Finish writes, then row 0 as typed
/// (start 3000, label "Tline"), its style the defaults, the attributes in the order the lines have
/// always been written, in an element of its own (the chart's went with the lines removed).
const QString kHandedBackLines =
    u"</PP_Internal><trendlines><line startvalue=\"3000\" endvalue=\"\" displayvalue=\"Tline\" tooltext=\"\" color=\"333333\" "
    u"alpha=\"99\" thickness=\"1\" dashed=\"0\" dashlen=\"5\" dashgap=\"2\" istrendzone=\"0\" showontop=\"0\" "
    u"valueonright=\"0\" parentyaxis=\"p\"/></trendlines></chart>"_s;

class TrendLineUpdateAnswers : public WizardTest, public testing::WithParamInterface<int> {
protected:
    /// Time held (StallClock), which a busy machine does not stretch: a hang watchdog that asks
    /// every few milliseconds and ends the host at about 3 s is far from it.
    static inline const qint64 kMostGapMs = TestTimes::scaled(200);

    /// Runs `step` and turns the loop until the preview has drawn anew and shows the picture; the
    /// longest stretch held without a turn meanwhile.
    static qint64 gapUntilDrawn(frmChartBuilder& form, const std::function<void()>& step) {
        ChartPreviewWidget* preview = form.previewWidget();
        const int drawings = preview->drawCount();
        GapMeter meter;
        step();
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview->drawCount() > drawings; }, TestTimes::eventMs()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !preview->picturePending(); }, TestTimes::eventMs()));
        return meter.longestMs();
    }
    /// The gap of one path, kept in the test's record (--gtest_output) and held to the bound.
    static void expectAnswering(const char* path, qint64 gapMs) {
        RecordProperty(path, int(gapMs));
        EXPECT_LE(gapMs, kMostGapMs) << path;
    }
    /// The lines of the chart the window holds, as start and label.
    static QList<std::pair<QString, QString>> chartLines(frmChartBuilder& form) {
        QList<std::pair<QString, QString>> lines;
        for (const TrendLines::Line& line : TrendLines::read(*form.session().document()))
            lines.append({line.texts.start, line.texts.label});
        return lines;
    }
    static void typeRow(frmChartBuilder& form, int16_t row, const QString& start, const QString& label) {
        form.startValue_TB(row)->setText(start);
        form.displayValue_TB(row)->setText(label);
    }
};

TEST_P(TrendLineUpdateAnswers, EveryUpdateOfTheLinesAndFinishLeaveTheWindowAnswering) {
    if (TestTimes::sanitized() && GetParam() > 1'000'000)
        GTEST_SKIP() << "the million-cell case takes the same paths in a sanitizer's build";
    const int categories = GetParam() / kSets;
    whenShown(
        [&](frmChartBuilder& form) {
            const quint64 data = form.session().dataRevision();
            ASSERT_EQ(chartLines(form), (QList<std::pair<QString, QString>>{{u"1"_s, u"Old"_s}}));

            typeRow(form, 0, u"3000"_s, u"Tline"_s);
            emit form.btnTrendAdd(0)->events()->Click();
            typeRow(form, 1, u"2000"_s, u"Second"_s);
            expectAnswering("update_chart_ms", gapUntilDrawn(form, [&] { form.btnTrendLines(0)->click(); }));
            EXPECT_EQ(chartLines(form),
                      (QList<std::pair<QString, QString>>{{u"3000"_s, u"Tline"_s}, {u"2000"_s, u"Second"_s}}));
            // The chart's element is written, keeping its name, as the root's last child.
            EXPECT_EQ(form.session().document()->root().lastChildElement().name(), u"trendLines"_s);

            // The style panel of row 1, a style changed, then closed: the panel's closing updates.
            emit form.TrendLineCosmetics(1)->events()->Click();
            ASSERT_TRUE(form.TrendLineAdvance->isOwnVisible());
            form.TrendThickness_TB->setText(u"3"_s);
            expectAnswering("style_panel_closed_ms",
                            gapUntilDrawn(form, [&] { emit form.TrendLineCosmetics(1)->events()->Click(); }));
            EXPECT_EQ(TrendLines::read(*form.session().document()).value(1).entry.value(u"thickness"_s), u"3"_s);

            emit form.btnTrendremove(1)->events()->Click();
            expectAnswering("row_removed_ms", gapUntilDrawn(form, [&] { form.btnTrendLines(0)->click(); }));
            EXPECT_EQ(chartLines(form), (QList<std::pair<QString, QString>>{{u"3000"_s, u"Tline"_s}}));

            // Row 0 removed is emptied: the update takes the lines away.
            emit form.btnTrendremove(0)->events()->Click();
            expectAnswering("lines_removed_ms", gapUntilDrawn(form, [&] { form.btnTrendLines(0)->click(); }));
            EXPECT_TRUE(chartLines(form).isEmpty());
            // The lines are no data: none of it was made again.
            EXPECT_EQ(form.session().dataRevision(), data);

            typeRow(form, 0, u"3000"_s, u"Tline"_s);
            GapMeter meter;
            form.btnFin->click();
            expectAnswering("finish_with_row_ms", meter.longestMs());
        },
        TestTimes::eventMs());
    ChartBuilder builder;
    bool opened = false;
    builder.ShowWizard(opened, true, 11,
                       multiSeriesChart(kSets, categories, u"caption='Trend' animation='0'"_s, 1000, 0, kHostLines));
    ASSERT_TRUE(opened);
    ASSERT_TRUE(builder.bWizardFinished);
    EXPECT_TRUE(builder.QuorvexXML.endsWith(kHandedBackLines)) << builder.QuorvexXML.right(600).toStdString();
    EXPECT_EQ(builder.QuorvexXML.count(u"<trendLines"_s, Qt::CaseInsensitive), 1);
}

INSTANTIATE_TEST_SUITE_P(Cells, TrendLineUpdateAnswers, testing::Values(1'000'000, 6'000'000),
                         [](const testing::TestParamInfo<int>& cells) {
                             return cells.param == 1'000'000 ? std::string("1M") : std::string("6M");
                         });

} // namespace
