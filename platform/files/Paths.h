#pragma once
// Folders the system reads from and writes to. The library folder comes from the loaded library
// itself (never the working directory), and the library's own data files lie at a fixed place from
// it, so an install moves as a whole; tests set every folder explicitly.

#include <QString>
#include <QStringList>

class Paths {
public:
    /// Folder of the binary that holds this code (the wizard library, or a program that links the
    /// platform statically), canonical, without trailing "/"; "" when it cannot be had.
    static QString libraryFolder();
    /// Test API: an explicit library folder, which then holds the library's data files as well
    /// (sharedDataFolder is the same folder); "" returns to the automatic one.
    static void setLibraryFolder(const QString& folder);

    /// The library's own read-only data files (Help, Themes, configs): "<datadir>/vurlo" of the
    /// install the library belongs to, found from the library folder (the build tree mirrors that
    /// layout), without trailing "/"; "" when the library folder cannot be had.
    static QString sharedDataFolder();

    // The user's folders follow the base-directory rule: the variable when it holds an absolute
    // path (a relative one is ignored), else the folder under an absolute $HOME other than "/".
    // "" when neither gives one: then nothing of the user's is read or written.

    /// The user's data folder ($XDG_DATA_HOME, else ~/.local/share), without trailing "/".
    static QString dataFolder();
    static void setDataFolder(const QString& folder);

    /// The user's state folder, where logs go ($XDG_STATE_HOME, else ~/.local/state), without
    /// trailing "/".
    static QString stateFolder();
    static void setStateFolder(const QString& folder);

    /// The user's configuration folder ($XDG_CONFIG_HOME, else ~/.config), without trailing "/".
    static QString configFolder();
    static void setConfigFolder(const QString& folder);

    /// The system's configuration folders, most important first ($XDG_CONFIG_DIRS, else /etc/xdg),
    /// without trailing "/". Read only; the user's folder comes first wherever both are read.
    static QStringList systemConfigFolders();
    /// Test API: explicit system folders; an empty list returns to the automatic ones.
    static void setSystemConfigFolders(const QStringList& folders);

    /// folder + "/" + name; the one way paths are put together.
    static QString join(const QString& folder, const QString& name);

private:
    static QString findLibraryFolder();
    /// $HOME when absolute and not "/", cleaned; "" otherwise.
    static QString homeFolder();
    /// The user folder of one base-directory variable, `underHome` below the home without it.
    static QString userFolder(const char* variable, const QString& underHome);
};
