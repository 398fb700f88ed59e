// Screens 3 to 8 of the wizard window: data labels and tool tips, titles and axes, number format,
// divisional lines, legend and trend lines. Each screen is made by its own routine.

#include "frmChartBuilder.h"

#include "frmChartBuilderDesign.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/Twips.h"

#include <QScrollBar>

namespace {

// The screens' Tags, by index.
constexpr const char16_t* kScreenTags[] = {u"ChartType",       u"ChartData",     u"ChartCosmetics",
                                           u"Data Properties", u"AxisAndTitles", u"AxisAndTitles",
                                           u"AxisAndTitles",   u"AxisAndTitles", u"TrendLine"};

} // namespace

using namespace frmChartBuilderDesign;

// Builds the nine screens as a stack of equally placed panels, then hands each panel to the
// routine that fills it. The panels must all exist before the first of those calls, since each
// routine takes its screen out of GroupBox by index.
void frmChartBuilder::createScreens(FormWindow& w) {
    GroupBox = ControlArray<PictureBox>(QStringLiteral("GroupBox"), &w);
    // The bound must match the number of entries in kScreenTags, which is read with the same
    // index.
    for (int16_t i = 0; i < 9; ++i) {
        auto* screen = new PictureBox(&w);
        GroupBox.add(screen, i);
        // Tags are not unique: screens 4 to 7 all carry "AxisAndTitles", so only the index tells
        // those apart.
        screen->setTag(QString::fromUtf16(kScreenTags[i]));
        place(screen, kScreenLeft, kScreenTop, kScreenWidth, kScreenHeight);
        flatten(screen, kScreenColor, kScreenOutline);
    }
    createChartTypeScreen(w, GroupBox(0));
    createDataScreen(w, GroupBox(1));
    createCosmeticsScreen(w, GroupBox(2));
    createDataPropertiesScreen(w, GroupBox(3));
    // Screen 4 (titles and axes) holds nothing the shell itself reads.
    createNumberFormatScreen(w, GroupBox(5));
    createDivLineScreen(w, GroupBox(6));
    createLegendScreen(w, GroupBox(7));
    createTrendLineScreen(w, GroupBox(8));
    // All nine panels cover the same rectangle, so the stacking order decides which one is seen;
    // raising screen 0 puts the chart type in front.
    GroupBox(0)->raise();
}

void frmChartBuilder::createDataPropertiesScreen(FormWindow& w, PictureBox* screen) {
    // Beside the label, value, tool-tip and "Allow copy of data during slide show" options.
    const double tops[] = {150, 1530, 2910, 4290};
    for (int16_t i = 0; i < 4; ++i)
        HELP_DataProperties.add(addHelpImage(w, QString(), screen, kScreenWidth - 375, tops[i]), i);
    // Runs after the loop above because it connects only the elements already in the array. One
    // handler serves all four images, and the index it receives is read from the clicked image.
    HELP_DataProperties.forEach([this](PictureBox* p) {
        connect(p->events(), &ControlEvents::Click, this, [this, p] { HELP_DataProperties_Click(p->index()); });
    });
    // Constructed directly to pass the drop-down list style, so the name and the registration with
    // the window are given by hand.
    Opt4LblCBLabelDisplay = new ComboBox(screen, ComboBox::Style::DropdownList);
    Opt4LblCBLabelDisplay->setName(QStringLiteral("Opt4LblCBLabelDisplay"));
    w.registerControl(Opt4LblCBLabelDisplay);
    place(Opt4LblCBLabelDisplay, 1800, 570, 2100, 330);
    valuePosition_chk = new ComboBox(screen, ComboBox::Style::DropdownList);
    valuePosition_chk->setName(QStringLiteral("valuePosition_chk"));
    w.registerControl(valuePosition_chk);
    // Each list sits 420 twips below the help image of its block: 570 against 150, and 1950
    // against 1530.
    place(valuePosition_chk, 1800, 1950, 2100, 330);
}

void frmChartBuilder::createNumberFormatScreen(FormWindow& w, PictureBox* screen) {
    HELP_NumberFormat = addHelpImage(w, QStringLiteral("HELP_NumberFormat"), screen, kScreenWidth - 375, 150);
    connect(HELP_NumberFormat->events(), &ControlEvents::Click, this, [this] { HELP_NumberFormat_Click(); });
}

void frmChartBuilder::createDivLineScreen(FormWindow& w, PictureBox* screen) {
    // Beside the y-axis values, the horizontal and the vertical divisional lines.
    const double tops[] = {150, 1290, 3330};
    // Adding a help image means extending both tops and this bound; the index given here is what
    // HELP_GridLine_Click receives.
    for (int16_t i = 0; i < 3; ++i)
        HELP_GridLine.add(addHelpImage(w, QString(), screen, kScreenWidth - 375, tops[i]), i);
    HELP_GridLine.forEach([this](PictureBox* p) {
        connect(p->events(), &ControlEvents::Click, this, [this, p] { HELP_GridLine_Click(p->index()); });
    });
    ShowAltHGridColor_Chk = w.add<CheckBox>(QStringLiteral("ShowAltHGridColor_Chk"), screen);
    ShowAltHGridColor_Chk->setCaption(QStringLiteral("Show alternate color bands"));
    // Ends at 2700 + 315 = 3015 twips, still above the vertical lines' block, whose help image
    // starts at 3330.
    place(ShowAltHGridColor_Chk, 120, 2700, 3000, 315);
}

void frmChartBuilder::createLegendScreen(FormWindow& w, PictureBox* screen) {
    HELP_Legend = addHelpImage(w, QStringLiteral("HELP_Legend"), screen, kScreenWidth - 375, 150);
    connect(HELP_Legend->events(), &ControlEvents::Click, this, [this] { HELP_Legend_Click(); });
}

void frmChartBuilder::createTrendLineScreen(FormWindow& w, PictureBox* screen) {
    HELP_Trendline.add(addHelpImage(w, QString(), screen, kScreenWidth - 375, 150), 0);
    TrendScroll = new QScrollBar(Qt::Vertical, screen);
    TrendScroll->setObjectName(QStringLiteral("TrendScroll"));
    // A plain Qt widget takes pixels, hence the conversion. In twips the bar leaves 375 - 255 =
    // 120 free at the right and 690 - 570 = 120 at the bottom.
    TrendScroll->setGeometry(Twips::Rect{kScreenWidth - 375, 570, 255, kScreenHeight - 690}.toPixels());
}
