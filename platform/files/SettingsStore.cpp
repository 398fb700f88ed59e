#include "SettingsStore.h"

#include "Paths.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace {

// The file is opened by its name: the process's own QSettings folders belong to the host. No
// folder, no file: "" rather than a path from the root.
QString settingsFile(const QString& folder, const QString& app) {
    if (folder.isEmpty())
        return QString();
    return Paths::join(Paths::join(folder, app), app + QStringLiteral(".conf"));
}

QString keyPath(const QString& section, const QString& key) {
    return section.toLower() + u'/' + key.toLower();
}

// A hand-written "a,b" reads back as a list; the text is what was written.
QString asText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

} // namespace

QString SettingsStore::get(const QString& app, const QString& section, const QString& key,
                           const QString& defaultValue) {
    const QString path = keyPath(section, key);
    // The user's file first, then the system's files, most important first.
    QStringList files{filePath(app)};
    for (const QString& folder : Paths::systemConfigFolders())
        files.append(settingsFile(folder, app));
    for (const QString& file : std::as_const(files)) {
        if (file.isEmpty() || !QFileInfo::exists(file))
            continue;
        const QSettings settings(file, QSettings::IniFormat);
        const QVariant value = settings.value(path);
        if (value.isValid())
            return asText(value);
    }
    return defaultValue;
}

bool SettingsStore::save(const QString& app, const QString& section, const QString& key, const QString& value) {
    const QString file = filePath(app);
    if (file.isEmpty())
        return false;
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(keyPath(section, key), value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString SettingsStore::filePath(const QString& app) {
    return settingsFile(Paths::configFolder(), app);
}
