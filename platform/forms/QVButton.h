#pragma once
// The stand-in for the outside button component: a caption, a picture, Enabled, a mouse pointer
// and one event, Press, raised by the user only (never by code), with the button's array index
// (-1 outside an array).

#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"

#include <QPushButton>

class QVButton final : public QPushButton, public Control {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QVButton)
public:
    explicit QVButton(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    const Picture& picture() const { return m_picture; }
    void setPicture(const Picture& picture);

    void copyDesignFrom(const Control& twin) override;

signals:
    void Press(int Index);

private:
    Picture m_picture;
};
