/*
 * Adapts a push button to the shared Control interface, passing its clicks on as Click and adding
 * the button's own colour and caption to what Control sets and copies.
 */
#include "CommandButton.h"

#include "platform/forms/VbColor.h"

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent), Control(this, QStringLiteral("CommandButton")) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, events(), &ControlEvents::Click);
}

void CommandButton::setBackColor(int32_t color) {
    Control::setBackColor(color);
    // Read after the base call, so that its palette change is kept.
    QPalette p = palette();
    p.setColor(QPalette::Button, VbColor::toQColor(color));
    setPalette(p);
}

void CommandButton::copyDesignFrom(const Control& twin) {
    Control::copyDesignFrom(twin);
    if (const auto* button = dynamic_cast<const CommandButton*>(&twin))
        setText(button->text());
}
