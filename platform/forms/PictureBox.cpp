/*
 * Builds the box from layers in a fixed order: back colour, picture, drawing, border. render()
 * paints them for both paintEvent and snapshot. The draw calls paint into m_drawing, which
 * ensureSurface() creates or enlarges first, and then ask for a repaint, so what they drew stays
 * until cls() or a new back colour.
 */
#include "PictureBox.h"

#include "platform/forms/VbColor.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), Control(this, QStringLiteral("PictureBox")) {
    setClickFromMouse(true);
    setMouseSink(true);
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::setPicture(const Picture& picture) {
    m_picture = picture;
    if (m_autoSize && !picture.isNull()) {
        setWidthTwips(Twips::fromPixels(picture.pixmap().width()));
        setHeightTwips(Twips::fromPixels(picture.pixmap().height()));
    }
    update();
}

void PictureBox::setBorderStyle(int style) {
    m_borderStyle = style;
    update();
}

double PictureBox::scaleWidth() const {
    // The border takes one pixel on each side, so a bordered box 100 pixels wide has 98 pixels'
    // worth of twips inside.
    return widthTwips() - (m_borderStyle != 0 ? 2 * Twips::kPerPixel : 0);
}

double PictureBox::scaleHeight() const {
    return heightTwips() - (m_borderStyle != 0 ? 2 * Twips::kPerPixel : 0);
}

void PictureBox::setBackColor(int32_t color) {
    Control::setBackColor(color);
    cls();
}

void PictureBox::cls() {
    // A null image stands for nothing drawn; the next draw call makes a new surface.
    m_drawing = QImage();
    update();
}

// Makes the drawing cover the box while keeping what was drawn. It never shrinks: a 100 x 50
// drawing in a box now 80 x 60 becomes 100 x 60, so parts cut off by a smaller box are still there
// when it grows again.
void PictureBox::ensureSurface() {
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (m_drawing.size() == size)
        return;
    QImage grown(size.expandedTo(m_drawing.size()), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; they must be transparent for the picture and back colour
    // to show through.
    grown.fill(Qt::transparent);
    if (!m_drawing.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, m_drawing);
    }
    m_drawing = grown;
}

void PictureBox::drawLine(double x1, double y1, double x2, double y2, int32_t color) {
    ensureSurface();
    QPainter p(&m_drawing);
    const double inset = m_borderStyle != 0 ? 1 : 0;
    p.setPen(QPen(VbColor::toQColor(color), 1));
    p.drawLine(QPointF(x1 / Twips::kPerPixel + inset, y1 / Twips::kPerPixel + inset),
               QPointF(x2 / Twips::kPerPixel + inset, y2 / Twips::kPerPixel + inset));
    update();
}

void PictureBox::drawBox(double x1, double y1, double x2, double y2, int32_t color) {
    ensureSurface();
    QPainter p(&m_drawing);
    p.setPen(QPen(VbColor::toQColor(color), 1));
    p.setBrush(Qt::NoBrush);
    const int inset = m_borderStyle != 0 ? 1 : 0;
    // A one-pixel pen outlines QRect(x, y, w, h) on columns x and x + w: both corners inclusive.
    const int left = Twips::toPixels(x1) + inset;
    const int top = Twips::toPixels(y1) + inset;
    // The inset cancels out of the size: with a border, x1 at pixel 2 and x2 at pixel 10 give left
    // 3 and width 8, an outline on columns 3 and 11.
    p.drawRect(QRect(left, top, Twips::toPixels(x2) + inset - left, Twips::toPixels(y2) + inset - top));
    update();
}

void PictureBox::render(QPainter& painter) const {
    painter.fillRect(rect(), VbColor::toQColor(backColor()));
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture.pixmap());
    if (!m_drawing.isNull())
        painter.drawImage(0, 0, m_drawing);
    if (m_borderStyle != 0) {
        painter.setPen(palette().color(QPalette::Dark));
        // One pixel less each way, because the pen draws on column x + w and would otherwise put
        // the right and bottom edges outside the box.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

QImage PictureBox::snapshot() const {
    // QPainter cannot paint on a null image, so the size is at least one pixel each way.
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    render(painter);
    return image;
}

void PictureBox::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    render(painter);
}

void PictureBox::copyDesignFrom(const Control& twin) {
    Control::copyDesignFrom(twin);
    if (const auto* box = dynamic_cast<const PictureBox*>(&twin)) {
        m_borderStyle = box->m_borderStyle;
        m_autoSize = box->m_autoSize;
        m_autoRedraw = box->m_autoRedraw;
        // Comes after the flags because setPicture reads m_autoSize and may resize the box. The
        // twin's drawing is not copied.
        setPicture(box->m_picture);
    }
}
