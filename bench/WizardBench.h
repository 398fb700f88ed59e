#pragma once
// What the benches that open the wizard window share.

#include "platform/forms/FormWindow.h"
#include "wizard/ui/frmChartBuilder.h"

#include <QCoreApplication>
#include <QPointer>

namespace bench {

/// Ends the window as the end of a run does (WizardModule::destroyWizardForm): unloaded, then deleted
/// at once. An unload alone leaves the window to a deferred delete, which no event loop of a bench
/// program ever runs: every window, with its grid and preview, would stay and the heap would grow.
inline void freeWindow(frmChartBuilder& form) {
    const QPointer<FormWindow> window = form.window();
    form.unload();
    delete window.data();
    QCoreApplication::processEvents();
}

} // namespace bench
