/*
 * Hands the address to the desktop; true does not prove that a page loaded.
 */
#include "platform/services/DesktopUrlOpener.h"

#include <QDesktopServices>

bool DesktopUrlOpener::openWebUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}
