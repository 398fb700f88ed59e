/*
 * Builds the window for one data series and switches its groups of controls on and off as the
 * choices in it change. createControls lays everything out, wires the handlers and installs an
 * event filter; LoadItems, which needs those controls, fills the two lists, and showing or
 * activating the window runs Form_Activate. The click handlers store the new value and reapply the
 * rules, which find controls by name and in some cases check DSAttrs for support first. Later
 * rules overwrite what earlier ones set, so the order of calls inside a handler matters.
 */
#include "frmDataSets.h"

#include "ItemBinder.h"

#include "common/ui/CommonAPIs.h"
#include "common/ui/mReg_HandlerHelp.h"
#include "wizard/ChartCatalogue.h"

#include <QEvent>
#include <QFontMetrics>

namespace {
const Twips::Rect kOK{4080, 5640, 1140, 420};
const Twips::Rect kCancel{5250, 5655, 1095, 420};
// Hidden controls and closed panels are parked at x = 9000, to the right of the 6975 twips the
// window is wide.
constexpr double kHidden = 9000;

// The names must be spelled exactly as in createControls, because a name that findControl does not
// find is skipped without any message. Label, box and spinner are listed together so that a whole
// row is switched at once.
const QStringList kLineControls{QStringLiteral("lineThickness_lbl"), QStringLiteral("lineThickness_tb"), QStringLiteral("lineThickness_sp"),
                                QStringLiteral("lineDashLen_lbl"),   QStringLiteral("lineDashLen_tb"),   QStringLiteral("lineDashLen_sp"),
                                QStringLiteral("lineDashGap_lbl"),   QStringLiteral("lineDashGap_tb"),   QStringLiteral("lineDashGap_sp")};
const QStringList kLineColorControls{QStringLiteral("lineColor_lbl"), QStringLiteral("lineColor_picker"), QStringLiteral("lineAlpha_lbl"),
                                     QStringLiteral("lineAlpha_tb"),  QStringLiteral("lineAlpha_sp"),     QStringLiteral("lineDashed_chk")};
// The dash rows alone, six of the nine line controls. They are listed apart because the dashed
// tick governs them too, while the thickness row follows only the line group.
const QStringList kDashControls{QStringLiteral("lineDashLen_lbl"), QStringLiteral("lineDashLen_tb"), QStringLiteral("lineDashLen_sp"),
                                QStringLiteral("lineDashGap_lbl"), QStringLiteral("lineDashGap_tb"), QStringLiteral("lineDashGap_sp")};
const QStringList kAnchorPair{QStringLiteral("drawAnchors_chk"), QStringLiteral("drawAnchors_btnWind")};
const QStringList kPlotBorderPair{QStringLiteral("showPlotBorder_chk"), QStringLiteral("showPlotBorder_btnWnd")};

} // namespace

frmDataSets::frmDataSets() : ItemWindow(QStringLiteral("frmDataSets"), true) {}

frmDataSets::~frmDataSets() = default;

void frmDataSets::createControls(FormWindow& w) {
    designWindow(w, 6975, 6480,
                 {{495, 1275, 5985, 1530}, {495, 2940, 6000, 705}, {495, 3825, 3105, 1680}, {4065, 3825, 2415, 1695}},
                 QLineF(300, 5610, 6670, 5610), kOK, kCancel);
    auto panel = [&](const QString& name, double width, double height) {
        auto* p = w.add<PictureBox>(name);
        p->setTag(QStringLiteral("no"));
        p->setBorderStyle(0);
        p->setBackColor(0x00EFEDEC);
        p->setGeometryTwips(kHidden, 0, width, height);
        p->setOwnVisible(false);
        return p;
    };
    // Adds a spinner to a box and starts recording the pair's changes. The last argument of
    // recordOnChange is true for the sides box alone, so anchorSides_tb must be assigned before
    // its own spinner is made.
    auto spinFor = [&](const QString& name, TextBox* box, int min, int max, const Twips::Rect& place, QWidget* parent) {
        SpinButton* spin = addSpin(w, name, box, min, max, place, parent);
        recordOnChange(box, spin, box == anchorSides_tb);
        return spin;
    };

    // 1. The anchor panel and its controls.
    Popup_Anchors = panel(QStringLiteral("Popup_Anchors"), 2655, 2865);
    QWidget* pa = Popup_Anchors;
    // With the panel as parent, positions count from the panel's corner and the rows move and hide
    // with it. The lowest row ends at 2505 + 285 = 2790, inside the panel's height of 2865.
    AnchorRadius_tb = addText(w, QStringLiteral("AnchorRadius_tb"), {1800, 510, 420, 285}, 3, pa);
    // Starting texts are set before spinFor attaches the recorder, so that filling in a default is
    // not taken for a change by the user.
    AnchorRadius_tb->setText(QStringLiteral("2"));
    anchorSides_tb = addText(w, QStringLiteral("anchorSides_tb"), {1800, 120, 420, 285}, 3, pa);
    anchorSides_tb->setText(QStringLiteral("3"));
    anchorBgColor_picker = addColorBox(w, QStringLiteral("anchorBgColor_picker"), {1800, 900, 345, 285}, pa);
    anchorBgAlpha_tb = addText(w, QStringLiteral("anchorBgAlpha_tb"), {1800, 2115, 420, 285}, 3, pa);
    anchorBgAlpha_tb->setText(QStringLiteral("100"));
    anchorBorderThickness_tb = addText(w, QStringLiteral("anchorBorderThickness_tb"), {1800, 2505, 420, 285}, 3, pa);
    anchorBorderColor_picker = addColorBox(w, QStringLiteral("anchorBorderColor_picker"), {1800, 1305, 345, 285}, pa);
    anchorAlpha_tb = addText(w, QStringLiteral("anchorAlpha_tb"), {1800, 1710, 420, 285}, 3, pa);
    anchorAlpha_tb->setText(QStringLiteral("100"));
    spinFor(QStringLiteral("anchorBgAlpha_sp"), anchorBgAlpha_tb, 0, 100, {2250, 2115, 255, 285}, pa);
    spinFor(QStringLiteral("anchorBorderThickness_sp"), anchorBorderThickness_tb, 0, 100, {2250, 2505, 255, 285}, pa);
    spinFor(QStringLiteral("anchorAlpha_sp"), anchorAlpha_tb, 0, 100, {2250, 1710, 255, 285}, pa);
    spinFor(QStringLiteral("anchorSides_sp"), anchorSides_tb, 3, 15, {2250, 120, 255, 285}, pa);
    spinFor(QStringLiteral("anchorRadius_sp"), AnchorRadius_tb, 2, 30, {2250, 510, 255, 285}, pa);
    addLabel(w, QStringLiteral("anchorRadius_lbl"), QStringLiteral("Radius:"), 150, 540, 0, 0, pa);
    addLabel(w, QStringLiteral("anchorSides_lbl"), QStringLiteral("Sides:"), 150, 150, 0, 0, pa);
    addLabel(w, QStringLiteral("anchorBgColor_lbl"), QStringLiteral("Background Color:"), 120, 930, 0, 0, pa);
    addLabel(w, QStringLiteral("anchorBgAlpha_lbl"), QStringLiteral("BG Transparency:"), 120, 2145, 0, 0, pa)
        ->setToolTipText(QStringLiteral("Background Transparency"));
    addLabel(w, QStringLiteral("anchorBorderThickness_lbl"), QStringLiteral("Border Thickness:"), 120, 2535, 0, 0, pa);
    addLabel(w, QStringLiteral("anchorBorderColor_lbl"), QStringLiteral("Border Color:"), 120, 1335, 0, 0, pa);
    addLabel(w, QStringLiteral("anchorAlpha_lbl"), QStringLiteral("Transparency:"), 120, 1740, 0, 0, pa);

    // 2. The main area's controls and the hidden line-colour group.
    auto* btnHelp = addLabel(w, QStringLiteral("btnHelp"), QStringLiteral("?"), 6450, 750, 255, 255);
    btnHelp->setTag(QStringLiteral("no"));
    btnHelp->setFontBold(true);
    btnHelp->setAlignment(Qt::AlignCenter);
    btnHelp->setCursor(Qt::PointingHandCursor);
    lineDashed_chk = addCheck(w, QStringLiteral("lineDashed_chk"), QStringLiteral("Show dashed line"), {kHidden, 0, 1800, 255});
    lineColor_picker = addColorBox(w, QStringLiteral("lineColor_picker"), {kHidden, 400, 345, 285});
    lineAlpha_tb = addText(w, QStringLiteral("lineAlpha_tb"), {kHidden, 800, 420, 285}, 3);
    auto* lineAlpha_sp = spinFor(QStringLiteral("lineAlpha_sp"), lineAlpha_tb, 0, 100, {kHidden + 450, 800, 255, 285}, nullptr);
    lineThickness_tb = addText(w, QStringLiteral("lineThickness_tb"), {5520, 5040, 420, 285}, 3);
    lineThickness_tb->setText(QStringLiteral("100"));
    lineDashLen_tb = addText(w, QStringLiteral("lineDashLen_tb"), {5520, 4080, 420, 285}, 3);
    lineDashLen_tb->setText(QStringLiteral("100"));
    lineDashGap_tb = addText(w, QStringLiteral("lineDashGap_tb"), {5520, 4560, 420, 285}, 3);
    lineDashGap_tb->setText(QStringLiteral("100"));
    drawAnchors_chk = addCheck(w, QStringLiteral("drawAnchors_chk"), QStringLiteral("Show Anchor"), {795, 4140, 1900, 255});
    Color_picker = addColorBox(w, QStringLiteral("Color_picker"), {5400, 1590, 345, 285});
    Alpha_tb = addText(w, QStringLiteral("Alpha_tb"), {5400, 1950, 420, 285});
    drawLine_chk = addCheck(w, QStringLiteral("drawLine_chk"), QStringLiteral("Connect scatter points using line"),
                            {kHidden, 1200, 3000, 255});
    showPlotBorder_chk =
        addCheck(w, QStringLiteral("showPlotBorder_chk"), QStringLiteral("Show plot border"), {795, 5025, 1900, 255});
    Dashed_chk = addCheck(w, QStringLiteral("Dashed_chk"), QString(), {795, 1935, 225, 225});
    IncludeInLegend_chk = addCheck(w, QStringLiteral("IncludeInLegend_chk"), QString(), {795, 1575, 225, 225});
    spinFor(QStringLiteral("Alpha_sp"), Alpha_tb, 0, 100, {5820, 1950, 255, 285}, nullptr);
    drawAnchors_btnWind = w.add<QVButton>(QStringLiteral("drawAnchors_btnWind"));
    drawAnchors_btnWind->setCaption(QStringLiteral(" "));
    drawAnchors_btnWind->setGeometryTwips(2805, 4140, 255, 255);
    drawAnchors_btnWind->setOwnEnabled(false);
    drawAnchors_chk->setOwnEnabled(false);
    showPlotBorder_btnWnd = w.add<QVButton>(QStringLiteral("showPlotBorder_btnWnd"));
    showPlotBorder_btnWnd->setCaption(QStringLiteral(" "));
    showPlotBorder_btnWnd->setGeometryTwips(2805, 5025, 255, 255);
    showPlotBorder_btnWnd->setOwnEnabled(false);
    showPlotBorder_chk->setOwnEnabled(false);
    spinFor(QStringLiteral("lineThickness_sp"), lineThickness_tb, 0, 100, {5940, 5040, 255, 285}, nullptr);
    spinFor(QStringLiteral("lineDashLen_sp"), lineDashLen_tb, 0, 100, {5940, 4080, 255, 285}, nullptr);
    spinFor(QStringLiteral("lineDashGap_sp"), lineDashGap_tb, 0, 100, {5940, 4560, 255, 285}, nullptr);
    for (TextBox* box : {lineThickness_tb, lineDashLen_tb, lineDashGap_tb})
        box->setOwnEnabled(false);
    ShowValues_chk = addCheck(w, QStringLiteral("ShowValues_chk"), QString(), {795, 2325, 225, 225});

    // 3. The plot-border panel.
    Popup_PlotCosmetics = panel(QStringLiteral("Popup_PlotCosmetics"), 3240, 1305);
    QWidget* pp = Popup_PlotCosmetics;
    plotBorderAlpha_tb = addText(w, QStringLiteral("plotBorderAlpha_tb"), {2400, 120, 420, 285}, 3, pp);
    plotBorderAlpha_tb->setText(QStringLiteral("100"));
    plotBorderThickness_tb = addText(w, QStringLiteral("plotBorderThickness_tb"), {2400, 510, 420, 285}, 3, pp);
    plotBorderColor_picker = addColorBox(w, QStringLiteral("plotBorderColor_picker"), {2400, 900, 345, 285}, pp);
    spinFor(QStringLiteral("plotBorderAlpha_sp"), plotBorderAlpha_tb, 0, 100, {2850, 120, 255, 285}, pp);
    spinFor(QStringLiteral("plotBorderThickness_sp"), plotBorderThickness_tb, 0, 100, {2850, 510, 255, 285}, pp);
    addLabel(w, QStringLiteral("plotBorderAlpha_lbl"), QStringLiteral("Plot border transparency:"), 120, 150, 0, 0, pp);
    addLabel(w, QStringLiteral("plotBorderThickness_lbl"), QStringLiteral("Plot border thickness:"), 120, 540, 0, 0, pp);
    addLabel(w, QStringLiteral("plotBorderColor_lbl"), QStringLiteral("Plot border color:"), 120, 930, 0, 0, pp);

    // 4. Labels, captions, the two lists and the frame.
    Dashed_lbl = addLabel(w, QStringLiteral("Dashed_lbl"), QStringLiteral("Show dashed plot border"), 1050, 1935);
    IncludeInLegend_lbl =
        addLabel(w, QStringLiteral("IncludeInLegend_lbl"), QStringLiteral("Show series name in legend"), 1050, 1575);
    ShowValues_lbl = addLabel(w, QStringLiteral("ShowValues_lbl"), QStringLiteral("Show data value"), 1050, 2325);
    addCaption(w, QStringLiteral("Label1(6)"), QStringLiteral("Area Chart Only:"), 795, 4635)->setFontBold(false);
    addCaption(w, QStringLiteral("Label1(4)"), QStringLiteral("Customize chart series properties"), 300, 780)
        ->setFontBold(false);
    addCaption(w, QStringLiteral("Label1(3)"), QStringLiteral(" Common Properties "), 645, 1185);
    addCaption(w, QStringLiteral("Label1(2)"), QStringLiteral(" Combination Charts "), 645, 2850);
    addCaption(w, QStringLiteral("Label1(1)"), QStringLiteral(" Line, Area and Spline Charts "), 645, 3735);
    addCaption(w, QStringLiteral("Label1(0)"), QStringLiteral(" Line Configuration "), 4215, 3735);
    addLabel(w, QStringLiteral("lineColor_lbl"), QStringLiteral("Line color:"), kHidden, 400);
    addLabel(w, QStringLiteral("lineAlpha_lbl"), QStringLiteral("Transparency:"), kHidden, 800);
    addLabel(w, QStringLiteral("lineThickness_lbl"), QStringLiteral("Thickness:"), 4350, 5070)->setOwnEnabled(false);
    addLabel(w, QStringLiteral("lineDashLen_lbl"), QStringLiteral("Dash length:"), 4350, 4110)->setOwnEnabled(false);
    addLabel(w, QStringLiteral("lineDashGap_lbl"), QStringLiteral("Dash gap:"), 4350, 4590)->setOwnEnabled(false);
    parentYAxis_cb = addCombo(w, QStringLiteral("parentYAxis_cb"), ComboBox::Style::DropdownList, {2025, 3180, 1365, 300});
    addLabel(w, QStringLiteral("Color_lbl"), QStringLiteral("Color:"), 4005, 1590);
    addLabel(w, QStringLiteral("Alpha_lbl"), QStringLiteral("Transparency:"), 4005, 1950);
    // The caption's blanks make room for the list; enough of them for this font.
    QString axisCaption = QStringLiteral("Plot series on") + QString(24, u' ');
    const QFontMetrics metrics(verdana());
    // The list ends at 2025 + 1365 = 3390. With a margin of 60, and less the caption's own left of
    // 810, the blanks must reach 2640 twips into the caption. The font metrics measure in pixels,
    // hence the conversion. The word after the gap is appended only once the text is that wide, so
    // it starts to the right of the list.
    const int gapEnd = Twips::toPixels(2025 + 1365 + 60 - 810);
    while (metrics.horizontalAdvance(axisCaption) < gapEnd)
        axisCaption += u' ';
    addLabel(w, QStringLiteral("parentYAxis_lbl"), axisCaption + QStringLiteral("axis"), 810, 3210);
    addLabel(w, QStringLiteral("RenderAs_lbl"), QStringLiteral("Plot series as:"), 3870, 3225);
    RenderAs_cb = addCombo(w, QStringLiteral("RenderAs_cb"), ComboBox::Style::DropdownList, {5160, 3180, 1065, 300});
    parentYAxis_cb->raise(); // the list sits in its caption's gap, over the caption
    addFrameControls(w, QStringLiteral("Chart Series Properties"), 6150, -60, 14355, kOK, kCancel);
    for (const QString& name : {QStringLiteral("lineColor_lbl"), QStringLiteral("lineAlpha_lbl")})
        w.findControl(name)->setOwnVisible(false);
    for (Control* hidden : std::initializer_list<Control*>{lineDashed_chk, lineColor_picker, lineAlpha_tb, lineAlpha_sp, drawLine_chk})
        hidden->setOwnVisible(false);

    // Handlers.
    for (CheckBox* box : {IncludeInLegend_chk, ShowValues_chk})
        recordOnClick(box);
    // The lambda captures this and not the local w, because it runs after createControls has
    // returned.
    QObject::connect(Dashed_chk->events(), &ControlEvents::Click, this, [this] {
        StoreControlValue(Dashed_chk);
        UpdateDashControls();
    });
    QObject::connect(drawAnchors_chk->events(), &ControlEvents::Click, this, [this] { drawAnchors_chk_Click(); });
    QObject::connect(showPlotBorder_chk->events(), &ControlEvents::Click, this, [this] {
        StoreControlValue(showPlotBorder_chk);
        showPlotBorder_btnWnd->setOwnEnabled(showPlotBorder_chk->value() == 1);
    });
    QObject::connect(drawLine_chk->events(), &ControlEvents::Click, this, [this] { drawLine_chk_Click(); });
    for (const auto& entry : {std::pair{IncludeInLegend_lbl, IncludeInLegend_chk}, std::pair{Dashed_lbl, Dashed_chk},
                              std::pair{ShowValues_lbl, ShowValues_chk}}) {
        auto* label = entry.first;
        auto* box = entry.second; // a plain copy: lambdas cannot capture a structured binding here
        label->setCursor(Qt::PointingHandCursor);
        // A click on the text acts like one on its box: 1 becomes 0, anything else becomes 1. The
        // enabled test is needed because the label is a control of its own, with its own enabled
        // state.
        QObject::connect(label->events(), &ControlEvents::Click, this, [box] {
            if (box->isOwnEnabled())
                box->setValue(box->value() == 1 ? 0 : 1);
        });
    }
    for (PictureBox* box : {Color_picker, anchorBgColor_picker, anchorBorderColor_picker, plotBorderColor_picker,
                            lineColor_picker})
        pickOnClick(box);
    QObject::connect(RenderAs_cb->events(), &ControlEvents::Click, this, [this] { RenderAs_cb_Click(); });
    QObject::connect(parentYAxis_cb->events(), &ControlEvents::Click, this, [this] { parentYAxis_cb_Click(); });
    QObject::connect(btnHelp->events(), &ControlEvents::Click, this, [this] {
        mReg_Handler::ShowHelpTopic(window() ? qintptr(window()->winId()) : 0, QStringLiteral("0034"));
    });

    m_anchorPanel = new ItemPopupPanel(Popup_Anchors, drawAnchors_btnWind, 600, &w);
    // The series transparency box beside the panel does not close it either.
    m_anchorPanel->keepOpenOn(Alpha_tb);
    m_plotPanel = new ItemPopupPanel(Popup_PlotCosmetics, showPlotBorder_btnWnd, 0, &w);
    // Installed after the controls exist, because the filter leads to Form_Activate, which uses
    // RenderAs_cb and others made above.
    w.installEventFilter(this);
}

// Opening the window can bring both events, so Form_Activate may run twice in a row; bActivated
// keeps its first part to a single run. The event is still passed on to the base class, whose
// answer is returned.
bool frmDataSets::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate))
        Form_Activate();
    return ItemWindow::eventFilter(watched, event);
}

// The axis is handed on as a code: Primary in any letter case gives P, and every other text gives
// S, an empty one included.
QString frmDataSets::controlValue(Control* control) const {
    if (control == parentYAxis_cb)
        return parentYAxis_cb->text().toLower() == u"primary" ? QStringLiteral("P") : QStringLiteral("S");
    return ItemWindow::controlValue(control);
}

// Needs createControls to have run. Both lists are filled before Primary is selected, because
// index 0 must exist and the parent-axis handler may in turn select in the render-as list.
void frmDataSets::LoadItems() {
    FillRenderAsList();
    FillParentAxisList();
    ItemPopupPanel::DrawPopupFrame(*Popup_Anchors, 0x00F5EDEB, 0x00D6D4D3);
    ItemPopupPanel::DrawPopupFrame(*Popup_PlotCosmetics, 0x00F5EDEB, 0x00D6D4D3);
    parentYAxis_cb->setListIndex(0);
}

void frmDataSets::FillRenderAsList() {
    // The grid's chart type is the preview's: the wizard sets both from the same chart.
    if (ChartCatalogue::isColumnLineCombination(cChartType)) {
        // Both branches start on Column, which is index 0 of two entries here and index 1 of three
        // below. parentYAxis_cb_Click takes 0 for columns and 1 for a line, which fits this
        // two-entry list, so the order must stay.
        RenderAs_cb->addItems({QStringLiteral("Column"), QStringLiteral("Line")});
        RenderAs_cb->setListIndex(0);
    } else {
        RenderAs_cb->addItems({QStringLiteral("Area"), QStringLiteral("Column"), QStringLiteral("Line")});
        RenderAs_cb->setListIndex(1);
    }
}

void frmDataSets::FillParentAxisList() {
    parentYAxis_cb->addItems({QStringLiteral("Primary"), QStringLiteral("Secondary")});
}

// Turns the control's name into an attribute key and looks for that key in DSAttrs, whatever value
// it holds. A null control, a missing set, or an empty name or key gives false, so callers can
// pass in the result of findControl directly.
bool frmDataSets::IsAttributeSupported(const Control* control) const {
    if (!control || !DSAttrs)
        return false;
    const QString name = control->name().trimmed();
    if (name.isEmpty())
        return false;
    const QString key = ItemBinder::controlKey(name).trimmed();
    return !key.isEmpty() && DSAttrs->contains(key);
}

// Enabling is filtered, disabling is not: with true a control comes on only if its attribute is
// supported, with false each control found goes off. A call that enables a group therefore also
// switches off its unsupported members.
void frmDataSets::EnableControls(bool enable, const QStringList& names) {
    FormWindow* w = window();
    if (!w)
        return;
    for (const QString& name : names) {
        if (Control* c = w->findControl(name))
            c->setOwnEnabled(enable && IsAttributeSupported(c));
    }
}

// Sets the state as given without asking DSAttrs, which is the difference from EnableControls.
// Names that are not found are skipped.
void frmDataSets::setEnabled(const QStringList& names, bool enabled) {
    if (FormWindow* w = window()) {
        for (const QString& name : names)
            if (Control* c = w->findControl(name))
                c->setOwnEnabled(enabled);
    }
}

void frmDataSets::EnableLineControls(bool enable) {
    EnableControls(enable, kLineControls);
}

void frmDataSets::EnableLineColorControls(bool enable) {
    EnableControls(enable, kLineColorControls);
}

// Matches the dash rows to the dashed tick, but only when the series is drawn as a line or the
// chart type has no render-as attribute. For an area or a column with that attribute neither
// branch acts, and the rows keep their present state.
void frmDataSets::UpdateDashControls() {
    FormWindow* w = window();
    // The dash-length label stands for the whole group: if its attribute is not supported, none of
    // the six controls is touched.
    if (!w || !IsAttributeSupported(w->findControl(QStringLiteral("lineDashLen_lbl"))))
        return;
    const bool renderAs = IsAttributeSupported(RenderAs_cb);
    const bool line = RenderAs_cb->text() == u"Line";
    if (Dashed_chk->value() == 0) {
        if (!renderAs || line)
            setEnabled(kDashControls, false);
    } else if (!renderAs || line) {
        EnableControls(true, kDashControls);
    }
}

void frmDataSets::UpdatePlotBorderControls() {
    if (!IsAttributeSupported(showPlotBorder_chk))
        return;
    const QString t = RenderAs_cb->text().toLower();
    // The text counts only while the list is enabled. A disabled list can still show its starting
    // choice, Column, which would otherwise switch the plot border off.
    if (RenderAs_cb->isOwnEnabled() && (t == u"line" || t == u"column")) {
        setEnabled(kPlotBorderPair, false);
        return;
    }
    EnableControls(true, kPlotBorderPair);
}

// Applies a new drawing in a fixed order. With Line chosen, the dashed tick off and all the
// attributes supported, EnableLineControls turns nine controls on and UpdateDashControls then
// takes six off, which leaves the thickness row. In the reverse order the dash rows would stay on.
void frmDataSets::RenderAs_cb_Click() {
    const QString t = RenderAs_cb->text().toLower();
    EnableLineControls(t == u"line");
    // The presets replace whatever the two boxes hold: Area gives 0 for the anchors and 50 for the
    // series, Column or Line gives 100 for both. They are skipped during loading, when they would
    // overwrite the values being loaded.
    if (ChartCatalogue::isSingleYCombination2D(cChartType) && !bLoading) {
        const bool area = t == u"area";
        anchorAlpha_tb->setText(area ? QStringLiteral("0") : QStringLiteral("100"));
        Alpha_tb->setText(area ? QStringLiteral("50") : QStringLiteral("100"));
    }
    StoreControlValue(RenderAs_cb);
    UpdateDashControls();
    UpdatePlotBorderControls();
    // Comes last and sets the states without a support check, so for these three texts it settles
    // what the rules above left. Any other text changes neither pair.
    if (t == u"area") {
        setEnabled(kAnchorPair + kPlotBorderPair, true);
    } else if (t == u"line") {
        setEnabled(kAnchorPair, true);
        setEnabled(kPlotBorderPair, false);
    } else if (t == u"column") {
        setEnabled(kAnchorPair + kPlotBorderPair, false);
    }
}

// On these three types the axis also decides the drawing: index 0 selects the first render-as
// entry, any other index the second. The drawing is moved before the axis value is stored.
void frmDataSets::parentYAxis_cb_Click() {
    if (cChartType == 25 || cChartType == 24 || cChartType == 28) {
        bInternalCall = true;
        RenderAs_cb->setListIndex(parentYAxis_cb->listIndex() == 0 ? 0 : 1);
        bInternalCall = false;
    }
    StoreControlValue(parentYAxis_cb);
}

void frmDataSets::Form_Activate() {
    if (!window())
        return;
    // Line needs no correction here. Area switches the line group off, and Column the anchor and
    // plot-border pairs as well. While the render-as list is disabled its text is ignored, but the
    // flag is set all the same, so this part is not tried again on a later activation.
    if (!bActivated) {
        if (RenderAs_cb->isOwnEnabled()) {
            const QString t = RenderAs_cb->text().toLower();
            if (t == u"column" || t == u"area")
                EnableLineControls(false);
            if (t == u"column")
                setEnabled(kAnchorPair + kPlotBorderPair, false);
        }
        bActivated = true;
    }
    UpdateDashControls();
    UpdatePlotBorderControls();
}

// The tick governs the panel's button and, on the panel itself, the sides and radius rows. The
// colour, transparency and border thickness rows are not switched here.
void frmDataSets::drawAnchors_chk_Click() {
    const bool e = drawAnchors_chk->value() == 1;
    drawAnchors_btnWind->setOwnEnabled(e);
    setEnabled({QStringLiteral("anchorSides_tb"), QStringLiteral("anchorSides_sp"), QStringLiteral("anchorSides_lbl"), QStringLiteral("anchorRadius_lbl"),
                QStringLiteral("AnchorRadius_tb"), QStringLiteral("anchorRadius_sp")},
               e);
    StoreControlValue(drawAnchors_chk);
}

// Switches both line groups together: nine controls for thickness and dashes, six for colour,
// transparency and the dashed tick. A tick brings on only the supported ones.
void frmDataSets::drawLine_chk_Click() {
    const bool e = drawLine_chk->value() == 1;
    EnableLineControls(e);
    EnableLineColorControls(e);
    StoreControlValue(drawLine_chk);
}
