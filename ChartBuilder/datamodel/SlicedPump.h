#pragma once
// Lets pending events run by time slice during a long conversion; the clock is read only every
// few hundred items.

#include "platform/vb/EventPump.h"

class SlicedPump {
public:
    void tick() {
        if ((++m_items & 0xFF) == 0)
            vb::EventPump::doEvents();
    }

private:
    unsigned m_items = 0;
};
