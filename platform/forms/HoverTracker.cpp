#include "HoverTracker.h"

#include "platform/forms/PointerState.h"

#include <QWidget>

HoverTracker::HoverTracker(QObject* parent, int intervalMs) : QObject(parent) {
    // A child like any other timer of the window, so that unloading the window stops it too.
    m_timer.setParent(this);
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &HoverTracker::tick);
}

void HoverTracker::tick() {
    if (m_handler)
        m_handler();
}

bool HoverTracker::isOver(const QWidget* control, const QWidget* window) {
    if (!control || !window)
        return false;
    PointerState& state = PointerState::instance();
    if (state.activeWindow() != window)
        return false;
    const QPoint topLeft = control->mapToGlobal(QPoint(0, 0));
    const QPoint cursor = state.cursorPos();
    // QRect::right() is left + width - 1; the old test counted the edge one further in.
    return cursor.x() >= topLeft.x() && cursor.x() <= topLeft.x() + control->width() && cursor.y() >= topLeft.y() &&
           cursor.y() <= topLeft.y() + control->height();
}
