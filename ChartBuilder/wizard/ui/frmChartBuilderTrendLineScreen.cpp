// Screen 8 of the wizard window: the trend-line rows, a scrolled list of rows made and destroyed at
// run time, and the floating panel with the style of one row. The rows' values and their XML live
// in TrendLines; this file moves them between the controls and the chart.

#include "frmChartBuilder.h"

#include "common/ui/FloatingPanelCloser.h"
#include "wizard/TrendLines.h"
#include "common/ui/CommonAPIs.h"
#include "common/ui/MouseApi.h"
#include "frmChartBuilderDesign.h"
#include "frmChartBuilderOptionKit.h"
#include "grid/GridNumberText.h"
#include "platform/chartdoc/ChartValues.h"
#include "platform/forms/Twips.h"
#include "platform/services/MessageService.h"
#include "platform/vb/Error.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"
#include "session/ChartSession.h"
#include "styles/StyleRegistry.h"
#include "styles/ui/StylesToPreview.h"
#include "wizard/ChartAttributeModel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <limits>

using namespace frmChartBuilderDesign;
using namespace OptionKit;

namespace {

// In twips. Row 0 sits at top 60 with height 1545, so it ends at 1605 and the next row starts at
// 1755. Adding a row and closing the gap after a removal both use this value, so the spacing stays
// the same.
constexpr double kRowGap = 150;
constexpr double kContainerHeight = 4785;
constexpr int32_t kRowColor = 0xE6F2F4;
constexpr int32_t kRowEdgeColor = 0xE1E8EB;
constexpr int32_t kParentAxisColor = 0x636768;

/// A small image button's picture: a plus or a minus.
QPixmap signPicture(bool plus) {
    // The sizes are fractions of the side that imageFace passes in, so the sign scales with the
    // button. For a side of 16 the stroke is 2 wide and each bar runs from 4.48 to 11.52.
    return imageFace([plus](QPainter& painter, double side) {
        painter.setPen(QPen(plus ? QColor(0x2E, 0x7D, 0x32) : QColor(0xB7, 0x1C, 0x1C), side / 8.0, Qt::SolidLine,
                            Qt::RoundCap));
        const double m = side * 0.28;
        painter.drawLine(QPointF(m, side / 2.0), QPointF(side - m, side / 2.0));
        if (plus)
            painter.drawLine(QPointF(side / 2.0, m), QPointF(side / 2.0, side - m));
    });
}

PictureBox* imageButton(FormWindow& w, QWidget* parent, const QString& name, double left, const QPixmap& picture,
                        const QString& tip) {
    // Named and registered with index 0, because the caller puts the picture into a control array
    // as the element that later rows are loaded from.
    auto* image = new PictureBox(parent);
    image->setName(name);
    image->setIndex(0);
    w.registerControl(image);
    image->setBorderStyle(0);
    image->setPicture(Picture(picture));
    place(image, left, 90, kHelpImageSize, kHelpImageSize);
    image->setCursor(Qt::PointingHandCursor);
    image->setToolTipText(tip);
    return image;
}

/// The property of a trend row's value box holding the last text it took, and the one holding
/// the form of the chart's values it was written in (its decimal separator, then its grouping one).
constexpr char kAcceptedText[] = "vurloAcceptedText";
constexpr char kAcceptedForm[] = "vurloAcceptedForm";
/// The property of a trend row's text box holding the last text it showed and kept.
constexpr char kShownText[] = "vurloShownText";

// One character when the form has no grouping separator, two when it has: "." alone, or ",." for a
// decimal comma with a grouping point. acceptedTrendValue unpacks the key by position, so the
// decimal separator must stay first.
QString formKey(const vb::NumberFormat& form) {
    return form.group.isNull() ? QString(form.decimal) : QString(form.decimal) + form.group;
}

// Only a value of 1 counts as ticked; any other state gives "0". TrendLineCosmetics_Click reads
// the same "1" back when it loads the panel.
QString flagText(const CheckBox* box) {
    return box->value() == 1 ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// Must run before createTrendLinePanel, which adds its help image to HELP_Trendline as index 1 and
// hooks the panel closer to the TrendLineCosmetics images made here.
void frmChartBuilder::createTrendLineScreen(FormWindow& w, PictureBox* screen) {
    // The rows' entries live as long as the window, and every chart update writes the rows.
    m_trendLineAttributes.clear();
    // Row 0 is the end of the list until another row is loaded. AddToTrendLineControls takes both
    // the position and the index of a new row from the row named here.
    m_lastTrendRow = 0;
    // The session hands over the document being updated, and the rows are written into that one,
    // not into a document this window looks up. The bool result of writeTrendLines is not passed
    // on.
    m_session->setFinalEdit([this](const XmlDoc& doc) { writeTrendLines(doc); });
    useOptionFont(screen);
    TrendContainer = w.add<PictureBox>(QStringLiteral("TrendContainer"), screen);
    TrendContainer->setBorderStyle(0);
    TrendContainer->setBackColor(kRowColor);
    place(TrendContainer, 30, 30, 4530, kContainerHeight);
    // The strip that holds the rows. It grows with them and slides up and down inside
    // TrendContainer, whose height stays fixed, so its top is zero at the start of the list and
    // negative once scrolled.
    GP9SubContainer = w.add<PictureBox>(QStringLiteral("GP9SubContainer"), TrendContainer);
    GP9SubContainer->setBorderStyle(0);
    GP9SubContainer->setBackColor(kRowColor);
    place(GP9SubContainer, 0, 0, 4515, 2475);
    TrendScroll = new QScrollBar(Qt::Vertical, screen);
    TrendScroll->setObjectName(QStringLiteral("TrendScroll"));
    TrendScroll->setGeometry(Twips::Rect{4620, 30, 255, 5325}.toPixels());
    // The bar's value is a percentage, not a distance, so the range stays the same however many
    // rows there are. TrendScroll_Change turns it into a position.
    TrendScroll->setRange(0, 100);
    HELP_Trendline.add(addHelpImage(w, QString(), GP9SubContainer, 4230, 30), 0);

    // Row 0, the designed row every later row copies.
    TrendLineControls = ControlArray<PictureBox>(QStringLiteral("TrendLineControls"), &w);
    auto* row = new PictureBox(GP9SubContainer);
    TrendLineControls.add(row, 0);
    row->setBorderStyle(1);
    row->setBackColor(kRowColor);
    place(row, 120, 60, 4305, 1545);
    // Each helper replaces the member array with a new one bound to this window, then adds row 0's
    // control as element 0. The controls are children of the row box, so their places are relative
    // to the row.
    const auto labelArray = [&](ControlArray<Label>& array, const QString& name, Place at, const QString& caption) {
        array = ControlArray<Label>(name, &w);
        array.add(label(w, row, name, at, caption, 0), 0);
    };
    const auto textArray = [&](ControlArray<TextBox>& array, const QString& name, Place at) {
        array = ControlArray<TextBox>(name, &w);
        auto* box = text(w, row, name, at);
        array.add(box, 0);
    };
    labelArray(startValue_lbl, QStringLiteral("startValue_lbl"), {270, 150, 1125, 225}, QStringLiteral("Start value:"));
    textArray(startValue_TB, QStringLiteral("startValue_TB"), {1560, 120, 1290, 285});
    labelArray(endValue_LBL, QStringLiteral("endValue_LBL"), {270, 480, 1065, 225}, QStringLiteral("End value:"));
    textArray(endValue_TB, QStringLiteral("endValue_TB"), {1560, 450, 1290, 285});
    labelArray(displayValue_LBL, QStringLiteral("displayValue_LBL"), {270, 810, 1155, 225}, QStringLiteral("Label:"));
    textArray(displayValue_TB, QStringLiteral("displayValue_TB"), {1560, 780, 2565, 285});
    labelArray(toolText_LBL, QStringLiteral("toolText_LBL"), {270, 1140, 1095, 225}, QStringLiteral("Tooltip text:"));
    textArray(toolText_TB, QStringLiteral("toolText_TB"), {1560, 1110, 2565, 285});
    TrendLineCosmetics = ControlArray<PictureBox>(QStringLiteral("TrendLineCosmetics"), &w);
    TrendLineCosmetics.add(moreSettings(w, row, QStringLiteral("TrendLineCosmetics"), 0, 3000, 90), 0);
    btnTrendAdd = ControlArray<PictureBox>(QStringLiteral("btnTrendAdd"), &w);
    btnTrendAdd.add(imageButton(w, row, QStringLiteral("btnTrendAdd"), 3480, signPicture(true),
                                QStringLiteral("Add more trendline")),
                    0);
    btnTrendremove = ControlArray<PictureBox>(QStringLiteral("btnTrendremove"), &w);
    btnTrendremove.add(imageButton(w, row, QStringLiteral("btnTrendremove"), 3780, signPicture(false),
                                   QStringLiteral("Remove current trendline")),
                       0);

    // The help image sits over row 0's corner.
    HELP_Trendline(0)->raise();

    btnTrendLines = ControlArray<QVButton>(QStringLiteral("btnTrendLines"), &w);
    const char16_t* captions[] = {u"Update Chart", u"Use Styles"};
    // The order of the captions fixes the index: 0 updates the chart and 1 opens the styles.
    // btnTrendLines_Click branches on these numbers.
    for (int16_t i = 0; i < 2; ++i) {
        auto* button = new QVButton(screen);
        btnTrendLines.add(button, i);
        button->setCaption(QString::fromUtf16(captions[i]));
        place(button, i == 0 ? 1440 : 3090, 4890, 1380, 345);
    }

    // Handlers reach every row, those made later included; a disabled image takes no clicks.
    const auto onClick = [this](ControlArray<PictureBox>& array, void (frmChartBuilder::*handler)(int)) {
        array.forEach([this, handler](PictureBox* p) {
            connect(p->events(), &ControlEvents::Click, this, [this, p, handler] {
                if (p->isEnabled())
                    (this->*handler)(p->index());
            });
        });
    };
    for (ControlArray<TextBox>* texts : {&startValue_TB, &endValue_TB, &displayValue_TB, &toolText_TB}) {
        // Only the start and end boxes have their text checked as a number. Label and tooltip take
        // free text, but all four go through the same refusal check in trendRowTextChanged.
        const bool value = texts == &startValue_TB || texts == &endValue_TB;
        texts->forEach([this, value](TextBox* box) {
            connect(box->events(), &ControlEvents::Change, this,
                    [this, box, value] { trendRowTextChanged(box, value); });
        });
    }
    onClick(btnTrendAdd, &frmChartBuilder::btnTrendAdd_Click);
    onClick(btnTrendremove, &frmChartBuilder::btnTrendremove_Click);
    onClick(TrendLineCosmetics, &frmChartBuilder::TrendLineCosmetics_Click);
    btnTrendLines.forEach(
        [this](QVButton* b) { connect(b, &QVButton::Press, this, [this](int Index) { btnTrendLines_Click(Index); }); });
    connect(TrendScroll, &QScrollBar::valueChanged, this, [this] { TrendScroll_Change(); });
}

// One panel serves all the rows, and TrendIndexValue says which row it is open for.
// AddParentYAxisControls must run after this, since it puts its controls on the panel and lines
// them up with TrendValueOnRight_CHK.
void frmChartBuilder::createTrendLinePanel(FormWindow& w) {
    PictureBox* p = OptionKit::panel(w, QStringLiteral("TrendLineAdvance"), -1, 5655, 3150, kPanelColor);
    TrendLineAdvance = p;
    label(w, p, QStringLiteral("TrendColor_LBL"), {150, 390, 1200, 225}, QStringLiteral("Color:"));
    TrendColor_PICKER = colour(w, p, QStringLiteral("TrendColor_PICKER"), {1470, 330, 390, 285});
    TrendColor_PICKER->setBackColor(0x333333);
    label(w, p, QStringLiteral("TrendThickness_LBL"), {150, 750, 1200, 225}, QStringLiteral("Thickness:"));
    TrendThickness_TB = text(w, p, QStringLiteral("TrendThickness_TB"), {1410, 720, 390, 315}, QStringLiteral("1"));
    TrendThickness_SP = spin(w, p, QStringLiteral("TrendThickness_SP"), {1845, 720, 255, 315}, TrendThickness_TB);
    TrendThickness_SP->setRange(1, 100);
    label(w, p, QStringLiteral("TrendAlpha_LBL"), {150, 1140, 1200, 225}, QStringLiteral("Transparency:"));
    TrendAlpha_TB = text(w, p, QStringLiteral("TrendAlpha_TB"), {1440, 1110, 390, 315}, QStringLiteral("99"));
    TrendAlpha_SP = spin(w, p, QStringLiteral("TrendAlpha_SP"), {1845, 1110, 255, 315}, TrendAlpha_TB);
    TrendIsDashed_CHK = check(w, p, QStringLiteral("TrendIsDashed_CHK"), {2400, 330, 3100, 285},
                              QStringLiteral("Show trend line as dashed."));
    label(w, p, QStringLiteral("TrendDashLen_LBL"), {2400, 750, 1700, 225}, QStringLiteral("Dash length:"));
    TrendDashLen_TB = text(w, p, QStringLiteral("TrendDashLen_TB"), {4260, 690, 390, 315}, QStringLiteral("5"));
    TrendDashLen_SP = spin(w, p, QStringLiteral("TrendDashLen_SP"), {4665, 690, 255, 315}, TrendDashLen_TB);
    label(w, p, QStringLiteral("TrendDashGapLen_LBL"), {2400, 1140, 1700, 225}, QStringLiteral("Dash gap length:"));
    TrendDashGapLen_TB = text(w, p, QStringLiteral("TrendDashGapLen_TB"), {4260, 1110, 390, 315}, QStringLiteral("2"));
    TrendDashGapLen_SP = spin(w, p, QStringLiteral("TrendDashGapLen_SP"), {4665, 1110, 255, 315}, TrendDashGapLen_TB);
    TrendisTrendZone_CHK = check(w, p, QStringLiteral("TrendisTrendZone_CHK"), {150, 1680, 5000, 285},
                                 QStringLiteral("Show trend line as a zone (filled colored rectangle)."));
    TrendShowOnTop_CHK = check(w, p, QStringLiteral("TrendShowOnTop_CHK"), {150, 2010, 5000, 285},
                               QStringLiteral("Show trend line on top of all object."));
    TrendValueOnRight_CHK = check(w, p, QStringLiteral("TrendValueOnRight_CHK"), {150, 2370, 3795, 285},
                                  QStringLiteral("Show trend line value on the right side."));
    // Never shown: it carries the row number as text. TrendLineCosmetics_Click writes it and
    // storeTrendValue parses it, and while it holds no number the panel's changes are dropped.
    TrendIndexValue = text(w, p, QStringLiteral("TrendIndexValue"), {3780, 2130, 390, 285});
    TrendIndexValue->setOwnVisible(false);
    // The separators between the panel's groups.
    const Place lines[] = {{2250, 270, 15, 1200}, {0, 1500, 5655, 15}};
    for (int i = 0; i < 2; ++i) {
        auto* line = new PictureBox(p);
        line->setName(QStringLiteral("Line2"));
        line->setIndex(int16_t(i + 1));
        w.registerControl(line);
        line->setBorderStyle(0);
        line->setBackColor(kPanelOutline);
        place(line, lines[i].left, lines[i].top, lines[i].width, lines[i].height);
    }
    HELP_Trendline.add(addHelpImage(w, QString(), p, 5190, 120), 1);

    // Each change goes straight into the entry of the row the panel is open for.
    const std::pair<TextBox*, const char16_t*> boxes[] = {{TrendThickness_TB, u"thickness"},
                                                          {TrendAlpha_TB, u"alpha"},
                                                          {TrendDashLen_TB, u"dashlen"},
                                                          {TrendDashGapLen_TB, u"dashgap"}};
    for (const auto& entry : boxes) {
        TextBox* box = entry.first;
        // The key points at a string literal, which lives as long as the program, so the handler
        // may keep the bare pointer after the table above it has gone.
        const char16_t* key = entry.second;
        connect(box->events(), &ControlEvents::Change, this, [this, box, key] {
            // Text that numberTaken turns down is not stored, so the row's entry keeps its
            // previous number while the user is still typing.
            if (numberTaken(box))
                storeTrendValue(QString::fromUtf16(key), box->text());
        });
    }
    const std::pair<CheckBox*, const char16_t*> checks[] = {{TrendIsDashed_CHK, u"dashed"},
                                                            {TrendisTrendZone_CHK, u"istrendzone"},
                                                            {TrendShowOnTop_CHK, u"showontop"},
                                                            {TrendValueOnRight_CHK, u"valueonright"}};
    for (const auto& entry : checks) {
        CheckBox* box = entry.first;
        const char16_t* key = entry.second;
        connect(box->events(), &ControlEvents::Click, this,
                [this, box, key] { storeTrendValue(QString::fromUtf16(key), flagText(box)); });
    }
    connect(TrendColor_PICKER->events(), &ControlEvents::Click, this, [this] {
        // The picker's background is itself the chosen colour: when PickColor returns true the new
        // colour is read back from there and stored as hex text. Otherwise the entry is left
        // alone.
        if (CommonAPIs::PickColor(*TrendColor_PICKER))
            storeTrendValue(QStringLiteral("color"), CommonAPIs::ColorToHex(TrendColor_PICKER->backColor()));
    });

    m_trendPanelCloser = new FloatingPanelCloser(this);
    m_trendPanelCloser->addPanel(p);
    TrendLineCosmetics.forEach([this](PictureBox* image) { m_trendPanelCloser->addOpener(image); });
    // Changes made in the panel go only into the row's entry, and closing the panel is what brings
    // them to the chart. When the row's image closes it instead, TrendLineCosmetics_Click runs the
    // update itself.
    connect(m_trendPanelCloser, &FloatingPanelCloser::closed, this, [this] { BtnTrendline_Update_Click(); });
}

// ---------------------------------------------------------------------------------------------
// The rows

QList<Control*> frmChartBuilder::trendRowControls(int16_t index) const {
    // The row box is in the list along with its children, so a caller that enables or disables the
    // list covers the whole row. A control added to the rows has to be added here too, or it will
    // not follow.
    return {startValue_lbl(index),    startValue_TB(index),      endValue_LBL(index), endValue_TB(index),
            displayValue_LBL(index),  displayValue_TB(index),    toolText_LBL(index), toolText_TB(index),
            TrendLineCosmetics(index), btnTrendremove(index),    btnTrendAdd(index),  TrendLineControls(index)};
}

QString frmChartBuilder::acceptedTrendValue(const TextBox* box) const {
    // A line stands at a value of the data, and the chart reads it as it reads its values: in the
    // input separators it declares (ChartValues). The chart's own value stands as it is while the
    // box shows it, rewritten only when the chart's values have changed their form since, as a
    // paste rewrites the data's. A number the box takes goes in written in that form; one it
    // refuses leaves the line with the value the chart holds, never a text taken on the way to it
    // ("7" of "7,75x").
    const vb::NumberFormat form = GridNumberText::chartForm(oChartElement, vb::NumberFormat::c());
    const QString taken = box->property(kAcceptedText).toString();
    QString held = taken;
    // A box that never had a value held has no form stored, and its text is returned without
    // rewriting. Otherwise a value of "7.75" held under "." is rewritten once the chart's form
    // becomes ",", and it stays "7.75" if the rewrite gives no result.
    if (const QString heldIn = box->property(kAcceptedForm).toString(); !heldIn.isEmpty() && heldIn != formKey(form)) {
        // The test above guarantees the first character. A missing second one becomes a null
        // QChar, which stands for "no grouping", as formKey wrote it.
        const vb::NumberFormat before = vb::NumberFormat::with(heldIn.at(0), heldIn.size() > 1 ? heldIn.at(1) : QChar());
        held = ChartValues::rewrite(taken, before, form).value_or(taken);
    }
    // Compared with the text as it was held, not with the rewritten one. An untouched box still
    // shows "7.75" after the chart has moved to "7,75"; compared with that, it would look like an
    // edit by the user.
    if (box->text() == taken)
        return held;
    const std::optional<QString> number = NumberRule::chartText(box->text(), NumberRule::anyNumber());
    if (!number)
        return held;
    // chartText gives the number in the C form, so that is the form it is rewritten from. If it
    // can't be expressed in the chart's form, the C text itself is used.
    return ChartValues::rewrite(*number, vb::NumberFormat::c(), form).value_or(*number);
}

// Text and form are one pair and have to be set together: the form tells acceptedTrendValue how to
// read the text. Storing one alone would make a later rewrite start from the wrong separators.
void frmChartBuilder::holdTrendValue(TextBox* box, const QString& text) {
    box->setProperty(kAcceptedText, text);
    box->setProperty(kAcceptedForm, formKey(GridNumberText::chartForm(oChartElement, vb::NumberFormat::c())));
}

void frmChartBuilder::checkTrendValue(TextBox* box) {
    // The answer is dropped because there is nothing to store at this point. The row's value is
    // worked out later by acceptedTrendValue, which judges the box's text again for itself.
    numberTaken(box);
}

// With "Goal" kept, typing "Goals" either makes "Goals" the kept text or, when refused, puts
// "Goal" back. The nested call this causes finds the kept text and goes on to the number check, so
// the outer call can simply return. A box with nothing kept yet compares as empty.
void frmChartBuilder::trendRowTextChanged(TextBox* box, bool value) {
    // A refused change puts the text back, which comes here again as no change.
    if (box->text() != box->property(kShownText).toString()) {
        if (trendRowEditRefused()) {
            box->setText(box->property(kShownText).toString());
            return;
        }
        box->setProperty(kShownText, box->text());
    }
    if (value)
        checkTrendValue(box);
}

// Keyed by control index, not by position. Rows are not renumbered after a removal, so with row 1
// gone the keys may be 0 and 2. The style entries in m_trendLineAttributes use the same keys,
// which is how texts and style are paired.
TrendLines::Rows frmChartBuilder::trendLineRows() const {
    TrendLines::Rows rows;
    for (PictureBox* box : TrendLineControls.members()) {
        const int16_t i = box->index();
        rows[i] = {acceptedTrendValue(startValue_TB(i)), acceptedTrendValue(endValue_TB(i)),
                   displayValue_TB(i)->text(), toolText_TB(i)->text()};
    }
    return rows;
}

// Appends a row and leaves the chart alone. The new index is one above the last row's, so gaps are
// not filled: with rows 0 and 2 the next one is 3.
void frmChartBuilder::AddToTrendLineControls(const QString& startText, const QString& endText,
                                             const QString& labelText, const QString& toolText) {
    vb::runSteps(u"AddToTrendLineControls", kModule, [&](int& step) {
        step = 10;
        PictureBox* last = TrendLineControls(m_lastTrendRow);
        // Indexes are 16 bits wide. After row 32767 the next number would not fit the cast below,
        // so the call fails before anything has been loaded.
        if (last->index() == std::numeric_limits<int16_t>::max())
            throw vb::Error(vb::ErrorNumber::Overflow);
        const auto n = int16_t(last->index() + 1);
        step = 20;
        PictureBox* box = TrendLineControls.load(n);
        // Set as soon as the box exists, so that the next row is placed after this one.
        // SetTrendlines also relies on it to find the row it has just added.
        m_lastTrendRow = n;
        box->moveTwips(last->leftTwips(), last->topTwips() + last->heightTwips() + kRowGap);
        box->setBorderStyle(0);
        box->setAutoRedraw(true);
        box->setBackColor(kRowColor);
        box->setOwnVisible(true);
        step = 30;
        // A faint edge along the top and the left sets the row off from the one above.
        box->drawLine(0, 0, box->widthTwips(), 0, kRowEdgeColor);
        box->drawLine(0, 0, 0, box->heightTwips(), kRowEdgeColor);
        step = 40;
        // The strip only grows here; removal is what shrinks it. Row 1 covers 1755 to 3300, which
        // passes the first height of 2475, so the strip becomes 3450 high.
        const double bottom = box->topTwips() + box->heightTwips();
        if (bottom > GP9SubContainer->heightTwips())
            GP9SubContainer->setHeightTwips(bottom + kRowGap);
        step = 50;
        const QString texts[] = {startText, endText, labelText, toolText};
        // Each copyText call takes the next text, so those calls must keep the order start, end,
        // label, tooltip used in the list above. Swapping two of them would put texts into the
        // wrong boxes without any error.
        int textIndex = 0;
        const auto adopt = [&](Control* control) {
            // Qt hides a widget when its parent changes, so the control is made visible after the
            // move and not before it.
            control->widget()->setParent(box);
            control->setOwnVisible(true);
        };
        const auto copyLabel = [&](ControlArray<Label>& array) { adopt(array.load(n)); };
        const auto copyText = [&](ControlArray<TextBox>& array) {
            TextBox* t = array.load(n);
            t->setText(texts[textIndex++]);
            adopt(t);
        };
        const auto copyImage = [&](ControlArray<PictureBox>& array) {
            PictureBox* image = array.load(n);
            // Tooltip and cursor are set by hand on each loaded image. The tooltip is taken from
            // row 0's image, so the wording has one source.
            image->setToolTipText(array(0)->toolTipText());
            image->setCursor(Qt::PointingHandCursor);
            adopt(image);
        };
        copyLabel(startValue_lbl);
        copyText(startValue_TB);
        copyLabel(endValue_LBL);
        copyText(endValue_TB);
        copyLabel(displayValue_LBL);
        copyText(displayValue_TB);
        copyLabel(toolText_LBL);
        copyText(toolText_TB);
        copyImage(TrendLineCosmetics);
        copyImage(btnTrendremove);
        copyImage(btnTrendAdd);
        step = 60;
        // SetTrendlines stores the entry read from the chart before it adds the row. Setting the
        // defaults without this test would wipe that line's style.
        if (!m_trendLineAttributes.contains(n))
            m_trendLineAttributes.set(n, TrendLines::defaults());
        step = 70;
        // 99 first, so that 100 is a change even when the bar stood there.
        TrendScroll->setValue(99);
        // The scroll bar signals only real changes, and its signal is what moves the strip. This
        // must come after the strip has grown, or the scroll would end at the old bottom and leave
        // the new row out of view.
        TrendScroll->setValue(100);
    });
}

void frmChartBuilder::btnTrendAdd_Click(int Index) {
    Q_UNUSED(Index); // a new row always goes to the end
    if (trendRowEditRefused())
        return;
    vb::runSteps(u"btnTrendAdd_Click", kModule, [&](int& step) {
        step = 10;
        AddToTrendLineControls(QString(), QString(), QString(), QString());
    });
}

// Row 0 is emptied instead of removed, because new rows are loaded from it and writeTrendLines
// does nothing without it. Any other row is unloaded. The chart itself does not change here; the
// next update carries the removal into it.
void frmChartBuilder::btnTrendremove_Click(int Index) {
    if (trendRowEditRefused())
        return;
    vb::runSteps(u"btnTrendremove_Click", kModule, [&](int& step) {
        const auto k = int16_t(Index);
        if (k == 0) {
            step = 10;
            for (TextBox* box : {startValue_TB(0), endValue_TB(0), displayValue_TB(0), toolText_TB(0)})
                box->setText(QString());
            step = 20;
            // Row 0 is now without an entry. Opening its panel puts the defaults back, and
            // AddToTrendLineElement passes a null entry for it.
            m_trendLineAttributes.remove(0);
            return;
        }
        step = 30;
        // The row's controls go first and its box last. The box is their parent widget, and its
        // top is still needed to place the row that moves into the gap.
        PictureBox* removed = TrendLineControls(k);
        startValue_lbl.unload(k);
        startValue_TB.unload(k);
        endValue_LBL.unload(k);
        endValue_TB.unload(k);
        displayValue_LBL.unload(k);
        displayValue_TB.unload(k);
        toolText_LBL.unload(k);
        toolText_TB.unload(k);
        TrendLineCosmetics.unload(k);
        btnTrendremove.unload(k);
        btnTrendAdd.unload(k);
        step = 40;
        // The rows below close the gap, keeping their spacing.
        const QList<PictureBox*> boxes = TrendLineControls.members();
        PictureBox* previous = nullptr;
        PictureBox* lastRemaining = nullptr;
        // The removed box is still in the list and serves as a marker. With rows at 60, 1755, 3450
        // and 5145 and row 1 removed, row 2 follows the removed box and takes its top, 1755; row 3
        // follows row 2 and moves to 1755 + 1545 + 150 = 3450. Without updating previous for the
        // removed box too, row 2 would not find its new place.
        for (PictureBox* box : boxes) {
            if (box->index() > k) {
                box->setTopTwips(previous == removed ? removed->topTwips()
                                                     : previous->topTwips() + previous->heightTwips() + kRowGap);
            }
            if (box != removed)
                lastRemaining = box;
            previous = box;
        }
        step = 50;
        // lastRemaining is set here, because row 0 is never the removed one and so stays in the
        // list. In the example above the strip shrinks to 3450 + 1545 + 150 = 5145.
        GP9SubContainer->setHeightTwips(lastRemaining->topTwips() + lastRemaining->heightTwips() + kRowGap);
        m_lastTrendRow = lastRemaining->index();
        step = 60;
        PictureBox* first = TrendLineControls(0);
        // Moves the strip down by one row, 60 + 1545 + 150 = 1755 twips, since the list has become
        // that much shorter. A top of -3000 becomes -1245; a top of -1000 becomes 755, which the
        // next step brings back to 0.
        GP9SubContainer->setTopTwips(GP9SubContainer->topTwips() + first->topTwips() + first->heightTwips() + kRowGap);
        step = 70;
        if (GP9SubContainer->topTwips() > 0) {
            // The top is set directly as well as through the bar, because a bar already at 0 sends
            // no signal and the strip would stay where it was.
            GP9SubContainer->setTopTwips(0);
            TrendScroll->setValue(0);
        } else {
            TrendScroll->setValue(TrendLines::scrollValueFor(GP9SubContainer->topTwips(), GP9SubContainer->heightTwips(),
                                                             TrendContainer->heightTwips()));
        }
        step = 80;
        // The index can come back: after the last row is removed, the next new row gets the same
        // number. An entry left behind would then give that row the old style, since a new row
        // keeps an entry it finds.
        m_trendLineAttributes.remove(k);
        step = 90;
        TrendLineControls.unload(k);
    });
}

void frmChartBuilder::btnTrendLines_Click(int Index) {
    vb::runSteps(u"btnTrendLines_Click", kModule, [&](int& step) {
        step = 10;
        if (Index == 0)
            BtnTrendline_Update_Click();
        else if (Index == 1)
            btnTrendStyle_Click();
    });
}

void frmChartBuilder::TrendScroll_Change() {
    // Reached by the user's scrolling and also by setValue when rows are added or removed. The
    // cast loses nothing, as the bar's range is 0 to 100.
    MouseApi::ScrollContainerByPercent(*GP9SubContainer, *TrendContainer, int16_t(TrendScroll->value()));
    CommonAPIs::HideTextCaret(0);
}

// ---------------------------------------------------------------------------------------------
// The chart

bool frmChartBuilder::writeTrendLines(const XmlDoc& doc) {
    // Runs as the session's last edit on a chart update. The result stays false when row 0 does
    // not exist or apply reports failure, and turns true once the lines have been written.
    bool written = false;
    vb::runSteps(u"UpdateTrendXML", kModule, [&](int& step) {
        step = 10;
        if (!TrendLineControls.exists(0))
            return;
        step = 20;
        // apply gets the rows and entries as they are now, so an update started elsewhere in the
        // window also carries the current rows.
        if (!TrendLines::apply(doc, trendLineRows(), m_trendLineAttributes))
            throw vb::Error(vb::ErrorNumber::ObjectNotSet);
        written = true;
        // What the chart now holds is what a box refused from here on leaves in it.
        for (PictureBox* row : TrendLineControls.members()) {
            // Held only after the write succeeded, because a refused text falls back to what the
            // chart has. Once "8" is written, a box changed to "8x" still gives "8".
            for (TextBox* box : {startValue_TB(row->index()), endValue_TB(row->index())})
                holdTrendValue(box, acceptedTrendValue(box));
        }
    });
    return written;
}

vb::AttributeDictionary frmChartBuilder::GetTrendDefValues() {
    return TrendLines::defaults();
}

// Brings the entry up to date with the row's texts before the element is written. The pointer
// handed to lineEntry refers to the local copy, so it holds only for that call; it is null when
// the row has no entry yet.
void frmChartBuilder::AddToTrendLineElement(int16_t index) {
    vb::runSteps(u"AddToTrendLineElement", kModule, [&](int& step) {
        step = 10;
        const TrendLines::RowTexts texts{acceptedTrendValue(startValue_TB(index)),
                                         acceptedTrendValue(endValue_TB(index)), displayValue_TB(index)->text(),
                                         toolText_TB(index)->text()};
        step = 20;
        const std::optional<vb::AttributeDictionary> current = m_trendLineAttributes.get(index);
        m_trendLineAttributes.set(index, TrendLines::lineEntry(texts, current ? &*current : nullptr));
    });
}

// With update set, edit is not called at all: the session's final edit does the writing. Without
// it, edit runs on a copy each time the text is read. The text is lazy in both cases, so a caller
// that ignores the result doesn't pay for building it.
TrendLines::ChartText frmChartBuilder::previewXmlWith(const std::function<void(const XmlDoc&)>& edit, bool update) {
    if (update) {
        // The rows are written into the chart where it stands, as every other option's edit is:
        // the update's last edit (writeTrendLines) writes or removes the element from the rows and
        // entries, and the lines are no data, so neither the data side nor its text is made again.
        UpdateChartXML(QString::fromUtf16(ChartAttributeModel::kEmptyChart));
        return TrendLines::ChartText([session = QPointer<ChartSession>(m_session.get())] {
            return session ? session->chartXml() : QString();
        });
    }
    // The chart stays as it is: its text with the edit is made only when it is read.
    return TrendLines::ChartText([session = QPointer<ChartSession>(m_session.get()), edit] {
        const XmlDoc* current = session ? session->document() : nullptr;
        if (!current)
            return QString();
        const XmlDoc doc = current->clone();
        try {
            edit(doc);
        } catch (const vb::Error&) {
            // An edit that fails gives an empty text, so a caller sees a failed preview the same
            // way as a missing chart. Only vb::Error is handled here; other exceptions pass
            // through.
            return QString();
        }
        return doc.text();
    });
}

TrendLines::ChartText frmChartBuilder::CreateTrendLineXML(bool update) {
    TrendLines::ChartText result;
    vb::runSteps(u"CreateTrendLineXML", kModule, [&](int& step) {
        step = 10;
        if (!m_session->document()) {
            MessageService::msgBox(
                QStringLiteral("Error in updating trend lines. Please contact support to get help on this."),
                MessageService::Buttons::OK, MessageService::Icon::Critical);
            return;
        }
        step = 20;
        // Taken at the time of the call and held by the edit, which does not capture the window.
        // The text can then be read later without reaching back into the window's members.
        const TrendLines::Entries entries = m_trendLineAttributes;
        result = previewXmlWith(
            [entries](const XmlDoc& doc) {
                if (!TrendLines::writeElement(doc, entries))
                    throw vb::Error(vb::ErrorNumber::ObjectNotSet);
            },
            update);
    });
    return result;
}

TrendLines::ChartText frmChartBuilder::RemoveTrendlineFromXML(bool update) {
    TrendLines::ChartText result;
    vb::runSteps(u"RemoveTrendlineFromXML", kModule, [&](int& step) {
        step = 10;
        // Without a document there are no lines to remove, so this ends quietly with an empty
        // text, where CreateTrendLineXML shows a message.
        if (!m_session->document())
            return;
        step = 20;
        result = previewXmlWith(TrendLines::removeElement, update);
    });
    return result;
}

TrendLines::ChartText frmChartBuilder::applyTrendLines(bool update) {
    // The rows decide which way to go. If their values mean no lines, the element is removed;
    // otherwise the entries are refreshed from the rows first, because CreateTrendLineXML takes
    // the entries as they stand and would otherwise use the old texts.
    if (TrendLines::meansNoLines(trendLineRows()))
        return RemoveTrendlineFromXML(update);
    for (PictureBox* box : TrendLineControls.members())
        AddToTrendLineElement(box->index());
    return CreateTrendLineXML(update);
}

TrendLines::ChartText frmChartBuilder::UpdateTrendXML() {
    TrendLines::ChartText result;
    vb::runSteps(u"UpdateTrendXML", kModule, [&](int& step) {
        step = 10;
        // Gives the chart's text as it would be with the current rows, without updating the chart.
        // BtnTrendline_Update_Click takes the same path but does update it.
        result = applyTrendLines(false);
    });
    return result;
}

void frmChartBuilder::BtnTrendline_Update_Click() {
    vb::runSteps(u"BtnTrendline_Update_Click", kModule, [&](int& step) {
        step = 10;
        applyTrendLines(true);
    });
}

// Expects row 0 to be the only row. Line j's entry is stored under j, while a new row gets the
// last index plus one, and the two agree only from that start: three lines fill row 0 and then add
// rows 1 and 2. Row 0 is filled in place, as it already exists.
void frmChartBuilder::SetTrendlines() {
    vb::runSteps(u"SetTrendlines", kModule, [&](int& step) {
        step = 10;
        const XmlDoc* doc = m_session->document();
        if (!doc)
            return;
        step = 20;
        const QList<TrendLines::Line> lines = TrendLines::read(*doc);
        for (qsizetype j = 0; j < lines.size(); ++j) {
            step = 30;
            if (j > std::numeric_limits<int16_t>::max())
                throw vb::Error(vb::ErrorNumber::Overflow);
            const TrendLines::Line& line = lines[j];
            m_trendLineAttributes.remove(int16_t(j));
            // Stored before the row is added, so that AddToTrendLineControls finds an entry for
            // the new index and does not put in the defaults.
            m_trendLineAttributes.set(int16_t(j), line.entry);
            step = 40;
            if (j == 0) {
                startValue_TB(0)->setText(line.texts.start);
                endValue_TB(0)->setText(line.texts.end);
                displayValue_TB(0)->setText(line.texts.label);
                toolText_TB(0)->setText(line.texts.toolText);
            } else {
                AddToTrendLineControls(line.texts.start, line.texts.end, line.texts.label, line.texts.toolText);
            }
            // The chart's own values stand as they are, taken or not, until the user changes them.
            for (TextBox* box : {startValue_TB(m_lastTrendRow), endValue_TB(m_lastTrendRow)}) {
                // Must follow the setText calls, since those run the change handler, which checks
                // the number and may mark the box. Clearing the refusal and holding the text as it
                // is makes acceptedTrendValue return the chart's own value, even one the number
                // rule would turn down.
                box->setRefusal(QString());
                holdTrendValue(box, box->text());
            }
        }
    });
}

// ---------------------------------------------------------------------------------------------
// The style panel

void frmChartBuilder::storeTrendValue(const QString& key, const QString& value) {
    // Stores one style value for the row named in TrendIndexValue. With "2" there, a new thickness
    // goes into entry 2. Text that is not a number, a number outside the 16-bit row range, or a
    // row without an entry stores nothing.
    bool ok = false;
    const int index = TrendIndexValue->text().toInt(&ok);
    if (!ok || index < 0 || index > std::numeric_limits<int16_t>::max())
        return;
    const std::optional<vb::AttributeDictionary> entry = m_trendLineAttributes.get(int16_t(index));
    // The panel loading a row's entry stores what it holds: no change.
    if (!entry || entry->get(key) == value || trendRowEditRefused())
        return;
    vb::AttributeDictionary changed = *entry;
    changed.set(key, value);
    m_trendLineAttributes.set(int16_t(index), changed);
}

void frmChartBuilder::TrendLineCosmetics_Click(int Index) {
    vb::runSteps(u"TrendLineCosmetics_Click", kModule, [&](int& step) {
        step = 10;
        SetParentYAxisState();
        step = 20;
        // The images work as a toggle. While the panel is open, a click on any row's image closes
        // it and updates the chart; it takes a second click to open the panel for another row.
        if (TrendLineAdvance->isOwnVisible()) {
            TrendLineAdvance->setOwnVisible(false);
            m_trendPanelCloser->disarm();
            BtnTrendline_Update_Click();
            return;
        }
        step = 30;
        const auto i = int16_t(Index);
        // Must come before the controls are loaded, since their handlers store into the row named
        // here. If it still said row 0 while row 2 was being loaded, row 2's style would be
        // written over row 0's.
        TrendIndexValue->setText(QString::number(Index));
        step = 40;
        // Level with the row as the list is scrolled, a little inside the screen's left edge.
        PictureBox* screen = GroupBox(8);
        // Adds the strip's scrolled top to the row's own top. With the strip at -1000 and row 1 at
        // 1755, the panel opens 755 twips below the screen's top.
        TrendLineAdvance->moveTwips(screen->leftTwips() + 200,
                                    screen->topTwips() + GP9SubContainer->topTwips() + TrendLineControls(i)->topTwips());
        step = 50;
        TrendLineAdvance->setOwnVisible(true);
        TrendLineAdvance->raise();
        step = 60;
        // The entry may be missing, for instance after row 0 was cleared. It has to exist before
        // it is dereferenced below, and storeTrendValue ignores rows without one.
        if (!m_trendLineAttributes.contains(i))
            m_trendLineAttributes.set(i, TrendLines::defaults());
        step = 70;
        const vb::AttributeDictionary entry = *m_trendLineAttributes.get(i);
        const auto value = [&entry](const char16_t* key) { return entry.value(QString::fromUtf16(key)); };
        const auto ticked = [&value](const char16_t* key) { return value(key) == u"1" ? 1 : 0; };
        // The handlers store what is loaded; the axis choice alone leaves the value-on-right box be.
        m_loadingTrendPanel = true;
        TrendColor_PICKER->setBackColor(CommonAPIs::HexToColor(value(u"color")).toInt());
        TrendThickness_TB->setText(value(u"thickness"));
        TrendAlpha_TB->setText(value(u"alpha"));
        TrendIsDashed_CHK->setValue(ticked(u"dashed"));
        TrendDashGapLen_TB->setText(value(u"dashgap"));
        TrendDashLen_TB->setText(value(u"dashlen"));
        TrendisTrendZone_CHK->setValue(ticked(u"istrendzone"));
        TrendShowOnTop_CHK->setValue(ticked(u"showontop"));
        TrendValueOnRight_CHK->setValue(ticked(u"valueonright"));
        // "p" in either case selects Primary; anything else, an empty value included, selects
        // Secondary.
        cbTrendLineParentYAxis->setListIndex(vb::LCaseAscii(value(u"parentyaxis")) == u"p" ? 0 : 1);
        m_loadingTrendPanel = false;
        step = 80;
        // Armed last, once the panel is shown and loaded, so that nothing done while opening it
        // falls under the closer's watch.
        m_trendPanelCloser->arm();
    });
    // Repeated for the case where a step fails between the two assignments above. A flag left set
    // would stop later axis choices from moving the value-on-right box.
    m_loadingTrendPanel = false;
}

void frmChartBuilder::cbTrendLineParentYAxis_Click() {
    if (bInternalCall)
        return;
    // Only list index 1 means secondary; index 0, and -1 for no selection, store "p". When the
    // user makes the choice, the value-on-right box follows the axis, and its own handler stores
    // that change.
    const bool secondary = cbTrendLineParentYAxis->listIndex() == 1;
    storeTrendValue(QStringLiteral("parentyaxis"), secondary ? QStringLiteral("s") : QStringLiteral("p"));
    if (!m_loadingTrendPanel)
        TrendValueOnRight_CHK->setValue(secondary ? 1 : 0);
}

// Must run before a row's panel is first opened, because TrendLineCosmetics_Click starts with
// SetParentYAxisState, which uses both controls made here.
void frmChartBuilder::AddParentYAxisControls() {
    FormWindow& w = *window();
    lblTrendLineParentYAxis = w.add<Label>(QStringLiteral("lblTrendLineParentYAxis"), TrendLineAdvance);
    lblTrendLineParentYAxis->setBackStyle(0);
    lblTrendLineParentYAxis->setForeColor(kParentAxisColor);
    cbTrendLineParentYAxis = new ComboBox(TrendLineAdvance, ComboBox::Style::DropdownList);
    cbTrendLineParentYAxis->setName(QStringLiteral("cbTrendLineParentYAxis1"));
    w.registerControl(cbTrendLineParentYAxis);
    cbTrendLineParentYAxis->addItems({QStringLiteral("Primary"), QStringLiteral("Secondary")});
    cbTrendLineParentYAxis->setForeColor(kParentAxisColor);

    // The combo sits over a run of blanks in the caption: 23 of them, or as many more as the font
    // needs to keep "axis" clear of the combo.
    constexpr double kGapPixels = 4;
    // Qt settles a widget's style and font when it is polished, which normally happens at first
    // show. Measuring before that could use a different font from the one drawn.
    cbTrendLineParentYAxis->ensurePolished();
    lblTrendLineParentYAxis->ensurePolished();
    const QFontMetricsF metrics(lblTrendLineParentYAxis->font());
    const double comboPixels = std::max<double>(
        cbTrendLineParentYAxis->sizeHint().width(),
        QFontMetricsF(cbTrendLineParentYAxis->font()).horizontalAdvance(QStringLiteral("Secondary")) + 30);
    const QString lead = QStringLiteral("Plot Trendline on");
    QString blanks(23, u' ');
    // With blanks 4 pixels wide and a combo of 100, the gap must reach 108, so 23 blanks (92) grow
    // to 27. The limit of 200 ends the loop even for a font whose blanks have no width.
    while (blanks.size() < 200 && metrics.horizontalAdvance(blanks) < comboPixels + 2 * kGapPixels)
        blanks.append(u' ');
    lblTrendLineParentYAxis->setCaption(lead + blanks + QStringLiteral("axis"));
    const double left = TrendValueOnRight_CHK->leftTwips();
    const double labelTop = TrendValueOnRight_CHK->topTwips() + TrendValueOnRight_CHK->heightTwips() + 100;
    place(lblTrendLineParentYAxis, left, labelTop, Twips::fromPixels(lblTrendLineParentYAxis->sizeHint().width()),
          225);
    lblTrendLineParentYAxis->setOwnVisible(true);
    // Starts one gap after the lead text. In a run of 108 pixels a combo of 100 covers 4 to 104,
    // leaving 4 pixels before "axis".
    place(cbTrendLineParentYAxis, left + Twips::fromPixels(qRound(metrics.horizontalAdvance(lead) + kGapPixels)),
          labelTop - 50, Twips::fromPixels(qRound(comboPixels)), 300);
    cbTrendLineParentYAxis->setOwnVisible(true);
    // The panel names no row yet, so this selection stores nothing.
    cbTrendLineParentYAxis->setListIndex(0);
    connect(cbTrendLineParentYAxis->events(), &ControlEvents::Click, this, [this] { cbTrendLineParentYAxis_Click(); });
    SetParentYAxisState();
}

void frmChartBuilder::SetParentYAxisState() {
    // Asked anew from the chart type each time, because the type can change between two openings
    // of the panel. Only the enabled state is set; the values in the controls stay.
    const TrendLines::Availability allowed = TrendLines::availability(m_session->chartType());
    cbTrendLineParentYAxis->setOwnEnabled(allowed.parentAxis);
    lblTrendLineParentYAxis->setOwnEnabled(allowed.parentAxis);
    TrendValueOnRight_CHK->setOwnEnabled(allowed.valueOnRight);
}

void frmChartBuilder::setTrendLinesAllowed(bool allowed) {
    GroupBox(8)->setOwnEnabled(allowed);
    for (PictureBox* box : TrendLineControls.members()) {
        for (Control* control : trendRowControls(box->index()))
            control->setOwnEnabled(allowed);
    }
    btnTrendLines.forEach([allowed](QVButton* b) { b->setOwnEnabled(allowed); });
    HELP_Trendline(0)->setOwnEnabled(allowed);
    TrendScroll->setEnabled(allowed);
    // Comes last because it refines the blanket setting above: for a chart type with rows but no
    // tooltips it turns the rows back on and only the tooltip controls off.
    SetTrendLineOptionsState();
}

void frmChartBuilder::SetTrendLineOptionsState() {
    const TrendLines::Availability allowed = TrendLines::availability(m_session->chartType());
    // Only this combination touches the rows. In the other cases they keep the state
    // setTrendLinesAllowed gave them.
    if (!allowed.toolText && allowed.rows) {
        for (PictureBox* box : TrendLineControls.members()) {
            const int16_t i = box->index();
            // The whole row is enabled first and the tooltip pair disabled after it. The other way
            // round, this loop would switch the tooltip controls on again.
            for (Control* control : trendRowControls(i))
                control->setOwnEnabled(true);
            toolText_LBL(i)->setOwnEnabled(false);
            toolText_TB(i)->setOwnEnabled(false);
        }
        btnTrendLines.forEach([](QVButton* b) { b->setOwnEnabled(true); });
        GroupBox(8)->setOwnEnabled(true);
        TrendScroll->setEnabled(true);
    }
    // Looked up by name because the labels among them are not kept in members. This runs for every
    // chart type, whichever way the test above went.
    for (Control* control : controlsNamed({u"TrendIsDashed_CHK", u"TrendDashLen_LBL", u"TrendDashLen_TB",
                                           u"TrendDashLen_SP", u"TrendDashGapLen_LBL", u"TrendDashGapLen_TB",
                                           u"TrendDashGapLen_SP", u"TrendisTrendZone_CHK", u"TrendShowOnTop_CHK"}))
        control->setOwnEnabled(allowed.lineShape);
}

void frmChartBuilder::btnTrendStyle_Click() {
    vb::runSteps(u"btnTrendStyle_Click", kModule, [&](int& step) {
        step = 10;
        // The styles the chart carries count too: the style windows read them from the chart when
        // they open, so the question reads them first rather than asking over a style it shows.
        const XmlDoc* chart = m_session->document();
        mXMLUtils::LoadStylesFromXML(chart ? mXMLUtils::ChartStyles(*chart) : m_session->chartXml());
        const QStringList styles = CommonAPIs::GetAllStyleEntries();
        step = 20;
        // A list whose first entry is empty counts as having no styles, the same as an empty list.
        if (styles.isEmpty() || styles.first().isEmpty()) {
            const auto answer = MessageService::msgBox(
                QStringLiteral("You have not created any style yet. Do you want to create a style first?"),
                MessageService::Buttons::YesNo, MessageService::Icon::Question);
            if (answer == MessageService::Answer::Yes)
                ShowStylesForm();
        }
        step = 30;
        // Opens whatever the answer was. Yes shows the style window first, and No goes straight to
        // applying.
        showStyleApplyWindow(true, window());
    });
}
