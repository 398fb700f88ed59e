#pragma once
// The desktop's own handler for web addresses (QDesktopServices).

#include "platform/services/UrlOpener.h"

class DesktopUrlOpener final : public UrlOpener {
protected:
    bool openWebUrl(const QUrl& url) override;
};
