// The wizard window's navigation: the step column and the nine screens with Back and Next, the large
// and small layouts and the command buttons' hover pictures. The values come from WizardNavigation
// and WizardLayout; this file applies them. Each screen's controls live in a file of their own.

#include "frmChartBuilder.h"

#include "wizard/ChartCatalogue.h"
#include "ChartThumbnails.h"
#include "wizard/ChartTypeChange.h"
#include "grid/ui/IWizardGrid.h"
#include "WizardArtwork.h"
#include "wizard/WizardLayout.h"
#include "wizard/WizardNavigation.h"
#include "common/ui/MouseApi.h"
#include "common/ui/cCBAutoComplete.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/HoverTracker.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Twips.h"
#include "platform/vb/Error.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"
#include "session/ChartSession.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>

namespace {

// Goes to vb::runSteps beside the name of the running method; the step numbers set inside each
// body tell how far it got.
constexpr char16_t kScreensModule[] = u"frmChartBuilder";

/// The command buttons in the order the tracker visits them.
constexpr WizardLayout::Command kCommands[] = {WizardLayout::Command::Back, WizardLayout::Command::Next,
                                               WizardLayout::Command::Cancel, WizardLayout::Command::Finish};

// Design places in twips of what the layouts do not move sideways.
constexpr int kCommandLefts[] = {8490, 9870, 11565, 12945}; // Back, Next, Cancel, Finish

} // namespace

// ---------------------------------------------------------------------------------------------
// Controls

void frmChartBuilder::createScreenControls(FormWindow& w) {
    // The backgrounds carry the close image at rest, which shows whenever the image holds no picture.
    const QPixmap crossAtRest(QStringLiteral(":/artwork/cross_normal.png"));
    // btnCross must already stand in its final place: its position is read once and the resting
    // cross is painted into the backgrounds there. Moving the button later would leave the painted
    // cross behind.
    const QPoint crossPixels = btnCross->geometry().topLeft();
    GUIImage = WizardArtwork::layoutImages([&](QPainter& p) { p.drawPixmap(crossPixels, crossAtRest); });
    // Fills ImageList1 before the step buttons and command buttons below take their pictures from
    // it by index.
    WizardArtwork::appendWizardImages(ImageList1);

    panel->setPicture(GUIImage.picture(QStringLiteral("smalllogo")));

    imgLogo = w.add<Image>(QStringLiteral("imgLogo"));
    imgLogo->setPicture(Picture(WizardArtwork::logo()));
    imgLogo->moveTwips(240, 555);
    imgLogo->setOwnVisible(false);

    // The step buttons stand where the small design put them until a screen is entered.
    btnWizard = ControlArray<PictureBox>(QStringLiteral("btnWizard"), &w);
    for (int16_t i = 0; i < WizardNavigation::kScreenCount; ++i) {
        auto* button = new PictureBox(&w);
        btnWizard.add(button, i);
        button->setBorderStyle(0);
        button->setAutoSize(true);
        // Each screen has its normal step picture at 12 + 2 * i: screen 0 uses 12 and screen 3
        // uses 18. SetButtonPosition repeats this formula, so the two have to change together.
        button->setPicture(ImageList1.picture(12 + 2 * i));
        button->moveTwips(WizardNavigation::kStepLeft, WizardNavigation::designStepTop(i));
        button->setCursor(Qt::PointingHandCursor);
        // The index is captured by value because the handler outlives the loop.
        connect(button->events(), &ControlEvents::Click, this, [this, i] { btnWizard_Click(i); });
    }

    btnPrev = w.add<PictureBox>(QStringLiteral("btnPrev"));
    btnNext = w.add<PictureBox>(QStringLiteral("btnNext"));
    // These two size themselves to their picture, which they get from setCommandPicture further
    // down. Cancel and Finish are push buttons and need an explicit size.
    for (PictureBox* button : {btnPrev, btnNext}) {
        button->setBorderStyle(0);
        button->setAutoSize(true);
    }
    btnPrev->moveTwips(kCommandLefts[0], 8245);
    btnNext->moveTwips(kCommandLefts[1], 8245);
    connect(btnPrev->events(), &ControlEvents::Click, this, [this] { btnPrev_Click(); });
    connect(btnNext->events(), &ControlEvents::Click, this, [this] { btnNext_Click(); });
    // A double click moves one screen more: its second press arrives as DblClick only.
    connect(btnPrev->events(), &ControlEvents::DblClick, this, [this] { btnPrev_Click(); });
    connect(btnNext->events(), &ControlEvents::DblClick, this, [this] { btnNext_Click(); });
    // Cancel and Finish show the same artwork as Back and Next.
    for (QVButton* button : {btnCancel, btnFin}) {
        button->setCaption(QString());
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; background: transparent; }"));
    }
    // The artwork's size is in pixels while the form is laid out in twips, hence the conversion.
    btnCancel->setGeometryTwips(kCommandLefts[2], 8245, Twips::fromPixels(WizardArtwork::kCommandButtonSize.width()),
                                Twips::fromPixels(WizardArtwork::kCommandButtonSize.height()));
    btnFin->setGeometryTwips(kCommandLefts[3], 8245, Twips::fromPixels(WizardArtwork::kCommandButtonSize.width()),
                             Twips::fromPixels(WizardArtwork::kCommandButtonSize.height()));
    // Runs only after all four buttons exist, since setCommandPicture uses their pointers without
    // a test.
    for (int i = 0; i < 4; ++i)
        setCommandPicture(i, false);

    btnResize->setPicture(GUIImage.picture(QStringLiteral("downnormal")));
    // Stands 360 twips left of the close image and is centred in a strip of 435 twips: a picture
    // 255 twips high would get the top (435 - 255) / 2 = 90.
    btnResize->moveTwips(btnCross->leftTwips() - 360,
                         (435 - Twips::fromPixels(WizardArtwork::kSwitchSize.height())) / 2);
    btnResize->setCursor(Qt::PointingHandCursor);
    btnResize->setOwnVisible(true);
    btnResize->raise();
    connect(btnResize->events(), &ControlEvents::Click, this, [this] { btnResize_Click(); });

    // Stays hidden but is still needed: its caption tells cmdChangeTheme_Click which layout comes
    // next, and btnResize, the visible switch, passes its clicks on to it.
    cmdChangeTheme = w.add<CommandButton>(QStringLiteral("cmdChangeTheme"));
    cmdChangeTheme->setText(QStringLiteral("Large"));
    cmdChangeTheme->setOwnVisible(false);
    connect(cmdChangeTheme->events(), &ControlEvents::Click, this, [this] { cmdChangeTheme_Click(); });

    // The chart-type screen: a group box that completes typed text, a static thumbnail list.
    cbChartType->setStyle(ComboBox::Style::DropdownCombo);
    m_typeAhead = new cCBAutoComplete;
    // The window becomes the owner, so screenControlsReleased only clears the pointer and must not
    // delete the object.
    m_typeAhead->setParent(&w);
    m_typeAhead->Initialize(cbChartType);
    connect(cbChartType->events(), &ControlEvents::Click, this, [this] { cbChartType_Click(); });
    connect(cbChartType->events(), &ControlEvents::KeyDown, this,
            [this](int& KeyCode, int Shift) { cbChartType_KeyDown(KeyCode, Shift); });
    ChartThumbsList->setViewMode(QListView::IconMode);
    ChartThumbsList->setMovement(QListView::Static);
    ChartThumbsList->setIconSize(ChartThumbnails::kSize);
    ChartThumbsList->setGridSize(QSize(94, 84));
    ChartThumbsList->setUniformItemSizes(false);
    // With eliding off and word wrap on, a long chart name runs over several lines instead of
    // ending in dots.
    ChartThumbsList->setTextElideMode(Qt::ElideNone);
    ChartThumbsList->setWordWrap(true);
    QFont thumbFont = ChartThumbsList->font();
    thumbFont.setPixelSize(11);
    ChartThumbsList->setFont(thumbFont);
    ChartThumbsList->setSpacing(0);
    ChartThumbsList->setSelectionMode(QAbstractItemView::SingleSelection);
    ChartThumbsList->setStyleSheet(QStringLiteral("QListWidget { background: white; border: 1px solid #c9d4dc; }"));
    MouseApi::HookThumbnailDrag(GroupBox(0), ChartThumbsList);
    // The thumbnail's Click is the user's: a selection made by code raises nothing.
    connect(ChartThumbsList, &QListWidget::itemClicked, this, [this] { ChartThumbsList_Click(); });

    MouseTrackerTimer = new HoverTracker(&w, 100);
    // The handler is set before the timer starts, and the start comes after the command buttons
    // exist because each tick reads all four.
    MouseTrackerTimer->setHandler([this] { MouseTrackerTimer_Timer(); });
    MouseTrackerTimer->start();
    // Without mouse tracking Qt reports moves only while a button is held down, and Form_MouseMove
    // would not see a plain hover.
    w.setMouseTracking(true);
    connect(w.events(), &ControlEvents::MouseMove, this, [this] { Form_MouseMove(); });
}

// Forgets the pointers and deletes nothing: the step buttons, the tracker and the auto-completion
// have the window as their parent. The two lists are emptied too, as they point to the same
// widgets. Until createScreenControls and InitilizeControls have run again, the navigation and
// hover methods must not be called.
void frmChartBuilder::screenControlsReleased() {
    btnWizard = ControlArray<PictureBox>();
    btnPrev = btnNext = nullptr;
    imgLogo = nullptr;
    cmdChangeTheme = nullptr;
    MouseTrackerTimer = nullptr;
    m_typeAhead = nullptr;
    WizardButtons.clear();
    WizardScreens.clear();
}

// Takes an index from 0 to 3 into kCommands and picks the hover or resting picture from
// ImageList1. Back and Next are picture boxes and go through MouseApi; Cancel and Finish take the
// picture directly.
void frmChartBuilder::setCommandPicture(int command, bool hover) {
    const WizardLayout::CommandPictures pictures = WizardLayout::commandPictures(kCommands[command]);
    const int16_t index = int16_t(hover ? pictures.hover : pictures.normal);
    switch (kCommands[command]) {
    case WizardLayout::Command::Back:
        MouseApi::SetPictureFromImageList(*btnPrev, ImageList1, index);
        break;
    case WizardLayout::Command::Next:
        MouseApi::SetPictureFromImageList(*btnNext, ImageList1, index);
        break;
    case WizardLayout::Command::Cancel:
        btnCancel->setPicture(ImageList1.picture(index));
        break;
    case WizardLayout::Command::Finish:
        btnFin->setPicture(ImageList1.picture(index));
        break;
    }
}

QWidget* frmChartBuilder::commandWidget(int command) const {
    switch (kCommands[command]) {
    case WizardLayout::Command::Back:
        return btnPrev;
    case WizardLayout::Command::Next:
        return btnNext;
    case WizardLayout::Command::Cancel:
        return btnCancel;
    case WizardLayout::Command::Finish:
        return btnFin;
    }
    // Not reached for the four entries of kCommands; it gives the function a result after the
    // switch.
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Screens and navigation

void frmChartBuilder::SetWizardBtns(const QList<PictureBox*>& buttons) {
    vb::runSteps(u"SetWizardBtns", kScreensModule, [&](int& step) {
        step = 10;
        WizardButtons.clear();
        for (PictureBox* button : buttons)
            WizardButtons.append(button);
    });
}

void frmChartBuilder::SetWizardScreens(const QList<PictureBox*>& screens) {
    vb::runSteps(u"SetWizardScreens", kScreensModule, [&](int& step) {
        step = 10;
        WizardScreens.clear();
        for (PictureBox* screen : screens)
            WizardScreens.append(screen);
    });
}

// The one way into a screen, used by the step buttons, Back and Next. All screens share one
// rectangle, so entering one means raising it above the others and disabling those. Both lists
// must be filled before, because entry i is used without a test for null.
void frmChartBuilder::EnableButton(int16_t i) {
    vb::runSteps(u"EnableButton", kScreensModule, [&](int& step) {
        step = 1;
        // Data typed in the grid reaches the chart on every move, even back to the same screen.
        if (m_grid->model().bNeedToUpdateChart()) {
            // The flag is cleared before the update, so a move made during the update does not
            // start a second one.
            m_grid->model().setBNeedToUpdateChart(false);
            btnUpdateChart_Click();
        }
        step = 2;
        // The tag of btnResize holds the layout, and the column's starting height depends on it.
        // applyLayout sets the tag, so a layout has to be applied before the places computed here
        // fit it.
        const int base = WizardNavigation::baseTop(btnResize->tag());
        step = 3;
        lblTitle->setCaption(WizardNavigation::screenTitle(i));
        step = 4;
        // Back and Next count from this value.
        m_currentScreen = i;
        step = 5;
        // The other buttons are placed first; the current one follows and is raised, so that it
        // lies on top where it meets its neighbours.
        SetButtonStateToNormal(i);
        step = 6;
        // The first argument is the button to place and the second the current screen. Passing i
        // twice asks for the current button's place and picture.
        const WizardNavigation::ButtonPlace place = WizardNavigation::stepButtonPlace(i, i, base);
        PictureBox* current = WizardButtons.value(i);
        current->moveTwips(place.left, place.top);
        current->setPicture(ImageList1.picture(place.picture));
        current->raise();
        step = 7;
        // Covered screens are disabled as well, so the keyboard cannot reach controls the user
        // does not see.
        for (int k = 0; k < WizardScreens.size(); ++k)
            WizardScreens[k]->setOwnEnabled(k == i);
        step = 8;
        WizardScreens.value(i)->raise();
    });
}

// Places all step buttons but the current one, which EnableButton handles itself. A place depends
// on both the button j and the current screen i, so the whole column is worked out again on each
// move.
void frmChartBuilder::SetButtonStateToNormal(int16_t i) {
    vb::runSteps(u"SetButtonStateToNormal", kScreensModule, [&](int& step) {
        step = 10;
        const int base = WizardNavigation::baseTop(btnResize->tag());
        for (int j = 0; j < WizardButtons.size(); ++j) {
            if (j == i)
                continue;
            const WizardNavigation::ButtonPlace place = WizardNavigation::stepButtonPlace(j, i, base);
            SetButtonPosition(WizardButtons[j], int16_t(j), place.top, place.left);
        }
    });
}

// Top comes before left here, the reverse of moveTwips. Both are plain ints, so the compiler does
// not notice a swap.
void frmChartBuilder::SetButtonPosition(PictureBox* button, int16_t index, int top, int left) {
    vb::runSteps(u"SetButtonPosition", kScreensModule, [&](int& step) {
        step = 10;
        // Index 2 gives picture 16. An index outside the screens gives 0, which stands for no
        // picture and clears the button below.
        const int picture = index >= 0 && index < WizardNavigation::kScreenCount ? 12 + 2 * index : 0;
        step = 20;
        button->setTopTwips(top);
        button->setLeftTwips(left);
        button->setPicture(picture ? ImageList1.picture(picture) : Picture());
        button->update();
    });
}

void frmChartBuilder::btnWizard_Click(int16_t Index) {
    EnableButton(Index);
}

void frmChartBuilder::btnNext_Click() {
    // Without a next screen the result is empty and the click does nothing; pending grid data then
    // waits for the next move. Back works the same way at the other end.
    if (const auto next = WizardNavigation::nextScreen(m_currentScreen))
        EnableButton(int16_t(*next));
}

void frmChartBuilder::btnPrev_Click() {
    if (const auto previous = WizardNavigation::previousScreen(m_currentScreen))
        EnableButton(int16_t(*previous));
}

// ---------------------------------------------------------------------------------------------
// Layouts

void frmChartBuilder::applyLayout(const WizardLayout::Geometry& g, bool moveButtons) {
    FormWindow* w = window();
    panel->setPicture(GUIImage.picture(g.panelPicture));
    cmdChangeTheme->setText(g.switchCaption);
    // Written here because EnableButton and SetButtonStateToNormal read the layout back from this
    // tag.
    btnResize->setTag(g.resizeTag);
    btnResize->setToolTipText(g.resizeToolTip);
    btnResize->setPicture(GUIImage.picture(g.resizePicture));
    imgLogo->setOwnVisible(g.headerVisible);
    pcChartBack->setTopTwips(g.previewBackTop);
    lblTitle->setTopTwips(g.titleTop);
    lblChartNotice->setTopTwips(g.titleTop - 840);
    btnWizard(0)->setTopTwips(g.firstStepTop);
    for (PictureBox* screen : GroupBox.members()) {
        screen->setGeometryTwips(g.screen.left, g.screen.top, g.screen.width, g.screen.height);
        const int16_t i = screen->index();
        // Button 0 already has its absolute top from above, so it is left out. The others move by
        // the difference: with a shift of 300 a button at 1000 goes to 1300, and a second pass
        // would take it to 1600. Screens without a step button are skipped.
        if (i != 0 && moveButtons && btnWizard.exists(i))
            btnWizard(i)->setTopTwips(btnWizard(i)->topTwips() + g.stepShift);
    }
    for (Control* button : std::initializer_list<Control*>{btnPrev, btnCancel, btnFin, btnNext})
        button->setTopTwips(g.commandTop);
    w->setPicture(GUIImage.picture(g.backgroundPicture));
    panel->setTopTwips(g.panelTop);
    for (Control* link : std::initializer_list<Control*>{Link_TellAFriend, Link_Feedback, btnSubmitABug, Label4(1)})
        link->setTopTwips(g.linksTop);
    const QSize size(WizardLayout::kWindowWidth, g.windowHeight);
    w->setGeometryTwips(w->leftTwips(), w->topTwips(), size.width(), size.height());
    // Replaces the fixed size of the layout before, which would otherwise hold the window at its
    // old height, and keeps the user from resizing it. Qt wants pixels here, not twips.
    w->setFixedSize(Twips::toPixels(size.width()), Twips::toPixels(size.height()));
    Label4(0)->setOwnVisible(g.headerVisible);
    // Comes last because centring needs the new size; the position kept above is only provisional.
    const QPoint centre = WizardLayout::centred(Twips::screenSize(), size);
    moveWindowTwips(centre.x(), centre.y());
}

// Always shifts the step buttons, so it expects them at their small places.
void frmChartBuilder::ConvertToLarge() {
    const bool ok = vb::runSteps(u"ConvertToLarge", kScreensModule, [&](int& step) {
        step = 10;
        applyLayout(WizardLayout::geometry(WizardLayout::Mode::Large), true);
        step = 310;
    });
    // A window whose large layout failed halfway is not left on the screen.
    if (!ok)
        UnloadMe();
}

// With moveButtons false the step buttons stay where they are, which suits a window that has not
// been large yet. The reference is only read.
void frmChartBuilder::ConvertToSmall(bool& moveButtons) {
    vb::runSteps(u"ConvertToSmall", kScreensModule, [&](int& step) {
        step = 10;
        applyLayout(WizardLayout::geometry(WizardLayout::Mode::Small), moveButtons);
        step = 330;
    });
}

void frmChartBuilder::cmdChangeTheme_Click() {
    vb::runSteps(u"cmdChangeTheme_Click", kScreensModule, [&](int& step) {
        step = 10;
        // The caption decides the target and no separate flag is kept. applyLayout writes the
        // caption for the next switch, so repeated clicks alternate between the layouts.
        if (WizardLayout::switchTarget(cmdChangeTheme->text()) == WizardLayout::Mode::Small) {
            step = 20;
            bool moveButtons = true;
            ConvertToSmall(moveButtons);
            step = 30;
            btnResize->setTag(QStringLiteral("small"));
        } else {
            step = 50;
            ConvertToLarge();
            step = 60;
            btnResize->setTag(QStringLiteral("large"));
        }
        // Keeps a copy of the tag in the form itself, apart from the control that carries it.
        m_resizeTag = btnResize->tag();
    });
}

void frmChartBuilder::btnResize_Click() {
    cmdChangeTheme_Click();
}

// Meant for a window whose step buttons still stand where createScreenControls put them. That is
// the small design, so the small branch must not shift them, while the large branch does.
void frmChartBuilder::applySavedLayout(const QString& mode) {
    if (WizardLayout::modeFromSetting(mode) == WizardLayout::Mode::Large) {
        ConvertToLarge();
    } else {
        bool moveButtons = false;
        ConvertToSmall(moveButtons);
    }
    m_resizeTag = btnResize->tag();
}

// Needs the controls from createScreenControls and has to run before EnableButton, whose two lists
// are filled here.
void frmChartBuilder::InitilizeControls() {
    vb::runSteps(u"InitilizeControls", kScreensModule, [&](int& step) {
        step = 30;
        pcChartBack->setTopTwips(3300);
        step = 40;
        SetWizardBtns(btnWizard.members());
        step = 80;
        // Each screen gets the same rectangle, so they lie in one stack and EnableButton picks the
        // visible one by raising it.
        for (PictureBox* screen : GroupBox.members())
            screen->setGeometryTwips(2925, 2535, 4920, 5430);
        SetWizardScreens(GroupBox.members());
        step = 160;
        SetWizardScreenChartType();
    });
}

// ---------------------------------------------------------------------------------------------
// Hover pictures

void frmChartBuilder::MouseTrackerTimer_Timer() {
    vb::runSteps(u"MouseTrackerTimer_Timer", kScreensModule, [&](int& step) {
        for (int i = 0; i < 4; ++i) {
            // Gives 10, 60, 110 and 160, so the step tells which of the four buttons was being
            // handled.
            step = 10 + 50 * i;
            setCommandPicture(i, MouseApi::IsMouseOverControl(commandWidget(i), window()));
        }
    });
}

// Runs when the pointer is over the bare form, thus over none of the buttons. It resets their
// pictures at once and does not wait for the next tick.
void frmChartBuilder::Form_MouseMove() {
    vb::runSteps(u"Form_MouseMove", kScreensModule, [&](int& step) {
        step = 20;
        // An empty picture uncovers the resting cross painted into the background.
        btnCross->setPicture(Picture());
        step = 30;
        for (int i = 0; i < 4; ++i)
            setCommandPicture(i, false);
        step = 70;
        window()->setMousePointer(0);
    });
}

// ---------------------------------------------------------------------------------------------
// The chart-type screen
