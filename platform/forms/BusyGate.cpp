#include "BusyGate.h"

#include "platform/vb/EventPump.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QToolTip>
#include <QWindow>

#include <memory>

namespace {
constexpr char kStopProperty[] = "vurloStopsBusyCommand";
} // namespace

BusyGate::BusyGate(QWidget* window) : QObject(window), m_window(window) {
    m_observer = vb::EventPump::addBusyObserver([this](bool busy) { busyChanged(busy); });
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    if (vb::EventPump::busy())
        busyChanged(true);
}

BusyGate::~BusyGate() {
    vb::EventPump::removeBusyObserver(m_observer);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    if (m_window)
        m_window->unsetCursor();
}

void BusyGate::markStopControl(QWidget* control) {
    if (control)
        control->setProperty(kStopProperty, true);
}

bool BusyGate::isStopControl(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (widget->property(kStopProperty).toBool())
            return true;
    }
    return false;
}

QString BusyGate::refusalText() {
    return QStringLiteral("The wizard is still working. Please wait until it has finished.");
}

void BusyGate::refuse() {
    refuse(refusalText());
}

void BusyGate::refuse(const QString& text) {
    QToolTip::showText(QCursor::pos(), text);
}

void BusyGate::busyChanged(bool busy) {
    if (m_window) {
        if (busy)
            m_window->setCursor(Qt::BusyCursor);
        else
            m_window->unsetCursor();
    }
    // Installed again, so that the gate sees the input before any filter installed since (the
    // window's key preview), which would act on it.
    if (busy && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

bool BusyGate::holds(QObject* watched, QEvent* event) {
    // Input waits while a command runs, and after it while input kept before it has not been
    // delivered, so that it runs in the order it came. A held input being
    // delivered, and the dialogs it opens, take input as ever.
    if (!vb::EventPump::busy() && (m_delivering || m_waiting == 0))
        return false;
    if (!m_window)
        return false;
    QWidget* top = m_window->window();
    // The window system's input comes to the window first, then to the control it is for; what a
    // test or a nested loop sends comes to the control directly. Other windows (a message box the
    // command opens) take their input as ever.
    const bool atWindow = watched->isWindowType();
    QWidget* control = nullptr;
    if (atWindow) {
        if (static_cast<QWindow*>(watched) != top->windowHandle())
            return false;
    } else if (watched->isWidgetType()) {
        control = static_cast<QWidget*>(watched);
        if (control->window() != top)
            return false;
    } else {
        return false;
    }
    const bool stoppable = vb::EventPump::stoppableBusy();
    switch (event->type()) {
    case QEvent::Close:
        // The window manager's close (the window's own close box is a control); a close the window
        // makes itself reaches the form as a call, which refuses it while busy.
        return atWindow;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!stoppable)
            return true;
        const QWidget* focus = atWindow ? top->focusWidget() : control;
        return static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape && !isStopControl(focus);
    }
    case QEvent::MouseMove:
        // The pointer passing over the window does nothing; a drag is input.
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
            return false;
        [[fallthrough]];
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease: {
        if (!stoppable)
            return true;
        if (!atWindow)
            return !isStopControl(control);
        const QPoint at = static_cast<QSinglePointEvent*>(event)->position().toPoint();
        const QWidget* under = top->childAt(at);
        const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        // A release or drag goes where its press went.
        const bool stops = press || !m_buttonLetThrough ? isStopControl(under) : true;
        if (press)
            m_buttonLetThrough = stops;
        return !stops;
    }
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return !stoppable || !isStopControl(control);
    default:
        return false;
    }
}

void BusyGate::hold(QObject* receiver, const QEvent* event) {
    // Delivered to where it came, the window or the control, as it would have been then: the
    // window finds the control under the pointer and the one with the focus as they are by then.
    std::shared_ptr<QEvent> copy(event->clone());
    ++m_waiting;
    vb::EventPump::afterBusy([gate = QPointer<BusyGate>(this), to = QPointer<QObject>(receiver), copy] {
        if (!gate)
            return;
        --gate->m_waiting;
        if (to)
            gate->deliver(to, copy.get());
    });
}

void BusyGate::deliver(QObject* receiver, QEvent* event) {
    const QScopedValueRollback delivering(m_delivering, true);
    QCoreApplication::sendEvent(receiver, event);
}

bool BusyGate::closedWindowInput(QObject* watched, QEvent* event) const {
    // Input queued for the window while a command closed it (Finish, a confirmed Cancel) comes
    // after the run has ended: the window no longer shows, its form is taken apart, and nothing of
    // it may run (the pointer's mere move reached controls already gone).
    if (!m_window || m_window->window()->isVisible() || !watched->isWindowType() ||
        static_cast<QWindow*>(watched) != m_window->window()->windowHandle())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

bool BusyGate::eventFilter(QObject* watched, QEvent* event) {
    if (closedWindowInput(watched, event))
        return true;
    if (!holds(watched, event))
        return false;
    hold(watched, event);
    // Taken here, so that it goes to no parent, and a close held keeps the window.
    event->setAccepted(event->type() != QEvent::Close);
    return true;
}
