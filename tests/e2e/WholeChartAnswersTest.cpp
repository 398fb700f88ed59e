// The option windows that read or put back the whole chart answer at 6 million cells: a host's
// chart of 30,000 rows x 200 series, and the advanced windows, the style windows and the trend-line
// style button worked as a user works them, the window never long without a turn of its event loop,
// and the chart each leaves as it left it before.

#include "wizard/ui/WizardTestSupport.h"

#include "support/GapMeter.h"
#include "support/LargeCharts.h"
#include "support/SeaTheme.h"
#include "support/TestTimes.h"

#include "advanced/ui/frmAdvChartCosmetics.h"
#include "advanced/ui/frmAdvDataProper.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/VbKeys.h"
#include "platform/forms/ComboBox.h"
#include "platform/xml/XmlDoc.h"
#include "session/ChartSession.h"
#include "styles/ui/frmStyleApply.h"
#include "styles/ui/frmStyleEdit.h"
#include "styles/ui/frmStyles.h"
#include "wizard/ChartCatalogue.h"

#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

/// How long the window may go without a turn: a watchdog that asks every few milliseconds takes
/// longer as a hang; stretched for a sanitized build.
const qint64 kLongestGapMs = TestTimes::scaled(200);

// Opens one wizard on a very large chart and works a list of user actions on it, measuring for
// each how long the event loop went without a turn. The test hands every action a ModalRunner,
// which drives the modal window the action opens, and a GapMeter, which does the timing;
// afterwards it checks the chart through chart and rootAttribute. All actions share the one wizard
// and its session, so their order matters: several rely on what an earlier one left in the chart.
class WholeChartAnswers : public WizardTest {
public:
    /// The wizard shown with a host's chart of 30,000 rows x 200 series (5,000 in a sanitizer's
    /// build), as a multi-series column.
    void open() {
        m_form = std::make_unique<frmChartBuilder>();
        // The module gets a plain pointer while m_form keeps ownership, so the form must live
        // until TearDown closes it.
        WizardModule::WizardForm() = m_form.get();
        m_form->Form_Load1();
        m_form->window()->show();
        bool opened = false;
        // Written with decimal commas, as a host in such a locale writes its charts.
        QString xml = multiSeriesChart(
            200, TestTimes::sanitized() ? 5000 : 30000, u"caption='Host' animation='0' showValues='0' indecimalseparator=',' inthousandseparator='.'"_s,
            1000, 0.5);
        // The generated chart has decimal points. Only a .5 directly before a closing quote is
        // changed, so a value of 0.5 becomes 0,5 and the '.' given as thousands separator stays.
        xml.replace(u".5'"_s, u",5'"_s);
        // Its series coloured: a theme chosen takes their colours off.
        xml.replace(u"<dataset seriesName="_s, u"<dataset color='AABBCC' seriesName="_s);
        m_form->ShowEditForm(opened, ChartCatalogue::chartNumberByName(u"mscolumn2d"_s), xml, true, nullptr);
        // An ASSERT in here leaves only this method, which is why the test looks at HasFailure
        // after calling it.
        ASSERT_TRUE(opened);
        // Handles what the opening left waiting, so that work is not counted in the gap of the
        // first case.
        QCoreApplication::processEvents();
    }

    /// The chart's text as the session holds it now (written aside).
    QString chart() { return m_form->session().chartXmlAside(); }
    /// An attribute of the chart's root, or "<none>".
    QString rootAttribute(const QString& name) {
        QString value;
        // The value is copied out inside the callback, so nothing refers to the tree once the call
        // is over. The name is matched without regard to case, and the fallback text tells an
        // absent attribute from an empty one.
        m_form->session().readTreeAside([&](const XmlDoc& tree) {
            value = tree.root().attribute(name, Qt::CaseInsensitive).value_or(u"<none>"_s);
        });
        return value;
    }

    void TearDown() override {
        // The wizard is closed before the base class clears up, while what the base class set up
        // is still there.
        closeWizardForm(m_form);
        WizardTest::TearDown();
    }

    std::unique_ptr<frmChartBuilder> m_form;
};

/// The window of type `T` that is up modally now.
template <typename T> T* modal(QWidget* dialog) {
    // Gives null when the dialog is not a FormWindow or when its controller is of another type, so
    // a case that meets the wrong window fails at its own ASSERT instead of using a bad pointer.
    auto* window = dynamic_cast<FormWindow*>(dialog);
    return window ? dynamic_cast<T*>(window->controller()) : nullptr;
}

// The two steps are kept apart because only work is timed; check may read the whole chart at
// leisure.
struct PathCase {
    const char* name;
    /// Works the path on the open window (a modal one driven through `runner`).
    std::function<void(frmChartBuilder&, ModalRunner&)> work;
    /// Checks what the path left in the chart.
    std::function<void(WholeChartAnswers&)> check;
};

TEST_F(WholeChartAnswers, EveryWindowThatReadsOrPutsBackTheChartAnswers) {
    ASSERT_TRUE(writeSeaTheme());
    open();
    ASSERT_FALSE(HasFailure());
    const QString caption = u"caption"_s;
    QString before;
    // To be run from top to bottom. The attribute added in the third case is removed in the
    // fourth, the legend style from the fifth is looked for in the next three, and Finish has to
    // stay at the end because it hands the chart back.
    const QList<PathCase> cases{
        {"advanced data plot: a value typed, then Cancel",
         [](frmChartBuilder& form, ModalRunner& runner) {
             // The handler is set before the click, because the window opened by the click is
             // modal and has to be worked while it is up.
             runner.whenModal([](QWidget* dialog) {
                 auto* w = modal<frmAdvDataProper>(dialog);
                 ASSERT_NE(w, nullptr);
                 // Typed only to be thrown away: after Cancel the root must still have no
                 // anchorradius at all, not even an empty one.
                 w->controlAs<TextBox>(u"p1_Anchors_Radius"_s)->setText(u"9"_s);
                 emit w->btnCancel->events()->Click();
             });
             form.BtnCustomize_Click(1);
         },
         [](WholeChartAnswers& t) { EXPECT_EQ(t.rootAttribute(u"anchorradius"_s), u"<none>"_s); }},
        {"theme customization: a value typed, then Cancel",
         [](frmChartBuilder& form, ModalRunner& runner) {
             runner.whenModal([](QWidget* dialog) {
                 auto* w = modal<frmAdvChartCosmetics>(dialog);
                 ASSERT_NE(w, nullptr);
                 w->controlAs<TextBox>(u"p0_Margin_Bottom"_s)->setText(u"9"_s);
                 emit w->btnCancel->events()->Click();
             });
             form.BtnCustomize_Click(0);
         },
         [](WholeChartAnswers& t) { EXPECT_EQ(t.rootAttribute(u"chartbottommargin"_s), u"<none>"_s); }},
        {"advanced data plot: a custom attribute added, OK",
         [](frmChartBuilder& form, ModalRunner& runner) {
             runner.whenModal([](QWidget* dialog) {
                 auto* w = modal<frmAdvDataProper>(dialog);
                 ASSERT_NE(w, nullptr);
                 w->chartAttribute_tb->setText(u"kept"_s);
                 w->chartAttributeValue_tb->setText(u"1"_s);
                 // Button 0 takes the typed name and value into the list, and only OK carries the
                 // list into the chart, so the order of these two steps matters.
                 emit w->btnArray(0)->Press(0);
                 emit w->btnOK->events()->Click();
             });
             form.BtnCustomize_Click(1);
         },
         [](WholeChartAnswers& t) { EXPECT_TRUE(t.chart().contains(u"kept=\"1\""_s)); }},
        {"advanced data plot: the custom attribute removed, OK",
         [](frmChartBuilder& form, ModalRunner& runner) {
             runner.whenModal([](QWidget* dialog) {
                 auto* w = modal<frmAdvDataProper>(dialog);
                 ASSERT_NE(w, nullptr);
                 const auto found = w->lvAttributeList->findItems(u"kept"_s, Qt::MatchExactly, 0);
                 // Exactly one row is expected, which shows that the attribute written by the case
                 // before was read back from the chart, and only once.
                 ASSERT_EQ(found.size(), 1);
                 w->lvAttributeList->setCurrentItem(found.first());
                 emit w->btnArray(2)->Press(2);
                 emit w->btnOK->events()->Click();
             });
             form.BtnCustomize_Click(1);
         },
         [](WholeChartAnswers& t) { EXPECT_FALSE(t.chart().contains(u"kept=\"1\""_s)); }},
        {"style designer for the legend: OK",
         [](frmChartBuilder& form, ModalRunner& runner) {
             runner.whenModal([](QWidget* dialog) {
                 auto* w = modal<frmStyles>(dialog);
                 ASSERT_NE(w, nullptr);
                 // OK with nothing changed is enough to tie a style to the legend. The three cases
                 // after this one depend on that entry.
                 emit w->btnOK->events()->Click();
             });
             form.LegendStyle_Click();
         },
         [](WholeChartAnswers& t) { EXPECT_TRUE(t.chart().contains(u"toObject=\"LEGEND\""_s)); }},
        {"style application window: opened and closed",
         [](frmChartBuilder& form, ModalRunner& runner) {
             runner.whenModal([](QWidget* dialog) {
                 auto* w = modal<frmStyleApply>(dialog);
                 ASSERT_NE(w, nullptr);
                 // The list cannot be empty here, as the legend's style was applied in the case
                 // before.
                 EXPECT_GT(w->AddedStyles_lv->topLevelItemCount(), 0);
                 w->CloseWindow();
             });
             form.ShowStyleApplyForm();
         },
         [](WholeChartAnswers& t) { EXPECT_TRUE(t.chart().contains(u"toObject=\"LEGEND\""_s)); }},
        {"style list window: opened and closed",
         [](frmChartBuilder& form, ModalRunner& runner) {
             runner.whenModal([](QWidget* dialog) {
                 auto* w = modal<frmStyleEdit>(dialog);
                 ASSERT_NE(w, nullptr);
                 w->unload();
             });
             form.ShowStyleEditForm();
         },
         [](WholeChartAnswers& t) { EXPECT_TRUE(t.chart().contains(u"toObject=\"LEGEND\""_s)); }},
        {"trend lines' style button: the window opened and closed",
         [](frmChartBuilder& form, ModalRunner& runner) {
             runner.whenModal([](QWidget* dialog) {
                 auto* w = modal<frmStyleApply>(dialog);
                 ASSERT_NE(w, nullptr);
                 w->CloseWindow();
             });
             // Opens the same type of window as the style application case, but from the trend
             // lines' button.
             form.btnTrendStyle_Click();
         },
         [](WholeChartAnswers& t) { EXPECT_TRUE(t.chart().contains(u"toObject=\"LEGEND\""_s)); }},
        {"theme box: Sea chosen",
         [](frmChartBuilder& form, ModalRunner&) {
             form.PreDefineTheme_CB->setCurrentIndex(form.PreDefineTheme_CB->findText(u"Sea"_s));
         },
         [](WholeChartAnswers& t) {
             // The background colour comes from the Sea theme written at the start. The second
             // check looks for the AABBCC that open gave each series, which the theme must have
             // taken off everywhere.
             EXPECT_EQ(t.rootAttribute(u"bgcolor"_s), u"AA0000"_s);
             EXPECT_FALSE(t.chart().contains(u"AABBCC"_s));
         }},
        {"theme box: Default chosen",
         [](frmChartBuilder& form, ModalRunner&) {
             form.PreDefineTheme_CB->setCurrentIndex(form.PreDefineTheme_CB->findText(u"Default"_s));
         },
         [](WholeChartAnswers& t) { EXPECT_EQ(t.rootAttribute(u"bgcolor"_s), u"<none>"_s); }},
        {"developer key: the chart's text to the clipboard",
         [](frmChartBuilder& form, ModalRunner&) {
             // The OK is laid ready before the key is sent, so that the action does not stop to
             // wait for a user.
             answer({Answer::OK});
             int key = 'X';
             form.Form_KeyDown(key, VbKeys::kCtrlMask | VbKeys::kShiftMask);
         },
         [](WholeChartAnswers& t) { EXPECT_EQ(TestServices::clipboard().text(), t.chart()); }},
        // Last: every value is written anew.
        {"number format: the thousands separator typed, the values written with decimal points",
         [](frmChartBuilder& form, ModalRunner&) { form.tbThousandSeparator->setText(u","_s); },
         [](WholeChartAnswers& t) {
             const QString chart = t.chart();
             // The chart came with the comma as decimal mark. Once the comma is typed as thousands
             // separator it cannot be both, so 0,5 is rewritten as 0.5 and the root loses its
             // indecimalseparator.
             EXPECT_TRUE(chart.contains(u"<set value=\"0.5\"/>"_s));
             EXPECT_FALSE(chart.contains(u"<set value=\"0,5\"/>"_s));
             EXPECT_EQ(t.rootAttribute(u"indecimalseparator"_s), u"<none>"_s);
         }},
        {"Finish: the chart handed back",
         [](frmChartBuilder& form, ModalRunner&) { form.btnFin->click(); },
         [](WholeChartAnswers&) {
             // Read from the module's results and not from the session, since this is what the
             // host receives. The values must still have the decimal points written by the case
             // before.
             const QString back = WizardModule::results().ResultChartXML;
             EXPECT_TRUE(back.contains(u"caption=\"Host\""_s));
             EXPECT_TRUE(back.contains(u"<set value=\"0.5\"/>"_s));
         }},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModalRunner runner;
        // Made anew for each case and last before the work, so that one case's gap is not charged
        // to another.
        GapMeter meter;
        c.work(*m_form, runner);
        // Taken before the printing and the check, because reading millions of cells in check
        // would otherwise count as a gap.
        const qint64 gap = meter.longestMs();
        // Printed for passing cases too, so a slow drift towards the limit can be seen, and
        // flushed so the line is out even if a later case hangs.
        std::printf("[ gap      ] %s: %lld ms\n", c.name, static_cast<long long>(gap));
        std::fflush(stdout);
        EXPECT_FALSE(runner.timedOut());
        EXPECT_LT(gap, kLongestGapMs);
        c.check(*this);
        // Finish may unload the form, and then there is no session to ask. In the other cases the
        // caption must still be the host's own, whatever the window did.
        if (m_form->isLoaded()) {
            EXPECT_EQ(rootAttribute(caption), u"Host"_s);
        }
    }
    Q_UNUSED(before);
}

} // namespace
