/*
 * Forwards INI reads and NUL trimming to the platform helpers, keeping no file content or state of
 * its own.
 */
#include "mINI_Handler.h"

#include "platform/files/IniFile.h"
#include "platform/vb/Text.h"

namespace mINI_Handler {

QString ReadIniValue(const QString& filePath, const QString& section, const QString& key) {
    return IniFile::read(filePath, section, key);
}

QString TrimAtNull(const QString& text) {
    return vb::TrimAtNull(text);
}

} // namespace mINI_Handler
