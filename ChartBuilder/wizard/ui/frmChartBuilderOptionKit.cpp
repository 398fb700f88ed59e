/*
 * Makes the labels, boxes, buttons, frames and panels of the option screens, so that a screen's
 * code is mainly a table of names, places and captions. A new control passes through make, which
 * names, registers and places it; the maker then sets its look and, where a caption could be cut,
 * widens it. The makers keep no state and fill no control array: the caller adds the returned
 * pointer itself. attributeRow stands apart and makes no control: it packs the literals of one
 * binding into the row that the binder takes.
 */
#include "frmChartBuilderOptionKit.h"

#include "frmChartBuilderDesign.h"
#include "platform/forms/Twips.h"

#include <QPainter>
#include <QPixmap>

using namespace frmChartBuilderDesign;

namespace OptionKit {

namespace {

// The parent owns the control, as with any Qt child. Name and index are set before
// registerControl, so the window is handed a control that already carries both. A negative index
// means no member of a control array, and the control's index is then left untouched.
template <typename T> T* make(FormWindow& w, QWidget* parent, const QString& name, int index, Place at) {
    auto* control = new T(parent);
    control->setName(name);
    if (index >= 0)
        control->setIndex(int16_t(index));
    w.registerControl(control);
    place(control, at.left, at.top, at.width, at.height);
    return control;
}

/// Widens a caption that its designed width would cut; the place stays.
void fitCaption(Control* control) {
    // Call this after the caption and the font are set, since the size hint depends on both. It
    // widens and never narrows: at 15 twips to the pixel, a hint of 100 pixels turns a width of
    // 915 twips into 1500, while a width of 2000 stays.
    QWidget* w = control->widget();
    const double needed = Twips::fromPixels(w->sizeHint().width());
    if (needed > control->widthTwips())
        control->setWidthTwips(needed);
}

/// The "More settings..." picture: three dots on a small rounded square.
QPixmap morePicture() {
    return imageFace([](QPainter& painter, double side) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x3A, 0x6E, 0xA5));
        // On a face of 17 pixels the dots have a radius of 1.7 and their centres at 4.25, 8.5 and
        // 12.75.
        const double r = side / 10.0;
        for (int i = 0; i < 3; ++i)
            painter.drawEllipse(QPointF(side * (0.25 + 0.25 * i), side / 2.0), r, r);
    });
}

} // namespace

QPixmap imageFace(const std::function<void(QPainter&, double)>& mark) {
    const int side = Twips::toPixels(kHelpImageSize);
    QPixmap pixmap(side, side);
    // A new pixmap holds undefined pixels, so it is cleared before the corners outside the rounded
    // square can show them.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x7A, 0x8C, 0x99));
    painter.setBrush(QColor(0xF7, 0xFA, 0xFC));
    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the
    // pixmap.
    painter.drawRoundedRect(QRectF(0.5, 0.5, side - 1, side - 1), 3, 3);
    // The mark inherits the pen and brush of the square, so it has to set its own. It must not be
    // an empty function.
    mark(painter, side);
    return pixmap;
}

Label* label(FormWindow& w, QWidget* parent, const QString& name, Place at, const QString& caption, int index) {
    auto* l = make<Label>(w, parent, name, index, at);
    l->setBackStyle(0);
    l->setCaption(caption);
    // A caption taller than one line starts at the top, as the old labels did.
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fitCaption(l);
    return l;
}

CheckBox* check(FormWindow& w, QWidget* parent, const QString& name, Place at, const QString& caption, int index) {
    auto* box = make<CheckBox>(w, parent, name, index, at);
    box->setCaption(caption);
    fitCaption(box);
    return box;
}

OptionButton* option(FormWindow& w, QWidget* parent, const QString& name, int index, Place at, const QString& caption,
                     const QString& value) {
    auto* button = make<OptionButton>(w, parent, name, index, at);
    button->setCaption(caption);
    button->setTag(value);
    fitCaption(button);
    return button;
}

TextBox* text(FormWindow& w, QWidget* parent, const QString& name, Place at, const QString& initial) {
    auto* box = make<TextBox>(w, parent, name, -1, at);
    box->setText(initial);
    return box;
}

SpinButton* spin(FormWindow& w, QWidget* parent, const QString& name, Place at, TextBox* buddy, int index) {
    auto* s = make<SpinButton>(w, parent, name, index, at);
    s->setRange(0, 100);
    s->setBuddy(buddy);
    return s;
}

PictureBox* colour(FormWindow& w, QWidget* parent, const QString& name, Place at) {
    auto* box = make<PictureBox>(w, parent, name, -1, at);
    box->setBorderStyle(1);
    box->setBackColor(0xFFFFFF);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

PictureBox* moreSettings(FormWindow& w, QWidget* parent, const QString& name, int index, double left, double top) {
    auto* image = make<PictureBox>(w, parent, name, index, {left, top, kHelpImageSize, kHelpImageSize});
    image->setBorderStyle(0);
    image->setPicture(Picture(morePicture()));
    image->setCursor(Qt::PointingHandCursor);
    image->setToolTipText(QStringLiteral("More settings..."));
    return image;
}

PictureBox* frame(FormWindow& w, QWidget* parent, const QString& name, int index, Place at) {
    auto* box = make<PictureBox>(w, parent, name, index, at);
    flatten(box, kScreenColor, kScreenOutline);
    return box;
}

PictureBox* panel(FormWindow& w, const QString& name, int index, double width, double height, int32_t color) {
    auto* box = make<PictureBox>(w, &w, name, index, {0, 0, width, height});
    useOptionFont(box);
    flatten(box, color, kPanelOutline);
    box->setOwnVisible(false);
    return box;
}

// label has already fitted the plain caption; bold type is wider, hence the second fit.
Label* heading(Label* label) {
    label->setFontBold(true);
    fitCaption(label);
    return label;
}

void useOptionFont(QWidget* container) {
    QFont font = container->font();
    font.setPixelSize(11);
    container->setFont(font);
}

ControlBinding::Row attributeRow(const char16_t* control, const char16_t* attribute, ControlBinding::Kind kind,
                                 std::initializer_list<const char16_t*> companions, ControlBinding::Commit commit,
                                 const char16_t* second) {
    // No companions gives an empty list, and the default second control an empty name. A row with
    // more than one attribute, such as that of the Y-axis title, is written out as a Row instead.
    QStringList names;
    for (const char16_t* n : companions)
        names.append(QString::fromUtf16(n));
    return ControlBinding::Row{QString::fromUtf16(control),
                               ControlBinding::Source::ChartAttribute,
                               {QString::fromUtf16(attribute)},
                               kind,
                               names,
                               commit,
                               QString::fromUtf16(second)};
}

} // namespace OptionKit
