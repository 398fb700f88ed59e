#pragma once
// A poll of the mouse, every 100 ms by default, for windows that swap pictures when the pointer is
// over a control. The window gives the work (a handler); tests call tick() instead of waiting.
// isOver() is the hover test: false unless the window is the active one; the control's right and
// bottom edges count as inside.

#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

class HoverTracker final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HoverTracker)
public:
    explicit HoverTracker(QObject* parent = nullptr, int intervalMs = 100);

    void setHandler(std::function<void()> handler) { m_handler = std::move(handler); }
    void start() { m_timer.start(); }
    void stop() { m_timer.stop(); }
    bool isActive() const { return m_timer.isActive(); }
    int interval() const { return m_timer.interval(); }
    /// Runs the handler once, as the timer does.
    void tick();

    /// True when `window` is the active window and the cursor lies within the control's rectangle,
    /// edges included (left <= x <= left + width, top <= y <= top + height, screen pixels).
    static bool isOver(const QWidget* control, const QWidget* window);

private:
    QTimer m_timer;
    std::function<void()> m_handler;
};
