// Screen 4 of the wizard window: the chart's titles and axis names.

#include "frmChartBuilder.h"

#include "wizard/ChartAttributeModel.h"
#include "ControlBinder.h"
#include "frmChartBuilderDesign.h"
#include "frmChartBuilderOptionKit.h"
#include "platform/vb/StepLog.h"
#include "session/ChartSession.h"

using namespace frmChartBuilderDesign;
using namespace OptionKit;
using ControlBinding::Commit;
using ControlBinding::Kind;
using ControlBinding::Row;
using ControlBinding::Source;

// Makes the controls first and connects their events last. The binding rows find these controls by
// name, so a name changed here must be changed in bindTitlesRows and bindAxisValueRows as well.
void frmChartBuilder::createTitlesScreen(FormWindow& w, PictureBox* screen) {
    // The frames are made before the controls they surround: Qt stacks later siblings above
    // earlier ones, so a frame made afterwards would cover them.
    frame(w, screen, QStringLiteral("Shape6"), 7, {150, 420, 4410, 975});
    frame(w, screen, QStringLiteral("Shape6"), 8, {150, 1815, 4410, 2040});
    heading(label(w, screen, QStringLiteral("lblChartTitles"), {285, 315, 1230, 195}, QStringLiteral("Chart Titles:")));
    label(w, screen, QStringLiteral("lblCaption"), {435, 600, 915, 195}, QStringLiteral("Chart Title"));
    tbCaption = text(w, screen, QStringLiteral("tbCaption"), {1785, 540, 2265, 285});
    TitleCosmetics = ControlArray<PictureBox>(QStringLiteral("TitleCosmetics"), &w);
    // The index given here is what TitleCosmetics_Click uses to pick the chart object, so the four
    // images must keep the order caption, sub-caption, X axis, Y axis.
    TitleCosmetics.add(moreSettings(w, screen, QStringLiteral("TitleCosmetics"), 0, 4125, 540), 0);
    label(w, screen, QStringLiteral("lblSubCaption"), {435, 990, 1335, 180}, QStringLiteral("Chart Sub-Title"));
    tbSubCaption = text(w, screen, QStringLiteral("tbSubCaption"), {1785, 960, 2265, 285});
    TitleCosmetics.add(moreSettings(w, screen, QStringLiteral("TitleCosmetics"), 1, 4125, 930), 1);
    heading(label(w, screen, QStringLiteral("lblAxisTitles"), {285, 1695, 1125, 210}, QStringLiteral("Axis Titles:")));
    label(w, screen, QStringLiteral("lblXAxisName"), {435, 1965, 990, 195}, QStringLiteral("X-Axis Title"));
    tbXAxisName = text(w, screen, QStringLiteral("tbXAxisName"), {1785, 1920, 2265, 285});
    TitleCosmetics.add(moreSettings(w, screen, QStringLiteral("TitleCosmetics"), 2, 4125, 1920), 2);
    label(w, screen, QStringLiteral("lblYAxisName"), {435, 2370, 1095, 240}, QStringLiteral("Y-Axis Title"));
    tbYAxisNames = text(w, screen, QStringLiteral("tbYAxisNames"), {1785, 2340, 2265, 285});
    TitleCosmetics.add(moreSettings(w, screen, QStringLiteral("TitleCosmetics"), 3, 4125, 2340), 3);
    Label* syLabel =
        label(w, screen, QStringLiteral("SYAXisName_lbl"), {435, 2790, 1215, 195}, QStringLiteral("S. Y-Axis Title"));
    syLabel->setToolTipText(QStringLiteral("Secondary Y-Axis Title"));
    SYAXisName_tb = text(w, screen, QStringLiteral("SYAXisName_tb"), {1785, 2760, 2265, 285});
    SYAXisName_tb->setToolTipText(QStringLiteral("Secondary Y-Axis Title"));
    ChkRotateYAxisName = check(w, screen, QStringLiteral("ChkRotateYAxisName"), {435, 3105, 1980, 345},
                               QStringLiteral("Rotate Y-Axis Title"));
    // The blanks of the caption leave room for the box that sits on it.
    Label* widthLabel = label(w, screen, QStringLiteral("lblYAxisNameWidth"), {690, 3495, 2880, 300},
                              QStringLiteral("Fit Y-Axis title in          pixels."));
    QFont spaced = widthLabel->font();
    spaced.setWordSpacing(1.5);
    widthLabel->setFont(spaced);
    // Made after its label so that it lies above it. It spans 2130 to 2625 twips, inside the
    // label's designed 690 to 3570, where the blanks are.
    YAxisNameWidth_TB = text(w, screen, QStringLiteral("YAxisNameWidth_TB"), {2130, 3465, 495, 285});
    SetAdaptiveYMin_CHK = check(w, screen, QStringLiteral("SetAdaptiveYMin_CHK"), {240, 4020, 3495, 345},
                                QStringLiteral("Always start primary y-axis from 0"));
    SetAdaptiveSYMin_CHK = check(w, screen, QStringLiteral("SetAdaptiveSYMin_CHK"), {240, 4365, 3540, 345},
                                 QStringLiteral("Always start secondary y-axis from 0"));

    // The Tag keeps the text as it was when the box got the focus; tbYAxisNames_LostFocus compares
    // against it to see whether the user changed anything.
    connect(tbYAxisNames->events(), &ControlEvents::GotFocus, this,
            [this] { tbYAxisNames->setTag(tbYAxisNames->text()); });
    connect(tbYAxisNames->events(), &ControlEvents::LostFocus, this, [this] { tbYAxisNames_LostFocus(); });
    connect(SetAdaptiveYMin_CHK->events(), &ControlEvents::Click, this, [this] { SetAdaptiveYMin_CHK_Click(); });
    connect(SetAdaptiveSYMin_CHK->events(), &ControlEvents::Click, this, [this] { SetAdaptiveSYMin_CHK_Click(); });
    // Runs after the fourth image has been added, since it connects only the images the array
    // holds by then.
    TitleCosmetics.forEach([this](PictureBox* image) {
        connect(image->events(), &ControlEvents::Click, this, [this, image] {
            // The images of the two axis titles are companions of their rows and can be disabled
            // with them; a click that still arrives then opens nothing.
            if (image->isEnabled())
                TitleCosmetics_Click(image->index());
        });
    });
}

// Ties the title boxes to their attributes. m_binder must be set and the screen's controls made
// before this runs, and the companions named in a row are enabled together with its control.
void frmChartBuilder::bindTitlesRows() {
    ControlBinder& b = *m_binder;
    b.bind(attributeRow(u"tbCaption", u"caption", Kind::DecodedText, {}));
    b.bind(attributeRow(u"tbSubCaption", u"subcaption", Kind::DecodedText, {}));
    b.bind(attributeRow(u"tbXAxisName", u"xaxisname", Kind::DecodedText, {u"lblXAxisName", u"TitleCosmetics(2)"}), {},
           [this](const std::optional<QString>& value) {
               // Without a value the box is emptied, so that it does not keep the axis title of
               // the chart shown before.
               if (!value)
                   tbXAxisName->setText(QString());
           });
    // One box serves two attributes, the primary title of a dual-axis chart and the plain Y-axis
    // title, so the row is written out rather than made by attributeRow. Commit::Never leaves the
    // writing to tbYAxisNames_LostFocus, which stores both.
    b.bind(Row{QStringLiteral("tbYAxisNames"),
               Source::ChartAttribute,
               {QStringLiteral("pyaxisname"), QStringLiteral("yaxisname")},
               Kind::DecodedText,
               {QStringLiteral("lblYAxisName"), QStringLiteral("TitleCosmetics(3)")},
               Commit::Never,
               {}},
           {}, [this](const std::optional<QString>& value) {
               if (!value) {
                   tbYAxisNames->setText(QString());
                   return;
               }
               // A dual-axis title sits a little lower, beside the secondary one.
               TitleCosmetics(3)->setTopTwips(GetAttValue(QStringLiteral("pyaxisname")) ? 2565 : 2340);
           });
    b.bind(attributeRow(u"SYAXisName_tb", u"syaxisname", Kind::DecodedText, {u"SYAXisName_lbl"}));
}

/// The rows of screens 6 and 4 that load between the titles and the number format.
void frmChartBuilder::bindAxisValueRows() {
    ControlBinder& b = *m_binder;
    b.bind(attributeRow(u"ChkShowYAxisValues(0)", u"showyaxisvalues", Kind::Tick, {u"DivLineCosmetics(0)"}),
           [this] { ChkShowYAxisValues_Click(0); });
    // This row comes before the rotation row, which has the last word on whether the width can be
    // edited.
    b.bind(attributeRow(u"YAxisNameWidth_TB", u"yaxisnamewidth", Kind::Text, {u"lblYAxisNameWidth"}));
    b.bind(
        Row{QStringLiteral("ChkRotateYAxisName"),
            Source::ChartAttribute,
            {QStringLiteral("rotateyaxisname")},
            Kind::Flag,
            {},
            {},
            {}},
        [this] { ChkRotateYAxisName_Click(); },
        [this](const std::optional<QString>&) {
            // The width applies only to a title that is not rotated. A ticked box therefore
            // disables the width box and its label even where the chart has the attribute, and a
            // chart without the attribute has them disabled whatever the tick.
            const bool on = GetAttValue(QStringLiteral("yaxisnamewidth")) && ChkRotateYAxisName->value() != 1;
            setNamedEnabled(on, {u"YAxisNameWidth_TB", u"lblYAxisNameWidth"});
        });
}

// Writes the Y-axis title when the user leaves the box, not at each keystroke.
void frmChartBuilder::tbYAxisNames_LostFocus() {
    // Unchanged text writes nothing, so merely tabbing through the box does not touch the chart.
    if (tbYAxisNames->text() == tbYAxisNames->tag())
        return;
    {
        // The plain title and a dual-axis chart's primary title, in one drawing.
        const SessionSwitchScope oneDrawing(*m_session, SessionSwitchScope::Switch::UpdateEnabled, false, true);
        AddToChartElement(QStringLiteral("yAxisName"), tbYAxisNames);
    }
    // This write stands outside the braces on purpose: the scope has ended, updating is on again,
    // and this one brings both attributes to the chart.
    AddToChartElement(QStringLiteral("pyAxisName"), tbYAxisNames);
}

// Follows the user's click, where the row's own callback follows a load. The width is open only if
// the attribute exists and the box is clear, with value 0.
void frmChartBuilder::ChkRotateYAxisName_Click() {
    // An undecided box counts as ticked.
    const bool on = IsAttributeExists(QStringLiteral("YAxisNameWidth")) && ChkRotateYAxisName->value() == 0;
    setNamedEnabled(on, {u"lblYAxisNameWidth", u"YAxisNameWidth_TB"});
}

namespace {

/// Stores an adaptive-minimum attribute straight into the chart element and updates the chart. The
/// caption asks for a fixed 0 minimum; the attribute asks for an adaptive one.
void storeFixedZero(frmChartBuilder& form, const CheckBox& box, const QString& attribute) {
    // A tick set by the program while it fills the screen is not an edit, so it must not be
    // written back to the chart.
    if (form.bInternalCall)
        return;
    // The sense is reversed: a ticked box, value 1, stores "0" for no adaptive minimum, and any
    // other value stores "1". The element is created first if the session has none.
    form.session().ensureChartElement().set(attribute, box.value() == 1 ? QStringLiteral("0") : QStringLiteral("1"));
    form.UpdateChartXML(QString::fromUtf16(ChartAttributeModel::kEmptyChart));
}

} // namespace

void frmChartBuilder::SetAdaptiveYMin_CHK_Click() {
    storeFixedZero(*this, *SetAdaptiveYMin_CHK, QStringLiteral("setadaptiveymin"));
}

// The secondary axis has its own attribute, so the two boxes can be set independently.
void frmChartBuilder::SetAdaptiveSYMin_CHK_Click() {
    storeFixedZero(*this, *SetAdaptiveSYMin_CHK, QStringLiteral("setadaptivesymin"));
}
