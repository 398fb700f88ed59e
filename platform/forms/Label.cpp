/*
 * Joins QLabel to the shared control interface and lets the back style decide whether Qt fills the
 * background.
 */
#include "Label.h"

Label::Label(QWidget* parent) : QLabel(parent), Control(this, QStringLiteral("Label")) {
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    setClickFromMouse(true);
    setMouseSink(true);
}

void Label::setBackStyle(int style) {
    m_backStyle = style;
    setAutoFillBackground(style != 0);
}

void Label::setBackColor(int32_t color) {
    Control::setBackColor(color);
    // Applied again after the base call, so that giving a transparent label a colour does not
    // leave it filled.
    setAutoFillBackground(m_backStyle != 0);
}

void Label::copyDesignFrom(const Control& twin) {
    Control::copyDesignFrom(twin);
    if (const auto* label = dynamic_cast<const Label*>(&twin)) {
        setText(label->text());
        setAlignment(label->alignment());
        setWordWrap(label->wordWrap());
        setBackStyle(label->m_backStyle);
    }
}
