#pragma once
// A check box holding 0 (unticked), 1 (ticked) or 2 (grey). Click runs on every change of the
// value, by the user or by code, and only on a real change.

#include "platform/forms/Control.h"

#include <QCheckBox>

class CheckBox final : public QCheckBox, public Control {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CheckBox)
public:
    explicit CheckBox(QWidget* parent = nullptr);

    int value() const;
    /// 0, 1 or 2; throws vb::Error 380 for any other value.
    void setValue(int value);
    /// A value given as text: a number rounded half to even ("1.6" gives 2), then 0..2. False, and
    /// nothing changes, for "", a text that is no number, or a value outside 0..2.
    bool setValueText(const QString& text);
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    void copyDesignFrom(const Control& twin) override;
};
