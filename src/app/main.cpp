/*
 * Parses the command line, then prints and exits or hands the options to runApp(), whose result
 * becomes the exit code. Unusable options give exit code 2.
 */
#include <cstdio>

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = dj::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "driftjump: %s\n%s", error.c_str(), dj::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", dj::usage().c_str());
        return 0;
    }
    if (options->version) {
        std::printf("driftjump %s\nassets: %s\n", DRIFTJUMP_VERSION, dj::assetsFolder(*options).c_str());
        return 0;
    }
    return dj::runApp(*options);
}
