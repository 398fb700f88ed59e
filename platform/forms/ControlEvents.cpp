/*
 * Turns the Qt events of one control's widget into the old signals, working as an event filter
 * that sees each event before the widget does. Returning true withholds the event from the widget;
 * false lets it carry on. Mouse handling keeps state between events, since whether a release
 * counts as a Click depends on the press and double-click before it. Key handling passes codes to
 * handlers by reference and reads them back to swallow or replace the key.
 */
#include "ControlEvents.h"

#include "platform/forms/Control.h"
#include "platform/forms/VbKeys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>

namespace {

double twipsX(const QMouseEvent* e) {
    return Twips::fromPixels(e->position().x());
}
double twipsY(const QMouseEvent* e) {
    return Twips::fromPixels(e->position().y());
}

// The Qt key that types a character, for a key press whose KeyAscii a handler changed.
int qtKeyForCharacter(int ascii) {
    // 'a' (97) gives 65, which is Qt::Key_A, and '5' (53) gives Qt::Key_5. Other characters get
    // Key_unknown and are carried by the event's text alone.
    const QChar c(ascii);
    if (c.isLetterOrNumber() && c.unicode() < 128)
        return c.toUpper().unicode();
    return Qt::Key_unknown;
}

} // namespace

bool ControlEvents::eventFilter(QObject* watched, QEvent* event) {
    QWidget* w = m_owner->widget();
    if (watched != w)
        return false;
    // A disabled control raises no press, release or click, as the old controls did; this filter
    // sees the events before the disabled widget drops them.
    const bool button = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
                        event->type() == QEvent::MouseButtonDblClick;
    if (button && !w->isEnabled())
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        m_owner->syncTwipsFromWidget();
        return false;
    case QEvent::MouseButtonPress: {
        const auto* e = static_cast<QMouseEvent*>(event);
        // Stored before any signal goes out, so a handler that calls buttonsHeld() reads the state
        // of this very event.
        m_buttonsHeld = VbKeys::buttonMask(e->buttons());
        if (e->button() == Qt::LeftButton) {
            // Qt sends the second press of a double-click before the DblClick; the old controls
            // raised DblClick alone. Qt's own test: the interval and distance since the first press.
            const QStyleHints* hints = QGuiApplication::styleHints();
            // With an interval of 400 ms, presses at 0, 200 and 350 ms on one spot count as first,
            // second, first: a match clears m_hasFirstPress, so the third press starts a new pair.
            const bool second =
                m_hasFirstPress && e->timestamp() - m_firstPressTime < quint64(hints->mouseDoubleClickInterval()) &&
                (e->position() - m_firstPressPos).manhattanLength() <= hints->mouseDoubleClickDistance();
            m_hasFirstPress = !second;
            m_firstPressTime = e->timestamp();
            m_firstPressPos = e->position();
            if (second)
                return m_owner->m_mouseSink;
            m_pressed = true;
            m_afterDblClick = false;
        }
        emit MouseDown(VbKeys::buttonMask(e->button()), VbKeys::shiftMask(e->modifiers()), twipsX(e), twipsY(e));
        return m_owner->m_mouseSink;
    }
    case QEvent::MouseButtonDblClick: {
        // The second press of a double-click raises DblClick only, as the old controls did.
        const auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            m_pressed = false;
            m_afterDblClick = true;
            emit DblClick();
        }
        return m_owner->m_mouseSink;
    }
    case QEvent::MouseButtonRelease: {
        const auto* e = static_cast<QMouseEvent*>(event);
        m_buttonsHeld = VbKeys::buttonMask(e->buttons());
        const bool left = e->button() == Qt::LeftButton;
        // A press dragged off the control and released outside raises MouseUp but no Click. On a
        // control 100 pixels wide, x counts as inside from 0 to 99 after rounding.
        const bool click = left && m_pressed && !m_afterDblClick && m_owner->m_clickFromMouse &&
                           w->rect().contains(e->position().toPoint());
        if (left) {
            m_pressed = false;
            m_afterDblClick = false;
        }
        const bool sink = m_owner->m_mouseSink;
        // A MouseUp or Click handler may destroy this object, so the sink flag is copied
        // beforehand and Click is raised only if the object survived.
        QPointer<ControlEvents> alive(this);
        emit MouseUp(VbKeys::buttonMask(e->button()), VbKeys::shiftMask(e->modifiers()), twipsX(e), twipsY(e));
        if (click && alive)
            emit Click();
        return sink;
    }
    case QEvent::MouseMove: {
        const auto* e = static_cast<QMouseEvent*>(event);
        m_buttonsHeld = VbKeys::buttonMask(e->buttons());
        // Button here is the mask of all buttons held, whereas MouseDown and MouseUp pass the one
        // that changed.
        emit MouseMove(VbKeys::buttonMask(e->buttons()), VbKeys::shiftMask(e->modifiers()), twipsX(e), twipsY(e));
        return m_owner->m_mouseSink;
    }
    case QEvent::KeyPress: {
        // The replacement key sent below passes through this filter again; without m_resending it
        // would raise KeyDown and KeyPress a second time.
        if (!m_owner->m_raisesKeys || m_resending)
            return false;
        auto* e = static_cast<QKeyEvent*>(event);
        const int originalCode = VbKeys::keyCode(e->key());
        if (originalCode != 0) {
            int code = originalCode;
            emit KeyDown(code, VbKeys::shiftMask(*e));
            // Only 0 has an effect; any other code a handler sets is dropped with the local
            // variable.
            if (code == 0)
                return true;
        }
        const int originalAscii = VbKeys::keyAscii(*e);
        if (originalAscii == 0)
            return false;
        int ascii = originalAscii;
        emit KeyPress(ascii);
        if (ascii == 0)
            return true;
        if (ascii != originalAscii) {
            // If a handler turns 97 into 65, the widget receives a new press with the text "A" and
            // the original is consumed. Delivery is synchronous, so m_resending covers just this
            // one event.
            QKeyEvent changed(QEvent::KeyPress, qtKeyForCharacter(ascii), e->modifiers(), QString(QChar(ascii)));
            m_resending = true;
            QApplication::sendEvent(w, &changed);
            m_resending = false;
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(event);
        // A held key repeats KeyDown and KeyPress, but its auto-repeat releases are skipped, so
        // KeyUp comes once, at the real release.
        if (!m_owner->m_raisesKeys || m_resending || e->isAutoRepeat())
            return false;
        int code = VbKeys::keyCode(e->key());
        if (code == 0)
            return false;
        emit KeyUp(code, VbKeys::shiftMask(*e));
        return code == 0;
    }
    case QEvent::FocusIn:
        emit GotFocus();
        return false;
    case QEvent::FocusOut:
        emit LostFocus(static_cast<QFocusEvent*>(event)->reason());
        return false;
    default:
        return false;
    }
}
