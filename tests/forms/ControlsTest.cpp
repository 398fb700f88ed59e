// The control rules on real widgets: change events, own flags, twips, lists, spins, option pairs.

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/QVButton.h"
#include "platform/forms/SpinButton.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Error.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Google Test builds a new fixture for each test, so every test starts with an empty window and
// may reuse control names. As a member, the window exists before SetUp runs and is destroyed after
// TearDown.
class ControlsTest : public VurloTest {
protected:
    FormWindow window{QStringLiteral("frmTest")};
};

// Counts Change or Click and records, at each run, what the control showed, to prove the handler
// ran before the setter returned.
struct Recorder {
    int runs = 0;
    QStringList seen;
};

TEST_F(ControlsTest, CodeChangesRaiseTheirEventBeforeReturningAndOnlyOnARealChange) {
    auto* text = window.add<TextBox>(QStringLiteral("txt"));
    auto* check = window.add<CheckBox>(QStringLiteral("chk"));
    auto* combo = window.add<ComboBox>(QStringLiteral("cbo"));
    combo->addItems({QStringLiteral("Left"), QStringLiteral("Right")});
    // The starting selection is made before any handler is connected, so it does not appear in the
    // recorded clicks.
    combo->setListIndex(0);
    auto* spin = window.add<SpinButton>(QStringLiteral("sp"));
    spin->setRange(0, 10);

    Recorder textRec, checkRec, comboRec, spinRec;
    QObject::connect(text->events(), &ControlEvents::Change, [&] {
        textRec.runs++;
        textRec.seen << text->text();
    });
    QObject::connect(check->events(), &ControlEvents::Click, [&] {
        checkRec.runs++;
        checkRec.seen << QString::number(check->value());
    });
    QObject::connect(combo->events(), &ControlEvents::Click, [&] {
        comboRec.runs++;
        comboRec.seen << combo->text();
    });
    QObject::connect(spin->events(), &ControlEvents::Change, [&] {
        spinRec.runs++;
        spinRec.seen << QString::number(spin->value());
    });

    text->setText(QStringLiteral("abc"));
    // No event loop runs between the setter and this check. An event that was queued instead of
    // raised directly would leave the list empty here.
    EXPECT_EQ(textRec.seen, QStringList{QStringLiteral("abc")});
    text->setText(QStringLiteral("abc"));
    EXPECT_EQ(textRec.runs, 1);

    check->setValue(1);
    check->setValue(1);
    check->setValue(2); // ticked -> grey is a change too
    EXPECT_EQ(checkRec.seen, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    ASSERT_TRUE(combo->selectListText(QStringLiteral("right")));
    // The return value says that the text was found, not that the selection moved: this second
    // call is true as well, yet adds no Click. The recorded text has the list's own spelling,
    // "Right".
    ASSERT_TRUE(combo->selectListText(QStringLiteral("RIGHT")));
    EXPECT_EQ(comboRec.seen, QStringList{QStringLiteral("Right")});

    ASSERT_TRUE(spin->trySetValue(4));
    // As with the list, true means the value was accepted; setting 4 over 4 raises no second
    // Change.
    ASSERT_TRUE(spin->trySetValue(4));
    EXPECT_EQ(spinRec.seen, QStringList{QStringLiteral("4")});
}

TEST_F(ControlsTest, OwnFlagsIgnoreTheContainer) {
    auto* panel = window.add<PictureBox>(QStringLiteral("panel"));
    auto* inner = window.add<TextBox>(QStringLiteral("inner"), panel);
    // Qt's isEnabled() answers for the whole chain of parents, while the own flags hold what was
    // set on the control itself. Disabling and hiding the panel must therefore leave both own
    // flags of inner true.
    panel->setOwnEnabled(false);
    panel->setOwnVisible(false);
    EXPECT_FALSE(inner->isEnabled()); // what Qt says: effectively disabled
    EXPECT_TRUE(inner->isOwnEnabled());
    EXPECT_TRUE(inner->isOwnVisible());
    inner->setOwnEnabled(false);
    panel->setOwnEnabled(true);
    EXPECT_FALSE(inner->isOwnEnabled()); // its own flag survives the container's change
    EXPECT_FALSE(panel->isOwnVisible());
    EXPECT_TRUE(window.add<Label>(QStringLiteral("lbl"))->isOwnVisible()); // in a window never shown
}

TEST_F(ControlsTest, TwipsStayAsGivenWhilePixelsAreRounded) {
    auto* box = window.add<PictureBox>(QStringLiteral("box"));
    // The arguments are left, top, width and height, at 15 twips to a pixel. 680 / 15 = 45.3 gives
    // 45, 1640 / 15 = 109.3 gives 109, 1500 / 15 is exactly 100 and 397 / 15 = 26.5 (26.47) gives
    // 26.
    box->setGeometryTwips(680, 1640, 1500, 397);
    EXPECT_EQ(box->topTwips(), 1640); // a read-back of pixels would give 1635
    EXPECT_EQ(box->heightTwips(), 397);
    EXPECT_EQ(box->geometry(), QRect(45, 109, 100, 26));

    // A move made by Qt (a layout) is taken back into twips.
    box->move(10, 20);
    // The new position is worked back from pixels: 10 * 15 = 150 and 20 * 15 = 300. The move did
    // not touch the width, which keeps its 1500.
    EXPECT_EQ(box->leftTwips(), 150);
    EXPECT_EQ(box->topTwips(), 300);
    EXPECT_EQ(box->widthTwips(), 1500);
}

TEST_F(ControlsTest, ListsSelectTextIgnoringCaseAndReportAMiss) {
    auto* combo = window.add<ComboBox>(QStringLiteral("labeldisplay"));
    combo->addItems({QStringLiteral("Auto"), QStringLiteral("Wrap"), QStringLiteral("Stagger")});
    combo->setListIndex(1);
    int clicks = 0;
    QObject::connect(combo->events(), &ControlEvents::Click, [&] { clicks++; });

    EXPECT_TRUE(combo->selectListText(QStringLiteral("sTaGgEr")));
    EXPECT_EQ(combo->listIndex(), 2);
    EXPECT_FALSE(combo->selectListText(QStringLiteral("Rotate")));
    EXPECT_FALSE(combo->selectListText(QStringLiteral("Stag"))); // whole texts only
    // Both misses leave the earlier selection alone instead of clearing it, and of the three
    // attempts just the match raised a Click.
    EXPECT_EQ(combo->listIndex(), 2);
    EXPECT_EQ(clicks, 1);
    // With three entries the valid indexes run from 0 to 2, and -1 stands for no selection. Index
    // 3 throws, whereas a text that isn't in the list is merely reported as false.
    EXPECT_THROW(combo->setListIndex(3), vb::Error);
    combo->setListIndex(-1);
    EXPECT_EQ(combo->text(), QString());
    EXPECT_EQ(clicks, 1); // a change to no selection raises nothing
}

TEST_F(ControlsTest, DropdownComboRaisesChangeForTypedAndSetTextButNotForSelection) {
    auto* combo = window.add<ComboBox>(QStringLiteral("cbChartType"));
    combo->setStyle(ComboBox::Style::DropdownCombo);
    combo->addItems({QStringLiteral("Single Series"), QStringLiteral("Multi Series")});
    int changes = 0, clicks = 0;
    QObject::connect(combo->events(), &ControlEvents::Change, [&] { changes++; });
    QObject::connect(combo->events(), &ControlEvents::Click, [&] { clicks++; });

    combo->setListIndex(1);
    EXPECT_EQ(clicks, 1);
    // Selecting an entry also changes the text in the line, but it counts as a Click and not as a
    // Change.
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(combo->setText(QStringLiteral("Anything")));
    EXPECT_TRUE(combo->setText(QStringLiteral("Anything")));
    EXPECT_EQ(changes, 1);
    QTest::keyClicks(combo, QStringLiteral("xy"));
    // One Change came from the two equal setText calls, and each typed letter adds its own: 1 + 2
    // = 3.
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(combo->text().endsWith(QStringLiteral("xy")));
}

// A chart's text far beyond QLineEdit's default cap of 32,767 characters shows whole in a text box
// and in a dropdown combo's line, and an edit at its end keeps the rest.
TEST_F(ControlsTest, ALongTextIsNeverCut) {
    const QString longText = QString(100000, u'c') + QStringLiteral("end");
    auto* text = window.add<TextBox>(QStringLiteral("tbCaption"));
    auto* combo = window.add<ComboBox>(QStringLiteral("cbFont"));
    combo->setStyle(ComboBox::Style::DropdownCombo);
    QLineEdit* comboLine = combo->lineEdit();
    ASSERT_NE(comboLine, nullptr);
    // QLineEdit::setText is not virtual, so through this pointer the base class's own setter runs
    // for both controls. The raised length limit must therefore hold in the line edit itself, not
    // just in a setter of TextBox.
    for (QLineEdit* edit : {static_cast<QLineEdit*>(text), comboLine}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        edit->setText(longText);
        EXPECT_EQ(edit->text(), longText);
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QStringLiteral("Dx"));
        // Backspace removes the final "d" and the typed "Dx" follows, so the text must end in
        // "enDx" with the 100,000 letters before it untouched.
        EXPECT_EQ(edit->text(), longText.chopped(1) + QStringLiteral("Dx"));
    }
}

// A text too long to edit at typing speed is held whole: the box shows its start, takes no typing,
// and gives the whole text back; a shorter text makes it a box like any other again.
TEST_F(ControlsTest, ATextTooLongToEditIsHeldWhole) {
    // The two extra letters take the text just past the longest one that is still edited in place.
    const QString longText = QString(TextBox::kLongestEdited, u'a') + QStringLiteral("bc");
    auto* text = window.add<TextBox>(QStringLiteral("tbCaption"));
    QStringList seen;
    QObject::connect(text->events(), &ControlEvents::Change, [&] { seen << text->text(); });
    text->setText(longText);
    EXPECT_EQ(text->text(), longText);
    EXPECT_TRUE(text->holdsLongText());
    // The qualified call reads what the line edit itself contains, which is the short start on
    // show. TextBox::text() returns the held whole.
    EXPECT_LT(text->QLineEdit::text().size(), 2000);
    EXPECT_EQ(seen, QStringList{longText});
    text->end(false);
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClicks(text, QStringLiteral("x"));
    EXPECT_EQ(text->text(), longText);
    // The lock flag reports what the program asked for. It stays false here although the keys
    // above were refused, so refusing keys for a long text must not be stored as a lock.
    EXPECT_FALSE(text->isLocked());
    EXPECT_EQ(seen.size(), 1);
    text->setText(QStringLiteral("short"));
    EXPECT_FALSE(text->holdsLongText());
    QTest::keyClicks(text, QStringLiteral("er"));
    EXPECT_EQ(text->text(), QStringLiteral("shorter"));
    // A box the program locked stays locked after a long text.
    text->setLocked(true);
    text->setText(longText);
    text->setText(QStringLiteral("s"));
    EXPECT_TRUE(text->isLocked());
    EXPECT_TRUE(text->isReadOnly());
}

// A paste of characters no XML can hold keeps the rest of its text in the box, the caret after it,
// and the box says how many it left out; tab, line breaks and paired surrogates are characters.
TEST_F(ControlsTest, APasteKeepsOnlyCharactersAChartCanHoldAndSaysWhatItLeftOut) {
    auto* text = window.add<TextBox>(QStringLiteral("tbCaption"));
    window.show();
    QStringList seen;
    QObject::connect(text->events(), &ControlEvents::Change, [&] { seen << text->text(); });
    const struct {
        const char* what;
        QString pasted;
        QString kept;
    } cases[] = {
        {"control characters", QStringLiteral("a\u0001b\u001Fc\u0008"), QStringLiteral("abc")},
        {"non-characters", QStringLiteral("d\uFFFEe\uFFFF"), QStringLiteral("de")},
        {"lone surrogates", QStringLiteral("f") + QChar(0xD800) + QStringLiteral("g") + QChar(0xDC00),
         QStringLiteral("fg")},
        {"tab, line breaks, a pair and U+FFFD", QStringLiteral("\t\r\n\U0001F600\uFFFD"),
         QStringLiteral("\t\r\n\U0001F600\uFFFD")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        text->setText(QStringLiteral("[]"));
        // With the caret between the brackets, the checks below also show that the text on both
        // sides of the paste survives and that the caret ends right behind the pasted part.
        text->setCursorPosition(1);
        // Putting "[]" into the box raises a Change of its own, which has to be forgotten before
        // the paste is judged.
        seen.clear();
        QApplication::clipboard()->setText(c.pasted);
        // A tip of its own before the paste: whatever the box says replaces it.
        QToolTip::showText(text->mapToGlobal(QPoint()), QStringLiteral("before"), text);
        text->paste();
        EXPECT_EQ(text->text(), QStringLiteral("[") + c.kept + QStringLiteral("]"));
        EXPECT_EQ(text->cursorPosition(), 1 + c.kept.size());
        // The box never held what it left out, so nothing else ever saw it.
        EXPECT_EQ(seen, QStringList{text->text()});
        // Sizes count UTF-16 units. The first case pastes 6 and keeps 3, so 3 are reported. In the
        // last case the emoji counts as 2, all 6 units stay, and the earlier tip must still be
        // showing.
        const qsizetype dropped = c.pasted.size() - c.kept.size();
        EXPECT_EQ(QToolTip::text(), dropped > 0 ? TextBox::droppedCharacters(dropped) : QStringLiteral("before"));
    }
    // The cases above drop 3, 2, 2 and 0 units, so the singular wording needs a check of its own.
    EXPECT_TRUE(TextBox::droppedCharacters(1).startsWith(QStringLiteral("1 character was left out")));
}

TEST_F(ControlsTest, SpinRefusesOutOfRangeValuesAndStepsWithinTheRange) {
    auto* text = window.add<TextBox>(QStringLiteral("Alpha_tb"));
    auto* spin = window.add<SpinButton>(QStringLiteral("Alpha_sp"));
    spin->setRange(0, 100);
    spin->setBuddy(text);
    // The start value lies one below the upper bound and is set before the handler is connected,
    // so it is not counted in changes.
    ASSERT_TRUE(spin->trySetValue(99));
    int changes = 0;
    QObject::connect(spin->events(), &ControlEvents::Change, [&] { changes++; });

    EXPECT_FALSE(spin->trySetValue(150)); // a plain spin box would clamp to 100
    EXPECT_FALSE(spin->trySetValue(-1));
    EXPECT_EQ(spin->value(), 99);
    EXPECT_EQ(changes, 0);

    // The arrow is looked up by its object name, so renaming that child breaks this test. The
    // click takes 99 to 100, which shows that the bound itself belongs to the range.
    QTest::mouseClick(spin->findChild<QWidget*>(QStringLiteral("up")), Qt::LeftButton);
    EXPECT_EQ(spin->value(), 100);
    EXPECT_EQ(text->text(), QStringLiteral("100"));
    spin->stepUp(); // at the bound nothing happens
    EXPECT_EQ(spin->value(), 100);
    // The single Change comes from the mouse click; neither the refused values nor the step at the
    // bound raised one.
    EXPECT_EQ(changes, 1);
    spin->stepDown();
    EXPECT_EQ(text->text(), QStringLiteral("99"));
}

TEST_F(ControlsTest, OptionPairSetInCodeClearsThePartnerAndClicksOnlyTheOneSet) {
    auto* group = window.add<PictureBox>(QStringLiteral("grp"));
    auto* first = window.add<OptionButton>(QStringLiteral("LegendPosition_RB"), group);
    auto* second = window.add<OptionButton>(QStringLiteral("LegendPosition_RB2"), group);
    QStringList clicks;
    QObject::connect(first->events(), &ControlEvents::Click, [&] { clicks << QStringLiteral("first"); });
    QObject::connect(second->events(), &ControlEvents::Click, [&] { clicks << QStringLiteral("second"); });

    first->setValue(true);
    second->setValue(true);
    EXPECT_FALSE(first->value());
    // Setting the second button cleared the first, but the cleared one raises no Click, so there
    // are two entries and not three.
    EXPECT_EQ(clicks, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    second->setValue(true);
    EXPECT_EQ(clicks.size(), 2);
    second->setValue(false); // Qt alone would ignore this on an exclusive group
    EXPECT_FALSE(second->value());
    // Clearing the chosen button does not hand the choice back to its partner: a pair with neither
    // set is a valid state.
    EXPECT_FALSE(first->value());
}

TEST_F(ControlsTest, CheckBoxValueFromText) {
    auto* check = window.add<CheckBox>(QStringLiteral("chk"));
    // Text is rounded to a whole number before the range 0 to 2 is checked: 1.6 becomes 2, and 0.5
    // becomes 0 but still counts as accepted. Empty text, letters, 3 and -1 are refused.
    const struct {
        const char16_t* text;
        bool accepted;
        int value;
    } cases[] = {{u"1", true, 1}, {u"1.6", true, 2},  {u"0.5", true, 0}, {u"2", true, 2},
                 {u"", false, 0}, {u"abc", false, 0}, {u"3", false, 0},  {u"-1", false, 0}};
    for (const auto& c : cases) {
        // Starting from 0 each time means that a refused text must leave 0 behind, whatever the
        // case before it had set.
        check->setValue(0);
        EXPECT_EQ(check->setValueText(QString::fromUtf16(c.text)), c.accepted)
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(check->value(), c.value) << QString::fromUtf16(c.text).toStdString();
    }
    // A number out of range throws when set directly, whereas the text route above answers false.
    EXPECT_THROW(check->setValue(5), vb::Error);
}

TEST_F(ControlsTest, UserOnlyEventsDoNotFireFromCode) {
    auto* button = window.add<QVButton>(QStringLiteral("btnUpdateChart"));
    auto* label = window.add<Label>(QStringLiteral("lbl"));
    label->resize(80, 20);
    button->resize(80, 20);
    QList<int> presses;
    int labelClicks = 0;
    QObject::connect(button, &QVButton::Press, [&](int index) { presses << index; });
    QObject::connect(label->events(), &ControlEvents::Click, [&] { labelClicks++; });

    button->setCaption(QStringLiteral("Apply"));
    button->setOwnEnabled(false);
    button->setOwnEnabled(true);
    // A QLabel left on its default format would take this caption for rich text. The plain format
    // checked below makes the tags show as typed.
    label->setCaption(QStringLiteral("<b>x</b>"));
    EXPECT_TRUE(presses.isEmpty());
    EXPECT_EQ(labelClicks, 0);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);

    button->setIndex(3);
    QTest::mouseClick(button, Qt::LeftButton);
    // The right button must not count as a Click, so the two mouse clicks on the label give a
    // total of 1.
    QTest::mouseClick(label, Qt::RightButton);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(presses, QList<int>{3});
    EXPECT_EQ(labelClicks, 1);
}

TEST_F(ControlsTest, MouseEventsInOldOrderAndStoppedAtSurfaces) {
    auto* label = window.add<Label>(QStringLiteral("lbl"));
    label->setGeometryTwips(150, 150, 1500, 300);
    QStringList log;
    QObject::connect(label->events(), &ControlEvents::MouseDown, [&](int b, int, double x, double y) {
        log << QStringLiteral("down %1 %2 %3").arg(b).arg(x).arg(y);
    });
    QObject::connect(label->events(), &ControlEvents::MouseUp,
                     [&](int, int, double, double) { log << QStringLiteral("up"); });
    QObject::connect(label->events(), &ControlEvents::Click, [&] { log << QStringLiteral("click"); });
    QObject::connect(label->events(), &ControlEvents::DblClick, [&] { log << QStringLiteral("dbl"); });
    int formDowns = 0;
    // Qt passes a mouse event that a widget does not accept on to its parent. This counter shows
    // whether the label's press gets through to the window.
    QObject::connect(window.events(), &ControlEvents::MouseDown, [&] { formDowns++; });

    // Qt's own order for a double-click: press, release, press, double-click, release.
    const auto send = [&](QEvent::Type type, quint64 time) {
        QMouseEvent e(type, QPointF(2, 3), label->mapToGlobal(QPointF(2, 3)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        // The times are given by hand so the result does not depend on how fast the test runs. The
        // second press and the double-click share the stamp 1100, as both come from one push of
        // the button.
        e.setTimestamp(time);
        QApplication::sendEvent(label, &e);
    };
    send(QEvent::MouseButtonPress, 1000);
    send(QEvent::MouseButtonRelease, 1010);
    send(QEvent::MouseButtonPress, 1100);
    send(QEvent::MouseButtonDblClick, 1100);
    send(QEvent::MouseButtonRelease, 1110);
    // The entries don't match the five events one to one. The first release gives both "up" and
    // "click", the second press gives nothing, and the last release gives "up" without another
    // click. The point (2, 3) in pixels arrives as 30 and 45 twips.
    EXPECT_EQ(log, (QStringList{QStringLiteral("down 1 30 45"), QStringLiteral("up"), QStringLiteral("click"),
                                QStringLiteral("dbl"), QStringLiteral("up")}));
    EXPECT_EQ(formDowns, 0); // the label's press does not reach the window

    // A disabled control raises none of them.
    log.clear();
    label->setOwnEnabled(false);
    // sendEvent hands the event straight to the label, so it is the disabled label that must drop
    // it. The series starts nearly four seconds after the last one, so it can't be taken for a
    // continuation of that double-click.
    send(QEvent::MouseButtonPress, 5000);
    send(QEvent::MouseButtonRelease, 5010);
    send(QEvent::MouseButtonPress, 5100);
    send(QEvent::MouseButtonDblClick, 5100);
    send(QEvent::MouseButtonRelease, 5110);
    EXPECT_TRUE(log.isEmpty()) << log.join(u',').toStdString();
}

TEST_F(ControlsTest, KeyCodeAndKeyAsciiCanSwallowOrChangeAKey) {
    auto* text = window.add<TextBox>(QStringLiteral("txt"));
    // Handlers get the key by reference and may rewrite it, with 0 swallowing it. KeyDown sees the
    // key and not the character, so a small "x" arrives as 'X'.
    QObject::connect(text->events(), &ControlEvents::KeyDown, [](int& KeyCode, int) {
        if (KeyCode == 'X')
            KeyCode = 0;
    });
    QObject::connect(text->events(), &ControlEvents::KeyPress, [](int& KeyAscii) {
        if (KeyAscii == 'a')
            KeyAscii = 'b';
        else if (KeyAscii == '#')
            KeyAscii = 0;
    });
    // Traced key by key: "a" is changed to "b", "x" is stopped at KeyDown, "c" passes, "#" is
    // stopped at KeyPress and "d" passes, which leaves "bcd".
    QTest::keyClicks(text, QStringLiteral("axc#d"));
    EXPECT_EQ(text->text(), QStringLiteral("bcd"));
}

} // namespace
