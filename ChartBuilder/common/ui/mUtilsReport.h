#pragma once
// The bug report's debug information, and the status link that shares the product on a social
// network.

#include "platform/host/IHostApplication.h"

#include <QString>
#include <memory>

namespace mUtils {

/// ProgID of the chart controls the debug information lists (compared in lower case).
inline constexpr char16_t kChartControlProgId[] = u"Vurlo.VurloCharts";
/// The promotion text of the status link.
inline constexpr char16_t kStatusText[] = u"Currently building animated charts in PowerPoint using @vurlo";

/// One block per chart control on the slides of the presentation in the host's active window:
/// slide number, control name and version, chart name, size, version from "version.dat" and data
/// XML, one labelled line each, CR LF line ends; "--" between blocks of one slide, 35 "*" after
/// each slide's blocks. A member that cannot be read leaves its line out; a failing walk ends
/// early. "No charts found" when nothing is listed; "" for an empty application reference.
/// Never fails.
QString GetPresentationDebugInfo(const std::shared_ptr<IHostApplication>& application);

/// Opens the social network's status page ("web/statusPage") with the promotion text, encoded by
/// mXMLUtils::UrlEncode, in its "status" query, through CommonAPIs::OpenInShell. With no status page set, nothing opens and a record
/// is logged.
void PostStatusLink();

} // namespace mUtils
