// Edits that reach the window while a long command lets events run: a timer of the window changes
// an option or a cell through the window's controls in one of the command's pumps. Wherever among
// the pumps of a rebuild (Apply, or the one Finish makes) or of Finish it comes, the chart handed
// back holds it, and the chart file holds the same chart.

#include "wizard/ui/WizardTestSupport.h"

#include "grid/ui/IWizardGrid.h"
#include "support/GapMeter.h"
#include "support/LargeCharts.h"
#include "support/PumpProbe.h"
#include "support/SeaTheme.h"
#include "support/StallClock.h"
#include "support/TestTimes.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/EventPump.h"
#include "platform/xml/XmlDoc.h"
#include "wizard/TrendLines.h"
#include "wizard/ui/ChartBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

namespace {

/// A multi-series chart whose grid build, parse and text each take a pump or more.
QString chart() {
    return multiSeriesChart(3, 400, u"caption='Timed'"_qs);
}

/// A run of the wizard on `xml` as a column chart, which the driver queued before ends by Finish:
/// the chart handed back and the chart file's text.
std::pair<QString, QString> finishedRun(const QString& xml) {
    ChartBuilder builder;
    bool opened = false;
    builder.ShowWizard(opened, true, 11, xml);
    EXPECT_TRUE(builder.bWizardFinished);
    QFile kept(builder.sChartFullName);
    return {builder.QuorvexXML, kept.open(QIODevice::ReadOnly) ? QString::fromUtf8(kept.readAll()) : QString()};
}

enum class Command { Apply, Finish };
enum class Edit { Option, Cell, TrendLine };

const char* nameOf(Edit edit) {
    switch (edit) {
    case Edit::Option:
        return "an option";
    case Edit::Cell:
        return "a cell";
    case Edit::TrendLine:
        return "a trend-line row";
    }
    return "";
}

/// The start value of the chart's first trend line, empty without one.
QString firstTrendStart(const XmlDoc& doc) {
    const QList<TrendLines::Line> lines = TrendLines::read(doc);
    return lines.isEmpty() ? QString() : lines.first().texts.start;
}

struct Outcome {
    long long pumps = 0; ///< the command's pumps
    bool edited = false; ///< the timer made its edit
    QString xml;         ///< the chart handed back
    QString file;        ///< the chart file's text
};

class EditsDuringCommands : public WizardTest {
protected:
    /// A run on the chart with a cell edited first, so that Apply and Finish rebuild: `command`
    /// runs with the probe, which makes `edit` at pump `at`; then Finish (without a probe after Apply).
    Outcome run(Command command, Edit edit, long long at);
};

Outcome EditsDuringCommands::run(Command command, Edit edit, long long at) {
    Outcome outcome;
    whenShown([&](frmChartBuilder& form) {
        IGridModel& grid = form.QVGridControl1()->model();
        grid.setData(1, 2, u"5000"_qs);
        const auto timed = [&outcome, &form, &grid, edit] {
            outcome.edited = true;
            if (edit == Edit::Cell) {
                grid.setData(2, 3, u"4242"_qs);
                return;
            }
            if (edit == Edit::TrendLine) {
                form.startValue_TB(0)->setText(u"4242"_qs);
                return;
            }
            auto* alpha = form.window()->findChild<TextBox*>(u"DivLineAlpha_TB"_qs);
            ASSERT_NE(alpha, nullptr);
            alpha->setText(u"37"_qs);
        };
        {
            const PumpProbe probe(at, [&timed] {
                timed();
                return true;
            });
            if (command == Command::Apply)
                form.btnUpdateChart_Click();
            else
                form.btnFin->click();
            outcome.pumps = probe.pumps;
        }
        if (command == Command::Apply)
            form.btnFin->click();
    });
    std::tie(outcome.xml, outcome.file) = finishedRun(chart());
    return outcome;
}

TEST_F(EditsDuringCommands, AnEditInAnyPumpOfARebuildOrOfFinishIsInTheChartHandedBack) {
    for (const Command command : {Command::Apply, Command::Finish}) {
        for (const Edit edit : {Edit::Option, Edit::Cell, Edit::TrendLine}) {
            const long long pumps = run(command, edit, 0).pumps;
            ASSERT_GT(pumps, 2);
            // One run per pump, until a run makes fewer pumps than the one its edit waits for (the
            // pumps while work runs aside are as many as it takes slices).
            for (long long at = 1;; ++at) {
                SCOPED_TRACE(testing::Message() << (command == Command::Apply ? "Apply" : "Finish") << ", "
                                                << nameOf(edit) << " at pump " << at << " of " << pumps);
                const Outcome outcome = run(command, edit, at);
                if (!outcome.edited)
                    break;
                const auto doc = XmlDoc::parse(outcome.xml);
                ASSERT_TRUE(doc);
                EXPECT_EQ(outcome.file, outcome.xml);
                const XmlNode root = doc->root();
                // The cell edited before the command is taken too.
                EXPECT_EQ(root.childElement(u"dataset"_qs).firstChildElement().attribute(u"value"), u"5000"_qs);
                if (edit == Edit::Option)
                    EXPECT_EQ(root.attribute(u"divlinealpha"), u"37"_qs);
                else if (edit == Edit::Cell)
                    EXPECT_EQ(root.childElements()[2].childElements()[1].attribute(u"value"), u"4242"_qs);
                else
                    EXPECT_EQ(firstTrendStart(*doc), u"4242"_qs);
                if (HasFailure())
                    return;
            }
        }
    }
}


/// The longest stretch Finish may hold the window without a turn of its event loop: time held,
/// which a busy machine does not stretch; generous for a sanitized build (the bench holds the
/// strict wall-clock figure).
const qint64 kGenerousGapMs = TestTimes::scaled(5000);
/// The longest stretch without a turn that a Finish which draws nothing may take: the bound of the
/// window's answers (stretched for a sanitized build).
const qint64 kAnswerGapMs = TestTimes::scaled(200);

/// Finish on a large chart, an edit made in its first pump: the edit comes after the chart was
/// made, so Finish makes it again, and that second making lets events run as the first did.
class FinishWithAnEdit : public WizardTest {
protected:
    struct Outcome {
        QString xml;              ///< the chart handed back
        QString file;             ///< the chart file's text
        qint64 longestGapMs = 0;  ///< the longest stretch (ms held) without a turn of the event loop in Finish
        long long laterPumps = 0; ///< pumps once the first making had handed back its chart
        QString last;             ///< the last caption or value made
        QString lastTaken;        ///< the last one made before Finish's last making began
        long long finishingPumps = 0; ///< pumps of Finish's last making
        int refused = 0;          ///< edits made during the last making
        int refusedInSight = 0;   ///< of those, the ones told at the pointer that left the chart as it was
    };
    /// With `everyPump`, an edit is made in every pump, each its own caption or value.
    Outcome finish(Edit edit, int sets, int categories, bool everyPump = false);
};

FinishWithAnEdit::Outcome FinishWithAnEdit::finish(Edit edit, int sets, int categories, bool everyPump) {
    Outcome outcome;
    // The results stay from run to run; the file's name tells the first making's end.
    WizardModule::results() = {};
    whenShown([&](frmChartBuilder& form) {
        IGridModel& grid = form.QVGridControl1()->model();
        bool edited = false;
        int made = 0;
        // What the chart takes from: a refused edit leaves it as it was.
        const auto chartHolds = [&] {
            if (edit == Edit::TrendLine)
                return form.startValue_TB(0)->text();
            return edit == Edit::Cell ? grid.Data(2, 3) : form.oChartElement->value(u"caption"_qs);
        };
        const auto make = [&] {
            edited = true;
            ++made;
            const bool finishing = form.finishing();
            const QString before = chartHolds();
            QToolTip::hideText();
            if (edit == Edit::Cell || edit == Edit::TrendLine) {
                outcome.last = QString::number(424241 + made);
                if (edit == Edit::Cell)
                    grid.setData(2, 3, outcome.last);
                else
                    form.startValue_TB(0)->setText(outcome.last);
            } else {
                outcome.last = made == 1 ? u"Edited in Finish"_qs : u"Edit %1"_qs.arg(made);
                TextBox* caption = form.tbCaption;
                emit caption->events()->GotFocus();
                caption->setText(outcome.last);
                emit caption->events()->LostFocus(Qt::TabFocusReason);
            }
            if (!finishing) {
                outcome.lastTaken = outcome.last;
                return;
            }
            ++outcome.refused;
            if (chartHolds() == before && QToolTip::text() == frmChartBuilder::finishingRefusalText())
                ++outcome.refusedInSight;
        };
        // Every wait pumps, however fast the machine: the first is Finish's first step's.
        vb::EventPump::setSliceMs(0);
        vb::EventPump::setHandler([&] {
            if (form.finishing())
                ++outcome.finishingPumps;
            if (!edited || everyPump)
                QTimer::singleShot(0, qApp, make);
            // Pumps after the first making's chart file was kept belong to the second making.
            else if (!WizardModule::results().ResultChartFullName.isEmpty())
                ++outcome.laterPumps;
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        GapMeter meter;
        form.btnFin->click();
        outcome.longestGapMs = meter.longestMs();
        vb::EventPump::reset();
        EXPECT_TRUE(edited);
    });
    std::tie(outcome.xml, outcome.file) =
        finishedRun(multiSeriesChart(sets, categories, u"caption='Timed' animation='0'"_qs));
    return outcome;
}

// The second making takes the edit with its heavy steps aside, the window answering, and the chart
// handed back (and kept in the file) holds the edit once.
TEST_F(FinishWithAnEdit, TheSecondMakingLetsEventsRunAndHandsBackTheEditOnce) {
    for (const Edit edit : {Edit::Cell, Edit::Option}) {
        SCOPED_TRACE(edit == Edit::Cell ? "a cell" : "the caption");
        const Outcome outcome = finish(edit, 200, 1500);
        EXPECT_GT(outcome.laterPumps, 0);
        EXPECT_LT(outcome.longestGapMs, kGenerousGapMs);
        EXPECT_EQ(outcome.file, outcome.xml);
        const auto doc = XmlDoc::parse(outcome.xml);
        ASSERT_TRUE(doc);
        const XmlNode root = doc->root();
        if (edit == Edit::Cell) {
            // Row 2 is the second category, column 3 the second data set.
            EXPECT_EQ(root.childElements()[2].childElements()[1].attribute(u"value"), u"424242"_qs);
            EXPECT_EQ(outcome.xml.count(u"424242"_qs), 1);
        } else {
            EXPECT_EQ(root.attribute(u"caption"), u"Edited in Finish"_qs);
            EXPECT_EQ(outcome.xml.count(QRegularExpression(u"\\bcaption="_qs)), 1);
        }
    }
}


// Edits that go on arriving in every pump cannot hold Finish: after the makings that take them,
// a last one lets events run as they did and refuses, in sight, every edit that comes meanwhile.
// Finish ends and hands back the last edit made before that last making, and none refused.
TEST_F(FinishWithAnEdit, EditsInEveryPumpStillLetFinishEndAnsweringAndRefuseTheLastOnesInSight) {
    for (const Edit edit : {Edit::Cell, Edit::Option, Edit::TrendLine}) {
        SCOPED_TRACE(nameOf(edit));
        const Outcome outcome = finish(edit, 200, 1500, true);
        // The last making lets events run: edits reach it, and each is refused where it is made.
        EXPECT_GT(outcome.finishingPumps, 0);
        EXPECT_GT(outcome.refused, 0);
        EXPECT_EQ(outcome.refusedInSight, outcome.refused);
        EXPECT_LT(outcome.longestGapMs, kGenerousGapMs);
        ASSERT_FALSE(outcome.lastTaken.isEmpty());
        EXPECT_NE(outcome.last, outcome.lastTaken);
        const auto doc = XmlDoc::parse(outcome.xml);
        ASSERT_TRUE(doc);
        EXPECT_EQ(outcome.file, outcome.xml);
        const XmlNode root = doc->root();
        if (edit == Edit::Cell)
            EXPECT_EQ(root.childElements()[2].childElements()[1].attribute(u"value"), outcome.lastTaken);
        else if (edit == Edit::TrendLine)
            EXPECT_EQ(firstTrendStart(*doc), outcome.lastTaken);
        else
            EXPECT_EQ(root.attribute(u"caption"), outcome.lastTaken);
        EXPECT_FALSE(outcome.xml.contains(outcome.last));
    }
}

/// Finish on a chart whose cells are as opened, with the theme box changed in every pump of it
/// (Sea and Default in turn, as a timer of the host's could) or never: what it cost.
class FinishWithThemeChoices : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        ASSERT_TRUE(writeSeaTheme());
    }
    void TearDown() override {
        WizardTest::TearDown();
        mReg_Handler::InitAppPaths();
    }
    struct Cost {
        long long pumps = 0; ///< Finish's pumps
        qint64 heldMs = 0;   ///< the time Finish held the window's thread (StallClock)
        qint64 longestGapMs = 0; ///< the longest of it without a turn of the event loop (GapMeter)
        int choices = 0;     ///< themes chosen during Finish
        int refused = 0;     ///< of those, the ones Finish's last making refused in sight
        QString xml;         ///< the chart handed back
    };
    Cost finish(bool everyPump);
};

FinishWithThemeChoices::Cost FinishWithThemeChoices::finish(bool everyPump) {
    Cost cost;
    whenShown([&](frmChartBuilder& form) {
        ComboBox* box = form.PreDefineTheme_CB;
        const auto choose = [&cost, &form, box] {
            const bool finishing = form.finishing();
            const QString theme = cost.choices++ % 2 == 0 ? u"Sea"_qs : u"Default"_qs;
            QToolTip::hideText();
            box->setCurrentIndex(box->findText(theme));
            if (finishing && QToolTip::text() == frmChartBuilder::finishingRefusalText())
                ++cost.refused;
        };
        // The opening's drawing and its picture, recorded on the window's thread, are no part of
        // Finish's cost.
        ChartPreviewWidget* preview = form.previewWidget();
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview->drawCount() > 0 && !preview->picturePending(); },
                                    TestTimes::eventMs()));
        vb::EventPump::setSliceMs(0);
        vb::EventPump::setHandler([&] {
            ++cost.pumps;
            if (everyPump)
                QTimer::singleShot(0, qApp, choose);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        StallClock clock;
        GapMeter meter;
        form.btnFin->click();
        cost.heldMs = clock.elapsedMs();
        cost.longestGapMs = meter.longestMs();
        vb::EventPump::reset();
    });
    cost.xml = finishedRun(multiSeriesChart(20, 5000, u"caption='Themed' animation='0'"_qs)).first;
    return cost;
}

// Each pass of Finish makes the choices held in the one before it; making them must not let the
// next pass's choices grow, or choices made at every pump multiply from pass to pass. Finish ends
// within a small multiple of its cost without them and refuses the last ones in sight. Both
// Finishes answer all along. A stall in Finish, which the comparison cannot see since both carry
// it, fails the bound of the Finish without choices, which compares with nothing: that one draws
// nothing. The one with choices redraws the preview for the themes its passes make, each picture
// recorded on the window's thread (100-280 ms at this size), and keeps the generous bound.
TEST_F(FinishWithThemeChoices, ChoicesAtEveryPumpKeepFinishWithinASmallMultipleOfItsCost) {
    const Cost plain = finish(false);
    const Cost chosen = finish(true);
    const std::string figures = (testing::Message() << "without choices " << plain.pumps << " pumps, " << plain.heldMs
                                                    << " ms held, at most " << plain.longestGapMs
                                                    << " ms without a turn; with " << chosen.choices << " choices "
                                                    << chosen.pumps << " pumps, " << chosen.heldMs << " ms, at most "
                                                    << chosen.longestGapMs << " ms")
                                    .GetString();
    std::printf("[ cost     ] %s\n", figures.c_str());
    SCOPED_TRACE(figures);
    // Time held less what load kept from running, which a busy machine does not stretch; the floor
    // keeps a quick Finish's noise out.
    EXPECT_LT(chosen.heldMs, 12 * std::max<qint64>(plain.heldMs, TestTimes::scaled(200)));
    EXPECT_LT(plain.longestGapMs, kAnswerGapMs);
    EXPECT_LT(chosen.longestGapMs, kGenerousGapMs);
    EXPECT_GT(chosen.refused, 0);
    EXPECT_TRUE(XmlDoc::parse(chosen.xml));
}

} // namespace
