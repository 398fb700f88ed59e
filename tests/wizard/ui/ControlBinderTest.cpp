// The binding engine on real controls: session choices both ways, chart-attribute rows loaded by
// kind with their support rule, and the commit events that write back.

#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/SpinButton.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Error.h"
#include "session/ChartSession.h"
#include "wizard/ui/ControlBinder.h"

#include <map>

using namespace Qt::StringLiterals;
using ControlBinding::Commit;
using ControlBinding::Kind;
using ControlBinding::Row;
using ControlBinding::Source;

namespace {

// Runs the binder against live controls in one window and one session. A test adds rows, loads
// them from a map of attribute names to values and reads the controls. For the way back it changes
// a control and looks in `written`, which the attribute writer fills. Rows name their controls by
// string and are refused when the name is not found, so the fixture creates and registers the
// controls before a test adds its rows.
class ControlBinderTest : public VurloTest {
protected:
    void SetUp() override {
        VurloTest::SetUp();
        theme = window.add<ComboBox>(u"PreDefineTheme_CB"_s);
        // The editable style lets the box show a theme that is not in its list, as the session
        // test does with "Ocean".
        theme->setStyle(ComboBox::Style::DropdownCombo);
        theme->addItems({u"Default"_s, u"Custom"_s});
        animation = window.add<CheckBox>(u"chkAnimation"_s);
        check = window.add<CheckBox>(u"ShowValuesChk"_s);
        text = window.add<TextBox>(u"tbCaption"_s);
        label = window.add<Label>(u"lblCaption"_s);
        list = window.add<ComboBox>(u"valuePosition_chk"_s);
        list->addItems({u"Auto"_s, u"Above"_s, u"Below"_s});
        colour = window.add<PictureBox>(u"TooltipBGColorPicker"_s);
        spinText = window.add<TextBox>(u"DivLineThickness_TB"_s);
        spin = window.add<SpinButton>(u"DivLineThickness_SP"_s);
        spin->setRange(0, 100);
        // Built by hand because it needs an index: rows reach it as "showPercent_CHK(1)". Name and
        // index are set before it is registered, and the window is its Qt parent.
        member = new CheckBox(&window);
        member->setName(u"showPercent_CHK"_s);
        member->setIndex(1);
        window.registerControl(member);
        // The writer only records its arguments. It receives the attribute name and the control,
        // not a value, so a real writer has to read the value from the control.
        binder.setAttributeWriter([this](const QString& attribute, Control* control) {
            written.append({attribute, control});
        });
    }

    /// Loads every chart-attribute row from `values`; a name it lacks is unsupported.
    void load(const std::map<QString, QString>& values) {
        // The lookup answers nullopt for a missing name, which is different from an empty value:
        // nullopt disables the row. The first string after it is the procedure name under which
        // failing rows are logged.
        binder.load(
            [&values](const QString& name) -> std::optional<QString> {
                const auto it = values.find(name);
                return it == values.end() ? std::nullopt : std::optional<QString>(it->second);
            },
            u"SetUI_ChartBuilder", u"frmChartBuilder");
    }

    // The binder is built from the window and the session, so it is declared after both. Members
    // are destroyed in reverse order, so it also goes before them.
    FormWindow window{u"frmTest"_s};
    ChartSession session;
    ControlBinder binder{session, window};
    ComboBox* theme = nullptr;
    CheckBox* animation = nullptr;
    CheckBox* check = nullptr;
    TextBox* text = nullptr;
    Label* label = nullptr;
    ComboBox* list = nullptr;
    PictureBox* colour = nullptr;
    TextBox* spinText = nullptr;
    SpinButton* spin = nullptr;
    CheckBox* member = nullptr;
    // Holds the writes in the order they were made, so tests can check both their number and their
    // sequence.
    QList<std::pair<QString, Control*>> written;
};

TEST_F(ControlBinderTest, SessionChoicesFollowBothWaysAndTheHandlerRunsAfterTheWrite) {
    // A row's fields are given by position: control name, source, attribute names, kind, companion
    // controls, commit mode and, last, the value that picks the second button of an option pair. A
    // session row leaves all but the first two empty.
    ASSERT_TRUE(binder.addRow(Row{u"PreDefineTheme_CB"_s, Source::ThemeName, {}, {}, {}, {}, {}}));
    QList<bool> seenByHandler;
    // The handler records what the session holds, not what the box shows. It would see the old
    // value if it ran before the write.
    ASSERT_TRUE(binder.addRow(Row{u"chkAnimation"_s, Source::PreviewAnimation, {}, {}, {}, {}, {}},
                              [&] { seenByHandler.append(session.previewAnimation()); }));
    session.setThemeName(u"Ocean"_s);
    EXPECT_EQ(theme->text(), u"Ocean"_s);
    theme->setText(u"Custom"_s);
    EXPECT_EQ(session.themeName(), u"Custom"_s);

    // Showing the session ticks the box, and its handler runs for that as well.
    binder.showSession();
    // The session's animation choice starts as true, so showing it ticks the box and gives the
    // handler its first entry.
    EXPECT_EQ(animation->value(), 1);
    animation->setValue(0);
    EXPECT_FALSE(session.previewAnimation());
    // A change that comes from the session runs the box's handler too, as a change by code always did.
    session.setPreviewAnimation(true);
    EXPECT_EQ(animation->value(), 1);
    // One entry per change: true from showSession, false from the box, true from the session. A
    // second entry for one change would mean that the two directions echo each other.
    EXPECT_EQ(seenByHandler, (QList<bool>{true, false, true}));
}

TEST_F(ControlBinderTest, RowsWhoseControlIsMissingOrOfAnotherKindAreRefused) {
    EXPECT_FALSE(binder.addRow(Row{u"NoSuchControl"_s, Source::ChartAttribute, {u"x"_s}, Kind::Text, {}, {}, {}}));
    // The control exists but is a text box, which cannot show a tick. Below, a check box is
    // refused for the theme name in the same way.
    EXPECT_FALSE(binder.addRow(Row{u"tbCaption"_s, Source::ChartAttribute, {u"x"_s}, Kind::Tick, {}, {}, {}}));
    EXPECT_FALSE(binder.addRow(Row{u"ShowValuesChk"_s, Source::ThemeName, {}, {}, {}, {}, {}}));
    // The index is part of the name: only member 1 is registered, so member 0 is not found
    // although the base name matches.
    EXPECT_FALSE(binder.addRow(Row{u"showPercent_CHK(0)"_s, Source::ChartAttribute, {u"x"_s}, Kind::Tick, {}, {}, {}}));
    EXPECT_TRUE(binder.addRow(Row{u"showPercent_CHK(1)"_s, Source::ChartAttribute, {u"x"_s}, Kind::Tick, {}, {}, {}}));
    EXPECT_EQ(binder.findControl(u"showPercent_CHK(1)"_s), member);
    // A row the window must have says which control it could not find.
    LogRecorder log;
    // Where addRow just returns false, bind logs the refusal under its own name.
    binder.bind(Row{u"ShowValueChk"_s, Source::ChartAttribute, {u"x"_s}, Kind::Flag, {}, {}, {}});
    ASSERT_EQ(log.records().size(), 1);
    EXPECT_EQ(log.records()[0].procedure, u"bind"_s);
    EXPECT_TRUE(log.records()[0].description.contains(u"ShowValueChk"_s));
}

// One value to load and the state it must give. `ticked` is the check box's three-way value: 0
// clear, 1 ticked, 2 greyed.
struct TickCase {
    const char* name;
    Kind kind;
    QString value;
    int ticked;
};

TEST_F(ControlBinderTest, EachKindShowsTheBoundValue) {
    // Tick accepts any number other than zero, while Flag wants exactly 1: 5 ticks the first, but
    // 2 leaves the second clear. Number passes the value through, so 2 greys the box.
    const std::vector<TickCase> cases{
        {"tick zero", Kind::Tick, u"0"_s, 0},
        {"tick other number", Kind::Tick, u"5"_s, 1},
        {"flag one", Kind::Flag, u"1"_s, 1},
        {"flag two", Kind::Flag, u"2"_s, 0},
        {"inverted flag one", Kind::InvertedFlag, u"1"_s, 0},
        {"inverted flag zero", Kind::InvertedFlag, u"0"_s, 1},
        {"number greyed", Kind::Number, u"2"_s, 2},
    };
    for (const TickCase& c : cases) {
        // A new binder for each case, so that a load runs just the row of the kind under test.
        ControlBinder local(session, window);
        ASSERT_TRUE(local.addRow(Row{u"ShowValuesChk"_s, Source::ChartAttribute, {u"a"_s}, c.kind, {}, {}, {}})) << c.name;
        // Starts the box in a state other than the expected one, so a load that did nothing would
        // fail: 1 when 2 is expected, otherwise 2.
        check->setValue(c.ticked == 2 ? 1 : 2);
        local.load([&c](const QString&) { return std::optional<QString>(c.value); }, u"SetUI_ChartBuilder",
                   u"frmChartBuilder");
        EXPECT_EQ(check->value(), c.ticked) << c.name;
    }

    ASSERT_TRUE(binder.addRow(Row{u"tbCaption"_s, Source::ChartAttribute, {u"caption"_s}, Kind::DecodedText, {}, {}, {}}));
    ASSERT_TRUE(
        binder.addRow(Row{u"valuePosition_chk"_s, Source::ChartAttribute, {u"valueposition"_s}, Kind::ListItem, {}, {}, {}}));
    ASSERT_TRUE(
        binder.addRow(Row{u"TooltipBGColorPicker"_s, Source::ChartAttribute, {u"tooltipbgcolor"_s}, Kind::Colour, {}, {}, {}}));
    ASSERT_TRUE(binder.addRow(Row{u"DivLineThickness_TB"_s,
                                  Source::ChartAttribute,
                                  {u"divlinethickness"_s},
                                  Kind::TextAndSpin,
                                  {u"DivLineThickness_SP"_s}, {}, {}}));
    // The list value is matched without regard to case, so "below" selects "Below".
    load({{u"caption"_s, u"Sales & more"_s},
          {u"valueposition"_s, u"below"_s},
          {u"tooltipbgcolor"_s, u"FF8000"_s},
          {u"divlinethickness"_s, u"7"_s}});
    EXPECT_EQ(text->text(), u"Sales & more"_s);
    EXPECT_EQ(list->text(), u"Below"_s);
    // The attribute is written red, green, blue, but the control keeps red in the lowest byte: FF
    // 80 00 becomes 0x0080FF.
    EXPECT_EQ(colour->backColor(), 0x0080FF);
    EXPECT_EQ(spinText->text(), u"7"_s);
    // The row's main control is the text box; the spin is its companion and takes the same number.
    EXPECT_EQ(spin->value(), 7);
}

TEST_F(ControlBinderTest, AnUnsupportedAttributeDisablesItsRowAndKeepsWhatItShows) {
    // The two attribute names are tried in order. The label is a companion, so it is switched on
    // and off together with the box.
    ASSERT_TRUE(binder.addRow(
        Row{u"tbCaption"_s, Source::ChartAttribute, {u"pyaxisname"_s, u"yaxisname"_s}, Kind::Text, {u"lblCaption"_s}, {}, {}}));
    text->setText(u"before"_s);
    // An empty map leaves both names unsupported, so there is no fallback to read.
    load({});
    EXPECT_FALSE(text->isOwnEnabled());
    EXPECT_FALSE(label->isOwnEnabled());
    EXPECT_EQ(text->text(), u"before"_s);
    // The fallback is read when the first name is unsupported; the row comes back on.
    load({{u"yaxisname"_s, u"Revenue"_s}});
    EXPECT_TRUE(text->isOwnEnabled());
    EXPECT_TRUE(label->isOwnEnabled());
    EXPECT_EQ(text->text(), u"Revenue"_s);
}

TEST_F(ControlBinderTest, ARowThatCannotTakeItsValueIsLoggedAndTheNextRowGoesOn) {
    ASSERT_TRUE(binder.addRow(Row{u"ShowValuesChk"_s, Source::ChartAttribute, {u"tick"_s}, Kind::Tick, {}, {}, {}}));
    ASSERT_TRUE(
        binder.addRow(Row{u"valuePosition_chk"_s, Source::ChartAttribute, {u"position"_s}, Kind::ListItem, {}, {}, {}}));
    ASSERT_TRUE(binder.addRow(Row{u"DivLineThickness_TB"_s,
                                  Source::ChartAttribute,
                                  {u"thickness"_s},
                                  Kind::TextAndSpin,
                                  {u"DivLineThickness_SP"_s}, {}, {}}));
    // Added last on purpose: it can show its value only if the three failing rows before it do not
    // stop the load.
    ASSERT_TRUE(binder.addRow(Row{u"tbCaption"_s, Source::ChartAttribute, {u"caption"_s}, Kind::Text, {}, {}, {}}));
    check->setValue(1);
    list->setListIndex(0);
    spin->trySetValue(5);
    // Created after the rows are added, so it records nothing but the load.
    LogRecorder log;
    // Three values cannot be taken: "yes" is not a number, "Sideways" is not in the list, and 250
    // is outside the spin's range of 0 to 100.
    load({{u"tick"_s, u"yes"_s}, {u"position"_s, u"Sideways"_s}, {u"thickness"_s, u"250"_s}, {u"caption"_s, u"ok"_s}});
    // Each failing row keeps what it showed; a spin never clamps.
    EXPECT_EQ(check->value(), 1);
    EXPECT_EQ(list->text(), u"Auto"_s);
    EXPECT_EQ(spin->value(), 5);
    EXPECT_EQ(text->text(), u"ok"_s);
    ASSERT_EQ(log.records().size(), 3);
    for (const auto& record : log.records())
        EXPECT_EQ(record.procedure, u"SetUI_ChartBuilder"_s);
}

TEST_F(ControlBinderTest, CommitsWriteThroughTheAttributeWriter) {
    // The commit field is left empty in both rows, and both still write: the box as soon as it
    // changes, the text when the focus leaves it.
    ASSERT_TRUE(binder.addRow(Row{u"ShowValuesChk"_s, Source::ChartAttribute, {u"showvalues"_s}, Kind::Flag, {}, {}, {}}));
    ASSERT_TRUE(binder.addRow(Row{u"tbCaption"_s, Source::ChartAttribute, {u"caption"_s}, Kind::DecodedText, {}, {}, {}}));
    check->setValue(1);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0], std::make_pair(u"showvalues"_s, static_cast<Control*>(check)));
    // A text box writes when it is left with another text than it had when it got the focus.
    text->setText(u"a"_s);
    // The focus signals are emitted by hand, so the test needs no window on screen. The text is
    // set before GotFocus, which makes "a" the text to compare with.
    emit text->events()->GotFocus();
    emit text->events()->LostFocus(Qt::TabFocusReason);
    EXPECT_EQ(written.size(), 1);
    emit text->events()->GotFocus();
    // The comparison respects case, so going from "a" to "A" counts as a change.
    text->setText(u"A"_s);
    emit text->events()->LostFocus(Qt::TabFocusReason);
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written[1].first, u"caption"_s);
}

} // namespace

namespace {

TEST_F(ControlBinderTest, SpinPairsOptionPairsAndOwnLoadersShowTheirValue) {
    // The two buttons share a name and differ by index. Each carries its own attribute value in
    // its Tag.
    auto* first = window.add<OptionButton>(u"LegendPosition_RB"_s);
    first->setIndex(0);
    first->setTag(u"right"_s);
    auto* second = new OptionButton(&window);
    second->setName(u"LegendPosition_RB"_s);
    second->setIndex(1);
    second->setTag(u"bottom"_s);
    window.registerControl(second);
    spin->setBuddy(spinText);
    // The last field is the value that selects the second button. It is matched without regard to
    // case, so "BOTTOM" fits, and another value such as "left" selects the first button even
    // though that one's Tag is "right".
    ASSERT_TRUE(binder.addRow(Row{u"LegendPosition_RB(0)"_s, Source::ChartAttribute, {u"legendposition"_s},
                                  Kind::OptionPair, {u"LegendPosition_RB(1)"_s}, Commit::OnEvent, u"bottom"_s}));
    ASSERT_TRUE(binder.addRow(Row{u"DivLineThickness_SP"_s, Source::ChartAttribute, {u"thickness"_s}, Kind::Spin,
                                  {u"DivLineThickness_TB"_s}, Commit::Never, {}}));
    std::vector<std::optional<QString>> seen;
    // A custom row hands the value to its own loader, and the binder leaves the box's text alone.
    ASSERT_TRUE(binder.addRow(Row{u"tbCaption"_s, Source::ChartAttribute, {u"caption"_s}, Kind::Custom,
                                  {u"lblCaption"_s}, Commit::Never, {}},
                              {}, [&](const std::optional<QString>& v) { seen.push_back(v); }));
    text->setText(u"kept"_s);
    load({{u"legendposition"_s, u"BOTTOM"_s}, {u"thickness"_s, u"12"_s}, {u"caption"_s, u"x"_s}});
    EXPECT_TRUE(second->value());
    EXPECT_EQ(spin->value(), 12);
    EXPECT_EQ(spinText->text(), u"12"_s); // the spin's box follows it
    EXPECT_EQ(text->text(), u"kept"_s);   // a custom row shows nothing itself
    // Only the legend position is supplied this time, so the caption is unsupported: its box and
    // label are disabled, and the loader still runs, with nullopt.
    load({{u"legendposition"_s, u"left"_s}});
    EXPECT_TRUE(first->value());
    EXPECT_FALSE(text->isOwnEnabled());
    EXPECT_FALSE(label->isOwnEnabled());
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[0], std::optional<QString>(u"x"_s));
    EXPECT_EQ(seen[1], std::nullopt);
    // Only the selected button of a pair writes, its own Tag through the writer.
    written.clear();
    // The last load left the first button selected, so this moves the choice, and just one entry
    // may be written for it.
    second->setValue(true);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0], std::make_pair(u"legendposition"_s, static_cast<Control*>(second)));
}

TEST_F(ControlBinderTest, TextSpinOnLeavesTheSpinAndEveryChangeCommitsWithTheSpinFollowing) {
    ASSERT_TRUE(binder.addRow(Row{u"DivLineThickness_TB"_s, Source::ChartAttribute, {u"dashlen"_s},
                                  Kind::TextSpinOn, {u"DivLineThickness_SP"_s}, Commit::EveryChange, {}}));
    ASSERT_TRUE(binder.addRow(Row{u"tbCaption"_s, Source::ChartAttribute, {u"caption"_s}, Kind::Text, {},
                                  Commit::Never, {}}));
    spin->trySetValue(3);
    // Switched off beforehand, so the load has to turn the spin on for the check below to pass.
    spin->setOwnEnabled(false);
    load({{u"dashlen"_s, u"9"_s}, {u"caption"_s, u"c"_s}});
    EXPECT_EQ(spinText->text(), u"9"_s);
    EXPECT_TRUE(spin->isOwnEnabled());
    written.clear();
    // Each change of text writes at once, with no focus events. 42 also moves the spin, while "4x"
    // is written but leaves the spin at 42.
    spinText->setText(u"42"_s);
    spinText->setText(u"4x"_s); // not a number: the spin stays, the text is written all the same
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written[1].first, u"dashlen"_s);
    EXPECT_EQ(written[1].second, spinText);
    EXPECT_EQ(spin->value(), 42);
    // A row that never commits writes nothing, whatever happens to its box.
    emit text->events()->GotFocus();
    // The same focus sequence makes a committing text row write, so the unchanged count comes from
    // Commit::Never alone.
    text->setText(u"changed"_s);
    emit text->events()->LostFocus(Qt::TabFocusReason);
    EXPECT_EQ(written.size(), 2);
}

} // namespace
