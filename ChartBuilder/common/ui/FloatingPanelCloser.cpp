/*
 * Filters the whole application's events while armed and hides the panels on an outside press or a
 * deactivation. The filter decides from the widget under the cursor, the openers and the active
 * modal window, and it consumes no event, so a press that closes the group still reaches its
 * target. Panels and openers are held weakly, so one that has been deleted is simply passed over.
 */
#include "FloatingPanelCloser.h"

#include <QApplication>
#include <QMouseEvent>

FloatingPanelCloser::~FloatingPanelCloser() {
    disarm();
}

void FloatingPanelCloser::arm() {
    if (m_armed)
        return;
    m_armed = true;
    qApp->installEventFilter(this);
}

void FloatingPanelCloser::disarm() {
    if (!m_armed)
        return;
    m_armed = false;
    // qApp is null once the application object is gone, which can be before the destructor runs.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool FloatingPanelCloser::isInside(const QWidget* widget) const {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        for (const auto& panel : m_panels) {
            if (panel && w == panel)
                return true;
        }
    }
    return false;
}

bool FloatingPanelCloser::ownDialogIsUp() const {
    const QWidget* modal = QApplication::activeModalWidget();
    for (const auto& panel : m_panels) {
        // A panel that is itself the modal window, or lies in it, does not count as a dialog over
        // the group.
        if (panel && modal && modal != panel->window())
            return true;
    }
    return false;
}

bool FloatingPanelCloser::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton || ownDialogIsUp())
            return false;
        // The widget under the cursor, not the one the press has propagated to, decides.
        const QWidget* target = QApplication::widgetAt(press->globalPosition().toPoint());
        // widgetAt() finds nothing where no widget of this application lies; a receiver that is no
        // widget either leaves null, which counts as outside.
        if (!target)
            target = qobject_cast<QWidget*>(watched);
        if (isInside(target))
            return false;
        // A disabled opener takes no press of its own: the press lands beside the panel.
        for (const auto& opener : m_openers) {
            for (const QWidget* w = target; w; w = w->parentWidget()) {
                if (opener && w == opener && opener->isEnabled())
                    return false;
            }
        }
        closeAll();
    } else if (event->type() == QEvent::WindowDeactivate && !ownDialogIsUp()) {
        for (const auto& panel : m_panels) {
            if (panel && watched == panel->window()) {
                closeAll();
                break;
            }
        }
    }
    return false;
}

void FloatingPanelCloser::closeAll() {
    // Disarmed before hiding, since hiding a panel can itself deactivate a window and would bring
    // the filter back here.
    disarm();
    for (const auto& panel : m_panels) {
        if (panel)
            panel->hide();
    }
    // Sent last, so a slot may arm the closer again.
    emit closed();
}
