#pragma once
// The events of one control, under their old names. Every control (and every window) has one
// ControlEvents object; handlers connect to it directly, so an event raised by code runs its
// handlers before the code goes on.
//
// Which control raises what:
// - Change: TextBox (text changed, by the user or by code), ComboBox (edit text typed or set),
//   SpinButton (value changed).
// - Click: CheckBox (value changed, also by code), OptionButton (set True, also by code), ComboBox
//   (list index changed, also by code), and the user's left click on Label, Image, PictureBox,
//   CommandButton and QVButton.
// - DblClick, MouseDown/MouseMove/MouseUp, KeyDown/KeyPress/KeyUp, GotFocus/LostFocus: user input
//   only. Positions are in twips relative to the control; Button and Shift are the old masks
//   (VbKeys). Setting KeyCode or KeyAscii to 0 swallows the key; another KeyAscii types that
//   character instead.

#include <QObject>
#include <QPointF>

class Control;

class ControlEvents final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControlEvents)
public:
    explicit ControlEvents(Control* owner) : m_owner(owner) {}
    Control* owner() const { return m_owner; }
    /// The mask of the buttons held in the mouse event being raised (MouseDown's Button is only
    /// the button pressed).
    int buttonsHeld() const { return m_buttonsHeld; }

signals:
    void Click();
    void DblClick();
    void Change();
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);
    void GotFocus();
    void LostFocus(Qt::FocusReason reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Control* m_owner;
    int m_buttonsHeld = 0;
    bool m_pressed = false;        // a left press on the control awaits its release (Click)
    bool m_afterDblClick = false;  // the release that ends a double-click raises no Click
    bool m_resending = false;      // a key with a changed KeyAscii is being delivered again
    // The last first press, to know the second press of a double-click (which raises no MouseDown).
    quint64 m_firstPressTime = 0;
    QPointF m_firstPressPos;
    bool m_hasFirstPress = false;
};
