// The main of the test programs that link the wizard library: offscreen Qt, a fixed C locale,
// test-mode standard paths, private data, configuration and library folders, and scripted
// services, so no test touches the user's files or blocks on a window.

#include "TestEnvironment.h"
#include "TestServices.h"
#include "platform/forms/Form.h"

#include <QApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestEnvironment::prepareBeforeApplication();
    QApplication app(argc, argv);
    // No test may block on a modal box: every dialog service answers from a script.
    TestEnvironment::setExtraReset(&TestServices::install, [] {
        FormRegistry::releaseAll();
        TestServices::resetPointer();
    });
    return TestEnvironment::runAllTests(argc, argv);
}
