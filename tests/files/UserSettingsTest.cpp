/*
 * Checks that settings and user details are found in, and written to, ini-style files beneath the
 * folders Paths names. The tests plant files by hand or save through SettingsStore, then read back
 * through the classes or as raw bytes, which shows what really reached the disk. The user's file
 * is searched before the system folders, key by key. Those folders are shared static state in
 * Paths, so both fixtures empty the list in TearDown before handing over to the base class.
 */
#include "platform/files/Paths.h"
#include "platform/files/SettingsStore.h"
#include "platform/files/UserInfo.h"

#include "support/EnvironmentScope.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Creates the parent folders first, because opening a QFile does not make them. ASSERT_TRUE needs
// a function returning void, and on failure it leaves just this helper: the calling test runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that can't be opened and an empty one both give an empty array, so a caller can't tell
// them apart.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class UserInfoRead : public VurloTest {
protected:
    void SetUp() override {
        VurloTest::SetUp();
        m_system = testFolder() + QStringLiteral("/etc-xdg");
        // The folder is named here but not created. Until a test writes beneath it, there is no
        // system value to find.
        Paths::setSystemConfigFolders({m_system});
    }
    void TearDown() override {
        Paths::setSystemConfigFolders({});
        VurloTest::TearDown();
    }
    QString m_system;
};

class SettingsStoreTest : public VurloTest {
protected:
    void TearDown() override {
        Paths::setSystemConfigFolders({});
        VurloTest::TearDown();
    }
};

} // namespace

TEST_F(UserInfoRead, ReadsNameAndEmailFromTheUsersFile) {
    EXPECT_EQ(UserInfo::filePath(), Paths::configFolder() + QStringLiteral("/vurlo/UserInfo.ini"));
    // The planted text has CRLF line ends, blanks after the name and a key in capitals. The reads
    // below expect the blanks trimmed and the key matched in whatever case it is asked for.
    writeFile(UserInfo::filePath(), "[UserInfo]\r\nusername=Ann Example  \r\nEMAIL=ann@example.org\r\n");
    EXPECT_EQ(UserInfo::read(u"username"_qs), u"Ann Example"_qs);
    EXPECT_EQ(UserInfo::read(u"email"_qs), u"ann@example.org"_qs);
    EXPECT_EQ(UserInfo::read(u"UserName"_qs), u"Ann Example"_qs);
    EXPECT_EQ(UserInfo::read(u"phone"_qs), QString());
    EXPECT_EQ(UserInfo::read(QString()), QString());
}

TEST_F(UserInfoRead, WithoutAFileBothValuesAreEmpty) {
    EXPECT_EQ(UserInfo::read(u"username"_qs), QString());
    EXPECT_EQ(UserInfo::read(u"email"_qs), QString());
    // Here the file exists and holds the key, but under another section, which must not count as a
    // match.
    writeFile(UserInfo::filePath(), "[Other]\nusername=x\n");
    EXPECT_EQ(UserInfo::read(u"username"_qs), QString());
}

TEST_F(UserInfoRead, TheUsersValueComesBeforeTheSystemsValue) {
    writeFile(m_system + QStringLiteral("/vurlo/UserInfo.ini"), "[UserInfo]\nusername=Site\nemail=site@example.org\n");
    EXPECT_EQ(UserInfo::read(u"username"_qs), u"Site"_qs);
    // The user's file now holds a name but no email, so the fallback is proved per key: username
    // turns from Site to Own while email still comes from the system's file.
    writeFile(UserInfo::filePath(), "[UserInfo]\nusername=Own\n");
    EXPECT_EQ(UserInfo::read(u"username"_qs), u"Own"_qs);
    EXPECT_EQ(UserInfo::read(u"email"_qs), u"site@example.org"_qs);
}

TEST_F(SettingsStoreTest, RoundTripInTheUsersFileWithLowerCaseKeys) {
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"position"_qs, u"top"_qs, u"none"_qs), u"none"_qs);
    EXPECT_TRUE(SettingsStore::save(u"vurlo"_qs, u"position"_qs, u"top"_qs, u"1500"_qs));
    EXPECT_TRUE(SettingsStore::save(u"vurlo"_qs, u"Position"_qs, u"Left"_qs, u"-30"_qs));

    // Written at once, in the file under the test's own configuration folder.
    const QString path = SettingsStore::filePath(u"vurlo"_qs);
    EXPECT_EQ(path, Paths::configFolder() + QStringLiteral("/vurlo/vurlo.conf"));
    // The raw bytes are read because get ignores case and would hide how the keys were stored:
    // "Position" and "Left" must appear as [position] and left=-30.
    const QByteArray text = readFile(path);
    EXPECT_TRUE(text.contains("[position]")) << text.constData();
    EXPECT_TRUE(text.contains("top=1500")) << text.constData();
    EXPECT_TRUE(text.contains("left=-30")) << text.constData();

    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"position"_qs, u"top"_qs), u"1500"_qs);
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"POSITION"_qs, u"LEFT"_qs), u"-30"_qs);
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"position"_qs, u"mode"_qs, u"0"_qs), u"0"_qs);

    // An overwrite keeps one entry.
    EXPECT_TRUE(SettingsStore::save(u"vurlo"_qs, u"position"_qs, u"top"_qs, u"0"_qs));
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"position"_qs, u"top"_qs), u"0"_qs);
    // The second save must replace top=1500 with top=0; an appended line would make the count 2.
    EXPECT_EQ(readFile(path).count("top="), 1);
}

TEST_F(SettingsStoreTest, HandWrittenValuesReadBackAsText) {
    // QSettings splits an unquoted a,b,c into a string list, and such a list converts to an empty
    // string. The read must still give the text with its commas.
    writeFile(SettingsStore::filePath(u"vurlo"_qs), "[web]\nhost=example.org\nlist=a,b,c\n");
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"web"_qs, u"host"_qs), u"example.org"_qs);
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"web"_qs, u"list"_qs), u"a,b,c"_qs);
}

TEST_F(SettingsStoreTest, EachTestHasItsOwnFile) {
    // The previous test's values are gone: the folder follows Paths, never the real home.
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"position"_qs, u"top"_qs, u"missing"_qs), u"missing"_qs);
    EXPECT_TRUE(SettingsStore::save(u"vurlo"_qs, u"position"_qs, u"top"_qs, u"15"_qs));
    EXPECT_TRUE(QFile::exists(testFolder() + QStringLiteral("/config/vurlo/vurlo.conf")));
}

TEST_F(SettingsStoreTest, TheSystemsFileIsReadUnderTheUsersFile) {
    const QString system = testFolder() + QStringLiteral("/etc-xdg");
    const QString later = testFolder() + QStringLiteral("/etc-later");
    // List order is priority. host stands in both files and comes from the first, while statuspage
    // is found in the second because the first lacks it.
    Paths::setSystemConfigFolders({system, later});
    writeFile(system + QStringLiteral("/vurlo/vurlo.conf"), "[web]\nhost=site.example\n");
    writeFile(later + QStringLiteral("/vurlo/vurlo.conf"), "[web]\nhost=later.example\nstatuspage=status.example\n");
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"web"_qs, u"host"_qs), u"site.example"_qs);
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"web"_qs, u"statusPage"_qs), u"status.example"_qs);
    EXPECT_TRUE(SettingsStore::save(u"vurlo"_qs, u"web"_qs, u"host"_qs, u"own.example"_qs));
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"web"_qs, u"host"_qs), u"own.example"_qs);
    // Saving writes the user's file alone.
    EXPECT_EQ(readFile(system + QStringLiteral("/vurlo/vurlo.conf")), QByteArray("[web]\nhost=site.example\n"));
}

TEST_F(SettingsStoreTest, TheProcesssSettingsFoldersStayAsTheHostSetThem) {
    // A host that keeps its own settings in a folder of its choosing still finds them there after
    // the library read and wrote its own.
    const QString hostFolder = testFolder() + QStringLiteral("/host-settings");
    // setPath acts on the whole process, for QSettings objects made afterwards. If the store
    // redirected its own files that way, the host objects built below would report a path outside
    // hostFolder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, hostFolder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, hostFolder);
    EXPECT_TRUE(SettingsStore::save(u"vurlo"_qs, u"position"_qs, u"top"_qs, u"12"_qs));
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"position"_qs, u"top"_qs), u"12"_qs);
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        const QSettings host(format, QSettings::UserScope, u"host-org"_qs, u"host-app"_qs);
        EXPECT_TRUE(host.fileName().startsWith(hostFolder + u'/')) << qPrintable(host.fileName());
    }
    EXPECT_TRUE(QFile::exists(testFolder() + QStringLiteral("/config/vurlo/vurlo.conf")));
}

TEST_F(SettingsStoreTest, WithoutAConfigurationFolderNothingIsWrittenAnywhere) {
    // A relative value is ignored and there is no home: the user has no folder, so neither the
    // host's current folder nor the root gets a file.
    const EnvironmentScope environment;
    EnvironmentScope::set("HOME", nullptr);
    EnvironmentScope::set("XDG_CONFIG_HOME", "relative-config");
    Paths::setConfigFolder(QString());
    // Naming a folder that doesn't exist keeps the machine's real system settings out, so get has
    // nothing but its default to return.
    Paths::setSystemConfigFolders({testFolder() + QStringLiteral("/no-system-folder")});
    const QString current = QDir::currentPath();
    // Moving into the test folder makes a stray file written by a relative path, such as
    // relative-config, show up as a new entry in the listing compared below.
    ASSERT_TRUE(QDir::setCurrent(testFolder()));
    const QStringList before = QDir(testFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    EXPECT_EQ(SettingsStore::filePath(u"vurlo"_qs), QString());
    EXPECT_FALSE(SettingsStore::save(u"vurlo"_qs, u"position"_qs, u"top"_qs, u"100"_qs));
    EXPECT_EQ(SettingsStore::get(u"vurlo"_qs, u"position"_qs, u"top"_qs, u"none"_qs), u"none"_qs);
    EXPECT_EQ(UserInfo::filePath(), QString());
    EXPECT_EQ(QDir(testFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    QDir::setCurrent(current);
}
