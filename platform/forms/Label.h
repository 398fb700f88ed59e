#pragma once
// A label: plain text only (a name or chart text never turns into markup), no focus, so clicking
// it takes the focus from no other control. A left click raises Click; mouse events stop here.
// A transparent label (BackStyle 0) lets the window's artwork show through.

#include "platform/forms/Control.h"

#include <QLabel>

class Label final : public QLabel, public Control {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Label)
public:
    explicit Label(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    /// 0 transparent, 1 opaque (its back colour).
    int backStyle() const { return m_backStyle; }
    void setBackStyle(int style);

    void setBackColor(int32_t color) override;
    void copyDesignFrom(const Control& twin) override;

private:
    int m_backStyle = 1;
};
