#pragma once
// Closes a group of floating panels when the user presses the left mouse button outside them or
// their window loses activation. It watches the application's input only while armed, so an idle
// wizard pays nothing; a press on a panel or anything on it counts as inside, and a press on one of
// the group's enabled openers is left to the opener's own click (which opens or closes the panel).
// While one of the program's own dialogs is up over the window (a colour dialog opened from a
// panel), nothing closes.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class FloatingPanelCloser final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FloatingPanelCloser)
public:
    explicit FloatingPanelCloser(QObject* parent = nullptr) : QObject(parent) {}
    ~FloatingPanelCloser() override;

    void addPanel(QWidget* panel) { m_panels.append(panel); }
    void addOpener(QWidget* opener) { m_openers.append(opener); }

    /// Starts watching (idempotent).
    void arm();
    /// Stops watching; the panels stay as they are.
    void disarm();
    bool isArmed() const { return m_armed; }
    /// Whether `widget` is a panel of the group or lies on one.
    bool isInside(const QWidget* widget) const;

signals:
    /// The group was hidden by a press outside or by deactivation; the closer is disarmed.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeAll();
    bool ownDialogIsUp() const;

    QList<QPointer<QWidget>> m_panels;
    QList<QPointer<QWidget>> m_openers;
    bool m_armed = false;
};
