#include "ColorDialogService.h"

#include <QApplication>
#include <QColorDialog>

namespace {

class QtColorDialogService final : public ColorDialogService {
public:
    std::optional<QColor> pickColor(const QColor& initial, bool openOnInitial) override {
        QColorDialog dialog(openOnInitial ? initial : QColor(Qt::black), QApplication::activeWindow());
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedColor();
    }
};

std::unique_ptr<ColorDialogService>& slot() {
    static std::unique_ptr<ColorDialogService> service;
    return service;
}

} // namespace

ColorDialogService& ColorDialogService::instance() {
    if (!slot())
        slot() = createQtService();
    return *slot();
}

void ColorDialogService::setInstance(std::unique_ptr<ColorDialogService> service) {
    slot() = std::move(service);
}

std::unique_ptr<ColorDialogService> ColorDialogService::createQtService() {
    return std::make_unique<QtColorDialogService>();
}
