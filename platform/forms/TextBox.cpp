#include "TextBox.h"

#include "platform/forms/VbColor.h"

TextBox::TextBox(QWidget* parent) : QLineEdit(parent), Control(this, QStringLiteral("TextBox")) {
    connect(this, &QLineEdit::textChanged, events(), &ControlEvents::Change);
}

void TextBox::setSel(int start, int length) {
    setSelection(start, length);
}

void TextBox::setBackColor(int32_t color) {
    Control::setBackColor(color);
    QPalette p = palette();
    p.setColor(QPalette::Base, VbColor::toQColor(color));
    setPalette(p);
}

void TextBox::copyDesignFrom(const Control& twin) {
    Control::copyDesignFrom(twin);
    if (const auto* box = dynamic_cast<const TextBox*>(&twin)) {
        setMaxLength(box->maxLength());
        setText(box->text());
    }
}
