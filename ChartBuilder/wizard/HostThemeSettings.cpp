#include "HostThemeSettings.h"

namespace HostThemeSettings {

// The host application's object model arrives with the host stand-in; until then no host offers
// theme settings.
vb::AttributeDictionaryPtr fromHost(const std::shared_ptr<IHostApplication>& /*host*/) {
    return nullptr;
}

} // namespace HostThemeSettings
