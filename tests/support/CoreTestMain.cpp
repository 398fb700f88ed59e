// The main of the core test programs: the same locale, test-mode paths and private folders as the
// others, on a QCoreApplication, since nothing they test may need a window.

#include "TestEnvironment.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    TestEnvironment::prepareBeforeApplication();
    QCoreApplication app(argc, argv);
    return TestEnvironment::runAllTests(argc, argv);
}
