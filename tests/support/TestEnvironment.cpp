/*
 * Gives the run one scratch tree and each VurloTest its own, with data, state, config and lib
 * below it, and points Paths at the current one. A test main calls prepareBeforeApplication(),
 * stores its hooks with setExtraReset(), then enters runAllTests(), which sets up the scratch tree
 * before the first test. The set-up hook is shared: it runs once for the environment and again for
 * each fixture, while the tear-down hook belongs to the fixture alone.
 */
#include "TestEnvironment.h"

#include "platform/files/Paths.h"
#include "platform/vb/EventPump.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

std::unique_ptr<QTemporaryDir> TestEnvironment::s_scratch;

namespace {
std::function<void()> g_extraSetUp;
std::function<void()> g_extraTearDown;

// Calling an empty std::function throws, so a hook left unset is skipped.
void runIfSet(const std::function<void()>& step) {
    if (step)
        step();
}
} // namespace

void TestEnvironment::prepareBeforeApplication() {
    qputenv("LC_ALL", "C.UTF-8");
    QCoreApplication::setOrganizationName(QStringLiteral("vurlo-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("vurlo-tests"));
    QStandardPaths::setTestModeEnabled(true);
}

void TestEnvironment::setExtraReset(std::function<void()> setUp, std::function<void()> tearDown) {
    g_extraSetUp = std::move(setUp);
    g_extraTearDown = std::move(tearDown);
}

int TestEnvironment::runAllTests(int& argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new TestEnvironment);
    // GoogleTest takes ownership of the environment added above and deletes it, hence the bare
    // new.
    return RUN_ALL_TESTS();
}

// Empty before the run's set-up and again after its tear-down.
QString TestEnvironment::scratchFolder() {
    return s_scratch ? s_scratch->path() : QString();
}

void TestEnvironment::SetUp() {
    s_scratch = std::make_unique<QTemporaryDir>();
    const QString root = s_scratch->path();
    QDir().mkpath(root + QStringLiteral("/data"));
    QDir().mkpath(root + QStringLiteral("/state"));
    QDir().mkpath(root + QStringLiteral("/config"));
    QDir().mkpath(root + QStringLiteral("/lib"));
    Paths::setDataFolder(root + QStringLiteral("/data"));
    Paths::setStateFolder(root + QStringLiteral("/state"));
    Paths::setConfigFolder(root + QStringLiteral("/config"));
    Paths::setLibraryFolder(root + QStringLiteral("/lib"));
    runIfSet(g_extraSetUp);
}

void TestEnvironment::TearDown() {
    s_scratch.reset();
}

void VurloTest::SetUp() {
    m_folder = std::make_unique<QTemporaryDir>();
    const QString root = m_folder->path();
    QDir().mkpath(root + QStringLiteral("/data"));
    QDir().mkpath(root + QStringLiteral("/state"));
    QDir().mkpath(root + QStringLiteral("/config"));
    QDir().mkpath(root + QStringLiteral("/lib"));
    Paths::setDataFolder(root + QStringLiteral("/data"));
    Paths::setStateFolder(root + QStringLiteral("/state"));
    Paths::setConfigFolder(root + QStringLiteral("/config"));
    Paths::setLibraryFolder(root + QStringLiteral("/lib"));
    vb::EventPump::reset();
    runIfSet(g_extraSetUp);
}

void VurloTest::TearDown() {
    // The hook goes first, while Paths still points into this test's folder.
    runIfSet(g_extraTearDown);
    vb::EventPump::reset();
    Paths::setSystemConfigFolders({});
    // Paths must leave the test's folder before m_folder.reset() deletes it; between tests it
    // points at the run's tree.
    Paths::setDataFolder(TestEnvironment::scratchFolder() + QStringLiteral("/data"));
    Paths::setStateFolder(TestEnvironment::scratchFolder() + QStringLiteral("/state"));
    Paths::setConfigFolder(TestEnvironment::scratchFolder() + QStringLiteral("/config"));
    Paths::setLibraryFolder(TestEnvironment::scratchFolder() + QStringLiteral("/lib"));
    m_folder.reset();
}
