/*
 * Translates Qt's key, modifier and mouse button values into the numbers the old forms used,
 * keeping no state. A key press has two readings here: keyCode names the key from its Qt number
 * alone, while keyAscii needs the event, since a typed character comes from its text. The Shift
 * mask is built from the modifiers, and the event overload then corrects it for Backtab.
 */
#include "VbKeys.h"

#include <QKeyEvent>

namespace VbKeys {

int keyCode(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // same numbers as the virtual keys
    // Qt numbers F1 to F24 without gaps, so the offset carries over: F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Menu: return 93;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    case Qt::Key_Semicolon: return 186;
    default: return 0;
    }
}

int shiftMask(Qt::KeyboardModifiers modifiers) {
    int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= kShiftMask;
    if (modifiers & Qt::ControlModifier)
        mask |= kCtrlMask;
    if (modifiers & Qt::AltModifier)
        mask |= kAltMask;
    return mask;
}

int shiftMask(const QKeyEvent& event) {
    int mask = shiftMask(event.modifiers());
    // Setting the bit with "or" leaves the mask right when the platform has reported Shift as
    // well.
    if (event.key() == Qt::Key_Backtab)
        mask |= kShiftMask;
    return mask;
}

int keyAscii(const QKeyEvent& event) {
    // These are answered by key before the text is looked at: the text of Enter or Esc is a
    // control character, which the range test below would turn into 0.
    switch (event.key()) {
    case Qt::Key_Backspace: return kKeyBack;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyReturn;
    case Qt::Key_Escape: return kKeyEscape;
    default: break;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    // Ctrl+A can arrive as the text U+0001, which is below 32 and so gives 0.
    const char16_t c = text.at(0).unicode();
    return (c >= 32 && c != 127) ? int(c) : 0;
}

int buttonMask(Qt::MouseButtons buttons) {
    int mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= kLeftButton;
    if (buttons & Qt::RightButton)
        mask |= kRightButton;
    if (buttons & Qt::MiddleButton)
        mask |= kMiddleButton;
    return mask;
}

} // namespace VbKeys
