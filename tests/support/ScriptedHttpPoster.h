#pragma once
// Answers posts from a script and records them. A post with no scripted answer fails the test and
// gets no answer.

#include "platform/services/HttpPoster.h"

#include <QQueue>

class ScriptedHttpPoster final : public HttpPoster {
public:
    struct Request {
        QUrl url;
        Headers headers;
        QByteArray body;
    };

    /// The next post gets `response`.
    void answerNext(const HttpResponse& response) { m_script.enqueue(response); }
    void answerNextWithStatus(int status) { answerNext(HttpResponse{status, {}, {}}); }
    const QList<Request>& requests() const { return m_requests; }
    void clear() {
        m_script.clear();
        m_requests.clear();
    }

protected:
    HttpResponse send(const QUrl& url, const Headers& headers, const QByteArray& body) override;

private:
    QQueue<HttpResponse> m_script;
    QList<Request> m_requests;
};
