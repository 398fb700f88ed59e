#pragma once
// The colour and font dialogs, the text caret, enabling a group of controls, pairing a text box with
// a spin and opening a web address; the colour and text conversions come with CommonAPIsText.h.
// Nothing here logs or shows a message; each routine ignores a failing step or gives a neutral value.

#include "common/CommonAPIsText.h"
#include "platform/forms/Control.h"
#include "platform/forms/SpinButton.h"
#include "platform/forms/TextBox.h"

#include <QFont>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace CommonAPIs {

/// The colour dialog on the control's back colour. A choice becomes the back colour and clears the
/// Tag (True). Cancel keeps the colour (False); a "nocolor" picture box keeps its crossed look.
bool PickColor(Control& ctl);
/// The font dialog on a font and a colour. A choice gives a new font (name, bold, italic, underline,
/// size; no strikethrough), sets `color` and cancelled False. Cancel gives nothing and sets
/// cancelled True, leaving `color` alone.
std::optional<QFont> PickFont(const QFont& font, int32_t& color, bool& cancelled);
/// The text box shows the spin's value.
void SyncTextFromSpin(TextBox& text, SpinButton& spin);
/// The spin takes the text as a 16-bit integer (rounded half to even); a text that is no number,
/// lies outside the 16-bit range or outside the spin's range changes nothing.
void SyncSpinFromText(TextBox& text, SpinButton& spin);
/// True when the box is empty or holds a number (C symbols) within the spin's range: what a number
/// box with a spin may hand to the chart.
bool SpinAcceptsText(const TextBox& text, const SpinButton& spin);
/// Hides the caret, then sets Enabled of every control given (null members are skipped).
void SetControlsEnabled(bool enabled, const QList<Control*>& controls);
/// The caret is Qt's own business; the pair is kept for the callers and does nothing.
void ShowTextCaret(int32_t hwnd);
void HideTextCaret(int32_t hwnd);
/// Opens `target` in the desktop's browser through the URL opener when it is a well-formed http or
/// https address with a host; anything else (a file, a program, another scheme) is ignored. No
/// shell is involved and no owner window is needed, so `hwnd` is not used.
void OpenInShell(int32_t hwnd, const QString& target);

} // namespace CommonAPIs
