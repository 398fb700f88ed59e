/*
 * Makes an asynchronous Qt post look synchronous: a local event loop runs until the reply finishes
 * or the timer fires. Whether the reply has finished, not which signal ended the loop, then
 * decides between reading the answer and aborting.
 */
#include "platform/services/NetworkHttpPoster.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

HttpResponse NetworkHttpPoster::send(const QUrl& url, const Headers& headers, const QByteArray& body) {
    HttpResponse response;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);

    QNetworkReply* reply = manager.post(request, body);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(m_timeoutMs);
    // For a reply already finished, finished() will not come again, and the loop would sit until
    // the time-out.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!reply->isFinished()) {
        // Disconnect first: abort() emits finished() synchronously.
        QObject::disconnect(reply, nullptr, &loop, nullptr);
        reply->abort();
        response.error = QStringLiteral("No answer within %1 ms").arg(m_timeoutMs);
    } else {
        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.body = reply->readAll();
        // Without an HTTP status the attribute converts to 0, and the error text explains why. A
        // 404 or 500 is an answer: it keeps its status and body, and no error is set here.
        if (response.status <= 0) {
            response.status = 0;
            response.error = reply->errorString();
        }
    }
    delete reply;
    return response;
}
