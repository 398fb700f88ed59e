/*
 * Checks where Paths puts the library, data, config, state and system config folders. A folder set
 * by a test or host is used as given, apart from its trailing slashes; setting an empty one hands
 * the choice to the XDG variables and then to the home folder. The tests therefore clear the
 * overrides first, and then change the environment and ask again, which works only because Paths
 * looks at the variables on each call.
 */
#include "platform/files/Paths.h"

#include "support/EnvironmentScope.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <gtest/gtest.h>
#include <utility>

class PathsTest : public VurloTest {};

TEST_F(PathsTest, OverridesLoseTrailingSlashesAndJoinUsesSlash) {
    Paths::setLibraryFolder(testFolder() + QStringLiteral("/lib//"));
    EXPECT_EQ(Paths::libraryFolder(), testFolder() + QStringLiteral("/lib"));
    EXPECT_EQ(Paths::join(u"/a/b"_qs, u"config.dat"_qs), u"/a/b/config.dat"_qs);
    // An empty folder still gets the slash, which makes a path at the root. A caller whose folder
    // may be empty has to check that before joining.
    EXPECT_EQ(Paths::join(QString(), u"Themes"_qs), u"/Themes"_qs);
}

TEST_F(PathsTest, TheStateFolderFollowsTheBaseDirectoryRule) {
    // qgetenv gives an empty array both for an unset variable and for one set to nothing, so
    // whether it was set is kept separately for restoring it.
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    Paths::setStateFolder(QString());
    const QString fallback = QDir::homePath() + QStringLiteral("/.local/state");
    // An absolute folder is taken; a relative one or none falls back to ~/.local/state.
    const std::pair<const char*, QString> cases[] = {
        {"/var/tmp/user-state/", u"/var/tmp/user-state"_qs},
        {"relative/state", fallback},
        {"", fallback},
    };
    for (const auto& [value, expected] : cases) {
        qputenv("XDG_STATE_HOME", value);
        EXPECT_EQ(Paths::stateFolder(), expected) << value;
    }
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(Paths::stateFolder(), fallback);
    if (wasSet)
        qputenv("XDG_STATE_HOME", saved);
    Paths::setStateFolder(testFolder() + QStringLiteral("/state"));
    EXPECT_EQ(Paths::stateFolder(), testFolder() + QStringLiteral("/state"));
}

TEST_F(PathsTest, UserFoldersComeFromAbsoluteValuesOnlyAndAreEmptyWithoutAHome) {
    const EnvironmentScope environment;
    Paths::setDataFolder(QString());
    Paths::setConfigFolder(QString());
    Paths::setStateFolder(QString());
    // HOME, then the one value given to all three variables; "" expected: no folder at all.
    const struct {
        // A nullptr stands for an unset variable and "" for one set to nothing; without an XDG
        // value, both leave no folder.
        const char* home;
        const char* xdg;
        const char* data;
        const char* config;
        const char* state;
    } cases[] = {
        {"/home/u", nullptr, "/home/u/.local/share", "/home/u/.config", "/home/u/.local/state"},
        {"/home/u/", "relative/dir", "/home/u/.local/share", "/home/u/.config", "/home/u/.local/state"},
        {"/home/u", "/var/tmp/x/", "/var/tmp/x", "/var/tmp/x", "/var/tmp/x"},
        {nullptr, nullptr, "", "", ""},
        {nullptr, "relative/dir", "", "", ""},
        {nullptr, "/var/tmp/x", "/var/tmp/x", "/var/tmp/x", "/var/tmp/x"},
        {"", nullptr, "", "", ""},
        {"home/u", nullptr, "", "", ""},
        {"/", nullptr, "", "", ""},
    };
    // A HOME of "/" or a relative one counts as no home, so nothing is placed at the root or under
    // the working directory. An absolute XDG value is enough without any HOME.
    for (const auto& c : cases) {
        EnvironmentScope::set("HOME", c.home);
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            EnvironmentScope::set(name, c.xdg);
        // A std::string must not be built from a null pointer, so unset values are replaced in the
        // label.
        const std::string label = std::string(c.home ? c.home : "(unset)") + " / " + (c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(Paths::dataFolder(), QString::fromLatin1(c.data)) << label;
        EXPECT_EQ(Paths::configFolder(), QString::fromLatin1(c.config)) << label;
        EXPECT_EQ(Paths::stateFolder(), QString::fromLatin1(c.state)) << label;
    }

    // The system's folders: absolute entries only, the user's own left out, else /etc/xdg.
    qputenv("XDG_CONFIG_HOME", "/home/u/.config");
    Paths::setSystemConfigFolders({});
    // Of the five entries, "rel" is relative, the third is empty and the fourth is the user's own
    // folder set above. "/etc/site/" loses its slash and so equals the last entry, which leaves
    // one folder.
    qputenv("XDG_CONFIG_DIRS", "rel:/etc/site/::/home/u/.config:/etc/site");
    EXPECT_EQ(Paths::systemConfigFolders(), QStringList{u"/etc/site"_qs});
    qputenv("XDG_CONFIG_DIRS", "only/relative");
    EXPECT_EQ(Paths::systemConfigFolders(), QStringList{u"/etc/xdg"_qs});
}
