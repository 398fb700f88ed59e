/*
 * Paints the wizard window's pictures with QPainter at run time, so nothing is loaded from image
 * files. Each helper builds one pixmap from its arguments, the colours below and the sizes in the
 * header, and keeps no state between calls. The two list builders call the helpers in a fixed
 * order, and that order matters because a picture's place in the list is its number. The logo
 * stands apart and goes into no list.
 */
#include "WizardArtwork.h"

#include "wizard/WizardLayout.h"
#include "platform/forms/Twips.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace WizardArtwork {
namespace {

const QColor kTitleStrip(0x2f, 0x4f, 0x6f);
const QColor kBody(0xf7, 0xf9, 0xfa);
const QColor kAccent(0x3a, 0x7b, 0xc8);
const QColor kText(0x2b, 0x36, 0x40);

// Indexed by the zero-based step without a range check, so the count here and the step loop in
// appendWizardImages must change together.
constexpr std::array<const char16_t*, 9> kStepNames{u"Chart Type",  u"Chart Data",    u"Cosmetics",
                                                    u"Data Labels", u"Titles & Axes", u"Number Format",
                                                    u"Div. Lines",  u"Legend",        u"Trend Lines"};

// The size is in pixels, not points, so text keeps its proportion to the fixed pixel rectangles it
// is drawn into whatever the screen's resolution.
QFont uiFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Paints from back to front: body, title strip, optional header, links strip, then the frame,
// which the fills would cover if it came earlier.
QPixmap background(int heightTwips, bool header, const std::function<void(QPainter&)>& decorate) {
    const int width = Twips::toPixels(WizardLayout::kWindowWidth);
    const int height = Twips::toPixels(heightTwips);
    QPixmap pixmap(width, height);
    pixmap.fill(kBody);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int strip = Twips::toPixels(435);
    p.fillRect(0, 0, width, strip, kTitleStrip);
    if (header) {
        const int bottom = Twips::toPixels(1520);
        // The gradient uses pixmap coordinates, so its ends must match the filled rectangle's top
        // and bottom for both end colours to show in full.
        QLinearGradient gradient(0, strip, 0, bottom);
        gradient.setColorAt(0, QColor(0xe9, 0xf1, 0xf8));
        gradient.setColorAt(1, QColor(0xd3, 0xe2, 0xef));
        p.fillRect(QRect(0, strip, width, bottom - strip), gradient);
        p.setPen(QColor(0xb9, 0xca, 0xd8));
        p.drawLine(0, bottom - 1, width, bottom - 1);
    }
    // The line of links along the bottom edge sits on a strip of its own.
    const int linksTop = Twips::toPixels(heightTwips - 360 - 120);
    // The height is what remains below linksTop rather than a converted length of its own, so
    // rounding cannot leave a gap at the bottom edge.
    p.fillRect(QRect(0, linksTop, width, height - linksTop), QColor(0xec, 0xf0, 0xf3));
    p.setPen(QColor(0xcf, 0xd8, 0xdf));
    p.drawLine(0, linksTop, width, linksTop);
    p.setPen(QColor(0x9a, 0xa8, 0xb4));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle's size; without the -1 its
    // right and bottom sides would fall outside the pixmap.
    p.drawRect(0, 0, width - 1, height - 1);
    // Runs last, so the caller's painting lies over everything else. An empty function is skipped
    // because calling one throws.
    if (decorate)
        decorate(p);
    return pixmap;
}

QPixmap panel(bool smallLogo) {
    QPixmap pixmap(kPanelSize);
    // A new pixmap's content is undefined; clearing it keeps the corners outside the rounded shape
    // see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, kPanelSize.width(), 0);
    gradient.setColorAt(0, QColor(0xe4, 0xed, 0xf4));
    gradient.setColorAt(1, QColor(0xf2, 0xf6, 0xf9));
    p.setPen(QColor(0xcc, 0xd8, 0xe2));
    p.setBrush(gradient);
    // The half-pixel inset centres the one-pixel pen on whole pixels, which keeps the antialiased
    // border sharp: at width 187 it runs from 0.5 to 186.5.
    p.drawRoundedRect(QRectF(0.5, 0.5, kPanelSize.width() - 1, kPanelSize.height() - 1), 6, 6);
    if (smallLogo) {
        // Without the header the column carries the product's name at its top.
        p.setPen(kTitleStrip);
        p.setFont(uiFont(16, true));
        p.drawText(QRect(14, 10, kPanelSize.width() - 20, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("vurlo"));
        p.setFont(uiFont(10, false));
        p.setPen(kText);
        p.drawText(QRect(14, 32, kPanelSize.width() - 20, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Chart Wizard"));
    }
    return pixmap;
}

QPixmap switchArrow(bool up) {
    QPixmap pixmap(kSwitchSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0xff, 0xff, 0xff, 160));
    p.setBrush(QColor(0xff, 0xff, 0xff, 50));
    // The 15 here and the arrow's points below are written for a 16 by 16 picture and do not
    // follow a change of kSwitchSize.
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // y grows downwards, so the upward tip has the smaller y. The down arrow is the same triangle
    // mirrored with 16 - y: the base goes from 10.5 to 5.5, the tip from 5 to 11.
    const QPolygonF arrow = up ? QPolygonF{QPointF(3.5, 10.5), QPointF(12.5, 10.5), QPointF(8, 5)}
                               : QPolygonF{QPointF(3.5, 5.5), QPointF(12.5, 5.5), QPointF(8, 11)};
    p.drawPolygon(arrow);
    return pixmap;
}

QPixmap commandButton(const QString& caption, bool hover, bool primary) {
    QPixmap pixmap(kCommandButtonSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base = primary ? kAccent : QColor(0xe3, 0xe8, 0xed);
    QLinearGradient gradient(0, 0, 0, kCommandButtonSize.height());
    // Hover shifts the whole gradient brighter: it ends at the base colour, where the resting look
    // ends slightly darker than it.
    gradient.setColorAt(0, hover ? base.lighter(118) : base.lighter(106));
    gradient.setColorAt(1, hover ? base : base.darker(106));
    p.setPen(hover ? QPen(QColor(0xf0, 0xa0, 0x30), 1.5) : QPen(base.darker(125), 1));
    p.setBrush(gradient);
    // The inset is half the 1.5 pixel hover pen, so that border is not clipped. The resting look
    // uses the same rectangle, so the shape does not shift under the mouse.
    p.drawRoundedRect(QRectF(0.75, 0.75, kCommandButtonSize.width() - 1.5, kCommandButtonSize.height() - 1.5), 4, 4);
    p.setPen(primary ? Qt::white : kText);
    p.setFont(uiFont(12, true));
    p.drawText(QRect(QPoint(0, 0), kCommandButtonSize), Qt::AlignCenter, caption);
    return pixmap;
}

QPixmap stepButton(int step, bool current) {
    const QSize size = current ? kCurrentStepButtonSize : kStepButtonSize;
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = current ? kAccent : QColor(0xfa, 0xfc, 0xfd);
    p.setPen(current ? QPen(kAccent.darker(130), 1) : QPen(QColor(0xc3, 0xcf, 0xd9), 1));
    p.setBrush(face);
    // A radius of half the height turns both ends into semicircles.
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), size.height() / 2.0, size.height() / 2.0);
    // The number's disc keeps 4 pixels above and below: 20 across in the 28 pixel button, 30 in
    // the current one of 38.
    const double d = size.height() - 8;
    p.setPen(Qt::NoPen);
    p.setBrush(current ? QColor(Qt::white) : kAccent);
    p.drawEllipse(QRectF(4, 4, d, d));
    p.setPen(current ? kAccent : QColor(Qt::white));
    p.setFont(uiFont(current ? 15 : 12, true));
    p.drawText(QRectF(4, 4, d, d), Qt::AlignCenter, QString::number(step + 1));
    p.setPen(current ? QColor(Qt::white) : kText);
    p.setFont(uiFont(current ? 14 : 12, current));
    // The name starts 8 pixels after the disc and stops 4 before the right edge. In the normal
    // button d is 20, so the text runs from 32 to 146 of 150.
    p.drawText(QRectF(d + 12, 0, size.width() - d - 16, size.height()), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromUtf16(kStepNames[size_t(step)]));
    return pixmap;
}

} // namespace

// decorate is called twice, once for each background, and is not kept after the return, so it may
// capture the caller's locals by reference.
ImageList layoutImages(const std::function<void(QPainter&)>& decorate) {
    ImageList list(QStringLiteral("GUIImage"));
    list.add(background(WizardLayout::geometry(WizardLayout::Mode::Small).windowHeight, false, decorate));
    list.add(background(WizardLayout::geometry(WizardLayout::Mode::Large).windowHeight, true, decorate));
    list.add(panel(false), QStringLiteral("withoutsmalllogo"));
    list.add(panel(true), QStringLiteral("smalllogo"));
    list.add(switchArrow(true), QStringLiteral("upnormal"));
    list.add(switchArrow(false), QStringLiteral("downnormal"));
    return list;
}

// The list must hold exactly two pictures on entry. Nothing here checks it, and one more or fewer
// would shift every number after them.
void appendWizardImages(ImageList& list) {
    const QString back = QStringLiteral("< Back");
    const QString finish = QStringLiteral("Finish");
    const QString cancel = QStringLiteral("Cancel");
    const QString next = QStringLiteral("Next >");
    // Hover comes first because the lower numbers belong to the pictures under the mouse; the
    // order of the four buttons must be the same in both rounds.
    for (const bool hover : {true, false}) {
        list.add(commandButton(back, hover, false));
        list.add(commandButton(finish, hover, true));
        list.add(commandButton(cancel, hover, false));
        list.add(commandButton(next, hover, true));
    }
    for (int step = 0; step < 9; ++step) {
        // The current look takes the odd number: step 4 gets 19 here and 20 for its normal look,
        // and step 8 ends the list at 28.
        list.add(stepButton(step, true));
        list.add(stepButton(step, false));
    }
}

QPixmap logo() {
    QPixmap pixmap(kLogoSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A small column chart as the mark, then the product's name.
    const QColor bars[] = {kAccent, QColor(0xe8, 0x8b, 0x2e), QColor(0x5c, 0xa8, 0x4a)};
    const int heights[] = {22, 34, 28};
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(bars[i]);
        // The bars stand on a common baseline at y 46, so each top is 46 minus its height: 24, 12
        // and 18. A pitch of 12 with a width of 9 leaves gaps of 3.
        p.drawRoundedRect(QRectF(6 + i * 12, 46 - heights[i], 9, heights[i]), 2, 2);
    }
    p.setPen(kTitleStrip);
    p.setFont(uiFont(28, true));
    p.drawText(QRect(50, 0, 120, kLogoSize.height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("vurlo"));
    p.setPen(kText);
    p.setFont(uiFont(13, false));
    // The same height moved down by 8 puts the small text's centre at 36 instead of 28, lower than
    // the large name's. This rectangle starts at 150 while the name's reaches 170, so a longer
    // name could run into it.
    p.drawText(QRect(150, 8, 110, kLogoSize.height()), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Chart Wizard"));
    return pixmap;
}

} // namespace WizardArtwork
