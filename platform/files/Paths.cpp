#include "Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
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

QString Paths::dataFolder() {
    if (!overrides().data.isEmpty())
        return overrides().data;
    return withoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

void Paths::setDataFolder(const QString& folder) {
    overrides().data = withoutTrailingSlash(folder);
}

QString Paths::stateFolder() {
    if (!overrides().state.isEmpty())
        return overrides().state;
    // Qt names no state location before 6.7; the rule is the base-directory one: an absolute
    // $XDG_STATE_HOME, else ~/.local/state.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (QDir::isAbsolutePath(state))
        return withoutTrailingSlash(QDir::cleanPath(state));
    return join(QDir::homePath(), QStringLiteral(".local/state"));
}

void Paths::setStateFolder(const QString& folder) {
    overrides().state = withoutTrailingSlash(folder);
}

QString Paths::configFolder() {
    if (!overrides().config.isEmpty())
        return overrides().config;
    return withoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

void Paths::setConfigFolder(const QString& folder) {
    overrides().config = withoutTrailingSlash(folder);
}

QStringList Paths::systemConfigFolders() {
    if (!overrides().systemConfig.isEmpty())
        return overrides().systemConfig;
    QStringList folders;
    const QString user = withoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        const QString f = withoutTrailingSlash(folder);
        if (f != user)
            folders.append(f);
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
