/*
 * Builds the window that edits one chart category: a tick for its data label, a tool tip text and
 * a column width for Marimekko charts. createControls first makes the controls and keeps them in
 * members, then attaches a recorder to the tick and to both text boxes, so the members must be set
 * by then.
 */
#include "frmCategory.h"

namespace {
const Twips::Rect kOK{4875, 5595, 1140, 420};
const Twips::Rect kCancel{6105, 5595, 1095, 420};
} // namespace

frmCategory::frmCategory() : ItemWindow(QStringLiteral("frmCategory"), false) {}

void frmCategory::createControls(FormWindow& w) {
    designWindow(w, 7680, 6480, {{450, 1320, 6765, 1185}, {450, 2835, 6765, 810}}, QLineF(300, 5580, 7200, 5580),
                 kOK, kCancel);
    addFrameControls(w, QStringLiteral("Chart Category Properties"), 6855, 0, 14355, kOK, kCancel);
    // Each group caption starts 90 twips above its rectangle in designWindow: 1230 against 1320
    // here, 2745 against 2835 below.
    addCaption(w, QStringLiteral("Label1(3)"), QStringLiteral(" Common Properties "), 630, 1230);
    ShowLabel_chk = addCheck(w, QStringLiteral("ShowLabel_chk"), QStringLiteral("Show data label:"),
                             {675, 1590, 1950, 225}, true);
    toolText_lbl = addLabel(w, QStringLiteral("toolText_lbl"), QStringLiteral("Data label tooltip:"), 705, 2010);
    toolText_lbl->setOwnEnabled(false);
    toolText_tb = addText(w, QStringLiteral("toolText_tb"), {2430, 1950, 1785, 300});
    addCaption(w, QStringLiteral("Label1(0)"), QStringLiteral("Marimekko Chart"), 630, 2745);
    widthPercent_lbl =
        addLabel(w, QStringLiteral("widthPercent_lbl"), QStringLiteral("Column width (in percent):"), 705, 3135);
    widthPercent_tb = addText(w, QStringLiteral("widthPercent_tb"), {3150, 3075, 1785, 300});

    recordOnClick(ShowLabel_chk);
    recordOnChange(toolText_tb);
    // A share of the chart's width, in percent.
    recordNumberOnChange(widthPercent_tb, NumberRule::range(0, 100));
}
