#pragma once
// Asks the watched client whether a window token is alive, with a time limit.

#include <cstdint>
#include <functional>

enum class PingResult {
    Answered, ///< the window answered in time
    Gone,     ///< the window or its client no longer exists
    NoAnswer, ///< no answer within the time limit
};

class PingTransport {
public:
    virtual ~PingTransport() = default;
    /// Calls `done` once, later, from the event loop. Destroying the transport drops pending calls.
    virtual void ping(uint32_t token, int timeoutMs, std::function<void(PingResult)> done) = 0;
};
