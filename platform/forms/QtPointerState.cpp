/*
 * Watches the application's events through a filter and latches presses and the Tab key in two
 * flags for pollers to read. The cursor position, active window and left button are asked of Qt at
 * the moment of the call.
 */
#include "QtPointerState.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>

QtPointerState::QtPointerState() {
    // The filter is installed only here, so an object built before the application exists records
    // no presses or keys.
    if (qApp)
        qApp->installEventFilter(this);
}

QtPointerState::~QtPointerState() {
    if (qApp)
        qApp->removeEventFilter(this);
}

QPoint QtPointerState::cursorPos() const {
    return QCursor::pos();
}

QWidget* QtPointerState::activeWindow() const {
    return QApplication::activeWindow();
}

bool QtPointerState::isLeftButtonDown() const {
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

bool QtPointerState::takePressedSinceLastRead() {
    const bool pressed = m_pressed;
    m_pressed = false;
    return pressed;
}

bool QtPointerState::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_pressed = true;
        break;
    case QEvent::ApplicationDeactivate:
        m_pressed = true; // a press outside the application
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt hands a key event to the window object before the widget; the widget delivery is the
        // one counted. An auto-repeat release comes while the key is still held, so it leaves Tab
        // down.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && watched->isWidgetType())
            m_tabDown = event->type() == QEvent::KeyPress || key->isAutoRepeat();
        break;
    }
    default:
        break;
    }
    return false;
}
