#pragma once
// A push button. Click is the user's (mouse or Space); the button is never a dialog's default
// button, so Enter does not press it.

#include "platform/forms/Control.h"

#include <QPushButton>

class CommandButton final : public QPushButton, public Control {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommandButton)
public:
    explicit CommandButton(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    void setBackColor(int32_t color) override;
    void copyDesignFrom(const Control& twin) override;
};
