/*
 * Shows Qt's own colour dialog over the active window, unless another service has been installed
 * in the slot that instance() reads.
 */
#include "ColorDialogService.h"

#include "platform/vb/ServiceSlot.h"

#include <QApplication>
#include <QColorDialog>

namespace {

class QtColorDialogService final : public ColorDialogService {
public:
    std::optional<QColor> pickColor(const QColor& initial, bool openOnInitial) override {
        // With no active window the parent is null and the dialog stands alone.
        QColorDialog dialog(openOnInitial ? initial : QColor(Qt::black), QApplication::activeWindow());
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedColor();
    }
};

// The service in use: the installed one, else the Qt version made on first use.
using Slot = vb::ServiceSlot<ColorDialogService, QtColorDialogService>;

} // namespace

ColorDialogService& ColorDialogService::instance() {
    return Slot::instance();
}

void ColorDialogService::setInstance(std::unique_ptr<ColorDialogService> service) {
    Slot::setInstance(std::move(service));
}

// Each call makes a separate service owned by the caller; it is not installed until passed to
// setInstance().
std::unique_ptr<ColorDialogService> ColorDialogService::createQtService() {
    return std::make_unique<QtColorDialogService>();
}
