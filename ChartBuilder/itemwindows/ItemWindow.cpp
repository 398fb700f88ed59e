/*
 * Paints the frame of an item property window, makes its controls, shows it modally and collects
 * the user's changes. Control events lead to a recorder, which turns the control's name into a key
 * through ItemBinder and writes the value into oGUIDic unless bLoading is set. Number boxes take a
 * stricter path that can also withdraw an earlier entry. designWindow has to run before
 * addFrameControls, since the second paints the cross into the picture the first has set. The
 * result is left in changes() and bCancelled.
 */
#include "ItemWindow.h"

#include "ItemBinder.h"

#include "common/ui/CommonAPIs.h"
#include "common/ui/FrameArtwork.h"
#include "common/ui/mGridUtilsSwatch.h"
#include "platform/forms/Image.h"
#include "platform/forms/VbColor.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {

// Red sits in the low byte: 0x0099A8AC is red 172, green 168, blue 153.
QColor fromBgr(int32_t bgr) {
    return VbColor::toQColor(bgr);
}

void drawButton(QPainter& painter, const QRect& r, const QString& text) {
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(252, 252, 250));
    fill.setColorAt(1, QColor(222, 226, 232));
    painter.setPen(QColor(120, 132, 150));
    painter.setBrush(fill);
    // A one-pixel outline ends one pixel beyond the rectangle's width and height, so the shape
    // shrinks by one to stay inside r; the group frames below do the same.
    painter.drawRoundedRect(r.adjusted(0, 0, -1, -1), 3, 3);
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(35, 62, 104));
    painter.drawText(r, Qt::AlignCenter, text);
}

} // namespace

ItemWindow::ItemWindow(const QString& name, bool recordsUserMarks) : Form(name), m_recordsUserMarks(recordsUserMarks) {}

ItemWindow::~ItemWindow() = default;

QFont ItemWindow::verdana() {
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif); // the design's font may be missing; keep its kind
    font.setPointSizeF(8.25);
    return font;
}

// Hands out a shared empty set while nothing is recorded, so a caller needs no null check. Keep
// the reference no longer than oGUIDic holds the set.
const vb::AttributeDictionary& ItemWindow::changes() const {
    static const vb::AttributeDictionary none;
    return oGUIDic ? *oGUIDic : none;
}

// Type names are compared with exact case here. An option button yields its Tag, so the Tag must
// hold the attribute value; an unlisted type, such as a spin, yields an empty string, which
// StoreControlValue would still record.
QString ItemWindow::controlValue(Control* control) const {
    const QString& type = control->typeName();
    if (type == u"ComboBox")
        return static_cast<ComboBox*>(control)->text();
    if (type == u"CheckBox")
        return static_cast<CheckBox*>(control)->value() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    if (type == u"TextBox")
        return static_cast<TextBox*>(control)->text();
    if (type == u"PictureBox" || type == u"CommandButton")
        return CommonAPIs::ColorToHex(control->backColor());
    if (type == u"OptionButton")
        return control->tag();
    return QString();
}

void ItemWindow::StoreControlValue(Control* control) {
    if (control)
        storeValue(control, controlValue(control));
}

// A change to "width_txt" writes "width", and "width_cc" as well where user marks are recorded. A
// repeated change overwrites the earlier value, so the set holds the latest one per key.
void ItemWindow::storeValue(const Control* control, const QString& value) {
    if (bLoading)
        return;
    const QString key = ItemBinder::controlKey(control->name());
    if (!oGUIDic)
        oGUIDic = vb::makeAttributeDictionary();
    oGUIDic->set(key, value);
    if (m_recordsUserMarks)
        oGUIDic->set(key + QStringLiteral("_cc"), value);
}

// bCancelled starts True so that a close without an accepted OK counts as a cancel. The frame
// takes pointers to controls that the design must already have made, and OK goes through the
// virtual okClicked, where a derived window can put its own check.
void ItemWindow::Form_Load() {
    bCancelled = true;
    m_frame = std::make_unique<cAdvWindGUIHandler>();
    m_frame->SetForm(window());
    m_frame->SetCrossImage(btnCross);
    m_frame->SetTitlebar(btnTitlebar);
    m_frame->SetImageList(&ImageList1);
    m_frame->SetOKButton(btnOK, [this] { okClicked(); });
    m_frame->SetCancelButton(btnCancel);
}

void ItemWindow::showCentred(QWidget* owner) {
    FormWindow* w = window();
    if (!w)
        return;
    QRect area;
    if (owner)
        area = owner->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->geometry();
    // Centres in twips: at 15 twips to the pixel a centre at 600 pixels is 9000, so a window 6000
    // wide gets Left 6000. An empty area, as with no owner and no screen, leaves the window where
    // it was.
    if (!area.isEmpty()) {
        const QPointF centre = QRectF(area).center();
        w->moveTwips(Twips::fromPixels(centre.x()) - w->widthTwips() / 2,
                     Twips::fromPixels(centre.y()) - w->heightTwips() / 2);
    }
    // The desktop's window list names the window by its title, which an opener may have replaced.
    if (titleLabel)
        w->setCaption(titleLabel->caption());
    showModal(owner);
}

// Paints the static look into one pixmap and sets it as the window's picture; the OK and Cancel
// drawn here are pixels without behaviour. The same ok and cancel rectangles must go to
// addFrameControls, whose clear labels over them take the clicks.
void ItemWindow::designWindow(FormWindow& w, double width, double height, const QList<Twips::Rect>& groups,
                              const QLineF& separator, const Twips::Rect& ok, const Twips::Rect& cancel) {
    w.setBorderless(true);
    w.setKeyPreview(true); // Esc reaches the frame before the focused box
    w.setFont(verdana());
    w.setWidthTwips(width);
    w.setHeightTwips(height);

    const QSize size(Twips::toPixels(width), Twips::toPixels(height));
    QPixmap pixmap(size);
    pixmap.fill(QColor(244, 241, 237));
    QPainter painter(&pixmap);
    const int titleHeight = Twips::toPixels(435);
    QLinearGradient title(0, 0, 0, titleHeight);
    title.setColorAt(0, QColor(58, 92, 140));
    title.setColorAt(1, QColor(35, 62, 104));
    painter.fillRect(QRect(0, 0, size.width(), titleHeight), title);
    painter.setPen(fromBgr(0x0099A8AC));
    painter.setBrush(Qt::NoBrush);
    for (const Twips::Rect& g : groups)
        painter.drawRect(g.toPixels().adjusted(0, 0, -1, -1));
    painter.setPen(fromBgr(0x00EAE2DB));
    painter.drawLine(QPointF(Twips::toPixels(separator.x1()), Twips::toPixels(separator.y1())),
                     QPointF(Twips::toPixels(separator.x2()), Twips::toPixels(separator.y2())));
    drawButton(painter, ok.toPixels(), QStringLiteral("OK"));
    drawButton(painter, cancel.toPixels(), QStringLiteral("Cancel"));
    painter.setPen(QColor(35, 62, 104));
    painter.setBrush(Qt::NoBrush);
    // Drawn last so that the title strip does not cover the window's outline.
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    w.setPicture(Picture(pixmap));
}

// Lays the live parts over the artwork from designWindow. The controls carry Tag "no", without
// which a load would disable them for want of an attribute with their name.
void ItemWindow::addFrameControls(FormWindow& w, const QString& title, double crossLeft, double titlebarLeft,
                                  double titlebarWidth, const Twips::Rect& ok, const Twips::Rect& cancel) {
    btnTitlebar = w.add<Label>(QStringLiteral("btnTitlebar"));
    btnTitlebar->setBackStyle(0);
    btnTitlebar->setTag(QStringLiteral("no"));
    btnTitlebar->setMousePointer(15);
    btnTitlebar->setGeometryTwips(titlebarLeft, 0, titlebarWidth, 435);

    titleLabel = w.add<Label>(QStringLiteral("Label1(5)"));
    titleLabel->setBackStyle(0);
    titleLabel->setTag(QStringLiteral("no"));
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(9);
    font.setBold(true);
    titleLabel->setFont(font);
    titleLabel->setForeColor(0xFFFFFF);
    titleLabel->setCaption(title);
    // The title drawn in the window is its title for the desktop too (its window list, the task
    // switcher), rather than the host program's name.
    w.setCaption(title);
    titleLabel->moveTwips(180, 120);
    titleLabel->adjustSize();
    // Mouse presses on the title text start a drag as on the strip.
    titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    ImageList1 = ImageList(QStringLiteral("ImageList1"));
    FrameArtwork::fillImageList(ImageList1);
    btnCross = w.add<Image>(QStringLiteral("btnCross"));
    btnCross->setTag(QStringLiteral("no"));
    btnCross->setStretch(true);
    // The cross at rest is part of the artwork; the control shows its hover and pressed pictures.
    QPixmap artwork = w.picture().pixmap();
    // A null pixmap, as when designWindow has not run, cannot be painted on; the window then goes
    // without the resting cross.
    if (!artwork.isNull()) {
        QPainter painter(&artwork);
        painter.drawPixmap(Twips::Rect{crossLeft, 90, 480, 480}.toPixels(),
                           ImageList1.picture(QStringLiteral("Normal")).pixmap());
        painter.end();
        w.setPicture(Picture(artwork));
    }
    btnCross->setCursor(Qt::PointingHandCursor);
    btnCross->setGeometryTwips(crossLeft, 90, 480, 480);

    auto button = [&](const QString& name, const Twips::Rect& place) {
        auto* l = w.add<Label>(name);
        l->setBackStyle(0);
        l->setTag(QStringLiteral("no"));
        l->setCursor(Qt::PointingHandCursor);
        l->setGeometryTwips(place.left, place.top, place.width, place.height);
        return l;
    };
    btnOK = button(QStringLiteral("btnOK"), ok);
    btnCancel = button(QStringLiteral("btnCancel"), cancel);
}

Label* ItemWindow::addLabel(FormWindow& w, const QString& name, const QString& caption, double left, double top,
                            double width, double height, QWidget* parent) {
    auto* l = w.add<Label>(name, parent);
    l->setBackStyle(0);
    l->setFont(verdana());
    l->setCaption(caption);
    l->moveTwips(left, top);
    // With no width the label takes the size of its caption; otherwise the given size is a minimum
    // that grows to fit. Font and caption must be set before this, as sizeHint depends on both.
    if (width > 0) {
        l->setWidthTwips(width);
        l->setHeightTwips(height);
        // A design width sized for another font must not cut the caption.
        if (l->sizeHint().width() > l->width())
            l->resize(l->sizeHint().width(), l->height());
        if (l->sizeHint().height() > l->height())
            l->resize(l->width(), l->sizeHint().height());
    } else {
        l->adjustSize();
    }
    return l;
}

Label* ItemWindow::addCaption(FormWindow& w, const QString& name, const QString& caption, double left, double top,
                              QWidget* parent) {
    Label* l = addLabel(w, name, caption, left, top, 0, 0, parent);
    l->setTag(QStringLiteral("no"));
    // Filled with the window's background colour so that a group frame's line does not run through
    // the text. addLabel has already sized the label in the plain font, hence the second
    // adjustSize once bold has widened the text.
    l->setBackStyle(1);
    l->setBackColor(VbColor::fromQColor(QColor(244, 241, 237)));
    l->setFontBold(true);
    l->adjustSize();
    return l;
}

TextBox* ItemWindow::addText(FormWindow& w, const QString& name, const Twips::Rect& place, int maxLength,
                             QWidget* parent) {
    auto* box = w.add<TextBox>(name, parent);
    box->setFont(verdana());
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    box->setGeometryTwips(place.left, place.top, place.width, place.height);
    return box;
}

CheckBox* ItemWindow::addCheck(FormWindow& w, const QString& name, const QString& caption, const Twips::Rect& place,
                               bool boxRight, QWidget* parent) {
    auto* box = w.add<CheckBox>(name, parent);
    box->setFont(verdana());
    box->setCaption(caption);
    if (boxRight)
        box->setLayoutDirection(Qt::RightToLeft);
    box->setGeometryTwips(place.left, place.top, place.width, place.height);
    // Grows to the right when the caption needs more room; a box without a caption keeps its
    // design width.
    if (!caption.isEmpty() && box->sizeHint().width() > box->width())
        box->resize(box->sizeHint().width(), box->height());
    return box;
}

PictureBox* ItemWindow::addColorBox(FormWindow& w, const QString& name, const Twips::Rect& place, QWidget* parent) {
    auto* box = w.add<PictureBox>(name, parent);
    box->setAutoRedraw(true);
    box->setCursor(Qt::PointingHandCursor);
    box->setBackColor(0xFFFFFF);
    box->setGeometryTwips(place.left, place.top, place.width, place.height);
    return box;
}

SpinButton* ItemWindow::addSpin(FormWindow& w, const QString& name, TextBox* buddy, int minimum, int maximum,
                                const Twips::Rect& place, QWidget* parent) {
    auto* spin = w.add<SpinButton>(name, parent);
    spin->setRange(minimum, maximum);
    spin->trySetValue(minimum);
    spin->setBuddy(buddy);
    spin->setGeometryTwips(place.left, place.top, place.width, place.height);
    return spin;
}

ComboBox* ItemWindow::addCombo(FormWindow& w, const QString& name, ComboBox::Style style, const Twips::Rect& place) {
    auto* box = w.add<ComboBox>(name);
    box->setStyle(style);
    box->setFont(verdana());
    box->setGeometryTwips(place.left, place.top, place.width, place.height);
    return box;
}

// Without a spin the text is recorded as typed. With one, the spin is synchronised first and the
// text then passes through recordNumber; the limits are read at each change, so a later setRange
// counts from the next one.
void ItemWindow::recordOnChange(TextBox* box, SpinButton* spin, bool count) {
    if (!spin) {
        QObject::connect(box->events(), &ControlEvents::Change, this, [this, box] { StoreControlValue(box); });
        return;
    }
    // The rule decides what the box takes; a length cap would cut a text silently and take the rest.
    box->setMaxLength(TextBox::kNoLengthCap);
    QObject::connect(box->events(), &ControlEvents::Change, this, [this, box, spin, count] {
        CommonAPIs::SyncSpinFromText(*box, *spin);
        recordNumber(box, NumberRule::range(spin->minimum(), spin->maximum(), count));
    });
}

// The rule is copied into the connection, so altering the caller's rule afterwards has no effect
// here.
void ItemWindow::recordNumberOnChange(TextBox* box, const NumberRule::Rule& rule) {
    box->setMaxLength(TextBox::kNoLengthCap);
    QObject::connect(box->events(), &ControlEvents::Change, this, [this, box, rule] { recordNumber(box, rule); });
}

void ItemWindow::recordNumber(TextBox* box, const NumberRule::Rule& rule) {
    // A number box records only what its control can take, or an empty box, as the chart reads
    // the number (NumberRule::chartText: "0,5" is 0.5, recorded "0.5"). A typo such as "abc" or
    // "101" is marked in the box and withdraws the box's change, so the item keeps its own value.
    // What the window loads is the item's own and is not marked.
    if (bLoading) {
        box->setRefusal(QString());
        return;
    }
    // The rule alone decides what is stored: this path bypasses controlValue, so an override of
    // that does not affect number boxes.
    const std::optional<QString> number = NumberRule::chartText(box->text(), rule);
    box->setRefusal(number ? QString() : NumberRule::refusal(box->text(), rule));
    if (number) {
        storeValue(box, *number);
    } else if (oGUIDic) {
        // With a range of 0 to 100, typing 50 records "50"; a further 1 makes 501, which removes
        // that entry again. Without this, the changes would still hold 50 while the box shows 501.
        const QString key = ItemBinder::controlKey(box->name());
        oGUIDic->remove(key);
        oGUIDic->remove(key + QStringLiteral("_cc"));
    }
}

// The value is read through controlValue at the click, not at the time of this call.
void ItemWindow::recordOnClick(Control* control) {
    QObject::connect(control->events(), &ControlEvents::Click, this, [this, control] { StoreControlValue(control); });
}

// ColorChoice is called virtually, so a derived window's override also runs for boxes connected
// here.
void ItemWindow::pickOnClick(PictureBox* box) {
    QObject::connect(box->events(), &ControlEvents::Click, this, [this, box] { ColorChoice(box); });
}

// An override that replaces this must record the choice itself, since nothing else on this click
// path does.
void ItemWindow::ColorChoice(PictureBox* box) {
    // PickColor empties the Tag on a choice and redraws the no-colour look on Cancel.
    if (CommonAPIs::PickColor(*box))
        StoreControlValue(box);
}
