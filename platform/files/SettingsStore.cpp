#include "SettingsStore.h"

#include "FileReader.h"
#include "FileWriter.h"
#include "IniFile.h"
#include "Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <ctime>
#include <mutex>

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

qint64 nowNs() {
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A file changed less than this before it was read may change again without its time showing
// it (the file system's clock is coarse): it is read again at the next look.
constexpr qint64 kSettledNs = 2'000'000'000;

// The settings files as read last, each read again only when it has changed since: a run reads
// each file once, however often it looks a value up. A file that is refused is not even opened
// when what the system tells of it already refuses it.
struct Cached {
    FileReader::Result file;
    bool settled = false; ///< unchanged for a while when read, so its identity tells a change
};

std::mutex g_mutex;
QHash<QString, Cached> g_files;

FileReader::Result contents(const QString& path) {
    const FileReader::Identity now = FileReader::identify(path);
    const std::lock_guard lock(g_mutex);
    if (now.size < 0) {
        g_files.remove(path);
        FileReader::Result missing;
        missing.refusal = FileReader::Refusal::Missing;
        return missing;
    }
    if (const auto found = g_files.constFind(path);
        found != g_files.cend() && found->settled && found->file.identity == now)
        return found->file;
    Cached entry;
    if (!now.regular || now.size > SettingsStore::kMaxFileBytes) {
        entry.file.refusal = now.regular ? FileReader::Refusal::TooLarge : FileReader::Refusal::NotRegular;
        entry.file.identity = now;
    } else {
        entry.file = FileReader::read(path, SettingsStore::kMaxFileBytes);
    }
    entry.settled = nowNs() - entry.file.identity.modifiedNs > kSettledNs;
    g_files.insert(path, entry);
    return entry.file;
}

QString refusalText(const QString& path, const FileReader::Result& file) {
    switch (file.refusal) {
    case FileReader::Refusal::NotRegular:
        return QStringLiteral("%1 is not a regular file; it is neither read nor written").arg(path);
    case FileReader::Refusal::TooLarge:
        return QStringLiteral("%1 is larger than %2 KiB, more than a settings file holds; it is neither read nor "
                              "written").arg(path).arg(SettingsStore::kMaxFileBytes / 1024);
    case FileReader::Refusal::Unreadable:
        return QStringLiteral("%1 cannot be read: %2").arg(path, file.reason);
    case FileReader::Refusal::None:
    case FileReader::Refusal::Missing:
        break;
    }
    return QString();
}

} // namespace

QString SettingsStore::get(const QString& app, const QString& section, const QString& key,
                           const QString& defaultValue) {
    // The user's file first, then the system's files, most important first.
    QStringList files{filePath(app)};
    for (const QString& folder : Paths::systemConfigFolders())
        files.append(settingsFile(folder, app));
    for (const QString& path : std::as_const(files)) {
        if (path.isEmpty())
            continue;
        const FileReader::Result file = contents(path);
        if (!file.bytes)
            continue;
        if (const auto value = IniFile::findInFile(*file.bytes, section, key))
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
    // A file that cannot be read is not written over.
    const FileReader::Result file = contents(path);
    if (!file.bytes && file.refusal != FileReader::Refusal::Missing)
        return failed(why, refusalText(path, file));
    QByteArray bytes = file.bytes.value_or(QByteArray());
    for (const auto& [key, value] : values) {
        QString reason;
        const auto edited = IniFile::withValueInFile(bytes, section.toLower(), key.toLower(), value, &reason);
        if (!edited)
            return failed(why, QStringLiteral("the value of %1 cannot be kept in a line of %2: %3").arg(key, path, reason));
        bytes = *edited;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failed(why, QStringLiteral("the folder of %1 cannot be made").arg(path));
    QString failure;
    const bool written = FileWriter::replace(path, bytes, &failure);
    {
        // Read again at the next look, whether or not this write went through.
        const std::lock_guard lock(g_mutex);
        g_files.remove(path);
    }
    if (!written)
        return failed(why, QStringLiteral("%1 cannot be written: %2").arg(path, failure));
    return true;
}

QString SettingsStore::filePath(const QString& app) {
    return settingsFile(Paths::configFolder(), app);
}
