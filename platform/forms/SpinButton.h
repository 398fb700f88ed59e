#pragma once
// A spin control: two arrows beside its own text box, with a minimum, a maximum and a value of its
// own. It never clamps: trySetValue() refuses a value outside the range and changes nothing. An
// arrow moves the value by 1 within the range (nothing at a bound), repeating while held (first
// repeat after 500 ms), and writes the new value into its buddy text box, whose Change commits it.
// Change runs on every real change of the value.

#include "platform/forms/Control.h"

#include <QPointer>
#include <QWidget>

class QToolButton;
class TextBox;

class SpinButton final : public QWidget, public Control {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpinButton)
public:
    explicit SpinButton(QWidget* parent = nullptr);

    int value() const { return m_value; }
    /// Sets the value when min <= value <= max; false, and nothing changes, otherwise.
    bool trySetValue(int value);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    /// The range; the value stays as it is, even outside the new range.
    void setRange(int minimum, int maximum);

    /// The text box that shows the value; an arrow writes the new value into it.
    void setBuddy(TextBox* buddy) { m_buddy = buddy; }
    TextBox* buddy() const { return m_buddy; }

    /// What the arrows do: one step up or down within the range.
    void stepUp();
    void stepDown();

signals:
    /// The user pressed an arrow (raised before the step).
    void SpinUp();
    void SpinDown();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(int delta);

    QToolButton* m_up;
    QToolButton* m_down;
    QPointer<TextBox> m_buddy;
    int m_value = 0;
    int m_min = 0;
    int m_max = 100;
};
