#pragma once
// The per-user settings store (the old GetSetting/SaveSetting): one INI file per application name,
// "<user config folder>/<app>/<app>.conf", read over the system's "<xdg config dir>/<app>/<app>.conf".
// Sections and keys are lower-cased, because the old store ignored their case and this one does not.

#include <QString>

class SettingsStore {
public:
    /// The stored text, or `defaultValue` when the key is missing.
    static QString get(const QString& app, const QString& section, const QString& key,
                       const QString& defaultValue = QString());
    /// Writes the value to the user's file at once; false when the file could not be written, or
    /// when the user has no configuration folder (nothing is written then).
    static bool save(const QString& app, const QString& section, const QString& key, const QString& value);
    /// "<user config folder>/<app>/<app>.conf"; "" when the user has no configuration folder.
    static QString filePath(const QString& app);
};
