#pragma once
// Edits made from inside a long command's pumps, as a timer or a call of the host's would make them.

#include "platform/vb/EventPump.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <functional>

/// Counts the pumps from its making, every pump a slice (EventPump::setSliceMs(0)); at pump `at`
/// (from 1; 0: never) a timer makes `edit`, which so runs among the window's own events of that
/// pump. `edit` says whether it could be made (the window may still be in the making).
class PumpProbe {
public:
    PumpProbe(long long at, std::function<bool()> edit) {
        vb::EventPump::setSliceMs(0);
        vb::EventPump::setHandler([this, at, edit = std::move(edit)] {
            if (++pumps == at)
                QTimer::singleShot(0, &m_context, [this, edit] { edited = edit(); });
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }
    ~PumpProbe() { vb::EventPump::reset(); }
    PumpProbe(const PumpProbe&) = delete;
    PumpProbe& operator=(const PumpProbe&) = delete;
    long long pumps = 0;
    bool edited = false;

private:
    QObject m_context; // a timer of a probe gone never fires
};
