/*
 * Turns a push button's click into Press with the control's index and keeps the icon in line with
 * the stored picture.
 */
#include "QVButton.h"

QVButton::QVButton(QWidget* parent) : QPushButton(parent), Control(this, QStringLiteral("QVButton")) {
    // Otherwise a button in a dialog could be pressed by Enter as its default.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { emit Press(index()); });
}

void QVButton::setPicture(const Picture& picture) {
    m_picture = picture;
    setIcon(picture.isNull() ? QIcon() : QIcon(picture.pixmap()));
    // Shows the picture at its own size instead of the style's icon size.
    if (!picture.isNull())
        setIconSize(picture.pixmap().size());
}

void QVButton::copyDesignFrom(const Control& twin) {
    Control::copyDesignFrom(twin);
    if (const auto* button = dynamic_cast<const QVButton*>(&twin)) {
        setText(button->text());
        setPicture(button->m_picture);
    }
}
