/*
 * Reads host names from the settings store on every call, trimmed of surrounding blanks, and
 * builds checked addresses from them.
 */
#include "platform/services/WebSettings.h"

#include "platform/services/HttpPoster.h"

#include "platform/files/SettingsStore.h"

namespace {
QString webValue(const QString& key) {
    return SettingsStore::get(QStringLiteral("vurlo"), QStringLiteral("web"), key).trimmed();
}
} // namespace

QString WebSettings::host() {
    return webValue(QStringLiteral("host"));
}

QString WebSettings::statusPage() {
    return webValue(QStringLiteral("statusPage"));
}

QUrl WebSettings::address(const QString& authority, const QString& path) {
    if (authority.isEmpty())
        return {};
    // The authority alone must make a valid address: no path, query, user or fragment of its own.
    const QUrl probe(QStringLiteral("https://") + authority, QUrl::StrictMode);
    // "example.org:8443" passes; "example.org/" is refused because its path is "/".
    if (!probe.isValid() || probe.host().isEmpty() || !probe.path().isEmpty() || probe.hasQuery() ||
        probe.hasFragment() || !probe.userInfo().isEmpty())
        return {};
    const QString scheme = HttpPoster::isLoopbackHost(probe.host()) ? QStringLiteral("http") : QStringLiteral("https");
    // The path is joined as plain text, so it must begin with "/" or it would run into the host or
    // port. The joined address is parsed again because the probe never saw the path.
    const QUrl url(scheme + QStringLiteral("://") + authority + path, QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}
