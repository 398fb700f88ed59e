#include "platform/services/UrlOpener.h"

#include "platform/services/DesktopUrlOpener.h"

namespace {
// The service in use; made on first use when none was installed.
std::unique_ptr<UrlOpener>& slot() {
    static std::unique_ptr<UrlOpener> service;
    return service;
}
} // namespace

bool UrlOpener::open(const QUrl& url) {
    return isWebUrl(url) && openWebUrl(url);
}

bool UrlOpener::isWebUrl(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

UrlOpener& UrlOpener::instance() {
    if (!slot())
        slot() = std::make_unique<DesktopUrlOpener>();
    return *slot();
}

void UrlOpener::setInstance(std::unique_ptr<UrlOpener> opener) {
    slot() = std::move(opener);
}
