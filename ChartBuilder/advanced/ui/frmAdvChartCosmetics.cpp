/*
 * Builds a tabbed dialog from the table's rows and sends accepted edits to the wizard's chart
 * while it is still open, so OK only reports refused values and Cancel has to put the chart back.
 * An edit raises a control event wired in connectRows, is checked there and passes through
 * UpdateAttribute to the wizard form. Colour lists also go through commitColourList, which
 * rebuilds and sends the ratio and alpha lists that belong to them. The shared flag bInternalCall
 * mutes messages and sends while code fills the boxes. createControls has to run before Form_Load,
 * which keeps the opened chart and hands the finished controls to the frame object.
 */
#include "frmAdvChartCosmetics.h"
#include "ChartAsOpened.h"

#include "advanced/GradientLists.h"
#include "advanced/ThemeCustomizationTable.h"

#include "common/ui/CommonAPIs.h"
#include "common/ui/FrameArtwork.h"
#include "common/ui/mReg_HandlerHelp.h"
#include "common/mXMLUtils.h"
#include "platform/chartctl/IChartPreview.h"
#include "platform/forms/Twips.h"
#include "platform/forms/VbColor.h"
#include "platform/services/ColorDialogService.h"
#include "platform/services/FontDialogService.h"
#include "platform/services/MessageService.h"
#include "platform/vb/Error.h"
#include "platform/vb/Number.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"
#include "session/ChartSession.h"
#include "grid/NumberRule.h"
#include "wizard/ui/WizardModule.h"
#include "wizard/ui/frmChartBuilder.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>

using Row = ThemeCustomizationTable::Row;
using Kind = ThemeCustomizationTable::Kind;

namespace {

constexpr char16_t kModule[] = u"frmAdvChartCosmetics";
// Where the frame puts the close cross; the window's picture shows it at rest there.
const Twips::Rect kCross{9260, 90, 285, 285};
// The frame artwork's size, and the tab pages' area between the tab column and the OK button.
constexpr double kWidth = 10005;
constexpr double kHeight = 7200;
// The pages start at 2905, 1605, so they end at 9835 across and 6465 down, inside the window's
// width and above the OK and Cancel row at 6600. Enlarging them means moving those positions too.
constexpr double kPanelWidth = 6930;
constexpr double kPanelHeight = 4860;
// Rows inside a frame.
constexpr double kFrameTop = 330;
constexpr double kRowPitch = 375;
constexpr double kFrameGap = 105;
// Two columns and the left margin of 150 fill a page exactly: 150 + 2 * 3390 = 6930.
constexpr double kColumnWidth = 3390;
// The window's body colour (the artwork's), 0x00BBGGRR.
constexpr int32_t kBody = 0xE6F2F4;

QFont verdana(bool bold = false) {
    return FrameArtwork::dialogFont(bold);
}

// The gradient button: a small strip from red to blue.
Picture gradientPicture() {
    const int side = Twips::toPixels(300);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, side, 0);
    gradient.setColorAt(0, QColor(220, 60, 60));
    gradient.setColorAt(0.5, QColor(250, 220, 80));
    gradient.setColorAt(1, QColor(60, 100, 220));
    painter.fillRect(QRect(1, 1, side - 2, side - 2), gradient);
    painter.setPen(QColor(35, 62, 104));
    // A one-pixel pen covers one pixel more than the rectangle's size each way, so side - 1 keeps
    // the border on the pixmap. The gradient fill starts at 1 and is side - 2 wide to lie inside
    // that border.
    painter.drawRect(QRect(0, 0, side - 1, side - 1));
    return Picture(pixmap);
}

// Picks a frame's rows in table order, which therefore also sets their order on screen. Ratio rows
// are left out because createTab builds their hidden holders along with the colour list they
// belong to. The result points into the list that rows() returns by reference, so it holds only as
// long as that list stays unchanged.
QList<const Row*> rowsOfFrame(int tab, const QString& frame) {
    QList<const Row*> rows;
    for (const Row& r : ThemeCustomizationTable::rows()) {
        if (r.tab == tab && r.frame == frame && r.kind != Kind::Ratio)
            rows.append(&r);
    }
    return rows;
}

} // namespace

frmAdvChartCosmetics::frmAdvChartCosmetics() : Form(QStringLiteral("frmAdvChartCosmetics")) {}

// The frame goes with the form object.
frmAdvChartCosmetics::~frmAdvChartCosmetics() = default;

// Gives nullptr as long as the form has no window, so callers that can run early must check the
// result.
Control* frmAdvChartCosmetics::control(const QString& name) const {
    return window() ? window()->findControl(name) : nullptr;
}

// The order matters: the pages exist before createTab fills them, the members are looked up once
// the tabs have made their controls, and connectRows comes last of these because it dereferences
// several of the members. Start texts and spin values are set before the row handlers are
// connected, so building the window sends nothing to the chart.
void frmAdvChartCosmetics::createControls(FormWindow& w) {
    w.setCaption(QStringLiteral("Theme Customization"));
    w.setBorderless(true);
    w.setKeyPreview(true); // Esc reaches the frame whatever has the focus
    w.setWidthTwips(kWidth);
    w.setHeightTwips(kHeight);
    w.setPicture(FrameArtwork::background(kCross.toPixels()));

    Label1 = ControlArray<Label>(QStringLiteral("Label1"), &w);
    auto* title = new Label(&w);
    title->setBackStyle(0);
    title->setFont(verdana(true));
    title->setForeColor(0xFFFFFF);
    title->setCaption(QStringLiteral("Theme Customization"));
    title->moveTwips(180, 120);
    title->adjustSize();
    Label1.add(title, 0);
    auto* intro = new Label(&w);
    intro->setBackStyle(0);
    intro->setFont(verdana());
    intro->setWordWrap(true);
    intro->setCaption(
        QStringLiteral("Customize various aspects of the chart theme placed in different tabs and finally press Ok"));
    intro->setGeometryTwips(690, 780, 8700, 600);
    Label1.add(intro, 1);

    btnTitlebar = w.add<Label>(QStringLiteral("btnTitlebar"));
    btnTitlebar->setBackStyle(0);
    btnTitlebar->setMousePointer(15);
    btnTitlebar->setGeometryTwips(0, 0, kWidth, 510);
    FrameArtwork::fillImageList(ImageList1);
    // The title bar label spans the full width and is 510 high, so the cross lies within it. It is
    // created after the bar because a later sibling is stacked on top in Qt; the other way round,
    // the bar would take its clicks.
    btnCross = w.add<Image>(QStringLiteral("btnCross"));
    btnCross->setStretch(true);
    btnCross->setGeometryTwips(kCross.left, kCross.top, kCross.width, kCross.height);
    btnCross->setToolTipText(QStringLiteral("Close"));

    auto commandLabel = [&](const QString& name, const QString& caption, double left) {
        auto* l = w.add<Label>(name);
        l->setBackStyle(0);
        l->setFont(verdana());
        l->setAlignment(Qt::AlignCenter);
        l->setCaption(caption);
        l->setGeometryTwips(left, 6600, 1350, 390);
        return l;
    };
    btnOK = commandLabel(QStringLiteral("btnOK"), QStringLiteral("Ok"), 6750);
    btnCancel = commandLabel(QStringLiteral("btnCancel"), QStringLiteral("Cancel"), 8400);

    NavigationPanel = ControlArray<PictureBox>(QStringLiteral("NavigationPanel"), &w);
    NavigationTitle = ControlArray<Label>(QStringLiteral("NavigationTitle"), &w);
    MainPanel = ControlArray<PictureBox>(QStringLiteral("MainPanel"), &w);
    btnHelp = ControlArray<PictureBox>(QStringLiteral("btnHelp"), &w);
    // A local list that only supplies the item pictures below. ImageList1 is different: Form_Load
    // hands its address to the frame object, so it has to be a member.
    ImageList navigation;
    FrameArtwork::fillImageList(navigation);
    const QStringList captions = ThemeCustomizationTable::tabCaptions();
    // One pass makes a navigation item, its caption and its page under the same index, and
    // NavigationPanel_Click relies on that to switch pages. Items are 460 twips apart, so index 2
    // sits at 1740 + 920 = 2660.
    for (int16_t i = 0; i < captions.size(); ++i) {
        auto* item = new PictureBox(&w);
        item->setBorderStyle(0);
        // The colour is stored blue first, so 0xE6F2F4 means red 244, green 242, blue 230.
        item->setBackColor(kBody);
        item->setGeometryTwips(680, 1740 + i * 460, 2100, 360);
        item->setPicture(navigation.picture(4));
        item->setMousePointer(99);
        NavigationPanel.add(item, i);
        auto* caption = new Label(item);
        caption->setBackStyle(0);
        caption->setFont(verdana());
        caption->setCaption(captions[i]);
        // Room for the bold look of the selected tab.
        caption->setGeometryTwips(240, 45, 1800, 270);
        NavigationTitle.add(caption, i);
        auto* panel = new PictureBox(&w);
        panel->setBorderStyle(0);
        panel->setBackColor(kBody);
        panel->setGeometryTwips(2905, 1605, kPanelWidth, kPanelHeight);
        // The pages share one rectangle, so only the first starts visible; a second visible page
        // would lie over it.
        panel->setOwnVisible(i == 0);
        MainPanel.add(panel, i);
    }
    for (int tab = 0; tab < captions.size(); ++tab)
        createTab(w, tab);

    // These members are shortcuts to controls that createTab made, found by name. Renaming a
    // control in the table or in createTab means changing the name here too, or the member no
    // longer points to it.
    tbBGColor = controlAs<TextBox>(QStringLiteral("tbBGColor"));
    tbCanvasBGColor = controlAs<TextBox>(QStringLiteral("tbCanvasBGColor"));
    p0_BBG_bgcolor = controlAs<Image>(QStringLiteral("p0_BBG_bgcolor"));
    p0_Canvas_BGGradientColor = controlAs<Image>(QStringLiteral("p0_Canvas_BGGradientColor"));
    p0_BBG_BGColorAlpha = controlAs<TextBox>(QStringLiteral("p0_BBG_BGColorAlpha"));
    p0_BBG_BGColorAlpha_spin = controlAs<SpinButton>(QStringLiteral("p0_BBG_BGColorAlpha_spin"));
    p0_Canvas_BGAlpha = controlAs<TextBox>(QStringLiteral("p0_Canvas_BGAlpha"));
    p0_Canvas_BGAlpha_Spin = controlAs<SpinButton>(QStringLiteral("p0_Canvas_BGAlpha_Spin"));
    bgRatio_tb = controlAs<TextBox>(QStringLiteral("bgRatio_tb"));
    CanvasBgRatio_tb = controlAs<TextBox>(QStringLiteral("CanvasBgRatio_tb"));
    p0_BFont_FontName = controlAs<TextBox>(QStringLiteral("p0_BFont_FontName"));
    p0_BFont_FontSize = controlAs<TextBox>(QStringLiteral("p0_BFont_FontSize"));
    p0_CBFont_FontName = controlAs<TextBox>(QStringLiteral("p0_CBFont_FontName"));
    p0_CBFont_FontSize = controlAs<TextBox>(QStringLiteral("p0_CBFont_FontSize"));
    btnFontChooser1 = controlAs<CommandButton>(QStringLiteral("btnFontChooser1"));
    btnFontChooser2 = controlAs<CommandButton>(QStringLiteral("btnFontChooser2"));
    connectRows();

    NavigationPanel.forEach([this](PictureBox* p) {
        connect(p->events(), &ControlEvents::Click, this, [this, p] { NavigationPanel_Click(p->index()); });
    });
    // The caption is a control of its own inside the item, so it gets the same handler; a click on
    // the words then switches the tab just like a click beside them.
    NavigationTitle.forEach([this](Label* l) {
        connect(l->events(), &ControlEvents::Click, this, [this, l] { NavigationPanel_Click(l->index()); });
    });
    btnHelp.forEach([this](PictureBox* p) {
        connect(p->events(), &ControlEvents::Click, this, [this, p] { btnHelp_Click(p->index()); });
    });
}

// One tab page: its frames top to bottom, each with its rows in one column, or two when it holds
// more than four, and the frame's help button at its top right.
void frmAdvChartCosmetics::createTab(FormWindow& w, int tab) {
    PictureBox* panel = MainPanel(int16_t(tab));
    double top = 0;
    for (const QString& frameCaption : ThemeCustomizationTable::framesOfTab(tab)) {
        const QList<const Row*> rows = rowsOfFrame(tab, frameCaption);
        const int columns = rows.size() > 4 ? 2 : 1;
        // Rounds up, so the first column takes the odd row: 5 rows give 2 columns of 3 per column,
        // and the frame is 330 + 3 * 375 + 90 = 1545 high. A frame without rows gives 0 here, but
        // the loop that divides by it then does not run.
        const int perColumn = int((rows.size() + columns - 1) / columns);
        const double height = kFrameTop + perColumn * kRowPitch + 90;
        auto* frame = new QGroupBox(frameCaption, panel);
        frame->setObjectName(frameCaption.trimmed());
        frame->setFont(verdana(true));
        frame->setGeometry(Twips::Rect{0, top, kPanelWidth, height}.toPixels());
        top += height + kFrameGap;

        // Help buttons go to every frame but the last of the smart labels tab, in window order.
        if (!(tab == 5 && frameCaption != ThemeCustomizationTable::framesOfTab(5).first())) {
            auto* help = new PictureBox(frame);
            help->setBorderStyle(0);
            help->setBackColor(kBody);
            help->setPicture(Picture(FrameArtwork::helpPicture(Twips::toPixels(240))));
            help->setGeometryTwips(kPanelWidth - 420, 30, 240, 240);
            help->setMousePointer(99);
            // The new button's index is the number of buttons made so far, and btnHelp_Click uses
            // it to find the help topic. Adding, removing or moving a frame that has a button
            // shifts the indexes after it, so the topics in the table must be kept in the same
            // order.
            btnHelp.add(help, int16_t(btnHelp.count()));
        }

        for (int i = 0; i < rows.size(); ++i) {
            const Row& r = *rows[i];
            // Integer division picks the column and the remainder the place in it. With 3 rows per
            // column, i = 4 gives column 1, place 1: x = 150 + 3390 = 3540 and y = 330 + 375 =
            // 705.
            const double x = 150 + (i / perColumn) * kColumnWidth;
            const double y = kFrameTop + (i % perColumn) * kRowPitch;
            // The value control starts nearer its caption when there are two columns. In the
            // second column a number box then starts at 3540 + 2250 = 5790 and its spin ends at
            // 6645, still inside the page.
            const double left = x + (columns == 1 ? 2700 : 2250);
            auto* label = w.add<Label>(r.label, frame);
            label->setBackStyle(0);
            label->setFont(verdana());
            label->setCaption(r.caption);
            label->moveTwips(x, y + 45);
            label->adjustSize();
            switch (r.kind) {
            case Kind::ColourList: {
                auto* box = w.add<TextBox>(r.control, frame);
                box->setFont(verdana());
                box->setGeometryTwips(left, y, 2700, 300);
                // A list whose attribute is not bgcolor takes the canvas names here and below, so
                // one more row of this kind would repeat control names that are already in use.
                const bool background = r.attribute == u"bgcolor";
                auto* gradient = w.add<Image>(background ? QStringLiteral("p0_BBG_bgcolor")
                                                         : QStringLiteral("p0_Canvas_BGGradientColor"),
                                              frame);
                gradient->setPicture(gradientPicture());
                gradient->moveTwips(left + 2760, y);
                gradient->setMousePointer(99);
                gradient->setToolTipText(QStringLiteral("Build the gradient's colours"));
                // The single-colour boxes of the design stay hidden.
                auto* hidden = w.add<PictureBox>(background ? QStringLiteral("p0_BBG_bgcolor1")
                                                            : QStringLiteral("p0_Canvas_BGColor"),
                                                 frame);
                hidden->setGeometryTwips(left, y, 300, 300);
                hidden->setOwnVisible(false);
                // The ratio holder of the list, never shown.
                const Row* ratio = ThemeCustomizationTable::rowOfControl(
                    background ? QStringLiteral("bgRatio_tb") : QStringLiteral("CanvasBgRatio_tb"));
                // The row is used without a check for nullptr, so the table has to keep a row for
                // each of the two holder names above. The holder needs no position because it
                // stays hidden; commitColourList writes the ratio list into it and sends it from
                // there.
                auto* ratioLabel = w.add<Label>(ratio->label, frame);
                ratioLabel->setCaption(ratio->caption);
                ratioLabel->setOwnVisible(false);
                auto* holder = w.add<TextBox>(ratio->control, frame);
                holder->setOwnVisible(false);
                break;
            }
            case Kind::Transparency:
            case Kind::Number: {
                auto* box = w.add<TextBox>(r.control, frame);
                box->setFont(verdana());
                // The spin's check decides what the box takes (a text outside its range is answered
                // with the range); a length cap would cut a text silently and take what is left.
                box->setMaxLength(TextBox::kNoLengthCap);
                // No change handler is connected yet, so this text does not move the spin, nor
                // does the spin's start value below reach the box. The two entries in the table
                // have to agree by themselves.
                box->setText(r.design);
                box->setGeometryTwips(left, y, 600, 300);
                // Rows of these two kinds must carry a spin in the table, as the optional is read
                // here and in connectRows without a check.
                auto* spin = w.add<SpinButton>(r.spin->name, frame);
                // The range goes in before the start value, since trySetValue refuses a value that
                // lies outside it.
                spin->setRange(r.spin->minimum, r.spin->maximum);
                spin->trySetValue(r.spin->start);
                spin->setGeometryTwips(left + 600, y, 255, 300);
                break;
            }
            case Kind::Text: {
                auto* box = w.add<TextBox>(r.control, frame);
                box->setFont(verdana());
                box->setGeometryTwips(left, y, 900, 300);
                break;
            }
            case Kind::Check: {
                auto* box = w.add<CheckBox>(r.control, frame);
                box->setGeometryTwips(left, y + 30, 300, 255);
                break;
            }
            case Kind::Colour: {
                auto* box = w.add<PictureBox>(r.control, frame);
                box->setGeometryTwips(left, y, 600, 300);
                box->setMousePointer(99);
                break;
            }
            case Kind::FontName: {
                auto* box = w.add<TextBox>(r.control, frame);
                box->setFont(verdana());
                box->setLocked(true);
                box->setText(r.design);
                box->setGeometryTwips(left, y, 2100, 300);
                // The box cannot be typed in, so the event filter turns a click on it into the
                // font dialog, the same as its chooser button does.
                box->installEventFilter(this);
                auto* chooser =
                    w.add<CommandButton>(r.attribute == u"basefont" ? QStringLiteral("btnFontChooser1")
                                                                    : QStringLiteral("btnFontChooser2"),
                                         frame);
                chooser->setCaption(QStringLiteral(" ..."));
                chooser->setGeometryTwips(left + 2160, y, 420, 300);
                break;
            }
            // rowsOfFrame drops these rows, so this case only keeps the switch complete.
            case Kind::Ratio:
                break;
            }
        }
    }
}

// Wires the controls to the chart according to their kind. Handlers capture pointers to controls,
// which the window owns, and this form is the context object of the connections, so Qt drops them
// when the form goes.
void frmAdvChartCosmetics::connectRows() {
    for (const Row& r : ThemeCustomizationTable::rows()) {
        Control* ctl = control(r.control);
        if (!ctl)
            continue;
        // A copy that the handlers capture by value, since they run long after this loop has
        // ended.
        const QString attribute = r.written;
        switch (r.kind) {
        case Kind::Number: {
            auto* box = dynamic_cast<TextBox*>(ctl);
            auto* spin = controlAs<SpinButton>(r.spin->name);
            // The spin is tried first. When it refuses the text, TextToSpin puts the previous
            // number back into the box, so the send that follows works on the restored text rather
            // than the refused one. An empty text passes through and is sent as well.
            connect(box->events(), &ControlEvents::Change, this, [this, box, spin, attribute] {
                vb::skipOnError([&] { TextToSpin(*box, *spin); });
                UpdateAttribute(attribute, box, false, QString());
            });
            // Box and spin drive each other: typing 49.6 sets the spin to 50, whose change writes
            // 50 into the box, whose change finds the spin at 50 already. The pair comes to rest
            // only because setting a value that is already there raises no further change.
            connect(spin->events(), &ControlEvents::Change, this, [this, box, spin] { SpinToText(*box, *spin); });
            break;
        }
        case Kind::Transparency: {
            auto* box = dynamic_cast<TextBox*>(ctl);
            auto* spin = controlAs<SpinButton>(r.spin->name);
            const bool background = r.attribute == u"bgalpha";
            connect(box->events(), &ControlEvents::Change, this, [this, box, spin, attribute, background] {
                vb::skipOnError([&] { TextToSpin(*box, *spin); });
                // The box shows a single number while the chart takes a list, so the list is built
                // from that number and the current colours and kept in the tag. This has to follow
                // TextToSpin, which may have replaced the text. During an internal fill the tag is
                // still rebuilt; only the send is skipped.
                TextBox* list = background ? tbBGColor : tbCanvasBGColor;
                box->setTag(GradientLists::BuildGradientAlpha(box->text(), list->text()));
                UpdateAttribute(attribute, box, true, box->tag());
            });
            connect(spin->events(), &ControlEvents::Change, this, [this, box, spin] { SpinToText(*box, *spin); });
            break;
        }
        case Kind::Text: {
            // The margins and paddings are numbers of pixels.
            auto* box = dynamic_cast<TextBox*>(ctl);
            // An internal fill passes an empty reason, which clears an old mark and lets the text
            // through. For a user's edit a reason stops the send. An accepted text goes out in the
            // form chartText gives it, or as typed when chartText gives none.
            connect(box->events(), &ControlEvents::Change, this, [this, box, attribute] {
                if (refused(*box, bInternalCall ? QString() : NumberRule::refusal(box->text(), NumberRule::anyNumber())))
                    return;
                UpdateAttribute(attribute, box, true,
                                NumberRule::chartText(box->text(), NumberRule::anyNumber()).value_or(box->text()));
            });
            break;
        }
        case Kind::Check:
            connect(ctl->events(), &ControlEvents::Click, this,
                    [this, ctl, attribute] { UpdateAttribute(attribute, ctl, false, QString()); });
            break;
        case Kind::Colour: {
            // The canvas base colour opens on its own colour; the others open the window's dialog.
            const bool onOwnColour = r.control == u"canvasbasecolor_pb";
            connect(ctl->events(), &ControlEvents::Click, this, [this, ctl, attribute, onOwnColour] {
                // Both pickers return false when the user cancels, and nothing is sent then. This
                // differs from the font boxes, which send after a cancel too.
                const bool chosen = onOwnColour ? CommonAPIs::PickColor(*ctl) : ChooseColor(*ctl);
                if (chosen)
                    UpdateAttribute(attribute, ctl, false, QString());
            });
            break;
        }
        case Kind::FontName: {
            auto* box = dynamic_cast<TextBox*>(ctl);
            // The name shows in proper case; the chart keeps what it has until a font is chosen.
            connect(box->events(), &ControlEvents::Change, this, [box] {
                const QString proper = vb::ProperCase(box->text());
                if (proper != box->text())
                    box->setText(proper);
            });
            CommandButton* chooser = r.attribute == u"basefont" ? btnFontChooser1 : btnFontChooser2;
            connect(chooser->events(), &ControlEvents::Click, this, [this, box] { FontName_Click(*box); });
            break;
        }
        case Kind::ColourList: {
            auto* box = dynamic_cast<TextBox*>(ctl);
            const bool background = r.attribute == u"bgcolor";
            // The tag keeps the list as it was on entering the box; commitColourList compares
            // against it to tell whether leaving the box needs a send.
            connect(box->events(), &ControlEvents::GotFocus, this, [box] { box->setTag(box->text()); });
            // KeyAscii is a reference, so assigning to it changes the character that is entered:
            // 97 (a) becomes 65 (A). Codes that do not fit one 16-bit character are left alone, as
            // the cast would cut them.
            connect(box->events(), &ControlEvents::KeyPress, this, [](int& KeyAscii) {
                if (KeyAscii > 0 && KeyAscii < 0x10000)
                    KeyAscii = QChar(char16_t(KeyAscii)).toUpper().unicode();
            });
            connect(box->events(), &ControlEvents::LostFocus, this,
                    [this, background] { background ? tbBGColor_LostFocus() : tbCanvasBGColor_LostFocus(); });
            // Only the canvas list is sent while it is typed. The background list has no change
            // handler, so code that sets its text must call tbBGColor_LostFocus itself to have it
            // sent.
            if (!background) {
                connect(box->events(), &ControlEvents::Change, this, [this, box] {
                    if (refused(*box, colourListRefusal(*box)))
                        return;
                    UpdateAttribute(QStringLiteral("canvasBgColor"), box, false, QString());
                    // The list just sent may be the remembered one typed back or handed back by
                    // the builder; its ratio and alpha lists must follow it all the same.
                    commitColourList(false, true);
                });
            }
            break;
        }
        case Kind::Ratio:
            break;
        }
    }
    connect(p0_BBG_bgcolor->events(), &ControlEvents::Click, this, [this] { p0_BBG_bgcolor_Click(); });
    connect(p0_Canvas_BGGradientColor->events(), &ControlEvents::Click, this,
            [this] { p0_Canvas_BGGradientColor_Click(); });
}

// The chart is kept first, before any control can alter it, because Cancel can only restore what
// was held here. Each step has its own skipOnError, so a failure to keep the chart does not stop
// the frame from being wired.
void frmAdvChartCosmetics::Form_Load() {
    vb::skipOnError([&] {
        if (const auto& form = WizardModule::WizardForm())
            m_opened = form->keepChartAsOpened();
    });
    vb::skipOnError([&] {
        m_frame = std::make_unique<cAdvWindGUIHandler>();
        m_frame->SetForm(window());
        m_frame->SetCrossImage(btnCross);
        m_frame->SetTitlebar(btnTitlebar);
        m_frame->SetImageList(&ImageList1);
        // The cancel callback returns a value and the OK callback does not: the frame learns from
        // btnCancel_Click whether the chart was put back.
        m_frame->SetOKButton(btnOK, [this] { btnOK_Click(); });
        // The window's own Cancel steps run before the frame closes it.
        m_frame->SetCancelButton(btnCancel, [this] { return btnCancel_Click(); });
    });
    vb::skipOnError([&] { m_frame->AlignControls(MainPanel, NavigationPanel, NavigationTitle); });
}

// Acts on the release of the left button and passes every event on to the base class, so the box
// still handles the click itself. The enabled check keeps a click on a disabled box from opening
// the dialog.
bool frmAdvChartCosmetics::eventFilter(QObject* watched, QEvent* event) {
    // A click on a locked font name box opens the font dialog.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == p0_BFont_FontName || watched == p0_CBFont_FontName) {
            auto* box = static_cast<TextBox*>(watched);
            if (box->isEnabled())
                FontName_Click(*box);
        }
    }
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// The shared routines

void frmAdvChartCosmetics::UpdateAttribute(const QString& sAttribute, Control* ctl, bool bAddDirectly,
                                           const QString& sVal) {
    // The one gate for sends from this window. While bInternalCall is set, filling a box with the
    // chart's own value must not write it back as if it were an edit. With no wizard form the call
    // does nothing.
    if (bInternalCall)
        return;
    vb::skipOnError([&] {
        const auto& form = WizardModule::WizardForm();
        if (form)
            form->AddToChartElement(sAttribute, ctl, false, bAddDirectly, sVal, QString::fromUtf16(kCalledBy));
    });
}

// Gives an empty reason during an internal fill, so a list that comes from the chart is shown even
// if the rule would refuse it from a user.
QString frmAdvChartCosmetics::colourListRefusal(const TextBox& box) const {
    return bInternalCall ? QString() : NumberRule::colourRefusal(box.text(), true);
}

// Marks the box with the reason, or clears the mark when the reason is empty, and returns true
// when the caller must not send. The mark stays on the box so that btnOK_Click can list it later.
bool frmAdvChartCosmetics::refused(TextBox& box, const QString& why) {
    box.setRefusal(why);
    if (why.isEmpty())
        return false;
    // The chart goes back to what it held before this edit, not the last text taken on the way.
    vb::skipOnError([&] {
        if (const auto& form = WizardModule::WizardForm())
            form->NumberRefused(&box);
    });
    return true;
}

void frmAdvChartCosmetics::SpinToText(TextBox& box, SpinButton& spin) {
    // Writing the text raises the box's change, and that handler does the sending; the spin sends
    // nothing itself.
    vb::skipOnError([&] { box.setText(QString::number(spin.value())); });
}

void frmAdvChartCosmetics::TextToSpin(TextBox& box, SpinButton& spin) {
    // An empty box is accepted and leaves the spin at its last number, so a user can clear the box
    // before typing a new value without getting a message.
    if (vb::Trim(box.text()).isEmpty()) {
        box.setRefusal(QString());
        return;
    }
    // Taken before the attempt, as it is what the box returns to. With a range of 0 to 100 and the
    // spin at 80, typing 150 is refused, the message names the range, and both spin and box show
    // 80 again. A text like 40000 does not fit 16 bits, gives no number at all and ends the same
    // way.
    const int previous = spin.value();
    const std::optional<int16_t> number = vb::CInt(box.text());
    if (number && spin.trySetValue(*number)) {
        box.setRefusal(QString());
        return;
    }
    // Opening the window asks nothing: the chart keeps its value and the box shows it.
    if (bInternalCall)
        return;
    MessageService::msgBox(
        QStringLiteral("Please enter a value between %1 and %2.").arg(spin.minimum()).arg(spin.maximum()),
        MessageService::Buttons::OK, MessageService::Icon::Exclamation, QStringLiteral("Wrong value"));
    spin.trySetValue(previous);
    // Runs the box's change again, now with an accepted value.
    box.setText(QString::number(previous));
}

// Works out from a row's present text why it would be refused, without a message and without
// touching the box or its mark; an empty result means it is taken. Controls that are not text
// boxes give an empty result.
QString frmAdvChartCosmetics::refusalOf(const Row& row) const {
    const auto* box = dynamic_cast<const TextBox*>(control(row.control));
    if (!box)
        return QString();
    switch (row.kind) {
    case Kind::Number:
    case Kind::Transparency: {
        const auto* spin = row.spin ? dynamic_cast<const SpinButton*>(control(row.spin->name)) : nullptr;
        if (!spin)
            return QString();
        // What the spin refuses: a 16-bit whole number (a fraction rounds) within its range.
        if (vb::Trim(box->text()).isEmpty())
            return QString();
        // Must agree with TextToSpin, or the two would judge the same text differently. With a
        // maximum of 100, 100.4 rounds to 100 and is taken, while 101 is not.
        if (const std::optional<int16_t> n = vb::CInt(box->text()); n && *n >= spin->minimum() && *n <= spin->maximum())
            return QString();
        const QString why =
            NumberRule::refusal(box->text(), NumberRule::range(spin->minimum(), spin->maximum(), true));
        // The number rule and the spin do not test in the same way, so the rule may find no reason
        // for a text the spin refuses. The general sentence fills that gap, since an empty reason
        // would read as accepted.
        return why.isEmpty() ? QStringLiteral("\"%1\" is not taken: enter a whole number from %2 to %3.")
                                   .arg(box->text())
                                   .arg(spin->minimum())
                                   .arg(spin->maximum())
                             : why;
    }
    case Kind::Text:
        return NumberRule::refusal(box->text(), NumberRule::anyNumber());
    case Kind::ColourList:
        return NumberRule::colourRefusal(box->text(), true);
    case Kind::Check:
    case Kind::Colour:
    case Kind::FontName:
    case Kind::Ratio:
        break;
    }
    return QString();
}

// Collects the marks left on the boxes by earlier checks instead of checking the texts again. Rows
// whose control is missing or is not a text box are passed over.
void frmAdvChartCosmetics::btnOK_Click() {
    QStringList refused;
    for (const Row& row : ThemeCustomizationTable::rows()) {
        const auto* box = dynamic_cast<const TextBox*>(control(row.control));
        // The frame tells apart the captions that several frames share ("Transparency:").
        if (box && box->isRefused())
            refused.append(row.frame.trimmed() + QStringLiteral(", ") + row.caption + u' ' + box->refusal());
    }
    if (refused.isEmpty())
        return;
    // The window closes all the same: every value that was taken is in the chart already.
    MessageService::msgBox(QStringLiteral("Not every value of the window is taken:\r\n\r\n") +
                               refused.join(QStringLiteral("\r\n")),
                           MessageService::Buttons::OK, MessageService::Icon::Exclamation);
}

// Returns true only when a colour was chosen, and the caller sends only then. The box's back
// colour is itself the stored value, so it is set before returning for the send to pick up.
bool frmAdvChartCosmetics::ChooseColor(Control& box) {
    const int32_t kept = box.backColor();
    const std::optional<QColor> chosen = ColorDialogService::instance().pickColor(VbColor::toQColor(kept), false);
    if (!chosen) {
        box.setBackColor(kept);
        return false;
    }
    box.setBackColor(VbColor::fromQColor(*chosen));
    return true;
}

void frmAdvChartCosmetics::ChooseFont(TextBox& nameBox, TextBox& sizeBox) {
    const QString name = nameBox.text();
    const QString size = sizeBox.text();
    const QFont shownFont = nameBox.font();
    // A size that cannot be read as a number ends this before the dialog opens, leaving both boxes
    // as they are.
    const std::optional<double> points = vb::parseNumber(size);
    if (!points)
        return;
    FontChoice initial;
    initial.family = name;
    // The detour through float narrows the size to single precision, so 10.1 goes to the dialog as
    // about 10.1000004.
    initial.points = double(float(*points));
    const std::optional<FontChoice> chosen = FontDialogService::instance().pickFont(initial);
    if (!chosen) {
        nameBox.setText(name);
        sizeBox.setText(size);
        nameBox.setFont(shownFont);
        return;
    }
    // Setting the name runs the handler that puts it in proper case, while the display font below
    // takes the family exactly as the dialog gave it.
    nameBox.setText(chosen->family);
    QFont display = nameBox.font();
    display.setFamily(chosen->family);
    nameBox.setFont(display);
    // FontName_Click sends the name alone, so the new size depends on the change that this
    // assignment raises on the size box.
    sizeBox.setText(vb::CStr(chosen->points));
}

void frmAdvChartCosmetics::FontName_Click(TextBox& nameBox) {
    // Any box other than the base font's is treated as the outer canvas one, for the size box as
    // well as for the attribute, so a third font box would need its own case here.
    const bool base = &nameBox == p0_BFont_FontName;
    TextBox* sizeBox = base ? p0_BFont_FontSize : p0_CBFont_FontSize;
    vb::skipOnError([&] { ChooseFont(nameBox, *sizeBox); });
    // Sent every time, also after a cancelled dialog.
    UpdateAttribute(base ? QStringLiteral("baseFont") : QStringLiteral("outCnvBaseFont"), &nameBox, false, QString());
}

void frmAdvChartCosmetics::NavigationPanel_Click(int16_t Index) {
    vb::skipOnError([&] { m_frame->ProcessClicks(Index, MainPanel, NavigationPanel, NavigationTitle); });
}

void frmAdvChartCosmetics::btnHelp_Click(int16_t Index) {
    mReg_Handler::ShowHelpTopic(0, ThemeCustomizationTable::helpTopic(Index));
}

bool frmAdvChartCosmetics::btnCancel_Click() {
    const auto& form = WizardModule::WizardForm();
    // Without a wizard form there is no chart to restore and the cancel counts as done. Otherwise
    // the result is that of putChartBack.
    return !form || form->putChartBack(m_opened);
}

QString frmAdvChartCosmetics::savedChartXml() const {
    return m_opened ? m_opened->xml : QString();
}

// ---------------------------------------------------------------------------------------------
// The gradient colour lists

void frmAdvChartCosmetics::sendTogether(const std::function<void()>& first, const std::function<void()>& last) {
    // Runs two groups of sends so that UpdateEnabled is off for the first group only. With no
    // form, or during an internal fill, UpdateAttribute sends nothing anyway, so both groups run
    // without touching the switch.
    const auto& form = WizardModule::WizardForm();
    if (!form || bInternalCall) {
        first();
        last();
        return;
    }
    {
        // The block around this ends the scope object before last() is called. Without it the
        // switch would stay off for the final send too: for the background, bgColor and bgRatio go
        // with it off and bgAlpha with it back at its former value.
        ChartSession& session = form->session();
        const SessionSwitchScope held(session, SessionSwitchScope::Switch::UpdateEnabled, false,
                                      session.updateEnabled());
        first();
    }
    last();
}

// Brings the ratio and alpha lists in line with a colour list and sends them. The background list
// is sent here as well; the canvas list is not, because its change handler has sent it already and
// passes listSent as true to get past the comparison below.
void frmAdvChartCosmetics::commitColourList(bool background, bool listSent) {
    TextBox* box = background ? tbBGColor : tbCanvasBGColor;
    TextBox* alpha = background ? p0_BBG_BGColorAlpha : p0_Canvas_BGAlpha;
    TextBox* ratio = background ? bgRatio_tb : CanvasBgRatio_tb;
    // Leaving the box without a real edit sends nothing. Case is ignored, so ff0000 against a
    // remembered FF0000 counts as unchanged.
    if (!listSent && box->text().compare(box->tag(), Qt::CaseInsensitive) == 0)
        return;
    // A list that is not colours stays in the box, marked, and the chart keeps its own.
    if (refused(*box, colourListRefusal(*box)))
        return;
    // Both lists are derived from the checked colour text, so this must stay below the refusal
    // test; otherwise a refused text would replace the ratio list that matches the chart.
    ratio->setText(GradientLists::BuildGradientRatio(box->text()));
    // The canvas box keeps the list it remembered when it last got the focus.
    if (background)
        box->setTag(box->text());
    // The alpha box goes on showing its single number; the full list is kept only in its tag, and
    // that is why the tag is what gets sent below.
    alpha->setTag(GradientLists::BuildGradientAlpha(alpha->text(), box->text()));
    // The ratio and alpha lists go with every colour list, so the three keep one length and a
    // Cancel takes all of them back.
    if (background) {
        sendTogether(
            [&] {
                UpdateAttribute(QStringLiteral("bgColor"), box, false, QString());
                UpdateAttribute(QStringLiteral("bgRatio"), ratio, false, QString());
            },
            [&] { UpdateAttribute(QStringLiteral("bgAlpha"), alpha, true, alpha->tag()); });
    } else {
        sendTogether([&] { UpdateAttribute(QStringLiteral("CanvasBgRatio"), ratio, false, QString()); },
                     [&] { UpdateAttribute(QStringLiteral("canvasBgAlpha"), alpha, true, alpha->tag()); });
    }
}

void frmAdvChartCosmetics::tbBGColor_LostFocus() {
    vb::skipOnError([&] { commitColourList(true); });
}

void frmAdvChartCosmetics::tbCanvasBGColor_LostFocus() {
    vb::skipOnError([&] { commitColourList(false); });
}

// Routes a changed colour box to the commit of its list. The background box is recognised by its
// name in any case, the canvas box by its pointer, and other controls are ignored. The commit
// still does nothing when the text equals the remembered one.
void frmAdvChartCosmetics::UpdateColor(Control* tbControlToUpdate) {
    if (!tbControlToUpdate)
        return;
    if (tbControlToUpdate->name().toLower() == u"tbbgcolor")
        tbBGColor_LostFocus();
    else if (tbControlToUpdate == tbCanvasBGColor)
        tbCanvasBGColor_LostFocus();
}

void frmAdvChartCosmetics::p0_BBG_bgcolor_Click() {
    vb::skipOnError([&] {
        auto dialog = std::make_unique<frmColor>();
        dialog->sColorValue = tbBGColor->text();
        dialog->oFormObject = this;
        dialog->load();
        dialog->ctlToUpdate = tbBGColor;
        dialog->centreOver(window());
        // The call returns once the dialog is closed, so sColorValue can be read below, and it
        // must be read before unload.
        dialog->showModal();
        // An edit or a Restore that the dialog did not publish arrives here, through the commit,
        // so the ratio and alpha lists follow it.
        if (dialog->sColorValue.compare(tbBGColor->text(), Qt::CaseInsensitive) != 0) {
            // When the dialog has already put the same list into the box, nothing is repeated.
            // Otherwise the commit is called by hand, because setting this box's text triggers no
            // send.
            tbBGColor->setText(dialog->sColorValue);
            tbBGColor_LostFocus();
        }
        dialog->unload();
    });
}

void frmAdvChartCosmetics::p0_Canvas_BGGradientColor_Click() {
    vb::skipOnError([&] {
        // The dialog lives only within this block, and it holds pointers to this form and the
        // canvas box, both of which outlast it.
        auto dialog = std::make_unique<frmColor>();
        dialog->sColorValue = tbCanvasBGColor->text();
        dialog->oFormObject = this;
        dialog->ctlToUpdate = tbCanvasBGColor;
        dialog->load();
        dialog->centreOver(window());
        dialog->showModal();
        // A changed text sends and commits through the box's change; the list is sent either way.
        tbCanvasBGColor->setText(dialog->sColorValue);
        UpdateAttribute(QStringLiteral("canvasBgColor"), tbCanvasBGColor, false, QString());
        dialog->unload();
    });
}
