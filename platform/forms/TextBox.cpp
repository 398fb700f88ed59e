#include "TextBox.h"

#include "platform/forms/VbColor.h"

#include <QToolTip>

TextBox::TextBox(QWidget* parent) : QLineEdit(parent), Control(this, QStringLiteral("TextBox")) {
    connect(this, &QLineEdit::textChanged, events(), &ControlEvents::Change);
}

void TextBox::setSel(int start, int length) {
    setSelection(start, length);
}

void TextBox::setBackColor(int32_t color) {
    Control::setBackColor(color);
    QPalette p = isRefused() ? m_ownPalette : palette();
    p.setColor(QPalette::Base, VbColor::toQColor(color));
    if (isRefused())
        m_ownPalette = p;
    else
        setPalette(p);
}

void TextBox::setRefusal(const QString& why) {
    if (why.isEmpty()) {
        if (!isRefused())
            return;
        m_refusal.clear();
        setPalette(m_ownPalette);
        setToolTip(m_ownToolTip);
        QToolTip::hideText();
        return;
    }
    if (!isRefused()) {
        m_ownPalette = palette();
        m_ownToolTip = toolTip();
        QPalette marked = m_ownPalette;
        marked.setColor(QPalette::Base, QColor(255, 214, 214));
        marked.setColor(QPalette::Text, QColor(128, 0, 0));
        setPalette(marked);
    }
    m_refusal = why;
    setToolTip(Qt::convertFromPlainText(why, Qt::WhiteSpaceNormal));
    showRefusal();
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    showRefusal();
}

void TextBox::showRefusal() {
    if (isRefused() && isVisible())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), toolTip(), this);
}

void TextBox::copyDesignFrom(const Control& twin) {
    Control::copyDesignFrom(twin);
    if (const auto* box = dynamic_cast<const TextBox*>(&twin)) {
        setMaxLength(box->maxLength());
        setText(box->text());
    }
}
