#pragma once
// An option button. Option buttons on the same container form a group: setting one True clears
// the others. Click runs for the button that becomes True, by the user or by code, and not for
// the one cleared.

#include "platform/forms/Control.h"

#include <QRadioButton>

class OptionButton final : public QRadioButton, public Control {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionButton)
public:
    explicit OptionButton(QWidget* parent = nullptr);

    bool value() const { return isChecked(); }
    /// True selects it (clearing its partners); False clears it, leaving the group with none.
    void setValue(bool value);
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    void copyDesignFrom(const Control& twin) override;
};
