#include "mUtilsControls.h"

#include "platform/vb/Error.h"

#include <QWidget>

namespace mUtils {

bool AnyControlEnabled(const QList<QWidget*>& controls) {
    bool any = false;
    // Every member is looked at, so a missing one fails even after an enabled one.
    for (const QWidget* control : controls) {
        if (control == nullptr)
            throw vb::Error(vb::ErrorNumber::ObjectNotSet);
        if (!control->testAttribute(Qt::WA_ForceDisabled))
            any = true;
    }
    return any;
}

} // namespace mUtils
