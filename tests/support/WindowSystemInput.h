#pragma once
// A user's keys, clicks and the window manager's close, sent through the window system's queue as
// they come from the display (asynchronous delivery): a pump that leaves the user's input queued
// leaves these queued too. Qt's private header: a source that includes this one is given it in
// tests/CMakeLists.txt.

#include <QString>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace WindowSystemInput {

using Async = QWindowSystemInterface::AsynchronousDelivery;

/// A key pressed and released on `window` (the focus window when null).
inline void key(QWindow* window, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QWindowSystemInterface::handleKeyEvent<Async>(window, QEvent::KeyPress, key, modifiers, text);
    QWindowSystemInterface::handleKeyEvent<Async>(window, QEvent::KeyRelease, key, modifiers, text);
}

/// A left click on the middle of `control`.
inline void click(QWidget* control) {
    QWindow* window = control->window()->windowHandle();
    const QPoint centre = control->rect().center();
    const QPointF local = control->mapTo(control->window(), centre);
    const QPointF global = control->mapToGlobal(centre);
    QWindowSystemInterface::handleMouseEvent<Async>(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                                    QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Async>(window, local, global, Qt::NoButton, Qt::LeftButton,
                                                    QEvent::MouseButtonRelease);
}

/// The window manager's close of `widget`'s window.
inline void close(QWidget* widget) {
    QWindowSystemInterface::handleCloseEvent<Async>(widget->window()->windowHandle());
}

} // namespace WindowSystemInput
