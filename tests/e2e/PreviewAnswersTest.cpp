// The window keeps answering while the preview draws a large chart anew: a change to another type,
// through the group box and the thumbnails as a user makes it, leaves no long stretch without a
// turn of the event loop, from the click until the new chart has been painted.

#include "wizard/ui/WizardTestSupport.h"

#include "support/GapMeter.h"
#include "support/LargeCharts.h"
#include "support/TestTimes.h"

#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/EventPump.h"
#include "platform/xml/XmlDoc.h"
#include "session/ChartSession.h"
#include "wizard/ChartCatalogue.h"

#include <QChart>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

/// A multi-series chart of `sets` data sets over `categories` categories, values varied.
QString largeChart(int sets, int categories) {
    return multiSeriesChart(sets, categories, u"caption='Sales' animation='0' showValues='0'"_s, 1000, 0.5,
                            u"<PP_Internal><chart animation='0' themename='Default'/></PP_Internal>"_s);
}

class PreviewAnswers : public WizardTest {
protected:
    /// A window shown with a chart of 200 data sets over 1,500 categories open as a column chart.
    void open() {
        m_form = std::make_unique<frmChartBuilder>();
        m_form->Form_Load1();
        m_form->window()->show();
        bool opened = false;
        m_form->ShowEditForm(opened, kColumns, largeChart(200, 1500), true, nullptr);
        ASSERT_TRUE(opened);
        ASSERT_TRUE(m_form->previewWidget()->chart());
        QCoreApplication::processEvents();
    }

    /// Changes the chart to `type` as a user does (its group chosen first, where it differs, then
    /// its thumbnail), lets the event loop run until the preview has drawn the new chart and it
    /// has been painted; the longest stretch (ms held, GapMeter) without a turn of the event loop
    /// meanwhile.
    qint64 longestGapChangingTo(int type) {
        ChartPreviewWidget* preview = m_form->previewWidget();
        const int drawings = preview->drawCount();
        GapMeter meter;
        const int group = ChartCatalogue::chartGroup(type);
        if (m_form->cbChartType->currentIndex() != group)
            m_form->cbChartType->setCurrentIndex(group);
        if (preview->chartType() != type) {
            const QString name = ChartCatalogue::chartNameByNumber(type);
            QListWidget* thumbs = m_form->ChartThumbsList;
            for (int row = 0; row < thumbs->count(); ++row)
                if (thumbs->item(row)->data(Qt::UserRole).toString().compare(name, Qt::CaseInsensitive) == 0)
                    thumbs->setCurrentRow(row);
            m_form->ChartThumbsList_Click();
        }
        EXPECT_EQ(preview->chartType(), type);
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview->drawCount() > drawings; }, TestTimes::eventMs()));
        if (preview->showsStill()) {
            // A heavy chart is painted aside: drawn once its picture shows.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !preview->picturePending(); }, TestTimes::eventMs()));
        } else {
            // A light one animates: the paintings of its frames, then one at rest.
            const QChart* chart = preview->chart();
            QTest::qWait(chart->animationOptions() == QChart::NoAnimation ? 50 : chart->animationDuration() + 50);
        }
        preview->grab();
        QCoreApplication::processEvents();
        return meter.longestMs();
    }

    static constexpr int kColumns = 11; // mscolumn2d
    /// A text as long as a host may hand in within its file limit, long enough to be felt.
    static constexpr qsizetype kLongText = 30'000'000;
    /// Time held, which a busy machine does not stretch; generous for a sanitized build (the bench
    /// holds the strict wall-clock figure); the hangs this catches lasted from several seconds to
    /// half a minute.
    static inline const qint64 kGenerousGapMs = TestTimes::scaled(5000);
    std::unique_ptr<frmChartBuilder> m_form;

    void closeForm() { closeWizardForm(m_form); }
    void TearDown() override {
        closeForm();
        WizardTest::TearDown();
    }
};

// A chart with one very long text (a caption, a category's label) opens with the window answering
// throughout, and the text reaches the chart the wizard keeps whole.
TEST_F(PreviewAnswers, WhileAChartWithAVeryLongTextOpens) {
    QString text;
    text.reserve(kLongText);
    while (text.size() < kLongText)
        text += u"Sales by store and day; "_s;
    text.truncate(kLongText);
    struct Case {
        const char* name;
        QString xml;
    };
    const QList<Case> cases{
        {"caption", u"<chart caption='%1' animation='0'><set label='A' value='1'/><set label='B' value='2'/></chart>"_s.arg(text)},
        {"label", u"<chart animation='0'><set label='%1' value='1'/><set label='B' value='2'/></chart>"_s.arg(text)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_form = std::make_unique<frmChartBuilder>();
        m_form->Form_Load1();
        m_form->window()->show();
        QCoreApplication::processEvents();
        GapMeter meter;
        bool opened = false;
        m_form->ShowEditForm(opened, 1, c.xml, true, nullptr);
        ASSERT_TRUE(opened);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_form->previewWidget()->drawCount() > 0; }, TestTimes::eventMs()));
        m_form->previewWidget()->grab();
        EXPECT_LT(meter.longestMs(), kGenerousGapMs);
        EXPECT_TRUE(m_form->session().chartXml().contains(text));
        closeForm();
    }
}


// While the preview builds a large chart (its plan worked out aside, the events running), the run
// is busy as in every long step: a click on another thumbnail that reaches the window in one of the
// build's pumps is refused there, the window's close waits and asks its question once the build has
// ended, and an option changed there is made once the build has ended; the chart handed back holds
// it once.
TEST_F(PreviewAnswers, NothingRunsInsideThePreviewsBuild) {
    open();
    ChartPreviewWidget* preview = m_form->previewWidget();
    // The same data drawn as lines: a drawing of its own, built when the preview next looks at
    // its chart, here, and the pumps until then are the build's.
    const int lines = ChartCatalogue::chartNumberByName(u"msline"_s);
    m_form->session().setChartType(lines);
    m_form->session().render();
    const int drawings = preview->drawCount();
    auto* alpha = m_form->window()->findChild<TextBox*>(u"DivLineAlpha_TB"_s);
    ASSERT_NE(alpha, nullptr);
    QListWidget* thumbs = m_form->ChartThumbsList;
    ASSERT_GT(thumbs->count(), 1);
    bool acted = false;
    // The close's question, asked after the build: the window stays.
    answer({Answer::No});
    // Every wait of the build pumps, however fast the machine.
    vb::EventPump::setSliceMs(0);
    vb::EventPump::setHandler([&] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (std::exchange(acted, true))
            return;
        EXPECT_EQ(preview->drawCount(), drawings);
        thumbs->setCurrentRow(thumbs->currentRow() == 0 ? 1 : 0);
        m_form->ChartThumbsList_Click();
        m_form->window()->close();
        alpha->setText(u"37"_s);
        // Nothing of them ran here: no question asked, the type and the chart as they were.
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_EQ(m_form->session().chartType(), lines);
        EXPECT_TRUE(m_form->window()->isVisible());
        EXPECT_NE(m_form->oChartElement->value(u"divlinealpha"_s), u"37"_s);
    });
    ASSERT_TRUE(preview->chart());
    vb::EventPump::reset();
    ASSERT_TRUE(acted);
    QCoreApplication::processEvents();
    EXPECT_GT(preview->drawCount(), drawings);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, u"Are you sure you want to cancel?"_s);
    EXPECT_EQ(m_form->session().chartType(), lines);
    EXPECT_TRUE(m_form->window()->isVisible());
    m_form->btnFin_Click();
    const QString xml = WizardModule::results().ResultChartXML;
    const auto doc = XmlDoc::parse(xml);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->root().attribute(u"divlinealpha"), u"37"_s);
    EXPECT_EQ(xml.count(QRegularExpression(u"divlinealpha="_s, QRegularExpression::CaseInsensitiveOption)), 1);
}

/// A change to a type of each kind of drawing: one shape per point (a spline, a spline area, a
/// radar's webs, stacked areas, which change the group too) or per bar or slice, which have limits
/// of their own.
class PreviewAnswersChangingTo : public PreviewAnswers, public ::testing::WithParamInterface<const char*> {};

TEST_P(PreviewAnswersChangingTo, TheNewChartIsDrawnWithoutALongGap) {
    open();
    EXPECT_LT(longestGapChangingTo(ChartCatalogue::chartNumberByName(QString::fromLatin1(GetParam()))), kGenerousGapMs);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PreviewAnswersChangingTo,
                         ::testing::Values("msspline", "mssplinearea", "stackedarea2d", "radar", "pie2d", "msbar2d"),
                         [](const ::testing::TestParamInfo<const char*>& kind) { return std::string(kind.param); });

} // namespace
