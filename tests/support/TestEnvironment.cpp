#include "TestEnvironment.h"

#include "TestServices.h"

#include "platform/services/Paths.h"
#include "platform/vb/EventPump.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

std::unique_ptr<QTemporaryDir> TestEnvironment::s_scratch;

void TestEnvironment::prepareBeforeApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("vurlo-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("vurlo-tests"));
    QStandardPaths::setTestModeEnabled(true);
}

QString TestEnvironment::scratchFolder() {
    return s_scratch ? s_scratch->path() : QString();
}

void TestEnvironment::SetUp() {
    s_scratch = std::make_unique<QTemporaryDir>();
    const QString root = s_scratch->path();
    QDir().mkpath(root + QStringLiteral("/data"));
    QDir().mkpath(root + QStringLiteral("/config"));
    QDir().mkpath(root + QStringLiteral("/lib"));
    Paths::setDataFolder(root + QStringLiteral("/data"));
    Paths::setConfigFolder(root + QStringLiteral("/config"));
    Paths::setLibraryFolder(root + QStringLiteral("/lib"));
    TestServices::install();
}

void TestEnvironment::TearDown() {
    s_scratch.reset();
}

void VurloTest::SetUp() {
    m_folder = std::make_unique<QTemporaryDir>();
    const QString root = m_folder->path();
    QDir().mkpath(root + QStringLiteral("/data"));
    QDir().mkpath(root + QStringLiteral("/config"));
    QDir().mkpath(root + QStringLiteral("/lib"));
    Paths::setDataFolder(root + QStringLiteral("/data"));
    Paths::setConfigFolder(root + QStringLiteral("/config"));
    Paths::setLibraryFolder(root + QStringLiteral("/lib"));
    vb::EventPump::reset();
    TestServices::reset();
}

void VurloTest::TearDown() {
    vb::EventPump::reset();
    Paths::setDataFolder(TestEnvironment::scratchFolder() + QStringLiteral("/data"));
    Paths::setConfigFolder(TestEnvironment::scratchFolder() + QStringLiteral("/config"));
    Paths::setLibraryFolder(TestEnvironment::scratchFolder() + QStringLiteral("/lib"));
    m_folder.reset();
}
