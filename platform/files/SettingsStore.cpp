#include "SettingsStore.h"

#include "FileWriter.h"
#include "IniFile.h"
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

// Not QSettings: it writes its file without checking that the bytes reached the disk (an emptied
// file on a full disk), and the process's own QSettings folders belong to the host.

namespace {

// No folder, no file: "" rather than a path from the root.
QString settingsFile(const QString& folder, const QString& app) {
    if (folder.isEmpty())
        return QString();
    return Paths::join(Paths::join(folder, app), app + QStringLiteral(".conf"));
}

bool failed(QString* why, const QString& reason) {
    if (why)
        *why = reason;
    return false;
}

} // namespace

QString SettingsStore::get(const QString& app, const QString& section, const QString& key,
                           const QString& defaultValue) {
    // The user's file first, then the system's files, most important first.
    QStringList files{filePath(app)};
    for (const QString& folder : Paths::systemConfigFolders())
        files.append(settingsFile(folder, app));
    for (const QString& path : std::as_const(files)) {
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
            continue;
        if (const auto value = IniFile::find(IniFile::decodeFileText(file.readAll()), section, key))
            return *value;
    }
    return defaultValue;
}

bool SettingsStore::save(const QString& app, const QString& section, const QString& key, const QString& value,
                         QString* why) {
    return save(app, section, Values{{key, value}}, why);
}

bool SettingsStore::save(const QString& app, const QString& section, const Values& values, QString* why) {
    const QString path = filePath(app);
    if (path.isEmpty())
        return failed(why, QStringLiteral("the user has no configuration folder (neither $XDG_CONFIG_HOME nor $HOME "
                                          "names an absolute folder)"));
    QString text;
    QFile file(path);
    if (file.exists()) {
        // A file that cannot be read is not written over.
        if (!file.open(QIODevice::ReadOnly))
            return failed(why, QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
        text = IniFile::decodeFileText(file.readAll());
        file.close();
    }
    for (const auto& [key, value] : values) {
        const auto edited = IniFile::withValue(text, section.toLower(), key.toLower(), value);
        if (!edited)
            return failed(why, QStringLiteral("the value of %1 cannot be kept in a line of %2").arg(key, path));
        text = *edited;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failed(why, QStringLiteral("the folder of %1 cannot be made").arg(path));
    QString failure;
    if (!FileWriter::replace(path, text.toUtf8(), &failure))
        return failed(why, QStringLiteral("%1 cannot be written: %2").arg(path, failure));
    return true;
}

QString SettingsStore::filePath(const QString& app) {
    return settingsFile(Paths::configFolder(), app);
}
