// Where the library folder is when nobody sets it: the folder of the binary that holds the code,
// which for this test program (it holds the wizard's code itself) is its own.

#include "platform/files/Paths.h"

#include "support/TestEnvironment.h"
#include "support/TestPaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

class PathsTest : public VurloTest {};

TEST_F(PathsTest, TheAutomaticLibraryFolderIsTheFolderOfTheBinaryThatHoldsTheCode) {
    Paths::setLibraryFolder(QString());
    const QString expected = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    EXPECT_EQ(Paths::libraryFolder(), expected);
    EXPECT_FALSE(Paths::libraryFolder().endsWith(u'/'));
    // The data folder lies at the install's fixed place from it, never at the working directory.
    EXPECT_TRUE(QFileInfo(Paths::sharedDataFolder()).isAbsolute());
    EXPECT_FALSE(Paths::sharedDataFolder().endsWith(u'/'));
}
