#pragma once
// Records the web addresses the system asks to open; opens nothing.

#include "platform/services/UrlOpener.h"

#include <QList>

class RecordingUrlOpener final : public UrlOpener {
public:
    const QList<QUrl>& opened() const { return m_opened; }
    void clear() { m_opened.clear(); }

protected:
    bool openWebUrl(const QUrl& url) override {
        m_opened.append(url);
        return true;
    }

private:
    QList<QUrl> m_opened;
};
