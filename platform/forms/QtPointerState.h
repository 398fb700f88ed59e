#pragma once
// PointerState read from Qt. Presses and the Tab key are recorded by an application-wide filter in
// the same dispatch that gives a control its press, so a control's own press handler always runs
// before a poller sees the press.

#include "platform/forms/PointerState.h"

#include <QObject>

class QtPointerState final : public QObject, public PointerState {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QtPointerState)
public:
    QtPointerState();
    ~QtPointerState() override;

    QPoint cursorPos() const override;
    QWidget* activeWindow() const override;
    bool isLeftButtonDown() const override;
    bool takePressedSinceLastRead() override;
    bool isTabKeyDown() const override { return m_tabDown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_pressed = false;
    bool m_tabDown = false;
};
