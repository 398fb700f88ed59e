/*
 * Looks up one value of the user information file, first in the user's configuration folder, then
 * in the system folders in the order Paths lists them. The first text that is not empty ends the
 * search, and the files read are not kept between calls.
 */
#include "UserInfo.h"

#include "IniFile.h"
#include "Paths.h"

namespace {
QString fileIn(const QString& configFolder) {
    if (configFolder.isEmpty())
        return QString();
    return Paths::join(Paths::join(configFolder, QStringLiteral("vurlo")), QStringLiteral("UserInfo.ini"));
}
} // namespace

QString UserInfo::filePath() {
    return fileIn(Paths::configFolder());
}

QString UserInfo::read(const QString& valueName) {
    if (valueName.isEmpty())
        return QString();
    const QString section = QStringLiteral("UserInfo");
    // An empty value counts as missing: "email=" in the user's file does not hide an address in a
    // system file.
    if (const QString user = IniFile::read(filePath(), section, valueName); !user.isEmpty())
        return user;
    for (const QString& folder : Paths::systemConfigFolders()) {
        if (const QString value = IniFile::read(fileIn(folder), section, valueName); !value.isEmpty())
            return value;
    }
    return QString();
}
