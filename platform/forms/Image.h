#pragma once
// An image control: shows a picture and nothing else; where it has none, what lies behind it shows
// through. A left click raises Click; mouse events stop here.

#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"

#include <QWidget>

class Image final : public QWidget, public Control {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Image)
public:
    explicit Image(QWidget* parent = nullptr);

    const Picture& picture() const { return m_picture; }
    /// Shows a picture; the empty picture clears it. Without stretch the control takes the
    /// picture's size, as the old image control did.
    void setPicture(const Picture& picture);
    bool stretch() const { return m_stretch; }
    void setStretch(bool on);

    void copyDesignFrom(const Control& twin) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture m_picture;
    bool m_stretch = false;
};
