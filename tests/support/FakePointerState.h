#pragma once
// A pointer state the test sets by hand: cursor position, active window, buttons, Tab key.

#include "platform/forms/PointerState.h"

#include <QPointer>
#include <QWidget>

class FakePointerState final : public PointerState {
public:
    QPoint cursor;
    QPointer<QWidget> active;
    bool leftDown = false;
    bool pressed = false;
    bool tabDown = false;

    QPoint cursorPos() const override { return cursor; }
    QWidget* activeWindow() const override { return active; }
    bool isLeftButtonDown() const override { return leftDown; }
    bool takePressedSinceLastRead() override {
        const bool p = pressed;
        pressed = false;
        return p;
    }
    bool isTabKeyDown() const override { return tabDown; }
};
