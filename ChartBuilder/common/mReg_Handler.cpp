/*
 * Keeps the install paths in one module state and builds the data file paths from it. InitAppPaths
 * has to run first, because VersionFilePath and HelpFolder join onto the stored data folder and do
 * not look it up themselves. ReadUserInfo does not depend on that order.
 */
#include "mReg_Handler.h"

#include "platform/files/Paths.h"
#include "platform/files/UserInfo.h"

namespace mReg_Handler {

namespace {
// Module state: one wizard context per process, on the thread that owns the application.
struct ModuleState {
    QString appPath;
    QString dataFolder;
    QString themesFolder;
};
ModuleState& state() {
    static ModuleState s;
    return s;
}
} // namespace

QString AppPath() {
    return state().appPath;
}

QString ThemesFolder() {
    return state().themesFolder;
}

QString InitAppPaths() {
    ModuleState& s = state();
    s.appPath = Paths::libraryFolder();
    s.dataFolder = Paths::sharedDataFolder();
    s.themesFolder = Paths::join(s.dataFolder, QStringLiteral("Themes"));
    return s.appPath;
}

QString VersionFilePath() {
    return Paths::join(state().dataFolder, QStringLiteral("version.dat"));
}

QString HelpFolder() {
    return Paths::join(state().dataFolder, QStringLiteral("Help"));
}

QString ReadUserInfo(const QString& valueName) {
    return UserInfo::read(valueName);
}

} // namespace mReg_Handler
