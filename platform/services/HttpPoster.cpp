/*
 * Checks each address in post() before the installed poster's send() sees it, so an implementation
 * need not repeat the test.
 */
#include "platform/services/HttpPoster.h"

#include "platform/services/NetworkHttpPoster.h"
#include "platform/vb/ServiceSlot.h"

#include <QHostAddress>

namespace {
// The service in use: the installed one, else the default made on first use.
using Slot = vb::ServiceSlot<HttpPoster, NetworkHttpPoster>;
} // namespace

HttpResponse HttpPoster::post(const QUrl& url, const Headers& headers, const QByteArray& body) {
    if (!isAllowedUrl(url)) {
        // The status stays 0, so answered() is false and callers handle a refusal like a network
        // failure.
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
    // A relative address can be valid yet have no host.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    return scheme == u"http" && isLoopbackHost(url.host());
}

HttpPoster& HttpPoster::instance() {
    return Slot::instance();
}

void HttpPoster::setInstance(std::unique_ptr<HttpPoster> poster) {
    Slot::setInstance(std::move(poster));
}
