#pragma once
// The per-user settings store (the old GetSetting/SaveSetting): one INI file per application name,
// "<user config folder>/<app>/<app>.conf", read over the system's "<xdg config dir>/<app>/<app>.conf".
// Read and written by IniFile's rules (names match ignoring case, and are written in lower case): a
// save changes the lines of its keys alone, and replaces the file only once all of it is written,
// so a full disk leaves the file as it was.

#include <QList>
#include <QString>
#include <utility>

class SettingsStore {
public:
    using Values = QList<std::pair<QString, QString>>; ///< key, value

    /// The stored text, or `defaultValue` when the key is missing.
    static QString get(const QString& app, const QString& section, const QString& key,
                       const QString& defaultValue = QString());
    /// Writes the value to the user's file at once. False, with `why`, when the file could not be
    /// written (it is then as it was), when the user has no configuration folder (nothing is
    /// written then), or for a value with a line break, which no line can hold.
    static bool save(const QString& app, const QString& section, const QString& key, const QString& value,
                     QString* why = nullptr);
    /// The same for several keys of one section, in one write of the file; none is written when one
    /// cannot be.
    static bool save(const QString& app, const QString& section, const Values& values, QString* why = nullptr);
    /// "<user config folder>/<app>/<app>.conf"; "" when the user has no configuration folder.
    static QString filePath(const QString& app);
};
