/*
 * Passes the radio button's switch to on as Click, and gets round Qt's group rule so that code can
 * clear the selected button.
 */
#include "OptionButton.h"

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent), Control(this, QStringLiteral("OptionButton")) {
    connect(this, &QRadioButton::toggled, events(), [this](bool on) {
        if (on)
            emit events()->Click();
    });
}

void OptionButton::setValue(bool value) {
    if (value) {
        setChecked(true);
        return;
    }
    if (!isChecked())
        return;
    // An auto-exclusive group ignores unchecking its checked button.
    const bool exclusive = autoExclusive();
    // Exclusivity is lifted for this one call and then put back as it was. The toggled(false) this
    // causes raises no Click.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

void OptionButton::copyDesignFrom(const Control& twin) {
    Control::copyDesignFrom(twin);
    if (const auto* button = dynamic_cast<const OptionButton*>(&twin))
        setText(button->text());
}
