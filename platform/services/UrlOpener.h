#pragma once
// Opens web addresses in the desktop's browser. Only http and https addresses are ever handed on,
// and never through a shell command. One injectable instance; the default is the desktop's opener.

#include <QUrl>
#include <memory>

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    /// Opens `url` when it is a valid http or https address with a host; false, and nothing
    /// opened, for anything else or when the desktop refuses.
    bool open(const QUrl& url);

    /// True for a valid http or https address that names a host.
    static bool isWebUrl(const QUrl& url);

    static UrlOpener& instance();
    /// Installs an opener; nullptr returns to the desktop's opener.
    static void setInstance(std::unique_ptr<UrlOpener> opener);

protected:
    /// Hands an address that passed the check to the browser.
    virtual bool openWebUrl(const QUrl& url) = 0;
};
