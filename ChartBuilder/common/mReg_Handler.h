#pragma once
// Install paths of the wizard library and the read-only user information for the bug report.
// Paths use "/" and carry no trailing "/".

#include <QString>

namespace mReg_Handler {

/// The library's folder as set by the last InitAppPaths; "" before it.
QString AppPath();
/// AppPath followed by "/Themes" as set by the last InitAppPaths; "" before it.
QString ThemesFolder();

/// Sets AppPath to the library's folder and ThemesFolder to it followed by "/Themes"; returns the
/// folder. When the folder cannot be had, AppPath is "" and ThemesFolder "/Themes".
QString InitAppPaths();

/// AppPath followed by "/version.dat".
QString VersionFilePath();
/// AppPath followed by "/Help".
QString HelpFolder();

/// The user information value `valueName` ("username", "email"); "" when it cannot be had.
QString ReadUserInfo(const QString& valueName);

} // namespace mReg_Handler
