#include "HostThemeSettings.h"

#include "platform/host/IHostApplication.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"

namespace HostThemeSettings {

vb::AttributeDictionaryPtr fromHost(const std::shared_ptr<IHostApplication>& host) {
    if (!host)
        return nullptr;
    vb::AttributeDictionaryPtr settings;
    // A host or add-in that fails is logged and means "no host theme"; the opening goes on.
    vb::runSteps(u"ShowEditForm", u"frmChartBuilder", [&](int& step) {
        step = 20;
        for (const auto& addIn : host->comAddIns()) {
            step = 40;
            if (!addIn || vb::LCaseAscii(addIn->progId()) != u"vurlo.powerpointaddin")
                continue;
            step = 60;
            settings = addIn->getThemeSettings();
            break;
        }
    });
    return settings;
}

} // namespace HostThemeSettings
