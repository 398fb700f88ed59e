#pragma once
// The probe's timer, single-shot: production runs it on the event loop, tests on a virtual clock.

#include <functional>

class ProbeTimer {
public:
    virtual ~ProbeTimer() = default;
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    void setCallback(std::function<void()> callback) { m_callback = std::move(callback); }

protected:
    void fire() {
        if (m_callback)
            m_callback();
    }

private:
    std::function<void()> m_callback;
};
