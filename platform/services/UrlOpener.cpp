#include "platform/services/UrlOpener.h"

#include "platform/services/DesktopUrlOpener.h"
#include "platform/vb/ServiceSlot.h"

namespace {
// The service in use: the installed one, else the default made on first use.
using Slot = vb::ServiceSlot<UrlOpener, DesktopUrlOpener>;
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
    return Slot::instance();
}

void UrlOpener::setInstance(std::unique_ptr<UrlOpener> opener) {
    Slot::setInstance(std::move(opener));
}
