/*
 * Two auto-repeating arrow buttons drive a value held here. A click emits its spin signal and then
 * goes through step(), which checks the range, sets the value with trySetValue() and writes it to
 * the buddy. A direct trySetValue() does not touch the buddy.
 */
#include "SpinButton.h"

#include "platform/forms/TextBox.h"
#include "platform/vb/Number.h"

#include <QToolButton>

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent), Control(this, QStringLiteral("SpinButton")), m_up(new QToolButton(this)),
      m_down(new QToolButton(this)) {
    for (QToolButton* arrow : {m_up, m_down}) {
        arrow->setAutoRepeat(true);
        arrow->setAutoRepeatDelay(500);
        arrow->setAutoRepeatInterval(50);
        // Clicking an arrow leaves the keyboard focus where it was.
        arrow->setFocusPolicy(Qt::NoFocus);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    connect(m_up, &QToolButton::clicked, events(), [this] {
        // Emitted before the step, so a handler still reads the old value, and a value or range it
        // sets is what the step works from.
        emit SpinUp();
        stepUp();
    });
    connect(m_down, &QToolButton::clicked, events(), [this] {
        emit SpinDown();
        stepDown();
    });
    setGeometryTwips(0, 0, 255, 285);
}

bool SpinButton::trySetValue(int value) {
    if (value < m_min || value > m_max)
        return false;
    if (value != m_value) {
        m_value = value;
        emit events()->Change();
    }
    // Setting the current value again also succeeds, without a Change.
    return true;
}

void SpinButton::setRange(int minimum, int maximum) {
    m_min = minimum;
    m_max = maximum;
}

void SpinButton::stepUp() {
    step(1);
}

void SpinButton::stepDown() {
    step(-1);
}

void SpinButton::step(int delta) {
    const int next = m_value + delta;
    // With the range 0 to 100, a step up from 100 is refused. So is a step down from 150, a value
    // setRange can leave behind, since 149 is outside too.
    if (next < m_min || next > m_max)
        return;
    trySetValue(next);
    // Writes m_value rather than next, because a Change handler may have set another value
    // meanwhile.
    if (m_buddy)
        m_buddy->setText(vb::CStr(m_value));
}

void SpinButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 19 splits into 9 and 10.
    m_down->setGeometry(0, half, width(), height() - half);
}
