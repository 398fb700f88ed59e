/*
 * Builds the viewer window in code and lays it out by hand, with no layout manager. The
 * constructor makes the child widgets, all owned by the window, and draws their pictures with a
 * painter instead of loading them. Resizing the window or changing the notice leads to
 * Form_Resize, which stacks banner, notice and page view from the top down. Positions are reckoned
 * in twips and turned into whole pixels only when a widget is placed.
 */
#include "helpviewer/Form1.h"

#include "helpviewer/HelpBrowser.h"

#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace {

// Rounds to the nearest pixel: the gap of 100 twips is 6.67 pixels and gives 7. A pixel count sent
// through toTwips and back comes out unchanged.
int toPixels(int twips) {
    return static_cast<int>(std::lround(twips / static_cast<double>(Form1::TwipsPerPixel)));
}
int toTwips(int pixels) {
    return pixels * Form1::TwipsPerPixel;
}

// Drawn once at the window's first width, 12960 / 15 = 864 pixels, and not stretched later. The
// font size is in pixels so that the title keeps its proportion to the fixed height of 44.
QPixmap bannerPicture() {
    QPixmap picture(toPixels(Form1::WidthTwips), 44);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, picture.width(), 0);
    gradient.setColorAt(0, QColor(0x1F, 0x4E, 0x79));
    gradient.setColorAt(1, QColor(0x5B, 0x9B, 0xD5));
    painter.fillRect(picture.rect(), gradient);
    QFont font = painter.font();
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect().adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("vurlo help"));
    return picture;
}

// The colour changes only from top to bottom, so Form_Resize can stretch the picture sideways
// without altering its look.
QPixmap barPicture() {
    QPixmap picture(16, 44);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, picture.height());
    gradient.setColorAt(0, QColor(0x5B, 0x9B, 0xD5));
    gradient.setColorAt(1, QColor(0x1F, 0x4E, 0x79));
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

QLabel* pictureBox(QWidget* parent, const QString& name) {
    auto* box = new QLabel(parent);
    box->setObjectName(name);
    box->setFrameShape(QFrame::NoFrame);
    box->setContentsMargins(0, 0, 0, 0);
    return box;
}

} // namespace

Form1::Form1(const QString& helpFolder) {
    setObjectName(QStringLiteral("Form1"));
    // Closing the window destroys it; a holder needs a pointer that notices this, as cHelp's
    // QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("vurlo help"));
    // The system window colour: the background of text areas.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Base));
    setPalette(colours);
    setAutoFillBackground(true);

    backgroundIMG = pictureBox(this, QStringLiteral("backgroundIMG"));
    backgroundIMG->setPixmap(barPicture());
    backgroundIMG->hide();
    picTOPBAR = pictureBox(this, QStringLiteral("picTOPBAR"));
    picTOPBAR->hide();
    // A child of picTOPBAR, so it stays unseen as long as that bar is hidden.
    Picture1[0] = pictureBox(picTOPBAR, QStringLiteral("Picture1_0"));
    Picture1[0]->setPixmap(barPicture());
    Picture1[0]->adjustSize();
    Picture1[1] = pictureBox(this, QStringLiteral("Picture1_1"));
    Picture1[1]->setPixmap(bannerPicture());
    Picture1[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    WB = new HelpBrowser(helpFolder, this);
    WB->setObjectName(QStringLiteral("WB"));
    lblNotice = new QLabel(this);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setWordWrap(true);
    lblNotice->setMargin(8);
    lblNotice->setStyleSheet(QStringLiteral("QLabel { background: #FFF4CE; color: #5C4400; }"));
    lblNotice->hide();

    resize(toPixels(WidthTwips), toPixels(HeightTwips));
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

// The banner is placed first because Form_Resize reads its height to find where the rest begins.
void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The banner is docked to the top: the window's width, its picture's height.
    Picture1[1]->setGeometry(0, 0, width(), Picture1[1]->pixmap().height());
    Form_Resize();
}

// Showing or hiding the label does not resize the window, so the layout is run again here to move
// the page view.
void Form1::showNotice(const QString& text) {
    lblNotice->setText(text);
    lblNotice->setVisible(!text.isEmpty());
    Form_Resize();
}

void Form1::Form_Resize() {
    const int innerWidth = toTwips(width());
    const int innerHeight = toTwips(height());
    // The hidden bar and image: kept in step, never seen.
    backgroundIMG->setGeometry(0, 0, toPixels(innerWidth), toPixels(innerHeight));
    // The frame's width plus 1500 twips, which is 100 pixels.
    const int barWidth = toPixels(toTwips(frameGeometry().width()) + 1500);
    picTOPBAR->resize(barWidth, picTOPBAR->height());
    const QPixmap source = backgroundIMG->pixmap();
    if (!source.isNull())
        picTOPBAR->setPixmap(source.scaled(barWidth, source.height()));

    // With the banner at 44 pixels this is 660 + 100 = 760 twips, so the next widget starts at
    // pixel 51.
    int top = toTwips(Picture1[1]->height()) + GapBelowBannerTwips;
    // Asks for the label's own hidden flag: isVisible() would also be false while the window
    // itself is not yet shown.
    if (!lblNotice->isHidden()) {
        const int noticeHeight = lblNotice->heightForWidth(width());
        lblNotice->setGeometry(0, toPixels(top), width(), noticeHeight);
        top += toTwips(noticeHeight);
    }
    const int height = innerHeight - top;
    // A window lower than the banner and the gap leaves the view at its previous height.
    WB->setGeometry(0, toPixels(top), toPixels(innerWidth), height >= 0 ? toPixels(height) : WB->height());
}
