#pragma once
// The web hosts the system links to and posts to. They come from the settings store (application
// "vurlo", section "web", keys "host" for the maker's site and "statusPage" for the social
// network's status page, valued by the packaged system settings file); the code holds none.

#include <QString>
#include <QUrl>

class WebSettings {
public:
    /// The maker's web host ("web/host"); "" when unset.
    static QString host();
    /// The social network's web host for the status page ("web/statusPage"); "" when unset.
    static QString statusPage();

    /// The https address of `path` (which may carry a query) on `authority` (a host with an
    /// optional port). Plain http only for a loopback host. An empty QUrl when `authority` is
    /// empty or more than a host and port.
    static QUrl address(const QString& authority, const QString& path);
};
