/*
 * Builds a borderless window of tabbed pages for data plot settings and sends the user's edits to
 * the wizard's chart element. The controls are made by name, partly from the number box table, and
 * connectHandlers then finds them by those names, so it has to run after the builders. Edits pass
 * through UpdateAttribute, which is silent while bInternalCall is set; typed numbers are first
 * checked in numberTaken. Custom attributes take another path: they are gathered in a dictionary
 * shared with the wizard, and OK asks for the chart update. Form_Load keeps the chart as it was,
 * and Cancel puts that copy back.
 */
#include "frmAdvDataProper.h"
#include "ChartAsOpened.h"

#include "advanced/AdvDataPlotRules.h"

#include "common/ui/CommonAPIs.h"
#include "common/ui/FrameArtwork.h"
#include "common/ui/mGridUtilsSwatch.h"
#include "common/ui/mReg_HandlerHelp.h"
#include "common/mUtils.h"
#include "common/mXMLUtils.h"
#include "platform/chartctl/IChartPreview.h"
#include "platform/services/MessageService.h"
#include "platform/vb/Number.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"
#include "platform/xml/XmlDoc.h"
#include "session/ChartSession.h"
#include "session/ControlBinding.h"
#include "wizard/ChartAttributeModel.h"
#include "wizard/ui/frmChartBuilder.h"

#include <QHeaderView>
#include <QPainter>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using vb::skipOnError;

namespace {

// Layout measures are in twips and are converted with Twips::toPixels only where plain Qt geometry
// is needed.
constexpr double kWidth = 10080;
constexpr double kHeight = 6480;
constexpr double kTitleHeight = 435;
constexpr double kPageWidth = 6570;
constexpr double kPageHeight = 3735;
constexpr double kRowHeight = 285;
constexpr double kNumberWidth = 600;
constexpr double kSpinWidth = 240;
constexpr double kSwatchWidth = 600;
constexpr double kHelpSize = 240;
// These three rectangles are used twice: windowBackground paints the artwork with them and
// createFrame lays the click areas over it. A button moved in one place only would no longer react
// where it is seen.
const Twips::Rect kCross{9260, 90, 480, 480};
const Twips::Rect kOK{7200, 5340, 1140, 420};
const Twips::Rect kCancel{8370, 5340, 1095, 420};

/// Left edges of a page column: its captions and its controls.
struct Column {
    double caption;
    double control;
};
// A number box with its spin takes 600 + 240 twips from the control edge. In the left column that
// ends at 2400 + 840 = 3240, just before the right captions at 3300; in the right column at 5700 +
// 840 = 6540, inside the page width of 6570. Widening a box or a spin breaks these fits first.
constexpr Column kLeft{120, 2400};
constexpr Column kRight{3300, 5700};
constexpr Column kWide{120, 4800};

const QString kNoColorTip = u"Click to choose color"_s;

QFont verdana(bool bold = false) {
    QFont font(u"Verdana"_s);
    font.setStyleHint(QFont::SansSerif); // the design's font may be missing; keep its kind
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

// The window's artwork: title strip, body, border, the tab column's backing, the OK and Cancel
// buttons under their caption-less labels, and the cross at rest under btnCross.
Picture windowBackground() {
    const QSize size(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    QPixmap pixmap = FrameArtwork::plainFrame(size, Twips::toPixels(kTitleHeight), kCross.toPixels());
    QPainter painter(&pixmap);
    painter.setPen(QColor(196, 205, 220));
    painter.setBrush(QColor(226, 233, 242));
    // The tab column's backing ends at 1560 + 3780 = 5340, the same height at which the OK and
    // Cancel buttons begin.
    painter.drawRect(Twips::Rect{600, 1560, 2260, kPageHeight + 45}.toPixels());
    painter.setBrush(QColor(250, 249, 244));
    // The frame drawn here leaves 25 twips at the left, top and right of the pages, which
    // createFrame puts at 2905, 1605. Both have to move together.
    painter.drawRect(Twips::Rect{2880, 1580, kPageWidth + 50, kPageHeight + 25}.toPixels());
    painter.setFont(verdana(true));
    for (const auto& [rect, caption] : {std::pair{kOK, u"OK"_s}, std::pair{kCancel, u"Cancel"_s}}) {
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the
        // rectangle is shrunk to keep the outline inside the button.
        const QRect r = rect.toPixels().adjusted(0, 0, -1, -1);
        QLinearGradient face(r.topLeft(), r.bottomLeft());
        face.setColorAt(0, QColor(250, 251, 253));
        face.setColorAt(1, QColor(214, 220, 232));
        painter.setBrush(face);
        painter.setPen(QColor(96, 112, 140));
        painter.drawRect(r);
        painter.setPen(QColor(35, 62, 104));
        painter.drawText(r, Qt::AlignCenter, caption);
    }
    // The painter has to finish before the pixmap is passed on, as a pixmap should not be copied
    // while it is being painted.
    painter.end();
    return Picture(pixmap);
}

/// The help topics of the page help buttons, by index; the last three pages have none.
QString helpTopic(int16_t index) {
    // The position in this table is the index of the help button, so a new topic can only go at
    // the end without shifting the others. Indices 0 to 11 give a topic; a negative or higher one
    // gives an empty string.
    static const char16_t* const topics[] = {u"0035",         u"0040",         u"0041",         u"0036.html#B0",
                                             u"0036.html#B3", u"0036.html#B4", u"0037.html#B0", u"0037.html#B2",
                                             u"0042",         u"0045.html",    u"0043",         u"0044"};
    if (index >= 0 && index < int16_t(std::size(topics)))
        return QString::fromUtf16(topics[index]);
    return QString();
}

/// The 24 controls that "Use Round Edges" switches off, in the order it switches them.
const QStringList& roundEdgeControls() {
    // The names have to match those given in createPlotPages, ignoring case; a name that finds no
    // control is skipped without a message. "btnHelp(1)" is the form for a member of a control
    // array, which control() splits into name and index. The box for showing the plot border is
    // not in the list and so stays usable with round edges.
    static const QStringList names{
        u"p1_Dataplot_ShowShadow_llbl"_s,           u"p1_Dataplot_ShowShadow"_s,
        u"p1_Dataplot_PlotBorderDashedLen_Lbl"_s,   u"p1_Dataplot_PlotBorderDashedLen"_s,
        u"p1_Dataplot_PlotBorderDashedLen_Spin"_s,  u"plotBorderColor_lbl"_s,
        u"plotBorderColor_picker"_s,                u"p1_Dataplot_PlotBorderDashedGapLen_lbl"_s,
        u"p1_Dataplot_PlotBorderDashedGapLen"_s,    u"p1_Dataplot_PlotBorderDashedGapLen_Spin"_s,
        u"p1_Dataplot_PlotBorderDashed_lbl"_s,      u"p1_Dataplot_PlotBorderDashed"_s,
        u"p1_Dataplot_PlotFillAngle_lbl"_s,         u"p1_Dataplot_PlotFillAngle"_s,
        u"p1_Dataplot_PlotFillAngle_Spin"_s,        u"p1_Dataplot_PlotFillAlpha_lbl"_s,
        u"p1_Dataplot_PlotFillAlpha"_s,             u"p1_Dataplot_PlotFillAlpha_Spin"_s,
        u"p1_Dataplot_PlotFillRatio_lbl"_s,         u"p1_Dataplot_PlotFillRatio"_s,
        u"plotGradientColor_chk"_s,                 u"p1_Dataplot_GradientColor"_s,
        u"btnHelp(1)"_s,                            u"btnHelp(2)"_s};
    return names;
}

// showconnectors_chk is left out on purpose of this list: applyConnectorState switches these
// controls off when it is unticked, and a box that switched itself off could not be ticked again.
const QStringList kConnectorControls{
    u"connectorcolor_lbl"_s,     u"connectorcolor_pb"_s,     u"connectoralpha_lbl"_s,  u"connectoralpha_tb"_s,
    u"connectoralpha_sp"_s,      u"connectorthickness_lbl"_s, u"connectorthickness_tb"_s, u"connectorthickness_sp"_s,
    u"connectordashed_chk"_s,    u"connectordashlen_lbl"_s,  u"connectordashlen_tb"_s, u"connectordashlen_sp"_s,
    u"connectordashgap_lbl"_s,   u"connectordashgap_tb"_s,   u"connectordashgap_sp"_s};
// A subset of the list above. The dash controls depend on two boxes, showconnectors_chk and
// connectordashed_chk, and therefore have to be set after the larger list.
const QStringList kConnectorDashControls{u"connectordashlen_lbl"_s, u"connectordashlen_tb"_s, u"connectordashlen_sp"_s,
                                         u"connectordashgap_lbl"_s, u"connectordashgap_tb"_s, u"connectordashgap_sp"_s};

} // namespace

frmAdvDataProper::frmAdvDataProper() : Form(u"frmAdvDataProper"_s) {}

frmAdvDataProper::~frmAdvDataProper() = default;

// Finds a control by a linear search over the window's controls and gives nullptr when there is no
// window or no match. Many callers here use the result unchecked, so renaming a control means
// changing each string that names it.
Control* frmAdvDataProper::control(const QString& name) const {
    if (!window())
        return nullptr;
    // "btnHelp(2)" is split into the base name and index 2. The members of an array share one
    // name, so only name and index together tell them apart.
    const auto [base, index] = ControlBinding::parseControlName(name);
    for (Control* c : window()->controls()) {
        if (c->index() == index && c->name().compare(base, Qt::CaseInsensitive) == 0)
            return c;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The window's design

void frmAdvDataProper::createControls(FormWindow& w) {
    w.setCaption(u"Advanced Data Plot Properties"_s);
    w.setBorderless(true);
    w.setKeyPreview(true); // Esc reaches the frame before the focused control
    w.setWidthTwips(kWidth);
    w.setHeightTwips(kHeight);
    w.setPicture(windowBackground());
    // The frame comes first because the page builders put their controls on the MainPanel pages
    // and add to the btnHelp array, both of which it creates. The handlers come last because they
    // look up finished controls; the design values set while building therefore write nothing to
    // the chart.
    createFrame(w);
    createPlotPages(w);
    createCustomAttributesPage(w);
    connectHandlers();
}

void frmAdvDataProper::createFrame(FormWindow& w) {
    // The title and the hint line are array members without a handler of their own in this code.
    Label1 = ControlArray<Label>(u"Label1"_s, &w);
    auto* title = new Label(&w);
    title->setBackStyle(0);
    title->setFont(verdana(true));
    title->setForeColor(0xFFFFFF);
    title->setCaption(u"Advanced Data Plot Properties"_s);
    title->moveTwips(180, 120);
    title->adjustSize();
    Label1.add(title, 0);
    auto* line = new Label(&w);
    line->setBackStyle(0);
    line->setFont(verdana());
    line->setCaption(u"Customize various aspects of the chart theme placed in different tabs and finally press Ok"_s);
    line->moveTwips(300, 780);
    line->adjustSize();
    Label1.add(line, 1);

    btnTitlebar = w.add<Label>(u"btnTitlebar"_s);
    btnTitlebar->setBackStyle(0);
    // The transparent drag area runs from -2520 to 11835 and so covers the full 10080 of the
    // window. It is created after the title text and lies over it, so the mouse reaches it there
    // as well.
    btnTitlebar->setGeometryTwips(-2520, 0, 14355, kTitleHeight);

    ImageList1 = ImageList(u"ImageList1"_s);
    FrameArtwork::fillImageList(ImageList1);
    // Has to be created after btnTitlebar: the two overlap, and Qt stacks later siblings on top.
    // In the other order the drag area would take the clicks meant for the cross.
    btnCross = w.add<Image>(u"btnCross"_s);
    btnCross->setStretch(true);
    btnCross->setGeometryTwips(kCross.left, kCross.top, kCross.width, kCross.height);

    // The OK and Cancel labels are empty and transparent; their captions are part of the painted
    // background.
    btnOK = w.add<Label>(u"btnOK"_s);
    btnOK->setBackStyle(0);
    btnOK->setGeometryTwips(kOK.left, kOK.top, kOK.width, kOK.height);
    btnOK->setCursor(Qt::PointingHandCursor);
    btnCancel = w.add<Label>(u"btnCancel"_s);
    btnCancel->setBackStyle(0);
    btnCancel->setGeometryTwips(kCancel.left, kCancel.top, kCancel.width, kCancel.height);
    btnCancel->setCursor(Qt::PointingHandCursor);

    // The order has to follow the tab numbers of AdvDataPlot, since the page builders address
    // MainPanel by those numbers, and there has to be a title for each index below kTabCount.
    static const char16_t* const titles[] = {u"Columns/Bars",  u"Anchors",           u"Line Data Plot",
                                             u"Scroll Chart Settings", u"Funnel/Pyramid", u"Waterfall/Cascade",
                                             u"Pareto Chart",  u"Marimekko",         u"Pie/Doughnut",
                                             u"Custom Attributes"};
    NavigationPanel = ControlArray<PictureBox>(u"NavigationPanel"_s, &w);
    NavigationTitle = ControlArray<Label>(u"NavigationTitle"_s, &w);
    MainPanel = ControlArray<PictureBox>(u"MainPanel"_s, &w);
    // Tab, caption and page are added under the same index, which is what lets
    // NavigationPanel_Click work from a single number. The pages all lie at the same place and
    // start hidden.
    for (int16_t i = 0; i < AdvDataPlot::kTabCount; ++i) {
        auto* tab = new PictureBox(&w);
        tab->setBorderStyle(0);
        tab->setBackColor(0xF2E9E2);
        tab->setPicture(ImageList1.picture(u"NavigationNormal"_s));
        tab->setGeometryTwips(680, 0, 2250, 435);
        tab->setCursor(Qt::PointingHandCursor);
        NavigationPanel.add(tab, i);
        // The caption is a child of the tab, so it moves and hides with it. It also covers much of
        // the tab and takes the mouse there, which is why connectHandlers connects both.
        auto* caption = new Label(tab);
        caption->setBackStyle(0);
        caption->setFont(verdana());
        caption->setCaption(QString::fromUtf16(titles[i]));
        caption->setGeometryTwips(135, 90, 2050, 255);
        NavigationTitle.add(caption, i);
        auto* page = new PictureBox(&w);
        page->setBorderStyle(0);
        page->setBackColor(0xF4F9FA);
        page->setGeometryTwips(2905, 1605, kPageWidth, kPageHeight);
        page->setOwnVisible(false);
        MainPanel.add(page, i);
    }
    // The pie page's entry shows only when loading finds the chart type supports one of its settings.
    NavigationPanel(AdvDataPlot::PieDoughnut)->setOwnVisible(false);

    // Created empty here; the page builders add the help images under the indices that helpTopic
    // reads.
    btnHelp = ControlArray<PictureBox>(u"btnHelp"_s, &w);
}

void frmAdvDataProper::createPlotPages(FormWindow& w) {
    using namespace AdvDataPlot;
    // Parents are given by tab number, so the pages below can be built in any order once
    // createFrame has run.
    const auto page = [this](int tab) -> QWidget* { return MainPanel(int16_t(tab)); };

    // Headings are bold and sit exactly at the given top, while plain captions are lowered by 30
    // twips to stand level with the text of the control beside them: a row at 390 puts its caption
    // at 420.
    const auto label = [&w](QWidget* parent, const QString& name, const QString& caption, double left, double top,
                            bool bold = false) {
        auto* l = w.add<Label>(name, parent);
        l->setBackStyle(0);
        l->setFont(verdana(bold));
        l->setCaption(caption);
        l->moveTwips(left, top + (bold ? 0 : 30));
        l->adjustSize();
        return l;
    };
    const auto help = [&](int tab, int16_t index, double left, double top) {
        auto* image = new PictureBox(page(tab));
        image->setBorderStyle(0);
        image->setPicture(Picture(FrameArtwork::helpPicture(Twips::toPixels(kHelpSize))));
        image->setGeometryTwips(left, top, kHelpSize, kHelpSize);
        image->setCursor(Qt::PointingHandCursor);
        image->setToolTipText(u"Help"_s);
        btnHelp.add(image, index);
        return image;
    };
    // A heading has no name and so cannot be looked up later. A negative help index makes a
    // heading without a help image.
    const auto heading = [&](int tab, const QString& caption, double left, double top, int16_t helpIndex,
                             double helpLeft) {
        label(page(tab), QString(), caption, left, top, true);
        if (helpIndex >= 0)
            help(tab, helpIndex, helpLeft, top);
    };
    // A number box of the table with its caption and, when named, its spin.
    const auto number = [&](const QString& attribute) {
        // The attribute has to be a row of the number box table, because the result of the lookup
        // is used at once. Names, caption, place, range and design text all come from that row.
        const NumberBox& n = *numberBox(attribute);
        const Column at = n.column == PageColumn::Right ? kRight
                          : n.column == PageColumn::Wide ? kWide
                                                                  : kLeft;
        label(page(n.tab), n.label, n.caption, at.caption, n.top);
        auto* text = w.add<TextBox>(n.box, page(n.tab));
        text->setFont(verdana());
        text->setGeometryTwips(at.control, n.top, kNumberWidth, kRowHeight);
        // A box its rule checks has no length cap, which would cut a text silently and take the rest.
        if (n.maxLength > 0 && !AdvDataPlot::numberRuleOf(n))
            text->setMaxLength(n.maxLength);
        // The design text only fills the box until the loader shows the chart's value. No handler
        // is connected yet, so it is not sent.
        text->setText(n.design);
        if (!n.spin.isEmpty()) {
            auto* spin = w.add<SpinButton>(n.spin, page(n.tab));
            spin->setGeometryTwips(at.control + kNumberWidth, n.top, kSpinWidth, kRowHeight);
            // The range is set before the value, so that the design number is judged against the
            // row's own limits and not against a new spin's defaults.
            spin->setRange(n.minimum, n.maximum);
            spin->setBuddy(text);
            // When CInt gives no number for the design text, the spin starts at the row's minimum.
            spin->trySetValue(vb::CInt(n.design).value_or(n.minimum));
        }
        return text;
    };
    // The caption is a separate label with its own name, so that it can be disabled along with its
    // box or, on the funnel page, be clicked to flip it.
    const auto check = [&](int tab, const QString& name, const QString& labelName, const QString& caption, Column at,
                           double top) {
        label(page(tab), labelName, caption, at.caption, top);
        auto* box = w.add<CheckBox>(name, page(tab));
        box->setGeometryTwips(at.control, top, kRowHeight, kRowHeight);
        return box;
    };
    // For boxes that carry their own caption: the width runs to 120 twips before the page's right
    // edge, 6570 - 120 - 120 = 6330 for a box at the left margin. A box with something to its
    // right has to be narrowed afterwards.
    const auto ownCheck = [&](CheckBox* box, const QString& caption, double left, double top) {
        box->setFont(verdana());
        box->setCaption(caption);
        box->setGeometryTwips(left, top, kPageWidth - left - 120, kRowHeight);
        return box;
    };
    // An empty label name leaves out the caption, as for the gradient swatch, whose check box
    // serves as its caption.
    const auto colour = [&](int tab, const QString& name, const QString& labelName, const QString& caption, Column at,
                            double top) {
        if (!labelName.isEmpty())
            label(page(tab), labelName, caption, at.caption, top);
        auto* box = w.add<PictureBox>(name, page(tab));
        box->setBackColor(0);
        box->setGeometryTwips(at.control, top, kSwatchWidth, kRowHeight);
        box->setToolTipText(kNoColorTip);
        box->setCursor(Qt::PointingHandCursor);
        return box;
    };

    // Columns/Bars.
    heading(ColumnsBars, u"Dataplot Appearance"_s, kLeft.caption, 60, 0, 3000);
    check(ColumnsBars, u"p1_Dataplot_UseRoundEdges"_s, u"p1_Dataplot_UseRoundEdges_lbl"_s, u"Use Round Edges:"_s,
          kLeft, 390);
    check(ColumnsBars, u"p1_Dataplot_ShowShadow"_s, u"p1_Dataplot_ShowShadow_llbl"_s, u"Show Shadow:"_s, kLeft, 720);
    heading(ColumnsBars, u"Border Properties"_s, kRight.caption, 60, 1, 6240);
    check(ColumnsBars, u"p1_Dataplot_ShowPlotBorder"_s, u"p1_Dataplot_ShowPlotBorder_lbl"_s, u"Show Plot Border:"_s,
          kRight, 390);
    colour(ColumnsBars, u"plotBorderColor_picker"_s, u"plotBorderColor_lbl"_s, u"Plot Border Color:"_s, kRight, 720);
    check(ColumnsBars, u"p1_Dataplot_PlotBorderDashed"_s, u"p1_Dataplot_PlotBorderDashed_lbl"_s,
          u"Plot Border Dashed:"_s, kRight, 1050);
    number(u"plotborderdashlen"_s);
    number(u"plotborderdashgap"_s);
    heading(ColumnsBars, u"Gradient Properties"_s, kLeft.caption, 1170, 2, 3000);
    auto* gradient = w.add<CheckBox>(u"plotGradientColor_chk"_s, page(ColumnsBars));
    gradient->setFont(verdana());
    gradient->setCaption(u"Show Gradient Color:"_s);
    gradient->setLayoutDirection(Qt::RightToLeft); // the caption stands left of the box, as the labels do
    // In right-to-left layout the tick stands at the right edge of the widget. The width is
    // therefore taken from the caption; a wider widget would carry the tick towards the swatch at
    // 2400.
    gradient->setGeometryTwips(kLeft.caption, 1500, Twips::fromPixels(gradient->sizeHint().width()), kRowHeight);
    colour(ColumnsBars, u"p1_Dataplot_GradientColor"_s, QString(), QString(), kLeft, 1500);
    number(u"plotfillangle"_s);
    number(u"plotfillratio"_s);
    number(u"plotfillalpha"_s);

    // Anchors.
    heading(Anchors, u"Anchors"_s, kLeft.caption, 60, 3, 3000);
    check(Anchors, u"p1_Anchors_ShowAnchors"_s, u"p1_Anchors_ShowAnchors_lbl"_s, u"Show Anchors:"_s, kLeft, 390);
    number(u"anchorsides"_s);
    number(u"anchorradius"_s);
    number(u"anchoralpha"_s);
    heading(Anchors, u"Anchor Border"_s, kRight.caption, 60, 4, 6240);
    colour(Anchors, u"p1_Anchors_BroderColor"_s, u"p1_Anchors_BroderColor_lbl"_s, u"Border Color:"_s, kRight, 390);
    number(u"anchorborderthickness"_s);
    heading(Anchors, u"Anchor Background"_s, kRight.caption, 1170, 5, 6240);
    colour(Anchors, u"p1_Anchors_BGColor"_s, u"p1_Anchors_BGColor_lbl"_s, u"Background Color:"_s, kRight, 1500);
    number(u"anchorbgalpha"_s);

    // Line Data Plot.
    heading(LineDataPlot, u"If dataplot is line"_s, kLeft.caption, 60, 6, 6240);
    colour(LineDataPlot, u"p1_Dataplot_LineColor"_s, u"p1_Dataplot_LineColor_lbl"_s, u"Line Color:"_s, kLeft, 390);
    number(u"linethickness"_s);
    number(u"linealpha"_s);
    heading(LineDataPlot, u"If you want to render line as dashed"_s, kLeft.caption, 1500, 7, 6240);
    check(LineDataPlot, u"p1_Dataplot_LineDashed"_s, u"p1_Dataplot_LineDashed_lbl"_s, u"Dashed Line:"_s, kLeft, 1830);
    number(u"linedashlen"_s);
    number(u"linedashgap"_s);

    // Scroll Chart Settings.
    heading(ScrollChart, u"Scroll chart settings"_s, kLeft.caption, 60, 8, 6240);
    number(u"numvisibleplot"_s);
    ownCheck(w.add<CheckBox>(u"scrolltoend_chk"_s, page(ScrollChart)),
             u"Scroll to end when chart is displayed"_s, kLeft.caption, 720);

    // Funnel/Pyramid: the captions flip their boxes.
    heading(FunnelPyramid, u"Common"_s, kWide.caption, 30, 10, 6240);
    check(FunnelPyramid, u"is2D_chk"_s, u"is2D_lbl"_s, u"Render as 2D"_s, kWide, 300);
    check(FunnelPyramid, u"isSliced_chk"_s, u"isSliced_lbl"_s, u"Slice out individual items"_s, kWide, 585);
    check(FunnelPyramid, u"showLabelsAtCenter_chk"_s, u"showLabelsAtCenter_lbl"_s, u"Show labels at center"_s, kWide,
          870);
    heading(FunnelPyramid, u"Funnel"_s, kWide.caption, 1200, -1, 0);
    check(FunnelPyramid, u"streamlinedData_chk"_s, u"streamlinedData_lbl"_s, u"Is the data streamlined data"_s, kWide,
          1470);
    check(FunnelPyramid, u"isHollow_chk"_s, u"isHollow_lbl"_s, u"Render funnel as hollow"_s, kWide, 1755);
    number(u"funnelyscale"_s);
    check(FunnelPyramid, u"percentOfPrevious_chk"_s, u"percentOfPrevious_lbl"_s,
          u"Values appear as percent of previous slice"_s, kWide, 2325);
    check(FunnelPyramid, u"useSameSlantAngle_chk"_s, u"useSameSlantAngle_lbl"_s,
          u"Use same slanting angle for each funnel slice"_s, kWide, 2610);
    heading(FunnelPyramid, u"Pyramid"_s, kWide.caption, 2940, -1, 0);
    number(u"pyramidyscale"_s);

    // Waterfall/Cascade.
    help(WaterfallCascade, 11, 6240, 60);
    ownCheck(w.add<CheckBox>(u"showsumatend_chk"_s, page(WaterfallCascade)),
             u"Add a summation column as the last column"_s, kLeft.caption, 60);
    // This box holds a text and not a short number, so it is widened from 600 to 2400 twips. Its
    // row has special handling in btnOK_Click and showsumatend_chk_Click.
    auto* sumLabel = number(u"sumlabel"_s);
    sumLabel->setWidthTwips(2400);
    heading(WaterfallCascade, u"Column colors"_s, kLeft.caption, 810, -1, 0);
    colour(WaterfallCascade, u"positivecolor_pb"_s, u"positivecolor_lbl"_s, u"Positive columns color:"_s, kLeft, 1110);
    colour(WaterfallCascade, u"negativecolor_pb"_s, u"negativecolor_lbl"_s, u"Negative columns color:"_s, kLeft, 1440);
    heading(WaterfallCascade, u"Connector line settings"_s, kLeft.caption, 1860, -1, 0);
    // Narrowed to 3300 - 120 - 60 = 3120 twips, so that it ends at 3240 and does not cover the
    // dashed connector box beginning at 3300 in the same row.
    ownCheck(w.add<CheckBox>(u"showconnectors_chk"_s, page(WaterfallCascade)),
             u"Connect columns using lines"_s, kLeft.caption, 2160)
        ->setWidthTwips(kRight.caption - kLeft.caption - 60);
    colour(WaterfallCascade, u"connectorcolor_pb"_s, u"connectorcolor_lbl"_s, u"Color:"_s, kLeft, 2490);
    number(u"connectoralpha"_s);
    number(u"connectorthickness"_s);
    ownCheck(w.add<CheckBox>(u"connectordashed_chk"_s, page(WaterfallCascade)),
             u"Show dashed connector lines"_s, kRight.caption, 2160);
    number(u"connectordashlen"_s);
    number(u"connectordashgap"_s);

    // Pareto Chart and Marimekko.
    heading(ParetoChart, u"Cumulative line"_s, kLeft.caption, 60, 12, 6240);
    btnHelp(12)->setOwnVisible(false);
    showCumulative_chk = ControlArray<CheckBox>(u"showCumulative_chk"_s, &w);
    showCumulative_chk.add(ownCheck(new CheckBox(page(ParetoChart)), u"Show cumulative line"_s,
                                    kLeft.caption, 390),
                           0);
    // Indented under the first box because it depends on it: showCumulative_chk_Click enables it
    // only while the cumulative line is ticked.
    showCumulative_chk.add(ownCheck(new CheckBox(page(ParetoChart)), u"Show line values"_s,
                                    kLeft.caption + 360, 720),
                           1);
    heading(Marimekko, u"Marimekko"_s, kLeft.caption, 60, 13, 6240);
    merimekko_CHK = ControlArray<CheckBox>(u"merimekko_CHK"_s, &w);
    merimekko_CHK.add(ownCheck(new CheckBox(page(Marimekko)), u"Use percent distribution"_s,
                               kLeft.caption, 390),
                      0);
    merimekko_CHK.add(ownCheck(new CheckBox(page(Marimekko)), u"Show X axis percentage values"_s,
                               kLeft.caption, 720),
                      1);

    // Pie/Doughnut.
    help(PieDoughnut, 14, 6240, 60);
    heading(PieDoughnut, u"Common"_s, kLeft.caption, 60, -1, 0);
    number(u"pieradius"_s);
    number(u"startingangle"_s);
    number(u"slicingdistance"_s);
    auto* rotation = ownCheck(w.add<CheckBox>(u"enableRotation_chk"_s, page(PieDoughnut)),
                              u"Enable Rotation:"_s, kLeft.caption, 1380);
    rotation->setWidthTwips(kRight.caption - kLeft.caption - 60);
    // Hidden at the start, yet connectHandlers finds and connects it like the visible boxes.
    rotation->setOwnVisible(false);
    heading(PieDoughnut, u"Doughnut"_s, kLeft.caption, 1830, -1, 0);
    number(u"doughnutradius"_s);
    heading(PieDoughnut, u"2D Pie/Doughnut"_s, kRight.caption, 390, -1, 0);
    number(u"radius3d"_s);
    heading(PieDoughnut, u"3D Pie/Doughnut"_s, kRight.caption, 1170, -1, 0);
    number(u"pieinnerfacealpha"_s);
    number(u"pieouterfacealpha"_s);
    number(u"pieyscale"_s);
    number(u"pieslicedepth"_s);
}

void frmAdvDataProper::createCustomAttributesPage(FormWindow& w) {
    QWidget* page = MainPanel(AdvDataPlot::CustomAttributes);
    const auto label = [&](const QString& name, const QString& caption, double left, double top) {
        auto* l = w.add<Label>(name, page);
        l->setBackStyle(0);
        l->setFont(verdana());
        l->setCaption(caption);
        l->moveTwips(left, top);
        l->adjustSize();
    };
    label(u"attributeName_lbl"_s, u"Attribute Name:"_s, 180, 330);
    chartAttribute_tb = w.add<TextBox>(u"chartAttribute_tb"_s, page);
    chartAttribute_tb->setFont(verdana());
    chartAttribute_tb->setGeometryTwips(180, 570, 2265, 345);
    label(u"attributeValue_lbl"_s, u"Attribute Value:"_s, 2610, 330);
    chartAttributeValue_tb = w.add<TextBox>(u"chartAttributeValue_tb"_s, page);
    chartAttributeValue_tb->setFont(verdana());
    chartAttributeValue_tb->setGeometryTwips(2610, 570, 2295, 345);

    // btnArray_Press tells the buttons apart by index: 0 adds or updates, 1 edits, 2 removes.
    btnArray = ControlArray<QVButton>(u"btnArray"_s, &w);
    const auto button = [&](int16_t index, const QString& caption, const Twips::Rect& place) {
        auto* b = new QVButton(page);
        b->setFont(verdana());
        b->setCaption(caption);
        b->setGeometryTwips(place.left, place.top, place.width, place.height);
        btnArray.add(b, index);
    };
    button(0, u"Add"_s, {5010, 570, 1380, 345});
    label(u"Label3"_s, u"Attribute Name"_s, 180, 1020);
    // A plain panel that shows as a thin border around the list. It has to be created before the
    // list, or it would lie on top of it.
    auto* backing = w.add<PictureBox>(u"Shape1"_s, page);
    backing->setBorderStyle(0);
    backing->setBackColor(0xE5DED7);
    backing->setGeometryTwips(150, 1230, 4775, 2400);
    lvAttributeList = new QTreeWidget(page);
    lvAttributeList->setObjectName(u"lvAttributeList"_s);
    lvAttributeList->setRootIsDecorated(false);
    lvAttributeList->setAllColumnsShowFocus(true);
    lvAttributeList->setSelectionMode(QAbstractItemView::SingleSelection);
    lvAttributeList->setFont(verdana());
    // The tree is a plain Qt widget without the twip setters of the form controls, so its
    // rectangle is converted to pixels here.
    lvAttributeList->setGeometry(Twips::Rect{180, 1260, 4725, 2355}.toPixels());
    button(1, u"Edit"_s, {5040, 1230, 1380, 345});
    button(2, u"Remove"_s, {5040, 1680, 1380, 345});
    auto* image = new PictureBox(page);
    image->setBorderStyle(0);
    image->setPicture(Picture(FrameArtwork::helpPicture(Twips::toPixels(kHelpSize))));
    image->setGeometryTwips(6150, 120, kHelpSize, kHelpSize);
    image->setCursor(Qt::PointingHandCursor);
    image->setToolTipText(u"Help"_s);
    // Index 9 is the one the plot pages leave free, and its entry in helpTopic belongs to this
    // page.
    btnHelp.add(image, 9);
}

// ---------------------------------------------------------------------------------------------
// Handlers, one kind of control at a time

void frmAdvDataProper::connectHandlers() {
    // The two helpers skip a control that was not found, so a missing one loses its reaction
    // without stopping the others from being connected.
    const auto onClick = [this](Control* c, auto handler) {
        if (c)
            connect(c->events(), &ControlEvents::Click, this, handler);
    };
    const auto onChange = [this](Control* c, auto handler) {
        if (c)
            connect(c->events(), &ControlEvents::Change, this, handler);
    };

    // Plain check boxes: a click writes their attribute.
    static const std::pair<const char16_t*, const char16_t*> checks[] = {
        {u"p1_Dataplot_ShowPlotBorder", u"showPlotBorder"},
        {u"p1_Dataplot_PlotBorderDashed", u"plotBorderDashed"},
        {u"p1_Anchors_ShowAnchors", u"drawAnchors"},
        {u"p1_Dataplot_LineDashed", u"lineDashed"},
        {u"scrolltoend_chk", u"scrolltoend"},
        {u"is2D_chk", u"is2d"},
        {u"isSliced_chk", u"isSliced"},
        {u"showLabelsAtCenter_chk", u"showLabelsAtCenter"},
        {u"streamlinedData_chk", u"streamlinedData"},
        {u"isHollow_chk", u"isHollow"},
        {u"percentOfPrevious_chk", u"percentOfPrevious"},
        {u"useSameSlantAngle_chk", u"useSameSlantAngle"}};
    // The attribute names may be in mixed case, since UpdateAttribute lowers them. Name and
    // control are captured by value because the handler outlives the loop.
    for (const auto& [name, attribute] : checks) {
        Control* box = control(QString::fromUtf16(name));
        onClick(box, [this, box, attribute = QString::fromUtf16(attribute)] { UpdateAttribute(attribute, box); });
    }
    Control* shadow = control(u"p1_Dataplot_ShowShadow"_s);
    // The attribute is read from m_shadowAttribute at the moment of the click, so a name set after
    // the handlers were connected is still the one used.
    onClick(shadow, [this, shadow] { UpdateAttribute(m_shadowAttribute, shadow); });

    // The number boxes of the table. A spin's arrows write into its box, so they commit through the
    // same change.
    for (const AdvDataPlot::NumberBox& n : AdvDataPlot::numberBoxes()) {
        auto* box = controlAs<TextBox>(n.box);
        auto* spin = n.spin.isEmpty() ? nullptr : controlAs<SpinButton>(n.spin);
        // The row's write mode decides when an edit goes out: SpinChecked and EveryChange with
        // each change of the text, OnLeave when the focus goes. The first two take the row's rule
        // unchecked, so such a row must have one, and a SpinChecked row must have a spin as well.
        switch (n.write) {
        case AdvDataPlot::NumberWrite::SpinChecked:
            // The spin follows a number typed, then the box writes what the spin takes.
            onChange(box, [this, box, spin, attribute = n.written, rule = *AdvDataPlot::numberRuleOf(n)] {
                CommonAPIs::SyncSpinFromText(*box, *spin);
                updateNumber(attribute, *box, rule);
            });
            break;
        case AdvDataPlot::NumberWrite::EveryChange:
            onChange(box, [this, box, attribute = n.written, rule = *AdvDataPlot::numberRuleOf(n)] {
                updateNumber(attribute, *box, rule);
            });
            break;
        case AdvDataPlot::NumberWrite::OnLeave:
            // The text on entry is kept in the tag and compared on leaving, so a visit without an
            // edit sends nothing. A text changed from "Sum" to "Total" is sent once, not letter by
            // letter. btnOK_Click relies on the same tag.
            connect(box->events(), &ControlEvents::GotFocus, this, [box] { box->setTag(box->text()); });
            connect(box->events(), &ControlEvents::LostFocus, this, [this, box, attribute = n.written] {
                if (box->text() != box->tag())
                    UpdateAttribute(attribute, box);
            });
            break;
        case AdvDataPlot::NumberWrite::Own:
            break; // below
        }
    }

    // Colour boxes: the colour dialog; a colour picked is written.
    static const std::pair<const char16_t*, const char16_t*> colours[] = {
        {u"plotBorderColor_picker", u"plotBorderColor"}, {u"p1_Dataplot_GradientColor", u"plotGradientColor"},
        {u"p1_Anchors_BroderColor", u"anchorBorderColor"}, {u"p1_Anchors_BGColor", u"anchorBgColor"},
        {u"p1_Dataplot_LineColor", u"lineColor"},          {u"positivecolor_pb", u"positivecolor"},
        {u"negativecolor_pb", u"negativecolor"},           {u"connectorcolor_pb", u"connectorcolor"}};
    for (const auto& [name, attribute] : colours) {
        Control* box = control(QString::fromUtf16(name));
        onClick(box, [this, box, attribute = QString::fromUtf16(attribute)] {
            // The enabled state is tested first, so that a disabled swatch opens no dialog. When
            // the dialog ends without a choice, nothing is written.
            if (box->isOwnEnabled() && CommonAPIs::PickColor(*box))
                UpdateAttribute(attribute, box);
        });
    }

    // The funnel page's captions flip their boxes.
    for (const char16_t* name : {u"is2D_lbl", u"isSliced_lbl", u"showLabelsAtCenter_lbl", u"streamlinedData_lbl",
                                 u"isHollow_lbl", u"percentOfPrevious_lbl", u"useSameSlantAngle_lbl"}) {
        auto* caption = controlAs<Label>(QString::fromUtf16(name));
        // The caption only changes the value of its box; sending the attribute is the work of the
        // Click handler connected to the box above.
        onClick(caption, [this, caption] { ToggleCheckOfLabel(caption); });
    }

    Control* rotation = control(u"enableRotation_chk"_s);
    // The attribute comes from the control's name: "enableRotation_chk" gives "enableRotation",
    // which is lowered before it is sent. Renaming the box would change the attribute.
    onClick(rotation, [this, rotation] { UpdateAttributeByControlName(rotation); });

    // The controls with more to them than a write.
    onClick(control(u"p1_Dataplot_UseRoundEdges"_s), [this] { p1_Dataplot_UseRoundEdges_Click(); });
    onClick(control(u"plotGradientColor_chk"_s), [this] { plotGradientColor_chk_Click(); });
    onChange(control(u"p1_Anchors_Alpha"_s), [this] { p1_Anchors_Alpha_Change(); });
    Control* backgroundAlpha = control(u"p1_Anchors_BGAlpha"_s);
    onChange(backgroundAlpha, [this] { p1_Anchors_BGAlpha_Change(); });
    // A key typed in the background box ends its coupling to the anchor alpha before the text
    // changes. The mark is kept in the tag of the alpha box, where p1_Anchors_Alpha_Change looks
    // for it.
    connect(backgroundAlpha->events(), &ControlEvents::KeyPress, this, [this](int&) {
        control(u"p1_Anchors_Alpha"_s)->setTag(u"noauto"_s);
    });
    onClick(control(u"showsumatend_chk"_s), [this] { showsumatend_chk_Click(); });
    onClick(control(u"showconnectors_chk"_s), [this] { showconnectors_chk_Click(); });
    onClick(control(u"connectordashed_chk"_s), [this] { connectordashed_chk_Click(); });
    showCumulative_chk.forEach([this](CheckBox* box) {
        connect(box->events(), &ControlEvents::Click, this, [this, box] { showCumulative_chk_Click(box->index()); });
    });
    merimekko_CHK.forEach([this](CheckBox* box) {
        connect(box->events(), &ControlEvents::Click, this, [this, box] {
            // Index 0 is the percent distribution, and the other member the X axis percentages.
            UpdateAttribute(box->index() == 0 ? u"usepercentdistribution"_s : u"showxaxispercentvalues"_s, box);
        });
    });

    // The frame's tab column, help and the custom attributes.
    NavigationPanel.forEach([this](PictureBox* tab) {
        connect(tab->events(), &ControlEvents::Click, this, [this, tab] { NavigationPanel_Click(tab->index()); });
    });
    NavigationTitle.forEach([this](Label* title) {
        connect(title->events(), &ControlEvents::Click, this, [this, title] { NavigationPanel_Click(title->index()); });
    });
    btnHelp.forEach([this](PictureBox* image) {
        connect(image->events(), &ControlEvents::Click, this, [this, image] { btnHelp_Click(image->index()); });
    });
    btnArray.forEach([this](QVButton* button) {
        connect(button, &QVButton::Press, this, [this](int Index) { btnArray_Press(int16_t(Index)); });
    });
    connect(chartAttribute_tb->events(), &ControlEvents::Change, this, [this] { chartAttribute_tb_Change(); });
    connect(lvAttributeList, &QTreeWidget::itemDoubleClicked, this, [this] { lvAttributeList_DblClick(); });
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void frmAdvDataProper::Form_Load() {
    // Has to happen before the user can edit, because btnCancel_Click hands this state back to the
    // wizard. Without a wizard it stays null, and savedChartXml then gives an empty string.
    if (m_wizard)
        m_opened = m_wizard->keepChartAsOpened();
    m_frame = std::make_unique<cAdvWindGUIHandler>();
    m_frame->SetForm(window());
    m_frame->SetCrossImage(btnCross);
    m_frame->SetTitlebar(btnTitlebar);
    m_frame->SetImageList(&ImageList1);
    // The window's own reactions run before the frame closes it, while its controls still exist.
    m_frame->SetOKButton(btnOK, [this] { btnOK_Click(); });
    // The answer of btnCancel_Click is passed on to the frame, so that a refused Cancel can keep
    // the window open.
    m_frame->SetCancelButton(btnCancel, [this] { return btnCancel_Click(); });
    m_frame->AlignControls(MainPanel, NavigationPanel, NavigationTitle);
    skipOnError([&] {
        // Marks the first tab as the chosen one. A failure here costs only the picture, so loading
        // goes on.
        NavigationPanel(0)->setPicture(ImageList1.picture(u"NavigationClick"_s));
    });
    lvAttributeList->setHeaderLabels({u"Attribute Name"_s, u"Attribute Value"_s});
    // Half each: the first column gets half, the last stretches over the rest of the view.
    lvAttributeList->setColumnWidth(0, lvAttributeList->width() / 2);
    if (auto* border = controlAs<PictureBox>(u"plotBorderColor_picker"_s))
        mGridUtils::DrawNoColorSwatch(*border);
    // The list is still empty at this point, so Edit and Remove start disabled until
    // UpdateListView brings rows.
    updateEditButtons();
}

// Gives up the frame at once but lets the event loop delete it. From then on m_frame is null,
// which NavigationPanel_Click tests before it uses it.
void frmAdvDataProper::Form_Unload(int& Cancel) {
    Q_UNUSED(Cancel);
    // The frame may be the sender of the click that closes the window.
    if (m_frame)
        m_frame.release()->deleteLater();
}

// ---------------------------------------------------------------------------------------------
// Tabs

void frmAdvDataProper::HideDisabledTabs() {
    // Stacks the enabled tabs without gaps. The first enabled one keeps its place, and each later
    // one goes 100 twips below the last one shown: after a tab at 100 with a height of 435 the
    // next stands at 635.
    bool first = true;
    double top = 0;
    double height = 0;
    for (PictureBox* tab : NavigationPanel.members()) {
        skipOnError([&] {
            // The enabled state alone decides here. An enabled tab is shown even if it was hidden
            // before, so a tab that should stay away, such as the pie page's, has to be disabled
            // and not just hidden.
            if (!tab->isOwnEnabled()) {
                tab->setOwnVisible(false);
                // Leaves only the step for this tab. As top and height are not updated, the hidden
                // tab takes no space.
                return;
            }
            tab->setOwnVisible(true);
            if (!first)
                tab->setTopTwips(qRound(top) + qRound(height) + 100);
            first = false;
            top = tab->topTwips();
            height = tab->heightTwips();
        });
    }
}

void frmAdvDataProper::NavigationPanel_Click(int16_t Index) {
    // Clicks on a disabled tab are ignored, as are those that arrive after Form_Unload has given
    // up the frame.
    if (!NavigationPanel.exists(Index) || !NavigationPanel(Index)->isOwnEnabled() || !m_frame)
        return;
    m_frame->ProcessClicks(Index, MainPanel, NavigationPanel, NavigationTitle);
}

void frmAdvDataProper::btnHelp_Click(int16_t Index) {
    mReg_Handler::ShowHelpTopic(0, helpTopic(Index));
}

// ---------------------------------------------------------------------------------------------
// The write path

void frmAdvDataProper::UpdateAttribute(const QString& sAttribute, Control* ctl, bool bAddDirectly, const QString& sVal) {
    // This one test keeps the loader's filling, the mirrored anchor alpha and the closing after
    // Cancel from writing to the chart. Code that sets bInternalCall has to reset it, or the
    // user's later edits are silently lost.
    if (bInternalCall || !m_wizard)
        return;
    m_wizard->AddToChartElement(vb::LCaseAscii(sAttribute), ctl, false, bAddDirectly, sVal,
                                vb::LCaseAscii(name()));
}

void frmAdvDataProper::UpdateAttributeByControlName(Control* ctl) {
    if (ctl)
        UpdateAttribute(mUtils::FirstToken(ctl->name(), u"_"_s), ctl);
}

void frmAdvDataProper::ToggleCheckOfLabel(Label* lbl) {
    if (!lbl)
        return;
    // The box is found by naming convention: "is2D_lbl" becomes "is2D_chk".
    auto* box = controlAs<CheckBox>(mUtils::FirstToken(lbl->name(), u"_"_s) + u"_chk"_s);
    // Only 0 becomes 1; a value of 1 or 2 becomes 0, so the caption never sets the third state.
    if (box && box->isOwnEnabled())
        box->setValue(box->value() == 0 ? 1 : 0);
}

// Judges the text, marks or unmarks the box, and tells whether the number may be sent. While the
// loader fills the window the answer is true, but nothing goes out because UpdateAttribute tests
// the same switch.
bool frmAdvDataProper::numberTaken(TextBox& box, const NumberRule::Rule& rule) {
    // What the loader fills in is the chart's own value and is not marked.
    const QString why = bInternalCall ? QString() : NumberRule::refusal(box.text(), rule);
    // An empty reason also removes an earlier mark, so this runs for accepted texts as well.
    box.setRefusal(why);
    // The chart goes back to what it held before this edit, not the last text taken on the way.
    if (!why.isEmpty() && m_wizard)
        m_wizard->NumberRefused(&box);
    return why.isEmpty();
}

// The one route for checked numbers: a refused text never reaches the chart. If the rule gives no
// chart text for an accepted entry, the typed text is sent as it stands.
void frmAdvDataProper::updateNumber(const QString& attribute, TextBox& box, const NumberRule::Rule& rule) {
    // The chart gets the number as it reads it ("0,5" typed is "0.5").
    if (numberTaken(box, rule))
        UpdateAttribute(attribute, &box, true, NumberRule::chartText(box.text(), rule).value_or(box.text()));
}

bool frmAdvDataProper::isSupported(const QString& attribute) const {
    // Without a set of supported attributes, each one counts as supported. The lookup is made in
    // lower case, so the set has to hold lower-case names.
    return !m_supported || m_supported->contains(vb::LCaseAscii(attribute));
}

// ---------------------------------------------------------------------------------------------
// Controls that govern others

void frmAdvDataProper::p1_Dataplot_UseRoundEdges_Click() {
    // Writes the attribute first and then switches the dependent controls. It switches them by the
    // present value, so the result is the same however often it runs.
    auto* roundEdges = controlAs<CheckBox>(u"p1_Dataplot_UseRoundEdges"_s);
    UpdateAttribute(u"useRoundEdges"_s, roundEdges);
    const bool on = roundEdges->value() == 1;
    for (const QString& name : roundEdgeControls()) {
        Control* c = control(name);
        if (!c)
            continue;
        // Round edges switch each listed control off without further questions; the checks below
        // only matter when they come back on.
        bool enable = !on;
        if (enable) {
            // Only what the chart type supports comes back (the help buttons always); the gradient
            // swatch also needs its box ticked.
            const QStringList attributes = AdvDataPlot::rowOf(name).attributes;
            if (!attributes.isEmpty())
                enable = std::any_of(attributes.begin(), attributes.end(),
                                     [this](const QString& a) { return isSupported(a); });
            // Otherwise the swatch would become clickable while its box is unticked, and a picked
            // colour would be written although the gradient is off.
            if (name == u"p1_Dataplot_GradientColor")
                enable = enable && controlAs<CheckBox>(u"plotGradientColor_chk"_s)->value() != 0;
        }
        CommonAPIs::SetControlsEnabled(enable, {c});
    }
}

void frmAdvDataProper::plotGradientColor_chk_Click() {
    // Unticking keeps the colour in lSavedGradientColor, and ticking again can bring it back
    // within the same window. The field holds one colour and is overwritten at each unticking.
    auto* box = controlAs<CheckBox>(u"plotGradientColor_chk"_s);
    auto* swatch = controlAs<PictureBox>(u"p1_Dataplot_GradientColor"_s);
    if (box->value() == 1) {
        if (swatch->tag() == u"nocolor")
            swatch->setBackColor(lSavedGradientColor); // the tag stays: the colour is the kept one
    } else {
        // The colour has to be saved before the swatch is drawn over, as it is kept nowhere else
        // in this window.
        lSavedGradientColor = swatch->backColor();
        mGridUtils::DrawNoColorSwatch(*swatch);
    }
    if (box->value() == 0) {
        swatch->setOwnEnabled(false);
        // Sends an empty text directly instead of the swatch's colour, which would otherwise go
        // out although the box is unticked.
        UpdateAttribute(u"plotGradientColor"_s, swatch, true, QString());
    } else {
        // Has to follow the restoring of the back colour above, since the control passed here is
        // the source of the value.
        UpdateAttribute(u"plotGradientColor"_s, swatch);
        swatch->setOwnEnabled(true);
    }
}

void frmAdvDataProper::p1_Anchors_Alpha_Change() {
    auto* alpha = controlAs<TextBox>(u"p1_Anchors_Alpha"_s);
    auto* spin = controlAs<SpinButton>(u"p1_Anchors_Alpha_Spin"_s);
    // The spin is brought in line first, so that its next arrow step starts from the typed number
    // and not from an old one.
    CommonAPIs::SyncSpinFromText(*alpha, *spin);
    // The background follows until the user changes it; the mirrored value is not written.
    if (vb::Trim(alpha->tag()) != u"noauto" && !bInternalCall) {
        // Setting the text raises the background box's own change handler. Under this switch it
        // neither writes nor marks the coupling as ended; without it the first mirrored value
        // would stop the following ones. Typing 50 thus shows 50 in both boxes but sends only
        // anchorAlpha.
        bInternalCall = true;
        controlAs<TextBox>(u"p1_Anchors_BGAlpha"_s)->setText(alpha->text());
        bInternalCall = false;
    }
    // Has to come after the switch is reset, or this write would be dropped too. The limits are
    // read from the spin, so box and arrows accept the same range.
    updateNumber(u"anchorAlpha"_s, *alpha, NumberRule::range(spin->minimum(), spin->maximum()));
}

void frmAdvDataProper::p1_Anchors_BGAlpha_Change() {
    auto* background = controlAs<TextBox>(u"p1_Anchors_BGAlpha"_s);
    // A change not made by the loader or the mirroring comes from the user, the spin's arrows
    // included, which raise no key press in the box. From then on the background keeps its own
    // value.
    if (!bInternalCall)
        control(u"p1_Anchors_Alpha"_s)->setTag(u"noauto"_s);
    auto* spin = controlAs<SpinButton>(u"p1_Anchors_BGAlpha_Spin"_s);
    CommonAPIs::SyncSpinFromText(*background, *spin);
    updateNumber(u"anchorBgAlpha"_s, *background, NumberRule::range(spin->minimum(), spin->maximum()));
}

void frmAdvDataProper::showsumatend_chk_Click() {
    auto* box = controlAs<CheckBox>(u"showsumatend_chk"_s);
    const bool on = box->value() == 1;
    const AdvDataPlot::NumberBox& sumLabel = *AdvDataPlot::numberBox(u"sumlabel"_s);
    // The sum's label and box are usable only while the summation column is ticked; their names
    // come from the table row and not from strings here.
    CommonAPIs::SetControlsEnabled(on, {control(sumLabel.label), control(sumLabel.box)});
    UpdateAttribute(u"showsumatend"_s, box);
}

void frmAdvDataProper::applyConnectorState() {
    // Sets the connector controls from the two check boxes without writing anything, so it can
    // also be called when no click has taken place.
    QList<Control*> all;
    for (const QString& name : kConnectorControls)
        all.append(control(name));
    QList<Control*> dashes;
    for (const QString& name : kConnectorDashControls)
        dashes.append(control(name));
    if (controlAs<CheckBox>(u"showconnectors_chk"_s)->value() == 1) {
        // Enables the whole group first and then corrects the dash controls. In the other order
        // the dash controls would be enabled even with connectordashed_chk unticked.
        CommonAPIs::SetControlsEnabled(true, all);
        CommonAPIs::SetControlsEnabled(controlAs<CheckBox>(u"connectordashed_chk"_s)->value() == 1, dashes);
    } else {
        CommonAPIs::SetControlsEnabled(false, all);
    }
}

void frmAdvDataProper::showconnectors_chk_Click() {
    applyConnectorState();
    UpdateAttribute(u"showconnectors"_s, control(u"showconnectors_chk"_s));
}

void frmAdvDataProper::connectordashed_chk_Click() {
    auto* box = controlAs<CheckBox>(u"connectordashed_chk"_s);
    QList<Control*> dashes;
    for (const QString& name : kConnectorDashControls)
        dashes.append(control(name));
    // Only the dash controls are touched. The box itself can be clicked only while connectors are
    // on, so showconnectors_chk is not asked again.
    CommonAPIs::SetControlsEnabled(box->value() == 1, dashes);
    UpdateAttribute(u"connectordashed"_s, box);
}

void frmAdvDataProper::showCumulative_chk_Click(int16_t Index) {
    // Only the enabled state of the second box changes; its tick stays, and its attribute is not
    // sent from here.
    if (Index == 0)
        showCumulative_chk(1)->setOwnEnabled(showCumulative_chk(0)->value() != 0);
    UpdateAttribute(Index == 0 ? u"showcumulativeline"_s : u"showlinevalues"_s, showCumulative_chk(Index));
}

// ---------------------------------------------------------------------------------------------
// Custom attributes

void frmAdvDataProper::UpdateListView(vb::AttributeDictionaryPtr& oDic) {
    // Keeps the pointer it is given, so adding and removing on this page change the dictionary the
    // caller handed over.
    oAttributeDic = oDic;
    FillAttributeList();
    updateEditButtons();
}

void frmAdvDataProper::FillAttributeList() {
    // Without a dictionary the rows stay as they are. Otherwise the list is built anew, which also
    // drops the selection.
    if (!oAttributeDic)
        return;
    lvAttributeList->clear();
    for (const auto& [key, value] : *oAttributeDic) {
        const QString lower = vb::LCaseAscii(key);
        // These two names are only kept off the page; they stay in the dictionary and go on with
        // it to the wizard.
        if (lower == u"animation" || lower == u"themename")
            continue;
        new QTreeWidgetItem(lvAttributeList, {key, value}); // owned by the list
    }
}

void frmAdvDataProper::updateEditButtons() {
    // Edit and Remove follow the number of rows, not the selection, so btnArray_Press has to test
    // for a selected row itself.
    const bool rows = lvAttributeList->topLevelItemCount() > 0;
    btnArray(1)->setOwnEnabled(rows);
    btnArray(2)->setOwnEnabled(rows);
}

void frmAdvDataProper::btnArray_Press(int16_t Index) {
    // Trims the name in the box itself, so that each branch below and the tag comparison in
    // chartAttribute_tb_Change work with the same text.
    chartAttribute_tb->setText(vb::Trim(chartAttribute_tb->text()));
    switch (Index) {
    case 0: {
        const QString typed = chartAttribute_tb->text();
        if (typed.isEmpty())
            break;
        // Keys are kept in lower case, so adding "ShowValues" and then "showvalues" leaves one
        // entry, with the later value.
        const QString name = vb::LCaseAscii(typed);
        if (const QString problem = AdvDataPlot::customAttributeNameProblem(name); !problem.isEmpty()) {
            // Such a name would break every later update or write XML that does not parse.
            MessageService::msgBox(problem, MessageService::Buttons::OK, MessageService::Icon::Exclamation,
                                   u"Advanced Data Plot Properties"_s);
            break;
        }
        if (!oAttributeDic)
            oAttributeDic = vb::makeAttributeDictionary();
        if (bEditingAttribute) {
            // The tag holds the name under which the edit began. That entry is removed so that a
            // rename leaves no copy: "showvalues" changed to "showlabels" ends with only the
            // latter. It has to be read before the tag is emptied below.
            const QString old = vb::LCaseAscii(chartAttribute_tb->tag());
            if (oAttributeDic->contains(old))
                oAttributeDic->remove(old);
        }
        bEditingAttribute = false;
        chartAttribute_tb->setTag(QString());
        oAttributeDic->set(name, chartAttributeValue_tb->text());
        // The wizard gets the dictionary now, but the chart is not updated before OK is pressed.
        // This also covers a dictionary that was first created above.
        if (m_wizard)
            m_wizard->oCustomAttributes = oAttributeDic;
        FillAttributeList();
        updateEditButtons();
        btnArray(0)->setCaption(u"Add"_s);
        // Emptying the name makes chartAttribute_tb_Change set the Add state as well, so both ways
        // lead to the same result.
        chartAttribute_tb->setText(QString());
        chartAttributeValue_tb->setText(QString());
        break;
    }
    case 1: {
        // A tree can have a current row that is not selected, so both are tested. With no selected
        // row, the name already typed is taken as the one being edited.
        if (QTreeWidgetItem* row = lvAttributeList->currentItem(); row && row->isSelected()) {
            chartAttribute_tb->setText(row->text(0));
            chartAttribute_tb->setTag(row->text(0));
            chartAttributeValue_tb->setText(row->text(1));
        }
        bEditingAttribute = true;
        btnArray(0)->setCaption(u"Update"_s);
        // Remembers the name that Update replaces. A box left empty keeps its earlier tag.
        if (!chartAttribute_tb->text().isEmpty())
            chartAttribute_tb->setTag(chartAttribute_tb->text());
        break;
    }
    case 2: {
        QTreeWidgetItem* row = lvAttributeList->currentItem();
        // Removing acts at once, unlike adding: the name leaves this page's dictionary, the
        // wizard's chart element, its custom attributes and the chart itself. Without a wizard
        // nothing is removed, so the row stays too.
        if (row && row->isSelected() && m_wizard) {
            // The name is copied out first because the row is deleted at the end of this branch.
            const QString name = row->text(0);
            const QString lower = vb::LCaseAscii(name);
            if (oAttributeDic && oAttributeDic->contains(lower))
                oAttributeDic->remove(lower);
            if (m_wizard->oChartElement && m_wizard->oChartElement->contains(lower))
                m_wizard->oChartElement->remove(lower);
            if (m_wizard->oCustomAttributes)
                m_wizard->oCustomAttributes->remove(lower);
            // In the parsed chart, not through its text; a chart that does not parse stays as it is.
            m_wizard->RemoveAttributeFromChart(name, true);
            // Deleting the item also takes it out of the tree, so the list need not be filled
            // again. The button update has to follow, as it counts the rows left.
            delete row;
        }
        updateEditButtons();
        break;
    }
    default:
        break;
    }
    // Reached after each press, Edit and a refused or empty name included, so after any use of
    // these buttons OK asks the wizard for an update.
    bCustomAttributesChanged = true;
}

void frmAdvDataProper::chartAttribute_tb_Change() {
    // Chooses between adding and updating while the user types. An empty box means Add, and the
    // name kept in the tag, in any case, means Update. Another text changes nothing, and that
    // makes renaming possible: after Edit on "showValues", typing "showLabels" still counts as an
    // edit.
    const QString text = vb::Trim(chartAttribute_tb->text());
    if (text.isEmpty()) {
        btnArray(0)->setCaption(u"Add"_s);
        bEditingAttribute = false;
    } else if (text.compare(chartAttribute_tb->tag(), Qt::CaseInsensitive) == 0) {
        btnArray(0)->setCaption(u"Update"_s);
        bEditingAttribute = true;
    }
}

void frmAdvDataProper::lvAttributeList_DblClick() {
    // A double click on a row does the same as the Edit button.
    btnArray_Press(1);
}

// ---------------------------------------------------------------------------------------------
// OK and Cancel

void frmAdvDataProper::btnOK_Click() {
    const AdvDataPlot::NumberBox& sum = *AdvDataPlot::numberBox(u"sumlabel"_s);
    auto* sumLabel = controlAs<TextBox>(sum.box);
    // The sum label is normally sent when its box loses the focus, which may not have happened
    // when OK is pressed. The comparison with the tag sends a pending text and skips one already
    // sent.
    if (sumLabel && sumLabel->text() != sumLabel->tag()) {
        UpdateAttribute(sum.written, sumLabel);
        sumLabel->setTag(sumLabel->text()); // sent: leaving the box as the window closes sends nothing more
    }
    // Custom attributes gathered on the last page reach the chart through this call. It is left
    // out when none of that page's buttons was used, since the other edits have already been sent.
    if (bCustomAttributesChanged && m_wizard)
        m_wizard->UpdateChartXML(QString::fromUtf16(ChartAttributeModel::kEmptyChart));
}

bool frmAdvDataProper::btnCancel_Click() {
    // When the wizard refuses to put the chart back, the answer is false and the window keeps
    // working, with its writes still on.
    if (m_wizard && !m_wizard->putChartBack(m_opened))
        return false;
    // The window is going and writes nothing more.
    bInternalCall = true;
    return true;
}

QString frmAdvDataProper::savedChartXml() const {
    // Empty when no chart was kept, that is, without a wizard or before loading.
    return m_opened ? m_opened->xml : QString();
}
