#include "SettingsStore.h"

#include "Paths.h"

#include <QSettings>
#include <QStringList>
#include <memory>

namespace {

std::unique_ptr<QSettings> open(const QString& app) {
    // The user scope follows Paths, which defaults to the same folder QSettings uses; tests move it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Paths::configFolder());
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, app, app);
}

QString keyPath(const QString& section, const QString& key) {
    return section.toLower() + u'/' + key.toLower();
}

} // namespace

QString SettingsStore::get(const QString& app, const QString& section, const QString& key,
                           const QString& defaultValue) {
    const auto settings = open(app);
    const QVariant value = settings->value(keyPath(section, key));
    if (!value.isValid())
        return defaultValue;
    // A hand-written "a,b" reads back as a list; the text is what was written.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

bool SettingsStore::save(const QString& app, const QString& section, const QString& key, const QString& value) {
    const auto settings = open(app);
    settings->setValue(keyPath(section, key), value);
    settings->sync();
    return settings->status() == QSettings::NoError;
}

QString SettingsStore::filePath(const QString& app) {
    return Paths::join(Paths::join(Paths::configFolder(), app), app + QStringLiteral(".conf"));
}
