#include "BusyGate.h"

#include "platform/vb/EventPump.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QToolTip>

namespace {
constexpr char kStopProperty[] = "vurloStopsBusyCommand";

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}
} // namespace

BusyGate::BusyGate(QWidget* window) : QObject(window), m_window(window) {
    m_observer = vb::EventPump::addBusyObserver([this](bool busy) { busyChanged(busy); });
    if (vb::EventPump::busy())
        busyChanged(true);
}

BusyGate::~BusyGate() {
    vb::EventPump::removeBusyObserver(m_observer);
    busyChanged(false);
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
    // The filter sees the application's input only while the run is busy.
    if (busy != m_filtering && QCoreApplication::instance()) {
        if (busy)
            QCoreApplication::instance()->installEventFilter(this);
        else
            QCoreApplication::instance()->removeEventFilter(this);
        m_filtering = busy;
    }
}

bool BusyGate::eventFilter(QObject* watched, QEvent* event) {
    // Input is held (queued) while an unstoppable command pumps, so what reaches the filter then was
    // sent directly; a stoppable command lets input run. Either way only the command's stop
    // controls and Esc take it.
    if (!vb::EventPump::busy() || !isUserInput(event->type()))
        return false;
    // Only the window's own commands wait: a message box or dialog the busy command opens takes its
    // input as ever.
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !m_window || widget->window() != m_window->window())
        return false;
    if (auto* key = dynamic_cast<QKeyEvent*>(event); key && key->key() == Qt::Key_Escape)
        return false;
    if (isStopControl(widget))
        return false;
    // Said when the click ends: a tool tip goes away at the next press or release.
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyPress)
        refuse();
    return true;
}
