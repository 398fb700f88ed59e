#include "platform/files/Paths.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

class PathsTest : public VurloTest {};

TEST_F(PathsTest, OverridesLoseTrailingSlashesAndJoinUsesSlash) {
    Paths::setLibraryFolder(testFolder() + QStringLiteral("/lib//"));
    EXPECT_EQ(Paths::libraryFolder(), testFolder() + QStringLiteral("/lib"));
    EXPECT_EQ(Paths::join(u"/a/b"_qs, u"config.dat"_qs), u"/a/b/config.dat"_qs);
    EXPECT_EQ(Paths::join(QString(), u"Themes"_qs), u"/Themes"_qs);
}
