#pragma once
// Install paths of the wizard library and the read-only user information for the bug report.
// Paths use "/" and carry no trailing "/". The library's data files (themes, help pages, the
// version file) lie in its shared data folder (Paths::sharedDataFolder), found at InitAppPaths.

#include <QString>

namespace mReg_Handler {

/// The library's folder as set by the last InitAppPaths; "" before it.
QString AppPath();
/// The shared data folder followed by "/Themes" as set by the last InitAppPaths; "" before it.
QString ThemesFolder();

/// Sets AppPath to the library's folder and ThemesFolder to the shared data folder followed by
/// "/Themes"; returns the library's folder. When the folder cannot be had, AppPath is "" and
/// ThemesFolder "/Themes".
QString InitAppPaths();

/// The shared data folder followed by "/version.dat".
QString VersionFilePath();
/// The shared data folder followed by "/Help".
QString HelpFolder();

/// The user information value `valueName` ("username", "email"); "" when it cannot be had.
QString ReadUserInfo(const QString& valueName);

} // namespace mReg_Handler
