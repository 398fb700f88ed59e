// Screen 3 of the wizard window: data labels, data values and tool tips.

#include "frmChartBuilder.h"

#include "ControlBinder.h"
#include "common/ui/CommonAPIs.h"
#include "frmChartBuilderDesign.h"
#include "frmChartBuilderOptionKit.h"
#include "platform/vb/Number.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"
#include "session/ChartSession.h"

#include <span>

using namespace frmChartBuilderDesign;
using namespace OptionKit;
using ControlBinding::Commit;
using ControlBinding::Kind;
using ControlBinding::Row;
using ControlBinding::Source;

namespace {

/// What a label-display item stands for: the attribute pair and whether the stagger row shows.
/// The list offers the items in this order (it sorts them itself).
struct LabelDisplay {
    // Text shown in the list. It also serves as the lookup key: the click handler compares it,
    // lower-cased, with the box's text, and the loader selects the list entry by it. Rewording an
    // item here changes the list and both lookups together.
    const char16_t* item;
    // Value written to the labelDisplay attribute. It does not identify an entry on its own,
    // because "rotate" belongs to both the vertical and the slanted item; slantLabels tells those
    // two apart.
    const char16_t* labelDisplay;
    const char16_t* slantLabels;
    // True for an item that needs the row with the number of stagger lines. It decides the row's
    // visibility, the height of the label frame and the place of the whole value group.
    bool stagger;
};
// Read in both directions: Opt4LblCBLabelDisplay_Click goes from item to attributes, and the
// loader in bindDataPropertiesRows goes from attributes to item. A new entry whose labelDisplay is
// already taken needs its own rule in the loader, as "Slanted" has.
constexpr LabelDisplay kLabelDisplays[] = {
    {u"Wrapped", u"wrap", u"0", false},
    {u"Staggered", u"stagger", u"0", true},
    {u"Rotated (Vertical)", u"rotate", u"0", false},
    {u"Slanted", u"rotate", u"1", false},
    {u"Normal", u"none", u"0", false},
    {u"Automatic", u"auto", u"0", false},
};

// The value group's places while the stagger row shows; any other label display lifts the group.
constexpr double kValuesFrameTop = 1890;
constexpr double kValuesCheckTop = 1770; ///< the check box and its help image
// ShowValuesContainer's top. Its child controls are placed relative to it, so moving the container
// carries them along.
constexpr double kValuesContainerTop = 2040;
constexpr double kLabelsFrameHeight = 1400;
constexpr double kLabelsFrameHeightUnstaggered = 1040;
// Subtracted from the three value-group tops when no stagger row shows: the frame goes from 1890
// to 1650, the check box and its help image from 1770 to 1530, and the container from 2040 to
// 1800.
constexpr double kUnstaggeredLift = 240;

/// A control that an attribute of the chart type brings, and its caption label if any. Ticking the
/// master box enables it only where the chart type has the attribute, unless `always` says so.
struct Dependent {
    const char16_t* attribute;
    // Name as ControlBinder::findControl takes it, so an element of a control array carries its
    // index in brackets, as in "showPercent_CHK(0)". It must match the name and index given in
    // createDataPropertiesScreen.
    const char16_t* control;
    const char16_t* label;
    // Counts only when the master box is ticked. Unticking disables the detail either way, and
    // offWhenZero does not look at this flag.
    bool always = false;
};
constexpr Dependent kValueDependents[] = {{u"rotatevalues", u"Opt4ValChkrotateValues", nullptr},
                                          {u"placevaluesinside", u"Opt4ValChkplaceValuesInside", nullptr},
                                          {u"valueposition", u"valuePosition_chk", u"Label3(3)"},
                                          {u"showpercentvalues", u"showPercent_CHK(0)", nullptr}};
// The shadow box and the two colour pickers follow the master box whatever the chart type offers;
// only the percentage box depends on its attribute being there.
constexpr Dependent kTooltipDependents[] = {
    {u"showpercentintooltip", u"showPercent_CHK(1)", nullptr},
    {u"showtooltipshadow", u"TooltipShadowChk", nullptr, true},
    {u"tooltipbordercolor", u"ToolTipBorderColorPicker", u"TooltipBorderColorLbl", true},
    {u"tooltipbgcolor", u"TooltipBGColorPicker", u"TooltipBGColorLbl", true}};

/// A bound value that must be a number, compared with `n`; a value that is none fails the load.
bool isNumber(const QString& value, double n) {
    // The value is compared as a number, not as text, so the verdict does not hang on how a zero
    // is spelled.
    const auto parsed = vb::parseNumber(value);
    if (!parsed)
        throw vb::Error(vb::ErrorNumber::TypeMismatch);
    return *parsed == n;
}

void setDependent(const ControlBinder& binder, bool enabled, const Dependent& d) {
    // The control and its caption change state together. A detail without a caption has a null
    // label, which must be skipped before the name is turned into a string.
    for (const char16_t* name : {d.control, d.label}) {
        if (!name)
            continue;
        // A name the binder does not find is passed over silently, so a mistyped name in a
        // Dependent table shows up only as a control that never changes state.
        if (Control* control = binder.findControl(QString::fromUtf16(name)))
            control->setOwnEnabled(enabled);
    }
}

/// A master box's click: unticked disables every detail, ticked enables those the chart type has
/// (or that always follow); a detail the chart type lacks keeps its state.
void followMaster(frmChartBuilder& form, const ControlBinder& binder, bool on, std::span<const Dependent> details) {
    // For example, when tool tips are ticked on a chart type without "showpercentintooltip", the
    // shadow box and both colour pickers are enabled while showPercent_CHK(1) stays as it was.
    // When they are unticked, all four are disabled without asking about the chart type.
    for (const Dependent& d : details) {
        if (!on)
            setDependent(binder, false, d);
        else if (d.always || form.IsAttributeExists(QString::fromUtf16(d.attribute)))
            setDependent(binder, true, d);
    }
}

/// The loader of a master box: a loaded 0 switches its details off again, each where the chart type
/// has it.
ControlBinder::RowLoader offWhenZero(frmChartBuilder& form, const ControlBinder& binder,
                                     std::span<const Dependent> details) {
    // The returned loader runs after this function has ended. It holds the form and the binder by
    // reference and the details as a span, so all three must outlive it; the namespace-level
    // tables do, but a local array would not. A missing value or a number other than 0 changes
    // nothing: this loader only disables, and enabling is left to the click handlers. A value that
    // is no number throws out of the loader.
    return [&form, &binder, details](const std::optional<QString>& value) {
        if (!value || !isNumber(*value, 0))
            return;
        // The test here is whether GetAttValue yields a value, not IsAttributeExists as in
        // followMaster. A detail marked `always` gets no exception, so it is left alone when its
        // attribute has no value.
        for (const Dependent& d : details) {
            if (form.GetAttValue(QString::fromUtf16(d.attribute)))
                setDependent(binder, false, d);
        }
    };
}

} // namespace

// Builds the controls under the names that the binding rows, the Dependent tables and the click
// handlers look up; renaming one means changing it there too. The label-display box is left empty
// here and gets its items from fillLabelDisplayList.
void frmChartBuilder::createDataPropertiesScreen(FormWindow& w, PictureBox* screen) {
    // The three frames lie behind the label, value and tool-tip groups.
    frame(w, screen, QStringLiteral("Shape6"), 3, {90, 240, 4680, 960});
    // The value group is created at its lower places, those used while the stagger row shows.
    // Opt4LblCBLabelDisplay_Click later sets the places that suit the chosen item.
    frame(w, screen, QStringLiteral("Shape6"), 4, {90, kValuesFrameTop, 4680, 1200});
    frame(w, screen, QStringLiteral("Shape6"), 5, {90, 3330, 4680, 1530});

    Opt4ChkShowLabels = check(w, screen, QStringLiteral("Opt4ChkShowLabels"), {255, 120, 1980, 255},
                              QStringLiteral("Show data labels"));
    label(w, screen, QStringLiteral("Opt4LblLblDisplay"), {420, 465, 900, 195}, QStringLiteral("Display as"));
    Opt4LblCBLabelDisplay = new ComboBox(screen, ComboBox::Style::DropdownList);
    Opt4LblCBLabelDisplay->setName(QStringLiteral("Opt4LblCBLabelDisplay"));
    w.registerControl(Opt4LblCBLabelDisplay);
    place(Opt4LblCBLabelDisplay, 1470, 435, 2835, 315);
    label(w, screen, QStringLiteral("Opt4LblLblLabelStep_1"), {420, 855, 1110, 240}, QStringLiteral("Show every"));
    Opt4LblTBLabelStep = text(w, screen, QStringLiteral("Opt4LblTBLabelStep"), {1470, 825, 465, 270});
    label(w, screen, QStringLiteral("Opt4LblLblLabelStep_2"), {2010, 855, 420, 195}, QStringLiteral("label"));
    // The picture box groups the stagger caption and its text box, so that showing or hiding this
    // one control does the same for both. The coordinates of the two are relative to it.
    Opt4PicStagger = w.add<PictureBox>(QStringLiteral("Opt4PicStagger"), screen);
    place(Opt4PicStagger, 330, 1155, 4170, 315);
    flatten(Opt4PicStagger, kScreenColor, kScreenColor);
    Opt4PicStagger->setOwnVisible(false);
    label(w, Opt4PicStagger, QStringLiteral("Opt4LblLblStaggerLines"), {90, 60, 2235, 240},
          QStringLiteral("Number of Stagger Lines"));
    Opt4LblTBStaggerLine = text(w, Opt4PicStagger, QStringLiteral("Opt4LblTBStaggerLine"), {2340, 30, 405, 270});

    // The check box is a child of the screen, not of ShowValuesContainer, which is why the click
    // handler has to move the two separately.
    ShowValuesChk = check(w, screen, QStringLiteral("ShowValuesChk"), {255, kValuesCheckTop, 2040, 345},
                          QStringLiteral("Show data values"));
    ShowValuesContainer = w.add<PictureBox>(QStringLiteral("ShowValuesContainer"), screen);
    place(ShowValuesContainer, 345, kValuesContainerTop, 4410, 1020);
    flatten(ShowValuesContainer, kScreenColor, kScreenColor);
    Opt4ValChkrotateValues = check(w, ShowValuesContainer, QStringLiteral("Opt4ValChkrotateValues"), {75, 0, 1575, 345},
                                   QStringLiteral("Rotate values"));
    Opt4ValChkplaceValuesInside = check(w, ShowValuesContainer, QStringLiteral("Opt4ValChkplaceValuesInside"),
                                        {1620, 0, 2835, 345}, QStringLiteral("Place values inside data plot"));
    // One control array spans three parents: element 0 lies in the values container, element 1 in
    // the tool-tip container and element 2 on the screen itself. The index given to check() and
    // the one given to add() must agree, since the rows and tables address the boxes as
    // "showPercent_CHK(n)".
    showPercent_CHK = ControlArray<CheckBox>(QStringLiteral("showPercent_CHK"), &w);
    showPercent_CHK.add(check(w, ShowValuesContainer, QStringLiteral("showPercent_CHK"), {75, 285, 3360, 330},
                              QStringLiteral("Show percentage instead of values"), 0),
                        0);
    label(w, ShowValuesContainer, QStringLiteral("Label3"), {90, 675, 1560, 585}, QStringLiteral("Display position:"),
          3);
    valuePosition_chk = new ComboBox(ShowValuesContainer, ComboBox::Style::DropdownList);
    valuePosition_chk->setName(QStringLiteral("valuePosition_chk"));
    w.registerControl(valuePosition_chk);
    place(valuePosition_chk, 1560, 645, 2415, 315);

    ShowTooltipChk =
        check(w, screen, QStringLiteral("ShowTooltipChk"), {240, 3195, 1635, 345}, QStringLiteral("Show tooltips"));
    ShowToolTipContainer = w.add<PictureBox>(QStringLiteral("ShowToolTipContainer"), screen);
    place(ShowToolTipContainer, 405, 3465, 4335, 1245);
    flatten(ShowToolTipContainer, kScreenColor, kScreenColor);
    showPercent_CHK.add(check(w, ShowToolTipContainer, QStringLiteral("showPercent_CHK"), {0, 15, 3360, 330},
                              QStringLiteral("Show percentage in tooltip"), 1),
                        1);
    TooltipShadowChk = check(w, ShowToolTipContainer, QStringLiteral("TooltipShadowChk"), {0, 300, 1740, 345},
                             QStringLiteral("Include shadow"));
    label(w, ShowToolTipContainer, QStringLiteral("TooltipBorderColorLbl"), {30, 660, 1155, 195},
          QStringLiteral("Border color:"));
    ToolTipBorderColorPicker =
        colour(w, ShowToolTipContainer, QStringLiteral("ToolTipBorderColorPicker"), {1680, 630, 255, 255});
    label(w, ShowToolTipContainer, QStringLiteral("TooltipBGColorLbl"), {30, 960, 1605, 240},
          QStringLiteral("Background color:"));
    TooltipBGColorPicker =
        colour(w, ShowToolTipContainer, QStringLiteral("TooltipBGColorPicker"), {1680, 960, 255, 255});
    showPercent_CHK.add(check(w, screen, QStringLiteral("showPercent_CHK"), {180, 4815, 3360, 285},
                              QStringLiteral("Show 100% stack bars"), 2),
                        2);
    // Hidden from the start, though it is still bound to "stack100percent" in
    // bindTooltipAndAxisRows.
    showPercent_CHK(2)->setOwnVisible(false);
    showExportDataMenuItem_chk = check(w, screen, QStringLiteral("showExportDataMenuItem_chk"), {195, 5040, 3735, 210},
                                       QStringLiteral("Allow copy of data during slide show"));

    // One top for each help image, and the loop below counts to 4 to match. Element 1 uses
    // kValuesCheckTop because it sits beside the "Show data values" box and moves with it. The
    // index is also what HELP_DataProperties_Click receives, so the order matters.
    const double tops[] = {165, kValuesCheckTop, 3255, 5010};
    for (int16_t i = 0; i < 4; ++i)
        HELP_DataProperties.add(addHelpImage(w, QString(), screen, 4590, tops[i]), i);
    HELP_DataProperties.forEach([this](PictureBox* p) {
        connect(p->events(), &ControlEvents::Click, this, [this, p] { HELP_DataProperties_Click(p->index()); });
    });
    // These two boxes are bound with Commit::Never and no click callback, so their clicks are
    // connected here, and their handlers store the choice through AddToChartElement. The three
    // master boxes get their click handlers through bind() instead.
    connect(Opt4LblCBLabelDisplay->events(), &ControlEvents::Click, this, [this] { Opt4LblCBLabelDisplay_Click(); });
    connect(showExportDataMenuItem_chk->events(), &ControlEvents::Click, this,
            [this] { showExportDataMenuItem_chk_Click(); });
}

void frmChartBuilder::bindDataPropertiesRows() {
    ControlBinder& b = *m_binder;
    b.bind(attributeRow(u"showExportDataMenuItem_chk", u"showexportdatamenuitem", Kind::Number, {}, Commit::Never));
    b.bind(attributeRow(u"Opt4LblCBLabelDisplay", u"labeldisplay", Kind::Custom, {u"Opt4LblLblDisplay"}, Commit::Never),
           {}, [this](const std::optional<QString>& value) {
               if (!value)
                   return;
               const QString lower = vb::LCaseAscii(*value);
               // Fallback for a value that matches no table entry: the raw text itself is offered
               // to the list below.
               QString item = *value;
               for (const LabelDisplay& d : kLabelDisplays) {
                   // Passes over the slanted entry, so "rotate" first resolves to "Rotated
                   // (Vertical)" wherever the two entries stand in the table. The slantlabels
                   // check after the loop then decides between them.
                   if (lower == d.labelDisplay && !(lower == u"rotate" && d.slantLabels[0] == u'1')) {
                       item = QString::fromUtf16(d.item);
                       break;
                   }
               }
               const auto slant = GetAttValue(QStringLiteral("slantlabels"));
               // For example, labeldisplay "rotate" with slantlabels "1" ends as "Slanted"; with
               // slantlabels "0" or without a value it stays "Rotated (Vertical)". With any other
               // label display, slantlabels is ignored.
               if (lower == u"rotate" && slant && *slant == u"1")
                   item = QStringLiteral("Slanted");
               // The list must be filled before a value is loaded, because an item it cannot
               // select fails the load with InvalidPropertyValue.
               if (!Opt4LblCBLabelDisplay->selectListText(item))
                   throw vb::Error(vb::ErrorNumber::InvalidPropertyValue);
           });
    b.bind(attributeRow(u"Opt4LblTBLabelStep", u"labelstep", Kind::Text,
                        {u"Opt4LblLblLabelStep_1", u"Opt4LblLblLabelStep_2"}));
    b.bind(attributeRow(u"Opt4LblTBStaggerLine", u"staggerlines", Kind::Text, {}));
    b.bind(attributeRow(u"Opt4ValChkrotateValues", u"rotatevalues", Kind::Tick, {}));
    b.bind(attributeRow(u"Opt4ValChkplaceValuesInside", u"placevaluesinside", Kind::Tick, {}));
    b.bind(attributeRow(u"valuePosition_chk", u"valueposition", Kind::ListItem, {u"Label3(3)"}));
    b.bind(attributeRow(u"showPercent_CHK(0)", u"showpercentvalues", Kind::Tick, {}));
    // The two callbacks serve different moments: a click runs ShowValuesChk_Click, which can
    // enable and disable the details, while loading runs offWhenZero, which can only disable them.
    b.bind(
        Row{QStringLiteral("ShowValuesChk"),
            Source::ChartAttribute,
            {QStringLiteral("showvalues")},
            Kind::Flag,
            {},
            {},
            {}},
        [this] { ShowValuesChk_Click(); }, offWhenZero(*this, b, kValueDependents));
    b.bind(
        Row{QStringLiteral("Opt4ChkShowLabels"),
            Source::ChartAttribute,
            {QStringLiteral("showlabels"), QStringLiteral("shownames")},
            Kind::Custom,
            {},
            {},
            {}},
        [this] { Opt4ChkShowLabels_Click(); },
        [this](const std::optional<QString>& value) {
            // Only the exact text "0" unticks the box; any other value present, even an empty one,
            // ticks it. Without a value the box keeps its state.
            if (value)
                Opt4ChkShowLabels->setValue(*value == u"0" ? 0 : 1);
        });
}

void frmChartBuilder::bindTooltipAndAxisRows() {
    ControlBinder& b = *m_binder;
    b.bind(attributeRow(u"showPercent_CHK(1)", u"showpercentintooltip", Kind::Tick, {}));
    b.bind(attributeRow(u"TooltipShadowChk", u"showtooltipshadow", Kind::Flag, {}));
    b.bind(attributeRow(u"ToolTipBorderColorPicker", u"tooltipbordercolor", Kind::Colour, {u"TooltipBorderColorLbl"}));
    b.bind(attributeRow(u"TooltipBGColorPicker", u"tooltipbgcolor", Kind::Colour, {u"TooltipBGColorLbl"}));
    b.bind(
        Row{QStringLiteral("ShowTooltipChk"),
            Source::ChartAttribute,
            {QStringLiteral("showtooltip")},
            Kind::Flag,
            {},
            {},
            {}},
        [this] { ShowTooltipChk_Click(); }, offWhenZero(*this, b, kTooltipDependents));
    // The y-axis limits (a dual-axis type's own names first) and the remaining boxes.
    b.bind(Row{QStringLiteral("YAxisMinValue_TB"),
               Source::ChartAttribute,
               {QStringLiteral("pyaxisminvalue"), QStringLiteral("yaxisminvalue")},
               Kind::Text,
               {QStringLiteral("YAxisMinValue_LBL")},
               Commit::Never,
               {}});
    b.bind(Row{QStringLiteral("YAxisMaxValue_TB"),
               Source::ChartAttribute,
               {QStringLiteral("pyaxismaxvalue"), QStringLiteral("yaxismaxvalue")},
               Kind::Text,
               {QStringLiteral("YAxisMaxValue_LBL")},
               Commit::Never,
               {}});
    b.bind(attributeRow(u"SetAdaptiveYMin_CHK", u"setadaptiveymin", Kind::InvertedFlag, {}, Commit::Never));
    b.bind(attributeRow(u"SetAdaptiveSYMin_CHK", u"setadaptivesymin", Kind::InvertedFlag, {}, Commit::Never));
    b.bind(attributeRow(u"SYAxisMinValue_TB", u"syaxisminvalue", Kind::Text, {u"SYAxisMinValue_LBL"}));
    b.bind(attributeRow(u"SYAxisMaxValue_TB", u"syaxismaxvalue", Kind::Text, {u"SYAxisMaxValue_LBL"}));
    b.bind(attributeRow(u"Opt6_chk_forceDecimals(1)", u"forceyaxisvaluedecimals", Kind::Tick, {}));
    b.bind(attributeRow(u"Opt6_chk_forceDecimals(2)", u"forcesyaxisvaluedecimals", Kind::Tick, {}));
    b.bind(attributeRow(u"showPercent_CHK(2)", u"stack100percent", Kind::Tick, {}));
    b.bind(attributeRow(u"ChkShowYAxisValues(1)", u"primaryaxisonleft", Kind::Tick, {}));
}

// Clearing first lets the list be filled again without doubling its items. After sorting, the
// order is Automatic, Normal, Rotated (Vertical), Slanted, Staggered, Wrapped, so a position in
// the box is no index into kLabelDisplays, and both lookups go by text.
void frmChartBuilder::fillLabelDisplayList() {
    Opt4LblCBLabelDisplay->clear();
    for (const LabelDisplay& d : kLabelDisplays)
        Opt4LblCBLabelDisplay->addItem(QString::fromUtf16(d.item));
    // The box sorts its items.
    Opt4LblCBLabelDisplay->model()->sort(0);
    // Chosen after the sort, by text, so the starting item does not depend on where sorting puts
    // it.
    Opt4LblCBLabelDisplay->setText(QStringLiteral("Automatic"));
}

void frmChartBuilder::Opt4LblCBLabelDisplay_Click() {
    vb::runSteps(u"Opt4LblCBLabelDisplay_Click", kModule, [&](int& step) {
        step = 10;
        const QString chosen = vb::LCaseAscii(Opt4LblCBLabelDisplay->text());
        QString labelDisplay;
        QString slantLabels = QStringLiteral("0");
        bool stagger = false;
        for (const LabelDisplay& d : kLabelDisplays) {
            if (chosen == vb::LCaseAscii(QString::fromUtf16(d.item))) {
                labelDisplay = QString::fromUtf16(d.labelDisplay);
                slantLabels = QString::fromUtf16(d.slantLabels);
                stagger = d.stagger;
                // Set only on a match; the frame and the value group below are placed on every
                // run.
                Opt4PicStagger->setOwnVisible(d.stagger);
                break;
            }
        }
        step = 20;
        // The stagger row pushes the value group down.
        const double shift = stagger ? 0 : -kUnstaggeredLift;
        // The frames have no member of their own here, so they are found by name. The cast relies
        // on frame() creating Shape6 as a PictureBox. The height becomes 1400 with the stagger row
        // and 1040 without it.
        if (PictureBox* shape = static_cast<PictureBox*>(m_binder->findControl(QStringLiteral("Shape6(3)"))))
            shape->setHeightTwips(stagger ? kLabelsFrameHeight : kLabelsFrameHeightUnstaggered);
        // Each top is computed from its constant, not from the control's present place, so
        // choosing "Wrapped" and then "Normal" leaves the frame at 1650 and does not lift it
        // twice.
        if (Control* shape = m_binder->findControl(QStringLiteral("Shape6(4)")))
            shape->setTopTwips(kValuesFrameTop + shift);
        ShowValuesChk->setTopTwips(kValuesCheckTop + shift);
        ShowValuesContainer->setTopTwips(kValuesContainerTop + shift);
        HELP_DataProperties(1)->setTopTwips(kValuesCheckTop + shift);
        step = 30;
        {
            // Both attributes, one drawing.
            const SessionSwitchScope oneDrawing(*m_session, SessionSwitchScope::Switch::UpdateEnabled, false, true);
            // Written first, while drawing is switched off. The scope has to close before
            // labelDisplay is written, so that the second write can draw the chart with both
            // values in place.
            AddToChartElement(QStringLiteral("slantLabels"), Opt4LblCBLabelDisplay, false, true, slantLabels);
        }
        step = 40;
        // Written even when its value is unchanged: going from "Rotated (Vertical)" to "Slanted"
        // changes only slantLabels, from "0" to "1", while labelDisplay stays "rotate".
        AddToChartElement(QStringLiteral("labelDisplay"), Opt4LblCBLabelDisplay, false, true, labelDisplay);
    });
}

void frmChartBuilder::Opt4ChkShowLabels_Click() {
    vb::runSteps(u"Opt4ChkShowLabels_Click", kModule, [&](int& step) {
        step = 10;
        const std::initializer_list<const char16_t*> group{
            u"Opt4LblLblDisplay",    u"Opt4LblCBLabelDisplay", u"Opt4PicStagger",        u"Opt4LblLblStaggerLines",
            u"Opt4LblTBStaggerLine", u"Opt4LblLblLabelStep_1", u"Opt4LblLblLabelStep_2", u"Opt4LblTBLabelStep"};
        if (Opt4ChkShowLabels->value() == 1) {
            step = 20;
            // "labeldisplay" alone enables the whole group, the label-step controls included. The
            // "labelstep" test below matters for a chart type that has a label step but no label
            // display. With neither attribute, ticking the box enables nothing.
            if (IsAttributeExists(QStringLiteral("labeldisplay")))
                setNamedEnabled(true, group);
            if (IsAttributeExists(QStringLiteral("labelstep")))
                setNamedEnabled(true, {u"Opt4LblLblLabelStep_1", u"Opt4LblLblLabelStep_2", u"Opt4LblTBLabelStep"});
        } else {
            step = 30;
            // Disabling does not ask what the chart type offers, so all eight controls go off
            // together.
            setNamedEnabled(false, group);
        }
    });
}

void frmChartBuilder::ShowValuesChk_Click() {
    vb::runSteps(u"ShowValuesChk_Click", kModule, [&](int& step) {
        step = 10;
        // Only the value 1 counts as ticked; any other state of the box disables the details.
        followMaster(*this, *m_binder, ShowValuesChk->value() == 1, kValueDependents);
    });
}

void frmChartBuilder::ShowTooltipChk_Click() {
    vb::runSteps(u"ShowTooltipChk_Click", kModule, [&](int& step) {
        step = 10;
        followMaster(*this, *m_binder, ShowTooltipChk->value() == 1, kTooltipDependents);
    });
}

void frmChartBuilder::showExportDataMenuItem_chk_Click() {
    // Unticking drops the stored value before "0" is stored.
    AddToChartElement(QStringLiteral("showexportdatamenuitem"), showExportDataMenuItem_chk,
                      showExportDataMenuItem_chk->value() != 1);
}
