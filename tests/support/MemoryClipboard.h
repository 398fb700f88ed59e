#pragma once
// A clipboard that lives in the test: what was put on it, and the text a test puts there.

#include "platform/services/ClipboardService.h"

class MemoryClipboard final : public ClipboardService {
public:
    void setText(const QString& text) override {
        m_text = text;
        m_image = QImage();
    }
    void setImage(const QImage& image) override {
        m_image = image;
        m_text.clear();
    }
    void clear() override {
        m_text.clear();
        m_image = QImage();
    }
    const QImage& image() const { return m_image; }

protected:
    QString rawText() override { return m_text; }

private:
    QString m_text;
    QImage m_image;
};
