/*
 * Paints one stored picture, either at its own size from the top left corner or scaled over the
 * whole widget. The setters store state and ask for a repaint, and paintEvent works from that
 * state.
 */
#include "Image.h"

#include <QPainter>

Image::Image(QWidget* parent) : QWidget(parent), Control(this, QStringLiteral("Image")) {
    setClickFromMouse(true);
    setMouseSink(true);
    setFocusPolicy(Qt::NoFocus);
}

void Image::setPicture(const Picture& picture) {
    m_picture = picture;
    // The size is taken at this moment only: turning stretch off later leaves the control's size
    // alone until the next setPicture.
    if (!m_stretch && !picture.isNull()) {
        setWidthTwips(Twips::fromPixels(picture.pixmap().width()));
        setHeightTwips(Twips::fromPixels(picture.pixmap().height()));
    }
    update();
}

void Image::setStretch(bool on) {
    m_stretch = on;
    update();
}

void Image::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    if (m_stretch)
        painter.drawPixmap(rect(), m_picture.pixmap());
    else
        painter.drawPixmap(0, 0, m_picture.pixmap());
}

void Image::copyDesignFrom(const Control& twin) {
    // The stretch flag is copied but the picture is not.
    if (const auto* image = dynamic_cast<const Image*>(&twin))
        m_stretch = image->m_stretch;
    Control::copyDesignFrom(twin);
}
