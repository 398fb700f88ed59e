#include "platform/services/HttpPoster.h"

#include "platform/services/NetworkHttpPoster.h"

#include <QHostAddress>

namespace {
// The service in use; made on first use when none was installed.
std::unique_ptr<HttpPoster>& slot() {
    static std::unique_ptr<HttpPoster> service;
    return service;
}
} // namespace

HttpResponse HttpPoster::post(const QUrl& url, const Headers& headers, const QByteArray& body) {
    if (!isAllowedUrl(url)) {
        HttpResponse refused;
        refused.error = QStringLiteral("Address refused: ") + url.toDisplayString();
        return refused;
    }
    return send(url, headers, body);
}

bool HttpPoster::isLoopbackHost(const QString& host) {
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool HttpPoster::isAllowedUrl(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    return scheme == u"http" && isLoopbackHost(url.host());
}

HttpPoster& HttpPoster::instance() {
    if (!slot())
        slot() = std::make_unique<NetworkHttpPoster>();
    return *slot();
}

void HttpPoster::setInstance(std::unique_ptr<HttpPoster> poster) {
    slot() = std::move(poster);
}
