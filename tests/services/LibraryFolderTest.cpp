// Where the library folder is when nobody sets it: a property of the shipped wizard library, so this
// runs in a program that links it.

#include "platform/files/Paths.h"

#include "support/TestEnvironment.h"
#include "support/TestPaths.h"

#include <QFileInfo>
#include <gtest/gtest.h>

class PathsTest : public VurloTest {};

TEST_F(PathsTest, TheAutomaticLibraryFolderIsTheWizardLibrarysOwn) {
    Paths::setLibraryFolder(QString());
    const QString expected = QFileInfo(QStringLiteral(VURLO_BINARY_DIR "/lib")).canonicalFilePath();
    EXPECT_EQ(Paths::libraryFolder(), expected);
    EXPECT_FALSE(Paths::libraryFolder().endsWith(u'/'));
}
