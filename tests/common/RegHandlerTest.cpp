/*
 * Checks the stored application folder and the paths built on it, the lookup of values in the
 * version and user info files, and cutting a text at its first null character. InitAppPaths runs
 * before the derived paths are asked for, since they hang on the folder it stored. The file tests
 * write a file where the handler looks for it and then read it back.
 */
#include "common/mINI_Handler.h"
#include "common/mReg_Handler.h"
#include "platform/files/Paths.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
class RegHandler : public VurloTest {};
} // namespace

TEST_F(RegHandler, PathsFollowTheLibraryFolderWithSlashes) {
    const QString lib = Paths::libraryFolder();
    EXPECT_EQ(mReg_Handler::InitAppPaths(), lib);
    EXPECT_EQ(mReg_Handler::AppPath(), lib);
    EXPECT_EQ(mReg_Handler::ThemesFolder(), lib + QStringLiteral("/Themes"));
    EXPECT_EQ(mReg_Handler::VersionFilePath(), lib + QStringLiteral("/version.dat"));
    EXPECT_EQ(mReg_Handler::HelpFolder(), lib + QStringLiteral("/Help"));

    // AppPath keeps its value until the next InitAppPaths; the derived paths read it at each call.
    Paths::setLibraryFolder(testFolder() + QStringLiteral("/other"));
    EXPECT_EQ(mReg_Handler::HelpFolder(), lib + QStringLiteral("/Help"));
    mReg_Handler::InitAppPaths();
    EXPECT_EQ(mReg_Handler::HelpFolder(), testFolder() + QStringLiteral("/other/Help"));
    EXPECT_EQ(mReg_Handler::ThemesFolder(), testFolder() + QStringLiteral("/other/Themes"));
}

TEST_F(RegHandler, VersionFileIsReadThroughTheIniReader) {
    mReg_Handler::InitAppPaths();
    QFile f(mReg_Handler::VersionFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The blank and the CR after the number are part of the line on disk; the expected 3.2.1 shows
    // that the reader drops both.
    f.write("[ChartVersion]\r\ncolumn2d=3.2.1 \r\n");
    f.close();
    EXPECT_EQ(mINI_Handler::ReadIniValue(mReg_Handler::VersionFilePath(), u"ChartVersion"_qs, u"column2d"_qs),
              u"3.2.1"_qs);
    EXPECT_EQ(mINI_Handler::ReadIniValue(mReg_Handler::VersionFilePath(), u"ChartVersion"_qs, u"pie3d"_qs), QString());
}

TEST_F(RegHandler, ReadUserInfoWithAndWithoutTheFile) {
    // A system folder that does not exist keeps a UserInfo.ini of the machine from answering, so
    // the first two reads give an empty text.
    Paths::setSystemConfigFolders({testFolder() + QStringLiteral("/no-system")});
    EXPECT_EQ(mReg_Handler::ReadUserInfo(u"username"_qs), QString());
    EXPECT_EQ(mReg_Handler::ReadUserInfo(u"email"_qs), QString());

    QDir().mkpath(Paths::configFolder() + QStringLiteral("/vurlo"));
    QFile f(Paths::configFolder() + QStringLiteral("/vurlo/UserInfo.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[UserInfo]\nusername=Bo\nemail=bo@example.org\n");
    f.close();
    EXPECT_EQ(mReg_Handler::ReadUserInfo(u"username"_qs), u"Bo"_qs);
    EXPECT_EQ(mReg_Handler::ReadUserInfo(u"email"_qs), u"bo@example.org"_qs);
    Paths::setSystemConfigFolders({});
}

TEST(IniHandler, TrimAtNull) {
    EXPECT_EQ(mINI_Handler::TrimAtNull(u"abc"_qs), u"abc"_qs);
    // The explicit length of 4 carries the leading null into the QString; without it fromUtf16
    // would stop there.
    EXPECT_EQ(mINI_Handler::TrimAtNull(QString::fromUtf16(u"\0abc", 4)), QString());
    EXPECT_EQ(mINI_Handler::TrimAtNull(QString::fromUtf16(u"ab\0c\0", 5)), u"ab"_qs);
    EXPECT_EQ(mINI_Handler::TrimAtNull(QString()), QString());
}
