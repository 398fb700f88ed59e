#include "platform/files/Paths.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <gtest/gtest.h>
#include <utility>

class PathsTest : public VurloTest {};

TEST_F(PathsTest, OverridesLoseTrailingSlashesAndJoinUsesSlash) {
    Paths::setLibraryFolder(testFolder() + QStringLiteral("/lib//"));
    EXPECT_EQ(Paths::libraryFolder(), testFolder() + QStringLiteral("/lib"));
    EXPECT_EQ(Paths::join(u"/a/b"_qs, u"config.dat"_qs), u"/a/b/config.dat"_qs);
    EXPECT_EQ(Paths::join(QString(), u"Themes"_qs), u"/Themes"_qs);
}

TEST_F(PathsTest, TheStateFolderFollowsTheBaseDirectoryRule) {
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
