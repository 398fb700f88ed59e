// The borderless-dialog frame on a real dialog: Esc, cross, OK and Cancel, the cross pictures, the
// title drag, and the tab layout in twips.

#include "support/ModalRunner.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "ChartBuilder/common/ui/FrameArtwork.h"
#include "ChartBuilder/common/ui/cAdvWindGUIHandler.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

namespace {

// A tabbed frame dialog as the advanced windows build one.
class FramedDialog final : public Form {
public:
    // The name matters beyond identification, since the frame picks the top of the tab column by
    // it. Passing fewer titles than tabs leaves the last tabs without a title label.
    explicit FramedDialog(const QString& name = QStringLiteral("frmAdvDataProper"), int tabs = 3, int titles = 3)
        : Form(name), m_tabs(tabs), m_titles(titles) {}

    // Null until Form_Load has run, so a test has to show or load the dialog before touching it.
    // It stays alive after the dialog closes, which lets tests read bCancelled afterwards.
    std::unique_ptr<cAdvWindGUIHandler> frame;
    ImageList ImageList1{QStringLiteral("ImageList1")};
    Image* btnCross = nullptr;
    Label* btnTitlebar = nullptr;
    Label* btnOK = nullptr;
    Label* btnCancel = nullptr;
    // These three arrays share one index per tab: panel, tab button and title with the same number
    // belong together. The title array may be shorter than the others.
    ControlArray<PictureBox> MainPanel;
    ControlArray<PictureBox> NavigationPanel;
    ControlArray<Label> NavigationTitle;
    bool acceptInput = true; // what the window's own OK validation answers
    // Records each run of the window's own OK handler, so a test can see that it ran exactly once.
    QStringList order;

protected:
    void createControls(FormWindow& w) override {
        w.setBorderless(true);
        // Esc has to reach the window even while a child has the keyboard focus; the closing test
        // sends it with the focus in a text box.
        w.setKeyPreview(true);
        // At 15 twips a pixel this is 667 by 480 pixels, the size the render test expects of the
        // grabbed image.
        w.setGeometryTwips(1500, 1500, 10005, 7200);
        w.setPicture(FrameArtwork::background());
        FrameArtwork::fillImageList(ImageList1);

        btnTitlebar = w.add<Label>(QStringLiteral("btnTitlebar"));
        btnTitlebar->setBackStyle(0);
        btnTitlebar->setGeometryTwips(0, 0, 9100, 500);
        btnTitlebar->setCaption(QStringLiteral("  Data Plot Properties"));
        btnTitlebar->setForeColor(0xFFFFFF);
        btnTitlebar->setFontBold(true);
        btnCross = w.add<Image>(QStringLiteral("btnCross"));
        // Only a starting place: the frame moves the cross to 9260, 90. Left here it would overlap
        // the title bar, which reaches to 9100.
        btnCross->setGeometryTwips(9000, 200, 285, 285);

        MainPanel = ControlArray<PictureBox>(QStringLiteral("MainPanel"), &w);
        NavigationPanel = ControlArray<PictureBox>(QStringLiteral("NavigationPanel"), &w);
        NavigationTitle = ControlArray<Label>(QStringLiteral("NavigationTitle"), &w);
        // Read through value(), which returns an empty string past the end, so more than three
        // tabs would get blank captions instead of an index failure.
        const QStringList captions{QStringLiteral("General"), QStringLiteral("Values"), QStringLiteral("Tool Tips")};
        for (int i = 0; i < m_tabs; ++i) {
            auto* panel = new PictureBox(&w);
            panel->setBorderStyle(0);
            panel->setBackColor(0xF2EEE8);
            // The position is a placeholder until AlignControls moves the panel to 2905, 1605. The
            // size does matter: 2905 + 6800 = 9705 stays inside the window, and 1605 + 4800 = 6405
            // ends above the buttons at 6600.
            panel->setGeometryTwips(0, 0, 6800, 4800);
            // The first panel alone starts visible. The frame does not hide the others during
            // layout, so the design has to do it.
            panel->setOwnVisible(i == 0);
            auto* check = w.add<CheckBox>(QStringLiteral("chkShow%1").arg(i), panel);
            check->setCaption(QStringLiteral("Show %1").arg(captions.value(i)));
            check->setGeometryTwips(300, 300, 3500, 300);
            // The number in the name follows the tab; the Esc test looks up txtValue0 by it.
            auto* text = w.add<TextBox>(QStringLiteral("txtValue%1").arg(i), panel);
            text->setGeometryTwips(300, 800, 3000, 315);
            MainPanel.add(panel, int16_t(i));

            auto* tab = new PictureBox(&w);
            tab->setBorderStyle(0);
            // With the column placed at 680, a tab of 2100 ends at 2780, just short of the panels
            // at 2905. The height of 360 also sets the spacing between tabs.
            tab->setGeometryTwips(0, 0, 2100, 360);
            // Picture 5 is the selected look and 4 the normal one, matching the first panel being
            // the visible one.
            tab->setPicture(ImageList1.picture(i == 0 ? 5 : 4));
            NavigationPanel.add(tab, int16_t(i));
            if (i < m_titles) {
                // A child of its tab, so it moves along when the frame places the tab and its
                // position is relative to the tab.
                auto* title = new Label(tab);
                title->setBackStyle(0);
                title->setCaption(captions.value(i));
                title->setGeometryTwips(150, 60, 1800, 255);
                NavigationTitle.add(title, int16_t(i));
            }
        }
        btnOK = w.add<Label>(QStringLiteral("btnOK"));
        btnOK->setBackStyle(0);
        btnOK->setAlignment(Qt::AlignCenter);
        btnOK->setCaption(QStringLiteral("OK"));
        btnOK->setGeometryTwips(6750, 6600, 1350, 390);
        btnCancel = w.add<Label>(QStringLiteral("btnCancel"));
        btnCancel->setBackStyle(0);
        btnCancel->setAlignment(Qt::AlignCenter);
        btnCancel->setCaption(QStringLiteral("Cancel"));
        btnCancel->setGeometryTwips(8400, 6600, 1350, 390);
    }

    // Depends on createControls having run, since it hands the controls made there to the frame.
    void Form_Load() override {
        frame = std::make_unique<cAdvWindGUIHandler>();
        frame->SetForm(window());
        frame->SetCrossImage(btnCross);
        frame->SetTitlebar(btnTitlebar);
        frame->SetImageList(&ImageList1);
        // The handler does not close anything itself. It only sets ReadyToClose, and the frame
        // then closes the dialog or keeps it open.
        frame->SetOKButton(btnOK, [this] {
            order << QStringLiteral("own OK");
            frame->ReadyToClose = acceptInput;
        });
        // Given no handler of its own, so Cancel closes through the frame alone.
        frame->SetCancelButton(btnCancel);
        frame->AlignControls(MainPanel, NavigationPanel, NavigationTitle);
        // The tab is the context object of the connection, so the connection ends when the tab is
        // destroyed. The tab's index, not its place in the loop, tells the frame which page to
        // show.
        NavigationPanel.forEach([this](PictureBox* tab) {
            QObject::connect(tab->events(), &ControlEvents::Click, tab,
                             [this, tab] { frame->ProcessClicks(tab->index(), MainPanel, NavigationPanel, NavigationTitle); });
        });
    }

private:
    int m_tabs;
    int m_titles;
};

class cAdvWindGUIHandlerTest : public VurloTest {
protected:
    // Events a second apart, so that no two presses make a double-click.
    static void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at = {2, 2}) {
        // Static, so the clock keeps rising across all calls and tests and no event is stamped
        // earlier than the one before.
        static quint64 time = 0;
        // The held buttons are those down after the event: a press includes its own button, a
        // release leaves it out. The position is in the widget's own pixels and is mapped to the
        // screen at the moment of sending, so it follows a dialog that has been dragged.
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        e.setTimestamp(time += 1000);
        // Delivered synchronously, so the effect can be checked on the next line without running
        // an event loop.
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(cAdvWindGUIHandlerTest, EscCrossOkAndCancelCloseAsTheFrameSays) {
    enum class Action { Esc, Cross, Cancel, OkRefused, OkAccepted };
    // The earlier value of bCancelled is varied to show who writes it: Esc sets it even from
    // false, an accepted OK clears it, and a refused OK leaves the dialog open with the true it
    // had before.
    const struct {
        Action action;
        bool bCancelledBefore;
        bool stillLoaded;
        bool bCancelledAfter;
    } cases[] = {
        {Action::Esc, false, false, true},        {Action::Esc, true, false, true}, // Esc is a cancel
        {Action::Cross, false, false, true},      {Action::Cancel, false, false, true},
        {Action::OkRefused, true, true, true},    {Action::OkAccepted, true, false, false},
    };
    for (const auto& c : cases) {
        // A new dialog for each case, because most of them end with it unloaded.
        FramedDialog dialog;
        dialog.show();
        // Set after show, since loading is what creates the frame.
        dialog.frame->bCancelled = c.bCancelledBefore;
        dialog.acceptInput = c.action != Action::OkRefused;
        switch (c.action) {
        case Action::Esc:
            dialog.window()->findChild<TextBox*>(QStringLiteral("txtValue0"))->setFocus();
            // The application may report no focus widget when the window is not active, as can
            // happen without a real desktop. The window's own focus widget then stands in.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog.window()->focusWidget(),
                            Qt::Key_Escape);
            break;
        case Action::Cross: QTest::mouseClick(dialog.btnCross, Qt::LeftButton); break;
        case Action::Cancel: QTest::mouseClick(dialog.btnCancel, Qt::LeftButton); break;
        case Action::OkRefused:
        case Action::OkAccepted: QTest::mouseClick(dialog.btnOK, Qt::LeftButton); break;
        }
        // After closing, only the dialog object and its frame are read, not the controls.
        EXPECT_EQ(dialog.isLoaded(), c.stillLoaded) << int(c.action);
        EXPECT_EQ(dialog.frame->bCancelled, c.bCancelledAfter) << int(c.action);
        if (c.action == Action::OkRefused || c.action == Action::OkAccepted) {
            EXPECT_EQ(dialog.order, QStringList{QStringLiteral("own OK")});
        }
    }
}

TEST_F(cAdvWindGUIHandlerTest, EscEndsAModalShow) {
    FramedDialog dialog;
    ModalRunner runner;
    // Has to be registered before showModal, which does not return until the dialog is closed. The
    // key is sent to the modal window itself, not to one of its controls.
    runner.whenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    dialog.showModal();
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_TRUE(dialog.frame->bCancelled);
}

TEST_F(cAdvWindGUIHandlerTest, CrossShowsHoverAndPressedPicturesAndClearsWhenTheMouseLeaves) {
    FramedDialog dialog;
    dialog.show();
    Image* cross = dialog.btnCross;
    const Picture hover = dialog.ImageList1.picture(1);
    const Picture pressed = dialog.ImageList1.picture(2);
    EXPECT_TRUE(cross->picture().isNull()); // cleared at load
    EXPECT_EQ(dialog.btnTitlebar->mousePointer(), 15);

    mouse(cross, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(cross->picture(), hover);
    // The right button shows the pressed picture just as the left one would, but its release does
    // not count as a click. That keeps the dialog open for the checks that follow.
    mouse(cross, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(cross->picture(), pressed);
    mouse(cross, QEvent::MouseMove, Qt::NoButton, Qt::RightButton); // held: stays pressed
    EXPECT_EQ(cross->picture(), pressed);
    mouse(cross, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton);
    EXPECT_TRUE(cross->picture().isNull());
    EXPECT_TRUE(dialog.isLoaded()); // a right click is no Click

    // Hover is cleared by mouse movement over a neighbouring surface, so both the window and the
    // title bar have to report it. If one were left out, the cross would stay lit when the mouse
    // left in that direction.
    for (QWidget* surface : {static_cast<QWidget*>(dialog.window()), static_cast<QWidget*>(dialog.btnTitlebar)}) {
        mouse(cross, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
        // Without a hover picture to begin with, the check for a cleared one would pass for the
        // wrong reason.
        ASSERT_EQ(cross->picture(), hover);
        mouse(surface, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {300, 5});
        EXPECT_TRUE(cross->picture().isNull()) << surface->objectName().toStdString();
    }
}

TEST_F(cAdvWindGUIHandlerTest, OnlyALeftButtonDragOnTheTitleMovesTheDialog) {
    FramedDialog dialog;
    dialog.show();
    FormWindow* w = dialog.window();
    Label* title = dialog.btnTitlebar;

    // Two drags that must not move the window: one with the right button alone, and one where the
    // left button goes down while the right is still held. The position is checked once after
    // both.
    mouse(title, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {10, 10});
    mouse(title, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {30, 40});
    mouse(title, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {30, 40});
    mouse(title, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton | Qt::RightButton, {10, 10});
    mouse(title, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton | Qt::RightButton, {30, 40});
    mouse(title, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::RightButton, {30, 40});
    mouse(title, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {30, 40});
    EXPECT_EQ(w->leftTwips(), 1500);
    EXPECT_EQ(w->topTwips(), 1500);

    // The distance is 20 pixels across and 30 down, which at 15 twips each takes the window from
    // 1500, 1500 to 1800, 1950.
    mouse(title, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {10, 10});
    EXPECT_TRUE(dialog.frame->isDragging());
    mouse(title, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {30, 40});
    EXPECT_EQ(w->leftTwips(), 1500 + 20 * 15);
    EXPECT_EQ(w->topTwips(), 1500 + 30 * 15);
    mouse(title, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {30, 40});
    EXPECT_FALSE(dialog.frame->isDragging());
    // A move after the release must have no effect, so the left edge stays at 1800.
    mouse(title, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {60, 60});
    EXPECT_EQ(w->leftTwips(), 1800);
}

TEST_F(cAdvWindGUIHandlerTest, AlignControlsPlacesTabsInOneColumnInTwips) {
    // The column starts 100 twips higher for frmAdvDataProper than for the other two names, so
    // renaming a form can shift its tabs.
    const struct {
        const char16_t* name;
        double firstTop;
    } cases[] = {{u"frmAdvDataProper", 1640}, {u"frmAdvChartCosmetics", 1740}, {u"frmStyles", 1740}};
    for (const auto& c : cases) {
        FramedDialog dialog(QString::fromUtf16(c.name));
        // Loading is enough, since the layout is done in Form_Load; nothing has to be shown.
        dialog.load();
        EXPECT_EQ(dialog.frame->firstNavigationTop(), c.firstTop);
        EXPECT_EQ(dialog.btnCross->leftTwips(), 9260);
        EXPECT_EQ(dialog.btnCross->topTwips(), 90);
        for (int16_t i = 0; i < 3; ++i) {
            EXPECT_EQ(dialog.MainPanel(i)->leftTwips(), 2905);
            EXPECT_EQ(dialog.MainPanel(i)->topTwips(), 1605);
            EXPECT_EQ(dialog.NavigationPanel(i)->leftTwips(), 680);
            // Each tab follows the one above by its height plus a gap of 100. From 1640 the tops
            // are 1640, 2100 and 2560.
            EXPECT_EQ(dialog.NavigationPanel(i)->topTwips(), c.firstTop + i * (360 + 100));
        }
        EXPECT_TRUE(dialog.MainPanel(0)->isOwnVisible());
        EXPECT_TRUE(dialog.NavigationTitle(0)->isFontBold());
        EXPECT_FALSE(dialog.MainPanel(1)->isOwnVisible()); // the design hides the others, not the frame
    }
}

TEST_F(cAdvWindGUIHandlerTest, ProcessClicksSwitchesTabsAndSkipsMissingTitles) {
    // With no title at index 2, selecting that tab must still take the bold off the first title
    // and must not fail on the missing one.
    FramedDialog dialog(QStringLiteral("frmStyles"), 3, 2); // the third tab has no title
    dialog.show();
    const Picture normal = dialog.ImageList1.picture(4);
    const Picture selected = dialog.ImageList1.picture(5);

    for (int round = 0; round < 2; ++round) { // the selected tab clicked again changes nothing
        QTest::mouseClick(dialog.NavigationPanel(2), Qt::LeftButton);
        EXPECT_EQ(dialog.NavigationPanel(0)->picture(), normal);
        EXPECT_EQ(dialog.NavigationPanel(1)->picture(), normal);
        EXPECT_EQ(dialog.NavigationPanel(2)->picture(), selected);
        EXPECT_FALSE(dialog.MainPanel(0)->isOwnVisible());
        EXPECT_TRUE(dialog.MainPanel(2)->isOwnVisible());
        EXPECT_FALSE(dialog.NavigationTitle(0)->isFontBold());
        // A clicked tab must not take the keyboard focus away from the fields in the panel.
        EXPECT_EQ(dialog.NavigationPanel(2)->focusPolicy(), Qt::NoFocus);
    }
    // Moving on from the tab without a title shows that its panel is hidden again and that a title
    // which does exist turns bold.
    QTest::mouseClick(dialog.NavigationPanel(1), Qt::LeftButton);
    EXPECT_TRUE(dialog.MainPanel(1)->isOwnVisible());
    EXPECT_FALSE(dialog.MainPanel(2)->isOwnVisible());
    EXPECT_TRUE(dialog.NavigationTitle(1)->isFontBold());
}

// Renders the dialog offscreen and checks what the eye would: the cross and the tabs where the
// layout puts them, inside the window, with nothing overlapping. VURLO_RENDER_DIR keeps the PNG.
TEST_F(cAdvWindGUIHandlerTest, RenderedDialogKeepsItsPartsApart) {
    FramedDialog dialog;
    dialog.show();
    // Puts the mouse over the cross so that its hover picture is drawn; at load the cross has no
    // picture.
    QTest::mouseMove(dialog.btnCross);
    QWidget* w = dialog.window();
    const QRect window = w->rect();
    // All of these are direct children of the window, so their rectangles share one coordinate
    // system and can be compared. The titles lie inside their tabs by design and are checked
    // separately for fit.
    QList<QRect> parts{dialog.btnCross->geometry(), dialog.btnTitlebar->geometry(), dialog.btnOK->geometry(),
                       dialog.btnCancel->geometry(), dialog.MainPanel(0)->geometry()};
    for (PictureBox* tab : dialog.NavigationPanel.members())
        parts << tab->geometry();
    for (int i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(window.contains(parts.at(i))) << i;
        // Starting at i + 1 compares each pair once and never a part with itself.
        for (int j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts.at(i).intersects(parts.at(j)))
                << i << " overlaps " << j << ": " << parts.at(i).x() << "," << parts.at(i).y() << " "
                << parts.at(i).width() << "x" << parts.at(i).height() << " / " << parts.at(j).x() << ","
                << parts.at(j).y() << " " << parts.at(j).width() << "x" << parts.at(j).height();
    }
    // Measures each caption in the label's current font, so the selected title is tested in bold.
    // A caption wider than its label would be cut off.
    for (Label* title : dialog.NavigationTitle.members())
        EXPECT_LE(title->fontMetrics().horizontalAdvance(title->caption()), title->width());
    EXPECT_GE(dialog.btnTitlebar->width(), dialog.btnTitlebar->fontMetrics().horizontalAdvance(dialog.btnTitlebar->caption()));

    const QImage image = w->grab().toImage();
    // 10005 / 15 = 667 and 7200 / 15 = 480. The size is that of the grabbed image, so it assumes a
    // device pixel ratio of 1.
    EXPECT_EQ(image.size(), QSize(667, 480));
    const QByteArray dir = qgetenv("VURLO_RENDER_DIR");
    // An unset variable reads as empty, so an ordinary run writes no files. The second picture is
    // taken after a click, to show the dialog with another tab selected.
    if (!dir.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        image.save(QString::fromLocal8Bit(dir) + QStringLiteral("/frame-dialog.png"));
        QTest::mouseClick(dialog.NavigationPanel(1), Qt::LeftButton);
        w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/frame-dialog-tab2.png"));
    }
}

} // namespace
