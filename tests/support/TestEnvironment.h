#pragma once
// Process-wide test setup, and the reset that runs before every test.

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TestEnvironment : public ::testing::Environment {
public:
    /// Runs before QApplication exists: application name, test-mode paths.
    static void prepareBeforeApplication();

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
