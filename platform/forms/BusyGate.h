#pragma once
// The window's side of a busy run (vb::EventPump::Busy): while a command that pumps is under way,
// the window shows a busy cursor, and input that reaches the window anyway goes only to the controls
// that stop the command (a stoppable command's Cancel, the window's Finish and Cancel); anything else is
// dropped with a word at the pointer. Commands that arrive other than by input ask refuse().
//
//   vb::EventPump::Busy ──observer──> BusyGate ──filter (while busy)──> the application's input
//                                        └──cursor──> the window

#include <QObject>
#include <QPointer>
#include <QWidget>

class BusyGate final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BusyGate)
public:
    /// Shows the busy state on `window` (its parent) for as long as the gate lives.
    explicit BusyGate(QWidget* window);
    ~BusyGate() override;

    /// `control` stops a stoppable command: its input goes through while one runs.
    static void markStopControl(QWidget* control);
    /// Whether `widget` or one of its parents stops a stoppable command.
    static bool isStopControl(const QWidget* widget);
    /// Says, at the pointer, that the window is busy and the command was not run.
    static void refuse();
    /// Says `text` at the pointer, where refuse() says its own: a refusal with its own reason.
    static void refuse(const QString& text);
    /// The text refuse() shows.
    static QString refusalText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void busyChanged(bool busy);

    QPointer<QWidget> m_window;
    int m_observer = 0;
    bool m_filtering = false;
};
