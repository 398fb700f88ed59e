#pragma once
// Points the per-user and system settings files into a test folder, so a test writes its own
// settings ("web/host" and the like) without touching the user's.

#include <QSettings>
#include <QString>

namespace TestSettings {

inline void useFolder(const QString& folder) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder + QStringLiteral("/user"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, folder + QStringLiteral("/system"));
}

/// Writes one value to the per-user settings of the system.
inline void set(const QString& key, const QString& value) {
    QSettings settings(QStringLiteral("vurlo"), QStringLiteral("vurlo"));
    settings.setValue(key, value);
    settings.sync();
}

} // namespace TestSettings
