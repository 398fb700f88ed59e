#pragma once
// INI reads of the wizard library (config.dat, version.dat).

#include <QString>

namespace mINI_Handler {

/// One value of an INI file; "" for a missing file, section or key or an empty value. At most 254
/// characters, trailing blanks removed; the file is read again at every call.
QString ReadIniValue(const QString& filePath, const QString& section, const QString& key);

/// The text before the first NUL, or the whole text.
QString TrimAtNull(const QString& text);

} // namespace mINI_Handler
