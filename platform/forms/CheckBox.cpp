/*
 * Maps the three Qt check states to the numbers 0, 1 and 2 and back, and passes each state change
 * on as Click. Text goes through setValueText(), which filters it before setValue(), so bad text
 * gives False where a bad number throws.
 */
#include "CheckBox.h"

#include "platform/vb/Error.h"
#include "platform/vb/Number.h"

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent), Control(this, QStringLiteral("CheckBox")) {
    // stateChanged also reports ticked -> grey, which toggled misses.
    connect(this, &QCheckBox::stateChanged, events(), &ControlEvents::Click);
}

int CheckBox::value() const {
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int value) {
    switch (value) {
    case 0: setCheckState(Qt::Unchecked); break;
    case 1: setCheckState(Qt::Checked); break;
    case 2:
        setTristate(true);
        setCheckState(Qt::PartiallyChecked);
        break;
    default: throw vb::Error(vb::ErrorNumber::InvalidPropertyValue);
    }
}

bool CheckBox::setValueText(const QString& text) {
    const std::optional<int16_t> number = vb::CInt(text);
    // Checked after rounding: "2.5" rounds to 2 and is taken, "2.6" rounds to 3 and is refused.
    if (!number || *number < 0 || *number > 2)
        return false;
    setValue(*number);
    return true;
}

// The tick is not copied, only the caption.
void CheckBox::copyDesignFrom(const Control& twin) {
    Control::copyDesignFrom(twin);
    if (const auto* box = dynamic_cast<const CheckBox*>(&twin))
        setText(box->text());
}
