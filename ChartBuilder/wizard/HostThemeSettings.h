#pragma once
// The host add-in's theme settings, as opening a chart asks for them.

#include "platform/vb/OrderedDict.h"

#include <memory>

class IHostApplication;

namespace HostThemeSettings {

/// The settings that the first add-in whose lower-cased ProgID is "vurlo.powerpointaddin" returns
/// from GetThemeSettings; nothing without a host or such an add-in. A failing host, add-in or call
/// is logged (procedure "ShowEditForm") and counts as no settings.
vb::AttributeDictionaryPtr fromHost(const std::shared_ptr<IHostApplication>& host);

} // namespace HostThemeSettings
