#pragma once
// Ends the one process a watch belongs to.

class ProcessKiller {
public:
    virtual ~ProcessKiller() = default;
    virtual void kill() = 0;
};
