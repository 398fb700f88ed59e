#pragma once
// Process-wide test setup, and the reset that runs before every test.

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class TestEnvironment : public ::testing::Environment {
public:
    /// Runs before the application object exists: fixed locale, application name, test-mode paths.
    static void prepareBeforeApplication();
    /// What a test main adds to the reset: `setUp` runs once the private folders are in place (for
    /// the run and before every test), `tearDown` after every test, before the folders go back.
    /// Either may be empty.
    static void setExtraReset(std::function<void()> setUp, std::function<void()> tearDown);
    /// Parses the test options, puts this environment in place and runs every test.
    static int runAllTests(int& argc, char** argv);

    void SetUp() override;
    void TearDown() override;

    /// A private folder for this run, removed at the end.
    static QString scratchFolder();

private:
    static std::unique_ptr<QTemporaryDir> s_scratch;
};

/// Base for tests that want the per-test reset: fresh folders, default pump, recorded log.
class VurloTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// A fresh, empty folder for this test.
    QString testFolder() const { return m_folder->path(); }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};
