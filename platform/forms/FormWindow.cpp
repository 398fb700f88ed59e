#include "FormWindow.h"

#include "platform/forms/Form.h"
#include "platform/forms/VbKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

FormWindow::FormWindow(const QString& name, QWidget* parent) : QDialog(parent), Control(this, name) {
    setName(name);
    setRaisesKeys(false); // a window's key events come from key preview
    setMouseSink(true);
}

FormWindow::~FormWindow() {
    if (m_keyPreview)
        qApp->removeEventFilter(this);
    for (Control* control : std::as_const(m_controls))
        control->m_form = nullptr;
}

void FormWindow::registerControl(Control* control) {
    if (!control || m_controls.contains(control))
        return;
    if (control->m_form && control->m_form != this)
        control->m_form->unregisterControl(control);
    control->m_form = this;
    m_controls.append(control);
}

void FormWindow::unregisterControl(Control* control) {
    // A control unloaded from an array lives on until its deferred delete, perhaps past this window.
    if (m_controls.removeOne(control) && control->m_form == this)
        control->m_form = nullptr;
}

Control* FormWindow::findControl(const QString& name) const {
    for (Control* control : m_controls) {
        if (control->name().compare(name, Qt::CaseInsensitive) == 0)
            return control;
    }
    return nullptr;
}

void FormWindow::setKeyPreview(bool on) {
    if (on == m_keyPreview)
        return;
    m_keyPreview = on;
    // An application filter sees a key before the focused control and its own filters do.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void FormWindow::setBorderless(bool on) {
    setWindowFlag(Qt::FramelessWindowHint, on);
}

void FormWindow::setPicture(const Picture& picture) {
    m_picture = picture;
    update();
}

bool FormWindow::requestUnload(UnloadMode mode) {
    if (m_unloading)
        return true;
    if (m_controller)
        return m_controller->unload(mode);
    finishUnload();
    return true;
}

void FormWindow::finishUnload() {
    if (m_unloading)
        return;
    m_unloading = true;
    emit Unloaded();
    hide(); // ends a modal show
    // The old runtime destroyed a window's timers with it. Here the window lives on until its deferred
    // delete, perhaps past the form object whose code its timers call.
    for (QTimer* timer : findChildren<QTimer*>())
        timer->stop();
    deleteLater();
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    // Skip QDialog's Esc (reject) and Enter (default button): the old forms had neither.
    QWidget::keyPressEvent(event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    if (m_unloading || requestUnload(UnloadMode::FromControlMenu))
        event->accept();
    else
        event->ignore();
}

void FormWindow::reject() {
    requestUnload(UnloadMode::FromCode);
}

void FormWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (!m_picture.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_picture.pixmap());
    }
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    // Installed on the application while key preview is on.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWidgetType())
        return previewKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

bool FormWindow::previewKey(QWidget* receiver, QKeyEvent* event) {
    if (!m_keyPreview || m_resending || receiver->window() != this)
        return false;
    // A key travels from the focused control up to its containers; preview it once, on its first stop.
    QWidget* focus = focusWidget();
    if (focus ? receiver != focus : receiver != this)
        return false;
    const int shift = VbKeys::shiftMask(*event);
    if (event->type() == QEvent::KeyRelease) {
        if (event->isAutoRepeat())
            return false;
        int code = VbKeys::keyCode(event->key());
        if (code == 0)
            return false;
        emit events()->KeyUp(code, shift);
        return code == 0;
    }
    QPointer<QWidget> alive(receiver);
    const int originalCode = VbKeys::keyCode(event->key());
    if (originalCode != 0) {
        int code = originalCode;
        emit events()->KeyDown(code, shift);
        if (code == 0 || !alive)
            return true;
    }
    const int originalAscii = VbKeys::keyAscii(*event);
    if (originalAscii == 0)
        return false;
    int ascii = originalAscii;
    emit events()->KeyPress(ascii);
    if (ascii == 0 || !alive)
        return true;
    if (ascii != originalAscii) {
        QKeyEvent changed(QEvent::KeyPress, QChar(ascii).isLetterOrNumber() ? int(QChar(ascii).toUpper().unicode()) : int(Qt::Key_unknown),
                          event->modifiers(), QString(QChar(ascii)));
        m_resending = true;
        QApplication::sendEvent(receiver, &changed);
        m_resending = false;
        return true;
    }
    return false;
}
