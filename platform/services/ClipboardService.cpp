#include "platform/services/ClipboardService.h"

#include "platform/services/SystemClipboard.h"
#include "platform/vb/ServiceSlot.h"

namespace {
// The service in use: the installed one, else the default made on first use.
using Slot = vb::ServiceSlot<ClipboardService, SystemClipboard>;
} // namespace

QString ClipboardService::toCrLf(const QString& text) {
    const QStringView view(text);
    // A text whose every LF follows a CR, with as many CRs as LFs, is all CR LF already: it is
    // handed on as it is. Both scans are fast; a copy of a large paste is not.
    bool allCrLf = view.count(u'\r') == view.count(u'\n');
    for (qsizetype lf = view.indexOf(u'\n'); allCrLf && lf >= 0; lf = view.indexOf(u'\n', lf + 1))
        allCrLf = lf > 0 && view[lf - 1] == u'\r';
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
