#include "ModalRunner.h"

#include "platform/vb/EventPump.h"

#include <QApplication>
#include <gtest/gtest.h>

ModalRunner::ModalRunner(int guardMs) {
    m_poll.setInterval(0);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
    m_guard.setSingleShot(true);
    // Slow builds (sanitizers) stretch the guard; it catches a hung modal loop, not slowness.
    m_guard.setInterval(TestTimes::scaled(guardMs));
    QObject::connect(&m_guard, &QTimer::timeout, [this] { guard(); });
    m_guard.start();
}

ModalRunner::~ModalRunner() {
    m_poll.stop();
    m_guard.stop();
}

void ModalRunner::whenModal(std::function<void(QWidget*)> driver) {
    m_driver = std::move(driver);
    m_poll.start();
}

void ModalRunner::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    // The timer also fires in the pumps of a command that lets events run (the preview's first
    // drawing of a large chart, say), which hold a user's input and where the window refuses a
    // click: the driver acts, as a user's input arrives, at a turn of an event loop of its own.
    if (vb::EventPump::pumping())
        return;
    m_poll.stop();
    m_ran = true;
    if (m_driver)
        m_driver(modal);
}

void ModalRunner::guard() {
    m_timedOut = true;
    m_poll.stop();
    ADD_FAILURE() << "a modal window was still open when the guard timer fired";
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            w->hide(); // hiding ends a dialog's exec()
    }
}
