#pragma once
// Small shared helpers of the wizard library.

#include <QString>

namespace mUtils {

/// Name of the error log file in the log folder.
inline constexpr char16_t kLogFileName[] = u"vurloChartWizard.log";

/// Writes one error-log record; never fails towards the caller.
void LogError(const QString& LineNumber, const QString& ErrCode, const QString& ErrDescription,
              const QString& ProcedureName, const QString& ModuleName);

} // namespace mUtils
