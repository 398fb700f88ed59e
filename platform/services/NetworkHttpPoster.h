#pragma once
// Posts through QNetworkAccessManager, one manager per post. TLS errors are never ignored. The
// wait runs a local event loop that leaves user input queued; an answer that takes longer than
// the time-out counts as no answer.

#include "platform/services/HttpPoster.h"

class NetworkHttpPoster final : public HttpPoster {
public:
    static constexpr int kDefaultTimeoutMs = 30000;

    explicit NetworkHttpPoster(int timeoutMs = kDefaultTimeoutMs) : m_timeoutMs(timeoutMs) {}

    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

protected:
    HttpResponse send(const QUrl& url, const Headers& headers, const QByteArray& body) override;

private:
    int m_timeoutMs;
};
