// Loaded into a program with LD_PRELOAD, it presses the wizard's Finish button once the window
// shows it, as a user would, and the OK of a message box (the wizard's word that it could not open
// a chart): the install test drives the installed vurlo-host with it, which knows nothing of it.
// Nothing happens in a program without a QApplication.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

void pressFinishWhenShown() {
    QCoreApplication* application = QCoreApplication::instance();
    // Started from the event loop, once the application is whole.
    QMetaObject::invokeMethod(
        application,
        [application] {
            if (!qobject_cast<QApplication*>(application))
                return;
            auto* timer = new QTimer(application);
            timer->setInterval(50);
            QObject::connect(timer, &QTimer::timeout, [timer] {
                for (QWidget* window : QApplication::topLevelWidgets()) {
                    if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                            ok->click();
                            return;
                        }
                    }
                    auto* button = window->findChild<QAbstractButton*>(QStringLiteral("btnFin"));
                    if (button && button->isVisible() && button->isEnabled()) {
                        timer->stop();
                        button->click();
                        return;
                    }
                }
            });
            timer->start();
        },
        Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(pressFinishWhenShown)
