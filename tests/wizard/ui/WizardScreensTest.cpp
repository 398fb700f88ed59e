// The wizard window's screens: walking them with Back, Next and the step buttons, the two layouts,
// the hover pictures, and choosing groups and thumbnails with the data carried over.

#include "WizardTestSupport.h"

#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/forms/HoverTracker.h"
#include "platform/forms/PointerState.h"
#include "platform/files/SettingsStore.h"
#include "grid/GridModel.h"
#include "support/FakePointerState.h"
#include "wizard/ChartCatalogue.h"
#include "wizard/ChartTypeChange.h"
#include "grid/ui/IWizardGrid.h"
#include "wizard/WizardLayout.h"
#include "wizard/WizardNavigation.h"

#include "platform/forms/CommandButton.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

/// A grid model with one value cell that hands back a chosen text and records what it was given.
class FixtureModel final : public GridModel {
public:
    FixtureModel() {
        setCols(2);
        setData(1, 2, u"5"_s);
    }
    // Hands back whatever the `xml` field holds at that moment, so a test can swap the grid's data
    // between two choices by assigning the field.
    std::optional<QString> buildXml() override { return xml; }
    // Keeps a copy of the text and reports success as the string "True". The parsed document and
    // the reload kind are ignored, and `x` is left as it came in.
    QString setParsedXml(QString& x, const XmlDoc*, Reload) override {
        loaded.append(x);
        return u"True"_s;
    }
    // Does nothing, so a reset by the window leaves the cell from the constructor and the prepared
    // `xml` in place.
    void ResetGrid() override {}
    QString xml = u"<chart caption='FromGrid'><set label='G' value='5' /></chart>"_s;
    QStringList loaded;
};

/// The data screen's grid over the fixture model.
class FixtureGrid final : public QLabel, public IWizardGrid {
public:
    explicit FixtureGrid(QWidget* parent) : QLabel(parent) { setObjectName(u"QVGridControl1"_s); }
    QWidget* widget() override { return this; }
    IGridModel& model() override { return fixture; }
    void PasteFromOthersSource() override {}
    FixtureModel fixture;
};

class WizardScreensTest : public WizardTest {
protected:
    // The factory goes in after the base set-up, because that set-up resets the wizard module. It
    // runs when a window builds its data screen, and `grid` then points to the newest one.
    void SetUp() override {
        WizardTest::SetUp();
        WizardModule::setGridFactory([this](QWidget* parent) {
            grid = new FixtureGrid(parent);
            return grid;
        });
    }

    /// A shown window on a new chart (or `xml` in edit mode), in the saved layout `mode`.
    std::unique_ptr<frmChartBuilder> open(const QString& mode, const QString& xml = QString(), int type = 11) {
        // The layout has to be stored before the window is made, since the window picks it up from
        // the settings while it opens.
        SettingsStore::save(u"vurlo"_s, u"position"_s, u"mode"_s, mode);
        auto form = std::make_unique<frmChartBuilder>();
        form->Form_Load1();
        bool opened = false;
        // An empty `xml` means a new chart from the general sample. That branch passes the literal
        // 11, so the `type` argument counts only together with an `xml`.
        if (xml.isEmpty())
            form->ShowEditForm(opened, 11, ChartTypeChange::sampleXml(ChartTypeChange::Sample::General), false,
                               nullptr);
        else
            form->ShowEditForm(opened, type, xml, true, nullptr);
        EXPECT_TRUE(opened);
        // Shown without a modal loop, so control comes straight back to the test and the clicks
        // land on visible widgets.
        form->window()->show();
        return form;
    }

    // Clicks near the top left corner in place of QTest's default, the centre of the widget.
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4)); }

    /// Screen `current` is shown: its title, the one enabled screen, every step button's place and
    /// picture, and the four command buttons enabled.
    void expectScreen(frmChartBuilder& form, int current, int base) {
        // Adds the screen number to the failures reported below, as this check runs many times in
        // one test.
        SCOPED_TRACE(current);
        EXPECT_EQ(form.iCurrentScreen(), current);
        EXPECT_EQ(form.lblTitle->caption(), WizardNavigation::screenTitle(current));
        // The nine screens are numbered 0 to 8. Places and pictures depend on three things: the
        // button, the current screen and `base`, the height from which the column of buttons is
        // counted.
        for (int k = 0; k < 9; ++k) {
            EXPECT_EQ(form.GroupBox(int16_t(k))->isOwnEnabled(), k == current) << k;
            const auto place = WizardNavigation::stepButtonPlace(k, current, base);
            PictureBox* button = form.btnWizard(int16_t(k));
            EXPECT_EQ(button->leftTwips(), place.left) << k;
            EXPECT_EQ(button->topTwips(), place.top) << k;
            EXPECT_EQ(button->picture(), form.ImageList1.picture(place.picture)) << k;
        }
        for (Control* c : std::initializer_list<Control*>{form.btnPrev, form.btnNext, form.btnCancel, form.btnFin})
            EXPECT_TRUE(c->isOwnEnabled());
    }

    // The grid of the window opened last, null before the first. It is a Qt child of the parent it
    // was given and goes away with it, so use it only while that window lives.
    FixtureGrid* grid = nullptr;
};

// Goes forward one screen at a time, back again, and then in jumps, with one extra press at both
// ends to show that the walk stops there and does not wrap round.
TEST_F(WizardScreensTest, WalksAllScreensWithTheButtonsAndTheStepButtons) {
    auto form = open(u"small"_s);
    // The column's start in the small layout. The large one adds 765, which gives 2295.
    const int base = 1530;
    EXPECT_EQ(form->lblTitle->caption(), u"Please select a chart type below");
    EXPECT_EQ(form->GroupBox(0)->tag(), u"ChartType");
    for (int i = 1; i < 9; ++i) {
        click(form->btnNext);
        expectScreen(*form, i, base);
    }
    click(form->btnNext); // the last screen: nothing happens
    expectScreen(*form, 8, base);
    for (int i = 7; i >= 0; --i) {
        click(form->btnPrev);
        expectScreen(*form, i, base);
    }
    // The same at the other end: Back on screen 0 stays on screen 0.
    click(form->btnPrev);
    expectScreen(*form, 0, base);
    // Jumps in both directions and over several screens. The order matters at its end: the literal
    // heights below are those for screen 4.
    for (const int i : {5, 2, 8, 0, 4}) {
        click(form->btnWizard(int16_t(i)));
        expectScreen(*form, i, base);
    }
    // Screen 4 of the small layout: the current button at 225/3530, the others around it.
    EXPECT_EQ(form->btnWizard(4)->topTwips(), 3530);
    // Buttons stand 500 apart from the base: 1530 + 3 * 500 = 3030 and 1530 + 4 * 500 = 3530.
    // Those after the current one are pushed down by 150 more, so button 5 is at 1530 + 2500 + 150
    // = 4180 and button 8 at 1530 + 4000 + 150 = 5680.
    EXPECT_EQ(form->btnWizard(3)->topTwips(), 3030);
    EXPECT_EQ(form->btnWizard(5)->topTwips(), 4180);
    EXPECT_EQ(form->btnWizard(8)->topTwips(), 5680);

    // The same walk in the large layout stands 765 lower.
    click(form->btnResize);
    // Changing the layout keeps the current screen, so Next leads from 4 to 5.
    click(form->btnNext);
    expectScreen(*form, 5, base + 765);
    click(form->btnWizard(0));
    expectScreen(*form, 0, base + 765);
}

// The window opens on screen 0, so the click on step button 0 goes nowhere. It must still take
// over the grid's waiting data, clear the grid's flag and note in the form that the data changed.
TEST_F(WizardScreensTest, AMoveAppliesWaitingGridDataEvenToTheSameScreen) {
    auto form = open(u"small"_s);
    grid->fixture.setBNeedToUpdateChart(true);
    click(form->btnWizard(0));
    EXPECT_FALSE(grid->fixture.bNeedToUpdateChart());
    EXPECT_TRUE(form->bDataGridChanged);
    expectScreen(*form, 0, 1530);
    // A double click on Next moves two screens.
    const auto send = [&](QEvent::Type type) {
        // The last but one argument lists the buttons still held down. On a release the left
        // button is already up, so it is empty there.
        QMouseEvent event(type, QPointF(4, 4), form->btnNext->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->btnNext, &event);
    };
    // Qt delivers the second press of a double click as a MouseButtonDblClick. If the button
    // ignored that event, the walk would stop at screen 1 and not reach 2.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease})
        send(type);
    EXPECT_EQ(form->iCurrentScreen(), 2);
}

// Compares an opened window with the geometry table for its layout. The saved word is read in any
// letter case, and an empty setting gives the small layout.
TEST_F(WizardScreensTest, LayoutsPlaceTheWindowInTwips) {
    struct Case {
        QString saved;
        WizardLayout::Mode mode;
    };
    for (const Case& c : {Case{u"large"_s, WizardLayout::Mode::Large}, Case{u"LARGE"_s, WizardLayout::Mode::Large},
                          Case{u"Small"_s, WizardLayout::Mode::Small}, Case{QString(), WizardLayout::Mode::Small}}) {
        SCOPED_TRACE(c.saved.toStdString());
        auto form = open(c.saved);
        const WizardLayout::Geometry g = WizardLayout::geometry(c.mode);
        FormWindow* w = form->window();
        EXPECT_EQ(w->heightTwips(), g.windowHeight);
        EXPECT_EQ(form->panel->topTwips(), g.panelTop);
        EXPECT_EQ(form->lblTitle->topTwips(), g.titleTop);
        EXPECT_EQ(form->pcChartBack->topTwips(), g.previewBackTop);
        // The screens share one left edge and one size in both layouts; just their top moves.
        for (PictureBox* screen : form->GroupBox.members()) {
            EXPECT_EQ(screen->topTwips(), g.screen.top);
            EXPECT_EQ(screen->leftTwips(), 2925);
            EXPECT_EQ(screen->widthTwips(), 4920);
            EXPECT_EQ(screen->heightTwips(), 5430);
        }
        for (Control* b : std::initializer_list<Control*>{form->btnPrev, form->btnNext, form->btnCancel, form->btnFin})
            EXPECT_EQ(b->topTwips(), g.commandTop);
        EXPECT_EQ(form->Link_Feedback->topTwips(), g.linksTop);
        EXPECT_EQ(form->imgLogo->isOwnVisible(), g.headerVisible);
        EXPECT_EQ(form->Label4(0)->isOwnVisible(), g.headerVisible);
        EXPECT_EQ(form->btnResize->tag(), g.resizeTag);
        EXPECT_EQ(form->cmdChangeTheme->text(), g.switchCaption);
        EXPECT_EQ(form->btnWizard(0)->topTwips(), g.firstStepTop);
        // The large layout moves the step buttons 1 to 8 down once; the small one leaves the design.
        EXPECT_EQ(form->btnWizard(1)->topTwips(), 2205 + (c.mode == WizardLayout::Mode::Large ? 765 : 0));
        // The width of 14430 is the same for both layouts, so the centred position differs only
        // through the height.
        const QPoint centred = WizardLayout::centred(Twips::screenSize(), QSize(14430, g.windowHeight));
        EXPECT_EQ(form->positionTwips(), centred);
    }
}

// Guards against shifts that add up. If the way to the small layout did not take the 765 back, the
// second switch would put button 1 at 2205 + 2 * 765 = 3735.
TEST_F(WizardScreensTest, SwitchingThereAndBackRestoresEveryPlace) {
    auto form = open(u"large"_s);
    QList<QRect> before;
    for (PictureBox* b : form->btnWizard.members())
        before.append(b->geometry());
    click(form->btnResize);
    // The tag names the layout now shown, not the one a click would lead to.
    EXPECT_EQ(form->btnResize->tag(), u"small");
    EXPECT_EQ(form->btnWizard(1)->topTwips(), 2205);
    click(form->btnResize);
    EXPECT_EQ(form->btnResize->tag(), u"large");
    for (PictureBox* b : form->btnWizard.members())
        EXPECT_EQ(b->geometry(), before[b->index()]) << b->index();
    // The unload saves the layout shown.
    form->CloseWizard();
    EXPECT_EQ(SettingsStore::get(u"vurlo"_s, u"position"_s, u"mode"_s, QString()), u"large");
}

TEST_F(WizardScreensTest, CommandButtonsShowTheirHoverPictureOnlyInTheActiveWindow) {
    auto* pointer = new FakePointerState;
    // The instance takes ownership. The raw pointer is kept to steer the fake and is good only
    // while this instance stays installed. It goes in before the window opens, so the tracker
    // reads the fake from its first tick.
    PointerState::setInstance(std::unique_ptr<PointerState>(pointer));
    auto form = open(u"small"_s);
    pointer->active = form->window();
    // This point lies one pixel past the button's last one, which is at width - 1 and height - 1.
    // It must still count as inside.
    pointer->cursor = form->btnNext->mapToGlobal(QPoint(form->btnNext->width(), form->btnNext->height()));
    // Runs the check at once, without waiting for the timer's interval. Next shows 6 under the
    // pointer and 10 otherwise; Finish shows 4 and 8.
    form->MouseTrackerTimer->tick();
    EXPECT_EQ(form->btnNext->picture(), form->ImageList1.picture(6));
    EXPECT_EQ(form->btnPrev->picture(), form->ImageList1.picture(7));
    pointer->cursor = form->btnFin->mapToGlobal(QPoint(1, 1));
    form->MouseTrackerTimer->tick();
    EXPECT_EQ(form->btnNext->picture(), form->ImageList1.picture(10));
    EXPECT_EQ(form->btnFin->picture(), form->ImageList1.picture(4));
    // The cursor stays over Finish, so the change back to picture 8 comes from the lost activation
    // alone.
    pointer->active = nullptr; // a dialog in front
    form->MouseTrackerTimer->tick();
    EXPECT_EQ(form->btnFin->picture(), form->ImageList1.picture(8));
    EXPECT_EQ(form->MouseTrackerTimer->interval(), 100);
    // The timer keeps running while the window is inactive, so the hover picture can come back
    // later.
    EXPECT_TRUE(form->MouseTrackerTimer->isActive());
}

// Goes through the five groups and their thumbnails and checks that one choice reaches the
// preview, the caption, the remembered name and the grid alike.
TEST_F(WizardScreensTest, EveryOfferedTypeCanBeChosen) {
    auto form = open(u"small"_s);
    // While this flag is set the window takes changes for its own filling of the controls. It is
    // cleared so that the choices count as the user's.
    form->bInternalCall = false;
    int offered = 0;
    for (int group = 0; group < 5; ++group) {
        form->cbChartType->setListIndex(group); // raises the group's Click
        for (int row = 0; row < form->ChartThumbsList->count(); ++row) {
            // The list's rows must stand in the catalogue's order, as the row number is used for
            // both.
            const ChartCatalogue::Thumbnail thumb = ChartCatalogue::thumbnails(group).at(row);
            form->ChartThumbsList->setCurrentRow(row);
            // Selecting a row from code sends no mouse click, so the handler is called directly.
            form->ChartThumbsList_Click();
            EXPECT_EQ(form->VurloCharts1()->chartType(), thumb.type) << thumb.key.toStdString();
            EXPECT_EQ(form->GetChartName(), thumb.key);
            EXPECT_EQ(form->SelectedChart, thumb.key);
            EXPECT_EQ(form->lblChartCaption->caption(), u"Chart preview: "_s + thumb.caption);
            // The grid's group number is not the index in the box: index 2 with type 22, for
            // example, gives the grid group 3.
            const auto target = ChartCatalogue::gridTarget(group, thumb.type);
            EXPECT_EQ(grid->fixture.qvChartType(), target.type) << thumb.key.toStdString();
            EXPECT_EQ(grid->fixture.qvChartGroup(), target.group) << thumb.key.toStdString();
            EXPECT_EQ(grid->fixture.qvChartName(), thumb.key);
            EXPECT_FALSE(form->ChartThumbsList->item(row)->icon().isNull());
            ++offered;
        }
    }
    // Without this total, a group whose list came up empty would pass unnoticed.
    EXPECT_EQ(offered, 58);
}

TEST_F(WizardScreensTest, AGroupChangeGivesTheFirstThumbnailAndItsSample) {
    auto form = open(u"small"_s);
    form->bInternalCall = false;
    form->cbChartType->setListIndex(2);
    EXPECT_EQ(form->VurloCharts1()->chartType(), 22);
    EXPECT_EQ(form->GetChartName(), u"mscombi3d");
    // The grid is told after the type change, so it holds the thumbnail's type, not the group's 21.
    EXPECT_EQ(grid->fixture.qvChartType(), 22);
    EXPECT_EQ(grid->fixture.qvChartGroup(), 3);
    // No grid data has been applied here, so the preview shows a sample and the flag stays set.
    // The next test has the opposite case.
    EXPECT_TRUE(form->chartGroupChanged());
    EXPECT_EQ(form->lblChartCaption->caption(), u"Chart preview: True 3D Combi");
    EXPECT_TRUE(form->VurloCharts1()->chartXML().contains(u"renderAs"_s));
    EXPECT_TRUE(form->cbChartType->isOwnEnabled());
    // Enter in the box runs the group's Click again and hands the focus to the list.
    form->ChartThumbsList->setCurrentRow(3);
    int enter = 13;
    form->cbChartType_KeyDown(enter, 0);
    EXPECT_EQ(form->ChartThumbsList->currentRow(), 0);
}

TEST_F(WizardScreensTest, AfterApplyAGroupChangeTakesTheGridsDataWithThePrivateRecord) {
    auto form = open(u"small"_s);
    form->bInternalCall = false;
    // The old chart has a data point, a private record and styles. The point must give way to the
    // grid's, while the other two are carried over, as the grid's text has neither.
    form->VurloCharts1()->setChartXML(u"<chart caption='Mine'><set value='1' /><PP_Internal><chart themename='T' />"
                                      u"</PP_Internal><styles><definition /></styles></chart>"_s);
    form->bDataGridChanged = true;
    form->cbChartType->setListIndex(0);
    const QString xml = form->VurloCharts1()->chartXML();
    EXPECT_EQ(form->VurloCharts1()->chartType(), 2);
    // The grid's data point, the private record appended; root attributes are the chart element's.
    EXPECT_TRUE(xml.contains(u"<set label=\"G\" value=\"5\"/><PP_Internal>"_s)) << xml.toStdString();
    EXPECT_FALSE(xml.contains(u"value=\"1\""_s)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<styles><definition/></styles>"_s)) << xml.toStdString();
    EXPECT_FALSE(form->chartGroupChanged());
    // A thumbnail of the same group now keeps the chart as it is, with only the type changed.
    grid->fixture.xml = u"<chart caption='Other' />"_s;
    form->ChartThumbsList->setCurrentRow(1);
    form->ChartThumbsList_Click();
    EXPECT_EQ(form->VurloCharts1()->chartType(), 1);
    EXPECT_TRUE(form->VurloCharts1()->chartXML().contains(u"<set label=\"G\" value=\"5\"/>"_s));
}

// The trend line controls follow the chosen type in both directions: off for a pie, on again for a
// column.
TEST_F(WizardScreensTest, PiesTakeNoTrendLines) {
    auto form = open(u"small"_s);
    form->bInternalCall = false;
    form->cbChartType->setListIndex(0);
    form->ChartThumbsList->setCurrentRow(2); // 2D Pie
    form->ChartThumbsList_Click();
    EXPECT_FALSE(form->GroupBox(8)->isOwnEnabled());
    EXPECT_FALSE(form->TrendScroll->isEnabled());
    form->ChartThumbsList->setCurrentRow(0); // 2D Column
    form->ChartThumbsList_Click();
    EXPECT_TRUE(form->TrendScroll->isEnabled());
    // With nothing selected a click fails, is logged, and changes nothing.
    form->ChartThumbsList->setCurrentRow(-1);
    // A list widget keeps its current item apart from its selection, so both are cleared.
    form->ChartThumbsList->clearSelection();
    form->ChartThumbsList->setCurrentItem(nullptr);
    form->ChartThumbsList_Click();
    // Still 2, the type of the 2D Column chosen before the failed click.
    EXPECT_EQ(form->VurloCharts1()->chartType(), 2);
}

} // namespace
