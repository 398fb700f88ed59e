#include "platform/services/ClipboardService.h"

#include "platform/services/SystemClipboard.h"
#include "platform/vb/ServiceSlot.h"

namespace {
// The service in use: the installed one, else the default made on first use.
using Slot = vb::ServiceSlot<ClipboardService, SystemClipboard>;
} // namespace

QString ClipboardService::toCrLf(const QString& text) {
    const QStringView view(text);
    // A text whose every CR is followed by an LF, and every LF follows a CR, is all CR LF already:
    // it is handed on as it is. One pass over the units finds that out; a copy of a large paste, or
    // a search per line, costs more.
    const char16_t* const units = view.utf16();
    const qsizetype size = view.size();
    bool allCrLf = true;
    for (qsizetype i = 0; i < size && allCrLf; ++i) {
        if (units[i] == u'\r')
            allCrLf = i + 1 < size && units[++i] == u'\n';
        else
            allCrLf = units[i] != u'\n';
    }
    if (allCrLf)
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 8);
    qsizetype start = 0;
    for (qsizetype i = 0; i < view.size(); ++i) {
        const QChar c = view[i];
        if (c != u'\r' && c != u'\n')
            continue;
        out += view.sliced(start, i - start);
        out += u"\r\n";
        if (c == u'\r' && i + 1 < view.size() && view[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    out += view.sliced(start);
    return out;
}

ClipboardService& ClipboardService::instance() {
    return Slot::instance();
}

void ClipboardService::setInstance(std::unique_ptr<ClipboardService> service) {
    Slot::setInstance(std::move(service));
}
