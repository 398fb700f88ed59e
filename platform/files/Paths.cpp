#include "Paths.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

namespace {
struct Overrides {
    QString library;
    QString data;
    QString state;
    QString config;
    QStringList systemConfig;
};
Overrides& overrides() {
    static Overrides o;
    return o;
}
QString withoutTrailingSlash(QString folder) {
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}
} // namespace

QString Paths::libraryFolder() {
    if (!overrides().library.isEmpty())
        return overrides().library;
    // The loaded binary does not move while the process runs; look it up once.
    static const QString automatic = findLibraryFolder();
    return automatic;
}

QString Paths::findLibraryFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&Paths::libraryFolder), &info) == 0 || info.dli_fname == nullptr)
        return QString();
    const QString canonical = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
    if (canonical.isEmpty())
        return QString();
    return withoutTrailingSlash(QFileInfo(canonical).absolutePath());
}

void Paths::setLibraryFolder(const QString& folder) {
    overrides().library = withoutTrailingSlash(folder);
}

QString Paths::sharedDataFolder() {
    if (!overrides().library.isEmpty())
        return overrides().library;
    const QString library = libraryFolder();
    if (library.isEmpty())
        return QString();
    // The build writes the way from the library's install folder to "<datadir>/vurlo".
    return withoutTrailingSlash(QDir::cleanPath(join(library, QStringLiteral(VURLO_DATA_FROM_LIBRARY))));
}

QString Paths::homeFolder() {
    // Only an absolute $HOME below the root is a home: unset, empty, relative or "/", the user has
    // no folder of their own, and nothing may land in "/" or in the host's current folder instead.
    const QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home))
        return QString();
    const QString clean = withoutTrailingSlash(QDir::cleanPath(home));
    return clean == u"/" ? QString() : clean;
}

QString Paths::userFolder(const char* variable, const QString& underHome) {
    // The base-directory rule: an absolute value of the variable, else the folder under the home;
    // a relative value is ignored.
    const QString value = qEnvironmentVariable(variable);
    if (QDir::isAbsolutePath(value))
        return withoutTrailingSlash(QDir::cleanPath(value));
    const QString home = homeFolder();
    return home.isEmpty() ? QString() : join(home, underHome);
}

QString Paths::dataFolder() {
    if (!overrides().data.isEmpty())
        return overrides().data;
    return userFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

void Paths::setDataFolder(const QString& folder) {
    overrides().data = withoutTrailingSlash(folder);
}

QString Paths::stateFolder() {
    if (!overrides().state.isEmpty())
        return overrides().state;
    return userFolder("XDG_STATE_HOME", QStringLiteral(".local/state"));
}

void Paths::setStateFolder(const QString& folder) {
    overrides().state = withoutTrailingSlash(folder);
}

QString Paths::configFolder() {
    if (!overrides().config.isEmpty())
        return overrides().config;
    return userFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

void Paths::setConfigFolder(const QString& folder) {
    overrides().config = withoutTrailingSlash(folder);
}

QStringList Paths::systemConfigFolders() {
    if (!overrides().systemConfig.isEmpty())
        return overrides().systemConfig;
    // $XDG_CONFIG_DIRS, its relative entries ignored, else /etc/xdg; the user's own folder is
    // read first wherever both are read, so it is left out here.
    QStringList listed;
    for (const QString& folder : qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder))
            listed.append(withoutTrailingSlash(QDir::cleanPath(folder)));
    }
    if (listed.isEmpty())
        listed.append(QStringLiteral("/etc/xdg"));
    QStringList folders;
    const QString user = configFolder();
    for (const QString& folder : std::as_const(listed)) {
        if (folder != user && !folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

void Paths::setSystemConfigFolders(const QStringList& folders) {
    overrides().systemConfig.clear();
    for (const QString& folder : folders)
        overrides().systemConfig.append(withoutTrailingSlash(folder));
}

QString Paths::join(const QString& folder, const QString& name) {
    return folder + u'/' + name;
}
