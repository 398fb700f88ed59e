#pragma once
// The window's side of a busy run (vb::EventPump::Busy): while a command that pumps is under way,
// the window shows a busy cursor, and the user's input that reaches the window anyway (a stoppable
// command's pumps let it run, a test or a nested loop sends it) is kept, a copy of each event, and
// delivered in order once the command has ended (vb::EventPump::afterBusy), as the input the pumps
// leave queued is. Only what stops a stoppable command (its stop controls, Esc) acts during it.
// Commands that arrive other than by input (a timer, a call) ask refuse().
//
//   vb::EventPump::Busy ──observer──> BusyGate ──filter──> the application's input
//                                        ├──held input──> vb::EventPump::afterBusy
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
    /// Whether `event`, user input on its way to the window through `watched`, waits.
    bool holds(QObject* watched, QEvent* event);
    /// Keeps a copy of `event` for `receiver`, delivered after the commands waiting now.
    void hold(QObject* receiver, const QEvent* event);
    void deliver(QObject* receiver, QEvent* event);
    /// Whether `event` is input the window system queued for the window before a command closed it.
    bool closedWindowInput(QObject* watched, QEvent* event) const;

    QPointer<QWidget> m_window;
    int m_observer = 0;
    int m_waiting = 0;             ///< held inputs not yet delivered
    bool m_delivering = false;     ///< a held input is being delivered
    bool m_buttonLetThrough = false; ///< a press went to a stop control: its release and drags follow it
};
