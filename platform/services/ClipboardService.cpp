#include "platform/services/ClipboardService.h"

#include "platform/services/SystemClipboard.h"
#include "platform/vb/ServiceSlot.h"

namespace {
// The service in use: the installed one, else the default made on first use.
using Slot = vb::ServiceSlot<ClipboardService, SystemClipboard>;
} // namespace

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
    return Slot::instance();
}

void ClipboardService::setInstance(std::unique_ptr<ClipboardService> service) {
    Slot::setInstance(std::move(service));
}
