// Built with the flags of the installed pkg-config file alone: the header compiles as C++17 and
// the library links and loads.

#include <vurlo/ChartBuilder.h>

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ChartBuilder builder;
    std::printf("thread: %d\n", int(builder.ThreadID()));
    return builder.bWizardFinished ? 1 : 0;
}
