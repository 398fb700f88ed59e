/*
 * Describes the theme controls as one constant table of rows, each tying a chart attribute to its
 * control, caption, tab and frame. Two helpers fill in the common parts of a row, makeRows adjusts
 * the exceptions, and rows() builds the table once and hands it out by reference. The tab numbers
 * and frame names in the rows must agree with tabCaptions and framesOfTab, since they are linked
 * by number and text alone.
 */
#include "ThemeCustomizationTable.h"

#include <iterator>

namespace ThemeCustomizationTable {

namespace {

using K = Kind;

// Derives the label's name from the control's and makes it the sole companion: p0_Margin_Left
// gives p0_Margin_Left_lbl. The companions hold their own copy of that name, so a caller that
// changes the label afterwards has to reset the companions as well. Spin, length and design text
// keep the struct's defaults.
Row row(int tab, const char* frame, K kind, const char* attribute, const char* written, const char* control,
        const char* caption) {
    Row r;
    r.tab = tab;
    r.frame = QString::fromLatin1(frame);
    r.kind = kind;
    r.attribute = QString::fromLatin1(attribute);
    r.written = QString::fromLatin1(written);
    r.control = QString::fromLatin1(control);
    r.label = r.control + QStringLiteral("_lbl");
    r.caption = QString::fromLatin1(caption);
    r.companions = {r.label};
    return r;
}

// A number box: at most three characters unless `maxLength` says otherwise, its spin enabled with it.
Row number(int tab, const char* frame, const char* attribute, const char* written, const char* control,
           const char* caption, const char* spin, int minimum, int maximum, int start, const char* design = "",
           int maxLength = 3) {
    Row r = row(tab, frame, K::Number, attribute, written, control, caption);
    // The start value belongs to the spin and the design text to the box, so the two can differ:
    // borderthickness starts its spin at 100 but has an empty design text.
    r.spin = Spin{QString::fromLatin1(spin), minimum, maximum, start};
    // Joins the label that row() has already put in the list, which gives two companions.
    r.companions.append(r.spin->name);
    r.maxLength = maxLength;
    r.design = QString::fromLatin1(design);
    return r;
}

// The order of the rows is the reading order, which is why the ratio rows come at the end although
// they belong to tabs 0 and 1. The constants keep the rows of one frame alike; framesOfTab spells
// the same names out again, so a renamed frame must be changed in both places.
QList<Row> makeRows() {
    const char* chartBg = "Chart Background";
    const char* chartBorder = "Chart Border";
    const char* canvasBg = "Canvas Background";
    const char* canvasBorder = "Canvas Border";
    // The space at the end is part of the name and stands in framesOfTab too. Dropping it in one
    // place would leave the two texts unequal.
    const char* canvas3d = "3D-Canvas ";
    const char* margins = "Margins";
    const char* paddings = "Paddings";
    const char* font = "Font Properties";
    const char* outFont = "Outside-Canvas Font Properties";
    const char* zero2d = "2D Chart";
    const char* zero3d = "3D Chart";
    const char* smartLabel = "Smart Label";
    const char* smartLine = "Smart Line";

    QList<Row> rows;
    // The background's colour list is always editable by hand; only its builder follows support.
    Row bgColor = row(0, chartBg, K::ColourList, "bgcolor", "bgColor", "tbBGColor", "Color:");
    bgColor.valueFollowsSupport = false;
    // Replaces the list that row() made, so the label has to be named again; it is still the
    // derived tbBGColor_lbl.
    bgColor.companions = {QStringLiteral("p0_BBG_bgcolor"), bgColor.label};
    rows << bgColor;
    // The transparency's spin stays as it is; box and label follow support.
    Row bgAlpha = row(0, chartBg, K::Transparency, "bgalpha", "bgAlpha", "p0_BBG_BGColorAlpha", "Transparency:");
    // Set by hand because number() would make the kind Number instead of Transparency and would
    // add the spin to the companions.
    bgAlpha.spin = Spin{QStringLiteral("p0_BBG_BGColorAlpha_spin"), 0, 100, 100};
    bgAlpha.maxLength = 3;
    bgAlpha.design = QStringLiteral("100");
    rows << bgAlpha;
    rows << row(0, chartBorder, K::Check, "showborder", "showBorder", "p0_BBG_ShowBorder", "Show Border:");
    rows << number(0, chartBorder, "borderthickness", "borderThickness", "p0_BBG_BorderThickness", "Thickness:",
                   "p0_BBG_BorderThickness_Spin", 0, 100, 100);
    rows << row(0, chartBorder, K::Colour, "bordercolor", "borderColor", "p0_BBG_Bordercolor", "Color:");
    rows << number(0, chartBorder, "borderalpha", "borderAlpha", "p0_BBG_BorderColorAlpha", "Transparency:",
                   "p0_BBG_BorderColorAlpha_Spin", 0, 100, 100);

    Row canvasColor = row(1, canvasBg, K::ColourList, "canvasbgcolor", "canvasBgColor", "tbCanvasBGColor", "Color:");
    // The companions are set as for bgcolor, but valueFollowsSupport keeps its default in this
    // row.
    canvasColor.companions = {QStringLiteral("p0_Canvas_BGColor"), canvasColor.label};
    rows << canvasColor;
    Row canvasAlpha = row(1, canvasBg, K::Transparency, "canvasbgalpha", "canvasBgAlpha", "p0_Canvas_BGAlpha",
                          "Transparency:");
    canvasAlpha.spin = Spin{QStringLiteral("p0_Canvas_BGAlpha_Spin"), 0, 100, 100};
    // Here the spin is enabled with the box, in contrast to the spin of bgalpha, so it has to be
    // added to the companions.
    canvasAlpha.companions.append(canvasAlpha.spin->name);
    canvasAlpha.design = QStringLiteral("100");
    rows << canvasAlpha;
    // The angle runs to 360, a full turn, while its spin starts at 100 like those of the
    // percentage rows.
    rows << number(1, canvasBg, "canvasbgangle", "canvasBgAngle", "p0_Canvas_BGAngle", "Gradient Angle:",
                   "p0_Canvas_BGAngle_Spin", 0, 360, 100);
    rows << row(1, canvasBorder, K::Colour, "canvasbordercolor", "canvasBorderColor", "p0_Canvas_BorderColor",
                "Color:");
    rows << number(1, canvasBorder, "canvasborderthickness", "canvasBorderThickness", "p0_Canvas_BorderThikness",
                   "Thickness:", "p0_Canvas_BorderThikness_Spin", 0, 100, 100);
    rows << number(1, canvasBorder, "canvasborderalpha", "canvasBorderAlpha", "p0_Canvas_BorderAlpha",
                   "Transparency:", "p0_Canvas_BorderAlpha_SPIN", 0, 100, 100, "100");
    rows << row(1, canvas3d, K::Check, "showcanvasbg", "showCanvasBg", "p0_Canvas_ShowBackgrnd", "Show Canvas:");
    rows << row(1, canvas3d, K::Check, "showcanvasbase", "showCanvasBase", "p0_Canvas_ShowBase", "Show Base:");
    rows << number(1, canvas3d, "canvasbasedepth", "canvasBaseDepth", "p0_Canvas_BaseDepth", "Base Depth:",
                   "p0_Canvas_BaseDepth_Spin", 0, 100, 100);
    rows << number(1, canvas3d, "canvasbgdepth", "canvasBgDepth", "p0_Canvas_BackgroundDepth", "Thickness:",
                   "p0_Canvas_BackgroundDepth_Spin", 0, 100, 100);
    Row baseColor = row(1, canvas3d, K::Colour, "canvasbasecolor", "canvasbasecolor", "canvasbasecolor_pb",
                        "Base Color:");
    // row() derived canvasbasecolor_pb_lbl from the control's name, but this label is called
    // canvasbasecolor_lbl. Changing the label alone would leave the derived name in the
    // companions, so both are set.
    baseColor.label = QStringLiteral("canvasbasecolor_lbl");
    baseColor.companions = {baseColor.label};
    rows << baseColor;

    // Margins and paddings are plain Text rows without a spin, so the table states no range for
    // them.
    rows << row(2, margins, K::Text, "chartleftmargin", "chartLeftMargin", "p0_Margin_Left", "Left Margin:");
    rows << row(2, margins, K::Text, "chartrightmargin", "chartRightMargin", "p0_Margin_Right", "Right Margin:");
    rows << row(2, margins, K::Text, "charttopmargin", "chartTopMargin", "p0_Margin_Top", "Top Margin:");
    rows << row(2, margins, K::Text, "chartbottommargin", "chartBottomMargin", "p0_Margin_Bottom", "Bottom Margin:");
    rows << row(2, paddings, K::Text, "captionpadding", "captionPadding", "p0_Padding_Caption", "Title Padding:");
    rows << row(2, paddings, K::Text, "xaxisnamepadding", "xAxisNamePadding", "p0_Padding_XName",
                "X Axis Title Padding:");
    rows << row(2, paddings, K::Text, "yaxisnamepadding", "yAxisNamePadding", "p0_Padding_YName",
                "Y Axis Title Padding:");
    rows << row(2, paddings, K::Text, "yaxisvaluespadding", "yAxisValuesPadding", "p0_Padding_YValue",
                "Y Axis Value Padding:");
    rows << row(2, paddings, K::Text, "labelpadding", "labelPadding", "p0_Padding_Label", "Label Padding:");
    rows << row(2, paddings, K::Text, "valuepadding", "valuePadding", "p0_Padding_Value", "Value Padding:");
    rows << row(2, paddings, K::Text, "canvaspadding", "canvasPadding", "p0_Padding_Canvas", "Canvas Padding:");

    // The " ..." button beside a font name follows the name box.
    Row baseFont = row(3, font, K::FontName, "basefont", "baseFont", "p0_BFont_FontName", "Font Name:");
    // Appended rather than assigned, so the derived label stays: the companions are
    // p0_BFont_FontName_lbl and btnFontChooser1.
    baseFont.companions.append(QStringLiteral("btnFontChooser1"));
    baseFont.design = QStringLiteral("Verdana");
    rows << baseFont;
    // The spin starts at 8 and the design text is 8 as well, so box and spin agree at the outset.
    // The last argument replaces the default length of three.
    rows << number(3, font, "basefontsize", "baseFontSize", "p0_BFont_FontSize", "Font Size:", "p0_BFont_FontSize_SPin",
                   1, 100, 8, "8", 0);
    rows << row(3, font, K::Colour, "basefontcolor", "baseFontColor", "p0_BFont_Color", "Font Color:");
    Row outFontName = row(3, outFont, K::FontName, "outcnvbasefont", "outCnvBaseFont", "p0_CBFont_FontName",
                          "Font Name:");
    outFontName.companions.append(QStringLiteral("btnFontChooser2"));
    outFontName.design = QStringLiteral("Verdana");
    rows << outFontName;
    // The size may go up to 500 here, against 100 for the base font above.
    rows << number(3, outFont, "outcnvbasefontsize", "outCnvBaseFontSize", "p0_CBFont_FontSize", "Font Size:",
                   "p0_CBFont_FontSize_Spin", 1, 500, 8, "8", 0);
    rows << row(3, outFont, K::Colour, "outcnvbasefontcolor", "outCnvBaseFontColor", "p0_CBFont_FontColor",
                "Font Color:");

    rows << row(4, zero2d, K::Colour, "zeroplanecolor", "zeroPlaneColor", "p0_ZeroP_Color", "Color:");
    rows << number(4, zero2d, "zeroplanealpha", "zeroPlaneAlpha", "p0_ZeroP_Alpha", "Transparency:",
                   "p0_ZeroP_Alpha_Spin", 0, 100, 100, "100");
    rows << number(4, zero2d, "zeroplanethickness", "zeroPlaneThickness", "p0_ZeroP_Thickness", "Thickness:",
                   "p0_ZeroP_Thickness_Spin", 0, 100, 100);
    rows << row(4, zero3d, K::Check, "zeroplaneshowborder", "zeroPlaneShowBorder", "p0_ZeroP_ShowBorder",
                "Show Border:");
    rows << row(4, zero3d, K::Colour, "zeroplanebordercolor", "zeroPlaneBorderColor", "p0_ZeroP_BorderColor",
                "Border Color:");

    rows << row(5, smartLabel, K::Check, "enablesmartlabels", "enableSmartLabels", "p0_SL_SL", "Use Smart Label:");
    // Clearance and distance start their spins at 0, unlike the thickness and transparency rows of
    // this tab, which start at 100.
    rows << number(5, smartLabel, "smartlabelclearance", "smartLabelClearance", "p0_SL_Clearance",
                   "Smart Label Clearance:", "p0_SL_Clearance_SPIN", 0, 500, 0);
    rows << number(5, smartLabel, "labeldistance", "labelDistance", "p0_SL_LabelDist", "Label Distance:",
                   "p0_SL_LabelDist_Spin", 0, 500, 0, "0");
    rows << row(5, smartLabel, K::Check, "skipoverlaplabels", "skipOverlapLabels", "p0_SL_SkipOverlapLabel",
                "Skip Overlapping Labels:");
    rows << row(5, smartLine, K::Colour, "smartlinecolor", "smartLineColor", "p0_SL_Color", "Color:");
    rows << number(5, smartLine, "smartlinethickness", "smartLineThickness", "p0_SL_Thickness", "Thickness:",
                   "p0_SL_Thickness_Spin", 0, 100, 100);
    rows << number(5, smartLine, "smartlinealpha", "smartLineAlpha", "p0_SL_Alpha", "Transparency:",
                   "p0_SL_Alpha_Spin", 0, 100, 100);
    rows << row(5, smartLine, K::Check, "issmartlineslanted", "isSmartLineSlanted", "p0_SL_Slanted", "Slanted Line:");

    // The ratio holders are read last; they are never shown.
    Row bgRatio = row(0, chartBg, K::Ratio, "bgratio", "bgRatio", "bgRatio_tb", "Ratio:");
    // As with the base colour, the derived name, bgRatio_tb_lbl, does not apply, so label and
    // companions are both replaced.
    bgRatio.label = QStringLiteral("bgRatio_lbl");
    bgRatio.companions = {bgRatio.label};
    rows << bgRatio;
    Row canvasRatio = row(1, canvasBg, K::Ratio, "canvasbgratio", "CanvasBgRatio", "CanvasBgRatio_tb", "Ratio:");
    canvasRatio.label = QStringLiteral("CanvasBgRatio_lbl");
    canvasRatio.companions = {canvasRatio.label};
    rows << canvasRatio;
    return rows;
}

} // namespace

// Built on the first call and constant afterwards, so references and pointers into the table hold
// until the program ends.
const QList<Row>& rows() {
    static const QList<Row> table = makeRows();
    return table;
}

// Matches the main control alone, and case-sensitively: tbBGColor finds the bgcolor row, while its
// companion p0_BBG_bgcolor gives nullptr, as a label or a spin does. The result points into the
// static table, so the caller must not delete it.
const Row* rowOfControl(const QString& control) {
    for (const Row& r : rows()) {
        if (r.control == control)
            return &r;
    }
    return nullptr;
}

// A caption's position is its tab number, from 0 for the background to 5 for the smart labels. A
// new tab needs a caption here, a case in framesOfTab and the same number in its rows.
QStringList tabCaptions() {
    // The design doubles the ampersand; a plain-text caption shows it once.
    return {QStringLiteral("Background"), QStringLiteral("Canvas"),     QStringLiteral("Margin & Padding"),
            QStringLiteral("Fonts"),      QStringLiteral("Zero Plane"), QStringLiteral("Smart Labels")};
}

// Lists the frames of a tab in the order in which makeRows first uses them. The texts must equal
// the frame names of the rows letter by letter.
QStringList framesOfTab(int tab) {
    switch (tab) {
    case 0:
        return {QStringLiteral("Chart Background"), QStringLiteral("Chart Border")};
    case 1:
        return {QStringLiteral("Canvas Background"), QStringLiteral("Canvas Border"), QStringLiteral("3D-Canvas ")};
    case 2:
        return {QStringLiteral("Margins"), QStringLiteral("Paddings")};
    case 3:
        return {QStringLiteral("Font Properties"), QStringLiteral("Outside-Canvas Font Properties")};
    case 4:
        return {QStringLiteral("2D Chart"), QStringLiteral("3D Chart")};
    case 5:
        return {QStringLiteral("Smart Label"), QStringLiteral("Smart Line")};
    // A number outside 0 to 5 gives an empty list, so a loop over the frames has nothing to do.
    default:
        return {};
    }
}

// The topic numbers have gaps, so they are looked up and not computed: index 2 gives 0005 and
// index 3 gives 0013.
QString helpTopic(int index) {
    static const char* const topics[] = {"0003", "0004", "0005", "0013", "0014", "0006",
                                         "0007", "0020", "0021", "0022", "0038", "0039"};
    // The upper bound comes from the array itself, so adding a topic needs no second change. With
    // twelve topics the last valid index is 11; anything outside gives a null string.
    if (index < 0 || index >= int(std::size(topics)))
        return QString();
    return QString::fromLatin1(topics[index]);
}

} // namespace ThemeCustomizationTable
