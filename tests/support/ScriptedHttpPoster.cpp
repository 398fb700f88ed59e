/*
 * Logs the request, then hands out the oldest queued response; with none left, the reply carries
 * status 0 and a text.
 */
#include "ScriptedHttpPoster.h"

#include <gtest/gtest.h>

HttpResponse ScriptedHttpPoster::send(const QUrl& url, const Headers& headers, const QByteArray& body) {
    m_requests.append({url, headers, body});
    if (m_script.isEmpty()) {
        ADD_FAILURE() << "Unscripted HTTP post to " << url.toString().toStdString();
        return HttpResponse{0, {}, QStringLiteral("unscripted post")};
    }
    return m_script.dequeue();
}
