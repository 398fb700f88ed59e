/*
 * Builds the window for a vertical line's title, look and position, and keeps it open on OK until
 * the position is acceptable. createControls makes the controls first and connects their handlers
 * last, so the starting texts set along the way do not reach those handlers. From then on changes
 * to the controls are recorded as they happen, and OK only checks the position and sets the
 * closing flags. The connected handlers, the rewrite on leaving the box and the OK check share one
 * rule for the position, so they agree on what is acceptable.
 */
#include "frmVLINESettingWindow.h"

#include "common/ui/CommonAPIs.h"
#include "platform/services/MessageService.h"
#include "platform/vb/Number.h"

#include <cmath>

namespace {
// In twips, as left, top, width and height: OK ends at 4875 + 1140 = 6015, 90 short of Cancel's
// left edge at 6105. Both designWindow and addFrameControls take these rectangles, so a button is
// moved here and not in one of the calls.
const Twips::Rect kOK{4875, 5595, 1140, 420};
const Twips::Rect kCancel{6105, 5595, 1095, 420};
// A line stands between two columns: 0 at the left one, 1 at the right.
const NumberRule::Rule kLinePosition = NumberRule::range(0, 1);
} // namespace

frmVLINESettingWindow::frmVLINESettingWindow() : ItemWindow(QStringLiteral("frmVLINESettingWindow"), false) {}

void frmVLINESettingWindow::createControls(FormWindow& w) {
    designWindow(w, 7680, 6480, {{450, 3735, 6765, 1770}, {450, 2145, 6765, 1440}, {450, 1260, 6765, 750}},
                 QLineF(300, 5580, 7200, 5580), kOK, kCancel);
    // Creation order is the binder's order: the dashed box comes after the dash controls, so its
    // loaded state decides whether they are live.
    linePosition_tb = addText(w, QStringLiteral("linePosition_tb"), {3765, 3975, 840, 285});
    // This text lies outside 0 to 1, but the position handler is connected only further down, so
    // setting it here neither records it nor has it checked.
    linePosition_tb->setText(QStringLiteral("100"));
    dashGap_tb = addText(w, QStringLiteral("dashGap_tb"), {4260, 3120, 420, 285}, 3);
    dashGap_tb->setText(QStringLiteral("100"));
    dashLen_tb = addText(w, QStringLiteral("dashLen_tb"), {2070, 3120, 420, 285}, 3);
    dashLen_tb->setText(QStringLiteral("100"));
    thickness_tb = addText(w, QStringLiteral("thickness_tb"), {6255, 2445, 420, 285});
    Alpha_tb = addText(w, QStringLiteral("Alpha_tb"), {3840, 2430, 420, 285});
    Color_picker = addColorBox(w, QStringLiteral("Color_picker"), {1320, 2415, 345, 285});
    // A spin button is handed its text box, so the box must be created before it; earlier, the
    // member would still be the null pointer it starts as.
    Alpha_sp = addSpin(w, QStringLiteral("Alpha_sp"), Alpha_tb, 0, 100, {4290, 2415, 255, 285});
    thickness_sp = addSpin(w, QStringLiteral("thickness_sp"), thickness_tb, 0, 100, {6705, 2445, 255, 285});
    dashLen_sp = addSpin(w, QStringLiteral("dashLen_sp"), dashLen_tb, 0, 100, {2505, 3105, 255, 285});
    dashGap_sp = addSpin(w, QStringLiteral("dashGap_sp"), dashGap_tb, 0, 100, {4710, 3105, 255, 285});
    label_tb = addText(w, QStringLiteral("label_tb"), {1560, 1515, 2505, 315});
    labelVAlign_cb = addCombo(w, QStringLiteral("labelVAlign_cb"), ComboBox::Style::DropdownCombo, {3480, 5085, 1770, 330});
    labelHAlign_cb = addCombo(w, QStringLiteral("labelHAlign_cb"), ComboBox::Style::DropdownCombo, {3480, 4665, 1770, 330});
    addLabel(w, QStringLiteral("labelVAlign_lbl"), QStringLiteral("Title textbox vertical position:"), 630, 5085, 2730, 195);
    addLabel(w, QStringLiteral("labelHAlign_lbl"), QStringLiteral("Title textbox horizontal position:"), 630, 4710, 2880, 195);
    labelPosition_chk = addCheck(w, QStringLiteral("labelPosition_chk"),
                                 QStringLiteral("Show title at bottom/left of canvas"), {615, 4320, 3300, 255});
    addLabel(w, QStringLiteral("linePosition_lbl"), QStringLiteral("Line position between two columns:"), 630, 3990, 3105, 195);
    addCaption(w, QStringLiteral("Label1(1)"), QStringLiteral("Position"), 630, 3645);
    // The two dash labels are kept in members because Dashed_chk_Click enables and disables them
    // with their boxes; the other labels are not needed again.
    dashGap_lbl = addLabel(w, QStringLiteral("dashGap_lbl"), QStringLiteral("Dash gap:"), 3270, 3150, 915, 195);
    dashLen_lbl = addLabel(w, QStringLiteral("dashLen_lbl"), QStringLiteral("Dash length:"), 900, 3150, 1155, 195);
    Dashed_chk = addCheck(w, QStringLiteral("Dashed_chk"), QStringLiteral("Show dashed line"), {630, 2760, 1830, 255});
    // Ticked before its Click handler is connected, so this does not run Dashed_chk_Click.
    Dashed_chk->setValue(1);
    addLabel(w, QStringLiteral("thickness_lbl"), QStringLiteral("Thickness:"), 5145, 2445, 990, 225);
    addLabel(w, QStringLiteral("Alpha_lbl"), QStringLiteral("Transparency:"), 2430, 2430, 1335, 225);
    addLabel(w, QStringLiteral("Color_lbl"), QStringLiteral("Color:"), 630, 2445);
    addCaption(w, QStringLiteral("Label1(0)"), QStringLiteral("Appearance"), 630, 2055);
    showLabelBorder_chk = addCheck(w, QStringLiteral("showLabelBorder_chk"), QStringLiteral("Show border around title"),
                                   {4545, 1500, 2475, 255});
    addLabel(w, QStringLiteral("label_lbl"), QStringLiteral("Line title:"), 660, 1545, 1155, 180);
    addCaption(w, QStringLiteral("Label1(3)"), QStringLiteral("Title"), 630, 1170);
    addFrameControls(w, QStringLiteral("VLine Properties"), 6855, 0, 14610, kOK, kCancel);

    recordOnChange(label_tb);
    recordNumberOnChange(linePosition_tb, kLinePosition);
    recordOnChange(thickness_tb, thickness_sp);
    recordOnChange(Alpha_tb, Alpha_sp);
    recordOnChange(dashLen_tb, dashLen_sp);
    recordOnChange(dashGap_tb, dashGap_sp);
    // These combos accept typed text as well as a choice from the list, so both events store the
    // value. The box pointer is captured by value because the loop variable is gone when the
    // events arrive.
    for (ComboBox* box : {labelHAlign_cb, labelVAlign_cb}) {
        QObject::connect(box->events(), &ControlEvents::Change, this, [this, box] { StoreControlValue(box); });
        QObject::connect(box->events(), &ControlEvents::Click, this, [this, box] { StoreControlValue(box); });
    }
    recordOnClick(showLabelBorder_chk);
    recordOnClick(labelPosition_chk);
    // Not recordOnClick like the other check boxes: the handler must also switch the dash
    // controls, and it stores the value itself.
    QObject::connect(Dashed_chk->events(), &ControlEvents::Click, this, [this] { Dashed_chk_Click(); });
    pickOnClick(Color_picker);
    QObject::connect(linePosition_tb->events(), &ControlEvents::LostFocus, this,
                     [this](Qt::FocusReason reason) { linePosition_tb_LostFocus(reason); });
}

void frmVLINESettingWindow::Form_Load() {
    ItemWindow::Form_Load();
    // The lists are still empty while the base class loads, so nothing in that load may count on
    // finding these entries.
    labelHAlign_cb->addItems({QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")});
    labelVAlign_cb->addItems({QStringLiteral("Top"), QStringLiteral("Middle"), QStringLiteral("Bottom")});
}

void frmVLINESettingWindow::Dashed_chk_Click() {
    // Exactly 1 makes the six dash controls live; with another value they are disabled.
    CommonAPIs::SetControlsEnabled(Dashed_chk->value() == 1,
                                   {dashLen_lbl, dashLen_tb, dashLen_sp, dashGap_lbl, dashGap_tb, dashGap_sp});
    StoreControlValue(Dashed_chk);
}

// Tidies the position by turning the text into a number and back, so "0.50" becomes "0.5". An
// empty optional from the rule means the text was refused, and the box is then left alone.
void frmVLINESettingWindow::linePosition_tb_LostFocus(Qt::FocusReason reason) {
    // Focus that goes to a pop-up or another window is no leaving of the box.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    // Only a position the box takes is written back as its number ("0,5" shows "0.5"); a refused
    // text stays as typed, marked, and the line keeps its position.
    if (const std::optional<QString> number = NumberRule::chartText(linePosition_tb->text(), kLinePosition))
        linePosition_tb->setText(vb::CStr(vb::Val(*number)));
}

// Checks the box's text itself instead of relying on linePosition_tb_LostFocus, which leaves
// refused texts in place.
void frmVLINESettingWindow::okClicked() {
    const QString text = linePosition_tb->text();
    // Read as the box reads it: "0,5" is the position 0.5.
    if (NumberRule::chartText(text, kLinePosition)) {
        // Nothing is closed here: the flags tell the frame that it may close and record that the
        // window was not cancelled.
        m_frame->ReadyToClose = true;
        bCancelled = false;
        return;
    }
    m_frame->ReadyToClose = false;
    // A second, wider test picks the message: "2" is a number but out of range and gets the first
    // one, while "abc" is no number and gets the second.
    const QString message = NumberRule::chartText(text, NumberRule::anyNumber())
                                ? QStringLiteral("The line position must be between 0 and 1.")
                                : QStringLiteral("Not a valid line position value.");
    MessageService::msgBox(message, MessageService::Buttons::OK, MessageService::Icon::Exclamation,
                           QString::fromUtf16(kMessageTitle));
    // The window may have been unloaded while the message was up, so the focus goes back to the
    // box only if it is still loaded.
    if (isLoaded())
        linePosition_tb->setFocus();
}
