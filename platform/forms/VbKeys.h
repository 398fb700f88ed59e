#pragma once
// The old keyboard codes: key codes (the virtual-key numbers: letters 65-90, digits 48-57, Esc 27,
// Delete 46, F1 112 ...), the Shift mask (Shift 1, Ctrl 2, Alt 4), the mouse button mask (left 1,
// right 2, middle 4) and the character code of a key press.

#include <Qt>

class QKeyEvent;

namespace VbKeys {

inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

inline constexpr int kKeyBack = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyDelete = 46;

/// The key code of a Qt key; 0 for a key without one. Backtab counts as Tab (the Shift mask says the rest).
int keyCode(int qtKey);
/// The Shift mask of Qt modifiers.
int shiftMask(Qt::KeyboardModifiers modifiers);
/// The Shift mask of a key event; Backtab adds Shift even where the platform reports none.
int shiftMask(const QKeyEvent& event);
/// The character code a key press raises: 8 Backspace, 13 Enter, 27 Esc, else the typed character
/// when it is printable (32 and above, not 127); 0 when the key raises no key press.
int keyAscii(const QKeyEvent& event);
/// The button mask of Qt buttons.
int buttonMask(Qt::MouseButtons buttons);

} // namespace VbKeys
