#pragma once
// The one way the system posts to a web server. The call waits for the answer; user input waits
// with it while painting, timers and the bus go on. One injectable instance; the default posts
// over the network.
//
// Only https addresses are posted to, and plain http to the loopback host (a local test server).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <utility>
#include <memory>

struct HttpResponse {
    /// The HTTP status of the answer; 0 when no answer came (refused address, network failure,
    /// time-out).
    int status = 0;
    QByteArray body;
    /// Why no answer came, for the log; "" when one did.
    QString error;

    bool answered() const { return status > 0; }
};

class HttpPoster {
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    virtual ~HttpPoster() = default;

    /// Posts `body` with `headers` to `url` and waits for the answer. An address that
    /// isAllowedUrl() refuses is not contacted and gives no answer.
    HttpResponse post(const QUrl& url, const Headers& headers, const QByteArray& body);

    /// True for a valid https address with a host, or an http address whose host is the
    /// loopback (127.0.0.1, ::1, localhost).
    static bool isAllowedUrl(const QUrl& url);
    static bool isLoopbackHost(const QString& host);

    static HttpPoster& instance();
    /// Installs a poster; nullptr returns to the network poster.
    static void setInstance(std::unique_ptr<HttpPoster> poster);

protected:
    /// Posts to an address that passed the check.
    virtual HttpResponse send(const QUrl& url, const Headers& headers, const QByteArray& body) = 0;
};
