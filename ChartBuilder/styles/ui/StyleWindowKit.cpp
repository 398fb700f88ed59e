/*
 * Builds the parts that the style windows have in common, so that each window only adds its own
 * lists and buttons. A window calls setUpWindow first, because addFrame places the strip, drag bar
 * and cross from the window's width. The pointers and image list that addFrame fills are then
 * passed to makeFrame, which ties them to the frame handler. Positions are in twips;
 * centreOnScreen and reportList convert where pixels are needed.
 */
#include "StyleWindowKit.h"

#include "common/ui/FrameArtwork.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace StyleWindowKit {

void setUpWindow(FormWindow& w, double width, double height) {
    w.setBorderless(true);
    w.setKeyPreview(true);
    w.setWidthTwips(width);
    w.setHeightTwips(height);
    w.setStyleSheet(u"FormWindow { background: #F4F2E6; }"_s);
}

// Label1 starts as a new array here, so a window adds its own members only after this call; index
// 5 is taken by the title.
void addFrame(FormWindow& w, ControlArray<Label>& Label1, const QString& title, Label*& btnTitlebar, Image*& btnCross,
              ImageList& images) {
    auto* strip = w.add<PictureBox>(u"picTitleStrip"_s);
    strip->setBackColor(0x8C5C3A);
    strip->setGeometryTwips(0, 0, w.widthTwips(), 465);
    Label1 = ControlArray<Label>(u"Label1"_s, &w);
    auto* caption = new Label(&w);
    caption->setBackStyle(0);
    caption->setForeColor(0xFFFFFF);
    QFont font(u"Microsoft Sans Serif"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    font.setBold(true);
    caption->setFont(font);
    caption->setCaption(title);
    caption->setGeometryTwips(180, 120, 4500, 285);
    Label1.add(caption, 5);
    btnTitlebar = w.add<Label>(u"btnTitlebar"_s);
    btnTitlebar->setBackStyle(0);
    // The drag bar ends 800 twips from the right edge and the cross starts 700 from it, so they do
    // not overlap: at a width of 8190 the bar ends at 7390 and the cross begins at 7490.
    btnTitlebar->setGeometryTwips(0, 0, w.widthTwips() - 800, 465);
    // The list must be filled before addCross, which takes the picture "Normal" out of it.
    FrameArtwork::fillImageList(images);
    btnCross = addCross(w, images, w.widthTwips() - 700);
}

Image* addCross(FormWindow& w, const ImageList& images, double left) {
    // The frame shows only the hover and pressed pictures; the cross at rest lies beneath.
    auto* rest = w.add<Image>(u"imgCrossRest"_s);
    rest->setStretch(true);
    rest->setPicture(images.picture(QStringLiteral("Normal")));
    rest->setGeometryTwips(left, 90, 480, 480);
    auto* cross = w.add<Image>(u"btnCross"_s);
    cross->setStretch(true);
    cross->setGeometryTwips(left, 90, 480, 480);
    return cross;
}

Label* addLabel(FormWindow& w, QWidget* parent, const QString& name, const QString& caption, const Twips::Rect& at) {
    auto* label = w.add<Label>(name, parent);
    label->setBackStyle(0);
    label->setCaption(caption);
    label->setGeometryTwips(at.left, at.top, at.width, at.height);
    return label;
}

void centreOnScreen(FormWindow& w) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // QRectF keeps the exact middle, where the integer rectangle rounds down: a screen 1920 pixels
    // wide gives 960, not 959.
    const QPointF centre = QRectF(screen->geometry()).center();
    w.moveTwips(Twips::fromPixels(centre.x()) - w.widthTwips() / 2,
                Twips::fromPixels(centre.y()) - w.heightTwips() / 2);
}

std::unique_ptr<cAdvWindGUIHandler> makeFrame(FormWindow* w, Image* cross, Label* titlebar, const ImageList& images) {
    auto frame = std::make_unique<cAdvWindGUIHandler>();
    frame->SetForm(w);
    frame->SetCrossImage(cross);
    frame->SetTitlebar(titlebar);
    frame->SetImageList(&images);
    return frame;
}

QTreeWidget* reportList(QWidget* parent, const QString& name, const Twips::Rect& at) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setGeometry(at.toPixels());
    return list;
}

QFont verdana() {
    QFont font(u"Verdana"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    return font;
}

// The box must already have its size, because the disc is drawn for its longer side.
void makeHelpButton(PictureBox& box) {
    box.setBorderStyle(0);
    box.setPicture(Picture(FrameArtwork::helpPicture(qMax(box.width(), box.height()))));
    box.setCursor(Qt::PointingHandCursor);
    box.setToolTipText(QStringLiteral("Help"));
}

} // namespace StyleWindowKit
