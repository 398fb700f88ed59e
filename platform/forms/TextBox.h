#pragma once
// A one-line text box. Change runs whenever the text changes, typed or set by code, and only on a
// real change. MaxLength (QLineEdit::setMaxLength) also cuts text set by code.

#include "platform/forms/Control.h"

#include <QLineEdit>

class TextBox final : public QLineEdit, public Control {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextBox)
public:
    explicit TextBox(QWidget* parent = nullptr);

    /// Selects `length` characters from `start` (0-based), leaving the caret at the selection's end.
    void setSel(int start, int length);
    bool isLocked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }

    void setBackColor(int32_t color) override;
    void copyDesignFrom(const Control& twin) override;

    /// Marks the text as refused: the box turns pink and `why` becomes its tool tip, shown at once
    /// while the box is on screen. "" takes the mark away and gives back the box's own colour and tip.
    void setRefusal(const QString& why);
    bool isRefused() const { return !m_refusal.isEmpty(); }
    const QString& refusal() const { return m_refusal; }

protected:
    /// A box that refuses its text says why again when it gets the focus back.
    void focusInEvent(QFocusEvent* event) override;

private:
    void showRefusal();
    QString m_refusal;
    QPalette m_ownPalette;
    QString m_ownToolTip;
};
