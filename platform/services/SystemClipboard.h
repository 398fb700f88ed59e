#pragma once
// The desktop's clipboard (QClipboard's Clipboard mode, not the selection).

#include "platform/services/ClipboardService.h"

class SystemClipboard final : public ClipboardService {
public:
    void setText(const QString& text) override;
    void setImage(const QImage& image) override;
    void clear() override;

protected:
    QString rawText() override;
};
