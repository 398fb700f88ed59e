// The style designer: saving each type through the name prompt, the prompt's checks, the
// unsaved-value check on tab switches and OK, edit mode's Update, and the direct add that the
// titles and legend images open.

#include "StyleWindowsTestSupport.h"

#include "styles/ui/cControlState.h"
#include "platform/services/FontDialogService.h"
#include "styles/StyleTypes.h"
#include "support/ScriptedColorDialog.h"
#include "support/ScriptedFontDialog.h"
#include "styles/ui/frmStyleEdit.h"

#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using styles::StyleType;

namespace {

// Drives the style designer without a user, by emitting clicks and setting control values, and
// checks what ends up in the registry, the grid and the preview chart. Create mode is loaded
// directly and stores styles through the name prompt. Direct add is opened from a title or legend
// image and applies a font style to that object, and edit mode is opened from the style list and
// updates a style in place. For the last two, the actions inside the designer are registered
// before the call that opens it, since the checks after that call expect it to be closed.
class StyleDesignerTest : public StyleWindowsTest {
protected:
    /// The designer loaded in create mode, not shown.
    frmStyles& loadCreateMode(int chartType = 1) {
        // The chart type has to be set before loading, because loading decides from it whether the
        // Animation tab can be used.
        frmStyles& d = designer();
        d.vurlo_ChartType = chartType;
        d.load();
        return d;
    }
    // Reads the panel's own visible flag, since the designer is loaded here without being shown.
    static bool promptOpen(frmStyles& d) { return d.StyleName_Panel(0)->isOwnVisible(); }
    /// Types `name` into the open prompt and presses its Save.
    static void saveAs(frmStyles& d, const QString& name) {
        d.StyleName_TB(0)->setText(name);
        d.StyleNameOK_btn(0)->click();
    }
    // Emits the item's click event directly, so no mouse position and no visible window are
    // needed.
    static void clickItem(frmStyles& d, int16_t tab) { emit d.NavigationPanel(tab)->events()->Click(); }
    static void pressOK(frmStyles& d) { emit d.btnOK->events()->Click(); }
    /// The style list loaded, not shown, with its first row selected; the fixture drops it.
    static frmStyleEdit& listWithFirstRowSelected() {
        auto& list = FormRegistry::defaultInstance<frmStyleEdit>();
        list.load();
        // Editing from the list works on the selected row, so one has to be selected before
        // EditSelectedStyle is called.
        list.ListView1->setCurrentItem(list.ListView1->topLevelItem(0));
        return list;
    }
    void TearDown() override {
        // The list is dropped before the base fixture does its own cleaning up, so the next test
        // loads a new one.
        FormRegistry::release<frmStyleEdit>();
        StyleWindowsTest::TearDown();
    }
};

/// A control of the designer's window by name; fails the test when it has none.
template <typename T> T* named(frmStyles& d, const QString& name) {
    // A control of another type fails the test just as a missing name does, since the cast gives
    // null for both.
    auto* control = dynamic_cast<T*>(d.window()->findControl(name));
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
}

TEST_F(StyleDesignerTest, SavingEachPageUnchangedStoresItsTextUnderTheProposedName) {
    open();
    // Kept to show at the end that saving styles in create mode does not touch the chart.
    const QString before = previewXml();
    frmStyles& d = loadCreateMode();
    const struct {
        StyleType type;
        const char* name;
        const char* text;
    } cases[] = {
        {StyleType::Animation, "Animation_0",
         "<style name='Animation_0' type='ANIMATION' duration='2' start='0' param='_x' />"},
        {StyleType::Font, "Font_0", "<style name='Font_0' type='font'  bold='0' Italic='0' underline='0' isHTML='0'/>"},
        {StyleType::Blur, "Blur_0", "<style name='Blur_0' type='Blur' />"},
        {StyleType::Bevel, "Bevel_0", "<style type='Bevel' name='Bevel_0'  />"},
        {StyleType::Glow, "Glow_0", "<style name='Glow_0' type='Glow'  />"},
        {StyleType::Shadow, "Shadow_0", "<style type='Shadow' name='Shadow_0'  />"},
    };
    for (const auto& c : cases) {
        // The value of the style type doubles as the index of its tab, from Animation at 0 to
        // Shadow at 5. The prompt, pages, items and buttons all use that index.
        const auto tab = int16_t(c.type);
        clickItem(d, tab);
        ASSERT_EQ(d.bCurrentMainPanelIndex, tab) << c.name;
        d.AddStyle(tab)->click();
        ASSERT_TRUE(promptOpen(d)) << c.name;
        // None of the type is stored yet, so the count in the proposed name is 0.
        EXPECT_EQ(d.StyleName_TB(0)->text(), QString::fromLatin1(c.name));
        // Everything but the prompt's own tab item waits for the prompt.
        EXPECT_FALSE(d.btnOK->isOwnEnabled());
        EXPECT_FALSE(d.MainPanel(tab)->isOwnEnabled());
        // Saves under the proposed name, without typing one.
        d.StyleNameOK_btn(0)->click();
        EXPECT_FALSE(promptOpen(d)) << c.name;
        EXPECT_EQ(stored(c.type).value(QString::fromLatin1(c.name)), QString::fromLatin1(c.text));
        EXPECT_EQ(d.gErr_Message->caption(), u"Style Added: "_s + QString::fromLatin1(c.name));
        EXPECT_TRUE(d.btnOK->isOwnEnabled());
    }
    // Create mode writes nothing into the chart, and OK closes.
    pressOK(d);
    EXPECT_FALSE(d.isLoaded());
    EXPECT_EQ(previewXml(), before);
}

TEST_F(StyleDesignerTest, PageValuesReachTheText) {
    open();
    frmStyles& d = loadCreateMode();
    // Tab 3 is the Bevel page.
    clickItem(d, 3);
    named<TextBox>(d, u"Angle_TB"_s)->setText(u"45.0"_s); // the same number: left out
    named<TextBox>(d, u"Distance_TB"_s)->setText(u"12"_s);
    named<TextBox>(d, u"Strength_TB"_s)->setText(u"200"_s);
    d.AddStyle(3)->click();
    saveAs(d, u"Raised"_s);
    // Only the two values that differ from the defaults are written. The angle is absent because
    // 45.0 equals its default.
    EXPECT_EQ(stored(StyleType::Bevel).value(u"Raised"_s),
              u"<style type='Bevel' name='Raised'  Distance='12' Strength='200' />"_s);

    clickItem(d, 1);
    d.FontName_CB->setText(u"times new roman"_s);
    EXPECT_EQ(d.FontName_CB->text(), u"Times New Roman"_s); // re-cased as typed
    // Replacing the text while the user types would otherwise leave the cursor in the wrong place
    // for the next letter.
    EXPECT_EQ(d.FontName_CB->cursorPosition(), d.FontName_CB->text().size());
    // Equal to the default size 9, so the stored text below has no size attribute.
    d.FontSize_tb->setText(u"9.0"_s);
    d.Underline_chk->setValue(1);
    d.AddStyle(1)->click();
    saveAs(d, u"Body"_s);
    EXPECT_EQ(stored(StyleType::Font).value(u"Body"_s),
              u"<style name='Body' type='font'  font='Times New Roman' bold='0' Italic='0' underline='1' isHTML='0'/>"_s);

    clickItem(d, 0);
    // Index 1 is _y in the property list; the same index in the easing list is Bounce.
    d.Property_CB->setListIndex(1);
    d.Easing_CB->setListIndex(1);
    d.AddStyle(0)->click();
    saveAs(d, u"Drop"_s);
    EXPECT_EQ(stored(StyleType::Animation).value(u"Drop"_s),
              u"<style name='Drop' type='ANIMATION' duration='2' start='0' param='_y' easing='Bounce' />"_s);
}

TEST_F(StyleDesignerTest, ANumberBoxRefusesWhatItsSpinCannotTakeAndNoStyleIsSavedWithIt) {
    open();
    frmStyles& d = loadCreateMode();
    clickItem(d, 3);
    auto* distance = named<TextBox>(d, u"Distance_TB"_s);
    auto* strength = named<TextBox>(d, u"Strength_TB"_s);
    auto* quality = named<TextBox>(d, u"Quality_tb"_s);
    const struct {
        TextBox* box;
        QString typed;
        // Part of the refusal text, so the test checks the stated range without depending on the
        // whole sentence.
        QString takes;
    } cases[] = {{distance, u"abc"_s, u"from 0 to 999"_s},
                 {strength, u"300"_s, u"from 0 to 255"_s},
                 // The quality is a count of passes.
                 {quality, u"2,5"_s, u"a whole number"_s},
                 {quality, u"2.5"_s, u"a whole number"_s},
                 // No length cap cuts a long paste into a number the box would take.
                 {distance, u"12345"_s, u"from 0 to 999"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        c.box->setText(c.typed);
        // The refused text stays in the box for the user to correct; it is neither cleared nor
        // cut.
        EXPECT_EQ(c.box->text(), c.typed);
        EXPECT_TRUE(c.box->isRefused());
        EXPECT_TRUE(c.box->refusal().contains(c.takes));
        // A refused value stops the save before the prompt opens, and a message says so instead.
        d.AddStyle(3)->click();
        EXPECT_FALSE(promptOpen(d));
        EXPECT_TRUE(d.gErr_Message->caption().contains(u"cannot take"_s));
        EXPECT_TRUE(stored(StyleType::Bevel).isEmpty());
        // 4 suits all three boxes. It lifts the refusal, so the next row starts with every box
        // accepted.
        c.box->setText(u"4"_s);
        EXPECT_FALSE(c.box->isRefused());
    }
    d.AddStyle(3)->click();
    ASSERT_TRUE(promptOpen(d));
    // Enter in the name box saves as the Save button does.
    d.StyleName_TB(0)->setText(u"Raised"_s);
    // The test has no real keyboard focus to rely on, so the key goes straight to the name box.
    QTest::keyClick(d.StyleName_TB(0), Qt::Key_Return);
    EXPECT_FALSE(promptOpen(d));
    EXPECT_TRUE(stored(StyleType::Bevel).contains(u"Raised"_s));
}

TEST_F(StyleDesignerTest, TheColourAndFontDialogsFillTheFontPage) {
    open();
    frmStyles& d = loadCreateMode();
    clickItem(d, 1);
    // The answers are queued and used up in order: the first click gets a colour, and the second
    // and third get a cancelled dialog.
    TestServices::colors().answerNext(QColor(0x12, 0x34, 0x56));
    TestServices::colors().answerNext(std::nullopt);
    TestServices::colors().answerNext(std::nullopt);
    emit d.bgColor_picker->events()->Click();
    emit d.bgColor_picker->events()->Click(); // a second dialog cancelled keeps the first choice
    emit d.borderColor_picker->events()->Click(); // cancelled on no colour: still none
    // The tag holds the state of a colour box. "changed" gets the colour written, "nocolor" keeps
    // it out, which is why the style below has a background but no border colour.
    EXPECT_EQ(d.bgColor_picker->tag(), u"changed"_s);
    EXPECT_EQ(d.borderColor_picker->tag(), u"nocolor"_s);
    // The dialog's size of 10.5 arrives in the box as 10. Black is the default font colour and
    // therefore does not appear in the stored text.
    TestServices::fonts().answerNext(FontChoice{u"Courier New"_s, 10.5, true, true, false, QColor(0, 0, 0)});
    emit d.btnFontSelect->events()->Click();
    EXPECT_EQ(d.FontName_CB->text(), u"Courier New"_s);
    EXPECT_EQ(d.FontSize_tb->text(), u"10"_s);
    d.AddStyle(1)->click();
    saveAs(d, u"Code"_s);
    EXPECT_EQ(stored(StyleType::Font).value(u"Code"_s),
              u"<style name='Code' type='font'  font='Courier New' size='10' bold='1' Italic='1' underline='0' "
              "bgcolor='123456' isHTML='0'/>"_s);
}

TEST_F(StyleDesignerTest, MarkupInValuesLeavesTheChartWellFormed) {
    frmChartBuilder& form = open();
    // Registered before the image is clicked, because the designer is opened and closed within
    // that click.
    whenShown([&](frmChartBuilder&) {
        frmStyles& d = designer();
        d.FontName_CB->setText(u"A<b & 'c'"_s);
        d.leftMargin_tb->setText(u"12"_s);
        emit d.btnOK->events()->Click();
    });
    form.TitleCosmetics_Click(2);
    const QString style = stored(StyleType::Font).value(u"Font_0"_s);
    EXPECT_TRUE(XmlDoc::parse(style));
    // Reading the attribute undoes the escaping, so the value matches what was typed into the box.
    EXPECT_EQ(mXMLUtils::GetRootAttribute(u"font"_s, style), u"A<b & 'c'"_s);
    EXPECT_EQ(mXMLUtils::GetRootAttribute(u"leftMargin"_s, style), u"12"_s);
    // The text in the grid must parse as a whole too, not just the single style.
    EXPECT_TRUE(XmlDoc::parse(gridStyles()));
    EXPECT_TRUE(previewStyles().contains(u"XAXISNAME"_s));
}

TEST_F(StyleDesignerTest, ThePromptRefusesBadNames) {
    open();
    // A glow style, while the saves below are blur styles: a name may be used only once across all
    // types.
    styles::storeStyle(StyleType::Glow, u"Taken"_s, u"<style name='Taken' type='Glow'  />"_s);
    frmStyles& d = loadCreateMode();
    const QString taken = u"Style name already exists."_s;
    const QString empty = u"Please enter 'Style Name'."_s;
    const QString badCharacters = u"A style name cannot hold | , ' \" < > &, tabs or line breaks."_s;
    // The last row shows what is allowed. "taken" differs from "Taken" in case alone and counts as
    // another name, and three spaces count as a name as well.
    const struct {
        QString name;
        QString message; // "" when the name is taken
    } cases[] = {
        {u""_s, empty},          {u"Taken"_s, taken},       {u"a|b"_s, badCharacters},
        {u"a,b"_s, badCharacters}, {u"it's"_s, badCharacters}, {u"say \"x\""_s, badCharacters},
        {u"<b>"_s, badCharacters}, {u"x>y"_s, badCharacters},  {u"R&D"_s, badCharacters},
        {u"tab\there"_s, badCharacters},
        {u"taken"_s, QString()}, {u"   "_s, QString()},
    };
    clickItem(d, 2);
    for (const auto& c : cases) {
        d.AddStyle(2)->click();
        ASSERT_TRUE(promptOpen(d));
        saveAs(d, c.name);
        // An empty message marks a name that must be accepted: the prompt closes and the style is
        // stored.
        if (c.message.isEmpty()) {
            EXPECT_FALSE(promptOpen(d)) << c.name.toStdString();
            EXPECT_TRUE(stored(StyleType::Blur).contains(c.name)) << c.name.toStdString();
            continue;
        }
        EXPECT_TRUE(promptOpen(d)) << c.name.toStdString();
        EXPECT_EQ(d.gErr_Message->caption(), c.message) << c.name.toStdString();
        EXPECT_FALSE(stored(StyleType::Blur).contains(c.name)) << c.name.toStdString();
        // The prompt stays open after a refusal, so it is closed here and the next row can open it
        // again.
        d.StyleNameCancel_Btn(0)->click();
    }

    // The Animation tab wants a type first; the message closes the prompt.
    clickItem(d, 0);
    d.AddStyle(0)->click();
    // The selection is cleared only after the prompt has opened, so it is the save that has to
    // notice it.
    d.Property_CB->setListIndex(-1);
    saveAs(d, u"Moving"_s);
    EXPECT_EQ(d.gErr_Message->caption(), u"Please select 'Style Animation Type'."_s);
    EXPECT_FALSE(promptOpen(d));
    EXPECT_TRUE(stored(StyleType::Animation).isEmpty());
}

TEST_F(StyleDesignerTest, LeavingAChangedTabAsksForANameFirst) {
    open();
    frmStyles& d = loadCreateMode();
    clickItem(d, 2);
    // A change of letter case alone, or of the alignment list, is no change.
    d.FontName_CB->setText(u"VERDANA"_s);
    // Alignment is not among the values compared for unsaved changes, so this must not bring up
    // the prompt on the next tab switch.
    d.align_CB->setListIndex(1);
    clickItem(d, 3);
    ASSERT_EQ(d.bCurrentMainPanelIndex, 3);
    EXPECT_FALSE(promptOpen(d));

    // A change on another page counts too, and the prompt is for the shown tab.
    named<TextBox>(d, u"Blur_BlurX_tb"_s)->setText(u"7"_s);
    clickItem(d, 4);
    // The switch is held back while the prompt is open, so the shown tab has not moved.
    EXPECT_EQ(d.bCurrentMainPanelIndex, 3);
    ASSERT_TRUE(promptOpen(d));
    // The panel's tag carries the index of the tab whose style the prompt will save.
    EXPECT_EQ(d.StyleName_Panel(0)->tag(), u"3"_s);
    EXPECT_EQ(d.StyleName_TB(0)->text(), u"Bevel_0"_s);
    // While the prompt is open, a label takes the place of the tab's Add button.
    EXPECT_TRUE(d.AddStyle_lbl(3)->isOwnVisible());
    EXPECT_EQ(d.AddStyle_lbl(3)->caption(), u"Save Style As"_s);
    EXPECT_FALSE(d.AddStyle(3)->isOwnVisible());
    // Only the item of the tab being saved stays enabled, so no other tab can be chosen in
    // between.
    EXPECT_TRUE(d.NavigationPanel(3)->isOwnEnabled());
    EXPECT_FALSE(d.NavigationPanel(4)->isOwnEnabled());

    // Discard goes on to the tab asked for, and the changed values are the new baseline.
    d.StyleNameCancel_Btn(0)->click();
    EXPECT_EQ(d.bCurrentMainPanelIndex, 4);
    EXPECT_FALSE(promptOpen(d));
    EXPECT_EQ(named<TextBox>(d, u"Blur_BlurX_tb"_s)->text(), u"7"_s);
    // The 7 in the blur box is now part of the baseline, so this switch goes through without
    // asking again.
    clickItem(d, 5);
    EXPECT_EQ(d.bCurrentMainPanelIndex, 5);

    // Save stores the shown tab's style and stays on it; a whole number in plain digits ("0210"
    // would be the default, 210, and left out).
    named<TextBox>(d, u"Shadow_Angle_TB"_s)->setText(u"0200"_s);
    clickItem(d, 1);
    ASSERT_TRUE(promptOpen(d));
    d.StyleNameOK_btn(0)->click();
    // Unlike Discard, Save does not go on to the tab that was asked for. The switch has to be
    // requested again, as below.
    EXPECT_EQ(d.bCurrentMainPanelIndex, 5);
    EXPECT_EQ(stored(StyleType::Shadow).value(u"Shadow_0"_s),
              u"<style type='Shadow' name='Shadow_0'  Angle='200' />"_s);
    // Saving has renewed the baseline, so the same click now changes the tab at once.
    clickItem(d, 1);
    EXPECT_EQ(d.bCurrentMainPanelIndex, 1);
}

TEST_F(StyleDesignerTest, OkInCreateModeAsksForTheUnsavedStyle) {
    open();
    frmStyles& d = loadCreateMode();
    // The change is on the Glow page, but the prompt is opened for the Animation tab, which is the
    // one shown.
    named<TextBox>(d, u"Glow_Alpha_tb"_s)->setText(u"80"_s);
    pressOK(d);
    // OK must not close the designer while a value is unsaved.
    ASSERT_TRUE(d.isLoaded());
    ASSERT_TRUE(promptOpen(d));
    EXPECT_EQ(d.StyleName_TB(0)->text(), u"Animation_0"_s); // the shown tab's next name
    d.StyleNameCancel_Btn(0)->click();
    // Discard has accepted the changed value as the baseline, so the second OK finds nothing
    // unsaved and closes.
    pressOK(d);
    EXPECT_FALSE(d.isLoaded());
}

TEST_F(StyleDesignerTest, ChartsWithoutAnimationOpenOnTheFontTab) {
    open();
    // The first seven types have no animation. Type 1 comes last as the opposite case and shows
    // that the Animation item is enabled again on a later load.
    for (const int type : {3, 4, 5, 6, 22, 38, 39, 1}) {
        frmStyles& d = loadCreateMode(type);
        const bool animated = type == 1;
        EXPECT_EQ(d.bCurrentMainPanelIndex, animated ? 0 : 1) << type;
        EXPECT_EQ(d.NavigationPanel(0)->isOwnEnabled(), animated) << type;
        // Unloading lets the next type be applied by a full load of the same designer.
        d.unload();
    }
}

TEST_F(StyleDesignerTest, AMessageShowsForElevenTicksAndALaterOneKeepsTheCount) {
    open();
    frmStyles& d = loadCreateMode();
    // Real ticks would add to the count, so the timer is stopped and its handler is called by
    // hand.
    d.Timer_Error->stop(); // the test ticks
    d.ShowStyleMessage(u"first"_s);
    // Setting a message does not show it yet; it becomes visible through the ticks.
    EXPECT_FALSE(d.gErr_Message->isOwnVisible());
    for (int tick = 1; tick <= 5; ++tick)
        d.Timer_Error_Timer();
    EXPECT_TRUE(d.gErr_Message->isOwnVisible());
    // Replaces the text only. The five ticks already counted stay, so the second message is
    // visible for a shorter time than the first would have been.
    d.ShowStyleMessage(u"second"_s);
    // Stopped once more after the new message, so that the remaining ticks are again only the ones
    // called here.
    d.Timer_Error->stop();
    EXPECT_EQ(d.gErr_Message->caption(), u"second"_s);
    for (int tick = 6; tick <= 11; ++tick)
        d.Timer_Error_Timer();
    EXPECT_TRUE(d.gErr_Message->isOwnVisible());
    // The twelfth call. Eleven have kept the message up; this one hides it and sets the count back
    // to 0.
    d.Timer_Error_Timer();
    EXPECT_FALSE(d.gErr_Message->isOwnVisible());
    EXPECT_EQ(d.iErrorTicks, 0);
}

TEST_F(StyleDesignerTest, EachOpeningStartsOnTheFirstTab) {
    open();
    frmStyles& d = loadCreateMode();
    clickItem(d, 4);
    // The designer object stays the same, so this checks that loading it again resets the tab
    // rather than keeping number 4.
    d.unload();
    d.load();
    EXPECT_EQ(d.bCurrentMainPanelIndex, 0);
    EXPECT_TRUE(d.MainPanel(0)->isOwnVisible());
    EXPECT_FALSE(d.MainPanel(4)->isOwnVisible());
    // A value on the first page is changed after reloading, which shows that the unsaved check
    // works on the second opening as well.
    named<TextBox>(d, u"Start_TB"_s)->setText(u"3"_s);
    clickItem(d, 2);
    EXPECT_EQ(d.StyleName_Panel(0)->tag(), u"0"_s);
}

TEST_F(StyleDesignerTest, TheSnapshotComparesValuesIgnoringCase) {
    open();
    frmStyles& d = loadCreateMode();
    // A snapshot of the test's own, independent of the one the designer uses for its tab switches.
    cControlState state;
    Control* changed = nullptr;
    state.setFormToCheck(d.window());
    d.FontName_CB->setText(u"Arial"_s);
    EXPECT_FALSE(state.CheckValues(changed)); // no snapshot yet: nothing differs
    // Takes the present values as the baseline, with Arial already in the font box.
    state.SetDefaultsValues();
    d.FontName_CB->setText(u"ARIAL"_s);
    // The prompt's name box is not part of the comparison, so typing a name does not count as an
    // unsaved style value.
    d.StyleName_TB(0)->setText(u"anything"_s);
    EXPECT_FALSE(state.CheckValues(changed));
    // A colour box from no colour to white is no change either.
    d.bgColor_picker->setBackColor(0xFFFFFF);
    d.bgColor_picker->setTag(QString());
    EXPECT_FALSE(state.CheckValues(changed));
    d.FontSize_tb->setText(u"11"_s);
    // Two controls now differ, which makes it visible that the first one is the one reported.
    named<TextBox>(d, u"Glow_Alpha_tb"_s)->setText(u"1"_s);
    ASSERT_TRUE(state.CheckValues(changed));
    EXPECT_EQ(changed, static_cast<Control*>(d.FontSize_tb.data())); // the first in the window's order
    // Putting the old values back is enough. The comparison is between values and does not record
    // that something was touched.
    d.FontSize_tb->setText(u"9"_s);
    named<TextBox>(d, u"Glow_Alpha_tb"_s)->setText(u"100"_s);
    EXPECT_FALSE(state.CheckValues(changed));
}

// ---------------------------------------------------------------------------------------------
// Direct add from the titles and legend images

TEST_F(StyleDesignerTest, TheCaptionImageAddsAFontStyleToTheChart) {
    frmChartBuilder& form = open();
    // The empty align at the end is expected because the caption shows the alignment list. The
    // axis and legend styles further down have none.
    const QString expectedStyle =
        u"<style name='Font_0' type='font'  font='Arial' size='12' color='336699' bold='1' Italic='0' "
        "underline='0' isHTML='0' align=''/>"_s;
    whenShown([&](frmChartBuilder&) {
        frmStyles& d = designer();
        EXPECT_TRUE(d.bDirectAdd);
        EXPECT_EQ(d.gObjectName, u"CAPTION"_s);
        EXPECT_EQ(d.bCurrentMainPanelIndex, 1);
        // A direct add is about one font style, so every item except Font at index 1 is disabled.
        for (int16_t i = 0; i < 6; ++i)
            EXPECT_EQ(d.NavigationPanel(i)->isOwnEnabled(), i == 1) << i;
        EXPECT_FALSE(d.AddStyle(1)->isOwnVisible());
        EXPECT_TRUE(d.align_CB->isOwnVisible());
        EXPECT_EQ(d.Bold_chk->value(), 1);
        EXPECT_EQ(d.FontName_CB->text(), u"Arial"_s);
        // No font style is stored yet, so the proposal ends in 0. OK then applies the style under
        // this name without asking for one.
        EXPECT_EQ(d.StyleName_TB(0)->text(), u"Font_0"_s);
        // The Font item asks nothing in a direct add, and OK still applies the style.
        emit d.NavigationPanel(1)->events()->Click();
        EXPECT_FALSE(d.StyleName_Panel(0)->isOwnVisible());
        emit d.btnOK->events()->Click();
    });
    form.TitleCosmetics_Click(0);
    EXPECT_FALSE(FormRegistry::exists<frmStyles>()); // a direct add drops the designer
    const QString composed = u"<styles><definition>"_s + expectedStyle +
                             u"</definition><application><apply toObject='CAPTION' styles='Font_0' />"
                             "</application></styles>"_s;
    // The grid holds the composed text itself, with its single quotes and spacing.
    EXPECT_EQ(gridStyles(), composed);
    // The preview has been through the DOM, so the expected text is brought into that form before
    // comparing.
    EXPECT_EQ(previewStyles(), domText(composed));
}

TEST_F(StyleDesignerTest, TheAxisImagesShowNoAlignmentAndReuseTheObjectsFontStyle) {
    frmChartBuilder& form = open(
        u"<chart><set label='A' value='1'/><styles><definition><style name='Axis' type='font' font='Tahoma' "
        "bold='0' color='FF0000'/></definition><application><apply toObject='YAXISNAME' styles='Axis' />"
        "</application></styles></chart>"_s);
    whenShown([&](frmChartBuilder&) {
        frmStyles& d = designer();
        EXPECT_FALSE(d.align_CB->isOwnVisible());
        // The object already has a font style, so its name is taken over instead of proposing
        // Font_0. Saving then replaces that style.
        EXPECT_EQ(d.StyleName_TB(0)->text(), u"Axis"_s);
        EXPECT_EQ(d.FontName_CB->text(), u"Tahoma"_s);
        EXPECT_EQ(d.Bold_chk->value(), 0);
        // The picker stores blue in the high byte and red in the low one, so FF0000 from the chart
        // becomes 0x0000FF.
        EXPECT_EQ(d.FontColor_picker->backColor(), 0x0000FF);
        d.FontSize_tb->setText(u"14"_s);
        emit d.btnOK->events()->Click();
    });
    form.TitleCosmetics_Click(3);
    EXPECT_EQ(stored(StyleType::Font).value(u"Axis"_s),
              u"<style name='Axis' type='font'  font='Tahoma' size='14' color='FF0000' bold='0' Italic='0' "
              "underline='0' isHTML='0'/>"_s);
    // Saving under the name already applied must not list it twice for the object.
    EXPECT_EQ(styles::StyleRegistry::current().applications().value(u"YAXISNAME"_s).keys(), QStringList{u"Axis"_s});
}

TEST_F(StyleDesignerTest, TheLegendImageProposesAFreeNameAndLeavesOnCancel) {
    frmChartBuilder& form = open();
    // One Font style left after a deletion, named as the next count would be.
    styles::storeStyle(StyleType::Font, u"Font_1"_s, u"<style name='Font_1' type='font'  bold='0' Italic='0' "
                                                     "underline='0' isHTML='0'/>"_s);
    whenShown([&](frmChartBuilder&) {
        frmStyles& d = designer();
        EXPECT_EQ(d.gObjectName, u"LEGEND"_s);
        EXPECT_EQ(d.Bold_chk->value(), 0);
        EXPECT_EQ(d.isHTML_chk->value(), 1);
        EXPECT_EQ(d.leftMargin_tb->text(), u"3"_s);
        EXPECT_FALSE(d.letterSpacing_tb->isOwnEnabled());
        EXPECT_FALSE(d.align_CB->isOwnVisible());
        // One font is stored, so counting alone would give Font_1. That name is taken, and the
        // proposal moves on to the next free number, 2.
        EXPECT_EQ(d.StyleName_TB(0)->text(), u"Font_2"_s);
        emit d.btnCancel->events()->Click();
    });
    // Taken before the designer opens, to show that Cancel leaves the chart as it was.
    const QString before = previewXml();
    form.LegendCosmetics_Click(1);
    EXPECT_EQ(previewXml(), before);
    // Cancel also leaves no trace in the registry: the object has no application, not even an
    // empty one.
    EXPECT_FALSE(styles::StyleRegistry::current().applications().contains(u"LEGEND"_s));

    // The same image is opened a second time and now confirmed. The name is still Font_2, since
    // the cancelled round stored nothing.
    whenShown([&](frmChartBuilder&) { emit designer().btnOK->events()->Click(); });
    form.LegendCosmetics_Click(1);
    EXPECT_EQ(stored(StyleType::Font).value(u"Font_2"_s),
              u"<style name='Font_2' type='font'  font='Arial' size='12' color='336699' bold='0' Italic='0' "
              "underline='0' leftMargin='3' isHTML='1'/>"_s);
    EXPECT_EQ(gridStyles(), u"<styles><definition>"_s + stored(StyleType::Font).value(u"Font_2"_s) +
                                u"</definition><application><apply toObject='LEGEND' styles='Font_2' />"
                                "</application></styles>"_s);
}

TEST_F(StyleDesignerTest, AFontValueTheChartLacksKeepsTheDesignersOwnAndTheDesignerStillOpens) {
    frmChartBuilder& form = open();
    // Only the size is bound: the name and the colour keep the designer's defaults.
    WizardModule::setDefaultsProvider([](const QString&) {
        auto d = vb::makeAttributeDictionary();
        d->set(u"outcnvbasefontsize"_s, u"15"_s);
        return d;
    });
    // Brings the form up to date with the defaults just set, before the image takes its font
    // values from them.
    form.UpdateGUI(u"frmChartBuilder"_s, false);
    // The checks inside the callback run only if the designer opens. The flag turns an opening
    // that never happens into a failure.
    bool shown = false;
    whenShown([&](frmChartBuilder&) {
        shown = true;
        frmStyles& d = designer();
        EXPECT_EQ(d.gObjectName, u"SUBCAPTION"_s);
        EXPECT_EQ(d.Bold_chk->value(), 1);
        EXPECT_EQ(d.FontName_CB->text(), u"Verdana"_s);
        // The one bound value replaces the designer's default size of 9, while the name and the
        // black colour around it remain the designer's own.
        EXPECT_EQ(d.FontSize_tb->text(), u"15"_s);
        EXPECT_EQ(d.FontColor_picker->backColor(), 0);
        emit d.btnOK->events()->Click();
    });
    form.TitleCosmetics_Click(1);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(FormRegistry::exists<frmStyles>());
    EXPECT_EQ(styles::StyleRegistry::current().applications().value(u"SUBCAPTION"_s).keys(), QStringList{u"Font_0"_s});

    // The legend, with no font bound at all, opens on the designer's defaults too.
    WizardModule::setDefaultsProvider([](const QString&) { return vb::makeAttributeDictionary(); });
    // Reset, because the first opening has already set it to true.
    shown = false;
    whenShown([&](frmChartBuilder&) {
        shown = true;
        frmStyles& d = designer();
        EXPECT_EQ(d.gObjectName, u"LEGEND"_s);
        EXPECT_EQ(d.FontName_CB->text(), u"Verdana"_s);
        EXPECT_EQ(d.FontSize_tb->text(), u"9"_s);
        EXPECT_EQ(d.isHTML_chk->value(), 1);
        emit d.btnCancel->events()->Click();
    });
    form.LegendCosmetics_Click(1);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(FormRegistry::exists<frmStyles>());
}

// ---------------------------------------------------------------------------------------------
// Edit mode, opened from the style list

TEST_F(StyleDesignerTest, EditModeUpdatesTheStyleInPlaceAndRewritesTheChart) {
    open(u"<chart><set label='A' value='1'/><styles><definition>"
         "<style type='Shadow' name='Deep' Distance='5' COLOR='112233'/>"
         "<style name='Soft' type='Glow' alpha='50'/></definition><application>"
         "<apply toObject='CAPTION' styles='Deep,Soft' /></application></styles></chart>"_s);
    // The first row is the shadow style Deep, which the tab and name checks below rely on.
    frmStyleEdit& list = listWithFirstRowSelected();
    ModalRunner runner;
    // EditSelectedStyle returns only after the designer has closed, so what happens inside it is
    // registered beforehand.
    runner.whenModal([&](QWidget*) {
        frmStyles& d = designer();
        EXPECT_TRUE(d.bEditMode);
        // The tab follows the type of the selected style: Shadow is 5.
        EXPECT_EQ(d.bCurrentMainPanelIndex, 5);
        EXPECT_EQ(d.AddStyle(5)->caption(), u"Update"_s);
        EXPECT_EQ(d.StyleName_TB(0)->text(), u"Deep"_s);
        EXPECT_EQ(named<TextBox>(d, u"Shadow_Distance_TB"_s)->text(), u"5"_s);
        // COLOR is found despite its capitals, and 112233 turns into 0x332211 because the picker
        // holds blue in the high byte.
        EXPECT_EQ(named<PictureBox>(d, u"Shadow_Color_picker"_s)->backColor(), 0x332211);
        // The shown tab's own item would drop the edit; it does nothing.
        emit d.NavigationPanel(5)->events()->Click();
        EXPECT_EQ(d.AddStyle(5)->caption(), u"Update"_s);
        EXPECT_FALSE(d.StyleName_Panel(0)->isOwnVisible());
        named<TextBox>(d, u"Shadow_Alpha_tb"_s)->setText(u"30"_s);
        // Update writes to the chart at once while the designer stays open. The double quotes in
        // the next check are those of the DOM.
        d.AddStyle(5)->click();
        EXPECT_TRUE(previewStyles().contains(u"Alpha=\"30\""_s));
        // A second change after Update: OK has to save it too, and in edit mode it does so without
        // the name prompt.
        named<TextBox>(d, u"Shadow_Alpha_tb"_s)->setText(u"40"_s);
        emit d.btnOK->events()->Click();
    });
    list.EditSelectedStyle();
    EXPECT_FALSE(designer().isLoaded());
    // Cleared on closing, so that the next opening does not start as an edit.
    EXPECT_FALSE(designer().bEditMode);
    // The style is rewritten in the builder's form: the attributes follow its fixed order, and
    // COLOR from the chart becomes Color.
    const QString deep = u"<style type='Shadow' name='Deep'  Distance='5' Color='112233' Alpha='40' />"_s;
    EXPECT_EQ(stored(StyleType::Shadow).value(u"Deep"_s), deep);
    EXPECT_EQ(stored(StyleType::Shadow).keys().first(), u"Deep"_s);
    // Deep stays the first definition in the chart as well, so the edit has not moved it behind
    // Soft.
    EXPECT_TRUE(gridStyles().startsWith(u"<styles><definition>"_s + deep));
}

TEST_F(StyleDesignerTest, AnEditedFontStyleKeepsItsColoursAndALoadedColourIsWrittenBack) {
    open(u"<chart><set label='A' value='1'/><styles><definition>"
         "<style name='Boxed' type='font' bold='1' bgcolor='EEEEEE'/></definition><application>"
         "<apply toObject='LEGEND' styles='Boxed' /></application></styles></chart>"_s);
    frmStyleEdit& list = listWithFirstRowSelected();
    ModalRunner runner;
    runner.whenModal([&](QWidget*) {
        frmStyles& d = designer();
        // The size is the only value changed, so everything else in the stored text comes from
        // loading the style.
        d.FontSize_tb->setText(u"10"_s);
        emit d.btnOK->events()->Click();
    });
    list.EditSelectedStyle();
    // The border box showed no colour and stays out; the loaded background goes back in.
    EXPECT_EQ(stored(StyleType::Font).value(u"Boxed"_s),
              u"<style name='Boxed' type='font'  size='10' bold='1' Italic='0' underline='0' bgcolor='EEEEEE' "
              "isHTML='0'/>"_s);
}

TEST_F(StyleDesignerTest, TicksAChartCannotHoldLeaveTheBoxesAsTheyWere) {
    // Three ticks hold values that are neither 0 nor 1: 7, a number far beyond the integer range,
    // and a word. Only isHTML has a usable one.
    open(u"<chart><set label='A' value='1'/><styles><definition>"
         "<style name='Odd' type='font' bold='7' Italic='1e300' underline='yes' isHTML='1'/></definition>"
         "<application><apply toObject='LEGEND' styles='Odd' /></application></styles></chart>"_s);
    frmStyleEdit& list = listWithFirstRowSelected();
    ModalRunner runner;
    // Confirms at once without touching a control, so the result shows purely what loading made of
    // the values.
    runner.whenModal([&](QWidget*) { emit designer().btnOK->events()->Click(); });
    list.EditSelectedStyle();
    // The three unusable ticks are written as 0, the state the boxes had before loading, while
    // isHTML keeps the 1 from the chart.
    EXPECT_EQ(stored(StyleType::Font).value(u"Odd"_s),
              u"<style name='Odd' type='font'  bold='0' Italic='0' underline='0' isHTML='1'/>"_s);
}

} // namespace
