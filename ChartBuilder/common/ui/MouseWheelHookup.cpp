/*
 * Watches one window through an event filter, gathers its vertical wheel movement into whole
 * notches and passes these to the grid with the button and key flags. The filter object is the
 * only state, one per thread, created at first use and reused by each hook.
 */
#include "MouseWheelHookup.h"

#include "platform/vb/StepLog.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

namespace MouseWheelHookup {

namespace {

class WheelFilter final : public QObject {
public:
    MouseWheelTarget* grid = nullptr;
    QPointer<QWidget> window;
    int remainder = 0; // touchpads send parts of a notch; whole notches are passed on

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window || event->type() != QEvent::Wheel || !grid)
            return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        remainder += wheel->angleDelta().y();
        // Three deltas of 50 make 150: one notch is passed on and 30 stays for the next event.
        // Division truncates towards zero, so -150 likewise gives -1 and leaves -30.
        const int notches = remainder / 120;
        if (notches == 0)
            return false;
        remainder -= notches * 120;
        int32_t fwKeys = 0;
        const Qt::MouseButtons buttons = wheel->buttons();
        const Qt::KeyboardModifiers modifiers = wheel->modifiers();
        if (buttons & Qt::LeftButton)
            fwKeys |= 0x1;
        if (buttons & Qt::RightButton)
            fwKeys |= 0x2;
        if (modifiers & Qt::ShiftModifier)
            fwKeys |= 0x4;
        if (modifiers & Qt::ControlModifier)
            fwKeys |= 0x8;
        if (buttons & Qt::MiddleButton)
            fwKeys |= 0x10;
        // Several notches in one event go out as a single call, for example 240 for two. The
        // target takes references, hence the local variables; what it writes to them is not read
        // back.
        int32_t zDelta = notches * 120;
        int32_t xPos = int32_t(wheel->globalPosition().x());
        int32_t yPos = int32_t(wheel->globalPosition().y());
        // A failure in the grid must not escape the event dispatch.
        vb::skipOnError([&] { grid->MouseWheel(fwKeys, zDelta, xPos, yPos); });
        return false; // the window gets the wheel as well
    }
};

WheelFilter& state() {
    thread_local WheelFilter filter;
    return filter;
}

} // namespace

void HookMouseWheel(MouseWheelTarget* grid, QWidget* window) {
    UnhookMouseWheel(); // never a hook over a hook
    if (!grid || !window)
        return;
    WheelFilter& s = state();
    // A plain pointer, unlike the window: the grid must stay alive until the hook is undone or
    // moved.
    s.grid = grid;
    s.window = window;
    // A part notch from the earlier window must not count towards this one.
    s.remainder = 0;
    window->installEventFilter(&s);
}

void UnhookMouseWheel() {
    WheelFilter& s = state();
    // Null when the window was destroyed while hooked; its filter list went with it.
    if (s.window)
        s.window->removeEventFilter(&s);
    s.window = nullptr;
    s.grid = nullptr;
}

} // namespace MouseWheelHookup
