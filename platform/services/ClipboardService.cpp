#include "platform/services/ClipboardService.h"

#include "platform/services/SystemClipboard.h"

namespace {
ClipboardService* g_installed = nullptr;
}

QString ClipboardService::toCrLf(const QString& text) {
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            out += u"\r\n";
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += u"\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

ClipboardService& ClipboardService::instance() {
    static SystemClipboard system;
    return g_installed ? *g_installed : system;
}

void ClipboardService::setInstance(ClipboardService* service) {
    g_installed = service;
}
