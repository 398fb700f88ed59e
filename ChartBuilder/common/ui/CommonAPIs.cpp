/*
 * Runs the colour and font dialogs through their services, turning the int32_t colours into QColor
 * on the way in and back on the way out. Nothing is kept between calls: results go into the
 * control, the reference parameters or the return value. The text and spin routines are meant to
 * work as a pair, one for each direction, with a separate check for whether a text may be used at
 * all.
 */
#include "CommonAPIs.h"

#include "mGridUtilsSwatch.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/VbColor.h"
#include "platform/services/ColorDialogService.h"
#include "platform/services/FontDialogService.h"
#include "platform/services/UrlOpener.h"
#include "platform/vb/Number.h"

namespace CommonAPIs {

bool PickColor(Control& ctl) {
    const int32_t kept = ctl.backColor();
    const std::optional<QColor> chosen = ColorDialogService::instance().pickColor(VbColor::toQColor(kept), true);
    if (chosen) {
        ctl.setBackColor(VbColor::fromQColor(*chosen));
        // A "nocolor" tag left here would make a later cancel draw the crossed swatch over the
        // colour just chosen.
        ctl.setTag(QString());
        return true;
    }
    ctl.setBackColor(kept); // clears a picture box's drawing, so a "nocolor" box is drawn again
    if (ctl.tag() == QStringLiteral("nocolor")) {
        if (auto* box = dynamic_cast<PictureBox*>(&ctl))
            mGridUtils::DrawNoColorSwatch(*box);
    }
    return false;
}

std::optional<QFont> PickFont(const QFont& font, int32_t& color, bool& cancelled) {
    FontChoice initial;
    initial.family = font.family();
    // For a font sized in pixels pointSizeF() is -1, so the dialog then starts without a real
    // size.
    initial.points = font.pointSizeF();
    initial.bold = font.bold();
    initial.italic = font.italic();
    initial.underline = font.underline();
    initial.color = VbColor::toQColor(color);
    const std::optional<FontChoice> chosen = FontDialogService::instance().pickFont(initial);
    if (!chosen) {
        cancelled = true;
        return std::nullopt;
    }
    QFont result(chosen->family);
    result.setBold(chosen->bold);
    result.setItalic(chosen->italic);
    result.setUnderline(chosen->underline);
    // QFont takes no size of zero or less; the result then keeps the default size.
    if (chosen->points > 0)
        result.setPointSizeF(chosen->points);
    color = VbColor::fromQColor(chosen->color);
    cancelled = false;
    return result;
}

void SyncTextFromSpin(TextBox& text, SpinButton& spin) {
    text.setText(vb::CStr(spin.value()));
}

void SyncSpinFromText(TextBox& text, SpinButton& spin) {
    // Rounding comes before the range check: "2.5" is tried as 2, "3.5" as 4.
    if (const std::optional<int16_t> value = vb::CInt(text.text()))
        spin.trySetValue(*value);
}

bool SpinAcceptsText(const TextBox& text, const SpinButton& spin) {
    if (text.text().trimmed().isEmpty())
        return true;
    // Compared unrounded: with a maximum of 10, "10.4" fails here, though SyncSpinFromText would
    // try it as 10.
    const std::optional<double> value = vb::parseNumber(text.text());
    return value && *value >= spin.minimum() && *value <= spin.maximum();
}

void SetControlsEnabled(bool enabled, const QList<Control*>& controls) {
    HideTextCaret(0);
    for (Control* control : controls) {
        if (control)
            control->setOwnEnabled(enabled);
    }
}

void ShowTextCaret(int32_t hwnd) {
    Q_UNUSED(hwnd);
}

void HideTextCaret(int32_t hwnd) {
    Q_UNUSED(hwnd);
}

void OpenInShell(int32_t hwnd, const QString& target) {
    Q_UNUSED(hwnd);
    // Strict parsing: a malformed address is not guessed into a different one.
    UrlOpener::instance().open(QUrl(target, QUrl::StrictMode));
}

} // namespace CommonAPIs
