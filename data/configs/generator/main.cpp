// vurlo-chart-configs: writes the chart defaults file of every chart name from the table into the
// folder given as its argument (the build's chart-configs target passes data/configs).

#include "ChartConfigTable.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const auto problems = ChartConfigTable::problems();
    if (!problems.empty()) {
        for (const std::string& p : problems)
            std::fprintf(stderr, "%s\n", p.c_str());
        return 1;
    }
    const std::string folder = argv[1];
    const auto names = ChartConfigTable::chartNames();
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name + ".cfg";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << ChartConfigTable::fileText(name);
        out.close();
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("%zu chart defaults files written to %s\n", names.size(), folder.c_str());
    return 0;
}
