#include "platform/services/UrlOpener.h"

#include "platform/services/DesktopUrlOpener.h"

namespace {
UrlOpener* g_installed = nullptr;
}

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
    static DesktopUrlOpener desktop;
    return g_installed ? *g_installed : desktop;
}

void UrlOpener::setInstance(UrlOpener* opener) {
    g_installed = opener;
}
