// Windows: registry, key preview, Esc / close box / Alt+F4 routing, load, unload, release, modal show.

#include "support/ModalRunner.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/HoverTracker.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/ScreenCursor.h"
#include "platform/forms/TextBox.h"
#include "support/TestTimes.h"

#include <QApplication>
#include <QTest>

namespace {

// Takes forms through loading, key input, closing, unloading and release, and checks control
// arrays and the screen pointer on the way. Most form tests get this class from FormRegistry,
// which keeps one default instance per type, and read the counters and lists that its handlers
// fill. The form object and its window have separate lives: unload gives up the window but keeps
// the object, and a later load builds a new window through createControls. An unloaded window is
// deleted by a deferred event, so tests that expect it gone send those events first.
class frmSample final : public Form {
public:
    frmSample() : Form(QStringLiteral("frmSample")) {}

    // Variables of the object: they survive unload and are reset by release.
    bool bCancelled = false;
    int loads = 0;
    int refuseUnloads = 0; // how many unloads QueryUnload refuses
    // Gets an entry for each query, including the refused ones.
    QList<UnloadMode> queried;
    // Keeps the form's and the text box's key events in one list, so their order can be checked.
    QStringList keys;
    // Belongs to the window and is set again on each load, so use it only while the form is
    // loaded.
    TextBox* txtName = nullptr;

protected:
    void createControls(FormWindow& w) override {
        txtName = w.add<TextBox>(QStringLiteral("txtName"));
        w.add<Label>(QStringLiteral("lblName"));
        // Lets the form's KeyDown see keys typed into a control, ahead of that control.
        w.setKeyPreview(true);
        // KeyCode is a reference: setting it to 0 swallows the key. The window is the connection's
        // context, so the connection ends with it and a new load connects afresh.
        QObject::connect(w.events(), &ControlEvents::KeyDown, &w, [this](int& KeyCode, int Shift) {
            keys << QStringLiteral("form %1/%2").arg(KeyCode).arg(Shift);
            if (KeyCode == 'Q')
                KeyCode = 0;
        });
        QObject::connect(txtName->events(), &ControlEvents::KeyDown, &w,
                         [this](int& KeyCode, int) { keys << QStringLiteral("text %1").arg(KeyCode); });
    }
    void Form_Load() override { loads++; }
    // A nonzero Cancel keeps the window loaded. With refuseUnloads at 1, the first request is
    // refused and the next goes through.
    void Form_QueryUnload(int& Cancel, UnloadMode mode) override {
        queried << mode;
        if (refuseUnloads > 0) {
            refuseUnloads--;
            Cancel = 1;
        }
    }
};

// Handlers that would touch the form's own members, taken with the form and with the window as
// context; each counts into a place that outlives the form.
class frmFocusCounter final : public Form {
public:
    explicit frmFocusCounter(int& handled) : Form(QStringLiteral("frmFocusCounter")), m_handled(handled) {}
    TextBox* txtFirst = nullptr;
    TextBox* txtSecond = nullptr;

protected:
    // The three connections differ in context: two hang on the form and one on the window. The one
    // on the window is not cut merely by the form being destroyed, though its lambda still holds
    // the form's this.
    void createControls(FormWindow& w) override {
        txtFirst = w.add<TextBox>(QStringLiteral("txtFirst"));
        txtSecond = w.add<TextBox>(QStringLiteral("txtSecond"));
        QObject::connect(txtFirst->events(), &ControlEvents::LostFocus, this, [this] { handled(); });
        QObject::connect(txtFirst->events(), &ControlEvents::LostFocus, &w, [this] { handled(); });
        QObject::connect(&w, &FormWindow::Unloaded, this, [this] { handled(); });
    }

private:
    // Reads a member on purpose, as a real handler would. A normal run adds 1; the 100 makes a run
    // with txtSecond unset stand out in the total.
    void handled() { m_handled += txtSecond ? 1 : 100; }
    // A reference to the test's own counter, which can still be read after the form is destroyed.
    int& m_handled;
};

class FormWindowTest : public VurloTest {};

TEST_F(FormWindowTest, AFormDestroyedWhileLoadedRunsNoneOfItsHandlers) {
    int handled = 0;
    auto form = std::make_unique<frmFocusCounter>(handled);
    form->show();
    // Becomes null when the window is deleted, which the end of the test relies on.
    QPointer<FormWindow> window = form->window();
    QApplication::setActiveWindow(window);
    // Focus only moves between the boxes in an active window, so the test waits for activation
    // before it counts LostFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestTimes::eventMs()));
    form->txtFirst->setFocus();
    ASSERT_TRUE(form->txtFirst->hasFocus());
    form->txtSecond->setFocus();
    // One focus change, two LostFocus connections, 1 from each: 2.
    ASSERT_EQ(handled, 2) << "both handlers run while the form lives";
    // Puts the focus back on the box that has handlers, so that hiding the window would set them
    // off.
    form->txtFirst->setFocus();

    handled = 0;
    form.reset(); // hides the window, which takes the focus away from the box
    EXPECT_EQ(handled, 0);
    // The window outlives the form until its deferred delete is delivered; sending the event here
    // avoids having to run an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// A test body does not return to an event loop, so deferred deletes are delivered by hand.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(FormWindowTest, FindsControlsByNameIgnoringCaseInRegistrationOrder) {
    FormWindow w(QStringLiteral("frmX"));
    auto* first = w.add<Label>(QStringLiteral("Caption_tb"));
    auto* panel = w.add<PictureBox>(QStringLiteral("panel"));
    // Sits inside the panel rather than directly on the window, and is still found through the
    // window.
    w.add<TextBox>(QStringLiteral("CAPTION_TB"), panel);
    EXPECT_EQ(w.findControl(QStringLiteral("caption_TB")), first);
    EXPECT_EQ(w.findControl(QStringLiteral("nothing")), nullptr);
    // Deleting a control takes it out of the registry, so the same name now finds the text box
    // registered later, and 2 of the 3 controls remain.
    delete first;
    EXPECT_EQ(w.findControl(QStringLiteral("caption_tb"))->typeName(), QStringLiteral("TextBox"));
    EXPECT_EQ(w.controls().size(), 2);
}

TEST_F(FormWindowTest, KeyPreviewSeesKeysFirstAndCanSwallowThem) {
    auto& form = FormRegistry::defaultInstance<frmSample>();
    form.load();
    form.txtName->setFocus();
    QTest::keyClick(form.txtName, Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClick(form.txtName, Qt::Key_Q);
    // Shift itself is a key (16) too; the swallowed Q reaches neither the box nor its handler.
    EXPECT_EQ(form.keys, (QStringList{QStringLiteral("form 16/1"), QStringLiteral("text 16"), QStringLiteral("form 65/1"),
                                      QStringLiteral("text 65"), QStringLiteral("form 81/0")}));
    // Compared in lower case because only the letter matters: A arrived and Q did not.
    EXPECT_EQ(form.txtName->text().toLower(), QStringLiteral("a"));
}

TEST_F(FormWindowTest, EscAloneDoesNotCloseAWindow) {
    auto& form = FormRegistry::defaultInstance<frmSample>();
    form.show();
    form.txtName->setFocus();
    QTest::keyClick(form.txtName, Qt::Key_Escape);
    EXPECT_TRUE(form.isLoaded());
    EXPECT_TRUE(form.window()->isVisible());
    // Esc does not even raise the question of unloading.
    EXPECT_TRUE(form.queried.isEmpty());
}

TEST_F(FormWindowTest, CloseBoxAsksQueryUnloadWhichMayRefuse) {
    auto& form = FormRegistry::defaultInstance<frmSample>();
    form.show();
    form.refuseUnloads = 1;
    EXPECT_FALSE(form.window()->close()); // Alt+F4 and the close box arrive as a close event
    EXPECT_TRUE(form.isLoaded());
    EXPECT_TRUE(form.window()->isVisible());
    // Taken while the window is still loaded, to follow it through to its deletion.
    QPointer<FormWindow> window = form.window();
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(form.isLoaded());
    // One entry for the refused close and one for the accepted close, both with the same mode.
    EXPECT_EQ(form.queried, (QList<UnloadMode>{UnloadMode::FromControlMenu, UnloadMode::FromControlMenu}));
    flushDeletes();
    EXPECT_TRUE(window.isNull());
}

TEST_F(FormWindowTest, UnloadKeepsVariablesReleaseResetsThem) {
    auto& form = FormRegistry::defaultInstance<frmSample>();
    form.load();
    form.bCancelled = true;
    int unloadedSignals = 0;
    QObject::connect(form.window(), &FormWindow::Unloaded, [&] { unloadedSignals++; });
    EXPECT_TRUE(form.unload());
    EXPECT_TRUE(form.unload()); // idempotent
    // The second unload also reports success but finds nothing loaded, so the signal is not sent
    // again.
    EXPECT_EQ(unloadedSignals, 1);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_TRUE(form.bCancelled);
    form.load();
    // The count carries on from the first load because the object was kept; only the window is
    // new.
    EXPECT_EQ(form.loads, 2);
    EXPECT_EQ(&FormRegistry::defaultInstance<frmSample>(), &form);

    // Destroys the object, so the reference form must not be used from here on.
    FormRegistry::release<frmSample>();
    // Asked before the next defaultInstance call, which would create a new object.
    EXPECT_FALSE(FormRegistry::exists<frmSample>());
    auto& fresh = FormRegistry::defaultInstance<frmSample>();
    EXPECT_FALSE(fresh.bCancelled);
    // Getting the default instance creates the object but does not load it.
    EXPECT_EQ(fresh.loads, 0);
}

TEST_F(FormWindowTest, AnUnloadedWindowRunsNoTimersWhileItAwaitsDeletion) {
    auto& form = FormRegistry::defaultInstance<frmSample>();
    form.load();
    QPointer<FormWindow> window = form.window();
    // Hangs on a control, not on the window itself, so unloading has to stop timers further down
    // the tree as well.
    auto* timer = new QTimer(window->findChild<TextBox*>(QStringLiteral("txtName")));
    timer->start(1);
    QPointer<QTimer> watched = timer;
    auto* tracker = new HoverTracker(window.data(), 100);
    tracker->start();
    EXPECT_TRUE(form.unload());
    // Both objects must still exist here, or the checks for stopped timers would prove nothing.
    ASSERT_TRUE(window); // deleted later, not yet
    ASSERT_TRUE(watched);
    EXPECT_FALSE(watched->isActive());
    EXPECT_FALSE(tracker->isActive());
    flushDeletes();
    EXPECT_FALSE(window);
}

TEST_F(FormWindowTest, ModalShowReturnsWhenTheWindowUnloadsFromInside) {
    auto& form = FormRegistry::defaultInstance<frmSample>();
    ModalRunner runner;
    bool modalSeen = false;
    runner.whenModal([&](QWidget* modal) {
        // Noted here and checked after showModal returns, when the form is no longer loaded.
        modalSeen = modal == form.window() && form.window()->isModal();
        form.window()->requestUnload(); // as a Cancel button of the window would
    });
    form.showModal();
    // Guards against a show that returned without the lambda having run.
    EXPECT_TRUE(runner.driverRan());
    EXPECT_TRUE(modalSeen);
    EXPECT_FALSE(form.isLoaded());
}

TEST_F(FormWindowTest, ControlArrayLoadsCopiesOfTheFirstMemberAndWalksInIndexOrder) {
    FormWindow w(QStringLiteral("frmX"));
    ControlArray<Label> titles(QStringLiteral("NavigationTitle"), &w);
    auto* designed = new Label(&w);
    designed->setCaption(QStringLiteral("General"));
    designed->setGeometryTwips(680, 1740, 1500, 300);
    titles.add(designed, 0);
    QList<int> clicked;
    // Index 0 is the only member at this point, yet the click on index 5 below is received:
    // forEach also has to reach members loaded later.
    titles.forEach([&](Label* l) { QObject::connect(l->events(), &ControlEvents::Click, [&clicked, l] { clicked << l->index(); }); });

    // Loaded as 5 and then 2, so that index order and load order differ when members() is
    // compared.
    Label* later = titles.load(5);
    Label* middle = titles.load(2);
    EXPECT_EQ(later->caption(), QStringLiteral("General"));
    EXPECT_EQ(later->geometryTwips(), designed->geometryTwips());
    // The copy takes over caption and geometry but starts hidden, whatever the first member shows.
    EXPECT_FALSE(later->isOwnVisible());
    EXPECT_TRUE(designed->isOwnVisible());
    EXPECT_EQ(titles.count(), 3);
    EXPECT_EQ(titles.lBound(), 0);
    // The bounds are the lowest and highest index in use, not the count: three members span 0 to 5
    // with gaps.
    EXPECT_EQ(titles.uBound(), 5);
    EXPECT_EQ(titles.members(), (QList<Label*>{designed, middle, later}));
    // The members share one name, and a search by it gives the first.
    EXPECT_EQ(w.findControl(QStringLiteral("navigationtitle")), designed);

    later->resize(50, 20);
    QTest::mouseClick(later, Qt::LeftButton);
    EXPECT_EQ(clicked, QList<int>{5});

    // Three misuses that throw: loading an index already in use, unloading the member placed at
    // design time, and asking for an index that was never loaded.
    EXPECT_THROW(titles.load(2), vb::Error);
    EXPECT_THROW(titles.unload(0), vb::Error);
    EXPECT_THROW(titles.item(3), vb::Error);
    titles.unload(2);
    EXPECT_FALSE(titles.exists(2));
    // Until its deferred delete the unloaded member no longer points at the window, which may go first.
    EXPECT_EQ(middle->form(), nullptr);
    EXPECT_EQ(titles.count(), 2);
}

TEST_F(FormWindowTest, ScreenPointerIsASetterNotAStack) {
    // Three calls, two of them alike, and a single set(0) at the end clears them all. If each call
    // stacked another override cursor, one reset would still leave an earlier one showing.
    ScreenCursor::set(11);
    ScreenCursor::set(11);
    ScreenCursor::set(15);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
    ScreenCursor::set(0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ScreenCursor::current(), 0);
}

} // namespace
