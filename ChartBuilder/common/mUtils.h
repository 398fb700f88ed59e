#pragma once
// Small shared helpers of the wizard library.

#include <QString>

namespace mUtils {

/// Name of the error log file in the log folder.
inline constexpr char16_t kLogFileName[] = u"vurloChartWizard.log";

/// Writes one error-log record; never fails towards the caller.
void LogError(const QString& LineNumber, const QString& ErrCode, const QString& ErrDescription,
              const QString& ProcedureName, const QString& ModuleName);

/// Splits `list` at every `delimiter`, transcodes the value of the first item whose name in lower
/// case equals `key` (pass it in lower case) through the special-character codec (encode or
/// decode), and joins the items again. The value is everything after the item's first "=". The
/// list comes back unchanged when no item matches, or when the matching item has no "=".
QString TranscodeListValue(const QString& list, const QString& delimiter, const QString& key, bool encode);

/// The text before the first `delimiter` (case-sensitive); the text itself when it is empty, only
/// blanks, or holds no delimiter.
QString FirstToken(const QString& text, const QString& delimiter);

} // namespace mUtils
