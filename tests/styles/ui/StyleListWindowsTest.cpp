// The style application window and the style list window, over a wizard whose chart carries a
// `styles` element; and the wizard's unload, which drops the style windows.

#include "StyleWindowsTestSupport.h"

#include "styles/StyleTypes.h"
#include "styles/ui/StylesToPreview.h"
#include "styles/ui/frmStyleApply.h"
#include "styles/ui/frmStyleEdit.h"
#include "support/ModalRunner.h"
#include "wizard/ui/ChartBuilder.h"

#include <QListWidget>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using styles::StyleType;

namespace {

// Drives the style windows as a user would and checks the outcome in three places: the window's
// lists, the shared StyleRegistry, and the styles text held by the wizard's grid and preview. A
// test opens the wizard on some chart text first, then loads a window from FormRegistry, whose
// default instance is shared by test and wizard code alike. Window fields that steer loading are
// set before load(). Where a wizard button opens the window, the whenShown callback and the queued
// answers come before the click, and the callback itself closes the window. Both fixtures release
// their own window before the base teardown.
const QString kStyledChart =
    u"<chart><set label='A' value='1'/><styles><definition>"
    "<style name='Heading' type='font' bold='1'/>"
    "<style type='Shadow' name='deep' Distance='5'/>"
    "<style name='Glowing' type='Glow' alpha='50'/></definition><application>"
    "<apply toObject='CAPTION' styles='Heading,deep' />"
    "<apply toObject='YAXISNAME' styles='deep' />"
    "<apply toObject='caption' styles='Glowing' /></application></styles></chart>"_s;

// Reads top-level rows in the order the tree shows them, so a comparison with a literal list
// checks order as well as content.
QStringList texts(const QTreeWidget* list, int column = 0) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out.append(list->topLevelItem(i)->text(column));
    return out;
}

// The comparison is case-sensitive, so CAPTION and caption are different rows. An absent name
// gives nullptr; callers that go straight on to font() need a name that is in the list.
QTreeWidgetItem* rowNamed(const QTreeWidget* list, const QString& name) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == name)
            return list->topLevelItem(i);
    return nullptr;
}

// Returns an item still owned by the list widget, or nullptr when no text matches exactly, case
// included.
QListWidgetItem* styleNamed(const QListWidget* list, const QString& name) {
    const auto found = list->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Looks in the registry rather than in a window, so it shows what was recorded and not what is
// drawn. The object name is matched as spelled.
QStringList applied(const QString& object) {
    return styles::StyleRegistry::current().applications().value(object).keys();
}

class StyleApplyTest : public StyleWindowsTest {
protected:
    // The default instance outlives a call to unload(), so it is released here to keep its chart
    // type and trend-line flag from reaching the next test.
    void TearDown() override {
        FormRegistry::release<frmStyleApply>();
        StyleWindowsTest::TearDown();
    }
    // Both fields decide which object rows load() builds, so they are set before it. They are
    // written on every call because the same instance may still hold the values of an earlier
    // load.
    static frmStyleApply& loadApply(int32_t chartType, bool trendLines = false) {
        auto& w = FormRegistry::defaultInstance<frmStyleApply>();
        w.qvChartType = chartType;
        w.bShowOnlyForTrendLines = trendLines;
        w.load();
        return w;
    }
};

TEST_F(StyleApplyTest, LoadingListsTheObjectsAndTheChartsApplications) {
    open(kStyledChart);
    // Stored straight in the registry after the chart was opened, so the window has to offer it
    // beside the three styles that came with the chart.
    styles::storeStyle(StyleType::Bevel, u"Zed"_s, u"<style type='Bevel' name='Zed'  />"_s);
    frmStyleApply& w = loadApply(1);
    // Just the first four rows are pinned, in their exact order; the rows behind them are looked
    // up by name.
    EXPECT_EQ(texts(w.ListView1).mid(0, 4),
              (QStringList{u"BACKGROUND"_s, u"DATAPLOT"_s, u"CANVAS"_s, u"CAPTION"_s}));
    EXPECT_EQ(w.ListView1->currentItem()->text(0), u"BACKGROUND"_s);
    // Only an exact object name marks its row.
    EXPECT_TRUE(rowNamed(w.ListView1, u"CAPTION"_s)->font(0).bold());
    EXPECT_TRUE(rowNamed(w.ListView1, u"YAXISNAME"_s)->font(0).bold());
    EXPECT_FALSE(rowNamed(w.ListView1, u"BACKGROUND"_s)->font(0).bold());
    // Rows follow the order of the apply elements. CAPTION and caption stay separate entries, so
    // the lower-case one is listed here with Glowing even though it does not belong to the CAPTION
    // row of the object list.
    EXPECT_EQ(texts(w.AddedStyles_lv), (QStringList{u"CAPTION"_s, u"YAXISNAME"_s, u"caption"_s}));
    EXPECT_EQ(texts(w.AddedStyles_lv, 1), (QStringList{u"Heading,deep"_s, u"deep"_s, u"Glowing"_s}));
    // The chart's styles are in the list, sorted without regard to case.
    QStringList names;
    for (int i = 0; i < w.Styles_lst->count(); ++i)
        names.append(w.Styles_lst->item(i)->text());
    EXPECT_EQ(names, (QStringList{u"deep"_s, u"Glowing"_s, u"Heading"_s, u"Zed"_s}));

    // Changing the current object re-ticks the style list from the registry. CAPTION holds Heading
    // and deep; Glowing stays unticked because it was applied to the lower-case caption.
    w.ListView1->setCurrentItem(rowNamed(w.ListView1, u"CAPTION"_s));
    EXPECT_EQ(styleNamed(w.Styles_lst, u"Heading"_s)->checkState(), Qt::Checked);
    EXPECT_EQ(styleNamed(w.Styles_lst, u"deep"_s)->checkState(), Qt::Checked);
    EXPECT_EQ(styleNamed(w.Styles_lst, u"Glowing"_s)->checkState(), Qt::Unchecked);
    // Selecting re-ticks without recording anything.
    EXPECT_EQ(applied(u"CAPTION"_s), (QStringList{u"Heading"_s, u"deep"_s}));
}

TEST_F(StyleApplyTest, TicksChangeOnlyTheApplicationsUntilApply) {
    open(kStyledChart);
    frmStyleApply& w = loadApply(1);
    // Taken before the first tick, so that the later comparison shows the chart is untouched while
    // the registry, the bold mark and the applications list have already changed.
    const QString before = previewXml();
    QTreeWidgetItem* legendLess = rowNamed(w.ListView1, u"SUBCAPTION"_s);
    w.ListView1->setCurrentItem(legendLess);
    // Setting the state in code raises the list's change signal just as a mouse click does, so the
    // window's own recording code runs.
    styleNamed(w.Styles_lst, u"Glowing"_s)->setCheckState(Qt::Checked);
    EXPECT_EQ(applied(u"SUBCAPTION"_s), QStringList{u"Glowing"_s});
    EXPECT_TRUE(legendLess->font(0).bold());
    EXPECT_EQ(texts(w.AddedStyles_lv).last(), u"SUBCAPTION"_s);
    EXPECT_EQ(previewXml(), before);

    // Unticking the last style takes the object out.
    styleNamed(w.Styles_lst, u"Glowing"_s)->setCheckState(Qt::Unchecked);
    // The entry itself has to go, not merely become empty: contains() would still be true for an
    // object left with an empty set.
    EXPECT_FALSE(styles::StyleRegistry::current().applications().contains(u"SUBCAPTION"_s));
    EXPECT_FALSE(legendLess->font(0).bold());
    EXPECT_FALSE(texts(w.AddedStyles_lv).contains(u"SUBCAPTION"_s));

    // Apply writes the whole registry, the untouched objects included; Close forgets the ticks.
    w.ListView1->setCurrentItem(rowNamed(w.ListView1, u"CAPTION"_s));
    styleNamed(w.Styles_lst, u"deep"_s)->setCheckState(Qt::Unchecked);
    w.btnArray(0)->click();
    // Composed after Apply and before Close, because Close empties the applications and a later
    // call would give a different text. The grid must hold this text literally, while the preview
    // is compared through domText.
    const QString composed = mXMLUtils::ComposeStylesXML();
    EXPECT_EQ(gridStyles(), composed);
    EXPECT_EQ(previewStyles(), domText(composed));
    EXPECT_TRUE(composed.contains(u"<apply toObject='CAPTION' styles='Heading' />"_s));
    EXPECT_TRUE(composed.contains(u"<apply toObject='caption' styles='Glowing' />"_s));
    w.btnArray(1)->click();
    EXPECT_FALSE(w.isLoaded());
    // Close clears the applications in the registry, yet the preview keeps what Apply wrote, as
    // the next check shows.
    EXPECT_TRUE(styles::StyleRegistry::current().applications().isEmpty());
    EXPECT_EQ(previewStyles(), domText(composed));
}

TEST_F(StyleApplyTest, TrendLineModeAndChartTypesWithoutObjects) {
    open(kStyledChart);
    frmStyleApply& trend = loadApply(1, true);
    EXPECT_EQ(trend.Label1(5)->caption(), u"Use Style for Trend Lines"_s);
    EXPECT_EQ(texts(trend.ListView1), (QStringList{u"TRENDVALUES"_s, u"TRENDLINES"_s}));
    EXPECT_EQ(trend.AddedStyles_lv->topLevelItemCount(), 3); // every object's applications
    trend.unload();

    // No element to record a tick for: the style list cannot be ticked.
    for (const auto& [type, trendLines] : {std::pair{3, true}, std::pair{26, false}}) {
        // Type 3 has no rows in trend-line mode, and type 26 has none even in the normal mode. The
        // chart's three styles are still listed in both cases, but disabled. The type is streamed
        // into each check so that a failure tells which pair it came from.
        frmStyleApply& w = loadApply(type, trendLines);
        EXPECT_EQ(w.ListView1->topLevelItemCount(), 0) << type;
        EXPECT_EQ(w.Styles_lst->count(), 3) << type;
        EXPECT_FALSE(w.Styles_lst->isEnabled()) << type;
        w.unload();
    }
}

TEST_F(StyleApplyTest, TheTrendLineScreensUseStylesAsksForAStyleFirstAndOpensTheTrendLineMode) {
    frmChartBuilder& form = open(kChart, 1);
    const auto styleNames = [](const frmStyleApply& w) {
        QStringList names;
        for (int i = 0; i < w.Styles_lst->count(); ++i)
            names.append(w.Styles_lst->item(i)->text());
        return names;
    };
    // No style yet, answered No: the window still opens, above the wizard, on the trend-line
    // elements alone.
    answer({Answer::No});
    bool shown = false;
    // Registered ahead of the click, which opens the window and comes back once it is closed. The
    // shown flag proves that the callback ran; without it the checks inside could be skipped
    // unnoticed.
    whenShown([&](frmChartBuilder&) {
        shown = true;
        auto& w = FormRegistry::defaultInstance<frmStyleApply>();
        EXPECT_TRUE(w.bShowOnlyForTrendLines);
        EXPECT_EQ(w.qvChartType, 1);
        EXPECT_EQ(w.window()->parentWidget(), form.window());
        EXPECT_EQ(w.Label1(5)->caption(), u"Use Style for Trend Lines"_s);
        EXPECT_EQ(texts(w.ListView1), (QStringList{u"TRENDVALUES"_s, u"TRENDLINES"_s}));
        EXPECT_EQ(w.Styles_lst->count(), 0);
        w.btnArray(1)->click();
    });
    form.btnTrendLines(1)->click();
    EXPECT_TRUE(shown);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, u"You have not created any style yet. Do you want to create a style first?"_s);
    EXPECT_EQ(messages()[0].icon, MessageService::Icon::Question);
    EXPECT_EQ(messages()[0].buttons, MessageService::Buttons::YesNo);
    EXPECT_FALSE(FormRegistry::defaultInstance<frmStyleApply>().isLoaded());

    // Yes: the designer comes first, and the style saved there is offered once it closes.
    answer({Answer::Yes});
    // Declared outside the callback because the second window appears after the designer has
    // closed, within the same button click. A runner local to the callback would be gone by then.
    std::unique_ptr<ModalRunner> next;
    QStringList offered;
    whenShown([&](frmChartBuilder&) {
        frmStyles& d = designer();
        EXPECT_FALSE(d.bDirectAdd);
        EXPECT_EQ(d.vurlo_ChartType, 1);
        d.AddStyle(int16_t(d.bCurrentMainPanelIndex))->click();
        d.StyleNameOK_btn(0)->click();
        // The runner for the application window must be waiting before OK is emitted below, since
        // closing the designer lets the wizard go on to open that window.
        next = std::make_unique<ModalRunner>();
        next->whenModal([&](QWidget*) {
            auto& w = FormRegistry::defaultInstance<frmStyleApply>();
            EXPECT_TRUE(w.bShowOnlyForTrendLines);
            offered = styleNames(w);
            w.btnArray(1)->click();
        });
        emit d.btnOK->events()->Click();
    });
    form.btnTrendLines(1)->click();
    // A null pointer means the designer never appeared, and driverRan() being false means the
    // application window did not follow. Either way the offered list would be meaningless, so the
    // test stops here.
    ASSERT_TRUE(next && next->driverRan());
    EXPECT_EQ(offered.size(), 1);
    // The name is the part of an entry before the first bar. Using mid(0, 1) keeps it as a
    // one-element list, which compares directly with the offered names.
    EXPECT_EQ(offered, CommonAPIs::GetAllStyleEntries().first().split(u'|').mid(0, 1));

    // With a style stored the window opens without a question.
    shown = false;
    whenShown([&](frmChartBuilder&) {
        shown = true;
        FormRegistry::defaultInstance<frmStyleApply>().btnArray(1)->click();
    });
    form.btnTrendLines(1)->click();
    EXPECT_TRUE(shown);
    // Messages add up over the test: one question answered No and one answered Yes make two, so
    // the third opening asked nothing.
    EXPECT_EQ(messages().size(), 2);
}

TEST_F(StyleApplyTest, UseStylesAsksNothingOnAChartThatCarriesAStyle) {
    // The chart's own style counts, though no style window has read it yet.
    frmChartBuilder& form = open(u"<chart><set label='A' value='1'/><styles><definition>"
                                 u"<style name='Big' type='font' size='14'/></definition>"
                                 u"<application><apply toObject='CAPTION' styles='Big'/></application>"
                                 u"</styles></chart>"_s,
                                 1);
    QStringList offered;
    whenShown([&](frmChartBuilder&) {
        auto& w = FormRegistry::defaultInstance<frmStyleApply>();
        for (int i = 0; i < w.Styles_lst->count(); ++i)
            offered.append(w.Styles_lst->item(i)->text());
        w.btnArray(1)->click();
    });
    form.btnTrendLines(1)->click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(offered, QStringList{u"Big"_s});
}

TEST_F(StyleApplyTest, TheStyleWindowsHelpButtonsShowTheQuestionMark) {
    auto& apply = loadApply(1);
    EXPECT_FALSE(apply.HELP->picture().isNull());
    auto& list = FormRegistry::defaultInstance<frmStyleEdit>();
    list.load();
    EXPECT_FALSE(list.btnHelp->picture().isNull());
    EXPECT_EQ(list.btnHelp->cursor().shape(), Qt::PointingHandCursor);
    // This fixture's teardown releases just the application window, so the list window is released
    // by hand.
    FormRegistry::release<frmStyleEdit>();
}

// ---------------------------------------------------------------------------------------------

class StyleListTest : public StyleWindowsTest {
protected:
    // Releases the list window alone; tests here that load the application window release it
    // themselves or have the wizard drop it.
    void TearDown() override {
        FormRegistry::release<frmStyleEdit>();
        StyleWindowsTest::TearDown();
    }
    static frmStyleEdit& loadList() {
        auto& w = FormRegistry::defaultInstance<frmStyleEdit>();
        w.load();
        return w;
    }
    // A name that is not listed yields a null row, which clears the selection instead of choosing
    // one.
    static void select(frmStyleEdit& w, const QString& name) {
        w.ListView1->setCurrentItem(rowNamed(w.ListView1, name));
    }
};

TEST_F(StyleListTest, RowsShowTypeAndObjectsInTheChartsOrder) {
    open(u"<chart><set label='A' value='1'/><styles><definition>"
         "<style name='Heading' type='font' bold='1'/><style type='Shadow' name='deep'/></definition>"
         "<application><apply toObject='CAPTION' styles='deep,Heading' />"
         "<apply toObject='YAXISNAME' styles='deep,Ghost,deep' /></application></styles></chart>"_s);
    styles::storeStyle(StyleType::Blur, u"Spare"_s, u"<style name='Spare' type='Blur' />"_s);
    frmStyleEdit& w = loadList();
    // Row order comes from the applications, not the definitions: CAPTION gives deep and Heading,
    // YAXISNAME adds Ghost, and the unapplied Spare comes last. Ghost has no definition, so its
    // type is blank. YAXISNAME names deep twice and therefore appears twice among its objects.
    EXPECT_EQ(texts(w.ListView1), (QStringList{u"deep"_s, u"Heading"_s, u"Ghost"_s, u"Spare"_s}));
    EXPECT_EQ(texts(w.ListView1, 1), (QStringList{u"SHADOW"_s, u"FONT"_s, QString(), u"BLUR"_s}));
    EXPECT_EQ(texts(w.ListView1, 2),
              (QStringList{u"CAPTION,YAXISNAME,YAXISNAME"_s, u"CAPTION"_s, u"YAXISNAME"_s, u"(unused)"_s}));

    // Nothing selected: nothing to edit or delete, and no question.
    w.ListView1->setCurrentItem(nullptr);
    w.btnArray(1)->click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 4);
}

// An object whose styles text is empty names no style: the list gets no nameless row, and the
// designer's direct add finds no style of that object to reuse.
TEST_F(StyleListTest, AnEmptyStylesTextNamesNoStyle) {
    open(u"<chart><set label='A' value='1'/><styles><definition>"
         "<style name='Heading' type='font' bold='1'/></definition><application>"
         "<apply toObject='CAPTION' styles='' /><apply toObject='LEGEND' styles='Heading' />"
         "</application></styles></chart>"_s);
    frmStyleEdit& w = loadList();
    EXPECT_EQ(texts(w.ListView1), QStringList{u"Heading"_s});
    EXPECT_EQ(texts(w.ListView1, 2), QStringList{u"LEGEND"_s});

    frmStyles& d = designer();
    // GetObjectStyles takes its object from this field, so the field is set anew before each call.
    d.gObjectName = u"CAPTION"_s;
    EXPECT_EQ(d.GetObjectStyles(), QStringList());
    d.gObjectName = u"LEGEND"_s;
    EXPECT_EQ(d.GetObjectStyles(), QStringList{u"Heading"_s});
}

TEST_F(StyleListTest, DeletingAStyleTakesItOutOfEveryObject) {
    open(u"<chart><set label='A' value='1'/><styles><definition>"
         "<style name='Heading' type='font' bold='1'/><style type='Shadow' name='deep'/></definition>"
         "<application><apply toObject='CAPTION' styles='deep,Heading' />"
         "<apply toObject='YAXISNAME' styles='deep' /></application></styles></chart>"_s);
    frmStyleEdit& w = loadList();
    select(w, u"deep"_s);
    // Answering No must leave both the rows and the stored definition as they were; the same click
    // is then repeated with Yes.
    answer({Answer::No});
    w.btnArray(1)->click();
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);
    EXPECT_TRUE(stored(StyleType::Shadow).contains(u"deep"_s));

    answer({Answer::Yes});
    w.btnArray(1)->click();
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages().last().text, u"Are you sure you want to delete the Style 'deep'?"_s);
    EXPECT_FALSE(stored(StyleType::Shadow).contains(u"deep"_s));
    EXPECT_EQ(texts(w.ListView1), QStringList{u"Heading"_s});
    EXPECT_EQ(applied(u"CAPTION"_s), QStringList{u"Heading"_s});
    // YAXISNAME had deep as its sole style, so its whole entry disappears, whereas CAPTION keeps
    // Heading.
    EXPECT_FALSE(styles::StyleRegistry::current().applications().contains(u"YAXISNAME"_s));
    // The grid comparison is literal, quotes included: the definition read from the chart comes
    // back with double quotes, while the apply element is composed with single ones.
    const QString composed = u"<styles><definition><style name=\"Heading\" type=\"font\" bold=\"1\"/></definition>"
                             "<application><apply toObject='CAPTION' styles='Heading' /></application></styles>"_s;
    // Unlike ticks in the application window, a confirmed deletion reaches the grid and the
    // preview at once, with no separate Apply.
    EXPECT_EQ(gridStyles(), composed);
    EXPECT_EQ(previewStyles(), domText(composed));
    EXPECT_TRUE(w.btnArray(0)->isOwnEnabled());

    // The last row gone, Edit and Delete go too.
    select(w, u"Heading"_s);
    answer({Answer::Yes});
    w.btnArray(1)->click();
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    EXPECT_FALSE(w.btnArray(0)->isOwnEnabled());
    EXPECT_FALSE(w.btnArray(1)->isOwnEnabled());
    // Deleting the last style leaves the styles element in place with two empty children; the
    // element is not removed.
    EXPECT_EQ(gridStyles(), u"<styles><definition></definition><application></application></styles>"_s);
}

TEST_F(StyleListTest, AThousandStylesFillBothWindows) {
    open();
    for (int i = 0; i < 1000; ++i) {
        const QString name = u"Glow_"_s + QString::number(i);
        styles::storeStyle(StyleType::Glow, name, u"<style name='"_s + name + u"' type='Glow'  />"_s);
        // Gives each style one made-up object, so style 999 is applied to OBJECT999. The
        // application window must list all 1000 applications although these names are not among
        // its chart objects.
        styles::StyleSet set;
        set.set(name, QString());
        styles::StyleRegistry::current().applications().set(u"OBJECT"_s + QString::number(i), set);
    }
    mXMLUtils::ApplyStylesToPreview();
    frmStyleEdit& list = loadList();
    EXPECT_EQ(list.ListView1->topLevelItemCount(), 1000);
    EXPECT_EQ(list.ListView1->topLevelItem(999)->text(2), u"OBJECT999"_s);
    auto& apply = FormRegistry::defaultInstance<frmStyleApply>();
    apply.qvChartType = 1;
    apply.load();
    EXPECT_EQ(apply.Styles_lst->count(), 1000);
    EXPECT_EQ(apply.AddedStyles_lv->topLevelItemCount(), 1000);
    FormRegistry::release<frmStyleApply>();
}

TEST_F(StyleListTest, TheWizardsUnloadDropsTheStyleWindowsAndKeepsTheRegistry) {
    frmChartBuilder& form = open(kStyledChart);
    loadList();
    FormRegistry::defaultInstance<frmStyleApply>().load();
    FormRegistry::defaultInstance<frmStyles>().load();
    form.unload();
    // Asks exists() because defaultInstance() would create a new window, as it does further down,
    // and so hide the fact that the old one was dropped.
    EXPECT_FALSE(FormRegistry::exists<frmStyles>());
    EXPECT_FALSE(FormRegistry::exists<frmStyleEdit>());
    EXPECT_FALSE(FormRegistry::exists<frmStyleApply>());
    EXPECT_TRUE(stored(StyleType::Font).contains(u"Heading"_s));

    // Releasing the library's memory drops a window left without a wizard, and the registry too.
    FormRegistry::defaultInstance<frmStyles>().load();
    ChartBuilder().ReleaseMemory();
    EXPECT_FALSE(FormRegistry::exists<frmStyles>());
    EXPECT_TRUE(stored(StyleType::Font).isEmpty());
}

} // namespace

namespace {

TEST_F(StyleListTest, TheCosmeticsScreensButtonsOpenTheThreeWindows) {
    frmChartBuilder& form = open(kChart, 3);
    // Read from the chart control, so the later checks compare the windows with the type the
    // wizard really shows.
    const int type = form.VurloCharts1()->chartType();
    // The help image sits by the buttons' heading.
    EXPECT_EQ(form.Help_CreateApplyStyle->leftTwips(), 4575);
    EXPECT_EQ(form.Help_CreateApplyStyle->topTwips(), 2910);
    // The list opens with no style at all.
    whenShown([](frmChartBuilder&) {
        auto& list = FormRegistry::defaultInstance<frmStyleEdit>();
        EXPECT_EQ(list.ListView1->topLevelItemCount(), 0);
        list.btnArray(2)->click();
    });
    form.btnStyles(1)->click();
    // Closing the list removes its instance altogether, in contrast to the designer below, which
    // stays registered after Cancel.
    EXPECT_FALSE(FormRegistry::exists<frmStyleEdit>());

    whenShown([](frmChartBuilder&) {
        frmStyles& d = FormRegistry::defaultInstance<frmStyles>();
        EXPECT_EQ(d.bCurrentMainPanelIndex, 1); // a pie chart has no animation
        emit d.btnCancel->events()->Click();
    });
    form.btnStyles(0)->click();
    ASSERT_TRUE(FormRegistry::exists<frmStyles>()); // kept for the next opening
    EXPECT_EQ(FormRegistry::defaultInstance<frmStyles>().vurlo_ChartType, type);

    whenShown([](frmChartBuilder&) { FormRegistry::defaultInstance<frmStyleApply>().btnArray(1)->click(); });
    form.btnStyles(2)->click();
    EXPECT_EQ(FormRegistry::defaultInstance<frmStyleApply>().qvChartType, type);
    // The same window serves the trend-line screen, so this button has to open it with that mode
    // off.
    EXPECT_FALSE(FormRegistry::defaultInstance<frmStyleApply>().bShowOnlyForTrendLines);
    FormRegistry::release<frmStyleApply>();
}

} // namespace
