#pragma once
// The per-user settings store (the old GetSetting/SaveSetting): one INI file per application name,
// "<user config folder>/<app>/<app>.conf", read over the system's "<xdg config dir>/<app>/<app>.conf".
// Read and written by IniFile's rules over the file's bytes (names match ignoring case, and are
// written in lower case): a save changes the lines of its keys alone, byte for byte leaving every
// other line, the byte-order mark and the line ends in whatever encoding they are, and replaces the
// file only once all of it is written, so a full disk leaves the file as it was.
// A file is read once and kept until it changes (a run reads it once, however many values it looks
// up); one that is not a regular file (a named pipe, a device) or is larger than kMaxFileBytes is
// neither read nor written: its values are the defaults, and a save says why it was refused.

#include <QList>
#include <QString>
#include <utility>

class SettingsStore {
public:
    using Values = QList<std::pair<QString, QString>>; ///< key, value

    /// The largest settings file read: far more than settings take.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    /// The stored text, or `defaultValue` when the key is missing.
    static QString get(const QString& app, const QString& section, const QString& key,
                       const QString& defaultValue = QString());
    /// Writes the value to the user's file at once. False, with `why`, when the file could not be
    /// written or is refused (it is then as it was), when the user has no configuration folder
    /// (nothing is written then), or for a value with a line break, which no line can hold.
    static bool save(const QString& app, const QString& section, const QString& key, const QString& value,
                     QString* why = nullptr);
    /// The same for several keys of one section, in one write of the file; none is written when one
    /// cannot be.
    static bool save(const QString& app, const QString& section, const Values& values, QString* why = nullptr);
    /// "<user config folder>/<app>/<app>.conf"; "" when the user has no configuration folder.
    static QString filePath(const QString& app);
};
